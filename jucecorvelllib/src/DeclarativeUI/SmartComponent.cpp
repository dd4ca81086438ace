#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/CommonComponentAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewOpenGLRendering.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/graphics/CorvellImageManager.h"
#include "jucecorvelllib/src/graphics/DrawableImage.h"
#include "jucecorvelllib/src/graphics/StrokeDrawable.h"

#include <boost/signals2/signal.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <typeinfo>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

namespace
{

struct SignalSpec
{
    const char* name;
    SignalType type;
};

// The base's signals, in the order a name is matched against them.
constexpr std::array<SignalSpec, 20> kSignalSpecs { {
    {"ComponentChanged", e_void_string},  {"MouseDown", e_void_string},
    {"MouseDownVoid", e_void_void},       {"MouseUpVoid", e_void_void},
    {"MouseClick", e_void_int},           {"MouseDoubleClickVoid", e_void_void},
    {"MouseHover", e_void_int},           {"IsVisible", e_void_void},
    {"IsNotVisible", e_void_void},        {"VisibilityChanged", e_void_int},
    {"SwitchToVisible", e_void_void},     {"SwitchToNotVisible", e_void_void},
    {"IsShown", e_void_int},              {"EnablementChanged", e_void_int},
    {"HeightChanged", e_void_int},        {"WidthChanged", e_void_int},
    {"ComponentDraggedY", e_void_int},    {"TextChanged", e_void_string},
    {"TextChangedVoid", e_void_void},     {"NewTooltipMessage", e_void_string},
} };

using VoidSignal = boost::signals2::signal<void()>;
using IntSignal = boost::signals2::signal<void(int)>;
using StringSignal = boost::signals2::signal<void(const std::string&)>;

int FindSignalIndex(const std::string& name)
{
    for (std::size_t i = 0; i < kSignalSpecs.size(); ++i)
        if (name == kSignalSpecs[i].name)
            return static_cast<int>(i);
    return -1;
}

int TruncHalfUp(double value)
{
    return static_cast<int>(std::trunc(value + 0.5));
}

bool IsUpper(char c)
{
    return c >= 'A' && c <= 'Z';
}

char ToLower(char c)
{
    return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsShowingOnScreen(const juce::Component& component)
{
    if (!component.isVisible())
        return false;
    if (auto* parent = component.getParentComponent())
        return parent->isShowing();
    if (!component.isOnDesktop())
        return false;
    auto* peer = component.getPeer();
    return peer == nullptr || !peer->isMinimised();
}

} // namespace

namespace
{

SmartComponent::LinkOpener& LinkOpenerSlot()
{
    static SmartComponent::LinkOpener opener;
    return opener;
}

/** Inserts the geometry text only when the log line is really written. */
struct GeometryText
{
    const SmartComponent& component;
    int x;
    int y;
};

std::ostream& operator<<(std::ostream& out, const GeometryText& text)
{
    return out << text.component.DescribeGeometry(text.x, text.y);
}

} // namespace

struct SmartComponent::SignalSet
{
    std::array<std::unique_ptr<boost::signals2::signal_base>, kSignalSpecs.size()> signals;
};

// ---------------------------------------------------------------------------------------------
// Construction and destruction

SmartComponent::SmartComponent(const std::string& name)
    : juce::Component(juce::String::fromUTF8(name.c_str())),
      ADrawable(name),
      mSignals(std::make_unique<SignalSet>())
{
    setRepaintsOnMouseActivity(false);
    ADrawable::SetRepaintHandler(this);
    mHoverDrawable.SetParent(static_cast<ADrawable*>(this));
    mDisabledDrawable.SetParent(static_cast<ADrawable*>(this));
    mHoverDrawable.SetRepaintHandler(this);
    mDisabledDrawable.SetRepaintHandler(this);
}

SmartComponent::~SmartComponent()
{
    // Slots of this class and of derived ones capture `this`: end them before any member goes.
    EndSlotLifetime();

    const auto listeners = mListeners;
    for (ISmartComponentListener* listener : listeners)
    {
        listener->onSmartComponentDeleted(this);
        listener->ForgetComponent(this);
    }
    mListeners.clear();

    if (mOwnLookAndFeel != nullptr && &getLookAndFeel() == mOwnLookAndFeel.get())
        setLookAndFeel(nullptr);
    mBindingHook = nullptr;
    if (mUsesOpenGL && mRenderState != nullptr)
        mRenderState->UnregisterOpenGLComponent(*this);

    mSignals.reset();
    mOwnedChildren.clear();
    mExtraDrawables.clear();
    mEffects.reset();
}

// ---------------------------------------------------------------------------------------------
// Signals

bool SmartComponent::CreateSignal(const std::string& name)
{
    const int index = FindSignalIndex(name);
    if (index >= 0)
    {
        auto& slot = mSignals->signals[static_cast<std::size_t>(index)];
        switch (kSignalSpecs[static_cast<std::size_t>(index)].type)
        {
        case e_void_void:
        {
            auto signal = std::make_unique<VoidSignal>();
            RegisterSignal<void()>(name, signal.get());
            slot = std::move(signal);
            break;
        }
        case e_void_int:
        {
            auto signal = std::make_unique<IntSignal>();
            RegisterSignal<void(int)>(name, signal.get());
            slot = std::move(signal);
            break;
        }
        default:
        {
            auto signal = std::make_unique<StringSignal>();
            RegisterSignal<void(const std::string&)>(name, signal.get());
            slot = std::move(signal);
            break;
        }
        }
        return true;
    }
    if (mBindingHook != nullptr)
        return mBindingHook->CreateSignal(*this, name);
    return false;
}

void SmartComponent::EmitSignal(const std::string& name) const
{
    const int index = FindSignalIndex(name);
    if (index < 0 || mSignals == nullptr)
        return;
    if (auto* signal = dynamic_cast<VoidSignal*>(mSignals->signals[static_cast<std::size_t>(index)].get()))
        (*signal)();
}

void SmartComponent::EmitSignal(const std::string& name, int value) const
{
    const int index = FindSignalIndex(name);
    if (index < 0 || mSignals == nullptr)
        return;
    if (auto* signal = dynamic_cast<IntSignal*>(mSignals->signals[static_cast<std::size_t>(index)].get()))
        (*signal)(value);
}

void SmartComponent::EmitSignal(const std::string& name, const std::string& value) const
{
    const int index = FindSignalIndex(name);
    if (index < 0 || mSignals == nullptr)
        return;
    if (auto* signal = dynamic_cast<StringSignal*>(mSignals->signals[static_cast<std::size_t>(index)].get()))
        (*signal)(value);
}

// ---------------------------------------------------------------------------------------------
// Listeners

void SmartComponent::AddListener(ISmartComponentListener* listener)
{
    if (listener == nullptr)
        return;
    CLog::Log("gui", kLogDebug, "Add Listeners for widget ", getName().toStdString(), " : ",
              listener->GetListenerName());
    listener->mComponents.insert(this);
    mListeners.insert(listener);
}

void SmartComponent::RemoveListener(ISmartComponentListener* listener)
{
    if (listener == nullptr)
        return;
    if (mListeners.erase(listener) > 0)
        CLog::Log("gui", kLogDebug, "Remove Listeners for widget ", getName().toStdString(), " : ",
                  listener->GetListenerName());
    listener->ForgetComponent(this);
}

void SmartComponent::LogMouseEvent(const std::string& eventName, const juce::MouseEvent& event) const
{
    CLog::Log("gui_event", kLogInfo, eventName, " ", GeometryText {*this, event.x, event.y}, " on component ",
              getName());
}

// ---------------------------------------------------------------------------------------------
// Mouse, focus, keys

bool SmartComponent::IsDisabledForEvents() const
{
    return !IsEffectivelyEnabled();
}

bool SmartComponent::IsEffectivelyEnabled() const
{
    if (!juce::Component::isEnabled())
        return false;
    // isEnabled already walks the parents in this toolkit version; kept explicit for clarity.
    for (auto* parent = getParentComponent(); parent != nullptr; parent = parent->getParentComponent())
        if (!parent->isEnabled())
            return false;
    return true;
}


void SmartComponent::SetLinkOpener(LinkOpener opener)
{
    LinkOpenerSlot() = std::move(opener);
}

void SmartComponent::HandleMouseDown(const juce::MouseEvent& event, bool userPress)
{
    EmitSignal("MouseDown", getName().toStdString());
    EmitSignal("MouseDownVoid");
    EmitSignal("MouseClick", 1);
    if ((mDebugFlags & kDebugOutline) != 0)
        CLog::Log("gui_event", kLogNotice, "Down ", GeometryText {*this, event.x, event.y}, " on component ",
                  getName());
    else
        LogMouseEvent("Down", event);
    if (IsDisabledForEvents())
        return;
    if (!mUrl.empty() && userPress)
    {
        if (const auto& opener = LinkOpenerSlot())
            opener(mUrl);
        else
            juce::URL(juce::String::fromUTF8(mUrl.c_str())).launchInDefaultBrowser();
    }
    const auto listeners = mListeners;
    if (mClickOnMouseDown)
        for (auto* listener : listeners)
            if (mListeners.count(listener) != 0)
                listener->onSmartComponentClicked(this, event);
    for (auto* listener : listeners)
        if (mListeners.count(listener) != 0)
            listener->onSmartComponentMouseDown(this, event);
}

void SmartComponent::HandleMouseUp(const juce::MouseEvent& event)
{
    EmitSignal("MouseUpVoid");
    EmitSignal("MouseClick", 0);
    LogMouseEvent("Up", event);
    if (IsDisabledForEvents())
        return;
    const auto listeners = mListeners;
    if (!mClickOnMouseDown)
        for (auto* listener : listeners)
            if (mListeners.count(listener) != 0)
                listener->onSmartComponentClicked(this, event);
    for (auto* listener : listeners)
        if (mListeners.count(listener) != 0)
            listener->onSmartComponentMouseUp(this, event);
}

void SmartComponent::mouseDown(const juce::MouseEvent& event)
{
    HandleMouseDown(event, true);
}

void SmartComponent::mouseUp(const juce::MouseEvent& event)
{
    HandleMouseUp(event);
}

void SmartComponent::mouseMove(const juce::MouseEvent& event)
{
    LogMouseEvent("Move", event);
    if (!IsDisabledForEvents())
    {
        const auto listeners = mListeners;
        for (auto* listener : listeners)
            if (mListeners.count(listener) != 0)
                listener->onSmartComponentMouseMove(this, event);
    }
    if ((mDebugFlags & kDebugOutline) != 0)
        if (auto* top = getTopLevelComponent())
            top->setName(DescribeGeometry(event.x, event.y));
}

void SmartComponent::mouseDrag(const juce::MouseEvent& event)
{
    LogMouseEvent("Drag", event);
    if (!IsDisabledForEvents())
    {
        const auto listeners = mListeners;
        for (auto* listener : listeners)
            if (mListeners.count(listener) != 0)
                listener->onSmartComponentMouseDrag(this, event);
    }
    EmitSignal("ComponentDraggedY", event.y);
}

void SmartComponent::mouseEnter(const juce::MouseEvent& event)
{
    EmitSignal("MouseHover", 1);
    LogMouseEvent("Enter", event);
    const auto listeners = mListeners;
    for (auto* listener : listeners)
        if (mListeners.count(listener) != 0)
            listener->onSmartComponentMouseEnter(this, event);
}

void SmartComponent::mouseExit(const juce::MouseEvent& event)
{
    EmitSignal("MouseHover", 0);
    LogMouseEvent("Exit", event);
    const auto listeners = mListeners;
    for (auto* listener : listeners)
        if (mListeners.count(listener) != 0)
            listener->onSmartComponentMouseExit(this, event);
}

void SmartComponent::mouseDoubleClick(const juce::MouseEvent& event)
{
    EmitSignal("MouseDoubleClickVoid");
    LogMouseEvent("Double Click", event);
    const auto listeners = mListeners;
    for (auto* listener : listeners)
        if (mListeners.count(listener) != 0)
            listener->onSmartComponentDoubleClicked(this, event);
}

void SmartComponent::focusGained(FocusChangeType)
{
    const auto listeners = mListeners;
    for (auto* listener : listeners)
        if (mListeners.count(listener) != 0)
            listener->onSmartComponentFocusGained(this);
}

void SmartComponent::focusLost(FocusChangeType)
{
    const auto listeners = mListeners;
    for (auto* listener : listeners)
        if (mListeners.count(listener) != 0)
            listener->onSmartComponentFocusLost(this);
}

namespace
{

juce::MouseEvent DefaultMouseEvent(juce::Component& component)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    return juce::MouseEvent(source, {}, {}, juce::MouseInputSource::defaultPressure,
                            juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
                            juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY,
                            &component, &component, juce::Time(), {}, juce::Time(), 0, false);
}

bool IsFocusCandidate(SmartComponent& candidate)
{
    if (!IsShowingOnScreen(candidate))
        return false;
    if (!candidate.juce::Component::isEnabled())
        return false;
    if (auto* parent = candidate.getParentComponent(); parent != nullptr && !parent->isEnabled())
        return false;
    if (auto* handler = candidate.getAccessibilityHandler())
        if (handler->getRole() == juce::AccessibilityRole::ignored || handler->getCurrentState().isIgnored())
            return false;
    return candidate.getWantsKeyboardFocus();
}

} // namespace

SmartComponent* SmartComponent::NextFocusable(bool forwards)
{
    SmartComponent* from = this;
    std::set<SmartComponent*> rejected;
    while (from != nullptr && from->mAccessibilityLayer != nullptr)
    {
        SmartComponent* candidate = from->mAccessibilityLayer->StepMember(forwards);
        if (candidate == nullptr)
            return nullptr;
        if (IsFocusCandidate(*candidate))
            return candidate;
        // A layer that cycles back to a rejected member ends the search.
        if (!rejected.insert(candidate).second)
            return nullptr;
        if (candidate->mAccessibilityLayer == nullptr)
            return nullptr;
        candidate->mAccessibilityLayer->SetCurrentMember(candidate);
        from = candidate;
    }
    return nullptr;
}

bool SmartComponent::keyPressed(const juce::KeyPress& key)
{
    if (mAccessibilityLayer != nullptr)
    {
        if (key.getKeyCode() == juce::KeyPress::tabKey)
        {
            const bool forwards = !key.getModifiers().isShiftDown();
            SmartComponent* target = NextFocusable(forwards);
            if (target == nullptr)
                target = mAccessibilityLayer->GetFirstFocusableOfCurrentLayer();
            if (target == nullptr)
                return false;
            target->grabKeyboardFocus();
            return true;
        }
        if (SmartComponent* target = mAccessibilityLayer->FindShortcut(key))
        {
            target->grabKeyboardFocus();
            return true;
        }
    }
    if (key.getKeyCode() == juce::KeyPress::returnKey)
    {
        if (!mReturnSimulatesClick)
        {
            const auto listeners = mListeners;
            for (auto* listener : listeners)
                if (mListeners.count(listener) != 0)
                    listener->onSmartComponentReturnKey(this);
            return false;
        }
        // Through the virtual handlers, so that a widget's own press (a button's toggle) runs.
        // A press may close the view that owns this component.
        const juce::Component::SafePointer<SmartComponent> alive(this);
        const auto event = DefaultMouseEvent(*this);
        mouseDown(event);
        if (alive == nullptr)
            return true;
        mSimulatedHover = true;
        if (IsRepaintingOnMouseActivity())
            repaint();
        mouseUp(event);
        if (alive == nullptr)
            return true;
        mSimulatedHover = false;
        if (IsRepaintingOnMouseActivity())
            repaint();
        return true;
    }
    if (key.getKeyCode() == juce::KeyPress::upKey || key.getKeyCode() == juce::KeyPress::downKey)
    {
        const bool up = key.getKeyCode() == juce::KeyPress::upKey;
        bool handled = false;
        const auto listeners = mListeners;
        for (auto* listener : listeners)
            if (mListeners.count(listener) != 0)
                handled = listener->onSmartComponentArrowKey(this, up) || handled;
        return handled;
    }
    if (key.getKeyCode() == juce::KeyPress::escapeKey)
    {
        bool handled = false;
        const auto listeners = mListeners;
        for (auto* listener : listeners)
            if (mListeners.count(listener) != 0)
                handled = listener->onSmartComponentEscapeKey(this) || handled;
        return handled;
    }
    return false;
}

SmartComponent::SmartComponentAH::SmartComponentAH(SmartComponent& component)
    : SmartComponentAH(component, juce::AccessibilityRole::unspecified)
{
}

SmartComponent::SmartComponentAH::SmartComponentAH(SmartComponent& component, juce::AccessibilityRole role)
    : juce::AccessibilityHandler(component, role,
                                 juce::AccessibilityActions().addAction(juce::AccessibilityActionType::press,
                                                                        [this] { Press(); })),
      mComponent(component)
{
}

void SmartComponent::SmartComponentAH::Press()
{
    mComponent.keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
}

std::unique_ptr<juce::AccessibilityHandler> SmartComponent::createAccessibilityHandler()
{
    return std::make_unique<SmartComponentAH>(*this);
}

void SmartComponent::SetAccessibilityTexts(const std::string& title, const std::string& description,
                                           const std::string& help, bool notify)
{
    setTitle(juce::String::fromUTF8(title.c_str()));
    setDescription(juce::String::fromUTF8(description.c_str()));
    setHelpText(juce::String::fromUTF8(help.c_str()));
    if (notify)
        if (auto* handler = getAccessibilityHandler())
            handler->notifyAccessibilityEvent(juce::AccessibilityEvent::titleChanged);
}

// ---------------------------------------------------------------------------------------------
// Visibility, enablement, size

void SmartComponent::setVisible(bool visible)
{
    const bool wasVisible = isVisible();
    mRequestedVisibility = visible;
    bool allowed = true;
    const auto listeners = mListeners;
    for (auto* listener : listeners)
        if (mListeners.count(listener) != 0)
            allowed = listener->onSmartComponentVisibilityChanging(this, visible) && allowed;
    if (allowed)
    {
        juce::Component::setVisible(visible);
        PropagateShownState(IsShowingOnScreen(*this));
        for (auto& entry : mOwnedChildren)
            if (entry.mChild != nullptr)
                entry.mChild->visibilityChanged();
    }
    EmitSignal("VisibilityChanged", visible ? 1 : 0);
    if (visible)
    {
        EmitSignal("IsVisible");
        if (!wasVisible)
            EmitSignal("SwitchToVisible");
    }
    else
    {
        EmitSignal("IsNotVisible");
        if (wasVisible)
            EmitSignal("SwitchToNotVisible");
    }
}

void SmartComponent::PropagateShownState(bool shown)
{
    const auto listeners = mListeners;
    for (auto* listener : listeners)
        if (mListeners.count(listener) != 0)
            listener->onSmartComponentShown(this, shown);
    for (auto& entry : mOwnedChildren)
        if (entry.mChild != nullptr && entry.mChild->isVisible())
            entry.mChild->PropagateShownState(shown);
    EmitSignal("IsShown", shown ? 1 : 0);
}

void SmartComponent::enablementChanged()
{
    EmitSignal("EnablementChanged", IsEffectivelyEnabled() ? 1 : 0);
    repaint();
}

void SmartComponent::OpenOrClose(int value)
{
    if (value < 1)
        CloseComponent();
    else
        OpenComponent();
}

void SmartComponent::CloseOrOpen(int value)
{
    if (value < 1)
        OpenComponent();
    else
        CloseComponent();
}

void SmartComponent::resized()
{
    UpdateChildrenBounds();
    const auto listeners = mListeners;
    for (auto* listener : listeners)
        if (mListeners.count(listener) != 0)
            listener->onSmartComponentResized(this);
}

void SmartComponent::moved()
{
    const auto listeners = mListeners;
    for (auto* listener : listeners)
        if (mListeners.count(listener) != 0)
            listener->onSmartComponentMoved(this);
}

void SmartComponent::SetSizeKeepPosition(int width, int height)
{
    setBounds(getX(), getY(), width, height);
}

void SmartComponent::SetHeight(int height)
{
    SetSizeKeepPosition(getWidth(), height);
}

void SmartComponent::SetWidth(int width)
{
    SetSizeKeepPosition(width, getHeight());
}

int SmartComponent::GetMaxHeight() const
{
    const auto position = getScreenPosition();
    if (auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForPoint(position))
        return display->userArea.getHeight() - getY();
    return std::numeric_limits<int>::max();
}

float SmartComponent::GetScaleFactor() const
{
    return mRenderState != nullptr ? mRenderState->mScaleFactor : 1.0f;
}

juce::Rectangle<int> SmartComponent::GetScaledBounds() const
{
    const float s = GetScaleFactor();
    return getBounds().transformedBy(juce::AffineTransform::scale(s));
}

void SmartComponent::SetAlpha(float alpha, bool alsoChildren)
{
    const int level = std::clamp(static_cast<int>(std::lround(alpha * 255.0f)), 0, 255);
    const float value = static_cast<float>(level) / 255.0f;
    // The toolkit runs its alpha-changed notification itself when the value differs.
    if (std::abs(getAlpha() - value) > 1.0e-6f)
        setAlpha(value);
    if (alsoChildren)
        for (auto& entry : mOwnedChildren)
            if (entry.mChild != nullptr)
                entry.mChild->SetAlpha(alpha, true);
}

void SmartComponent::SetRepaintsOnMouseActivity(bool repaints)
{
    mRepaintsOnMouseActivity = repaints;
    setRepaintsOnMouseActivity(repaints);
}

bool SmartComponent::IsHovered() const
{
    return mSimulatedHover || isMouseOver(false);
}

void SmartComponent::SetUrl(const std::string& address)
{
    mUrl = address;
    setMouseCursor(juce::MouseCursor::PointingHandCursor);
}

void SmartComponent::SetRotation(float degrees)
{
    mRotation = degrees;
    if (degrees == 0.0f)
    {
        if (isTransformed())
            setTransform({});
        return;
    }
    // The single-precision step one above the nearest float of pi/180.
    constexpr float kRadiansPerDegree = 0.017453294f;
    setTransform(juce::AffineTransform::rotation(degrees * kRadiansPerDegree, static_cast<float>(getWidth()) * 0.5f,
                                                 static_cast<float>(getHeight()) * 0.5f));
}

std::string SmartComponent::DescribeGeometry(int x, int y) const
{
    std::string text = "Component " + getName().toStdString() + " (x:" + std::to_string(x) + ",y:" + std::to_string(y)
                       + ")" + "(w:" + std::to_string(getWidth()) + ",h:" + std::to_string(getHeight()) + ")";
    if (auto* parent = getParentComponent())
        text += " Parent " + parent->getName().toStdString() + " (w:" + std::to_string(parent->getWidth())
                + ",h:" + std::to_string(parent->getHeight()) + ")";
    return text;
}

// ---------------------------------------------------------------------------------------------
// Owned children

namespace
{

/** Erases `entry`. A removed last added child hands the name on to the child added before it:
    the layout places the next child after a child that still exists. */
void EraseOwnedEntry(std::vector<SmartComponent::OwnedChildEntry>& entries,
                     std::vector<SmartComponent::OwnedChildEntry>::iterator entry, std::string& lastAdded)
{
    const bool wasLast = entry->mName == lastAdded;
    entries.erase(entry);
    if (wasLast)
        lastAdded = entries.empty() ? std::string() : entries.back().mName;
}

} // namespace

void SmartComponent::AddOwnedChild(std::unique_ptr<SmartComponent> child)
{
    if (child == nullptr)
        return;
    OwnedChildEntry entry;
    entry.mName = child->getName().toStdString();
    const float w = static_cast<float>(getWidth());
    const float h = static_cast<float>(getHeight());
    // A zero-sized owner has no meaningful fractions; keep them at 0 rather than dividing by 0.
    entry.mRelX = w > 0 ? static_cast<float>(child->getX()) / w : 0.0f;
    entry.mRelY = h > 0 ? static_cast<float>(child->getY()) / h : 0.0f;
    entry.mRelW = w > 0 ? static_cast<float>(child->getWidth()) / w : 0.0f;
    entry.mRelH = h > 0 ? static_cast<float>(child->getHeight()) / h : 0.0f;
    entry.mUnscaledX = child->getX();
    entry.mUnscaledY = child->getY();
    entry.mUnscaledW = child->getWidth();
    entry.mUnscaledH = child->getHeight();
    entry.mChild = std::move(child);
    mLastAddedChildName = entry.mName;
    mOwnedChildren.push_back(std::move(entry));
}

const SmartComponent::OwnedChildEntry* SmartComponent::FindOwnedChildEntry(const SmartComponent* child) const noexcept
{
    for (const auto& entry : mOwnedChildren)
        if (entry.mChild.get() == child)
            return &entry;
    return nullptr;
}

void SmartComponent::RemoveChild(SmartComponent* child)
{
    auto found = std::find_if(mOwnedChildren.begin(), mOwnedChildren.end(),
                              [child](const OwnedChildEntry& entry) { return entry.mChild.get() == child; });
    if (found == mOwnedChildren.end())
        return;
    (void)found->mChild.release();
    EraseOwnedEntry(mOwnedChildren, found, mLastAddedChildName);
}

std::unique_ptr<SmartComponent> SmartComponent::ReleaseChild(const std::string& name)
{
    auto found = std::find_if(mOwnedChildren.begin(), mOwnedChildren.end(),
                              [&name](const OwnedChildEntry& entry) { return entry.mName == name; });
    if (found == mOwnedChildren.end())
        return nullptr;
    auto child = std::move(found->mChild);
    EraseOwnedEntry(mOwnedChildren, found, mLastAddedChildName);
    return child;
}

void SmartComponent::DeleteChild(SmartComponent* child)
{
    auto found = std::find_if(mOwnedChildren.begin(), mOwnedChildren.end(),
                              [child](const OwnedChildEntry& entry) { return entry.mChild.get() == child; });
    if (found == mOwnedChildren.end())
        return;
    auto owned = std::move(found->mChild);
    EraseOwnedEntry(mOwnedChildren, found, mLastAddedChildName);
    owned.reset();
}

void SmartComponent::DeleteAllChildren()
{
    auto children = std::move(mOwnedChildren);
    mOwnedChildren.clear();
    children.clear();
}

SmartComponent* SmartComponent::GetOwnedChild(int index) const noexcept
{
    const auto position = static_cast<std::uint32_t>(index);
    return position < mOwnedChildren.size() ? mOwnedChildren[position].mChild.get() : nullptr;
}

SmartComponent* SmartComponent::FindChildComponentNoLog(const std::string& name, bool recursive) const
{
    for (const auto& entry : mOwnedChildren)
        if (entry.mName == name)
            return entry.mChild.get();
    if (recursive)
        for (const auto& entry : mOwnedChildren)
            if (entry.mChild != nullptr)
                if (auto* found = entry.mChild->FindChildComponentNoLog(name, true))
                    return found;
    return nullptr;
}

SmartComponent* SmartComponent::FindChildComponent(const std::string& name, bool recursive) const
{
    if (auto* found = FindChildComponentNoLog(name, recursive))
        return found;
    CLog::Log("gui", kLogInfo, "Child ", name, " not found for component ", getName().toStdString(),
              " - recursive search : ", recursive ? 1 : 0);
    return nullptr;
}

void SmartComponent::UpdateChildrenBounds()
{
    const double W = getWidth();
    const double H = getHeight();
    const double s = GetScaleFactor();
    const double f = mRenderState != nullptr ? mRenderState->GetDisplayScale() : 1.0;
    for (auto& entry : mOwnedChildren)
    {
        SmartComponent* child = entry.mChild.get();
        if (child == nullptr)
            continue;
        switch (child->mChildResizeMode)
        {
        case ChildResizeMode::None:
            break;
        case ChildResizeMode::Proportional:
            child->setBounds(TruncHalfUp(W * entry.mRelX), TruncHalfUp(H * entry.mRelY), TruncHalfUp(W * entry.mRelW),
                             TruncHalfUp(H * entry.mRelH));
            break;
        case ChildResizeMode::ViewScale:
            child->setBounds(TruncHalfUp(s * entry.mUnscaledX), TruncHalfUp(s * entry.mUnscaledY),
                             TruncHalfUp(s * entry.mUnscaledW), TruncHalfUp(s * entry.mUnscaledH));
            break;
        case ChildResizeMode::DesktopScale:
        {
            auto place = [f](double v) { return static_cast<int>(std::trunc((f * v + 1.0) * 0.5)); };
            child->setBounds(place(entry.mUnscaledX), place(entry.mUnscaledY), place(entry.mUnscaledW),
                             place(entry.mUnscaledH));
            break;
        }
        }
    }
    UpdateDrawableArea();
    SetRotation(mRotation);
    if (mOwnLookAndFeel != nullptr)
        mOwnLookAndFeel->SetScaleFactor(GetScaleFactor());
    EmitSignal("HeightChanged", getHeight());
    EmitSignal("WidthChanged", getWidth());
}

void SmartComponent::RecordChildBounds(SmartComponent* child, int x, int y, int width, int height)
{
    for (auto& entry : mOwnedChildren)
    {
        if (entry.mChild.get() != child)
            continue;
        const juce::Rectangle<float> area = FindInheritedArea(this);
        const double rw = area.getWidth() > 0 ? area.getWidth() : 0.0;
        const double rh = area.getHeight() > 0 ? area.getHeight() : 0.0;
        if (rw > 0)
        {
            entry.mRelX = x / rw;
            entry.mRelW = width / rw;
        }
        if (rh > 0)
        {
            entry.mRelY = y / rh;
            entry.mRelH = height / rh;
        }
        const double s = GetScaleFactor() > 0 ? GetScaleFactor() : 1.0;
        entry.mUnscaledX = x / s;
        entry.mUnscaledY = y / s;
        entry.mUnscaledW = width / s;
        entry.mUnscaledH = height / s;
        return;
    }
}

SmartComponent* SmartComponent::FindSmartParent() const
{
    for (auto* parent = getParentComponent(); parent != nullptr; parent = parent->getParentComponent())
        if (auto* smart = dynamic_cast<SmartComponent*>(parent))
            return smart;
    return nullptr;
}

void SmartComponent::RecordBoundsInParent()
{
    if (auto* parent = FindSmartParent())
        parent->RecordChildBounds(this, getX(), getY(), getWidth(), getHeight());
}

bool SmartComponent::NeedsOpenGL() const
{
    if (UsesOpenGL())
        return true;
    for (const auto& entry : mOwnedChildren)
        if (entry.mChild != nullptr && entry.mChild->isVisible() && entry.mChild->NeedsOpenGL())
            return true;
    return false;
}

void SmartComponent::RefreshLayout()
{
    for (auto& entry : mOwnedChildren)
        if (entry.mChild != nullptr)
            entry.mChild->RefreshLayout();
}

void SmartComponent::UpdateDrawableArea()
{
    const juce::Rectangle<float> area(0.0f, 0.0f, static_cast<float>(getWidth()), static_cast<float>(getHeight()));
    ADrawable::SetArea(area);
    for (auto& drawable : mExtraDrawables)
        drawable->SetArea(area);
}

// ---------------------------------------------------------------------------------------------
// Render state and OpenGL hooks

void SmartComponent::SetRenderState(IViewRenderState* state)
{
    mRenderState = state;
    ADrawable::SetScaleHolder(state);
    for (auto& drawable : mExtraDrawables)
        drawable->SetScaleHolder(state);
    // Widgets declare their OpenGL use when they are made, before the builder attaches them.
    if (mUsesOpenGL && state != nullptr)
        state->RegisterOpenGLComponent(*this);
}

void SmartComponent::AttachRenderState()
{
    if (auto* parent = FindSmartParent())
        SetRenderState(parent->GetRenderState());
}

void SmartComponent::RegisterOpenGLUse()
{
    mUsesOpenGL = true;
    if (mRenderState != nullptr)
        mRenderState->RegisterOpenGLComponent(*this);
}

void SmartComponent::TriggerOpenGLRepaint()
{
    if (mRenderState != nullptr)
        mRenderState->TriggerOpenGLRepaint();
}

void SmartComponent::GetSmartComponentAttribute(const XmlNode* node, SmartComponent& component, SShared& shared)
{
    DeclarativeUI::GetSmartComponentAttribute(node, component, shared);
}

void SmartComponent::RenderOpenGLTree(juce::Point<int> offset)
{
    RenderOpenGLViewTree(*this, offset);
}

void SmartComponent::OnOpenGLContextCreated()
{
    for (int i = 0; i < getNumChildComponents(); ++i)
        if (auto* child = dynamic_cast<SmartComponent*>(getChildComponent(i)))
            child->OnOpenGLContextCreated();
}

void SmartComponent::OnOpenGLContextClosing()
{
    for (int i = 0; i < getNumChildComponents(); ++i)
        if (auto* child = dynamic_cast<SmartComponent*>(getChildComponent(i)))
            child->OnOpenGLContextClosing();
}

bool SmartComponent::IsFrozen() const
{
    if (mFrozen)
        return true;
    for (auto* parent = getParentComponent(); parent != nullptr; parent = parent->getParentComponent())
        if (auto* smart = dynamic_cast<SmartComponent*>(parent))
            return smart->IsFrozen();
    return false;
}

juce::Image SmartComponent::CreateSnapshotImage()
{
    if (getWidth() <= 0 || getHeight() <= 0)
        return {};
    // Unfrozen for the capture, else it would paint the stale snapshot.
    const bool wasFrozen = mFrozen;
    mFrozen = false;
    juce::Image image = CreateViewSnapshotImage(*this);
    mFrozen = wasFrozen;
    return image;
}

void SmartComponent::UpdateSnapshot()
{
    if (mSnapshotPending)
    {
        mSnapshotPending = false;
        mSnapshotImage = CreateSnapshotImage();
        mFrozen = mSnapshotImage.isValid();
        return;
    }
    for (int i = 0; i < getNumChildComponents(); ++i)
    {
        auto* child = getChildComponent(i);
        if (child == nullptr || !child->isVisible())
            continue;
        if (auto* smart = dynamic_cast<SmartComponent*>(child))
            smart->UpdateSnapshot();
    }
}

// ---------------------------------------------------------------------------------------------
// Drawables

const ADrawable& SmartComponent::GetCurrentDrawable() const
{
    if (!IsEffectivelyEnabled())
        return mDisabledDrawable;
    if (IsHovered())
        return mHoverDrawable;
    return *this;
}

ADrawable& SmartComponent::GetCurrentDrawable()
{
    return const_cast<ADrawable&>(static_cast<const SmartComponent*>(this)->GetCurrentDrawable());
}

Shape SmartComponent::GetShape() const
{
    const ADrawable& current = GetCurrentDrawable();
    if (&current == static_cast<const ADrawable*>(this))
        return ADrawable::GetShape();
    return current.GetShape();
}

Shape SmartComponent::GetInnerShape() const
{
    const ADrawable& current = GetCurrentDrawable();
    if (&current == static_cast<const ADrawable*>(this))
        return ADrawable::GetInnerShape();
    return current.GetInnerShape();
}

bool SmartComponent::IsShownDrawable(const IDrawable& drawable) const
{
    const ADrawable& current = GetCurrentDrawable();
    if (&drawable == &current || &drawable == &current.GetBackground() || &drawable == &current.GetBorderPart()
        || &drawable == &current.GetTextPart()
        || &drawable == &const_cast<ADrawable&>(current).GetForeground())
        return true;
    for (const auto& extra : mExtraDrawables)
        if (extra.get() == &drawable)
            return true;
    return false;
}

void SmartComponent::RepaintDrawable(IDrawable& drawable)
{
    if (!IsShownDrawable(drawable))
        return;
    repaint(drawable.GetBounds().getSmallestIntegerContainer());
}

void SmartComponent::SetEffects(std::unique_ptr<ComponentFXList> effects)
{
    mEffects = std::move(effects);
    RepaintWithEffects();
}

void SmartComponent::AddExtraDrawable(std::unique_ptr<IDrawable> drawable)
{
    if (drawable == nullptr)
        return;
    drawable->SetRepaintHandler(this);
    drawable->SetScaleHolder(mRenderState);
    mExtraDrawables.push_back(std::move(drawable));
}

void SmartComponent::SetOwnLookAndFeel(std::unique_ptr<BaseLookAndFeel> lookAndFeel)
{
    if (mOwnLookAndFeel != nullptr && &getLookAndFeel() == mOwnLookAndFeel.get())
        setLookAndFeel(nullptr);
    mOwnLookAndFeel = std::move(lookAndFeel);
    if (mOwnLookAndFeel != nullptr)
        setLookAndFeel(mOwnLookAndFeel.get());
}

std::unique_ptr<IDrawable> SmartComponent::CopyDrawable(const IDrawable* drawable)
{
    if (drawable == nullptr)
        return nullptr;
    if (auto* image = dynamic_cast<const DrawableImage*>(drawable))
        return std::make_unique<DrawableImage>(*image);
    if (auto* composite = dynamic_cast<const ADrawable*>(drawable))
    {
        // A component is an ADrawable too: copy only its drawable part.
        return std::make_unique<ADrawable>(*composite);
    }
    if (auto* line = dynamic_cast<const DrawableLine*>(drawable))
        return std::make_unique<DrawableLine>(*line);
    throw CException("Can't copy drawable " + drawable->GetName() + ": Unknown drawable type.", __FILE__, __LINE__);
}

void SmartComponent::SetText(const std::string& text)
{
    if (text == ADrawable::GetText())
        return;
    ADrawable::SetText(text);
    EmitSignal("TextChanged", text);
    EmitSignal("TextChangedVoid");
    bool multiline = false;
    if (const auto* entry = ADrawable::GetAttributesTable().FindEntry("text-multiline"))
        multiline = entry->getter(static_cast<const ADrawable&>(*this)).ToBool();
    if (multiline && mFitHeightToText)
        FitHeightToText(0);
    else if (mFitWidthToText)
        FitWidthToText();
    repaint();
}

void SmartComponent::FitHeightToText(int extra)
{
    const TextDrawable& text = GetTextPart();
    const std::string shown = text.GetDisplayText();
    const float height = shown.empty() ? text.GetFont().getHeight() : text.GetTextBounds(shown, false).getHeight();
    const int total = extra + static_cast<int>(std::ceil(height));
    if (auto* parent = FindSmartParent())
        parent->RecordChildBounds(this, getX(), getY(), getWidth(), total);
    SetHeight(total);
}

void SmartComponent::FitWidthToText()
{
    const TextDrawable& text = GetTextPart();
    const juce::String shown = juce::String::fromUTF8((" " + text.GetDisplayText() + " ").c_str());
    const int width = static_cast<int>(std::ceil(text.GetFont().getStringWidthFloat(shown)));
    if (auto* parent = FindSmartParent())
        parent->RecordChildBounds(this, getX(), getY(), width, getHeight());
    SetWidth(width);
}

// ---------------------------------------------------------------------------------------------
// Named images

namespace
{

auto FindRole(std::vector<SmartComponent::NamedImage>& images, const std::string& role)
{
    return std::find_if(images.begin(), images.end(),
                        [&role](const SmartComponent::NamedImage& image) { return image.mRole == role; });
}

} // namespace

void SmartComponent::SetNamedImage(const std::string& role, const std::string& path)
{
    auto found = FindRole(mNamedImages, role);
    if (found != mNamedImages.end())
        found->mPath = path;
    else
        mNamedImages.push_back({role, path});
}

void SmartComponent::RemoveNamedImage(const std::string& role)
{
    auto found = FindRole(mNamedImages, role);
    if (found != mNamedImages.end())
        mNamedImages.erase(found);
}

bool SmartComponent::HasNamedImage(const std::string& role) const
{
    return std::any_of(mNamedImages.begin(), mNamedImages.end(),
                       [&role](const NamedImage& image) { return image.mRole == role; });
}

std::string SmartComponent::GetNamedImagePath(const std::string& role) const
{
    for (const auto& image : mNamedImages)
        if (image.mRole == role)
            return image.mPath;
    return {};
}

bool SmartComponent::SetNamedImageFromPath(const std::string& role, const std::string& path, bool required)
{
    if (path.empty())
        return false;
    if (path == kNoImage)
    {
        SetNamedImage(role, path);
        return true;
    }
    auto* images = CorvellImageManager::GetInstance();
    std::string resolved;
    if (!images->GetImage(path, resolved, required, true))
        return false;
    if (HasNamedImage(role))
        SetNamedImage(role, resolved);
    else if (!resolved.empty())
        mNamedImages.push_back({role, resolved});
    return true;
}

bool SmartComponent::SetBackgroundImage(const std::string& name, const std::string& path, bool check)
{
    if (check || path.empty() || path == kNoImage)
        return SetNamedImageFromPath(name, path, true);
    std::string resolved;
    CorvellImageManager::GetInstance()->GetImage(path, resolved, true, true);
    SetNamedImage(name, resolved);
    return true;
}

bool SmartComponent::LoadNamedImage(const std::string& role, const std::string& path)
{
    if (path.empty())
        return false;
    auto* images = CorvellImageManager::GetInstance();
    std::string resolved;
    if (!images->GetImage(path, resolved, true, true))
        return false;
    images->ReloadImage(resolved);
    if (HasNamedImage(role))
        SetNamedImage(role, resolved);
    else if (!resolved.empty())
        mNamedImages.push_back({role, resolved});
    return true;
}

juce::Image SmartComponent::GetNamedImage(const std::string& role) const
{
    const std::string path = GetNamedImagePath(role);
    if (path.empty() || path == kNoImage)
        return {};
    auto* images = CorvellImageManager::GetInstance();
    juce::Image image = images->FindCachedImage(path);
    if (!image.isValid())
    {
        images->ReloadImage(path);
        image = images->FindCachedImage(path);
    }
    return image;
}

bool SmartComponent::SetBackgroundAndHoverImages(const std::string& path)
{
    if (!SetNamedImageFromPath("bg-image", path, true))
        return false;
    return SetNamedImageFromPath("bg-image-hover", path, true);
}

std::string SmartComponent::GetCurrentBackgroundImageName() const
{
    if (!IsEffectivelyEnabled() && HasNamedImage("disable-bg-image"))
        return "disable-bg-image";
    if (IsHovered() && HasNamedImage("bg-image-hover"))
        return "bg-image-hover";
    return "bg-image";
}

void SmartComponent::OnBackgroundImage(const std::string& value)
{
    SmartComponent::FitSizeToImage(value);
}

void SmartComponent::FitSizeToImage(const std::string& name)
{
    if (!HasNamedImage(name))
        return;
    const juce::Image image = GetNamedImage(name);
    if (!image.isValid())
        return;
    const int width = getWidth() > 0 ? getWidth() : image.getWidth();
    const int height = getHeight() > 0 ? getHeight() : image.getHeight();
    SetSizeKeepPosition(width, height);
}

// ---------------------------------------------------------------------------------------------
// Painting

juce::Rectangle<int> SmartComponent::GetPaintBounds() const
{
    juce::Rectangle<int> area = getBounds();
    if (mEffects != nullptr)
        for (const auto& effect : *mEffects)
            if (effect != nullptr && effect->IsEnabled())
                area = area.getUnion(effect->GetEffectBounds());
    return area;
}

std::optional<juce::Path> SmartComponent::GetChildrenClipPath() const
{
    if (!mClipChildren)
        return std::nullopt;
    return (mClipInsideBorders ? GetInnerShape() : GetShape()).ToPath();
}

void SmartComponent::SaveAndExcludeRegion(juce::Graphics& g, bool& saved) const
{
    saved = false;
    if (!(mExcludedW > 0.0f && mExcludedH > 0.0f))
        return;
    const float W = static_cast<float>(getWidth());
    const float H = static_cast<float>(getHeight());
    g.saveState();
    saved = true;
    g.excludeClipRegion({static_cast<int>(W * mExcludedX), static_cast<int>(H * mExcludedY),
                         static_cast<int>(W * mExcludedW), static_cast<int>(H * mExcludedH)});
}

void SmartComponent::PaintEffectsOfStage(juce::Graphics& g, int stage, const juce::Rectangle<int>& area)
{
    if (mEffects == nullptr)
        return;
    for (auto& effect : *mEffects)
        if (effect != nullptr && effect->mPaintStage == stage)
            effect->RenderToCachedImage(g, area);
}

void SmartComponent::RepaintWithEffects()
{
    if (auto* parent = getParentComponent())
        parent->repaint(GetPaintBounds());
    else
        repaint();
}

class SmartComponent::ClipHook : public juce::CachedComponentImage
{
public:
    explicit ClipHook(SmartComponent& owner) : mOwner(owner) {}

    void paint(juce::Graphics& g) override
    {
        juce::Graphics::ScopedSaveState state(g);
        if (auto path = mOwner.GetChildrenClipPath())
            g.reduceClipRegion(*path);
        mOwner.paintEntireComponent(g, false);
    }
    bool invalidateAll() override { return true; }
    bool invalidate(const juce::Rectangle<int>&) override { return true; }
    void releaseResources() override {}

private:
    SmartComponent& mOwner;
};

void SmartComponent::SetClipChildren(bool clip, bool insideBorders)
{
    mClipChildren = clip;
    mClipInsideBorders = insideBorders;
    // The toolkit owns the hook and deletes it when replaced or with the component.
    const bool installed = dynamic_cast<ClipHook*>(getCachedComponentImage()) != nullptr;
    if (clip && !installed)
        setCachedComponentImage(new ClipHook(*this));
    else if (!clip && installed)
        setCachedComponentImage(nullptr);
    repaint();
}

namespace
{

bool gSkipsPaintingUnderOpaqueChildren = true;

/** Excludes from g's clip the parts of `clip` (in `parent`'s coordinates, at `offset` in g's)
    that visible children cover opaquely, looking into plain children as the toolkit does for
    its opaque flag; saves g's state before the first change and sets `saved`. */
void ExcludeAreasCoveredByChildren(const juce::Component& parent, juce::Graphics& g, juce::Rectangle<int> clip,
                                   juce::Point<int> offset, bool& saved)
{
    for (int i = parent.getNumChildComponents(); --i >= 0;)
    {
        const juce::Component* child = parent.getChildComponent(i);
        if (!child->isVisible() || child->isTransformed() || child->getAlpha() < 1.0f)
            continue;
        const juce::Rectangle<int> covered = clip.getIntersection(child->getBounds());
        if (covered.isEmpty())
            continue;
        const auto* smart = dynamic_cast<const SmartComponent*>(child);
        if (smart != nullptr && smart->CoversBoundsOpaquely())
        {
            if (!saved)
                g.saveState();
            saved = true;
            g.excludeClipRegion(covered + offset);
        }
        // A child that paints through a hook or a snapshot may not paint its children whole.
        else if (smart != nullptr && !smart->mFrozen && child->getCachedComponentImage() == nullptr)
        {
            ExcludeAreasCoveredByChildren(*child, g, covered - child->getPosition(), offset + child->getPosition(),
                                          saved);
        }
    }
}

} // namespace

void SmartComponent::SetSkipsPaintingUnderOpaqueChildren(bool skips) noexcept
{
    gSkipsPaintingUnderOpaqueChildren = skips;
}

bool SmartComponent::CoversBoundsOpaquely() const
{
    // Widgets paint their own way; only this class's painting is known here.
    if (typeid(*this) != typeid(SmartComponent))
        return false;
    if (!isVisible() || isTransformed() || getAlpha() < 1.0f || mFrozen || mAnimationFrame.isValid()
        || (mExcludedW > 0.0f && mExcludedH > 0.0f) || getCachedComponentImage() != nullptr || UsesOpenGL())
        return false;
    const ADrawable& drawable = GetCurrentDrawable();
    const FilledDrawable& background = drawable.GetBackground();
    if (background.GetUseGradient() || !background.GetColour().isOpaque())
        return false;
    const Shape shape = drawable.BuildShape();
    return shape.type == Shape::Rectangle && shape.rectangle == getLocalBounds().toFloat();
}

void SmartComponent::paint(juce::Graphics& g)
{
    const juce::Rectangle<int> area = GetPaintBounds() - getPosition();
    bool saved = false;
    SaveAndExcludeRegion(g, saved);
    auto* parent = FindSmartParent();
    mAncestorFrozen = parent != nullptr && parent->IsFrozen();
    if (mFrozen)
    {
        g.drawImage(mSnapshotImage, getLocalBounds().toFloat());
    }
    else if (!mAncestorFrozen)
    {
        mSnapshotImage = {};
        if (dynamic_cast<SmartComponent*>(getParentComponent()) == nullptr)
            PaintEffectsOfStage(g, 0, area);
        // What opaque children cover, they paint over whole: it is left out.
        bool excluded = false;
        if (gSkipsPaintingUnderOpaqueChildren)
            ExcludeAreasCoveredByChildren(*this, g, g.getClipBounds(), {}, excluded);
        if (!excluded || !g.isClipEmpty())
        {
            PaintBeforeComponent(g);
            PaintComponent(g);
            PaintEffectsOfStage(g, 1, area);
        }
        if (excluded)
            g.restoreState();
    }
    if (saved)
        g.restoreState();

    // Children's stage-0 effects (drop shadows) may reach outside their bounds, where the
    // toolkit would clip them: the parent draws them under the children.
    if (mFrozen || mAncestorFrozen)
        return;
    for (int i = 0; i < getNumChildComponents(); ++i)
    {
        auto* child = dynamic_cast<SmartComponent*>(getChildComponent(i));
        if (child == nullptr || !child->isVisible() || child->mEffects == nullptr || child->mFrozen)
            continue;
        juce::Graphics::ScopedSaveState state(g);
        g.setOrigin(child->getPosition());
        child->PaintEffectsOfStage(g, 0, child->GetPaintBounds() - child->getPosition());
    }
}

void SmartComponent::paintOverChildren(juce::Graphics& g)
{
    if (mFrozen)
        return;
    bool saved = false;
    SaveAndExcludeRegion(g, saved);
    if (!mAncestorFrozen)
        PaintOverlay(g);
    if (saved)
        g.restoreState();
    if (mEffects != nullptr && !mAncestorFrozen)
        PaintEffectsOfStage(g, 2, GetPaintBounds() - getPosition());
}

void SmartComponent::PaintComponent(juce::Graphics& g)
{
    const int W = getWidth();
    const int H = getHeight();
    if (mAnimationFrame.isValid())
    {
        g.drawImage(mAnimationFrame, juce::Rectangle<float>(0.0f, 0.0f, static_cast<float>(W), static_cast<float>(H)));
        return;
    }
    ADrawable& D = GetCurrentDrawable();
    D.PaintBackground(g);

    const float s = GetScaleFactor();
    const float mx = 2.0f * s * mBgImageMarginX;
    const float my = 2.0f * s * mBgImageMarginY;
    const juce::Rectangle<float> imageArea(mx, my, std::max(static_cast<float>(W) - 2.0f * mx, 0.0f),
                                           std::max(static_cast<float>(H) - 2.0f * my, 0.0f));
    const std::string role = GetCurrentBackgroundImageName();
    const std::string path = GetNamedImagePath(role);
    const bool roundedOutline = D.GetRoundedCornersSize() > 0.0f;
    if (path.size() > 3 && path.compare(path.size() - 4, 4, ".svg") == 0)
    {
        const juce::Colour colour = D.GetTextPart().GetColour();
        if (const juce::Drawable* svg = CorvellImageManager::GetInstance()->GetDrawable(path))
        {
            auto copy = svg->createCopy();
            g.setColour(colour);
            copy->replaceColour(juce::Colour(0xFF000000), colour);
            copy->drawWithin(g, imageArea, juce::RectanglePlacement::centred, 1.0f);
        }
    }
    else
    {
        const juce::Image image = GetNamedImage(role);
        if (image.isValid())
        {
            const bool clip = mBgImageCorners && D.GetRoundedCorners() != 0 && roundedOutline;
            if (clip)
            {
                g.saveState();
                g.reduceClipRegion(GetShape().ToPath());
            }
            g.drawImage(image, imageArea);
            if (clip)
                g.restoreState();
        }
    }
    if (mNoise)
    {
        const juce::Image noise = GetNamedImage("bg-noise-texture");
        if (noise.isValid())
        {
            const bool clip = D.GetRoundedCorners() != 0 && roundedOutline;
            if (clip)
            {
                g.saveState();
                g.reduceClipRegion(GetShape().ToPath());
            }
            g.setTiledImageFill(noise, 0, 0, mNoiseAlpha);
            g.fillRect(0, 0, W, H);
            if (clip)
                g.restoreState();
        }
    }
    D.PaintBorder(g);
    if ((mDebugFlags & kDebugOutline) != 0 && getName() != "RootWindow")
    {
        g.drawRect(0, 0, W, H, 1);
        g.drawText(getName(), 0, 0, W, H, juce::Justification::centred);
    }
    D.PaintText(g);
    for (auto& drawable : mExtraDrawables)
        drawable->Paint(g);
    D.PaintForeground(g);
}

void SmartComponent::PaintDisabledOverlay(juce::Graphics& g)
{
    if (IsEffectivelyEnabled() || mDisabledColour == juce::Colour(0x00FFFFFF))
        return;
    FillWithColour(g, mDisabledColour);
}

void SmartComponent::PaintOverlay(juce::Graphics& g)
{
    if (!mHighlighted)
        return;
    const juce::Path outline = GetShape().ToPath();
    g.setColour(juce::Colour(0x33FF0000));
    g.fillPath(outline);
    g.setColour(juce::Colour(0xFFFF0000));
    g.strokePath(outline, juce::PathStrokeType(3.0f));
}

// ---------------------------------------------------------------------------------------------
// Slots

std::string SmartComponent::AttributeNameFromSlotName(const std::string& text)
{
    std::string result;
    result.reserve(text.size() + 4);
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (i == 0)
        {
            result += ToLower(c);
            continue;
        }
        if (!IsUpper(c))
        {
            result += c;
            continue;
        }
        const bool previousUpper = IsUpper(text[i - 1]);
        const bool nextLower = i + 1 < text.size() && !IsUpper(text[i + 1]);
        if (!previousUpper || nextLower)
            result += '-';
        result += ToLower(c);
    }
    return result;
}

template <typename Sig>
void SmartComponent::RegisterOwnSlot(const std::string& name, std::function<Sig> body)
{
    RegisterSlot<Sig>(name, body);
}

// A colour text that does not parse is logged and changes nothing, never a silent black.
std::optional<juce::Colour> ColourFromSlotText(const std::string& text, const std::string& slot,
                                              const std::string& component)
{
    std::uint32_t colour = 0;
    if (AColour::ParseColourValue(text, colour))
        return juce::Colour(colour);
    CLog::Log("gui", kLogError, "Slot ", slot, ": colour '", text, "' malformed in component ", component);
    return std::nullopt;
}

bool SmartComponent::CreateSlot(const std::string& name)
{
    using S = const std::string&;
    const std::string me = getName().toStdString();
    auto colourSlot = [this, name](std::function<void(juce::Colour)> apply) {
        RegisterOwnSlot<void(S)>(name, [this, name, apply](S text) {
            if (const auto colour = ColourFromSlotText(text, name, getName().toStdString()))
            {
                apply(*colour);
                repaint();
            }
        });
    };

    if (name == "SetImage")
        RegisterOwnSlot<void(S)>(name, [this](S path) { LoadNamedImage("image", path); });
    else if (name == "SetBackgroundImage" || name == "SetBackgroundImageHover")
    {
        const std::string role = name == "SetBackgroundImage" ? "bg-image" : "bg-image-hover";
        RegisterOwnSlot<void(S)>(name, [this, role](S path) {
            if (path.empty())
                RemoveNamedImage(role);
            else
                SetNamedImageFromPath(role, path, true);
            repaint();
        });
    }
    else if (name == "SetBackgroundAndHoverImages")
        RegisterOwnSlot<void(S)>(name, [this](S path) {
            if (path.empty())
            {
                RemoveNamedImage("bg-image");
                RemoveNamedImage("bg-image-hover");
            }
            else
                SetBackgroundAndHoverImages(path);
        });
    else if (name == "UpdateOnColorChanged")
        RegisterOwnSlot<void()>(name, [this] { UpdateOnColorChanged(); });
    else if (name == "SetText")
        RegisterOwnSlot<void(S)>(name, [this](S text) { SetText(text); });
    else if (name == "SetTextUpperCase")
        RegisterOwnSlot<void(S)>(name, [this](S text) {
            std::string upper = text;
            for (char& c : upper)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            SetText(upper);
        });
    else if (name == "SetTextColor")
        colourSlot([this](juce::Colour c) { GetTextPart().SetColour(c); });
    else if (name == "SetTextDisableColor")
        colourSlot([this](juce::Colour c) { mDisabledDrawable.GetTextPart().SetColour(c); });
    else if (name == "SetBackgroundColor")
        colourSlot([this](juce::Colour c) { GetBackground().SetColour(c); });
    else if (name == "SetBorderColor")
        colourSlot([this](juce::Colour c) { GetBorderPart().SetColour(c); });
    else if (name == "DisplayBorder")
        RegisterOwnSlot<void(int)>(name, [this](int v) {
            SetBorder(v > 0);
            repaint();
        });
    else if (name == "SetForegroundColor")
        colourSlot([this](juce::Colour c) { GetForeground().SetColour(c); });
    else if (name == "OpenComponent")
        RegisterOwnSlot<void(S)>(name, [this](S) { OpenComponent(); });
    else if (name == "CloseComponent")
        RegisterOwnSlot<void(S)>(name, [this](S) { CloseComponent(); });
    else if (name == "OpenComponentVoid")
        RegisterOwnSlot<void()>(name, [this] { OpenComponent(); });
    else if (name == "CloseComponentVoid")
        RegisterOwnSlot<void()>(name, [this] { CloseComponent(); });
    else if (name == "OpenOrCloseVoid")
        RegisterOwnSlot<void()>(name, [this] { CloseOrOpen(isVisible() ? 1 : 0); });
    else if (name == "OpenOrClose")
        RegisterOwnSlot<void(int)>(name, [this](int v) { OpenOrClose(v); });
    else if (name == "CloseOrOpen")
        RegisterOwnSlot<void(int)>(name, [this](int v) { CloseOrOpen(v); });
    else if (name == "SetHeight")
        RegisterOwnSlot<void(int)>(name, [this](int v) { SetHeight(v); });
    else if (name == "SetWidth")
        RegisterOwnSlot<void(int)>(name, [this](int v) { SetWidth(v); });
    else if (name == "SimulateMouseDown")
        RegisterOwnSlot<void()>(name, [this] { HandleMouseDown(DefaultMouseEvent(*this), false); });
    else if (name == "SimulateMouseHover")
        RegisterOwnSlot<void(int)>(name, [this](int v) {
            mSimulatedHover = v > 0;
            if (IsRepaintingOnMouseActivity())
                repaint();
            const auto event = DefaultMouseEvent(*this);
            if (v > 0)
                SmartComponent::mouseEnter(event);
            else
                SmartComponent::mouseExit(event);
        });
    else if (name == "SetEnabled")
        RegisterOwnSlot<void(int)>(name, [this](int v) { setEnabled(v > 0); });
    else if (name == "SetDisabled")
        RegisterOwnSlot<void(int)>(name, [this](int v) { setEnabled(1 - v > 0); });
    else if (name == "SetEnabledVoid")
        RegisterOwnSlot<void()>(name, [this] { setEnabled(true); });
    else if (name == "SetDisabledVoid")
        RegisterOwnSlot<void()>(name, [this] { setEnabled(false); });
    else if (name == "SetAlpha")
        RegisterOwnSlot<void(int)>(name, [this](int v) {
            SetAlpha(static_cast<float>(v) * 0.003921569f, false);
            repaint();
        });
    else if (name == "SetInterceptMouseClick")
        RegisterOwnSlot<void(int)>(name, [this](int v) { setInterceptsMouseClicks(v > 0, v > 0); });
    else if (name == "SetInterceptMouseClickAllowClickOnChildren")
        RegisterOwnSlot<void(int)>(name, [this](int v) { setInterceptsMouseClicks(v > 0, true); });
    else if (name == "SetNotInterceptMouseClickAllowClickOnChildren")
        RegisterOwnSlot<void(int)>(name, [this](int v) { setInterceptsMouseClicks(v == 0, true); });
    else if (name == "SetUnderlined")
        RegisterOwnSlot<void(int)>(name, [this](int v) {
            GetTextPart().SetUnderline(v > 0);
            repaint();
        });
    else
    {
        if (mEffects != nullptr && !mEffects->empty() && name.rfind("ActivateComponentFX_", 0) == 0)
        {
            for (std::size_t n = 1; n <= mEffects->size(); ++n)
            {
                if (name != "ActivateComponentFX_" + std::to_string(n))
                    continue;
                RegisterOwnSlot<void(int)>(name, [this, n](int v) {
                    if (mEffects == nullptr || n > mEffects->size() || (*mEffects)[n - 1] == nullptr)
                        return;
                    (*mEffects)[n - 1]->SetEnabled(v > 0);
                    RepaintWithEffects();
                });
                return true;
            }
        }
        if (name == "TooltipDisplayOnlyParamName")
        {
            RegisterOwnSlot<void(int)>(name, [this](int v) { mTooltipOnlyParamName = v > 0; });
            return true;
        }
        if (mBindingHook != nullptr && mBindingHook->CreateSlot(*this, name))
            return true;
        return CreateAttributeSlot(name);
    }
    (void)me;
    return true;
}

void SmartComponent::WriteAttribute(const std::string& slotName, const std::string& attribute,
                                    const AttributeValue& value)
{
    const AttributeEntry* entry = GetAttributesTable().FindEntry(attribute);
    if (entry == nullptr)
    {
        CLog::Log("gui", kLogError, "Slot ", slotName, ": attribute '", attribute, "' not found in component ",
                  getName().toStdString());
        return;
    }
    if ((entry->flags & kAttributeReadOnly) != 0)
    {
        CLog::Log("gui", kLogError, "Slot ", slotName, ": attribute '", attribute, "' is read only in component ",
                  getName().toStdString());
        return;
    }
    entry->setter(*this, value);
}

bool SmartComponent::CreateAttributeSlot(const std::string& name)
{
    using S = const std::string&;
    if (name == "SetAttributeInt")
    {
        RegisterOwnSlot<void(S, int)>(name, [this, name](S attribute, int v) {
            WriteAttribute(name, attribute, AttributeValue(static_cast<std::int64_t>(v)));
        });
        return true;
    }
    if (name == "SetAttributeDouble")
    {
        RegisterOwnSlot<void(S, double)>(name, [this, name](S attribute, double v) {
            WriteAttribute(name, attribute, AttributeValue(v));
        });
        return true;
    }
    if (name == "SetAttributeStr")
    {
        RegisterOwnSlot<void(S, S)>(name, [this, name](S attribute, S v) {
            WriteAttribute(name, attribute, AttributeValue::Referring(v));
        });
        return true;
    }
    if (name == "SetAttributeColor")
    {
        RegisterOwnSlot<void(S, S)>(name, [this, name](S attribute, S v) {
            if (const auto colour = ColourFromSlotText(v, name, getName().toStdString()))
                WriteAttribute(name, attribute, AttributeValue(*colour));
        });
        return true;
    }
    if (name.size() <= 3 || name.compare(0, 3, "Set") != 0)
        return false;

    const std::string attribute = AttributeNameFromSlotName(name.substr(3));
    const AttributeEntry* entry = GetAttributesTable().FindEntry(attribute);
    if (entry == nullptr)
    {
        CLog::Log("gui", kLogWarning, "Slot ", name, ": attribute '", attribute, "' not found in component '",
                  getName().toStdString(), "'");
        return false;
    }
    if ((entry->flags & kAttributeReadOnly) != 0)
    {
        CLog::Log("gui", kLogError, "Slot ", name, ": attribute '", attribute, "' is read only in component '",
                  getName().toStdString(), "'");
        return false;
    }
    // The row is looked up at every call: tables live as long as the program.
    switch (entry->type)
    {
    case AttributeType::Bool:
    case AttributeType::Int:
    case AttributeType::Unsigned:
        RegisterOwnSlot<void(int)>(name, [this, entry](int v) {
            entry->setter(*this, AttributeValue(static_cast<std::int64_t>(v)));
        });
        break;
    case AttributeType::Double:
        RegisterOwnSlot<void(double)>(name, [this, entry](double v) { entry->setter(*this, AttributeValue(v)); });
        break;
    case AttributeType::String:
        RegisterOwnSlot<void(S)>(name, [this, entry](S v) { entry->setter(*this, AttributeValue::Referring(v)); });
        break;
    case AttributeType::Colour:
        RegisterOwnSlot<void(S)>(name, [this, entry, name](S v) {
            if (const auto colour = ColourFromSlotText(v, name, getName().toStdString()))
                entry->setter(*this, AttributeValue(*colour));
        });
        break;
    }
    return true;
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI

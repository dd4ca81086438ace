/*
 * Turns toolkit mouse, focus and key events into signals and listener calls, and opens links after
 * checking their address. A press reaches HandleMouseDown and a release HandleMouseUp; a Return
 * key or an accessibility press can be turned into the same pair of calls. Mouse signals are sent
 * even for a disabled component, whereas clicks and links are held back. Tab moves the focus along
 * the accessibility layers, past members that cannot take it.
 */
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/DeclarativeUI/LinkOpener.h"
#include "jucecorvelllib/src/Utils/ToJuceString.h"

#include "basictools/constants/HelpLinkKeys.h"
#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "basictools/resources/Resources.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponentInternal.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <vector>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

using SmartComponentInternal::DefaultMouseEvent;
using SmartComponentInternal::IsShowingOnScreen;

namespace
{

// One opener is shared by the whole process. As a local static it is constructed on first use, so
// it can be set at any point during start-up.
SmartComponent::LinkOpener& LinkOpenerSlot()
{
    static SmartComponent::LinkOpener opener;
    return opener;
}

// Addresses come from GUI files, tutorials and instrument descriptions: only web and mail
// addresses leave the editor, never a path that could name a program.
bool IsWebAddress(const std::string& address)
{
    const juce::String text = juce::String::fromUTF8(address.c_str()).trim();
    for (const char* scheme : {"http://", "https://", "mailto:"})
        if (text.startsWithIgnoreCase(scheme) && text.length() > juce::String(scheme).length())
            return true;
    return false;
}

// The help pages come with the bundle: a local page opens only from its help folder, never from
// the writable data root where downloaded packs unpack, and only an HTML page, which the desktop
// hands to its browser. A link is judged by the file it resolves to.
bool IsShippedPage(const std::string& address)
{
    const juce::URL url(juce::String::fromUTF8(address.c_str()).trim());
    if (!url.isLocalFile())
        return false;
    const std::string resources = Resources::GetInstance()->GetResourcesFolder();
    // Without a resources folder the help path below would be a relative one, so no page is
    // accepted.
    if (resources.empty())
        return false;
    std::error_code error;
    // canonical resolves links and ".." steps and reports an error for a missing file. The later
    // tests see the real file, so a link named .html that leads to another type is refused. The
    // extension must match exactly, in lower case.
    const std::filesystem::path target =
        std::filesystem::canonical(Utf8ToPath(url.getLocalFile().getFullPathName().toStdString()), error);
    if (error || !std::filesystem::is_regular_file(target, error) || target.extension() != ".html")
        return false;
    return IsPathInside(target, Utf8ToPath(resources) / std::string(HelpFolder));
}

/** Inserts the geometry text only when the log line is really written. */
struct GeometryText
{
    // A reference, so the object is meant to live no longer than the log call it is built in.
    const SmartComponent& component;
    int x;
    int y;
};

std::ostream& operator<<(std::ostream& out, const GeometryText& text)
{
    return out << text.component.DescribeGeometry(text.x, text.y);
}

// Tells whether Tab may stop here: the component must be on screen, enabled together with its
// parent, not ignored by accessibility, and willing to take the focus. A component without an
// accessibility handler passes that part of the test.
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

// Decides both the look, through GetCurrentDrawable, and whether presses reach the listeners: one
// disabled ancestor is enough to disable the component.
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


// Replaces the opener for all components. An empty one brings back the launch through the desktop.
void SmartComponent::SetLinkOpener(LinkOpener opener)
{
    LinkOpenerSlot() = std::move(opener);
}

void OpenLink(const std::string& address)
{
    // Checked before the opener is chosen, so a custom opener also receives accepted addresses
    // only.
    if (!IsWebAddress(address) && !IsShippedPage(address))
    {
        CLog::Log("gui", kLogWarning, "Link not opened, not a web address: ", address);
        return;
    }
    if (const auto& opener = LinkOpenerSlot())
    {
        opener(address);
        return;
    }
    // The toolkit's browser launch goes through a shell, which would read the address; the
    // desktop's opener gets it as one argument instead.
    juce::ChildProcess launcher;
    // The flags of 0 mean that the program's output is not captured. A successful start says that
    // the launcher runs, not that the page has opened.
    if (!launcher.start(juce::StringArray {"xdg-open", juce::String::fromUTF8(address.c_str()).trim()}, 0))
        CLog::Log("gui", kLogWarning, "Could not start xdg-open for ", address);
}

// The signals and the log line come before the disabled check, the link and the listeners after
// it. A caller that passes false for userPress gets everything except the link.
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
        OpenLink(mUrl);
    // Listeners may add or remove listeners while being called, so the loops walk a copy and check
    // the live set before each call. If A removes B, B is skipped although the copy still holds
    // it; a listener added meanwhile waits for the next event. The other handlers use the same
    // pattern.
    const auto listeners = mListeners;
    // The click is reported before the mouse down. HandleMouseUp tests the same flag the other way
    // round, so a press and its release give one click.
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
    // A Return key that simulates a click also comes through here, so it opens the component's
    // link like a real press.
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
    // With the debug outline on, the window title follows the mouse and shows the geometry, for
    // disabled components as well.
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
    // Sent after the listeners and also when disabled. The value is relative to the top of this
    // component, so it turns negative above it.
    EmitSignal("ComponentDraggedY", event.y);
}

// Enter and exit skip the disabled check, so listeners still get the exit if the component is
// disabled while the mouse is over it.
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

// Steps through the accessibility layer until a member can take the focus. If B is hidden and C is
// usable, a step from A passes over B and returns C. Without a layer, or when the members run out,
// the result is null. The layer's current member may have moved even then.
SmartComponent* SmartComponent::NextFocusable(bool forwards)
{
    SmartComponent* from = this;
    // Guarantees an end: a pass either adds a new member here or stops the search.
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
        // StepMember is told the direction but no starting point, so the rejected member is made
        // current for the search to continue from there.
        candidate->mAccessibilityLayer->SetCurrentMember(candidate);
        from = candidate;
    }
    return nullptr;
}

// Returning false lets the toolkit offer the key to the parent. The layer comes first, so a
// shortcut it knows wins over the Return, arrow and Escape handling below.
bool SmartComponent::keyPressed(const juce::KeyPress& key)
{
    if (mAccessibilityLayer != nullptr)
    {
        if (key.getKeyCode() == juce::KeyPress::tabKey)
        {
            const bool forwards = !key.getModifiers().isShiftDown();
            SmartComponent* target = NextFocusable(forwards);
            // At the end of the layer, or when the search fails, the focus goes to the layer's
            // first focusable member. If there is none, the key is not consumed.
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
            // Listeners are told about the key, but it is still reported as unhandled and travels
            // on.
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
        // Set for the time of the simulated release, so a handler run by mouseUp can find it true.
        // It is cleared afterwards only if the component still exists.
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
        // The listener call stands to the left of || in the loop, so every remaining listener is
        // asked even after one has handled the key; the other way round, the first success would
        // silence the rest.
        bool handled = false;
        const auto listeners = mListeners;
        for (auto* listener : listeners)
            if (mListeners.count(listener) != 0)
                handled = listener->onSmartComponentArrowKey(this, up) || handled;
        return handled;
    }
    if (key.getKeyCode() == juce::KeyPress::escapeKey)
    {
        // Collected as for the arrow keys: one listener that handles the key is enough to consume
        // it, and the others still hear of it.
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

// The action captures this while the base is still being built. That works because mComponent,
// which is set later, is read when the action runs and not here.
SmartComponent::SmartComponentAH::SmartComponentAH(SmartComponent& component, juce::AccessibilityRole role)
    : juce::AccessibilityHandler(component, role,
                                 juce::AccessibilityActions().addAction(juce::AccessibilityActionType::press,
                                                                        [this] { Press(); })),
      mComponent(component)
{
}

// Goes through keyPressed, so an accessibility press does what the Return key does: a simulated
// click if mReturnSimulatesClick is set, otherwise a call to the listeners' Return handler.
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
    setTitle(Utils::ToJuceString(title));
    setDescription(Utils::ToJuceString(description));
    setHelpText(Utils::ToJuceString(help));
    // A single title event is sent after all three texts are in place, so a reader that responds
    // to it finds the new description and help as well.
    if (notify)
        if (auto* handler = getAccessibilityHandler())
            handler->notifyAccessibilityEvent(juce::AccessibilityEvent::titleChanged);
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI

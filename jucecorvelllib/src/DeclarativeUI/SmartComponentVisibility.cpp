/*
 * Carries out changes to a component's visibility, size, position, alpha and rotation, and tells
 * others about them. setVisible lets the listeners vote, applies the change, passes the on-screen
 * state down through PropagateShownState and emits its signals last. The open, close and size
 * helpers are thin steps that the slots call.
 */
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include "jucecorvelllib/src/DeclarativeUI/SmartComponentInternal.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

using SmartComponentInternal::IsShowingOnScreen;

void SmartComponent::setVisible(bool visible)
{
    const bool wasVisible = isVisible();
    // Stored before the vote, so the request is remembered even when a listener refuses it.
    mRequestedVisibility = visible;
    // One refusal is enough, yet the remaining listeners are still asked, because the call stands
    // to the left of "&& allowed".
    bool allowed = true;
    // The loop walks a copy, since a listener may add or remove listeners while it is called. The
    // count test skips one that was removed meanwhile; one that was added waits for the next
    // change.
    const auto listeners = mListeners;
    for (auto* listener : listeners)
        if (mListeners.count(listener) != 0)
            allowed = listener->onSmartComponentVisibilityChanging(this, visible) && allowed;
    if (allowed)
    {
        juce::Component::setVisible(visible);
        if (wasVisible != isVisible())
            RepaintEffectArea();
        PropagateShownState(IsShowingOnScreen(*this));
        for (auto& entry : mOwnedChildren)
            if (entry.mChild != nullptr)
                entry.mChild->visibilityChanged();
    }
    // The signals carry the requested state and follow a refusal too. The "SwitchTo" signals are
    // sent only if the request differs from the visibility at entry.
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

// Works depth first: own listeners, then the children, then the own signal, so a child emits
// "IsShown" before its parent does. An invisible child is skipped together with everything below
// it.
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

// Mirror of OpenOrClose. The slot "OpenOrCloseVoid" passes 1 for a visible component and 0 for a
// hidden one, which makes it a toggle.
void SmartComponent::CloseOrOpen(int value)
{
    if (value < 1)
        OpenComponent();
    else
        CloseComponent();
}

void SmartComponent::resized()
{
    RepaintEffectArea();
    UpdateChildrenBounds();
    // Listeners are told after UpdateChildrenBounds has run, and from a copy, as in setVisible.
    const auto listeners = mListeners;
    for (auto* listener : listeners)
        if (mListeners.count(listener) != 0)
            listener->onSmartComponentResized(this);
}

void SmartComponent::moved()
{
    RepaintEffectArea();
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
    // Stands for "no limit" when no display is found; adding to it would overflow.
    return std::numeric_limits<int>::max();
}

float SmartComponent::GetScaleFactor() const
{
    return mRenderState != nullptr ? mRenderState->mScaleFactor : 1.0f;
}

// Scales the position as well as the size: 10, 20, 100, 50 at scale 2 gives 20, 40, 200, 100.
juce::Rectangle<int> SmartComponent::GetScaledBounds() const
{
    const float s = GetScaleFactor();
    return getBounds().transformedBy(juce::AffineTransform::scale(s));
}

void SmartComponent::SetAlpha(float alpha, bool alsoChildren)
{
    // Snaps to the 256 levels of an 8-bit alpha: 0.5 gives 127.5, rounded to 128, so about 0.502
    // is set. The comparison below then sees equal levels as equal.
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
    // The false leaves out the children: the mouse over a child does not count as over this
    // component.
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
    // Zero removes the transform altogether instead of setting a rotation by nothing.
    if (degrees == 0.0f)
    {
        if (isTransformed())
            setTransform({});
        return;
    }
    // The single-precision step one above the nearest float of pi/180.
    constexpr float kRadiansPerDegree = 0.017453294f;
    // The pivot is the centre at the size of this moment, so set the size before the rotation.
    setTransform(juce::AffineTransform::rotation(degrees * kRadiansPerDegree, static_cast<float>(getWidth()) * 0.5f,
                                                 static_cast<float>(getHeight()) * 0.5f));
}

// The position comes from the caller, the sizes from the components: "Component A
// (x:5,y:7)(w:40,h:20)", then the parent if there is one.
std::string SmartComponent::DescribeGeometry(int x, int y) const
{
    std::string text = "Component " + getName().toStdString() + " (x:" + std::to_string(x) + ",y:" + std::to_string(y)
                       + ")" + "(w:" + std::to_string(getWidth()) + ",h:" + std::to_string(getHeight()) + ")";
    if (auto* parent = getParentComponent())
        text += " Parent " + parent->getName().toStdString() + " (w:" + std::to_string(parent->getWidth())
                + ",h:" + std::to_string(parent->getHeight()) + ")";
    return text;
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI

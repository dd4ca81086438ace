#include "jucecorvelllib/src/widgets/Button.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"

namespace Corvell::JuceCorvellLib
{

Button::Button(const std::string& name, bool latching) : ButtonBase(name), mLatching(latching)
{
}

Button::~Button() = default;

ToggleAttributes Button::GetToggleAttribute(const XmlNode& element, const DeclarativeUI::SShared& shared)
{
    const XmlNode* style = shared.GetPredefinedStyle(&element);
    const auto& constants = shared.mNumericConstants;
    ToggleAttributes attributes;
    const bool monostable = GetBoolAttributeOrDefault("monostable", &element, style, false, constants);
    attributes.mLatching = !monostable;
    attributes.mTriggerOnMouseDown = monostable;
    attributes.mRightClickOnly = GetBoolAttributeOrDefault("right-click-only", &element, style, false, constants);
    attributes.mLeftClickOnly = GetBoolAttributeOrDefault("left-click-only", &element, style, false, constants);
    if (attributes.mLeftClickOnly && attributes.mRightClickOnly)
        CORVELL_THROW(std::string("Does not support both ") + "left-click-only" + " and " + "right-click-only"
                      + " used together.");
    attributes.mTriggerOnMouseDown = GetBoolAttributeOrDefault("istrigonmousedown", &element, style,
                                                               attributes.mTriggerOnMouseDown, constants);
    return attributes;
}

void Button::SetToggleAttributes(const ToggleAttributes& attributes)
{
    mClick = attributes;
}

void Button::SetToggleState(bool state)
{
    if (state != mToggleState)
    {
        mToggleState = state;
        repaint();
        const auto listeners = GetListeners();
        for (auto* listener : listeners)
            if (GetListeners().count(listener) != 0)
                listener->onSmartComponentStateChanged(this);
    }
    EmitToggleStatus();
}

bool Button::CreateSignal(const std::string& name)
{
    std::unique_ptr<IntSignal>* slot = name == "ToggleStatus"           ? &mToggleStatus
                                       : name == "ToggleStatusInverted" ? &mToggleStatusInverted
                                                                        : nullptr;
    if (slot == nullptr)
        return SmartComponent::CreateSignal(name);
    if (*slot == nullptr)
        *slot = std::make_unique<IntSignal>();
    RegisterSignal<void(int)>(name, slot->get());
    return true;
}

void Button::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    SmartComponent::InitAfterAllGUILoaded(shared);
    // Everything connected in the XML receives the initial state.
    EmitToggleStatus();
}

void Button::EmitToggleStatus()
{
    if (mToggleStatus != nullptr)
        (*mToggleStatus)(mToggleState ? 1 : 0);
    if (mToggleStatusInverted != nullptr)
        (*mToggleStatusInverted)(mToggleState ? 0 : 1);
}

bool Button::AcceptsButton(const juce::MouseEvent& event) const noexcept
{
    if (mClick.mLeftClickOnly)
        return event.mods.isLeftButtonDown();
    if (mClick.mRightClickOnly)
        return event.mods.isRightButtonDown();
    return true;
}

void Button::mouseDown(const juce::MouseEvent& event)
{
    SmartComponent::mouseDown(event);
    if (!IsEffectivelyEnabled() || !AcceptsButton(event))
        return;
    mPressed = true;
    if (mClick.mTriggerOnMouseDown)
        OnClickedToState(mLatching ? !mToggleState : true);
}

void Button::mouseUp(const juce::MouseEvent& event)
{
    // The state changes before the click is told: listeners of the click read the new state.
    if (mPressed)
    {
        mPressed = false;
        if (!mLatching)
        {
            if (mToggleState)
                OnClickedToState(false);
        }
        // A release outside the button cancels the click.
        else if (!mClick.mTriggerOnMouseDown && IsEffectivelyEnabled() && getLocalBounds().contains(event.getPosition()))
            OnClickedToState(!mToggleState);
    }
    SmartComponent::mouseUp(event);
}

} // namespace Corvell::JuceCorvellLib

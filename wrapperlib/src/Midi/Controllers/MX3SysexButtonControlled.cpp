/*
 * Ties a screen button to one parameter in either of two modes, chosen by mParamControlState. In
 * value mode, parameter changes become text that is cached in mValueText, drawn in the button and
 * emitted to connected components, and encoder events move the parameter while the button is shown
 * and on. In state mode the button's light and the parameter follow each other across the 0.5
 * threshold. Changes arrive through ParamChangedNotification and are handled in OnParamValue on
 * the message thread.
 */
#include "wrapperlib/src/Midi/Controllers/MX3SysexButtonControlled.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "wrapperlib/src/Midi/Controllers/IControlledParamHost.h"
#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/ParamInterface.h"
#include "wrapperlib/src/Params/ParameterDescriptor.h"
#include "wrapperlib/src/Preset/MessageThreadTask.h"

#include <utility>

namespace Corvell::WrapperLib
{

MX3SysexButtonControlled::MX3SysexButtonControlled(std::string name, std::uint32_t paramId,
                                                   IControlledParamHost& controller)
    : MX3SysexButton(std::move(name)), mController(controller), mParamId(paramId)
{
    // Checked before the listener is added, because a throwing constructor runs no destructor that
    // could remove it. The message uses mName since `name` has been moved from.
    if (mParamId == kNoParamId)
        CORVELL_THROW("MX3SysexButtonControlled - Unknown parameter for comp " + mName);
    mController.GetParamManager().AddParamListener(mParamId, this);

    RegisterSignal<void(const std::string&, int)>("SendParamValueAndIndex", &mSendParamValueAndIndex);
    RegisterSignal<void()>("ResetControl", &mResetControl);
    // Lines fed by the signal may hold another button's value by the time this one appears, so a
    // lit button sends its text again.
    mShown.connect([this] {
        if (!mParamControlState && mOn)
            SendValueText();
    });
}

MX3SysexButtonControlled::~MX3SysexButtonControlled()
{
    // Posted notifications capture `this` and carry this flag, so it is lowered before anything is
    // torn down.
    mAlive->store(false);
    EndSlotLifetime();
    mController.GetParamManager().RemoveParamListener(mParamId, this);
    DestroyChildren();
}

std::unique_ptr<MX3SysexButtonControlled> MX3SysexButtonControlled::Create(const JuceCorvellLib::XmlNode& node,
                                                                           std::string name,
                                                                           IControlledParamHost& controller,
                                                                           const JuceCorvellLib::BasicShared& shared,
                                                                           const ParamResolver& resolveParam)
{
    const std::string param = shared.GetRequiredStringAttribute("param", &node, nullptr, name);
    // An empty resolver counts as an unknown parameter, which makes the constructor throw.
    const std::uint32_t id = resolveParam ? resolveParam(param) : kNoParamId;
    auto button = std::make_unique<MX3SysexButtonControlled>(std::move(name), id, controller);
    button->ReadAttributes(node, shared);
    return button;
}

void MX3SysexButtonControlled::InitAfterAllLoaded(SysexShared& shared)
{
    MX3SysexButton::InitAfterAllLoaded(shared);
    // Has to follow ReadAttributes, because the text depends on mUnit. The text is only cached
    // here; nothing is emitted.
    mValueText = ValueText(mController.GetParamManager().GetParamInterface(mParamId).GetValue());
}

bool MX3SysexButtonControlled::HandleEvent(const HWControllerEvent& event)
{
    if (IsShown() && mOn && !mParamControlState)
    {
        if (event.mKind == HWControllerEvent::kBrowsePreset)
        {
            // For this event mIndex is the relative step of the encoder. Returning true keeps the
            // event from the base button.
            mController.ApplyRelativeParamChange(mParamId, event.mIndex);
            return true;
        }
        if (event.mKind == HWControllerEvent::kValidatePreset)
        {
            mResetControl();
            return true;
        }
    }
    return MX3SysexButton::HandleEvent(event);
}

void MX3SysexButtonControlled::SetState(bool on, bool notify)
{
    MX3SysexButton::SetState(on, notify);
    if (mParamControlState)
    {
        // Writes only when the value lies on the other side of 0.5. Switching on at 0.7 leaves 0.7
        // alone, while switching off there writes 0. Exactly 0.5 counts as off.
        if (on != (CurrentNormalizedValue() > 0.5f))
            mController.GetParamManager().SetParamValue(ChangeSource::kShell, mParamId, ParamValue(on ? 1.0f : 0.0f));
    }
    else if (on)
    {
        SendValueText();
    }
}

void MX3SysexButtonControlled::ReadAttributes(const JuceCorvellLib::XmlNode& node,
                                              const JuceCorvellLib::BasicShared& shared)
{
    MX3SysexButton::ReadAttributes(node, shared);
    // The current member is passed as the default, so an absent attribute leaves the setting as it
    // was.
    mUnit = JuceCorvellLib::GetBoolAttributeOrDefault("unit", &node, nullptr, mUnit, shared.mNumericConstants);
    mParamControlState = JuceCorvellLib::GetBoolAttributeOrDefault("param-control-state", &node, nullptr,
                                                                   mParamControlState, shared.mNumericConstants);
}

void MX3SysexButtonControlled::OnLongPress()
{
    MX3SysexButton::OnLongPress();
    const ParamValue& defaultValue = mController.GetParamManager().GetParamDescriptor(mParamId).mDefaultValue;
    // Works in both modes; a default that is not a float is ignored and the parameter keeps its
    // value.
    if (defaultValue.IsFloat())
        mController.GetParamManager().SetParamValue(ChangeSource::kShell, mParamId, defaultValue);
}

std::string MX3SysexButtonControlled::GetText(bool label) const
{
    if (label)
        return MX3SysexButton::GetText(true);
    return mParamControlState ? std::string() : mValueText;
}

// Listeners hear about other parameters too, hence the id check. The value is captured by copy
// because the reference need not outlive this call.
void MX3SysexButtonControlled::ParamChangedNotification(std::uint32_t id, const ParamValue& value, std::uint32_t)
{
    if (id != mParamId)
        return;
    // The tree lives on the message thread, whichever thread changed the value.
    RunOnMessageThread(mAlive, "controlled button value", [this, value] { OnParamValue(value); });
}

void MX3SysexButtonControlled::OnParamValue(const ParamValue& value)
{
    if (mParamControlState)
    {
        // Only the light follows: the notification was posted, and comparing with the live
        // value would write a later change back as an edit of its own.
        MX3SysexButton::SetState(value.IsFloat() && value.GetFloat() > 0.5f, true);
        return;
    }
    std::string text = ValueText(value);
    // Several values can format to the same text; such a change causes neither a signal nor a
    // redraw.
    if (text == mValueText)
        return;
    mValueText = std::move(text);
    if (mHasIndex)
        mSendParamValueAndIndex(mValueText, static_cast<int>(mIndex));
    Display(false);
}

std::string MX3SysexButtonControlled::ValueText(const ParamValue& value) const
{
    return FormatParamValueText(mController.GetParamManager().GetParamDescriptor(mParamId), value, mUnit);
}

float MX3SysexButtonControlled::CurrentNormalizedValue() const
{
    const ParamValue& value = mController.GetParamManager().GetParamInterface(mParamId).GetValue();
    // A value that is not a float reads as 0, which SetState takes as off.
    return value.IsFloat() ? value.GetFloat() : 0.0f;
}

void MX3SysexButtonControlled::SendValueText()
{
    // An empty text is held back, so turning on a button that has no value yet does not blank a
    // connected line.
    if (mHasIndex && !mValueText.empty())
        mSendParamValueAndIndex(mValueText, static_cast<int>(mIndex));
}

} // namespace Corvell::WrapperLib

// The device's LEDs (screen buttons, part button, Save, octave and transpose colours) and the
// controlled part. An LED is a reserved list parameter whose value is state / divisor: indexes
// and states from the device or a screen are checked before they pick a parameter or a value.

#include "wrapperlib/src/Midi/OutputHWManager.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "wrapperlib/src/Midi/HWDisplayText.h"
#include "wrapperlib/src/Midi/IHWBrowserRoot.h"
#include "wrapperlib/src/Midi/ControllerFrameWriters.h"
#include "wrapperlib/src/Params/BaseParameter.h"
#include "wrapperlib/src/Params/ParameterDescriptor.h"
#include "wrapperlib/src/VST3/BaseController.h"
#include "wrapperlib/src/VST3/BaseControllerReservedParams.h"

#include <algorithm>
#include <cmath>

namespace Corvell::WrapperLib
{

namespace
{
constexpr int32_t kScreenButtonStates = 4;
constexpr int32_t kPartLedStates = 7;
constexpr int32_t kSaveLedDivisor = 2;
constexpr char kScreenTwoLines = 23;

// Decides whether a controlled part means anything: the part LED and the controlling message both
// depend on it. The mode alone is not enough, because a preset with either instrument key at 0
// still has an empty part and is turned down.
bool IsCompleteTwoPartPreset(const JuceCorvellLib::PresetDataId& id)
{
    return (id.mMode == JuceCorvellLib::eMode_Multi || id.mMode == 60) && id.mInstrumentKeyPart1 != 0
           && id.mInstrumentKeyPart2 != 0;
}
} // namespace

// Turns a state number into the parameter's normalized value and writes it; state 2 with divisor 4
// becomes 0.5. Nothing here compares the state with the parameter's item count, so callers do that
// first where it matters. Without a controller or the reserved parameter, nothing is written.
void OutputHWManager::WriteLed(uint32_t index, int32_t state, int32_t divisor)
{
    if (mController == nullptr)
        return;
    const auto id = mController->GetReservedParamId(index, 0);
    if (!id)
        return;
    // An empty item list never divides: the LED is written off.
    const float value = divisor > 0 ? static_cast<float>(state) / static_cast<float>(divisor) : 0.0f;
    // The clamp matters when the divisor comes from an item list: state 3 over a list of 2 items
    // gives 1.5, which is written as 1.0.
    WriteHardwareParam(*id, ParamValue(std::clamp(value, 0.0f, 1.0f)));
}

//==============================================================================
// Screen buttons

void OutputHWManager::SetHardwareScreenButtonLEDState(int32_t led, int32_t state)
{
    // Only the four button LEDs: a wider index would reach the parameters after them (the
    // Save LED among them).
    if (led < 0 || led >= static_cast<int32_t>(kReservedHardwareDisplayLedCount) || state < 0
        || state >= kScreenButtonStates)
    {
        CORVELL_LOG_ERROR("midi", "OutputHWManager refused screen button LED ", led, " state ", state);
        return;
    }
    if (mController == nullptr)
        return;
    // The cast relies on the check above, since a negative index would wrap to a huge one. The
    // button LED parameters must stay consecutive in the reserved list for this addition to hold.
    const uint32_t index = kReservedHardwareDisplayLed1 + static_cast<uint32_t>(led);
    const auto id = mController->GetReservedParamId(index, 0);
    if (!id)
        return;
    // The value is a fraction of the item count, so both sides must agree on it: state 3 is
    // written as 0.75, which is item 3 of 4 but would be item 6 of 8.
    if (mController->GetParamDescriptor(*id).GetNbItems() != kScreenButtonStates)
    {
        CORVELL_LOG_ERROR("midi",
                          "OutputHWManager hardware screen button LED States don't match with parameter values items nb for ",
                          kReservedParamNames[index]);
        return;
    }
    WriteLed(index, state, kScreenButtonStates);
}

// Takes button indexes 0 to 7, a wider range than the LEDs. A connected browser gets the event
// first and ends it by returning true; otherwise it goes to the essential states, and the button's
// LED is then redrawn.
void OutputHWManager::SetLedStateEvent(int32_t led, bool pressed)
{
    if (led < 0 || led > 7)
    {
        CORVELL_LOG_ERROR("midi", "OutputHWManager refused screen button event ", led);
        return;
    }
    if (mMidiControllerBrowser != nullptr
        && mMidiControllerBrowser->HandleControllerEvent(HWControllerEvent::Button(led, pressed)))
        return;
    const auto& items = mMXE3Browser.GetButtonItems();
    if (!IsMXE3Connected() || led >= static_cast<int32_t>(items.size()))
        return;
    if (mEssentialStates != nullptr)
        mEssentialStates->OnButton(led, pressed);
    // The item as the state (perhaps a new one) left it.
    const int32_t state = items[static_cast<size_t>(led)].mLedState;
    // A held button shows state 2 whatever its lit state was, and release brings the item's own
    // state back. An item at 0 stays dark even while pressed.
    SetHardwareScreenButtonLEDState(led, pressed && state != 0 ? 2 : state);
}

void OutputHWManager::RefreshScreenLEDs()
{
    if (!IsMXE3Connected())
        return;
    UpdatePartLEDState();
    mMXE3Browser.SendLeds();
}

//==============================================================================
// Part button, Save

void OutputHWManager::UpdatePartLEDState()
{
    // Part editing takes precedence and uses states 4 to 6, chosen by the insertion; otherwise a
    // complete two-part preset shows 1 to 3 for the controlled part. Everything else is 0.
    if (!IsMXE3Connected() || mController == nullptr)
        return;
    const auto id = mController->GetReservedParamId(kReservedHardwarePartLed, 0);
    if (!id)
        return;
    if (mController->GetParamDescriptor(*id).GetNbItems() != kPartLedStates)
    {
        CORVELL_LOG_ERROR("midi", "OutputHWManager Part button LED States don't match with parameter values items nb for ",
                          kReservedParamNames[kReservedHardwarePartLed]);
        return;
    }
    // The tab value is cut into three equal ranges: 0.5 gives 1.5 and so part 1. A full 1.0 gives
    // 3, which the clamp brings back to 2.
    const int32_t controlled =
        std::clamp(static_cast<int32_t>(ReadReserved(kReservedMapControllerTab, 0.0f) * 3.0f), 0, 2);
    const JuceCorvellLib::IPresetManager* presets = GetPresetManager();
    int32_t state = 0;
    if (mEssentialStates != nullptr && mEssentialStates->IsEditingParts())
        state = mPartInsertion == 1 ? 5 : (mPartInsertion == 2 ? 6 : 4);
    else if (presets != nullptr && IsCompleteTwoPartPreset(presets->GetCurrentPresetState().mPreset.mId))
        state = controlled + 1;
    // Stored only after the checks above, so a refused update keeps the previous state.
    mPartLedState = state;
    WriteLed(kReservedHardwarePartLed, state, kPartLedStates);
}

void OutputHWManager::UpdateSaveLEDState(bool pressed)
{
    // This LED belongs to the MX3, while the screen button and part LEDs need the MXE3.
    if (!IsMX3Connected() || mController == nullptr || !mController->GetReservedParamId(kReservedHardwareSaveLed, 0))
        return;
    JuceCorvellLib::IPresetManager* presets = GetPresetManager();
    // Stays 0 without a preset manager, so the LED is switched off rather than left as it was.
    int32_t state = 0;
    if (presets != nullptr)
    {
        const JuceCorvellLib::PresetDataId current = presets->GetCurrentPresetState().mPreset.mId;
        // Sound design may write factory presets; anyone else only user presets.
        const bool mayWriteFactory = presets->IsSoundDesignMode();
        const bool savesInPlace = !current.mName.empty() && (mayWriteFactory || !current.mIsFactory);
        // The stored flag is required in both modes; sound design only waives the manager's own
        // modified check. The press merely chooses between the two lit states, 0.5 and 1.0 once
        // divided.
        if (savesInPlace && mPresetModified != 0 && (presets->IsCurrentPresetModified() || mayWriteFactory))
            state = pressed ? 2 : 1;
    }
    WriteLed(kReservedHardwareSaveLed, state, kSaveLedDivisor);
}

//==============================================================================
// Octave and transpose colours

void OutputHWManager::UpdateShortcutLEDColors()
{
    if (!IsMX3Connected() || mController == nullptr || ReadReserved(kReservedControlPartShortcuts, 0.0f) <= 0.5f)
        return;
    // The part is added to the colour state below, so it must be 0 or 1: an unlit part 2 would
    // look the same as a lit part 0.
    if (mShortcutPart != 0 && mShortcutPart != 1)
    {
        CORVELL_LOG_ERROR("midi", "OutputHWManager refused shortcut part ", mShortcutPart);
        return;
    }
    struct Pair
    {
        uint32_t mSource;
        uint32_t mMinus;
        uint32_t mPlus;
    };
    const bool second = mShortcutPart == 1;
    // Each part has its own source parameters, but both share the same four LEDs.
    const Pair pairs[2] = {
        { second ? kReservedSlot2TransposeOctave : kReservedSlot1TransposeOctave, kReservedOctaveMinusLedColor,
          kReservedOctavePlusLedColor },
        { second ? kReservedSlot2Transpose : kReservedSlot1Transpose, kReservedTransposeMinusLedColor,
          kReservedTransposePlusLedColor },
    };
    const auto itemsOf = [this](uint32_t index) -> int32_t {
        const auto id = mController->GetReservedParamId(index, 0);
        return id ? mController->GetParamDescriptor(*id).GetNbItems() : 0;
    };
    for (const Pair& pair : pairs)
    {
        bool minusLit = false;
        bool plusLit = false;
        if (const auto id = mController->GetReservedParamId(pair.mSource, 0))
        {
            const std::vector<std::string>& items = mController->GetParamDescriptor(*id).GetItemList().mItems;
            // The neutral position is found by its text, so the list need not be symmetrical.
            // Without a "0" item both LEDs stay unlit.
            const auto zero = std::find(items.begin(), items.end(), "0");
            if (!items.empty() && zero != items.end())
            {
                const auto n = static_cast<int32_t>(items.size());
                // With the five items -2 to 2, a value of 0.75 gives 3.75 and so index 3, above
                // the "0" at index 2: plus is lit. A value of 1.0 would give index 5, past the
                // end, hence the clamp.
                const int32_t current =
                    std::clamp(static_cast<int32_t>(static_cast<float>(n) * ReadReserved(pair.mSource, 0.0f)), 0, n - 1);
                const auto zeroIndex = static_cast<int32_t>(zero - items.begin());
                minusLit = current < zeroIndex;
                plusLit = current > zeroIndex;
            }
        }
        // States 0 and 1 are the unlit colours of the two parts, 2 and 3 the lit ones. With four
        // items, a lit second part is written as 0.75.
        WriteLed(pair.mMinus, (minusLit ? 2 : 0) + mShortcutPart, itemsOf(pair.mMinus));
        WriteLed(pair.mPlus, (plusLit ? 2 : 0) + mShortcutPart, itemsOf(pair.mPlus));
    }
}

//==============================================================================
// The controlled part

void OutputHWManager::OnControlledPartChanged()
{
    const int32_t part = std::clamp(static_cast<int32_t>(ReadReserved(kReservedMapControllerTab, 0.0f) * 3.0f), 0, 2);
    // Told before the MXE3 check, so the browser follows the part whichever device is connected.
    if (mMidiControllerBrowser != nullptr)
        mMidiControllerBrowser->SetControlledPart(part);
    if (!IsMXE3Connected())
        return;
    UpdatePartLEDState();
    JuceCorvellLib::IPresetManager* presets = GetPresetManager();
    // Part 0, a part insertion under way or an incomplete preset all rule out the controlling
    // state and its message.
    const bool controlling = part != 0 && mPartInsertion == 0 && presets != nullptr
                             && IsCompleteTwoPartPreset(presets->GetCurrentPresetState().mPreset.mId);
    if (controlling)
        EnterEssentialState(IMXE3BrowserStates::State::ControllingPart);
    // UpdateSaveLEDState reads this flag. Without a preset manager the old value is kept.
    if (presets != nullptr)
        mPresetModified = presets->IsCurrentPresetModified() ? 1 : 0;
    // Runs whether or not a part is being controlled; only the message below is reserved for that
    // case.
    OnBrowserStateChanged(mBrowserState, false, false);
    if (!controlling)
        return;
    HWLines lines;
    lines.SetText(1, "Controlling P" + std::to_string(part), false).SetText(2, "Long press to edit", false);
    SendDisplayText(lines.Build(kDisplayTextBytes, std::string(1, kScreenTwoLines)), true);
}

} // namespace Corvell::WrapperLib

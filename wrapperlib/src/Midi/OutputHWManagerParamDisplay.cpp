// The display of a parameter moved from the device: resolved through its mappings, shown at
// once, followed for 200 ms, sent again at most every 33 ms, and replaced by the normal
// display 2 s after the last move. A value text that the engine writes itself is asked for
// and read again at every send for 300 ms.

#include "wrapperlib/src/Midi/OutputHWManager.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "wrapperlib/src/Macros/ParamMappingMgr.h"
#include "wrapperlib/src/Midi/ControllerFrameWriters.h"
#include "wrapperlib/src/Midi/HWDisplayText.h"
#include "wrapperlib/src/Params/BaseParameter.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/InstrumentParamDescArray.h"
#include "wrapperlib/src/Params/ParameterDescriptor.h"
#include "wrapperlib/src/Params/ParameterFlags.h"
#include "wrapperlib/src/VST3/BaseController.h"

#include <algorithm>

namespace Corvell::WrapperLib
{

namespace
{
constexpr int kDisplayRestoreMs = 2000;
/** How long the engine's value text is polled for after a move. */
constexpr int kTooltipWaitMs = 300;
/** The instrument parameters through which the engine describes values: the index of the
    text asked for goes in, the text comes back. */
constexpr const char* kTooltipUpdateName = "TOOLTIP_UPDATE";
constexpr const char* kTooltipTextName = "TOOLTIP_TEXT";
/** Pauses after which a screen reader hears the parameter's name again, or its value. */
constexpr int kAnnounceNameAfterMs = 2000;
constexpr int kAnnounceValueAfterMs = 300;
/** Mapping chains longer than this are taken for loops. */
constexpr int kMaxMappingHops = 8;
/** The modulation wheel and pitch bend move too often to be shown on the device. */
constexpr bool IsSilentController(int32_t controllerNumber) noexcept
{
    return controllerNumber == 1 || controllerNumber == 129;
}

int SevenBitValue(float value) noexcept
{
    // Clamped as a float first: a NaN or huge value must not reach the integer conversion.
    const float scaled = value >= 0.0f ? std::min(value, 1.0f) * 127.0f : 0.0f;
    return static_cast<int>(scaled);
}

/** Units written as a pair ("s-ms") are shown by their first part. */
std::string DisplayUnit(const std::string& unit)
{
    if (unit.rfind("s-ms", 0) == 0)
        return "s";
    if (unit.rfind("ms-s", 0) == 0)
        return "ms";
    return unit;
}

std::string ValueText(const ParameterDescriptor& descriptor, float value)
{
    if (descriptor.mDiscrete)
        return descriptor.GetNbItems() == 0 ? std::string() : FormatParamValueText(descriptor, ParamValue(value), false);
    std::string text = FormatParamValueText(descriptor, ParamValue(value), false);
    if (!descriptor.mUnit.empty())
        text += " " + DisplayUnit(descriptor.mUnit);
    return text;
}
} // namespace

void OutputHWManager::UpdateParamDisplay(uint32_t paramId, float value, uint8_t controllerNumber, bool mode4,
                                         bool pickedUp)
{
    if (mController == nullptr)
        return;
    // For a moment only the parameter touched first is followed.
    if (!isTimerRunning(kTimerTouchLock))
        startTimer(kTimerTouchLock, mTouchLockMs);
    else if (paramId != mParamId)
        return;
    mParamSourceCC = controllerNumber;
    mParamMode4 = mode4;
    mParamId = paramId;
    mParamValue = value;

    uint32_t shown = paramId;
    float shownValue = value;
    std::string name;
    std::string valueText;
    bool unassigned = false;
    const ParamMappingMgr* mappings = mController->GetParamMappingMgr();
    for (int hop = 0;; ++hop)
    {
        const ParameterDescriptor& descriptor = mController->GetParamDescriptor(shown);
        if ((descriptor.mMappingRoles & ParamFlags::kMappingRoleMappingParam) == 0)
            break;
        const std::vector<int32_t> sources =
            mappings != nullptr ? mappings->GetSourcesOfTarget(static_cast<int32_t>(shown)) : std::vector<int32_t> {};
        if (sources.size() != 1 || sources.front() < 0 || hop == kMaxMappingHops)
        {
            unassigned = true;
            break;
        }
        shown = static_cast<uint32_t>(sources.front());
        shownValue = mController->GetParamNormalizedValue(shown);
    }

    if (unassigned)
    {
        name = "Unassigned";
        mTooltipParamId = -1;
        valueText = std::to_string(SevenBitValue(value));
    }
    else
    {
        const ParameterDescriptor& descriptor = mController->GetParamDescriptor(shown);
        // Slot-0 parameters are shown only when the host may see them.
        if (GetSlotFromParamId(shown) == 0 && (descriptor.mHostFlags & ParamFlags::kHostCanAutomate) == 0)
            return;
        name = descriptor.mDisplayName;
        name.erase(std::remove(name.begin(), name.end(), '\0'), name.end());
        mTooltipParamId = -1;
        if (descriptor.mDiscrete || !RequestTooltipText(shown, descriptor))
            valueText = ValueText(descriptor, shownValue);
    }
    if (name != mParamName)
    {
        mParamName = name;
        mParamNameChanged = true;
    }
    // The mark goes on the fresh text only: a repeated empty text must not pile marks up.
    if (!valueText.empty())
        mParamValueText = pickedUp ? valueText : valueText + "*";

    BuildPendingParamDisplay(value);
    if (!isTimerRunning(kTimerParamSend))
    {
        if (!IsSilentController(mParamSourceCC))
            SendParamDisplay();
        startTimer(kTimerParamSend, mSendDelayMs);
    }
    if (mTooltipParamId != -1)
        startTimer(kTimerTooltip, kTooltipWaitMs);
    startTimer(kTimerDisplayRestore, kDisplayRestoreMs);
}

bool OutputHWManager::RequestTooltipText(uint32_t paramId, const ParameterDescriptor& descriptor)
{
    if (descriptor.mTooltipIndex < 0)
        return false;
    const uint32_t slot = GetSlotFromParamId(paramId);
    const int32_t instrumentKey = mController->GetSlotInstrumentKey(slot);
    const auto [updateId, hasUpdate] = FindGlobalParamIdByName(instrumentKey, slot, kTooltipUpdateName);
    if (!hasUpdate)
        return false;
    WriteHardwareParam(updateId, ParamValue(static_cast<float>(descriptor.mTooltipIndex)));
    const auto [textId, hasText] = FindGlobalParamIdByName(instrumentKey, slot, kTooltipTextName);
    if (hasText)
    {
        mTooltipParamId = static_cast<int32_t>(textId);
        mTooltipUpdateParamId = static_cast<int32_t>(updateId);
        mTooltipIndex = descriptor.mTooltipIndex;
    }
    return true;
}

std::string OutputHWManager::ReadTooltipText() const
{
    const BaseParameter* parameter = mController->FindParamObject(static_cast<uint32_t>(mTooltipParamId));
    if (parameter == nullptr || !parameter->GetValue().IsData())
        return {};
    uint32_t size = 0;
    const auto* bytes = static_cast<const char*>(parameter->GetValue().GetData(size));
    if (bytes == nullptr)
        return {};
    return std::string(bytes, std::find(bytes, bytes + size, '\0'));
}

void OutputHWManager::BuildPendingParamDisplay(float value)
{
    const int value7 = SevenBitValue(value);
    if (mMidiControllerBrowser != nullptr)
    {
        mParamEvent = HWControllerEvent {};
        mParamEvent.mKind = HWControllerEvent::kParamDisplay;
        mParamEvent.mFlag = mParamMode4 ? 0 : 1;
        mParamEvent.mText1 = mParamName;
        mParamEvent.mText2 = mParamValueText;
        mParamEvent.mValue7 = value7;
        mParamEventValid = true;
        return;
    }
    if (mParamValueText.empty())
        return;
    HWLines lines;
    if (IsMXE3Connected())
    {
        const std::string folded = ToDeviceText(mParamName);
        const size_t keep = static_cast<size_t>(mNameWidth - 1);
        const std::string name = folded.size() > keep ? folded.substr(0, keep) + "..." : folded;
        lines.SetText(1, name, false).SetText(2, mParamValueText, false).SetBytes(3, { value7 });
        mPendingDisplay = lines.Build(kDisplayTextBytes, std::string(1, mParamMode4 ? 20 : 21), "\x01");
        return;
    }
    // Aftertouch and pitch bend are numbered past 127: sent as 127.
    lines.SetText(1, mParamName).SetText(2, mParamValueText).SetText(3, "");
    lines.SetBytes(4, { 'c', SevenBit(mParamSourceCC), value7, ';' });
    mPendingDisplay = lines.Build(kDisplayTextBytes);
}

void OutputHWManager::SendParamDisplay()
{
    if (mMidiControllerBrowser == nullptr)
    {
        if (!mPendingDisplay.empty())
            SendDisplayText(mPendingDisplay, false);
    }
    else if (mParamEventValid)
    {
        // The texts are views: taken from the members as they are now.
        mParamEvent.mText1 = mParamName;
        mParamEvent.mText2 = mParamValueText;
        DispatchToSysexBrowser(mParamEvent);
    }
}

void OutputHWManager::OnParamSendTimer()
{
    // The engine answers TOOLTIP_UPDATE in its own time: asked again and read at every send
    // until the wait ends.
    bool awaitingTooltip = false;
    if (mTooltipParamId != -1 && mController != nullptr)
    {
        WriteHardwareParam(static_cast<uint32_t>(mTooltipUpdateParamId), ParamValue(static_cast<float>(mTooltipIndex)));
        mParamValueText = ReadTooltipText();
        BuildPendingParamDisplay(mController->GetParamNormalizedValue(mParamId));
        awaitingTooltip = isTimerRunning(kTimerTooltip);
    }
    if (!IsSilentController(mParamSourceCC))
        SendParamDisplay();
    if (mController != nullptr && mController->GetPresetManager() != nullptr)
    {
        // A new name is said once; a value only when the moves pause, so a screen reader
        // is not flooded by a turning knob.
        const auto now = std::chrono::steady_clock::now();
        const auto since = now - mLastParamDisplayTime;
        if (mParamNameChanged || since > std::chrono::milliseconds(kAnnounceNameAfterMs))
        {
            mController->AnnounceToScreenReader(mParamName);
            mParamNameChanged = false;
        }
        else if (since > std::chrono::milliseconds(kAnnounceValueAfterMs) && !mParamValueText.empty())
        {
            mController->AnnounceToScreenReader(mParamValueText);
        }
        mLastParamDisplayTime = now;
    }
    if (awaitingTooltip)
        startTimer(kTimerParamSend, mSendDelayMs);
}

} // namespace Corvell::WrapperLib

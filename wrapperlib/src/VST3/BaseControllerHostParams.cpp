// What the host sets and asks about parameters: setParamNormalized and getParamNormalized,
// the MIDI controller helpers through which the host delivers controller messages, MIDI learn,
// RPN/NRPN, program-change browsing and the controller's side of the MIDI assignment model.

#include "wrapperlib/src/VST3/BaseController.h"
#include "wrapperlib/src/VST3/BaseControllerReservedParams.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/Midi/MidiAssignmentChangedData.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "platform/vst3/HostNormalizedValue.h"
#include "wrapperlib/src/Midi/OutputMidiManager.h"
#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/Params/ParameterFlags.h"
#include "wrapperlib/src/Preset/MessageThreadTask.h"
#include "wrapperlib/src/VST3/BaseControllerGuard.h"
#include "wrapperlib/src/VST3/LinuxMessageLoop.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace Corvell::WrapperLib
{

using namespace Steinberg;

namespace
{

// A helper id is mFirstMIDIHelper + channel * 130 + controller, with controllers 0 to 129. In VST3
// numbering 128 is aftertouch and 129 is pitch bend, so those two have helpers beside the 128 MIDI
// controllers. Channel 2, controller 7 has offset 267; 267 / 130 gives back 2 and 267 % 130 gives
// back 7.
constexpr int32_t kHelpersPerChannel = 130;
// 2080 ids, so helper offsets run from 0 to 2079. SetParamNormalizedImpl tells helpers from plain
// parameters by this range.
constexpr int32_t kHelperCount = 16 * kHelpersPerChannel;
constexpr float kRelativeCentre = 0.503937f; // 64/127: a relative knob at rest

// VST3 flag of the program-change parameters.
constexpr uint32_t kHostIsProgramChange = 0x8000;

constexpr int32_t kHostFamilyLive = 1;

// NRPN number LSB and MSB are controllers 98 and 99, RPN number LSB and MSB are 100 and 101. They
// choose what the following data bytes address.
bool IsRpnNumberController(int32_t controller) noexcept
{
    return controller >= 98 && controller <= 101;
}

// The number controllers plus data entry MSB (6) and LSB (38). ApplyLearntController uses this to
// stay quiet when one of them has no learnt assignment.
bool IsRpnController(int32_t controller) noexcept
{
    return controller == 6 || controller == 38 || IsRpnNumberController(controller);
}

/** round(127 x v), halves away from zero. */
int32_t To7Bit(double value) noexcept
{
    // Callers pass values already checked to lie in [0, 1], so the result is 0 to 127 and fits a
    // byte. 0.5 gives 63.5 and so 64. Rounding also brings a value computed as n/127 back to n
    // when the product lands just below it.
    return static_cast<int32_t>(std::lround(127.0 * value));
}

/** The record the MIDI learn views read from "ParamIdMidiAssignmentChanged". */
std::array<uint8_t, 24> MakeAssignmentRecord(int32_t paramId, int32_t controller, int32_t channel, float minimum,
                                             float maximum, bool relative, bool defaultConfig)
{
    // The record travels as a data ParamValue, not as a float. A controller and channel of -1 tell
    // the reader that the parameter has lost its assignment.
    JuceCorvellLib::MidiAssignmentChangedData record;
    record.mParamId = paramId;
    record.mCc = controller;
    record.mChannel = channel;
    record.mMin = minimum;
    record.mMax = maximum;
    record.mRelative = relative ? 1 : 0;
    record.mFlag = defaultConfig ? 1 : 0;
    return record.ToBytes();
}

} // namespace

//==============================================================================
// Values

BaseParameter* BaseController::FindParamObject(uint32_t id)
{
    // The slot is used as an index only after both checks below, so an id that belongs to no slot
    // answers null instead of reading past mSlots.
    const uint32_t slot = GetSlotFromParamId(id);
    if (id == kNoParamId || slot >= kNbSlots)
        return nullptr;
    return FindParamInSlot(id, GetSlotLookup(slot));
}

float BaseController::GetParamNormalizedValue(uint32_t id) const
{
    return GetParamFloat(id, nullptr);
}

// Answers 0.0 for whatever it cannot read: no id, an internal id, a slot out of range, an index
// past the end, an empty entry or a value that holds data. Slot 0 is read from the SDK's parameter
// container, the other slots from their own mVstParameters.
Vst::ParamValue PLUGIN_API BaseController::getParamNormalized(Vst::ParamID tag)
{
    return GuardHostCall("getParamNormalized", 0.0, [&]() -> Vst::ParamValue {
        const uint32_t slot = GetSlotFromParamId(tag);
        if (tag == kNoParamId || IsInternalParamId(tag) || slot >= kNbSlots)
            return 0.0;
        const BaseParameter* parameter = nullptr;
        // Inside a slot the id is also the position in its list, so removing the slot's base gives
        // the index. It is unsigned, hence the bounds tests below need no check for negatives.
        const uint32_t index = tag - slot * kParamIdsPerSlot;
        if (slot == 0)
        {
            if (index < static_cast<uint32_t>(parameters.getParameterCount()))
                parameter = AsVstParam(ParameterAt(parameters, static_cast<int32>(index)));
        }
        else if (index < mSlots[slot].mVstParameters.size())
        {
            parameter = mSlots[slot].mVstParameters[index].get();
        }
        if (parameter == nullptr)
            return 0.0;
        // A parameter may carry a block of bytes instead of a number. The host asked for a number,
        // so this is logged and answered with 0 before GetFloat is called.
        if (!parameter->GetValue().IsFloat())
        {
            CLog::LogError("internal", "GetFloat called on a ParamValue containing data.");
            return 0.0;
        }
        // The helpers' −1 ("no value") reads 0; hosts take nothing outside [0, 1].
        return Vst::ToHostNormalized(parameter->GetValue().GetFloat());
    });
}

//==============================================================================
// setParamNormalized

tresult PLUGIN_API BaseController::getParameterInfo(int32 paramIndex, Vst::ParameterInfo& info)
{
    // The index is checked here, so the SDK's implementation is reached only with a valid one.
    return GuardHostCall("getParameterInfo", kResultFalse, [&]() -> tresult {
        if (paramIndex < 0 || paramIndex >= parameters.getParameterCount())
            return kResultFalse;
        return SingleComponentEffect::getParameterInfo(paramIndex, info);
    });
}

tresult PLUGIN_API BaseController::setParamNormalized(Vst::ParamID tag, Vst::ParamValue value)
{
    return GuardHostCall("setParamNormalized", kResultFalse, [&] {
        // Held for the whole body, as everything SetParamNormalizedImpl does must run under it. It
        // is taken inside the guard, so a throw from taking it is contained too.
        const LinuxMessageLoop::ScopedHostThreadAccess access;
        return SetParamNormalizedImpl(tag, value);
    });
}

// The order of the steps matters: range checks first, then MIDI helpers, which have a path of
// their own, then program changes, and last the plain parameters with their tests for equal values
// and running edits.
tresult BaseController::SetParamNormalizedImpl(uint32_t id, double value)
{
    // The value is dropped, not queued: once the preset is loaded, nothing here brings it back.
    if (IsPresetLoading())
    {
        CLog::Log("parameters", kLogInfo, "Preset is loading : do not process host event.");
        return kResultFalse;
    }
    CLog::Log("parameters", kLogInfo, "Controller::setParamNormalized(cc:", id, ") ", value);
    // Not a number passes neither bound below, and would be stored.
    if (std::isnan(value))
        return kResultFalse;
    // -1 is the helpers' "no value" mark and may come back from the host; it is accepted without
    // effect. Other negatives, such as -0.5, are refused.
    if (value < 0.0)
        return value == -1.0 ? kResultOk : kResultFalse;
    // From here on the value lies in [0, 1], which To7Bit and the range scaling further down rely
    // on.
    if (value > 1.0)
        return kResultFalse;

    // Without a descriptor table, first becomes kNoMidiHelper, and the id is handled as a plain
    // parameter.
    const InstrumentParamDesc* descriptors = FindInstrumentParamDesc(mSlots[0].mInstrumentKey);
    const uint32_t first = descriptors != nullptr ? descriptors->mFirstMIDIHelper : InstrumentParamDesc::kNoMidiHelper;
    // The sentinel is tested before the range, so no range is ever built on it. With first at 1000
    // the helpers are ids 1000 to 3079.
    const bool isHelper = first != InstrumentParamDesc::kNoMidiHelper && id >= first
                          && id < first + static_cast<uint32_t>(kHelperCount);
    if (isHelper)
    {
        // With first at 1000, id 1267 gives offset 267: controller 7 on channel 2.
        const auto offset = static_cast<int32_t>(id - first);
        return ApplyMidiHelperValue(id, offset % kHelpersPerChannel, offset / kHelpersPerChannel, value);
    }

    // Parameters store floats, so the comparison with the current value below must be made in
    // float. A double 0.1 sent again would not equal the stored 0.1f, and the repeat would pass as
    // a change.
    const auto x = static_cast<float>(value);
    // Must stay ahead of the equal-value test: sending the same program number again still selects
    // the preset, and the value is not stored when the program change is handled.
    if (HandleProgramChange(id, x, mMidiChannelFilter))
        return kResultOk;

    // Host automation of a learnt parameter: its controllers no longer hold a valid position.
    if (first != InstrumentParamDesc::kNoMidiHelper)
        for (const auto& [controller, channel] : FindAssignmentsOfParam(static_cast<int32_t>(id), false, false))
        {
            CLog::Log("midi", kLogInfo, "Corvell::WrapperLib::BaseController::setParamNormalized", "[", __LINE__,
                      "] Unassigned param id ", id, " cc ", controller, " chan ", channel);
            // The inverse of the split used for helpers: controller 74 on channel 0 is first + 74.
            // The stored -1 reads as 0 through getParamNormalized.
            SetParamValue(ChangeSource::kHost, first + static_cast<uint32_t>(channel * kHelpersPerChannel + controller),
                          ParamValue(-1.0f));
        }

    // An unchanged value ends here with success, so a host repeating the current value starts no
    // new edit.
    if (GetParamNormalizedValue(id) == x)
    {
        CLog::Log("parameters", kLogInfo, " setParamNormalized ", id, "] IGNORED (equal value) ", value);
        return kResultOk;
    }
    // While a parameter is being edited the edit wins: the host's value is dropped, yet the host
    // is told kResultOk.
    if (static_cast<int32_t>(id) == mParamIdAutomation)
    {
        CLog::Log("parameters", kLogInfo, " setParamNormalized ", id, "] IGNORED (param under edition) ", value);
        return kResultOk;
    }
    // Looked up before the value is stored anywhere, so an unknown id fails without a half-made
    // change.
    Vst::Parameter* object = getParameterObject(id);
    if (object == nullptr)
        return kResultFalse;
    object->setNormalized(value);
    if (!IsMessageThread())
    {
        // The edit itself runs on the message thread later; a host that reads the value or
        // the state back on its own thread meanwhile must already see it.
        if (BaseParameter* parameter = FindParamInSlot(id, GetSlotLookup(0)))
            parameter->SetValueAndNotify(ParamValue(x), ChangeSource::kHost, false);
    }
    SetParamValue(ChangeSource::kHost, id, ParamValue(x));
    return kResultOk;
}

// Sorts one controller message. RPN/NRPN parts are gathered in mMidiRPN, bank selects browse, and
// the rest goes to ApplyLearntController. So do number controllers and data bytes that do not yet
// make a valid message, which lets them be learnt like ordinary controllers.
tresult BaseController::ApplyMidiHelperValue(uint32_t id, int32_t controller, int32_t channel, double value)
{
    // The helper takes the raw position before any branch, so the early returns below leave it up
    // to date as well.
    if (Vst::Parameter* helper = getParameterObject(id))
        helper->setNormalized(value);
    CLog::Log("midi", kLogInfo, "setParamNormalized: midi cc ", controller, " chan ", channel, " val ", value);

    // Data bytes gathered on one channel are dropped when an RPN part arrives on another.
    // Otherwise the MSB of one channel could be joined with the LSB of the next.
    const auto enterChannel = [&] {
        if (mMidiRPN.mChannel != channel)
        {
            mMidiRPN.mDataMsb = JuceCorvellLib::MidiRPN::kUnset;
            mMidiRPN.mDataLsb = JuceCorvellLib::MidiRPN::kUnset;
            mMidiRPN.mChannel = channel;
        }
    };

    if (IsRpnNumberController(controller))
    {
        const auto number = static_cast<uint8_t>(To7Bit(value));
        enterChannel();
        // 99 and 101 carry the high part of the number, 98 and 100 the low part. Either may come
        // first, as each has its own field.
        if (controller == 99 || controller == 101)
            mMidiRPN.mNumberMsb = number;
        else
            mMidiRPN.mNumberLsb = number;
        // The latest number controller decides which kind the following data belongs to: 98 or 99
        // make it NRPN, 100 or 101 RPN.
        mMidiRPN.mNrpn = controller == 99 || controller == 98;
        // A new number makes earlier data stale. Kept, it would be sent to the newly chosen
        // parameter as soon as one fresh data byte arrived.
        mMidiRPN.mDataMsb = JuceCorvellLib::MidiRPN::kUnset;
        mMidiRPN.mDataLsb = JuceCorvellLib::MidiRPN::kUnset;
    }
    else if (controller == 6 || controller == 38)
    {
        // Before the byte is stored: a change of channel clears both data bytes, and would clear
        // this one too if it came after.
        enterChannel();
        (controller == 6 ? mMidiRPN.mDataMsb : mMidiRPN.mDataLsb) = static_cast<uint8_t>(To7Bit(value));
        // Once the message is valid the controller ends here, mapped or not. An unmapped one
        // answers kResultFalse and is not tried as a learnt controller.
        if (const JuceCorvellLib::MidiRPNMessage message = mMidiRPN.CreateMessage(); message.mValid)
        {
            uint32_t target = kNoParamId;
            float targetValue = 0.0f;
            if (MapRpnToParam(target, targetValue, message) && target != kNoParamId)
            {
                SetParamValue(12, target, ParamValue(targetValue));
                return kResultOk;
            }
            return kResultFalse;
        }
    }
    else if (controller == 0 || controller == 32)
    {
        // Bank select browses the playlists (MSB) and their songs (LSB).
        CLog::Log("midi", kLogNotice,
                  controller == 0 ? "Midi message catch to select a playlist " : "Midi message catch to select a song ",
                  controller, " chan ", channel, " val ", value);
        // The filter counts channels from 1 and 0 means no filter, while channel counts from 0:
        // filter 3 accepts channel 2. A message on another channel is ignored with kResultOk.
        if (mMidiChannelFilter == 0 || mMidiChannelFilter == channel + 1)
        {
            // Hosts send bank selects in streams: no browser to browse answers false, quietly.
            JuceCorvellLib::IPresetManager* presets = GetPresetManager();
            JuceCorvellLib::PresetBrowserController* browser =
                presets != nullptr ? &presets->GetPresetBrowserController() : nullptr;
            // Checked here as well as in the step, because the host needs its answer now, while
            // the step may run after this call has returned.
            if (browser == nullptr || browser->GetPlaylistController() == nullptr)
                return kResultFalse;
            const int32_t index = To7Bit(value);
            // The step captures index and controller by value, since the locals of this call may
            // be gone when it runs.
            RunBrowserStep(controller == 0 ? "Playlist selection" : "Song selection",
                           [index, controller](JuceCorvellLib::PresetBrowserController& steps) {
                               if (controller == 0)
                                   steps.OpenPlaylist(index);
                               else
                                   steps.SelectSong(index);
                           });
        }
        // Bank selects end in this branch in each case, so controllers 0 and 32 do not reach the
        // learnt assignments from here.
        return kResultOk;
    }
    return ApplyLearntController(id, controller, channel, value);
}

// Turns a controller position into a value of the parameter assigned to it: learn if learning,
// look the assignment up, scale into its range, then let the relative mode or the takeover decide
// what is applied.
tresult BaseController::ApplyLearntController(uint32_t helperId, int32_t controller, int32_t channel, double value)
{
    // Runs before the lookup, so while learn is on the controller is assigned first. The return
    // below then keeps the movement that taught it from moving the parameter as well.
    ApplyMidiLearnOnCC(controller, channel);
    if (IsMidiLearnActive())
        return kResultOk; // while learning the controller only teaches

    // Hosts call this from threads of their own too: read the published assignments.
    const JuceCorvellLib::MidiAssignmentInfo assignment = ScopedAudioAssignments(*this)->Get(controller, channel, true);
    // A controller without an assignment is normal and answers kResultOk. RPN parts pass through
    // here routinely, so they are left out of the log.
    if (!assignment.found || assignment.paramId == -1)
    {
        if (!IsRpnController(controller))
            CLog::Log("midi", kLogInfo, " Param midi ", helperId, " not assigned");
        return kResultOk;
    }
    const auto target = static_cast<uint32_t>(assignment.paramId);
    // Either reserved id may be absent for an instrument. Each is tested before it is compared, so
    // an absent one matches no target.
    const auto browsePreset = GetReservedVstParamId(kReservedVstBrowsePreset, 0);
    const auto browseFilter = GetReservedVstParamId(kReservedVstBrowseFilter, 0);
    if ((browsePreset && *browsePreset == target) || (browseFilter && *browseFilter == target))
        if (Vst::Parameter* helper = getParameterObject(helperId))
            helper->setNormalized(0.5); // relative browsing knobs stay centred

    const float v = static_cast<float>(value);
    // Negative when the assignment is inverted. With min 1 and max 0 the range is -1, and a
    // position of 0.25 becomes 1 - 0.25 = 0.75.
    const float range = assignment.max - assignment.min;
    // In the legacy relative mode the value is both input and output of ApplyTakeover: what comes
    // back replaces the scaled one and is applied further down without a pick-up test.
    float scaled = assignment.min + range * v;
    if (assignment.takeover == JuceCorvellLib::kTakeoverLegacyRelative)
        ApplyTakeover(0, controller, channel, assignment.takeover, scaled, scaled);

    ParamInterface& parameter = GetParamInterface(target);
    // A controller can move only a number; a target holding data is refused before GetFloat is
    // called.
    if (!parameter.GetValue().IsFloat())
        return kResultFalse;
    const float current = parameter.GetValue().GetFloat();

    float applied = current;
    bool apply = true;
    // One step up, 65/127, is about 0.00787 above the centre: with range 1 and a current value of
    // 0.5 the result is about 0.50787. The clamp orders its bounds with min and max because
    // std::clamp needs the lower bound first, which an inverted assignment would not give.
    if (assignment.relative)
    {
        // A relative encoder sends its offset from 64/127; the range scales the step.
        applied = std::clamp((v - kRelativeCentre) * range + current, std::min(assignment.min, assignment.max),
                             std::max(assignment.min, assignment.max));
    }
    else if (assignment.takeover == JuceCorvellLib::kTakeoverLegacyRelative)
    {
        applied = scaled;
    }
    else
    {
        // A false answer means the controller does not drive the parameter at this point; the
        // parameter then keeps its value.
        apply = ApplyTakeover(0, controller, channel, assignment.takeover, scaled, applied);
        // The position is reported even when it is not applied, so a view can follow a controller
        // that has yet to pick up. Without takeover, an equal value has nothing new to show.
        if (!(assignment.takeover == JuceCorvellLib::kTakeoverNone && scaled == current))
            SetParamValue(ChangeSource::kInfoChange, target, ParamValue(scaled)); // shown, not stored
    }
    // Equal values are held back only for assignments marked onlyIfChanged; for the others a
    // repeated value is set again.
    if (apply && !(assignment.onlyIfChanged && applied == current))
        SetParamValue(ChangeSource::kHostSetNormalized, target, ParamValue(applied));
    // Browsing targets are recentred after each message, so their value says nothing worth showing
    // on the device.
    const bool browsing = (browsePreset && *browsePreset == target) || (browseFilter && *browseFilter == target);
    if (!browsing)
        ShowTouchedParameter(target, applied,
                             static_cast<uint8_t>(std::clamp<int32_t>(controller, 0, 255)),
                             assignment.takeover == JuceCorvellLib::kTakeoverKnob, apply);
    return kResultOk;
}

//==============================================================================
// Program change and RPN/NRPN

bool BaseController::HandleProgramChange(uint32_t id, float value, int32_t channelFilter)
{
    if ((DescriptorOf(id).mHostFlags & kHostIsProgramChange) == 0)
        return false;
    // The program-change parameters have consecutive ids, one per channel: with the first at 500,
    // id 503 is channel 3. An id below the first is refused, as the unsigned subtraction would
    // wrap.
    const auto first = GetReservedVstParamId(kReservedVstProgramChange0, 0);
    if (!first || id < *first)
        return false;
    const auto channel = static_cast<int32_t>(id - *first);
    CLog::Log("midi", kLogNotice, "Program Change message catch to select a preset chan ", channel, " val ", value);
    if (channelFilter != 0 && channelFilter != channel + 1)
        return false;
    JuceCorvellLib::IPresetManager* presets = GetPresetManager();
    // Still true without a preset manager: the message was a program change, though there is
    // nothing to select from.
    if (presets == nullptr)
        return true;
    const int32_t program = To7Bit(value);
    RunBrowserStep("Program selection", [program](JuceCorvellLib::PresetBrowserController& steps) {
        steps.SelectSongPreset(program);
    });
    return true;
}

void BaseController::RunBrowserStep(std::string_view what,
                                    std::function<void(JuceCorvellLib::PresetBrowserController&)> step)
{
    // Playlist steps read files and load presets: they belong on the message thread.
    RunOnMessageThread(mBrowserStepsAlive, what, [this, step = std::move(step)] {
        // Asked for again when the step runs, which may be later than the request. If there is no
        // manager by then, the step is dropped.
        if (JuceCorvellLib::IPresetManager* presets = GetPresetManager())
            step(presets->GetPresetBrowserController());
    });
}

// outId and outValue are written only on success. On a false answer they keep what the caller put
// in, which is why ApplyMidiHelperValue starts with kNoParamId.
bool BaseController::MapRpnToParam(uint32_t& outId, float& outValue, const JuceCorvellLib::MidiRPNMessage& message)
{
    const JuceCorvellLib::MidiAssignmentConfig& config = GetConfig(true);
    if (config.GetName().empty())
        return false;
    int32_t target = -1;
    const bool found = message.mNrpn ? config.FindNrpnAssignment(message.mNumber, message.mChannel, target)
                                     : config.FindRpnAssignment(message.mNumber, message.mChannel, target);
    if (!found || target == -1)
        return false;
    // Without an output manager the encoding counts as 1, so RPN mapping does not depend on one
    // being there.
    const OutputMidiManager* output = GetOutputMidiManager();
    if (const int32_t encoding = output != nullptr ? output->GetRpnValueEncoding() : 1; encoding != 1)
    {
        // Unsigned 14-bit data is the only encoding there is.
        CLog::Log("midi", kLogError, "Unknown RPN value encoding ", encoding);
        return false;
    }
    // 14-bit data runs from 0 to 16383, so 8192 gives about 0.50003. The min catches a product
    // that float rounding puts just above 1, which is outside the normalized range.
    const float value = std::min(static_cast<float>(message.mData) * (1.0f / 16383.0f), 1.0f);
    CLog::Log("midi", kLogNotice, "midi ", message.mNrpn ? "NRPN " : "RPN ", message.mNumber, " val ", value);
    outId = static_cast<uint32_t>(target);
    outValue = value;
    return true;
}

//==============================================================================
// MIDI learn

int32_t BaseController::MIDICCAssignmentParamChanged()
{
    // An instrument without the selection parameter makes this throw. On the way from
    // setParamNormalized the guard turns that into kResultFalse.
    const auto id = GetReservedInternalParamId(kReservedInternalSelectedForMidiCC, 0);
    if (!id)
        throw std::out_of_range("ParamInterface for reserved internal CurrentParamIdSelectedForMidiCCAssignment not found");
    const ParamValue& value = GetParamInterface(*id).GetValue();
    if (value.IsData())
    {
        if (value.GetSize() != 4)
        {
            CLog::Log("midi", kLogDebug, "MIDICCAssignmentParamChanged - current id selected has a size which is different of 4");
            return -1;
        }
        CLog::LogError("internal", "GetFloat called on a ParamValue containing data.");
        return 0;
    }
    // The test below is written as a negated range so that a NaN, which fails both comparisons,
    // also selects nothing. Its upper bound is 2^31, the first value an int32_t cannot hold; -1,
    // the mark for no selection, fails the lower bound.
    const float selected = value.GetFloat();
    // Any edit path may write the parameter: a value that is no parameter id selects nothing
    // rather than becoming an int it does not fit.
    if (!(selected >= 0.0f && selected < 2147483648.0f))
        return -1;
    return static_cast<int32_t>(selected);
}

void BaseController::ClearMidiLearnSelection()
{
    SelectParamForMidiLearn(-1, false);
}

void BaseController::SelectParamForMidiLearn(int32_t id, bool flag)
{
    // The id is kept as a float, which holds whole numbers exactly up to 16777216. Ids selected
    // here must stay within that, or MIDICCAssignmentParamChanged would read back a neighbouring
    // id.
    if (const auto selection = GetReservedInternalParamId(kReservedInternalSelectedForMidiCC, 0))
        SetParamValue(ChangeSource::kShell, *selection, ParamValue(id == -1 ? -1.0f : static_cast<float>(id)));
    for (MidiConfigManager::IListener* listener : ListenersCopy())
        listener->OnLearnTargetChanged(id, flag);
}

void BaseController::SetMidiLearnMode(bool on)
{
    if (const auto assign = GetReservedInternalParamId(kReservedInternalMidiAssign, 0))
        SetParamValue(ChangeSource::kShell, *assign, ParamValue(on ? 1.0f : 0.0f));
}

void BaseController::SwitchMidiLearnOff()
{
    // The mode is written only if it is on, but the selection is cleared either way, so no target
    // is left over for the next time learn is switched on.
    if (IsMidiLearnActive())
        SetMidiLearnMode(false);
    ClearMidiLearnSelection();
}

int32_t BaseController::GetMidiAssignParamId() const
{
    const auto id = GetReservedInternalParamId(kReservedInternalMidiAssign, 0);
    return id ? static_cast<int32_t>(*id) : -1;
}

int32_t BaseController::GetMidiAssignmentChangedParamId() const
{
    // Throws when the parameter is missing, unlike the id getters around it, which answer -1.
    // Callers outside a guard must expect that.
    const auto id = GetReservedInternalParamId(kReservedInternalMidiAssignmentChanged, 0);
    if (!id)
        throw std::out_of_range("ParamInterface for reserved internal ParamIdMidiAssignmentChanged not found");
    return static_cast<int32_t>(*id);
}

int32_t BaseController::GetMidiLearnTargetParamId() const
{
    const auto id = GetReservedInternalParamId(kReservedInternalSelectedForMidiCC, 0);
    return id ? static_cast<int32_t>(*id) : -1;
}

int32_t BaseController::GetMapAssignModeParamId() const
{
    const auto id = GetReservedParamId(kReservedMapAssignModeOn, 0);
    return id ? static_cast<int32_t>(*id) : -1;
}

int32_t BaseController::GetMapAssignTargetParamId() const
{
    const auto id = GetReservedParamId(kReservedCurrentMapAssignTarget, 0);
    return id ? static_cast<int32_t>(*id) : -1;
}

std::string BaseController::GetParamName(uint32_t id) const
{
    return DescriptorOf(id).mName;
}

// Accepts every controller. ApplyMidiLearnOnCC asks before it changes anything, so a false answer
// would leave the assignments as they are.
bool BaseController::CanLearnController(int32_t, int32_t) const
{
    return true;
}

int32_t BaseController::GetParamIdForCC(int32_t controller, int32_t channel, bool defaultConfig) const
{
    return GetConfig(defaultConfig).GetParamId(controller, channel);
}

// Assigns the controller that just moved to the parameter selected for learning. It does nothing
// without a selection or with learn off, so it can be called for each message.
void BaseController::ApplyMidiLearnOnCC(int32_t controller, int32_t channel)
{
    const int32_t selected = MIDICCAssignmentParamChanged();
    if (selected == -1 || !IsMidiLearnActive())
        return;
    if (!CanLearnController(controller, channel))
        return;
    // A knob sends many messages while it turns. If this controller is already the parameter's one
    // assignment, there is nothing to publish and no reason to restart the host's mapping.
    const auto pairs = FindAssignmentsOfParam(selected, false, false);
    if (pairs.size() == 1 && pairs.front() == std::make_pair(controller, channel))
        return;
    // A controller held by another parameter is released first. If 74 on channel 0 belongs to
    // parameter 7 and 12 is selected, 7 is released without telling the host, then 12 is assigned
    // with the host told, so the host hears of the swap once.
    const int32_t previous = GetParamIdForCC(controller, channel, false);
    if (previous != -1 && previous != selected)
        SetMIDICCAssigned(previous, -1, -1, false, false);
    SetMIDICCAssigned(selected, controller, channel, false, true);
}

// Handles the pick of a parameter in the editor. Macro assignment is tried before MIDI learn, and
// a pick may serve both; deselect turns the pick into a release.
void BaseController::SetLastSelectedParameterId(uint32_t id, bool deselect, bool driveLearnMode)
{
    if (static_cast<int32_t>(id) == GetMidiAssignParamId() && IsMidiLearnActive())
    {
        ClearMidiLearnSelection();
        // Leaving learn: the device shows the values again instead of the learn feedback.
        if (OutputMidiManager* output = GetOutputMidiManager())
            output->SendCurrentValues();
        return;
    }
    // Comes before DescriptorOf, which is to be asked about a real parameter.
    if (id == kNoParamId)
        return;
    const ParameterDescriptor& descriptor = DescriptorOf(id);
    // A missing mapping manager counts as assign mode off. AssignPickedParamToMacro relies on
    // this, since it dereferences the manager without a check.
    const bool assignMode = mParamMappingMgr != nullptr && mParamMappingMgr->IsAnyAssignModeOn();
    if (assignMode && !AssignPickedParamToMacro(id, descriptor))
        return;
    if (!descriptor.HasFlag(ParamFlags::kMidiAssignable))
        return;
    if (IsInternalParamId(id))
    {
        CLog::Log("midi", kLogError,
                  "SetLastSelectedParameterId::Framework does not allow to perform MIDI assignment on a internal parameter ",
                  descriptor.mName);
        return;
    }
    if (driveLearnMode)
    {
        // The mode is written only when it differs, so picking one parameter after another with
        // learn on does not set the switch again each time.
        if (!deselect && !IsMidiLearnActive())
            SetMidiLearnMode(true);
        else if (deselect && IsMidiLearnActive())
            SetMidiLearnMode(false);
    }
    // Asked anew because the block above may just have changed the mode. A deselect while learn is
    // still on removes the parameter's assignment, which a controller of -1 stands for.
    if (IsMidiLearnActive())
    {
        if (!deselect)
            SelectParamForMidiLearn(static_cast<int32_t>(id), false);
        else
            SetMIDICCAssigned(static_cast<int32_t>(id), -1, -1, false, true);
    }
}

// False only for the mode switch itself, which ends the pick. True lets the caller go on to MIDI
// learn, also when the parameter cannot be mapped and nothing was done here.
bool BaseController::AssignPickedParamToMacro(uint32_t id, const ParameterDescriptor& descriptor)
{
    // Picking the assign-mode switch itself only leaves the mode.
    const auto [modeSwitch, hasModeSwitch] = FindGlobalParamIdByName(mSlots[0].mInstrumentKey, 0, "MapAssignModeOn");
    if (hasModeSwitch && modeSwitch == id)
        return false;
    const bool hostVisible = !IsInternalParamId(id) && GetSlotFromParamId(id) == 0;
    // Only automatable parameters of slot 0 that the host can see, with at most one mapping, take
    // part; others are passed over without a change.
    if (!hostVisible || (descriptor.mHostFlags & ParamFlags::kHostCanAutomate) == 0 || descriptor.mNbMapping > 1)
        return true;
    ParamMappingMgr& mappings = *mParamMappingMgr;
    // The target decides the direction. With no target, or one that is a macro or has several
    // mappings, the picked parameter goes to the selected macro. With a plain parameter as target,
    // that one is mapped to the picked parameter instead.
    const int32_t target = mappings.GetMapAssignTarget();
    if (target == -1 || DescriptorOf(static_cast<uint32_t>(target)).mNbMapping > 1
        || mappings.IsMacroParam(static_cast<uint32_t>(target)))
    {
        mappings.AssignParamToSelectedMacro(id);
        return true;
    }
    const auto source = static_cast<uint32_t>(target);
    // The family and the value are both read before SetMapping, so the update below works with the
    // state from before the new mapping.
    std::vector<uint32_t> family;
    mappings.GetParamsOfFamily(family, source);
    const float value = GetParamNormalizedValue(id);
    mappings.SetMapping(source, id, 0);
    mappings.SetSelectedMacro(id);
    if (family.size() == 1)
    {
        mappings.RefreshMappingLabels(family.front(), source, 0);
        mappings.UpdateMappedTargets(11, id, value);
    }
    // This direction is finished with one pick and leaves assign mode; the branch that assigns to
    // the selected macro does not switch it off here.
    mappings.SetMapAssignMode(false);
    return true;
}

//==============================================================================
// MidiConfigManager overrides

bool BaseController::SetMIDICCAssigned(int32_t paramId, int32_t controller, int32_t channel, bool defaultConfig)
{
    return SetMIDICCAssigned(paramId, controller, channel, defaultConfig, true);
}

bool BaseController::SetMIDICCAssigned(int32_t paramId, int32_t controller, int32_t channel, bool defaultConfig,
                                       bool notifyHost)
{
    // A controller of -1 removes the assignment, and the channel does not matter then. Other
    // negative numbers are refused.
    if (controller != -1 && (controller < 0 || channel < 0))
        return false;
    // If the base class refuses the change, nothing is published and the host is not disturbed.
    if (!MidiConfigManager::SetMIDICCAssigned(paramId, controller, channel, defaultConfig))
        return false;
    PublishAssignmentChanged(paramId, controller, channel, defaultConfig);
    // The restart flag asks the host to query getMidiControllerAssignment again. It is left out
    // only when the host is of this family and runs the plain VST3.
    if (notifyHost && !(mHostFamily == kHostFamilyLive && IsPlainVst3Host()))
        RestartHostComponent(Vst::kMidiCCAssignmentChanged);
    return true;
}

void BaseController::PublishAssignmentChanged(int32_t paramId, int32_t controller, int32_t channel, bool defaultConfig)
{
    std::array<uint8_t, 24> record {};
    if (controller == -1)
    {
        record = MakeAssignmentRecord(paramId, -1, -1, 0.0f, 1.0f, false, defaultConfig);
    }
    else
    {
        // Read back from the configuration, so the record shows what was stored, with its range
        // and relative mode. The assignment must therefore be made before this is called.
        const JuceCorvellLib::MidiAssignmentInfo entry = GetConfig(defaultConfig).GetAssignment(controller, channel);
        record = MakeAssignmentRecord(entry.paramId, controller, channel, entry.min, entry.max, entry.relative,
                                      defaultConfig);
    }
    if (const auto id = GetReservedInternalParamId(kReservedInternalMidiAssignmentChanged, 0))
        SetParamValue(ChangeSource::kShell, *id, ParamValue(record.data(), record.size()));
}

void BaseController::SetRange(float minimum, float maximum, int32_t controller, int32_t channel, bool defaultConfig)
{
    MidiConfigManager::SetRange(minimum, maximum, controller, channel, defaultConfig);
    // Published only where a parameter is assigned, as the range of a free controller concerns no
    // one. The host needs no restart: the range changes how values are scaled, not which helper id
    // the controller has.
    if (GetConfig(defaultConfig).GetParamId(controller, channel) != -1)
        PublishAssignmentChanged(GetConfig(defaultConfig).GetParamId(controller, channel), controller, channel, defaultConfig);
}

void BaseController::SetRelative(bool relative, int32_t controller, int32_t channel, bool defaultConfig)
{
    MidiConfigManager::SetRelative(relative, controller, channel, defaultConfig);
    if (GetConfig(defaultConfig).GetParamId(controller, channel) != -1)
        PublishAssignmentChanged(GetConfig(defaultConfig).GetParamId(controller, channel), controller, channel, defaultConfig);
}

void BaseController::AddConfig(const JuceCorvellLib::MidiConfigKey& key, JuceCorvellLib::MidiAssignmentConfig& config,
                               bool controllerList)
{
    // Cleared before the configuration goes in, so the next controller to move is not learnt into
    // it for a parameter selected earlier.
    ClearMidiLearnSelection();
    MidiConfigManager::AddConfig(key, config, controllerList);
}

void BaseController::NotifyConfigChanged()
{
    MidiConfigManager::NotifyConfigChanged();
    // -1 stands in place of a controller number, since a change of configuration is not about a
    // single controller; NotifyAssignmentChanged passes the one concerned.
    if (OutputMidiManager* output = GetOutputMidiManager())
        output->BindControllerParams(-1);
}

void BaseController::NotifyAssignmentChanged(int32_t paramId, int32_t controller, int32_t channel, float minimum,
                                             float maximum, bool defaultConfig)
{
    MidiConfigManager::NotifyAssignmentChanged(paramId, controller, channel, minimum, maximum, defaultConfig);
    if (OutputMidiManager* output = GetOutputMidiManager())
        output->BindControllerParams(controller);
}

//==============================================================================
// IMidiMapping

tresult PLUGIN_API BaseController::getMidiControllerAssignment(int32 busIndex, int16 channel,
                                                               Vst::CtrlNumber midiControllerNumber, Vst::ParamID& id)
{
    return GuardHostCall("getMidiControllerAssignment", kResultFalse,
                         [&] { return GetMidiControllerAssignmentImpl(busIndex, channel, midiControllerNumber, id); });
}

// Searched from the most specific to the most general: the MPE channel mappings, the controllers
// with a fixed parameter, then the helper block. The first two apply to bus 0 alone.
tresult BaseController::GetMidiControllerAssignmentImpl(int32_t busIndex, int32_t channel, int32_t controller,
                                                        Vst::ParamID& id)
{
    // Negative numbers would index before the helper block.
    if (channel < 0 || controller < 0 || channel > 15)
        return kResultFalse;
    // The filter counts from 1, so filter 3 lets channel 2 through. With MPE on it is skipped,
    // because MPE spreads its notes over several channels.
    if (!mMpe.mEnabled && mMidiChannelFilter != 0 && channel != mMidiChannelFilter - 1)
        return kResultFalse;
    const InstrumentParamDesc* descriptors = FindInstrumentParamDesc(mSlots[0].mInstrumentKey);
    if (descriptors == nullptr)
        return kResultFalse;

    if (busIndex == 0)
    {
        if (mMpe.mEnabled)
        {
            // With the global channel at 0 the note channels follow it: 5 note channels are 1 to
            // 5, and 6 to 15 are refused.
            if (mMpe.mGlobalChannel == 0 && channel > mMpe.mNoteChannels)
                return kResultFalse;
            // With the global channel at 15 the note channels lie below it: 5 note channels are 10
            // to 14, and 0 to 9 are refused.
            if (mMpe.mGlobalChannel == 15 && channel < 15 - mMpe.mNoteChannels)
                return kResultFalse;
            if (controller == mMpe.mSlideController || controller == 128 || controller == 129)
            {
                // The global channel is looked up as -1, apart from the note channels. The slide
                // controller can be set to another number but is looked up as 74, MPE's usual one.
                // If nothing is found, the search goes on below.
                const int32_t mapChannel = channel == mMpe.mGlobalChannel ? -1 : channel;
                const int32_t mapController = controller == mMpe.mSlideController ? 74 : controller;
                if (const auto index = descriptors->FindChannelMidiCC(mapChannel, mapController))
                {
                    id = static_cast<Vst::ParamID>(*index);
                    return kResultOk;
                }
            }
        }
        if (const auto fixed = descriptors->FindFixedMidiCC(controller))
        {
            id = static_cast<Vst::ParamID>(*fixed);
            return kResultOk;
        }
    }
    // A higher number would run into the next channel's helpers: controller 130 on channel 0 has
    // the same offset as controller 0 on channel 1. The test stands after the fixed mappings,
    // which may use such numbers.
    if (controller > 129)
        return kResultFalse;
    if (descriptors->mFirstMIDIHelper == InstrumentParamDesc::kNoMidiHelper)
        return kResultFalse;
    // With the first helper at 1000, controller 7 on channel 2 gets id 1267, which
    // SetParamNormalizedImpl splits again. The id is already written when the checks below answer
    // kResultFalse, so the result code decides whether it counts.
    id = descriptors->mFirstMIDIHelper + static_cast<uint32_t>(channel * kHelpersPerChannel + controller);
    CLog::Log("midi", kLogDebug, "BaseControllerHostParams.cpp",
              "Corvell::WrapperLib::BaseController::getMidiControllerAssignment", __LINE__,
              "get midi assignment : cc ", controller, ", chan ", channel, ", tag ", id, "\n");
    // In a container instrument a controller learnt for a preset parameter is not mapped to
    // its helper: the host keeps it out of its parameter changes.
    JuceCorvellLib::IPresetManager* presets = GetPresetManager();
    if (presets == nullptr || !JuceCorvellLib::IsContainerInstrumentKey(static_cast<uint32_t>(mSlots[0].mInstrumentKey))
        || presets->GetSingleMultiConversionState() != 0)
        return kResultOk;
    const JuceCorvellLib::MidiAssignmentInfo learnt = ScopedAudioAssignments(*this)->Get(controller, channel, true);
    if (!learnt.found || learnt.paramId == -1)
        return kResultOk;
    const auto learntId = static_cast<uint32_t>(learnt.paramId);
    // With the internal bit masked out, this keeps only targets of slot 0 in play. While learn is
    // active the helper stays mapped: otherwise the controller's messages would not reach
    // ApplyMidiLearnOnCC, and it could not be learnt for something else.
    if ((learntId & ~kInternalParamIdBit) >= kParamIdsPerSlot || IsMidiLearnActive())
        return kResultOk;
    // Descriptors carry no option byte here: its first bit is always clear.
    return DescriptorOf(learntId).HasFlag(ParamFlags::kSavedInPreset) ? kResultFalse : kResultOk;
}

} // namespace Corvell::WrapperLib

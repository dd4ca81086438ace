// The parameter-manager face of the controller: the one edit path of every value changed
// inside the plug-in, the move onto the message thread, host gestures, relative encoders and
// the registration of listeners by id.

#include "wrapperlib/src/VST3/BaseController.h"

#include "basictools/log/CLog.h"
#include "platform/vst3/HostNormalizedValue.h"
#include "wrapperlib/src/Macros/ParamMappingMgr.h"
#include "wrapperlib/src/CorvellProcessor/ProcessDataManager.h"
#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/Params/ParameterFlags.h"
#include "wrapperlib/src/Params/ParameterNotifier.h"
#include "wrapperlib/src/VST3/BaseControllerMessageListener.h"
#include "wrapperlib/src/VST3/ReservedParamTable.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ParameterDeclarations.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <stdexcept>

namespace Corvell::WrapperLib
{

using namespace Steinberg;

namespace
{

// Host families the edit path branches on.
constexpr int32_t kHostFamilyFLStudio = 3;
constexpr int32_t kHostFamilyProTools = 7;

// Mapping roles of a descriptor that the edit path acts on.
constexpr uint32_t kMappingFlagSource = 0x1;            // "mappable"
constexpr uint32_t kMappingFlagCompanions = 0x198;      // amount, envelope, minimum, maximum
// The same bits as above without 0x8, the amount. An amount edit therefore reaches the mappings,
// but its gesture is not moved to the target by GetGestureParamId.
constexpr uint32_t kMappingFlagGestureCompanions = 0x190; // envelope, minimum, maximum
constexpr uint32_t kMappingFlagBaseValue = 0x20;
constexpr uint32_t kMappingFlagTotalValue = 0x40;
constexpr uint32_t kMappingFlagMacroName = 0x200;

/** A source with one mapping and no fixed slot: its macro, not itself, carries automation. */
bool IsPlainSingleSource(const ParameterDescriptor& descriptor) noexcept
{
    return (descriptor.mMappingRoles & kMappingFlagSource) != 0 && descriptor.mNbMapping == 1
           && descriptor.mMappedSlot == -1;
}

/** Change types whose edits never reach the mappings: bulk updates, information changes,
    the mappings' own writes and the totals they set. */
bool PropagatesToMappings(uint32_t type) noexcept
{
    // The mappings write their results through the same edit path. Without the kMacroMapping test
    // such a write would be passed back to the mappings that made it.
    return type != ChangeSource::kStateRestore && type != ChangeSource::kPresetLoad && type != ChangeSource::kInfoChange
           && type != ChangeSource::kMacroMapping && type != 9;
}

bool IsBulkType(uint32_t type) noexcept
{
    // Decides only whether an edit can mark the preset as modified. It is not the opposite of
    // PropagatesToMappings: an information change is missing here but is kept from the mappings.
    return type == ChangeSource::kStateRestore || type == ChangeSource::kPresetLoad || type == ChangeSource::kMacroMapping;
}

bool SameKind(const ParamValue& a, const ParamValue& b) noexcept
{
    // Compares float against data and nothing more; the length of data is checked separately in
    // PerformParamEdit.
    return a.IsFloat() == b.IsFloat();
}

} // namespace

//==============================================================================
// Finding parameter objects and listeners

ParamInterface& BaseController::GetParamInterface(uint32_t id)
{
    const uint32_t slot = GetSlotFromParamId(id);
    BaseParameter* parameter = nullptr;
    if (id != kNoParamId && slot < kNbSlots)
        parameter = FindParamInSlot(id, GetSlotLookup(slot));
    // The one lookup here that throws. Code that may meet an unknown id, such as
    // UnregisterController, calls FindParamInSlot itself and handles null.
    if (parameter == nullptr)
    {
        CLog::LogError("internal", "ParamInterface ", id, " not found");
        throw std::out_of_range("ParamInterface " + std::to_string(id) + " not found");
    }
    return *parameter;
}

const ParamInterface& BaseController::GetParamInterface(uint32_t id) const
{
    // The lookup only reads; it is not const because it hands out writable records.
    return const_cast<BaseController*>(this)->GetParamInterface(id);
}

ParamInterface& BaseController::AddParamListener(uint32_t id, IParamListener* listener)
{
    // A slot the preset loader builds gets its listeners in the pending group: they go live
    // with the slot's swap, and the live slot keeps hearing only its own.
    const uint32_t slot = GetSlotFromParamId(id);
    if (id != kNoParamId && slot < kNbSlots && GetStagingMode() == 1)
    {
        const SlotLookup view = GetSlotDataView(slot);
        if (BaseParameter* parameter = FindParamInSlot(id, view))
        {
            // The last argument chooses the group: pending for a slot under construction, live
            // otherwise. A parameter not found in the staged view falls through to the live
            // lookup, which throws if it is missing there too.
            IParamListener::RegisterWith(*mParameterNotifier, id, listener, view.mStaging);
            return *parameter;
        }
    }
    // Looked up before registering, so an unknown id throws without leaving a listener behind.
    ParamInterface& parameter = GetParamInterface(id);
    IParamListener::RegisterWith(*mParameterNotifier, id, listener, false);
    return parameter;
}

uint32_t BaseController::RegisterController(uint32_t id, IParamListener* listener)
{
    if (id != kNoParamId)
        IParamListener::RegisterWith(*mParameterNotifier, id, listener, false);
    // Returns the count as it was before this call and raises it even for kNoParamId, so each call
    // gets the next number whether or not a listener was added.
    return mRegistrationCount++;
}

void BaseController::UnregisterController(uint32_t id, IParamListener* listener)
{
    if (id == kNoParamId)
        return;
    const uint32_t slot = GetSlotFromParamId(id);
    // The slot is tested first because it is the index for the lookup that follows.
    if (slot >= kNbSlots || FindParamInSlot(id, GetSlotLookup(slot)) == nullptr)
    {
        CLog::Log("internal", kLogError, "[LOG] ## ", "inParamId", " = ", id, "\n[LOG] ## ",
                  "InternalParamIds::GetParamIndex(inParamId)", " = ", id & ~kInternalParamIdBit,
                  " Corvell::WrapperLib::BaseController::UnregisterController");
        return;
    }
    IParamListener::StopListening(id, listener);
}

void BaseController::ChangeRegisteredController(IParamListener* listener, uint32_t oldId, uint32_t newId)
{
    // The two halves are independent. With kNoParamId as the old id this only starts listening,
    // with kNoParamId as the new one it only stops, and an unknown old id is logged without
    // blocking the new registration.
    if (oldId != kNoParamId)
    {
        const uint32_t slot = GetSlotFromParamId(oldId);
        if (slot >= kNbSlots || FindParamInSlot(oldId, GetSlotLookup(slot)) == nullptr)
            CLog::Log("internal", kLogError, "[LOG] ## ", "inOldParamId", " = ", oldId, "\n[LOG] ## ",
                      "InternalParamIds::GetParamIndex(inOldParamId)", " = ", oldId & ~kInternalParamIdBit,
                      " Corvell::WrapperLib::BaseController::ChangeRegisteredController");
        else
            IParamListener::StopListening(oldId, listener);
    }
    if (newId != kNoParamId)
        IParamListener::RegisterWith(*mParameterNotifier, newId, listener, false);
}

//==============================================================================
// Setters

bool BaseController::SetParamValue(uint32_t changeSource, uint32_t id, const ParamValue& value)
{
    if (!IsMessageThread())
    {
        // Listeners, undo and the host are message-thread matters: hand the edit over.
        if (mMessageListener == nullptr)
        {
            CLog::Log("parameters", kLogWarning, "SetParamValue ", id, " off the message thread before initialize: dropped");
            return false;
        }
        // True here means that the edit was queued, not that it was applied. A value refused
        // later, for instance for its kind, is not reported to this caller.
        mMessageListener->Post(BaseControllerMessageListener::kSetParamValue, static_cast<int32_t>(changeSource),
                               static_cast<int32_t>(id), value);
        return true;
    }
    uint32_t slot = 0;
    if (id == kNoParamId || !mDescProxy.GetSlotIdFromParamId(id, slot) || slot >= kNbSlots)
        return false;
    // May be null; PerformParamEdit refuses that, so no check is needed in between.
    BaseParameter* parameter = FindParamInSlot(id, GetSlotLookup(slot));
    return PerformParamEdit(changeSource, id, value, parameter, slot);
}

bool BaseController::SetParamValueFromAnyThread(uint32_t changeSource, uint32_t id, const ParamValue& value)
{
    if (!IsMessageThread())
    {
        if (mMessageListener == nullptr)
        {
            CLog::Log("parameters", kLogWarning, "SetParamValueFromAnyThread ", id,
                      " off the message thread before initialize: dropped");
            return false;
        }
        mMessageListener->Post(BaseControllerMessageListener::kSetParamValueFromAnyThread,
                               static_cast<int32_t>(changeSource), static_cast<int32_t>(id), value);
        return true;
    }
    uint32_t slot = 0;
    if (id == kNoParamId || !mDescProxy.GetSlotIdFromParamId(id, slot) || slot >= kNbSlots)
        return false;
    BaseParameter* parameter = FindParamInSlot(id, GetSlotLookup(slot));
    if (parameter == nullptr || !SameKind(parameter->GetValue(), value))
        return false;
    // An equal value counts as success and stops here: no listener, undo step, preset mark or host
    // call follows. SetParamValue has no such shortcut and runs the whole edit again.
    if (parameter->GetValue() == value)
        return true;
    return PerformParamEdit(changeSource, id, value, parameter, slot);
}

std::vector<std::pair<uint32_t, float>> BaseController::GetDependentParamChanges(uint32_t, const ParamValue&)
{
    // No dependents by default. PerformParamEdit sends every pair returned here through
    // SetParamValue with the same change source, so an override must not let two parameters name
    // each other, or the edits would recurse.
    return {};
}

//==============================================================================
// The central edit

bool BaseController::PerformParamEdit(uint32_t changeSource, uint32_t id, const ParamValue& value,
                                      BaseParameter* parameter, uint32_t slot)
{
    const uint32_t t = changeSource;
    if (parameter == nullptr)
        return false;

    // Only ids without the internal bit in slot 0 are edited through the host. All others go
    // straight to the processor further down.
    const bool hostId = !IsInternalParamId(id) && slot == 0;
    const bool gesture = t == 10 && hostId && HasComponentHandler();
    // Change type 10 brings its own gesture around a single edit. From here on every way out must
    // close it, as the refusal below and the end of the method do.
    if (gesture)
        beginEdit(id);

    const ParameterDescriptor& descriptor = DescriptorOf(id);
    uint64_t defaultSize = descriptor.mDefaultValue.GetSize();
    // A variable size lifts the limit on length, not the check of the kind. With a fixed default
    // of 16 bytes, 10 bytes are accepted and 17 refused, while a float is refused at any size.
    if (!SameKind(value, descriptor.mDefaultValue)
        || (!descriptor.HasFlag(ParamFlags::kVariableSize) && value.IsData() && value.GetSize() > defaultSize))
    {
        CLog::Log("parameters", kLogError, "PerformParamEdit ", id, " (", descriptor.mName,
                  "): value of the wrong kind or too long, refused");
        if (gesture)
            endEdit(id);
        return false;
    }

    // Only an edit that is applied is a step. Edits made for a hardware controller are the
    // device's state, not the user's history; bulk writes are not steps either.
    if (t != ChangeSource::kStateRestore && t != ChangeSource::kPresetLoad && t != ChangeSource::kMacroMapping
        && mHardwareEditDepth == 0)
        RecordParameterChange(t, id, value, false);
    else if (t != ChangeSource::kInfoChange)
        KeepRunningPresetValue(id, value);

    // The first host edit claims the mark and clears it at the end of this method. A host edit of
    // another parameter made in the meantime finds it taken and leaves it alone.
    if (t == ChangeSource::kHost && !IsInternalParamId(id) && mParamIdAutomation == -1)
    {
        CLog::Log("parameters", kLogInfo, "Set mParamIdAutomation to ", id);
        mParamIdAutomation = static_cast<int32_t>(id);
    }

    // Preset marking: the preset manager keeps the modified mark; the mappings' own rebuild
    // after a preset marks nothing.
    ParamMappingMgr* mappings = GetParamMappingMgr();
    // Must run before the value is stored, since it compares the new value with the old. A host
    // edit marks the preset even when the value is unchanged; any other source needs a real
    // difference.
    if (GetPresetManager() != nullptr && !IsBulkType(t) && mHardwareEditDepth == 0
        && (descriptor.mFlags & 0x7u) != 0 && !descriptor.HasFlag(ParamFlags::kNotSetModified) && !IsPresetLoading()
        && !IsAnySlotBusy() && !mStartupMapping && (mappings == nullptr || !mappings->IsInPresetLoaded())
        && (t == ChangeSource::kHost || parameter->GetValue() != value)
        && (t != ChangeSource::kEngineOutput || descriptor.mUpdatePresetChangeFromEngine))
        NotifyPresetParamModified(id, slot, descriptor.mProcessorInstance);

    // Store and notify.
    if (t == ChangeSource::kInfoChange)
        parameter->NotifyListeners(value, t);
    else
        parameter->SetValueAndNotify(value, t, t != ChangeSource::kStateRestore && t != ChangeSource::kPresetLoad);

    // A part's tab button held on the hardware turns the edit into a transfer toggle.
    const ParamValue current = parameter->GetValue();
    // The edits below work with the value read back from the parameter. After an information
    // change that is still the old value, since nothing was stored. With tab button 0 held, both
    // the transfer toggle and the dependent edits are skipped.
    if (mappings == nullptr || !mappings->IsTabButtonHeld(0))
    {
        // A held button of part 1 or 2 replaces the dependent edits; the two never happen for the
        // same change.
        if (mappings != nullptr && (mappings->IsTabButtonHeld(1) || mappings->IsTabButtonHeld(2)))
            ToggleSlotTransferOnEdit(id, current.IsFloat() ? current.GetFloat() : 0.0f);
        else if (current.IsFloat())
            for (const auto& [dependentId, dependentValue] : GetDependentParamChanges(id, current))
                SetParamValue(t, dependentId, ParamValue(dependentValue));
    }

    // All sounds off when the designated slot-0 parameter is edited in the editor.
    if (t >= 11 && id == GetReservedInternalParamId(kReservedInternalMidiChannel, 0).value_or(kNoParamId))
    {
        // An instrument without the parameter skips the whole block, including the loop over the
        // notes.
        const auto [index, found] = FindParamIndexByName(mSlots[0].mInstrumentKey, "VST3_CtrlAllSoundsOff");
        if (found)
        {
            const uint32_t allSoundsOff = MakeVstParamId(0, static_cast<uint32_t>(index));
            // Sent as a pulse, on and straight off again, so the parameter rests at 0 and the next
            // request is a change once more. The loop then addresses notes 0 to 127 one by one.
            SetParamValue(ChangeSource::kShell, allSoundsOff, ParamValue(1.0f));
            SetParamValue(ChangeSource::kShell, allSoundsOff, ParamValue(0.0f));
            for (uint32_t note = 0; note < 128; ++note)
                PlayKeyboardNote(note, false, false);
        }
    }

    // Passes on the stored value, not the argument, so the mappings work from what the parameter
    // now holds.
    if (mappings != nullptr && descriptor.mMappingRoles != 0 && PropagatesToMappings(t))
        PropagateToMappings(t, id, current, descriptor, slot, *mappings);

    bool result = true;
    if (t == ChangeSource::kInfoChange)
    {
        // An information change has told the listeners but stored nothing, so it is neither sent
        // nor saved, and the caller gets false.
        result = false;
    }
    else
    {
        // Chooses the sources whose edits travel on. An edit from any other source is stored and
        // announced to listeners but goes to neither host nor processor, unless an exception below
        // applies.
        bool base = t >= 9 || t == ChangeSource::kShell;
        if (mHostFamily == kHostFamilyFLStudio && t == ChangeSource::kHostSetNormalized)
            base = true;
        // This host family drives pitch bend and the modulation wheel only through their
        // parameters: its own changes of them are echoed back.
        if (mHostFamily == kHostFamilyFLStudio && t == ChangeSource::kHost)
        {
            const ReservedParamTable& table = GetReservedParamTable(GetStagingMode() == 1);
            const auto pitchBend = table.GetVst3ControllerId(0, 0);
            const auto modWheel = table.GetVst3ControllerId(6, 0);
            if ((pitchBend && *pitchBend == id) || (modWheel && *modWheel == id))
                base = true;
        }
        // A sample path is sent whatever its source, and even before initialisation ends or during
        // termination, because those two conditions bind only the first half of the expression.
        const bool send = (base && IsInitialized() && !IsTerminating()) || descriptor.HasFlag(ParamFlags::kIsAudioSamplePath);
        // The size the editor's opening fits to the screen is no choice of the user's: the
        // next opening fits again, on whatever screen it has.
        const bool fittedSize = mSlots[0].mBuildingGui.load(std::memory_order_acquire)
                                && GetReservedParamId(kReservedGuiSize, 0) == id;
        // Engine output is included by name because a value the engine reports has to be saved
        // even when it is not sent back.
        if ((send || t == ChangeSource::kEngineOutput) && descriptor.HasFlag(ParamFlags::kSavedInPrefFile) && IsInitialized()
            && !fittedSize)
        {
            // A size edit that did not come from the fitting is the user's own choice, so the size
            // no longer counts as fitted.
            if (GetReservedParamId(kReservedGuiSize, 0) == id)
                mGuiSizeFitted = false;
            SaveParamToPreferences(slot, id);
        }
        if (send)
        {
            if (hostId)
            {
                // While the host automates one parameter, an edit of another is kept from
                // performEdit and reaches the processor directly, so the sound still follows it.
                if (mHostFamily == kHostFamilyProTools && mParamIdAutomation != -1
                    && mParamIdAutomation != static_cast<int32_t>(id))
                {
                    CLog::Log("parameters", kLogWarning, "dont performEdit ", id, " (", descriptor.mName,
                              ") during parameter ", mParamIdAutomation, " automation. Send directly to the processor.");
                    PushInternalParamData(id, current);
                }
                else if (IsPlainSingleSource(GetParamDescriptor(id)) && mappings != nullptr)
                {
                    // A mapped source: its macro carries the host automation.
                }
                else if (current.IsFloat() && Vst::ToHostNormalized(current.GetFloat()) == current.GetFloat())
                {
                    // A value outside [0, 1] (a helper's "no value" −1) is not the host's to
                    // record; it reads it through getParamNormalized.
                    mParamBeingSent = static_cast<int32_t>(id);
                    CLog::Log("parameters", kLogNotice, "[performEdit] ", id, " ", descriptor.mName);
                    // The id is marked only while this call runs, since a host may call back into
                    // the controller from within performEdit.
                    const tresult answer = performEdit(id, current.GetFloat());
                    mParamBeingSent = -1;
                    // A refusal by the host is logged and changes nothing else: the value stays
                    // stored and the edit still returns true. During the start-up mapping the
                    // message is left out.
                    if (answer != kResultOk && !mStartupMapping)
                        CLog::Log("message", kLogWarning, "could not send vst param perform edit : id ", id, " name ",
                                  descriptor.mName, " value ", current.GetFloat());
                }
            }
            else
            {
                bool push = true;
                // In a part's slot, a value that a mapping accounts for is not pushed for these
                // change types. Slot 0 and values without a mapping are pushed directly.
                if (t >= 11 && slot != 0 && mappings != nullptr)
                    push = !mappings->FindMappingForValue(id).has_value();
                if (push)
                {
                    const SlotRecord& record = mSlots[slot];
                    std::optional<float> forced;
                    // The first entry with this id wins. With a forced value of 0 and an edit to
                    // 0.7, the parameter and its listeners hold 0.7 while the processor receives
                    // 0.
                    for (const auto& pair : record.mForcedValues)
                        if (!forced && pair && pair->mId == id)
                            forced = pair->mValue;
                    PushInternalParamData(id, forced ? ParamValue(*forced) : current);
                }
            }
        }
    }

    if (gesture)
        endEdit(id);
    // Compared with the id so that a nested edit of another parameter does not end the mark early.
    if (t == ChangeSource::kHost && mParamIdAutomation == static_cast<int32_t>(id))
    {
        CLog::Log("parameters", kLogInfo, "Reset mParamIdAutomation to -1");
        mParamIdAutomation = -1;
    }
    return result;
}

void BaseController::PropagateToMappings(uint32_t changeType, uint32_t id, const ParamValue& value,
                                         const ParameterDescriptor& descriptor, uint32_t slot, ParamMappingMgr& mappings)
{
    const auto type = static_cast<int32_t>(changeType);
    const auto source = static_cast<int32_t>(id);
    // The roles are bits, so one parameter can pass through several of the branches below.
    const uint32_t roles = descriptor.mMappingRoles;
    if ((roles & kMappingFlagSource) != 0)
    {
        // A source with one mapping hands its value straight to that mapping; with any other
        // number it acts as a macro.
        if (descriptor.mNbMapping == 1)
            mappings.PropagateSourceValue(type, source, value);
        else
            mappings.SetMacroValue(source, value);
    }
    if ((roles & kMappingFlagCompanions) != 0)
        mappings.OnMappingParamEdited(type, source);
    if ((roles & (kMappingFlagBaseValue | kMappingFlagTotalValue)) != 0)
    {
        // A base or total value belongs to one mapping of a source: act on that mapping's target.
        int32_t target = -1;
        // The last argument separates slot 0 from the parts but not the parts from each other:
        // slots 1 and 2 both pass 1.
        const bool found = mappings.GetNthMappingTargetByName(descriptor.mMappableParam, target, descriptor.mMappingIndex,
                                                              slot > 0 ? 1 : 0);
        if (found && (roles & kMappingFlagBaseValue) != 0)
            mappings.RecomputeTarget(type, target, value);
        // A total is the finished value, so it is written to the target as an edit with the same
        // change source. A base value has to go through RecomputeTarget first.
        if (found && (roles & kMappingFlagTotalValue) != 0)
            SetParamValue(changeType, static_cast<uint32_t>(target), ParamValue(value));
    }
    if ((roles & kMappingFlagMacroName) != 0)
        mappings.OnMacroNameChanged(source);
}

bool BaseController::SetParamMappingMgr(std::unique_ptr<ParamMappingMgr> manager)
{
    // Installing a manager destroys the previous one, so it is allowed only before processing
    // starts. The argument is taken by value: on refusal the new manager is destroyed with it and
    // the current one stays.
    if (HasProcessingStarted())
    {
        CLog::Log("parameters", kLogError, "SetParamMappingMgr: refused once processing has started");
        return false;
    }
    mParamMappingMgr = std::move(manager);
    return true;
}

void BaseController::ToggleSlotTransferOnEdit(uint32_t paramId, float value)
{
    ParamMappingMgr* mappings = GetParamMappingMgr();
    if (mappings == nullptr)
        return;
    const ParameterDescriptor& descriptor = DescriptorOf(paramId);
    const bool part1 = mappings->IsTabButtonHeld(1);
    const bool part2 = mappings->IsTabButtonHeld(2);
    bool toggled = false;
    for (uint32_t part = 1; part <= 2; ++part)
    {
        if (!(part == 1 ? part1 : part2))
            continue;
        // The transfer switch is found by its name: for part 1 and a parameter named "Cutoff" it
        // is "SlotTransfer1_Cutoff". A parameter without such a switch is skipped.
        const std::string name = "SlotTransfer" + std::to_string(part) + "_" + descriptor.mName;
        const auto [transferId, found] = FindGlobalParamIdByName(mSlots[0].mInstrumentKey, 0, name);
        // One list for both parts: with both buttons held, only part 1's transfer toggles.
        if (!found || !mappings->AddToggledTransfer(paramId))
            continue;
        // Records that the held button served a combination with another control.
        mappings->SetPartTabComboUsed(true);
        // The incoming value is discarded; the parameter variable now carries the inverted switch,
        // 1 becoming 0 and 0 becoming 1, and the text below is chosen from it.
        value = 1.0f - GetParamNormalizedValue(transferId);
        SetParamValue(ChangeSource::kShell, transferId, ParamValue(value));
        toggled = true;
    }
    // Nothing is shown or spoken when no switch moved, for example while a knob keeps turning
    // after its transfer was already toggled.
    if (!toggled)
        return;
    const char* state = value != 1.0f ? "Off" : "On";
    const char* prefix = part1 && part2 ? "Part 1 & 2 : " : (part1 ? "Part 1 " : "Part 2 ");
    ShowHardwareText(descriptor.mDisplayName + ":\n" + prefix + state);
    AnnounceToScreenReader(descriptor.mDisplayName + prefix + state);
}

void BaseController::PushInternalParamData(uint32_t id, const ParamValue& value)
{
    if (mPlugInsManager == nullptr || mProcessDataManager == nullptr)
    {
        CLog::Log("parameters", kLogError, "Processor: could not process internal paramdata (id:", id, ", name:",
                  DescriptorOf(id).mName, ") PluginManager or ProcessDataMgr not initialized");
        return;
    }
    // A float is sent as the four bytes of the local variable, data as the value's own bytes.
    // GetData replaces the size in the second case. Neither pointer is meant to be used after this
    // method returns.
    uint32_t size = sizeof(float);
    float number = 0.0f;
    const void* bytes = &number;
    if (value.IsFloat())
        number = value.GetFloat();
    else
        bytes = value.GetData(size);
    // A failed push is logged and not repeated; the controller then holds a value the processor
    // did not get.
    if (!mProcessDataManager->PushParamDataToProcessorFromUIThread(id, bytes, size))
        CLog::Log("parameters", kLogError, "Processor: could not process internal paramdata (id:", id, ", name:",
                  DescriptorOf(id).mName, ")");
}

//==============================================================================
// Gestures

uint32_t BaseController::GetGestureParamId(uint32_t id) const
{
    // -1 means that no other parameter was found. The wider type keeps it distinct from every
    // 32-bit id. The checks below run in order and a later hit replaces an earlier one.
    int64_t result = -1;
    uint32_t considered = id;
    if (ParamMappingMgr* mappings = GetParamMappingMgr())
    {
        const ParameterDescriptor& descriptor = DescriptorOf(id);
        // Matches PerformParamEdit, which does not call performEdit for such a source: the gesture
        // has to open on the parameter that carries the automation.
        if (IsPlainSingleSource(GetParamDescriptor(id)))
            if (const auto source = mappings->GetNthMappingSource(id, 0))
                result = *source;
        if ((descriptor.mMappingRoles & kMappingFlagGestureCompanions) != 0)
        {
            // An envelope or range parameter opens the gesture of the target it shapes.
            int32_t target = -1;
            // With the internal bit removed, ids from kParamIdsPerSlot upwards lie beyond slot 0.
            const bool abovePart0 = (id & ~kInternalParamIdBit) >= kParamIdsPerSlot;
            if (mappings->GetNthMappingTargetByName(descriptor.mMappableParam, target, descriptor.mMappingIndex,
                                                    abovePart0 ? 1 : 0))
            {
                result = target;
                // The next check must look at the target, not at the envelope or range parameter:
                // if the target lies in a part, the mapping that drives it takes over the gesture.
                considered = static_cast<uint32_t>(target);
            }
        }
        if ((considered & ~kInternalParamIdBit) >= kParamIdsPerSlot)
            if (const auto entry = mappings->FindMappingForValue(considered))
                result = *entry;
    }
    return result == -1 ? considered : static_cast<uint32_t>(result);
}

void BaseController::BeginParamEdit(uint32_t changeSource, uint32_t id)
{
    // EndParamEdit works the id out again by itself, so the mapping has to stay the same between
    // begin and end for both to reach the same gesture.
    const uint32_t gestureId = GetGestureParamId(id);
    BeginEdit(gestureId);
    // Added on every begin, even when BeginEdit found the gesture already open, and removed once
    // per end, so nested begins stay balanced.
    mEditsInProgress.push_back(gestureId);
    if (ShouldRecordUndo(changeSource, gestureId))
    {
        // Notes whether this gesture started the transaction or joined one already open;
        // EndParamEdit treats the two differently.
        if (!mUndoSystem.IsInTransaction())
            mGestureOpenedTransaction = true;
        mUndoSystem.BeginParamEdit(gestureId);
    }
}

void BaseController::EndParamEdit(uint32_t changeSource, uint32_t id)
{
    const uint32_t gestureId = GetGestureParamId(id);
    EndEdit(gestureId);
    if (const auto open = std::find(mEditsInProgress.begin(), mEditsInProgress.end(), gestureId);
        open != mEditsInProgress.end())
        mEditsInProgress.erase(open);
    if (ShouldRecordUndo(changeSource, gestureId))
    {
        mUndoSystem.EndParamEdit(gestureId);
        // A gesture that joined an existing transaction refreshes the merge window before the
        // transaction is closed; one that opened its own does not.
        if (!mGestureOpenedTransaction)
            mUndoSystem.TouchMergeWindow();
        mGestureOpenedTransaction = false;
        mUndoSystem.CloseTransaction();
    }
}

void BaseController::BeginEdit(uint32_t changeSource, uint32_t id)
{
    // This overload adds the redirection to the mapped parameter and the undo bookkeeping. The one
    // with a single argument deals only with the host.
    BeginParamEdit(changeSource, id);
}

void BaseController::EndEdit(uint32_t changeSource, uint32_t id)
{
    EndParamEdit(changeSource, id);
}

bool BaseController::BeginEdit(uint32_t id)
{
    // Internal ids and ids above 999999 get no gesture in the host; the caller sees false.
    if (IsInternalParamId(id) || id > 999999u)
        return false;
    // A second begin for an open gesture is not passed on, so the host sees a single beginEdit
    // until the end arrives.
    if (std::find(mOpenGestures.begin(), mOpenGestures.end(), id) != mOpenGestures.end())
        return false;
    if (mEditedParamId != -1)
        CLog::Log("parameters", kLogError, "[BeginEdit] Currently editing param ", mEditedParamId,
                  " while receiving another param ", id);
    // Holds the most recent open gesture. After begin 5 and begin 9 it is 9; ending 9 brings back
    // 5, and ending 5 leaves -1.
    mEditedParamId = static_cast<int32_t>(id);
    mOpenGestures.push_back(id);
    CLog::Log("parameters", kLogNotice, "[BeginEdit] ", id);
    beginEdit(id);
    return true;
}

bool BaseController::EndEdit(uint32_t id)
{
    if (IsInternalParamId(id) || id > 999999u)
        return false;
    // An end with nothing open is ignored, so a repeated end does not reach the host.
    if (mOpenGestures.empty())
        return false;
    const auto open = std::find(mOpenGestures.begin(), mOpenGestures.end(), id);
    if (open == mOpenGestures.end())
        CLog::Log("parameters", kLogError, "[EndEdit] Trying to end parameter ", id, " while the edited parameter is ",
                  mEditedParamId);
    else
        mOpenGestures.erase(open);
    CLog::Log("parameters", kLogNotice, "[EndEdit] ", id);
    endEdit(id);
    // A gesture begun alongside stays open in the host until its own end arrives.
    mEditedParamId = mOpenGestures.empty() ? -1 : static_cast<int32_t>(mOpenGestures.back());
    return true;
}

//==============================================================================
// Relative changes

void BaseController::ApplyRelativeParamChange(uint32_t id, EncoderSteps delta)
{
    if (id == kNoParamId)
        return;
    // The factor is 1/127: one encoder step moves a continuous parameter by one step of a 7-bit
    // controller.
    float step = (static_cast<float>(delta.mSteps) + delta.mFraction) * 0.007874016f;
    const int nbItems = DescriptorOf(id).GetNbItems();
    if (nbItems > 0)
    {
        // In a list, 1/127 would often be too little to reach the next item, so a turn moves by at
        // least one item's share. With 4 items, one step up gives 0.25 instead of 0.0079, while 40
        // steps keep their larger 0.315.
        const float unit = (delta.mSteps > 0 ? 1.0f : -1.0f) / static_cast<float>(nbItems);
        step = delta.mSteps > 0 ? std::max(step, unit) : std::min(step, unit);
    }
    const float current = GetParamNormalizedValue(id);
    // A negative value means that there is none, so there is nothing to move from.
    if (current < 0.0f)
        return;
    // Turning on at either end of the range stays there; the value does not wrap around.
    SetParamValue(ChangeSource::kShell, id, ParamValue(std::clamp(current + step, 0.0f, 1.0f)));
}

BaseController::EncoderSteps BaseController::ControllerValueToSteps(uint32_t id, float value)
{
    const std::string& controller = GetCurrentControllerName();
    if (controller == "Generic MIDI Controller" || controller == "Generic 9 Knobs" || controller == "Generic 9 Knobs + 9 Faders")
    {
        // Absolute knobs: the direction of travel since the last value is one step.
        static std::mutex lastValuesMutex;
        static std::map<uint32_t, float> lastValues;
        // Function statics are shared by all controllers in the process, so both the map and its
        // lock serve every instance.
        std::lock_guard<std::mutex> lock(lastValuesMutex);
        const auto found = lastValues.find(id);
        // The first value has nothing to be compared with, so it is remembered and gives no step.
        // If 0.40 comes first, a following 0.45 gives +1 and then 0.44 gives -1.
        if (found == lastValues.end())
        {
            lastValues.emplace(id, value);
            return {};
        }
        // An equal value still counts as a turn, as from a knob at its stop: 1.0 repeated gives +1
        // and 0.0 repeated gives -1, with 0.5 as the dividing line.
        int32_t steps = 0;
        if (value > found->second)
            steps = 1;
        else if (value < found->second)
            steps = -1;
        else
            steps = value > 0.5f ? 1 : -1;
        found->second = value;
        return { steps, 0.0f };
    }
    // Relative encoders centred on 64.
    constexpr float kCentre = 64.0f / 127.0f;
    // The centre means no movement, and zero is ignored as well; neither writes the parameter.
    if (value == kCentre || value == 0.0f)
        return {};
    // The distance from 64 is the turn: 66/127 gives 66 and so +2, 62/127 gives -2.
    // ScaleEncoderSteps then reduces either to a single step.
    const auto ticks = static_cast<int32_t>(std::lround(value * 127.0f));
    // Puts the parameter back at the centre, 64/127, so that the next turn is measured from rest
    // and registers as a change again.
    SetParamValue(ChangeSource::kShell, id, ParamValue(0.503937f));
    return ScaleEncoderSteps(ticks - 64);
}

BaseController::EncoderSteps BaseController::ScaleEncoderSteps(int32_t steps)
{
    // However fast the turn, one message counts as one tick; only the direction is kept.
    const int32_t clamped = std::clamp(steps, -1, 1);
    if (GetCurrentControllerName() != "Quillo mkII")
        return { clamped, 0.0f };
    // This encoder sends five ticks per detent: accumulate fifths, drop them on a turn-back.
    if ((mEncoderAccumulator > 0.0f && clamped < 0) || (!(mEncoderAccumulator >= 0.0f) && clamped > 0))
        mEncoderAccumulator = 0.0f;
    // Five ticks the same way make one step: 0.2, 0.4, 0.6, 0.8, 1.0. Three ticks right and then
    // one left give -0.2, not 0.4, because the turn-back cleared the sum.
    mEncoderAccumulator += static_cast<float>(clamped) * 0.2f;
    // 0.2 has no exact float form, so the sum of five may fall just short of 1; the small
    // tolerance lets the fifth tick through.
    if (mEncoderAccumulator >= 1.0f - 1e-6f || mEncoderAccumulator <= -1.0f + 1e-6f)
    {
        const auto result = static_cast<int32_t>(std::lround(mEncoderAccumulator));
        mEncoderAccumulator = 0.0f;
        return { result, 0.0f };
    }
    // Ticks that do not yet complete a step return the empty step, which the browsing methods
    // drop.
    return {};
}

float BaseController::ToggleValueForController(uint32_t id, float value)
{
    constexpr int32_t kHostNumberBitwig = 10;
    // The raw host number, not the family: family 10 is another host.
    if (GetCurrentControllerName() != "Orvane" || ContentLoading::QueryHostType() != kHostNumberBitwig)
        return value;
    static std::mutex togglesMutex;
    static std::map<uint32_t, float> toggles;
    std::lock_guard<std::mutex> lock(togglesMutex);
    // A new id starts at 0, so its first call returns 1, the next 0, and so on. The received value
    // plays no part once this point is reached. As in ControllerValueToSteps, the map is shared by
    // the whole process.
    float& state = toggles[id];
    state = state == 0.0f ? 1.0f : 0.0f;
    return state;
}

//==============================================================================
// Work for the message thread

void BaseController::PostControllerMessage(int32_t kind, int32_t argument, const ParamValue& value)
{
    if (kind == BaseControllerMessageListener::kNotifyPendingSlots)
    {
        // Goes straight to the notification request, without the message listener, so it also
        // works before that exists. The argument is the slot, and the value is unused.
        RequestFullNotification(static_cast<uint32_t>(argument));
        return;
    }
    if (mMessageListener == nullptr)
        return;
    // On the message thread the work is done before this call returns, ahead of messages still
    // waiting in the queue. From other threads it joins the queue. Both paths pass -1 as the
    // unused second argument.
    if (IsMessageThread())
        mMessageListener->Handle(kind, argument, -1, value);
    else
        mMessageListener->Post(kind, argument, -1, value);
}

} // namespace Corvell::WrapperLib

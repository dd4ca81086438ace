// Parameter creation, action loading, lookups, preferences and the controller's own reserved parameters.

#include "wrapperlib/src/VST3/BaseController.h"

#include "basictools/log/CLog.h"
#include "basictools/perf/CTiming.h"
#include "basictools/resources/Resources.h"
#include "basictools/stlutils/CException.h"
#include "basictools/xml_tools/xml_tools.h"
#include "jucecorvelllib/src/Utils/BasicShared.h"
#include "wrapperlib/src/CorvellProcessor/ProcessDataManager.h"
#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/Params/ParameterFlags.h"
#include "wrapperlib/src/Params/ParameterNotifier.h"
#include "wrapperlib/src/VST3/BaseControllerActions.h"
#include "wrapperlib/src/VST3/BaseControllerGuard.h"
#include "wrapperlib/src/VST3/BaseControllerMessageListener.h"
#include "wrapperlib/src/VST3/BaseControllerReservedParams.h"
#include "wrapperlib/src/VST3/DiscreteIndex.h"
#include "wrapperlib/src/actions/ActionFileParsingHelper.h"
#include "wrapperlib/src/actions/LocalPresetReseter.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace Corvell::WrapperLib
{

using namespace Steinberg;

//==============================================================================
// Parameter creation

bool BaseController::AddParameters(const SlotLookup& lookup, ReservedParamTables& tables, int32_t instrumentKey)
{
    // Rebuilds one slot from its instrument's descriptors: old parameters go first, then the
    // internal ones are created, then the VST ones, and the reserved tables are bound last. A key
    // of 0 means no instrument, so the slot ends up empty and is bound to key 0.
    SlotRecord& record = *lookup.mSlot;
    const uint32_t slot = lookup.mSlotId;
    // Asking again for the instrument the slot already holds is a no-op that keeps current values,
    // the list version and the tables. The check needs at least one internal parameter, so an
    // instrument without any is rebuilt on each call.
    if (instrumentKey != 0 && record.mInstrumentKey == instrumentKey && !record.mInternalParameters.empty())
        return true;

    // The notifier drops its state for this slot while the old parameters still exist. Slot 0 is
    // left out of this step.
    if (slot != 0)
        mParameterNotifier->ClearSlot(slot, lookup.mStaging);

    // Bound parameter sets made before this call no longer hold.
    ++mParamListVersion;
    // The vector owns its parameters, so clearing it destroys them, and raw pointers taken from
    // this slot earlier dangle from here on.
    record.mInternalParameters.clear();
    InstrumentParamDesc* descriptors = instrumentKey != 0 ? FindInstrumentParamDesc(instrumentKey) : nullptr;

    if (descriptors != nullptr)
    {
        CTiming timing("Add internal params", kLogDebug, "timing");
        record.mInternalParameters.reserve(descriptors->mInternalParamDescriptors.size());
        for (uint32_t i = 0; i < descriptors->mInternalParamDescriptors.size(); ++i)
        {
            const ParameterDescriptor& descriptor = descriptors->mInternalParamDescriptors[i];
            // The position in the descriptor list becomes the index part of the id, so reordering
            // descriptors changes which id a parameter answers to. The notifier is passed as a
            // non-owning pointer.
            record.mInternalParameters.push_back(
                std::make_unique<InternalParam>(MakeInternalParamId(slot, i), descriptor, mParameterNotifier.get()));
        }
    }

    // VST parameters of slot 0 live in the controller's own parameters container, while those of
    // the other slots stay in their record. Clearing and adding must both follow this split.
    if (slot == 0)
        parameters.removeAll();
    else
        record.mVstParameters.clear();

    if (descriptors != nullptr)
    {
        CTiming timing("Add vst params", kLogDebug, "timing");
        if (slot != 0)
            record.mVstParameters.reserve(descriptors->mVstParamDescriptors.size());
        for (uint32_t i = 0; i < descriptors->mVstParamDescriptors.size(); ++i)
        {
            const ParameterDescriptor& descriptor = descriptors->mVstParamDescriptors[i];
            // A default that is not a float is only logged; the parameter is still created, which
            // keeps the ids of the following ones in step with their descriptors.
            if (!descriptor.mDefaultValue.IsFloat())
                CLog::LogError("internal", "GetFloat called on a ParamValue containing data.");
            auto parameter = std::make_unique<VstParam>(MakeVstParamId(slot, i), descriptor, mParameterNotifier.get());
            if (slot == 0)
                parameters.addParameter(parameter.release()); // the container owns it from here
            else
                record.mVstParameters.push_back(std::move(parameter));
        }
    }

    tables.Bind(slot, instrumentKey);
    record.mInstrumentKey = instrumentKey;
    // The second increment also outdates a set bound while the lists were half built. A full
    // rebuild therefore moves the version by 2, and readers should test for a difference, not for
    // the next number.
    ++mParamListVersion;
    return true;
}

//==============================================================================
// Actions

ActionEnvironment BaseController::MakeActionEnvironment(const SlotLookup& lookup, JuceCorvellLib::BasicShared& constants)
{
    ActionEnvironment environment;
    const uint32_t slot = lookup.mSlotId;
    const int32_t instrumentKey = lookup.mSlot->mInstrumentKey;
    // Key and slot are captured by value, so the resolver does not depend on the lookup staying
    // alive. It keeps the instrument of this moment: after the slot changes instrument, a new
    // environment is needed for names to resolve against the new one.
    environment.mResolver = [instrumentKey, slot](const std::string& name) {
        const auto [id, found] = FindGlobalParamIdByName(instrumentKey, slot, name);
        return found ? id : kNoParamId;
    };
    environment.mParamManager = this;
    environment.mController = this;
    // Only the address is stored, so the constants must outlive the environment.
    // LoadParameterActions ensures this by declaring them first in the same scope.
    environment.mConstants = &constants;
    environment.mSlot = slot;
    environment.mInstrumentKey = instrumentKey;
    return environment;
}

// Slot 0 reads the controller's own actions file; another slot looks for a file named after its
// instrument, so "Piano" gives "Piano_actions.xml". Parse errors are logged with the path and then
// rethrown, so the caller has to handle them.
void BaseController::LoadParameterActions(const SlotLookup& lookup, const std::string& instrumentName)
{
    SlotRecord& record = *lookup.mSlot;
    std::string path;
    if (lookup.mSlotId == 0)
    {
        path = mActionsXML;
    }
    else
    {
        // The old actions are dropped before the search, so an instrument without an actions file
        // does not keep those of the previous one.
        record.mActions = SlotActions();
        std::string folder;
        const std::string name = instrumentName + "_actions.xml";
        // The folder and name are joined without a separator, so the folder has to come back with
        // its trailing one.
        if (Resources::GetInstance()->FindFile(name, folder, false))
            path = folder + name;
    }
    // Having no actions file is a normal case, not an error. The missing samples pass at the end
    // is skipped too.
    if (path.empty())
        return;

    try
    {
        xml_tools::Document document;
        std::string text;
        // This throw lands in the handlers below, so a file that fails to load is logged with its
        // path like any other parse error.
        if (!xml_tools::LoadDocument(path, document, text))
            CORVELL_THROW("Node (rootnode) required not defined ");
        JuceCorvellLib::XmlNode& root = RequireRootNode(document);

        // Actions that read files of their own find them beside the actions file.
        ActionsFileConstants constants(path);
        const ActionEnvironment environment = MakeActionEnvironment(lookup, constants);
        ActionsBuilder builder;
        // The creators are registered before BuildFileActions, which is the call that turns the
        // file's nodes into actions.
        builder.RegisterCreator("param_forcer", ActionDestination::kActionList, &ParamForcer::Create);
        builder.RegisterCreator("proxy_param", ActionDestination::kActionList, &ProxyParam::Create);
        builder.SetProductCreator([this](const ActionCreatorContext& context) { return CreateProductAction(context); });
        builder.BuildFileActions(path, root, environment, record.mActions);
    }
    catch (const std::exception& error)
    {
        CLog::LogError("description", "[XML] Error on parse file ", path, " : ", error.what());
        throw;
    }
    catch (...)
    {
        CLog::LogError("description", "[XML] Error on parse file ", path);
        throw;
    }
    // An editor already open also lists what a new samples manager misses.
    GuardHostCallVoid("CollectMissingSamples", [this, &record] { CollectMissingSamplesInEditor(record.mActions); });
}

//==============================================================================
// Lookups

const ParameterDescriptor& BaseController::DescriptorOf(uint32_t id) const noexcept
{
    // Describes the id by the instrument in the live slot record. The slot is range checked before
    // it indexes mSlots, and a bad id or a slot without descriptors yields the fallback, so
    // callers get a usable reference without a null check.
    const uint32_t slot = GetSlotFromParamId(id);
    if (id == kNoParamId || slot >= kNbSlots)
        return mFallbackDescriptor;
    InstrumentParamDesc* descriptors = FindInstrumentParamDesc(mSlots[slot].mInstrumentKey);
    if (descriptors == nullptr)
        return mFallbackDescriptor;
    return descriptors->GetDescriptor(GetIndexInSlot(id));
}

const ParameterDescriptor& BaseController::GetParamDescriptor(uint32_t id) const
{
    // The instrument of the caller's set: the preset loader describes the slot it prepares.
    const uint32_t slot = GetSlotFromParamId(id);
    if (id == kNoParamId || slot >= kNbSlots)
        return mFallbackDescriptor;
    // DescriptorOf reads the key from the live record instead, so the two can describe the same id
    // differently while a caller works on a set with another instrument.
    InstrumentParamDesc* descriptors = FindInstrumentParamDesc(GetSlotKeyInCallerSet(slot));
    if (descriptors == nullptr)
        return mFallbackDescriptor;
    return descriptors->GetDescriptor(GetIndexInSlot(id));
}

std::optional<uint32_t> BaseController::GetReservedParamId(uint32_t index, uint32_t slot) const
{
    return GetLookupReservedTable().GetReservedId(index, slot);
}

std::optional<uint32_t> BaseController::GetReservedVstParamId(uint32_t index, uint32_t slot) const
{
    return GetLookupReservedTable().GetVstId(index, slot);
}

std::optional<uint32_t> BaseController::GetReservedInternalParamId(uint32_t index, uint32_t slot) const
{
    return GetLookupReservedTable().GetInternalId(index, slot);
}

//==============================================================================
// Values

float BaseController::GetParamFloat(uint32_t id, bool* outChanged) const
{
    // Returns -1 for a bad id, a missing parameter or a value holding data. A stored -1 looks the
    // same, so use GetParamFloatValue where the difference matters. On failure outChanged is not
    // written, so the caller should initialise it.
    const uint32_t slot = GetSlotFromParamId(id);
    if (id == kNoParamId || slot >= kNbSlots)
        return -1.0f;
    auto* self = const_cast<BaseController*>(this);
    const BaseParameter* parameter = self->FindParamInSlot(id, self->GetSlotLookup(slot));
    if (parameter == nullptr || !parameter->GetValue().IsFloat())
        return -1.0f;
    if (outChanged != nullptr)
        *outChanged = parameter->HasChanged();
    return parameter->GetValue().GetFloat();
}

int32_t BaseController::GetPresetLoadingParamId(int table, uint32_t slot) const noexcept
{
    // Only 1 selects the staging table; any other number means the live one. The caller names the
    // table here instead of relying on GetLookupReservedTable.
    const ReservedParamTables& tables = table == 1 ? mStagingReserved : mLiveReserved;
    const auto id = tables.GetReservedId(kReservedPresetLoading, slot);
    return id ? static_cast<int32_t>(*id) : -1;
}

std::optional<float> BaseController::GetParamFloatValue(uint32_t globalId, const SlotParameterSet& set) const
{
    // Only the index part of the id is used, so the set passed in decides which slot is read. An
    // id from another slot would read the same index in this set.
    const BaseParameter* parameter = set.Find(GetIndexInSlot(globalId));
    if (parameter == nullptr || !parameter->GetValue().IsFloat())
        return std::nullopt;
    return parameter->GetValue().GetFloat();
}

ParamDataView BaseController::GetParamData(uint32_t globalId) const
{
    ParamDataView view;
    const uint32_t slot = GetSlotFromParamId(globalId);
    if (globalId == kNoParamId || slot >= kNbSlots || !IsInternalParamId(globalId))
        return view;
    // Removes the internal flag and the slot's base to get the vector index. If a slot had 1000
    // ids, internal id 2005 in slot 2 would give 2005 - 2000 = 5.
    const uint32_t index = (globalId & ~kInternalParamIdBit) - slot * kParamIdsPerSlot;
    const auto& internals = mSlots[slot].mInternalParameters;
    if (index >= internals.size())
        return view;
    uint32_t size = 0;
    // No bytes are copied here: the view takes the pointer the value hands back, so it must not be
    // used after the parameter is changed or destroyed. The failure paths above return the view as
    // constructed.
    view.mData = internals[index]->GetValue().GetData(size);
    view.mSize = size;
    return view;
}

bool BaseController::ReadsBackUnsavedParams(uint32_t) const noexcept
{
    return false;
}

const SlotParamOverrides* BaseController::GetSlotParamOverrides(uint32_t slot) const noexcept
{
    return slot < kNbSlots ? &mSlotOverrides[slot] : nullptr;
}

//==============================================================================
// Descriptor-level setters

void BaseController::SetParamName(uint32_t id, const std::string& name)
{
    const uint32_t slot = GetSlotFromParamId(id);
    if (id == kNoParamId || slot >= kNbSlots)
        return;
    BaseParameter* parameter = FindParamInSlot(id, GetSlotLookup(slot));
    // An unchanged name stops here, which spares the host a needless restart call.
    if (parameter == nullptr || parameter->GetName() == name)
        return;
    // An empty name restores the one in the descriptor.
    parameter->SetName(name.empty() ? DescriptorOf(id).mName : name);
    // The host is told only about VST parameters of slot 0, and only once the controller is
    // initialized. Names in other slots change without a host call.
    if (IsInitialized() && !IsInternalParamId(id) && slot == 0)
        RestartHostComponent(Vst::kParamTitlesChanged);
}

void BaseController::SetParamDefaultValue(uint32_t id, float value)
{
    const uint32_t slot = GetSlotFromParamId(id);
    if (id == kNoParamId || slot >= kNbSlots)
        return;
    // Only the parameter is touched, not its descriptor. SaveParamToPreferences compares with the
    // descriptor's default, so this call does not alter what counts as unchanged there.
    if (BaseParameter* parameter = FindParamInSlot(id, GetSlotLookup(slot)))
        parameter->SetDefaultValue(value);
}

std::pair<BaseParameter*, ParameterDescriptor*> BaseController::FindParamAndDescriptor(uint32_t id)
{
    const uint32_t slot = GetSlotFromParamId(id);
    if (id == kNoParamId || slot >= kNbSlots)
        return { nullptr, nullptr };
    BaseParameter* parameter = FindParamInSlot(id, GetSlotLookup(slot));
    if (parameter == nullptr)
        return { nullptr, nullptr };
    InstrumentParamDesc* descriptors = FindInstrumentParamDesc(mSlots[slot].mInstrumentKey);
    // The parameter can be valid while the descriptor is null, so callers test the two separately.
    return { parameter, descriptors != nullptr ? &descriptors->GetDescriptor(GetIndexInSlot(id)) : nullptr };
}

void BaseController::SetParamUnits(uint32_t id, const std::string& unit)
{
    const auto [parameter, descriptor] = FindParamAndDescriptor(id);
    if (parameter == nullptr)
        return;
    parameter->SetUnit(unit);
    // Descriptors are found by instrument key alone, so the new unit is shared by the slots with
    // the same instrument and by parameters built from this descriptor later.
    if (descriptor != nullptr)
        descriptor->mUnit = unit;
}

//==============================================================================
// Preferences

bool BaseController::ApplySlotPreferences(uint32_t slot)
{
    // True here means there was nothing to apply. Slot 0 is let through even without an instrument
    // key.
    if (slot >= kNbSlots || (slot != 0 && mSlots[slot].mInstrumentKey == 0))
        return true;
    const SlotLookup lookup = GetSlotLookup(slot);
    const int32_t instrumentKey = mSlots[slot].mInstrumentKey;
    for (const Preferences::FloatPref& preference : mSlots[slot].mPreferences.mFloatPrefs)
    {
        const std::string& name = preference.mKey;
        const float value = preference.mValue;
        const auto [index, found] = FindParamIndexByName(instrumentKey, name);
        // A stored name this instrument does not know is skipped, but stays in the preferences.
        if (!found)
            continue;
        const uint32_t id = slot * kParamIdsPerSlot + static_cast<uint32_t>(index);
        const ParameterDescriptor& descriptor = DescriptorOf(id);
        // The descriptor has the last word: a stored entry is ignored if the parameter is not
        // flagged for the preference file or now holds another type.
        if (!descriptor.HasFlag(ParamFlags::kSavedInPrefFile) || !descriptor.mDefaultValue.IsFloat())
            continue;
        if (BaseParameter* parameter = FindParamInSlot(id, lookup))
        {
            // The flag is set before the notification, so whoever reacts to it already sees the
            // parameter as changed.
            parameter->SetChanged(true);
            parameter->SetValueAndNotify(ParamValue(value), ChangeSource::kPresetLoad, false);
            // The engine is given what the parameter now holds, not the number read from the
            // preferences.
            HandPreferenceToEngine(slot, id, descriptor, parameter->GetValue());
            if (id == GetReservedInternalParamId(kReservedInternalMidiChannel, 0).value_or(kNoParamId))
            {
                // A negative count would turn into a huge number when cast to size_t, so it is
                // raised to 0 first. The filter is refreshed here because it is a copy of this
                // parameter's value as an index.
                const int64_t count = std::max<int64_t>(parameter->GetNbValues(), 0);
                mMidiChannelFilter = static_cast<int32_t>(DiscreteIndex(static_cast<size_t>(count), value));
            }
        }
    }
    for (const Preferences::DataPref& preference : mSlots[slot].mPreferences.mDataPrefs)
    {
        const auto [index, found] = FindParamIndexByName(instrumentKey, preference.mKey);
        if (!found)
            continue;
        const uint32_t id = slot * kParamIdsPerSlot + static_cast<uint32_t>(index);
        const ParameterDescriptor& descriptor = DescriptorOf(id);
        if (!descriptor.HasFlag(ParamFlags::kSavedInPrefFile) || !descriptor.mDefaultValue.IsData())
            continue;
        // A fixed-size value keeps its size: a longer stored block would overrun it.
        const bool variableSize = descriptor.HasFlag(ParamFlags::kVariableSize);
        // With a fixed 16-byte default, a stored block of 20 bytes is skipped, one of 16 is used
        // as it is, and one of 10 is widened below.
        if (!variableSize && descriptor.mDefaultValue.GetSize() < preference.mData.size())
            continue;
        BaseParameter* parameter = FindParamInSlot(id, lookup);
        if (parameter == nullptr)
            continue;
        ParamValue value(preference.mData.data(), preference.mData.size());
        if (!variableSize && descriptor.mDefaultValue.GetSize() > preference.mData.size())
        {
            // The value is allocated at full size and the stored bytes go to its start. In the 10
            // of 16 case the last 6 bytes stay as ParamValue created them.
            value = ParamValue(nullptr, static_cast<size_t>(descriptor.mDefaultValue.GetSize()));
            std::copy(preference.mData.begin(), preference.mData.end(), static_cast<uint8_t*>(value.GetMutableData()));
        }
        parameter->SetChanged(true);
        parameter->SetValueAndNotify(value, ChangeSource::kPresetLoad, false);
        HandPreferenceToEngine(slot, id, descriptor, parameter->GetValue());
    }
    return true;
}

void BaseController::HandPreferenceToEngine(uint32_t slot, uint32_t id, const ParameterDescriptor& descriptor,
                                            const ParamValue& value)
{
    // Before initialize ends no edit reaches the engine by itself.
    if (slot == 0 && !IsInitialized() && descriptor.mEngineParamId != 0xFFFFFFFFu && mProcessDataManager != nullptr)
        PushInternalParamData(id, value);
}

bool BaseController::SaveParamToPreferences(uint32_t slot, std::optional<uint32_t> id)
{
    // With an id, that one parameter is stored even at its default. Without one, the instrument's
    // preference list is walked and unchanged defaults are left out.
    if (slot >= kNbSlots || (slot != 0 && mSlots[slot].mInstrumentKey == 0))
        return true;
    SlotRecord& record = mSlots[slot];
    const SlotLookup lookup = GetSlotLookup(slot);

    auto store = [&](uint32_t globalId, bool onlyWhenChanged) {
        // The descriptor comes from the slot inside the id, but the parameter and the preferences
        // come from the slot argument, so the two must agree.
        const ParameterDescriptor& descriptor = DescriptorOf(globalId);
        const BaseParameter* parameter = FindParamInSlot(globalId, lookup);
        if (parameter == nullptr)
            return;
        // A size fitted to a smaller screen leaves the user's own for a larger one.
        if (mGuiSizeFitted && slot == 0 && GetReservedParamId(kReservedGuiSize, 0) == globalId)
            return;
        const ParamValue& value = parameter->GetValue();
        // A default these preferences do not hold is no choice of this instance's: stored, it
        // would undo a value another instance saved meanwhile.
        if (onlyWhenChanged && value == descriptor.mDefaultValue && !record.mPreferences.Holds(descriptor.mName))
            return;
        if (value.IsFloat())
        {
            if (onlyWhenChanged && descriptor.HasFlag(ParamFlags::kOptimizeSave) && descriptor.mDefaultValue.IsFloat()
                && descriptor.mDefaultValue.GetFloat() == value.GetFloat())
                return;
            record.mPreferences.SetFloat(descriptor.mName, value.GetFloat());
        }
        else
        {
            uint32_t size = 0;
            const void* bytes = value.GetData(size);
            record.mPreferences.SetString(descriptor.mName, bytes, size);
        }
    };

    if (id)
    {
        store(*id, false);
    }
    else if (InstrumentParamDesc* descriptors = FindInstrumentParamDesc(record.mInstrumentKey))
    {
        for (int32_t index : descriptors->GetPrefFileList())
        {
            const auto local = static_cast<uint32_t>(index);
            // The listed indices carry the internal flag themselves, and it decides which kind of
            // global id is built.
            store(IsInternalParamId(local) ? MakeInternalParamId(slot, local) : MakeVstParamId(slot, local), true);
        }
    }
    // Save runs once after all values are stored, even if none were, and its result is what the
    // caller gets.
    return record.mPreferences.Save();
}

} // namespace Corvell::WrapperLib

// Services of the controller object: the presentation setters that parameter actions use,
// the internal-data getters of the engine side and the descriptor queries by name.

#include "wrapperlib/src/VST3/BaseController.h"

#include "wrapperlib/src/Params/InstrumentParamDesc.h"
#include "wrapperlib/src/Params/ParameterFlags.h"
#include "wrapperlib/src/Params/VstParam.h"

namespace Corvell::WrapperLib
{

namespace
{

/** The descriptor of a parameter found by name, or null. */
const ParameterDescriptor* FindDescriptorByName(const std::string& name, int32_t instrumentKey)
{
    // Goes from name to index and from index to descriptor. Null means either that the instrument
    // has no such name or that it has no descriptor table.
    const auto [index, found] = FindParamIndexByName(instrumentKey, name);
    if (!found)
        return nullptr;
    const InstrumentParamDesc* descriptors = FindInstrumentParamDesc(instrumentKey);
    return descriptors != nullptr ? &descriptors->GetDescriptor(static_cast<uint32_t>(index)) : nullptr;
}

bool QueryFlagByName(const std::string& name, int32_t instrumentKey, float* outDefault, uint32_t flag)
{
    const ParameterDescriptor* descriptor = FindDescriptorByName(name, instrumentKey);
    if (descriptor == nullptr)
        return false;
    // The default is written even when the flag turns out to be clear. It stays as the caller left
    // it for an unknown name or a default that is not a float, so callers should set it
    // beforehand.
    if (outDefault != nullptr && descriptor->mDefaultValue.IsFloat())
        *outDefault = descriptor->mDefaultValue.GetFloat();
    return descriptor->HasFlag(flag);
}

} // namespace

void BaseController::SetParamMapping(uint32_t id, const MappingTools::PotardMappingHolder& mapping)
{
    // The mapping is stored in two places, the parameter object and its descriptor, and both must
    // change together. A parameter that is not a VstParam has only the descriptor's copy.
    const auto [parameter, descriptor] = FindParamAndDescriptor(id);
    if (parameter == nullptr)
        return;
    if (auto* vstParameter = dynamic_cast<VstParam*>(parameter))
        vstParameter->SetMapping(mapping);
    if (descriptor != nullptr)
        descriptor->mMapping = mapping;
}

void BaseController::GetInternalParamData(uint32_t id, uint32_t& outKind, const void*& outData, bool& outChanged,
                                          bool& outBusy) const
{
    // Adds the busy state to the four-output overload, which fills in the rest.
    outBusy = IsBusy();
    GetInternalParamData(id, outKind, outData, outChanged);
}

void BaseController::GetInternalParamData(uint32_t id, uint32_t& outKind, const void*& outData, bool& outChanged) const
{
    // Cleared before the checks, so an id that is unknown, not internal or beyond the slot's
    // parameters gives kind 0, null data and no change.
    outKind = 0;
    outData = nullptr;
    outChanged = false;
    const uint32_t slot = GetSlotFromParamId(id);
    if (id == kNoParamId || !IsInternalParamId(id) || slot >= kNbSlots)
        return;
    // The internal bit is removed first, then the ids of the slots before this one. The internal
    // id for 2 * kParamIdsPerSlot + 5 lies in slot 2 and gives index 5.
    const uint32_t index = (id & ~kInternalParamIdBit) - slot * kParamIdsPerSlot;
    const auto& internals = mSlots[slot].mInternalParameters;
    if (index >= internals.size() || internals[index] == nullptr)
        return;
    const ParamValue& value = internals[index]->GetValue();
    uint32_t size = 0;
    outData = value.GetData(size);
    // A float reports kind 4; any other value reports its size in bytes, as GetData returned it.
    outKind = value.IsFloat() ? 4u : size;
    outChanged = internals[index]->HasChanged();
}

bool BaseController::IsParamNamedOptimizeSave(const std::string& name, int32_t instrumentKey, float& outDefault) const
{
    return QueryFlagByName(name, instrumentKey, &outDefault, ParamFlags::kOptimizeSave);
}

bool BaseController::IsParamNamedSavedInState(const std::string& name, int32_t instrumentKey, float& outDefault) const
{
    return QueryFlagByName(name, instrumentKey, &outDefault, ParamFlags::kSavedInState);
}

bool BaseController::IsParamNamedSavedInPreset(const std::string& name, int32_t instrumentKey, float& outDefault) const
{
    // Written out because QueryFlagByName tests a single flag. Here one flag must be set and
    // another clear: a parameter saved only after a user's macro change answers false, though its
    // default is still handed back.
    const ParameterDescriptor* descriptor = FindDescriptorByName(name, instrumentKey);
    if (descriptor == nullptr)
        return false;
    if (descriptor->mDefaultValue.IsFloat())
        outDefault = descriptor->mDefaultValue.GetFloat();
    return descriptor->HasFlag(ParamFlags::kSavedInPreset)
           && !descriptor->HasFlag(ParamFlags::kSavedInPresetIfUserChangeMacro);
}

bool BaseController::IsParamNamedResetOnLoad(const std::string& name, int32_t instrumentKey) const
{
    // Null because this query has no default to return.
    return QueryFlagByName(name, instrumentKey, nullptr, ParamFlags::kResetOnLoad);
}

} // namespace Corvell::WrapperLib

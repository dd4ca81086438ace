// What the second step of a preset load does around the slot swap: the values that survive
// the load move from the live into the staging slot before the swap, and the samples the new
// slot cannot find are reported after it.

#include "wrapperlib/src/VST3/BaseController.h"

#include "basictools/log/CLog.h"
#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/InstrumentParamDesc.h"
#include "wrapperlib/src/Samples/SamplesManager.h"
#include "wrapperlib/src/VST3/BaseControllerSamples.h"

#include "public.sdk/source/vst/vstparameters.h"

namespace Corvell::WrapperLib
{

namespace
{

/** The object of a descriptor index (bit 31 for internal ones) in one slot record; slot 0's
    host-visible objects live in the SDK container. Null when there is none. */
BaseParameter* FindByIndex(int32_t index, uint32_t slot, SlotRecord& record,
                           Steinberg::Vst::ParameterContainer& container)
{
    const auto raw = static_cast<uint32_t>(index);
    const uint32_t local = raw & ~kInternalParamIdBit;
    if ((raw & kInternalParamIdBit) != 0)
        return local < record.mInternalParameters.size() ? record.mInternalParameters[local].get() : nullptr;
    if (slot != 0)
        return local < record.mVstParameters.size() ? record.mVstParameters[local].get() : nullptr;
    if (local >= static_cast<uint32_t>(container.getParameterCount()))
        return nullptr;
    return AsVstParam(ParameterAt(container, static_cast<Steinberg::int32>(local)));
}

} // namespace

void BaseController::CarryOverSlotValues(uint32_t slot)
{
    if (slot >= kNbSlots)
        return;
    SlotRecord& live = mSlots[slot];
    SlotRecord& staging = mStagingSlots[slot];
    if (live.mInstrumentKey == 0 || live.mInstrumentKey != staging.mInstrumentKey)
        return;
    const InstrumentParamDesc* descriptors = FindInstrumentParamDesc(live.mInstrumentKey);
    if (descriptors == nullptr)
        return;

    const auto forEachPair = [&](const std::vector<int32_t>& indices, const auto& apply) {
        for (const int32_t index : indices)
        {
            BaseParameter* from = FindByIndex(index, slot, live, parameters);
            BaseParameter* to = FindByIndex(index, slot, staging, parameters);
            // Slot 0's host-visible objects are one container for both sets: nothing to carry.
            if (from != nullptr && to != nullptr && from != to)
                apply(*from, *to);
        }
    };
    const auto carry = [](BaseParameter& from, BaseParameter& to) {
        to.SetValueAndNotify(from.GetValue(), ChangeSource::kStateRestore, false);
        to.SetChanged(from.HasChanged());
    };

    // A value the preset only repeats must not count as a change of an optimized parameter.
    forEachPair(descriptors->GetOptimizedLoadList(), [](BaseParameter& from, BaseParameter& to) {
        if (!from.HasChanged() && from.GetValue() == to.GetValue())
            to.SetChanged(false);
    });
    forEachPair(descriptors->GetUnsavedList(), carry);
    // A restored state brings its own values of these.
    if (!IsRestoringState())
        forEachPair(descriptors->GetStateOnlyList(), carry);
}

void BaseController::CheckMissingSamples(SlotRecord& record)
{
    auto* manager = dynamic_cast<JuceCorvellLib::ISamplesManager*>(record.mActions.mSamplesManager.get());
    if (manager != nullptr)
        ReportSampleStatuses(*manager, true);
}

} // namespace Corvell::WrapperLib

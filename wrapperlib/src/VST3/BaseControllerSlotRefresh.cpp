// What a slot needs after its instrument changed: the polyphony limits of every slot and the
// current values of the parameters its actions watch.

#include "wrapperlib/src/VST3/BaseController.h"

#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/actions/PolyLimiter.h"

namespace Corvell::WrapperLib
{

namespace
{

// Bulk updates after a preset load.
constexpr uint32_t kPresetBulkSource = 4;

} // namespace

IParamAction* BaseController::GetSlotPolyLimiter(uint32_t slot) const noexcept
{
    if (slot >= kNbSlots)
        return nullptr;
    const auto& set = GetStagingMode() == 1 ? mStagingSlots : mSlots;
    // The slot's own file first, then one that another slot's file declared for it. Slot 0's
    // actions are read once, into the live set.
    if (IParamAction* own = set[slot].mActions.mPolyLimiter.get())
        return own;
    for (uint32_t other = 0; other < kNbSlots; ++other)
    {
        if (other == slot)
            continue;
        for (const auto& limiter : (other == 0 ? mSlots : set)[other].mActions.mOtherSlotLimiters)
            if (static_cast<const PolyLimiter&>(*limiter).GetSlot() == slot)
                return limiter.get();
    }
    return nullptr;
}

void BaseController::ApplySlotPolyLimits()
{
    // Two extra instruments share the voices: each limiter switches to its multi limits.
    const bool multi = SlotHasInstrument(1) && SlotHasInstrument(2);
    for (uint32_t slot = 0; slot < kNbSlots; ++slot)
        if (auto* limiter = dynamic_cast<PolyLimiter*>(GetSlotPolyLimiter(slot)))
            limiter->SetInstrument(static_cast<uint32_t>(GetSlotKeyInCallerSet(limiter->GetSlot())), multi ? 1 : 0);
}

void BaseController::NotifySlotActions(uint32_t slot)
{
    if (slot >= kNbSlots)
        return;
    SlotActions& actions = GetSlotDataView(slot).mSlot->mActions;
    const auto notify = [this](IParamAction& action) {
        for (const int32_t watched : action.GetWatchedParamIds())
        {
            float value = -1.0f;
            if (watched != -1)
            {
                const auto id = static_cast<uint32_t>(watched);
                const uint32_t owner = GetSlotFromParamId(id);
                if (owner < kNbSlots)
                    if (const BaseParameter* parameter = FindParamInSlot(id, GetSlotDataView(owner)))
                    {
                        const ParamValue current = parameter->GetValue();
                        if (current.IsFloat())
                            value = current.GetFloat();
                    }
            }
            action.ParamChangedNotification(static_cast<uint32_t>(watched), ParamValue(value), kPresetBulkSource);
        }
    };
    for (const auto& action : actions.mActions)
        if (action != nullptr)
            notify(*action);
    for (const auto& action : actions.mLinkedParams)
        if (action != nullptr)
            notify(*action);
}

} // namespace Corvell::WrapperLib

#include "wrapperlib/src/Macros/ParamMappingMgr.h"

#include <algorithm>

namespace Corvell::WrapperLib
{

ParamMappingMgr::ParamMappingMgr() noexcept = default;
ParamMappingMgr::~ParamMappingMgr() = default;

bool ParamMappingMgr::IsAssignModeOn(uint32_t slot) const noexcept
{
    return slot < kNbSlots && mAssignMode[slot].load(std::memory_order_acquire);
}

void ParamMappingMgr::SetAssignMode(uint32_t slot, bool on) noexcept
{
    if (slot < kNbSlots)
        mAssignMode[slot].store(on, std::memory_order_release);
}

bool ParamMappingMgr::IsAnyAssignModeOn() const noexcept
{
    for (uint32_t slot = 0; slot < kNbSlots; ++slot)
        if (IsAssignModeOn(slot))
            return true;
    return false;
}

void ParamMappingMgr::ApplyMappingsToBlock(uint32_t, float, std::vector<MappedValue>& out,
                                           std::vector<uint64_t>& scratch) const noexcept
{
    out.clear();
    scratch.clear();
}

std::optional<uint32_t> ParamMappingMgr::GetNthMappingSource(uint32_t, uint32_t) const noexcept
{
    return std::nullopt;
}

std::optional<uint32_t> ParamMappingMgr::FindMappingForValue(uint32_t) const noexcept
{
    return std::nullopt;
}

float ParamMappingMgr::GetMappedValueSum(uint32_t) const noexcept
{
    return 0.0f;
}

void ParamMappingMgr::ResizeBaseValues(size_t parameterCount)
{
    mBaseValues.resize(parameterCount, 0.0f);
}

//==============================================================================
// The edit path's calls: no mapping exists yet, so nothing is held, found or propagated.

bool ParamMappingMgr::IsTabButtonHeld(uint32_t) const noexcept
{
    return false;
}

bool ParamMappingMgr::AddToggledTransfer(uint32_t id)
{
    if (std::find(mToggledTransfers.begin(), mToggledTransfers.end(), id) != mToggledTransfers.end())
        return false;
    mToggledTransfers.push_back(id);
    return true;
}

bool ParamMappingMgr::IsInPresetLoaded() const noexcept
{
    return false;
}

void ParamMappingMgr::PropagateSourceValue(int32_t, int32_t, const ParamValue&) {}

void ParamMappingMgr::SetMacroValue(int32_t, const ParamValue&) {}

void ParamMappingMgr::OnMappingParamEdited(int32_t, int32_t) {}

void ParamMappingMgr::RecomputeTarget(int32_t, int32_t, const ParamValue&) {}

bool ParamMappingMgr::GetNthMappingTargetByName(const std::string&, int32_t& outTargetId, int32_t, int32_t) const
{
    outTargetId = -1;
    return false;
}

void ParamMappingMgr::OnMacroNameChanged(int32_t) {}

void ParamMappingMgr::OnPresetLoaded(int32_t, const std::function<void()>&) {}

} // namespace Corvell::WrapperLib

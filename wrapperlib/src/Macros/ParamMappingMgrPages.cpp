// Mapping pages and the contributions of a target (message thread).

#include "wrapperlib/src/Macros/ParamMappingMgr.h"

#include "basictools/log/CLog.h"
#include "wrapperlib/src/Macros/MappingChangeOrigin.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/IParamManager.h"
#include "wrapperlib/src/Params/ParamInterface.h"
#include "wrapperlib/src/Params/ParameterDescriptor.h"
#include "wrapperlib/src/VST3/BaseControllerReservedParams.h"

#include <algorithm>
#include <stdexcept>

namespace Corvell::WrapperLib
{

namespace
{
// Finds which mapping a source parameter owns, collects what acts on a target, and turns those
// contributions into values that are written back to parameters. Lookups by source work on the
// families of mLoadingSlot, while lookups by target scan the families of all slots and filter
// per-slot kinds by mCurrentSlot. FindMappingForValue fills the kind of list that
// GetMappedValueSum adds up and the two Update methods publish. A family keeps its ids in parallel
// lists, one index per mapping, with -1 for no parameter.
int32_t At(const std::vector<int32_t>& ids, size_t i)
{
    // The parallel lists may differ in length, so a position past the end reads as -1, the same as
    // an unused id.
    return i < ids.size() ? ids[i] : -1;
}
} // namespace

int32_t ParamMappingMgr::GetCurrentMappingPage(int32_t mappingType) const
{
    switch (mappingType)
    {
    case kMappingTypeOnePage:
        return 0;
    case kMappingTypePerInstrument:
        // at() throws for a slot outside the table, a negative one included since the cast makes
        // it huge; LoadCurrentSlot checks the range before it asks for a page.
        return mSlots.at(static_cast<size_t>(mLoadingSlot)).instrumentKey;
    case kMappingTypePerSlot:
        return mLoadingSlot;
    default:
        break;
    }
    const std::string text = "unknown param mapping type" + std::to_string(mappingType);
    CLog::Log("parameters", kLogError, "ParamMappingMgrPages.cpp:", __LINE__, " [GetCurrentMappingPage] ", text);
    throw std::out_of_range(text);
}

// Walks the ownerIds of the source's family to the source's nth entry, counted from 0: with owners
// {7, 9, 7}, source 7 and n = 1 give index 2. The outputs are written only once that entry is
// found, so a false result leaves the caller's values as they were. ref points into the slot's
// family state and is valid only while that state stays in place.
bool ParamMappingMgr::FindMappingSlot(int32_t sourceId, int32_t n, int32_t& mappingParamId,
                                      MappingContribution& contribution, MappingRef& ref)
{
    if (mLoadingSlot < 0 || mLoadingSlot >= static_cast<int32_t>(kNbSlots) || sourceId == -1 || n < 0)
        return false;
    const uint32_t sourceSlot = GetSlotFromParamId(static_cast<uint32_t>(sourceId));
    if (sourceSlot >= kNbSlots)
        return false;
    const auto entry = mSlots[sourceSlot].mappableParams.find(sourceId);
    if (entry == mSlots[sourceSlot].mappableParams.end() || n >= entry->second.nbMapping
        || entry->second.family == nullptr)
        return false;
    // The source is described in its own slot, but its mappings come from the loading slot's
    // family of the same name, so the answer can change with mLoadingSlot.
    auto& families = mSlots[static_cast<size_t>(mLoadingSlot)].families;
    const auto family = families.find(entry->second.family->name);
    if (family == families.end())
        return false;
    MappingFamilyState& state = family->second;

    int32_t matches = 0;
    for (size_t j = 0; j < state.ownerIds.size(); ++j)
    {
        // The count moves on only for entries of this source, because the left test ends the
        // expression for the others.
        if (state.ownerIds[j] != sourceId || matches++ != n)
            continue;
        mappingParamId = At(state.mappingIds, j);
        contribution.sourceId = sourceId;
        if (j < state.amountIds.size())
        {
            contribution.baseValueId = At(state.baseValueIds, j);
            contribution.totalValueId = At(state.totalValueIds, j);
            contribution.minValueId = At(state.minValueIds, j);
            contribution.maxValueId = At(state.maxValueIds, j);
            contribution.amountId = state.amountIds[j];
            contribution.envelope = state.envelopes.empty() ? MacroEnvelope {} : state.envelopes.at(j);
        }
        else
        {
            // Without an amount parameter only amountId is reset; the base, total, min and max ids
            // and the envelope keep what the caller passed in.
            contribution.amountId = -1;
        }
        ref.family = &state;
        ref.index = j;
        return true;
    }
    return false;
}

bool ParamMappingMgr::FindMappingSlot(int32_t sourceId, int32_t n, int32_t& mappingParamId,
                                      MappingContribution& contribution)
{
    MappingRef ignored;
    return FindMappingSlot(sourceId, n, mappingParamId, contribution, ignored);
}

void ParamMappingMgr::FindMappingForValue(int32_t targetId, MappingContributionList& list) const
{
    if (targetId == -1)
        return;
    for (uint32_t slot = 0; slot < kNbSlots; ++slot)
        for (const auto& [name, state] : mSlots[slot].families)
            for (size_t i = 0; i < state.targetIds.size(); ++i)
            {
                if (state.targetIds[i] != targetId)
                    continue;
                const int32_t owner = At(state.ownerIds, i);
                if (state.kind == kMappingTypePerSlot)
                {
                    // The owner is looked up in slot 0's table whichever slot is being scanned,
                    // and is passed over if it is not listed there.
                    const auto entry = mSlots[0].mappableParams.find(owner);
                    if (entry == mSlots[0].mappableParams.end())
                        continue;
                    // A negative slot in the entry stands for the slot being scanned: while slot 3
                    // is scanned, the entry counts if mCurrentSlot is 3 and is skipped if it is 1.
                    const int32_t entrySlot = entry->second.slot < 0 ? static_cast<int32_t>(slot) : entry->second.slot;
                    if (entrySlot != mCurrentSlot)
                        continue;
                }
                if (owner == -1)
                    continue;
                MappingContribution c;
                c.sourceId = owner;
                c.baseValueId = At(state.baseValueIds, i);
                c.totalValueId = At(state.totalValueIds, i);
                c.minValueId = At(state.minValueIds, i);
                c.maxValueId = At(state.maxValueIds, i);
                c.amountId = At(state.amountIds, i);
                if (!state.envelopes.empty())
                    c.envelope = state.envelopes.at(i);
                list.push_back(c); // a 37th throws the container's bad_alloc
            }
}

bool ParamMappingMgr::IsStepTarget(int32_t targetId) const
{
    IParamManager* params = Params();
    if (params == nullptr || targetId == -1)
        return false;
    try
    {
        const ParamInterface& target = params->GetParamInterface(static_cast<uint32_t>(targetId));
        return target.IsDiscrete() && target.GetNbValues() == 2;
    }
    catch (const std::out_of_range&)
    {
        // An id the parameter manager does not know counts as not being a step target.
        return false;
    }
}

float ParamMappingMgr::ContributionValueAt(const MappingContribution& contribution, bool stepMode, float c) const
{
    const MacroEnvelope& e = contribution.envelope;
    CurvePoints points;
    // Only complete x/y pairs become points, so lists of unequal length are cut to the shorter
    // one.
    for (size_t k = 0; k < e.xIds.size() && k < e.yIds.size(); ++k)
        points.push_back({ ValueOf(e.xIds[k]), ValueOf(e.yIds[k]) });
    const size_t segments = CountActiveSegments(e.xIds.size(), ValueOf(e.pointCountId));
    return EvaluateMappingCurve(points, segments, stepMode, c);
}

float ParamMappingMgr::GetMappingContributionValue(const MappingContribution& contribution,
                                                   const ParamInterface& target) const
{
    if (contribution.sourceId == -1 || contribution.amountId == -1)
        return 0.0f;
    // Amounts are stored from 0 to 1 with no effect at 0.5: 0.75 becomes 0.5, and 0.25 becomes
    // -0.5, which inverts the contribution.
    const float amount = (ValueOf(contribution.amountId) - 0.5f) * 2.0f;
    // -1 marks a contribution without a value of its own; the source's present value is read
    // instead.
    const float c = contribution.sourceValue == -1.0f ? ValueOf(contribution.sourceId) : contribution.sourceValue;
    const bool stepMode = target.IsDiscrete() && target.GetNbValues() == 2;
    return ContributionValueAt(contribution, stepMode, c) * amount;
}

// Adds the signed contributions, say 0.3 and -0.1 to 0.2, without the target's base value and
// without clamping. An unknown target or an empty list gives 0.
float ParamMappingMgr::GetMappedValueSum(const MappingContributionList& list, int32_t targetId) const
{
    IParamManager* params = Params();
    if (targetId == -1 || params == nullptr)
        return 0.0f;
    const ParamInterface* target = nullptr;
    try
    {
        target = &params->GetParamInterface(static_cast<uint32_t>(targetId));
    }
    catch (const std::out_of_range&)
    {
        return 0.0f;
    }
    float sum = 0.0f;
    for (const MappingContribution& c : list)
        sum += GetMappingContributionValue(c, *target);
    return sum;
}

int32_t ParamMappingMgr::GetSelectedMappingPageIndex() const
{
    const auto id = ReservedId(kReservedMacroEdited);
    IParamManager* params = Params();
    if (!id || params == nullptr)
        return -1;
    const ParamInterface& page = params->GetParamInterface(*id);
    const auto n = static_cast<int32_t>(page.GetNbValues());
    if (n < 1)
        return 0;
    const float v = page.GetValue().IsFloat() ? page.GetValue().GetFloat() : 0.0f;
    // The value range splits into n equal bands: with 4 pages, 0.5 gives page 2. A value of 1.0
    // gives 4, which the clamp brings back to the last page, 3.
    return std::clamp(static_cast<int32_t>(static_cast<float>(n) * v), 0, n - 1);
}

void ParamMappingMgr::SelectMappingPage(int32_t pageIndex)
{
    const auto id = ReservedId(kReservedMacroEdited);
    IParamManager* params = Params();
    if (!id || params == nullptr)
        return;
    const auto n = static_cast<int32_t>(params->GetParamInterface(*id).GetNbValues());
    // Pages are spread so that GetSelectedMappingPageIndex reads them back: page 2 of 4 is stored
    // as 0.667, and 4 * 0.667 cuts to 2. A single page would divide by zero and gets 0.
    const float value = n - 1 == 0 ? 0.0f : static_cast<float>(pageIndex) / static_cast<float>(n - 1);
    SetValue(MappingChangeOrigin::kEditor, static_cast<int32_t>(*id), ParamValue(value));
}

// A mirror source shows the target's base, and so do the sources mapped to that mirror, whose
// total parameters take the total. The target itself is written once after the loop, even when the
// list holds no mirror.
void ParamMappingMgr::UpdateMirrorParams(const MappingContributionList& list, int32_t targetId, const ParamValue& base,
                                         const ParamValue& total)
{
    using MappingChangeOrigin::kOwnWork;
    for (const MappingContribution& c : list)
    {
        if (!c.IsMirror())
            continue;
        SetValue(kOwnWork, c.sourceId, base);
        for (const int32_t s : GetSourcesOfTarget(c.sourceId))
        {
            SetValue(kOwnWork, s, base);
            int32_t totalParam = -1;
            if (GetTotalValueParamOfSource(s, totalParam))
                SetValue(kOwnWork, totalParam, total);
        }
        RefreshMappingLabels(static_cast<uint32_t>(c.sourceId), static_cast<uint32_t>(targetId), 0);
        RefreshDisplayNameRecursive(c.sourceId);
    }
    SetValue(kOwnWork, targetId, total);
}

void ParamMappingMgr::UpdateMappingValueParams(const MappingContributionList& list, int32_t targetId,
                                               const ParamValue& base, const ParamValue& total)
{
    using MappingChangeOrigin::kOwnWork;
    const float baseValue = base.IsFloat() ? base.GetFloat() : 0.0f;
    for (const MappingContribution& c : list)
    {
        if (c.sourceId == -1 || c.amountId == -1)
            continue;
        SetValue(kOwnWork, c.baseValueId, base);
        SetValue(kOwnWork, c.totalValueId, total);
        SetValue(kOwnWork, targetId, total);
        SetValue(kOwnWork, c.minValueId, base);
        // The maximum is the base plus the signed amount and is not limited to 1: base 0.8 with
        // amount 0.75 gives 1.3. LoadCurrentSlot tests for such values when it restores a target.
        SetValue(kOwnWork, c.maxValueId, ParamValue(baseValue + (ValueOf(c.amountId) - 0.5f) * 2.0f));
    }
}

} // namespace Corvell::WrapperLib

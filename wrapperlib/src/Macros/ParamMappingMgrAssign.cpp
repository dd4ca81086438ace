// Mapping assignment and repair: targets given to, moved between and removed from mapping
// positions (with undo), new macro mappings fitted to their target, default macros and the
// repair of macros whose ranges a preset left broken. Message thread.

#include "wrapperlib/src/Macros/ParamMappingMgr.h"

#include "basictools/log/CLog.h"
#include "wrapperlib/src/Macros/MappingChangeOrigin.h"
#include "wrapperlib/src/Macros/MappingRepairRules.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/IParamManager.h"
#include "wrapperlib/src/Params/ParamInterface.h"
#include "wrapperlib/src/Params/ParameterDescriptor.h"
#include "wrapperlib/src/Undo/IUndoSystemGetter.h"
#include "wrapperlib/src/VST3/BaseControllerReservedParams.h"

#include <algorithm>
#include <cmath>

namespace Corvell::WrapperLib
{

namespace
{
// Key into the families map of a slot. FindHardwareSourceForMacro looks it up in slot 0 and in the
// working slot and pairs the two families by position.
const std::string kHardwareFamilyName = "__HW_Mapped__";

// Hands the id over as four raw bytes rather than as a float, which would round large ids:
// 16777217 would turn into 16777216.
ParamValue IntDataValue(int32_t value)
{
    return ParamValue(&value, sizeof value);
}

bool IsMappableDescriptor(const ParameterDescriptor& d) noexcept
{
    return (d.mMappingRoles & ParamFlags::kMappingRoleMappable) != 0;
}

bool IsMapAssignableDescriptor(const ParameterDescriptor& d) noexcept
{
    return (d.mMappingRoles & ParamFlags::kMappingRoleMapAssignable) != 0;
}

/** Keeps the slot being loaded for a scope and restores it. */
class LoadingSlotScope
{
public:
    // Holds a reference, so the member has to outlive the scope. The destructor restores the old
    // value on early returns and exceptions too, and nested scopes unwind in reverse order.
    LoadingSlotScope(int32_t& member, int32_t value) : mMember(member), mSaved(member) { mMember = value; }
    ~LoadingSlotScope() { mMember = mSaved; }
    LoadingSlotScope(const LoadingSlotScope&) = delete;
    LoadingSlotScope& operator=(const LoadingSlotScope&) = delete;

private:
    int32_t& mMember;
    int32_t mSaved;
};
} // namespace

//==============================================================================
// Envelopes as values.

EnvelopePoints ParamMappingMgr::ReadEnvelopePoints(const MacroEnvelope& envelope) const
{
    // A snapshot by value: later parameter writes don't alter it, which lets callers compare the
    // curve before and after a change.
    EnvelopePoints points;
    for (const int32_t id : envelope.xIds)
        points.x.push_back(ValueOf(id));
    for (const int32_t id : envelope.yIds)
        points.y.push_back(ValueOf(id));
    points.pointCountValue = ValueOf(envelope.pointCountId);
    return points;
}

// Writes just the points that differ from before, by exact comparison. The before snapshot must
// therefore match the current parameters, or a needed write is skipped. Points in after that have
// no parameter id in the envelope are dropped.
void ParamMappingMgr::WriteEnvelopePoints(const MacroEnvelope& envelope, const EnvelopePoints& before,
                                          const EnvelopePoints& after)
{
    using MappingChangeOrigin::kOwnWork;
    if (after.pointCountValue != before.pointCountValue)
        SetValue(kOwnWork, envelope.pointCountId, ParamValue(after.pointCountValue));
    for (size_t j = 0; j < envelope.xIds.size() && j < after.x.size(); ++j)
        if (j >= before.x.size() || after.x[j] != before.x[j])
            SetValue(kOwnWork, envelope.xIds[j], ParamValue(after.x[j]));
    for (size_t j = 0; j < envelope.yIds.size() && j < after.y.size(); ++j)
        if (j >= before.y.size() || after.y[j] != before.y[j])
            SetValue(kOwnWork, envelope.yIds[j], ParamValue(after.y[j]));
}

// Bends a copy of the curve and writes back the difference. The call is qualified because the
// plain name would find this member instead of the free function. Returns false, with no parameter
// written, when the curve didn't change.
bool ParamMappingMgr::BendEnvelopeThroughPoint(const MacroEnvelope& envelope, float x, float y)
{
    const EnvelopePoints before = ReadEnvelopePoints(envelope);
    EnvelopePoints after = before;
    const bool changed = WrapperLib::BendEnvelopeThroughPoint(after, x, y);
    if (changed)
        WriteEnvelopePoints(envelope, before, after);
    return changed;
}

// Resolves the stored id against the family's target slot. Callers read -1 as an empty position,
// and a position past the end gives the same answer.
int32_t ParamMappingMgr::TargetOfPosition(const MappingFamilyState& family, size_t position) const
{
    return position < family.mappingIds.size() ? GetMappedTargetIdOfParam(family.mappingIds[position], family.targetSlot)
                                               : -1;
}

// The descriptor is fetched before the -1 test, so DescriptorOf has to accept -1. Callers rely on
// the false result for -1 to skip empty positions.
bool ParamMappingMgr::IsToggleTarget(int32_t targetId) const
{
    const ParameterDescriptor& d = DescriptorOf(targetId);
    return targetId != -1 && d.mDiscrete && d.GetNbItems() == 2;
}

//==============================================================================
// Targets of mapping positions.

void ParamMappingMgr::SetMappingTarget(int32_t mappingParamId, int32_t targetSlot, int32_t targetId,
                                       MappingFamilyState& family, size_t position)
{
    // Comes before the slot check, so the caches are marked stale even when the target is then
    // refused.
    SetProcessCachesStale();
    int32_t stored = targetId;
    // A family bound to a non-zero slot stores its targets relative to that slot. With targetSlot
    // 2, the id 2 * kParamIdsPerSlot + 7 is stored as 7. For slot 0, for kDestSlotAny and for -1
    // the id is stored unchanged.
    if (targetId != -1 && targetSlot != kDestSlotAny && targetSlot != 0)
    {
        const auto slotOfTarget = static_cast<int32_t>(GetSlotFromParamId(static_cast<uint32_t>(targetId)));
        if (slotOfTarget != targetSlot && slotOfTarget != 0)
        {
            // A target of another non-zero slot is refused before anything is written, so the
            // cached target and the parameter both keep their old value.
            CLog::Log("parameters", kLogError, "Can't set mapping: paramid ", targetId, " doesn't belong to slot ",
                      targetSlot);
            return;
        }
        stored = targetId - slotOfTarget * static_cast<int32_t>(kParamIdsPerSlot);
    }
    // The position passed in is a hint. If it doesn't hold this mapping parameter, the list is
    // searched, and an id that isn't found yields kUnknownPosition, which must lie beyond
    // targetIds so that the cache write below is skipped.
    if (position >= family.mappingIds.size() || family.mappingIds[position] != mappingParamId)
    {
        const auto found = std::find(family.mappingIds.begin(), family.mappingIds.end(), mappingParamId);
        position = found != family.mappingIds.end() ? static_cast<size_t>(found - family.mappingIds.begin())
                                                    : kUnknownPosition;
    }
    // The cache takes the full id, while the parameter below takes the possibly slot-relative one.
    // The two must not be compared directly.
    if (position < family.targetIds.size())
        family.targetIds[position] = targetId;
    SetValue(MappingChangeOrigin::kProgram, mappingParamId, IntDataValue(stored));
}

// Puts one mapping back to neutral: amount 1, range 0 to 1, base and total 0, identity curve. A
// contribution without an amount parameter is left alone, and other missing ids are skipped one by
// one in put. The total is cleared too, so a caller that needs it has to write it again
// afterwards.
void ParamMappingMgr::ResetMappingParams(const MappingContribution& contribution)
{
    IParamManager* params = Params();
    if (params == nullptr || contribution.amountId == -1)
        return;
    const auto put = [&](int32_t id, float value) {
        if (id != -1)
            params->SetParamValueFromAnyThread(MappingChangeOrigin::kOwnWork, static_cast<uint32_t>(id), ParamValue(value));
    };
    put(contribution.amountId, 1.0f);
    put(contribution.baseValueId, 0.0f);
    put(contribution.totalValueId, 0.0f);
    put(contribution.minValueId, 0.0f);
    put(contribution.maxValueId, 1.0f);
    const MacroEnvelope& e = contribution.envelope;
    // The identity curve needs two points; an envelope with fewer keeps what it has.
    if (e.xIds.size() >= 2 && e.yIds.size() >= 2)
    {
        put(e.xIds[0], 0.0f);
        put(e.yIds[0], 0.0f);
        put(e.xIds[1], 1.0f);
        put(e.yIds[1], 1.0f);
        // The count is stored as a fraction of the available points. With eight x ids the
        // two-point curve gets 1/8 = 0.125.
        put(e.pointCountId, 1.0f / static_cast<float>(e.xIds.size()));
    }
}

// Sets, replaces or removes the target of one mapping; a target of -1 cast to unsigned removes it.
// The old target is released before the new one is fitted. Sources with a single mapping just pass
// their value on, while sources with several, the macros, also have a range and a curve to reset
// and fit.
void ParamMappingMgr::SetMapping(uint32_t sourceParam, uint32_t targetParam, int32_t mappingIndex)
{
    const auto source = static_cast<int32_t>(sourceParam);
    const auto target = static_cast<int32_t>(targetParam);
    const uint32_t sourceSlot = GetSlotFromParamId(sourceParam);
    if (source == -1 || sourceSlot >= kNbSlots)
        return;
    const auto found = mSlots[sourceSlot].mappableParams.find(source);
    if (found == mSlots[sourceSlot].mappableParams.end())
        return;
    // A copy, so the counts and slot read further down don't depend on the map element staying in
    // place during the calls below.
    const MappableParamEntry entry = found->second;
    int32_t b = mappingIndex;
    if (b >= entry.nbMapping)
        return;
    // A negative index stands for the one mapping of a plain source. It is refused for a source
    // with several, where the position would be ambiguous.
    if (b < 0)
    {
        if (entry.nbMapping > 1)
            return;
        b = 0;
    }
    int32_t mappingParam = -1;
    MappingContribution contribution;
    MappingRef ref;
    // Last exit before anything changes: up to here a refused call leaves mappings, undo and flags
    // untouched.
    if (!FindMappingSlot(source, b, mappingParam, contribution, ref) || ref.family == nullptr)
        return;

    PublishScope publish(*this);
    mMappingsModified = true;
    // A family that targets the current slot uses the slot of its entry, or else mLoadingSlot.
    // Callers working on another slot therefore have to set mLoadingSlot first, as
    // ReleaseTargetFromOtherMacros does.
    int32_t targetSlot = entry.family != nullptr ? entry.family->destSlot : kDestSlotCurrent;
    if (targetSlot == kDestSlotCurrent)
        targetSlot = entry.slot >= 0 ? entry.slot : mLoadingSlot;
    // Must be read before SetMappingTarget overwrites it, since both the undo step and the release
    // of the old target need it.
    const int32_t previous = GetMappedTargetIdOfParam(mappingParam, targetSlot);

    if (mUndoGetter != nullptr && target != previous)
    {
        // Undo and redo run through SetMapping themselves, so nothing is recorded while the undo
        // system is applying; otherwise each undo would add a new step.
        JuceCorvellLib::IUndoSystem* undo = mUndoGetter->GetUndoSystem();
        if (undo != nullptr && !undo->IsApplying())
        {
            const std::string label = DescriptorOf(source).mDisplayName + " : " + GetMappingDisplayName(previous, true)
                                      + " --> " + GetMappingDisplayName(target, true);
            // The first lambda sets the new target, the second the previous one, both with the
            // resolved index b rather than a negative one. They hold this, so the manager must
            // outlive the recorded steps.
            undo->AddLambdaChange(
                [this, source, target, b] {
                    SetMapping(static_cast<uint32_t>(source), static_cast<uint32_t>(target), b);
                    SelectAssignSource(source);
                    return true;
                },
                [this, source, previous, b] {
                    SetMapping(static_cast<uint32_t>(source), static_cast<uint32_t>(previous), b);
                    SelectAssignSource(source);
                    return true;
                },
                label);
        }
    }

    SetMappingTarget(mappingParam, targetSlot, target, *ref.family, ref.index);

    // Also runs when the same target is set again: the mapping is then released and fitted afresh,
    // without an undo step.
    if (previous != -1)
    {
        if (entry.nbMapping <= 1)
        {
            PropagateSourceValue(2, previous, ParamValue(GetOrAddBaseValue(previous, ValueOf(previous))));
        }
        else
        {
            // The old target keeps its value, which becomes its base now that the mapping is gone.
            ResetMappingParams(contribution);
            RebaseTarget(2, previous, ParamValue(ValueOf(previous)));
        }
    }

    if (target != -1)
    {
        ListenToParam(target);
        if (entry.nbMapping <= 1)
        {
            PropagateSourceValue(2, target, ParamValue(GetOrAddBaseValue(target, ValueOf(target))));
        }
        else
        {
            // Has to come before the target's value is read below, because releasing it from
            // another macro rebases it. The mapping just written is excluded by its parameter id.
            // The nested SetMapping calls pass -1 as target and so don't get back here.
            ReleaseTargetFromOtherMacros(target, mappingParam);
            using MappingChangeOrigin::kOwnWork;
            const float current = ValueOf(target);
            ResetMappingParams(contribution);
            // The reset cleared the total, so the value read before it is put back.
            // InitializeMappingRange uses this total to place the macro or bend the curve so that
            // the target keeps its value.
            SetValue(kOwnWork, contribution.totalValueId, ParamValue(current));
            SetValue(kOwnWork, contribution.amountId, ParamValue(1.0f));
            SetValue(kOwnWork, contribution.baseValueId, ParamValue(0.0f));
            SetValue(kOwnWork, contribution.minValueId, ParamValue(0.0f));
            SetValue(kOwnWork, contribution.maxValueId, ParamValue(1.0f));
            // The mapping now carries the whole value, so the target's own base drops to zero.
            SetBaseValue(target, 0.0f);
            // With -1 the fit works on the selected page of mLoadingSlot, not on source. The macro
            // being mapped must therefore be the selected one; GenerateDefaultMacros and
            // FixMacroValues select it first.
            InitializeMappingRange(-1, b);
        }
    }

    RefreshMappingLabels(sourceParam, targetParam, b);
    RefreshDisplayNameRecursive(source);
    // When the source is itself the target of another mapping, as a macro driven by a hardware
    // control is, that owner's label is refreshed too. The search stops at the first such owner.
    for (const MappedParamRecord& record : GetMappedParamsOfSlot())
        if (record.target == source)
        {
            RefreshMappingLabels(static_cast<uint32_t>(record.owner), sourceParam, b);
            break;
        }
    if (mMacroPanel != nullptr)
        mMacroPanel->UpdateFromMappings();
}

void ParamMappingMgr::ReleaseTargetFromOtherMacros(int32_t target, int32_t keptMappingParam)
{
    // A target is driven by one macro mapping at a time.
    for (uint32_t s = 0; s < kNbSlots; ++s)
    {
        for (size_t k = 0; k < mSlots[s].macroIds.size(); ++k)
        {
            const MappingFamilyState* family = FindMacroFamily(mSlots[s], static_cast<int32_t>(k));
            if (family == nullptr)
                continue;
            for (size_t i = 0; i < family->mappingIds.size(); ++i)
            {
                if (family->mappingIds[i] == keptMappingParam || TargetOfPosition(*family, i) != target
                    || i >= family->ownerIds.size())
                    continue;
                // SetMapping may fall back on mLoadingSlot to resolve the target, so it has to
                // name the slot of the macro being released.
                const LoadingSlotScope scope(mLoadingSlot, static_cast<int32_t>(s));
                SetMapping(static_cast<uint32_t>(family->ownerIds[i]), static_cast<uint32_t>(-1), static_cast<int32_t>(i));
            }
        }
    }
}

//==============================================================================
// Fitting a new macro mapping.

void ParamMappingMgr::InitializeMappingRange(int32_t macroIndex, int32_t mappingIndex)
{
    // Fits mapping b of a macro so that its target keeps the value it has now. If the mapped
    // targets are all toggles, the macro moves to a spot where each curve gives the present state.
    // Otherwise the macro moves or the curve of this mapping bends.
    if (mLoadingSlot < 0 || mLoadingSlot >= static_cast<int32_t>(kNbSlots) || mappingIndex < 0)
        return;
    const int32_t k = macroIndex == -1 ? GetSelectedMappingPageIndex() : macroIndex;
    const MappingFamilyState* family = FindMacroFamily(mSlots[static_cast<size_t>(mLoadingSlot)], k);
    if (family == nullptr || family->totalValueIds.empty())
        return;
    const auto b = static_cast<size_t>(mappingIndex);
    const MappingFamilyState& F = *family;
    const int32_t c = TargetOfPosition(F, b);
    if (c == -1)
        return;
    using MappingChangeOrigin::kOwnWork;

    // Empty positions don't count. A single mapped target that isn't a toggle is enough to choose
    // the continuous fit below.
    bool allToggles = true;
    for (size_t i = 0; i < F.mappingIds.size(); ++i)
        if (const int32_t t = TargetOfPosition(F, i); t != -1 && !IsToggleTarget(t))
            allToggles = false;

    // The family's lists run parallel to mappingIds. Access through at() makes a shorter list
    // throw instead of reading past its end.
    const int32_t macro = F.ownerIds.at(b);
    if (!allToggles)
    {
        // Without a total-value parameter the target's own value is its total.
        const float total = F.totalValueIds.at(b) != -1 ? ValueOf(F.totalValueIds[b]) : ValueOf(c);
        const float lo = ValueOf(F.minValueIds.at(b));
        const float hi = ValueOf(F.maxValueIds.at(b));
        // Maps the signed span from -1..1 to 0..1. A range of 0.25 to 0.75 gives (0.5 + 1) * 0.5 =
        // 0.75, the full range 0 to 1 gives 1, and the reversed range 1 to 0 gives 0.
        SetValue(kOwnWork, F.amountIds.at(b), ParamValue((hi - lo + 1.0f) * 0.5f));
        // The height the curve must reach: a total of 0.4 in the range 0.2 to 0.6 gives 0.5. An
        // empty range gives 1, which avoids a division by zero.
        const float t = hi == lo ? 1.0f : (total - lo) / (hi - lo);

        int mapped = 0;
        // Counting stops at two, because all that matters is whether the macro has another target
        // besides this one.
        for (size_t i = 0; i < F.mappingIds.size() && i < kMaxContributionsPerTarget && mapped < 2; ++i)
            if (TargetOfPosition(F, i) != -1)
                ++mapped;

        const MacroEnvelope& envelope = F.envelopes.at(b);
        if (mapped < 2)
        {
            // The macro's only mapping: the macro moves to where the curve gives the target's value.
            const float x = InvertEnvelope(ReadEnvelopePoints(envelope), t);
            // A negative x means that the curve has no place for this value, so the macro stays
            // where it is. On the identity curve x equals t, so a target at 0.3 moves the macro to
            // 0.3.
            if (x >= 0.0f)
                SetValue(kOwnWork, macro, ParamValue(x));
        }
        else
        {
            // The macro drives other targets too: it stays and the curve bends.
            const EnvelopePoints before = ReadEnvelopePoints(envelope);
            // Taken from the snapshot, because the bend below rewrites the points and the test for
            // a flat curve needs the old heights.
            const float y0 = before.y.at(0);
            const float y1 = before.y.at(1);
            const float m = ValueOf(macro);
            if (m == 1.0f)
            {
                // With the macro at its end no bend is needed: a two-point curve whose last point
                // is (1, t) gives t there.
                SetValue(kOwnWork, envelope.pointCountId, ParamValue(1.0f / static_cast<float>(envelope.xIds.size())));
                SetValue(kOwnWork, envelope.xIds.at(1), ParamValue(1.0f));
                SetValue(kOwnWork, envelope.yIds.at(1), ParamValue(t));
            }
            else if (BendEnvelopeThroughPoint(envelope, m, t) && y0 == y1)
            {
                // For a curve that was flat before the bend. The start is raised to t as well, and
                // the second point goes to the macro's position but not below 0.5: a macro at 0.2
                // gives 0.5, one at 0.7 gives 0.7.
                SetValue(kOwnWork, envelope.yIds.at(0), ParamValue(t));
                SetValue(kOwnWork, envelope.xIds.at(1), ParamValue(std::max(m, 0.5f)));
            }
        }
        // Comes last, so that the target is computed from the macro position, amount and curve
        // written above.
        RecomputeTarget(2, c, ParamValue(lo));
        return;
    }

    SetValue(kOwnWork, F.minValueIds.at(b), ParamValue(0.0f));
    SetValue(kOwnWork, F.maxValueIds.at(b), ParamValue(1.0f));
    SetValue(kOwnWork, F.amountIds.at(b), ParamValue(1.0f));
    // Starts with the whole macro range and narrows it toggle by toggle. If one toggle has its
    // present state over 0.5 to 1 and another over 0.25 to 0.75, then 0.5 to 0.75 remains and the
    // macro goes to 0.5.
    std::vector<std::pair<float, float>> intervals { { 0.0f, 1.0f } };
    for (size_t h = 0; h < F.mappingIds.size(); ++h)
    {
        const int32_t t = TargetOfPosition(F, h);
        if (!IsToggleTarget(t))
            continue;
        const float q = ValueOf(t);
        const EnvelopePoints points = ReadEnvelopePoints(F.envelopes.at(h));
        std::vector<std::pair<float, float>> matching;
        for (int j = 0; j < points.ActiveSegments(); ++j)
        {
            const auto u = static_cast<size_t>(j);
            // A segment counts by the height of its starting point, compared exactly. The identity
            // curve has one segment starting at 0, so it matches a toggle that is off; one that is
            // on finds no match and leads to the fallback below.
            if (points.y.at(u) == q)
                matching.emplace_back(points.x.at(u), points.x.at(u + 1));
        }
        intervals = IntersectIntervals(intervals, matching);
    }
    if (!intervals.empty())
    {
        SetValue(kOwnWork, macro, ParamValue(intervals.front().first));
        return;
    }
    // No macro position suits all the toggles. The macro goes to its end, and the last active
    // point of each toggle curve up to b takes that toggle's present value, so they hold their
    // state there.
    SetValue(kOwnWork, macro, ParamValue(1.0f));
    for (size_t h = 0; h <= b && h < F.mappingIds.size(); ++h)
    {
        const int32_t t = TargetOfPosition(F, h);
        if (!IsToggleTarget(t))
            continue;
        const MacroEnvelope& envelope = F.envelopes.at(h);
        // A curve of n segments has n + 1 points, so the segment count is also the index of the
        // last active point.
        const auto last = static_cast<size_t>(ReadEnvelopePoints(envelope).ActiveSegments());
        SetValue(kOwnWork, envelope.yIds.at(last), ParamValue(ValueOf(t)));
    }
}

//==============================================================================
// Assignment from the editor and the hardware.

void ParamMappingMgr::AssignParamToSelectedMacro(uint32_t id)
{
    const auto target = static_cast<int32_t>(id);
    if (target == -1 || mCurrentSlot < 0 || mCurrentSlot >= static_cast<int32_t>(kNbSlots))
        return;
    const auto tab = static_cast<size_t>(mCurrentSlot);
    const MappingFamilyState* live = FindMacroFamily(mSlots[tab], GetSelectedMappingPageIndex());
    if (live == nullptr || live->mappingIds.empty())
        return;
    // Copied because SetMapping may change the live family. The family is looked up again at the
    // end, when its cache is updated.
    const MappingFamilyState family = *live;
    if ((mCurrentSlot == 1 || mCurrentSlot == 2) && GetSlotFromParamId(id) == 0)
    {
        CLog::Log("macro", kLogWarning, "Cannot assign main parameter on a macro of a part.");
        return;
    }
    // A target this macro already drives isn't mapped twice; it just becomes the current assign
    // target.
    for (size_t i = 0; i < family.mappingIds.size(); ++i)
        if (TargetOfPosition(family, i) == target)
        {
            SetCurrentMapAssignTarget(target);
            if (mMacroPanel != nullptr)
                mMacroPanel->UpdateFromMappings();
            return;
        }

    // The new mapping goes to the first of the trailing empty positions.
    size_t position = family.mappingIds.size();
    // Gaps between used positions aren't filled: with positions used, empty, used, empty, empty
    // the result is 3. If the last position is taken, the position stays at the size and the call
    // ends without a mapping.
    while (position > 0 && IntValueOf(family.mappingIds[position - 1]) == -1)
        --position;
    if (position == family.mappingIds.size() || family.ownerIds.empty())
        return;

    mAssignSource = family.ownerIds[0];
    SetMapping(static_cast<uint32_t>(mAssignSource), id, static_cast<int32_t>(position));
    SetCurrentMapAssignTarget(target);
    if (mMacroPanel != nullptr)
    {
        // With a panel present the assignment ends assign mode, and the target selected just above
        // is cleared again.
        SetMapAssignMode(false);
        SetCurrentMapAssignTarget(-1);
        SetMapAssignTargetData(-1, false);
        mMacroPanel->RefreshValues();
    }
    // Brings the cached target in line with what the parameter now holds, in case SetMapping
    // refused or changed the request.
    if (MappingFamilyState* refreshed = FindMacroFamily(mSlots[tab], GetSelectedMappingPageIndex());
        refreshed != nullptr && position < refreshed->targetIds.size())
        refreshed->targetIds[position] = TargetOfPosition(*refreshed, position);
}

// Chooses the source to highlight for assignment: the parameter itself if it is assignable, else
// its present target, else a free source that it is then mapped to. Selecting can therefore create
// a mapping. The result is -1 when the parameter doesn't have exactly one mapping or nothing free
// is left.
int32_t ParamMappingMgr::SelectAssignSource(int32_t sourceId)
{
    mAssignSource = -1;
    const uint32_t slot = sourceId == -1 ? 0 : GetSlotFromParamId(static_cast<uint32_t>(sourceId));
    if (slot >= kNbSlots)
        return mAssignSource;
    const auto& mappables = mSlots[slot].mappableParams;
    const auto found = mappables.find(sourceId);
    const bool single = found != mappables.end() && IsMappableDescriptor(DescriptorOf(sourceId))
                        && found->second.nbMapping == 1;
    if (single)
    {
        int32_t target = -1;
        if (IsMapAssignableDescriptor(DescriptorOf(sourceId)))
        {
            mAssignSource = sourceId;
        }
        else if (GetSingleMappingTarget(sourceId, target) && target != -1)
        {
            mAssignSource = target;
        }
        else
        {
            // A hardware control is connected to the first free mirrored source of the tab.
            std::vector<int32_t> ids;
            for (const auto& [id, entry] : mappables)
                ids.push_back(id);
            // Sorted so that the lowest free id wins, whatever the order of the container.
            std::sort(ids.begin(), ids.end());
            for (const int32_t id : ids)
            {
                const ParameterDescriptor& d = DescriptorOf(id);
                int32_t free = -1;
                // Skips candidates that lack one of the two roles, belong to another tab or
                // already have a target.
                if (!IsMappableDescriptor(d) || !IsMapAssignableDescriptor(d) || mappables.at(id).slot != mCurrentSlot
                    || (GetSingleMappingTarget(id, free) && free != -1))
                    continue;
                mAssignSource = id;
                SetMapping(static_cast<uint32_t>(sourceId), static_cast<uint32_t>(id), 0);
                break;
            }
        }
    }
    if (const auto shown = ReservedId(kReservedCurrentMapAssignTarget, slot))
    {
        int32_t first = -1;
        // Sends -1 when there is no target to show, which replaces a target left from an earlier
        // selection.
        const bool show = mAssignSource != -1 && found != mappables.end() && found->second.nbMapping <= 1
                          && GetNthMappingTarget(mAssignSource, first, 0);
        SetValue(MappingChangeOrigin::kProgram, static_cast<int32_t>(*shown),
                 ParamValue(show ? static_cast<float>(first) : -1.0f));
    }
    return mAssignSource;
}

// Returns -1 on each path. The outcome is left in mAssignSource, the assign target and the
// reserved parameter written at the end.
int32_t ParamMappingMgr::ShowMacroByName(const std::string& paramName)
{
    const int32_t param = ResolveParamInSlot(paramName, 0);
    if (param == -1)
        return -1;
    SetMapAssignMode(true);
    int32_t selected = SelectAssignSource(param);
    int32_t target = -1;
    // Runs after SelectAssignSource because it overrides that choice: a parameter driven by a
    // macro clears the selection, while a plain source with a target shows that target.
    if (IsMappedToMacro(param))
    {
        mAssignSource = -1;
        selected = -1;
    }
    else if (IsPlainMappingSource(param) && GetNthMappingTarget(param, target, 0) && target != -1)
    {
        mAssignSource = param;
        selected = target;
        SetCurrentMapAssignTarget(target);
    }
    if (selected != -1 && mController != nullptr)
        if (const auto id = mController->GetReservedInternalParamId(kReservedInternalSelectedForMidiCC, 0))
            SetValue(MappingChangeOrigin::kProgram, static_cast<int32_t>(*id), ParamValue(static_cast<float>(selected)));
    return -1;
}

// The result tells whether targetName was found, not whether a mapping remains. With an unknown
// target the call goes on with -1 and removes the mapping; an unknown source changes no mapping.
bool ParamMappingMgr::LoadMappingByName(const std::string& sourceName, const std::string& targetName,
                                        int32_t mappingIndex, int32_t depth)
{
    SetMapAssignMode(false);
    const int32_t source = ResolveParamInSlot(sourceName, 0);
    const auto found = mSlots[0].mappableParams.find(source);
    if (source == -1 || found == mSlots[0].mappableParams.end())
        return false;
    const MappableParamEntry& entry = found->second;
    int32_t slot = entry.family != nullptr ? entry.family->destSlot : kDestSlotCurrent;
    // Looking up a name needs a definite slot, so a family open to any slot also falls back to the
    // entry's slot or mLoadingSlot.
    if (slot == kDestSlotCurrent || slot == kDestSlotAny)
        slot = entry.slot >= 0 ? entry.slot : mLoadingSlot;
    int32_t target = ResolveParamInSlot(targetName, slot);
    const bool result = target != -1;
    // Each step replaces a mappable target with its own target. If a control leads to a macro slot
    // source and that leads to a parameter, depth 1 maps straight to the parameter. A link without
    // a target gives -1 and so clears the mapping.
    for (; depth > 0 && target != -1 && IsMappableDescriptor(DescriptorOf(target)); --depth)
    {
        int32_t next = -1;
        target = GetSingleMappingTarget(target, next) ? next : -1;
    }
    if (mController != nullptr && mCurrentSlot >= 0)
        if (const auto changed = mController->GetReservedInternalParamId(kReservedInternalHardwareMappingChanged,
                                                                         static_cast<uint32_t>(mCurrentSlot)))
            SetValue(MappingChangeOrigin::kEditor, static_cast<int32_t>(*changed), ParamValue(1.0f));
    SetMapping(static_cast<uint32_t>(source), static_cast<uint32_t>(target), mappingIndex);
    if (mController != nullptr)
        mController->SetPresetModified(0, -1);
    return result;
}

//==============================================================================
// Default macros and repairs.

int32_t ParamMappingMgr::FindHardwareSourceForMacro(int32_t macroIndex) const
{
    const SlotMappingData* working = WorkingSlot();
    if (working == nullptr || macroIndex < 0 || static_cast<size_t>(macroIndex) >= mSlots[0].macroIds.size())
        return -1;
    const auto main = mSlots[0].families.find(kHardwareFamilyName);
    const auto here = working->families.find(kHardwareFamilyName);
    if (main == mSlots[0].families.end() || here == working->families.end())
        return -1;
    const int32_t macro = mSlots[0].macroIds[static_cast<size_t>(macroIndex)];
    // Finds the control position that drives this macro in slot 0, then follows the control at the
    // same position in the working slot through two mappings to the parameter behind it. The first
    // match decides, and a broken link gives -1.
    for (size_t i = 0; i < main->second.mappingIds.size(); ++i)
    {
        if (TargetOfPosition(main->second, i) != macro)
            continue;
        if (i >= here->second.ownerIds.size())
            return -1;
        int32_t first = -1;
        int32_t second = -1;
        if (!GetSingleMappingTarget(here->second.ownerIds[i], first) || first == -1
            || !GetSingleMappingTarget(first, second))
            return -1;
        return second;
    }
    return -1;
}

bool ParamMappingMgr::GenerateDefaultMacros(int32_t part, std::optional<int32_t> macroIndex)
{
    // Both members point to slot 0 during the work: AssignParamToSelectedMacro goes by
    // mCurrentSlot, SetMapping and the range fit by mLoadingSlot.
    const LoadingSlotScope loading(mLoadingSlot, 0);
    const LoadingSlotScope current(mCurrentSlot, 0);
    const auto count = static_cast<int32_t>(mSlots[0].macroIds.size());
    if (macroIndex && *macroIndex >= count)
    {
        CLog::Log("common", kLogError, "Trying to generate macro at ", *macroIndex);
        return false;
    }
    const int32_t first = macroIndex ? std::max(*macroIndex, 0) : 0;
    const int32_t last = macroIndex ? first + 1 : count;
    for (int32_t d = first; d < last; ++d)
    {
        SelectMappingPage(d);
        const MappingFamilyState* family = FindMacroFamily(mSlots[0], d);
        // Evaluated before the first assignment, so an empty macro still receives its target from
        // part 2 after part 1 has filled a position.
        const bool mapped = family != nullptr
                            && std::any_of(family->mappingIds.begin(), family->mappingIds.end(),
                                           [&](int32_t id) { return IntValueOf(id) != -1; });
        const auto assignFromPart = [&](int32_t partSlot) {
            int32_t source = -1;
            {
                // The part slot applies to the search alone. The scope closes before the
                // assignment, which has to run in slot 0. A search that finds nothing passes -1,
                // which AssignParamToSelectedMacro ignores.
                const LoadingSlotScope search(mLoadingSlot, partSlot);
                source = FindHardwareSourceForMacro(d);
            }
            AssignParamToSelectedMacro(static_cast<uint32_t>(source));
        };
        if (part == 1 || !mapped)
        {
            assignFromPart(1);
            const auto index = static_cast<size_t>(d);
            if (index < mSlots[0].macroNameIds.size() && mSlots[0].macroNameIds[index] != -1)
            {
                const std::string name = GetDefaultMacroName(d);
                SetValue(MappingChangeOrigin::kProgram, mSlots[0].macroNameIds[index], ParamValue(name.data(),
                                                                                                  static_cast<uint32_t>(name.size())));
            }
        }
        if (part == 2 || !mapped)
            assignFromPart(2);
    }
    return true;
}

bool ParamMappingMgr::ReloadSlot(int32_t slot)
{
    if (slot < 0 || slot >= static_cast<int32_t>(kNbSlots))
        return false;
    const LoadingSlotScope loading(mLoadingSlot, slot);
    LoadCurrentSlot(MappingChangeOrigin::kProgram, false, false, slot);
    return true;
}

bool ParamMappingMgr::FixMacroValues(int32_t slot, int32_t macroIndex)
{
    if (slot < 0 || slot >= static_cast<int32_t>(kNbSlots))
        return false;
    // Unlike ReloadSlot, this switches the current and loading slot for good, as the page
    // selection and SetMapping below work on them.
    if (slot != mCurrentSlot)
    {
        mCurrentSlot = slot;
        mLoadingSlot = slot;
        LoadCurrentSlot(MappingChangeOrigin::kProgram, false, false, slot);
    }
    SelectMappingPage(macroIndex);
    const MappingFamilyState* family = FindMacroFamily(mSlots[static_cast<size_t>(slot)], macroIndex);
    if (family == nullptr || family->ownerIds.empty())
        return false;
    const int32_t macro = family->ownerIds[0];
    // The id lists are copied because the loop changes mappings through SetMapping while it walks
    // them.
    const std::vector<int32_t> mappingIds = family->mappingIds;
    const std::vector<int32_t> minIds = family->minValueIds;
    const std::vector<int32_t> maxIds = family->maxValueIds;
    const int32_t targetSlot = family->targetSlot;
    bool changed = false;
    for (size_t i = 0; i < mappingIds.size(); ++i)
    {
        const int32_t target = GetMappedTargetIdOfParam(mappingIds[i], targetSlot);
        if (target == -1)
            continue;
        const float before = ValueOf(target);
        // Families without range parameters count as 0 to 1 and so are not remapped.
        const float mn = i < minIds.size() ? ValueOf(minIds[i]) : 0.0f;
        const float mx = i < maxIds.size() ? ValueOf(maxIds[i]) : 1.0f;
        // Written as a negated comparison so that a NaN minimum also counts as broken.
        if (!(mn >= 0.0f) || mx > 1.0f)
        {
            CLog::Log("gui", kLogWarning, "Unmap - remap parameter at idx ", i);
            // Removing and setting the target again resets the range to 0 to 1 and refits the
            // curve to the target's value. A minimum of -0.2, for example, becomes 0.
            SetMapping(static_cast<uint32_t>(macro), static_cast<uint32_t>(-1), static_cast<int32_t>(i));
            SetMapping(static_cast<uint32_t>(macro), static_cast<uint32_t>(target), static_cast<int32_t>(i));
            changed = true;
        }
        const float after = ValueOf(target);
        if (after != before)
            CLog::Log("gui", kLogError, "Invalid fix changing value from ", before, " to ", after);
    }
    if (!changed)
    {
        CLog::Log("gui", kLogWarning, "No changes.");
        return false;
    }
    // Read after the loop, since the refit moves the macro itself when it has a single target.
    const float value = ValueOf(macro);
    CLog::Log("gui", kLogWarning, "Reset the macro value (to force update of slot 0 parameter) to ", value);
    RebaseTarget(MappingChangeOrigin::kEditor, macro, ParamValue(value));
    return true;
}

} // namespace Corvell::WrapperLib

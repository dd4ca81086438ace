// The value side of the mapping manager on the message thread: targets follow their sources
// through the controller's edit path.

#include "wrapperlib/src/Macros/ParamMappingMgr.h"

#include "basictools/log/CLog.h"
#include "wrapperlib/src/Macros/MappingChangeOrigin.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/IParamManager.h"
#include "wrapperlib/src/Params/ParamInterface.h"
#include "wrapperlib/src/Params/ParameterDescriptor.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace Corvell::WrapperLib
{

namespace
{
constexpr uint32_t kRoleMinValue = 0x80;
constexpr uint32_t kRoleMaxValue = 0x100;
constexpr uint32_t kEditedRoles = 0x8 | 0x10 | kRoleMinValue | kRoleMaxValue;
// Chains of single mappings and macros of parts driving macros are short; a cycle in a
// preset's mappings must not recurse without end.
constexpr size_t kMaxValueDepth = 16;

// The part macros whose mappings are being followed, outermost first. A macro whose mappings
// lead back to one of them would recurse once per mapping at every level up to the depth bound.
struct RecomputeChain
{
    // Slots past size keep stale ids, so only the first size entries count. One recompute adds at
    // most one link and nests at most kMaxValueDepth deep, which leaves two spare slots.
    std::array<int32_t, kMaxValueDepth + 2> ids {};
    size_t size = 0;

    bool Holds(int32_t id) const noexcept
    {
        return std::find(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(size), id)
               != ids.begin() + static_cast<std::ptrdiff_t>(size);
    }
};
// There is one chain per thread, so every manager that recomputes on that thread pushes onto the
// same array.
thread_local RecomputeChain gRecomputeChain;

/** Holds one macro on the chain while its mappings are followed, also when one throws. */
class ChainLink
{
public:
    // The constructor does no bounds check. The caller has to make sure size is below ids.size()
    // first, as RecomputeTarget does, or the write lands outside the array.
    ChainLink(RecomputeChain& chain, int32_t id) noexcept : mChain(chain) { mChain.ids[mChain.size++] = id; }
    // Popping only lowers size and never looks at the id, so links must end in the reverse order
    // of their creation. Keeping them as locals guarantees that.
    ~ChainLink() { --mChain.size; }
    ChainLink(const ChainLink&) = delete;
    ChainLink& operator=(const ChainLink&) = delete;

private:
    RecomputeChain& mChain;
};

bool IsMappable(const ParameterDescriptor& d)
{
    return (d.mMappingRoles & ParamFlags::kMappingRoleMappable) != 0;
}

// Counts nested calls through a counter the caller owns. The count goes up before TooDeep is
// asked, so with a limit of 16 the sixteenth nested call still runs and the seventeenth turns
// back. The destructor also undoes the count of a refused call.
class DepthGuard
{
public:
    explicit DepthGuard(size_t& depth) noexcept : mDepth(depth) { ++mDepth; }
    ~DepthGuard() { --mDepth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
    bool TooDeep() const noexcept { return mDepth > kMaxValueDepth; }

private:
    size_t& mDepth;
};
} // namespace

//==============================================================================
// Base values: one {id, value} per target a mapping touched, searched linearly.

std::optional<float> ParamMappingMgr::FindBaseValue(int32_t paramId) const noexcept
{
    // An empty result is distinct from a stored 0, so a caller can tell a target without a base
    // from one whose base is zero.
    for (const MappingBaseValue& entry : mBaseValues)
        if (entry.paramId == paramId)
            return entry.value;
    return std::nullopt;
}

// The first call for an id freezes the fallback as its base. If a target stands at 0.4 with no
// entry, 0.4 is stored, and later calls return 0.4 even after mappings have moved the shown value
// to 0.7. The push_back may reallocate the list, so no reference into it may be held across this
// call.
float ParamMappingMgr::GetOrAddBaseValue(int32_t paramId, float fallback)
{
    if (const auto found = FindBaseValue(paramId))
        return *found;
    mBaseValues.push_back({ paramId, fallback });
    return fallback;
}

void ParamMappingMgr::SetBaseValue(int32_t paramId, float value)
{
    // Overwriting in place keeps one entry per id. A duplicate would be hidden, because
    // FindBaseValue stops at the first match.
    for (MappingBaseValue& entry : mBaseValues)
        if (entry.paramId == paramId)
        {
            entry.value = value;
            return;
        }
    mBaseValues.push_back({ paramId, value });
}

// An id without an entry is left alone. After a removal the next GetOrAddBaseValue takes its
// fallback as the new base.
void ParamMappingMgr::RemoveBaseValue(int32_t paramId)
{
    mBaseValues.erase(std::remove_if(mBaseValues.begin(), mBaseValues.end(),
                                     [&](const MappingBaseValue& entry) { return entry.paramId == paramId; }),
                      mBaseValues.end());
}

void ParamMappingMgr::StartWholePresetOver()
{
    mBaseValues.clear();
    // Only slot 0 is reset. The target lists keep their length and each entry becomes -1, the mark
    // for no target, so indices into them stay valid.
    for (auto& [name, family] : mSlots[0].families)
        std::fill(family.targetIds.begin(), family.targetIds.end(), -1);
    SetProcessCachesStale();
}

void ParamMappingMgr::ResizeBaseValues(size_t parameterCount)
{
    // reserve never shrinks and does not change the entries. mBaseValueRoom records the requested
    // count, even where the larger kBaseValueReserve was used for the allocation.
    mBaseValues.reserve(std::max(parameterCount, kBaseValueReserve));
    mBaseValueRoom = parameterCount;
}

//==============================================================================

void ParamMappingMgr::RecomputeTarget(int32_t changeType, int32_t targetId, const ParamValue& base)
{
    if (targetId == -1)
        return;
    // RecomputeTarget, SetMacroValue and PropagateSourceValue count on the same mValueDepth, so a
    // cycle that passes through all three is still bounded by one limit.
    DepthGuard depth(mValueDepth);
    if (depth.TooDeep())
        return;
    PublishScope publish(*this);
    mMappingsModified = true;
    MappingContributionList contributions;
    FindMappingForValue(targetId, contributions);
    const float baseValue = base.IsFloat() ? base.GetFloat() : 0.0f;
    // Only the total is clamped, not the base that is stored. With base 0.8 and a sum of 0.5 the
    // total is 1.0. When the sum later drops to 0.1, the stored 0.8 gives 0.9, so nothing is lost
    // while the target sits at its limit.
    const float total = std::clamp(baseValue + GetMappedValueSum(contributions, targetId), 0.0f, 1.0f);
    SetBaseValue(targetId, baseValue);
    UpdateMirrorParams(contributions, targetId, ParamValue(baseValue), ParamValue(total));
    UpdateMappingValueParams(contributions, targetId, ParamValue(baseValue), ParamValue(total));

    const auto origin = static_cast<uint32_t>(changeType);
    // An internal origin updates the base and the mirror and mapping value parameters, but does
    // not write the target itself. The onward mappings further down are followed in either case.
    if (!MappingChangeOrigin::IsInternal(origin))
    {
        const auto id = static_cast<uint32_t>(targetId);
        bool gesture = false;
        if (id < kParamIdsPerSlot && Params() != nullptr)
        {
            // No gesture is opened while a host automation edit is in progress. The decision is
            // kept in a local, so End is called exactly when Begin was, even if that state changes
            // during SetValue.
            gesture = mController == nullptr || !mController->IsHostAutomationEditInProgress();
            if (gesture)
                Params()->BeginParamEdit(MappingChangeOrigin::kEditor, id);
            if (mController != nullptr)
                mController->SetPresetModified(GetSlotFromParamId(id), targetId);
        }
        SetValue(MappingChangeOrigin::kMapped, targetId, ParamValue(total));
        if (gesture)
            Params()->EndParamEdit(MappingChangeOrigin::kEditor, id);
    }

    const ParameterDescriptor& descriptor = DescriptorOf(targetId);
    // The internal bit is masked off before the range test, so an internal id is judged by its
    // plain number. Only a mappable target above the slot range with more than one mapping passes
    // its change on from here.
    if ((static_cast<uint32_t>(targetId) & ~kInternalParamIdBit) >= kParamIdsPerSlot && IsMappable(descriptor)
        && descriptor.mNbMapping > 1)
    {
        RecomputeChain& chain = gRecomputeChain;
        // The chain is shared across the thread, so the depth limit of one manager does not by
        // itself bound it. This test must come before ChainLink, which writes without checking.
        if (chain.size == chain.ids.size())
            return;
        const ChainLink link(chain, targetId);
        const int32_t count = descriptor.mNbMapping;
        for (int32_t n = 0; n < count; ++n)
        {
            int32_t next = -1;
            // Recomputing starts from the stored base, because the shown value already holds the
            // contributions. With base 0.2 and a contribution of 0.3 the value is 0.5, and
            // starting from 0.5 would add the 0.3 again and give 0.8. A target already on the
            // chain is skipped: if A drives B and B drives A, B's loop passes over A.
            if (GetNthMappingTarget(targetId, next, n) && !chain.Holds(next))
                RecomputeTarget(MappingChangeOrigin::kProgram, next, ParamValue(GetOrAddBaseValue(next, ValueOf(next))));
        }
    }
}

void ParamMappingMgr::RebaseTarget(int32_t changeType, int32_t targetId, const ParamValue& total)
{
    if (targetId == -1)
        return;
    PublishScope publish(*this);
    mMappingsModified = true;
    MappingContributionList contributions;
    FindMappingForValue(targetId, contributions);
    const float totalValue = total.IsFloat() ? total.GetFloat() : 0.0f;
    // This is the reverse of RecomputeTarget: the total is given and the base is solved for. With
    // a total of 0.5 and a sum of 0.7 the base is -0.2. It is stored unclamped so that adding the
    // sum gives 0.5 again, while mirrors receive the clamped 0.
    const float base = totalValue - GetMappedValueSum(contributions, targetId);
    const float clampedBase = std::clamp(base, 0.0f, 1.0f);
    SetBaseValue(targetId, base);
    UpdateMirrorParams(contributions, targetId, ParamValue(clampedBase), total);
    UpdateMappingValueParams(contributions, targetId, ParamValue(base), total);

    const auto origin = static_cast<uint32_t>(changeType);
    if (!MappingChangeOrigin::IsInternal(origin))
        for (const MappingContribution& c : contributions)
            if (c.IsMirror())
                SetValue(MappingChangeOrigin::kMapped, c.sourceId, ParamValue(clampedBase));

    if (origin > 10)
    {
        const ParameterDescriptor& descriptor = DescriptorOf(targetId);
        IParamManager* params = Params();
        for (const MappingContribution& c : contributions)
        {
            // Contributions count here only if they have an amount parameter and a source above
            // the slot range once the internal bit is removed.
            if (c.sourceId == -1 || (static_cast<uint32_t>(c.sourceId) & ~kInternalParamIdBit) < kParamIdsPerSlot
                || c.amountId == -1)
                continue;
            if (descriptor.mDiscrete && descriptor.GetNbItems() >= 1 && params != nullptr)
            {
                const MacroEnvelope& e = c.envelope;
                // Checked: an envelope of fewer than two points has nothing to reset there.
                for (size_t k = 0; k < 2; ++k)
                {
                    if (k < e.xIds.size())
                        params->SetParamValueFromAnyThread(MappingChangeOrigin::kOwnWork, static_cast<uint32_t>(e.xIds[k]),
                                                           ParamValue(0.0f));
                    if (k < e.yIds.size())
                        params->SetParamValueFromAnyThread(MappingChangeOrigin::kOwnWork, static_cast<uint32_t>(e.yIds[k]),
                                                           ParamValue(0.0f));
                }
                // The count is stored as a fraction, so four points give 0.25. The test for an
                // empty list also prevents a division by zero.
                if (e.pointCountId != -1 && !e.xIds.empty())
                    params->SetParamValueFromAnyThread(MappingChangeOrigin::kOwnWork,
                                                       static_cast<uint32_t>(e.pointCountId),
                                                       ParamValue(1.0f / static_cast<float>(e.xIds.size())));
            }
            // This write is inside the loop, so it happens once per contribution that passed the
            // filter and not at all if none did.
            SetValue(MappingChangeOrigin::kMapped, targetId, total);
        }
    }
}

void ParamMappingMgr::SetMacroValue(int32_t sourceId, const ParamValue& value)
{
    const ParameterDescriptor& descriptor = DescriptorOf(sourceId);
    if (sourceId == -1 || descriptor.mNbMapping == 1)
        return;
    DepthGuard depth(mValueDepth);
    if (depth.TooDeep())
        return;
    PublishScope publish(*this);
    // The new value is stored before the loop because RecomputeTarget is handed only each target's
    // base, not the macro's value. A source with no mappings is still written and the loop then
    // does nothing.
    SetValue(MappingChangeOrigin::kOwnWork, sourceId, value);
    const int32_t count = descriptor.mNbMapping;
    for (int32_t n = 0; n < count; ++n)
    {
        int32_t target = -1;
        if (GetNthMappingTarget(sourceId, target, n))
            RecomputeTarget(MappingChangeOrigin::kProgram, target, ParamValue(GetOrAddBaseValue(target, ValueOf(target))));
    }
}

void ParamMappingMgr::UpdateMappedTargets(int32_t changeType, uint32_t id, float value)
{
    (void) value;
    const auto sourceId = static_cast<int32_t>(id);
    // At least one lookup is made even when the descriptor counts no mappings, and
    // GetNthMappingTarget decides whether there is a target. The passed value is unused, so the
    // source must be up to date before this call.
    const int32_t count = std::max(1, DescriptorOf(sourceId).mNbMapping);
    PublishScope publish(*this);
    for (int32_t n = 0; n < count; ++n)
    {
        int32_t target = -1;
        if (GetNthMappingTarget(sourceId, target, n))
            RecomputeTarget(changeType, target, ParamValue(GetOrAddBaseValue(target, ValueOf(target))));
    }
}

// Follows the first mapping of a source and branches on its target. An unmappable target ends the
// walk and is recomputed, a target with one mapping passes the value on by recursion, and any
// other target is treated as a macro with its own base.
void ParamMappingMgr::PropagateSourceValue(int32_t changeType, int32_t sourceId, const ParamValue& value)
{
    DepthGuard depth(mValueDepth);
    if (depth.TooDeep())
        return;
    const auto origin = static_cast<uint32_t>(changeType);
    const ParameterDescriptor& d = DescriptorOf(sourceId);
    const bool plain = IsMappable(d) && d.mMappedSlot == -1 && d.mNbMapping == 1;
    int32_t target = -1;
    if (!GetNthMappingTarget(sourceId, target, 0))
        return;
    PublishScope publish(*this);
    const ParameterDescriptor& t = DescriptorOf(target);
    const bool userEdit = MappingChangeOrigin::IsUserEdit(origin);
    const float newValue = value.IsFloat() ? value.GetFloat() : 0.0f;

    if (!IsMappable(t))
    {
        uint32_t recomputeOrigin = MappingChangeOrigin::kOwnWork;
        if (plain)
        {
            // The undo entry names the target here, since a plain source only stands in front of
            // it. In the macro branch below, the entry names the source instead and the last
            // argument is true.
            if (userEdit && mController != nullptr)
                mController->RecordParameterUndoableChange(origin, static_cast<uint32_t>(target), value, false);
            recomputeOrigin = origin == MappingChangeOrigin::kHost || origin == MappingChangeOrigin::kHardware
                                  ? MappingChangeOrigin::kProgram
                                  : MappingChangeOrigin::kEditor;
        }
        else
        {
            // A source that is not plain keeps the value as its own base too, besides handing it
            // to the target as the target's base.
            SetBaseValue(sourceId, newValue);
        }
        RecomputeTarget(static_cast<int32_t>(recomputeOrigin), target, ParamValue(newValue));
        ApplyParamLinks(target);
        return;
    }

    if (t.mNbMapping == 1)
    {
        if (userEdit && mController != nullptr)
            mController->RecordParameterUndoableChange(origin, static_cast<uint32_t>(target), value, false);
        PropagateSourceValue(changeType, target, value);
    }
    else
    {
        if (userEdit && mController != nullptr)
            mController->RecordParameterUndoableChange(origin, static_cast<uint32_t>(sourceId), value, true);
        // RecomputeTarget stores this base as well, but not when it turns back at the depth limit.
        // SetMacroValue is then given the target's value as read after the recompute, not the raw
        // newValue.
        SetBaseValue(target, newValue);
        RecomputeTarget(MappingChangeOrigin::kOwnWork, target, ParamValue(newValue));
        SetMacroValue(target, ParamValue(ValueOf(target)));
    }

    if ((origin > 9 || origin == MappingChangeOrigin::kHardware) && plain)
    {
        const auto id = static_cast<uint32_t>(target);
        const bool gesture = Params() != nullptr && origin != MappingChangeOrigin::kHardware
                             && (mController == nullptr || !mController->IsHostAutomationEditInProgress());
        if (gesture)
            Params()->BeginParamEdit(MappingChangeOrigin::kEditor, id);
        if (mController != nullptr)
            mController->SetPresetModified(GetSlotFromParamId(id), target);
        // A target with one mapping simply carries the source's value, whereas a macro shows its
        // own current value, which can differ from what was sent in.
        const float shown = t.mNbMapping == 1 ? newValue : ValueOf(target);
        SetValue(origin == MappingChangeOrigin::kHardware ? MappingChangeOrigin::kOwnWork : MappingChangeOrigin::kMapped,
                 target, ParamValue(shown));
        if (gesture)
            Params()->EndParamEdit(MappingChangeOrigin::kEditor, id);
    }
}

void ParamMappingMgr::OnMappingParamEdited(int32_t changeType, int32_t paramId)
{
    const ParameterDescriptor& d = DescriptorOf(paramId);
    if ((d.mMappingRoles & kEditedRoles) == 0)
        return;
    PublishScope publish(*this);
    const auto paramSlot = static_cast<int32_t>(GetSlotFromParamId(static_cast<uint32_t>(paramId)));
    int32_t sourceId = -1;
    // Finds the source by name and slot, since the edited parameter knows its mapping only by
    // those and an index. An entry with a negative slot counts as belonging to mLoadingSlot. The
    // break leaves just the inner loop, and the sourceId test in the outer condition ends the
    // search.
    for (uint32_t s = 0; s < kNbSlots && sourceId == -1; ++s)
        for (const auto& [id, entry] : mSlots[s].mappableParams)
            if (entry.name == d.mMappableParam && (entry.slot < 0 ? mLoadingSlot : entry.slot) == paramSlot)
            {
                sourceId = id;
                break;
            }
    int32_t target = -1;
    if (sourceId == -1 || !GetNthMappingTarget(sourceId, target, d.mMappingIndex))
        return;

    MappingContributionList contributions;
    FindMappingForValue(target, contributions);
    const ParameterDescriptor& t = DescriptorOf(target);
    for (const MappingContribution& c : contributions)
    {
        if (c.minValueId == -1 || c.maxValueId == -1)
        {
            RecomputeTarget(changeType, c.sourceId, ParamValue(GetOrAddBaseValue(target, ValueOf(target))));
            return;
        }
        // A target with two items always gets the full range from 0 to 1, which makes the amount
        // below come out as 1.
        if (t.mDiscrete && t.GetNbItems() == 2)
        {
            if (ValueOf(c.minValueId) != 0.0f)
                SetValue(MappingChangeOrigin::kOwnWork, c.minValueId, ParamValue(0.0f));
            if (ValueOf(c.maxValueId) != 1.0f)
                SetValue(MappingChangeOrigin::kOwnWork, c.maxValueId, ParamValue(1.0f));
        }
        const float min = ValueOf(c.minValueId);
        const float max = ValueOf(c.maxValueId);
        // Moves the signed span from -1..1 into 0..1. A range of 0.2 to 0.8 gives 0.8, equal ends
        // give 0.5, and an inverted range of 1 to 0 gives 0.
        const float amount = (max - min + 1.0f) * 0.5f;
        // The minimum doubles as the base, so editing it rewrites base and amount and recomputes
        // from the new minimum. Editing the maximum changes only the amount, and the final
        // recompute then uses the stored base.
        if (paramId == c.minValueId && (d.mMappingRoles & kRoleMinValue) != 0)
        {
            SetValue(MappingChangeOrigin::kOwnWork, c.baseValueId, ParamValue(min));
            SetValue(MappingChangeOrigin::kOwnWork, c.amountId, ParamValue(amount));
            RecomputeTarget(changeType, target, ParamValue(min));
            return;
        }
        if (paramId == c.maxValueId && (d.mMappingRoles & kRoleMaxValue) != 0)
            SetValue(MappingChangeOrigin::kOwnWork, c.amountId, ParamValue(amount));
    }
    RecomputeTarget(changeType, target, ParamValue(GetOrAddBaseValue(target, ValueOf(target))));
}

void ParamMappingMgr::OnMacroNameChanged(int32_t paramId)
{
    if (mSlotEventsBlocked || (DescriptorOf(paramId).mMappingRoles & ParamFlags::kMappingRoleMacroName) == 0)
        return;
    const uint32_t slot = GetSlotFromParamId(static_cast<uint32_t>(paramId));
    if (slot >= kNbSlots || Params() == nullptr)
        return;
    SlotMappingData& tables = mSlots[slot];
    const auto position = std::find(tables.macroNameIds.begin(), tables.macroNameIds.end(), paramId);
    if (position == tables.macroNameIds.end())
        return;
    // The position in macroNameIds also indexes macroNames and macroIds. Each list is checked for
    // length separately before it is used.
    const auto i = static_cast<size_t>(position - tables.macroNameIds.begin());
    mMappingsModified = true;

    std::string name;
    try
    {
        const ParamValue& value = Params()->GetParamInterface(static_cast<uint32_t>(paramId)).GetValue();
        uint32_t size = 0;
        const auto* bytes = static_cast<const char*>(value.GetData(size));
        // The bytes need not end in a null: the copy stops at the first one or at size. The name
        // stays empty if the value is not data or the parameter does not exist, and that empty
        // name is still stored.
        if (value.IsData() && bytes != nullptr)
            name.assign(bytes, std::find(bytes, bytes + size, '\0'));
    }
    catch (const std::out_of_range&)
    {
    }
    if (i < tables.macroNames.size())
        tables.macroNames[i] = name;
    if (i >= tables.macroIds.size())
        return;
    const int32_t macro = tables.macroIds[i];
    RefreshMappingLabels(static_cast<uint32_t>(macro), kNoParamId, -1);
    RefreshDisplayNameRecursive(macro);
    MappingContributionList contributions;
    FindMappingForValue(macro, contributions);
    // The macro's name also appears further up, so labels are refreshed for each source that
    // drives it and for the first source driving each of those.
    for (const MappingContribution& f : contributions)
    {
        RefreshMappingLabels(static_cast<uint32_t>(f.sourceId), static_cast<uint32_t>(macro), -1);
        const std::vector<int32_t> sources = GetSourcesOfTarget(f.sourceId);
        if (!sources.empty())
            RefreshMappingLabels(static_cast<uint32_t>(sources.front()), static_cast<uint32_t>(f.sourceId), -1);
    }
}

void ParamMappingMgr::ApplyParamLinks(int32_t targetId)
{
    const SlotMappingData* working = WorkingSlot();
    // instrumentKey is used as an array index below, so both ends of its range are checked first.
    if (working == nullptr || working->instrumentKey < 0
        || working->instrumentKey >= static_cast<int32_t>(kNbInstrumentKeys))
        return;
    const int32_t slot = mLoadingSlot;
    for (const ParamLink& link : mInstrumentData[static_cast<size_t>(working->instrumentKey)].links)
    {
        if (ResolveParamInSlot(link.name, slot) != targetId)
            continue;
        const int32_t linked = ResolveParamInSlot(link.linkedParam, slot);
        // A condition of -1 means the link applies regardless. Otherwise the linked parameter's
        // own current value must match exactly: with linkedIfValue 0.5 and linkedValue 1, it moves
        // to 1 only while it stands at 0.5.
        if (linked == -1 || (link.linkedIfValue != -1.0f && ValueOf(linked) != link.linkedIfValue))
            continue;
        SetValue(MappingChangeOrigin::kProgram, linked, ParamValue(link.linkedValue));
        if (link.linkedParam2.empty())
            continue;
        // The second parameter is reached only after the first was written, so a failed first
        // condition skips both. Its own condition is then tested against its own value.
        const int32_t linked2 = ResolveParamInSlot(link.linkedParam2, slot);
        if (linked2 != -1 && (link.linkedIfValue2 == -1.0f || ValueOf(linked2) == link.linkedIfValue2))
            SetValue(MappingChangeOrigin::kProgram, linked2, ParamValue(link.linkedValue2));
    }
}

} // namespace Corvell::WrapperLib

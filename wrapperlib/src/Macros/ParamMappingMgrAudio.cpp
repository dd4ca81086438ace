// The audio thread's side of the mapping manager: the message thread builds and publishes an
// immutable snapshot of the tables; the audio thread reads only that snapshot, through a
// reader that neither locks nor allocates, and writes only into the caller's reserved lists.

#include "wrapperlib/src/Macros/ParamMappingMgr.h"

#include "basictools/log/AudioThreadLog.h"
#include "basictools/log/CLog.h"
#include "wrapperlib/src/Params/IParamManager.h"
#include "wrapperlib/src/Params/ParameterDescriptor.h"

#include <new>

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace Corvell::WrapperLib
{

namespace
{
// The id takes the high 32 bits and the float's raw bits the low 32: id 2 with value 1.0f packs to
// 0x000000023F800000. One plain integer per work item lets the caller's scratch list be a vector
// of uint64_t.
uint64_t PackWork(int32_t id, float value) noexcept
{
    uint32_t bits = 0;
    // Copying the bytes keeps the exact bit pattern; a numeric cast would turn 0.75f into 0.
    std::memcpy(&bits, &value, sizeof bits);
    return (static_cast<uint64_t>(static_cast<uint32_t>(id)) << 32) | bits;
}

// Inverse of PackWork; id and value come back bit for bit, a negative id included.
void UnpackWork(uint64_t packed, int32_t& id, float& value) noexcept
{
    id = static_cast<int32_t>(static_cast<uint32_t>(packed >> 32));
    const auto bits = static_cast<uint32_t>(packed);
    std::memcpy(&value, &bits, sizeof value);
}
} // namespace

//==============================================================================
// Message thread: building and publishing.

ParamMappingMgr::PublishScope::~PublishScope()
{
    // Scopes nest by counting: with two open, the inner one brings the depth to 1 and returns, and
    // the outer one brings it to 0 and publishes once for both.
    if (--mOwner.mPublishDepth != 0)
        return;
    // A destructor is noexcept by default, so an exception leaving it would end the process.
    // Building the snapshot allocates and can throw; the failure is logged here instead.
    try
    {
        mOwner.PublishProcessSnapshot();
    }
    catch (const std::exception& e)
    {
        CLog::Log("macro", kLogError, "ParamMappingMgrAudio.cpp:", __LINE__, " [PublishScope] ", e.what());
    }
}

void ParamMappingMgr::SetProcessCachesStale()
{
    // The change is marked at once even inside a PublishScope, while publishing waits for the
    // outermost scope to close. Outside a scope the snapshot is built in this call, and an
    // exception from it reaches the caller.
    MarkChanged();
    if (mPublishDepth == 0)
        PublishProcessSnapshot();
}

void ParamMappingMgr::PublishProcessSnapshot()
{
    // The snapshot is complete before Publish is entered, so a throw while building leaves the
    // exchange and the flag below as they were.
    mSnapshots.Publish(BuildProcessSnapshot());
    MarkChanged();
    // Re-arms the "list full" message of ApplyMappingsToBlock, which is logged once while this
    // flag stays set.
    mAudioListFull.store(false, std::memory_order_release);
}

std::unique_ptr<const MappingProcessSnapshot> ParamMappingMgr::BuildProcessSnapshot() const
{
    // The result is a set of flat arrays joined by index: a source names a range of targetIndices,
    // each of these names a target, and a target names a range of contributions. Without a
    // parameter manager it is empty but not null.
    auto snapshot = std::make_unique<MappingProcessSnapshot>();
    if (Params() == nullptr)
        return snapshot;

    // Sources first (one entry per id: the first slot that knows it, as the lookups do).
    std::vector<std::pair<int32_t, std::vector<int32_t>>> sources;
    // Maps an id to its place in sources when it was added. Sorting sources below makes these
    // places stale, so later code may ask only whether an id is present.
    std::unordered_map<int32_t, size_t> seen;
    for (uint32_t slot = 0; slot < kNbSlots; ++slot)
        for (const auto& [id, entry] : mSlots[slot].mappableParams)
        {
            if (!seen.emplace(id, sources.size()).second)
                continue;
            std::vector<int32_t> targets;
            for (int32_t n = 0; n < entry.nbMapping; ++n)
            {
                int32_t target = -1;
                // Unassigned mappings are dropped and the rest close up: stored targets -1, 40, 52
                // become 40, 52. An index into the snapshot's targets is therefore not the
                // mapping's own position.
                if (!FindNthTargetInFamily(id, entry, target, n))
                    continue;
                if (targets.size() == kMaxTargetsPerSource)
                {
                    snapshot->truncated = true;
                    break;
                }
                targets.push_back(target);
            }
            sources.emplace_back(id, std::move(targets));
        }
    // The final loop writes snapshot->sources in this order, so they end up ascending by id.
    std::sort(sources.begin(), sources.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    std::vector<int32_t> targetIds;
    for (const auto& [id, targets] : sources)
        targetIds.insert(targetIds.end(), targets.begin(), targets.end());
    // Targets shared by several sources must become one entry, and std::unique removes only
    // neighbouring duplicates, hence the sort. The lower_bound further down relies on the same
    // order.
    std::sort(targetIds.begin(), targetIds.end());
    targetIds.erase(std::unique(targetIds.begin(), targetIds.end()), targetIds.end());

    for (const int32_t t : targetIds)
    {
        MappingContributionList list;
        try
        {
            FindMappingForValue(t, list);
        }
        catch (const std::bad_alloc&)
        {
            // The list keeps the first contributions; the rest are left out of the audio path.
            snapshot->truncated = true;
        }
        ProcessTarget target;
        target.targetId = t;
        const auto base = FindBaseValue(t);
        // hasBase keeps a target without a base value apart from one whose base is 0.0.
        target.hasBase = base.has_value();
        target.base = base.value_or(0.0f);
        target.current = ValueOf(t);
        // Tells ApplyMappingsToBlock whether a change of this target has to be followed further.
        target.isSource = seen.count(t) != 0;
        // Must be read before the loop appends: the target owns contributions from here up to
        // firstContribution + contributionCount, and the loop pushes exactly one per list element.
        target.firstContribution = static_cast<uint32_t>(snapshot->contributions.size());
        const bool stepMode = IsStepTarget(t);
        for (const MappingContribution& c : list)
        {
            ProcessContribution p;
            p.sourceId = c.sourceId;
            // A sourceValue of -1 marks a value that was not supplied, so the parameter's present
            // value is taken.
            p.sourceValue = c.sourceValue == -1.0f ? ValueOf(c.sourceId) : c.sourceValue;
            p.hasAmount = c.amountId != -1;
            // Turns a 0..1 amount into a signed one: 0.5 gives 0, 0 gives -1 and 0.75 gives 0.5.
            p.amount = p.hasAmount ? (ValueOf(c.amountId) - 0.5f) * 2.0f : 0.0f;
            p.minValue = ValueOf(c.minValueId);
            p.stepMode = stepMode;
            for (size_t k = 0; k < c.envelope.xIds.size() && k < c.envelope.yIds.size(); ++k)
                p.points.push_back({ ValueOf(c.envelope.xIds[k]), ValueOf(c.envelope.yIds[k]) });
            p.segments = static_cast<uint8_t>(CountActiveSegments(c.envelope.xIds.size(), ValueOf(c.envelope.pointCountId)));
            snapshot->contributions.push_back(p);
        }
        target.contributionCount = static_cast<uint32_t>(list.size());
        snapshot->targets.push_back(target);
    }

    for (const auto& [id, targets] : sources)
    {
        ProcessSource source;
        source.sourceId = id;
        source.firstTarget = static_cast<uint32_t>(snapshot->targetIndices.size());
        source.targetCount = static_cast<uint32_t>(targets.size());
        for (const int32_t t : targets)
        {
            // The search hits exactly, because targetIds was gathered from these same lists. The
            // position is also the index in snapshot->targets, since the loop above pushes one
            // entry per id in the same order; skipping an id there would shift the later indices.
            const auto at = std::lower_bound(targetIds.begin(), targetIds.end(), t);
            snapshot->targetIndices.push_back(static_cast<uint32_t>(at - targetIds.begin()));
        }
        snapshot->sources.push_back(source);
    }
    if (snapshot->truncated)
        CLog::Log("macro", kLogError, "ParamMappingMgrAudio.cpp:", __LINE__,
                  " [BuildProcessSnapshot] a mapping list is full: mappings beyond it are left out");
    return snapshot;
}

//==============================================================================
// Audio thread.

void ParamMappingMgr::ApplyMappingsToBlock(uint32_t sourceId, float value, std::vector<MappedValue>& out,
                                           std::vector<uint64_t>& scratch,
                                           const MappingCurrentValues* current) const noexcept
{
    // clear() keeps the capacity, and that capacity is the limit the lambdas below enforce. A list
    // passed in without a reservation takes no entries.
    out.clear();
    scratch.clear();
    // The reader lives until the function returns, since references into the snapshot are used up
    // to the last line.
    MappingSnapshotExchange::Reader reader(mSnapshots);
    const MappingProcessSnapshot* snapshot = reader.Get();
    if (snapshot == nullptr)
        return;

    // scratch is the work list of (source, value) pairs: the change itself, then every target
    // that maps further. Bounded by what the caller reserved, and by the nesting limit.
    // A full list is cut, flagged and logged once until the next snapshot; never grown.
    auto flagFull = [&] {
        // exchange returns the earlier state, so just the call that turns the flag from false to
        // true writes the message.
        if (!mAudioListFull.exchange(true, std::memory_order_acq_rel))
            AudioThreadLog::Log("macro", kLogError, "ParamMappingMgrAudio.cpp: [ApplyMappingsToBlock] mapping list full, ",
                                "targets of source ", sourceId, " left out");
    };
    auto enqueue = [&](int32_t id, float v) {
        // Testing against capacity first means push_back never reallocates. A full work list loses
        // this branch only; the walk goes on with what is already queued.
        if (scratch.size() >= scratch.capacity())
        {
            flagFull();
            return;
        }
        scratch.push_back(PackWork(id, v));
    };
    auto emit = [&](int32_t id, float v) {
        // Unlike a full work list, a full output ends the whole walk: the callers return when this
        // gives false.
        if (out.size() >= out.capacity())
        {
            flagFull();
            return false;
        }
        out.push_back({ id, v });
        return true;
    };

    enqueue(static_cast<int32_t>(sourceId), value);
    // levelEnd is where the current nesting level stops in scratch. If A maps to B and C, which
    // both map further, scratch becomes A, B, C; at w = 1 the level rises to 1 and levelEnd moves
    // to 3.
    size_t levelEnd = scratch.size();
    size_t level = 0;
    for (size_t w = 0; w < scratch.size(); ++w)
    {
        if (w == levelEnd)
        {
            // Also ends a cycle such as A to B to A, which would otherwise queue work until
            // scratch is full.
            if (++level >= kMaxNestedLevels)
                return;
            levelEnd = scratch.size();
        }
        int32_t a = -1;
        float v = 0.0f;
        UnpackWork(scratch[w], a, v);
        const ProcessSource* source = snapshot->FindSource(a);
        if (source == nullptr)
            continue;
        for (uint32_t n = 0; n < source->targetCount; ++n)
        {
            const ProcessTarget& target = snapshot->TargetOf(*source, n);
            const float base = snapshot->ProcessBase(target, a, v);
            // The sum is held to 0..1: base 0.8 with contributions of 0.5 gives 1.0.
            const float total = std::clamp(base + snapshot->ContributionSum(target, a, v, current), 0.0f, 1.0f);
            if (!emit(target.targetId, total))
                return;
            for (uint32_t i = 0; i < target.contributionCount; ++i)
            {
                // A contributing source without an amount receives the base, not the total: with
                // base 0.6 and contributions of 0.2 the target gets 0.8 and that source 0.6. The
                // list can thus hold the changed source itself, or one id several times.
                const ProcessContribution& c = snapshot->contributions[target.firstContribution + i];
                if (!c.hasAmount && c.sourceId != -1 && !emit(c.sourceId, base))
                    return;
            }
            if (target.isSource)
                enqueue(target.targetId, total);
        }
    }
}

std::optional<uint32_t> ParamMappingMgr::GetNthMappingSource(uint32_t sourceId, uint32_t n) const noexcept
{
    // Gives the nth target that sourceId maps to, counted over the assigned mappings in the
    // snapshot: if the first mapping is empty and the second set, n = 0 returns the second.
    MappingSnapshotExchange::Reader reader(mSnapshots);
    const MappingProcessSnapshot* snapshot = reader.Get();
    if (snapshot == nullptr)
        return std::nullopt;
    const ProcessSource* source = snapshot->FindSource(static_cast<int32_t>(sourceId));
    if (source == nullptr || n >= source->targetCount)
        return std::nullopt;
    return static_cast<uint32_t>(snapshot->TargetOf(*source, n).targetId);
}

std::optional<uint32_t> ParamMappingMgr::FindMappingForValue(uint32_t targetId) const noexcept
{
    // Returns the first contributing source that has no amount, in snapshot order. A target
    // reached solely through contributions with an amount gives nullopt, as does an id that is no
    // target.
    MappingSnapshotExchange::Reader reader(mSnapshots);
    const MappingProcessSnapshot* snapshot = reader.Get();
    if (snapshot == nullptr)
        return std::nullopt;
    const ProcessTarget* target = snapshot->FindTarget(static_cast<int32_t>(targetId));
    if (target == nullptr)
        return std::nullopt;
    for (uint32_t i = 0; i < target->contributionCount; ++i)
    {
        const ProcessContribution& c = snapshot->contributions[target->firstContribution + i];
        if (!c.hasAmount && c.sourceId != -1)
            return static_cast<uint32_t>(c.sourceId);
    }
    return std::nullopt;
}

float ParamMappingMgr::GetMappedValueSum(uint32_t targetId) const noexcept
{
    MappingSnapshotExchange::Reader reader(mSnapshots);
    const MappingProcessSnapshot* snapshot = reader.Get();
    if (snapshot == nullptr)
        return 0.0f;
    const ProcessTarget* target = snapshot->FindTarget(static_cast<int32_t>(targetId));
    // The pair -1 and 0.0f takes the place of a changed source and its value. The sum leaves out
    // the base and is not clamped here; 0.0 is also the answer for an id that is no target.
    return target != nullptr ? snapshot->ContributionSum(*target, -1, 0.0f) : 0.0f;
}

} // namespace Corvell::WrapperLib

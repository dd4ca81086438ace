/*
 * Evaluates mappings from an immutable snapshot and hands such snapshots from the publishing
 * thread to readers without locks. A reader claims a slot, announces the snapshot it will use
 * there, then looks up a source, walks its targets and combines a base with a contribution sum.
 * Publishing swaps the current pointer and retires the old snapshot, which is deleted only when no
 * slot announces it. The snapshot's vectors refer to each other by index, so they must be built
 * together and sources and targets sorted by id.
 */
#include "wrapperlib/src/Macros/MappingProcessSnapshot.h"

#include "wrapperlib/src/Params/GlobalParamId.h"

#include <algorithm>

namespace Corvell::WrapperLib
{

// Binary search, which allocates nothing; an unsorted vector would make existing ids seem absent.
const ProcessSource* MappingProcessSnapshot::FindSource(int32_t id) const noexcept
{
    const auto it = std::lower_bound(sources.begin(), sources.end(), id,
                                     [](const ProcessSource& s, int32_t key) { return s.sourceId < key; });
    return it != sources.end() && it->sourceId == id ? &*it : nullptr;
}

const ProcessTarget* MappingProcessSnapshot::FindTarget(int32_t id) const noexcept
{
    const auto it = std::lower_bound(targets.begin(), targets.end(), id,
                                     [](const ProcessTarget& t, int32_t key) { return t.targetId < key; });
    return it != targets.end() && it->targetId == id ? &*it : nullptr;
}

const float* MappingCurrentValues::Of(int32_t globalId) const noexcept
{
    // -1 (no source) reads as a slot far past the lists.
    const auto id = static_cast<uint32_t>(globalId);
    const uint32_t slot = GetSlotFromParamId(id);
    if (slot >= kSlots)
        return nullptr;
    const std::span<const float> list = IsInternalParamId(id) ? internal[slot] : host[slot];
    // The flag bit that marks an internal id is masked off, so both kinds of list are indexed from
    // their own start.
    const uint32_t index = GetIndexInSlot(id) & ~kInternalParamIdBit;
    return index < list.size() ? &list[index] : nullptr;
}

float MappingProcessSnapshot::ContributionSum(const ProcessTarget& target, int32_t movingSource, float movingValue,
                                              const MappingCurrentValues* current) const noexcept
{
    float sum = 0.0f;
    for (uint32_t i = 0; i < target.contributionCount; ++i)
    {
        const ProcessContribution& c = contributions[target.firstContribution + i];
        // Mirrored mappings carry no amount and add nothing here; they act through ProcessBase
        // instead.
        if (!c.hasAmount)
            continue;
        // Value priority is the moving value, then the latest value sent, then the one stored in
        // the snapshot. A source at 0.5 with no active segments and amount -0.4 adds -0.2.
        const float* latest = current != nullptr && c.sourceId != movingSource ? current->Of(c.sourceId) : nullptr;
        const float source = c.sourceId == movingSource ? movingValue : latest != nullptr ? *latest : c.sourceValue;
        sum += EvaluateMappingCurve(c.points, c.segments, c.stepMode, source) * c.amount;
    }
    return sum;
}

float MappingProcessSnapshot::ProcessBase(const ProcessTarget& target, int32_t source, float value) const noexcept
{
    for (uint32_t i = 0; i < target.contributionCount; ++i)
    {
        const ProcessContribution& c = contributions[target.firstContribution + i];
        if (c.sourceId != source)
            continue;
        if (!c.hasAmount)
            return value; // a mirror: the target's base is the mirror's value
        // The first contribution from this source decides the base; its minimum stands in while
        // the target has none.
        return target.hasBase ? target.base : c.minValue;
    }
    return target.hasBase ? target.base : target.current;
}

//==============================================================================
MappingSnapshotExchange::~MappingSnapshotExchange()
{
    // Everything is deleted without looking at the announcements, so no Reader may outlive the
    // exchange.
    delete mCurrent.load(std::memory_order_acquire);
    for (const MappingProcessSnapshot* retired : mRetired)
        delete retired;
}

void MappingSnapshotExchange::Publish(std::unique_ptr<const MappingProcessSnapshot> snapshot)
{
    // Room is made before the swap: if this throws, the new snapshot still belongs to the
    // unique_ptr and the current one stays published, and afterwards push_back cannot fail and
    // lose the old pointer.
    mRetired.reserve(mRetired.size() + 1);
    const MappingProcessSnapshot* old = mCurrent.exchange(snapshot.release(), std::memory_order_seq_cst);
    if (old != nullptr)
        mRetired.push_back(old);
    FreeRetired();
}

void MappingSnapshotExchange::FreeRetired()
{
    auto held = [&](const MappingProcessSnapshot* snapshot) {
        for (const auto& slot : mHeld)
            if (slot.load(std::memory_order_seq_cst) == snapshot)
                return true;
        return false;
    };
    // The predicate deletes as it filters, so the leftover tail may hold dangling pointers until
    // the erase below drops it.
    auto keep = std::remove_if(mRetired.begin(), mRetired.end(), [&](const MappingProcessSnapshot* snapshot) {
        if (held(snapshot))
            return false;
        delete snapshot;
        return true;
    });
    mRetired.erase(keep, mRetired.end());
}

// A reader announces the snapshot it holds before using it and checks that it is still the
// current one; the publisher frees only retired snapshots that no slot announces.
MappingSnapshotExchange::Reader::Reader(const MappingSnapshotExchange& exchange) noexcept : mExchange(exchange)
{
    for (size_t i = 0; i < kReaderSlots; ++i)
    {
        bool expected = false;
        // The exchange succeeds for one thread only, so a slot never has two owners. With all
        // slots taken the reader stays empty instead of waiting.
        if (exchange.mSlotTaken[i].compare_exchange_strong(expected, true, std::memory_order_acq_rel))
        {
            mSlot = i;
            break;
        }
    }
    if (mSlot == kReaderSlots)
        return;
    const MappingProcessSnapshot* snapshot = exchange.mCurrent.load(std::memory_order_seq_cst);
    for (;;)
    {
        // Announcing alone is not enough: the snapshot may have been replaced and freed between
        // the load and this store. Seeing it still current afterwards means that a later
        // publisher's scan finds the announcement. Otherwise the newer pointer is announced and
        // checked in turn.
        exchange.mHeld[mSlot].store(snapshot, std::memory_order_seq_cst);
        const MappingProcessSnapshot* again = exchange.mCurrent.load(std::memory_order_seq_cst);
        if (again == snapshot)
            break;
        snapshot = again;
    }
    mSnapshot = snapshot;
}

MappingSnapshotExchange::Reader::~Reader()
{
    if (mSlot == kReaderSlots)
        return;
    // The announcement is cleared before the slot is given back; in the reverse order this store
    // could wipe out the next owner's announcement and let its snapshot be freed while in use.
    mExchange.mHeld[mSlot].store(nullptr, std::memory_order_seq_cst);
    mExchange.mSlotTaken[mSlot].store(false, std::memory_order_release);
}

} // namespace Corvell::WrapperLib

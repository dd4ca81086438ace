/*
 * Cuts host blocks into engine blocks of one fixed size. ProcessBlock forwards messages to the
 * processor, then Run gathers audio, MIDI and split parameter values in the engine record, calls
 * RunSubBlock each time a block is full and returns results through a carry record. Both records
 * share one set of output channels, so earlier output must reach the host before the engine
 * overwrites it; output therefore lags by one engine block unless the direct path applies. Setup
 * has to precede Run, since it sizes the stores. Channel mismatches are recorded without locks on
 * the audio side and logged by ReportChannelMismatches.
 */
#include "wrapperlib/src/CorvellProcessor/Rebufferizer.h"

#include "basictools/log/AudioThreadLog.h"
#include "basictools/log/CLog.h"
#include "wrapperlib/src/CorvellProcessor/ScopedFlushDenormals.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>


namespace Corvell::WrapperLib
{

using Processor::EngineProcessData;
using Processor::MIDIPacket;
using Processor::ParameterPacket;
using Processor::SlotMidiOutputList;

namespace
{

/** A per-slot list of a host record, which need not be a ProcessDataWithBuffers. */
SlotMidiOutputList* HostSlotList (EngineProcessData& host, uint32_t index) noexcept
{
    // The index is bounded by the host's count and by kSlotMidiOutLists, because the host's count
    // may be larger than the number of lists handled here. A null answer makes MovePacketsBack
    // stop at that index.
    if (index >= host.numSlotMidiOut || index >= ProcessDataWithBuffers::kSlotMidiOutLists || host.slotMidiOut == nullptr)
        return nullptr;
    SlotMidiOutputList* list = host.slotMidiOut[index];
    return (list != nullptr && list->items != nullptr) ? list : nullptr;
}

/** Appends the packets below `samples` to the target at `shift` later; with consume the rest
    move to the front of the source, `samples` earlier. */
template <typename Packet>
void MovePackets (Packet* source, uint32_t& sourceCount, Packet* target, uint32_t& targetCount,
                  uint32_t targetCapacity, uint32_t samples, uint32_t shift, bool consume) noexcept
{
    if (sourceCount == 0)
        return;
    // Counts the packets written back. It cannot pass i, so compacting in place never overwrites a
    // packet still to be read. With samples 48 and shift 16, a packet at 10 reaches the target at
    // 26, while one at 60 stays in the source at 12, now relative to the next chunk.
    uint32_t kept = 0;
    for (uint32_t i = 0; i < sourceCount; ++i)
    {
        Packet packet = source[i];
        // A negative offset counts as due now. The sign is tested before the cast, which would
        // otherwise turn the offset into a huge unsigned value and hold the packet back.
        if (packet.sampleOffset >= 0 && static_cast<uint32_t> (packet.sampleOffset) >= samples)
        {
            if (consume)
            {
                packet.sampleOffset -= static_cast<int32_t> (samples);
                source[kept++] = packet;
            }
            continue;
        }
        // A due packet that finds the target full or absent is dropped. With consume it leaves the
        // source too, since kept does not count it.
        if (target != nullptr && targetCount < targetCapacity)
        {
            packet.sampleOffset += static_cast<int32_t> (shift);
            target[targetCount++] = packet;
        }
    }
    if (consume)
        sourceCount = kept;
}

// Linear search for the first packet of this id, null when there is none. The pointer leads into
// the list itself, so EmitPoint can overwrite the packet in place.
ParameterPacket* FindId (ParameterPacket* list, uint32_t count, int32_t id) noexcept
{
    for (uint32_t i = 0; i < count; ++i)
        if (list[i].id == id)
            return &list[i];
    return nullptr;
}

/** Hands one split value to the destination; a merge replaces the value already there. */
inline void EmitPoint (EngineProcessData& destination, bool merge, const ParameterPacket& packet) noexcept
{
    // Append mode skips the search, so one id may appear several times in the destination. In
    // merge mode an id not yet present falls through and is appended. Either way a packet that
    // finds the list full is dropped.
    if (merge)
    {
        if (ParameterPacket* existing = FindId (destination.paramsIn, destination.numParamsIn, packet.id))
        {
            existing->sampleOffset = packet.sampleOffset;
            existing->value = packet.value;
            return;
        }
    }
    if (destination.numParamsIn < ProcessDataWithBuffers::kParamsInCapacity)
        destination.paramsIn[destination.numParamsIn++] = packet;
}

/** Whether the host still has a point of this id at or after `position`, which the splitter
    will turn into a value of its own. */
bool HasPointFrom (const EngineProcessData& record, int32_t id, int32_t position) noexcept
{
    if (record.paramsIn == nullptr)
        return false;
    for (uint32_t i = 0; i < record.numParamsIn; ++i)
        if (record.paramsIn[i].id == id && record.paramsIn[i].sampleOffset >= position)
            return true;
    return false;
}

//==============================================================================
// Channel mismatches travel from the audio thread to the message thread in single lock-free
// words: the kind in the top two bits, then the host's and the set-up's channel counts in 31
// bits each. A free cell holds 0. Several rebufferizers (the slot worker among them) may
// record at once; a mismatch that finds every cell taken before the next report is dropped.
enum class MismatchKind : uint64_t { none = 0, input = 1, output = 2, feedback = 3 };

// The largest count a 31-bit field holds; it serves both for clamping when packing and for masking
// when unpacking.
constexpr uint64_t kMismatchCountMask = 0x7FFFFFFFu;
constexpr size_t kMismatchCells = 8;

std::array<std::atomic<uint64_t>, kMismatchCells> gMismatchCells {};
static_assert (std::atomic<uint64_t>::is_always_lock_free);

// Both counts are clamped to their field, so an oversized one cannot spill into its neighbour or
// into the kind. An input mismatch of 4 against 2 becomes (1 << 62) | (4 << 31) | 2. As the kind
// of a real mismatch is at least 1, the word is never 0 and cannot look like a free cell.
uint64_t PackMismatch (MismatchKind kind, uint32_t hostCount, uint32_t setUpCount) noexcept
{
    return (static_cast<uint64_t> (kind) << 62) | ((std::min<uint64_t> (hostCount, kMismatchCountMask)) << 31)
         | std::min<uint64_t> (setUpCount, kMismatchCountMask);
}

// Tries each cell once and never waits, so the work on the audio thread is bounded by
// kMismatchCells attempts.
void RecordMismatch (uint64_t mismatch) noexcept
{
    for (auto& cell : gMismatchCells)
    {
        // Has to be reset for each cell: a failed exchange writes the cell's current content into
        // it.
        uint64_t expected = 0;
        if (cell.compare_exchange_strong (expected, mismatch, std::memory_order_release, std::memory_order_relaxed))
            return;
    }
}

// Reverses PackMismatch and logs the counts. It formats text, which is why it is left to the
// reporting side and not done where the mismatch is found.
void LogMismatch (uint64_t mismatch)
{
    const auto kind = static_cast<MismatchKind> (mismatch >> 62);
    const uint64_t hostCount = (mismatch >> 31) & kMismatchCountMask;
    const uint64_t setUpCount = mismatch & kMismatchCountMask;
    switch (kind)
    {
        case MismatchKind::input:
            CLog::LogError ("process", "Data input (", hostCount, ") bigger than rebufferizer init (", setUpCount, ")");
            break;
        case MismatchKind::output:
            CLog::LogError ("process", "Data output (", hostCount, ") bigger than rebufferizer init (", setUpCount, ")");
            break;
        case MismatchKind::feedback:
            CLog::LogError ("process", "Data feedback (", hostCount, ") not equal to rebufferizer init (", setUpCount, ")");
            break;
        case MismatchKind::none:
            break;
    }
}
} // namespace

// The exchange reads and frees a cell in one step, so a mismatch recorded just afterwards finds
// the cell free and is kept for the next report. The acquire pairs with the release in
// RecordMismatch. Messages come out in cell order, which need not be the order of recording.
void Rebufferizer::ReportChannelMismatches()
{
    for (auto& cell : gMismatchCells)
        if (const uint64_t mismatch = cell.exchange (0, std::memory_order_acquire); mismatch != 0)
            LogMismatch (mismatch);
}

/** The first of the input, output and feedback counts that the set-up cannot take, recorded
    once for as long as it lasts. */
inline bool Rebufferizer::CheckChannels (const EngineProcessData& host) noexcept
{
    // Inputs and outputs may be fewer than the set-up's, but feedback has to match exactly.
    // Auxiliary inputs are not checked here, because Run clamps their count. Passing this check is
    // what keeps the copy loops within the channel stores.
    uint64_t mismatch = 0;
    if (host.numInputs > mInfo.mNumInputs)
        mismatch = PackMismatch (MismatchKind::input, host.numInputs, mInfo.mNumInputs);
    else if (host.numOutputs > mInfo.mNumOutputs)
        mismatch = PackMismatch (MismatchKind::output, host.numOutputs, mInfo.mNumOutputs);
    else if (host.numFeedback != mInfo.mNumFeedback)
        mismatch = PackMismatch (MismatchKind::feedback, host.numFeedback, mInfo.mNumFeedback);

    // The packed word includes the counts, so a host going from 4 to 6 inputs against a set-up of
    // 2 is recorded again, while repeated blocks with 4 are not. A matching block stores 0, after
    // which the same mismatch counts as new.
    if (mismatch != mLastMismatch && mismatch != 0)
        RecordMismatch (mismatch);
    mLastMismatch = mismatch;
    return mismatch == 0;
}

//==============================================================================
void Rebufferizer::ChannelStore::Resize (uint32_t channels)
{
    // Every channel gets kMaxBlockSamples, whatever the engine block size, so SetEngineBlockSize
    // need not allocate. Reassigning the blocks invalidates pointers taken earlier, so records
    // have to fetch Data() again after a resize, as Setup does.
    blocks.assign (channels, std::vector<float> (kMaxBlockSamples, 0.0f));
    pointers.clear();
    for (auto& block : blocks)
        pointers.push_back (block.data());
}

// Clears the full capacity and not just the current engine block, so no old samples turn up if the
// block size grows later.
void Rebufferizer::ChannelStore::Silence() noexcept
{
    for (auto& block : blocks)
        std::fill (block.begin(), block.end(), 0.0f);
}

Rebufferizer::Rebufferizer() = default;
Rebufferizer::~Rebufferizer() = default;

// Allocates, so it does not belong on the audio thread. The stores are resized first, because the
// record pointers assigned below lead into them.
void Rebufferizer::Setup (const Processor::Info& info, int32_t idOffset)
{
    mInfo = info;
    mInputs.Resize (info.mNumInputs);
    mAuxInputs.Resize (info.mNumAuxInputs);
    mOutputs.Resize (info.mNumOutputs);
    mFeedback.Resize (info.mNumFeedback);

    mEngineRecord.inputs = mInputs.Data();
    mEngineRecord.numInputs = info.mNumInputs;
    mEngineRecord.auxInputs = mAuxInputs.Data();
    mEngineRecord.numAuxInputs = info.mNumAuxInputs;
    mEngineRecord.outputs = mOutputs.Data();
    mEngineRecord.numOutputs = info.mNumOutputs;
    mEngineRecord.feedback = mFeedback.Data();
    mEngineRecord.numFeedback = info.mNumFeedback;

    // The carry points at the engine record's own output and feedback channels. Finished audio
    // thus needs no move into the carry; only packets are copied there. The price is an ordering
    // rule in Run: copy to the host first, then run the engine.
    mCarryRecord.outputs = mEngineRecord.outputs;
    mCarryRecord.numOutputs = mEngineRecord.numOutputs;
    mCarryRecord.feedback = mEngineRecord.feedback;
    mCarryRecord.numFeedback = mEngineRecord.numFeedback;
    mCarryRecord.inputs = nullptr;
    mCarryRecord.auxInputs = nullptr;

    // The counts go in before CheckMidiOutputs, which works on the lists the record claims to
    // have. Run later replaces both counts with the host's.
    if (info.mNumSlotMidiOutputs != 0)
    {
        mEngineRecord.numSlotMidiOut = info.mNumSlotMidiOutputs;
        mCarryRecord.numSlotMidiOut = info.mNumSlotMidiOutputs;
        mEngineRecord.CheckMidiOutputs();
        mCarryRecord.CheckMidiOutputs();
    }

    mIdOffset = idOffset;
    mLastMismatch = 0;
    Reset();
}

// Silencing matters because the host hears the output stores before the first engine block has
// run: with an engine block of 64, its first 64 samples come from here.
void Rebufferizer::Reset() noexcept
{
    mOutputs.Silence();
    mFeedback.Silence();
    RestartBlock();
}

// Drops the partly filled engine block by moving the write position back to its start. The start
// values are latched again when Run next finds the fill position at 0.
void Rebufferizer::RestartBlock() noexcept
{
    mFillPosition = 0;
    mBlockStartTempo = 0.0f;
    mBlockStartPosition = 0.0f;
    mBlockStartPlaying = false;
}

void Rebufferizer::SetEngineBlockSize (uint32_t samples) noexcept
{
    // A size the stores cannot take is ignored and the old one stays in force. Zero passes this
    // test, but Run refuses to work with it.
    if (samples >= kMaxBlockSamples)
        return;
    mInfo.mBlockSize = samples;
    RestartBlock();
}

void Rebufferizer::SetFixedHostBlockSize (std::optional<uint32_t> samples) noexcept
{
    // A new fixed size starts on an engine block boundary, which the direct path in Run depends
    // on. Clearing the size leaves the fill position alone, so buffering continues where it was.
    mFixedHostBlockSize = samples;
    if (samples.has_value())
        mFillPosition = 0;
}

//==============================================================================
/** Groups the host block's points into runs of one id, once per host block; false when
    there are more runs than the index holds. */
inline bool Rebufferizer::IndexHostPoints (const EngineProcessData& host) noexcept
{
    // Only a stale index triggers a build. Both outcomes, built and unindexed, last until Run
    // marks the index stale for the next host block, so a failed build is not repeated for every
    // split.
    if (mPointIndex == PointIndex::stale)
        BuildPointIndex (host);
    return mPointIndex == PointIndex::built;
}

void Rebufferizer::BuildPointIndex (const EngineProcessData& host) noexcept
{
    // Set before any early return, so that giving up midway leaves callers on the plain scan.
    // Groups already written are then ignored.
    mPointIndex = PointIndex::unindexed;
    const uint32_t count = host.numParamsIn;
    if (! mIndexedPoints || host.paramsIn == nullptr || count < kIndexedPointsFrom)
        return;

    const ParameterPacket* points = host.paramsIn;
    uint32_t groups = 0;
    // A group is a run of neighbouring packets with one id, stored as a half-open range. Ids 7, 7,
    // 9, 7 make three groups, [0, 2), [2, 3) and [3, 4); an id that comes back later is not joined
    // to its earlier run.
    PointGroup group { points[0].id, 0, 0, 0, points[0].sampleOffset, true };
    int32_t previous = points[0].sampleOffset;
    for (uint32_t i = 1; i < count; ++i)
    {
        const int32_t offset = points[i].sampleOffset;
        if (points[i].id != group.id)
        {
            // One slot is held back for the group still open when the loop ends, which is stored
            // after it without a further test.
            if (groups == kMaxPointGroups - 1)
                return;
            group.end = i;
            mPointGroups[groups++] = group;
            group = { points[i].id, i, 0, i, offset, true };
        }
        else
        {
            // Equal offsets still count as sorted. The flag decides whether Split may use a moving
            // cursor, and the maximum lets HostHasPointFrom answer without visiting the points.
            group.sorted = group.sorted && offset >= previous;
            group.maxOffset = std::max (group.maxOffset, offset);
        }
        previous = offset;
    }
    group.end = count;
    mPointGroups[groups++] = group;
    mPointGroupCount = groups;
    // The lowest value makes the first split count as a forward move, so the cursors begin where
    // they were set, at the start of each group.
    mLastSplitPosition = std::numeric_limits<int32_t>::min();
    mPointIndex = PointIndex::built;
}

inline bool Rebufferizer::HostHasPointFrom (const EngineProcessData& host, int32_t id, int32_t position) noexcept
{
    if (! IndexHostPoints (host))
        return HasPointFrom (host, id, position);
    // A run has a point at or after the position exactly when its largest offset reaches it. All
    // groups are visited, since one id can own several.
    for (uint32_t g = 0; g < mPointGroupCount; ++g)
        if (mPointGroups[g].id == id && mPointGroups[g].maxOffset >= position)
            return true;
    return false;
}

/** The value one run of points gives the engine at host position q, written at d; a window
    w back from q still takes a point that fell inside it. */
void Rebufferizer::SplitGroup (const EngineProcessData& host, EngineProcessData& destination, uint32_t begin,
                                      uint32_t end, int32_t lastAtOrBefore, int32_t q, int32_t w, int32_t d,
                                      bool smallHost, ParameterValueGetter getValue, SplitMode mode) noexcept
{
    ProcessDataWithBuffers& carry = mCarryRecord;
    const uint32_t capacity = ProcessDataWithBuffers::kParamsInCapacity;

    auto emit = [&] (int32_t id, float value) { EmitPoint (destination, mode == SplitMode::merge, { id, d, value }); };

    const int32_t id = host.paramsIn[begin].id;
    const ParameterPacket& first = host.paramsIn[begin];
    const ParameterPacket& last = host.paramsIn[end - 1];

    // A run lying wholly at offset 0 cannot be interpolated. Appending passes on every value in
    // order, all at d; merging lets each replace the one before, so the last remains.
    if (end - begin > 1 && q < w && first.sampleOffset == 0 && last.sampleOffset == 0)
    {
        for (uint32_t i = begin; i < end; ++i)
            emit (id, host.paramsIn[i].value);
        return;
    }

    // The value to interpolate from is sought in order of closeness: the host point at or before
    // q, the value carried from earlier, a value this engine block has already gathered (only when
    // the host block is shorter than the engine block), and last the processor itself.
    ParameterPacket reference { id, 0, 0.0f };
    if (lastAtOrBefore >= 0)
        reference = host.paramsIn[lastAtOrBefore];
    else if (const ParameterPacket* carried = FindId (carry.paramsIn, carry.numParamsIn, id))
        reference = *carried;
    else if (const ParameterPacket* gathered = smallHost ? FindId (destination.paramsIn, destination.numParamsIn, id) : nullptr)
        reference = *gathered;
    else
    {
        // Nothing is known about this id yet, so the processor's current value is the starting
        // point. Storing it in the carry lets later splits find it there without asking again.
        reference.value = getValue (id);
        if (carry.numParamsIn < capacity)
            carry.paramsIn[carry.numParamsIn++] = { id, 0, reference.value };
    }

    // An exact hit on the last point or on the reference needs no arithmetic. Between points the
    // value is interpolated. Past the last point it is sent only if that point lies inside the
    // window: with q 128 and w 64, a point at 100 is still sent, one at 60 is not.
    if (q == last.sampleOffset)
        emit (id, last.value);
    else if (q == reference.sampleOffset)
        emit (id, reference.value);
    else if (q < last.sampleOffset)
    {
        // The index after lastAtOrBefore stays within the run, because this branch requires the
        // last point to lie beyond q, so lastAtOrBefore cannot be that last point.
        const ParameterPacket& next = host.paramsIn[lastAtOrBefore >= 0 ? static_cast<uint32_t> (lastAtOrBefore) + 1 : begin];
        const int32_t a = reference.sampleOffset;
        const int32_t b = next.sampleOffset;
        const float x = reference.value;
        const float y = next.value;
        // From 0.2 at offset 0 to 1.0 at offset 64, position 16 gives 0.2 + 0.8 * 16 / 64 = 0.4.
        // Points at equal offsets take the later value, which also avoids dividing by zero.
        emit (id, b == a ? y : x + (y - x) * static_cast<float> (q - a) / static_cast<float> (b - a));
    }
    else if (last.sampleOffset > q - w)
        emit (id, last.value);
}

/** SplitGroup's choices for a run whose value before q is a host point or a carried one,
    without its calls; false leaves the run to SplitGroup. */
[[gnu::always_inline]] inline bool Rebufferizer::SplitRun (const ParameterPacket* points, uint32_t begin, uint32_t end,
                                                           int32_t lastAtOrBefore, int32_t q, int32_t w, int32_t d,
                                                           bool merge, EngineProcessData& destination) noexcept
{
    const ParameterPacket& first = points[begin];
    const ParameterPacket& last = points[end - 1];
    // This test and the choices below have to stay in step with SplitGroup, or the result would
    // depend on which of the two handled the run.
    if (end - begin > 1 && q < w && first.sampleOffset == 0 && last.sampleOffset == 0)
        return false;

    const ParameterPacket* reference = lastAtOrBefore >= 0
                                           ? &points[lastAtOrBefore]
                                           : FindId (mCarryRecord.paramsIn, mCarryRecord.numParamsIn, first.id);
    // Without a known earlier value the processor may have to be asked, which is SplitGroup's
    // part. Nothing has been emitted up to here, so the run can be handed over whole.
    if (reference == nullptr)
        return false;

    const int32_t id = first.id;
    if (q == last.sampleOffset)
        EmitPoint (destination, merge, { id, d, last.value });
    else if (q == reference->sampleOffset)
        EmitPoint (destination, merge, { id, d, reference->value });
    else if (q < last.sampleOffset)
    {
        const ParameterPacket& next = points[lastAtOrBefore >= 0 ? static_cast<uint32_t> (lastAtOrBefore) + 1 : begin];
        const int32_t a = reference->sampleOffset;
        const int32_t b = next.sampleOffset;
        const float x = reference->value;
        const float y = next.value;
        // The packet is built in full before EmitPoint runs. That matters when merging into the
        // carry, where the reference may be the very entry that gets overwritten.
        EmitPoint (destination, merge, { id, d, b == a ? y : x + (y - x) * static_cast<float> (q - a) / static_cast<float> (b - a) });
    }
    else if (last.sampleOffset > q - w)
        EmitPoint (destination, merge, { id, d, last.value });
    return true;
}

void Rebufferizer::Split (const EngineProcessData& host, EngineProcessData& destination, int32_t q, int32_t w,
                          int32_t d, bool smallHost, ParameterValueGetter getValue, SplitMode mode) noexcept
{
    if (host.paramsIn == nullptr || destination.paramsIn == nullptr)
        return;

    const ParameterPacket* points = host.paramsIn;
    const bool merge = mode == SplitMode::merge;
    if (IndexHostPoints (host))
    {
        // Positions only grow within a host block; the cursors restart should one go back.
        const bool forward = q >= mLastSplitPosition;
        mLastSplitPosition = q;
        for (uint32_t g = 0; g < mPointGroupCount; ++g)
        {
            PointGroup& group = mPointGroups[g];
            int32_t lastAtOrBefore = -1;
            if (group.sorted)
            {
                // The cursor resumes where the previous split stopped, so a sorted run is walked
                // once per host block however many splits there are. With points at 0, 32 and 64
                // and q 40, it stops at the third point and lastAtOrBefore names the second.
                uint32_t next = forward ? group.next : group.begin;
                while (next < group.end && points[next].sampleOffset <= q)
                    ++next;
                group.next = next;
                if (next > group.begin)
                    lastAtOrBefore = static_cast<int32_t> (next - 1);
            }
            else
            {
                // Out of order, an early stop could miss a match, so the whole run is scanned. The
                // choice is the last match in list order, not the one with the largest offset.
                for (uint32_t i = group.begin; i < group.end; ++i)
                    if (points[i].sampleOffset <= q)
                        lastAtOrBefore = static_cast<int32_t> (i);
            }
            if (! SplitRun (points, group.begin, group.end, lastAtOrBefore, q, w, d, merge, destination))
                SplitGroup (host, destination, group.begin, group.end, lastAtOrBefore, q, w, d, smallHost, getValue, mode);
        }
        return;
    }

    // Switching mIndexedPoints off disables the index and SplitRun together, leaving every run to
    // SplitGroup.
    const bool quick = mIndexedPoints;
    const uint32_t count = host.numParamsIn;
    uint32_t begin = 0;
    while (begin < count)
    {
        // The group of this id, and in the same pass its last point at or before q; the point
        // after that one is where interpolation heads.
        const int32_t id = points[begin].id;
        int32_t lastAtOrBefore = points[begin].sampleOffset <= q ? static_cast<int32_t> (begin) : -1;
        uint32_t end = begin + 1;
        for (; end < count && points[end].id == id; ++end)
            if (points[end].sampleOffset <= q)
                lastAtOrBefore = static_cast<int32_t> (end);
        if (! quick || ! SplitRun (points, begin, end, lastAtOrBefore, q, w, d, merge, destination))
            SplitGroup (host, destination, begin, end, lastAtOrBefore, q, w, d, smallHost, getValue, mode);
        begin = end;
    }
}

//==============================================================================
inline void Rebufferizer::CopyOutputsBack (ProcessDataWithBuffers& source, EngineProcessData& host,
                                           uint32_t hostPosition, uint32_t samples, bool consume) noexcept
{
    // Inline: it runs for every engine block, and the packets behind it seldom.
    if (host.outputs != nullptr && source.outputs != nullptr)
        for (uint32_t c = 0; c < host.numOutputs; ++c)
            if (host.outputs[c] != nullptr)
                std::memcpy (host.outputs[c] + hostPosition, source.outputs[c] + mFillPosition, samples * sizeof (float));
    if (host.feedback != nullptr && source.feedback != nullptr)
        for (uint32_t c = 0; c < host.numFeedback; ++c)
            if (host.feedback[c] != nullptr)
                std::memcpy (host.feedback[c] + hostPosition, source.feedback[c] + mFillPosition, samples * sizeof (float));

    // A quiet block has no packets to move: its audio is all there is to copy.
    if (! mQuietShortcuts || source.numMidiOut != 0 || source.numParamsOut != 0 || host.numSlotMidiOut != 0)
        MovePacketsBack (source, host, hostPosition, samples, consume);
}

// Returns false before touching any audio when the channels or the engine block size do not fit.
// Otherwise it loops over chunks that end at the engine block boundary or the end of the host
// block, whichever comes first. True means the host block was used up; the results of single
// engine blocks do not enter into it.
bool Rebufferizer::Run (EngineProcessData& host, ParameterValueGetter getValue, EngineBlockRunner runEngineBlock) noexcept
{
    // The index describes one host block's points, so it has to be dropped before anything in this
    // call looks at them.
    mPointIndex = PointIndex::stale;
    if (! CheckChannels (host))
        return false;

    const uint32_t engineBlock = mInfo.mBlockSize;
    // A zero or oversized engine block would never complete or would overrun the stores.
    if (engineBlock == 0 || engineBlock >= kMaxBlockSamples)
    {
        AudioThreadLog::LogError ("process", "Rebufferizer cannot run with an engine block size of ", engineBlock);
        return false;
    }
    // Keeps the subtraction that yields the free space from reaching zero or wrapping around.
    if (mFillPosition >= engineBlock)
        mFillPosition = 0;

    const uint32_t version = mInfo.mVersion;
    // Whole engine blocks inside a host block of the announced size can return their output at
    // once, without the delay. A fixed size of 256 with an engine block of 64 runs four blocks
    // directly; 250 goes through the buffered path.
    const bool direct = mFixedHostBlockSize.has_value() && host.numSamples == *mFixedHostBlockSize
                     && host.numSamples % engineBlock == 0;

    for (ProcessDataWithBuffers* record : { &mEngineRecord, &mCarryRecord })
    {
        record->offline = host.offline;
        record->sampleRate = host.sampleRate;
        record->tempo = host.tempo;
        record->playing = host.playing;
        record->numInputs = host.numInputs;
        record->numOutputs = host.numOutputs;
        record->numFeedback = host.numFeedback;
        // Fields are filled according to the engine's version. Surplus auxiliary inputs are cut
        // off here, whereas surplus main inputs make CheckChannels refuse the block.
        record->numAuxInputs = version >= 4 ? std::min (host.numAuxInputs, mInfo.mNumAuxInputs) : 0;
        record->numSlotMidiOut = version >= 6 ? host.numSlotMidiOut : 0;
        if (version >= 3)
        {
            record->transport = host.transport;
            record->songPosition = host.songPosition;
        }
        record->numSamples = engineBlock;
    }
    // The carry record never has inputs of its own.
    mCarryRecord.numAuxInputs = 0;

    float tempo = host.tempo;
    bool playing = host.playing != 0;
    float position = 0.0f;
    double beatsPerSample = 0.0;
    if (version >= 3)
    {
        tempo = host.transport.tempo;
        playing = host.transport.playing != 0;
        position = host.songPosition;
        // At tempo 120 and 48000 Hz this is 2 / 48000 beats per sample, so 48 samples advance the
        // position by 0.002. Without a usable sample rate it stays 0 and the position stands still
        // within the host block.
        if (host.transport.sampleRate > 0.0f)
            beatsPerSample = (1.0 / 60.0 / host.transport.sampleRate) * tempo;
    }

    mEngineBlocksRun = 0;
    uint32_t consumed = 0;
    uint32_t remaining = host.numSamples;
    const bool smallHost = host.numSamples < engineBlock;
    mFlushed = false;

    EngineProcessData& engine = mEngineRecord;
    ProcessDataWithBuffers& carry = mCarryRecord;
    const int32_t e = static_cast<int32_t> (engineBlock);

    for (;;)
    {
        // p is the position in the host block and f the one in the engine block. Split reads
        // points at p and writes values at f.
        const int32_t p = static_cast<int32_t> (consumed);
        const int32_t f = static_cast<int32_t> (mFillPosition);

        if (remaining == 0)
        {
            // Offset -1 marks values belonging to the sample just before a fresh engine block.
            // Those have been flushed by now, so the carry is rebuilt from the host's final
            // sample. Any other offset means the merge below has already brought it up to date.
            if (carry.numParamsIn == 0 || carry.paramsIn[0].sampleOffset == -1)
            {
                carry.numParamsIn = 0;
                // The window of e - 1 leaves out the sample at which the last engine block began,
                // since its value went to the engine. With 256 host samples, an engine block of 64
                // and f 0, it reaches points 193 to 255 but not 192.
                if (host.numParamsIn != 0)
                    Split (host, carry, p - 1, e - 1, f - 1, smallHost, getValue, SplitMode::append);
            }
            return true;
        }

        if (mFillPosition == 0)
        {
            // Latched at the block's first sample, because the block may be completed by a later
            // host block whose transport has moved on.
            mBlockStartTempo = tempo;
            mBlockStartPosition = playing ? static_cast<float> (consumed * beatsPerSample + position) : 0.0f;
            mBlockStartPlaying = playing;
        }

        // Hands the carried values to the new engine block at offset 0, once until the carry
        // changes again. This comes before Split, whose values are appended behind them.
        if (! mFlushed && carry.numParamsIn != 0 && carry.paramsIn[0].sampleOffset == -1)
        {
            for (uint32_t i = 0; i < carry.numParamsIn; ++i)
            {
                // A value carried from a point the splitter has already passed would be lost.
                if (HostHasPointFrom (host, carry.paramsIn[i].id, p) || engine.numParamsIn >= ProcessDataWithBuffers::kParamsInCapacity)
                    continue;
                engine.paramsIn[engine.numParamsIn++] = { carry.paramsIn[i].id, 0, carry.paramsIn[i].value };
            }
            mFlushed = true;
        }

        // With an engine block of 64 filled to 48 and 100 host samples left, the space is 16 and
        // so is the chunk. The next round starts an empty block with 84 samples to go.
        const uint32_t space = engineBlock - mFillPosition;
        const uint32_t chunk = std::min (remaining, space);
        // The chunk's first sample is left to the carry when the engine record already holds
        // this engine block's values.
        bool firstSampleToCarry = false;

        // Input audio for this chunk.
        if (host.inputs != nullptr)
            for (uint32_t c = 0; c < host.numInputs; ++c)
                if (host.inputs[c] != nullptr)
                    std::memcpy (engine.inputs[c] + mFillPosition, host.inputs[c] + consumed, chunk * sizeof (float));
        if (host.auxInputs != nullptr)
            for (uint32_t c = 0; c < engine.numAuxInputs; ++c)
                if (host.auxInputs[c] != nullptr)
                    std::memcpy (engine.auxInputs[c] + mFillPosition, host.auxInputs[c] + consumed, chunk * sizeof (float));

        if (remaining < space)
        {
            // Values are split into an engine record that has none yet, using the whole remaining
            // space as window. If it holds some already, the chunk's points are merged into the
            // carry further down instead.
            if (engine.numParamsIn == 0 && host.numParamsIn != 0)
                Split (host, engine, p, static_cast<int32_t> (space), f, smallHost, getValue, SplitMode::append);
            else
                firstSampleToCarry = host.numParamsIn != 0;
            if (host.numMidiIn != 0 || ! mQuietShortcuts)
                GatherMidi (host, consumed, consumed + chunk);
            // Has to come before the fill position advances, because the audio is read from the
            // shared stores at that position.
            CopyOutputsBack (carry, host, consumed, chunk, true);
            mFillPosition += chunk;
        }
        else
        {
            // When the engine block was begun by an earlier host block and this one is at least an
            // engine block long, no new values are split in; the block runs with what it has
            // gathered.
            if ((mFillPosition == 0 || smallHost) && host.numParamsIn != 0)
                Split (host, engine, p, static_cast<int32_t> (chunk), f, smallHost, getValue, SplitMode::append);
            if (host.numMidiIn != 0 || ! mQuietShortcuts)
                GatherMidi (host, consumed, consumed + chunk);
            // The host must receive this stretch before the engine runs, since the engine writes
            // over the same output stores.
            if (! direct)
                CopyOutputsBack (carry, host, consumed, chunk, true);

            if (version >= 3)
            {
                engine.transport.tempo = mBlockStartTempo;
                engine.transport.playing = mBlockStartPlaying ? 1 : 0;
                engine.songPosition = mBlockStartPosition;
            }
            engine.tempo = mBlockStartTempo;
            engine.playing = mBlockStartPlaying ? 1 : 0;

            engine.positionOffset = 0;
            engine.positionAtOffset = mBlockStartPosition;
            // Detects a jump of the song position inside an engine block begun by an earlier host
            // block. With a block start of 8.0, 48 samples filled and 0.002 beats for them, the
            // host should report 8.002. If it reports 4.0, the engine is told that position 4.0
            // applies from sample 48. Only the host block's first chunk can reveal this.
            if (playing && mFillPosition != 0 && remaining == host.numSamples
                && std::fabs (mFillPosition * beatsPerSample + mBlockStartPosition - position) >= 1e-5)
            {
                engine.positionOffset = mFillPosition;
                engine.positionAtOffset = position;
            }

            runEngineBlock (engine);
            ++mEngineBlocksRun;
            // Packets are handed over once. A zero parameter count also tells the next chunk that
            // the record has no values yet.
            engine.numParamsIn = 0;
            engine.numMidiIn = 0;

            // The shortcut branch clears the parameter count because MoveOutputsToCarry, which it
            // skips, would have replaced the carry's list with an empty one.
            if (direct)
                CopyOutputsBack (mEngineRecord, host, consumed, chunk, false);
            else if (EngineOutputsPackets() || ! mQuietShortcuts)
                MoveOutputsToCarry();
            else
                carry.numParamsOut = 0;

            mFillPosition = 0;
        }
        remaining -= chunk;
        consumed += chunk;

        if (carry.numParamsIn != 0 && carry.paramsIn[0].sampleOffset != -1)
        {
            // A host block that ends on an engine block boundary builds the carry afresh when
            // the loop ends: a merge into it now would be thrown away.
            if (remaining == 0 && mFillPosition == 0)
            {
                // Emptying the carry sends the next round, which has no samples left, into the
                // branch that builds it anew.
                carry.numParamsIn = 0;
                continue;
            }
            const int32_t fill = static_cast<int32_t> (mFillPosition);
            // The split looks back from the chunk's last sample. With consumed 48 and a chunk of
            // 16, q is 47: a window of 16 takes points from 32 on, while 15 starts at 33 because
            // the engine already had the value at 32.
            const auto window = static_cast<int32_t> (firstSampleToCarry ? chunk : chunk - 1);
            Split (host, carry, static_cast<int32_t> (consumed) - 1, window, fill - 1, smallHost, getValue, SplitMode::merge);
            // Entries the host did not touch are moved along as well, so all share one offset. If
            // the engine block was just completed, that offset is -1, and clearing mFlushed lets
            // the next round pass the values on.
            for (uint32_t i = 0; i < carry.numParamsIn; ++i)
                carry.paramsIn[i].sampleOffset = fill - 1;
            mFlushed = false;
        }
    }
}

void Rebufferizer::GatherMidi (const EngineProcessData& host, uint32_t begin, uint32_t end) noexcept
{
    if (host.midiIn == nullptr)
        return;

    EngineProcessData& engine = mEngineRecord;
    const uint32_t capacity = ProcessDataWithBuffers::kMidiInCapacity;
    // The scan covers no more host packets than the engine list has free places.
    const uint32_t examined = std::min (host.numMidiIn, capacity - std::min (engine.numMidiIn, capacity));

    for (uint32_t i = 0; i < examined && engine.numMidiIn < capacity; ++i)
    {
        MIDIPacket packet = host.midiIn[i];
        if (packet.sampleOffset < 0)
            continue;
        // The chunk is a half-open range, so an event on a boundary belongs to one chunk only,
        // although the list is scanned again for each. With fill 16 and begin 48, an event at 50
        // lands at 18. In a host block of 64, a late event lands at 16 + 64 - 1 - 48 = 31.
        const uint32_t offset = static_cast<uint32_t> (packet.sampleOffset);
        if (offset >= begin && offset < end)
            packet.sampleOffset = static_cast<int32_t> (mFillPosition + offset - begin);
        else if (offset >= host.numSamples && end >= host.numSamples)
            // Late events play at the engine position of the host block's last sample.
            packet.sampleOffset = static_cast<int32_t> (mFillPosition + host.numSamples - 1 - begin);
        else
            continue;
        engine.midiIn[engine.numMidiIn++] = packet;
    }
}

void Rebufferizer::MovePacketsBack (ProcessDataWithBuffers& source, EngineProcessData& host, uint32_t hostPosition,
                                    uint32_t samples, bool consume) noexcept
{
    // Packet offsets in the carry are relative to the next sample to be delivered, since each
    // consuming move lowers them. That is why no fill position appears here, unlike in the audio
    // copy. Packets are added behind those the host record already holds.
    if (host.midiOut != nullptr)
        MovePackets (source.midiOut, source.numMidiOut, host.midiOut, host.numMidiOut,
                     ProcessDataWithBuffers::kMidiOutCapacity, samples, hostPosition, consume);

    for (uint32_t index = 0; index < host.numSlotMidiOut; ++index)
    {
        SlotMidiOutputList* target = HostSlotList (host, index);
        if (target == nullptr)
            break;
        const auto from = source.GetSlotMidiOutput (index);
        if (! from.valid)
            break;
        MovePackets (from.list->items, from.list->count, target->items, target->count,
                     SlotMidiOutputList::kCapacity, samples, hostPosition, consume);
    }

    if (host.paramsOut != nullptr)
        MovePackets (source.paramsOut, source.numParamsOut, host.paramsOut, host.numParamsOut,
                     ProcessDataWithBuffers::kParamsOutCapacity, samples, hostPosition, consume);
}

/** Whether the engine block left MIDI, per-slot MIDI or parameter packets for the carry. */
bool Rebufferizer::EngineOutputsPackets() const noexcept
{
    // The last test looks at the number of per-slot lists, not at their contents, so an engine
    // with such lists always takes the copying path.
    return mEngineRecord.numMidiOut != 0 || mEngineRecord.numParamsOut != 0 || mEngineRecord.numSlotMidiOut != 0;
}

void Rebufferizer::MoveOutputsToCarry() noexcept
{
    ProcessDataWithBuffers& engine = mEngineRecord;
    ProcessDataWithBuffers& carry = mCarryRecord;

    // MIDI is appended, as the carry may still hold earlier packets. What exceeds its capacity is
    // dropped.
    for (uint32_t i = 0; i < engine.numMidiOut && carry.numMidiOut < ProcessDataWithBuffers::kMidiOutCapacity; ++i)
        carry.midiOut[carry.numMidiOut++] = engine.midiOut[i];

    // The limit keeps the loop to lists that can exist, so an oversized host count does not run
    // into GetSlotMidiOutput's logging.
    const uint32_t lists = std::min (engine.numSlotMidiOut, ProcessDataWithBuffers::kSlotMidiOutLists);
    for (uint32_t index = 0; index < lists; ++index)
    {
        const auto from = engine.GetSlotMidiOutput (index);
        const auto to = carry.GetSlotMidiOutput (index);
        if (! from.valid || ! to.valid)
            break;
        for (uint32_t i = 0; i < from.list->count && to.list->count < to.capacity; ++i)
            to.list->items[to.list->count++] = from.list->items[i];
    }

    // Most engine blocks output nothing: no copy call for them.
    const uint32_t params = std::min (engine.numParamsOut, ProcessDataWithBuffers::kParamsOutCapacity);
    if (params != 0)
        std::memcpy (carry.paramsOut, engine.paramsOut, params * sizeof (ParameterPacket));
    // Parameters replace the carry's list, unlike MIDI, so only those of the latest engine block
    // are waiting for the host.
    carry.numParamsOut = params;
}

//==============================================================================
namespace
{
using VersionProcess = bool (Processor::IProcessor::*) (EngineProcessData&);

// The version's Process entry is a template argument: the engine block is one virtual call,
// not a call through a member pointer.
template <VersionProcess process>
bool RunSubBlock (int32_t idOffset, Processor::IProcessor& processor, EngineProcessData& block,
                  unsigned callerFloatMode) noexcept
{
    // Lives until the function returns, so the parameter, MIDI and output calls run under it as
    // well as the processing itself.
    ScopedFlushDenormals flushDenormals (callerFloatMode);

    // Parameters are delivered first, as one bracketed group, then MIDI, then the audio call, so
    // the engine has this block's values before it computes.
    processor.BeginParameterBlock();
    if (block.paramsIn != nullptr)
        for (uint32_t i = 0; i < block.numParamsIn; ++i)
        {
            const ParameterPacket& packet = block.paramsIn[i];
            if (packet.id == -1)
            {
                AudioThreadLog::LogError ("process", "Trying to send param id -1 to engine");
                continue;
            }
            // Ids below the offset are not the engine's. With an offset of 1000, id 1003 sets
            // parameter 3 and id 5 is skipped. SetParameterValue gets no sample offset, so packets
            // of one id take effect in list order.
            if (packet.id < idOffset)
                continue;
            processor.SetParameterValue (packet.id - idOffset, packet.value);
        }
    processor.EndParameterBlock();

    if (block.midiIn != nullptr)
        for (uint32_t i = 0; i < block.numMidiIn; ++i)
            processor.SendMidiEvent (block.midiIn[i]);

    const bool result = (processor.*process) (block);

    // Cleared first, so a block whose output query yields nothing does not report the previous
    // block's parameters.
    block.numParamsOut = 0;
    ParameterPacket* list = nullptr;
    uint32_t count = 0;
    if (processor.GetOutputParameters (list, count) && block.paramsOut != nullptr && list != nullptr)
    {
        const uint32_t copied = std::min (count, ProcessDataWithBuffers::kParamsOutCapacity);
        for (uint32_t i = 0; i < copied; ++i)
        {
            // The offset is added to the copy, leaving the processor's own list as it was.
            block.paramsOut[i] = list[i];
            block.paramsOut[i].id += idOffset;
        }
        block.numParamsOut = copied;
        if (copied < count)
            AudioThreadLog::LogError ("", "Failed to push parameters from engine, queue is full. ", count - copied, " packets lost.");
    }
    return result;
}

// What the callbacks need to reach the processor, passed through Run as a plain context pointer.
// It sits on ProcessBlock's stack, so it must not be kept beyond that call.
struct ProcessorBinding
{
    Processor::IProcessor* processor;
    int32_t idOffset;
    /** The floating-point mode of the caller, read once per host block. */
    unsigned floatMode;
};

// Answers SplitGroup when no earlier value of an id is known. The id arrives in host numbering and
// is shifted back; a parameter the processor cannot answer for counts as 0.
float GetProcessorValue (void* context, int32_t id) noexcept
{
    const auto& binding = *static_cast<ProcessorBinding*> (context);
    float value = 0.0f;
    return binding.processor->GetParameterValue (id - binding.idOffset, value) ? value : 0.0f;
}

template <VersionProcess process>
bool RunProcessorBlock (void* context, EngineProcessData& block) noexcept
{
    const auto& binding = *static_cast<ProcessorBinding*> (context);
    return RunSubBlock<process> (binding.idOffset, *binding.processor, block, binding.floatMode);
}

// The complete handling of one host block: data messages in, the rebuffered engine blocks, then
// messages and MIDI out. The output steps are carried out even if Run returned false, whose result
// is passed on unchanged.
template <VersionProcess process>
bool ProcessBlock (Rebufferizer& rebufferizer, EngineProcessData& host, Processor::IProcessor* processor) noexcept
{
    if (processor == nullptr)
        return false;

    // With a fixed size announced, other lengths are refused before any state changes, which keeps
    // the fill position on the boundary the direct path needs.
    const auto fixedSize = rebufferizer.GetFixedHostBlockSize();
    if (fixedSize.has_value() && *fixedSize != host.numSamples)
    {
        AudioThreadLog::LogError ("process", "Standalone error: called setUpProcessing with a buffer size of ", *fixedSize,
                        ", but called process with a buffer size of ", host.numSamples, ".");
        return false;
    }

    const int32_t idOffset = rebufferizer.GetIdOffset();
    if (host.messagesIn != nullptr)
        for (uint32_t i = 0; i < host.numMessagesIn; ++i)
        {
            const auto& message = host.messagesIn[i];
            if (message.id >= idOffset)
                processor->SetData (message.id - idOffset, message.data, static_cast<uint32_t> (message.size));
        }

    ProcessorBinding binding { processor, idOffset, ScopedFlushDenormals::ReadControlWord() };
    const bool result = rebufferizer.Run (host, { &GetProcessorValue, &binding }, { &RunProcessorBlock<process>, &binding });

    Processor::DataMessage* messages = nullptr;
    uint32_t numMessages = 0;
    if (processor->GetOutputData (messages, numMessages))
    {
        // A count without an array is treated as none, so the loop below does not dereference
        // null. The host receives the processor's own array, and the ids are shifted in place.
        if (messages == nullptr)
            numMessages = 0;
        host.messagesOut = messages;
        host.numMessagesOut = numMessages;
        for (uint32_t i = 0; i < numMessages; ++i)
            messages[i].id += idOffset;
    }

    // Replaces whatever MIDI Run moved to the host with the list the processor reports for the
    // whole host block. When mNoMidiOutputQuery is non-zero, Run's packets stand.
    if (rebufferizer.GetInfo().mNoMidiOutputQuery == 0)
    {
        host.numMidiOut = 0;
        MIDIPacket* midi = nullptr;
        uint32_t numMidi = 0;
        if (processor->GetOutputMidi (midi, numMidi) && host.midiOut != nullptr && midi != nullptr)
        {
            const uint32_t copied = std::min (numMidi, ProcessDataWithBuffers::kMidiOutCapacity);
            if (copied != 0)
                std::memcpy (host.midiOut, midi, copied * sizeof (MIDIPacket));
            host.numMidiOut = copied;
            if (copied < numMidi)
                AudioThreadLog::LogError ("", "Failed to push Midi Output from engine, queue is full. ", numMidi - copied, " packets lost.");
        }
    }
    return result;
}

// Passes the host record through untouched: no rebuffering, no id shift and no separate parameter
// or MIDI calls.
bool ProcessDirectly (Rebufferizer&, EngineProcessData& host, Processor::IProcessor* processor) noexcept
{
    return processor != nullptr && processor->Process (host);
}

// Gives callers a callable loop for unsupported versions, so they get a plain failure and need no
// null test.
bool RefuseBlock (Rebufferizer&, EngineProcessData&, Processor::IProcessor*) noexcept
{
    return false;
}
} // namespace

// Runs one block that already has the engine's size, without a rebufferizer. The floating-point
// mode is read on each call, as there is no host block to read it for.
bool ProcessSubBlockV2 (int32_t idOffset, Processor::IProcessor& processor, EngineProcessData& block) noexcept
{
    return RunSubBlock<&Processor::IProcessor::ProcessV2> (idOffset, processor, block, ScopedFlushDenormals::ReadControlWord());
}

bool ProcessSubBlockV3 (int32_t idOffset, Processor::IProcessor& processor, EngineProcessData& block) noexcept
{
    return RunSubBlock<&Processor::IProcessor::ProcessV3> (idOffset, processor, block, ScopedFlushDenormals::ReadControlWord());
}

bool ProcessSubBlockV4 (int32_t idOffset, Processor::IProcessor& processor, EngineProcessData& block) noexcept
{
    return RunSubBlock<&Processor::IProcessor::ProcessV4> (idOffset, processor, block, ScopedFlushDenormals::ReadControlWord());
}

bool ProcessSubBlockV6 (int32_t idOffset, Processor::IProcessor& processor, EngineProcessData& block) noexcept
{
    return RunSubBlock<&Processor::IProcessor::ProcessV6> (idOffset, processor, block, ScopedFlushDenormals::ReadControlWord());
}

bool ProcessSubBlockV8 (int32_t idOffset, Processor::IProcessor& processor, EngineProcessData& block) noexcept
{
    return RunSubBlock<&Processor::IProcessor::ProcessV8> (idOffset, processor, block, ScopedFlushDenormals::ReadControlWord());
}

// Named entry to the same template instance that EngineBlockLoopOf returns for this version.
bool ProcessBlockV2 (Rebufferizer& rebufferizer, EngineProcessData& host, Processor::IProcessor* processor) noexcept
{
    return ProcessBlock<&Processor::IProcessor::ProcessV2> (rebufferizer, host, processor);
}

bool ProcessBlockV3 (Rebufferizer& rebufferizer, EngineProcessData& host, Processor::IProcessor* processor) noexcept
{
    return ProcessBlock<&Processor::IProcessor::ProcessV3> (rebufferizer, host, processor);
}

bool ProcessBlockV4 (Rebufferizer& rebufferizer, EngineProcessData& host, Processor::IProcessor* processor) noexcept
{
    return ProcessBlock<&Processor::IProcessor::ProcessV4> (rebufferizer, host, processor);
}

bool ProcessBlockV6 (Rebufferizer& rebufferizer, EngineProcessData& host, Processor::IProcessor* processor) noexcept
{
    return ProcessBlock<&Processor::IProcessor::ProcessV6> (rebufferizer, host, processor);
}

bool ProcessBlockV8 (Rebufferizer& rebufferizer, EngineProcessData& host, Processor::IProcessor* processor) noexcept
{
    return ProcessBlock<&Processor::IProcessor::ProcessV8> (rebufferizer, host, processor);
}

// Versions without a process call of their own use the nearest lower one: 5 runs as 4 and 7 as 6.
// Versions 0 and 1 bypass the rebufferizer, and everything above 8 is refused.
EngineBlockLoop EngineBlockLoopOf (uint32_t version) noexcept
{
    switch (version)
    {
        case 0: case 1: return &ProcessDirectly;
        case 2: return &ProcessBlock<&Processor::IProcessor::ProcessV2>;
        case 3: return &ProcessBlock<&Processor::IProcessor::ProcessV3>;
        case 4: case 5: return &ProcessBlock<&Processor::IProcessor::ProcessV4>;
        case 6: case 7: return &ProcessBlock<&Processor::IProcessor::ProcessV6>;
        case 8: return &ProcessBlock<&Processor::IProcessor::ProcessV8>;
        default: return &RefuseBlock;
    }
}

} // namespace Corvell::WrapperLib

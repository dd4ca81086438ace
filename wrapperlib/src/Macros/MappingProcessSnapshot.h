#pragma once

/** What the audio thread knows of the mappings: for every source its targets, for every
    target its base value and contributions, with the amounts, curves and source values as
    the message thread last saw them. Built by the message thread from the live slot tables,
    never changed afterwards, and published through MappingSnapshotExchange.
    @code
    MappingSnapshotExchange::Reader reader(exchange);
    if (const MappingProcessSnapshot* snapshot = reader.Get())
        if (const auto* source = snapshot->FindSource(id)) ...
    @endcode
*/

#include "wrapperlib/src/Macros/MappingCurve.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Corvell::WrapperLib
{

struct ProcessContribution
{
    int32_t sourceId = -1;
    float sourceValue = 0.0f;
    float amount = 0.0f;  ///< bipolar, -1 .. 1
    float minValue = 0.0f; ///< the mapping's min-value parameter: the base when the target has none yet
    bool hasAmount = false;
    bool stepMode = false;
    uint8_t segments = 0;
    CurvePoints points;
};

struct ProcessTarget
{
    int32_t targetId = -1;
    float base = 0.0f;
    bool hasBase = false;
    float current = 0.0f;
    bool isSource = false; ///< the target maps further (mapping levels nest)
    uint32_t firstContribution = 0;
    uint32_t contributionCount = 0;
};

struct ProcessSource
{
    int32_t sourceId = -1;
    uint32_t firstTarget = 0; ///< into targetIndices
    uint32_t targetCount = 0;
};

/** The values the audio thread last sent for each parameter of slots 0 to 2 (ordinary and
    internal lists), which are newer than the snapshot's source values within a block. */
struct MappingCurrentValues
{
    static constexpr size_t kSlots = 3;
    std::array<std::span<const float>, kSlots> host {};
    std::array<std::span<const float>, kSlots> internal {};

    /** The value of a global id, or null where the lists hold none. */
    const float* Of(int32_t globalId) const noexcept;
};

class MappingProcessSnapshot
{
public:
    /** Sorted by id. */
    std::vector<ProcessSource> sources;
    std::vector<uint32_t> targetIndices;
    /** Sorted by id. */
    std::vector<ProcessTarget> targets;
    std::vector<ProcessContribution> contributions;
    /** A source had more targets, or a target more contributions, than fit: some were left out. */
    bool truncated = false;

    const ProcessSource* FindSource(int32_t id) const noexcept;
    const ProcessTarget* FindTarget(int32_t id) const noexcept;
    const ProcessTarget& TargetOf(const ProcessSource& source, uint32_t n) const noexcept
    {
        return targets[targetIndices[source.firstTarget + n]];
    }
    /** Sum of the target's contributions, `movingSource` taking `movingValue`; the other
        sources take their value in `current` where it holds one. */
    float ContributionSum(const ProcessTarget& target, int32_t movingSource, float movingValue,
                          const MappingCurrentValues* current = nullptr) const noexcept;
    /** The base the target starts from when `source` moves to `value`. */
    float ProcessBase(const ProcessTarget& target, int32_t source, float value) const noexcept;
};

/** One published snapshot at a time. The message thread publishes; readers on any thread
    hold the snapshot they took through a Reader, which neither locks nor allocates. A
    replaced snapshot is freed by the message thread once no reader holds it. */
class MappingSnapshotExchange
{
public:
    static constexpr size_t kReaderSlots = 4;

    MappingSnapshotExchange() = default;
    ~MappingSnapshotExchange();
    MappingSnapshotExchange(const MappingSnapshotExchange&) = delete;
    MappingSnapshotExchange& operator=(const MappingSnapshotExchange&) = delete;

    /** Message thread. */
    void Publish(std::unique_ptr<const MappingProcessSnapshot> snapshot);
    /** Message thread: frees replaced snapshots that no reader holds. */
    void FreeRetired();
    size_t GetRetiredCount() const noexcept { return mRetired.size(); }

    class Reader
    {
    public:
        explicit Reader(const MappingSnapshotExchange& exchange) noexcept;
        ~Reader();
        Reader(const Reader&) = delete;
        Reader& operator=(const Reader&) = delete;
        /** Null when nothing was published, or every reader slot is taken. */
        const MappingProcessSnapshot* Get() const noexcept { return mSnapshot; }

    private:
        const MappingSnapshotExchange& mExchange;
        size_t mSlot = kReaderSlots;
        const MappingProcessSnapshot* mSnapshot = nullptr;
    };

private:
    std::atomic<const MappingProcessSnapshot*> mCurrent { nullptr };
    mutable std::array<std::atomic<const MappingProcessSnapshot*>, kReaderSlots> mHeld {};
    mutable std::array<std::atomic<bool>, kReaderSlots> mSlotTaken {};
    std::vector<const MappingProcessSnapshot*> mRetired;
};

} // namespace Corvell::WrapperLib

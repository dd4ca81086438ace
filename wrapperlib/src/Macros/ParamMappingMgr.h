#pragma once

/** The macro and hardware mapping manager: which parameters drive which, with what amount.

    Only what the audio path needs so far; with no mapping defined every query answers "no
    mapping". The controller owns one and may override the mapping queries.
    @code
    mappings.ApplyMappingsToBlock(sourceId, value, mappedValues, scratch);   // audio thread
    if (mappings.ExchangeChanged()) baseValues.clear();
    @endcode
    The queries run on the audio thread: they neither lock nor allocate beyond the capacity
    the caller reserved. */

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace Corvell::WrapperLib
{

/** One mapped target and the value a source gives it. */
struct MappedValue
{
    int32_t mTargetId = -1;
    float mValue = 0.0f;
};

class ParamMappingMgr
{
public:
    static constexpr uint32_t kNbSlots = 3;

    ParamMappingMgr() noexcept;
    virtual ~ParamMappingMgr();

    /** Whether slot `slot` is in assignment mode (the editor assigns parameters to macros). */
    bool IsAssignModeOn(uint32_t slot) const noexcept;
    void SetAssignMode(uint32_t slot, bool on) noexcept;
    bool IsAnyAssignModeOn() const noexcept;

    /** Set whenever the mappings change; the audio side reads and clears it. */
    void MarkChanged() noexcept { mChanged.store(true, std::memory_order_release); }
    bool ExchangeChanged() noexcept { return mChanged.exchange(false, std::memory_order_acq_rel); }

    /** Audio thread: the targets driven by `sourceId` at `value` into `out` (cleared first);
        `scratch` is working room of the caller's reserved capacity. */
    virtual void ApplyMappingsToBlock(uint32_t sourceId, float value, std::vector<MappedValue>& out,
                                      std::vector<uint64_t>& scratch) const noexcept;
    /** Audio thread: the n-th source that drives `targetId`, or none. */
    virtual std::optional<uint32_t> GetNthMappingSource(uint32_t targetId, uint32_t n) const noexcept;
    /** Audio thread: the source whose value `targetId` takes over, for a parameter with a
        single mapping, or none. */
    virtual std::optional<uint32_t> FindMappingForValue(uint32_t targetId) const noexcept;
    /** Audio thread: the sum of every mapping contribution on `targetId`. */
    virtual float GetMappedValueSum(uint32_t targetId) const noexcept;

    /** Keeps the base-value table as long as the parameter list. Message thread. */
    void ResizeBaseValues(size_t parameterCount);
    size_t GetBaseValueCount() const noexcept { return mBaseValues.size(); }

private:
    std::array<std::atomic<bool>, kNbSlots> mAssignMode {};
    std::atomic<bool> mChanged { false };
    std::vector<float> mBaseValues;
};

} // namespace Corvell::WrapperLib

#pragma once

#include "pluginterfaces/vst/ivstparameterchanges.h"

#include <atomic>
#include <memory>

namespace Steinberg::Vst
{

/** Parameter changes waiting to cross from one thread to another: a single-producer
    single-consumer ring of (id, value, sample offset) that never locks or allocates once sized.

    A ring of capacity n holds n - 1 changes; adding to a full ring drops the new change.
    Callers with more than one producer serialise them on their side.
    @code
    ParameterChangeTransfer transfer;
    transfer.setMaxParameters (2 * count);              // not on the audio thread
    transfer.addChange (id, 0.5, 0);                     // producer
    transfer.transferChangesTo (inputChanges);           // consumer, at the start of a block
    @endcode
*/
class ParameterChangeTransfer
{
public:
    ParameterChangeTransfer() = default;
    explicit ParameterChangeTransfer(int32 capacity) { setMaxParameters(capacity); }

    /** Sizes the ring (allocates) and empties it; 0 leaves it without storage, so additions are
        ignored. Neither side may run meanwhile. */
    void setMaxParameters(int32 capacity);
    int32 getCapacity() const noexcept { return capacity; }

    /** Producer: false when the ring has no storage or is full. */
    bool addChange(ParamID id, ParamValue value, int32 sampleOffset) noexcept;
    /** Consumer: the oldest change; false when there is none. */
    bool getNextChange(ParamID& id, ParamValue& value, int32& sampleOffset) noexcept;
    /** Consumer: every waiting change into `changes` (one point each, on the queue of its id). */
    void transferChangesTo(IParameterChanges& changes) noexcept;
    /** Consumer: drops every waiting change. */
    void removeChanges() noexcept;

private:
    struct Change
    {
        ParamID id = kNoParamId;
        ParamValue value = 0.0;
        int32 sampleOffset = 0;
    };

    std::unique_ptr<Change[]> changes;
    int32 capacity = 0;
    std::atomic<int32> writeIndex { 0 };
    std::atomic<int32> readIndex { 0 };
};

} // namespace Steinberg::Vst

#pragma once

#include "platform/engine/ProcessorInterface.h"
#include "wrapperlib/src/CorvellProcessor/LockFreeQueue.h"
#include "wrapperlib/src/CorvellProcessor/PayloadRing.h"

#include <cstdint>

namespace Corvell::WrapperLib
{

/** The queue of data messages from the audio thread to the message thread, with an arena for
    small payloads and an overflow pool for what the arena cannot take, so that the audio thread
    needs no allocation to send them.

    The producer asks AllocatePayload for room, or AllocateOverflowPayload when that fails,
    copies its bytes there and pushes a message with inArena 1; the consumer pops it, uses the
    bytes and calls Release. The payloads of each are released strictly in the order they were
    allocated. A message with inArena 0 carries a heap block made by AllocateHeapPayload, which
    Release frees. Both rings are allocated with the queue, off the audio thread. */
class MessageQueue
{
public:
    static constexpr size_t kCapacity = 512;
    static constexpr uint64_t kMaxArenaPayload = 8192;
    static constexpr uint64_t kLastAllocationStart = 32768;
    /** The overflow pool: 256 KiB, payloads of up to 64 KiB. */
    static constexpr uint64_t kMaxOverflowPayload = 65536;
    static constexpr uint64_t kOverflowLastAllocationStart = 196608;

    MessageQueue();
    MessageQueue (const MessageQueue&) = delete;
    MessageQueue& operator= (const MessageQueue&) = delete;

    /** Producer side: room for size bytes in the arena, or null when it does not fit or the
        payload is larger than kMaxArenaPayload. */
    void* AllocatePayload (uint64_t size) noexcept { return mArena.Allocate (size); }

    /** Producer side: room for size bytes in the overflow pool, or null when it does not fit
        or the payload is larger than kMaxOverflowPayload. */
    void* AllocateOverflowPayload (uint64_t size) noexcept { return mOverflowPool.Allocate (size); }

    /** Producer side. False when the queue is full; a payload allocated for the message then
        stays allocated, so the producer should only allocate when FreeSpace() allows. */
    bool Push (const Processor::DataMessage& message) noexcept { return mQueue.Push (message); }

    /** Consumer side. Throws std::logic_error "forgot to free" when a popped message's payload
        is not where the next release of its ring expects it (an earlier one was never released). */
    bool Pop (Processor::DataMessage& message);

    /** Consumer side: releases the message's payload. Throws std::logic_error "invalid free"
        for a message with inArena 1 whose data lies in neither ring, and "double free" for one
        released out of order. */
    void Release (const Processor::DataMessage& message);

    size_t FreeSpace() const noexcept { return mQueue.FreeSpace(); }

    /** Heap payloads for messages that do not go into an arena; freed by Release. */
    static void* AllocateHeapPayload (uint64_t size) noexcept;
    static void FreeHeapPayload (void* data) noexcept;

    uint64_t GetReleasePosition() const noexcept { return mArena.GetReleasePosition(); }
    uint64_t GetAllocationPosition() const noexcept { return mArena.GetAllocationPosition(); }
    const uint8_t* GetArena() const noexcept { return mArena.GetBytes(); }
    const PayloadRing& GetOverflowPool() const noexcept { return mOverflowPool; }

private:
    LockFreeQueue<Processor::DataMessage, kCapacity> mQueue;
    PayloadRing mArena;
    PayloadRing mOverflowPool;
};

} // namespace Corvell::WrapperLib

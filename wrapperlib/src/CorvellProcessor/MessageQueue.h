#pragma once

#include "platform/engine/ProcessorInterface.h"
#include "wrapperlib/src/CorvellProcessor/LockFreeQueue.h"

#include <atomic>
#include <cstdint>

namespace Corvell::WrapperLib
{

/** The queue of data messages from the audio thread to the message thread, with an arena for
    small payloads so that the audio thread needs no allocation to send them.

    The producer asks AllocatePayload for room, copies its bytes there and pushes a message with
    inArena 1; the consumer pops it, uses the bytes and calls Release. Arena payloads are released
    strictly in the order they were allocated. A message with inArena 0 carries a heap block made
    by AllocateHeapPayload, which Release frees. */
class MessageQueue
{
public:
    static constexpr size_t kCapacity = 512;
    static constexpr uint64_t kMaxArenaPayload = 8192;
    static constexpr uint64_t kLastAllocationStart = 32768;
    static constexpr size_t kArenaSize = kLastAllocationStart + kMaxArenaPayload + 1;

    MessageQueue();
    ~MessageQueue();
    MessageQueue (const MessageQueue&) = delete;
    MessageQueue& operator= (const MessageQueue&) = delete;

    /** Producer side: room for size bytes in the arena, or null when it does not fit or the
        payload is larger than kMaxArenaPayload. */
    void* AllocatePayload (uint64_t size) noexcept;

    /** Producer side. False when the queue is full; an arena payload allocated for the message
        then stays allocated, so the producer should only allocate when FreeSpace() allows. */
    bool Push (const Processor::DataMessage& message) noexcept { return mQueue.Push (message); }

    /** Consumer side. Throws std::logic_error "forgot to free" when a popped arena message is not
        where the next release expects it (an earlier payload was never released). */
    bool Pop (Processor::DataMessage& message);

    /** Consumer side: releases the message's payload. Throws std::logic_error "invalid free"
        for an arena message without data and "double free" for one released out of order. */
    void Release (const Processor::DataMessage& message);

    size_t FreeSpace() const noexcept { return mQueue.FreeSpace(); }

    /** Heap payloads for messages that do not go into an arena; freed by Release. */
    static void* AllocateHeapPayload (uint64_t size) noexcept;
    static void FreeHeapPayload (void* data) noexcept;

    uint64_t GetReleasePosition() const noexcept { return mReleasePosition.load (std::memory_order_acquire); }
    uint64_t GetAllocationPosition() const noexcept { return mAllocationPosition; }
    const uint8_t* GetArena() const noexcept { return mArena; }

private:
    const uint8_t* ExpectedReleasePoint (uint64_t release) const noexcept;

    LockFreeQueue<Processor::DataMessage, kCapacity> mQueue;
    uint8_t* mArena = nullptr;
    std::atomic<uint64_t> mReleasePosition { 0 };
    uint64_t mAllocationPosition = 0;
};

} // namespace Corvell::WrapperLib

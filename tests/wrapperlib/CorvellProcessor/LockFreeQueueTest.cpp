/*
 * Checks the fixed-size queue for its limits when full and empty, its order and free space when
 * the indices wrap, its layout in memory, and the transfer between one pushing and one popping
 * thread. The last test pins the capacities of the concrete queues. Every test builds its own
 * queue, so they can run in any order.
 */
#include "wrapperlib/src/CorvellProcessor/LockFreeQueue.h"
#include "wrapperlib/src/CorvellProcessor/ProcessDataQueues.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <thread>

using Corvell::Processor::MIDIPacket;
using Corvell::Processor::ParameterPacket;
using Corvell::WrapperLib::LockFreeQueue;

TEST (LockFreeQueue, HoldsExactlyItsCapacity)
{
    auto queue = std::make_unique<Corvell::WrapperLib::ParamOutputQueue>();
    ParameterPacket packet;
    for (int i = 0; i < 4096; ++i)
    {
        packet.id = i;
        ASSERT_TRUE (queue->Push (packet)) << "push " << i;
    }
    // Push 4097 is refused without blocking, and one Pop then makes room for exactly one more.
    EXPECT_FALSE (queue->Push (packet));
    EXPECT_EQ (queue->FreeSpace(), 0u);

    ParameterPacket out;
    ASSERT_TRUE (queue->Pop (out));
    EXPECT_EQ (out.id, 0);
    EXPECT_EQ (queue->FreeSpace(), 1u);
    EXPECT_TRUE (queue->Push (packet));
}

TEST (LockFreeQueue, PopsInOrderAcrossTheWrap)
{
    // Capacity 3 means four slots, one more than it can hold, so that full and empty differ.
    // Twenty items take the indices round five times.
    LockFreeQueue<int, 3> queue;
    int next = 0, expected = 0, out = -1;
    for (int round = 0; round < 10; ++round)
    {
        ASSERT_TRUE (queue.Push (next++));
        ASSERT_TRUE (queue.Push (next++));
        ASSERT_TRUE (queue.Pop (out));
        EXPECT_EQ (out, expected++);
        ASSERT_TRUE (queue.Pop (out));
        EXPECT_EQ (out, expected++);
    }
    EXPECT_FALSE (queue.Pop (out));
}

TEST (LockFreeQueue, FreeSpaceCountsBothSidesOfTheWrap)
{
    LockFreeQueue<int, 4> queue;
    EXPECT_EQ (queue.FreeSpace(), 4u);
    int out = 0;
    for (int i = 0; i < 3; ++i)
        queue.Push (i);
    EXPECT_EQ (queue.FreeSpace(), 1u);
    queue.Pop (out);
    queue.Pop (out);
    queue.Push (3);
    queue.Push (4);   // the write index has wrapped below the read index
    // Of five slots, the write index is at 0 and the read index at 2. That leaves three items held
    // and one place free.
    EXPECT_EQ (queue.FreeSpace(), 1u);
    queue.Clear();
    EXPECT_EQ (queue.FreeSpace(), 4u);
    EXPECT_FALSE (queue.Pop (out));
}

TEST (LockFreeQueue, KeepsIndicesOnSeparateCacheLinesBeforeTheItems)
{
    using Queue = LockFreeQueue<ParameterPacket, 8>;
    // Items right after the read index, rounded up to the indices' alignment.
    static_assert (sizeof (Queue) == (72 + 9 * sizeof (ParameterPacket) + 7) / 8 * 8);
    // Expected layout: write index at byte 0, read index at 64, items from 72, and nine slots for
    // a capacity of 8. The 64 bytes between the indices keep the two threads from contending for
    // one cache line.
    auto queue = std::make_unique<Queue>();
    ParameterPacket packet { 7, 3, 0.5f };
    queue->Push (packet);

    const auto* bytes = reinterpret_cast<const uint8_t*> (queue.get());
    uint64_t write = 0, read = 0;
    // Copying bytes reads the indices without needing access to the queue's members.
    std::memcpy (&write, bytes, 8);
    std::memcpy (&read, bytes + 64, 8);
    EXPECT_EQ (write, 1u);
    EXPECT_EQ (read, 0u);
    ParameterPacket stored;
    std::memcpy (&stored, bytes + 72, sizeof (stored));
    EXPECT_EQ (stored.id, 7);

    queue->Pop (packet);
    std::memcpy (&read, bytes + 64, 8);
    EXPECT_EQ (read, 1u);
}

TEST (LockFreeQueue, CarriesEveryItemBetweenTwoThreads)
{
    auto queue = std::make_unique<Corvell::WrapperLib::MidiInputQueue>();
    // Far more than the 1024 places, so the storage is reused at least 195 times.
    constexpr int kItems = 200000;
    std::thread producer ([&queue]
    {
        MIDIPacket packet;
        for (int i = 0; i < kItems;)
        {
            packet.sampleOffset = i;
            // The counter moves on only after a successful push, so a refused item is tried again
            // and no number is skipped.
            if (queue->Push (packet))
                ++i;
            else
                std::this_thread::yield();
        }
    });

    int expected = 0;
    MIDIPacket packet;
    while (expected < kItems)
    {
        if (queue->Pop (packet))
        {
            ASSERT_EQ (packet.sampleOffset, expected);
            ++expected;
        }
        else
            std::this_thread::yield();
    }
    producer.join();
}

TEST (ProcessDataQueues, HaveTheBridgesCapacities)
{
    using namespace Corvell::WrapperLib;
    EXPECT_EQ (MessageInputQueue::kCapacity, 4096u);
    EXPECT_EQ (ParamInputQueue::kCapacity, 16384u);
    EXPECT_EQ (SlotParamQueue::kCapacity, 1792u);
    EXPECT_EQ (MidiInputQueue::kCapacity, 1024u);
    EXPECT_EQ (DeferredMidiQueue::kCapacity, 1024u);
    EXPECT_EQ (MessageOutputQueue::kCapacity, 512u);
    EXPECT_EQ (ParamOutputQueue::kCapacity, 4096u);
    EXPECT_EQ (MessageReturnQueue::kCapacity, 4096u);
    // One slot above the capacity of 16384, the one that stays free.
    EXPECT_EQ (ParamInputQueue::kSlots, 16385u);
}

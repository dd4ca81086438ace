/*
 * Exercises a message queue whose payloads live in a ring-like arena, in an overflow pool or on
 * the heap. The sender allocates a payload, fills it and pushes the message; the receiver pops it,
 * reads it and releases it before popping the next. Arena and pool each keep an allocation and a
 * release position, and the tests follow these to check wrapping, refusal and faults in the order
 * of release. Each test gets a new fixture and so an empty queue.
 */
#include "wrapperlib/src/CorvellProcessor/MessageQueue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

using Corvell::Processor::DataMessage;
using Corvell::WrapperLib::MessageQueue;

namespace
{

class MessageQueueTest : public ::testing::Test
{
protected:
    // Allocates and pushes an arena message, as the audio thread does.
    DataMessage Send (uint64_t size, int32_t id = 1)
    {
        DataMessage message;
        message.id = id;
        message.inArena = 1;
        message.size = size;
        message.data = mQueue->AllocatePayload (size);
        // A refused allocation is not pushed; the message comes back with null data for the test
        // to check. EXPECT is used because ASSERT cannot return from a function with a result.
        if (message.data != nullptr)
        {
            EXPECT_TRUE (mQueue->Push (message));
        }
        return message;
    }

    uint64_t Offset (const DataMessage& message) const
    {
        // Distance from the arena's start, which shows where a payload was placed.
        return static_cast<uint64_t> (static_cast<const uint8_t*> (message.data) - mQueue->GetArena());
    }

    // The text must match exactly, since it tells the faults apart. A call that throws nothing is
    // a failure, and any other type of exception passes through to the test framework.
    void ExpectLogicError (const std::function<void()>& call, const char* text)
    {
        try
        {
            call();
            ADD_FAILURE() << "expected " << text;
        }
        catch (const std::logic_error& error)
        {
            EXPECT_STREQ (error.what(), text);
        }
    }

    std::unique_ptr<MessageQueue> mQueue = std::make_unique<MessageQueue>();
};

} // namespace

TEST_F (MessageQueueTest, ArenaTakesPayloadsUpToEightKilobytes)
{
    EXPECT_EQ (mQueue->AllocatePayload (8193), nullptr);
    const auto message = Send (8192);
    ASSERT_NE (message.data, nullptr);
    EXPECT_EQ (Offset (message), 0u);
    EXPECT_EQ (mQueue->GetAllocationPosition(), 8192u);
}

TEST_F (MessageQueueTest, PayloadsRoundTripInOrder)
{
    std::vector<DataMessage> sent;
    for (int i = 0; i < 5; ++i)
    {
        auto message = Send (100 + static_cast<uint64_t> (i), i);
        // Each payload gets its own non-zero byte, so one that overlaps another or was never
        // written is noticed.
        std::memset (message.data, i + 1, message.size);
        sent.push_back (message);
    }
    for (int i = 0; i < 5; ++i)
    {
        DataMessage received;
        ASSERT_TRUE (mQueue->Pop (received));
        EXPECT_EQ (received.id, i);
        EXPECT_EQ (static_cast<const uint8_t*> (received.data)[0], i + 1);
        mQueue->Release (received);
    }
    // Equal positions mean that nothing is held any more.
    EXPECT_EQ (mQueue->GetReleasePosition(), mQueue->GetAllocationPosition());
}

TEST_F (MessageQueueTest, WrapsToTheStartPastTheLastAllocationStart)
{
    // Fill up to just past 32768, then release everything.
    std::vector<DataMessage> first;
    // Eight payloads are needed: seven end below 32768, and 8 x 4097 = 32776 is past it.
    while (mQueue->GetAllocationPosition() <= MessageQueue::kLastAllocationStart)
        first.push_back (Send (4097));
    EXPECT_GE (mQueue->GetAllocationPosition(), 32769u);
    // Each message is released before the next Pop, which would otherwise throw "forgot to free".
    for (size_t i = 0; i < first.size(); ++i)
    {
        DataMessage received;
        ASSERT_TRUE (mQueue->Pop (received));
        mQueue->Release (received);
    }

    // With the release position above the new size, the next payload goes to the start.
    const auto wrapped = Send (1000);
    ASSERT_NE (wrapped.data, nullptr);
    EXPECT_EQ (Offset (wrapped), 0u);
    DataMessage received;
    ASSERT_TRUE (mQueue->Pop (received));
    mQueue->Release (received);
    // The release position has followed the payload round: it now stands at the end of the 1000
    // bytes at the start.
    EXPECT_EQ (mQueue->GetReleasePosition(), 1000u);
}

TEST_F (MessageQueueTest, RefusesWhatWouldOverrunUnreleasedPayloads)
{
    std::vector<DataMessage> held;
    // Five payloads fit: the fifth may still start at 32768 and ends at 40960, after which a new
    // one would have to wrap.
    while (mQueue->GetAllocationPosition() <= MessageQueue::kLastAllocationStart)
        held.push_back (Send (8192));
    // Nothing released: wrapping would need size < release position 0.
    EXPECT_EQ (mQueue->AllocatePayload (1), nullptr);

    DataMessage received;
    ASSERT_TRUE (mQueue->Pop (received));
    mQueue->Release (received);   // release position 8192
    // Ending at 8192 would make both positions equal, which is also how an empty arena looks. With
    // 8191 bytes they stay one apart.
    EXPECT_EQ (mQueue->AllocatePayload (8192), nullptr) << "must end strictly before the release point";
    EXPECT_NE (mQueue->AllocatePayload (8191), nullptr);
}

TEST_F (MessageQueueTest, ReportsReleaseOrderFaults)
{
    const auto a = Send (64);
    const auto b = Send (64);
    DataMessage received;
    ASSERT_TRUE (mQueue->Pop (received));
    // Releases must follow the order of allocation. The release position is still 0, where `a`
    // starts, while `b` starts further on.
    ExpectLogicError ([&] { mQueue->Release (b); }, "double free");

    DataMessage empty;
    empty.inArena = 1;
    ExpectLogicError ([&] { mQueue->Release (empty); }, "invalid free");

    // a was never released, so b is not where the next release expects it.
    ExpectLogicError ([&] { mQueue->Pop (received); }, "forgot to free");
    (void) a;
}

TEST_F (MessageQueueTest, ReleaseFreesHeapPayloads)
{
    DataMessage message;
    message.inArena = 0;
    message.size = 100000;
    // Too large for the arena's limit of 8192, and marked with inArena 0, so Release gives the
    // memory back and leaves the arena's position at 0.
    message.data = MessageQueue::AllocateHeapPayload (message.size);
    ASSERT_NE (message.data, nullptr);
    ASSERT_TRUE (mQueue->Push (message));
    DataMessage received;
    ASSERT_TRUE (mQueue->Pop (received));
    mQueue->Release (received);   // under the address sanitizer a leak or double free shows here
    EXPECT_EQ (mQueue->GetReleasePosition(), 0u);
}

TEST_F (MessageQueueTest, QueueHoldsFiveHundredTwelveMessages)
{
    DataMessage message;
    message.inArena = 0;
    // No payloads are attached, so only the number of messages sets the limit: 512 go in and the
    // next is refused.
    for (size_t i = 0; i < MessageQueue::kCapacity; ++i)
        ASSERT_TRUE (mQueue->Push (message));
    EXPECT_FALSE (mQueue->Push (message));
    EXPECT_EQ (mQueue->FreeSpace(), 0u);
}

TEST_F (MessageQueueTest, OverflowPoolTakesWhatTheArenaCannot)
{
    EXPECT_EQ (mQueue->AllocateOverflowPayload (MessageQueue::kMaxOverflowPayload + 1), nullptr);
    void* large = mQueue->AllocateOverflowPayload (MessageQueue::kMaxOverflowPayload);
    ASSERT_NE (large, nullptr);
    EXPECT_TRUE (mQueue->GetOverflowPool().Holds (large));
    EXPECT_FALSE (mQueue->GetOverflowPool().Holds (mQueue->GetArena()));
    EXPECT_EQ (mQueue->GetAllocationPosition(), 0u) << "the arena is untouched";
}

TEST_F (MessageQueueTest, ArenaAndPoolPayloadsReleaseEachInTheirOwnOrder)
{
    // Interleaved as the audio thread sends them when the arena runs full now and then.
    std::vector<DataMessage> sent;
    for (int i = 0; i < 12; ++i)
    {
        DataMessage message { i, 1, 9000, nullptr };
        // Messages 0, 3, 6 and 9 put 8000 bytes each in the arena; the other eight put 9000 in the
        // pool, more than the arena takes at once. All carry inArena 1, so the flag alone does not
        // tell the two apart.
        message.data = i % 3 == 0 ? mQueue->AllocatePayload (message.size - 1000)
                                  : mQueue->AllocateOverflowPayload (message.size);
        // The size must match what was allocated, because the release position moves on by it.
        if (i % 3 == 0)
            message.size -= 1000;
        ASSERT_NE (message.data, nullptr);
        std::memset (message.data, i + 1, message.size);
        ASSERT_TRUE (mQueue->Push (message));
        sent.push_back (message);
    }
    for (int i = 0; i < 12; ++i)
    {
        DataMessage received;
        ASSERT_TRUE (mQueue->Pop (received));
        EXPECT_EQ (received.id, i);
        // The last byte is the one that a neighbouring payload placed too early would overwrite.
        EXPECT_EQ (static_cast<const uint8_t*> (received.data)[received.size - 1], i + 1);
        mQueue->Release (received);
    }
    EXPECT_EQ (mQueue->GetReleasePosition(), mQueue->GetAllocationPosition());
    // Both stores are empty again, although their messages were mixed in one queue.
    EXPECT_EQ (mQueue->GetOverflowPool().GetReleasePosition(), mQueue->GetOverflowPool().GetAllocationPosition());
}

TEST_F (MessageQueueTest, ReportsReleaseOrderFaultsInThePool)
{
    DataMessage a { 1, 1, 20000, mQueue->AllocateOverflowPayload (20000) };
    DataMessage b { 2, 1, 20000, mQueue->AllocateOverflowPayload (20000) };
    ASSERT_TRUE (mQueue->Push (a));
    ASSERT_TRUE (mQueue->Push (b));
    DataMessage received;
    ASSERT_TRUE (mQueue->Pop (received));
    // The pool keeps the same order as the arena: `a` is due first, so releasing `b` is refused,
    // and popping `b` while `a` is held fails next.
    ExpectLogicError ([&] { mQueue->Release (b); }, "double free");
    ExpectLogicError ([&] { mQueue->Pop (received); }, "forgot to free");

    int outside = 0;
    // A stack address lies in neither store, so it is reported although the message claims
    // inArena.
    DataMessage stray { 3, 1, sizeof (outside), &outside };
    ExpectLogicError ([&] { mQueue->Release (stray); }, "invalid free");
}

/*
 * Checks a fixed-size ring that passes records from one producer thread to one consumer thread.
 * TryPush refuses and counts a record when the ring is full, and Drain hands the waiting records
 * to a callback in order and returns their number.
 */
#include "jucecorvelllib/src/Performance/SpscRing.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using Corvell::JuceCorvellLib::Performance::SpscRing;

namespace
{
TEST(SpscRing, HoldsOneRecordLessThanItsSize)
{
    // A ring of size 4097 holds 4096 records.
    auto ring = std::make_unique<SpscRing<int, 4097>>();
    for (int i = 0; i < 4096; ++i)
        ASSERT_TRUE(ring->TryPush(i)) << i;
    EXPECT_FALSE(ring->TryPush(4096));
    EXPECT_EQ(ring->GetNumDropped(), 1u);
    EXPECT_EQ(ring->GetNumReady(), 4096u);

    std::vector<int> drained;
    EXPECT_EQ(ring->Drain([&](int v) { drained.push_back(v); }), 4096u);
    ASSERT_EQ(drained.size(), 4096u);
    EXPECT_EQ(drained.front(), 0);
    EXPECT_EQ(drained.back(), 4095);
    EXPECT_TRUE(ring->TryPush(1));
}

TEST(SpscRing, KeepsOrderAcrossTheWrap)
{
    SpscRing<int, 5> ring;
    std::vector<int> drained;
    int next = 0;
    // Three records fit into the four usable places, and 21 records through five slots force
    // several wraps.
    for (int round = 0; round < 7; ++round)
    {
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(ring.TryPush(next++));
        ring.Drain([&](int v) { drained.push_back(v); });
    }
    ASSERT_EQ(drained.size(), 21u);
    for (int i = 0; i < 21; ++i)
        EXPECT_EQ(drained[static_cast<size_t>(i)], i);
    EXPECT_EQ(ring.GetNumDropped(), 0u);
}

TEST(SpscRing, DrainOfAnEmptyRingGivesNothing)
{
    SpscRing<int, 5> ring;
    EXPECT_EQ(ring.Drain([](int) { FAIL(); }), 0u);
}

TEST(SpscRing, ProducerAndConsumerThreadsLoseNothingButDrops)
{
    constexpr int kCount = 200000;
    auto ring = std::make_unique<SpscRing<int, 64>>();
    std::atomic<bool> done { false };
    int accepted = 0;
    std::thread producer([&] {
        // Refused values are not retried, so drops are expected with room for 63.
        for (int i = 0; i < kCount; ++i)
            accepted += ring->TryPush(i) ? 1 : 0;
        done = true;
    });
    std::vector<int> drained;
    while (!done.load())
        ring->Drain([&](int v) { drained.push_back(v); });
    producer.join();
    // Picks up records pushed between the last drain and the done flag. The join also makes it
    // valid to read the plain accepted counter.
    ring->Drain([&](int v) { drained.push_back(v); });

    EXPECT_EQ(static_cast<int>(drained.size()), accepted);
    EXPECT_EQ(ring->GetNumDropped(), static_cast<uint64_t>(kCount - accepted));
    // Drops leave gaps, so values must rise strictly rather than match their index.
    for (size_t i = 1; i < drained.size(); ++i)
        ASSERT_LT(drained[i - 1], drained[i]);
}

} // namespace

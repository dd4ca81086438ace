#include "wrapperlib/src/CorvellProcessor/FeedbackStream.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{

using Corvell::WrapperLib::FeedbackStream;

TEST(FeedbackStreamRing, DropQueuedForgetsWhatWaitsAndKeepsWhatComesAfter)
{
    struct Row
    {
        std::uint32_t before; // written and then partly read to move the ring's positions
        std::uint32_t read;
        std::uint32_t queued;
    };
    // 201 samples of room at 1 kHz: the second row's positions wrap around.
    const Row rows[] = {{0, 0, 0}, {0, 0, 50}, {150, 150, 120}, {200, 100, 100}};
    for (const Row& row : rows)
    {
        FeedbackStream stream;
        stream.SetSampleRate(1000.0f);
        std::vector<float> block(200, 0.5f);
        std::vector<float> out(200);
        ASSERT_EQ(stream.Write(block.data(), row.before), row.before);
        ASSERT_EQ(stream.Read(out.data(), row.read), row.read);
        ASSERT_EQ(stream.Write(block.data(), row.queued), row.queued);
        const std::uint32_t waiting = row.before - row.read + row.queued;
        EXPECT_EQ(stream.GetAvailable(), waiting);
        EXPECT_EQ(stream.DropQueued(), waiting);
        EXPECT_EQ(stream.GetAvailable(), 0u);
        EXPECT_EQ(stream.GetFreeSpace(), 200u);
        const float next[] = {0.25f, 0.75f};
        ASSERT_EQ(stream.Write(next, 2), 2u);
        ASSERT_EQ(stream.Read(out.data(), 200), 2u);
        EXPECT_EQ(out[0], 0.25f);
        EXPECT_EQ(out[1], 0.75f);
    }
    FeedbackStream unsized;
    EXPECT_EQ(unsized.DropQueued(), 0u);
    EXPECT_EQ(unsized.GetAvailable(), 0u);
}

TEST(FeedbackStreamRing, TheReaderNeverKeepsTheWriterOut)
{
    FeedbackStream stream;
    stream.SetSampleRate(48000.0f);
    std::atomic<bool> stop {false};
    std::atomic<int> reads {0};
    std::thread reader([&] {
        std::vector<float> out(4096);
        while (!stop.load())
        {
            stream.Read(out.data(), 4096);
            reads.fetch_add(1);
        }
    });
    // Each write that has room must take its samples, whatever the reader is doing; the
    // writer goes on until the reader has run alongside it for a while.
    int refused = 0;
    const std::vector<float> block(64, 1.0f);
    for (int i = 0; i < 20000 || reads.load() < 20000; ++i)
        if (stream.GetFreeSpace() >= 64 && stream.Write(block.data(), 64) != 64)
            ++refused;
    stop.store(true);
    reader.join();
    EXPECT_EQ(refused, 0);
}

} // namespace

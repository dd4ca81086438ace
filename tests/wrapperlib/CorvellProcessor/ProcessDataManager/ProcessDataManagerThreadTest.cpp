#include "BridgeFixture.h"

#include <atomic>
#include <thread>

using namespace BridgeTest;
using Corvell::Processor::DataMessage;

// The editor pushes and the timer drains on this thread while a real audio thread fills and
// tears down records: every editor value must reach the engine once, every engine message the
// controller once, and every editor payload must come back to be freed.
TEST_F(BridgeFixture, EditorAudioAndTimerRunConcurrently)
{
    constexpr uint32_t kPushes = 20000;
    constexpr uint32_t kMessagesPerBlock = 3;
    std::atomic<bool> stop { false };
    std::atomic<uint32_t> engineValues { 0 };
    std::atomic<uint32_t> editorMessages { 0 };
    std::atomic<uint32_t> producedMessages { 0 };

    std::thread audio([&] {
        HostBlock block;
        ProcessDataWithBuffers record;
        uint64_t payload = 42;
        DataMessage engineMessages[kMessagesPerBlock];
        for (auto& message : engineMessages)
            message = DataMessage { Standin::kRelease, 0, sizeof(payload), &payload };
        while (!stop.load(std::memory_order_acquire))
        {
            mBridge->SetUpCorvellProcessData(block.mData, record, 0, mHandler, true);
            mBridge->SetUpMidi(block.mData, record, 0, mHandler, nullptr);
            engineValues.fetch_add(record.numParamsIn, std::memory_order_relaxed);
            editorMessages.fetch_add(record.numMessagesIn, std::memory_order_relaxed);
            // Only what fits is produced, so the count below is exact.
            const auto room = static_cast<uint32_t>(mBridge->GetQueues(0).mMessageOutputQueue.FreeSpace());
            record.messagesOut = engineMessages;
            record.numMessagesOut = std::min(room, kMessagesPerBlock);
            producedMessages.fetch_add(record.numMessagesOut, std::memory_order_relaxed);
            mBridge->TearDownCorvellProcessData(record, block.mData, 0, mHandler, true);
            std::this_thread::yield();
        }
    });

    const uint8_t bytes[8] = { 1, 2, 3, 4, 5, 6, 7, 8 };
    uint32_t pushedValues = 0;
    uint32_t pushedMessages = 0;
    for (uint32_t i = 0; i < kPushes; ++i)
    {
        const float value = static_cast<float>(i % 100) / 100.0f;
        if (mBridge->PushParamDataToProcessorFromUIThread(InternalId(kGain), &value, sizeof(float)))
            ++pushedValues;
        if (i % 8 == 0 && mBridge->PushParamDataToProcessorFromUIThread(InternalId(kBlob), bytes, sizeof(bytes)))
            ++pushedMessages;
        if (i % 64 == 0)
            mBridge->timerCallback();
    }

    // Let the audio thread take the rest, then stop it and drain what is left.
    while (engineValues.load() < 2 * pushedValues || editorMessages.load() < pushedMessages)
        std::this_thread::yield();
    stop.store(true, std::memory_order_release);
    audio.join();
    for (int tick = 0; tick < 4; ++tick)
        mBridge->timerCallback();

    EXPECT_EQ(engineValues.load(), 2 * pushedValues);     // each with its pre-processor copy
    EXPECT_EQ(editorMessages.load(), pushedMessages);
    EXPECT_EQ(mHost.mFromProcessor.size(), producedMessages.load());
    EXPECT_EQ(mBridge->GetQueues(0).mMessageReturnQueue.FreeSpace(), MessageReturnQueue::kCapacity);
    EXPECT_EQ(mBridge->GetQueues(0).mMessageOutputQueue.FreeSpace(), MessageQueue::kCapacity);
}

#include "wrapperlib/src/Midi/OutputMidiManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace Corvell::WrapperLib;

TEST(OutputMidiManager, AudioQueuesRefuseWhenFull)
{
    OutputMidiManager manager;
    EXPECT_FALSE(manager.HasPendingOutput());
    for (size_t i = 0; i < OutputMidiManager::kQueueCapacity; ++i)
    {
        ASSERT_TRUE(manager.AddParameterPacketOnAudioMidiOutputQueue({ static_cast<int32_t>(i), 0.5f, 0 }));
        ASSERT_TRUE(manager.AddMidiNoteOnAudioMidiOutputQueue({}));
    }
    EXPECT_FALSE(manager.AddParameterPacketOnAudioMidiOutputQueue({ 1, 0.5f, 0 }));
    EXPECT_FALSE(manager.AddMidiNoteOnAudioMidiOutputQueue({}));
    EXPECT_TRUE(manager.HasPendingOutput());

    OutputMidiParamPacket packet;
    ASSERT_TRUE(manager.PopParameterPacket(packet));
    EXPECT_EQ(packet.mGlobalId, 0);
    EXPECT_TRUE(manager.AddParameterPacketOnAudioMidiOutputQueue({ 1, 0.5f, 0 }));
}

TEST(OutputMidiManager, AllNotesOffIsARequestForTheSender)
{
    OutputMidiManager manager;
    manager.SendAllNotesOffOnAudioMidiOutputQueue();
    manager.SendAllNotesOffOnAudioMidiOutputQueue();
    EXPECT_TRUE(manager.HasPendingOutput());
    EXPECT_EQ(manager.TakeAllNotesOffRequests(), 2u);
    EXPECT_FALSE(manager.HasPendingOutput());
}

TEST(OutputMidiManager, DefaultsAndSettings)
{
    OutputMidiManager manager;
    EXPECT_FALSE(manager.IsOutputOpen());
    EXPECT_EQ(manager.GetMode(), OutputMidiManager::kModeFollowsInstrument);
    manager.SetOutputOpen(true);
    manager.SetMode(1);
    EXPECT_TRUE(manager.IsOutputOpen());
    EXPECT_EQ(manager.GetMode(), 1);
}

TEST(OutputMidiManager, WakeReachesAWaitingSender)
{
    OutputMidiManager manager;
    bool woken = false;
    std::thread sender([&] {
        std::unique_lock<std::mutex> lock(manager.GetWakeMutex());
        // The flag is checked before and after each wait, so an early wake is not lost.
        while (!manager.TakeWakeFlag())
            manager.GetWakeCondition().wait_for(lock, std::chrono::milliseconds(5));
        woken = true;
    });
    manager.Wake();
    sender.join();
    EXPECT_TRUE(woken);
}

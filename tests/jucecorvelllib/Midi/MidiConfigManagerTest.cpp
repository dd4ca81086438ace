#include "jucecorvelllib/src/Midi/MidiConfigManager.h"

#include <gtest/gtest.h>

using namespace Corvell::JuceCorvellLib;

TEST(MidiConfigManager, AssignsAndRemovesControllers)
{
    MidiConfigManager manager;
    EXPECT_FALSE(manager.GetAssignmentForCC(7, 0).mFound);
    ASSERT_TRUE(manager.SetMIDICCAssigned(42, 7, 0));
    ASSERT_TRUE(manager.SetMIDICCAssigned(42, 8, 3));
    manager.SetRangeForCC(7, 0, 0.2f, 0.8f);
    manager.SetRelativeForCC(true, 7, 0);
    manager.SetTakeoverModeForCC(kTakeoverPickUp, 7, 0);

    const MidiAssignment assignment = manager.GetAssignmentForCC(7, 0);
    EXPECT_TRUE(assignment.mFound);
    EXPECT_EQ(assignment.mParamId, 42);
    EXPECT_FLOAT_EQ(assignment.mMinimum, 0.2f);
    EXPECT_FLOAT_EQ(assignment.mMaximum, 0.8f);
    EXPECT_TRUE(assignment.mRelative);
    EXPECT_EQ(assignment.mTakeoverMode, kTakeoverPickUp);

    EXPECT_TRUE(manager.SetMIDICCAssigned(42, -1, -1));
    EXPECT_FALSE(manager.GetAssignmentForCC(7, 0).mFound);
    EXPECT_FALSE(manager.GetAssignmentForCC(8, 3).mFound);
    EXPECT_FALSE(manager.SetMIDICCAssigned(42, -1, -1));
}

TEST(MidiConfigManager, FallsBackToTheDefaultConfigurationOnlyWhenAsked)
{
    MidiConfigManager manager;
    ASSERT_TRUE(manager.SetMIDICCAssigned(5, 1, 0, true));
    EXPECT_FALSE(manager.GetAssignmentForCC(1, 0).mFound);
    EXPECT_EQ(manager.GetAssignmentForCC(1, 0, true).mParamId, 5);
}

struct PairCase
{
    int32_t controller;
    int32_t channel;
};

class MidiConfigManagerBounds : public ::testing::TestWithParam<PairCase>
{
};

TEST_P(MidiConfigManagerBounds, RefusesPairsOutsideTheTable)
{
    MidiConfigManager manager;
    EXPECT_FALSE(manager.SetMIDICCAssigned(1, GetParam().controller, GetParam().channel));
    EXPECT_FALSE(manager.GetAssignmentForCC(GetParam().controller, GetParam().channel).mFound);
    manager.SetRangeForCC(GetParam().controller, GetParam().channel, 0.0f, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Pairs, MidiConfigManagerBounds,
                         ::testing::Values(PairCase { 130, 0 }, PairCase { 0, 16 }, PairCase { -2, 0 }, PairCase { 0, -1 }));

struct TakeoverCase
{
    int32_t mode;
    float cached;
    float incoming;
    bool takes;
};

class MidiTakeover : public ::testing::TestWithParam<TakeoverCase>
{
};

TEST_P(MidiTakeover, PickUpWaitsForTheControllerToReachTheValue)
{
    MidiConfigManager manager;
    float value = GetParam().incoming;
    EXPECT_EQ(manager.ApplyTakeover(GetParam().mode, GetParam().cached, value), GetParam().takes);
    EXPECT_FLOAT_EQ(value, GetParam().incoming);
}

INSTANTIATE_TEST_SUITE_P(Modes, MidiTakeover,
                         ::testing::Values(TakeoverCase { kTakeoverJump, 0.5f, 0.1f, true },
                                           TakeoverCase { kTakeoverPickUp, 0.5f, 0.1f, false },
                                           TakeoverCase { kTakeoverPickUp, 0.5f, 0.505f, true },
                                           TakeoverCase { kTakeoverPickUp, -1.0f, 0.1f, true },
                                           TakeoverCase { kTakeoverScale, 0.5f, 0.1f, true }));

TEST(MidiConfigManager, LearnStateAndTakeoverTables)
{
    MidiConfigManager manager;
    EXPECT_FALSE(manager.IsMidiLearnActive());
    manager.SetMidiLearnActive(true);
    EXPECT_TRUE(manager.IsMidiLearnActive());

    MidiTakeoverTable& table = manager.GetTakeoverTable(1);
    EXPECT_FLOAT_EQ(table[15][129].mLastParamValue, -1.0f);
    table[3][7] = { 0.5f, 0.4f, 2 };
    manager.ResetTakeover();
    EXPECT_FLOAT_EQ(table[3][7].mLastParamValue, -1.0f);
    EXPECT_FLOAT_EQ(table[3][7].mLastControllerValue, -1.0f);
    EXPECT_EQ(table[3][7].mState, 0u);
}

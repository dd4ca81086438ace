/*
 * Checks how an incoming controller value becomes a new parameter value under the different
 * takeover modes. Parameterized tests feed tables of values through ApplyTakeover, and plain tests
 * cover refused arguments and the life of the stored records. ApplyTakeover edits the parameter in
 * place and returns whether it changed, while GetTakeoverState exposes the last value seen, with
 * -1 for none. Records are kept per context, controller number and channel, so calls that share
 * these three build on one another.
 */
#include "jucecorvelllib/src/Midi/MidiConfigManager.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Corvell::JuceCorvellLib;

namespace
{

struct LegacyCase
{
    int32_t sevenBit;
    int32_t expected; ///< x/127
};

class LegacyRelative : public ::testing::TestWithParam<LegacyCase>
{
};

// In the table, 1 to 63 count up as 64 + v and 65 to 127 count down as 128 - v, while 0 and 64
// both mean no movement. So 63 gives 127 and 127 gives 1.
TEST_P(LegacyRelative, TurnsEncoderStepsIntoOffsetsAround64)
{
    MidiConfigManager manager;
    // The 0.3 must not influence the result: this mode replaces the parameter with the decoded
    // offset instead of adding to it.
    float p = 0.3f;
    EXPECT_TRUE(manager.ApplyTakeover(0, 7, 0, kTakeoverLegacyRelative, GetParam().sevenBit / 127.0f, p));
    EXPECT_FLOAT_EQ(p, GetParam().expected / 127.0f);
    EXPECT_FLOAT_EQ(manager.GetTakeoverState(0, 7, 0).lastIn, -1.0f) << "the state is not used";
}

INSTANTIATE_TEST_SUITE_P(Values, LegacyRelative,
                         ::testing::Values(LegacyCase { 0, 64 }, LegacyCase { 64, 64 }, LegacyCase { 1, 65 },
                                           LegacyCase { 63, 127 }, LegacyCase { 65, 63 }, LegacyCase { 127, 1 }));

/** One incoming value and what the parameter holds afterwards; the parameter stays where the
    previous step left it unless `moveTo` is set (an edit from elsewhere). */
struct Step
{
    float incoming;
    bool changed;
    float after;
    // A negative value means no move, which leaves 0.0 usable as a real target.
    float moveTo = -1.0f;
};

struct SequenceCase
{
    const char* name;
    int32_t mode;
    float start;
    std::vector<Step> steps;
};

class TakeoverSequences : public ::testing::TestWithParam<SequenceCase>
{
};

TEST_P(TakeoverSequences, FollowTheModesRule)
{
    const SequenceCase& c = GetParam();
    // Both contexts must follow the same rule, and a fresh manager per pass keeps records from
    // leaking between them.
    for (const int32_t context : { 0, 1 })
    {
        MidiConfigManager manager;
        float parameter = c.start;
        for (size_t i = 0; i < c.steps.size(); ++i)
        {
            const Step& step = c.steps[i];
            if (step.moveTo >= 0.0f)
                parameter = step.moveTo;
            // ApplyTakeover works on a copy, so a refused value can be checked for leaving it
            // alone and the parameter advances only on success.
            float p = parameter;
            const bool changed = manager.ApplyTakeover(context, 7, 0, c.mode, step.incoming, p);
            EXPECT_EQ(changed, step.changed) << "context " << context << " step " << i;
            EXPECT_NEAR(p, step.after, 1e-6f) << "context " << context << " step " << i;
            if (changed)
                parameter = p;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, TakeoverSequences,
    ::testing::Values(
        SequenceCase { "None", kTakeoverNone, 0.5f, { { 0.1f, true, 0.1f }, { 0.9f, true, 0.9f } } },
        SequenceCase { "Knob", kTakeoverKnob, 0.5f, { { 0.1f, true, 0.1f } } },
        SequenceCase { "HookCrosses",
                       kTakeoverHook,
                       0.5f,
                       { { 0.2f, false, 0.5f }, { 0.3f, false, 0.5f }, { 0.6f, true, 0.6f }, { 0.1f, true, 0.1f },
                         // moved elsewhere: the controller has to cross again
                         { 0.9f, false, 0.4f, 0.4f }, { 0.8f, false, 0.4f }, { 0.3f, true, 0.3f } } },
        SequenceCase { "HookCatchesWithinOneStep", kTakeoverHook, 0.5f, { { 0.505f, true, 0.505f }, { 0.1f, true, 0.1f } } },
        SequenceCase { "HookRepeatedValue", kTakeoverHook, 0.5f, { { 0.2f, false, 0.5f }, { 0.2f, false, 0.5f } } },
        SequenceCase { "ScaleFirstValueWaits", kTakeoverScale, 0.5f, { { 0.2f, false, 0.5f } } },
        // room 0.5 above P over span 0.7 above v: 0.8 x 0.5/0.7 x 0.1
        SequenceCase { "ScaleMovesLess", kTakeoverScale, 0.5f, { { 0.2f, false, 0.5f }, { 0.3f, true, 0.5f + 0.8f * 0.05f / 0.7f } } },
        // room 0.5 below P over span 0.2 below v: 0.1 x 2.5, at least 1/64
        SequenceCase { "ScaleMovesMore", kTakeoverScale, 0.5f, { { 0.3f, false, 0.5f }, { 0.2f, true, 0.25f } } },
        SequenceCase { "ScaleMeets",
                       kTakeoverScale,
                       0.5f,
                       { { 0.9f, false, 0.5f }, { 0.45f, true, 0.45f }, { 0.2f, true, 0.2f } } },
        SequenceCase { "ScaleCatchesWithinOneStep", kTakeoverScale, 0.5f, { { 0.495f, true, 0.495f } } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MidiTakeover, GlobalUsesTheDefaultModeWhichIsNone)
{
    MidiConfigManager manager;
    float p = 0.5f;
    EXPECT_TRUE(manager.ApplyTakeover(0, 7, 0, kTakeoverGlobal, 0.1f, p));
    EXPECT_FLOAT_EQ(p, 0.1f);
}

TEST(MidiTakeover, RefusesPairsOutsideTheTableAndValuesThatAreNotNumbers)
{
    MidiConfigManager manager;
    // The pairs sit just outside the valid channels 0 to 15 or beyond the controller numbers. Even
    // the mode without takeover has to refuse them and leave the parameter as it was.
    for (const auto& [cc, ch] : std::vector<std::pair<int32_t, int32_t>> { { 130, 0 }, { -1, 0 }, { 0, 16 }, { 0, -1 } })
    {
        float p = 0.5f;
        EXPECT_FALSE(manager.ApplyTakeover(0, cc, ch, kTakeoverNone, 0.1f, p));
        EXPECT_FLOAT_EQ(p, 0.5f);
    }
    float p = 0.5f;
    EXPECT_FALSE(manager.ApplyTakeover(1, 7, 0, kTakeoverNone, std::numeric_limits<float>::quiet_NaN(), p));
    EXPECT_FALSE(manager.ApplyTakeover(2, 7, 0, kTakeoverNone, 0.1f, p)) << "two contexts only";
    EXPECT_FLOAT_EQ(p, 0.5f);
}

TEST(MidiTakeover, ContextsKeepTheirOwnRecordsAndResetClearsBoth)
{
    MidiConfigManager manager;
    float p = 0.5f;
    manager.ApplyTakeover(0, 7, 0, kTakeoverHook, 0.2f, p);
    EXPECT_FLOAT_EQ(manager.GetTakeoverState(0, 7, 0).lastIn, 0.2f);
    EXPECT_FLOAT_EQ(manager.GetTakeoverState(1, 7, 0).lastIn, -1.0f);
    p = 0.5f;
    manager.ApplyTakeover(1, 7, 0, kTakeoverHook, 0.3f, p);
    EXPECT_FLOAT_EQ(manager.GetTakeoverState(1, 7, 0).lastIn, 0.3f);

    manager.ResetTakeoverState(7, 0);
    EXPECT_FLOAT_EQ(manager.GetTakeoverState(0, 7, 0).lastIn, -1.0f);
    EXPECT_FLOAT_EQ(manager.GetTakeoverState(1, 7, 0).lastIn, -1.0f);
    // The audio side takes the reset on its next value: a hook that had a side forgets it.
    p = 0.5f;
    // Without the reset, going from 0.3 to 0.7 would cross 0.5 and return true.
    EXPECT_FALSE(manager.ApplyTakeover(1, 7, 0, kTakeoverHook, 0.7f, p)) << "no earlier value after the reset";
}

TEST(MidiTakeover, SwitchingConfigurationResetsEveryRecordButReselectingKeepsThem)
{
    MidiConfigManager manager;
    MidiAssignmentConfig other;
    other.SetName("Other");
    manager.AddConfig({ "Other", false }, other, false);
    // Selected before any record exists, because a change of configuration would wipe the records
    // made below.
    manager.SelectConfig({ "Other", false });

    float p = 0.5f;
    manager.ApplyTakeover(0, 7, 0, kTakeoverHook, 0.2f, p);
    p = 0.5f;
    manager.ApplyTakeover(1, 9, 2, kTakeoverHook, 0.2f, p);
    manager.SelectConfig({ "Other", false });
    EXPECT_FLOAT_EQ(manager.GetTakeoverState(0, 7, 0).lastIn, 0.2f);
    EXPECT_FLOAT_EQ(manager.GetTakeoverState(1, 9, 2).lastIn, 0.2f);

    // A different key counts as a real switch, so the records of both contexts go, whatever their
    // controller and channel.
    manager.SelectConfig({ "Empty", true });
    EXPECT_FLOAT_EQ(manager.GetTakeoverState(0, 7, 0).lastIn, -1.0f);
    EXPECT_FLOAT_EQ(manager.GetTakeoverState(1, 9, 2).lastIn, -1.0f);
    p = 0.5f;
    manager.ApplyTakeover(1, 9, 2, kTakeoverHook, 0.3f, p);
    EXPECT_FLOAT_EQ(manager.GetTakeoverState(1, 9, 2).lastIn, 0.3f) << "the audio side took the reset first";
}

} // namespace

// The host's light guide: which keys get which state for each reserved parameter that changed.

#include "wrapperlib/src/NKS/KeyboardLightGuide.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace
{

using WL = Corvell::WrapperLib::KeyboardLightGuide;
using Param = WL::Param;

// Ids of the reserved parameters in these cases.
constexpr uint32_t kFirstPlayable = 10, kSplitMode = 11, kSplitPoint = 12, kBass = 13, kGrey = 14, kLower = 15,
                   kUpper = 16, kMidiMode = 17, kNoteColor1 = 200;

/** The states of a result as 128 entries, 0 for a key not sent. */
std::array<int, 128> StatesOf(const std::vector<WL::KeyState>& keys)
{
    std::array<int, 128> states {};
    for (const WL::KeyState& key : keys)
        states[key.mKey] = key.mState;
    return states;
}

/** Keys [first, end) in `state`, written over `states`. */
void Expect(std::array<int, 128>& states, int first, int end, int state)
{
    for (int key = first; key < end; ++key)
        states[static_cast<size_t>(key)] = state;
}

struct Zone
{
    int first;
    int end;
    int state;
};

struct LightGuideCase
{
    const char* label;
    WL::Inputs inputs;
    int32_t paramId;
    std::vector<Zone> zones;  ///< the keys sent, in states; empty: nothing sent
};

class KeyboardLightGuideCases : public testing::TestWithParam<LightGuideCase>
{
};

TEST_P(KeyboardLightGuideCases, SendsTheStatesOfTheChangedParameter)
{
    const LightGuideCase& c = GetParam();
    const auto keys = WL::Compute(c.paramId, c.inputs);
    std::array<int, 128> expected {};
    size_t sent = 0;
    for (const Zone& zone : c.zones)
    {
        Expect(expected, zone.first, zone.end, zone.state);
        sent += static_cast<size_t>(zone.end - zone.first);
    }
    EXPECT_EQ(StatesOf(keys), expected);
    EXPECT_EQ(keys.size(), sent) << "each key at most once";
    for (size_t i = 1; i < keys.size(); ++i)
        EXPECT_LT(keys[i - 1].mKey, keys[i].mKey) << "in key order";
}

WL::Inputs Split(float mode, float point)
{
    WL::Inputs in;
    in.mSplitMode = Param { kSplitMode, mode };
    in.mSplitPoint = Param { kSplitPoint, point };
    return in;
}

WL::Inputs Piano(float bass, float grey, bool withBass = true)
{
    WL::Inputs in;
    if (withBass)
        in.mBassOnOff = Param { kBass, bass };
    in.mGreyKeys = Param { kGrey, grey };
    return in;
}

WL::Inputs MidiMode(float mode, float lower, float upper)
{
    WL::Inputs in;
    in.mMidiMode = Param { kMidiMode, mode };
    in.mLowerSplit = Param { kLower, lower };
    in.mUpperSplit = Param { kUpper, upper };
    return in;
}

WL::Inputs FirstPlayable(float value, int32_t names)
{
    WL::Inputs in = Split(1.0f, 0.5f);
    in.mFirstPlayableNote = Param { kFirstPlayable, value };
    in.mFirstPlayableNoteNames = names;
    return in;
}

WL::Inputs NoteColor(float value)
{
    WL::Inputs in;
    in.mNoteColor1 = kNoteColor1;
    in.mNoteColorValue = value;
    return in;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyboardLightGuideCases,
    testing::Values(
        LightGuideCase { "SplitAtHalf", Split(1.0f, 0.5f), kSplitPoint, { { 0, 64, 1 }, { 64, 128, 6 } } },
        LightGuideCase { "SplitOffIsOneRange", Split(0.0f, 0.5f), kSplitMode, { { 0, 128, 16 } } },
        LightGuideCase { "SplitAtTopIsAllLower", Split(1.0f, 1.0f), kSplitMode, { { 0, 128, 1 } } },
        LightGuideCase { "RefreshShowsTheSplit", Split(1.0f, 0.25f), WL::kAllParams, { { 0, 32, 1 }, { 32, 128, 6 } } },
        LightGuideCase { "RefreshWithoutSplitIsOneRange", WL::Inputs {}, WL::kAllParams, { { 0, 128, 16 } } },
        LightGuideCase { "FirstPlayableNoteWins", FirstPlayable(0.5f, 40), kFirstPlayable, { { 0, 20, 17 } } },
        LightGuideCase { "FirstPlayableNoteOnRefresh", FirstPlayable(0.25f, 8), WL::kAllParams, { { 0, 2, 17 } } },
        LightGuideCase { "FirstPlayableNoteWithoutNames", FirstPlayable(0.5f, 0), kFirstPlayable, {} },
        LightGuideCase { "GreyKeysWithoutBass", Piano(0.0f, 1.0f),
                         kGrey, { { 0, 21, 17 }, { 21, 48, 1 }, { 48, 109, 6 }, { 109, 128, 17 } } },
        LightGuideCase { "GreyKeysWithBass", Piano(1.0f, 1.0f),
                         kBass, { { 0, 21, 17 }, { 21, 60, 1 }, { 60, 109, 6 }, { 109, 128, 17 } } },
        LightGuideCase { "GreyKeysWhereThereIsNoBassParameter", Piano(1.0f, 1.0f, false),
                         kGrey, { { 0, 21, 17 }, { 21, 48, 1 }, { 48, 109, 6 }, { 109, 128, 17 } } },
        LightGuideCase { "GreyKeysOff", Piano(1.0f, 0.0f), kGrey, { { 0, 21, 17 }, { 21, 109, 16 }, { 109, 128, 17 } } },
        LightGuideCase { "MidiModeSplitWithThirdZone", MidiMode(0.25f, 0.4f, 0.6f), kLower,
                         { { 0, 36, 17 }, { 36, 49, 10 }, { 49, 51, 17 }, { 51, 76, 1 }, { 76, 85, 6 }, { 85, 128, 17 } } },
        LightGuideCase { "MidiModeSplitLowBelowRange", MidiMode(0.25f, 0.1f, 0.5f), kUpper,
                         { { 0, 36, 17 }, { 36, 64, 1 }, { 64, 85, 6 }, { 85, 128, 17 } } },
        LightGuideCase { "MidiModeSplitAtTheEnds", MidiMode(0.25f, 0.0f, 1.0f), kMidiMode,
                         { { 0, 36, 17 }, { 36, 85, 1 }, { 85, 128, 17 } } },
        LightGuideCase { "MidiModeZero", MidiMode(0.0f, 0.4f, 0.6f), kMidiMode,
                         { { 0, 36, 17 }, { 36, 85, 6 }, { 85, 128, 17 } } },
        LightGuideCase { "MidiModeFour", MidiMode(1.0f, 0.4f, 0.6f), kMidiMode,
                         { { 0, 36, 17 }, { 36, 85, 6 }, { 85, 128, 17 } } },
        LightGuideCase { "MidiModeTwo", MidiMode(0.5f, 0.4f, 0.6f), kMidiMode,
                         { { 0, 36, 17 }, { 36, 49, 10 }, { 49, 128, 17 } } },
        LightGuideCase { "MidiModeThreeRoundsHalfUp", MidiMode(0.625f, 0.4f, 0.6f), kMidiMode,
                         { { 0, 36, 17 }, { 36, 85, 1 }, { 85, 128, 17 } } },
        LightGuideCase { "SplitEditOutsideSplitModeSendsNothing", MidiMode(0.5f, 0.4f, 0.6f), kLower, {} },
        LightGuideCase { "NoteColourOfOneKey", NoteColor(1.0f), static_cast<int32_t>(kNoteColor1 + 60),
                         { { 60, 61, 1 } } },
        LightGuideCase { "OtherParameterSendsNothing", Split(1.0f, 0.5f), 999, {} }),
    [](const testing::TestParamInfo<LightGuideCase>& info) { return std::string(info.param.label); });

TEST(KeyboardLightGuide, MidiModeNeedsAllThreeParameters)
{
    WL::Inputs in = MidiMode(0.25f, 0.4f, 0.6f);
    in.mUpperSplit.reset();
    EXPECT_TRUE(WL::Compute(kMidiMode, in).empty());
    EXPECT_TRUE(WL::Compute(kLower, in).empty());
}

TEST(KeyboardLightGuide, RefreshLeavesTheNoteColoursAlone)
{
    const auto keys = WL::Compute(WL::kAllParams, NoteColor(1.0f));
    // The refresh shows the undivided range, and no per-note colour.
    ASSERT_EQ(keys.size(), 128u);
    for (const WL::KeyState& key : keys)
        EXPECT_EQ(key.mState, WL::kSingleRange);
}

} // namespace

/*
 * Checks the table that assigns MIDI controllers, RPNs and NRPNs to parameters. Each kind has its
 * own map, keyed by one number made from the controller or parameter number and the channel, and
 * numbers out of range must never become a key. A parameter normally belongs to one slot, so a new
 * assignment takes it from the others unless a non-exclusive flag on either side prevents that.
 * Flags also decide what a removal leaves behind and which entries a user's configuration may
 * change when merged. Names are stored in a fixed buffer and cut at character boundaries.
 */
#include "jucecorvelllib/src/Midi/MidiAssignmentConfig.h"
#include "jucecorvelllib/src/Midi/MidiConfigManager.h"

#include <gtest/gtest.h>

using namespace Corvell::JuceCorvellLib;

namespace
{

// The index is cc + ch * 130, with cc from 0 to 129 and ch from 0 to 15: 5 on channel 3 gives 5 +
// 390 = 395, and the last pair gives 129 + 1950 = 2079.
struct PairCase
{
    int32_t cc;
    int32_t ch;
    int32_t index; ///< -1: outside the table
};

class AssignableIndex : public ::testing::TestWithParam<PairCase>
{
};

// Controller and channel have to be checked separately and not by the index they would give. 130
// on channel 0 would otherwise land on the index of 0 on channel 1, and 2000 on channel 0 would
// pass as an index below 2080.
TEST_P(AssignableIndex, IndexesOnlyPairsInsideTheTable)
{
    const PairCase c = GetParam();
    EXPECT_EQ(MidiConfigManager::GetAssignableIndex(c.cc, c.ch), c.index);

    MidiAssignmentConfig config;
    config.AddCCAssignment(c.cc, c.ch, 12, false, false);
    EXPECT_EQ(config.IsAssigned(c.cc, c.ch), c.index != -1);
    EXPECT_EQ(config.ccTable.size(), c.index != -1 ? 1u : 0u) << "nothing out of range becomes a key";
    if (c.index != -1)
    {
        EXPECT_EQ(config.ccTable.begin()->first, static_cast<uint32_t>(c.index));
    }
}

INSTANTIATE_TEST_SUITE_P(Pairs, AssignableIndex,
                         ::testing::Values(PairCase { 0, 0, 0 }, PairCase { 7, 0, 7 }, PairCase { 128, 0, 128 },
                                           PairCase { 129, 15, 2079 }, PairCase { 0, 1, 130 }, PairCase { 5, 3, 395 },
                                           PairCase { 130, 0, -1 }, PairCase { -1, 0, -1 }, PairCase { 0, 16, -1 },
                                           PairCase { 0, -1, -1 }, PairCase { 129, 16, -1 }, PairCase { 2000, 0, -1 }));

// stored is false for a number or channel out of range; key then has no meaning and is not
// compared.
struct RpnCase
{
    int32_t number;
    int32_t ch;
    bool nrpn;
    bool stored;
    uint32_t key;
};

class RpnKeys : public ::testing::TestWithParam<RpnCase>
{
};

// The number may go from 0 to 16383, so the last key is 16383 + 15 * 16384 = 262143. Taking 16384
// on channel 0 would collide with number 0 on channel 1. The flag picks one of two separate maps,
// and the other one must stay empty.
TEST_P(RpnKeys, KeysAreNumberPlusChannelTimes16384)
{
    const RpnCase c = GetParam();
    MidiAssignmentConfig config;
    config.AddRpnNrpnAssignment(c.number, c.ch, 40, false, c.nrpn);
    const auto& table = c.nrpn ? config.nrpnTable : config.rpnTable;
    const auto& other = c.nrpn ? config.rpnTable : config.nrpnTable;
    EXPECT_TRUE(other.empty());
    ASSERT_EQ(table.size(), c.stored ? 1u : 0u);
    int32_t paramId = -1;
    const bool found = c.nrpn ? config.FindNrpnAssignment(c.number, c.ch, paramId)
                              : config.FindRpnAssignment(c.number, c.ch, paramId);
    EXPECT_EQ(found, c.stored);
    if (c.stored)
    {
        EXPECT_EQ(table.begin()->first, c.key);
        EXPECT_EQ(paramId, 40);
    }
}

INSTANTIATE_TEST_SUITE_P(Numbers, RpnKeys,
                         ::testing::Values(RpnCase { 0, 0, false, true, 0 }, RpnCase { 130, 0, true, true, 130 },
                                           RpnCase { 130, 2, true, true, 130 + 2 * 16384 },
                                           RpnCase { 16383, 15, false, true, 16383 + 15 * 16384 },
                                           RpnCase { 16384, 0, true, false, 0 }, RpnCase { -1, 0, false, false, 0 },
                                           RpnCase { 5, 16, true, false, 0 }));

// The two lookups differ for an absent entry: GetAssignment answers paramId 0 with found false,
// while GetParamId answers -1. A caller of GetAssignment therefore has to look at found. The
// setters do not create an entry either: SetEditable reports false and SetRange leaves the table
// empty.
TEST(MidiAssignmentConfig, AbsentEntriesAnswerTheDefaults)
{
    const MidiAssignmentConfig config;
    const MidiAssignmentInfo info = config.GetAssignment(7, 0);
    EXPECT_FALSE(info.found);
    EXPECT_EQ(info.paramId, 0);
    EXPECT_FLOAT_EQ(info.min, 0.0f);
    EXPECT_FLOAT_EQ(info.max, 1.0f);
    EXPECT_EQ(config.GetParamId(7, 0), -1);
    EXPECT_FLOAT_EQ(config.GetMaxValue(7, 0), 1.0f);
    EXPECT_EQ(config.GetRpnNrpnRange(3, 0, true), std::make_pair(0.0f, 1.0f));
    MidiAssignmentConfig edited;
    EXPECT_FALSE(edited.SetEditable(7, 0, true));
    edited.SetRange(7, 0, 0.2f, 0.3f);
    EXPECT_TRUE(edited.ccTable.empty());
}

struct RangeCase
{
    float min;
    float max;
    uint8_t storedMin;
    uint8_t storedMax;
};

class RangeSteps : public ::testing::TestWithParam<RangeCase>
{
};

// A range end is clamped to 0..1 and stored as a step of 127, rounded to the nearest: 0.25 * 127 =
// 31.75 becomes 32 and 0.75 * 127 = 95.25 becomes 95. Reading gives the step back, 32 / 127, and
// not the exact 0.25.
TEST_P(RangeSteps, StoresSevenBitStepsRoundedAndClamped)
{
    const RangeCase c = GetParam();
    MidiAssignmentConfig config;
    config.AddCCAssignment(7, 3, 12, false, false);
    config.SetRange(7, 3, c.min, c.max);
    const MidiCCAssignment* entry = config.FindCC(7, 3);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->min, c.storedMin);
    EXPECT_EQ(entry->max, c.storedMax);
    EXPECT_FLOAT_EQ(config.GetMinValue(7, 3), c.storedMin / 127.0f);
}

// The last case has its minimum above its maximum: 0.9 and 0.1 are kept in that order as 114 and
// 13, not swapped.
INSTANTIATE_TEST_SUITE_P(Bounds, RangeSteps,
                         ::testing::Values(RangeCase { 0.25f, 0.75f, 32, 95 }, RangeCase { 0.0f, 1.0f, 0, 127 },
                                           RangeCase { 64.0f / 127.0f, 0.5f, 64, 64 }, RangeCase { -0.5f, 2.0f, 0, 127 },
                                           RangeCase { 0.9f, 0.1f, 114, 13 }));

// The flags of the two slots, and whether the first keeps the parameter once the second is given
// it.
struct ExclusiveCase
{
    bool firstNonExclusive;
    bool secondNonExclusive;
    bool firstStays;
};

class OneControllerPerParameter : public ::testing::TestWithParam<ExclusiveCase>
{
};

TEST_P(OneControllerPerParameter, SecondSlotRemovesTheFirstUnlessEitherIsNonExclusive)
{
    const ExclusiveCase c = GetParam();
    MidiAssignmentConfig config;
    config.AddCCAssignment(7, 0, 12, false, false);
    config.SetNonExclusive(7, 0, c.firstNonExclusive);
    // A slot is marked non-exclusive before it is assigned, as the reader does for its flags.
    config.AddCCAssignment(8, 1, -1, false, false);
    // The entry must exist before its flag can be set, hence the assignment to -1 above; the real
    // assignment follows, since pruning happens there and reads the flag.
    config.SetNonExclusive(8, 1, c.secondNonExclusive);
    config.AddCCAssignment(8, 1, 12, false, false);

    EXPECT_EQ(config.GetParamId(8, 1), 12);
    EXPECT_EQ(config.GetParamId(7, 0) == 12, c.firstStays);
    // With false the search returns every slot of the parameter, with true just the non-exclusive
    // ones.
    const auto pairs = config.FindCCAssignmentsOfParam(12, false);
    EXPECT_EQ(pairs.size(), c.firstStays ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Flags, OneControllerPerParameter,
                         ::testing::Values(ExclusiveCase { false, false, false }, ExclusiveCase { true, false, true },
                                           ExclusiveCase { false, true, true }, ExclusiveCase { true, true, true }));

// Changing a flag moves nothing by itself. Slot 7 stays as long as it is non-exclusive; after the
// flag is cleared, the next assignment of parameter 12, here to an NRPN, removes it together with
// slot 8.
TEST(MidiAssignmentConfig, ASlotsFlagChangedAfterItsAssignmentDecidesTheNextPruning)
{
    MidiAssignmentConfig config;
    config.AddCCAssignment(7, 0, 12, false, false);
    config.SetNonExclusive(7, 0, true);
    config.AddCCAssignment(8, 0, 12, false, false);
    ASSERT_EQ(config.GetParamId(7, 0), 12) << "a shared slot stays";
    EXPECT_EQ(config.FindCCAssignmentsOfParam(12, true), (std::vector<std::pair<int32_t, int32_t>> { { 7, 0 } }));

    config.SetNonExclusive(7, 0, false);
    config.AddRpnNrpnAssignment(300, 2, 12, false, true);
    EXPECT_EQ(config.GetParamId(7, 0), -1) << "exclusive again, it gives the parameter up";
    EXPECT_EQ(config.GetParamId(8, 0), -1);
    EXPECT_TRUE(config.FindCCAssignmentsOfParam(12, false).empty());
    int32_t paramId = -1;
    EXPECT_TRUE(config.FindNrpnAssignment(300, 2, paramId));
    EXPECT_EQ(paramId, 12);
}

// Exclusiveness reaches across the tables: the NRPN takes parameter 12 from the controller, whose
// entry disappears because no flag keeps it.
TEST(MidiAssignmentConfig, AnRpnSlotTakesTheParameterFromItsController)
{
    MidiAssignmentConfig config;
    config.AddCCAssignment(7, 0, 12, false, false);
    config.AddRpnNrpnAssignment(300, 0, 12, true, true);
    EXPECT_FALSE(config.IsAssigned(7, 0));
    int32_t paramId = -1;
    ASSERT_TRUE(config.FindNrpnAssignment(300, 0, paramId));
    EXPECT_EQ(paramId, 12);
    // The key is plain 300, as channel 0 adds nothing to it.
    EXPECT_TRUE(config.nrpnTable.at(300).sendByAction);
}

// The flags set on an entry, then whether the entry outlives its removal and which parameter it
// has afterwards.
struct RemovalCase
{
    const char* name;
    bool editable;
    bool nonExclusive;
    bool ignore;
    bool entryStays;
    int32_t paramAfter;
};

class CCRemoval : public ::testing::TestWithParam<RemovalCase>
{
};

// A plain entry is erased. An editable or non-exclusive one stays as a slot without a parameter,
// so its flag is not lost. An entry marked ignore is not touched and keeps parameter 12.
TEST_P(CCRemoval, FlagsDecideWhatRemainsOfARemovedEntry)
{
    const RemovalCase c = GetParam();
    MidiAssignmentConfig config;
    config.AddCCAssignment(7, 0, 12, c.ignore, false);
    config.SetEditable(7, 0, c.editable);
    config.SetNonExclusive(7, 0, c.nonExclusive);
    config.RemoveCCAssignment(7, 0);
    EXPECT_EQ(config.IsAssigned(7, 0), c.entryStays);
    EXPECT_EQ(config.GetParamId(7, 0), c.paramAfter);
    // The search by parameter has to agree with the table after the removal.
    EXPECT_EQ(config.FindCCAssignmentsOfParam(12, false).empty(), c.paramAfter != 12);
}

// The last argument names each case after its name field; GoogleTest requires such names to be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Flags, CCRemoval,
                         ::testing::Values(RemovalCase { "plain", false, false, false, false, -1 },
                                           RemovalCase { "editable", true, false, false, true, -1 },
                                           RemovalCase { "nonExclusive", false, true, false, true, -1 },
                                           RemovalCase { "ignore", false, false, true, true, 12 }),
                         [](const auto& info) { return std::string(info.param.name); });

// The flags of the factory side decide: entry 2 is not editable and keeps parameter 11, although
// the user's file assigns 31. The user side sets no editable flag at all, and its values for
// entries 1 and 5 are still taken.
TEST(MidiAssignmentConfig, MergeTakesTheUsersValuesOfEditableEntriesOnly)
{
    MidiAssignmentConfig factory;
    factory.AddCCAssignment(1, 0, 10, false, false);
    factory.SetEditable(1, 0, true);
    factory.SetTakeoverMode(1, 0, kTakeoverHook);
    factory.AddCCAssignment(2, 0, 11, false, false); // not editable: the user's file can not change it
    factory.AddCCAssignment(3, 0, -1, false, false);
    factory.SetEditable(3, 0, true);
    factory.AddRpnNrpnAssignment(5, 0, 20, false, true);
    factory.SetRpnNrpnEditableFlag(5, 0, true, true);

    MidiAssignmentConfig user;
    user.AddCCAssignment(1, 0, 30, false, false);
    user.SetRange(1, 0, 0.25f, 0.75f);
    user.SetRelative(1, 0, true);
    user.AddCCAssignment(2, 0, 31, false, false);
    user.AddRpnNrpnAssignment(5, 0, 32, false, true);
    user.SetRpnNrpnRange(5, 0, 0.5f, 1.0f, true);

    factory.MergeEditableEntries(user);
    EXPECT_EQ(factory.GetParamId(1, 0), 30);
    EXPECT_TRUE(factory.IsRelative(1, 0));
    EXPECT_EQ(factory.FindCC(1, 0)->min, 32);
    EXPECT_EQ(factory.FindCC(1, 0)->takeover, kTakeoverHook) << "takeover stays";
    EXPECT_EQ(factory.GetParamId(2, 0), 11);
    EXPECT_EQ(factory.GetParamId(3, 0), -1) << "absent in the user's: no parameter";
    int32_t paramId = -1;
    ASSERT_TRUE(factory.FindNrpnAssignment(5, 0, paramId));
    EXPECT_EQ(paramId, 32);
    // RPN and NRPN ranges are stored in 14-bit steps: 0.5 * 16383 = 8191.5, rounded to 8192.
    EXPECT_EQ(factory.nrpnTable.at(5).min, 8192);
    EXPECT_EQ(factory.FindCCAssignmentsOfParam(30, false), (std::vector<std::pair<int32_t, int32_t>> { { 1, 0 } }));
    EXPECT_TRUE(factory.FindCCAssignmentsOfParam(10, false).empty()) << "the index follows the merged table";
}

// A name and the number of its bytes that should be kept.
struct NameCase
{
    std::string text;
    size_t storedBytes;
};

class ConfigNames : public ::testing::TestWithParam<NameCase>
{
};

// The buffer has 128 bytes, the last of them for the terminating zero. Besides the length, the
// stored text must be the start of the given one.
TEST_P(ConfigNames, NamesAreCutTo127BytesAtACharacterBoundary)
{
    MidiAssignmentConfig config;
    config.SetName(GetParam().text);
    EXPECT_EQ(config.GetName().size(), GetParam().storedBytes);
    EXPECT_EQ(config.name[127], '\0');
    EXPECT_EQ(GetParam().text.compare(0, GetParam().storedBytes, config.GetName()), 0);
}

// In the last case a three-byte character starts at byte 125. A cut at 127 would keep two of its
// bytes, so the whole character goes, and the "b" after it as well.
INSTANTIATE_TEST_SUITE_P(Lengths, ConfigNames,
                         ::testing::Values(NameCase { "Generic", 7 }, NameCase { std::string(127, 'a'), 127 },
                                           NameCase { std::string(200, 'a'), 127 },
                                           // 126 bytes then a two-byte character: cutting at 127 would split it.
                                           NameCase { std::string(126, 'a') + "\xC3\xA9", 126 },
                                           NameCase { std::string(125, 'a') + "\xE2\x82\xAC" + "b", 125 }));

} // namespace

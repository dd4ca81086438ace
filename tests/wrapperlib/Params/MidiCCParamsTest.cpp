/*
 * Tests how MIDI controllers lead to parameters: through the index range of the helper parameters,
 * through a channel and controller pair, and through a controller alone. The look-ups go by
 * instrument key, so the tests that need content first call MidiTable, which fills one table in
 * the process-wide registry and returns that same table afterwards. Results come as a code plus an
 * index written to an output argument.
 */
#include "wrapperlib/src/Params/MidiCCParams.h"

#include "tests/wrapperlib/Params/ParamsLogCapture.h"
#include "tests/wrapperlib/Params/ParamsTestTables.h"
#include "wrapperlib/src/Params/InstrumentParamDescArray.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Corvell::WrapperLib;
using ParamsTest::AddInternal;
using ParamsTest::AddVst;
using ParamsTest::MakeDescriptor;

namespace
{
// The registry outlives each test, so the instrument without helpers needs a key of its own, apart
// from the filled one.
constexpr int32_t kMidiKey = 9201;
constexpr int32_t kNoHelpersKey = 9202;
constexpr uint32_t kOrdinaryCount = 300;

/** An instrument as content loading builds it: 300 ordinary VST parameters (the fixed
    controller parameters among them), MPE internal parameters, then the 2080 helpers. */
InstrumentParamDesc& MidiTable()
{
    auto* registry = InstrumentParamDescArray::GetInstance();
    // Filling the table a second time would add the same names again, which the table refuses with
    // an exception.
    if (registry->Contains(kMidiKey))
        return registry->Find(kMidiKey);
    registry->Add(kMidiKey);
    InstrumentParamDesc& table = registry->Find(kMidiKey);
    // Room for 300 + 2080 descriptors is taken at once, so the adds below do not reallocate the
    // vector.
    table.mVstParamDescriptors.reserve(kOrdinaryCount + InstrumentParamDesc::kNbMidiCCHelpers);
    AddVst(table, MakeDescriptor("VST3_PitchBend"));
    AddVst(table, MakeDescriptor("VST3_CtrlSustainOnOff"));
    // Starts at 2 because the two VST3_ parameters above already count towards the 300.
    for (uint32_t i = 2; i < kOrdinaryCount; ++i)
        AddVst(table, MakeDescriptor("p" + std::to_string(i)));
    // These go into the internal vector, so they do not shift the index of the first helper.
    for (int n = 0; n < 16; ++n)
    {
        AddInternal(table, MakeDescriptor("MPE_PitchBend_" + std::to_string(n)));
        AddInternal(table, MakeDescriptor("MPE_Brightness_" + std::to_string(n)));
    }
    AddInternal(table, MakeDescriptor("VST3_AfterTouch"));

    // Must be read after the last ordinary VST parameter and before the first helper; here it is
    // 300.
    table.mFirstMIDIHelper = static_cast<uint32_t>(table.mVstParamDescriptors.size());
    // The channel is the outer loop, so a helper's index is first + channel * 130 + controller.
    // The range check and the names rely on the helpers being contiguous.
    for (int32_t channel = 0; channel < kMidiChannels; ++channel)
        for (int32_t controller = 0; controller < kMidiControllersPerChannel; ++controller)
        {
            ParameterDescriptor helper = MakeDescriptor(MakeMidiCCHelperName(channel, controller));
            helper.mHostFlags = ParamFlags::kHostMidiCCHelper;
            AddVst(table, helper);
        }
    // Comes after the adds, since assigning a controller to a name the table does not have leaves
    // no assignment.
    AssignDefaultMidiCCs(table);
    return table;
}

int32_t IndexOf(const std::string& name)
{
    return FindParamIndexByName(kMidiKey, name).first;
}
} // namespace

TEST(MidiCCParamsTest, HelpersFollowTheOrdinaryParameters)
{
    InstrumentParamDesc& table = MidiTable();
    EXPECT_EQ(table.GetFirstMIDICCHelperVstIndex(), kOrdinaryCount);
    EXPECT_EQ(GetFirstMIDICCHelperIndexOrNone(kMidiKey), kOrdinaryCount);
    // Channel 2 and controller 7 counted from 0 give 300 + 260 + 7 = 567. The name shows the
    // channel counted from 1, hence [3].
    const uint32_t helper = kOrdinaryCount + 2 * 130 + 7;
    EXPECT_EQ(helper, 567u);
    EXPECT_EQ(table.GetDescriptor(helper).mName, "MIDI CC helper 7 [3]");
}

TEST(MidiCCParamsTest, RecognisesTheHelperRange)
{
    struct Case
    {
        uint32_t first;
        uint32_t index;
        bool helper;
    };
    // The range ends before 300 + 2080 = 2380. With 0xFFFFFFFF as the unset first index, 5 must
    // not count as a helper, although the unsigned difference 5 - 0xFFFFFFFF wraps to 6 and looks
    // like an offset in range.
    const std::vector<Case> cases = {
        { 300, 299, false }, { 300, 300, true }, { 300, 2379, true }, { 300, 2380, false },
        { 0xFFFFFFFFu, 0xFFFFFFFFu, true }, { 0xFFFFFFFFu, 5, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(IsMIDICCHelperParam(c.first, c.index), c.helper);
    }
}

TEST(MidiCCParamsTest, MissingHelpersLogAnAssertionAndAnswerNone)
{
    auto* registry = InstrumentParamDescArray::GetInstance();
    registry->Add(kNoHelpersKey);
    ParamsTest::ScopedLogCapture log;
    EXPECT_EQ(registry->Find(kNoHelpersKey).GetFirstMIDICCHelperVstIndex(), 0xFFFFFFFFu);
    EXPECT_TRUE(log.HasLine("internal", "error", "assert fail  => mFirstMIDIHelper != static_cast<uint32_t>(~0)\nat file : "));
    EXPECT_GT(log.Count("First midi helper index is not initialized "), 0u);
    // Neither a table without helpers nor a key without a table is fatal; both give the same none
    // value.
    EXPECT_EQ(GetFirstMIDICCHelperIndexOrNone(kNoHelpersKey), 0xFFFFFFFFu);
    EXPECT_EQ(GetFirstMIDICCHelperIndexOrNone(-9), 0xFFFFFFFFu);
}

TEST(MidiCCParamsTest, FindsChannelAssignments)
{
    MidiTable();
    struct Case
    {
        int32_t channel;
        int32_t controller;
        int32_t result;
        std::string name;
    };
    // Channel -1 leads to the VST3_ parameters, a numbered channel to the MPE_ parameter with that
    // number. Controller 64 has only a fixed assignment, so the channel look-up does not find it.
    const std::vector<Case> cases = {
        { 3, 129, kMidiMappingFound, "MPE_PitchBend_3" },
        { -1, 129, kMidiMappingFound, "VST3_PitchBend" },
        { -1, 128, kMidiMappingFound, "VST3_AfterTouch" },
        { 15, 74, kMidiMappingFound, "MPE_Brightness_15" },
        { 3, 64, kMidiMappingNotFound, "" },
        { 3, 128, kMidiMappingNotFound, "" }, // MPE_Aftertouch_ not declared
        { -1, 74, kMidiMappingNotFound, "" }, // MPE_GlobalBrightness not declared
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.channel) + "/" + std::to_string(c.controller));
        // No parameter has index -99, so finding it unchanged proves that a failed look-up leaves
        // the output alone.
        int32_t index = -99;
        EXPECT_EQ(FindMidiCCAssignment(kMidiKey, c.channel, c.controller, index), c.result);
        EXPECT_EQ(index, c.result == kMidiMappingFound ? IndexOf(c.name) : -99);
    }
    int32_t index = 0;
    EXPECT_EQ(FindMidiCCAssignment(-9, 3, 129, index), kMidiMappingNotFound);
}

TEST(MidiCCParamsTest, FixedAssignmentsTakeTheParameterAwayFromTheHost)
{
    InstrumentParamDesc& table = MidiTable();
    int32_t index = -1;
    // An assertion, because the index is used to fetch a descriptor below and would be meaningless
    // after a failure.
    ASSERT_EQ(FindFixedMidiCCAssignment(kMidiKey, 64, index), kMidiMappingFound);
    EXPECT_EQ(index, IndexOf("VST3_CtrlSustainOnOff"));
    const ParameterDescriptor& sustain = table.GetDescriptor(static_cast<uint32_t>(index));
    EXPECT_EQ(sustain.mHostFlags, 0u);
    EXPECT_FALSE(sustain.HasFlag(ParamFlags::kMidiAssignable));
    EXPECT_TRUE(sustain.mFixedController);

    EXPECT_EQ(FindFixedCCAssignment(kMidiKey, 129, index), kMidiMappingFound);
    EXPECT_EQ(index, IndexOf("VST3_PitchBend"));
    EXPECT_EQ(FindFixedMidiCCAssignment(kMidiKey, 1, index), kMidiMappingNotFound);
    EXPECT_EQ(FindFixedMidiCCAssignment(-9, 64, index), kMidiMappingNotFound);
}

TEST(MidiCCParamsTest, FixedAssignmentOfAnInternalParameterLeavesItsDescriptor)
{
    InstrumentParamDesc& table = MidiTable();
    int32_t index = 0;
    // A found index can be negative, so success must be read from the result code.
    ASSERT_EQ(FindFixedMidiCCAssignment(kMidiKey, 128, index), kMidiMappingFound);
    EXPECT_EQ(index, IndexOf("VST3_AfterTouch"));
    EXPECT_LT(index, 0); // bit 31
    const ParameterDescriptor& aftertouch = table.GetDescriptor(static_cast<uint32_t>(index));
    EXPECT_EQ(aftertouch.mHostFlags, 1u);
    EXPECT_TRUE(aftertouch.HasFlag(ParamFlags::kMidiAssignable));
    EXPECT_FALSE(aftertouch.mFixedController);
}

TEST(MidiCCParamsTest, LaterAssignmentsReplaceEarlierOnes)
{
    // A local table suffices, as these methods work on the object and need no registry key.
    InstrumentParamDesc table;
    AddVst(table, MakeDescriptor("a"));
    AddVst(table, MakeDescriptor("b"));
    table.AssignChannelMidiCC("a", 2, 10);
    table.AssignChannelMidiCC("b", 2, 10);
    // An unknown name is passed over without an exception and leaves the controller unassigned.
    table.AssignChannelMidiCC("unknown", 2, 11);
    EXPECT_EQ(table.FindChannelMidiCC(2, 10), 1);
    EXPECT_FALSE(table.FindChannelMidiCC(2, 11).has_value());
    table.AssignMidiCC("a", 5);
    table.AssignMidiCC("b", 5);
    table.AssignMidiCC("unknown", 6);
    // Slot 1 is "b": fixed assignments follow the same last-one-wins rule as channel assignments.
    EXPECT_EQ(table.FindFixedMidiCC(5), 1);
    EXPECT_FALSE(table.FindFixedMidiCC(6).has_value());
}

/*
 * Checks the parameters a description read adds to those declared in the XML, and the rules the
 * declared ones must meet. MakeDescription builds the text, ReadDescription turns it into a table,
 * and the tests look into that table by index, by name or through the log. In the vst list the
 * declared parameters come first, then 94 reserved ones, then 2080 MIDI CC helpers for the main
 * instrument; the internal list gets 62 more, or 22 without patchery. Processors stay in a shared
 * list between reads, so a read for another slot depends on an earlier entry and repeated main
 * reads need it cleared.
 */
#include "tests/wrapperlib/CorvellProcessor/ContentLoaderA/DescriptionTestSupport.h"

#include "wrapperlib/src/CorvellProcessor/ContentLoader/ReservedParameters.h"
#include "wrapperlib/src/Params/ParameterFlags.h"

#include <gmock/gmock.h>

using namespace KeystrandTest;
using Corvell::WrapperLib::ParameterDescriptor;
using ::testing::StartsWith;
namespace Flags = Corvell::WrapperLib::ParamFlags;

namespace
{

constexpr uint32_t Bit(int bit)
{
    return 1u << bit;
}

// Sixteen channels with controller numbers 0 to 129 each, 2080 in all; 128 and 129 lie past the
// MIDI controllers and are used for aftertouch and pitch bend.
constexpr size_t kHelpers = 16 * 130;

class ReservedParametersTest : public DescriptionTest
{
protected:
    /** Reads a description for slot 1 whose main processor an earlier read declared. */
    DescriptionRead ReadForOtherSlot(const std::string& vst, const std::string& internal)
    {
        // A read with false does not add processors itself, so this entry stands in for the
        // earlier one and gives the parameters a main processor to bind to.
        Corvell::WrapperLib::ProcessorDescriptors::GetInstance()->Add("x64/engine.so", "Engine", true);
        return ReadDescription(MakeDescription(vst, internal), false);
    }

    // Both ends are included, so 1 to 128 gives 128 parameters; the result is empty when first is
    // above last.
    std::string NoteSeries(const std::string& prefix, int first, int last)
    {
        std::string params;
        for (int note = first; note <= last; ++note)
            params += "<param name=\"" + prefix + std::to_string(note) + "\"/>";
        return params;
    }
};

TEST_F(ReservedParametersTest, MainInstrumentGetsEveryReservedParameter)
{
    const DescriptionRead read = ReadDescription(MakeDescription("<param name=\"Gain\"/>", "<param name=\"State\"/>"));
    ASSERT_EQ(read.mResult, 1) << mLog.AllLines();
    const auto& table = read.Table();
    // The 3 are the two mandatory all-off controllers and Gain, which makes 3 + 94 + 2080 = 2177
    // entries.
    ASSERT_EQ(table.mVstParamDescriptors.size(), 3 + 94 + kHelpers);
    ASSERT_EQ(table.mInternalParamDescriptors.size(), 1 + 62u);

    EXPECT_EQ(table.mVstParamDescriptors[2].mName, "Gain");
    // The 94 reserved entries run in fixed groups: 16 program changes from index 3, 29 others from
    // 19, then 49 for MPE from 48, that is three for each of 16 channels and one global brightness
    // at 96.
    EXPECT_EQ(table.mVstParamDescriptors[3].mName, "VST_ProgramChange_0");
    EXPECT_EQ(table.mVstParamDescriptors[3 + 16].mName, "Select Preset Timeout");
    EXPECT_EQ(table.mVstParamDescriptors[3 + 16 + 29].mName, "MPE_PitchBend_0");
    EXPECT_EQ(table.mVstParamDescriptors[3 + 93].mName, "MPE_GlobalBrightness");
    EXPECT_EQ(table.mInternalParamDescriptors[0].mName, "State");
    EXPECT_EQ(table.mInternalParamDescriptors[1].mName, "CPU");
    EXPECT_EQ(table.mInternalParamDescriptors.back().mName, "WarnSafetyClip");
}

TEST_F(ReservedParametersTest, MidiCCHelpersFollowTheMpeControls)
{
    const DescriptionRead read = ReadDescription(MakeDescription("", ""));
    ASSERT_EQ(read.mResult, 1) << mLog.AllLines();
    const auto& table = read.Table();
    const uint32_t first = table.GetFirstMIDICCHelperVstIndex();
    EXPECT_EQ(first, 2u + 94u);
    // A helper sits at first + 130 * channel + controller with channels from 0, while the name
    // shows the channel from 1: 130 + 64 is controller 64 on channel 2, and the last one is 15 *
    // 130 + 129 = 2079.
    EXPECT_EQ(table.mVstParamDescriptors[first + 7].mName, "MIDI CC helper 7 [1]");
    EXPECT_EQ(table.mVstParamDescriptors[first + 130 + 64].mName, "MIDI CC helper 64 [2]");
    const ParameterDescriptor& last = table.mVstParamDescriptors.back();
    EXPECT_EQ(last.mName, "MIDI CC helper 129 [16]");
    EXPECT_EQ(table.mVstParamDescriptors.size(), first + kHelpers);
    EXPECT_FLOAT_EQ(last.mDefaultValue.GetFloat(), -1.0f);
    EXPECT_FLOAT_EQ(last.mResetValue, -1.0f);
    EXPECT_EQ(last.mHostFlags, 0x400u);
    EXPECT_EQ(last.mProcessorTarget, 3u);
    EXPECT_EQ(last.mFlags, 0u);
}

TEST_F(ReservedParametersTest, WithoutPatcheryThereAreNoMappingSlots)
{
    const DescriptionRead read = ReadDescription(MakeDescription("", "", "patchery_params=\"0\""));
    ASSERT_EQ(read.mResult, 1) << mLog.AllLines();
    // Switching patchery off takes away 40 of the 62 internal parameters, among them the mapping
    // slot __Mapped__0.
    EXPECT_EQ(read.Table().mInternalParamDescriptors.size(), 22u);
    EXPECT_FALSE(read.Table().FindByName("__Mapped__0").second);
}

TEST_F(ReservedParametersTest, OtherSlotsGetNoMidiCCHelpersAndNoMandatoryCheck)
{
    const DescriptionRead read = ReadForOtherSlot("", "");
    ASSERT_EQ(read.mResult, 1) << mLog.AllLines();
    EXPECT_EQ(read.Table().mVstParamDescriptors.size(), 2 + 94u);
    EXPECT_EQ(read.Table().mFirstMIDIHelper, Corvell::WrapperLib::InstrumentParamDesc::kNoMidiHelper);

    const std::string withoutMandatory =
        R"(<rootnode version="1.0.0"><processor instance="Engine" libname="e" libpath="." libpath64="."/><vst/><internal/></rootnode>)";
    // Engine is still in the list from ReadForOtherSlot, so this read finds its main processor and
    // only the all-off controllers are absent, which is accepted outside the main instrument.
    EXPECT_EQ(ReadDescription(withoutMandatory, false).mResult, 1) << mLog.AllLines();
}

TEST_F(ReservedParametersTest, FailsWithoutMainProcessor)
{
    const std::string xml =
        R"(<rootnode version="1.0.0"><processor instance="Engine" libname="e" libpath="." libpath64="."/><vst/><internal/></rootnode>)";
    const DescriptionRead read = ReadDescription(xml, false);
    EXPECT_EQ(read.mResult, 2);
    // With nothing declared in vst the read gets as far as the reserved parameters. The 16 program
    // changes and the 29 entries after them need no processor; the first MPE entry does, so the
    // table ends at 45.
    EXPECT_EQ(read.Table().mVstParamDescriptors.size(), 16u + 29u);
    EXPECT_THAT(ErrorLine(read), StartsWith("No main processor !"));
}

// Flags are compared as exact values, so an extra bit fails too. initial is the normalized
// default, and items is 0 for a parameter without steps.
struct ReservedRowCase
{
    std::string name;
    std::string displayName;
    uint32_t hostFlags;
    uint32_t target;
    uint32_t flags;
    float initial;
    int items;
};

TEST_F(ReservedParametersTest, ReservedRowsHaveTheirSettings)
{
    const DescriptionRead read = ReadDescription(MakeDescription("", ""), true, { "Keys", "Pads" });
    ASSERT_EQ(read.mResult, 1) << mLog.AllLines();
    const std::vector<ReservedRowCase> cases = {
        { "VST_ProgramChange_5", "VST_ProgramChange_5", 0x8000, 3, Bit(4), 0.0f, 128 },
        { "Select Preset Timeout", "Select Preset Timeout", 2, 3, Bit(4), 0.5f, 0 },
        { "Browse Preset", "Navigate through presets", 2, 3, Bit(4) | Bit(16), 0.5f, 0 },
        { "Next Preset", "Next Preset", 2, 3, Bit(4) | Bit(16), 0.0f, 0 },
        { "HardwareRedoControl", "Redo the last action", 2, 3, Bit(4) | Bit(16), 0.0f, 0 },
        { "HardwareDisplayControl8", "HardwareDisplayControl8", 2, 3, Bit(4), 0.0f, 0 },
        { "MPE_Aftertouch_3", "MPE_Aftertouch_3", 0x400, 0, Bit(4), 0.5f, 0 },
        { "CPU", "CPU", 1, 3, Bit(3), 0.0f, 0 },
        { "MIDI Channel", "MIDI Channel", 1, 3, Bit(0) | Bit(2) | Bit(3), 0.0f, 17 },
        { "MIDI Assign", "MIDI Assign", 1, 3, Bit(3) | Bit(4), 0.0f, 2 },
        { "CurrentParamIdSelectedForMidiCCAssignment", "CurrentParamIdSelectedForMidiCCAssignment", 1, 3,
          Bit(3) | Bit(4), -1.0f, 0 },
        { "MIDI Controller", "MIDI Controller", 2, 3, Bit(4), 0.5f, 2 },
        { "MIDITakeOverMode", "Fader Pick-Up Mode", 1, 3, Bit(2) | Bit(3), 1.0f, 3 },
        { "GUI Visible", "GUI Visible", 1, 0, Bit(3), 0.0f, 2 },
        { "PluginHostType", "PluginHostType", 1, 3, Bit(3), 0.0f, 48 },
        { "PolyLimiter", "PolyLimiter", 1, 0, Bit(3), 0.0f, 513 },
        { "PolyBudget", "PolyBudget", 1, 0, Bit(3), 0.0f, 1001 },
        { "HardwareMappingChanged", "HardwareMappingChanged", 1, 3, Bit(1), 0.0f, 2 },
        { "HardwareSendSoftConnect", "Hardware Send Soft Connect", 2, 3, Bit(3) | Bit(4), 1.0f, 2 },
        { "Hardware MarvoxMk2 Filter Display", "Hardware MarvoxMk2 Filter Display", 1, 3, Bit(3), 0.0f, 10 },
    };
    for (const ReservedRowCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        const ParameterDescriptor* descriptor = read.Find(test.name);
        ASSERT_NE(descriptor, nullptr);
        EXPECT_EQ(descriptor->mDisplayName, test.displayName);
        EXPECT_EQ(descriptor->mHostFlags, test.hostFlags);
        EXPECT_EQ(descriptor->mProcessorTarget, test.target);
        EXPECT_EQ(descriptor->mFlags, test.flags);
        EXPECT_FLOAT_EQ(descriptor->mDefaultValue.GetFloat(), test.initial);
        EXPECT_EQ(descriptor->GetNbItems(), test.items);
        // Target 0 marks a parameter that goes to the processor, so it must also carry a name
        // there and the id of the only declared processor, 0. Target 3 means not transmitted,
        // which leaves no binding to check.
        if (test.target == 0)
        {
            EXPECT_EQ(descriptor->mProcessorParamName, test.name);
            EXPECT_EQ(descriptor->mProcessorInstance, 0);
        }
    }
    EXPECT_EQ(read.Find("MIDI Controller")->GetItemList().mItems, (std::vector<std::string> { "Keys", "Pads" }));
    EXPECT_EQ(read.Find("PolyLimiter")->GetItemList().mProcessorValues.back(), 512);
    // Fixes the order of the host list and not just its length: an entry put in before index 38
    // would shift this one.
    EXPECT_EQ(read.Find("PluginHostType")->GetItemList().mItems[38], "Studio One");
    EXPECT_EQ(read.Find("MIDI Channel")->mTextDesc, "Defines the instrument input MIDI channel");
}

TEST_F(ReservedParametersTest, DataRowsHoldTheirBlocks)
{
    const DescriptionRead read = ReadDescription(MakeDescription("", ""));
    ASSERT_EQ(read.mResult, 1) << mLog.AllLines();
    const std::vector<std::pair<std::string, uint64_t>> sizes = {
        { "ParamIdMidiAssignmentChanged", 24 }, { "MidiControllerName", 32 }, { "Hardware Display", 1024 },
        { "__Mapped__19", 4 }, { "__HW_Mapped__0", 4 },
    };
    for (const auto& [name, size] : sizes)
    {
        const ParameterDescriptor* descriptor = read.Find(name);
        ASSERT_NE(descriptor, nullptr);
        EXPECT_TRUE(descriptor->mDefaultValue.IsData()) << name;
        EXPECT_EQ(descriptor->mDefaultValue.GetSize(), size) << name;
    }
    const ParameterDescriptor* mapped = read.Find("__Mapped__0");
    EXPECT_EQ(mapped->mMappingRoles, Flags::kMappingRoleMappingParam);
    // Bits 0 and 1 mark a parameter as saved and bit 4 keeps it from being loaded, so mapping
    // slots are both stored and read back.
    EXPECT_EQ(mapped->mFlags, Bit(0) | Bit(1));
}

TEST_F(ReservedParametersTest, WithoutControllerNamesTheControllerListIsNone)
{
    const DescriptionRead read = ReadDescription(MakeDescription("", ""));
    ASSERT_EQ(read.mResult, 1) << mLog.AllLines();
    EXPECT_EQ(read.Find("MIDI Controller")->GetItemList().mItems, (std::vector<std::string> { "None" }));
}

TEST_F(ReservedParametersTest, BindsMpeAndPitchBendMessages)
{
    const DescriptionRead read = ReadDescription(
        MakeDescription(R"(<param name="VST3_PitchBend"/><param name="VST3_AfterTouch"/>)", ""));
    ASSERT_EQ(read.mResult, 1) << mLog.AllLines();
    const auto& table = read.Table();
    const auto indexOf = [&](const std::string& name) { return table.FindByName(name).first; };
    // Channels run from 0 to 15 and -1 asks for the global binding. Controller 129 is pitch bend
    // and 128 aftertouch; their global versions are the declared VST3 parameters, while the global
    // brightness is a reserved one.
    EXPECT_EQ(table.FindChannelMidiCC(0, 129), indexOf("MPE_PitchBend_0"));
    EXPECT_EQ(table.FindChannelMidiCC(15, 128), indexOf("MPE_Aftertouch_15"));
    EXPECT_EQ(table.FindChannelMidiCC(4, 74), indexOf("MPE_Brightness_4"));
    EXPECT_EQ(table.FindChannelMidiCC(-1, 74), indexOf("MPE_GlobalBrightness"));
    EXPECT_EQ(table.FindChannelMidiCC(-1, 129), indexOf("VST3_PitchBend"));
    EXPECT_EQ(table.FindChannelMidiCC(-1, 128), indexOf("VST3_AfterTouch"));
    EXPECT_FLOAT_EQ(read.Find("MPE_PitchBend_0")->mMapping.GetMin(), -1.0f);
    EXPECT_FLOAT_EQ(read.Find("MPE_Brightness_0")->mMapping.GetMin(), 0.0f);
}

TEST_F(ReservedParametersTest, BrevikRenamesThePresetSteps)
{
    // Only the file name differs from an ordinary read, so the name alone brings the renaming.
    const DescriptionRead read = ReadDescription(MakeDescription("", ""), true, {}, "Brevik.xml");
    ASSERT_EQ(read.mResult, 1) << mLog.AllLines();
    EXPECT_FALSE(read.Table().FindByName("Previous Preset").second);
    const ParameterDescriptor* unused = read.Find("Unused");
    ASSERT_NE(unused, nullptr);
    EXPECT_FALSE(unused->HasFlag(Flags::kMidiAssignable));
    EXPECT_NE(read.Find("Unused2"), nullptr);
}

TEST_F(ReservedParametersTest, DeclaredLearnParametersAreKept)
{
    const DescriptionRead read =
        ReadDescription(MakeDescription("", R"(<param name="MIDI Channel" transmittedtoprocessor="0" unit="ch"/>)"));
    ASSERT_EQ(read.mResult, 1) << mLog.AllLines();
    EXPECT_EQ(read.Find("MIDI Channel")->mUnit, "ch");
    // The declared MIDI Channel takes the place of the reserved one, so the count stays 62 instead
    // of 63, and its unit from the XML survives.
    EXPECT_EQ(read.Table().mInternalParamDescriptors.size(), 62u);
    EXPECT_TRUE(mLog.HasLine("description", "warning",
                             "Internal parameter MIDI Channel is automatically added on the ContentLoader - please "
                             "remove it from the param xml file"));
}

// Unlike MIDI Channel, these names cannot be taken over by the XML: the reserved parameter and the
// declared one collide as duplicates, in the internal list as in the vst list.
TEST_F(ReservedParametersTest, DeclaringAnotherReservedNameFails)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        { "", R"(<param name="MIDI Controller"/>)" },
        { R"(<param name="Browse Preset"/>)", "" },
    };
    for (const auto& [vst, internal] : cases)
    {
        // Each main read adds the processor again; without clearing, the second one would fail as
        // a duplicate processor and not get to the parameter names.
        Corvell::WrapperLib::ProcessorDescriptors::GetInstance()->ClearForTesting();
        const DescriptionRead read = ReadDescription(MakeDescription(vst, internal));
        EXPECT_EQ(read.mResult, 2) << vst << internal;
        EXPECT_THAT(ErrorLine(read), ::testing::HasSubstr(": duplicate parameter name.")) << vst << internal;
    }
}

struct SeriesCase
{
    std::string params;
    bool accepted;
};

// A series that begins with number 1 must run to 128 without a gap. Putting Other after 64 breaks
// it although all 128 names are there, while one starting at 2 is accepted with only 127, so
// number 1 is what sets off the check.
TEST_F(ReservedParametersTest, KeyboardSeriesMustBeComplete)
{
    const std::vector<SeriesCase> cases = {
        { NoteSeries("KeyboardNote", 1, 128), true },
        { NoteSeries("KeyboardNote", 1, 127), false },
        { NoteSeries("KeyboardNote", 1, 64) + "<param name=\"Other\"/>" + NoteSeries("KeyboardNote", 65, 128), false },
        { NoteSeries("NoteColor", 1, 128), true },
        { NoteSeries("NoteColor", 1, 10), false },
        { NoteSeries("KeyboardNote", 2, 128), true },
    };
    for (const SeriesCase& test : cases)
    {
        Corvell::WrapperLib::ProcessorDescriptors::GetInstance()->ClearForTesting();
        const DescriptionRead read = ReadDescription(MakeDescription("", test.params));
        EXPECT_EQ(read.mResult, test.accepted ? 1 : 2) << test.params.substr(0, 80) << mLog.AllLines();
        if (!test.accepted)
        {
            EXPECT_EQ(mLog.Count("[XML] CheckCorvellMandatoryParameterDescriptors failed, exit." + read.mPath.string()),
                      1u);
        }
    }
    EXPECT_TRUE(mLog.HasLine("description", "error", "[XML] One parameter NoteColor is defined"));
}

TEST_F(ReservedParametersTest, IncompleteKeyboardLogsItsError)
{
    ReadDescription(MakeDescription(NoteSeries("KeyboardNote", 1, 3), ""));
    EXPECT_TRUE(mLog.HasLine("description", "error",
                             "[XML] One parameter KeyboardNote is defined - 128 need to be defined to handle the "
                             "keyboard gui automatically"));
}

TEST_F(ReservedParametersTest, MainInstrumentNeedsTheAllOffControllers)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        { R"(<param name="VST3_CtrlAllNotesOff"/>)", "VST3_CtrlAllSoundsOff" },
        { R"(<param name="VST3_CtrlAllSoundsOff"/>)", "VST3_CtrlAllNotesOff" },
    };
    for (const auto& [vst, missing] : cases)
    {
        Corvell::WrapperLib::ProcessorDescriptors::GetInstance()->ClearForTesting();
        // Written out by hand because MakeDescription puts in both all-off controllers, and here
        // one must be absent.
        const std::string xml = R"(<rootnode version="1.0.0"><processor instance="Engine" libname="e" libpath="." libpath64="."/><vst>)"
                                + vst + "</vst><internal/></rootnode>";
        const DescriptionRead read = ReadDescription(xml);
        EXPECT_EQ(read.mResult, 2) << missing;
        EXPECT_TRUE(mLog.HasLine("description", "error", "[XML] Cannot find mandatory parameter " + missing));
    }
}

TEST_F(ReservedParametersTest, MandatoryParametersAreNeitherSavedNorLoaded)
{
    const DescriptionRead read = ReadDescription(MakeDescription(R"(<param name="PresetLoading"/>)", ""));
    ASSERT_EQ(read.mResult, 1) << mLog.AllLines();
    for (const std::string name : { "PresetLoading", "VST3_CtrlAllSoundsOff", "VST3_CtrlAllNotesOff" })
    {
        const ParameterDescriptor* descriptor = read.Find(name);
        ASSERT_NE(descriptor, nullptr);
        // The mask looks at the two saved bits and at bit 4, which skips loading; other bits may
        // have any value. PresetLoading was declared without attributes, so the reader sets these
        // flags by itself.
        EXPECT_EQ(descriptor->mFlags & (Bit(0) | Bit(1) | Bit(4)), Bit(4)) << name;
    }
}

} // namespace

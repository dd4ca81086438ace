// The units and program lists the controller declares: the root, the 16 channel units with
// their program-change lists, the parameter groups, and the unit of each parameter.

#include "tests/wrapperlib/VST3/ReservedParamControllerFixture.h"

#include "wrapperlib/src/Params/ParameterFlags.h"

#include "base/source/updatehandler.h"
#include "pluginterfaces/vst/ivstunits.h"
#include "public.sdk/source/vst/vsteditcontroller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Steinberg;
namespace WL = Corvell::WrapperLib;

namespace
{

// Builds controllers from small made-up instruments and compares the units and program lists they
// report through the VST3 unit interface with tables written out by hand. The instruments go into
// a shared registry that outlives a single test, so each is registered and filled once, while the
// fixture makes a new controller for each test. Load builds the slot's parameters first and the
// lists second, since the units come from the groups of those parameters. UnitTable and UnitOf
// then read back what a host would see. The last cases cover event bus channels, refused calls and
// the mapping of host numbers to families.
constexpr int32_t kWithPrograms = 9221;   // "VST_ProgramChange_0" at 2, and groups
constexpr int32_t kWithoutPrograms = 9222; // groups only, all names empty
constexpr int32_t kSplitGroups = 9223;     // one group with sub-groups "A" and "B"

// Narrows each UTF-16 unit to one char, which is exact for the ASCII names compared here. The
// limit of 128 is the length of a String128, so a name without a terminator still ends the loop.
std::string ToUtf8(const Vst::TChar* text)
{
    std::string out;
    for (int i = 0; i < 128 && text[i] != 0; ++i)
        out.push_back(static_cast<char>(text[i]));
    return out;
}

// SetUp calls this before each test. RegisterInstrument answers false for a known key, which keeps
// a second call from adding the same descriptors again.
void RegisterInstruments()
{
    namespace Flags = WL::ParamFlags;
    if (KeystrandTest::RegisterInstrument(kWithPrograms))
    {
        auto& table = WL::InstrumentParamDescArray::GetInstance()->Find(kWithPrograms);
        KeystrandTest::AddVstDescriptor(table, "Volume", 0, "", "");
        KeystrandTest::AddVstDescriptor(table, "Reverb", 1, "Effects", "Reverb");
        // The helper returns the descriptor it has just stored, so the flags are changed in the
        // table itself. With the flags at 0 the parameter still gets a channel unit.
        KeystrandTest::AddVstDescriptor(table, "VST_ProgramChange_0", 2).mFlags = 0;
        // Channel 1 goes to index 3 and channel 15 to index 17, so the next free index is 18,
        // where "Delay" follows.
        for (int32_t channel = 1; channel < 16; ++channel)
            KeystrandTest::AddVstDescriptor(table, "VST_ProgramChange_" + std::to_string(channel), 2 + channel).mFlags = 0;
        KeystrandTest::AddVstDescriptor(table, "Delay", 18, "Effects", "Delay");
        KeystrandTest::AddVstDescriptor(table, "Tone", 19, "", "Tone");
        // Replaces the host flags as a whole, so the helper flag is the only one left.
        KeystrandTest::AddVstDescriptor(table, "CC Helper", 20).mHostFlags = Flags::kHostMidiCCHelper;
        KeystrandTest::AddVstDescriptor(table, "Preset Only", 21, "Effects", "Delay").mFlags = Flags::kSavedInPreset;
    }
    if (KeystrandTest::RegisterInstrument(kWithoutPrograms))
    {
        auto& table = WL::InstrumentParamDescArray::GetInstance()->Find(kWithoutPrograms);
        KeystrandTest::AddVstDescriptor(table, "Volume", 0);
        KeystrandTest::AddVstDescriptor(table, "Tune", 1);
        // This flag alone keeps the parameter out of the groups: the test expects it in the root
        // unit, although its group names are as empty as those of its neighbours.
        KeystrandTest::AddVstDescriptor(table, "Unsaved", 2).mFlags = WL::ParamFlags::kSavedInPrefFile;
    }
    if (KeystrandTest::RegisterInstrument(kSplitGroups))
    {
        auto& table = WL::InstrumentParamDescArray::GetInstance()->Find(kSplitGroups);
        KeystrandTest::AddVstDescriptor(table, "One", 0, "G", "A");
        KeystrandTest::AddVstDescriptor(table, "Two", 1, "G", "B");
        // Returns to "A" after "B", to show that a sub-group met again reuses its unit instead of
        // opening a second one.
        KeystrandTest::AddVstDescriptor(table, "Three", 2, "G", "A");
    }
}

struct UnitRow
{
    Vst::UnitID id;
    Vst::UnitID parent;
    std::string name;
    Vst::ProgramListID list;

    // Lets whole tables be compared with one EXPECT_EQ on the vectors.
    bool operator==(const UnitRow&) const = default;
};

// GoogleTest finds this operator when a comparison fails and prints readable rows instead of raw
// bytes.
std::ostream& operator<<(std::ostream& out, const UnitRow& row)
{
    return out << "{" << row.id << ", " << row.parent << ", \"" << row.name << "\", " << row.list << "}";
}

class ProgramListsTest : public ::testing::Test
{
protected:
    void SetUp() override { RegisterInstruments(); }

    // Casts to the interface a host would use, so the tests call the controller through IUnitInfo.
    Vst::IUnitInfo& Units() { return *static_cast<Vst::IUnitInfo*>(mController.mController); }

    // The order matters: CreateProgramLists works from the parameters that LoadSlot has put into
    // slot 0.
    void Load(int32_t key)
    {
        mController->LoadSlot(0, key);
        mController->CreateProgramLists();
    }

    std::vector<UnitRow> UnitTable()
    {
        std::vector<UnitRow> rows;
        for (int32 i = 0; i < Units().getUnitCount(); ++i)
        {
            Vst::UnitInfo info {};
            // EXPECT is needed here because the ASSERT macros return without a value and so do not
            // compile in a function that returns one.
            EXPECT_EQ(Units().getUnitInfo(i, info), kResultTrue);
            rows.push_back({ info.id, info.parentUnitId, ToUtf8(info.name), info.programListId });
        }
        return rows;
    }

    // Takes the position in the controller's parameter list, not a parameter id. With only slot 0
    // loaded the positions follow the table indexes.
    Vst::UnitID UnitOf(int32 index)
    {
        Vst::ParameterInfo info {};
        EXPECT_EQ(mController->getParameterInfo(index, info), kResultTrue);
        return info.unitId;
    }

    KeystrandTest::BareControllerHolder mController;
};

//==============================================================================
TEST_F(ProgramListsTest, ChannelUnitsComeBeforeTheGroups)
{
    Load(kWithPrograms);
    // In a row, -1 as parent means no parent unit and -1 as list means no program list.
    std::vector<UnitRow> expected = { { 0, -1, "Root", -1 } };
    // Unit ids are one above the channel and list ids equal it: channel 15 gives unit 16, "Program
    // Ch16", list 15.
    for (int32 c = 0; c < 16; ++c)
        expected.push_back({ c + 1, 0, "Program Ch" + std::to_string(c + 1), c });
    // "Volume" has two empty names and lands in "Main" inside "Master"; "Tone" has only an empty
    // parent name and becomes a second unit there. Numbers run group by group, so "Tone" at index
    // 19 gets unit 19, ahead of "Effects", which was first met at index 1.
    expected.push_back({ 17, 0, "Master", -1 });
    expected.push_back({ 18, 17, "Main", -1 });
    expected.push_back({ 19, 17, "Tone", -1 });
    expected.push_back({ 20, 0, "Effects", -1 });
    expected.push_back({ 21, 20, "Reverb", -1 });
    expected.push_back({ 22, 20, "Delay", -1 });
    EXPECT_EQ(UnitTable(), expected);
}

TEST_F(ProgramListsTest, EveryChannelHasAListOf128ProgramChanges)
{
    Load(kWithPrograms);
    ASSERT_EQ(Units().getProgramListCount(), 16);
    for (int32 c = 0; c < 16; ++c)
    {
        Vst::ProgramListInfo info {};
        ASSERT_EQ(Units().getProgramListInfo(c, info), kResultTrue);
        EXPECT_EQ(info.id, c);
        EXPECT_EQ(ToUtf8(info.name), "ProgramList Ch" + std::to_string(c + 1));
        EXPECT_EQ(info.programCount, 128);
    }
    Vst::String128 name {};
    // Program indexes start at 0 and the names at 1, so the last program of the last list, 127,
    // reads "ProgramChange 128".
    ASSERT_EQ(Units().getProgramName(15, 127, name), kResultTrue);
    EXPECT_EQ(ToUtf8(name), "ProgramChange 128");
    ASSERT_EQ(Units().getProgramName(0, 0, name), kResultTrue);
    EXPECT_EQ(ToUtf8(name), "ProgramChange 1");
    // List 16 is the first one past the 16 channels.
    EXPECT_NE(Units().getProgramName(16, 0, name), kResultTrue);
}

TEST_F(ProgramListsTest, ParametersReportTheUnitOfTheirGroup)
{
    Load(kWithPrograms);
    struct Case
    {
        int32 index;
        Vst::UnitID unit;
    };
    // Index 2 is the program change of the first channel (unit 1) and index 17 that of the last
    // (unit 16). Index 21 is saved in presets only and still joins "Delay" as unit 22.
    for (const Case c : { Case { 0, 18 }, Case { 1, 21 }, Case { 2, 1 }, Case { 17, 16 }, Case { 18, 22 },
                          Case { 19, 19 }, Case { 21, 22 } })
        EXPECT_EQ(UnitOf(c.index), c.unit) << "parameter " << c.index;
    // Left out of the groups: the MIDI controller helper keeps the root unit.
    EXPECT_EQ(UnitOf(20), Vst::kRootUnitId);
}

TEST_F(ProgramListsTest, WithoutProgramChangeGroupsStillStartAt17)
{
    Load(kWithoutPrograms);
    // Ids 1 to 16 stay unused when there are no channel units. All names are empty here, so the
    // group has no named sub-group and "Master" gets no "Main" below it.
    EXPECT_EQ(UnitTable(), (std::vector<UnitRow> { { 0, -1, "Root", -1 }, { 17, 0, "Master", -1 } }));
    EXPECT_EQ(Units().getProgramListCount(), 0);
    EXPECT_EQ(UnitOf(0), 17);
    EXPECT_EQ(UnitOf(1), 17);
    EXPECT_EQ(UnitOf(2), Vst::kRootUnitId);
}

TEST_F(ProgramListsTest, SubGroupsBecomeUnitsInsideTheirGroup)
{
    Load(kSplitGroups);
    EXPECT_EQ(UnitTable(), (std::vector<UnitRow> {
                               { 0, -1, "Root", -1 }, { 17, 0, "G", -1 }, { 18, 17, "A", -1 }, { 19, 17, "B", -1 } }));
    EXPECT_EQ(UnitOf(0), 18);
    EXPECT_EQ(UnitOf(1), 19);
    EXPECT_EQ(UnitOf(2), 18);
}

TEST_F(ProgramListsTest, RebuildingReplacesTheLists)
{
    Load(kWithPrograms);
    const auto first = UnitTable();
    // A second build must start from empty lists; if it appended, the count below would be 32
    // instead of 16.
    mController->CreateProgramLists();
    EXPECT_EQ(UnitTable(), first);
    EXPECT_EQ(Units().getProgramListCount(), 16);

    mController->ClearUnitsAndProgramLists();
    // Clearing takes the root unit away too, so the count is 0 and not 1.
    EXPECT_EQ(Units().getUnitCount(), 0);
    EXPECT_EQ(Units().getProgramListCount(), 0);
}

// Uses no fixture, because the controller has to be destroyed in the middle of the test; that is
// also why it registers the instruments itself.
TEST(ProgramListsLifetime, AControllerGoneWithoutTerminateIsNoLongerTheirDependent)
{
    RegisterInstruments();
    // Declared outside the block so that this reference keeps the list alive after the controller
    // is gone.
    IPtr<Vst::ProgramList> list;
    {
        // Released without terminate, as tests and some hosts and scanners leave it.
        KeystrandTest::BareControllerHolder controller;
        controller->LoadSlot(0, kWithPrograms);
        controller->CreateProgramLists();
        list = controller->getProgramList(0);
        ASSERT_TRUE(list);
    }
    // A change of the list kept alive reaches no one (it reached the freed controller).
    EXPECT_EQ(UpdateHandler::instance()->triggerUpdates(list->unknownCast(), 0), kResultFalse);
}

TEST_F(ProgramListsTest, UnitInfoOutOfRangeIsRefused)
{
    Load(kSplitGroups);
    Vst::UnitInfo info {};
    EXPECT_EQ(Units().getUnitInfo(-1, info), kResultFalse);
    // Four units exist here, so 3 is the last valid index and the count itself is already out of
    // range.
    EXPECT_EQ(Units().getUnitInfo(Units().getUnitCount(), info), kResultFalse);
}

//==============================================================================
struct BusCase
{
    Vst::MediaType type;
    Vst::BusDirection direction;
    int32 bus;
    int32 channel;
    tresult result;
    Vst::UnitID unit;
};

TEST_F(ProgramListsTest, EventInputChannelsMapToTheirUnits)
{
    // The value -7 is no unit id of this controller. In the refused cases it shows that the output
    // argument was left untouched.
    const std::vector<BusCase> cases = {
        { Vst::kEvent, Vst::kInput, 0, 0, kResultOk, 1 },   { Vst::kEvent, Vst::kInput, 0, 15, kResultOk, 16 },
        { Vst::kEvent, Vst::kInput, 0, 16, kResultFalse, -7 }, { Vst::kEvent, Vst::kInput, 0, -1, kResultFalse, -7 },
        { Vst::kEvent, Vst::kInput, 1, 0, kResultFalse, -7 }, { Vst::kEvent, Vst::kOutput, 0, 0, kResultFalse, -7 },
        { Vst::kAudio, Vst::kInput, 0, 0, kResultFalse, -7 },
    };
    for (const BusCase& c : cases)
    {
        // Set anew for each case, so that a unit found by an earlier case can't pass for an
        // untouched output.
        Vst::UnitID unit = -7;
        EXPECT_EQ(Units().getUnitByBus(c.type, c.direction, c.bus, c.channel, unit), c.result)
            << c.type << " " << c.direction << " " << c.bus << " " << c.channel;
        EXPECT_EQ(unit, c.unit);
    }
}

TEST_F(ProgramListsTest, UnitProgramDataIsNotTaken)
{
    EXPECT_EQ(Units().setUnitProgramData(0, 0, nullptr), kResultFalse);
}

TEST(HostFamily, HostNumbersMapToTheirFamily)
{
    // Includes numbers on both sides of a change, such as 4 and 5 or 27 and 28, as well as the
    // negative number -1, which maps to family 0.
    const std::vector<std::pair<int32_t, int32_t>> cases = {
        { 0, 0 },  { 1, 1 },  { 4, 1 },  { 5, 0 },  { 7, 2 },   { 10, 0 }, { 11, 5 }, { 12, 5 }, { 13, 7 }, { 14, 0 },
        { 15, 3 }, { 16, 9 }, { 18, 8 }, { 21, 10 }, { 22, 4 }, { 27, 4 }, { 28, 0 }, { 38, 6 }, { -1, 0 },
    };
    for (const auto& [number, family] : cases)
        EXPECT_EQ(WL::BaseController::GetHostFamilyOf(number), family) << number;
}

} // namespace

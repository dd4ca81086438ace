// The live and staging sets of reserved-parameter ids, and the MIDI preference files that give
// the slots beyond the first their VST3 controller parameters.

#include "wrapperlib/src/VST3/ReservedParamTable.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"
#include "wrapperlib/src/Params/InstrumentParamDescArray.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace WL = Corvell::WrapperLib;
namespace fs = std::filesystem;

namespace
{

// Bit 31 marks an internal parameter's id, and the slot's offset goes into the bits below it.
// Internal index 0 in slot 2 therefore becomes 0x80000000 | 2000000.
constexpr uint32_t kInternal = 0x80000000u;
constexpr int32_t kMainInstrument = 9201; // slot 0: declares the controller parameters
constexpr int32_t kPartInstrument = 9202; // slots 1 and 2: declares only the pitch bend
// These three are entry numbers in the table's controller row, not MIDI controller numbers: the
// modulation wheel is entry 6 here but controller 1 in a preference file.
constexpr uint32_t kPitchBend = 0;        // "VST3_PitchBend"
constexpr uint32_t kModWheel = 6;         // "VST3_CtrlModWheel"
constexpr uint32_t kExpression = 5;       // "VST3_CtrlExpression"

// The index given here is the parameter's place within its instrument. The table adds 1000000 per
// slot to it, so index 7 has id 7 in slot 0 and 1000007 in slot 1.
void AddVst(WL::InstrumentParamDesc& table, const std::string& name, int32_t index)
{
    WL::ParameterDescriptor descriptor;
    descriptor.mName = name;
    table.AddDescriptor(table.mVstParamDescriptors, descriptor, index);
}

void RegisterInstruments()
{
    auto* registry = WL::InstrumentParamDescArray::GetInstance();
    // The registry is a singleton that outlives each test, while SetUp runs before every one of
    // them. Without this return a second test would add the same instruments and descriptors
    // again.
    if (registry->Contains(kMainInstrument))
        return;
    registry->Add(kMainInstrument);
    WL::InstrumentParamDesc& main = registry->Find(kMainInstrument);
    AddVst(main, "Volume", 0);
    AddVst(main, "VST3_CtrlModWheel", 1);
    AddVst(main, "VST3_CtrlExpression", 2);
    AddVst(main, "Mono", 3);
    // These assignments tie a controller number in a preference file to a reserved name. The line
    // "1 0 7" can reach the modulation wheel entry only because controller 1 is assigned to that
    // name here.
    main.AssignMidiCC("VST3_CtrlModWheel", 1);
    main.AssignMidiCC("VST3_CtrlExpression", 11);

    registry->Add(kPartInstrument);
    WL::InstrumentParamDesc& part = registry->Find(kPartInstrument);
    // Nine plain parameters take indexes 0 to 8 and the pitch bend takes 9. The parameters 2, 4, 5
    // and 7 named by the test files thus exist, while 40 does not.
    for (int i = 0; i < 9; ++i)
        AddVst(part, "Part" + std::to_string(i), i);
    AddVst(part, "VST3_PitchBend", 9);
    WL::ParameterDescriptor cpu;
    cpu.mName = "CPU";
    // The index parameter is signed, so the cast carries the bit pattern with bit 31 set and
    // nothing below it: internal index 0.
    part.AddDescriptor(part.mInternalParamDescriptors, cpu, static_cast<int32_t>(kInternal));
}

//==============================================================================
// A MIDI configuration reader for the tests: a file is "controller channel parameter" lines;
// a file beginning with "corrupt" does not load.

struct ReaderLog
{
    std::vector<std::string> mLoaded; ///< path and factory flag of every successful load
    // Counted apart from the loads, because the selection is expected once even when no file was
    // loaded.
    int mSelections = 0;
};

// Stands in for the product's XML reader while the factory set in SetUp is installed, and records
// in ReaderLog what the code under test asked of it.
class FakeMidiConfig : public WL::IMidiPrefsConfig
{
public:
    explicit FakeMidiConfig(ReaderLog& log) : mLog(log) {}

    // Turns a text such as "1 0 7 11 0 2" into { 1, 0 } = 7 and { 11, 0 } = 2. A failed load
    // returns before anything is cleared or logged, so only successful loads appear in mLoaded.
    bool LoadConfigFile(const std::string& path, bool factory) override
    {
        std::ifstream file(path);
        std::string first;
        // The first word is read as text because it may be "corrupt". A missing or empty file
        // fails at the same extraction. Any other first word must be a number, or std::stoi
        // throws.
        if (!(file >> first) || first == "corrupt")
            return false;
        mAssignments.clear();
        int controller = std::stoi(first);
        int channel = 0;
        int parameter = 0;
        // The controller of each later line is read at the end of the round, so the loop ends
        // cleanly where the text does. A repeated controller and channel pair overwrites the
        // earlier parameter.
        while (file >> channel >> parameter)
        {
            mAssignments[{ controller, channel }] = parameter;
            if (!(file >> controller))
                break;
        }
        // The path is logged relative to the temporary root and with forward slashes, so the
        // expected strings hold on every platform and for every folder.
        mLog.mLoaded.push_back(fs::path(path).lexically_relative(mRoot).generic_string() + (factory ? " factory" : " user"));
        return true;
    }
    void SelectCurrentControllerConfiguration() override { ++mLog.mSelections; }
    // Returns -1 when the pair is not assigned. With the file "1 3 7", controller 1 on channel 0
    // gives -1 and the table entry stays empty.
    int32_t GetParamId(int32_t controller, int32_t channel) const override
    {
        const auto found = mAssignments.find({ controller, channel });
        return found != mAssignments.end() ? found->second : -1;
    }

    fs::path mRoot;

private:
    // Refers to the fixture's log, because the reader itself is handed away in a unique_ptr and
    // the test has no other way to see what it did.
    ReaderLog& mLog;
    std::map<std::pair<int, int>, int> mAssignments;
};

class ReservedParamTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterInstruments();
        mRoot = KeystrandTest::MakeTempFolder("midi-prefs");
        // The function captures the fixture by pointer, so it must not stay installed after the
        // fixture is gone; TearDown removes it. Each call makes a new reader, but all of them
        // write to the same mReader.
        WL::SetMidiPrefsConfigFactory([this] {
            auto reader = std::make_unique<FakeMidiConfig>(mReader);
            reader->mRoot = mRoot;
            return reader;
        });
    }
    // A null function also brings the product's own reader back, which the last two tests of this
    // fixture rely on.
    void TearDown() override { WL::SetMidiPrefsConfigFactory(nullptr); }

    void Write(const fs::path& relative, const std::string& text)
    {
        fs::create_directories((mRoot / relative).parent_path());
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before the code under test opens the file.
        std::ofstream(mRoot / relative) << text;
    }

    // "Part Piano" is the folder of the slot's own instrument; "Main Piano 1" is the one whose
    // resources may hold a shared copy for it.
    std::vector<WL::MidiPrefsCandidate> Candidates() const
    {
        return WL::GetMidiPrefsCandidates(mRoot, "Part Piano", "Main Piano 1");
    }

    fs::path mRoot;
    ReaderLog mReader;
};

//==============================================================================
TEST_F(ReservedParamTableTest, NewSetsAreEmptyAndKeepTheirMarker)
{
    // A default-constructed set is the live one, with marker 0.
    const WL::ReservedParamTable live;
    const WL::ReservedParamTable staging { WL::ReservedParamTable::kStagingSet };
    EXPECT_EQ(live.GetMarker(), 0);
    EXPECT_EQ(staging.GetMarker(), 1);
    for (uint32_t slot = 0; slot < 3; ++slot)
    {
        // Empty has to differ from an id of 0, which is a valid id: "Volume" has it in slot 0.
        EXPECT_FALSE(staging.GetReservedId(9, slot));
        EXPECT_FALSE(staging.GetVstId(3, slot));
        EXPECT_FALSE(staging.GetInternalId(6, slot));
        EXPECT_FALSE(staging.GetVst3ControllerId(kPitchBend, slot));
    }
}

TEST_F(ReservedParamTableTest, FillSlotResolvesNamesInTheSlotsOwnRange)
{
    WL::ReservedParamTable table;
    table.FillSlot(kMainInstrument, 0);
    // The same kind of lookup in slot 2 gives ids from 2000000 on.
    table.FillSlot(kPartInstrument, 2);
    table.FillSlot(kPartInstrument, 3); // no such slot: ignored

    EXPECT_EQ(table.GetReservedId(9, 0), 3u); // "Mono"
    EXPECT_EQ(table.GetVst3ControllerId(kModWheel, 0), 1u);
    EXPECT_EQ(table.GetInternalId(6, 2), kInternal | 2000000u); // "CPU", bit 31 kept
    // The part instrument declares no "Mono", so the entry is empty rather than an id that belongs
    // to another slot.
    EXPECT_FALSE(table.GetReservedId(9, 2));
    // The controller entries of the other slots come from the preference files only.
    EXPECT_FALSE(table.GetVst3ControllerId(kPitchBend, 2));
}

TEST_F(ReservedParamTableTest, KeyZeroEmptiesControllerEntriesOfSlotZeroOnly)
{
    WL::ReservedParamTable table;
    table.FillSlot(kMainInstrument, 0);
    table.FillSlot(kPartInstrument, 1);
    // Plays the role of a value that came from a preference file, since the part instrument
    // declares no expression controller of its own.
    table.SetVst3ControllerId(kExpression, 1, 1000004u);

    // Key 0 means no instrument. The ids found by name go, but the controller entry of slot 1
    // stays, because FillSlot does not manage those entries beyond slot 0.
    table.FillSlot(0, 1);
    EXPECT_FALSE(table.GetInternalId(6, 1));
    EXPECT_EQ(table.GetVst3ControllerId(kExpression, 1), 1000004u);

    // In slot 0 the controller entries are resolved from the instrument's names, so they must go
    // together with the instrument.
    table.FillSlot(0, 0);
    EXPECT_FALSE(table.GetReservedId(9, 0));
    EXPECT_FALSE(table.GetVst3ControllerId(kModWheel, 0));
}

TEST_F(ReservedParamTableTest, ExchangeTradesOneSlotAndTwiceRestores)
{
    WL::ReservedParamTable live { WL::ReservedParamTable::kLiveSet };
    WL::ReservedParamTable staging { WL::ReservedParamTable::kStagingSet };
    live.FillSlot(kMainInstrument, 0);
    // The same instrument sits in slots 0 and 2, so the checks below can tell whether the exchange
    // touched a slot other than the one named.
    live.FillSlot(kMainInstrument, 2);
    staging.FillSlot(kPartInstrument, 2);
    staging.SetVst3ControllerId(kModWheel, 2, 2000007u);

    live.ExchangeSlot(staging, 2);
    EXPECT_EQ(live.GetInternalId(6, 2), kInternal | 2000000u);
    EXPECT_EQ(live.GetVst3ControllerId(kModWheel, 2), 2000007u);
    // Staging now holds what the live set had: "Mono", index 3, in the range of slot 2.
    EXPECT_EQ(staging.GetReservedId(9, 2), 2000003u);
    EXPECT_EQ(live.GetReservedId(9, 0), 3u) << "other slots stay";
    // The marker belongs to the set and not to its content, so it still tells live from staging
    // after an exchange.
    EXPECT_EQ(live.GetMarker(), 0);
    EXPECT_EQ(staging.GetMarker(), 1);

    live.ExchangeSlot(staging, 2);
    EXPECT_EQ(live.GetReservedId(9, 2), 2000003u);
    // An empty entry is traded like a filled one: the live set had no modulation wheel in slot 2
    // before the first exchange and has none again.
    EXPECT_FALSE(live.GetVst3ControllerId(kModWheel, 2));
    EXPECT_EQ(staging.GetInternalId(6, 2), kInternal | 2000000u);
}

//==============================================================================
// MIDI preference files

TEST_F(ReservedParamTableTest, CandidatesAreTriedUserCopyFirst)
{
    // No file has been written at this point, so the list names places to try and not files that
    // were found.
    const auto candidates = Candidates();
    ASSERT_EQ(candidates.size(), 3u);
    const std::vector<std::pair<std::string, bool>> expected = {
        { "Part Piano/tmp/plugin.prefmidi.xml", false },
        { "Part Piano/resources/plugin.prefmidi.xml", true },
        { "Main Piano 1/resources/Part Piano/resources/plugin.prefmidi.xml", true },
    };
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(candidates[i].mPath.lexically_relative(mRoot).generic_string(), expected[i].first);
        EXPECT_EQ(candidates[i].mFactory, expected[i].second);
    }
}

TEST_F(ReservedParamTableTest, UnsafeInstrumentNamesGiveNoCandidateOutsideTheRoot)
{
    // A name is used as a single folder, so parent references, separators, an empty name, a
    // leading blank and a trailing dot each give an empty list.
    for (const char* folder : { "..", "../Other", "a/b", "", " Piano", "Piano." })
        EXPECT_TRUE(WL::GetMidiPrefsCandidates(mRoot, folder, "Main Piano 1").empty()) << folder;
    // A bad name of the main instrument costs only the shared candidate. The other two paths do
    // not contain that name, which leaves 2 of 3.
    EXPECT_EQ(WL::GetMidiPrefsCandidates(mRoot, "Part Piano", "..").size(), 2u);
    EXPECT_TRUE(WL::GetMidiPrefsCandidates("relative/root", "Part Piano", "Main").empty());
}

// One set of files on disk and what the lookup must make of it. An empty modWheel means that the
// table entry must be empty.
struct LookupCase
{
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::vector<std::pair<const char*, const char*>> files;
    const char* loaded; ///< what the reader loaded, "" for nothing
    std::optional<uint32_t> modWheel;
};

class MidiPrefsLookupTest : public ReservedParamTableTest, public ::testing::WithParamInterface<LookupCase>
{
};

TEST_P(MidiPrefsLookupTest, FirstReadableFileGivesTheAssignments)
{
    // The order in which the files are written does not matter; the order of the candidates
    // decides which one is read.
    for (const auto& [path, text] : GetParam().files)
        Write(path, text);
    KeystrandTest::LogCapture log({ "midi debug" });

    WL::ReservedParamTable table;
    WL::FillSlotControllerParamsFromMidiPrefs(table, kMainInstrument, kPartInstrument, 1, Candidates());

    const std::string loaded = mReader.mLoaded.empty() ? "" : mReader.mLoaded.front();
    EXPECT_EQ(loaded, GetParam().loaded);
    // The search ends with the first file that opens, so a second load would mean that a later
    // candidate was merged in or took its place.
    EXPECT_LE(mReader.mLoaded.size(), 1u);
    // Holds for the cases without a loaded file too.
    EXPECT_EQ(mReader.mSelections, 1);
    EXPECT_EQ(table.GetVst3ControllerId(kModWheel, 1), GetParam().modWheel);
    // The part's own "VST3_PitchBend" always wins.
    EXPECT_EQ(table.GetVst3ControllerId(kPitchBend, 1), 1000009u);
}

// The files of one case name different parameters, 7, 5 or 4, so the resulting id also shows which
// file was used. Slot 1 turns "1 0 7" into 1000007. Index 40 is past the part's ten parameters, 0
// to 9, and leaves the entry empty although the file loaded.
INSTANTIATE_TEST_SUITE_P(
    Files, MidiPrefsLookupTest,
    ::testing::Values(
        LookupCase { "UserCopyWins",
                     { { "Part Piano/tmp/plugin.prefmidi.xml", "1 0 7" },
                       { "Part Piano/resources/plugin.prefmidi.xml", "1 0 5" } },
                     "Part Piano/tmp/plugin.prefmidi.xml user",
                     1000007u },
        LookupCase { "FactoryFileWithoutUserCopy",
                     { { "Part Piano/resources/plugin.prefmidi.xml", "1 0 5" } },
                     "Part Piano/resources/plugin.prefmidi.xml factory",
                     1000005u },
        LookupCase { "SharedFactoryFileLast",
                     { { "Main Piano 1/resources/Part Piano/resources/plugin.prefmidi.xml", "1 0 4" } },
                     "Main Piano 1/resources/Part Piano/resources/plugin.prefmidi.xml factory",
                     1000004u },
        // The first file that opens is the one read, even when it does not load.
        LookupCase { "CorruptUserCopyIsNotReplacedByTheFactoryFile",
                     { { "Part Piano/tmp/plugin.prefmidi.xml", "corrupt" },
                       { "Part Piano/resources/plugin.prefmidi.xml", "1 0 5" } },
                     "",
                     std::nullopt },
        LookupCase { "NoFile", {}, "", std::nullopt },
        LookupCase { "AssignedToAnotherChannel",
                     { { "Part Piano/tmp/plugin.prefmidi.xml", "1 3 7" } },
                     "Part Piano/tmp/plugin.prefmidi.xml user",
                     std::nullopt },
        LookupCase { "IndexPastThePartsParameters",
                     { { "Part Piano/tmp/plugin.prefmidi.xml", "1 0 40" } },
                     "Part Piano/tmp/plugin.prefmidi.xml user",
                     std::nullopt }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReservedParamTableTest, ControllerEntriesAreEmptiedBeforeTheyAreFilled)
{
    Write("Part Piano/tmp/plugin.prefmidi.xml", "11 0 2");
    WL::ReservedParamTable table;
    // An entry left over from earlier. The file assigns only controller 11, so nothing overwrites
    // this one, and it would go on pointing at parameter 8 if the entries were not emptied first.
    table.SetVst3ControllerId(kModWheel, 1, 1000008u);
    WL::FillSlotControllerParamsFromMidiPrefs(table, kMainInstrument, kPartInstrument, 1, Candidates());
    EXPECT_FALSE(table.GetVst3ControllerId(kModWheel, 1));
    EXPECT_EQ(table.GetVst3ControllerId(kExpression, 1), 1000002u);
}

TEST_F(ReservedParamTableTest, SlotZeroAndSlotsPastTheTableAreLeftAlone)
{
    Write("Part Piano/tmp/plugin.prefmidi.xml", "1 0 7");
    WL::ReservedParamTable table;
    table.FillSlot(kMainInstrument, 0);
    // Slot 0 has its controllers from the instrument itself, and slot 3 is past the last slot. A
    // readable user copy exists, yet neither call may load it.
    WL::FillSlotControllerParamsFromMidiPrefs(table, kMainInstrument, kPartInstrument, 0, Candidates());
    WL::FillSlotControllerParamsFromMidiPrefs(table, kMainInstrument, kPartInstrument, 3, Candidates());
    EXPECT_EQ(table.GetVst3ControllerId(kModWheel, 0), 1u);
    EXPECT_TRUE(mReader.mLoaded.empty());
}

TEST_F(ReservedParamTableTest, TheProductReaderTakesTheAssignmentsOfTheConfigurationItMakesCurrent)
{
    WL::SetMidiPrefsConfigFactory(nullptr);
    // The user copy's own first choice is current: no controller is connected, so the
    // controller row chooses nothing of its own.
    Write("Part Piano/tmp/plugin.prefmidi.xml", R"(<?xml version="1.0" encoding="utf-8"?>
<rootnode version="2">
  <defaultmidiconfig name="Mine" factory="0"/>
  <midiconfig name="Mine" factory="0">
    <assignment controller="1" paramid="7" channel="0"/>
    <assignment controller="11" paramid="4" channel="2"/>
  </midiconfig>
</rootnode>
)");
    // Assigns a different parameter to controller 1, so reading this file instead of the user copy
    // would show as 2000005.
    Write("Part Piano/resources/plugin.prefmidi.xml", R"(<?xml version="1.0" encoding="utf-8"?>
<rootnode version="2">
  <midiconfig name="Default" factory="1">
    <assignment controller="1" paramid="5" channel="0"/>
  </midiconfig>
</rootnode>
)");
    WL::ReservedParamTable table;
    WL::FillSlotControllerParamsFromMidiPrefs(table, kMainInstrument, kPartInstrument, 2, Candidates());
    EXPECT_EQ(table.GetVst3ControllerId(kModWheel, 2), 2000007u);
    EXPECT_FALSE(table.GetVst3ControllerId(kExpression, 2)); // assigned on another channel
    // No file assigns the pitch bend; it comes from the part's own parameter at index 9.
    EXPECT_EQ(table.GetVst3ControllerId(kPitchBend, 2), 2000009u);
}

TEST_F(ReservedParamTableTest, TheProductReaderRefusesAFileThatIsNotAConfiguration)
{
    WL::SetMidiPrefsConfigFactory(nullptr);
    // The line format of the fake reader is not XML, so the product reader opens this file and
    // fails to load it.
    Write("Part Piano/tmp/plugin.prefmidi.xml", "1 0 7");
    KeystrandTest::LogCapture log({ "midi error" });
    WL::ReservedParamTable table;
    WL::FillSlotControllerParamsFromMidiPrefs(table, kMainInstrument, kPartInstrument, 2, Candidates());
    // A failed load costs only what the file would have assigned. The part's own pitch bend is
    // still filled in.
    EXPECT_EQ(table.GetVst3ControllerId(kPitchBend, 2), 2000009u);
    EXPECT_FALSE(table.GetVst3ControllerId(kModWheel, 2));
    EXPECT_TRUE(log.HasLine("midi", "error", "MIDI preference file could not be loaded")) << log.AllLines();
}

} // namespace

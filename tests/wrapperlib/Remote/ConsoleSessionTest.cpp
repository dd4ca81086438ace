/*
 * Sends console command lines through a connected client and compares each reply with the expected
 * text, then checks what the command did to the controller, the browser or the MIDI input. A table
 * of cases covers parsing, replies and side effects; its effect factories return callbacks that
 * run on the same fixture once the reply is in. The separate tests cover what needs its own setup:
 * a database browser, engine cache settings, import files, and the console being replaced or
 * refusing a peer. Controller state belongs to the message thread, so the tests read and change
 * most of it through RunOnMessageThread, while commands are sent from the test's own thread.
 */
#include "tests/wrapperlib/Remote/ConsoleTestSupport.h"

#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "wrapperlib/src/CorvellProcessor/PlugInsManager.h"
#include "wrapperlib/src/Preset/PresetManager.h"
#include "wrapperlib/src/Remote/PerfCommand.h"
#include "wrapperlib/src/VST3/BaseControllerSlots.h"
#include "wrapperlib/src/actions/EngineCache.h"

#include <rapidxml/rapidxml.hpp>

#include <gmock/gmock.h>

#include <fstream>
#include <future>
#include <thread>

namespace
{
using namespace KeystrandTest;
using namespace std::chrono_literals;
using Bytes = std::vector<std::vector<uint8_t>>;

// One row of the table below. Rows are written as aggregate initializers, so the order of the
// fields matters.
struct CommandCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // characters GoogleTest accepts in names: letters, digits and underscores.
    const char* label;
    std::string line;
    // The whole reply, compared exactly. Trailing newlines count, and some replies end with one
    // while others do not.
    std::string reply;
    /** Checks the effect on the fixture once the reply came; may be empty. */
    std::function<void(ConsoleInstanceTest&, RecordingBrowser&, RecordingMidiInput&)> effect;
};

class ConsoleCommandTest : public ConsoleInstanceTest, public testing::WithParamInterface<CommandCase>
{
public:
    // Gives the effect callbacks, which are not members of the fixture, a way to send a second
    // command on the same session.
    std::string SendFromTest(const std::string& line) { return Send(line); }
    Corvell::WrapperLib::BaseController* GetController() const { return mController; }
};

TEST_P(ConsoleCommandTest, RepliesAndActs)
{
    const CommandCase& c = GetParam();
    // A non-fatal check, so the effect is still examined when the reply differs and one run shows
    // both failures.
    EXPECT_EQ(Send(c.line), c.reply);
    if (c.effect)
        c.effect(*this, *mBrowser, mMidi);
}

auto Reads(std::string line, std::string reply)
{
    return [line = std::move(line), reply = std::move(reply)](ConsoleInstanceTest& test, RecordingBrowser&,
                                                              RecordingMidiInput&) {
        // The callback only receives the base fixture. The unchecked cast holds because effects
        // are run by the ConsoleCommandTest body alone; calling one from a plain
        // ConsoleInstanceTest would be undefined behaviour.
        EXPECT_EQ(static_cast<ConsoleCommandTest&>(test).SendFromTest(line), reply);
    };
}

// Compares the complete list of loads in order, so an empty list proves that a rejected command
// never reached the browser. "LoadRefused" expects a load as well as an error, since there the
// browser is asked and the load then fails.
auto Loaded(std::vector<BrowserLoad> loads)
{
    return [loads](ConsoleInstanceTest&, RecordingBrowser& browser, RecordingMidiInput&) {
        EXPECT_EQ(browser.TakeLoads(), loads);
    };
}

// Compares the complete list of messages in order; an empty list proves that a rejected command
// sent nothing. In "NoteChord", channel 1 turns note off into status 0x81, C3 is 60, "60abc" is
// read as 60, and G8 is 127, the highest MIDI note. "RawMidiStopsAtADataByte" expects one message
// despite the error: 90 3C 40 is already complete and sent when the stray 3C is met.
auto Played(Bytes messages)
{
    return [messages](ConsoleInstanceTest&, RecordingBrowser&, RecordingMidiInput& midi) {
        EXPECT_EQ(midi.TakeMessages(), messages);
    };
}

// Checks the state the transition command leaves behind. In the table "on" gives kind 3, while
// "off" and the rejected "ON" give 0.
auto TransitionKind(uint32_t kind)
{
    return [kind](ConsoleInstanceTest& test, RecordingBrowser&, RecordingMidiInput&) {
        auto* controller = static_cast<ConsoleCommandTest&>(test).GetController();
        // Both values are read in one call on the message thread, so they belong to the same
        // moment.
        const auto [current, waits] = RunOnMessageThread([controller] {
            auto* engines = controller->GetPlugInsManager();
            return std::pair(engines->GetTransitionKind(), engines->GetWaitForAsyncLoad());
        });
        EXPECT_EQ(current, kind);
        // Waiting stays off in each table case, even after "on". The engine cache test further
        // down covers the settings that turn it on.
        EXPECT_FALSE(waits);
    };
}

// Checks that the report landed in the default report folder under the plain name given; the
// contents are not looked at.
auto ReportWritten(std::string name)
{
    return [name](ConsoleInstanceTest&, RecordingBrowser&, RecordingMidiInput&) {
        const auto folder = Corvell::WrapperLib::Remote::PerfCommand::GetDefaultReportFolder();
        EXPECT_TRUE(std::filesystem::is_regular_file(folder / name)) << folder / name;
    };
}

// Unlike most errors that end in a newline, this reply stops right after the colon.
const std::string kSetUsage = "Error: incorrect number of arguments in command 'set'.\nusage: set param value [param value ...] :";

// Rows are independent tests, so no row may count on what an earlier one set; a follow-up belongs
// in the row's effect. A std::string with an explicit length is used for the Label reply because a
// literal would end at its first zero byte: 7 characters of "Label: ", "ab", two padding zeros and
// the newline make 12. The slot number 4294967297 is 2^32 + 1, which would turn into 1 if it were
// cut to 32 bits; the empty reply shows that it is not taken for slot 1.
INSTANTIATE_TEST_SUITE_P(
    Commands, ConsoleCommandTest,
    testing::Values(
        CommandCase { "HelpOfOneCommand", "help set1",
                      "set1 param value [param value ...] :\n    set a parameter's value in Part 1.\n"
                      "    By default, sets the mapped value.\n    If the values ends with a 'n', set the normalized value instead.\n"
                      "    This command accepts as many pairs name/value as you want.\n    Ex: set1 Cutoff 1234.5\n"
                      "    Ex: set1 Cutoff 0.5n\n    Ex: set1 Cutoff 0.5n \"Master Volume\" -6\n",
                      nullptr },
        CommandCase { "HelpOfUnknownCommand", "help set3",
                      "Error: command 'set3' not found. Type 'help' for a list of commands.", nullptr },
        CommandCase { "SetContinuousMapped", "set Cutoff 1020", "\"Cutoff\" -> 1020.000000 (0.500000n)\n",
                      Reads("get Cutoff", "Cutoff: 1020.000000(0.500000)\n") },
        CommandCase { "SetNormalizedPairsOnOneLine", "set Cutoff 0.25n \"Volume\" 1n",
                      "\"Cutoff\" -> 0.250000n\"Volume\" -> 1.000000n", Reads("get Cutoff Volume",
                                                                              "Cutoff: 520.000000(0.250000)\n"
                                                                              "Volume: 1.000000(1.000000)\n") },
        CommandCase { "SetMappedOutOfRange", "set Cutoff 3000",
                      "Error: bad mapped value for param Cutoff: 3000.\nShould be between 20.000000 and 2020.000000.\n",
                      Reads("get Cutoff", "Cutoff: 520.000000(0.250000)\n") },
        CommandCase { "SetNormalizedOutOfRange", "set Cutoff 2n", "Error: bad normalized value for param Cutoff: 2n\n",
                      nullptr },
        CommandCase { "SetNotANumber", "set Cutoff inf", "Error: incorrect value for param Cutoff: inf\n", nullptr },
        CommandCase { "SetDiscrete", "set Waveform 2.9", "\"Waveform\" -> 2.900000 (1.000000n)\n",
                      Reads("get Waveform", "Waveform: 2.000000(1.000000)\n") },
        CommandCase { "SetDiscreteOutOfRange", "set Waveform 3",
                      "Error: bad discrete value for param Waveform: 3.\nParam has 3 values.\n", nullptr },
        CommandCase { "SetDataPadsToItsSize", "set Label ab", "\"Label\" -> \"ab\"\n",
                      Reads("get Label", std::string("Label: ab\0\0\n", 12)) },
        CommandCase { "SetDataTooLong", "set Label abcde",
                      "Error: data is too big for this parameter. Expected Data Size: 4\n", nullptr },
        CommandCase { "SetUnknownThenKnown", "set Nothing 1 Waveform 0",
                      "Error: invalid parameter name: Nothing\n\"Waveform\" -> 0.000000 (0.000000n)\n", nullptr },
        CommandCase { "SetWithoutValue", "set Cutoff", kSetUsage, nullptr },
        CommandCase { "GetUnknown", "get Nothing", "Error: invalid parameter name: Nothing\n", nullptr },
        CommandCase { "LoadByName", "load \"Warm Grand\"", "",
                      Loaded({ { 0, 0, "/presets/warm.kspreset", 3, false } }) },
        CommandCase { "LoadAmbiguous", "load Saw",
                      "Error: ambiguous preset. Could be:\n/presets/saw.kspreset\n/presets/mine/saw.kspreset",
                      Loaded({}) },
        CommandCase { "LoadWithBankInPart", "load1 Saw Mine", "",
                      Loaded({ { 0, 1, "/presets/mine/saw.kspreset", 3, false } }) },
        CommandCase { "LoadUnknownBank", "load Saw Nope", "Error: unknown bank Nope", Loaded({}) },
        CommandCase { "LoadUnknownInstrument", "load Saw Factory Nope", "Error: unknown instrument Nope", Loaded({}) },
        CommandCase { "LoadPatchInPart", "load2 Patch", "Error: can't load an Patchery preset in a part.", Loaded({}) },
        CommandCase { "LoadRefused", "load Broken", "Error: failed to load preset",
                      Loaded({ { 0, 0, "/presets/broken.kspreset", 3, false } }) },
        CommandCase { "LoadNothingIntoPart", "load2 \"\"", "", Loaded({ { 0, 2, "", 3, false } }) },
        CommandCase { "LoadMissing", "load \"\"", "Error: preset not found.", Loaded({}) },
        CommandCase { "LoadTooManyArguments", "load a b c d",
                      "Error: incorrect number of arguments in command 'load'.\nusage: load preset [bank] [instrument]",
                      nullptr },
        CommandCase { "ListAll", "list",
                      "\"Warm Grand\" \"Factory\" \"Keystrand\"\n\"Saw\" \"Factory\" \"Keystrand\"\n"
                      "\"Saw\" \"Mine\" \"Keystrand\"\n\"Broken\" \"Mine\" \"Keystrand\"\n\"Far\" \"Mine\" \"\"\n",
                      nullptr },
        CommandCase { "ListFactory", "list factory_only",
                      "\"Warm Grand\" \"Factory\" \"Keystrand\"\n\"Saw\" \"Factory\" \"Keystrand\"\n", nullptr },
        CommandCase { "NextWraps", "next", "Loaded preset: Entry 0", Reads("prev", "Loaded preset: Entry 2") },
        CommandCase { "NoteOnByName", "note on 0 C3 100", "", Played({ { 0x90, 0x3C, 0x64 } }) },
        CommandCase { "NoteChord", "note off 1 C3 0 60abc 0 G8 1", "",
                      Played({ { 0x81, 60, 0 }, { 0x81, 60, 0 }, { 0x81, 127, 1 } }) },
        CommandCase { "NotesAllOff", "note off 0 all", "", Played({ { 0xB0, 0x7B, 0x00 } }) },
        CommandCase { "NoteBadChannel", "note on 16 C3 100", "Error: bad channel: must be between 0 and 15.", Played({}) },
        CommandCase { "NoteLowerCaseName", "note on 0 c3 100", "Error: bad note/velo : invalid stoi argument",
                      Played({}) },
        CommandCase { "ControlChanges", "cc 0 74 64 71 0", "", Played({ { 0xB0, 74, 64 }, { 0xB0, 71, 0 } }) },
        CommandCase { "ControlChangeOutOfRange", "cc 0 128 0", "Error: bad cc/value: must be between 0 and 127.",
                      Played({}) },
        CommandCase { "RawMidiStopsAtADataByte", "midi 90 3c 40 3c",
                      "Error: bad midi message : should start with a status byte", Played({ { 0x90, 0x3C, 0x40 } }) },
        CommandCase { "RawSysExThenNote", "midi F07EF7903C40", "", Played({ { 0xF0, 0x7E, 0xF7 }, { 0x90, 0x3C, 0x40 } }) },
        CommandCase { "PerfDump", "perf dump console.json", "Dumped performance statistics to file 'console.json'.",
                      ReportWritten("console.json") },
        CommandCase { "PerfDumpRefusesAPath", "perf dump ../console.json",
                      "Error: invalid report file name '../console.json': give a plain file name.", nullptr },
        CommandCase { "PerfStart", "perf start \"Mucho Bello\"", "Started recording performance statistics.",
                      Reads("perf stop", "Stopped recording performance statistics.") },
        CommandCase { "ImportWithoutExtension", "import /tmp/noextension", "Error: invalid string_view position",
                      nullptr },
        CommandCase { "ImportDotInFolderOnly", "import /tmp/a.b/noextension",
                      "Error: An error occured while importing /tmp/a.b/noextension", nullptr },
        CommandCase { "ImportPlaylistExtensionInCapitals", "import /tmp/list.ZVLST",
                      "Error: An error occured while importing /tmp/list.ZVLST", nullptr },
        CommandCase { "ImportPlaylistRefused", "import /tmp/list.zvlst", "Error: Couldn't import playlist", nullptr },
        CommandCase { "ImportMissingSysEx", "import /tmp/missing.SYX", "Error: The Sysex file could not be converted.",
                      nullptr },
        CommandCase { "ImportFolderWithoutExtension", "import /tmp", "Error: invalid string_view position", nullptr },
        CommandCase { "ImportRelativePath", "import bank.ksbundle",
                      "Error: An error occured while importing bank.ksbundle", nullptr },
        CommandCase { "ImportMissingBundle", "import /tmp/missing.ksbundle",
                      "Error: An error occured while importing /tmp/missing.ksbundle", nullptr },
        CommandCase { "SmoothTransition", "smooth_preset_transition on", "Successfully enabled smooth preset transition",
                      TransitionKind(3) },
        CommandCase { "SmoothTransitionInCapitals", "smooth_preset_transition ON",
                      "Error: invalid parameter, please use 'on' or 'off'", TransitionKind(0) },
        CommandCase { "SmoothTransitionOff", "smooth_preset_transition off",
                      "Successfully disabled smooth preset transition", TransitionKind(0) },
        CommandCase { "IsLoadingPresetWhenIdle", "is_loading_preset", "false", nullptr },
        CommandCase { "DeleteBankRefused", "deletebank \"Not There\"", "Error: can't delete bank Not There", nullptr },
        CommandCase { "DeleteBankArguments", "deletebank a b",
                      "Error: incorrect number of arguments in command 'deletebank'.\n", nullptr },
        CommandCase { "EditorCommandWithoutEditor", "click button", "Error: UIBuilder not ready yet", nullptr },
        CommandCase { "CompleteCommandName", "HE --complete 0", "help", nullptr },
        CommandCase { "CompleteParamName", "get cut --complete 1", "Cutoff", nullptr },
        CommandCase { "CompleteValueHint", "set Waveform --complete 2", "Range:0...2\nCurrent:0", nullptr },
        CommandCase { "CompleteBadIndex", "set --complete 3", "Error: internal autocompletion error.", nullptr },
        CommandCase { "CompleteNoteFallsBack", "note x --complete 1", "on\noff", nullptr },
        CommandCase { "CompleteChannels", "cc 1 --complete 1", "1\n10\n11\n12\n13\n14\n15", nullptr },
        CommandCase { "CompletePresetName", "load Sa --complete 1", "Saw", nullptr },
        CommandCase { "ShowMacroUnknown", "show_macro Nothing", "Nothing [param not found]\n", nullptr },
        CommandCase { "ShowMacroBadDepth", "show_macro Volume x",
                      "Error: bad 'depth' argument in command 'show_macro'. Integer expected.", nullptr },
        CommandCase { "ShowMacroLeaf", "show_macro Volume 0", "Volume (0.700000n)\n", nullptr },
        CommandCase { "ShowMacroThirdSlotSkipped", "show_macro _Slot3_Volume", "", nullptr },
        CommandCase { "ShowMacroSlotPastTheIntRange", "show_macro _Slot4294967297_Volume", "", nullptr },
        CommandCase { "ParseError", "set \\x", "Error: can't parse command: unknown escape sequence", nullptr },
        CommandCase { "EmptyCommand", "", "Error: empty command", nullptr }),
    [](const auto& info) { return std::string(info.param.label); });

// Rebuilds the help text from the commands' own usage and description, so wording can change
// freely, but the set of commands and their order cannot.
TEST_F(ConsoleInstanceTest, HelpListsEveryCommandInOrder)
{
    const std::string help = Send("help");
    const std::string head = "Available commands: (type 'help <command>' for more info)\n    ";
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    // It is fatal because the walk below starts from the end of the heading.
    ASSERT_EQ(help.rfind(head, 0), 0u) << help;
    // Must list the commands in the order help prints them. A new command has to be added here at
    // its place, or the walk fails at the next name.
    const char* names[] = { "cc", "click", "debug_repaint", "deletebank", "get", "get1", "get2", "help", "import",
                            "is_loading_preset", "list", "load", "load1", "load2", "midi", "mouse", "next", "note",
                            "perf", "prev", "set", "set1", "set2", "show_macro", "signal", "smooth_preset_transition" };
    // Where the next entry has to begin; the loop keeps this true from one entry to the next.
    size_t position = head.size();
    for (const char* name : names)
    {
        const auto& info = mController->GetRemoteController()->GetCommandInfo(name);
        const std::string entry = info.usage + "\n        " + info.description;
        const size_t found = help.find(entry, position);
        // Finding the entry somewhere later is not enough. It has to start exactly here, so an
        // unlisted command or extra text between two entries fails the test.
        ASSERT_EQ(found, position) << name;
        position = found + entry.size() + 5; // "\n    " between entries
    }
    // The loop also skipped a separator after the last entry, where there is none. Taking those 5
    // characters back must give the end of the text, so nothing follows the last command.
    EXPECT_EQ(position - 5, help.size());
    // Blanks around a command do not change how it is read.
    EXPECT_EQ(Send("   help   "), help);
}

// The counterpart of the "NextWraps" case: with no entries there is nothing to wrap to, so both
// directions report an error instead of a preset name.
TEST_F(ConsoleInstanceTest, NextOnAnEmptyListIsAnError)
{
    mBrowser->SetResults(0, 0);
    EXPECT_EQ(Send("next"), "Error: no preset in the current list");
    EXPECT_EQ(Send("prev"), "Error: no preset in the current list");
}

TEST_F(ConsoleInstanceTest, PositionsAndListsComeFromTheDatabaseBrowser)
{
    // A database browser over three user presets takes the recording browser's place.
    const std::filesystem::path root = MakeTempFolder("console-database");
    for (const char* name : { "Alpha", "Beta", "Gamma" })
    {
        Corvell::JuceCorvellLib::PresetData preset(Corvell::JuceCorvellLib::PresetDataId("Mine", name, "Keys", "Tester"));
        // The same key is used below to get the display name passed to the browser's constructor,
        // so change both together.
        preset.mId.mInstrumentKey = 82;
        preset.mId.mVariationIndex = 0;
        preset.mParameters = { { "Volume", 0.5f } };
        const std::filesystem::path path = Corvell::JuceCorvellLib::BuildPresetFilePath(preset.mId, (root / "Keystrand").string(), false);
        // The file path is built from the preset's identity and may lie several folders deep, so
        // the folders must exist before the file is written.
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(Corvell::JuceCorvellLib::PresetData::WritePresetFile(path.string(), preset));
    }
    // A non-owning pointer, kept because the preset manager takes ownership. It is valid only
    // while the manager keeps this browser.
    Corvell::JuceCorvellLib::PresetBrowserController* browser = nullptr;
    RunOnMessageThread([&] {
        auto database = std::make_unique<Corvell::JuceCorvellLib::PresetBrowserController>(
            (root / Corvell::JuceCorvellLib::PresetBrowserModel::kDatabaseFileName).string(),
            mController->GetPresetManager(),
            std::vector<std::string> { Corvell::JuceCorvellLib::GetInstrumentDisplayName(82, false) });
        // Must be taken before the move below, which leaves the unique_ptr empty; the object
        // itself stays at the same address.
        browser = database.get();
        database->Init(false);
        database->UpdatePresetList(true, false);
        mController->GetPresetManager()->SetPresetBrowserController(std::move(database));
    });
    // The recording browser has been replaced, so the fixture's pointer to it must not be used any
    // more.
    mBrowser = nullptr;
    // Fatal because the steps below index entries 0 to 2.
    ASSERT_EQ(RunOnMessageThread([&] { return browser->GetCurrentResults().size(); }), 3u);

    const std::string list = Send("list");
    for (const char* name : { "Alpha", "Beta", "Gamma" })
        EXPECT_NE(list.find("\"" + std::string(name) + "\" \"Mine\""), std::string::npos) << list;
    // All three presets are user presets, so the factory filter leaves an empty list and an empty
    // reply, not an error.
    EXPECT_EQ(Send("list factory_only"), "");

    // Nothing current yet: "next" starts at the first entry, then steps and wraps.
    const auto results = RunOnMessageThread([&] { return browser->GetCurrentResults(); });
    // Names come from the browser's results instead of being written out, so the test does not
    // depend on how the list is sorted.
    EXPECT_EQ(SendAndWaitForLoad("next"), "Loaded preset: " + results[0].mName);
    EXPECT_EQ(SendAndWaitForLoad("next"), "Loaded preset: " + results[1].mName);
    EXPECT_EQ(SendAndWaitForLoad("prev"), "Loaded preset: " + results[0].mName);
    // The position has gone from none to 0, 1 and back to 0; one more step back wraps to 2, the
    // last of the three.
    EXPECT_EQ(SendAndWaitForLoad("prev"), "Loaded preset: " + results[2].mName);
    EXPECT_EQ(RunOnMessageThread([&] { return browser->GetCurrentPosition(); }), 2);
}

// Without a standalone MIDI input, all the MIDI commands give the same error.
TEST_F(ConsoleInstanceTest, MidiCommandsNeedTheStandaloneInput)
{
    RunOnMessageThread([this] { mController->SetStandaloneMidiInput(nullptr); });
    // The bare "midi" has no arguments, yet it must give this error and not a usage message: the
    // input is checked before the arguments.
    for (const char* line : { "midi 903c40", "note on 0 C3 100", "cc 0 64 127", "midi" })
        EXPECT_EQ(Send(line), "Error: midi commands only available in standalone.") << line;
    EXPECT_TRUE(mMidi.TakeMessages().empty());
}

// Turning smooth transitions on takes the kind and the waiting flag from the engine cache of slot
// 0, and turning them off clears both whatever the cache says.
TEST_F(ConsoleInstanceTest, SmoothTransitionTakesTheMainSlotsEngineCacheSettings)
{
    struct Case
    {
        const char* what;
        std::string xml;
        // The kind expected after "on". Without a transition_kind attribute it is 3, the same
        // value the table expects.
        uint32_t kind;
    };
    const Case cases[] = {
        { "kind given",
          R"(<engine_cache max_count="0" smooth_transition="1" transition_kind="play_both" )"
          R"(wait_for_async_load="1"/>)",
          2 },
        { "no kind: automatic", R"(<engine_cache max_count="0" wait_for_async_load="1"/>)", 3 },
    };
    // Reads the two settings together on the message thread, for comparison as a pair.
    const auto settings = [this] {
        return RunOnMessageThread([this] {
            auto* engines = mController->GetPlugInsManager();
            return std::pair(engines->GetTransitionKind(), engines->GetWaitForAsyncLoad());
        });
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // RapidXML parses in place: it needs a writable, zero-terminated buffer, and its nodes
        // point into it. The text must therefore live as long as the document is used.
        std::string text = c.xml;
        text.push_back('\0');
        rapidxml::xml_document<char> document;
        document.parse<0>(text.data());
        Corvell::JuceCorvellLib::BasicShared constants;
        Corvell::WrapperLib::ActionCreatorContext context { document.first_node(), "engine_cache", {} };
        // The context only stores the address, so the constants must outlive its use in Create.
        context.mEnvironment.mConstants = &constants;
        RunOnMessageThread([&] {
            // The slot's actions are replaced on the message thread, where the controller's state
            // is handled, and before the command that reads them is sent.
            mController->GetSlotLookup(0).mSlot->mActions.mEngineCache =
                Corvell::WrapperLib::EngineCache::Create(context);
        });

        EXPECT_EQ(Send("smooth_preset_transition on"), "Successfully enabled smooth preset transition");
        EXPECT_EQ(settings(), std::pair(c.kind, true));
        EXPECT_EQ(Send("smooth_preset_transition off"), "Successfully disabled smooth preset transition");
        EXPECT_EQ(settings(), std::pair(0u, false));
    }
    // The cache was built from objects local to the loop, so it is removed here and not left in
    // the slot for the fixture's teardown.
    RunOnMessageThread([this] { mController->GetSlotLookup(0).mSlot->mActions.mEngineCache.reset(); });
}

TEST_F(ConsoleInstanceTest, ImportsOnlyRegularFiles)
{
    const auto folder = MakeTempFolder("console-import");
    // A folder carrying the bundle extension: the name alone must not be enough for an import.
    std::filesystem::create_directory(folder / "bank.ksbundle");
    // The path is quoted so that it stays one argument even if the temporary folder's name
    // contains blanks.
    EXPECT_EQ(Send("import \"" + (folder / "bank.ksbundle").string() + "\""),
              "Error: An error occured while importing " + (folder / "bank.ksbundle").string());
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the import opens it.
    std::ofstream(folder / "junk.ksbundle") << "not a bundle";
    EXPECT_EQ(Send("import \"" + (folder / "junk.ksbundle").string() + "\""),
              "Error: An error occured while importing " + (folder / "junk.ksbundle").string());
}

// Covers which imports leave a usage event, including failed ones. A missing bundle is still
// recorded, while a missing SysEx file is not.
TEST_F(ConsoleInstanceTest, ImportsAreRecordedAsPresetUsageEvents)
{
    auto* presets = dynamic_cast<Corvell::WrapperLib::PresetManager*>(mController->GetPresetManager());
    // Fatal because the pointer is used in each round below.
    ASSERT_NE(presets, nullptr);
    const auto folder = MakeTempFolder("console-import-events");
    std::ofstream(folder / "junk.ksbundle") << "not a bundle";
    std::ofstream(folder / "junk.Syx") << "not sysex";
    struct Case
    {
        const char* file;
        const char* event;   ///< null: nothing recorded
    };
    // The spelling "junk.Syx" also shows that the extension is matched without regard to case.
    const Case cases[] = {
        { "junk.ksbundle", "Import Files" },
        { "missing.ksbundle", "Import Files" },
        { "junk.Syx", "Import Sysex" },
        { "missing.syx", nullptr },
    };
    for (const Case& c : cases)
    {
        // Events pile up over the rounds, so each round checks the growth: one more when an event
        // is expected, none otherwise.
        const auto before = RunOnMessageThread([&] { return presets->GetUsageEvents().size(); });
        Send("import \"" + (folder / c.file).string() + "\"");
        const auto events = RunOnMessageThread([&] { return presets->GetUsageEvents(); });
        // Fatal because the checks below use back(), which is undefined on an empty list.
        ASSERT_EQ(events.size(), before + (c.event != nullptr ? 1u : 0u)) << c.file;
        if (c.event == nullptr)
            continue;
        EXPECT_EQ(events.back().category, "Preset") << c.file;
        EXPECT_EQ(events.back().name, c.event) << c.file;
        EXPECT_FALSE(events.back().content) << c.file;
    }
}

TEST_F(ConsoleInstanceTest, ANewConsoleTakesOverFromTheOld)
{
    // Taken before the takeover, so that the check below is about the old console's socket file.
    const auto oldPath = SocketPath();
    // Starts a new console while one is running. The old one must close its session and remove its
    // socket before the client connects again.
    mController->OnStandaloneHostNotification(2, nullptr);
    EXPECT_TRUE(mClient.WaitForClose(5s));
    EXPECT_FALSE(std::filesystem::exists(oldPath));
    // A fatal failure inside Reconnect would only leave Reconnect itself. The macro ends this test
    // too, so no command is sent on a dead connection.
    ASSERT_NO_FATAL_FAILURE(Reconnect());
    EXPECT_EQ(Send("get Waveform"), "Waveform: 0.000000(0.000000)\n");
}

TEST_F(ConsoleInstanceTest, StopDuringACommandReturns)
{
    // The message thread is held, so the command stays posted while its console goes.
    std::promise<void> hold;
    // The callback is copied into the message queue's function object, which a move-only
    // std::future would not allow; a shared_future can be copied.
    std::shared_future<void> held = hold.get_future().share();
    std::promise<void> parked;
    // The parked promise is captured by reference, which works because the test waits for it
    // before going on. The future is captured by value, so the callback keeps its own handle while
    // it blocks.
    juce::MessageManager::callAsync([held, &parked] {
        parked.set_value();
        held.wait();
    });
    // From here on the message thread is known to be blocked. Sending the request earlier could
    // let the command run before its console is replaced.
    parked.get_future().wait();
    // Sent raw because waiting for a reply would block: the command cannot run while the message
    // thread is held.
    ASSERT_TRUE(mClient.SendRaw(Corvell::IPC::BuildRequest("test", "help", true)));
    // Leaves the server time to receive the request and post the command. Nothing signals that
    // moment, so this is a plain delay.
    std::this_thread::sleep_for(100ms);

    // Runs on its own thread so that a takeover stuck on the blocked message thread shows up as a
    // timeout and does not hang the test.
    auto replaced = std::async(std::launch::async, [this] { mController->OnStandaloneHostNotification(2, nullptr); });
    const bool returned = replaced.wait_for(10s) == std::future_status::ready;
    // Must come before the assertion. The future from std::async waits for its task when
    // destroyed, so leaving the test with the message thread still held could block forever.
    hold.set_value();
    ASSERT_TRUE(returned);
    EXPECT_TRUE(mClient.WaitForClose(5s));
    // Lets work already queued on the message thread finish, including the command whose console
    // is gone, before a new session is used.
    WaitForMessageThread();
    ASSERT_NO_FATAL_FAILURE(Reconnect());
    EXPECT_EQ(Send("get Waveform"), "Waveform: 0.000000(0.000000)\n");
}

// The same situation with the takeover made on the message thread itself. That thread is busy in
// this callback, so the posted command cannot run first, and waiting for it would deadlock.
TEST_F(ConsoleInstanceTest, DestroyedOnTheMessageThreadDuringACommand)
{
    RunOnMessageThread([this] {
        // A fatal failure here leaves only the lambda; the test body goes on after
        // RunOnMessageThread.
        ASSERT_TRUE(mClient.SendRaw(Corvell::IPC::BuildRequest("test", "help", true)));
        std::this_thread::sleep_for(100ms);
        mController->OnStandaloneHostNotification(2, nullptr);
    });
    EXPECT_TRUE(mClient.WaitForClose(5s));
    WaitForMessageThread();
    ASSERT_NO_FATAL_FAILURE(Reconnect());
    // Checks only the start of the reply: the new console answers, whatever the rest of the help
    // text says.
    EXPECT_EQ(Send("help set").rfind("set param value", 0), 0u);
}

TEST_F(ConsoleInstanceTest, AnotherUserIsRefused)
{
    // Our own session is accepted first: the check runs at each accept.
    ASSERT_EQ(Send("get Waveform"), "Waveform: 0.000000(0.000000)\n");
    // Makes the server see a user id one above our own for connections accepted from now on, which
    // stands for another user without needing a second account.
    mController->GetRemoteController()->GetServer().GetImplementation().SetPeerUidReader(
        [](int) { return std::optional<uid_t>(::geteuid() + 1); });
    Corvell::IPC::LocalSocketClient stranger;
    std::string error;
    // Connecting still succeeds, because the user is checked after the connection is accepted; the
    // refusal shows as the close below.
    ASSERT_TRUE(stranger.Connect(SocketPath(), error)) << error;
    // The result is ignored because the server may already have closed the connection. Had the
    // command run, Waveform would read 2 at the end.
    stranger.SendRaw(Corvell::IPC::BuildRequest("test", "set Waveform 2", true));
    EXPECT_TRUE(stranger.WaitForClose(5s));
    // The session connected before keeps working; nothing was set.
    EXPECT_EQ(Send("get Waveform"), "Waveform: 0.000000(0.000000)\n");
}

TEST_F(ConsoleInstanceTest, OversizedRequestClosesItsSession)
{
    // The value alone is as long as the largest request allowed, so the command name and the
    // framing around it are sure to push the request over the limit.
    const std::string line = "set Label " + std::string(Corvell::IPC::LocalSocketServer::kMaxRequestSize, 'a');
    ASSERT_TRUE(mClient.SendRaw(Corvell::IPC::BuildRequest("test", line, true)));
    EXPECT_TRUE(mClient.WaitForClose(5s));
    ASSERT_NO_FATAL_FAILURE(Reconnect());
    // Label still holds its four zero bytes, so no part of the oversized value was stored: 7 + 4 +
    // 1 = 12 characters.
    EXPECT_EQ(Send("get Label"), std::string("Label: \0\0\0\0\n", 12));
}

// Uses no fixture, because the environment has to be set up before the controller is initialized.
TEST(ConsoleOptIn, IsOffUnlessAskedFor)
{
    SetUpConsoleResources();
    ::unsetenv("KEYSTRAND_CONSOLE");
    // Declared before the instance, so it is destroyed after it and outlives the component that
    // was given its address.
    FakeHostApplication host;
    ControllerInstance instance;
    ASSERT_EQ(instance.mComponent->initialize(&host), Steinberg::kResultOk);
    auto* controller = dynamic_cast<Corvell::WrapperLib::BaseController*>(instance.mController);
    // With the variable unset, initialization creates no console at all.
    EXPECT_EQ(controller->GetRemoteController(), nullptr);
    ::setenv("KEYSTRAND_CONSOLE", "yes", 1);
    // The variable being set is not enough: "yes" does not count as a request.
    EXPECT_FALSE(Corvell::WrapperLib::BaseController::IsConsoleRequestedByEnvironment());
    ::unsetenv("KEYSTRAND_CONSOLE");
    // The host's notification starts a console even though the environment did not ask for one.
    controller->OnStandaloneHostNotification(2, nullptr);
    EXPECT_NE(controller->GetRemoteController(), nullptr);
    instance.mComponent->terminate();
    // Terminating the component removes the console. The controller is still held by the instance,
    // so it can be asked here.
    EXPECT_EQ(controller->GetRemoteController(), nullptr);
}

} // namespace

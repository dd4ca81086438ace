/*
 * Exercises the commands behind a tab of sound design controls, which turn a caption, menu result
 * or text into a controller operation and return whether it was accepted. An accepted Issue
 * command runs as a background task, so the tests call Finish before they look at the message, the
 * files or the observer's count. The fixture writes two presets, starts the browser over them and
 * loads the pack, and each test has to leave the runner idle. Refusals differ in the trace they
 * leave: a logged warning, a message to the user or nothing at all.
 */
#include "SoundDesignFixture.h"

#include "jucecorvelllib/src/Preset/PresetBundles.h"
#include "jucecorvelllib/src/debug/SoundDesignTabCommands.h"
#include "tests/support/LogCapture.h"

#include <condition_variable>
#include <mutex>

namespace KeystrandTest
{
using namespace Corvell::JuceCorvellLib;
namespace fs = std::filesystem;

namespace
{
using Controller = SoundDesignerModeController;

// Counts the task ends that are reported, so a test can show that an ignored command started
// nothing and that an accepted one ended once.
class CountingObserver : public ObserverSoundDesigner
{
public:
    void OnPackLoaded() override {}
    void OnTaskFinished(const int&) override { ++finished; }
    int finished = 0;
};

// A task that holds the runner busy until released.
class BlockingTask
{
public:
    std::function<void()> Task()
    {
        // The lambda captures this, so the object has to outlive the task. The predicate covers
        // both a Release that comes before the wait and a spurious wake-up.
        return [this] {
            std::unique_lock lock(mMutex);
            mReleased.wait(lock, [this] { return mRelease; });
        };
    }
    void Release()
    {
        // The flag changes under the mutex the waiting thread checks it with, so the notification
        // cannot fall between that check and the start of the wait.
        const std::lock_guard lock(mMutex);
        mRelease = true;
        mReleased.notify_all();
    }

private:
    std::mutex mMutex;
    std::condition_variable mReleased;
    bool mRelease = false;
};
} // namespace

class SoundDesignTabCommandsTest : public SoundDesignFixture
{
protected:
    void SetUp() override
    {
        SoundDesignFixture::SetUp();
        // Exports take their target folder from this property, so the tests can look for the files
        // in mExport.
        mManager.SetSlotProperty(Controller::kExportFolderProperty, mExport.string(), false, 0);
        // Only "Soft PadX" ends in X, so removing that suffix renames one preset and leaves the
        // other.
        for (const auto& [name, volume] : std::vector<std::pair<std::string, float>>{{"Soft PadX", 0.25f}, {"Loud", 0.75f}})
        {
            PresetData preset = MakePreset(name);
            preset.mParameters = {{"Volume", volume}};
            WritePreset(preset);
        }
        // The files must exist before the browser lists them, and LoadPack needs the browser, so
        // the order of these steps is fixed.
        StartBrowser();
        mController.AddObserver(&mObserver);
        ASSERT_TRUE(mController.LoadPack(kPack));
    }

    // A task that ended but was not polled fails this as well, since the state returns to Idle
    // only when the end is reported.
    void TearDown() override { ASSERT_EQ(mController.GetTaskState(), Controller::Idle); }

    // Waits for an issued task; true when one ran.
    bool Finish() { return WaitForTask(mController); }

    // Returns the sorted file names of the pack folder, since directory order is unspecified. With
    // the error code a missing folder gives an empty list instead of an exception.
    std::vector<std::string> PackFiles() const
    {
        std::vector<std::string> names;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(PresetPath("").parent_path(), error))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path mExport = MakeTempFolder("tab-commands-export");
    Controller mController{&mManager, kKey};
    SoundDesignTabCommands mCommands{mController};
    // Declared last and so destroyed first, which means that no task end may be reported after
    // TearDown.
    CountingObserver mObserver;
};

TEST_F(SoundDesignTabCommandsTest, MacroButtonsGiveTheirIndex)
{
    using Index = std::optional<std::optional<std::uint32_t>>;
    // The outer optional says whether the caption is a known button, the inner one which macro it
    // means. "All" gives a filled outer with an empty inner, "1" gives index 0, and "5" an empty
    // outer. The comparison is exact, so "all" and " 1" are unknown.
    const std::vector<std::pair<std::string, Index>> cases{
        {"All", std::optional<std::uint32_t>()}, {"1", 0u}, {"2", 1u}, {"3", 2u}, {"4", 3u},
        {"0", std::nullopt}, {"5", std::nullopt}, {"all", std::nullopt}, {"", std::nullopt}, {" 1", std::nullopt},
    };
    for (const auto& [button, index] : cases)
        EXPECT_EQ(SoundDesignTabCommands::FindMacroIndex(button), index) << "'" << button << "'";
}

TEST_F(SoundDesignTabCommandsTest, ExportButtonsRunTheirExport)
{
    // Five of the outputs carry the pack's name; the spelling list has a fixed one.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Export to Yaml", "Test Pack_info.yml"},     {"Export to InApp", "Test Pack_InApp"},
        {"Export to .CSV", "Test Pack.csv"},          {"Export Comments", "Test Pack_COMMENTS.txt"},
        {"Export Artists", "Test Pack_ARTISTS.csv"}, {"Spell Issues", "preset_spell_issues.txt"},
    };
    for (const auto& [caption, file] : cases)
    {
        SCOPED_TRACE(caption);
        EXPECT_TRUE(mCommands.IssueExport(caption));
        ASSERT_TRUE(Finish());
        EXPECT_TRUE(fs::exists(mExport / file));
    }
    // Six exports give six reports: none was lost and none came twice.
    EXPECT_EQ(mObserver.finished, static_cast<int>(cases.size()));
}

TEST_F(SoundDesignTabCommandsTest, ValuesNoControlCanHaveIssueNothing)
{
    mController.SetMessage(Controller::Info, "before");
    // Counts the warnings, so each of the thirteen commands has to leave exactly one on average
    // and none may pass silently.
    LogCapture log({"sounddesign warning"});
    // The numbers lie just past what the controls offer: bank results 1 and 2 exist, so 3 is
    // tried, and the affix combos give 0 to 2, so 3 and -1 are tried.
    const std::vector<std::pair<const char*, std::function<bool()>>> cases{
        {"export caption", [&] { return mCommands.IssueExport("Export to PDF"); }},
        {"empty export caption", [&] { return mCommands.IssueExport(""); }},
        {"bank menu id", [&] { return mCommands.IssueImportAsFactory(3, "/some/bundle.ksp"); }},
        {"affix position", [&] { return mCommands.IssueAffix(3, 1, "X"); }},
        {"affix mode", [&] { return mCommands.IssueAffix(1, -1, "X"); }},
        {"instrument", [&] { return mCommands.IssueSetInstrumentId("No Such Instrument"); }},
        {"empty instrument", [&] { return mCommands.IssueSetInstrumentId(""); }},
        {"reset button", [&] { return mCommands.ResetMacrosNow("5"); }},
        {"rename button", [&] { return mCommands.IssueRenameMacros("Every"); }},
        {"operator", [&] { return mCommands.IssueParameterAction("~=", "Volume", "0.5"); }},
        {"no operator", [&] { return mCommands.IssueParameterAction("", "Volume", "0.5"); }},
        {"parameter name", [&] { return mCommands.IssueParameterAction("=", "", "0.5"); }},
        {"designer", [&] { return mCommands.IssueFilterByDesigner(""); }},
    };
    for (const auto& [label, command] : cases)
    {
        SCOPED_TRACE(label);
        EXPECT_FALSE(command());
        // Checked after each command, so that a task started by mistake is pinned to its case.
        EXPECT_EQ(mController.GetTaskState(), Controller::Idle);
    }
    EXPECT_EQ(log.Count("sound-design command ignored"), cases.size());
    EXPECT_EQ(mController.GetMessage(), Message("before", Controller::Info));
    // The untouched file names show that neither an affix nor an import reached the disk.
    EXPECT_EQ(PackFiles(), (std::vector<std::string>{"Loud", "Soft PadX"}));
    EXPECT_EQ(mObserver.finished, 0);
}

TEST_F(SoundDesignTabCommandsTest, ClosedChoosersAndMenusIssueNothing)
{
    mController.SetMessage(Controller::Info, "before");
    // An empty path means that the file chooser was closed, and a JUCE menu returns 0 when
    // dismissed. Neither is an error, so the earlier message has to stay.
    EXPECT_FALSE(mCommands.IssueImportAsDefault(""));
    EXPECT_FALSE(mCommands.IssueImportAsFactory(0, "/some/bundle.ksp"));
    EXPECT_FALSE(mCommands.IssueImportAsFactory(-1, "/some/bundle.ksp"));
    EXPECT_FALSE(mCommands.IssueImportAsFactory(2, ""));
    EXPECT_EQ(mController.GetTaskState(), Controller::Idle);
    EXPECT_EQ(mController.GetMessage(), Message("before", Controller::Info));
}

TEST_F(SoundDesignTabCommandsTest, ImportsTakeTheChosenFileAndBank)
{
    std::vector<PresetData> presets{MakePreset("Imported", "Source")};
    // The bundle gets a temporary folder of its own, so a preset that turns up in the pack can
    // only have come from the import.
    const fs::path bundle = MakeTempFolder("tab-commands-bundle") / "one.ksp";
    ASSERT_TRUE(Export(bundle, presets, {}).mSuccess);

    struct Case
    {
        int menuResult;
        const char* bank;
    };
    // Menu results count from 1, as 0 means dismissed: 1 picks the Factory bank and 2 the Vorizer
    // Factory bank.
    for (const Case& c : {Case{1, "Factory"}, Case{2, "Vorizer Factory"}})
    {
        SCOPED_TRACE(c.bank);
        EXPECT_TRUE(mCommands.IssueImportAsFactory(c.menuResult, bundle.string()));
        ASSERT_TRUE(Finish());
        EXPECT_EQ(mController.GetMessage(), Message("Successfully imported as Factory", Controller::Success));
        EXPECT_TRUE(fs::exists(PresetPath("Imported", c.bank)));
    }
    EXPECT_TRUE(mCommands.IssueImportAsDefault(bundle.string()));
    ASSERT_TRUE(Finish());
    EXPECT_EQ(mController.GetMessage(), Message("Successfully imported as Default preset", Controller::Success));
    // The default import takes neither the bundle's file name nor the name of the preset inside:
    // "Imported" from one.ksp arrives as "Default" in the Factory bank.
    EXPECT_TRUE(fs::exists(PresetPath("Default", "Factory")));
}

TEST_F(SoundDesignTabCommandsTest, AffixCombosChoosePositionAndMode)
{
    // Positions 0 and 1 both mean prefix and 2 means suffix; modes 0 and 1 both add and 2 removes.
    // So {2, 2, "X"} turns "Soft PadX" into "Soft Pad" and leaves "Loud", which has no such
    // ending.
    struct Case
    {
        int position;
        int mode;
        std::string affix;
        std::vector<std::string> after;
    };
    // Each case starts from the files the one before left.
    const std::vector<Case> cases{
        {2, 2, "X", {"Loud", "Soft Pad"}},            // suffix, remove
        {0, 0, "A ", {"A Loud", "A Soft Pad"}},       // no selection: prefix, add
        {1, 2, "A ", {"Loud", "Soft Pad"}},           // prefix, remove
        {2, 1, " B", {"Loud B", "Soft Pad B"}},       // suffix, add
        {2, 2, "", {"Loud B", "Soft Pad B"}},         // an empty affix changes nothing
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.position) + "/" + std::to_string(c.mode) + " '" + c.affix + "'");
        EXPECT_TRUE(mCommands.IssueAffix(c.position, c.mode, c.affix));
        ASSERT_TRUE(Finish());
        // An empty affix ends in the same success message, although no file is renamed.
        EXPECT_EQ(mController.GetMessage(), Message("Affix Changed", Controller::Success));
        EXPECT_EQ(PackFiles(), c.after);
    }
}

TEST_F(SoundDesignTabCommandsTest, NamesAndInstrumentCommands)
{
    EXPECT_TRUE(mCommands.IssueFormatNames());
    ASSERT_TRUE(Finish());
    EXPECT_EQ(mController.GetMessage(), Message("Conversion Done", Controller::Success));

    // The table name is derived from the fixture's key, so the command has to find an instrument
    // for it; a name it cannot find is ignored with a warning.
    const std::string instrument = GetInstrumentTableName(kKey);
    ASSERT_FALSE(instrument.empty());
    EXPECT_TRUE(mCommands.IssueSetInstrumentId(instrument));
    ASSERT_TRUE(Finish());
    EXPECT_EQ(mController.GetMessage(),
              Message("Instrument ID changed to " + instrument + " - Please reload the bank", Controller::Success));
}

TEST_F(SoundDesignTabCommandsTest, ParameterActionSetsOrFilters)
{
    // "=" and "New" hand the value text on unchecked; the setter checks it.
    EXPECT_TRUE(mCommands.IssueParameterAction("=", "Volume", "0.5"));
    ASSERT_TRUE(Finish());
    EXPECT_EQ(mController.GetMessage(), Message("Volume  changed to 0.5 for 2 presets", Controller::Success));
    EXPECT_TRUE(mCommands.IssueParameterAction("New", "Volume", "abc"));
    ASSERT_TRUE(Finish());
    EXPECT_EQ(mController.GetMessage(), Message("Volume  changed to abc for 2 presets", Controller::Success));
    EXPECT_TRUE(mCommands.IssueParameterAction("New", "Brand New", "0.1"));
    ASSERT_TRUE(Finish());
    PresetData preset;
    // Read back from disk: "New" has added a parameter the preset lacked, and Volume still holds
    // 0.5, so the text "abc" was not stored although the message counts both presets.
    ASSERT_TRUE(PresetData::ReadPresetFile(PresetPath("Loud").string(), preset, 0));
    EXPECT_FLOAT_EQ(preset.mParameters.at("Brand New"), 0.1f);
    EXPECT_FLOAT_EQ(preset.mParameters.at("Volume"), 0.5f);

    // A comparison filters the result list and changes no preset. Both volumes are 0.5 by now, so
    // ">=" matches two and "<" none.
    EXPECT_TRUE(mCommands.IssueParameterAction(">=", "Volume", "0.5"));
    ASSERT_TRUE(Finish());
    EXPECT_EQ(mController.GetMessage(), Message("2 presets match. See the result list", Controller::Success));
    EXPECT_EQ(Browser().GetModel()->results.size(), 2u);
    EXPECT_TRUE(mCommands.IssueParameterAction("<", "Volume", "0.5"));
    ASSERT_TRUE(Finish());
    EXPECT_EQ(mController.GetMessage(), Message("No preset match", Controller::Warning));

    const int finished = mObserver.finished;
    // A comparison needs the whole text to be a number, so a trailing space or a decimal comma is
    // refused like empty text or letters.
    for (const std::string value : {"", "abc", "0.5 ", "1,5"})
    {
        SCOPED_TRACE("'" + value + "'");
        EXPECT_FALSE(mCommands.IssueParameterAction("==", "Volume", value));
        EXPECT_EQ(mController.GetTaskState(), Controller::Idle);
        EXPECT_EQ(mController.GetMessage(), Message("Wrong value", Controller::Error));
    }
    // Each of the four refused values is reported to the observers as an end, even though the
    // state stayed Idle.
    EXPECT_EQ(mObserver.finished, finished + 4);
}

TEST_F(SoundDesignTabCommandsTest, DesignerComboFiltersTheResultList)
{
    // "ALL" is a keyword that lets both presets through. An unknown designer is a proper request
    // that matches nothing, unlike an empty name, which is ignored.
    EXPECT_TRUE(mCommands.IssueFilterByDesigner("ALL"));
    ASSERT_TRUE(Finish());
    EXPECT_EQ(mController.GetMessage(), Message("2 presets match. See the result list", Controller::Success));
    EXPECT_TRUE(mCommands.IssueFilterByDesigner("Nobody"));
    ASSERT_TRUE(Finish());
    EXPECT_EQ(mController.GetMessage(), Message("No preset match", Controller::Warning));
}

TEST_F(SoundDesignTabCommandsTest, MacroCommandsRunWhereTheyShould)
{
    // Reset runs at once, on this thread, with the runner's bookkeeping.
    EXPECT_TRUE(mCommands.ResetMacrosNow("All"));
    // No Finish is needed here: the message and the observer's count are settled on return, and
    // PollFinishedTask has nothing left to report.
    EXPECT_EQ(mController.GetTaskState(), Controller::Idle);
    EXPECT_EQ(mController.GetMessage(), Message("Reset Macros Done", Controller::Success));
    EXPECT_EQ(mObserver.finished, 1);
    EXPECT_FALSE(mController.PollFinishedTask());

    EXPECT_TRUE(mCommands.IssueRenameMacros("4"));
    // The worker may already be done when this line runs, so Running and Finished are both right;
    // Idle would mean that no task was issued.
    EXPECT_EQ(mController.GetTaskState() == Controller::Running || mController.GetTaskState() == Controller::Finished,
              true);
    ASSERT_TRUE(Finish());
    EXPECT_EQ(mController.GetMessage(), Message("Rename Macros Done", Controller::Success));
}

TEST_F(SoundDesignTabCommandsTest, ABusyRunnerRefusesCommandsAndResets)
{
    BlockingTask blocking;
    // Keeps the runner busy until Release, so the refusals below do not depend on timing.
    mController.RunTask(blocking.Task(), true);
    const std::pair<std::string, int> busy = Message("A task is running. Wait or cancel it", Controller::Warning);

    // A marker text, so that the busy message can only come from the command that follows.
    mController.SetMessage(Controller::Info, "running");
    mCommands.IssueExport("Export to .CSV");
    EXPECT_EQ(mController.GetMessage(), busy);
    mController.SetMessage(Controller::Info, "running");
    EXPECT_FALSE(mCommands.ResetMacrosNow("1"));
    EXPECT_EQ(mController.GetMessage(), busy);
    EXPECT_EQ(mController.GetTaskState(), Controller::Running);

    // Has to come before Finish, which would otherwise wait for a task that cannot end.
    blocking.Release();
    ASSERT_TRUE(Finish());
    // The refused export was dropped, not queued: the end of the blocking task does not start it.
    EXPECT_FALSE(fs::exists(mExport / "Test Pack.csv"));
    // Once the runner is idle again, the next export starts normally.
    EXPECT_TRUE(mCommands.IssueExport("Export to .CSV"));
    ASSERT_TRUE(Finish());
    EXPECT_TRUE(fs::exists(mExport / "Test Pack.csv"));
}

} // namespace KeystrandTest

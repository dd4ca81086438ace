/*
 * Tests a controller that loads a pack of presets, validates it, repairs findings and runs such
 * work on a worker thread. The fixture writes real preset files below a temporary root, and
 * StartBrowser then lists them in a database. A typical run loads the pack, hands ValidatePack to
 * RunTask and pumps messages until PollFinishedTask reports the end, because saves, selection
 * reads and sample checks have to happen on the message thread. Findings collect by issue code in
 * two reports, errors and warnings. Small subclasses use the check made for each preset to cancel,
 * count or disturb a validation under way.
 */
#include "tests/support/RunMessages.h"
#include "jucecorvelllib/src/debug/SoundDesignerModeController.h"

#include "basictools/resources/Resources.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/debug/ValidationIssueTexts.h"
#include "tests/jucecorvelllib/PresetBrowser/BrowserControllerFixture.h"
#include "tests/support/TestEnvironment.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

namespace KeystrandTest
{
using namespace Corvell::JuceCorvellLib;
namespace fs = std::filesystem;

namespace
{
constexpr int kKey = 82;
const std::string kPack = "Test Pack";

// Stands in for the application's manager: it reports a missing sample for one preset name and
// counts the sample checks made off the message thread. The counter is atomic because such a check
// would come from a worker.
class SoundDesignPresetManager : public IPresetManager
{
public:
    bool IsSoundDesignMode() override { return true; }
    void CheckPresetSamples(std::vector<std::string>& files, const PresetData& preset) override
    {
        if (!juce::MessageManager::getInstance()->isThisTheMessageThread())
            samplesCheckedElsewhere.fetch_add(1);
        if (preset.mId.mName == "Missing Sample")
            files.push_back(missingSample);
    }
    // The file need not exist; what matters is that this path turns up in the text of the finding.
    std::string missingSample = (TestHome() / "nowhere" / "Gone.wav").string();
    std::atomic<int> samplesCheckedElsewhere{0};
};

// The tab list gives both the number and the order of the reported task ends.
class RecordingObserver : public ObserverSoundDesigner
{
public:
    void OnPackLoaded() override { ++packsLoaded; }
    void OnTaskFinished(const int& tab) override { finishedTabs.push_back(tab); }
    int packsLoaded = 0;
    std::vector<int> finishedTabs;
};

// Asks for cancel while the given preset is under validation, as the cancel button would.
class CancellingController : public SoundDesignerModeController
{
public:
    using SoundDesignerModeController::SoundDesignerModeController;
    void CheckPresetExtra(PresetValidationReport& errors, PresetValidationReport&, PresetData& preset) override
    {
        // One finding for each preset visited, so the count in the report shows how far the
        // validation got.
        errors.AddIssue(kIssueGuideline, "seen", preset);
        // With cancelAt at 3 the request comes during the third check, after its finding was
        // added. A value of 0 turns cancelling off, since seen is at least 1 here.
        if (++seen == cancelAt)
            RequestCancel();
    }
    int seen = 0;
    int cancelAt = 0;
};

// Notes the progress each preset that was read meets, and spoils the file of the preset that
// comes after the first one.
class ProgressController : public SoundDesignerModeController
{
public:
    using SoundDesignerModeController::SoundDesignerModeController;
    void CheckPresetExtra(PresetValidationReport&, PresetValidationReport&, PresetData&) override
    {
        // Runs during the first preset's check, before the second file is read, so the damage is
        // met in the middle of a validation. The temporary stream closes at the end of the
        // statement, which puts the whole text on disk before the check returns.
        if (progress.empty())
            std::ofstream(spoilNext, std::ios::binary) << "22 serialization::archive 10 0 5 garbage";
        // Taken while the current preset is still being checked, so its own share is not in the
        // value yet.
        progress.push_back(GetProgress());
    }
    // Filled in by the test after loading, because the order of validation is known only then.
    std::filesystem::path spoilNext;
    std::vector<double> progress;
};

class CountingController : public SoundDesignerModeController
{
public:
    using SoundDesignerModeController::SoundDesignerModeController;
    void CheckPresetExtra(PresetValidationReport&, PresetValidationReport&, PresetData&) override { ++seen; }
    // A plain int that the worker increments, so the test may touch it only while no task runs.
    int seen = 0;
};

// Binary mode keeps the bytes as they are, so character offsets into an archive hold and two reads
// can be compared whole.
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteAll(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
} // namespace

class SoundDesignerModeControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Creates the message manager if there is none yet, which makes the test's thread the
        // message thread that other threads are told apart from.
        juce::MessageManager::getInstance();
        mManager.SetPresetFolder(mRoot.string());
    }

    // The layout is instrument folder, bank, pack and preset name without an extension. The
    // finding texts show the same relative path.
    fs::path PresetPath(const std::string& name) const
    {
        return mRoot / GetInstrumentFolderName(kKey) / "Factory" / kPack / name;
    }

    fs::path UserPresetPath(const std::string& name) const
    {
        return mRoot / GetInstrumentFolderName(kKey) / "User" / kPack / name;
    }

    // The preset passes validation as it stands, given the test's small dictionary, so a test that
    // changes one field knows where the resulting finding comes from.
    PresetData MakePreset(const std::string& name) const
    {
        PresetData preset(PresetDataId(kPack, name, "Keys", "Adair Amsel"));
        preset.mId.mSubtype = "Bells";
        preset.mId.mInstrumentKey = kKey;
        preset.mId.mVariationIndex = 0;
        preset.mId.mIsFactory = true;
        preset.mId.mComment = "A preset written by the test.";
        preset.mParameters = {{"Volume", 0.5f}};
        return preset;
    }

    // The fault is applied before the path is chosen, so clearing mIsFactory also moves the file
    // to the User bank. The file keeps the name passed in. A failed write ends this helper and
    // marks the test as failed, but does not stop the calling test.
    void WritePreset(const std::string& name, const std::function<void(PresetData&)>& fault = {})
    {
        PresetData preset = MakePreset(name);
        if (fault)
            fault(preset);
        const fs::path path = preset.mId.mIsFactory ? PresetPath(name) : UserPresetPath(name);
        fs::create_directories(path.parent_path());
        ASSERT_TRUE(PresetData::WritePresetFile(path.string(), preset)) << path;
    }

    // Call it after the presets are written, since the list is read from the files present at that
    // moment.
    void StartBrowser()
    {
        auto browser = std::make_unique<PresetBrowserController>(
            (mRoot / "db.db3").string(), &mManager, std::vector<std::string>{GetInstrumentDisplayName(kKey, false)});
        ASSERT_NE(browser->GetModel(), nullptr);
        browser->Init(false);
        // Keys that Init has found are kept; the test's own key goes in only when there are none,
        // and before the list is updated.
        if (browser->GetModel()->instrumentKeys.empty())
            browser->GetModel()->instrumentKeys = {std::to_string(kKey)};
        browser->UpdatePresetList(true, false);
        // The manager owns the browser from here on, and Browser() hands out a reference into it.
        mManager.SetPresetBrowserController(std::move(browser));
    }

    PresetBrowserController& Browser() { return mManager.GetPresetBrowserController(); }

    // Pumps the message thread, as the info bar's timer does, until the background task is reported.
    static bool WaitForTask(SoundDesignerModeController& controller)
    {
        // Gives up after 1000 rounds of 5 ms, about five seconds. The pumping is essential: a
        // worker waiting for a save or a selection on the message thread would not end if this
        // thread only slept.
        for (int i = 0; i < 1000; ++i)
        {
            if (controller.PollFinishedTask())
                return true;
            KeystrandTest::RunMessagesFor(5);
        }
        return false;
    }

    fs::path mRoot = MakeTempFolder("sound-design-root");
    SoundDesignPresetManager mManager;
};

TEST_F(SoundDesignerModeControllerTest, WithoutABrowserEveryOperationSaysSo)
{
    SoundDesignerModeController controller(&mManager, kKey);
    try
    {
        // The failure line is reached only when LoadPack returns; the handler then checks the text
        // of the exception.
        controller.LoadPack(kPack);
        ADD_FAILURE();
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "The preset Browser Controller hasn't been created yet");
    }
}

TEST_F(SoundDesignerModeControllerTest, GeneratedPackWithKnownFaultsIsReportedAndValidatesCleanOnceRepaired)
{
    // A tiny dictionary: the words of the clean comments.
    const fs::path resources = MakeTempFolder("sound-design-resources");
    fs::create_directories(resources / "dictionary");
    WriteAll(resources / "dictionary" / "en_US.aff", "SET UTF-8\nTRY esianrtolcdugmphbyfvkwz\n");
    // In this Hunspell word list the first line is the number of words, 7 here. A comment written
    // for the pack has to keep to these words, or it adds a spelling finding; "writen" is left out
    // on purpose by being misspelt.
    WriteAll(resources / "dictionary" / "en_US.dic", "7\na\npreset\nwritten\nby\nthe\ntest\nwarm\n");
    Corvell::Resources::GetInstance()->AddNewResourcesPath(resources.string() + "/");

    using Fault = std::function<void(PresetData&)>;
    // Each faulty preset stands for one issue code, so a finding points straight to its cause. An
    // empty fault means that the preset is clean, that its name is what triggers the finding, or
    // that its file is altered further down.
    const std::vector<std::pair<std::string, Fault>> pack{
        {"Clean One", {}},
        {"Clean Two", {}},
        // Findings with an automatic fix.
        {"Lower Comment", [](PresetData& p) { p.mId.mComment = "warm preset written by the test."; }},
        {"No Final Dot", [](PresetData& p) { p.mId.mComment = "A preset written by the test"; }},
        {"Pad ( Open)", {}},
        {"Pad (Close )", {}},
        {"Under_Score", {}},
        {"lower words", {}},
        {"User Preset", [](PresetData& p) { p.mId.mIsFactory = false; }},
        {"Favourite", [](PresetData& p) { p.mId.mIsFavorite = true; }},
        {"Odd Style", [](PresetData& p) { p.mId.mCharacteristics = {{"Characteristics", {"Analog", "Nonsense"}}}; }},
        {"Odd Subtype", [](PresetData& p) { p.mId.mSubtype = "Soft Bass"; }},
        {"Reserved", [](PresetData& p) { p.mStringParameters = {{"A__STATE__RESERVED__", "x"}, {"B__STATE__RESERVED__", "y"}}; }},
        // Findings without one.
        {"Short", [](PresetData& p) { p.mId.mComment = "A test."; }},
        {"Silent", [](PresetData& p) { p.mId.mComment = " "; }},
        {"Odd Type", [](PresetData& p) { p.mId.mType = "Nonsense"; }},
        {"Odd Designer", [](PresetData& p) { p.mId.mSoundDesigner = "Nobody Known"; }},
        {"Odd Artist", [](PresetData& p) { p.mId.mArtist = "Nobody Known"; }},
        {"Big Moog Pad", {}},
        {"Misspelt", [](PresetData& p) { p.mId.mComment = "A preset writen by the test."; }},
        {"Way Too Long A Name For Any Preset File", {}},
        {"Bad#Name", {}},
        {"Missing Sample", {}},
        {"Newer Archive", {}},
        {"Other Header", {}},
        {"Broken Body", {}},
    };
    for (const auto& [name, fault] : pack)
        WritePreset(name, fault);
    // A class version the released readers do not know, and a header from another archive library.
    std::string newer = ReadAll(PresetPath("Newer Archive"));
    // The edits below go by character offset, so the opening text is verified first; a different
    // layout stops the test here instead of spoiling some other field.
    ASSERT_EQ(newer.rfind("22 serialization::archive 10 0 ", 0), 0u) << newer.substr(0, 40);
    // The verified prefix is 31 characters long, so offset 31 is the first character after it, the
    // start of the next number in the archive.
    newer[31] = '8';
    WriteAll(PresetPath("Newer Archive"), newer);
    std::string other = ReadAll(PresetPath("Other Header"));
    // "22 serialization::archive " takes 26 characters, so offsets 26 and 27 hold the "10" that
    // becomes "17", as the expected finding shows.
    other.replace(26, 2, "17");
    WriteAll(PresetPath("Other Header"), other);
    StartBrowser();
    // Broken after indexing: the database still lists it.
    WriteAll(PresetPath("Broken Body"), "22 serialization::archive 10 0 5 garbage");

    RecordingObserver observer;
    SoundDesignerModeController controller(&mManager, kKey);
    controller.AddObserver(&observer);
    EXPECT_EQ(controller.GetPackNames(), std::vector<std::string>{kPack});
    ASSERT_TRUE(controller.LoadPack(kPack));
    EXPECT_EQ(controller.GetMessage(), std::make_pair("Selected Pack " + kPack, int(SoundDesignerModeController::Success)));
    EXPECT_EQ(observer.packsLoaded, 1);
    // All 26 are listed, the user preset and the damaged files included: loading goes by the
    // browser's list, and the unreadable ones come to light only in the validation.
    EXPECT_EQ(controller.GetPresetsToValidate().size(), pack.size());

    controller.RunTask([&controller] { controller.ValidatePack(); }, true);
    ASSERT_TRUE(WaitForTask(controller));
    EXPECT_EQ(observer.finishedTabs, std::vector<int>{0});
    EXPECT_EQ(controller.GetTaskState(), SoundDesignerModeController::Idle);
    // The end value is reached although some of the presets could not be read.
    EXPECT_EQ(controller.GetProgress(), 1.0);
    EXPECT_EQ(controller.GetMessage(), std::make_pair(kPack + " is not valid", int(SoundDesignerModeController::Warning)));

    // detailPart is looked for inside the first finding of its code, so it needs to hold only the
    // telling part of the text.
    struct Expected
    {
        bool error;
        int code;
        std::string detailPart;
        std::size_t count = 1;
    };
    const std::string instrument = GetInstrumentFolderName(kKey);
    const auto at = [&](const std::string& name, bool factory = true)
    { return instrument + "/" + (factory ? "Factory/" : "User/") + kPack + "/" + name; };
    // There are 24 codes for the 24 faulty presets; the two clean ones have no entry. "Bad#Name"
    // gives two findings under its code, while "Reserved" gives one although it holds two reserved
    // parameters.
    const std::vector<Expected> expected{
        {false, kIssueCommentCapital, at("Lower Comment")},
        {false, kIssueCommentFinalDot, at("No Final Dot")},
        {true, kIssueNameOpenParenthesisSpace, at("Pad ( Open)")},
        {true, kIssueNameCloseParenthesisSpace, at("Pad (Close )")},
        {true, kIssueNameUnderscore, at("Under_Score")},
        {true, kIssueNameWordCapital, at("lower words")},
        {true, kIssueFactoryFlag, at("User Preset", false)},
        {true, kIssueFavoriteFlag, at("Favourite")},
        {true, kIssueStyles, "Characteristics|Nonsense for file " + at("Odd Style")},
        {true, kIssueSubtype, "Invalid SubType Soft Bass [Type:Keys] for file " + at("Odd Subtype")},
        {false, kIssueReservedStateParam, "Data param __STATE__RESERVED__ found for file " + at("Reserved")},
        {false, 18, at("Short")},
        {false, 19, at("Silent")},
        {true, 21, "Invalid Type Nonsense for file " + at("Odd Type")},
        {true, 22, "Invalid Sound Designer Nobody Known for file " + at("Odd Designer")},
        {true, 23, "Invalid Tribute Artist Nobody Known for file " + at("Odd Artist")},
        {true, 28, "Big Moog Pad"},
        {false, 43, "Misspelt: writen"},
        {true, kPresetIssueReferencedFile, "Missing Sample -> \"" + mManager.missingSample + "\" not found. "},
        {true, kPresetIssueForbiddenCharacter, "Bad#Name - [PDATA]", 2},
        {true, kPresetIssueNameTooLong, "Way Too Long A Name For Any Preset File"},
        {true, kIssueArchiveVersion, "Factory/" + kPack + "/Newer Archive. This file will not be readbale"},
        {true, kPresetIssueArchiveHeader, " : 22 serialization::archive 17 0 "},
        {true, kIssueCannotReadPreset, at("Broken Body")},
    };
    std::size_t errorCodes = 0;
    for (const auto& e : expected)
    {
        SCOPED_TRACE(e.code);
        EXPECT_FALSE(GetValidationIssueMessage(e.code).empty());
        PresetValidationReport& report = e.error ? controller.mErrors : controller.mWarnings;
        errorCodes += e.error ? 1 : 0;
        // Has to stop the test on a mismatch, because the next line reads the first finding of the
        // list.
        ASSERT_EQ(report.Count(e.code), e.count);
        EXPECT_NE(report.mIssues[e.code][0].mDetail.find(e.detailPart), std::string::npos)
            << report.mIssues[e.code][0].mDetail;
    }
    // Comparing the number of codes catches findings that no entry foresees: 18 error codes and 6
    // warning codes are expected.
    EXPECT_EQ(controller.mErrors.mIssues.size(), errorCodes);
    EXPECT_EQ(controller.mWarnings.mIssues.size(), expected.size() - errorCodes);

    // Fix every finding that has an automatic fix, code by code as "Fix All" does.
    for (int code = 0; code <= kIssueReservedStateParam; ++code)
        for (PresetValidationReport* report : {&controller.mErrors, &controller.mWarnings})
            while (report->Count(code) > 0)
            {
                // A copy, because the fix changes the preset inside the issue and the save takes
                // the finding out of the report.
                PresetValidationIssue issue = report->mIssues[code][0];
                // The loop ends only when saving lowers the count, so both calls are asserted: a
                // failed repair stops the test instead of being tried over and over.
                ASSERT_TRUE(controller.FixIssue(issue)) << code;
                ASSERT_TRUE(controller.SaveFixedPreset(issue, false)) << code;
            }
    // A repaired name means a new file and the removal of the old one, and the repaired factory
    // flag moves the preset from the User bank to the Factory bank.
    EXPECT_TRUE(fs::exists(PresetPath("Pad (Open)")));
    EXPECT_TRUE(fs::exists(PresetPath("Under Score")));
    EXPECT_TRUE(fs::exists(PresetPath("Lower Words")));
    EXPECT_TRUE(fs::exists(PresetPath("User Preset")));
    EXPECT_FALSE(fs::exists(UserPresetPath("User Preset")));
    EXPECT_FALSE(fs::exists(PresetPath("Under_Score")));

    // Remove what has no automatic fix, then validate again.
    for (const char* name : {"Short", "Silent", "Odd Type", "Odd Designer", "Odd Artist", "Big Moog Pad", "Misspelt",
                             "Way Too Long A Name For Any Preset File", "Bad#Name", "Missing Sample", "Newer Archive",
                             "Other Header", "Broken Body"})
        Browser().DeletePreset(Browser().GetModel()->GetPresetKeyFromPath(PresetPath(name).string()),
                               PresetPath(name).string());
    // Brings the browser's list in line with the files after the repairs and deletions, before the
    // pack is validated again.
    Browser().UpdatePresetList(true, false);
    controller.RunTask([&controller] { controller.ValidatePack(); }, true);
    ASSERT_TRUE(WaitForTask(controller));
    // Each finding left over becomes a failure of its own, with its code and detail, so a broken
    // repair is named in the output.
    for (const auto& [code, issues] : controller.mErrors.mIssues)
        ADD_FAILURE() << "error " << code << " " << issues[0].mDetail;
    for (const auto& [code, issues] : controller.mWarnings.mIssues)
        ADD_FAILURE() << "warning " << code << " " << issues[0].mDetail;
    EXPECT_EQ(controller.GetMessage(), std::make_pair(kPack + " is valid !", int(SoundDesignerModeController::Success)));
    // Thirteen presets were deleted above, which leaves 13 of 26: the two clean ones and the
    // eleven repaired ones.
    EXPECT_EQ(controller.GetPresetsToValidate().size(), pack.size() - 13);
}

TEST_F(SoundDesignerModeControllerTest, FixesRewriteThePresetAndMoveItsOtherFindings)
{
    WritePreset("soft_pad");
    // A bystander whose file has to survive both repairs.
    WritePreset("Other");
    StartBrowser();
    RecordingObserver observer;
    SoundDesignerModeController controller(&mManager, kKey);
    controller.AddObserver(&observer);
    ASSERT_TRUE(controller.LoadPack(kPack));

    // The findings a metadata check makes for the preset, recorded as it records them.
    PresetData preset;
    ASSERT_TRUE(PresetData::ReadPresetFile(PresetPath("soft_pad").string(), preset, 0));
    preset.mId.mIsFavorite = true;
    // The preset now has two findings, so repairing the first must not leave the second pointing
    // at a file that is gone.
    controller.mErrors.AddIssue(kIssueNameUnderscore, "soft_pad", preset);
    controller.mErrors.AddIssue(kIssueFavoriteFlag, "favourite", preset);
    // The finding keeps the path of the file it was made for, so a repair that renames the preset
    // still knows which file to replace.
    ASSERT_EQ(controller.mErrors.mIssues[kIssueNameUnderscore][0].mOriginalFilePath, PresetPath("soft_pad").string());

    PresetValidationIssue issue = controller.mErrors.mIssues[kIssueNameUnderscore][0];
    ASSERT_TRUE(controller.FixIssue(issue));
    // The second argument asks for the observers to be told, which accounts for the one finished
    // entry expected below.
    ASSERT_TRUE(controller.SaveFixedPreset(issue, true));
    EXPECT_FALSE(fs::exists(PresetPath("soft_pad")));
    ASSERT_TRUE(fs::exists(PresetPath("soft pad")));
    EXPECT_EQ(controller.GetMessage(), std::make_pair(std::string("Fixed soft pad"), int(SoundDesignerModeController::Success)));
    EXPECT_EQ(observer.finishedTabs.size(), 1u);
    EXPECT_EQ(controller.mErrors.Count(kIssueNameUnderscore), 0u);
    // An empty key means that the browser's model no longer knows the old path.
    EXPECT_EQ(Browser().GetModel()->GetPresetKeyFromPath(PresetPath("soft_pad").string()), "");
    EXPECT_NE(Browser().GetModel()->GetPresetKeyFromPath(PresetPath("soft pad").string()), "");

    // The remaining finding follows the preset to its new file and fixes from there.
    ASSERT_EQ(controller.mErrors.Count(kIssueFavoriteFlag), 1u);
    // Fetched after the first save on purpose: the stored finding has been given the new path and
    // name, which an earlier copy would lack.
    PresetValidationIssue favourite = controller.mErrors.mIssues[kIssueFavoriteFlag][0];
    EXPECT_EQ(favourite.mOriginalFilePath, PresetPath("soft pad").string());
    EXPECT_EQ(favourite.mPreset.mId.mName, "soft pad");
    ASSERT_TRUE(controller.FixIssue(favourite));
    ASSERT_TRUE(controller.SaveFixedPreset(favourite, false));
    EXPECT_TRUE(fs::exists(PresetPath("soft pad"))) << "a fix that keeps the file's place removes nothing";
    EXPECT_TRUE(controller.mErrors.IsEmpty());
    PresetData written;
    // Read from disk, so that the cleared flag is shown to have been written and not just changed
    // in memory.
    ASSERT_TRUE(PresetData::ReadPresetFile(PresetPath("soft pad").string(), written, 0));
    EXPECT_FALSE(written.mId.mIsFavorite);
    EXPECT_TRUE(fs::exists(PresetPath("Other")));
}

TEST_F(SoundDesignerModeControllerTest, AFailedSaveLosesNoPreset)
{
    WritePreset("Only_One");
    StartBrowser();
    SoundDesignerModeController controller(&mManager, kKey);
    PresetData preset;
    ASSERT_TRUE(PresetData::ReadPresetFile(PresetPath("Only_One").string(), preset, 0));
    // The repaired name cannot become a file name.
    preset.mId.mName = "Only/_One";
    controller.mErrors.AddIssue(kIssueNameUnderscore, "underscore", preset);
    // Set by hand, since the name was changed only in memory; the finding has to refer to the file
    // that really exists for the test to show that it survives.
    controller.mErrors.mIssues[kIssueNameUnderscore][0].mOriginalFilePath = PresetPath("Only_One").string();
    PresetValidationIssue issue = controller.mErrors.mIssues[kIssueNameUnderscore][0];
    // The fix turns the underscore into a space, giving "Only/ One". The slash makes that a path
    // into a folder "Only" instead of a file name, so the save that follows fails.
    ASSERT_TRUE(controller.FixIssue(issue));
    EXPECT_FALSE(controller.SaveFixedPreset(issue, true));
    EXPECT_TRUE(fs::exists(PresetPath("Only_One")));
    EXPECT_EQ(controller.GetMessage(),
              std::make_pair(std::string("Error when trying to fix Only/ One"), int(SoundDesignerModeController::Error)));
    // This finding is gone after the failed save, whereas a repair stopped by another preset's
    // file keeps its finding, as the next test shows.
    EXPECT_EQ(controller.mErrors.Count(kIssueNameUnderscore), 0u);
}

TEST_F(SoundDesignerModeControllerTest, AFixOntoTheFileOfAnotherPresetWritesNothing)
{
    // The different comment makes the two files differ, so an overwrite would show in the
    // comparison of their contents.
    const auto other = [](PresetData& p) { p.mId.mComment = "The other preset, kept whole."; };
    // Two ways to arrive at an occupied file: the name repair turns "Pad_Soft" into "Pad Soft",
    // and the factory-flag repair moves "Soft Pad" out of the User bank to where a factory preset
    // of that name already lies.
    const struct
    {
        const char* label;
        int code;
        std::string name;
        bool userPreset;
        std::string taken; ///< the factory preset that holds the repaired name
    } cases[] = {
        {"underscore", kIssueNameUnderscore, "Pad_Soft", false, "Pad Soft"},
        {"user preset made factory", kIssueFactoryFlag, "Soft Pad", true, "Soft Pad"},
    };
    WritePreset("Pad_Soft");
    WritePreset("Pad Soft", other);
    WritePreset("Soft Pad", [](PresetData& p) { p.mId.mIsFactory = false; });
    WritePreset("Soft Pad", other);
    StartBrowser();
    RecordingObserver observer;
    SoundDesignerModeController controller(&mManager, kKey);
    controller.AddObserver(&observer);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        const fs::path fixed = c.userPreset ? UserPresetPath(c.name) : PresetPath(c.name);
        // Taken before the repair, as the reference for the comparison after it.
        const std::string takenBefore = ReadAll(PresetPath(c.taken));
        PresetData preset;
        ASSERT_TRUE(PresetData::ReadPresetFile(fixed.string(), preset, 0));
        controller.mErrors.AddIssue(c.code, c.name, preset);
        ASSERT_EQ(controller.mErrors.mIssues[c.code][0].mOriginalFilePath, fixed.string());
        PresetValidationIssue issue = controller.mErrors.mIssues[c.code][0];
        ASSERT_TRUE(controller.FixIssue(issue));
        EXPECT_FALSE(controller.SaveFixedPreset(issue, true));
        EXPECT_EQ(ReadAll(PresetPath(c.taken)), takenBefore);
        // The preset under repair keeps its file too: the old file may go only after the new one
        // has been written.
        EXPECT_TRUE(fs::exists(fixed));
        EXPECT_EQ(controller.mErrors.Count(c.code), 1u) << "the finding still holds";
        EXPECT_EQ(controller.GetMessage(), std::make_pair("Error when trying to fix " + issue.mPreset.mId.mName,
                                                          int(SoundDesignerModeController::Error)));
    }
    // A refused save is reported to the observers as well, once for each case.
    EXPECT_EQ(observer.finishedTabs.size(), std::size(cases));
}

TEST_F(SoundDesignerModeControllerTest, CancelDuringTheThirdPresetKeepsTheFirstThreeFindings)
{
    for (int i = 0; i < 10; ++i)
        WritePreset("Preset " + std::to_string(i));
    StartBrowser();
    CancellingController controller(&mManager, kKey);
    // Set before the task starts, because the worker reads it without a lock.
    controller.cancelAt = 3;
    ASSERT_TRUE(controller.LoadPack(kPack));
    controller.RunTask([&controller] { controller.ValidatePack(); }, true);
    ASSERT_TRUE(WaitForTask(controller));
    // The cancel is honoured between presets: the third finding is already in the report when the
    // request comes, and the fourth preset is not begun.
    EXPECT_EQ(controller.mErrors.Count(kIssueGuideline), 3u);
    // A cancelled run ends at the full value too, so progress alone does not tell a cancelled
    // validation from a complete one; the message does.
    EXPECT_EQ(controller.GetProgress(), 1.0);
    EXPECT_EQ(controller.GetMessage(), std::make_pair(std::string("Validation cancelled"), int(SoundDesignerModeController::Warning)));
    EXPECT_EQ(controller.GetTaskState(), SoundDesignerModeController::Idle);
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(fs::exists(PresetPath("Preset " + std::to_string(i))));

    // Nothing is left running: the next validation goes through.
    controller.cancelAt = 0;
    // seen carries on from 3 and does not meet a cancelAt of 0, so all ten presets are visited.
    // Ten findings and not thirteen show that a new validation drops those of the cancelled one.
    controller.RunTask([&controller] { controller.ValidatePack(); }, true);
    ASSERT_TRUE(WaitForTask(controller));
    EXPECT_EQ(controller.mErrors.Count(kIssueGuideline), 10u);
}

TEST_F(SoundDesignerModeControllerTest, ProgressAdvancesForEachPresetThatWasRead)
{
    for (int i = 0; i < 3; ++i)
        WritePreset("Preset " + std::to_string(i));
    StartBrowser();
    ProgressController controller(&mManager, kKey);
    ASSERT_TRUE(controller.LoadPack(kPack));
    // Validation follows the order of this list, so order[1] is the preset whose file gets spoiled
    // while order[0] is being checked.
    const std::vector<PresetDataId> order = controller.GetPresetsToValidate();
    ASSERT_EQ(order.size(), 3u);
    controller.spoilNext = PresetPath(order[1].mName);
    controller.RunTask([&controller] { controller.ValidatePack(); }, true);
    ASSERT_TRUE(WaitForTask(controller));
    EXPECT_EQ(controller.mErrors.Count(kIssueCannotReadPreset), 1u);
    // A quarter per preset read (0.75 over three); the unreadable one adds nothing.
    EXPECT_EQ(controller.progress, (std::vector<double>{0.0, 0.25}));
    // The shares come to just 0.5 here, so the end of the run has to set the full value itself.
    EXPECT_EQ(controller.GetProgress(), 1.0);
}

TEST_F(SoundDesignerModeControllerTest, SelectionsAndTaskRequests)
{
    WritePreset("One");
    StartBrowser();
    RecordingObserver observer;
    SoundDesignerModeController controller(&mManager, kKey);
    controller.AddObserver(&observer);

    // A pack without presets makes LoadPack return false, yet it becomes the selected pack and the
    // observers are told, as the next checks show.
    EXPECT_FALSE(controller.LoadPack("Nothing Here"));
    EXPECT_EQ(controller.GetMessage(),
              std::make_pair(std::string("No Preset in bank Nothing Here"), int(SoundDesignerModeController::Error)));
    EXPECT_EQ(observer.packsLoaded, 1);
    // With false the task runs on this thread before RunTask returns, so the result can be checked
    // without waiting. A pack with no presets counts as valid.
    controller.RunTask([&controller] { controller.ValidatePack(); }, false);
    EXPECT_EQ(controller.GetMessage(),
              std::make_pair(std::string("Nothing Here is valid !"), int(SoundDesignerModeController::Success)));
    EXPECT_EQ(observer.finishedTabs, std::vector<int>{0});

    // This name stands for the browser's current results, not for a pack, so the one preset in the
    // list is taken.
    EXPECT_TRUE(controller.LoadPack("Full Result List"));
    EXPECT_EQ(controller.GetPresetsToValidate().size(), 1u);
    // No result-list view: the selection cannot be read.
    EXPECT_FALSE(controller.LoadPack("From Selection"));
    // When the selection cannot be read the previous choice stays in place, unlike with the
    // unknown pack above.
    EXPECT_EQ(controller.GetSelectedPack(), "Full Result List");
    EXPECT_EQ(controller.GetMessage(), std::make_pair(std::string("No Preset in bank From Selection"),
                                                      int(SoundDesignerModeController::Error)));

    // A second background task while one runs is refused with a message.
    std::atomic<bool> release{false};
    // The first task spins until the flag is set, so the second request is certain to meet a busy
    // runner.
    controller.RunTask([&release] { while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1)); }, true);
    int runs = 0;
    controller.RunTask([&runs] { ++runs; }, true);
    EXPECT_EQ(controller.GetMessage(),
              std::make_pair(std::string("A task is running. Wait or cancel it"), int(SoundDesignerModeController::Warning)));
    // Has to be set before the wait, which would otherwise run out with the task still spinning.
    release = true;
    ASSERT_TRUE(WaitForTask(controller));
    // Checked after the first task has ended, to show that the refused one was dropped and not
    // kept for later.
    EXPECT_EQ(runs, 0);
}

TEST_F(SoundDesignerModeControllerTest, AWorkerSavesThroughTheMessageThread)
{
    StartBrowser();
    SoundDesignerModeController controller(&mManager, kKey);
    bool saved = false;
    // The worker hands the save to the message thread and waits for the answer while WaitForTask
    // pumps. saved is read only after the end was reported, so a plain bool is enough.
    controller.RunTask([&] { saved = controller.SavePreset(MakePreset("From Worker")); }, true);
    ASSERT_TRUE(WaitForTask(controller));
    EXPECT_TRUE(saved);
    EXPECT_TRUE(fs::exists(PresetPath("From Worker")));
}

TEST_F(SoundDesignerModeControllerTest, CancelGivesWayToAWaitingSaveAndClosingDoesNotHang)
{
    StartBrowser();
    {
        SoundDesignerModeController controller(&mManager, kKey);
        // Starts as true, so that false can only come from SavePreset giving up.
        bool saved = true;
        controller.RunTask([&] { saved = controller.SavePreset(MakePreset("Never Saved")); }, true);
        // The message thread does not run the posted save; cancel releases the worker.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Called without pumping any messages, so the worker can be freed only by the cancel and
        // not by the save going through.
        controller.RequestCancel();
        // Looks at the state for about two seconds at most and runs no messages. PollFinishedTask
        // is not called either, so the state stays at Finished and does not go back to Idle.
        for (int i = 0; i < 1000 && controller.GetTaskState() != SoundDesignerModeController::Finished; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        EXPECT_EQ(controller.GetTaskState(), SoundDesignerModeController::Finished);
        EXPECT_FALSE(saved);
    }
    {
        // Closed while the save waits: the destructor joins the worker on this thread.
        SoundDesignerModeController controller(&mManager, kKey);
        // The lambda refers to the controller of this scope, so the destructor has to wait for the
        // worker before the controller is gone, and must do so without relying on this thread to
        // handle messages.
        controller.RunTask([&] { controller.SavePreset(MakePreset("Closed Before Save")); }, true);
        // Gives the worker time to post its save and begin waiting, so that the scope closes on a
        // pending save.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The abandoned saves do nothing once the message thread gets to them.
    KeystrandTest::RunMessagesFor(20);
    // Checked only after pumping, because the posted saves come up then, when both controllers are
    // already destroyed.
    EXPECT_FALSE(fs::exists(PresetPath("Never Saved")));
    EXPECT_FALSE(fs::exists(PresetPath("Closed Before Save")));
}

TEST_F(SoundDesignerModeControllerTest, ValidationReadsTheSelectionAndTheSamplesOnTheMessageThread)
{
    for (int i = 0; i < 6; ++i)
        WritePreset("Preset " + std::to_string(i));
    StartBrowser();
    RecordingBrowserView view;
    // The browser is given the address of a local object, so it is taken back at the end of the
    // test.
    Browser().setBrowserComponent(&view);
    PresetBrowserModel& model = *Browser().GetModel();
    ASSERT_EQ(model.results.size(), 6u);
    // The two selections differ in size, three rows and two, so the number of presets checked
    // tells which one was read.
    const std::vector<std::int32_t> selections[] = {{0, 2, 4}, {1, 3}};
    view.selected = selections[0];
    CountingController controller(&mManager, kKey);
    ASSERT_TRUE(controller.LoadPack("From Selection"));

    for (int run = 0; run < 10; ++run)
    {
        SCOPED_TRACE(run);
        // Reset between runs, while no worker is counting.
        controller.seen = 0;
        controller.RunTask([&controller] { controller.ValidatePack(); }, true);
        // While the worker validates, the message thread changes the selection and the rows.
        bool finished = false;
        for (int turn = 0; turn < 4000 && !finished; ++turn)
        {
            // The index flips on every turn and starts from the other selection in the next run:
            // run 0 begins with three rows, run 1 with two.
            view.selected = selections[(run + turn) % 2];
            // The copy has the same content in new memory, so a worker still reading the old rows
            // directly would be left with references to freed ones.
            model.results = std::vector<BrowserPresetRecord>(model.results);
            KeystrandTest::RunMessagesFor(1);
            finished = controller.PollFinishedTask();
        }
        ASSERT_TRUE(finished);
        // Which selection a run meets depends on timing, so both sizes are accepted.
        EXPECT_TRUE(controller.seen == 3 || controller.seen == 2) << "one selection, whole: " << controller.seen;
        // A validated selection is reported under this name. Only the beginning is compared, which
        // leaves open whether the message goes on with valid or not valid.
        EXPECT_EQ(controller.GetMessage().first.rfind("Full Result List is ", 0), 0u) << controller.GetMessage().first;
    }
    EXPECT_EQ(mManager.samplesCheckedElsewhere.load(), 0) << "the preset manager is asked on the message thread";
    Browser().resetBrowserComponent();
}

/** Counts the selection reads that come from another thread than the message thread. */
class ThreadCheckingBrowserView : public RecordingBrowserView
{
public:
    std::vector<std::int32_t> GetSelectedRows() const override
    {
        if (!juce::MessageManager::getInstance()->isThisTheMessageThread())
            readElsewhere.fetch_add(1);
        return RecordingBrowserView::GetSelectedRows();
    }
    // Mutable because GetSelectedRows is const, and atomic because a worker could be the one that
    // adds to it.
    mutable std::atomic<int> readElsewhere{0};
};

TEST_F(SoundDesignerModeControllerTest, BulkTasksReadTheSelectionOnTheMessageThread)
{
    for (int i = 0; i < 4; ++i)
        WritePreset("Preset " + std::to_string(i));
    StartBrowser();
    ThreadCheckingBrowserView view;
    Browser().setBrowserComponent(&view);
    ASSERT_EQ(Browser().GetModel()->results.size(), 4u);
    view.selected = {0, 2};
    SoundDesignerModeController controller(&mManager, kKey);
    ASSERT_TRUE(controller.LoadPack("From Selection"));
    // LoadPack may have read the selection already; only the reads made by the tasks below are to
    // count.
    view.readElsewhere = 0;

    // Each entry is a bulk operation run on the worker over the loaded selection, so its selection
    // read has to be passed to the message thread.
    const struct
    {
        const char* name;
        std::function<void()> task;
    } cases[] = {
        {"affix", [&controller] { controller.AddAffix(false, true, " X"); }},
        {"capitalise", [&controller] { controller.CapitalizePresetNames(); }},
        {"filter", [&controller] { controller.FilterByParameterValue("Volume", 0, 0.0f); }},
        {"comments", [&controller] { controller.ExportComments(); }},
        {"csv", [&controller] { controller.ExportCsv(); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        controller.RunTask(c.task, true);
        ASSERT_TRUE(WaitForTask(controller));
        // Read after the task's end was reported, so that its reads are all in the count, and then
        // set back to zero for the next case.
        EXPECT_EQ(view.readElsewhere.load(), 0);
        view.readElsewhere = 0;
    }
    Browser().resetBrowserComponent();
}

} // namespace KeystrandTest

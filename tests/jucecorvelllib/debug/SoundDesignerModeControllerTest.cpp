#include "jucecorvelllib/src/debug/SoundDesignerModeController.h"

#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/debug/ValidationIssueTexts.h"
#include "tests/support/TestEnvironment.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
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

class SoundDesignPresetManager : public IPresetManager
{
public:
    bool IsSoundDesignMode() override { return true; }
    void CheckPresetSamples(std::vector<std::string>& files, const PresetData& preset) override
    {
        if (preset.mId.mName == "Missing Sample")
            files.push_back(missingSample);
    }
    std::string missingSample = (TestHome() / "nowhere" / "Gone.wav").string();
};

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
        errors.AddIssue(kIssueGuideline, "seen", preset);
        if (++seen == cancelAt)
            RequestCancel();
    }
    int seen = 0;
    int cancelAt = 0;
};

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
        juce::MessageManager::getInstance();
        mManager.SetPresetFolder(mRoot.string());
    }

    fs::path PresetPath(const std::string& name) const
    {
        return mRoot / GetInstrumentFolderName(kKey) / "Factory" / kPack / name;
    }

    PresetData MakePreset(const std::string& name) const
    {
        PresetData preset(PresetDataId(kPack, name, "Keys", "Tester"));
        preset.mId.mInstrumentKey = kKey;
        preset.mId.mVariationIndex = 0;
        preset.mId.mIsFactory = true;
        preset.mId.mComment = "A preset written by the test.";
        preset.mParameters = {{"Volume", 0.5f}};
        return preset;
    }

    void WritePreset(const std::string& name)
    {
        PresetData preset = MakePreset(name);
        const fs::path path = PresetPath(name);
        fs::create_directories(path.parent_path());
        ASSERT_TRUE(PresetData::WritePresetFile(path.string(), preset)) << path;
    }

    void StartBrowser()
    {
        auto browser = std::make_unique<PresetBrowserController>(
            (mRoot / "db.db3").string(), &mManager, std::vector<std::string>{GetInstrumentDisplayName(kKey, false)});
        ASSERT_NE(browser->GetModel(), nullptr);
        browser->Init(false);
        if (browser->GetModel()->instrumentKeys.empty())
            browser->GetModel()->instrumentKeys = {std::to_string(kKey)};
        browser->UpdatePresetList(true, false);
        mManager.SetPresetBrowserController(std::move(browser));
    }

    PresetBrowserController& Browser() { return mManager.GetPresetBrowserController(); }

    // Pumps the message thread, as the info bar's timer does, until the background task is reported.
    static bool WaitForTask(SoundDesignerModeController& controller)
    {
        for (int i = 0; i < 1000; ++i)
        {
            if (controller.PollFinishedTask())
                return true;
            juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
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
    for (const char* name : {"Clean One", "Clean Two", "Way Too Long A Name For Any Preset File", "Bad#Name",
                             "Missing Sample", "Newer Archive", "Other Header", "Broken Body"})
        WritePreset(name);
    // A class version the released readers do not know, and a header from another archive library.
    std::string newer = ReadAll(PresetPath("Newer Archive"));
    ASSERT_EQ(newer.rfind("22 serialization::archive 10 0 ", 0), 0u) << newer.substr(0, 40);
    newer[31] = '8';
    WriteAll(PresetPath("Newer Archive"), newer);
    std::string other = ReadAll(PresetPath("Other Header"));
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
    EXPECT_EQ(controller.GetPresetsToValidate().size(), 8u);

    controller.RunTask([&controller] { controller.ValidatePack(); }, true);
    ASSERT_TRUE(WaitForTask(controller));
    EXPECT_EQ(observer.finishedTabs, std::vector<int>{0});
    EXPECT_EQ(controller.GetTaskState(), SoundDesignerModeController::Idle);
    EXPECT_EQ(controller.GetProgress(), 1.0);
    EXPECT_EQ(controller.GetMessage(), std::make_pair(kPack + " is not valid", int(SoundDesignerModeController::Warning)));

    struct Expected
    {
        int code;
        std::string detailPart;
        std::size_t count = 1;
    };
    const std::string label = GetInstrumentDisplayName(kKey, true) + "/Factory/" + kPack + "/";
    const std::vector<Expected> expected{
        {kPresetIssueReferencedFile, "Missing Sample -> \"" + mManager.missingSample + "\" not found. "},
        {kPresetIssueForbiddenCharacter, "Bad#Name - [PDATA]", 2},
        {kPresetIssueNameTooLong, "Way Too Long A Name For Any Preset File"},
        {kIssueArchiveVersion, "Factory/" + kPack + "/Newer Archive. This file will not be readbale"},
        {kPresetIssueArchiveHeader, " : 22 serialization::archive 17 0 "},
        {kIssueCannotReadPreset, label + "Broken Body"},
    };
    for (const auto& e : expected)
    {
        SCOPED_TRACE(e.code);
        EXPECT_FALSE(GetValidationIssueMessage(e.code).empty());
        ASSERT_EQ(controller.mErrors.Count(e.code), e.count);
        EXPECT_NE(controller.mErrors.mIssues[e.code][0].mDetail.find(e.detailPart), std::string::npos)
            << controller.mErrors.mIssues[e.code][0].mDetail;
    }
    EXPECT_EQ(controller.mErrors.mIssues.size(), expected.size());
    EXPECT_TRUE(controller.mWarnings.IsEmpty());

    // Repair on disk what has no automatic fix, then validate again.
    for (const char* name : {"Way Too Long A Name For Any Preset File", "Bad#Name", "Missing Sample", "Newer Archive",
                             "Other Header", "Broken Body"})
        Browser().DeletePreset(Browser().GetModel()->GetPresetKeyFromPath(PresetPath(name).string()),
                               PresetPath(name).string());
    Browser().UpdatePresetList(true, false);
    controller.RunTask([&controller] { controller.ValidatePack(); }, true);
    ASSERT_TRUE(WaitForTask(controller));
    EXPECT_TRUE(controller.mErrors.IsEmpty());
    EXPECT_TRUE(controller.mWarnings.IsEmpty());
    EXPECT_EQ(controller.GetMessage(), std::make_pair(kPack + " is valid !", int(SoundDesignerModeController::Success)));
}

TEST_F(SoundDesignerModeControllerTest, FixesRewriteThePresetAndMoveItsOtherFindings)
{
    WritePreset("soft_pad");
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
    controller.mErrors.AddIssue(kIssueNameUnderscore, "soft_pad", preset);
    controller.mErrors.AddIssue(kIssueFavoriteFlag, "favourite", preset);
    ASSERT_EQ(controller.mErrors.mIssues[kIssueNameUnderscore][0].mOriginalFilePath, PresetPath("soft_pad").string());

    PresetValidationIssue issue = controller.mErrors.mIssues[kIssueNameUnderscore][0];
    ASSERT_TRUE(controller.FixIssue(issue));
    ASSERT_TRUE(controller.SaveFixedPreset(issue, true));
    EXPECT_FALSE(fs::exists(PresetPath("soft_pad")));
    ASSERT_TRUE(fs::exists(PresetPath("soft pad")));
    EXPECT_EQ(controller.GetMessage(), std::make_pair(std::string("Fixed soft pad"), int(SoundDesignerModeController::Success)));
    EXPECT_EQ(observer.finishedTabs.size(), 1u);
    EXPECT_EQ(controller.mErrors.Count(kIssueNameUnderscore), 0u);
    EXPECT_EQ(Browser().GetModel()->GetPresetKeyFromPath(PresetPath("soft_pad").string()), "");
    EXPECT_NE(Browser().GetModel()->GetPresetKeyFromPath(PresetPath("soft pad").string()), "");

    // The remaining finding follows the preset to its new file and fixes from there.
    ASSERT_EQ(controller.mErrors.Count(kIssueFavoriteFlag), 1u);
    PresetValidationIssue favourite = controller.mErrors.mIssues[kIssueFavoriteFlag][0];
    EXPECT_EQ(favourite.mOriginalFilePath, PresetPath("soft pad").string());
    EXPECT_EQ(favourite.mPreset.mId.mName, "soft pad");
    ASSERT_TRUE(controller.FixIssue(favourite));
    ASSERT_TRUE(controller.SaveFixedPreset(favourite, false));
    EXPECT_TRUE(fs::exists(PresetPath("soft pad"))) << "a fix that keeps the file's place removes nothing";
    EXPECT_TRUE(controller.mErrors.IsEmpty());
    PresetData written;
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
    controller.mErrors.mIssues[kIssueNameUnderscore][0].mOriginalFilePath = PresetPath("Only_One").string();
    PresetValidationIssue issue = controller.mErrors.mIssues[kIssueNameUnderscore][0];
    ASSERT_TRUE(controller.FixIssue(issue));
    EXPECT_FALSE(controller.SaveFixedPreset(issue, true));
    EXPECT_TRUE(fs::exists(PresetPath("Only_One")));
    EXPECT_EQ(controller.GetMessage(),
              std::make_pair(std::string("Error when trying to fix Only/ One"), int(SoundDesignerModeController::Error)));
    EXPECT_EQ(controller.mErrors.Count(kIssueNameUnderscore), 0u);
}

TEST_F(SoundDesignerModeControllerTest, CancelDuringTheThirdPresetKeepsTheFirstThreeFindings)
{
    for (int i = 0; i < 10; ++i)
        WritePreset("Preset " + std::to_string(i));
    StartBrowser();
    CancellingController controller(&mManager, kKey);
    controller.cancelAt = 3;
    ASSERT_TRUE(controller.LoadPack(kPack));
    controller.RunTask([&controller] { controller.ValidatePack(); }, true);
    ASSERT_TRUE(WaitForTask(controller));
    EXPECT_EQ(controller.mErrors.Count(kIssueGuideline), 3u);
    EXPECT_EQ(controller.GetProgress(), 1.0);
    EXPECT_EQ(controller.GetMessage(), std::make_pair(std::string("Validation cancelled"), int(SoundDesignerModeController::Warning)));
    EXPECT_EQ(controller.GetTaskState(), SoundDesignerModeController::Idle);
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(fs::exists(PresetPath("Preset " + std::to_string(i))));

    // Nothing is left running: the next validation goes through.
    controller.cancelAt = 0;
    controller.RunTask([&controller] { controller.ValidatePack(); }, true);
    ASSERT_TRUE(WaitForTask(controller));
    EXPECT_EQ(controller.mErrors.Count(kIssueGuideline), 10u);
}

TEST_F(SoundDesignerModeControllerTest, SelectionsAndTaskRequests)
{
    WritePreset("One");
    StartBrowser();
    RecordingObserver observer;
    SoundDesignerModeController controller(&mManager, kKey);
    controller.AddObserver(&observer);

    EXPECT_FALSE(controller.LoadPack("Nothing Here"));
    EXPECT_EQ(controller.GetMessage(),
              std::make_pair(std::string("No Preset in bank Nothing Here"), int(SoundDesignerModeController::Error)));
    EXPECT_EQ(observer.packsLoaded, 1);
    controller.RunTask([&controller] { controller.ValidatePack(); }, false);
    EXPECT_EQ(controller.GetMessage(),
              std::make_pair(std::string("Nothing Here is valid !"), int(SoundDesignerModeController::Success)));
    EXPECT_EQ(observer.finishedTabs, std::vector<int>{0});

    EXPECT_TRUE(controller.LoadPack("Full Result List"));
    EXPECT_EQ(controller.GetPresetsToValidate().size(), 1u);
    // No result-list view: the selection cannot be read.
    EXPECT_FALSE(controller.LoadPack("From Selection"));
    EXPECT_EQ(controller.GetSelectedPack(), "Full Result List");
    EXPECT_EQ(controller.GetMessage(), std::make_pair(std::string("No Preset in bank From Selection"),
                                                      int(SoundDesignerModeController::Error)));

    // A second background task while one runs is refused with a message.
    std::atomic<bool> release{false};
    controller.RunTask([&release] { while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1)); }, true);
    int runs = 0;
    controller.RunTask([&runs] { ++runs; }, true);
    EXPECT_EQ(controller.GetMessage(),
              std::make_pair(std::string("A task is running. Wait or cancel it"), int(SoundDesignerModeController::Warning)));
    release = true;
    ASSERT_TRUE(WaitForTask(controller));
    EXPECT_EQ(runs, 0);
}

TEST_F(SoundDesignerModeControllerTest, AWorkerSavesThroughTheMessageThread)
{
    StartBrowser();
    SoundDesignerModeController controller(&mManager, kKey);
    bool saved = false;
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
        bool saved = true;
        controller.RunTask([&] { saved = controller.SavePreset(MakePreset("Never Saved")); }, true);
        // The message thread does not run the posted save; cancel releases the worker.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        controller.RequestCancel();
        for (int i = 0; i < 1000 && controller.GetTaskState() != SoundDesignerModeController::Finished; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        EXPECT_EQ(controller.GetTaskState(), SoundDesignerModeController::Finished);
        EXPECT_FALSE(saved);
    }
    {
        // Closed while the save waits: the destructor joins the worker on this thread.
        SoundDesignerModeController controller(&mManager, kKey);
        controller.RunTask([&] { controller.SavePreset(MakePreset("Closed Before Save")); }, true);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The abandoned saves do nothing once the message thread gets to them.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
    EXPECT_FALSE(fs::exists(PresetPath("Never Saved")));
    EXPECT_FALSE(fs::exists(PresetPath("Closed Before Save")));
}

} // namespace KeystrandTest

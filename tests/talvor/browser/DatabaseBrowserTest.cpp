// A real instance creates the database browser over its presets root, indexes it in the
// background and loads a preset when the browser steps to it.

#include "../controller/ControllerTestSupport.h"
#include "../controller/Eventually.h"
#include "../controller/RunOnMessageThread.h"

#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/Preset/PresetData.h"
#include "jucecorvelllib/src/Preset/PresetLoader.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/UserPresets/PlaylistController.h"
#include "tests/support/TestEnvironment.h"
#include "wrapperlib/src/Preset/PresetManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

namespace
{
using namespace std::chrono_literals;
using namespace Corvell::JuceCorvellLib;
using KeystrandTest::RunOnMessageThread;
namespace fs = std::filesystem;

/** Polls until `done` holds on the message thread; database scans take longer than loads. */
bool Eventually(const std::function<bool()>& done)
{
    return KeystrandTest::Eventually(done, 20s, 5ms);
}

class DatabaseBrowser : public KeystrandTest::InitializedControllerTest
{
protected:
    void SetUp() override
    {
        KeystrandTest::SetUpControllerResources();
        // The browser's instruments come from the GUI description; a bare one names none.
        static const bool guiAdded = [] {
            KeystrandTest::AddResourcesFolder("browser-gui", [](const fs::path& folder) {
                std::ofstream(folder / (KeystrandTest::ModuleResourceName() + "_gui.xml")) << "<rootnode/>\n";
            });
            return true;
        }();
        (void) guiAdded;
        mRoot = fs::path(GetPresetsRootFolder());
        ASSERT_FALSE(mRoot.empty());
        for (const char* name : { "Bright", "Mellow", "Soft" })
        {
            PresetData preset(PresetDataId("Tests", name, "Keys", "Tester"));
            preset.mId.mInstrumentKey = 82;
            preset.mId.mVariationIndex = 0;
            preset.mParameters = { { "Volume", 0.25f } };
            const fs::path path = fs::path(BuildPresetFilePath(
                preset.mId, (mRoot / GetInstrumentFolderName(82)).string(), false));
            fs::create_directories(path.parent_path());
            ASSERT_TRUE(PresetData::WritePresetFile(path.string(), preset));
        }
        ASSERT_NO_FATAL_FAILURE(StartController());
    }

    void TearDown() override
    {
        if (mInstance)
        {
            mInstance->mController->setComponentHandler(nullptr);
            RunOnMessageThread([this] { mInstance->mComponent->terminate(); });
        }
    }

    /** The browser the instance's preset manager made, once its first scan listed the fixture's presets. */
    PresetBrowserController& ScannedBrowser()
    {
        PresetBrowserController* browser = Presets().FindPresetBrowserController();
        EXPECT_NE(browser, nullptr);
        EXPECT_TRUE(Eventually([&] {
            browser->UpdatePresetList(true, false);
            return browser->GetModel()->results.size() >= 3;
        }));
        return *browser;
    }

    Corvell::WrapperLib::PresetManager& Presets() { return *mController->GetOwnPresetManager(); }

    /** A user preset saved through the product's preset manager, where it saves. */
    std::string SaveUserPreset(const std::string& bank, const std::string& name, bool load)
    {
        PresetData info(PresetDataId(bank, name, "Keys", "Tester"));
        info.mId.mInstrumentKey = 82;
        EXPECT_TRUE(RunOnMessageThread([&] { return Presets().SavePreset(info, 0, load); }));
        const std::string path = RunOnMessageThread([&] { return Presets().GetPresetSavePath(info.mId); });
        EXPECT_TRUE(fs::exists(path)) << path;
        return path;
    }

    /** Removes it as the browser removes a preset, so the other tests list the fixture's only. */
    void DeletePreset(PresetBrowserController& browser, const std::string& path)
    {
        RunOnMessageThread([&] { return browser.DeletePreset(browser.GetModel()->GetPresetKeyFromPath(path), path); });
    }

    fs::path mRoot;
};

TEST_F(DatabaseBrowser, IndexesThePresetsRootAndLoadsThePresetSteppedTo)
{
    auto* presets = mController->GetOwnPresetManager();
    ASSERT_NE(presets, nullptr);
    PresetBrowserController* browser = presets->FindPresetBrowserController();
    ASSERT_NE(browser, nullptr);
    ASSERT_NE(browser->GetModel(), nullptr);
    EXPECT_EQ(fs::path(browser->GetDatabasePath()), mRoot / "db.db3");

    ASSERT_TRUE(Eventually([&] {
        browser->UpdatePresetList(true, false);
        return browser->GetModel()->results.size() == 3;
    }));
    std::string stepped;
    RunOnMessageThread([&] {
        EXPECT_EQ(browser->LoadNextPreset(false), 0);
        stepped = browser->GetModel()->currentPresetId.mName;
        EXPECT_EQ(browser->LoadNextPreset(false), 1);
        stepped = browser->GetModel()->currentPresetId.mName;
        browser->LoadPendingRow();
        return true;
    });
    ASSERT_FALSE(stepped.empty());
    EXPECT_TRUE(Eventually([&] { return presets->GetCurrentPresetState().mPreset.mId.mName == stepped; }))
        << "stepped to " << stepped;
    // The load came back to the browser: its row is the current one.
    EXPECT_TRUE(RunOnMessageThread([&] {
        const PresetBrowserModel& model = *browser->GetModel();
        return model.currentIndex >= 0 && model.results[static_cast<size_t>(model.currentIndex)].mName == stepped;
    }));
}

// The product saves a user preset below the instrument's folder; the browser must find that
// file's row after the load, or likes, view changes and info edits lose the loaded preset.
TEST_F(DatabaseBrowser, AUserPresetSavedAndLoadedIsTheBrowsersCurrentRow)
{
    PresetBrowserController& browser = ScannedBrowser();
    const std::string path = SaveUserPreset("Found Bank", "Found Keys", true);
    EXPECT_EQ(fs::path(path).parent_path().parent_path().parent_path().filename(), "Keystrand");
    ASSERT_EQ(RunOnMessageThread([&] { return Presets().GetCurrentPresetState().mPreset.mId.mName; }), "Found Keys");

    RunOnMessageThread([&] {
        browser.UpdatePresetList(true, false);
        browser.NotifyPresetLoaded(false);
        const PresetBrowserModel& model = *browser.GetModel();
        ASSERT_GE(model.currentIndex, 0) << "the loaded preset's row";
        EXPECT_EQ(model.results[static_cast<size_t>(model.currentIndex)].mName, "Found Keys");
        EXPECT_EQ(fs::path(model.currentPresetPath), fs::canonical(path));
        EXPECT_TRUE(browser.ToggleCurrentPresetFavorite()) << "the like reaches the loaded preset";

        browser.SetViewMode(3, false);
        EXPECT_EQ(model.currentPresetId.mName, "Found Keys");
        ASSERT_GE(model.currentIndex, 0) << "the user view keeps the loaded preset";
        EXPECT_EQ(model.results[static_cast<size_t>(model.currentIndex)].mName, "Found Keys");
        browser.SetViewMode(0, false);
    });
    DeletePreset(browser, path);
}

TEST_F(DatabaseBrowser, ABankIsCreatedRenamedAndDeletedInTheInstrumentsFolder)
{
    PresetBrowserController& browser = ScannedBrowser();
    const fs::path root = RunOnMessageThread([&] { return browser.GetModel()->GetPresetsRoot(); });
    const fs::path user = root / "Keystrand" / "User";
    fs::path created;
    ASSERT_TRUE(RunOnMessageThread([&] { return browser.CreateBank("Road Bank", created); }));
    EXPECT_EQ(created, user / "Road Bank");
    EXPECT_TRUE(fs::is_directory(user / "Road Bank"));
    const std::string path = SaveUserPreset("Road Bank", "Road Keys", false);
    EXPECT_EQ(fs::weakly_canonical(path), fs::weakly_canonical(user / "Road Bank" / "Road Keys"));

    ASSERT_TRUE(RunOnMessageThread([&] { return browser.RenameBank("Road Bank", "Road Trip"); }));
    EXPECT_FALSE(fs::exists(user / "Road Bank"));
    EXPECT_TRUE(fs::exists(user / "Road Trip" / "Road Keys")) << "the bank's preset moved with it";
    EXPECT_FALSE(fs::exists(path));

    ASSERT_TRUE(RunOnMessageThread([&] { return browser.DeleteBank("Road Trip"); }));
    EXPECT_FALSE(fs::exists(user / "Road Trip"));
    EXPECT_FALSE(fs::exists(root / "Keystrand ")) << "no folder of the display name with its blank";
}

// A playlist entry whose preset cannot load is never made current: its file went away outside
// the product, or it is there and does not read, or it needs a newer product. The entry that was
// current stays current, and the preset that plays stays the loaded one.
TEST_F(DatabaseBrowser, APlaylistEntryThatCannotLoadIsNotMadeCurrent)
{
    PresetBrowserController& browser = ScannedBrowser();
    struct Case
    {
        const char* name;
        std::function<void(const fs::path&)> spoil;
        bool asked; ///< LoadEntry answers true: the file is there, only its load can tell
    };
    const Case cases[] = {
        { "Set Gone", [](const fs::path& file) { ASSERT_TRUE(KeystrandTest::RemoveTestPath(file)) << file; }, false },
        { "Set Garbled", [](const fs::path& file) { std::ofstream(file, std::ios::binary | std::ios::trunc) << "not a preset"; },
          true },
        { "Set Newer",
          [](const fs::path& file) {
              PresetData newer;
              ASSERT_TRUE(PresetData::ReadPresetFile(file.string(), newer, 0)) << file;
              newer.mId.mInstrumentVersion = "99.0.0";
              ASSERT_TRUE(PresetData::WritePresetFile(file.string(), newer)) << file;
          },
          true },
    };
    const std::string kept = SaveUserPreset("Set Bank", "Set Opener", false);
    std::vector<std::string> saved;
    for (const Case& c : cases)
        saved.push_back(SaveUserPreset("Set Bank", c.name, false));
    auto* playlists = RunOnMessageThread([&] { return dynamic_cast<PlaylistController*>(browser.GetPlaylistController()); });
    ASSERT_NE(playlists, nullptr);
    RunOnMessageThread([&] {
        std::string name = "Spoilt Set";
        std::string error;
        ASSERT_TRUE(playlists->CreatePlaylist(name, error, false, {})) << error;
        ASSERT_TRUE(playlists->AddSong(name, "Song", error, false)) << error;
        playlists->AddPresetToSong(kept, name, "Song");
        for (const std::string& path : saved)
            playlists->AddPresetToSong(path, name, "Song");
        playlists->SelectPlaylist(name);
        ASSERT_EQ(playlists->GetEntryCount(), 2 + static_cast<int>(saved.size())) << "the song and its presets";
    });
    ASSERT_TRUE(RunOnMessageThread([&] { return playlists->LoadEntry(1, false); }));
    ASSERT_TRUE(Eventually([&] { return RunOnMessageThread([&] { return playlists->GetCurrentIndex(); }) == 1; }))
        << "an entry that loads becomes current";
    ASSERT_TRUE(Eventually([&] { return Presets().GetCurrentPresetState().mPreset.mId.mName == "Set Opener"; }));

    auto* loader = Presets().GetPresetLoader();
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const int entry = 2 + static_cast<int>(i);
        // The entry's own file: a playlist keeps a copy of each preset it holds.
        const fs::path entryFile = RunOnMessageThread([&] { return playlists->GetEntry(entry).preset.filePath; });
        ASSERT_NO_FATAL_FAILURE(c.spoil(entryFile));
        EXPECT_EQ(RunOnMessageThread([&] { return playlists->LoadEntry(entry, false); }), c.asked);
        EXPECT_EQ(RunOnMessageThread([&] { return playlists->GetCurrentIndex(); }), 1);
        // The load has ended and its result reached the message thread.
        ASSERT_TRUE(Eventually([&] {
            return !loader->IsBusy() && !loader->IsRequestInProgress() && !mController->IsPresetLoading();
        }));
        RunOnMessageThread([] { return true; });
        EXPECT_EQ(RunOnMessageThread([&] { return playlists->GetCurrentIndex(); }), 1);
        EXPECT_EQ(RunOnMessageThread([&] { return Presets().GetCurrentPresetState().mPreset.mId.mName; }), "Set Opener");
    }

    RunOnMessageThread([&] { return playlists->DeletePlaylist("Spoilt Set"); });
    DeletePreset(browser, kept);
    for (const std::string& path : saved)
        DeletePreset(browser, path);
}

} // namespace

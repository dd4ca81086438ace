// A real instance creates the database browser over its presets root, indexes it in the
// background and loads a preset when the browser steps to it.

#include "../controller/ControllerTestSupport.h"
#include "../controller/Eventually.h"
#include "../controller/RunOnMessageThread.h"

#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/Preset/PresetData.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "wrapperlib/src/Preset/PresetManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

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
                preset.mId, (mRoot / GetInstrumentDisplayName(82, true)).string(), false));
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

} // namespace

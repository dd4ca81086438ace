/*
 * Writes one organ preset to a temporary folder, lets a browser index it, and runs the validation
 * pass over its pack. The pass must report the effect order as a single guideline warning and
 * leave the file on disk as it was. The order of the set-up matters: the file must exist before
 * the preset list is updated, and the manager must hold the browser before the pack is loaded.
 */
#include "jucecorvelllib/src/debug/SoundDesignerModeController.h"

#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/debug/ValidationIssueTexts.h"
#include "tests/jucecorvelllib/debug/ValidationTestSupport.h"
#include "tests/support/TestEnvironment.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace KeystrandTest
{
using namespace Corvell::JuceCorvellLib;
namespace fs = std::filesystem;

// The validation pass of an organ pack: the effect order is checked; its repair stays in memory
// until a fix saves the preset.
TEST(GuidelineValidationPass, OrganPresetsAreCheckedAndRepairedInMemory)
{
    constexpr std::uint32_t kOrgan = 14;
    // Creates JUCE's message manager on this thread, which makes it the message thread for the
    // rest of the test.
    juce::MessageManager::getInstance();
    const fs::path root = MakeTempFolder("guideline-pass");
    IPresetManager manager;
    manager.SetPresetFolder(root.string());

    PresetData preset = CheckedPreset(kOrgan, "Fifth Slot");
    preset.mId.mPackName = "Organ Pack";
    preset.mId.mIsFactory = true;
    // Slot 0 goes to "FX 1" and slot 4 to "FX 5", so the fifth effect gets 1.0. That is the slot
    // the expected warning names.
    const std::vector<float> selectors{0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    for (std::size_t slot = 0; slot < selectors.size(); ++slot)
        preset.mParameters["FX " + std::to_string(slot + 1)] = selectors[slot];
    preset.mParameters["Overdrive On/Off"] = 1.0f;
    const fs::path path = root / GetInstrumentFolderName(kOrgan) / "Factory" / "Organ Pack" / "Fifth Slot";
    fs::create_directories(path.parent_path());
    ASSERT_TRUE(PresetData::WritePresetFile(path.string(), preset));

    auto browser = std::make_unique<PresetBrowserController>(
        (root / "db.db3").string(), &manager, std::vector<std::string>{GetInstrumentDisplayName(kOrgan, false)});
    browser->Init(false);
    // Fills in the organ's key only if Init found none, so the list update has an instrument to
    // work with.
    if (browser->GetModel()->instrumentKeys.empty())
        browser->GetModel()->instrumentKeys = {std::to_string(kOrgan)};
    browser->UpdatePresetList(true, false);
    manager.SetPresetBrowserController(std::move(browser));

    SoundDesignerModeController controller(&manager, kOrgan);
    ASSERT_TRUE(controller.LoadPack("Organ Pack"));
    // Runs in the foreground, so the findings can be read on the next line without waiting.
    controller.RunTask([&] { controller.ValidatePack(); }, false);

    const auto& guidelines = controller.mWarnings.mIssues[kIssueGuideline];
    ASSERT_EQ(guidelines.size(), 1u);
    EXPECT_EQ(guidelines[0].mDetail,
              "[" + GetInstrumentTableName(kOrgan) + "] Fifth Slot - FX 5 active will not be accessible on Patchery - "
                                                     "please reorder your fx.");
    // The same finding must not be counted as an error as well.
    EXPECT_EQ(controller.mErrors.Count(kIssueGuideline), 0u);
    EXPECT_EQ(controller.mErrors.Count(41), 0u);
    // The file is untouched until a fix saves it.
    PresetData onDisk;
    // Reads the file afresh, because the preset held by the controller may already carry the
    // repaired order.
    ASSERT_TRUE(PresetData::ReadPresetFile(path.string(), onDisk, 0));
    EXPECT_EQ(onDisk.mParameters["FX 1"], 0.0f);
}

} // namespace KeystrandTest

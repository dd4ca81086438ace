#pragma once

// Preset files of the product's instrument and of a ten-voice multi instrument (key 26),
// indexed in a real database under a temporary data root, with the controller handed to the
// preset manager as the menus find it.

#include "tests/jucecorvelllib/PresetBrowser/BrowserControllerFixture.h"
#include "tests/support/MenuLines.h"

#include "jucecorvelllib/src/widgets/presetbrowser/menus/PresetPopupMenu.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <vector>

namespace KeystrandTest
{

/** One preset file of the menu fixture. */
struct MenuPreset
{
    std::uint32_t key = 82;
    std::string bank;
    std::string name;
    bool factory = false;
    std::string type;
    std::string subtype;
    bool multi = false;
    CharacteristicsMap characteristics;
};

class PresetMenuTest : public BrowserControllerTest
{
protected:
    void SetUp() override
    {
        WriteMenuPresets({
            { 82, "Grand", "Alpha", true, "Keys", "Bells", false, { { "Styles", { "Soft", "Warm" } } } },
            { 82, "Grand", "beta", true, "Piano", "Hybrid", false, {} },
            { 82, "Shared", "Gamma", true, "Keys", "Mallets", false, { { "Styles", { "Soft" } } } },
            { 82, "Mine", "Delta", false, "Bass", "Sub Bass", false, {} },
            { 82, "Mine", "Echo", false, "Keys", "Bells", false,
              { { "Characteristics", { "Analog" } }, { "Styles", { "Warm" } } } },
            { 82, "Mine", "Foxtrot", false, "ambient", "", false, {} },
            { 26, "Voices", "Choir Set", true, "Pad", "Choir", true, {} },
            { 26, "Voices", "Solo", true, "Lead", "Solo Lead", false, {} },
        });
    }

    void WriteMenuPresets(const std::vector<MenuPreset>& presets)
    {
        for (const MenuPreset& spec : presets)
        {
            PresetData preset(PresetDataId(spec.bank, spec.name, spec.type, "Tester"));
            preset.mId.mInstrumentKey = spec.key;
            preset.mId.mVariationIndex = 0;
            preset.mId.mIsFactory = spec.factory;
            preset.mId.mType = spec.type;
            preset.mId.mSubtype = spec.subtype;
            preset.mId.mMode = spec.multi ? eMode_Multi : eMode_Single;
            preset.mId.mCharacteristics = spec.characteristics;
            preset.mParameters = { { "Volume", 0.5f } };
            const fs::path path = mRoot / GetInstrumentFolderName(spec.key) / (spec.factory ? "Factory" : "User")
                                  / spec.bank / spec.name;
            fs::create_directories(path.parent_path());
            ASSERT_TRUE(PresetData::WritePresetFile(path.string(), preset)) << path;
        }
    }

    /** Starts the controller and hands it to the manager; `Browser()` reaches it afterwards. */
    void StartMenuController()
    {
        mController = std::make_unique<PresetBrowserController>(
            (mRoot / "db.db3").string(), &mManager,
            std::vector<std::string> { GetInstrumentDisplayName(82, false), GetInstrumentDisplayName(26, false) });
        ASSERT_NE(mController->GetModel(), nullptr);
        mController->Init(false);
        if (mController->GetModel()->instrumentKeys.empty())
            mController->GetModel()->instrumentKeys = { "82" };
        mController->UpdatePresetList(true, false);
        mBrowser = mController.get();
        mManager.SetPresetBrowserController(std::move(mController));
    }

    /** The edited preset: its instrument key decides what the menus browse. */
    void EditPreset(std::uint32_t key, const std::string& name = "Edited")
    {
        PresetData preset(PresetDataId("Grand", name, "Keys"));
        preset.mId.mInstrumentKey = key;
        mManager.SetEditedPresetData(preset, key);
    }

    // The manager owns the controller once started.
    PresetBrowserModel& Model() { return *mBrowser->GetModel(); }
    Database& Db() { return Model().GetDatabase(); }

    PresetBrowserController* mBrowser = nullptr;
};

} // namespace KeystrandTest

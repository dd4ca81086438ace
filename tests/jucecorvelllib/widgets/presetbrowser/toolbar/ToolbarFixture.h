#pragma once

// A preset toolbar built from GUI XML over a real preset database (the browser fixture's banks),
// whose browser controller records the loads it is asked for instead of loading.

#include "tests/jucecorvelllib/DeclarativeUI/ModelBuilder.h"
#include "tests/jucecorvelllib/PresetBrowser/BrowserControllerFixture.h"
#include "tests/support/RunMessages.h"
#include "tests/support/ScopedMenuRunner.h"

#include "jucecorvelllib/src/DeclarativeUI/BasicUIBuilder.h"
#include "jucecorvelllib/src/DeclarativeUI/TryBuildUI.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/presetbrowser/toolbar/BrowserToolbarPreset.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace KeystrandTest
{

/** The controller of the fixture: real queries and stepping, recorded loads, and answers of
    the save and selection checks a test may fix. */
class SpyBrowserController : public PresetBrowserController
{
public:
    using PresetBrowserController::PresetBrowserController;

    struct Load
    {
        int async = 0;
        int target = 0;
        std::string path;
        int readFlags = 0;
    };

    bool LoadPresetFromPath(int async, int target, const std::string& path, int readFlags) override
    {
        loads.push_back({async, target, path, readFlags});
        return true;
    }
    bool CanSaveCurrentPreset() override { return canSave.value_or(PresetBrowserController::CanSaveCurrentPreset()); }
    bool HasNoMultiSelection() const override
    {
        return noMultiSelection.value_or(PresetBrowserController::HasNoMultiSelection());
    }

    std::vector<Load> loads;
    std::optional<bool> canSave;
    std::optional<bool> noMultiSelection;
};

/** The test builder hands its views the fixture's preset manager. */
class ToolbarTestBuilder : public Corvell::JuceCorvellLib::DeclarativeUI::BasicUIBuilder
{
public:
    ToolbarTestBuilder(SmartComponent* root, std::int32_t builderIndex) : BasicUIBuilder(root, builderIndex) {}
    IPresetManager* GetPresetManager() override { return sManager; }
    static inline IPresetManager* sManager = nullptr;
};

/** The five mandatory buttons; the name button is 120 pixels wide. */
inline std::string ToolbarButtons()
{
    return R"(<button title="Toolbar_Settings_Button" x="0" y="0" w="30" h="30"/>
      <button title="Toolbar_Preset_Previous" x="30" y="0" w="30" h="30"/>
      <button title="Toolbar_Preset_Preset" x="60" y="0" w="120" h="30" text-color="FFFFFFFF"/>
      <button title="Toolbar_Preset_Next" x="180" y="0" w="30" h="30"/>
      <button title="Toolbar_Preset_Favorite" x="210" y="0" w="30" h="30"/>)";
}

inline std::string Toolbar(const std::string& attributes = {}, const std::string& children = ToolbarButtons(),
                           const std::string& tag = "browser_toolbar_preset")
{
    return "<" + tag + R"( title="ToolbarPreset" x="0" y="0" w="300" h="30" )" + attributes + ">" + children + "</"
        + tag + ">";
}

/** The shared save popup with its required children. */
inline std::string SavePopup()
{
    std::string xml = R"(<preset-save-popup title="PresetSavePopup" x="0" y="0" w="300" h="280" hide="1">)"
                      R"(<button title="Toolbar_Save_Title" x="0" y="0" w="100" h="20"/>)";
    int y = 20;
    for (const char* box : { "Save Preset Name Editor", "Save Author Name Editor", "Save Comment Name Editor" })
        xml += std::string("<textbox title=\"") + box + "\" x=\"0\" y=\"" + std::to_string(y += 25)
            + "\" w=\"200\" h=\"20\" editable=\"1\"/>";
    for (const auto& [name, items] : { std::pair { "Save Pack Selector", "Packs" }, std::pair { "Save Type Selector", "Types" } })
        xml += std::string("<browsercombobox title=\"") + name + "\" item-type=\"" + items + "\" x=\"0\" y=\""
            + std::to_string(y += 25) + "\" w=\"200\" h=\"20\"><textbox title=\"" + name
            + " text\" x=\"0\" y=\"0\" w=\"180\" h=\"20\" editable=\"1\"/><button title=\"" + name
            + " button\" x=\"180\" y=\"0\" w=\"20\" h=\"20\"/></browsercombobox>";
    return xml + R"(<button title="Save Buttons Cancel" x="0" y="250" w="90" h="20"/>)"
                 R"(<button title="Save Buttons Ok" x="100" y="250" w="90" h="20"/></preset-save-popup>)";
}

class ToolbarTest : public BrowserControllerTest
{
protected:
    void SetUp() override
    {
        BrowserControllerTest::SetUp();
        ToolbarTestBuilder::sManager = &mManager;
    }
    void TearDown() override
    {
        mBuilder.reset();
        mRootView.DeleteAllChildren();
        ToolbarTestBuilder::sManager = nullptr;
    }

    void StartSpy()
    {
        auto controller = std::make_unique<SpyBrowserController>(
            (mRoot / "db.db3").string(), &mManager, std::vector<std::string> { GetInstrumentDisplayName(82, false) });
        controller->Init(false);
        if (controller->GetModel()->instrumentKeys.empty())
            controller->GetModel()->instrumentKeys = { "82" };
        controller->UpdatePresetList(true, false);
        mSpy = controller.get();
        mManager.SetPresetBrowserController(std::move(controller));
    }

    // The manager owns the controller once started.
    PresetBrowserModel& Model() { return *mSpy->GetModel(); }

    /** Builds `components` (and a hidden "PresetSavePopup") in a 400 x 300 view; `constants`
        goes into the view's constants section. The error text, empty when built. */
    std::string Build(const std::string& components, const std::string& constants = {}, std::int32_t index = 0,
                      bool standalone = false)
    {
        mBuilder.reset();
        mRootView.DeleteAllChildren();
        mBuilder = std::make_unique<ModelBuilder<ToolbarTestBuilder>>(&mRootView, mModel, index);
        mBuilder->GetShared().mStandalone = standalone;
        const auto path = mViewFolder / "view.xml";
        std::ofstream(path) << ("<rootnode>" + (constants.empty() ? "" : "<constants>" + constants + "</constants>")
                                + R"(<components x="0" y="0" w="400" h="300">)" + components
                                + SavePopup()
                                + "</components></rootnode>");
        const std::string error = Corvell::JuceCorvellLib::DeclarativeUI::TryBuildUI(*mBuilder, path.string()).mError;
        // Popups are closed until opened.
        for (const char* popup : { "PresetSavePopup", "PresetToolbarPopup Container" })
            if (auto* component = mBuilder->FindComponent(popup))
                component->setVisible(false);
        return error;
    }

    template <typename T = BrowserToolbarPreset>
    T* Find(const std::string& title = "ToolbarPreset")
    {
        return mBuilder ? dynamic_cast<T*>(mBuilder->FindComponent(title)) : nullptr;
    }

    /** The edited preset the toolbar shows. */
    void Edit(const std::string& name, bool factory = false, const std::string& bank = "Mine")
    {
        PresetData preset(PresetDataId(bank, name, "Keys", "Tester"));
        preset.mId.mInstrumentKey = 82;
        preset.mId.mIsFactory = factory;
        mManager.current = preset;
        mManager.SetEditedPresetData(preset, 82);
    }

    juce::ScopedJuceInitialiser_GUI mJuce;
    // mRoot is the presets root of the browser fixture; the view's own files go apart.
    fs::path mViewFolder = MakeTempFolder("toolbar-view");
    TestParameterModel mModel;
    Corvell::JuceCorvellLib::DeclarativeUI::ViewComp mRootView {"View"};
    std::unique_ptr<ModelBuilder<ToolbarTestBuilder>> mBuilder;
    SpyBrowserController* mSpy = nullptr;
};

/** Runs the action of the entry whose text is `text` (searched through the submenus) as the
    toolkit does once its menu closed; false when there is none or it is disabled. */
inline bool RunEntry(const juce::PopupMenu& menu, const std::string& text)
{
    for (juce::PopupMenu::MenuItemIterator it(menu, true); it.next();)
    {
        const juce::PopupMenu::Item& item = it.getItem();
        if (item.subMenu == nullptr && item.text.toStdString() == text)
        {
            if (!item.isEnabled || !item.action)
                return false;
            item.action();
            return true;
        }
    }
    return false;
}

} // namespace KeystrandTest

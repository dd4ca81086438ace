/*
 * Surrounds the preset browser panel with collaborators that write down what they are asked, and
 * ties them together in one fixture. The recording controller notes a call as a line of text and
 * then, for nearly all of them, runs the real operation. The preset manager notes each load and
 * tells the controller at once whether the file exists. The builder hands that manager to the
 * widgets and supplies the test filter panel for its own tag. A test builds the panel first, then
 * acts on it and takes the recorded calls, which empties the record.
 */
#pragma once

// A "presetbrowser" panel built from GUI XML over a real preset database, with a browser
// controller and a preset manager that record what the panel asks of them.

#include "jucecorvelllib/src/DeclarativeUI/BasicUIBuilder.h"
#include "jucecorvelllib/src/DeclarativeUI/TryBuildUI.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/PresetBrowser/ScreenReaderAnnouncer.h"
#include "jucecorvelllib/src/PresetBrowser/FilterListView.h"
#include "jucecorvelllib/src/widgets/presetbrowser/PresetBrowser.h"

#include "tests/jucecorvelllib/DeclarativeUI/ModelBuilder.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace KeystrandTest
{

using namespace Corvell::JuceCorvellLib;
namespace fs = std::filesystem;

/** A filter panel of the panel's XML ("test-filter-panel"): a component that shows nothing. */
class TestFilterPanel : public DeclarativeUI::SmartComponent, public FilterListView
{
public:
    explicit TestFilterPanel(const std::string& name) : SmartComponent(name) {}

    // Keeps the names alone; the other two arguments are dropped.
    void SetEntries(const std::vector<std::string>& names, std::int32_t, bool) override { entries = names; }
    void RebuildEntries() override {}
    void RefreshEntry(std::int32_t) override {}
    void HighlightEntry(std::int32_t, std::int32_t) override {}
    void ScrollToEntry(std::int32_t) override {}
    // The name "Pad" gives "images/Pad.png", whatever the flag says.
    std::string GetEntryImage(const std::string& name, bool) override { return "images/" + name + ".png"; }
    void SetMode(bool) override {}
    void OpenOrClose(bool) override {}
    void SetVisible(bool) override {}
    bool IsEnabledOnScreen() const override { return true; }
    std::string GetComponentName() const override { return getName().toStdString(); }
    void RemoveFromParent() override {}
    std::string GetImageFolder() const override { return {}; }
    // The pointer is only stored for a test to look at. The panel does not own the controller,
    // never calls it and does not register with it.
    void SetFilterController(SmartFilledController* controller) override { filter = controller; }

    std::vector<std::string> entries;
    SmartFilledController* filter = nullptr;
};

/** Records the controller operations the panel drives, then runs them. */
class RecordingBrowserController : public PresetBrowserController
{
public:
    using PresetBrowserController::PresetBrowserController;

    void SetViewMode(int mode, bool clear) override
    {
        // SetViewMode(2, true) is noted as "SetViewMode 2 1". The note is made before the base
        // runs, so a recorded method that the base calls in turn is listed after this one.
        Add("SetViewMode " + std::to_string(mode) + " " + std::to_string(clear ? 1 : 0));
        PresetBrowserController::SetViewMode(mode, clear);
    }
    bool LoadPresetFromIndex(int row) override
    {
        // The row is noted even when the load then fails; the result goes to the caller and not
        // into the text.
        Add("LoadPresetFromIndex " + std::to_string(row));
        return PresetBrowserController::LoadPresetFromIndex(row);
    }
    void UpdatePresetList(bool refilter, bool reselect) override
    {
        Add("UpdatePresetList " + std::to_string(refilter ? 1 : 0) + " " + std::to_string(reselect ? 1 : 0));
        PresetBrowserController::UpdatePresetList(refilter, reselect);
    }
    void ClearAllFilters(bool withSoundBanks) override
    {
        Add("ClearAllFilters " + std::to_string(withSoundBanks ? 1 : 0));
        PresetBrowserController::ClearAllFilters(withSoundBanks);
    }
    bool SetFavorite(const std::string& key, bool liked, bool notify, std::int32_t row, bool update) override
    {
        // The fields are the key, liked, notify, the row and update, as in "SetFavorite k 1 0 3 1"
        // for a liked key "k" in row 3.
        Add("SetFavorite " + key + " " + std::to_string(liked ? 1 : 0) + " " + std::to_string(notify ? 1 : 0) + " "
            + std::to_string(row) + " " + std::to_string(update ? 1 : 0));
        return PresetBrowserController::SetFavorite(key, liked, notify, row, update);
    }
    void UpdateSmartFilledMatchingNames() override
    {
        Add("UpdateSmartFilledMatchingNames");
        PresetBrowserController::UpdateSmartFilledMatchingNames();
    }
    void UpdateSmartFilledControllers(bool refilter) override
    {
        Add("UpdateSmartFilledControllers " + std::to_string(refilter ? 1 : 0));
        PresetBrowserController::UpdateSmartFilledControllers(refilter);
    }
    void ApplyFilterListVisibility() override
    {
        Add("ApplyFilterListVisibility");
        PresetBrowserController::ApplyFilterListVisibility();
    }
    /** Rows of another instrument than `availableInstrument` are unavailable (0: none is). */
    bool IsRowAvailable(const BrowserPresetRecord& row) const override
    {
        return availableInstrument == 0 || row.mInstrumentKey == availableInstrument;
    }
    void OnUnavailablePresetClicked(std::int32_t row) override
    {
        // The base is not called here, unlike in the other recording overrides: the note is the
        // whole effect.
        Add("OnUnavailablePresetClicked " + std::to_string(row));
    }

    // Read at each query, so a test can change it after the panel is built. With 82, a row whose
    // instrument key is 82 is available and one with 83 is not.
    std::uint32_t availableInstrument = 0;

    std::vector<std::string> Take()
    {
        auto taken = std::move(calls);
        // A moved-from vector has no promised content, so it is emptied explicitly before the next
        // recording.
        calls.clear();
        return taken;
    }
    /** The recorded calls that start with `prefix`, taken. */
    std::vector<std::string> Take(const std::string& prefix)
    {
        // Calls that do not match are lost as well: a second Take with another prefix finds only
        // what was recorded in between.
        std::vector<std::string> kept;
        // The search is tied to position 0, so the prefix must open the line. "UpdateSmartFilled"
        // keeps both the matching names and the controllers calls.
        for (const std::string& call : Take())
            if (call.rfind(prefix, 0) == 0)
                kept.push_back(call);
        return kept;
    }

private:
    void Add(std::string call) { calls.push_back(std::move(call)); }
    std::vector<std::string> calls;
};

/** The preset manager: preferences in a map, the calls the panel makes recorded. */
class PanelPresetManager : public IPresetManager
{
public:
    bool RequestPresetLoad(const PresetLoadRequest& request) override
    {
        // Noted before the file is looked for, so a path that does not exist is listed too.
        loads.push_back(request.mPath);
        // As the product's loaders tell the browser: a file that is there loads.
        if (PresetBrowserController* browser = FindPresetBrowserController())
            browser->OnPresetLoadResult(request.mPath, std::filesystem::exists(request.mPath));
        // The request counts as accepted even for a missing file; the failure shows only in the
        // result reported above, which arrives before this method returns.
        return true;
    }
    // Hands out a copy of what the test has put in. A load request does not change it here.
    SPresetState GetCurrentPresetState() const override { return state; }
    bool GetPreferenceValue(const std::string& name, float& value, std::int32_t index) override
    {
        (void) index;
        // The index is ignored, so a value written for one slot is found for every slot. An
        // unknown name leaves the caller's value as it was.
        const auto found = preferences.find(name);
        if (found == preferences.end())
            return false;
        value = found->second;
        return true;
    }
    void SetPreferenceValue(const std::string& name, float value, bool saveNow, std::int32_t index) override
    {
        // The map keeps the exact value, while the text cuts it to an integer: 0.5 is stored as
        // 0.5 but noted as "=0". Writing 1 to "A" at once in slot 2 gives "A=1 now slot 2".
        preferences[name] = value;
        writes.push_back(name + "=" + std::to_string(static_cast<int>(value)) + (saveNow ? " now" : "") + " slot "
                         + std::to_string(index));
    }
    void SetBrowserParameter(float value) override { browseValues.push_back(value); }
    void SelectMidiControllerByName(const std::string& name) override { midiControllers.push_back(name); }

    SPresetState state;
    std::map<std::string, float> preferences;
    std::vector<std::string> writes;
    std::vector<std::string> loads;
    std::vector<float> browseValues;
    std::vector<std::string> midiControllers;
};

/** The builder over the preset manager; it also creates "test-filter-panel". */
class PanelBuilder : public ModelBuilder<DeclarativeUI::BasicUIBuilder>
{
public:
    // The builder owns neither the root nor the manager; both must outlive it.
    PanelBuilder(SmartComponent* root, TestParameterModel& model, IPresetManager* presets)
        : ModelBuilder(root, model), mPresets(presets)
    {
    }
    IPresetManager* GetPresetManager() override { return mPresets; }
    std::unique_ptr<SmartComponent> CreateProductComponent(const XmlNode& element, const std::string& title,
                                                           bool& buildChildren) override
    {
        // The name is compared by its given length and does not rely on a terminating null.
        if (std::string_view(element.name(), element.name_size()) == "test-filter-panel")
            return std::make_unique<TestFilterPanel>(title);
        return ModelBuilder::CreateProductComponent(element, title, buildChildren);
    }

private:
    IPresetManager* mPresets;
};

/** Records announcements. */
class RecordingAnnouncer : public IScreenReaderAnnouncer
{
public:
    void Announce(const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

/** The parts of a panel's XML; a test leaves out what it checks is optional or required. */
enum PanelPart : unsigned
{
    kResultList = 1u << 0,
    kHeader = 1u << 1,
    kPacksPanel = 1u << 2,
    kTypesPanel = 1u << 3,
    kHomeButton = 1u << 4,
    kBanksButton = 1u << 5,
    kSearchBar = 1u << 6,
    kFilterButtons = 1u << 7,
    kTabButtons = 1u << 8,
    kTagTitle = 1u << 9,
    kMessagePopup = 1u << 10,
    kFilterPanels = 1u << 11,
    // The bits add up to 1 + 4 + 8 + 1024 = 1037.
    kRequired = kResultList | kPacksPanel | kTypesPanel | kMessagePopup,
    // Twelve parts fill bits 0 to 11, so this is 4096 - 1 = 4095. A part added at bit 12 needs the
    // shift raised to 13.
    kAll = (1u << 12) - 1,
};

/** The panel's XML with the parts asked for. */
std::string PanelXml(unsigned parts);

/** Factory banks "Grand" and "Shared", user bank "Mine", three presets each; the controller
    over them, its list filled; a panel built from PanelXml. */
class PresetBrowserPanelTest : public testing::Test
{
protected:
    PresetBrowserPanelTest();
    ~PresetBrowserPanelTest() override;

    /** Builds the panel; the view's error text (empty when built). */
    std::string Build(unsigned parts = kAll);
    // Takes the elements of a view as they stand, without the enclosing root. Each call replaces
    // the earlier view, so pointers to its widgets are dead afterwards.
    std::string BuildXml(const std::string& components);

    // Throws when no panel has been built.
    PresetBrowser& Panel();
    RecordingBrowserController& Controller() { return *mController; }
    PresetBrowserModel& Model() { return *mController->GetModel(); }
    template <typename T>
    T* Find(const std::string& name)
    {
        // Null has two meanings: no component of that name, or one of another type.
        return dynamic_cast<T*>(mRoot.FindChildComponent(name, true));
    }
    // The row of the preset with that name, or -1.
    std::int32_t RowOf(const std::string& name) const;
    fs::path PresetPath(const std::string& bank, const std::string& name, bool factory) const;
    /** Makes the preset manager's current preset the one at that row. */
    void MakeCurrent(std::int32_t row);

    // Members are destroyed in reverse order, so JUCE must stay ahead of every component and the
    // manager ahead of the view and the builder that use it.
    juce::ScopedJuceInitialiser_GUI mJuce;
    fs::path mFolder = MakeTempFolder("preset-browser-panel");
    PanelPresetManager mManager;
    // Not owned: the manager holds the controller.
    RecordingBrowserController* mController = nullptr;
    RecordingAnnouncer mAnnouncer;
    TestParameterModel mModel;
    DeclarativeUI::ViewComp mRoot { "View" };
    std::unique_ptr<PanelBuilder> mBuilder;
};

} // namespace KeystrandTest

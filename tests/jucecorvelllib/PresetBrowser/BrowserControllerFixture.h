/*
 * Gives browser tests a controller that runs against preset files and a database in a temporary
 * folder, with recorders standing in for its collaborators. SetUp only writes the files; a test
 * calls StartController itself, which builds the controller, connects the manager to it, and fills
 * the result list that RowOf searches. A load request travels from the controller to the manager
 * and straight back as a load result, on the same call stack. The recorders append their calls to
 * plain vectors and counters, and answer queries from fields a test sets beforehand.
 * StartController hands neither view to the controller.
 */
#pragma once

// A presets root of real preset files (factory and user banks of the product's instrument),
// indexed by a database browser controller, with a preset manager and views that record what
// the controller asks of them.

#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"

#include "tests/jucecorvelllib/PresetBrowser/RequiredFilterPanels.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace KeystrandTest
{
using namespace Corvell::JuceCorvellLib;
namespace fs = std::filesystem;

class RecordingPresetManager : public IPresetManager
{
public:
    bool RequestPresetLoad(const PresetLoadRequest& request) override
    {
        // Throws before the request is recorded, so a failed load leaves `requests` unchanged and
        // sends no load result.
        if (throwOnLoad)
            throw std::runtime_error("load failed");
        // Recorded before the answer goes out, so code reached from OnPresetLoadResult already
        // sees this request. The answer arrives before RequestPresetLoad returns.
        requests.push_back(request);
        // As the product's loaders tell the browser: a file that is there loads.
        if (PresetBrowserController* browser = answering != nullptr ? answering : FindPresetBrowserController())
            browser->OnPresetLoadResult(request.mPath, fs::exists(request.mPath));
        // True even for a missing file: the failure is reported through the second argument of
        // OnPresetLoadResult, not through this return value.
        return true;
    }
    /** The browser the loads are answered to when the manager owns none. */
    PresetBrowserController* answering = nullptr;

    SPresetState GetCurrentPresetState() const override
    {
        // Only the preset is filled in, from the `current` a test has set; the rest of the state
        // keeps its defaults.
        SPresetState state;
        state.mPreset = current;
        return state;
    }
    bool IsSoundDesignMode() override { return soundDesign; }
    bool IsPatchery() const override { return patchery; }
    bool IsPresetInfoEdited() const override { return infoEdited; }
    void OnListLoadStarting(std::int32_t target) override { listLoads.push_back(target); }
    void SetCurrentPresetFavorite(bool favorite) override { likedNotifications.push_back(favorite); }
    bool SavePreset(const PresetData& info, std::int32_t part, bool) override
    {
        // Nothing reaches the disk. The same index in `saved` and `savedParts` belongs to one
        // call, so the two must be appended together.
        saved.push_back(info);
        savedParts.push_back(part);
        return true;
    }

    IOutputHWManager* GetOutputHWManager() override { return hardware; }
    IUndoSystem* GetUndoSystem() override { return undo; }
    void SetPresetLoadingState(bool loading, uint32_t part) override
    {
        // Kept as text so one comparison checks state and part together: (true, 2) gives "on 2",
        // (false, 0) gives "off 0".
        loadingStates.push_back((loading ? "on " : "off ") + std::to_string(part));
    }
    void OnPlaylistEntryLoading(bool flag) override { entryLoadings.push_back(flag); }
    void SetPlaylistEntryParameter(float entryIndex) override { entryParameters.push_back(entryIndex); }

    PresetData current;
    IOutputHWManager* hardware = nullptr;
    IUndoSystem* undo = nullptr;
    std::vector<std::string> loadingStates;
    std::vector<bool> entryLoadings;
    std::vector<float> entryParameters;
    bool soundDesign = false;
    /** Answers as the sibling multi-instrument product. */
    bool patchery = false;
    bool infoEdited = false;
    bool throwOnLoad = false;
    std::vector<PresetLoadRequest> requests;
    std::vector<std::int32_t> listLoads;
    std::vector<bool> likedNotifications;
    std::vector<PresetData> saved;
    std::vector<std::int32_t> savedParts;
};

class RecordingBrowserView : public IPresetBrowserView
{
public:
    void UpdateResultCount(std::int32_t row, bool) override { counts.push_back(row); }
    void SelectResultRow(std::int32_t row, bool) override { selections.push_back(row); }
    // Clearing goes into the same list as selecting, as row -1, so the order of both is kept:
    // selecting row 4 and then clearing leaves { 4, -1 }.
    void ClearResultSelection(bool) override { selections.push_back(-1); }
    // The parameter `selected` hides the member of that name here; what is recorded is the
    // argument, not the rows GetSelectedRows returns.
    void SetResultsText(std::int32_t selected, std::int32_t count) override { texts.emplace_back(selected, count); }
    void ScrollToRow(std::int32_t) override {}
    std::vector<std::int32_t> GetSelectedRows() const override { return selected; }
    void SetRowLiked(std::int32_t row, bool liked) override { likedRows.emplace_back(row, liked); }
    void RebuildResultRows() override { ++rebuilds; }
    void SetSearchText(const std::string& text) override { searchTexts.push_back(text); }
    void ShowSearchAndFiltersPanel() override { ++searchPanelShown; }
    void ShowCurrentPreset() override { ++currentShown; }
    void RefreshPresetDisplay() override { ++displayRefreshes; }
    bool IsBrowsePanelShowing() const override { return browsePanelShowing; }
    bool IsHomePanelShowing() const override { return false; }
    void RefreshBrowsePanel() override {}
    void ShowBrowsePosition(std::int32_t row, float remainder) override { positions.emplace_back(row, remainder); }
    bool IsShowingOnScreen() const override { return showing; }
    void OpenLibraryPage() override { ++libraryPages; }
    void OpenExplorePage() override { ++explorePages; }
    FilterListView* FindFilterPanel(const std::string& componentName) override
    {
        return requiredPanels.Find(componentName);
    }

    RequiredFilterPanels requiredPanels;
    // Input rather than a record: the rows GetSelectedRows reports, set by the test. `showing` and
    // `browsePanelShowing` work the same way.
    std::vector<std::int32_t> selected;
    std::vector<std::int32_t> counts;
    std::vector<std::int32_t> selections;
    std::vector<std::pair<std::int32_t, std::int32_t>> texts;
    std::vector<std::pair<std::int32_t, bool>> likedRows;
    std::vector<std::pair<std::int32_t, float>> positions;
    int rebuilds = 0;
    int currentShown = 0;
    std::vector<std::string> searchTexts;
    int searchPanelShown = 0;
    int displayRefreshes = 0;
    bool showing = false;
    int libraryPages = 0;
    bool browsePanelShowing = false;
    int explorePages = 0;
};

class RecordingToolbarView : public IBrowserToolbarView
{
public:
    void Refresh() override { ++refreshes; }
    bool IsPopupShown() const override { return false; }
    void ShowLiked(bool liked) override { liked_.push_back(liked); }
    void ShowSaveAsPopup(const PresetDataId& target, std::int32_t part) override
    {
        // Targets and parts are appended in step, so equal indexes describe one popup.
        saveAsTargets.push_back(target);
        saveAsParts.push_back(part);
    }
    int refreshes = 0;
    std::vector<bool> liked_;
    std::vector<PresetDataId> saveAsTargets;
    std::vector<std::int32_t> saveAsParts;
};

/** One preset file of the generated root. */
struct GeneratedPreset
{
    std::string bank;
    std::string name;
    bool factory = false;
};

/** Factory banks "Grand" and "Shared", user banks "Mine" and "Shared" (the same name as a
    factory bank), three presets in each. */
inline std::vector<GeneratedPreset> DefaultPresets()
{
    // Four banks of three make twelve presets, named like "F Grand 0" or "U Shared 2". The F or U
    // prefix keeps names unique although "Shared" occurs twice, so RowOf can tell the factory
    // preset from the user one.
    std::vector<GeneratedPreset> presets;
    for (const auto& [bank, factory] : std::vector<std::pair<std::string, bool>> {
             { "Grand", true }, { "Shared", true }, { "Mine", false }, { "Shared", false } })
        for (int i = 0; i < 3; ++i)
            presets.push_back({ bank, (factory ? "F " : "U ") + bank + " " + std::to_string(i), factory });
    return presets;
}

class BrowserControllerTest : public ::testing::Test
{
protected:
    // Does not start the controller, so a test or derived fixture can still add files or change
    // the environment first.
    void SetUp() override { WritePresets(DefaultPresets()); }

    static std::string InstrumentFolderName() { return GetInstrumentFolderName(82); }
    fs::path InstrumentFolder() const { return mRoot / InstrumentFolderName(); }
    fs::path PresetPath(const std::string& bank, const std::string& name, bool factory) const
    {
        // Preset files have no extension; the preset name is the file name, as in "Factory/Grand/F
        // Grand 0" below the instrument folder.
        return InstrumentFolder() / (factory ? "Factory" : "User") / bank / name;
    }

    PresetData MakePreset(const GeneratedPreset& generated) const
    {
        PresetData preset(PresetDataId(generated.bank, generated.name, "Keys", "Tester"));
        // The same key as in InstrumentFolderName and StartController. They have to agree, or the
        // files would lie in one instrument's folder and claim another.
        preset.mId.mInstrumentKey = 82;
        preset.mId.mVariationIndex = 0;
        preset.mId.mIsFactory = generated.factory;
        preset.mParameters = { { "Volume", 0.5f } };
        return preset;
    }

    void WritePresets(const std::vector<GeneratedPreset>& presets)
    {
        for (const GeneratedPreset& generated : presets)
        {
            PresetData preset = MakePreset(generated);
            const fs::path path = PresetPath(generated.bank, generated.name, generated.factory);
            fs::create_directories(path.parent_path());
            // The assertion leaves just this helper, at the first file that fails. Called from
            // SetUp, the fatal failure also keeps the test body from running.
            ASSERT_TRUE(PresetData::WritePresetFile(path.string(), preset)) << path;
        }
    }

    /** The controller over the root, populated on the calling thread, its list filled. */
    void StartController()
    {
        // The database lies in the presets root itself, beside the instrument folder.
        mController = std::make_unique<PresetBrowserController>((mRoot / "db.db3").string(), &mManager,
                                                                std::vector<std::string> { GetInstrumentDisplayName(82, false) });
        // The lines below dereference the model. A caller that goes on using the controller should
        // wrap this method in ASSERT_NO_FATAL_FAILURE, since the assertion does not stop the
        // caller.
        ASSERT_NE(mController->GetModel(), nullptr);
        // Set before Init, so a load requested from then on is answered to this controller.
        mManager.answering = mController.get();
        mController->Init(false);
        // A fallback for when Init leaves no instrument chosen; it has to come before the list is
        // filled below.
        if (mController->GetModel()->instrumentKeys.empty())
            mController->GetModel()->instrumentKeys = { "82" };
        mController->UpdatePresetList(true, false);
    }

    // Dereferences the controller unchecked, so this and the helpers built on it (Db, Count,
    // RowOf, KeyOf) need StartController to have run.
    PresetBrowserModel& Model() { return *mController->GetModel(); }
    Database& Db() { return Model().GetDatabase(); }
    int Count(const std::string& sql, const DatabaseValues& values = {}) { return Db().QueryInt(sql, values); }

    // Row of the first result with this name in the list as last filled, or -1 if there is none.
    std::int32_t RowOf(const std::string& name)
    {
        for (size_t i = 0; i < Model().results.size(); ++i)
            if (Model().results[i].mName == name)
                return static_cast<std::int32_t>(i);
        return -1;
    }

    std::string KeyOf(const fs::path& path) { return Model().GetPresetKeyFromPath(path.string()); }

    // Created with the fixture object, before SetUp. A derived fixture may point it elsewhere, but
    // must do so before the base SetUp writes the files.
    fs::path mRoot = MakeTempFolder("browser-root");
    RecordingPresetManager mManager;
    RecordingBrowserView mView;
    RecordingToolbarView mToolbar;
    // Declared last and so destroyed first, while the manager it holds a pointer to still exists.
    std::unique_ptr<PresetBrowserController> mController;
};

} // namespace KeystrandTest

#pragma once

/** One controller screen tree with everything that lives as long as it: the root component
    (which owns the components), the registry of its names and actions, and the two faces
    between the tree and the hardware controller manager. Towards the manager it is the browser
    root (IHWBrowserRoot); towards the tree's components it stands for the manager
    (IControllerTreeHost), so the browser the description creates registers here.
    @code
    auto tree = std::make_unique<SysexScreenTree>("Marvox mk3", manager, controller);
    if (tree->Build(path) && tree->HasBrowser())
        manager.SetBrowserRoot(tree.get());
    @endcode
    Destruction forgets the names and destroys the actions first, then the components: no
    entry ever points into a destroyed tree. Message thread only. */

#include "wrapperlib/src/Midi/Controllers/IControllerTreeHost.h"
#include "wrapperlib/src/Midi/Controllers/SysexComponent.h"
#include "wrapperlib/src/Midi/Controllers/SysexShared.h"
#include "wrapperlib/src/Midi/IHWBrowserRoot.h"

#include <memory>
#include <string>

namespace Corvell::WrapperLib
{

class BaseController;
class ControllerParamHost;
class OutputHWManager;

class SysexScreenTree : public IHWBrowserRoot, public IControllerTreeHost
{
public:
    /** The root component is named `name`. Neither argument is owned. */
    SysexScreenTree(const std::string& name, OutputHWManager& manager, BaseController* controller);
    ~SysexScreenTree() override;

    SysexScreenTree(const SysexScreenTree&) = delete;
    SysexScreenTree& operator=(const SysexScreenTree&) = delete;

    /** Builds the tree from the screen description file; false (logged) on any failure. */
    bool Build(const std::string& path);
    bool HasBrowser() const noexcept { return mBrowser != nullptr; }

    const std::string& GetName() const noexcept { return mRoot->GetName(); }
    SysexComponent& GetRoot() const noexcept { return *mRoot; }
    SysexShared& GetShared() noexcept { return mShared; }

    // IHWBrowserRoot
    bool HandleControllerEvent(const HWControllerEvent& event) override;
    bool AcceptsBrowserState(const JuceCorvellLib::PresetState& state) override;
    void OnPresetBrowserState(const JuceCorvellLib::PresetData& preset) override;
    void ShowPresetBrowsing() override;
    void ShowBrowserEntry(const JuceCorvellLib::HWBrowserEntry& entry) override;
    void SetLikedIndicator(bool liked) override;
    void SetControlledPart(int part) override;
    void SetPartIndicator(int part) override;
    void ShowPartInsertion(const std::string& title) override;
    void Display(bool refresh) override;

    // IControllerTreeHost
    void SetMidiControllerBrowser(MidiControllerBrowser* browser) override { mBrowser = browser; }
    MidiControllerBrowser* GetMidiControllerBrowser() const override { return mBrowser; }
    void BrowsePresetStep(std::int32_t delta, bool load) override { Host().BrowsePresetStep(delta, load); }
    void SetFilterCategory(std::int32_t category) override { Host().SetFilterCategory(category); }
    bool GetBrowserHardwareMode(std::int32_t slot) override { return Host().GetBrowserHardwareMode(slot); }
    void SelectControlledSlot(std::int32_t slot) override { Host().SelectControlledSlot(slot); }
    void RemoveSlotOnCurrentPreset(std::int32_t slot) override { Host().RemoveSlotOnCurrentPreset(slot); }
    void ValidatePreset(bool pressed) override { Host().ValidatePreset(pressed); }
    void RefreshPresetDisplay(bool reselect) override { Host().RefreshPresetDisplay(reselect); }
    void SendSoftConnect(bool active) override { Host().SendSoftConnect(active); }
    bool IsBrowsedDifferentFromLoaded() const override { return Host().IsBrowsedDifferentFromLoaded(); }
    bool IsSnapshotLiked() const override { return Host().IsSnapshotLiked(); }
    bool HasPresetBrowser() const override { return Host().HasPresetBrowser(); }
    void SetLikedOnlyFilter(bool on) override { Host().SetLikedOnlyFilter(on); }
    void SetLoadedPresetFavorite(bool liked) override { Host().SetLoadedPresetFavorite(liked); }
    std::int32_t GetPartInsertionTarget() const override { return Host().GetPartInsertionTarget(); }
    void ToggleHighlightedLike(bool flag) override { Host().ToggleHighlightedLike(flag); }
    std::optional<std::size_t> GetHardwareDisplayCapacity() const override { return Host().GetHardwareDisplayCapacity(); }
    void SetHardwareDisplay(const ParamValue& value) override { Host().SetHardwareDisplay(value); }
    std::string GetCurrentPresetName() const override { return Host().GetCurrentPresetName(); }
    bool HasSecondPart() const override { return Host().HasSecondPart(); }
    float GetMapControllerTab() const override { return Host().GetMapControllerTab(); }
    bool IsPresetMulti() const override { return Host().IsPresetMulti(); }
    void SetFilterBrowsing(bool on) override { Host().SetFilterBrowsing(on); }
    void RefreshCurrentPreset() override { Host().RefreshCurrentPreset(); }
    void SelectFirstSlot() override { Host().SelectFirstSlot(); }
    void SyncPresetModified() override { Host().SyncPresetModified(); }
    void UpdateBrowserState() override { Host().UpdateBrowserState(); }
    void RefreshBrowser(std::int32_t slot) override { Host().RefreshBrowser(slot); }
    bool HasController() const override { return Host().HasController(); }
    bool IsMX3Connected() const override { return Host().IsMX3Connected(); }
    void SetSplitShortcut(bool pressed) override { Host().SetSplitShortcut(pressed); }
    void SetPartShortcut(std::optional<std::int32_t> part, bool held) override { Host().SetPartShortcut(part, held); }
    std::vector<std::string> GetPlaylistNames() const override { return Host().GetPlaylistNames(); }
    void SetActivePlaylist(std::int32_t index) override { Host().SetActivePlaylist(index); }
    JuceCorvellLib::PresetDataId GetShownPresetRecord() const override { return Host().GetShownPresetRecord(); }
    std::optional<JuceCorvellLib::PresetDataId> GetLoadedPresetRecord() const override
    {
        return Host().GetLoadedPresetRecord();
    }
    bool IsPresetModified() const override { return Host().IsPresetModified(); }
    std::string GetHighlightedPresetName() const override { return Host().GetHighlightedPresetName(); }
    std::int32_t GetBrowsedPart() const override { return Host().GetBrowsedPart(); }
    std::vector<std::string> GetFilterValues(std::int32_t mode, const std::string& type) const override
    {
        return Host().GetFilterValues(mode, type);
    }
    std::uint32_t GetInstrumentKey(const std::string& name) const override { return Host().GetInstrumentKey(name); }
    void BrowseFilter(std::int32_t steps, float value) override { Host().BrowseFilter(steps, value); }
    void ValidateFilter(bool pressed) override { Host().ValidateFilter(pressed); }
    bool BackFromFilters(std::int32_t value) override { return Host().BackFromFilters(value); }

private:
    /** The title of the browser's list of filter categories. */
    static constexpr const char* kCategoryListTitle = "Root";

    /** The manager, as the components see it. */
    IControllerTreeHost& Host() const noexcept;

    OutputHWManager& mManager;
    BaseController* mController;
    MidiControllerBrowser* mBrowser = nullptr;
    // Outlives the components bound to parameters through it.
    std::unique_ptr<ControllerParamHost> mParamHost;
    // Declared before the registry, so that it is built first; torn down after it.
    std::unique_ptr<SysexComponent> mRoot;
    SysexShared mShared;
};

} // namespace Corvell::WrapperLib

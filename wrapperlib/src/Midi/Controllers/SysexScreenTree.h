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
    void Display(bool refresh) override;

    // IControllerTreeHost
    void SetMidiControllerBrowser(MidiControllerBrowser* browser) override { mBrowser = browser; }
    MidiControllerBrowser* GetMidiControllerBrowser() const override { return mBrowser; }
    void BrowsePresetStep(std::int32_t delta, bool load) override;
    void SetFilterCategory(std::int32_t category) override;
    bool GetBrowserHardwareMode(std::int32_t slot) override;
    void SelectControlledSlot(std::int32_t slot) override;
    void RemoveSlotOnCurrentPreset(std::int32_t slot) override;
    void ValidatePreset(bool pressed) override;
    void RefreshPresetDisplay(bool reselect) override;
    void SendSoftConnect(bool active) override;
    bool IsBrowsedDifferentFromLoaded() const override;
    bool IsSnapshotLiked() const override;
    bool HasPresetBrowser() const override;
    void SetLikedOnlyFilter(bool on) override;
    void SetLoadedPresetFavorite(bool liked) override;
    std::int32_t GetPartInsertionTarget() const override;
    void ToggleHighlightedLike(bool flag) override;
    std::optional<std::size_t> GetHardwareDisplayCapacity() const override;
    void SetHardwareDisplay(const ParamValue& value) override;
    std::string GetCurrentPresetName() const override;
    bool HasSecondPart() const override;
    float GetMapControllerTab() const override;
    void SetFilterBrowsing(bool on) override;
    bool HasController() const override { return mController != nullptr; }
    bool IsMX3Connected() const override;

private:
    /** Logs, once per operation name, a request the manager does not serve. */
    void NoteUnserved(const char* operation) const;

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

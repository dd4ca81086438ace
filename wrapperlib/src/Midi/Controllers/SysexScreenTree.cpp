#include "wrapperlib/src/Midi/Controllers/SysexScreenTree.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "wrapperlib/src/Midi/ControllerFrameWriters.h"
#include "wrapperlib/src/Midi/Controllers/ControllerParamHost.h"
#include "wrapperlib/src/Midi/Controllers/MidiControllerBrowser.h"
#include "wrapperlib/src/Midi/Controllers/SysexUIBuilder.h"
#include "wrapperlib/src/Midi/OutputHWManager.h"
#include "wrapperlib/src/VST3/BaseController.h"

#include <set>
#include <string_view>

namespace Corvell::WrapperLib
{

SysexScreenTree::SysexScreenTree(const std::string& name, OutputHWManager& manager, BaseController* controller)
    : mManager(manager),
      mController(controller),
      mRoot(std::make_unique<SysexComponent>(name)),
      mShared(this, controller, mRoot.get())
{
    mRoot->SetConstantStore(&mShared);
    if (controller != nullptr)
    {
        mParamHost = std::make_unique<ControllerParamHost>(*controller);
        mShared.SetParamHost(mParamHost.get());
    }
}

SysexScreenTree::~SysexScreenTree()
{
    // Names and actions first: the actions follow the components' signals and read them.
    mShared.Clear();
    // The browser unregisters from this object as it goes, so the members are still whole.
    mRoot.reset();
}

bool SysexScreenTree::Build(const std::string& path)
{
    return SysexUIBuilder::BuildSysexBrowserFromFile(mShared, path);
}

//==============================================================================
// IHWBrowserRoot

bool SysexScreenTree::HandleControllerEvent(const HWControllerEvent& event)
{
    return mRoot->DispatchEvent(event);
}

bool SysexScreenTree::AcceptsBrowserState(const JuceCorvellLib::PresetState& state)
{
    return mBrowser == nullptr || mBrowser->AcceptsBrowserState(state.mPreset.mId);
}

void SysexScreenTree::OnPresetBrowserState(const JuceCorvellLib::PresetData& preset)
{
    if (mBrowser != nullptr)
        mBrowser->OnPresetBrowserState(preset.mId);
}

void SysexScreenTree::ShowPresetBrowsing()
{
    if (mBrowser != nullptr)
        mBrowser->ShowPresetBrowsing();
}

// The screens follow the browser state and its signals; entries and the liked mark of the
// plain display have no screen of their own.
void SysexScreenTree::ShowBrowserEntry(const JuceCorvellLib::HWBrowserEntry&) {}
void SysexScreenTree::SetLikedIndicator(bool) {}

void SysexScreenTree::Display(bool refresh)
{
    if (mBrowser != nullptr)
        mBrowser->Display(refresh);
}

//==============================================================================
// IControllerTreeHost

void SysexScreenTree::NoteUnserved(const char* operation) const
{
    static std::set<std::string_view> noted;
    if (noted.insert(operation).second)
        CLog::LogWarning("controllers", "[SysexScreenTree] ", operation, " is not served for screen trees");
}

void SysexScreenTree::BrowsePresetStep(std::int32_t, bool)
{
    NoteUnserved("BrowsePresetStep");
}

void SysexScreenTree::SetFilterCategory(std::int32_t)
{
    NoteUnserved("SetFilterCategory");
}

bool SysexScreenTree::GetBrowserHardwareMode(std::int32_t)
{
    return mManager.GetBrowserHardwareMode();
}

void SysexScreenTree::SelectControlledSlot(std::int32_t)
{
    NoteUnserved("SelectControlledSlot");
}

void SysexScreenTree::RemoveSlotOnCurrentPreset(std::int32_t)
{
    NoteUnserved("RemoveSlotOnCurrentPreset");
}

void SysexScreenTree::ValidatePreset(bool pressed)
{
    mManager.ValidatePreset(pressed);
}

void SysexScreenTree::RefreshPresetDisplay(bool reselect)
{
    mManager.RefreshPresetDisplay(reselect);
}

void SysexScreenTree::SendSoftConnect(bool active)
{
    mManager.SendSoftConnect(active);
}

bool SysexScreenTree::IsBrowsedDifferentFromLoaded() const
{
    return mManager.IsBrowsedDifferentFromLoaded();
}

bool SysexScreenTree::IsSnapshotLiked() const
{
    return mManager.GetBrowserState().mPreset.mId.mIsFavorite;
}

bool SysexScreenTree::HasPresetBrowser() const
{
    JuceCorvellLib::IPresetManager* presets = mController != nullptr ? mController->GetPresetManager() : nullptr;
    return presets != nullptr && presets->FindPresetBrowserController() != nullptr;
}

void SysexScreenTree::SetLikedOnlyFilter(bool)
{
    NoteUnserved("SetLikedOnlyFilter");
}

void SysexScreenTree::SetLoadedPresetFavorite(bool)
{
    NoteUnserved("SetLoadedPresetFavorite");
}

std::int32_t SysexScreenTree::GetPartInsertionTarget() const
{
    return mManager.GetPartInsertion();
}

void SysexScreenTree::ToggleHighlightedLike(bool)
{
    NoteUnserved("ToggleHighlightedLike");
}

std::optional<std::size_t> SysexScreenTree::GetHardwareDisplayCapacity() const
{
    if (!mManager.HasHardwareDisplay())
        return std::nullopt;
    return kDisplayTextBytes;
}

void SysexScreenTree::SetHardwareDisplay(const ParamValue& value)
{
    mManager.WriteHardwareDisplay(value);
}

std::string SysexScreenTree::GetCurrentPresetName() const
{
    JuceCorvellLib::IPresetManager* presets = mController != nullptr ? mController->GetPresetManager() : nullptr;
    return presets != nullptr ? presets->GetCurrentPresetState().mPreset.mId.mName : std::string();
}

bool SysexScreenTree::HasSecondPart() const
{
    NoteUnserved("HasSecondPart");
    return false;
}

float SysexScreenTree::GetMapControllerTab() const
{
    NoteUnserved("GetMapControllerTab");
    return 0.0f;
}

void SysexScreenTree::SetFilterBrowsing(bool on)
{
    mManager.SetFilterBrowsing(on);
}

bool SysexScreenTree::IsMX3Connected() const
{
    return mManager.IsMX3Connected();
}

} // namespace Corvell::WrapperLib

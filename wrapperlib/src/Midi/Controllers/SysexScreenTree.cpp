#include "wrapperlib/src/Midi/Controllers/SysexScreenTree.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "wrapperlib/src/Midi/ControllerFrameWriters.h"
#include "wrapperlib/src/Midi/Controllers/ControllerParamHost.h"
#include "wrapperlib/src/Midi/Controllers/MidiControllerBrowser.h"
#include "wrapperlib/src/Midi/Controllers/SysexUIBuilder.h"
#include "wrapperlib/src/Midi/OutputHWManager.h"
#include "wrapperlib/src/VST3/BaseController.h"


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

bool SysexScreenTree::AcceptsBrowserState(const JuceCorvellLib::PresetState&)
{
    return mBrowser == nullptr || mBrowser->CanDisplay();
}

void SysexScreenTree::OnPresetBrowserState(const JuceCorvellLib::PresetData& preset)
{
    if (mBrowser != nullptr)
        mBrowser->OnPresetBrowserState(preset.mId);
}

void SysexScreenTree::ShowPresetBrowsing()
{
    if (mBrowser != nullptr)
        mBrowser->EnterBrowsingPresets();
}

// While filters are browsed from the device, the editor's highlighted entry is the filter the
// filter screens show; the list of categories itself is not a filter.
void SysexScreenTree::ShowBrowserEntry(const JuceCorvellLib::HWBrowserEntry& entry)
{
    if (mBrowser == nullptr || !mManager.IsFilterBrowsing() || entry.mName.empty() || entry.mListTitle.empty()
        || entry.mListTitle == kCategoryListTitle)
        return;
    mBrowser->FilterHighlighted()(entry.mName, entry.mListTitle);
}

// The screens follow the browser state and its signals; the liked mark of the plain display
// has no screen of its own.
void SysexScreenTree::SetLikedIndicator(bool) {}

void SysexScreenTree::SetControlledPart(int part)
{
    if (mBrowser != nullptr)
        mBrowser->SetControlledSlot(part);
}

void SysexScreenTree::SetPartIndicator(int part)
{
    if (mBrowser != nullptr)
        mBrowser->HotswappedSlotChanged()(part);
}

void SysexScreenTree::ShowPartInsertion(const std::string& title)
{
    if (mBrowser == nullptr)
        return;
    mBrowser->SetTextForAddOrReplaceSlot()(title);
    mBrowser->EnterAddingOrReplacingPart();
}

void SysexScreenTree::Display(bool refresh)
{
    if (mBrowser != nullptr)
        mBrowser->Display(refresh);
}

//==============================================================================
// IControllerTreeHost: the manager answers; only the browser's registration stays here.

IControllerTreeHost& SysexScreenTree::Host() const noexcept
{
    return mManager;
}

} // namespace Corvell::WrapperLib

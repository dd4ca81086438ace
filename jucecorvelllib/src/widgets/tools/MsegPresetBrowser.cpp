/*
 * Shows a window of preset buttons over a fixed row of slots and loads the clicked preset into the
 * envelope that the bound parameter selects. Children are looked up by name first, then checked
 * against the linked preset manager once the whole view exists; the first layout of the strip
 * comes after those checks. Scrolling changes just the offset of the first visible preset, and the
 * layout step turns that offset into bounds, visibility and enabled scroll buttons. A load runs
 * inside an undo transaction that also records the signal, so that undo and redo announce the
 * change too.
 */
#include "jucecorvelllib/src/widgets/tools/MsegPresetBrowser.h"

#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/dialogs/IMessagePopup.h"
#include "jucecorvelllib/src/dialogs/ShowMessagePopup.h"
#include "wrapperlib/src/Undo/IUndoSystem.h"
#include "wrapperlib/src/Undo/UndoTransactionGuard.h"

#include "basictools/stlutils/CException.h"

#include <algorithm>
#include <climits>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr const char* kPopupName = "MessagePopup";
}

std::unique_ptr<MsegPresetBrowser> MsegPresetBrowser::Create(const XmlNode& element, const std::string& title,
                                                             DeclarativeUI::SShared& shared,
                                                             IPresetManager* presetManager)
{
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    const int step = JuceCorvellLib::GetAttribute<int>("scroll-step", &element, nullptr, 1, shared.mNumericConstants, INT_MAX);
    const bool atZero = GetBoolAttributeOrDefault("index-at-zero", &element, nullptr, false, shared.mNumericConstants);
    // A generator found with the parameter attributes wins; the view's shared one is the fallback.
    return std::make_unique<MsegPresetBrowser>(
        title, parameters.mGenerator != nullptr ? parameters.mGenerator : shared.mParameterControllerGenerator,
        parameters.mId, step, atZero, presetManager);
}

MsegPresetBrowser::MsegPresetBrowser(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                                     std::int32_t paramId, int scrollStep, bool indexAtZero,
                                     IPresetManager* presetManager)
    : SmartComponent(name),
      IViewControlled(generator, paramId, this),
      ISmartComponentListener(name + "_Listener"),
      mScrollStep(scrollStep),
      mIndexAtZero(indexAtZero),
      mPresetManager(presetManager)
{
    // The address of the member is registered, so the signal must stay in place while the
    // registration is in use.
    RegisterSignal<void()>("PresetLoaded", &mPresetLoaded);
}

MsegPresetBrowser::~MsegPresetBrowser()
{
    StopListening();
    if (mManager != nullptr)
        mManager->RemoveHandler(*this);
    mManager = nullptr;
}

// The scroll buttons can still be null here, when the children were never loaded or loading threw
// on a missing one.
void MsegPresetBrowser::StopListening()
{
    for (DeclarativeUI::SmartComponent* button : mPresetButtons)
        button->RemoveListener(this);
    for (DeclarativeUI::SmartComponent* button : {mLeft, mRight})
        if (button != nullptr)
            button->RemoveListener(this);
}

void MsegPresetBrowser::UpdateAfterChildrenLoading()
{
    SmartComponent::UpdateAfterChildrenLoading();
    const std::string name = getName().toStdString();
    mLeft = FindChildComponent(name + "_ScrollLeft", false);
    if (mLeft == nullptr)
        throw CException("Mseg Preset Browser : No left scroll button defined", __FILE__, __LINE__);
    mRight = FindChildComponent(name + "_ScrollRight", false);
    if (mRight == nullptr)
        throw CException("Mseg Preset Browser : No right scroll button defined", __FILE__, __LINE__);
    mLeft->AddListener(this);
    mRight->AddListener(this);
    // Collects children numbered from 1 and stops at the first gap: with _Slot1, _Slot2 and _Slot4
    // the list holds two slots. The list is cleared first, so a repeated call does not add the
    // same child twice.
    const auto numbered = [this, &name](const char* part, std::vector<DeclarativeUI::SmartComponent*>& list) {
        list.clear();
        for (int k = 1;; ++k)
        {
            DeclarativeUI::SmartComponent* found = FindChildComponent(name + part + std::to_string(k), false);
            if (found == nullptr)
                break;
            list.push_back(found);
        }
    };
    numbered("_Slot", mSlots);
    numbered("_Preset", mPresetButtons);
    for (DeclarativeUI::SmartComponent* button : mPresetButtons)
        button->AddListener(this);
}

// Runs after the children were collected, since it compares the number of buttons with the factory
// and user presets together: 8 factory and 4 user presets need exactly 12 buttons.
void MsegPresetBrowser::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    SmartComponent::InitAfterAllGUILoaded(shared);
    if (mManager == nullptr)
        throw CException("Mseg Preset Browser : no manager linked.", __FILE__, __LINE__);
    const auto presets = static_cast<std::size_t>(mManager->GetNbFactoryPresets() + mManager->GetNbUserPresets());
    if (mPresetButtons.size() != presets)
        throw CException("Mseg Preset Browser : Number of buttons and presets don't match.", __FILE__, __LINE__);
    // The shared popup of the view: registered by the builder, or placed under the root.
    DeclarativeUI::SmartComponent* popup = shared.FindComponent(kPopupName);
    // The top-level component may itself be the popup, so its own name is tested before its
    // descendants are searched.
    if (popup == nullptr)
        if (auto* root = dynamic_cast<DeclarativeUI::SmartComponent*>(getTopLevelComponent()))
            popup = root->getName() == kPopupName ? root : root->FindChildComponent(kPopupName, true);
    // The cast gives null both for a popup that was not found and for a component of another type
    // under that name, so the one check below covers both.
    mMessagePopup = dynamic_cast<IMessagePopup*>(popup);
    if (mMessagePopup == nullptr)
        throw CException(std::string("Mseg Preset Browser : no ") + kPopupName + " found.", __FILE__, __LINE__);
    Layout();
}

void MsegPresetBrowser::UpdateViewFromModel(std::int32_t /*paramId*/)
{
    // The target is zero-based. Without "index-at-zero" a parameter index of 3 gives target 2 and
    // an index of 0 gives -1; with it, 3 stays 3.
    mTargetIndex = GetParameterController(-1).GetDiscreteIndex() - (mIndexAtZero ? 0 : 1);
}

// Preset i is visible when it falls in [mOffset, mOffset + slots) and then takes the bounds of
// slot i - mOffset. With an offset of 2 and 4 slots, presets 2 to 5 show, and preset 3 sits in
// slot 1. The range test must come before the subtraction, which is unsigned.
void MsegPresetBrowser::Layout()
{
    const std::size_t slots = mSlots.size();
    for (std::size_t i = 0; i < mPresetButtons.size(); ++i)
    {
        const bool shown = i >= mOffset && i < mOffset + slots;
        if (shown)
            mPresetButtons[i]->setBounds(mSlots[i - mOffset]->getBounds());
        mPresetButtons[i]->setVisible(shown);
    }
    if (mLeft != nullptr)
        mLeft->setEnabled(mOffset > 0);
    // With fewer presets than slots there is nothing to scroll to.
    if (mRight != nullptr)
        mRight->setEnabled(mOffset + slots < mPresetButtons.size());
}

// Preset buttons copy the bounds of the slots, so they are placed again after the base class has
// updated the children. The test skips calls that arrive before the children have been found.
void MsegPresetBrowser::UpdateChildrenBounds()
{
    SmartComponent::UpdateChildrenBounds();
    if (!mSlots.empty() && !mPresetButtons.empty() && mLeft != nullptr && mRight != nullptr)
        Layout();
}

void MsegPresetBrowser::ScrollLeft()
{
    if (mOffset == 0)
        return;
    // A negative step counts as 0 and leaves the window where it is. Comparing before subtracting
    // keeps the unsigned offset from wrapping: offset 2 with step 3 goes to 0.
    const auto step = static_cast<std::size_t>(std::max(0, mScrollStep));
    mOffset = step >= mOffset ? 0 : mOffset - step;
    Layout();
}

void MsegPresetBrowser::ScrollRight()
{
    const std::size_t slots = mSlots.size();
    const std::size_t presets = mPresetButtons.size();
    // Besides stopping at the end, this return guarantees that presets - slots below cannot wrap.
    if (mOffset + slots >= presets)
        return;
    // The last window is always full: with 10 presets, 4 slots, offset 5 and step 3 the new offset
    // is min(6, 8) = 6.
    mOffset = std::min(presets - slots, mOffset + static_cast<std::size_t>(std::max(0, mScrollStep)));
    Layout();
}

void MsegPresetBrowser::LoadPreset(int index)
{
    if (mManager == nullptr)
        return;
    IUndoSystem* undo = mPresetManager != nullptr ? mPresetManager->GetUndoSystem() : nullptr;
    // Ends the transaction it began on every exit: a load or a slot that throws must not leave
    // the undo history inside an open step.
    const WrapperLib::UndoTransactionGuard transaction(undo, kUndoName, false, true);
    if (transaction.IsActive())
    {
        // The undo history can outlive this widget, so the stored lambda holds a weak reference to
        // mAlive and emits nothing once the browser is gone. The same lambda serves both
        // directions, as listeners are only told that the envelope changed.
        const auto emit = [this, alive = std::weak_ptr<bool>(mAlive)] {
            if (!alive.expired())
                mPresetLoaded();
            return true;
        };
        undo->AddLambdaChange(emit, emit, "");
    }
    // The signal is emitted only for a successful load; a failed one shows the manager's error
    // text in the popup.
    if (mManager->LoadPreset(index, mTargetIndex))
        mPresetLoaded();
    else if (mMessagePopup != nullptr)
        ShowMessagePopup(*mMessagePopup, "Error", mManager->GetLastErrorMessage());
}

// The preset index is the button's position in the list, so a click on _Preset3 loads index 2.
// Clicks from other components are ignored.
void MsegPresetBrowser::onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent&)
{
    if (component == nullptr)
        return;
    if (component == mLeft)
        ScrollLeft();
    else if (component == mRight)
        ScrollRight();
    else if (const auto found = std::find(mPresetButtons.begin(), mPresetButtons.end(), component);
             found != mPresetButtons.end())
        LoadPreset(static_cast<int>(found - mPresetButtons.begin()));
}

void MsegPresetBrowser::onSmartComponentDeleted(DeclarativeUI::SmartComponent* component)
{
    // The listener base has already dropped the deleted component.
    mPresetButtons.clear();
    mLeft = nullptr;
    if (component == mRight)
        mRight = nullptr;
}

} // namespace Corvell::JuceCorvellLib

// The toolbar's answers to its buttons, its keys, the load results and the preset manager's
// notifications: what keeps the shown name and the buttons in step with the loaded preset.

#include "jucecorvelllib/src/widgets/presetbrowser/toolbar/BrowserToolbarPreset.h"

#include "jucecorvelllib/src/DeclarativeUI/SlotGuard.h"
#include "jucecorvelllib/src/Preset/PresetLoader.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/PresetBrowser/ScreenReaderAnnouncer.h"
#include "jucecorvelllib/src/dialogs/IMessagePopup.h"
#include "jucecorvelllib/src/dialogs/MessagePopup.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/lists/ResultList/ResultList.h"
#include "jucecorvelllib/src/widgets/windows/ATopLevelComponent.h"

#include <algorithm>
#include <cmath>

namespace Corvell::JuceCorvellLib
{

namespace
{
// Rounds up, so a fraction of a pixel counts as a whole one: text 80.2 wide gives 81 and does not
// fit a button of 80.
int CeilWidth(const juce::Font& font, const std::string& text)
{
    return static_cast<int>(std::ceil(font.getStringWidthFloat(juce::String::fromUTF8(text.c_str()))));
}

// Depth-first search that starts with `root` itself and returns the first list met in child order,
// or null when the tree holds none.
ResultList* FindResultList(juce::Component& root)
{
    if (auto* list = dynamic_cast<ResultList*>(&root))
        return list;
    for (juce::Component* child : root.getChildren())
        if (ResultList* found = FindResultList(*child))
            return found;
    return nullptr;
}
} // namespace

// --- Clicks and keys ---

void BrowserToolbarPreset::onSmartComponentClicked(DeclarativeUI::SmartComponent* component,
                                                   const juce::MouseEvent& event)
{
    (void) event;
    if (component == nullptr)
        return;
    // A click comes from the toolkit's event loop: nothing may be thrown back into the host.
    DeclarativeUI::GuardSlot<>("Click", getName().toStdString(), [this, component] {
        if (component == mSettingsButton)
        {
            // Only a click that leaves the button on opens the menu; one that turns it off opens
            // nothing.
            if (mSettingsButton->GetToggleState())
                ShowSettingsMenu();
        }
        else if (component == mNextButton)
            LoadNextPreset();
        else if (component == mPreviousButton)
            LoadPreviousPreset();
        else if (component == mPresetButton)
            ShowPresetMenu();
        else if (component == mFavoriteButton)
        {
            // The click toggled the button: with no preset to mark, or a mark not written, it
            // goes back to what it showed.
            const bool liked = mFavoriteButton->GetToggleState();
            // The null test comes first, so a toolbar without a browser panel never asks the
            // controller and simply puts the mark back.
            if (mBrowser == nullptr || !GetController().SetCurrentPresetFavorite(liked))
                SetFavoriteButtonState(!liked);
        }
    })();
}

// A recognised key returns true even when its target is absent, so it travels no further;
// everything else goes to the base class.
bool BrowserToolbarPreset::keyPressed(const juce::KeyPress& key)
{
    const juce::ModifierKeys modifiers = key.getModifiers();
    const int code = key.getKeyCode();
    // Modifiers are not looked at here, so Shift or Ctrl with an arrow steps as well.
    if (code == juce::KeyPress::downKey || code == juce::KeyPress::upKey)
    {
        DeclarativeUI::GuardSlot<>("Key", getName().toStdString(), [this, code] {
            if (code == juce::KeyPress::downKey)
                LoadNextPreset();
            else
                LoadPreviousPreset();
        })();
        return true;
    }
    // Alt is excluded because Windows reports AltGr as Ctrl+Alt, and characters typed that way
    // must not trigger the shortcuts.
    const bool ctrl = modifiers.isCtrlDown() && !modifiers.isAltDown();
    if (ctrl && (code == 'L' || code == 'l'))
    {
        if (mFavoriteButton != nullptr)
        {
            // A single click without drag, with the button as both event component and originator.
            // The shortcut goes through the button's own mouse handlers instead of writing the
            // favourite here, because the click handler reads the button's toggle state.
            const juce::MouseEvent empty(juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0.0f, 0.0f, 0.0f,
                                         0.0f, 0.0f, mFavoriteButton, mFavoriteButton, juce::Time(), {}, juce::Time(),
                                         1, false);
            mFavoriteButton->mouseDown(empty);
            mFavoriteButton->mouseUp(empty);
        }
        return true;
    }
    if (ctrl && code >= '1' && code <= '9')
    {
        // The cast of a null browser gives null, so without a panel or a list the digit is
        // consumed with no effect. The list gets the original key press and works out the digit
        // itself.
        if (auto* panel = dynamic_cast<juce::Component*>(mBrowser))
            if (ResultList* list = FindResultList(*panel))
                list->keyPressed(key);
        return true;
    }
    return SmartComponent::keyPressed(key);
}

// --- The preset menu ---

void BrowserToolbarPreset::ShowPresetMenu()
{
    if (mPresetButton == nullptr)
        return;
    // A popup container replaces the built-in menu entirely: neither the controller nor the toggle
    // state is touched on this path.
    if (mPresetPopupContainer != nullptr)
    {
        mPresetPopupContainer->OpenComponent();
        return;
    }
    // Must stay ahead of the uses of mPresetManager below: with a null manager this call throws
    // before the pointer is dereferenced.
    PresetBrowserController& controller = GetController();
    mPresetPopupMenu.SetTarget(mPresetButton);
    mPresetPopupMenu.SetCurrent(mPresetManager->GetCurrentPresetState().mPreset.mId);
    const PresetBrowserModel* model = controller.GetModel();
    // Without a model the view counts as "all", which leaves the active filter count alone to
    // decide whether the filter entry shows.
    const std::int32_t viewMode = model != nullptr ? model->browsingState.viewMode : BrowsingState::kViewAll;
    mPresetPopupMenu.SetShowFilterEntry(viewMode == BrowsingState::kViewTag || viewMode == BrowsingState::kViewLiked
                                        || controller.GetActiveFiltersCount());
    mPresetButton->SetToggleState(true);
    // The answer may arrive after the button or the toolbar is gone, so each has its own guard:
    // the safe pointer for the button, the weak flag for `this`.
    juce::Component::SafePointer<Button> button(mPresetButton);
    std::weak_ptr<bool> alive = mAlive;
    mPresetPopupMenu.ShowPopupMenu(PresetPopupMenu::kTypesMenu, true, [this, button, alive](int chosen) {
        if (button != nullptr)
            button->SetToggleState(false);
        // `this` may be used only after the flag is locked and true; the button reset above needs
        // no such check because it works on the captured pointer.
        if (const auto flag = alive.lock(); flag != nullptr && *flag)
            DeclarativeUI::GuardSlot<int>("Preset menu", "toolbar", [this](int id) { OnPresetMenuPicked(id); })(chosen);
    });
}

void BrowserToolbarPreset::OnPresetMenuPicked(int chosen)
{
    // Zero is what a JUCE menu reports when it is dismissed, so nothing is changed or loaded.
    if (chosen <= 0)
        return;
    PresetBrowserController& controller = GetController();
    PresetBrowserModel* model = controller.GetModel();
    const PresetDataId picked = mPresetPopupMenu.GetCurrent();
    const std::string path = controller.GetPresetFilePath(picked, true);
    bool inResults = false;
    if (model != nullptr)
        inResults = std::any_of(model->results.begin(), model->results.end(),
                                [&](const BrowserPresetRecord& row) { return !path.empty() && row.filePath == path; });
    // Liked, tags and user lists keep a preset they already show; exploring moves to its type.
    const bool keepList = controller.GetViewMode() != BrowsingState::kViewAll && inResults;
    if (!keepList)
    {
        // Clearing comes before the type and subtype are selected, otherwise it would wipe them;
        // the list is rebuilt last, from the final filters.
        controller.ClearAllFilters(true);
        mPresetSelectedInToolbar();
        // "All Presets" and "Filter" come first; a pick below them names its type group.
        if (chosen > mPresetPopupMenu.GetAllPresetsCount() + mPresetPopupMenu.GetFilterCount())
        {
            // With one "All Presets" and one "Filter" entry, ids 1 and 2 leave the types cleared
            // and id 3 is the first to get here.
            controller.GetFilterLists().types.SetSelectedNames({picked.mType}, false);
            // The subtype narrows the list only if the popup shows subtypes generally or lists
            // this type among those that have them.
            if (mPopupShowSubtype
                || std::find(mPopupSubtypeTypes.begin(), mPopupSubtypeTypes.end(), picked.mType)
                       != mPopupSubtypeTypes.end())
                controller.GetFilterLists().subtypes.SetSelectedNames({picked.mSubtype}, false);
        }
        controller.GetActiveFilters().Refresh();
        controller.UpdatePresetList(true, true);
    }
    if (model != nullptr)
    {
        // A pick without a file clears the current preset. One that has a file but instrument key
        // 0 leaves the model as it was.
        if (path.empty())
            model->ResetCurrentPreset();
        else if (picked.mInstrumentKey != 0)
        {
            BrowserPresetRecord record;
            // Assigns only the identity part of the record; its other fields keep their defaults,
            // apart from the path set next.
            static_cast<PresetDataId&>(record) = picked;
            record.filePath = path;
            model->SetCurrentPreset(record, path, -1);
            // No result row has index -1, so neither index points at a row of the previous list.
            model->currentIndex = -1;
            model->pendingIndex = -1;
        }
    }
    PreviousNextReloadTimer();
}

// --- Load results and notifications ---

void BrowserToolbarPreset::OnPresetLoadResult(std::int32_t code)
{
    // Code 0 means handed over, not loaded: the step buttons stay off until OnPresetLoaded enables
    // them again.
    if (code == 0)
    {
        SetStepButtonsOff();
        mStartLoadPreset();
        return;
    }
    // Unknown codes are ignored, and a hidden toolbar reports no error.
    if ((code != 1 && code != 2) || !isVisible() || mMessagePopup == nullptr)
        return;
    // The popup is shared, so what an earlier message left is reset before the new texts are set.
    mMessagePopup->Reset();
    mMessagePopup->SetTitleText("Error");
    mMessagePopup->SetMessage(code == 1 ? "The preset can't be found." : mVersionMessage);
    mMessagePopup->GetComponent()->OpenComponent();
}

PresetDataId BrowserToolbarPreset::GetCurrentPartRecord() const
{
    if (mPresetManager == nullptr)
        return {};
    const PresetData current = mPresetManager->GetCurrentPresetState().mPreset;
    // Slots count from 1 and children from 0: slot 2 of a preset with three children gives child
    // 1, while with a single child it falls back to the preset itself.
    if (mSlot >= 1 && current.mChildren.size() >= static_cast<std::size_t>(mSlot))
        return current.mChildren[static_cast<std::size_t>(mSlot - 1)];
    return current.mId;
}

std::string BrowserToolbarPreset::FitPresetName(const PresetDataId& record) const
{
    if (record.mName.empty())
        return {};
    const std::string marker = mPresetManager != nullptr ? mPresetManager->GetModifiedMarker() : std::string();
    if (mPresetButton == nullptr)
        return record.mName + marker;
    const juce::Font font = mPresetButton->GetTextPart().GetFont();
    const int width = mPresetButton->getWidth();
    if (CeilWidth(font, record.mName) <= width)
        return record.mName + marker;
    // At least two characters go before "..." is added; the text is cut on byte counts, so a
    // cut inside a UTF-8 sequence is moved back to the sequence's start.
    const std::string& name = record.mName;
    std::string candidate = "..." + marker;
    // "Prelude" has 7 bytes, so the tries are "Prelu...", "Prel..." and so on, each measured with
    // the marker. The unsigned length must hit the break at 0 before it is decremented; there
    // "..." and the marker are returned even if too wide.
    for (std::size_t length = name.size() >= 2 ? name.size() - 2 : 0;; --length)
    {
        std::size_t cut = length;
        // Bytes of the form 10xxxxxx continue a character: a cut between the two bytes of "é"
        // moves back one, dropping the whole letter.
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0u) == 0x80u)
            --cut;
        candidate = name.substr(0, cut) + "..." + marker;
        if (CeilWidth(font, candidate) <= width || length == 0)
            break;
    }
    return candidate;
}

// Needs a non-null mPresetButton, which the callers check.
juce::Component& BrowserToolbarPreset::GetTitleHolder()
{
    juce::Component* parent = mPresetButton->getParentComponent();
    if (!mPresetButton->isEnabled() || parent == nullptr || !parent->isShowing())
        return *this;
    return *mPresetButton;
}

void BrowserToolbarPreset::ShowNameOnButton(const std::string& text, const std::string& title)
{
    mPresetButton->SetText(text);
    juce::Component& holder = GetTitleHolder();
    holder.setTitle(juce::String::fromUTF8(title.c_str()));
    // The flag silences one call only; the text and title are still updated.
    if (mSkipNextAnnouncement)
        mSkipNextAnnouncement = false;
    else if (auto* handler = holder.getAccessibilityHandler())
    {
        // With keyboard focus the title event is raised, otherwise the name is announced directly;
        // doing just one of them avoids speaking it twice.
        if (holder.hasKeyboardFocus(false))
            handler->notifyAccessibilityEvent(juce::AccessibilityEvent::titleChanged);
        else if (AccessibilityAnnouncementsEnabled())
            JuceScreenReaderAnnouncer().Announce(title);
    }
    mPresetButton->repaint();
}

void BrowserToolbarPreset::PublishPresetName()
{
    const PresetDataId part = GetCurrentPartRecord();
    // An empty name is published without the marker. This also covers a null manager, whose empty
    // record keeps the right-hand side from being evaluated.
    const std::string shown = part.mName.empty() ? std::string() : part.mName + mPresetManager->GetModifiedMarker();
    if (part.mMode == 1)
        mChangeCurrentPresetMultiName(shown);
    else
        mChangeCurrentPresetName(shown);
}

void BrowserToolbarPreset::OnPresetLoaded()
{
    if (mPresetManager == nullptr)
        return;
    const PresetDataId part = GetCurrentPartRecord();
    // The whole name: the button's own text ellipsis shortens it; only later edits fit it.
    if (mPresetButton != nullptr)
        ShowNameOnButton(part.mName + mPresetManager->GetModifiedMarker(), part.mName);
    // Only the main toolbar updates the browser; slot toolbars show a part and leave it alone.
    if (mSlot == 0 && mBrowser != nullptr)
    {
        mBrowser->ShowCurrentPreset();
        mBrowser->RefreshPresetDisplay();
    }
    // Ends what mStartLoadPreset announced in OnPresetLoadResult, ahead of the signals that report
    // the loaded preset.
    mStopLoadPreset();
    if (part.mMode == 1)
        mLoadPresetMulti();
    else
        mLoadPreset();
    mLoadAnyPreset();
    PublishPresetName();
    AfterPresetLoaded();
    // Stepping becomes possible again only after the loaded signals and the AfterPresetLoaded hook
    // have run.
    if (mNextButton != nullptr)
        mNextButton->setEnabled(true);
    if (mPreviousButton != nullptr)
        mPreviousButton->setEnabled(true);
    setEnabled(true);
    // Takes the whole preset's id rather than the part's, even on a slot toolbar.
    UpdatePresetInfoImage(mPresetManager->GetCurrentPresetState().mPreset.mId);
}

void BrowserToolbarPreset::OnPresetLoadingFinished() { mPresetLoadedAllDone(); }

void BrowserToolbarPreset::OnPresetModified(const PresetDataId& element, int part, int child)
{
    if (mPresetManager == nullptr)
        return;
    // Changes reported while the loader is busy are dropped; OnPresetLoaded shows and publishes
    // the name itself.
    if (PresetLoader* loader = mPresetManager->GetPresetLoader(); loader != nullptr && loader->IsBusy())
        return;
    if (mPresetButton != nullptr)
    {
        const PresetDataId shown = part == 0 && child == -1 ? element : GetCurrentPartRecord();
        const std::string fitted = FitPresetName(shown);
        // Once "Pad*" is shown, further edits give the same text, so the title is not set or
        // announced again.
        if (fitted != mPresetButton->GetText())
            ShowNameOnButton(fitted, fitted);
    }
    // Runs even when the button text is unchanged, and sends the full name, not the shortened one.
    PublishPresetName();
}

} // namespace Corvell::JuceCorvellLib

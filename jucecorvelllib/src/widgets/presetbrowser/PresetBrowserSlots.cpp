// The preset browser panel's slots: browse modes, tabs, filter panels, bank and tag selection
// and the keyboard-focus rules.

#include "jucecorvelllib/src/widgets/presetbrowser/PresetBrowser.h"

#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/presetbrowser/PresetBrowserNames.h"
#include "jucecorvelllib/src/widgets/presetbrowser/search/SmartSearchBarPresetBrowser.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"

#include <functional>

namespace Corvell::JuceCorvellLib
{

namespace Names = PresetBrowserNames;

// Slots are bound by position in Names::kSlots, so that table and the indices here must change
// together, and each function's signature must fit the one its slot is registered with. The
// lambdas keep this and references into the controller, so none may run after either is gone.
void PresetBrowser::RegisterSlots()
{
    using Void = std::function<void()>;
    using Int = std::function<void(int)>;
    using String = std::function<void(const std::string&)>;
    using StringInt = std::function<void(const std::string&, int)>;
    const auto& slots = Names::kSlots;
    // Lambdas that capture this local reference by reference are bound to mController itself, not
    // to the local name, so they stay usable after RegisterSlots returns.
    PresetBrowserController& controller = mController;

    RegisterSlot<void(const std::string&, int)>(slots[0], StringInt([this](const std::string&, int row) {
        ResetBrowseState(true);
        LoadRow(row);
    }));
    RegisterSlot<void()>(slots[1], Void([this, &controller] {
        ResetBrowseState(false);
        controller.ClearAllFilters(true);
        ScrollToRow(0);
        controller.Announce(Names::kClearAllFiltersAnnouncement);
    }));
    RegisterSlot<void()>(slots[2], Void([this, &controller] {
        // A panel without a search bar searches for the empty text. The text must reach the
        // controller before UpdatePresetList, or the list would be built from the previous search.
        controller.SetSearchText(mSearchBar != nullptr ? mSearchBar->GetText() : std::string());
        controller.UpdatePresetList(true, true);
        if (mResultList != nullptr)
            mResultList->SetFocusedRow(-1);
    }));
    RegisterSlot<void()>(slots[3], Void([this] {
        // The panel's own "ResultListSelectionChanged" may be connected here: do not undo it.
        if (mSelectionEchoGuard)
            return;
        SelectCurrentPresetInList();
        // The signal is optional. It carries an empty name and row 0, so a receiver learns that
        // the preset changed but not which one it is.
        if (mNewPresetToDisplay)
            (*mNewPresetToDisplay)(std::string(), 0);
    }));
    RegisterSlot<void(const std::string&)>(slots[4], String([this](const std::string& bank) { SelectPack(bank, true); }));
    RegisterSlot<void(const std::string&)>(slots[5], String([this](const std::string& name) { SelectVariation(name); }));
    RegisterSlot<void()>(slots[6], Void([this, &controller] {
        const PresetBrowserModel* model = controller.GetModel();
        // Without a model the index passed on is -1.
        UpdateResultCount(model != nullptr ? model->currentIndex : -1, true);
    }));
    RegisterSlot<void(int)>(slots[7], Int([&controller](int value) {
        controller.SetShuffleResults(value > 0);
        controller.UpdatePresetList(true, true);
    }));
    RegisterSlot<void()>(slots[8], Void([this] { ResetBrowseState(true); }));
    RegisterSlot<void()>(slots[9], Void([this, &controller] {
        ResetPanels();
        controller.SetViewMode(BrowsingState::kViewAll, true);
    }));
    RegisterSlot<void()>(slots[10], Void([this, &controller] {
        ResetPanels();
        // The panels are already closed by now even when the home page is on. Only the change of
        // view mode is skipped.
        if (IsToggledOn(mHomePageButton))
            return;
        controller.SetViewMode(BrowsingState::kViewAll, IsToggledOn(mSoundBanksButton));
    }));
    RegisterSlot<void()>(slots[11], Void([this, &controller] {
        ResetPanels();
        controller.SetViewMode(BrowsingState::kViewLiked, true);
    }));
    RegisterSlot<void()>(slots[12], Void([this, &controller] {
        ResetPanels();
        controller.SetViewMode(BrowsingState::kViewTag, true);
    }));
    RegisterSlot<void(int)>(slots[13], Int([this](int value) { ToggleUserMode(value); }));
    RegisterSlot<void()>(slots[14], Void([this] {
        ResetBrowseState(true);
        LoadRow(0);
    }));
    RegisterSlot<void()>(slots[15], Void([this] { FocusResultList(true); }));
    RegisterSlot<void(int)>(slots[16], Int([this](int value) { FocusSearchBar(value); }));
    RegisterSlot<void(int)>(slots[17], Int([this](int tab) { HandleTabSwitch(tab); }));
    // The filter lists are fetched once and the slots keep references to their members, so the
    // controller must keep this object in place for as long as the slots are registered.
    PresetBrowserFilterLists& lists = controller.GetFilterLists();
    RegisterSlot<void(int)>(slots[18], Int([this, &lists](int value) { SetFilterListVisible(lists.variations, value, nullptr); }));
    RegisterSlot<void(int)>(slots[19],
                            Int([this, &lists](int value) { SetFilterListVisible(lists.types, value, mTypesFilterButton); }));
    RegisterSlot<void(int)>(slots[20], Int([this, &lists](int value) {
                                SetFilterListVisible(lists.characteristics, value, mCharacteristicsFilterButton);
                            }));
    RegisterSlot<void(int)>(slots[21],
                            Int([this, &lists](int value) { SetFilterListVisible(lists.banks, value, mPacksFilterButton); }));
    RegisterSlot<void(int)>(slots[22], Int([this, &lists](int value) { SetFilterListVisible(lists.designers, value, nullptr); }));
    RegisterSlot<void(const std::string&)>(slots[23], String([this](const std::string& tag) { SetCurrentTag(tag); }));
    RegisterSlot<void(const std::string&)>(slots[24], String([this](const std::string& name) {
        mPresetManager.SelectMidiControllerByName(name);
    }));
}

// Any value other than 0, negative ones included, selects the user view; 0 goes back to the view
// of all presets. The mode changes even when there is no button whose accessibility title could
// follow it.
void PresetBrowser::ToggleUserMode(int value)
{
    ResetPanels();
    mController.SetViewMode(value != 0 ? BrowsingState::kViewUser : BrowsingState::kViewAll, true);
    if (mUserFilterButton != nullptr)
        mUserFilterButton->SetAccessibilityTexts(value != 0 ? Names::kUserFilterOnTitle : Names::kUserFilterOffTitle,
                                                 {}, {}, true);
}

void PresetBrowser::SelectVariation(const std::string& name)
{
    PresetBrowserModel* model = mController.GetModel();
    // The comparison must come before the assignment below, which would make the two names equal
    // every time.
    const bool changed = name != mCurrentVariation;
    mCurrentVariation = name;
    if (model != nullptr)
    {
        model->CheckVariationsOnDB();
        const auto instrumentKey = static_cast<std::uint32_t>(mController.GetProductInstrumentKey());
        // The key is looked up again even for an unchanged name, after CheckVariationsOnDB has
        // run. An empty name means no variation and clears the key.
        mController.SetCurrentVariationKey(name.empty() ? std::nullopt : model->GetVariationKey(name, instrumentKey));
    }
    // Selecting "A" twice refreshes the key twice but rebuilds the filter lists and the results
    // only the first time.
    if (!changed)
        return;
    mController.UpdateSmartFilledControllers(true);
    mController.UpdatePresetList(true, true);
}

// Opening a list first hides the filter lists, so that one panel shows at a time. Closing one
// hands the keyboard focus to the button given, so that it does not stay in a hidden panel; with a
// null button the focus is left alone.
void PresetBrowser::SetFilterListVisible(SmartFilledController& list, int value, Button* focusButton)
{
    if (value != 0)
        HideFilterLists();
    else if (focusButton != nullptr)
        focusButton->grabKeyboardFocus();
    // Read after HideFilterLists, so that anything that call does to the flag is taken into
    // account. The matching names are worked out only when the flag goes from off to on, never on
    // closing.
    const bool wasVisible = list.matchingWanted;
    list.matchingWanted = value != 0;
    if (!wasVisible && list.matchingWanted)
        mController.UpdateSmartFilledMatchingNames();
}

// With no bank names loaded, only the browse state is reset. An empty bank name still switches to
// all presets, clears the filters and focuses the results, but selects nothing, emits no name or
// image, and asks for the banks panel to be closed whatever the value of open.
void PresetBrowser::SelectPack(const std::string& bank, bool open)
{
    ResetBrowseState(true);
    SmartFilledController& banks = mController.GetFilterLists().banks;
    if (banks.GetNames().empty())
        return;
    mController.SetViewMode(BrowsingState::kViewAll, false);
    // The old filters go before the bank is toggled. In the other order the clearing would also
    // take away the bank just chosen.
    mController.ClearAllFilters(false);
    if (open)
        ResetPanels();
    if (!bank.empty())
        banks.ToggleSelection(bank, false, true);
    ShowBanksPanel(open && !bank.empty());
    if (!bank.empty())
    {
        Emit(Names::kSetBankName, bank);
        Emit(Names::kSetBankImage, banks.GetEntryImage(bank));
    }
    if (mResultList != nullptr)
    {
        mResultList->UpdateAccessibilityText(bank, false);
        mResultList->ShowAndFocus();
    }
}

// Without a title component nothing happens at all, not even the refreshes below. The tag "Liked"
// is shown as "Liked Presets"; other tags are shown as they are. The results are queried again
// only in the tag view, while the hardware browser is refreshed in every view mode.
void PresetBrowser::SetCurrentTag(const std::string& tag)
{
    if (mCurrentTagTitle == nullptr)
        return;
    mCurrentTagTitle->SetText(tag == "Liked" ? tag + " Presets" : tag);
    mCurrentTagTitle->repaint();
    if (mController.GetViewMode() == BrowsingState::kViewTag)
        mController.UpdatePresetList(true, true);
    mController.RefreshHardwareBrowser();
}

void PresetBrowser::FocusResultList(bool requery)
{
    // Runs before the null check, so the controller's list is updated even when the panel has no
    // result list.
    mController.UpdatePresetList(requery, true);
    if (mResultList == nullptr)
        return;
    // JUCE gives the focus only to a component that is showing, so the list is made visible before
    // it asks for it.
    mResultList->setVisible(true);
    mResultList->grabKeyboardFocus();
}

void PresetBrowser::FocusSearchBar(int value)
{
    // The skip flag works once: the first request after it was set is swallowed and clears it. A
    // request made while the home page is on is dropped too and clears the flag as well.
    if (mSkipNextSearchFocus || IsToggledOn(mHomePageButton))
    {
        mSkipNextSearchFocus = false;
        return;
    }
    ResetPanels();
    if (mSearchBar == nullptr || !IsShowing(mSearchBar))
        return;
    // A value other than 0 selects the bar's text, so that typing replaces it; 0 only moves the
    // focus.
    if (value != 0)
        mSearchBar->FocusAndSelectAll();
    else
        mSearchBar->grabKeyboardFocus();
}

// Tab numbers depend on whether there is a home button. With one, 0 is home, 1 browse and 2 the
// sound banks; without it, 0 is browse and 1 the sound banks. Home hides the results but keeps the
// search bar, and the sound banks tab hides both. Any other number, or the sound banks number when
// that button is missing, shows both.
void PresetBrowser::HandleTabSwitch(int tab)
{
    const bool hasHome = mHomePageButton != nullptr;
    const int browseTab = hasHome ? 1 : 0;
    bool showList = true;
    bool showSearch = true;
    if (hasHome && tab == 0)
        showList = false;
    else if (mSoundBanksButton != nullptr && tab == browseTab + 1)
        showList = showSearch = false;
    if (mResultList != nullptr)
        mResultList->setVisible(showList);
    if (mSearchBar != nullptr)
        mSearchBar->setVisible(showSearch);
    // The filter buttons follow the result list, not the search bar, so they are hidden on the
    // home tab too.
    for (Button* button : mFilterButtons)
        if (button != nullptr)
            button->setVisible(showList);
}

} // namespace Corvell::JuceCorvellLib

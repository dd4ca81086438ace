/*
 * Connects the preset browser's named child widgets to one PresetBrowserController and keeps the
 * result list, its header and the panels in step with the controller's model. Once the children
 * are loaded, BindChildren finds them, hands this view to the controller and does the first fill;
 * InitAfterAllGUILoaded then adds what lies outside the panel. Model records become list rows in
 * the same order, so a row index is also an index into the model's results. User events go the
 * other way: they change the model's browsing state and then ask the controller to update the
 * list. The result list is mandatory, while most other children may be missing and are checked
 * before use.
 */
#include "jucecorvelllib/src/widgets/presetbrowser/PresetBrowser.h"

#include "jucecorvelllib/src/DeclarativeUI/ComponentSearch.h"
#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentCatalogue.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/PresetBrowser/PresetQuery.h"
#include "jucecorvelllib/src/Tonebazaar/TonebazaarController.h"
#include "jucecorvelllib/src/dialogs/MessagePopup.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/layout/ZoomableComponent.h"
#include "jucecorvelllib/src/widgets/presetbrowser/PresetBrowserNames.h"
#include "jucecorvelllib/src/widgets/presetbrowser/search/SmartSearchBarPresetBrowser.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"

#include <algorithm>
#include <stdexcept>

namespace Corvell::JuceCorvellLib
{

namespace Names = PresetBrowserNames;

namespace
{
constexpr const char* kCategory = "gui";
// Zero-based index of the column whose content can be switched between designer, pack and
// instrument.
constexpr std::uint64_t kChoiceColumn = 2;
// The container instruments whose two-part presets show the two-part mark.
constexpr std::uint32_t kContainerKeys[] = { 1, 60 };

IPresetManager& WithController(IPresetManager* presetManager)
{
    // Runs inside the constructor's initialisers, so a missing manager or controller throws before
    // either is dereferenced to bind a reference member.
    if (presetManager == nullptr || presetManager->FindPresetBrowserController() == nullptr)
        throw std::runtime_error("The preset Browser Controller hasn't been created yet");
    return *presetManager;
}

bool IsTwoParts(const BrowserPresetRecord& row)
{
    // The mark needs a container instrument with both part keys set; a container with one empty
    // part does not get it.
    const bool container = std::find(std::begin(kContainerKeys), std::end(kContainerKeys), row.mInstrumentKey)
                           != std::end(kContainerKeys);
    return row.mMode == 1 && container && row.mInstrumentKeyPart1 != 0 && row.mInstrumentKeyPart2 != 0;
}
} // namespace

PresetBrowser::PresetBrowser(const std::string& name, IPresetManager* presetManager)
    : SmartComponent(name),
      ISmartComponentListener(name + std::string(Names::kListenerSuffix)),
      mPresetManager(WithController(presetManager)),
      mController(*mPresetManager.FindPresetBrowserController())
{
    // Works on the controller's lists only, so it can run before any child exists.
    HideFilterLists();
    RegisterSignals();
    RegisterSlots();
}

PresetBrowser::~PresetBrowser()
{
    EndSlotLifetime();
    UnbindChildren();
    // A panel that BindChildren refused is not the controller's view, and its end must not detach
    // the panel that is.
    if (mController.GetBrowserView() == this)
        mController.resetBrowserComponent();
}

std::unique_ptr<DeclarativeUI::SmartComponent> PresetBrowser::Create(const DeclarativeUI::ComponentCreation& creation)
{
    // An alternate-mode view has no browser: its children still get a place to live.
    if (creation.mBuilder.GetAlternateMode())
        return std::make_unique<DeclarativeUI::SmartComponent>(creation.mTitle);
    return std::make_unique<PresetBrowser>(creation.mTitle, creation.mBuilder.GetPresetManager());
}

//==============================================================================
// Set-up

void PresetBrowser::RegisterSignals()
{
    // Registration takes a raw pointer, so the signal object is owned by this class. The signals
    // added through mSignals are declared by name and argument type, and each has to be sent
    // through the Emit overload of that type.
    mNewPresetToDisplay = std::make_unique<StringIntSignal>();
    RegisterSignal<void(const std::string&, int)>(Names::kNewPresetToDisplay, mNewPresetToDisplay.get());
    mSignals.AddVoid(Names::kResultListSelectionChanged);
    mSignals.AddInt(Names::kShowHideBanksPanel);
    mSignals.AddInt(Names::kShowHideSearchAndFiltersPanel);
    mSignals.AddString(Names::kSetBankName);
    mSignals.AddString(Names::kSetBankImage);
    mSignals.AddVoid(Names::kCloseFilterPanels);
    mSignals.AddVoid(Names::kOpenGuiPageLibrary);
    mSignals.AddVoid(Names::kOpenGuiPageExplore);
    mSignals.AddVoid(Names::kOpenGuiPageInstrument);
    mSignals.AddInt(Names::kShowHideResultButton);
    mSignals.AddVoid(Names::kOpenSidePanelSettings);
    mSignals.AddVoid(Names::kCloseSidePanelSettings);
    mSignals.AddInt(Names::kHideShowMidiAssignPanel);
}

// Gives null both when no descendant has the name and when the one found is of another type, so a
// single check covers both.
template <typename T>
T* PresetBrowser::FindDescendant(const std::string& name) const
{
    // Children of plain components count too.
    return dynamic_cast<T*>(DeclarativeUI::FindDescendantNamed(*this, name));
}

void PresetBrowser::UpdateAfterChildrenLoading()
{
    // Kept as a plain component because any kind may carry this name; only a SmartComponent can
    // report its clicks, so only that kind is listened to.
    mFilterButton = FindDescendant<juce::Component>(Names::kFilterButton);
    if (auto* smart = dynamic_cast<DeclarativeUI::SmartComponent*>(mFilterButton))
        smart->AddListener(this);
    BindChildren();
    // Also skips the column set-up when BindChildren returned early and no header was looked up.
    if (mHeader == nullptr)
        return;
    // Only the first two columns are set to their first choice. The third keeps its own, since
    // that choice decides which text FillResultRows puts into the rows.
    const std::size_t columns = std::min<std::size_t>(mHeader->GetColumnCount(), 2);
    for (std::size_t column = 0; column < columns; ++column)
    {
        mHeader->SetColumnChoice(column, 0);
        const std::vector<std::string> choices = mHeader->GetColumnChoices(column);
        if (!choices.empty())
            mHeader->SetColumnText(column, choices.front());
    }
}

void PresetBrowser::BindChildren()
{
    // A controller serves one view at a time. A second panel returns here with its list and header
    // not looked up, and methods that need them then do nothing.
    IPresetBrowserView* bound = mController.GetBrowserView();
    if (bound != nullptr && bound != this)
    {
        CLog::Log(kCategory, kLogWarning, "[PresetBrowser] ", getName().toStdString(),
                  ": the browser controller is bound to another panel");
        return;
    }
    mClearSearchButton = FindDescendant<Button>(Names::kClearSearchButton);
    if (mClearSearchButton != nullptr)
        mClearSearchButton->AddListener(this);
    mResultList = FindDescendant<PresetBrowserResultList>(Names::kResultList);
    // Without the list there is nothing to show results in, so loading fails instead of leaving a
    // panel that silently does nothing.
    if (mResultList == nullptr)
        throw std::runtime_error("Failed to load mandatory component PRL Body");
    // This class implements several listener interfaces; the cast names the one meant for the
    // list, and UnbindChildren uses the same one.
    mResultList->AddListener(static_cast<PresetsResultList::IListener*>(this));
    mHeader = FindDescendant<PresetBrowserResultListHeader>(Names::kResultHeader);
    if (mHeader != nullptr)
        mHeader->AddListener(static_cast<PresetsResultListHeader::IListener*>(this));
    mSearchBar = FindDescendant<SmartSearchBarPresetBrowser>(Names::kSearchBar);
    mLikedSoundsButton = FindDescendant<Button>(Names::kLikedSoundsButton);
    mAllSoundsButton = FindDescendant<Button>(Names::kAllSoundsButton);
    mSoundBanksButton = FindDescendant<Button>(Names::kSoundBanksButton);
    mHomePageButton = FindDescendant<Button>(Names::kHomePageButton);
    mHomePanel = FindDescendant<juce::Component>(Names::kHomePanel);
    mUserFilterButton = FindDescendant<Button>(Names::kUserFilterButton);
    mCurrentTagTitle = FindDescendant<DeclarativeUI::SmartComponent>(Names::kCurrentTagTitle);
    mGridFilterPanel = FindDescendant<DeclarativeUI::SmartComponent>(Names::kGridFilterPanel);
    if (mGridFilterPanel != nullptr)
        mGridFilterPanel->AddListener(this);
    mListFiltersContainer = FindDescendant<DeclarativeUI::SmartComponent>(Names::kListFiltersContainer);
    if (mListFiltersContainer != nullptr)
        mListFiltersContainer->AddListener(this);
    mVariationsFilterButton = FindDescendant<Button>(Names::kVariationsFilterButton);
    mTypesFilterButton = FindDescendant<Button>(Names::kTypesFilterButton);
    mCharacteristicsFilterButton = FindDescendant<Button>(Names::kCharacteristicsFilterButton);
    mPacksFilterButton = FindDescendant<Button>(Names::kPacksFilterButton);

    if (mLikedSoundsButton != nullptr)
        mLikedSoundsButton->SetAccessibilityTexts(Names::kLikedSoundsTitle, Names::kLikedSoundsDescription, {}, false);
    // The order matters to onSmartComponentEscapeKey, which focuses the first toggled button it
    // meets. Missing buttons stay in as null, which IsToggledOn accepts.
    mFilterButtons = { mTypesFilterButton, mVariationsFilterButton, mCharacteristicsFilterButton, mPacksFilterButton };

    // Comes after the lookups above, so that calls the controller makes back into this view find
    // the list and the header.
    mController.setBrowserComponent(this);
    mController.ApplyResultListPreferences();
    // The restored toggles are told to the header's listener as a click would.
    if (mHeader != nullptr)
    {
        float stored = 0.0f;
        // The stored number itself is not used: a successful lookup only decides whether the
        // button's current state is passed on. No requery is asked for, as the first fill follows
        // below.
        if (Button* liked = mHeader->GetFavoritesButton();
            liked != nullptr && mPresetManager.GetPreferenceValue(Names::kFavoritesPreference, stored, 0))
            OnLikedFirstToggled(liked->GetToggleState(), false);
        // With the toggle on, this may make the name the primary order, so the header is told the
        // sort order only afterwards.
        if (Button* featured = mHeader->GetFeaturedButton())
            OnFeaturedFirstToggled(featured->GetToggleState(), false);
        // A new header starts sorted by name; the results keep the order they had.
        ShowSortInHeader();
    }
    // The first fill: entries of the lists, then the rows the controller already holds.
    mController.UpdateSmartFilledControllers(false);
    // The rows must be in the list before the current preset can be selected among them.
    RebuildResultRows();
    SelectCurrentPresetInList();
}

void PresetBrowser::UnbindChildren()
{
    // The initialiser list needs a single pointer type, hence the casts. The filter button is
    // stored as a plain component, and the dynamic cast gives null if it was never listened to;
    // null entries are skipped.
    for (DeclarativeUI::SmartComponent* child :
         { static_cast<DeclarativeUI::SmartComponent*>(mClearSearchButton), mGridFilterPanel, mListFiltersContainer,
           dynamic_cast<DeclarativeUI::SmartComponent*>(mFilterButton) })
        if (child != nullptr)
            child->RemoveListener(this);
    if (mResultList != nullptr)
        mResultList->RemoveListener(static_cast<PresetsResultList::IListener*>(this));
    if (mHeader != nullptr)
        mHeader->RemoveListener(static_cast<PresetsResultListHeader::IListener*>(this));
}

void PresetBrowser::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    // The popup is looked up in the shared components, not below this panel, so this waits until
    // the whole interface is loaded.
    mMessagePopup = &shared.GetRequiredComponentAs<MessagePopup>(Names::kMessagePopup, {}, {});
    // The picture is optional and is named after the product: the folder, then the product name,
    // then ".png".
    if (DeclarativeUI::SmartComponent* beautyShot = shared.FindComponent(Names::kInfoBeautyShot))
        beautyShot->SetBackgroundImage("bg-image", std::string(Names::kBeautyShotFolder) + GetProductName() + ".png",
                                       false);
    mPresetManager.SetBrowserParameter(1.0f);
    mController.ApplyFilterListVisibility();
    // Every filter panel is closed once the whole view exists.
    HideFilterLists();
}

void PresetBrowser::visibilityChanged()
{
    SmartComponent::visibilityChanged();
    // Only becoming visible polls for a waiting task; being hidden leaves the task alone.
    if (isVisible())
        mController.PollPendingTask();
}

void PresetBrowser::HideFilterLists()
{
    // The flags are cleared on the lists first and the names are updated once at the end, so that
    // update sees no list here still asking for matches.
    PresetBrowserFilterLists& lists = mController.GetFilterLists();
    for (SmartFilledController* list :
         { static_cast<SmartFilledController*>(&lists.banks), static_cast<SmartFilledController*>(&lists.types),
           static_cast<SmartFilledController*>(&lists.characteristics),
           static_cast<SmartFilledController*>(&lists.variations), static_cast<SmartFilledController*>(&lists.designers),
           &lists.artists })
        list->matchingWanted = false;
    mController.UpdateSmartFilledMatchingNames();
}

//==============================================================================
// Signals

void PresetBrowser::Emit(const char* name) const
{
    mSignals.Emit(name);
}

void PresetBrowser::Emit(const char* name, int value) const
{
    mSignals.Emit(name, value);
}

void PresetBrowser::Emit(const char* name, const std::string& value) const
{
    mSignals.Emit(name, value);
}

//==============================================================================
// Panels

void PresetBrowser::ResetPanels()
{
    // Hiding the banks panel also brings back the search and filters panel, because ShowBanksPanel
    // switches the two together.
    ShowBanksPanel(false);
    Emit(Names::kCloseFilterPanels);
    Emit(Names::kShowHideResultButton, 0);
}

void PresetBrowser::ShowHideResultButton(bool shown)
{
    Emit(Names::kShowHideResultButton, shown ? 1 : 0);
}

void PresetBrowser::ShowBanksPanel(bool on)
{
    // The two panels exclude each other, so both signals are sent on each call: 1 and 0 to show
    // the banks, 0 and 1 to show search and filters.
    Emit(Names::kShowHideBanksPanel, on ? 1 : 0);
    Emit(Names::kShowHideSearchAndFiltersPanel, on ? 0 : 1);
}

bool PresetBrowser::IsStoreWithoutActivePage() const
{
    // The controller may or may not be the store kind; a plain one is never a store without a
    // page, so the answer is false.
    const auto* store = dynamic_cast<const TonebazaarController*>(&mController);
    if (store == nullptr)
        return false;
    return store->GetStorePage() == nullptr || !store->IsStoreShown();
}

bool PresetBrowser::IsToggledOn(const Button* button) { return button != nullptr && button->GetToggleState(); }

bool PresetBrowser::IsShowing(const juce::Component* component)
{
    if (component == nullptr)
        return false;
    // A component without a parent shows only if it is visible and has a window of its own that is
    // not minimised. Null counts as not showing.
    if (component->getParentComponent() == nullptr)
    {
        if (!component->isVisible())
            return false;
        const juce::ComponentPeer* peer = component->getPeer();
        return peer != nullptr && !peer->isMinimised();
    }
    return component->isShowing();
}

bool PresetBrowser::IsAllSoundsPageShowing() const
{
    // The toggle state alone is not enough: the button must also be on screen for its page to
    // count as showing.
    return mAllSoundsButton != nullptr && IsShowing(mAllSoundsButton) && mAllSoundsButton->GetToggleState();
}

bool PresetBrowser::IsHomePageShowing() const
{
    // Needs both the button toggled on and the panel itself on screen.
    return IsToggledOn(mHomePageButton) && mHomePanel != nullptr && IsShowing(mHomePanel);
}

void PresetBrowser::ResetBrowseState(bool reopenExplore)
{
    // The browsing state is reset whatever the argument says; `reopenExplore` only decides whether
    // the panels are reset and the explore page is opened too.
    if (mController.IsBrowsingFilters())
        mController.StopBrowsing(false);
    if (IPlaylistController* playlists = mController.GetPlaylistController())
        playlists->SetShown(false);
    mPresetManager.SetBrowserParameter(1.0f);
    if (!reopenExplore)
        return;
    ResetPanels();
    // With the sound banks button on, the panels are reset but the explore page is not opened over
    // that choice.
    if (IsToggledOn(mSoundBanksButton))
        return;
    // Written before the signal goes out, so that code the signal runs already sees the new value.
    // It is also set back to false when the home page is not showing.
    mSkipNextSearchFocus = IsHomePageShowing();
    Emit(Names::kOpenGuiPageExplore);
}

//==============================================================================
// Rows and selection

std::uint64_t PresetBrowser::ThirdColumnChoice() const
{
    // Without a header, or with one of two columns or fewer, the choice falls back to 0, the
    // designer.
    if (mHeader == nullptr || mHeader->GetColumnCount() <= kChoiceColumn)
        return 0;
    const auto& columns = mHeader->GetColumns();
    return kChoiceColumn < columns.size() ? columns[kChoiceColumn].mChoiceIndex : 0;
}

std::string PresetBrowser::ThirdText(const BrowserPresetRecord& row, std::uint64_t choice) const
{
    // The numbering must match ChoiceSortCode, or the third column would show one thing and sort
    // by another.
    switch (choice)
    {
    case 0: return row.mSoundDesigner;
    case 1: return row.mPackName;
    default: return mController.GetInstrumentName(row);
    }
}

void PresetBrowser::FillResultRows(std::vector<SBrowserRow>& rows) const
{
    const PresetBrowserModel* model = mController.GetModel();
    if (model == nullptr)
        return;
    // Rows are appended after whatever the vector already holds, so the reservation counts both.
    rows.reserve(rows.size() + model->results.size());
    const std::uint64_t choice = ThirdColumnChoice();
    // Choices above 2 have no text to show and produce no rows; the default branch of ThirdText
    // therefore stands for choice 2 here.
    if (choice > 2)
        return;
    const bool productIsEffect = IsEffectInstrument(static_cast<std::uint32_t>(mController.GetProductInstrumentKey()));
    // Each record gives exactly one row and none is skipped. LoadRow, OnLikedChanged and the
    // selection code depend on this, since they use a row's index directly as an index into the
    // results.
    for (const BrowserPresetRecord& record : model->results)
    {
        SBrowserRow row;
        row.mName = record.mName;
        // The type label depends on the primary sort order, so rows built before a change of that
        // order may carry an outdated label.
        row.mTypeText = PresetQuery::GetTypeLabel(record, model->browsingState.primaryOrder, productIsEffect);
        row.mThirdText = ThirdText(record, choice);
        row.mTwoParts = IsTwoParts(record);
        row.mLiked = record.mIsFavorite;
        row.mFeatured = record.featured;
        row.mAvailable = mController.IsRowAvailable(record);
        rows.push_back(std::move(row));
    }
}

void PresetBrowser::RebuildResultRows()
{
    if (mResultList == nullptr)
        return;
    // Starts from an empty vector because FillResultRows appends. Without a model the list is
    // therefore emptied.
    std::vector<SBrowserRow> rows;
    FillResultRows(rows);
    mResultList->SetRows(std::move(rows));
}

void PresetBrowser::SelectCurrentPresetInList()
{
    PresetBrowserModel* model = mController.GetModel();
    if (model == nullptr)
        return;
    const IPresetManager::SPresetState state = mPresetManager.GetCurrentPresetState();
    const std::string path = mController.GetPresetFilePath(state.mPreset.mId, false);
    // A playlist's entry has no row, whatever waits: its load asked for the entry's copy, which
    // is no path of the rows, so it would count as another load for as long as it waits.
    const bool playlistEntry = state.mPreset.mId.mPlaylistPreset != 0;
    // The row clicked last keeps its selection while its load waits behind an older one.
    if (!playlistEntry && mController.AwaitsAnotherLoad(path))
        return;
    const auto rowCount = static_cast<std::int32_t>(model->results.size());
    // The model's remembered index is tried first, which saves a search when the results have not
    // moved.
    std::int32_t row = model->currentIndex;
    // Changes count only if the manager has a marker to show for them; with an empty marker a
    // modified preset still keeps its row.
    const bool modified = state.mModified.IsModified() && !mPresetManager.GetModifiedMarker().empty();
    if (playlistEntry || modified)
        row = -1;
    else if (row < 0 || row >= rowCount || model->results[static_cast<std::size_t>(row)].filePath != path)
    {
        // The remembered index is out of range or points to another file, for example index 12
        // after a query that left 8 results. The path is then searched, but only if no bank is
        // selected or the preset's pack is among the selected ones.
        const std::vector<std::string> banks = mController.GetFilterLists().banks.GetSelectedNames();
        const bool inBanks =
            banks.empty() || std::find(banks.begin(), banks.end(), state.mPreset.mId.mPackName) != banks.end();
        row = inBanks ? model->FindResultRow(path) : -1;
    }
    UpdateResultCount(row, mController.ScrollsToSelection());
    // Without a row the list's selection is cleared above, but the model's current preset stays as
    // it was.
    if (row == -1)
        return;
    if (path.empty())
        model->ResetCurrentPreset();
    else if (state.mPreset.mId.mInstrumentKey != 0)
    {
        // Takes a copy of the row and replaces only its PresetDataId part with the loaded preset's
        // id; the remaining fields still come from the results. A loaded id with instrument key 0
        // does not get here.
        BrowserPresetRecord record = model->results[static_cast<std::size_t>(row)];
        static_cast<PresetDataId&>(record) = state.mPreset.mId;
        model->SetCurrentPreset(record, path, row);
    }
}

void PresetBrowser::UpdateResultCount(std::int32_t row, bool scroll)
{
    if (mResultList == nullptr)
        return;
    // Row -1 means no selection and becomes an empty list of rows.
    mResultList->SetSelection(row == -1 ? std::vector<int> {} : std::vector<int> { row }, scroll);
    // The counts are read back from the list after the selection, so the header states what the
    // list really holds.
    if (mHeader != nullptr)
        mHeader->SetResultsText(static_cast<int>(mResultList->GetSelectedRows().size()), mResultList->GetRowCount());
}

void PresetBrowser::OnResultSelectionChanged()
{
    const std::vector<std::int32_t> selected = GetSelectedRows();
    // The model learns the selection before the signals below go out, so their receivers can read
    // it there.
    if (PresetBrowserModel* model = mController.GetModel())
        model->selectedIndices = selected;
    if (mHeader != nullptr && mResultList != nullptr)
        mHeader->SetResultsText(static_cast<int>(selected.size()), mResultList->GetRowCount());
    if (mNewPresetToDisplay)
        (*mNewPresetToDisplay)(std::string(), 0);
    mSelectionEchoGuard = true;
    // Clears the guard when the scope ends, also when a receiver of the signal throws; otherwise
    // the flag would stay set after this change.
    struct Clear
    {
        bool& flag;
        ~Clear() { flag = false; }
    } clear { mSelectionEchoGuard };
    Emit(Names::kResultListSelectionChanged);
}

void PresetBrowser::SelectResultRow(std::int32_t row, bool scroll)
{
    if (mResultList != nullptr)
        mResultList->SetSelection({ row }, scroll);
}

void PresetBrowser::ClearResultSelection(bool scroll)
{
    if (mResultList != nullptr)
        mResultList->SetSelection({}, scroll);
}

void PresetBrowser::SetResultsText(std::int32_t selected, std::int32_t count)
{
    if (mHeader != nullptr)
        mHeader->SetResultsText(selected, count);
}

void PresetBrowser::ScrollToRow(std::int32_t row)
{
    if (mResultList != nullptr)
        mResultList->ScrollToRow(row);
}

std::vector<std::int32_t> PresetBrowser::GetSelectedRows() const
{
    return mResultList != nullptr ? mResultList->GetSelectedRows() : std::vector<std::int32_t> {};
}

void PresetBrowser::SelectResultRows(const std::vector<std::int32_t>& rows, bool scroll)
{
    if (mResultList != nullptr)
        mResultList->SetSelection(rows, scroll);
}

int PresetBrowser::GetResultsScrollY() const
{
    ZoomableComponent* viewport = mResultList != nullptr ? mResultList->GetViewport() : nullptr;
    // Without a viewport the position is 0, the same as a list scrolled to its top.
    return viewport != nullptr ? viewport->GetViewport().getViewPositionY() : 0;
}

void PresetBrowser::SetResultsScrollY(int y)
{
    if (ZoomableComponent* viewport = mResultList != nullptr ? mResultList->GetViewport() : nullptr)
        viewport->GetViewport().setViewPosition(viewport->GetViewport().getViewPositionX(), y);
}

bool PresetBrowser::IsResultRowShown(std::int32_t row) const
{
    ZoomableComponent* viewport = mResultList != nullptr ? mResultList->GetViewport() : nullptr;
    if (viewport == nullptr || row < 0 || row >= mResultList->GetRowCount())
        return false;
    const juce::Rectangle<int> view = viewport->GetViewport().getViewArea();
    const int top = mResultList->GetRowY(row);
    // Only a fully visible row counts. With rows 24 high, a row at 240 ends at 264, so a view from
    // 200 to 260 does not show it.
    return top >= view.getY() && top + mResultList->GetRowHeight() <= view.getBottom();
}

void PresetBrowser::ShowResultRow(std::int32_t row)
{
    ZoomableComponent* viewport = mResultList != nullptr ? mResultList->GetViewport() : nullptr;
    // A row that is already fully visible causes no scrolling, so the list does not move without
    // need.
    if (viewport == nullptr || row < 0 || row >= mResultList->GetRowCount() || IsResultRowShown(row))
        return;
    juce::Viewport& shown = viewport->GetViewport();
    const juce::Rectangle<int> view = shown.getViewArea();
    const int top = mResultList->GetRowY(row);
    // Scrolls no further than needed: a row above the view goes to its top edge, one below goes to
    // its bottom edge. A row at 240, 24 high, in a view 60 high gives 240 + 24 - 60 = 204.
    const int y = top < view.getY() ? top : top + mResultList->GetRowHeight() - view.getHeight();
    shown.setViewPosition(view.getX(), std::max(0, y));
}

void PresetBrowser::SetRowLiked(std::int32_t row, bool liked)
{
    if (mResultList == nullptr || row < 0 || row >= mResultList->GetRowCount())
        return;
    std::vector<SBrowserRow> rows = mResultList->GetRows();
    // Returning when nothing changes avoids replacing the whole set of rows.
    if (rows[static_cast<std::size_t>(row)].mLiked == liked)
        return;
    rows[static_cast<std::size_t>(row)].mLiked = liked;
    const std::vector<int> selected = mResultList->GetSelectedRows();
    mResultList->SetRows(std::move(rows));
    // Replacing the rows may change the selection, so it is put back if it differs, without
    // scrolling. This method updates the list only; the model is not touched.
    if (mResultList->GetSelectedRows() != selected)
        mResultList->SetSelection(selected, false);
}

IResultsHeaderView* PresetBrowser::GetResultsHeader() { return mHeader; }

void PresetBrowser::SetSearchText(const std::string& text)
{
    if (mSearchBar != nullptr)
        mSearchBar->SetText(text);
}

void PresetBrowser::ShowSearchAndFiltersPanel() { ShowBanksPanel(false); }

void PresetBrowser::ShowCurrentPreset() { SelectCurrentPresetInList(); }

void PresetBrowser::RefreshPresetDisplay()
{
    if (mNewPresetToDisplay)
        (*mNewPresetToDisplay)(std::string(), 0);
}

bool PresetBrowser::IsBrowsePanelShowing() const { return IsAllSoundsPageShowing(); }

bool PresetBrowser::IsHomePanelShowing() const { return IsHomePageShowing(); }

void PresetBrowser::RefreshBrowsePanel() { repaint(); }

void PresetBrowser::ShowBrowsePosition(std::int32_t row, float remainder)
{
    (void) remainder;
    if (mResultList == nullptr)
        return;
    // An index outside the list leaves the earlier highlight in place. The highlight is separate
    // from the selection, so no selection is set here.
    if (row >= 0 && row < mResultList->GetRowCount())
        mResultList->SetHighlightedRow(row);
}

bool PresetBrowser::IsShowingOnScreen() const { return IsShowing(this); }

void PresetBrowser::OpenLibraryPage() { Emit(Names::kOpenGuiPageLibrary); }

void PresetBrowser::OpenExplorePage() { Emit(Names::kOpenGuiPageExplore); }

FilterListView* PresetBrowser::FindFilterPanel(const std::string& componentName)
{
    return FindDescendant<FilterListView>(componentName);
}

IActiveFiltersView* PresetBrowser::FindActiveFiltersPanel(const std::string& componentName)
{
    // The search goes by component name; the dynamic cast then asks the component found for its
    // filters interface and gives null if it has none.
    return FindDescendant<IActiveFiltersView>(componentName);
}

void PresetBrowser::FocusResultList()
{
    if (mResultList == nullptr)
        return;
    // Outside an accessibility layer the list does not ask for the focus itself.
    mResultList->setWantsKeyboardFocus(true);
    mResultList->grabKeyboardFocus();
}

bool PresetBrowser::FocusSearchBar()
{
    // False tells the caller that the focus was not moved, either because there is no bar or
    // because it is not on screen.
    if (mSearchBar == nullptr || !IsShowing(mSearchBar))
        return false;
    mSearchBar->FocusAndSelectAll();
    return true;
}

//==============================================================================
// Result list events

void PresetBrowser::OnRowClicked(int row, int clickKind)
{
    // Kind 0 is the second release of a double click: the first one already loaded.
    if (clickKind == 0)
        return;
    LoadRow(row);
    // A click in the list ends editing in the bar, which hides its suggestions.
    if (mSearchBar != nullptr)
        mSearchBar->ClickedOutside();
}

void PresetBrowser::LoadRow(int row) { mController.LoadPresetFromIndex(row); }

void PresetBrowser::OnDeleteRequested(const std::vector<int>& rows) { (void) rows; }

void PresetBrowser::OnSelectionChanged(const std::vector<int>& rows)
{
    (void) rows;
    OnResultSelectionChanged();
}

void PresetBrowser::OnLikedChanged(const std::map<int, SBrowserRow>& rows)
{
    PresetBrowserModel* model = mController.GetModel();
    if (model == nullptr)
        return;
    std::vector<std::int64_t> keys;
    bool liked = false;
    for (const auto& [index, row] : rows)
    {
        // The size is read again for each entry, because the controller call below may change the
        // results.
        if (index < 0 || static_cast<std::size_t>(index) >= model->results.size())
            continue;
        // The controller's call may requery; take the key before.
        const std::int64_t key = model->results[static_cast<std::size_t>(index)].presetKey;
        keys.push_back(key);
        liked = row.mLiked;
        mController.SetFavorite(std::to_string(key), row.mLiked, model->IsCurrentPresetRow(index), index, false);
    }
    // When no index was valid, neither the model nor the other instances are told anything.
    if (keys.empty())
        return;
    // The model takes a single state for the whole batch, the one of the last valid row.
    model->SetFavorite(keys, liked);
    mController.NotifyOtherInstances();
    // A new query is needed only where a like changes the order or the contents: with liked
    // presets first, or in the view of liked presets.
    if (model->browsingState.favoritesFirst || model->browsingState.viewMode == BrowsingState::kViewLiked)
        mController.UpdatePresetList(true, true);
}

//==============================================================================
// Header events and sorting

std::int32_t PresetBrowser::ChoiceSortCode(std::uint64_t choice) noexcept
{
    // Has to follow the same numbering as ThirdText, so that the third column sorts by the text it
    // shows.
    switch (choice)
    {
    case 0: return kSortDesigner;
    case 1: return kSortBank;
    case 2: return kSortInstrument;
    default: return kSortNone;
    }
}

namespace
{
// These groups must agree with the codes ChoiceSortCode returns: OnColumnChoiceChanged swaps one
// third-column code for another and recognises the old one here.
bool IsThirdColumnCode(std::int32_t code) { return code == 3 || code == 4 || code == 5; }
bool IsNameCode(std::int32_t code) { return code == 1 || code == 6; }
} // namespace

void PresetBrowser::OnColumnChoiceChanged(std::uint64_t column, std::uint64_t choiceIndex, bool requery)
{
    // The content of the other columns does not affect the sort order or the preference handled
    // here.
    if (column != kChoiceColumn)
        return;
    if (PresetBrowserModel* model = mController.GetModel())
    {
        BrowsingState& state = model->browsingState;
        const std::int32_t code = ChoiceSortCode(choiceIndex);
        // If the results are sorted by the third column, the order follows its new content:
        // sorting by designer turns into sorting by bank when choice 1 is picked. A secondary
        // order is changed only when the primary one is not of this kind.
        if (IsThirdColumnCode(state.primaryOrder))
            state.primaryOrder = code;
        else if (IsThirdColumnCode(state.secondaryOrder))
            state.secondaryOrder = code;
    }
    mPresetManager.SetPreferenceValue(Names::kColumn2TypePreference, static_cast<float>(choiceIndex), false, 0);
    // Runs even if no sort order changed, because the third text of the rows depends on the
    // choice.
    mController.UpdatePresetList(requery, true);
}

void PresetBrowser::OnSortChanged(std::uint64_t column, std::uint64_t choiceIndex, bool ascending)
{
    if (PresetBrowserModel* model = mController.GetModel())
    {
        BrowsingState& state = model->browsingState;
        const std::int32_t code = column == 0 ? kSortName : column == 1 ? kSortType : ChoiceSortCode(choiceIndex);
        // The old primary order moves to second place only when the sort passes between the name
        // and another column. Going from name to type keeps the name as secondary; going on to the
        // third column leaves it there, and clicking the same column again changes only the
        // direction.
        const bool kindsDiffer = column == 0 ? !IsNameCode(state.primaryOrder) : IsNameCode(state.primaryOrder);
        if (kindsDiffer)
        {
            state.secondaryOrder = state.primaryOrder;
            state.secondaryDescending = state.primaryDescending;
        }
        state.primaryOrder = code;
        // The header speaks of ascending and the model of descending, so the flag is turned over
        // here and again in ShowSortInHeader.
        state.primaryDescending = !ascending;
    }
    if (mHeader != nullptr)
    {
        const PresetBrowserModel* model = mController.GetModel();
        // Picking a column ends the featured-first order. The handler is called directly after the
        // button is set and without a requery, as the update at the end does one for all the
        // changes together.
        if (model != nullptr && model->browsingState.featuredOrder && mHeader->GetFeaturedButton() != nullptr)
        {
            mHeader->GetFeaturedButton()->SetToggleState(false);
            OnFeaturedFirstToggled(false, false);
        }
        // Shuffled results would hide the order just chosen, so shuffling is switched off before
        // the list is updated.
        if (model != nullptr && mController.IsShufflingResults())
        {
            if (Button* random = mHeader->GetRandomButton())
                random->SetToggleState(false);
            mController.SetShuffleResults(false);
        }
    }
    if (PresetBrowserModel* model = mController.GetModel())
        model->browsingState.favoritesFirst = false;
    mController.UpdatePresetList(true, true);
}

void PresetBrowser::ShowSortInHeader()
{
    const PresetBrowserModel* model = mController.GetModel();
    if (mHeader == nullptr || model == nullptr)
        return;
    const BrowsingState& state = model->browsingState;
    std::size_t column = 0;
    // Translates the primary order back into a column. A code that belongs to no column leaves the
    // header as it is.
    if (state.primaryOrder == kSortType)
        column = 1;
    else if (IsThirdColumnCode(state.primaryOrder))
        column = kChoiceColumn;
    else if (!IsNameCode(state.primaryOrder))
        return;
    // A header may have fewer columns than the order refers to; it is then left unchanged.
    if (column >= mHeader->GetColumnCount())
        return;
    mHeader->SetSortDirection(column, !state.primaryDescending);
    mHeader->SetSortColumn(static_cast<std::int64_t>(column));
}

void PresetBrowser::OnLikedFirstToggled(bool on, bool requery)
{
    if (PresetBrowserModel* model = mController.GetModel())
        model->browsingState.favoritesFirst = on;
    mController.UpdatePresetList(requery, true);
    // Switching on scrolls to the top, where the liked presets now stand; switching off keeps the
    // scroll position.
    if (on)
        ScrollToRow(0);
    mPresetManager.SetPreferenceValue(Names::kFavoritesPreference, on ? 1.0f : 0.0f, false, 0);
}

void PresetBrowser::OnFeaturedFirstToggled(bool on, bool requery)
{
    if (PresetBrowserModel* model = mController.GetModel())
    {
        BrowsingState& state = model->browsingState;
        // Featured-first works on top of a name order. Any other primary order moves to second
        // place and the name, ascending, takes over; an existing name order keeps its direction.
        // Switching off later does not bring the earlier order back.
        if (on && !IsNameCode(state.primaryOrder))
        {
            state.secondaryOrder = state.primaryOrder;
            state.secondaryDescending = state.primaryDescending;
            state.primaryOrder = kSortName;
            state.primaryDescending = false;
        }
        state.featuredOrder = on;
    }
    // Skipped when switching off, as the sort order is then unchanged and the header already shows
    // it.
    if (on && mHeader != nullptr)
    {
        mHeader->ResetSort();
        // A name order kept from before keeps its direction, and the caret shows it.
        ShowSortInHeader();
    }
    mController.UpdatePresetList(requery, true);
    if (on)
        ScrollToRow(0);
    mPresetManager.SetPreferenceValue(Names::kFeaturedPreference, on ? 1.0f : 0.0f, false, 0);
}

//==============================================================================
// Clicks and keys on children

void PresetBrowser::onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event)
{
    (void) event;
    // Also protects the comparisons below: a child that was not found is a null pointer and would
    // otherwise match a null component.
    if (component == nullptr)
        return;
    if (component == mFilterButton)
    {
        // The filter button leads to a fresh query, not only to a redraw of the rows.
        mController.UpdatePresetList(true, true);
        return;
    }
    if (component == mClearSearchButton && mResultList != nullptr)
    {
        if (mSearchBar != nullptr)
        {
            // Editing is ended and the caret moved before the list takes the keyboard focus, so
            // the bar is not left in its editing state.
            mSearchBar->SetEditing(false);
            mSearchBar->MoveCaretToEnd();
        }
        mResultList->grabKeyboardFocus();
    }
}

bool PresetBrowser::onSmartComponentEscapeKey(DeclarativeUI::SmartComponent* component)
{
    // Only the two filter panels handle Escape here; for other components the result is false and
    // nothing is changed.
    if (component == nullptr || (component != mGridFilterPanel && component != mListFiltersContainer))
        return false;
    // The focus goes to the first filter button that is on, so that the keyboard user returns to
    // where the panel was opened. This is done before ResetPanels, while the toggle states still
    // tell which one that was.
    for (Button* button : mFilterButtons)
        if (IsToggledOn(button))
        {
            button->grabKeyboardFocus();
            break;
        }
    ResetPanels();
    return true;
}

} // namespace Corvell::JuceCorvellLib

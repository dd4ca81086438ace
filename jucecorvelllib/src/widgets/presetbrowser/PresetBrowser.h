#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"
#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/NamedSignals.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserViews.h"
#include "jucecorvelllib/src/widgets/presetbrowser/results/PresetsResultList.h"
#include "jucecorvelllib/src/widgets/presetbrowser/results/PresetsResultListHeader.h"

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class Button;
class IPresetManager;
class MessagePopup;
class PresetBrowserController;
class SmartFilledController;
class SmartSearchBarPresetBrowser;
struct BrowserPresetRecord;

/** The preset browser panel ("presetbrowser"): holds the home, browse and banks pages with the
    result list, its header, the search bar, the filter buttons and lists, and turns what the
    user does on them into browser controller calls. The controller drives it back through
    IPresetBrowserView. It owns no browsing data.

    Its commands are named signals and slots for the GUI XML. Children are found by name
    among all descendants; every child but the result list is optional.
    Message thread only. */
class PresetBrowser : public DeclarativeUI::SmartComponent,
                      public DeclarativeUI::ISmartComponentListener,
                      public PresetsResultListHeader::IListener,
                      public PresetsResultList::IListener,
                      public IPresetBrowserView
{
public:
    /** Sort codes of the controller's sort terms. */
    enum SortCode : std::int32_t
    {
        kSortNone = 0,
        kSortName = 1,
        kSortType = 2,
        kSortDesigner = 3,
        kSortInstrument = 4,
        kSortBank = 5,
        kSortFeatured = 6,
    };

    /** Throws std::runtime_error "The preset Browser Controller hasn't been created yet" when
        `presetManager` is null or has no browser controller. */
    PresetBrowser(const std::string& name, IPresetManager* presetManager);
    ~PresetBrowser() override;

    static std::unique_ptr<DeclarativeUI::SmartComponent> Create(const DeclarativeUI::ComponentCreation& creation);

    // SmartComponent
    void UpdateAfterChildrenLoading() override;
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    /** The browser's first showing is the first poll of the database's population: the filter
        lists are filled from then on. */
    void visibilityChanged() override;

    // Own virtual operations
    virtual void OnResultSelectionChanged();
    virtual bool IsStoreWithoutActivePage() const;
    void ResetPanels() override;
    void ShowHideResultButton(bool shown) override;
    virtual void ShowBanksPanel(bool on);

    // Operations of the controller, the toolbar and the slots
    /** The display rows of the controller's result rows, in the same order. */
    void FillResultRows(std::vector<SBrowserRow>& rows) const;
    void SelectCurrentPresetInList();
    void SelectPack(const std::string& bank, bool open);
    bool IsAllSoundsPageShowing() const;
    bool IsHomePageShowing() const;
    /** The controller sets it when it reopens the explore page: the next search focus
        request then does nothing. */
    void SetSkipNextSearchFocus(bool skip) noexcept { mSkipNextSearchFocus = skip; }
    bool GetSkipNextSearchFocus() const noexcept { return mSkipNextSearchFocus; }
    /** Leaves stepping and playlist browsing; `reopenExplore` also resets the panels and
        brings the explore page forward (unless the banks page is open). */
    void ResetBrowseState(bool reopenExplore);

    // ISmartComponentListener
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    bool onSmartComponentEscapeKey(DeclarativeUI::SmartComponent* component) override;

    // ResultList::IListener / PresetsResultList::IListener
    void OnRowClicked(int row, int clickKind) override;
    void OnDeleteRequested(const std::vector<int>& rows) override;
    void OnSelectionChanged(const std::vector<int>& rows) override;
    void OnLikedChanged(const std::map<int, SBrowserRow>& rows) override;

    // ResultListHeader::IListener / PresetsResultListHeader::IListener
    void OnColumnChoiceChanged(std::uint64_t column, std::uint64_t choiceIndex, bool requery) override;
    void OnSortChanged(std::uint64_t column, std::uint64_t choiceIndex, bool ascending) override;
    void OnLikedFirstToggled(bool on, bool requery) override;
    void OnFeaturedFirstToggled(bool on, bool requery) override;

    // IPresetBrowserView
    void UpdateResultCount(std::int32_t row, bool scroll) override;
    void SelectResultRow(std::int32_t row, bool scroll) override;
    void ClearResultSelection(bool scroll) override;
    void SetResultsText(std::int32_t selected, std::int32_t count) override;
    void ScrollToRow(std::int32_t row) override;
    std::vector<std::int32_t> GetSelectedRows() const override;
    void SelectResultRows(const std::vector<std::int32_t>& rows, bool scroll) override;
    int GetResultsScrollY() const override;
    void SetResultsScrollY(int y) override;
    bool IsResultRowShown(std::int32_t row) const override;
    void ShowResultRow(std::int32_t row) override;
    void SetRowLiked(std::int32_t row, bool liked) override;
    void RebuildResultRows() override;
    IResultsHeaderView* GetResultsHeader() override;
    void SetSearchText(const std::string& text) override;
    void ShowSearchAndFiltersPanel() override;
    void ShowCurrentPreset() override;
    void RefreshPresetDisplay() override;
    bool IsBrowsePanelShowing() const override;
    bool IsHomePanelShowing() const override;
    void RefreshBrowsePanel() override;
    void ShowBrowsePosition(std::int32_t row, float remainder) override;
    bool IsShowingOnScreen() const override;
    void OpenLibraryPage() override;
    void OpenExplorePage() override;
    FilterListView* FindFilterPanel(const std::string& componentName) override;
    IActiveFiltersView* FindActiveFiltersPanel(const std::string& componentName) override;
    void FocusResultList() override;
    bool FocusSearchBar() override;

    PresetBrowserController& GetController() noexcept { return mController; }
    PresetBrowserResultList* GetResultList() const noexcept { return mResultList; }
    PresetBrowserResultListHeader* GetResultListHeader() const noexcept { return mHeader; }
    MessagePopup* GetMessagePopup() const noexcept { return mMessagePopup; }
    /** The favourites ("Liked Sounds") button; null when the panel has none. */
    Button* GetLikedSoundsButton() const noexcept { return mLikedSoundsButton; }
    /** The sort code of a choice of the third column: 3 designer, 5 bank, 4 instrument, else 0. */
    static std::int32_t ChoiceSortCode(std::uint64_t choice) noexcept;

private:
    void RegisterSignals();
    void RegisterSlots();
    void BindChildren();
    void UnbindChildren();
    /** The descendant of that name as T; null when absent or of another type. */
    template <typename T>
    T* FindDescendant(const std::string& name) const;
    void Emit(const char* name) const;
    void Emit(const char* name, int value) const;
    void Emit(const char* name, const std::string& value) const;
    /** Clears the visible flags of the six filter lists and recomputes their matching entries. */
    void HideFilterLists();
    /** The filter list slots: one list open at a time; closing gives `focusButton` the focus. */
    void SetFilterListVisible(SmartFilledController& list, int value, Button* focusButton);
    void FocusResultList(bool requery);
    void FocusSearchBar(int value);
    void HandleTabSwitch(int tab);
    void SetCurrentTag(const std::string& tag);
    void SelectVariation(const std::string& name);
    void ToggleUserMode(int value);
    void LoadRow(int row);
    std::string ThirdText(const BrowserPresetRecord& row, std::uint64_t choice) const;
    std::uint64_t ThirdColumnChoice() const;
    /** The header shows the controller's first sort: its column sorted, in its direction. */
    void ShowSortInHeader();
    static bool IsToggledOn(const Button* button);
    static bool IsShowing(const juce::Component* component);

    IPresetManager& mPresetManager;
    PresetBrowserController& mController;
    MessagePopup* mMessagePopup = nullptr;

    juce::Component* mFilterButton = nullptr;
    Button* mClearSearchButton = nullptr;
    PresetBrowserResultList* mResultList = nullptr;
    PresetBrowserResultListHeader* mHeader = nullptr;
    SmartSearchBarPresetBrowser* mSearchBar = nullptr;
    Button* mLikedSoundsButton = nullptr;
    Button* mAllSoundsButton = nullptr;
    Button* mSoundBanksButton = nullptr;
    Button* mHomePageButton = nullptr;
    juce::Component* mHomePanel = nullptr;
    Button* mUserFilterButton = nullptr;
    DeclarativeUI::SmartComponent* mCurrentTagTitle = nullptr;
    DeclarativeUI::SmartComponent* mGridFilterPanel = nullptr;
    DeclarativeUI::SmartComponent* mListFiltersContainer = nullptr;
    Button* mVariationsFilterButton = nullptr;
    Button* mTypesFilterButton = nullptr;
    Button* mCharacteristicsFilterButton = nullptr;
    Button* mPacksFilterButton = nullptr;
    /** Types, Variations, Characteristics, Packs; nulls kept and skipped. */
    std::vector<Button*> mFilterButtons;

    std::string mCurrentVariation;
    bool mSelectionEchoGuard = false;
    bool mSkipNextSearchFocus = false;

    using StringIntSignal = boost::signals2::signal<void(const std::string&, int)>;
    std::unique_ptr<StringIntSignal> mNewPresetToDisplay;
    DeclarativeUI::NamedSignals mSignals { *this };
};

} // namespace Corvell::JuceCorvellLib

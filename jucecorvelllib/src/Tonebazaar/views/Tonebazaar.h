#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/NamedSignals.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/Tonebazaar/IStorePage.h"
#include "jucecorvelllib/src/widgets/lists/ResultList/ResultList.h"
#include "jucecorvelllib/src/widgets/lists/ResultList/ResultListHeader.h"

#include <boost/signals2.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
struct ComponentCreation;
}
class PackInfoViewer;
class SmartSearchBar;
class StoreResultList;
class StoreResultListHeader;
class TonebazaarController;
class ZoomableComponent;

/** The store's page host ("tonebazaar"): its XML children are the store's pages, pack lists,
    result list, comments and pack page. It finds them by name once the whole GUI is built,
    hands itself to the store model (which binds the pack lists under it), and turns the
    store's calls into signals, badge counts and result-list changes. It keeps no store data.
    @code
    <tonebazaar title="Store" x="0" y="0" w="800" h="600">
      <storeresultlist title="Store PRL Body" .../>
      <connect signal="ShowPackPage()" slot="Store Pack Page.OpenComponent()"/>
    </tonebazaar>
    @endcode
    Message thread only. */
class Tonebazaar : public DeclarativeUI::SmartComponent,
                   public DeclarativeUI::ISmartComponentListener,
                   public ResultList::IListener,
                   public ResultListHeader::IListener,
                   public IStorePage
{
public:
    static constexpr const char* kNoController = "Can't use the Tonebazaar if there's no TonebazaarController !";
    static constexpr const char* kLeftPanelBadge = "Left_Panel_Tonebazaar_New_Packs";
    static constexpr const char* kFreePacksBadge = "Store_New_Free_Packs";
    static constexpr const char* kToolbarBadge = "Toolbar_New_Packs";
    static constexpr const char* kSearchBar = "SearchBar Tonebazaar";
    static constexpr const char* kPresetList = "Store PRL Body";
    static constexpr const char* kPresetHeader = "Store PRL Header";
    static constexpr const char* kPackInfoViewer = "Pack Info Viewer";
    static constexpr const char* kCommentsContainer = "Tonebazaar Comments Container";
    static constexpr const char* kComments = "Tonebazaar Preset Comments";
    static constexpr const char* kViewport = "Sound Banks Viewport";
    /** Badge texts beyond this count read "99+". */
    static constexpr int kMaxBadgeCount = 99;

    Tonebazaar(const std::string& name, TonebazaarController& store);
    ~Tonebazaar() override;

    /** The creator of "tonebazaar"; throws CException without a store controller. */
    static std::unique_ptr<DeclarativeUI::SmartComponent> Create(const DeclarativeUI::ComponentCreation& creation);

    // SmartComponent
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;

    // IStorePage
    void EmitSignal(const std::string& name, std::int32_t value) override;
    void EmitTextSignal(const std::string& name, const std::string& text) override;
    bool IsShowingOnScreen() const override { return isShowing(); }
    void ShowCollection(bool shown, bool searching) override;
    void UpdateNewPacksBadges() override;
    void SetStoreRows(std::vector<StorePresetRow> rows) override;
    void ResetPresetList() override;
    void SelectFirstPreset() override;
    bool IsBrowsingPacks() const override;
    std::int32_t GetCurrentStoreRow() const override;
    std::int32_t GetFirstSelectedStoreRow() const override;
    void SetCurrentStoreRow(std::int32_t row) override;
    void SelectStoreRow(std::int32_t row) override;
    void SetPackProgress(float progress) override;
    void ResetPackProgress() override;
    void ShowPackState(std::int32_t state) override;
    void UpdateCountText(std::int32_t storeState) override;
    FilterListView* FindStoreList(const std::string& componentName) override;
    void ClearSearchBar() override;

    /** The preset browser shows a preset of the store: selects and loads the first row of that name. */
    void SelectPresetByName(const std::string& name);
    /** The comments text; the container is shown exactly while it is not empty. */
    void SetPresetComments(const std::string& text);

    // ResultList::IListener: a click loads the row, a selection shows its comments.
    void OnRowClicked(int row, int clickKind) override;
    void OnDeleteRequested(const std::vector<int>& rows) override { (void) rows; }
    void OnSelectionChanged(const std::vector<int>& rows) override;
    // ResultListHeader::IListener
    void OnColumnChoiceChanged(std::uint64_t column, std::uint64_t choiceIndex, bool flag) override;
    void OnSortChanged(std::uint64_t column, std::uint64_t choiceIndex, bool ascending) override;
    // ISmartComponentListener
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;

    StoreResultList* GetPresetList() const noexcept { return mPresetList; }
    StoreResultListHeader* GetPresetHeader() const noexcept { return mPresetHeader; }
    PackInfoViewer* GetPackInfoViewer() const noexcept { return mPackInfoViewer; }
    DeclarativeUI::SmartComponent* GetPage(std::size_t index) const noexcept
    {
        return index < mPages.size() ? mPages[index] : nullptr;
    }
    ZoomableComponent* GetViewport() const noexcept { return mViewport; }
    SmartSearchBar* GetSearchBar() const noexcept { return mSearchBar; }

private:
    void RegisterSignals();
    void RegisterSlots();
    void BindComponents(DeclarativeUI::SShared& shared);
    void Unbind();
    /** A row was activated; `act` loads it. */
    void ActivateRow(int row, bool act);
    void ShowCommentsOfRow(int row);
    static void ApplyBadgeCount(DeclarativeUI::SmartComponent* badge, int count);
    DeclarativeUI::SmartComponent* FindDescendant(const std::string& name) const;

    TonebazaarController& mStore;
    bool mBound = false;
    std::vector<DeclarativeUI::SmartComponent*> mPages;
    DeclarativeUI::SmartComponent* mLeftPanelBadge = nullptr;
    DeclarativeUI::SmartComponent* mFreePacksBadge = nullptr;
    DeclarativeUI::SmartComponent* mToolbarBadge = nullptr;
    SmartSearchBar* mSearchBar = nullptr;
    DeclarativeUI::SmartComponent* mCommentsContainer = nullptr;
    DeclarativeUI::SmartComponent* mComments = nullptr;
    StoreResultList* mPresetList = nullptr;
    StoreResultListHeader* mPresetHeader = nullptr;
    PackInfoViewer* mPackInfoViewer = nullptr;
    ZoomableComponent* mViewport = nullptr;
    DeclarativeUI::NamedSignals mSignals { *this };
};

} // namespace Corvell::JuceCorvellLib

/*
 * Connects the store's controller with the components of its page. After the GUI is loaded, the
 * page looks its parts up by name, registers as their listener and hands itself to the store. From
 * then on the store drives it through the IStorePage methods, which become signals, badge texts
 * and list changes, while clicks, sort changes and slots go back to the store. Parts that were not
 * found stay null, and the methods that use them check for that. The destructor undoes the
 * binding, because the store outlives the page.
 */
#include "jucecorvelllib/src/Tonebazaar/views/Tonebazaar.h"

#include "jucecorvelllib/src/DeclarativeUI/ComponentSearch.h"
#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/PresetBrowser/FilterListView.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/Tonebazaar/TonebazaarController.h"
#include "jucecorvelllib/src/Tonebazaar/views/PackInfoViewer.h"
#include "jucecorvelllib/src/Tonebazaar/views/StoreResultList.h"
#include "jucecorvelllib/src/Tonebazaar/views/StoreResultListHeader.h"
#include "jucecorvelllib/src/widgets/layout/ZoomableComponent.h"
#include "jucecorvelllib/src/widgets/meters/IStatusBar.h"
#include "jucecorvelllib/src/widgets/presetbrowser/search/SmartSearchBar.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"

#include <functional>

namespace Corvell::JuceCorvellLib
{

using DeclarativeUI::SmartComponent;

namespace
{
// The order matters: GetPage takes an index into it, and IsBrowsingPacks counts the first three as
// pack lists and leaves out the last.
constexpr const char* kPageNames[] = { "Store Home Page", "Store Browse Page", "Store Library Page",
                                       "Store Pack Page" };
constexpr const char* kCountSuffix = "_Count";
// Counts products, not rows: two new rows with the same product_id add 1.
constexpr const char* kNewPacksQuery = "SELECT COUNT(DISTINCT pp.product_id) FROM Purchasable_Packs pp WHERE pp.is_new=1";
// Appended to kNewPacksQuery, which must therefore end inside its WHERE clause; the leading space
// keeps the two conditions apart.
constexpr const char* kFreeSuffix = " AND pp.is_free=1";
constexpr const char* kSearchTitle = "SEARCH RESULTS";
constexpr const char* kLatestTitle = "LATEST BANKS";
/** How a store row is loaded: asynchronously, into the first target, with the store's read flags. */
constexpr int kLoadAsync = 1;
constexpr int kLoadTarget = 0;
constexpr int kLoadReadFlags = 2;

// Returns a reference, so that the page can hold its store without null checks. No preset manager,
// no browser controller and a controller of another type all end in the same exception.
TonebazaarController& RequireStore(IPresetManager* presets)
{
    auto* store = presets != nullptr ? dynamic_cast<TonebazaarController*>(presets->FindPresetBrowserController())
                                     : nullptr;
    if (store == nullptr)
        CORVELL_THROW(Tonebazaar::kNoController);
    return *store;
}
} // namespace

Tonebazaar::Tonebazaar(const std::string& name, TonebazaarController& store)
    : SmartComponent(name), ISmartComponentListener(name + "_Listener"), mStore(store)
{
    RegisterSignals();
    RegisterSlots();
}

Tonebazaar::~Tonebazaar()
{
    // The slots capture this, so their lifetime ends before anything they use is taken down.
    EndSlotLifetime();
    Unbind();
    // Only the page that claimed the store in BindComponents may release it; a second, unbound
    // page must leave the first one's binding alone.
    if (mBound)
    {
        if (mStore.IsStoreShown())
            mStore.ClearNewFlags();
        // Checked first so that a different page, should the store hold one by now, is not
        // detached.
        if (mStore.GetStorePage() == this)
            mStore.BindStoreLists(nullptr);
        // The store outlives the editor: the page of the next editor binds again.
        mStore.ReleasePageBound();
    }
}

std::unique_ptr<SmartComponent> Tonebazaar::Create(const DeclarativeUI::ComponentCreation& creation)
{
    return std::make_unique<Tonebazaar>(creation.mTitle, RequireStore(creation.mBuilder.GetPresetManager()));
}

//==============================================================================
// Signals and slots

void Tonebazaar::RegisterSignals()
{
    // The kind registered here decides how EmitSignal reaches a signal: the Int ones receive the
    // value, the Void ones are emitted without it. Text signals go through EmitTextSignal.
    mSignals.AddInt("PackDownloading");
    mSignals.AddInt("StoreInitializing");
    mSignals.AddVoid("ShowPackPage");
    mSignals.AddVoid("ClosePackPage");
    mSignals.AddInt("ShowPromos");
    mSignals.AddInt("ShowCollection");
    mSignals.AddString("CollectionTitle");
    mSignals.AddVoid("OpenStore");
    mSignals.AddInt("ShowNoResults");
    mSignals.AddString("NoResultsMessage");
}

void Tonebazaar::RegisterSlots()
{
    using Void = std::function<void()>;
    using Int = std::function<void(int)>;
    using String = std::function<void(const std::string&)>;
    // Opening the store counts as having seen the new packs, so the two badges that lead to it are
    // hidden. The free packs badge stays until its own tab is opened. Closing changes no badge,
    // but the store is told in both cases.
    RegisterSlot<void(int)>("TonebazaarOpened", Int([this](int opened) {
        if (opened != 0)
            for (SmartComponent* badge : { mLeftPanelBadge, mToolbarBadge })
                if (badge != nullptr && badge->isVisible())
                    badge->setVisible(false);
        mStore.OpenPage(opened != 0);
    }));
    RegisterSlot<void()>("TonebazaarFreeTabOpened", Void([this] {
        if (mFreePacksBadge != nullptr && mFreePacksBadge->isVisible())
            mFreePacksBadge->setVisible(false);
    }));
    // The text is stored first, because the search call itself does not carry it.
    RegisterSlot<void(const std::string&)>("FilterBanks", String([this](const std::string& text) {
        mStore.SetStoreSearchText(text);
        mStore.Search(false);
    }));
    RegisterSlot<void(const std::string&)>("OpenPackPage",
                                           String([this](const std::string& name) { mStore.SelectPackByName(name); }));
    RegisterSlot<void()>("StopPlayingAudioDemo", Void([this] {
        if (IPresetManager* presets = mStore.GetPresetManager())
            presets->StopAudioPreview();
    }));
}

void Tonebazaar::EmitSignal(const std::string& name, std::int32_t value)
{
    // Tries the signal with its value first, then without one. ShowPackPage, for example, is
    // registered without a parameter, so EmitSignal("ShowPackPage", 0) fires on the second try and
    // the 0 is dropped. The warning comes only when both fail.
    if (!mSignals.Emit(name, value) && !mSignals.Emit(name))
        CLog::Log("tonebazaar", kLogWarning, "[Tonebazaar] No signal named ", name);
}

void Tonebazaar::EmitTextSignal(const std::string& name, const std::string& text)
{
    if (!mSignals.Emit(name, text))
        CLog::Log("tonebazaar", kLogWarning, "[Tonebazaar] No signal named ", name);
}

//==============================================================================
// Binding

SmartComponent* Tonebazaar::FindDescendant(const std::string& name) const
{
    // The pages' plain containers count too.
    return dynamic_cast<SmartComponent*>(DeclarativeUI::FindDescendantNamed(*this, name));
}

// Binding waits for this call because the badges and the search bar are looked up in the whole
// GUI, not just below this page.
void Tonebazaar::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    SmartComponent::InitAfterAllGUILoaded(shared);
    BindComponents(shared);
}

void Tonebazaar::BindComponents(DeclarativeUI::SShared& shared)
{
    // One page per store: a second one stays unbound.
    if (mStore.IsPageBound())
        return;
    // Claims the store before the lookups; mBound records that this page is the one that must
    // release it.
    mStore.MarkPageBound();
    mBound = true;

    mPackInfoViewer = dynamic_cast<PackInfoViewer*>(FindDescendant(kPackInfoViewer));
    // A page that is not found is kept as a null entry, so the later ones keep their index.
    mPages.clear();
    for (const char* page : kPageNames)
        mPages.push_back(FindDescendant(page));

    mLeftPanelBadge = shared.FindComponent(kLeftPanelBadge);
    mFreePacksBadge = shared.FindComponent(kFreePacksBadge);
    mToolbarBadge = shared.FindComponent(kToolbarBadge);
    // The badges are looked up outside this page's own children and may be deleted before it;
    // listening lets onSmartComponentDeleted drop the pointer in time.
    for (SmartComponent* badge : { mLeftPanelBadge, mFreePacksBadge, mToolbarBadge })
        if (badge != nullptr)
            badge->AddListener(this);
    mSearchBar = dynamic_cast<SmartSearchBar*>(shared.FindComponent(kSearchBar));

    mCommentsContainer = FindDescendant(kCommentsContainer);
    mComments = FindDescendant(kComments);
    mPresetList = dynamic_cast<StoreResultList*>(FindDescendant(kPresetList));
    // The page has several listener bases, so the cast names the one meant; Unbind removes the
    // listener through the same base.
    if (mPresetList != nullptr)
        mPresetList->AddListener(static_cast<ResultList::IListener*>(this));
    mPresetHeader = dynamic_cast<StoreResultListHeader*>(FindDescendant(kPresetHeader));
    if (mPresetHeader != nullptr)
        mPresetHeader->AddListener(static_cast<ResultListHeader::IListener*>(this));
    mViewport = dynamic_cast<ZoomableComponent*>(FindDescendant(kViewport));
    if (mViewport == nullptr)
        CLog::Log("browser", kLogWarning, "No ZoomableComponent named 'Sound Banks Viewport' found");

    // Comes last: once bound, the store can call back into the page, and by then the lookups are
    // done.
    mStore.BindStoreLists(this);
}

// Also works on a page that was never bound, as its pointers are still null. Clearing them
// afterwards makes a repeated call harmless.
void Tonebazaar::Unbind()
{
    for (SmartComponent* badge : { mLeftPanelBadge, mFreePacksBadge, mToolbarBadge })
        if (badge != nullptr)
            badge->RemoveListener(this);
    mLeftPanelBadge = mFreePacksBadge = mToolbarBadge = nullptr;
    if (mPresetList != nullptr)
        mPresetList->RemoveListener(static_cast<ResultList::IListener*>(this));
    if (mPresetHeader != nullptr)
        mPresetHeader->RemoveListener(static_cast<ResultListHeader::IListener*>(this));
    mPresetList = nullptr;
    mPresetHeader = nullptr;
}

void Tonebazaar::onSmartComponentDeleted(SmartComponent* component)
{
    for (SmartComponent** badge : { &mLeftPanelBadge, &mFreePacksBadge, &mToolbarBadge })
        if (*badge == component)
            *badge = nullptr;
}

// Gives null both when the name is not found and when the component is no FilterListView.
FilterListView* Tonebazaar::FindStoreList(const std::string& componentName)
{
    return dynamic_cast<FilterListView*>(FindDescendant(componentName));
}

void Tonebazaar::ClearSearchBar()
{
    if (mSearchBar != nullptr)
        mSearchBar->ClearSearchBar();
}

//==============================================================================
// Collection and badges

void Tonebazaar::ShowCollection(bool shown, bool searching)
{
    EmitSignal("ShowCollection", shown ? 1 : 0);
    EmitTextSignal("CollectionTitle", searching ? kSearchTitle : kLatestTitle);
}

// Looks for the text among the badge's direct children, under the badge's name plus "_Count", such
// as "Toolbar_New_Packs_Count". Without that child neither text nor visibility changes.
void Tonebazaar::ApplyBadgeCount(SmartComponent* badge, int count)
{
    if (badge == nullptr)
        return;
    const std::string name = badge->getName().toStdString() + kCountSuffix;
    SmartComponent* text = nullptr;
    for (std::size_t i = 0; i < badge->GetOwnedChildCount() && text == nullptr; ++i)
        if (SmartComponent* child = badge->GetOwnedChild(static_cast<int>(i));
            child != nullptr && child->getName().toStdString() == name)
            text = child;
    if (text == nullptr)
        return;
    // 99 reads "99" and 100 reads "99+". A count of 0 is still written, but the badge is then
    // hidden.
    text->SetText(count > kMaxBadgeCount ? std::to_string(kMaxBadgeCount) + "+" : std::to_string(count));
    text->repaint();
    badge->setVisible(count > 0);
}

// The left panel and toolbar badges share the count of all new packs; the free packs badge gets
// the count narrowed to free ones. Without a model both counts are 0, which hides the badges.
void Tonebazaar::UpdateNewPacksBadges()
{
    if (!mStore.IsPageBound())
        return;
    PresetBrowserModel* model = mStore.GetModel();
    // A failed query reads as no row: 0.
    const int fresh = model != nullptr ? model->GetDatabase().QueryInt(kNewPacksQuery) : 0;
    ApplyBadgeCount(mLeftPanelBadge, fresh);
    ApplyBadgeCount(mToolbarBadge, fresh);
    const int freeFresh = model != nullptr ? model->GetDatabase().QueryInt(std::string(kNewPacksQuery) + kFreeSuffix) : 0;
    ApplyBadgeCount(mFreePacksBadge, freeFresh);
}

//==============================================================================
// The store's preset list

void Tonebazaar::SetStoreRows(std::vector<StorePresetRow> rows)
{
    if (mPresetList != nullptr)
        mPresetList->SetRows(std::move(rows));
}

// Returns the list to its starting state: nothing selected, sorted by the first column ascending,
// no comments. The pack page is signalled last, so it opens on the reset list.
void Tonebazaar::ResetPresetList()
{
    if (mPresetList != nullptr)
        mPresetList->SetSelection({}, true);
    if (mPresetHeader != nullptr)
    {
        mPresetHeader->SetSortDirection(0, true);
        mPresetHeader->SetSortColumn(0);
        const auto& columns = mPresetHeader->GetColumns();
        // Setting the column and direction is followed by an explicit notice to the listeners;
        // OnSortChanged passes the order on to the store and refreshes the rows.
        mPresetHeader->NotifySortChanged(0, columns.empty() ? 0 : columns.front().mChoiceIndex, true);
    }
    if (mComments != nullptr)
        SetPresetComments({});
    EmitSignal("ShowPackPage", 0);
}

void Tonebazaar::SelectFirstPreset()
{
    if (mPresetList == nullptr)
        return;
    // Focus is taken only while the list is on screen, and even when it has no rows, so this
    // precedes the check for empty rows.
    if (mPresetList->isShowing())
        mPresetList->grabKeyboardFocus();
    if (mPresetList->GetRows().empty())
        return;
    mPresetList->SetSelection({ 0 }, true);
    // Selecting a row only shows its comments; loading the preset needs this separate step.
    ActivateRow(0, true);
}

bool Tonebazaar::IsBrowsingPacks() const
{
    // The home, browse and library pages come first; the pack page is the last.
    constexpr std::size_t kPackListPages = 3;
    // The second condition covers a page that was never bound, whose mPages is empty; the answer
    // is then false.
    for (std::size_t index = 0; index < kPackListPages && index < mPages.size(); ++index)
        if (mPages[index] != nullptr && mPages[index]->isVisible())
            return true;
    return false;
}

// The name must match exactly, including case. Without a match, the selection and the loaded
// preset stay as they are.
void Tonebazaar::SelectPresetByName(const std::string& name)
{
    if (mPresetList == nullptr)
        return;
    const auto& rows = mPresetList->GetRows();
    for (std::size_t row = 0; row < rows.size(); ++row)
        if (rows[row].presetName == name)
        {
            mPresetList->SetSelection({ static_cast<int>(row) }, true);
            ActivateRow(static_cast<int>(row), true);
            return;
        }
}

// The focused row can differ from the selected one, which GetFirstSelectedStoreRow reports; both
// use -1 for none.
std::int32_t Tonebazaar::GetCurrentStoreRow() const
{
    return mPresetList != nullptr ? mPresetList->GetFocusedRow() : -1;
}

std::int32_t Tonebazaar::GetFirstSelectedStoreRow() const
{
    if (mPresetList == nullptr || mPresetList->GetSelectedRows().empty())
        return -1;
    return mPresetList->GetSelectedRows().front();
}

void Tonebazaar::SetCurrentStoreRow(std::int32_t row)
{
    if (mPresetList == nullptr)
        return;
    mPresetList->SetFocusedRow(row);
    // Called directly to bring the comments in line with the new row. A negative row is passed as
    // an empty selection, which falls back to the first selected row's comments.
    OnSelectionChanged(row >= 0 ? std::vector<int>{ row } : std::vector<int>{});
}

void Tonebazaar::SelectStoreRow(std::int32_t row)
{
    if (mPresetList != nullptr)
        mPresetList->SetSelection(row >= 0 ? std::vector<int>{ row } : std::vector<int>{}, true);
}

// Hiding the container for empty text keeps an empty comments box off the page. Text and container
// are checked separately, since either may be absent from the XML.
void Tonebazaar::SetPresetComments(const std::string& text)
{
    if (mComments != nullptr)
    {
        mComments->SetText(text);
        mComments->repaint();
    }
    if (mCommentsContainer != nullptr)
        mCommentsContainer->setVisible(!text.empty());
}

void Tonebazaar::ActivateRow(int row, bool act)
{
    if (!act || mPresetList == nullptr)
        return;
    // A copy, so the path stays usable for the comment lookup below even if loading replaces the
    // rows.
    const std::string path = mPresetList->GetRow(row).filePath;
    // The empty row past the rows has no file to load.
    if (!path.empty())
        mStore.LoadPresetFromPath(kLoadAsync, kLoadTarget, path, kLoadReadFlags);
    if (mComments != nullptr)
        SetPresetComments(path.empty() ? std::string() : mStore.GetPresetComment(path));
}

// Shows the comments without loading the preset, so moving the selection does not change the
// sound. A row outside the list has an empty path and clears them.
void Tonebazaar::ShowCommentsOfRow(int row)
{
    if (mComments == nullptr || mPresetList == nullptr)
        return;
    const std::string path = mPresetList->GetRow(row).filePath;
    SetPresetComments(path.empty() ? std::string() : mStore.GetPresetComment(path));
}

void Tonebazaar::OnRowClicked(int row, int clickKind)
{
    // The second release of a double click comes after the click that loaded the row.
    ActivateRow(row, clickKind == ResultList::kClick);
}

// Picks the row in three steps: the first of the given rows, else the first row the list still has
// selected, else none, which clears the comments.
void Tonebazaar::OnSelectionChanged(const std::vector<int>& rows)
{
    if (mComments == nullptr)
        return;
    if (!rows.empty())
        ShowCommentsOfRow(rows.front());
    else if (const std::int32_t first = GetFirstSelectedStoreRow(); first >= 0)
        ShowCommentsOfRow(first);
    else
        SetPresetComments({});
}

void Tonebazaar::OnColumnChoiceChanged(std::uint64_t, std::uint64_t, bool) {}

void Tonebazaar::OnSortChanged(std::uint64_t column, std::uint64_t, bool ascending)
{
    // The order is set before the refresh, so the refreshed list already uses it. The header's
    // column index is passed on unchanged as the sort column.
    mStore.SetStoreSortOrder(static_cast<std::int32_t>(column), ascending);
    mStore.RefreshStorePresetList();
}

//==============================================================================
// The pack info viewer

void Tonebazaar::SetPackProgress(float progress)
{
    // Progress is dropped when there is no viewer or the viewer has no status bar.
    if (mPackInfoViewer != nullptr)
        if (IStatusBar* bar = mPackInfoViewer->GetStatusBar())
            bar->SetProgress(progress, false);
}

void Tonebazaar::ResetPackProgress()
{
    // Back to nothing shown: a bar set to 0 would still show an empty progress.
    if (mPackInfoViewer != nullptr)
        if (IStatusBar* bar = mPackInfoViewer->GetStatusBar())
            bar->EndStatus();
}

void Tonebazaar::ShowPackState(std::int32_t state)
{
    if (mPackInfoViewer != nullptr)
        mPackInfoViewer->ShowPackState(state);
}

void Tonebazaar::UpdateCountText(std::int32_t storeState)
{
    if (mPackInfoViewer != nullptr)
        mPackInfoViewer->UpdateCountText(storeState);
}

} // namespace Corvell::JuceCorvellLib

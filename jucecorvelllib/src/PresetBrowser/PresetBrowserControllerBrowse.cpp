// The browse tree that hardware controllers and MIDI browse commands walk: filter categories,
// their entries, the matching presets, and the display each step produces.

#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/ScopeExit.h"
#include "jucecorvelllib/src/Midi/IOutputHWManager.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"

#include <algorithm>
#include <array>

namespace Corvell::JuceCorvellLib
{
namespace
{
using namespace SearchFilters;

// Browse options, in the order the plug-in controller sets them.
constexpr size_t kListPresetsAtLeaves = 0;
// When set, EnterBrowseNode applies an entry that sits directly above a preset level but stays on
// the current node instead of stepping down.
constexpr size_t kApplySubtypeAtLeaf = 1;
// When set, stepping back past the first subtype shows a "Back" entry rather than leaving the
// level at once.
constexpr size_t kBackEntryInSubtypes = 2;
constexpr size_t kLoadFirstAfterValidate = 3;

// Modes of the enter and move steps.
constexpr std::int32_t kModeFromBack = 3;

std::int32_t ChildCount(const BrowseNode& node) { return static_cast<std::int32_t>(node.mChildren.size()); }

// Filter nodes step over disabled entries, while child lists clamp at both ends. With 4 children,
// position 2 and step 5 give min(7, 3) = 3, and position 0 with step -1 stays at 0, which
// MoveInBrowseNode reads as an attempt to leave the level.
std::int32_t StepInNode(BrowseNode& node, std::int32_t position, std::int32_t step)
{
    if (node.mListsFilterEntries && node.mFilter != nullptr)
        return node.mFilter->NextEnabledIndex(position, step);
    if (node.mChildren.empty())
        return 0;
    return std::clamp(position + step, 0, ChildCount(node) - 1);
}

std::string EntryUnderPosition(const BrowseNode& node)
{
    if (node.mListsFilterEntries && node.mFilter != nullptr)
        return node.mFilter->GetName(node.mPosition);
    // Position -1 means nothing is selected, so a child list gives an empty name here, although
    // ChildUnderPosition clamps the same position to the first child.
    if (node.mPosition < 0 || node.mPosition >= ChildCount(node))
        return {};
    return node.mChildren[static_cast<size_t>(node.mPosition)]->mName;
}

BrowseNode* ChildUnderPosition(BrowseNode& node)
{
    if (node.mChildren.empty())
        return nullptr;
    // A node that lists filter entries has one child shared by all of them, so the position picks
    // the entry and never the child.
    if (node.mListsFilterEntries)
        return node.mChildren.front().get();
    return node.mChildren[static_cast<size_t>(std::clamp(node.mPosition, 0, ChildCount(node) - 1))].get();
}

// Counts only the entries that can be chosen, unlike EntryRange, which counts positions. A filter
// with 10 names of which 3 are enabled gives 3 here and 10 there, so this count must not be used
// to bounds-check mPosition.
std::int32_t EntryCount(BrowseNode& node)
{
    if (node.mListsFilterEntries && node.mFilter != nullptr)
        return static_cast<std::int32_t>(node.mFilter->GetEnabledIndices().size());
    return ChildCount(node);
}

/** Positions a node can take: its filter's entries, or its children. */
std::int32_t EntryRange(const BrowseNode& node)
{
    if (node.mListsFilterEntries && node.mFilter != nullptr)
        return static_cast<std::int32_t>(node.mFilter->GetNames().size());
    return ChildCount(node);
}

// The instrument category buttons: 1 to 8 select a type, 9 a variation.
constexpr std::array<const char*, 8> kCategoryTypes = { "Piano", "Electric Piano", "Organ", "Pad",
                                                        "Bass",  "Lead",           "Sequence", "Keys" };
constexpr std::int32_t kMultiCategory = 9;

// The categories whose nodes show one of the browser's list views.
constexpr std::array<std::int32_t, 5> kCategoriesWithViews = { kInstruments, kTypes, kSoundBanks,
                                                               kCharacteristics, kLikedSounds };
} // namespace

// Rebuilds the first level from the enabled filter lists. Insertion order is the order controllers
// step through, so the favourites and playlists nodes go back in before their build methods run,
// which then refill them in place ahead of Characteristics and Sound Banks.
void PresetBrowserController::BuildBrowseTree()
{
    PresetBrowserFilterLists& lists = GetFilterLists();
    const auto isCurrentBelowRoot = [this] { return mCurrentBrowseNode != nullptr && mCurrentBrowseNode != &mBrowseRoot; };
    // ClearChildren destroys the nodes below the root, so a current node down there would dangle.
    // The root is a member that outlives the rebuild, so a current node at the root can stay.
    if (isCurrentBelowRoot())
        mCurrentBrowseNode = nullptr;
    // The favourites and playlists nodes keep their place: they are found again by name.
    std::vector<std::unique_ptr<BrowseNode>> kept;
    for (auto& child : mBrowseRoot.mChildren)
        if (child->mCategory == kFavorites || child->mCategory == kPlaylists)
            kept.push_back(std::move(child));
    mBrowseRoot.ClearChildren();
    mBrowseRoot.mChildren.reserve(6);

    if (lists.variations.IsEnabled())
        mBrowseRoot.AddChild("Instruments", kInstruments, &lists.variations)->AddLeaf(kPresets, 0);
    if (lists.types.IsEnabled())
    {
        BrowseNode* types = mBrowseRoot.AddChild("Types", kTypes, &lists.types);
        BrowseNode* subtypes = types->AddLeaf(kSubtypes, 0, &lists.subtypes);
        subtypes->AddLeaf(kPresets, 2);
    }
    for (auto& node : kept)
    {
        // BrowseBack climbs through mParent, so nodes pushed back by hand need the link to the
        // root set here.
        node->mParent = &mBrowseRoot;
        mBrowseRoot.mChildren.push_back(std::move(node));
    }
    BuildFavoritesNode();
    BuildPlaylistsNode();
    if (lists.characteristics.IsEnabled())
        mBrowseRoot.AddChild("Characteristics", kCharacteristics, &lists.characteristics)->AddLeaf(kPresets, 2);
    if (lists.soundBanks.IsEnabled())
        mBrowseRoot.AddChild("Sound Banks", kSoundBanks, &lists.soundBanks)->AddLeaf(kPresets, 0);
    // BuildFavoritesNode has already assigned views, but the Characteristics and Sound Banks nodes
    // were added after that and would otherwise have none.
    AssignBrowseNodeViews();
}

// Refills the group in place, so the node and its slot in the root survive. Liked Sounds takes
// position 0 and the tags follow, which puts the third tag at position 3. Without a model only
// Liked Sounds is listed.
void PresetBrowserController::BuildFavoritesNode()
{
    BrowseNode* favorites = mBrowseRoot.FindOrAddChild("My Favorites", kFavorites);
    // The children are about to be destroyed. A current node on the group itself stays valid and
    // is kept.
    if (mCurrentBrowseNode != nullptr && mCurrentBrowseNode->mParent == favorites)
        mCurrentBrowseNode = nullptr;
    favorites->ClearChildren();
    favorites->mChildren.reserve(8);
    favorites->AddChild("Liked Sounds", kLikedSounds);
    if (mModel)
        for (const MenuTag& tag : mModel->GetMenuTags(true))
            favorites->AddChild(tag.display_name, kTag);
    AssignBrowseNodeViews();
}

// A missing playlist controller counts as having no playlists, so the group is removed in that
// case too. No views are assigned afterwards, because the playlist categories are not among
// kCategoriesWithViews.
void PresetBrowserController::BuildPlaylistsNode()
{
    const std::vector<PlaylistInfo> playlists =
        mPlaylistController ? mPlaylistController->GetPlaylists() : std::vector<PlaylistInfo>();
    auto& children = mBrowseRoot.mChildren;
    const auto found = std::find_if(children.begin(), children.end(),
                                    [](const auto& child) { return child->mName == "My Playlists"; });
    // Walks from the current node up to the root and drops the current node if the given one lies
    // on that path, the node itself included. It has to run before the node is destroyed, since
    // the walk reads the nodes.
    const auto forgetCurrentBelow = [this](const BrowseNode* node) {
        for (const BrowseNode* walk = mCurrentBrowseNode; walk != nullptr; walk = walk->mParent)
            if (walk == node)
            {
                mCurrentBrowseNode = nullptr;
                return;
            }
    };
    if (playlists.empty())
    {
        // Without playlists the group is absent; one left from before would list deleted playlists.
        if (found != children.end())
        {
            forgetCurrentBelow(found->get());
            children.erase(found);
        }
        return;
    }
    BrowseNode* node = mBrowseRoot.FindOrAddChild("My Playlists", kPlaylists);
    // Only the children are replaced, so a current node on the group itself is left alone.
    for (auto& child : node->mChildren)
        forgetCurrentBelow(child.get());
    node->ClearChildren();
    for (const PlaylistInfo& playlist : playlists)
        node->AddChild(playlist.name, kPlaylist);
}

// Requires a playlist controller. The callers make sure of it by testing IsPlaylistActive first.
BrowseDisplay PresetBrowserController::GetPlaylistDisplay(bool withMark) const
{
    BrowseDisplay display;
    display.mValue = mPlaylistController->GetSelectedPresetDisplayName(withMark);
    display.mCategory = mPlaylistController->GetCurrentPlaylistName();
    return display;
}

void PresetBrowserController::ClosePlaylistMode()
{
    if (mPlaylistController)
        mPlaylistController->SetShown(false);
}

// Playlist mode takes precedence over the tree. In the tree, a pending "Back" entry comes before a
// listed preset, and a listed preset before the entry under the position. With no current node the
// display stays empty.
BrowseDisplay PresetBrowserController::GetBrowseDisplay() const
{
    if (IsPlaylistActive())
    {
        // Index -1 means no song is chosen yet. One is selected so that there is something to
        // show, which means that asking for the display can change the playlist state although
        // this method is const.
        if (mPlaylistController->GetCurrentIndex() == -1)
            mPlaylistController->SelectNextSong();
        return GetPlaylistDisplay(false);
    }
    BrowseDisplay display;
    if (mCurrentBrowseNode == nullptr)
        return display;
    // The node is read before the display is written: GCC cannot rule out that the returned
    // display is the node and reports the node's fields as uninitialized otherwise.
    const BrowseNode& node = *mCurrentBrowseNode;
    const bool backEntry = node.mBackEntry;
    const bool listsPresets = node.IsLeaf() && mBrowseOptions[kListPresetsAtLeaves] && mModel;
    display.mCategory = node.mName;
    if (backEntry)
    {
        display.mValue = "Back";
        return display;
    }
    if (listsPresets)
    {
        // A row the user has browsed to but not loaded wins over the loaded one: with pending row
        // 7 and current row 3, row 7 is shown. If both are -1, only the category is filled in.
        const std::int32_t row = mModel->pendingIndex != -1 ? mModel->pendingIndex : mModel->currentIndex;
        if (row >= 0 && static_cast<size_t>(row) < mModel->results.size())
        {
            const PresetDataId& preset = mModel->results[static_cast<size_t>(row)];
            display.mValue = preset.mName;
            if (const IOutputHWManager* hardware = GetHardwareManager(); hardware != nullptr && preset.mIsFavorite)
                display.mDetail = hardware->GetLikedMarker();
            display.mIsCurrent = mModel->IsCurrentPresetRow(row);
        }
        return display;
    }
    display.mValue = EntryUnderPosition(node);
    return display;
}

IBrowseNodeView* PresetBrowserController::FindBrowseNodeView(std::int32_t category) const
{
    // The subtypes level lists its entries in the types view.
    const auto found = mBrowseNodeViews.find(category == kSubtypes ? kTypes : category);
    return found != mBrowseNodeViews.end() ? found->second : nullptr;
}

// Looks up the view of each node again, including those that now have none. It must run after
// nodes are added or the view map changes, because nodes hold plain pointers and do not consult
// the map themselves. The order of the walk does not matter, as each node depends on its own
// category alone.
void PresetBrowserController::AssignBrowseNodeViews()
{
    std::vector<BrowseNode*> pending { &mBrowseRoot };
    while (!pending.empty())
    {
        BrowseNode* node = pending.back();
        pending.pop_back();
        node->mView = FindBrowseNodeView(node->mCategory);
        for (auto& child : node->mChildren)
            pending.push_back(child.get());
    }
}

// Keeps one view per category, so a later registration replaces the earlier one and null removes
// it. Other categories are ignored, kSubtypes among them, as that level borrows the view
// registered for kTypes.
void PresetBrowserController::RegisterBrowseNodeView(std::int32_t category, IBrowseNodeView* view)
{
    if (std::find(kCategoriesWithViews.begin(), kCategoriesWithViews.end(), category) == kCategoriesWithViews.end())
        return;
    if (view == nullptr)
        mBrowseNodeViews.erase(category);
    else
        mBrowseNodeViews[category] = view;
    AssignBrowseNodeViews();
}

// Removes the view from every category it serves. Reassigning afterwards clears the plain pointers
// in the tree, so a view has to be unregistered before it is deleted.
void PresetBrowserController::UnregisterBrowseNodeView(IBrowseNodeView* view)
{
    if (view == nullptr)
        return;
    std::erase_if(mBrowseNodeViews, [view](const auto& entry) { return entry.second == view; });
    AssignBrowseNodeViews();
}

void PresetBrowserController::RefreshNodeView(BrowseNode& node)
{
    IBrowseNodeView* view = node.mView;
    if (view == nullptr || view->IsBeingDestroyed())
        return;
    // The content is replaced between the two SetUpdating calls, and the repaint follows once the
    // update has ended.
    view->SetUpdating(true);
    view->RefreshContent();
    view->SetUpdating(false);
    view->Repaint();
}

void PresetBrowserController::SetScreenReaderAnnouncer(IScreenReaderAnnouncer* announcer) noexcept
{
    // Null falls back to the built-in announcer, so Announce can use mAnnouncer without a check.
    // The pointer is not owned: whoever sets an announcer must replace it or pass null before
    // deleting it.
    mAnnouncer = announcer != nullptr ? announcer : &mJuceAnnouncer;
}

void PresetBrowserController::Announce(const std::string& text)
{
    if (text.empty() || !AccessibilityAnnouncementsEnabled())
        return;
    mAnnouncer->Announce(text);
}

// Brings the views in line with the current node and its position. Position -1 matches no child,
// so callers set it before this call to deselect the whole level. With no current node nothing is
// touched, so that deselection must happen before the node is dropped.
void PresetBrowserController::UpdateBrowseViews()
{
    if (mCurrentBrowseNode == nullptr)
        return;
    BrowseNode& node = *mCurrentBrowseNode;
    if (mTagsView != nullptr)
    {
        mTagsView->ReloadRows();
        mTagsView->Repaint();
    }
    if (mPlaylistView != nullptr)
        mPlaylistView->ClearSelection();
    if (node.mFilter != nullptr && node.mListsFilterEntries)
        node.mFilter->SetFocusedIndex(node.mPosition, static_cast<std::int32_t>(mBrowseRemainder));

    const auto refreshAs = [this](BrowseNode& child, bool selected) {
        if (child.mView == nullptr || child.mView->IsBeingDestroyed())
            return;
        child.mView->SetBrowseSelected(selected);
        RefreshNodeView(child);
    };
    if (node.mListsFilterEntries)
    {
        // The single child stands for whichever entry is focused, so its view is always the
        // selected one.
        if (!node.mChildren.empty())
            refreshAs(*node.mChildren.front(), true);
        return;
    }
    for (size_t index = 0; index < node.mChildren.size(); ++index)
    {
        BrowseNode& child = *node.mChildren[index];
        const bool atPosition = static_cast<std::int32_t>(index) == node.mPosition;
        refreshAs(child, atPosition);
        if (atPosition && child.mCategory == kTag && mTagsView != nullptr && mModel)
        {
            // The node carries the name shown to the user, while the tags view works with the tag
            // name. If the model has no translation, the shown name is used as it is.
            const std::string name = mModel->GetTagNameFromDisplayName(child.mName);
            mTagsView->ShowTag(name.empty() ? child.mName : name);
        }
    }
    // Position -1 is let through here as well, unlike in the checks that pick a child.
    if (node.mCategory == kPlaylists && mPlaylistView != nullptr
        && node.mPosition >= -1 && node.mPosition < ChildCount(node))
        mPlaylistView->HighlightIndex(node.mPosition);
}

// Moves the position within a level, steps through presets at a leaf, or leaves the level when
// stepping back past its start. The step is not used when there is no current node: that first
// call only enters Types, or goes to the root if Types is absent.
void PresetBrowserController::MoveInBrowseNode(std::int32_t step, std::int32_t mode)
{
    if (mCurrentBrowseNode == nullptr)
    {
        mCurrentBrowseNode = &mBrowseRoot;
        const auto types = std::find_if(mBrowseRoot.mChildren.begin(), mBrowseRoot.mChildren.end(),
                                        [](const auto& child) { return child->mCategory == kTypes; });
        if (types == mBrowseRoot.mChildren.end())
            BrowseBack(true);
        else
        {
            mBrowseRoot.mPosition = static_cast<std::int32_t>(types - mBrowseRoot.mChildren.begin());
            EnterBrowseNode(mode, true);
        }
        return;
    }
    BrowseNode& node = *mCurrentBrowseNode;
    if (!node.IsLeaf())
    {
        const std::int32_t next = StepInNode(node, node.mPosition, step);
        // Position -1 needs its own test: from there, a step of -1 in a child list clamps to 0,
        // which would look like a real move.
        if (step < 0 && (next == node.mPosition || node.mPosition == -1))
        {
            if (mBrowseOptions[kBackEntryInSubtypes] && node.mCategory == kSubtypes)
            {
                // The "Back" entry is a flag together with position -1, not a real entry. Further
                // steps back stay on it, a step forward from -1 reaches the first enabled entry
                // and clears the flag, and EnterBrowseNode turns it into BrowseBack.
                node.mBackEntry = true;
                node.mPosition = -1;
                return;
            }
            if (!mBrowseOptions[kListPresetsAtLeaves])
            {
                // Having no current node makes the next move enter Types afresh, through the first
                // branch of this method.
                if (node.mCategory == kTypes)
                    mCurrentBrowseNode = nullptr;
                else
                    BrowseBack(true);
                return;
            }
        }
        node.mBackEntry = false;
        node.mPosition = next;
        RefreshNodeView(node);
        UpdateBrowseViews();
        return;
    }
    if (mBrowseOptions[kListPresetsAtLeaves])
    {
        BrowsePresets({ step, 0.0f });
        return;
    }
    // Without preset listing a leaf has nothing to step through, so any move leaves it. If that
    // lands on the subtypes, a second step back goes on up from there.
    BrowseBack(true);
    if (mCurrentBrowseNode != nullptr && mCurrentBrowseNode->mCategory == kSubtypes)
        BrowseBack(true);
}

// Applies the entry under the position and then steps down to the child. On a leaf, applying is
// all that happens, which loads the browsed preset when presets are listed there. The apply
// argument controls only the filter selection; views, tags and view modes follow the entry either
// way.
void PresetBrowserController::EnterBrowseNode(std::int32_t mode, bool apply)
{
    if (mCurrentBrowseNode == nullptr)
        return;
    if (mCurrentBrowseNode->mBackEntry)
    {
        mCurrentBrowseNode->mBackEntry = false;
        BrowseBack(true);
        return;
    }
    mBrowseRemainder = 0.0f;
    // The name is copied first because ApplyBrowseEntry clears and reselects filters, and the name
    // is still needed below for the child's title and for choosing a playlist.
    const std::string entry = EntryUnderPosition(*mCurrentBrowseNode);
    ApplyBrowseEntry(apply);

    BrowseNode* next = ChildUnderPosition(*mCurrentBrowseNode);
    if (mBrowseOptions[kApplySubtypeAtLeaf] && next != nullptr && next->mCategory == kPresets)
    {
        if (mCurrentBrowseNode->mCategory == kSubtypes)
            GetFilterLists().types.SetSelectedNames({ entry }, false);
        if (!mBrowseOptions[kListPresetsAtLeaves])
        {
            // With filter browsing ended, SelectPrevious and SelectNext go back to loading
            // neighbouring presets.
            mBrowsingFilters = false;
            if (mBrowser != nullptr)
                mBrowser->RefreshPresetDisplay();
        }
        return;
    }
    if (mCurrentBrowseNode->IsLeaf())
        return;
    BrowseNode& node = *mCurrentBrowseNode;
    // The position indexes all names, disabled ones included, so it is checked against EntryRange.
    // Against the enabled count, position 7 in a list of 10 names with 3 enabled would wrongly be
    // reset.
    if (node.mPosition < 0 || node.mPosition >= EntryRange(node))
        node.mPosition = 0;
    BrowseNode* child = ChildUnderPosition(node);
    if (child == nullptr)
        return;
    // The shared child takes the name of the entry it was entered from, and GetBrowseDisplay shows
    // that name as the category. After entering "Bass" under Types, the subtypes level is titled
    // "Bass".
    if (node.mListsFilterEntries)
        child->mName = entry;
    mCurrentBrowseNode = child;
    if (child->IsLeaf())
    {
        BrowsePresets({ 0, 0.0f });
        if (mBrowser != nullptr)
            mBrowser->RefreshPresetDisplay();
        // The device leaves its filter lists: a leaf lists presets. It may forget the
        // current node here, which everything below checks.
        NotifyHardwareLeafEntered();
    }
    else
    {
        // Searching forward from -1 finds the first enabled entry: if entries 0 and 1 are
        // disabled, the position becomes 2.
        if (child->mResetPositionOnEnter)
            child->mPosition = child->mListsFilterEntries && child->mFilter != nullptr
                                   ? child->mFilter->NextEnabledIndex(-1, 1) : 0;
        UpdateBrowseViews();
        // Automatic entry is skipped when coming from BrowseBack, as it would push straight down
        // again into a level the user is leaving. BrowseBack deals with such levels itself by
        // climbing further.
        if (mode == kModeFromBack)
            OnBrowseNodeEntered(mode);
        else
        {
            if (child->mListsFilterEntries && child->mAutoEnter != 0)
            {
                // Mode 1 passes through a level with exactly one enabled entry and applies that
                // entry. Mode 2 also passes through an empty level, and applies nothing.
                const std::int32_t enabled = EntryCount(*child);
                if (enabled == 1 && child->mAutoEnter == 1)
                    EnterBrowseNode(1, true);
                else if (enabled <= 1 && child->mAutoEnter == 2)
                    EnterBrowseNode(1, false);
            }
            if (mode != 0)
                OnBrowseNodeEntered(mode);
        }
    }
    if (mCurrentBrowseNode != nullptr && mCurrentBrowseNode->mCategory == kPlaylist && mPlaylistController)
        mPlaylistController->SelectPlaylist(entry);
}

void PresetBrowserController::ApplyBrowseEntry(bool apply)
{
    if (mCurrentBrowseNode == nullptr)
        return;
    if (mCurrentBrowseNode->IsLeaf())
    {
        if (mBrowseOptions[kListPresetsAtLeaves])
            LoadBrowsedPreset();
        return;
    }
    // Entering from the root while another panel shows: the browse panels come back first.
    if (mCurrentBrowseNode == &mBrowseRoot && mBrowser != nullptr && !mBrowser->IsHomePanelShowing())
        mBrowser->RefreshBrowsePanel();
    BrowseNode* child = ChildUnderPosition(*mCurrentBrowseNode);
    if (apply)
        ApplyFilterEntry();
    if (child == nullptr)
        return;
    // A registered view takes precedence, so Liked Sounds switches the view mode only while no
    // view is registered for it.
    if (child->mView != nullptr)
        RefreshNodeView(*child);
    else if (child->mCategory == kLikedSounds)
        SetViewMode(1, true);
    else if (child->mCategory == kTag && mModel)
    {
        const std::string name = mModel->GetTagNameFromDisplayName(child->mName);
        SetCurrentTagName(name.empty() ? child->mName : name);
        if (mTagsView != nullptr)
            mTagsView->PostRefresh();
        // Already listing a tag: the view mode stays, the list must still follow the new tag.
        if (GetViewMode() == BrowsingState::kViewTag)
        {
            UpdatePresetList(true, true);
            // The list has just been rebuilt, so the row of the loaded preset is found again by
            // its path.
            SelectResultRowByPath(mModel->currentPresetPath);
        }
        else
        {
            SetViewMode(BrowsingState::kViewTag, true);
        }
    }
}

// Makes the entry under the position the only filter selection, which is why all filters are
// cleared first. An empty name or the "All" entry returns before the clearing and leaves the
// existing selection as it was.
void PresetBrowserController::ApplyFilterEntry()
{
    if (mCurrentBrowseNode == nullptr || mCurrentBrowseNode->mFilter == nullptr
        || !mCurrentBrowseNode->mListsFilterEntries)
        return;
    SmartFilledController& filter = *mCurrentBrowseNode->mFilter;
    const std::string entry = EntryUnderPosition(*mCurrentBrowseNode);
    if (entry.empty() || (filter.HasAllEntry() && entry == SmartFilledController::kAllEntry))
        return;
    ClearAllFilters(false);
    filter.SetSelectedNames({ entry }, true);
}

// Goes up at least one level and continues through levels that offer no choice. resetView governs
// only the first pass; later passes always reset. Reaching the root, or having no current node,
// ends in the code after the loop.
void PresetBrowserController::BrowseBack(bool resetView)
{
    bool reset = resetView;
    // Each pass goes up one level; nodes that would be entered at once are passed through.
    for (int guard = 0; guard < 16; ++guard)
    {
        if (reset && mModel)
        {
            mModel->browsingState.viewMode = 0;
            SelectResultRowByPath(mModel->currentPresetPath);
            ClearAllFilters(true);
        }
        mBrowseRemainder = 0.0f;
        if (mCurrentBrowseNode != nullptr)
            mCurrentBrowseNode = mCurrentBrowseNode->mParent;
        if (mCurrentBrowseNode != nullptr)
            RefreshNodeView(*mCurrentBrowseNode);
        UpdateBrowseViews();
        if (mCurrentBrowseNode == nullptr || mCurrentBrowseNode == &mBrowseRoot)
            break;
        BrowseNode* parent = mCurrentBrowseNode->mParent;
        if (parent != nullptr && parent->mFilter != nullptr)
        {
            // Entering again from the filter above applies its entry, which the reset cleared.
            mCurrentBrowseNode = parent;
            // This starts one level higher and comes back down. Leaving the presets below the
            // subtypes of "Bass", the current node is set to Types and entered again, which
            // selects "Bass" anew and normally ends on its subtypes.
            EnterBrowseNode(kModeFromBack, true);
            if (mCurrentBrowseNode == nullptr)
                break;
        }
        else
            OnBrowseNodeEntered(kModeFromBack);
        // Stops at a level that is not entered automatically or that has more than one enabled
        // entry.
        if (mCurrentBrowseNode->mAutoEnter == 0 || EntryCount(*mCurrentBrowseNode) > 1)
            break;
        reset = true;
    }
    if (mCurrentBrowseNode != nullptr && mCurrentBrowseNode != &mBrowseRoot)
        return;
    mCurrentBrowseNode = &mBrowseRoot;
    // Position -1 deselects every first-level view during the update. The position then becomes 0,
    // so that entering from the root starts at the first node.
    mBrowseRoot.mPosition = -1;
    UpdateBrowseViews();
    mBrowseRoot.mPosition = 0;
    // Entering the first level may come back here (an empty first node steps back): once is enough.
    if (mEnteringFirstBrowseLevel || !HardwareHandlesFirstBrowseLevel())
        return;
    mEnteringFirstBrowseLevel = true;
    const ScopeExit done([this] { mEnteringFirstBrowseLevel = false; });
    EnterBrowseNode(kModeFromBack, true);
}

// Changes only the current node. Unlike BrowseBack, it leaves filters, positions and views
// untouched.
void PresetBrowserController::LeaveSubtypesBrowseNode()
{
    if (mCurrentBrowseNode != nullptr && mCurrentBrowseNode->mCategory == SearchFilters::kSubtypes
        && mCurrentBrowseNode->mParent != nullptr)
        mCurrentBrowseNode = mCurrentBrowseNode->mParent;
}

// Moves to the neighbouring entry one level up and enters it, so that previous and next can change
// the category while its contents are shown.
void PresetBrowserController::StepParentEntry(std::int32_t step)
{
    if (mCurrentBrowseNode == nullptr || mCurrentBrowseNode->mParent == nullptr)
        return;
    mCurrentBrowseNode->mPosition = -1;
    UpdateBrowseViews();
    BrowseNode* parent = mCurrentBrowseNode->mParent;
    mCurrentBrowseNode = parent;
    if (parent->mParent != nullptr && parent->mParent->mFilter != nullptr)
    {
        // ApplyFilterEntry works on the current node, so the level above the parent is made
        // current for this one call. With subtypes as the parent, this selects the type again
        // before the subtype is stepped.
        mCurrentBrowseNode = parent->mParent;
        ApplyFilterEntry();
        mCurrentBrowseNode = parent;
    }
    MoveInBrowseNode(step, 0);
    EnterBrowseNode(2, true);
}

// Jumps straight to a first-level category and announces it with its first entry. If the category
// is not in the tree, an error is logged and browsing stays where BrowseBack left it.
void PresetBrowserController::SetCurrentFilterCategory(std::int32_t category)
{
    mBrowsingFilters = false;
    BrowseBack(false);
    for (size_t index = 0; index < mBrowseRoot.mChildren.size(); ++index)
    {
        BrowseNode& child = *mBrowseRoot.mChildren[index];
        if (child.mCategory != category)
            continue;
        mBrowseRoot.mPosition = static_cast<std::int32_t>(index);
        mCurrentBrowseNode = &child;
        child.mPosition = 0;
        UpdateBrowseViews();
        RefreshNodeView(child);
        const BrowseDisplay display = GetBrowseDisplay();
        Announce("Browsing " + display.mCategory + ", " + display.mValue);
        ShowBrowseDisplay(display);
        return;
    }
    CORVELL_LOG_ERROR("controllers", ": Subvisitable not found - ", category);
}

BrowseDisplay PresetBrowserController::StartBrowsing()
{
    mBrowseRemainder = 0.0f;
    // Playlist mode survives only when filter browsing was not already on, so starting again while
    // browsing filters leaves the playlist. The flag is set further down because this test needs
    // its earlier value.
    if (!IsPlaylistActive() || mBrowsingFilters)
    {
        if (mPlaylistView != nullptr)
            mPlaylistView->ClearSelection();
        ClosePlaylistMode();
    }
    else if (mPlaylistController->GetCurrentIndex() == -1)
        mPlaylistController->SelectNextSong();
    mBrowsingFilters = true;
    BrowseBack(true);
    const BrowseDisplay display = GetBrowseDisplay();
    Announce("Browsing " + display.mCategory + ", " + display.mValue);
    ShowBrowseDisplay(display);
    // StopBrowsing sets the same parameter to 1, so the two calls mark the start and end of
    // browsing.
    if (mPresetManager != nullptr)
        mPresetManager->SetBrowserParameter(0.0f);
    return display;
}

BrowseDisplay PresetBrowserController::BrowseFilter(BrowseStep step)
{
    // Small movements add up until they make a whole step, so the result can be 0. The steps are
    // taken before the playlist test, and both modes use up the same remainder.
    const std::int32_t whole = TakeBrowseSteps(step);
    if (IsPlaylistActive())
    {
        IPlaylistController& playlist = *mPlaylistController;
        // With a single song, or at a leaf, the controller steps through songs, otherwise through
        // playlist entries. Only the sign of the step counts here: 3 steps still move by one.
        if (playlist.GetSongCount() == 1 || (mCurrentBrowseNode != nullptr && mCurrentBrowseNode->IsLeaf()))
        {
            // A fraction that has not made a step yet moves nothing.
            if (whole >= 1)
                playlist.SelectNextSong();
            else if (whole < 0)
                playlist.SelectPreviousSong();
        }
        else if (whole > 0)
            playlist.SelectNextPresetEntry();
        else if (whole < 0)
            playlist.SelectPreviousPresetEntry();
        const BrowseDisplay display = GetPlaylistDisplay(true);
        Announce(display.mValue);
        return display;
    }
    MoveInBrowseNode(whole, 1);
    if (whole != 0)
        OnFilterStepped();
    const BrowseDisplay display = GetBrowseDisplay();
    AnnounceBrowsing(display);
    return display;
}

BrowseDisplay PresetBrowserController::ValidateFilter()
{
    if (IsPlaylistActive())
    {
        mPlaylistController->LoadSelectedEntry();
        return GetPlaylistDisplay(false);
    }
    EnterBrowseNode(1, true);
    // The first result is loaded only from the second level down: the root has no parent, and a
    // node whose parent is named "Root" is skipped.
    if (mBrowseOptions[kLoadFirstAfterValidate] && mCurrentBrowseNode != nullptr
        && mCurrentBrowseNode->mParent != nullptr && mCurrentBrowseNode->mParent->mName != "Root")
        LoadFirstResultRow();
    return GetBrowseDisplay();
}

PresetDataId PresetBrowserController::StopBrowsing(bool refreshBrowser)
{
    mBrowsingFilters = false;
    mBrowseRemainder = 0.0f;
    if (mCurrentBrowseNode != nullptr)
    {
        // The level is deselected while it is still current, since UpdateBrowseViews does nothing
        // once the node is dropped.
        mCurrentBrowseNode->mPosition = -1;
        UpdateBrowseViews();
        mCurrentBrowseNode = nullptr;
    }
    // The zero step asks for the browsed preset without moving, and that preset is what gets sent
    // to the hardware and returned.
    const PresetDataId browsed = BrowsePresets({ 0, 0.0f });
    if (mPresetManager != nullptr)
        mPresetManager->SetBrowserParameter(1.0f);
    if (!IsPlaylistActive())
        SendPresetToHardware(browsed);
    if (refreshBrowser && mBrowser != nullptr)
    {
        mBrowser->RefreshPresetDisplay();
        mBrowser->RefreshBrowsePanel();
    }
    return browsed;
}

// While filters are browsed, previous moves to another song or parent entry; otherwise, or when
// presets are forced, it moves by one preset. A playlist with a single song always moves by
// preset.
void PresetBrowserController::SelectPrevious(bool forcePresets)
{
    if (IsPlaylistActive())
    {
        IPlaylistController& playlist = *mPlaylistController;
        if (mBrowsingFilters && !forcePresets && playlist.GetSongCount() > 1)
            playlist.LoadAdjacentSong(false);
        else
            StepPlaylistBack();
        playlist.NotifyIndexChanged(playlist.GetCurrentIndex());
        return;
    }
    if (!mBrowsingFilters || forcePresets)
        BrowseAndLoadPreset(-1);
    else
        StepParentEntry(-1);
}

void PresetBrowserController::SelectNext(bool forcePresets)
{
    if (IsPlaylistActive())
    {
        IPlaylistController& playlist = *mPlaylistController;
        if (mBrowsingFilters && !forcePresets && playlist.GetSongCount() > 1)
            playlist.LoadAdjacentSong(true);
        else
            playlist.SelectNextPreset();
        playlist.SetCurrentPresetIndex(playlist.GetCurrentIndex(), false);
        return;
    }
    if (!mBrowsingFilters || forcePresets)
        BrowseAndLoadPreset(1);
    else
        StepParentEntry(1);
}

// Selects one button's filter and loads from the resulting list. Category 5 picks index 4, "Bass",
// and 9 picks the "Multi" variation. Pressing the active button again turns the category into 0,
// which matches neither branch, so the filters stay cleared.
bool PresetBrowserController::SelectInstrumentCategory(std::int32_t previousCategory, std::int32_t category)
{
    if (previousCategory != 0 && category == previousCategory)
        category = 0;
    if (IsPlaylistActive())
    {
        ClosePlaylistMode();
        if (mBrowser != nullptr)
            mBrowser->RefreshBrowsePanel();
    }
    ClearAllFilters(false);
    PresetBrowserFilterLists& lists = GetFilterLists();
    if (category >= 1 && category <= static_cast<std::int32_t>(kCategoryTypes.size()))
        lists.types.SetSelectedNames({ kCategoryTypes[static_cast<size_t>(category - 1)] }, false);
    else if (category == kMultiCategory)
        lists.variations.SetSelectedNames({ "Multi" }, false);
    // The announcement reads the selection back from the lists, so it is made only when exactly
    // one name is selected there.
    if (const std::vector<std::string> types = lists.types.GetSelectedNames(); types.size() == 1)
        Announce("Select " + types.front());
    else if (const std::vector<std::string> variations = lists.variations.GetSelectedNames(); variations.size() == 1)
        Announce("Select " + variations.front());
    RefreshPresetList();
    // The selection above was made without telling the strip.
    mActiveFilters.Refresh();
    if (mPresetManager != nullptr)
        mPresetManager->SetHardwareFilterMode(static_cast<float>(category));
    // This comes after the list refresh, so the preset is taken from the newly filtered results.
    BrowseAndLoadPreset(0);
    return true;
}

} // namespace Corvell::JuceCorvellLib

/*
 * Turns clicks, keys and slot calls into moves of two cursors over a tree of nodes, the opened
 * entry (mCurrentNode) and the pre-selected one (mPreSelectedNode), and makes the columns show the
 * result. Loading orders the columns, builds the tree and hands out row templates and separators
 * before the first fill. Row clicks come in through ItemClickedAt and keys through HandleKey;
 * opening a leaf from either goes through ItemClicked, which emits the signals and writes the role
 * parameters. Both cursors point into the tree owned by mRoot, so OpenComponent and DeleteAt clear
 * them before nodes go away.
 */
#include "jucecorvelllib/src/widgets/files/MCBBrowser.h"

#include "basictools/constants/BrowserSelectionSignals.h"
#include "basictools/log/CLog.h"
#include "basictools/stlutils/Utf8Text.h"
#include "jucecorvelllib/src/DeclarativeUI/ControllerLookup.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SlotGuard.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/dialogs/IMessagePopup.h"

#include <algorithm>
#include <stdexcept>

namespace Corvell::JuceCorvellLib
{

using DeclarativeUI::SmartComponent;

namespace
{

// The number of rows a column needs for a folder. Null counts as 0, so callers can pass the result
// of GetParent() unchecked.
std::int64_t ChildCount(const TreeNode* node)
{
    return node != nullptr ? static_cast<std::int64_t>(node->GetChildren().size()) : 0;
}

// Climbs from `node` through its parents, so a node counts as inside itself and a null `node` is
// inside nothing. DeleteAt uses it to find cursors that would dangle once a branch is removed.
bool IsInside(const TreeNode* node, const TreeNode* branch)
{
    for (; node != nullptr; node = node->GetParent())
        if (node == branch)
            return true;
    return false;
}

// Appends a column before the columns nested in it, because a column's position in `out` becomes
// its level in the browser.
void CollectColumns(const SmartComponent& parent, std::vector<MCBBrowserListContainer*>& out)
{
    for (std::size_t k = 0; k < parent.GetOwnedChildCount(); ++k)
    {
        SmartComponent* child = parent.GetOwnedChild(static_cast<int>(k));
        if (child == nullptr)
            continue;
        if (auto* column = dynamic_cast<MCBBrowserListContainer*>(child))
            out.push_back(column);
        CollectColumns(*child, out);
    }
}

} // namespace

IMCBBrowser::IMCBBrowser(const std::string& name, DeclarativeUI::SShared* shared,
                         const DeclarativeUI::ParamListDeclaration& declaration)
    : SmartComponent(name),
      ISmartComponentListener(name + "_Listener"),
      IViewControlledWithParamList(shared != nullptr ? shared->mParameterControllerGenerator : nullptr, this, declaration),
      mShared(shared)
{
}

IMCBBrowser::~IMCBBrowser()
{
    // Slots end first, while the members their bodies use still exist. The columns then lose their
    // back pointer to this browser.
    EndSlotLifetime();
    for (MCBBrowserListContainer* column : mListContainers)
        column->SetBrowser(nullptr, -1);
}

const std::vector<std::string>& IMCBBrowser::RoleNames()
{
    static const std::vector<std::string> names(BrowserSelectionSignalNames.begin(), BrowserSelectionSignalNames.end());
    return names;
}

// Full id and name lists bind roles by name; a single id binds the opened entry's path only. With
// one id 12 the result is {"selected-item"} and {12}; with no id the roles are declared but
// nothing is bound.
DeclarativeUI::ParamListDeclaration IMCBBrowser::ReadRoles(const XmlNode& node, const std::string& name,
                                                           DeclarativeUI::SShared& shared)
{
    const auto parameters = DeclarativeUI::ReadParametersAttributes(node, name, shared, "param");
    if (!parameters.mIds.empty() && !parameters.mNames.empty())
        return {RoleNames(), parameters.mNames, parameters.mIds};
    if (parameters.mId != -1)
        return {RoleNames(), {"selected-item"}, {parameters.mId}};
    return {RoleNames(), {}, {}};
}

// The fallbacks repeat the member initialisers in the class, so a browser whose node sets nothing
// behaves like one that never read a node. Change both together.
void IMCBBrowser::ReadBrowserAttributes(const XmlNode& node, DeclarativeUI::SShared& shared)
{
    const XmlNode* style = shared.GetPredefinedStyle(&node);
    const auto& constants = shared.mNumericConstants;
    const auto flag = [&](const char* attribute, bool fallback) {
        return GetBoolAttributeOrDefault(attribute, &node, style, fallback, constants);
    };
    mDefaultItem = shared.GetOptionalStringAttribute("default-item", &node, style, "");
    mUseBrowsingRotation = flag("use-browsing-rotation", false);
    mPreSelection = flag("pre-selection", true);
    mCloseOnClick = flag("close-on-click", true);
    mCloseOnDoubleClick = flag("close-on-double-click", true);
    mCloseOnReturn = flag("close-on-return", true);
    mCloseOnEscape = flag("close-on-escape", true);
    mUsesFactoryUserPath = flag("uses-factory-user-path", false);
    mDefaultIsFactory = flag("default-is-factory", true);
    mNotifyParamChange = flag("notify-param-change", true);
}

DeclarativeUI::IParameterController* IMCBBrowser::RoleController(std::int32_t role) const
{
    // A negative role turns into a huge index here and is rejected by the range test below,
    // together with roles past the end and unbound ones (id -1).
    const auto index = static_cast<std::size_t>(role);
    if (index >= mParamIds.size() || mParamIds[index] == -1 || index >= GetBoundParameters().size())
        return nullptr;
    return GetBoundParameters()[index].mController.get();
}

std::string IMCBBrowser::RoleText(std::int32_t role) const
{
    return DeclarativeUI::DataText(RoleController(role));
}

void IMCBBrowser::WriteRoleText(std::int32_t role, const std::string& text)
{
    DeclarativeUI::IParameterController* controller = RoleController(role);
    if (controller == nullptr)
        return;
    std::string cut = text;
    // A negative limit is raised to 0 before the cast; cast directly, -1 would become a huge size
    // and the text would not be cut at all.
    Utf8KeepBytes(cut, static_cast<std::size_t>(std::max(controller->GetMaxTextLength(), 0)));
    // Indexing is in range because RoleController has already checked `role` against mParamIds.
    SetParamText(mParamIds[static_cast<std::size_t>(role)], cut, true);
}

// A signal stays null until CreateSignal has made it, and emitting it then does nothing.
void IMCBBrowser::Emit(boost::signals2::signal<void(const std::string&)>* signal, const std::string& text) const
{
    if (signal != nullptr)
        (*signal)(text);
}

std::unique_ptr<MCBSeparator> IMCBBrowser::CreateSeparator(const MCBSeparator& source)
{
    return MCBSeparator::CreateFrom(source);
}

// Null past either end, which callers use to stop their loops: with three columns, levels 0 to 2
// answer and Column(3) ends the walk.
MCBBrowserListContainer* IMCBBrowser::Column(std::int64_t level) const noexcept
{
    if (level < 0 || level >= static_cast<std::int64_t>(mListContainers.size()))
        return nullptr;
    return mListContainers[static_cast<std::size_t>(level)];
}

// The path {2, 0} means the third top-level entry, then its first child. An empty path answers the
// root itself, and a path that runs through a leaf answers null.
TreeNode* IMCBBrowser::NodeAtPath(const std::vector<std::int64_t>& path) const
{
    TreeNode* node = mRoot.get();
    for (const std::int64_t index : path)
    {
        if (node == nullptr || node->mIsLeaf)
            return nullptr;
        node = node->ChildAt(index);
    }
    return node;
}

// The order matters: columns get their levels first, the tree must exist before GetInitialNode
// looks for an entry in it, and each column needs its row template before RefreshLists gives it
// rows.
void IMCBBrowser::UpdateAfterChildrenLoading()
{
    mListContainers.clear();
    CollectColumns(*this, mListContainers);
    for (std::size_t level = 0; level < mListContainers.size(); ++level)
        mListContainers[level]->SetBrowser(this, static_cast<std::int64_t>(level));
    // Starts at the deepest column, 2 for three columns. Without columns it is -1, which
    // SelectItem tests for.
    mCurrentLevel = static_cast<std::int64_t>(mListContainers.size()) - 1;

    CreateDataTree();
    mCurrentNode = GetInitialNode();
    if (mPreSelection)
        mPreSelectedNode = mCurrentNode;

    std::vector<IMCBBrowserItem*> items;
    std::vector<MCBSeparator*> separators;
    for (std::size_t k = 0; k < GetOwnedChildCount(); ++k)
    {
        SmartComponent* child = GetOwnedChild(static_cast<int>(k));
        if (auto* item = dynamic_cast<IMCBBrowserItem*>(child))
            items.push_back(item);
        else if (auto* separator = dynamic_cast<MCBSeparator*>(child))
            separators.push_back(separator);
    }
    // An item lists the columns it serves by component name. Each match gets its own copy, since
    // the column takes ownership of its template, so one declared item can serve several columns.
    for (IMCBBrowserItem* item : items)
    {
        for (const std::string& listName : item->GetListNames())
            for (MCBBrowserListContainer* column : mListContainers)
                if (column->getName().toStdString() == listName)
                {
                    std::unique_ptr<IMCBBrowserItem> copy = item->Clone("Template_Item");
                    copy->SetProtected(false);
                    copy->CopyFromTemplate(*item, -1, {});
                    column->SetRowTemplate(std::move(copy));
                }
        // The declared item stays owned (its icon templates are copied from) but is not shown.
        removeChildComponent(item);
    }
    for (MCBSeparator* separator : separators)
    {
        for (const std::string& listName : separator->mListNames)
            for (MCBBrowserListContainer* column : mListContainers)
                if (column->getName().toStdString() == listName)
                {
                    auto copy = CreateSeparator(*separator);
                    copy->CopyLookFrom(*separator, -1, 0.0f, 0.0f, -1);
                    column->SetSeparator(std::move(copy), separator->mIsVertical);
                }
        removeChildComponent(separator);
    }
    // A row template is mandatory and its absence stops loading with an exception; a separator is
    // optional and is not checked.
    for (MCBBrowserListContainer* column : mListContainers)
        if (column->GetRowTemplate() == nullptr)
            throw std::runtime_error("smartcomponent " + column->getName().toStdString()
                                     + " has no specified IMCBBrowserItem defined.");
    // Shown from the start, the browser needs its columns filled without an "OpenBrowser".
    RefreshLists();
}

void IMCBBrowser::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    SmartComponent::InitAfterAllGUILoaded(shared);
    mMessagePopup = &shared.GetRequiredComponentAs<IMessagePopup>("MessagePopup", "", "");
    // Listening to the root lets a click reported by it bring the keyboard focus back here through
    // onSmartComponentClicked. A browser that is itself the root does not listen to itself.
    if (shared.mRootComponent != nullptr && shared.mRootComponent != this)
    {
        shared.mRootComponent->AddListener(this);
        mListenedRoot = shared.mRootComponent;
    }
}

void IMCBBrowser::TakeKeyboardFocus()
{
    // Passing false asks about this component alone, so the browser takes the focus even from one
    // of its own columns.
    if (hasKeyboardFocus(false))
        return;
    // Must come before the grab: JUCE does not give focus to a component that does not want it,
    // and CloseComponent switches the wish off.
    setWantsKeyboardFocus(true);
    grabKeyboardFocus();
}

void IMCBBrowser::mouseEnter(const juce::MouseEvent& /*event*/)
{
    TakeKeyboardFocus();
}

void IMCBBrowser::onSmartComponentClicked(SmartComponent* /*component*/, const juce::MouseEvent& /*event*/)
{
    TakeKeyboardFocus();
}

// Rebuilds the tree on each opening. The cursors are cleared before mRoot is reset because they
// point into the old tree. When there is no initial entry, the level, the columns and the focus
// are left alone.
void IMCBBrowser::OpenComponent()
{
    SmartComponent::OpenComponent();
    mCurrentNode = nullptr;
    mPreSelectedNode = nullptr;
    mRoot.reset();
    CreateDataTree();
    mCurrentNode = mPreSelectedNode = GetInitialNode();
    if (mCurrentNode == nullptr)
        return;
    mCurrentLevel = mCurrentNode->mLevel;
    RefreshLists();
    TakeKeyboardFocus();
}

void IMCBBrowser::CloseComponent()
{
    setWantsKeyboardFocus(false);
    SmartComponent::CloseComponent();
}

void IMCBBrowser::ShowSelection(TreeNode* node)
{
    mCurrentNode = node;
    mPreSelectedNode = node;
    if (node == nullptr)
        return;
    mCurrentLevel = node->mLevel;
    RefreshLists();
}

// Visit gives the row to mark at each level. For an opened entry at {1, 4} and three columns,
// column 0 lists the top level with row 1 marked, column 1 lists the children of that entry with
// row 4 marked, and column 2 is emptied.
void IMCBBrowser::RefreshLists()
{
    if (mRoot == nullptr || mCurrentNode == nullptr)
        return;
    const std::vector<std::int64_t> path = mCurrentNode->Visit();
    TreeNode* node = mRoot.get();
    for (std::size_t i = 0; i < mListContainers.size(); ++i)
    {
        MCBBrowserListContainer& column = *mListContainers[i];
        if (i < path.size() && node != nullptr && !node->mIsLeaf)
            node = node->ChildAt(path[i]);
        else
            node = nullptr;
        if (node == nullptr)
        {
            column.SetItemCount(0);
            column.SelectIndex(-1, true);
            continue;
        }
        // The column lists the node and its siblings, so the count comes from the parent, not from
        // the node.
        column.SetItemCount(ChildCount(node->GetParent()));
        column.SelectIndex(node->mIndex, true);
        column.ScrollToPreSelected(true, false);
        column.PreSelectIndex(node->mIndex);
    }
}

TreeNode* IMCBBrowser::FindNode(std::int64_t level, std::int64_t row) const
{
    if (mRoot == nullptr || level < 0)
        return nullptr;
    TreeNode* node = mRoot.get();
    for (std::int64_t i = 0; i < level; ++i)
    {
        const MCBBrowserListContainer* column = Column(i);
        if (column == nullptr || node == nullptr || node->mIsLeaf)
            return nullptr;
        // A column without a pre-selected row counts as being on its first row, the same rule
        // ItemClickedAt uses beyond the end of its path.
        const std::int64_t pre = column->GetPreSelectedRow();
        node = node->ChildAt(pre >= 0 ? pre : 0);
    }
    if (node == nullptr || node->mIsLeaf)
        return nullptr;
    return node->ChildAt(row);
}

// Pre-selecting moves the cursor and writes the two pre-selected roles. Opening moves
// mCurrentNode, emits both signals and writes the two selected roles. Parameter writes depend on
// mNotifyParamChange, the signals do not.
void IMCBBrowser::ItemClicked(TreeNode* node, bool preselect, bool /*flag*/)
{
    if (node == nullptr)
        return;
    const std::string name = node->GetItemName();
    const std::string path = node->GetPath();
    MCBBrowserListContainer* column = Column(node->mLevel);
    // The column may currently have fewer rows than this index, for instance while it shows
    // another folder. The cursor still moves then, but no row is marked.
    const bool inColumn = column != nullptr && node->mIndex >= 0 && node->mIndex < column->GetItemCount();
    if (preselect)
    {
        mPreSelectedNode = node;
        if (inColumn)
        {
            // Rows exist only where they have been created, so the one about to be marked may have
            // to be made first.
            if (column->GetRow(node->mIndex) == nullptr)
                column->CreateItemsAround(node->mIndex);
            column->PreSelectIndex(node->mIndex);
        }
    }
    else
    {
        mCurrentNode = node;
        if (inColumn)
            column->SelectIndex(node->mIndex, true);
        Emit(mItemNameChanged.get(), name);
        Emit(mItemPathChanged.get(), path);
    }
    if (mNotifyParamChange)
    {
        WriteRoleText(preselect ? kPreSelectedItemRole : kSelectedItemRole, path);
        WriteRoleText(preselect ? kPreSelectedItemNameRole : kSelectedItemNameRole, name);
    }
    // A top-level entry has the root as parent and so has no folders above it to mark.
    if (!preselect && node->GetParent() != nullptr && node->GetParent() != mRoot.get() && mPreSelectedNode != nullptr)
    {
        // The folders leading to the entry look selected.
        const std::vector<std::int64_t> pre = mPreSelectedNode->Visit();
        for (std::size_t i = 0; i < pre.size(); ++i)
            if (MCBBrowserListContainer* shown = Column(static_cast<std::int64_t>(i)))
                shown->SelectIndex(pre[i], false);
    }
    for (MCBBrowserListContainer* list : mListContainers)
        list->RepaintItems();
}

// Moves the cursor to the row, refills the columns to its right, then opens the entry if it is a
// leaf. A folder is only shown, never opened, by a click.
bool IMCBBrowser::ItemClickedAt(std::int64_t level, std::int64_t row)
{
    // Kept from before the click for two purposes: it tells which folder each column shows, and at
    // the end whether the cursor moved.
    const std::vector<std::int64_t> before = mPreSelectedNode != nullptr ? mPreSelectedNode->Visit()
                                                                         : std::vector<std::int64_t> {};
    MCBBrowserListContainer* column = Column(level);
    if (column == nullptr || mRoot == nullptr)
        return false;
    TreeNode* folder = mRoot.get();
    // Follows the old cursor path down to the clicked column, taking entry 0 where the path is too
    // short. With the cursor at {2, 5}, a click on level 1, row 3 looks in top-level entry 2 and
    // reaches {2, 3}.
    for (std::int64_t i = 0; i < level && folder != nullptr; ++i)
        folder = folder->mIsLeaf ? nullptr
                                 : folder->ChildAt(i < static_cast<std::int64_t>(before.size())
                                                       ? before[static_cast<std::size_t>(i)]
                                                       : 0);
    TreeNode* clicked = folder != nullptr && !folder->mIsLeaf ? folder->ChildAt(row) : nullptr;
    // A click on a row past the folder's entries finds nothing to move to.
    if (clicked == nullptr)
        return false;
    if (column->GetRow(row) == nullptr)
        column->CreateItemsAround(row);
    if (mPreSelection)
    {
        mPreSelectedNode = clicked;
        column->PreSelectIndex(row);
    }
    else
    {
        mCurrentNode = clicked;
        column->SelectIndex(row, true);
        column->RepaintItems();
    }

    const std::vector<std::int64_t> opened = mCurrentNode != nullptr ? mCurrentNode->Visit()
                                                                     : std::vector<std::int64_t> {};
    TreeNode* shown = clicked;
    std::int64_t deeper = level + 1;
    // Unfolds along first children: after a click on a top-level folder, column 1 lists its
    // entries and column 2 those of its first entry. The walk stops at a leaf, an empty folder or
    // the last column.
    for (; shown != nullptr && !shown->mIsLeaf && !shown->GetChildren().empty() && Column(deeper) != nullptr; ++deeper)
    {
        shown = shown->ChildAt(0);
        if (shown == nullptr)
            break;
        MCBBrowserListContainer& next = *Column(deeper);
        next.SetItemCount(ChildCount(shown->GetParent()));
        next.SelectIndex(-1, true);
        next.RepaintItems();
        // The column shows a folder on the opened entry's path: that entry's row looks selected.
        const std::vector<std::int64_t> folderPath = shown->GetParent()->Visit();
        // With {1, 4} opened and folder {1} shown in column 1, the folder path matches the start
        // of the opened path, so row 4 is marked. Under folder {2} nothing is.
        if (deeper < static_cast<std::int64_t>(opened.size()) && folderPath.size() <= opened.size()
            && std::equal(folderPath.begin(), folderPath.end(), opened.begin()))
            next.SelectIndex(opened[static_cast<std::size_t>(deeper)], true);
    }
    // Columns the walk did not reach would otherwise keep rows of the folder shown before.
    for (; Column(deeper) != nullptr; ++deeper)
    {
        Column(deeper)->SetItemCount(0);
        Column(deeper)->SelectIndex(-1, true);
    }
    if (mPreSelectedNode != nullptr)
        mCurrentLevel = mPreSelectedNode->mLevel;

    // Opening an entry runs signal handlers and parameter listeners that may destroy this browser,
    // so no member may be touched afterwards until the pointer has been checked.
    juce::Component::SafePointer<IMCBBrowser> self(this);
    TreeNode* target = mPreSelection ? mPreSelectedNode : mCurrentNode;
    if (target != nullptr && target->mIsLeaf)
        ItemClicked(target, false);
    if (self == nullptr)
        return true;
    const bool moved = mPreSelectedNode == nullptr || mPreSelectedNode->Visit() != before;
    if (mCloseOnClick && mPreSelectedNode != nullptr && mPreSelectedNode->mIsLeaf)
        CloseComponent();
    return moved;
}

bool IMCBBrowser::SelectItem(std::int64_t direction, bool preselect)
{
    TreeNode* start = preselect ? mPreSelectedNode : mCurrentNode;
    if (start == nullptr)
        return false;
    // Step takes the distance and the sense separately: -1 becomes one step backwards, and 0
    // counts as forwards.
    TreeNode* reached = TreeNode::Step(start, direction < 0 ? -direction : direction, direction >= 0,
                                       mUseBrowsingRotation);
    const std::vector<std::int64_t> from = start->Visit();
    const std::vector<std::int64_t> to = reached->Visit();
    // Reads -1 past the end of a path, which is below every real index, so paths of different
    // length can be compared level by level.
    const auto at = [](const std::vector<std::int64_t>& path, std::size_t i) {
        return i < path.size() ? path[i] : std::int64_t {-1};
    };

    if (reached->GetParent() != start->GetParent())
    {
        bool differs = false;
        // Compares only the folder part of the paths, leaving out the last index. From {1, 4} to
        // {2, 0} the folders differ and the columns are refilled; from {1, 4} to {1, 5} the parent
        // is the same and this block is skipped.
        for (std::size_t i = 0; i + 1 < from.size() && !differs; ++i)
            differs = at(to, i) != from[i];
        if (differs)
        {
            const std::vector<std::int64_t> opened = mCurrentNode != nullptr ? mCurrentNode->Visit()
                                                                             : std::vector<std::int64_t> {};
            TreeNode* a = mRoot.get();
            TreeNode* b = mRoot.get();
            // `a` walks down to the reached entry while `b` walks down the opened entry's path
            // beside it. Where both have the same parent, the column also shows the opened entry,
            // and its row is marked as selected.
            for (std::size_t j = 0; j < to.size() && a != nullptr; ++j)
            {
                a = a->ChildAt(to[j]);
                b = b != nullptr && j < opened.size() && !b->mIsLeaf ? b->ChildAt(opened[j]) : nullptr;
                MCBBrowserListContainer* column = Column(static_cast<std::int64_t>(j));
                if (a == nullptr || column == nullptr)
                    break;
                column->SetItemCount(ChildCount(a->GetParent()));
                if (preselect)
                    column->PreSelectIndex(a->mIndex);
                else
                    column->SelectIndex(a->mIndex, true);
                column->ScrollToPreSelected(false, to[j] < at(from, j));
                if (b != nullptr && b->GetParent() == a->GetParent())
                    column->SelectIndex(b->mIndex, !preselect);
            }
        }
    }

    // Clamped so that a level of -1 does not become a huge index; the test below still rejects it.
    const auto level = static_cast<std::size_t>(std::max<std::int64_t>(mCurrentLevel, 0));
    if (mCurrentLevel >= 0 && (level < to.size() || level < from.size()))
    {
        juce::Component::SafePointer<IMCBBrowser> self(this);
        ItemClicked(reached, preselect, true);
        if (self == nullptr)
            return true;
        if (MCBBrowserListContainer* column = Column(mCurrentLevel))
            column->ScrollToPreSelected(false, at(to, level) < at(from, level));
        if (!reached->mIsLeaf && !reached->GetChildren().empty())
        {
            // Fills the columns right of a reached folder along its first entries, so that they
            // preview what GoForward would enter.
            for (TreeNode* entry = reached->ChildAt(0); entry != nullptr; entry = entry->ChildAt(0))
            {
                MCBBrowserListContainer* column = Column(entry->mLevel);
                if (column == nullptr)
                    break;
                column->SetItemCount(ChildCount(entry->GetParent()));
                if (mCurrentNode != nullptr && entry->GetParent() == mCurrentNode->GetParent())
                    column->SelectIndex(mCurrentNode->mIndex, !preselect);
                if (entry->mIsLeaf || entry->GetChildren().empty())
                    break;
            }
        }
        return true;
    }
    return false;
}

// Pre-selects the folder's first entry and hands the focus to the next column; the opened entry
// stays. False on a leaf or in the deepest column, which leaves the key unhandled.
bool IMCBBrowser::GoForward()
{
    TreeNode* folder = mPreSelectedNode;
    MCBBrowserListContainer* current = Column(mCurrentLevel);
    MCBBrowserListContainer* next = Column(mCurrentLevel + 1);
    const auto last = static_cast<std::int64_t>(mListContainers.size()) - 1;
    if (folder == nullptr || folder->mIsLeaf || current == nullptr || next == nullptr || folder->mLevel >= last
        || Column(folder->mLevel) == nullptr)
        return false;
    if (TreeNode* child = folder->ChildAt(0))
        ItemClicked(child, true);
    current->setWantsKeyboardFocus(false);
    ++mCurrentLevel;
    // The next column must want the focus before it grabs it, and the one being left no longer
    // does.
    next->setWantsKeyboardFocus(true);
    if (!next->hasKeyboardFocus(false))
        next->grabKeyboardFocus();
    next->ScrollToPreSelected(true, false);
    return true;
}

// Pre-selects the parent folder and hands the focus to the column on its left. False at the top
// level, where the parent is the root, which no column shows as a row.
bool IMCBBrowser::GoBack()
{
    MCBBrowserListContainer* current = Column(mCurrentLevel);
    MCBBrowserListContainer* previous = Column(mCurrentLevel - 1);
    if (mPreSelectedNode == nullptr || mCurrentLevel <= 0 || current == nullptr || previous == nullptr
        || mPreSelectedNode->GetParent() == nullptr || mPreSelectedNode->GetParent() == mRoot.get())
        return false;
    // Has to run before ItemClicked, which moves mPreSelectedNode to the parent; its index would
    // then name a different row. The row may not have been created, hence the null test.
    if (IMCBBrowserItem* row = current->GetRow(mPreSelectedNode->mIndex); row != nullptr && current->GetRowTemplate())
        row->ResetLook(*current->GetRowTemplate());
    ItemClicked(mPreSelectedNode->GetParent(), true);
    current->setWantsKeyboardFocus(false);
    --mCurrentLevel;
    previous->setWantsKeyboardFocus(true);
    if (!previous->hasKeyboardFocus(false))
        previous->grabKeyboardFocus();
    return true;
}

void IMCBBrowser::Validate()
{
    // On a folder, or without a cursor, this acts like the right arrow key instead of opening
    // anything.
    if (mPreSelectedNode == nullptr || !mPreSelectedNode->mIsLeaf)
    {
        GoForward();
        return;
    }
    if (mPreSelection)
        ItemClicked(mPreSelectedNode, false);
    else if (mCurrentNode != nullptr && mCurrentNode->mIsLeaf)
        ItemClicked(mCurrentNode, false);
}

void IMCBBrowser::Back()
{
    if (mPreSelectedNode != nullptr && mPreSelectedNode->GetParent() != nullptr)
        GoBack();
}

// Closing and opening are alternatives here. With mCloseOnDoubleClick set the browser closes
// without another ItemClicked, as ItemClickedAt already opens a leaf on a single click.
void IMCBBrowser::RowDoubleClicked()
{
    if (mCloseOnDoubleClick)
    {
        CloseComponent();
        return;
    }
    TreeNode* target = mPreSelection ? mPreSelectedNode : mCurrentNode;
    if (target != nullptr && target->mIsLeaf)
        ItemClicked(target, false);
}

// True means the key was used; on false JUCE offers it to the parent components. The arrows move
// only the pre-selection, and return opens it.
bool IMCBBrowser::HandleKey(const juce::KeyPress& key)
{
    if (!mKeyboardEnabled)
        return false;
    if (key == juce::KeyPress::returnKey)
    {
        TreeNode* target = mPreSelection ? mPreSelectedNode : mCurrentNode;
        // ItemClicked may destroy the browser, so closing depends on this check. Return closes
        // even when the target is a folder and nothing was opened.
        juce::Component::SafePointer<IMCBBrowser> self(this);
        if (target != nullptr && target->mIsLeaf)
            ItemClicked(target, false);
        if (self != nullptr && mCloseOnReturn)
            CloseComponent();
        return true;
    }
    if (key == juce::KeyPress::escapeKey)
    {
        if (!mCloseOnEscape)
            return false;
        CloseComponent();
        return true;
    }
    if (key == juce::KeyPress::leftKey)
        return GoBack();
    if (key == juce::KeyPress::upKey)
        return SelectItem(-1, true);
    if (key == juce::KeyPress::rightKey)
        return GoForward();
    if (key == juce::KeyPress::downKey)
        return SelectItem(1, true);
    return false;
}

bool IMCBBrowser::keyPressed(const juce::KeyPress& key)
{
    return HandleKey(key);
}

void IMCBBrowser::AskDeleteItem(std::int64_t level, std::int64_t row)
{
    TreeNode* node = FindNode(level, row);
    if (node == nullptr || mMessagePopup == nullptr)
        return;
    // The tree may be rebuilt while the popup is open: the answer finds the entry again.
    const std::vector<std::int64_t> where = node->Visit();
    // The index path alone could name another entry after a rebuild, so DeleteAt also compares
    // this path before deleting.
    const std::string path = node->GetPath();
    // The popup keeps the callback after this method has returned, so the browser may be gone by
    // the time Ok is pressed.
    juce::Component::SafePointer<IMCBBrowser> self(this);
    mMessagePopup->Reset();
    mMessagePopup->SetTitleText("Delete");
    mMessagePopup->SetMessage("Are you sure you want to remove this file ?");
    mMessagePopup->SetButton(1, "Ok", [self, where, path] {
        if (self != nullptr)
            self->DeleteAt(where, path);
        return true;
    }, true);
    mMessagePopup->SetButton(2, "Cancel", [] { return true; }, true);
    mMessagePopup->GetComponent()->OpenComponent();
}

void IMCBBrowser::DeleteAt(const std::vector<std::int64_t>& where, const std::string& path)
{
    TreeNode* node = NodeAtPath(where);
    // DeleteNode stands last in the condition so that the data is removed only once the entry is
    // confirmed to be the one asked about. If it answers false, the tree is left unchanged.
    if (node == nullptr || node == mRoot.get() || node->GetPath() != path || !DeleteNode(*node))
        return;
    if (node == mCurrentNode)
    {
        const MCBBrowserListContainer* column = Column(node->mLevel);
        // Opens a neighbour while the old node still exists to step from: the next entry when the
        // column has more than one row, otherwise the previous one.
        SelectItem(column != nullptr && column->GetItemCount() > 1 ? 1 : -1, false);
    }
    // Looked up again because opening the neighbour runs outside handlers, which may have rebuilt
    // the tree and freed the old node.
    node = NodeAtPath(where);
    if (node == nullptr || node->GetParent() == nullptr)
        return;
    // The step may not have left the branch, so a cursor still inside it is cleared before its
    // nodes are freed.
    if (IsInside(mCurrentNode, node))
        mCurrentNode = nullptr;
    if (IsInside(mPreSelectedNode, node))
        mPreSelectedNode = nullptr;
    node->DeleteChildren();
    node->GetParent()->RemoveChild(node->mIndex);
    mPreSelectedNode = mCurrentNode;
    if (mCurrentNode != nullptr)
    {
        RefreshLists();
        return;
    }
    // Nothing is opened any more: the top level stays on show, the deeper columns go empty.
    for (MCBBrowserListContainer* column : mListContainers)
        column->SetItemCount(column->GetLevel() == 0 ? ChildCount(mRoot.get()) : 0);
}

// The chain stops at the first match, so the base class is asked only about names that are not
// this browser's own.
bool IMCBBrowser::CreateSignal(const std::string& name)
{
    return CreateOwnSignal(name, "ItemNameChanged", mItemNameChanged)
        || CreateOwnSignal(name, "ItemPathChanged", mItemPathChanged) || SmartComponent::CreateSignal(name);
}

// "Previous" and "Next" move just the cursor while the browser is on screen with pre-selection on.
// Otherwise they open the neighbouring entry at once, so stepping works with the browser closed.
// Names not listed here go to the base class, whose answer is returned.
bool IMCBBrowser::CreateSlot(const std::string& name)
{
    using DeclarativeUI::GuardSlot;
    const std::string me = getName().toStdString();
    const auto add = [&](auto body) { RegisterSlot<void()>(name, GuardSlot<>(name, me, body)); };
    if (name == "CloseBrowser")
        add([this] { CloseComponent(); });
    else if (name == "OpenBrowser")
        add([this] { OpenComponent(); });
    else if (name == "Previous" || name == "Next")
        add([this, step = name == "Next" ? 1 : -1] { SelectItem(step, mPreSelection && isShowing()); });
    else if (name == "Validate")
        add([this] { Validate(); });
    else if (name == "Back")
        add([this] { Back(); });
    else
        return SmartComponent::CreateSlot(name);
    return true;
}

} // namespace Corvell::JuceCorvellLib

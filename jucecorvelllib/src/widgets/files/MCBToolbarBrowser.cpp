/*
 * Shows the current instrument's presets as a two-level tree of folders and presets, and turns a
 * click on a preset into filter changes and a new current preset in the preset browser's
 * controller and model. Building the tree also reads the instrument and mode that later clicks
 * use, so it has to come first. The leaves point into mPresets and mFilterPresets, which therefore
 * may change only once those leaves are gone. mCurrentFolderName carries the folder of the last
 * choice from one click to the next, and loading the preset is left to the toolbar's timer.
 */
#include "jucecorvelllib/src/widgets/files/MCBToolbarBrowser.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Preset/vocabularies/TypeVocabularies.h"
#include "jucecorvelllib/src/PresetBrowser/BrowsingState.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/presetbrowser/toolbar/BrowserToolbarPreset.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace Corvell::JuceCorvellLib
{

using DeclarativeUI::SmartComponent;

namespace
{

constexpr const char* kNoController = "The preset Browser Controller hasn't been created yet";

bool Contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

/** The vocabulary's subtypes of `type`, empty when it lists none. */
std::vector<std::string> SubtypesOf(std::uint32_t instrumentKey, const std::string& type)
{
    for (const VocabularyTreeRow& row : GetTypeTree(instrumentKey))
        if (row.mWord == type)
            return {row.mValues.begin(), row.mValues.end()};
    return {};
}

// Walks up the parents from the node. The branch counts as inside itself, and a null node is
// inside nothing.
bool IsInside(const TreeNode* node, const TreeNode* branch)
{
    for (; node != nullptr; node = node->GetParent())
        if (node == branch)
            return true;
    return false;
}

} // namespace

MCBToolbarBrowser::MCBToolbarBrowser(const std::string& name, DeclarativeUI::SShared* shared,
                                     const DeclarativeUI::ParamListDeclaration& declaration,
                                     IPresetManager* presetManager)
    : IMCBBrowser(name, shared, declaration), mPresetManager(presetManager)
{
}

MCBToolbarBrowser::~MCBToolbarBrowser()
{
    EndSlotLifetime();
}

// Keeps empty parts between separators but adds none after a final one: "A;;B;" gives "A", "" and
// "B". An empty text gives no parts.
std::vector<std::string> MCBToolbarBrowser::SplitTypeList(const std::string& text)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start < text.size())
    {
        const std::size_t end = text.find(';', start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return parts;
}

std::unique_ptr<SmartComponent> MCBToolbarBrowser::Create(const XmlNode& node, const std::string& name,
                                                          DeclarativeUI::SShared& shared, IPresetManager* presetManager)
{
    auto browser = std::make_unique<MCBToolbarBrowser>(name, &shared, ReadRoles(node, name, shared), presetManager);
    browser->ReadBrowserAttributes(node, shared);
    // Read from the node itself, never from a style.
    if (const XmlAttribute* types = FindAttributeNode("show-subtypes-for-types", &node, nullptr))
        browser->mSubtypeTypes =
            SplitTypeList(shared.ReplaceConstants(std::string_view(types->value(), types->value_size())));
    return browser;
}

// Looks the controller up on every call and keeps no pointer to it. It throws when there is no
// manager or no controller, so ItemClicked does its own lookup instead of calling this.
PresetBrowserController& MCBToolbarBrowser::Controller() const
{
    PresetBrowserController* controller =
        mPresetManager != nullptr ? mPresetManager->FindPresetBrowserController() : nullptr;
    if (controller == nullptr)
        throw std::runtime_error(kNoController);
    return *controller;
}

bool MCBToolbarBrowser::InSpecialView(PresetBrowserController& controller)
{
    const BrowseNode* node = controller.GetCurrentBrowseNode();
    const std::int32_t category = node != nullptr ? node->mCategory : 0;
    return category == SearchFilters::kTypes || category == SearchFilters::kSubtypes;
}

// Decides the layout of the top level: CreateDataTree adds the filter folder at index 1 only when
// this is false. Type folders thus start at index 1 in the plain state and at index 2 otherwise,
// which GetInitialNode and OpenPreset count on.
bool MCBToolbarBrowser::IsPlain(PresetBrowserController& controller) const
{
    return !controller.GetActiveFiltersCount() && !InSpecialView(controller);
}

void MCBToolbarBrowser::ReadInstrumentAndMode()
{
    if (mPresetManager == nullptr)
        return;
    const PresetData current = mPresetManager->GetCurrentPresetState().mPreset;
    std::uint32_t key = current.mId.mInstrumentKey;
    const std::int32_t slot = mPresetManager->GetCurrentPart();
    // A container lists the instrument of its selected child.
    if (IsContainerInstrumentKey(key) && slot >= 1 && static_cast<std::size_t>(slot) <= current.mChildren.size())
        key = current.mChildren[static_cast<std::size_t>(slot) - 1].mInstrumentKey;
    mInstrumentKey = key == 0 ? kAllInstruments : static_cast<std::int32_t>(key);
    mPresetMode = key == 26 ? 1 : 2;
}

// Replaces the types named in mSubtypeTypes by their subtypes, which come first. With types Bass,
// Lead and Pad, and Bass to be split into Acid and Sub, the result is Acid, Sub, Lead, Pad. A
// named type that the controller does not offer adds nothing.
std::vector<std::string> MCBToolbarBrowser::FolderNames(PresetBrowserController& controller) const
{
    std::vector<std::string> types = controller.GetTypeNames(mPresetMode, "", 2, mInstrumentKey);
    const auto instrument = static_cast<std::uint32_t>(mInstrumentKey);
    std::vector<std::string> folders;
    for (const std::string& type : mSubtypeTypes)
    {
        const auto found = std::find(types.begin(), types.end(), type);
        if (found == types.end())
            continue;
        types.erase(found);
        for (std::string& subtype : SubtypesOf(instrument, type))
            folders.push_back(std::move(subtype));
    }
    folders.insert(folders.end(), types.begin(), types.end());
    return folders;
}

void MCBToolbarBrowser::FillFilterFolder(PresetBrowserController& controller, TreeNode& folder)
{
    // The old leaves point into mFilterPresets, so they go before it is cleared. The results are
    // copied because the model may rebuild its own list while the leaves are still shown; without
    // a model the folder stays empty.
    folder.DeleteChildren();
    mFilterPresets.clear();
    if (const PresetBrowserModel* model = controller.GetModel())
        mFilterPresets = model->results;
    for (const BrowserPresetRecord& record : mFilterPresets)
    {
        auto item = std::make_unique<PresetTreeNode>(record.mName, &record);
        item->mLevel = 1;
        item->mIsFactory = mDefaultIsFactory;
        folder.AddChild(std::move(item));
    }
}

void MCBToolbarBrowser::CreateDataTree()
{
    // Both cursors point into the tree that is about to be destroyed. The old tree in turn must go
    // before mPresets is replaced, as its leaves point to those records. If Controller() throws,
    // an empty root is left.
    mCurrentNode = nullptr;
    mPreSelectedNode = nullptr;
    mRoot = std::make_unique<TreeNode>("", false);
    ReadInstrumentAndMode();
    PresetBrowserController& controller = Controller();
    mPresets = controller.GetPresets(mPresetMode, mInstrumentKey);

    const auto addPreset = [this](TreeNode& folder, const PresetDataId& record) {
        auto item = std::make_unique<PresetTreeNode>(record.mName, &record);
        item->mLevel = 1;
        TreeNode* added = folder.AddChild(std::move(item));
        added->mIsFactory = mUsesFactoryUserPath ? added->GetPath().find("Factory") != std::string::npos
                                                 : mDefaultIsFactory;
    };
    const auto folder = [](const std::string& name) {
        auto node = std::make_unique<TreeNode>(name, false);
        node->mLevel = 0;
        return node;
    };

    TreeNode* all = mRoot->AddChild(folder(mTopFolderNames[0]));
    for (const PresetDataId& record : mPresets)
        addPreset(*all, record);
    if (!IsPlain(controller))
        FillFilterFolder(controller, *mRoot->AddChild(folder(mTopFolderNames[1])));

    // The map sorts by name, so a separate list keeps the order of FolderNames. A name that comes
    // up twice, such as a subtype shared by two types, gets one folder.
    std::vector<std::string> order;
    std::map<std::string, std::unique_ptr<TreeNode>> folders;
    for (const std::string& name : FolderNames(controller))
        if (folders.find(name) == folders.end())
        {
            order.push_back(name);
            folders.emplace(name, folder(name));
        }
    // A folder named after the type wins over one named after the subtype, so a preset lands in at
    // most one of these folders. Without a match it is still listed in the first top folder.
    for (const PresetDataId& record : mPresets)
    {
        auto target = folders.find(record.mType);
        if (target == folders.end())
            target = folders.find(record.mSubtype);
        if (target != folders.end())
            addPreset(*target->second, record);
    }
    // Empty folders are dropped, so an index in the top level counts only the folders that are
    // shown.
    for (const std::string& name : order)
        if (!folders[name]->GetChildren().empty())
            mRoot->AddChild(std::move(folders[name]));
}

// Finds the current preset's leaf in the folder that fits the filter state, else takes the first
// leaf of the tree. Either way it records that leaf's folder in mCurrentFolderName, so a first
// click in the same folder is not taken for a folder change. Null means no tree, no manager or no
// presets.
TreeNode* MCBToolbarBrowser::GetInitialNode()
{
    if (mRoot == nullptr || mPresetManager == nullptr)
        return nullptr;
    PresetBrowserController& controller = Controller();
    const PresetDataId current = mPresetManager->GetCurrentPresetState().mPreset.mId;
    const auto& top = mRoot->GetChildren();
    const auto inFolder = [this](const TreeNode& node) -> TreeNode* {
        mCurrentFolderName = node.GetParent() != nullptr ? node.GetParent()->GetName() : std::string();
        return const_cast<TreeNode*>(&node);
    };
    // Searches the given folder, then the first top folder. Only the name is compared, so the
    // first of several presets with the same name is taken.
    const auto look = [&](const TreeNode* folder) -> TreeNode* {
        for (const TreeNode* place : std::initializer_list<const TreeNode*> {folder, mRoot->ChildAt(0)})
            if (place != nullptr)
                for (const auto& child : place->GetChildren())
                    if (child->GetName() == current.mName)
                        return inFolder(*child);
        return nullptr;
    };
    TreeNode* found = nullptr;
    if (IsPlain(controller))
    {
        // Exactly one selected type points to a type or subtype folder; none or several lead to
        // the first top folder. The loop does not stop at a match, so the last fitting folder
        // wins.
        if (controller.GetFilterLists().types.GetSelectedNames().size() != 1)
            found = look(mRoot->ChildAt(0));
        else
        {
            const TreeNode* folder = nullptr;
            for (const auto& child : top)
                if (child->GetName() == current.mType || child->GetName() == current.mSubtype)
                    folder = child.get();
            if (folder != nullptr)
                found = look(folder);
        }
    }
    else if (top.size() > 1)
        found = look(mRoot->ChildAt(1));
    if (found != nullptr)
        return found;
    TreeNode* first = mRoot->FindFirstLeaf();
    return first != nullptr ? inFolder(*first) : nullptr;
}

bool MCBToolbarBrowser::DeleteNode(TreeNode& /*node*/)
{
    // Presets are not deleted from here; the entry only leaves the list.
    return true;
}

void MCBToolbarBrowser::ItemClicked(TreeNode* node, bool preselect, bool flag)
{
    IMCBBrowser::ItemClicked(node, preselect, flag);
    auto* item = dynamic_cast<PresetTreeNode*>(node);
    // Folders are plain TreeNodes and fail the cast, so they and preselecting clicks end with the
    // base class's handling.
    if (item == nullptr || preselect || item->mPreset == nullptr)
        return;
    PresetBrowserController* controller =
        mPresetManager != nullptr ? mPresetManager->FindPresetBrowserController() : nullptr;
    if (controller == nullptr)
    {
        // A click must not throw into the host.
        CLog::Log("gui", kLogError, "[MCBToolbarBrowser] ", getName().toStdString(), ": ", kNoController);
        return;
    }
    // Copies first: rerunning the preset list may rebuild what the item points into.
    const PresetDataId record = *item->mPreset;
    const std::string folder = item->GetParent() != nullptr ? item->GetParent()->GetName() : std::string();
    OpenPreset(*controller, record, folder);
}

void MCBToolbarBrowser::OpenPreset(PresetBrowserController& controller, const PresetDataId& record,
                                   const std::string& folder)
{
    const std::string path = controller.GetPresetFilePath(record, true);
    PresetBrowserModel* model = controller.GetModel();
    // Saved now, because refilling the filter folder below may clear mPreSelectedNode. It holds
    // one index per level: {2, 5} is the sixth entry of the third top folder.
    const std::vector<std::int64_t> where =
        mPreSelectedNode != nullptr ? mPreSelectedNode->Visit() : std::vector<std::int64_t> {};

    // While browsing a category whose results already hold this preset, the filters stay as they
    // are. Clearing the folder name makes a later click in a named folder, other than the filter
    // folder, count as a change.
    const BrowseNode* browsing = controller.GetCurrentBrowseNode();
    const bool listed = browsing != nullptr && browsing->mCategory != 0 && model != nullptr
        && std::any_of(model->results.begin(), model->results.end(),
                       [&path](const BrowserPresetRecord& entry) { return entry.filePath == path; });
    if (listed)
        mCurrentFolderName.clear();
    else
    {
        bool folderChange = false;
        // A click in the filter folder never counts as a change of folder, since clearing the
        // filters would empty the very selection the user is choosing from.
        if (folder != mCurrentFolderName && folder != mTopFolderNames[1])
        {
            PresetBrowserFilterLists& lists = controller.GetFilterLists();
            // The types list is left out: a type selected on its own does not cause the filters to
            // be cleared, and a click in a type folder replaces that selection below.
            bool narrowed = model != nullptr && !model->browsingState.searchText.empty();
            for (SmartFilledController* list : {static_cast<SmartFilledController*>(&lists.banks),
                                                static_cast<SmartFilledController*>(&lists.subtypes),
                                                static_cast<SmartFilledController*>(&lists.characteristics),
                                                static_cast<SmartFilledController*>(&lists.variations),
                                                static_cast<SmartFilledController*>(&lists.designers),
                                                static_cast<SmartFilledController*>(&lists.artists)})
                narrowed = narrowed || !list->GetSelectedNames().empty();
            if (folder == mTopFolderNames[0] || InSpecialView(controller) || narrowed)
            {
                if (controller.GetViewMode() != BrowsingState::kViewAll)
                    controller.SetViewMode(BrowsingState::kViewAll, false);
                controller.ClearAllFilters(true);
                controller.SelectResultRowByPath(path);
            }
            folderChange = true;
        }

        // Evaluated after the possible clearing above, so it sees the new filter state. Index 0 is
        // the folder of all presets; index 1 is the filter folder only while filters or a special
        // view are active, and otherwise a type folder.
        const bool special = controller.GetActiveFiltersCount() || InSpecialView(controller);
        const bool inTypeFolder = !where.empty() && where[0] != 0 && (!special || where[0] != 1);
        // mCurrentFolderName still names the folder of the previous click here, so leaving the
        // filter folder, or clicking in it again, also narrows the list to a type.
        if (inTypeFolder || mCurrentFolderName == mTopFolderNames[1])
        {
            std::vector<std::string> selection;
            if (inTypeFolder && !mSubtypeTypes.empty())
            {
                // Repeats the split made by FolderNames to tell whether the clicked folder stands
                // for a subtype. If Bass is split and Acid is one of its subtypes, a click in Acid
                // selects the subtype Acid; a click in Lead finds no match and selects the
                // record's type.
                const std::vector<std::string> types = controller.GetTypeNames(mPresetMode, "", 2, mInstrumentKey);
                for (const std::string& type : mSubtypeTypes)
                {
                    if (!Contains(types, type))
                        continue;
                    if (Contains(SubtypesOf(static_cast<std::uint32_t>(mInstrumentKey), type), folder))
                    {
                        selection = {folder};
                        break;
                    }
                }
            }
            PresetBrowserFilterLists& lists = controller.GetFilterLists();
            if (!selection.empty())
                lists.subtypes.SetSelectedNames(selection, false);
            else
                lists.types.SetSelectedNames({record.mType}, false);
            controller.RefreshActiveFilters();
            controller.UpdatePresetList(true, true);
        }

        // The name is checked as well as the count, because a tree built in the plain state has a
        // type folder, or nothing, at index 1. The refill shows the model's results as they stand
        // after the filter changes.
        if (folderChange && mRoot != nullptr && mRoot->GetChildren().size() >= 2
            && mRoot->ChildAt(1)->GetItemName() == mTopFolderNames[1])
        {
            TreeNode& filter = *mRoot->ChildAt(1);
            // The cursors must not keep entries of the folder that is refilled.
            if (IsInside(mCurrentNode, &filter))
                mCurrentNode = nullptr;
            // Falls back to mCurrentNode, which the step before has already cleared if it was in
            // this folder; the order of the two checks matters.
            if (IsInside(mPreSelectedNode, &filter))
                mPreSelectedNode = mCurrentNode;
            FillFilterFolder(controller, filter);
        }
        // Written last, as the comparisons above need the previous folder.
        mCurrentFolderName = folder;
    }

    if (model != nullptr)
    {
        if (path.empty())
            model->ResetCurrentPreset();
        else
        {
            BrowserPresetRecord current;
            // Assigns only the PresetDataId part of the larger record; the file path is added
            // next, and the remaining fields keep their initial values.
            static_cast<PresetDataId&>(current) = record;
            current.filePath = path;
            model->SetCurrentPreset(current, path, -1);
        }
    }
    // Puts the column selections back from the saved indices, which stay usable even if the
    // cursors were cleared. A level without a column is skipped.
    for (std::size_t level = 0; level < where.size(); ++level)
        if (MCBBrowserListContainer* column = Column(static_cast<std::int64_t>(level)))
            column->SelectIndex(where[level], false);
    // The toolbar loads it once the clicks stop, as its own Previous and Next do.
    if (BrowserToolbarPreset* toolbar = controller.GetToolbar())
        toolbar->PreviousNextReloadTimer();
}

} // namespace Corvell::JuceCorvellLib

#include "jucecorvelllib/src/widgets/files/MCBFileBrowser.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "basictools/stlutils/CException.h"
#include "basictools/stlutils/utils.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SlotGuard.h"
#include "jucecorvelllib/src/PresetBrowser/NameRules.h"
#include "jucecorvelllib/src/SampleBrowser/SampleWidgetsManager.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/dialogs/IMessagePopup.h"
#include "jucecorvelllib/src/dialogs/TextInputPopup.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/files/FilePathText.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"
#include "wrapperlib/src/Samples/ISamplesManager.h"

#include <algorithm>
#include <filesystem>

namespace Corvell::JuceCorvellLib
{

namespace fs = std::filesystem;
using DeclarativeUI::SmartComponent;

namespace
{

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

std::vector<std::string> Elements(const std::string& path)
{
    std::vector<std::string> elements;
    for (const fs::path& element : NormalizePath(Utf8ToPath(path)))
        if (!element.empty() && element != "/")
            elements.push_back(ToGenericPath(element));
    return elements;
}

} // namespace

MCBFileBrowser::MCBFileBrowser(const std::string& name, DeclarativeUI::SShared* shared,
                               const DeclarativeUI::ParamListDeclaration& declaration)
    : IMCBBrowser(name, shared, declaration)
{
}

MCBFileBrowser::~MCBFileBrowser()
{
    EndSlotLifetime();
}

std::unique_ptr<SmartComponent> MCBFileBrowser::Create(const XmlNode& node, const std::string& name,
                                                       DeclarativeUI::SShared& shared)
{
    auto browser = std::make_unique<MCBFileBrowser>(name, &shared, ReadRoles(node, name, shared));
    browser->ReadBrowserAttributes(node, shared);
    const XmlNode* style = shared.GetPredefinedStyle(&node);
    const auto& constants = shared.mNumericConstants;
    browser->mUsesSampleFolder = GetBoolAttributeOrDefault("uses-sample-folder", &node, style, false, constants);
    if (!browser->mUsesSampleFolder)
        browser->mRootPath = GenericPathText(shared.mResourcesFolder);
    else if (ISamplesManager* samples = GetSampleWidgetsManager(shared))
        browser->mRootPath = GenericPathText(samples->GetUserFolder());
    else // never the resources in its place: Save As would write into the bundle
        CLog::Log("init", kLogError, "[MCBFileBrowser] ", name, ": uses-sample-folder without a samples manager; nothing listed.");
    const std::string rootFolder = GenericPathText(shared.GetRequiredStringAttribute("root-folder", &node, style, name));
    // The XML names a folder under the root: no absolute path, no way up.
    if (rootFolder.empty() || !IsContainedRelativePath(Utf8ToPath(rootFolder)))
        CORVELL_THROW("MCBFileBrowser : root folder " + rootFolder + " is outside the resources folder.");
    if (!browser->mUsesFactoryUserPath)
        browser->mRootEntries = {rootFolder};
    else if (browser->mUsesSampleFolder)
        browser->mRootEntries = {"Factory/" + rootFolder, "User/" + rootFolder};
    else
        browser->mRootEntries = {rootFolder + "/Factory", rootFolder + "/User"};
    browser->mWildcards = shared.GetRequiredStringAttribute("wildcards", &node, style, name);
    // Taken as written: no constants are put in.
    if (const XmlAttribute* ignore = FindAttributeNode("ignore-folder", &node, style))
        browser->mIgnoreFolder = std::string(ignore->value(), ignore->value_size());
    if (GetBoolAttributeOrDefault("create-user-directory", &node, style, false, constants))
    {
        if (!browser->mUsesFactoryUserPath)
        {
            // Without the Factory/User layout there is no user folder to create.
            CLog::Log("init", kLogError, "[MCBFileBrowser] ", name,
                      ": create-user-directory needs uses-factory-user-path; no user folder.");
        }
        else if (!browser->mUsesSampleFolder || browser->mRootPath.empty())
        {
            // The resources lie in the read-only bundle: files are created in the samples folder only.
            CLog::Log("init", kLogError, "[MCBFileBrowser] ", name,
                      ": create-user-directory needs the samples folder; no user folder under the resources.");
        }
        else
        {
            browser->mUserFolder = browser->mRootPath + "/User/" + rootFolder + "/User";
            std::error_code error;
            if (!fs::create_directories(Utf8ToPath(browser->mUserFolder), error))
                CLog::Log("init", kLogDebug, "Could not create folder. Path is : \"", browser->mUserFolder, "\"",
                          error ? " " + error.message() : std::string());
        }
    }
    return browser;
}

bool MCBFileBrowser::CompareNodes(const TreeNode& a, const TreeNode& b)
{
    const std::string first = a.GetItemName();
    const std::string second = b.GetItemName();
    if (first == "Factory")
        return second != "Factory";
    if (first == "User")
        return false;
    if (second == "Factory")
        return false;
    if (second == "User")
        return true;
    // Digit runs compare as numbers of any length: time-stamp names sort without overflow.
    return NaturalLess(Lower(first), Lower(second));
}

void MCBFileBrowser::SortChildren(TreeNode& node)
{
    auto& children = node.GetChildren();
    std::stable_sort(children.begin(), children.end(),
                     [](const auto& a, const auto& b) { return CompareNodes(*a, *b); });
    std::int64_t index = 0;
    for (const auto& child : children)
    {
        child->mIndex = index++;
        SortChildren(*child);
    }
}

bool MCBFileBrowser::Accepts(const std::string& fileName, bool isFolder) const
{
    if (isFolder)
        return mIgnoreFolder.find(fileName) == std::string::npos;
    if (mWildcards.empty())
        return true;
    return mWildcards.find(ToGenericPath(Utf8ToPath(fileName).extension())) != std::string::npos;
}

std::vector<std::pair<std::string, bool>> MCBFileBrowser::ListFolder(const std::string& folder) const
{
    std::vector<std::pair<std::string, bool>> entries;
    std::error_code error;
    fs::directory_iterator it(Utf8ToPath(folder), fs::directory_options::skip_permission_denied, error);
    const fs::path root = Utf8ToPath(mRootPath);
    for (; !error && it != fs::directory_iterator(); it.increment(error))
    {
        if (entries.size() >= kMaxEntriesPerFolder)
        {
            CLog::Log("filesystem", kLogWarning, "[MCBFileBrowser] ", folder, " lists more than ",
                      kMaxEntriesPerFolder, " entries; the rest is not shown");
            break;
        }
        const fs::path& path = it->path();
        // A link may point anywhere: only what stays inside the root is listed.
        std::error_code linkError;
        if (fs::is_symlink(path, linkError) && !IsPathInside(path, root))
            continue;
        std::error_code statusError;
        const bool isFolder = fs::is_directory(path, statusError);
        // Kept as on disk: here a backslash is a file-name character, and the path must name this file.
        const std::string fileName = path.filename().string();
        if (Accepts(fileName, isFolder))
            entries.emplace_back(fileName, isFolder);
    }
    return entries;
}

void MCBFileBrowser::CreateDataTree()
{
    std::error_code error;
    if (!fs::is_directory(Utf8ToPath(mRootPath), error))
    {
        CLog::Log("filesystem", kLogError, "Root folder \"", mRootPath,
                  "\"not found on disc. Cannot create data tree", "Corvell::JuceCorvellLib::MCBFileBrowser::CreateDataTree");
        return;
    }
    const std::size_t levels = std::max<std::size_t>(mListContainers.size(), 1);
    // Both selections point into the tree that goes now.
    mCurrentNode = nullptr;
    mPreSelectedNode = nullptr;
    mRoot = std::make_unique<FileBrowserTreeNode>(false);
    mRoot->mName = mRootPath;
    std::vector<TreeNode*> level;
    for (const std::string& entry : mRootEntries)
    {
        const std::string folder = mRootPath + "/" + entry;
        if (!fs::is_directory(Utf8ToPath(folder), error))
        {
            CLog::Log("filesystem", kLogError, "Folder ", folder, "not found on disc. Cannot create data tree",
                      "Corvell::JuceCorvellLib::MCBFileBrowser::CreateDataTree");
            return;
        }
        const bool factory = mUsesFactoryUserPath ? entry.find("Factory") != std::string::npos : mDefaultIsFactory;
        for (const auto& [fileName, isFolder] : ListFolder(folder))
        {
            auto node = std::make_unique<FileBrowserTreeNode>(!isFolder);
            node->mName = entry + "/" + fileName;
            node->mLevel = 0;
            node->mIsFactory = factory;
            level.push_back(mRoot->AddChild(std::move(node)));
        }
    }
    for (std::size_t depth = 1; depth < levels; ++depth)
    {
        std::vector<TreeNode*> next;
        for (TreeNode* parent : level)
        {
            // A file above the last column has nothing to list.
            if (parent->mIsLeaf)
                continue;
            for (const auto& [fileName, isFolder] : ListFolder(parent->GetPath()))
            {
                auto node = std::make_unique<FileBrowserTreeNode>(!isFolder);
                node->mName = fileName;
                node->mLevel = static_cast<std::int64_t>(depth);
                node->mIsFactory = parent->mIsFactory;
                next.push_back(parent->AddChild(std::move(node)));
            }
        }
        level = std::move(next);
    }
    SortChildren(*mRoot);
}

TreeNode* MCBFileBrowser::FirstLeaf() const
{
    return mRoot != nullptr ? mRoot->FindFirstLeaf() : nullptr;
}

TreeNode* MCBFileBrowser::FindItemByPath(const std::string& path) const
{
    const std::vector<std::string> rootElements = Elements(mRootPath);
    std::vector<std::string> rest = Elements(path);
    // Only a path below the root can name an item.
    if (mRoot == nullptr || rest.size() <= rootElements.size()
        || !std::equal(rootElements.begin(), rootElements.end(), rest.begin()))
        return FirstLeaf();
    rest.erase(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(rootElements.size()));
    TreeNode* current = mRoot.get();
    while (!rest.empty())
    {
        TreeNode* match = nullptr;
        std::size_t used = 0;
        for (const auto& child : current->GetChildren())
        {
            const std::vector<std::string> name = Elements(child->GetName());
            if (!name.empty() && name.size() <= rest.size() && std::equal(name.begin(), name.end(), rest.begin()))
            {
                match = child.get();
                used = name.size();
                break;
            }
        }
        if (match == nullptr)
            return FirstLeaf();
        rest.erase(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(used));
        current = match;
    }
    return current;
}

TreeNode* MCBFileBrowser::GetInitialNode()
{
    const bool pathBound = RoleController(kSelectedItemRole) != nullptr;
    const bool nameBound = RoleController(kSelectedItemNameRole) != nullptr;
    if (pathBound)
    {
        const std::string value = RoleText(kSelectedItemRole);
        if (!value.empty())
            return FindItemByPath(value);
        return mDefaultItem.empty() ? FirstLeaf() : FindItemByPath(mRootPath + "/" + mDefaultItem);
    }
    if (nameBound)
    {
        TreeNode* found = mRoot != nullptr ? mRoot->FindLeafByName(RoleText(kSelectedItemNameRole)) : nullptr;
        return found != nullptr ? found : FirstLeaf();
    }
    // Nothing bound: the default item when there is one, else the first leaf.
    return mDefaultItem.empty() ? FirstLeaf() : FindItemByPath(mRootPath + "/" + mDefaultItem);
}

void MCBFileBrowser::UpdateViewFromModel(std::int32_t paramId)
{
    if (paramId == -1 || RoleController(kSelectedItemRole) == nullptr
        || paramId != mParamIds[static_cast<std::size_t>(kSelectedItemRole)] || mRoot == nullptr)
        return;
    ShowSelection(GetInitialNode());
    for (MCBBrowserListContainer* list : mListContainers)
        list->repaint();
}

void MCBFileBrowser::SaveSelectedItem()
{
    if (mCurrentNode != nullptr)
        StoreFilePath(mCurrentNode->GetPath());
}

void MCBFileBrowser::StoreFilePath(const std::string& path)
{
    if (RoleController(kSelectedItemRole) == nullptr && RoleController(kSelectedItemNameRole) != nullptr)
        WriteRoleText(kSelectedItemNameRole, Utf8ToPath(path).stem().string());
    Emit(mSaveFile.get(), path);
    CreateDataTree();
    ShowSelection(GetInitialNode());
}

bool MCBFileBrowser::DeleteNode(TreeNode& item)
{
    const std::string path = item.GetPath();
    std::error_code error;
    const bool removed = fs::remove(Utf8ToPath(path), error);
    if (!removed)
    {
        CLog::Log("MCBFileBrowser", kLogError, "Failed to remove file", path, "Error code:",
                  error ? error.message() : std::string("no such file"));
        // The item stays while its file does: the tree keeps telling the truth about the disk.
        return false;
    }
    return true;
}

void MCBFileBrowser::OpenSaveAsPopup()
{
    if (mUserFolder.empty())
    {
        CLog::Log("init", kLogDebug, "User folder is none. Can't save file.");
        return;
    }
    if (mTextInputPopup == nullptr)
        return;
    TextInputPopup& popup = *mTextInputPopup;
    popup.SetTitleText("Save As");
    popup.SetTitleIcon("");
    popup.SetInput(mCurrentNode != nullptr ? mCurrentNode->GetItemName() : std::string(), kMaxNameLength,
                   std::string(AllowedNameCharacters));
    juce::Component::SafePointer<MCBFileBrowser> self(this);
    popup.SetValidator([self](const std::string& name) { return self != nullptr && self->ValidateSaveAsName(name); });
    popup.SetCancelCallback(nullptr);
    popup.OpenComponent();
}

bool MCBFileBrowser::ValidateSaveAsName(const std::string& name)
{
    if (name.empty() || mUserFolder.empty())
        return false;
    // The name becomes one file name in the user folder, never a path.
    if (CheckNameValidity(name) != NameOk || !IsValidPresetPathName(name))
        return false;
    const std::string path = GenericPathText(mUserFolder + "/" + name + mWildcards);
    std::error_code error;
    if (fs::symlink_status(Utf8ToPath(path), error).type() != fs::file_type::not_found)
    {
        if (mMessagePopup == nullptr)
            return false;
        juce::Component::SafePointer<MCBFileBrowser> self(this);
        mMessagePopup->Reset();
        mMessagePopup->SetTitleText("Save As");
        mMessagePopup->SetMessage("File '" + name + "' already exists. Do you want to replace it?");
        mMessagePopup->SetButton(1, "Ok", [self, path] {
            if (self != nullptr)
                self->StoreFilePath(path);
            return true;
        }, true);
        mMessagePopup->SetButton(2, "Cancel", [] { return true; }, true);
        mMessagePopup->GetComponent()->OpenComponent();
        return true;
    }
    StoreFilePath(path);
    Emit(mItemNameChanged.get(), name);
    return true;
}

void MCBFileBrowser::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    IMCBBrowser::InitAfterAllGUILoaded(shared);
    mTextInputPopup = &shared.GetRequiredComponentAs<TextInputPopup>("TextInputPopup", "", "");
}

bool MCBFileBrowser::CreateSignal(const std::string& name)
{
    return CreateOwnSignal(name, "SaveFile", mSaveFile) || IMCBBrowser::CreateSignal(name);
}

bool MCBFileBrowser::CreateSlot(const std::string& name)
{
    using DeclarativeUI::GuardSlot;
    const std::string me = getName().toStdString();
    if (name == "SaveAs")
        RegisterSlot<void()>(name, GuardSlot<>(name, me, [this] { OpenSaveAsPopup(); }));
    else if (name == "Save")
        RegisterSlot<void()>(name, GuardSlot<>(name, me, [this] { SaveSelectedItem(); }));
    else if (name == "DeletePreSelected")
        RegisterSlot<void()>(name, GuardSlot<>(name, me, [] {}));
    else
        return IMCBBrowser::CreateSlot(name);
    return true;
}

} // namespace Corvell::JuceCorvellLib

#pragma once

#include "jucecorvelllib/src/widgets/files/MCBBrowser.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class TextInputPopup;

/** A multi-column browser of a folder tree under the resources folder ("MCBFileBrowser"):
    one column per level, files filtered by extension, folders by name. It only chooses
    paths: "SaveFile" tells whoever writes the file. With "uses-factory-user-path" the top
    level lists root-folder/Factory then root-folder/User; Save As creates files in the
    User folder's "User" subfolder.
    @code
    <MCBFileBrowser title="Curves" root-folder="curves" wildcards=".xml" uses-factory-user-path="1"
                    create-user-directory="1" param="12">
      <MCBBrowserlistcontainer title="Curves L0" x="0" y="0" w="100" h="200"/>
      <MCBBrowserlistcontainer title="Curves L1" x="100" y="0" w="100" h="200"/>
    </MCBFileBrowser>
    @endcode
    Listing never leaves the root folder (links that lead out are skipped) and stops at
    kMaxEntriesPerFolder entries per folder. Message thread only. */
class MCBFileBrowser : public IMCBBrowser
{
public:
    static constexpr std::size_t kMaxEntriesPerFolder = 4096;
    static constexpr std::int32_t kMaxNameLength = 32;

    MCBFileBrowser(const std::string& name, DeclarativeUI::SShared* shared,
                   const DeclarativeUI::ParamListDeclaration& declaration);
    ~MCBFileBrowser() override;

    static std::unique_ptr<DeclarativeUI::SmartComponent> Create(const XmlNode& node, const std::string& name,
                                                                 DeclarativeUI::SShared& shared);

    /** "Factory" first, "User" last, the rest in natural order of the lower-cased short names. */
    static bool CompareNodes(const TreeNode& a, const TreeNode& b);
    /** Stable-sorts every folder's children and renumbers them. */
    static void SortChildren(TreeNode& node);

    bool DeleteNode(TreeNode& item) override;
    void SaveSelectedItem() override;
    TreeNode* GetInitialNode() override;
    void CreateDataTree() override;

    void UpdateViewFromModel(std::int32_t paramId) override;
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    bool CreateSignal(const std::string& name) override;
    bool CreateSlot(const std::string& name) override;

    /** Tells the path through "SaveFile", rebuilds the tree and selects the path's item. */
    void StoreFilePath(const std::string& path);
    void OpenSaveAsPopup();
    /** The Save As popup's check of a typed name: true closes the popup. */
    bool ValidateSaveAsName(const std::string& name);
    /** The popups, as InitAfterAllGUILoaded finds them (tests set them directly). */
    void SetPopups(TextInputPopup* textInput, IMessagePopup* message) noexcept
    {
        mTextInputPopup = textInput;
        mMessagePopup = message;
    }

    const std::string& GetRootPath() const noexcept { return mRootPath; }
    const std::string& GetUserFolder() const noexcept { return mUserFolder; }
    const std::vector<std::string>& GetRootEntries() const noexcept { return mRootEntries; }

private:
    /** Whether a directory entry is listed: extension filter for files, name filter for folders. */
    bool Accepts(const std::string& fileName, bool isFolder) const;
    /** The accepted entries of a folder inside the root, in the order the file system gives. */
    std::vector<std::pair<std::string, bool>> ListFolder(const std::string& folder) const;
    /** Reads a selected-item value as a path under the root; none outside it. */
    TreeNode* FindItemByPath(const std::string& path) const;
    TreeNode* FirstLeaf() const;

    std::string mRootPath;
    std::string mUserFolder;
    std::string mWildcards;
    std::string mIgnoreFolder;
    bool mUsesSampleFolder = false;
    TextInputPopup* mTextInputPopup = nullptr;
    std::vector<std::string> mRootEntries;
    std::unique_ptr<boost::signals2::signal<void(const std::string&)>> mSaveFile;
};

} // namespace Corvell::JuceCorvellLib

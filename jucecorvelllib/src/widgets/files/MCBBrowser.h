#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/widgets/files/MCBBrowserItem.h"
#include "jucecorvelllib/src/widgets/files/MCBBrowserListContainer.h"
#include "jucecorvelllib/src/widgets/files/MCBSeparator.h"
#include "jucecorvelllib/src/widgets/files/MCBTreeNode.h"

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class IMessagePopup;

namespace DeclarativeUI
{
class SShared;
}

/** The base of the column browsers: a tree of folders and items shown one level per column
    (MCBBrowserListContainer children, in depth-first order), an opened entry and a
    pre-selection cursor moved by clicks, the arrow keys and the slots "Previous"/"Next".
    Opening an entry tells its name and path ("ItemNameChanged", "ItemPathChanged") and
    writes the bound role parameters "selected-item", "pre-selected-item",
    "selected-item-name" and "pre-selected-item-name". Derived browsers build the tree and
    answer the initial entry. Node pointers die with every rebuild; the base resets its own.
    Message thread only. */
class IMCBBrowser : public DeclarativeUI::SmartComponent,
                    public DeclarativeUI::ISmartComponentListener,
                    public DeclarativeUI::IViewControlledWithParamList
{
public:
    static constexpr std::int32_t kSelectedItemRole = 0;
    static constexpr std::int32_t kPreSelectedItemRole = 1;
    static constexpr std::int32_t kSelectedItemNameRole = 2;
    static constexpr std::int32_t kPreSelectedItemNameRole = 3;

    IMCBBrowser(const std::string& name, DeclarativeUI::SShared* shared,
                const DeclarativeUI::ParamListDeclaration& declaration);
    ~IMCBBrowser() override;

    static const std::vector<std::string>& RoleNames();
    /** The role declaration of a node's "param" attributes. */
    static DeclarativeUI::ParamListDeclaration ReadRoles(const XmlNode& node, const std::string& name,
                                                         DeclarativeUI::SShared& shared);
    /** Reads the base's attributes from the node or its style. */
    void ReadBrowserAttributes(const XmlNode& node, DeclarativeUI::SShared& shared);

    /** Removes the data behind an entry; false leaves the tree as it is. */
    virtual bool DeleteNode(TreeNode& node) = 0;
    /** Pre-selects or opens `node`; `flag` is true from SelectItem and only means something to
        overrides. */
    virtual void ItemClicked(TreeNode* node, bool preselect, bool flag = false);
    virtual void SaveSelectedItem() = 0;
    virtual TreeNode* GetInitialNode() = 0;
    virtual void CreateDataTree() = 0;

    /** A single click on a row; true when the pre-selected entry moved. */
    bool ItemClickedAt(std::int64_t level, std::int64_t row);
    /** The delete icon of a row: asks through the message popup, then deletes. */
    void AskDeleteItem(std::int64_t level, std::int64_t row);
    /** The entry a row shows, following the columns' pre-selected rows. */
    TreeNode* FindNode(std::int64_t level, std::int64_t row) const;
    void RowDoubleClicked();
    /** Steps `direction` entries from the pre-selected (or opened) entry across folders. */
    bool SelectItem(std::int64_t direction, bool preselect);
    bool GoForward();
    bool GoBack();
    /** Fills each column along the opened entry's path. */
    void RefreshLists();
    /** The slot bodies of "Validate" and "Back". */
    void Validate();
    void Back();
    /** Both cursors on `node` (none keeps the columns), its level current, the columns refilled. */
    void ShowSelection(TreeNode* node);
    bool HandleKey(const juce::KeyPress& key);
    void TakeKeyboardFocus();
    void SetKeyboardEnabled(bool enabled) noexcept { mKeyboardEnabled = enabled; }
    bool IsKeyboardEnabled() const noexcept { return mKeyboardEnabled; }

    /** A copy of a separator template for one column. */
    static std::unique_ptr<MCBSeparator> CreateSeparator(const MCBSeparator& source);
    /** The node at an index path from the root, else none. */
    TreeNode* NodeAtPath(const std::vector<std::int64_t>& path) const;

    void UpdateAfterChildrenLoading() override;
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    void OpenComponent() override;
    void CloseComponent() override;
    bool CreateSignal(const std::string& name) override;
    bool CreateSlot(const std::string& name) override;
    void mouseEnter(const juce::MouseEvent& event) override;
    bool keyPressed(const juce::KeyPress& key) override;
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;

    TreeNode* GetRoot() const noexcept { return mRoot.get(); }
    TreeNode* GetCurrentNode() const noexcept { return mCurrentNode; }
    TreeNode* GetPreSelectedNode() const noexcept { return mPreSelectedNode; }
    std::int64_t GetCurrentLevel() const noexcept { return mCurrentLevel; }
    const std::vector<MCBBrowserListContainer*>& GetLists() const noexcept { return mListContainers; }
    void SetMessagePopup(IMessagePopup* popup) noexcept { mMessagePopup = popup; }

    std::string mDefaultItem;
    bool mUseBrowsingRotation = false;
    bool mPreSelection = true;
    bool mCloseOnClick = true;
    bool mCloseOnDoubleClick = true;
    bool mCloseOnReturn = true;
    bool mCloseOnEscape = true;
    bool mUsesFactoryUserPath = false;
    bool mDefaultIsFactory = true;
    bool mNotifyParamChange = true;

protected:
    /** The controller of a bound role, else none. */
    DeclarativeUI::IParameterController* RoleController(std::int32_t role) const;
    std::string RoleText(std::int32_t role) const;
    /** Writes `text` to a bound role, cut to its data size. */
    void WriteRoleText(std::int32_t role, const std::string& text);
    void Emit(boost::signals2::signal<void(const std::string&)>* signal, const std::string& text) const;
    MCBBrowserListContainer* Column(std::int64_t level) const noexcept;
    /** The popup's confirmation: the entry at `where`, when it still has `path`, is deleted. */
    void DeleteAt(const std::vector<std::int64_t>& where, const std::string& path);

    std::unique_ptr<TreeNode> mRoot;
    TreeNode* mPreSelectedNode = nullptr;
    TreeNode* mCurrentNode = nullptr;
    std::int64_t mCurrentLevel = 0;
    std::vector<MCBBrowserListContainer*> mListContainers;
    IMessagePopup* mMessagePopup = nullptr;
    bool mKeyboardEnabled = true;
    DeclarativeUI::SShared* mShared;
    DeclarativeUI::SmartComponent* mListenedRoot = nullptr;
    std::unique_ptr<boost::signals2::signal<void(const std::string&)>> mItemNameChanged;
    std::unique_ptr<boost::signals2::signal<void(const std::string&)>> mItemPathChanged;
};

} // namespace Corvell::JuceCorvellLib

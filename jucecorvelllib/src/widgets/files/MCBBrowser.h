#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/widgets/files/MCBSeparator.h"
#include "jucecorvelllib/src/widgets/files/MCBTreeNode.h"

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class IMCBBrowser;
class IMessagePopup;

namespace DeclarativeUI
{
class SShared;
}

/** The template of a list column's rows ("MCBBrowsertextitem"): its height is the row height,
    its colours and font the rows' look. */
class MCBBrowserTextItem : public DeclarativeUI::SmartComponent
{
public:
    using SmartComponent::SmartComponent;
    static std::unique_ptr<DeclarativeUI::SmartComponent> Create(const XmlNode& node, const std::string& name,
                                                                 DeclarativeUI::SShared& shared);
};

/** One column of a multi-column browser ("MCBBrowserlistcontainer"): it shows the items of
    one tree level as rows, highlights one and hands clicks to its browser. */
class MCBBrowserListContainer : public DeclarativeUI::SmartComponent
{
public:
    static constexpr std::int32_t kDefaultRowHeight = 20;

    using SmartComponent::SmartComponent;
    static std::unique_ptr<DeclarativeUI::SmartComponent> Create(const XmlNode& node, const std::string& name,
                                                                 DeclarativeUI::SShared& shared);

    void SetBrowser(IMCBBrowser* browser, std::int32_t column) noexcept
    {
        mBrowser = browser;
        mColumn = column;
    }
    std::int32_t GetColumn() const noexcept { return mColumn; }

    /** The rows to show (owned by the browser's tree); clears the highlight. */
    void SetItems(std::vector<TreeNode*> items);
    const std::vector<TreeNode*>& GetItems() const noexcept { return mItems; }

    /** Highlights `row` (-1 none); with `choose` it also becomes the chosen row. */
    void SelectIndex(std::int64_t row, bool choose);
    std::int64_t GetHighlightedRow() const noexcept { return mHighlighted; }
    std::int64_t GetChosenRow() const noexcept { return mChosen; }
    /** The row at a y in this component, -1 below the last. */
    std::int64_t RowAt(float y) const;
    std::int32_t GetRowHeight() const;
    /** The row height plus the height of the separator after each row. */
    std::int32_t GetRowPitch() const;

    /** Replaces the list's vertical or horizontal separator copy and places its clones. */
    void SetSeparator(std::unique_ptr<MCBSeparator> separator, bool vertical);
    MCBSeparator* GetSeparator(bool vertical) const noexcept
    {
        return vertical ? mVerticalSeparator.get() : mHorizontalSeparator.get();
    }
    /** One clone of the separator after each item, in item order. */
    const std::vector<std::unique_ptr<MCBSeparator>>& GetSeparatorClones() const noexcept { return mClones; }

    void UpdateAfterChildrenLoading() override;
    void PaintComponent(juce::Graphics& g) override;
    void mouseUp(const juce::MouseEvent& event) override;

private:
    IMCBBrowser* mBrowser = nullptr;
    std::int32_t mColumn = -1;
    std::vector<TreeNode*> mItems;
    std::int64_t mHighlighted = -1;
    std::int64_t mChosen = -1;
    MCBBrowserTextItem* mRowTemplate = nullptr;
    std::unique_ptr<MCBSeparator> mVerticalSeparator;
    std::unique_ptr<MCBSeparator> mHorizontalSeparator;
    std::vector<std::unique_ptr<MCBSeparator>> mClones;

    /** The list is one column: every item gets a clone of the horizontal separator. */
    void LayoutSeparators();
};

/** The base of the multi-column browsers: a tree of items shown one level per column, a
    selection and a pre-selection (the item moved to with Previous/Next before it is
    validated), and the parameters they write. Derived browsers build the tree and answer
    where the selection goes. Message thread only. */
class IMCBBrowser : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlledWithParamList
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

    /** True lets the base take the item out of the tree. */
    virtual bool DeleteItem(TreeNode& item) = 0;
    virtual void ItemClicked(TreeNode* item, bool preSelection);
    virtual void SaveSelectedItem() = 0;
    virtual TreeNode* FindItemToSelect() = 0;
    virtual void CreateDataTree() = 0;

    /** Asks DeleteItem and, when it agrees, takes the item out of the tree. */
    bool DeleteTreeItem(TreeNode* item);
    /** Moves the pre-selection `step` items among its siblings (wrapping with browsing rotation). */
    void SelectItem(std::int32_t step);
    void Validate();
    void Back();
    /** Fills each column with the items below the selection path and highlights that path. */
    void CollectItems();
    /** A copy of a separator template for one list. */
    static std::unique_ptr<MCBSeparator> CreateSeparator(const MCBSeparator& source);
    /** Makes `item` both selected and pre-selected and shows its path. */
    void ShowSelection(TreeNode* item);

    void UpdateAfterChildrenLoading() override;
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    void OpenComponent() override;
    bool CreateSignal(const std::string& name) override;
    bool CreateSlot(const std::string& name) override;

    TreeNode* GetRoot() const noexcept { return mRoot.get(); }
    TreeNode* GetSelectedItem() const noexcept { return mSelected; }
    TreeNode* GetPreSelectedItem() const noexcept { return mPreSelected; }
    std::int64_t GetCurrentLevel() const noexcept { return mCurrentLevel; }
    const std::vector<MCBBrowserListContainer*>& GetLists() const noexcept { return mLists; }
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

    std::unique_ptr<TreeNode> mRoot;
    TreeNode* mSelected = nullptr;
    TreeNode* mPreSelected = nullptr;
    std::int64_t mCurrentLevel = 0;
    std::vector<MCBBrowserListContainer*> mLists;
    IMessagePopup* mMessagePopup = nullptr;
    DeclarativeUI::SShared* mShared;
    std::unique_ptr<boost::signals2::signal<void(const std::string&)>> mItemNameChanged;
    std::unique_ptr<boost::signals2::signal<void(const std::string&)>> mItemPathChanged;
};

} // namespace Corvell::JuceCorvellLib

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** One entry of a column browser's tree: folders hold ordered children, items (leaves) hold
    none. The level is the column that shows the entry (0 for the top-level entries); the
    index path (Visit) is how the browser compares positions and walks the tree. */
class TreeNode
{
public:
    explicit TreeNode(bool isLeaf = false) : mIsLeaf(isLeaf) {}
    TreeNode(std::string name, bool isLeaf) : mName(std::move(name)), mIsLeaf(isLeaf) {}
    virtual ~TreeNode() = default;
    TreeNode(const TreeNode&) = delete;
    TreeNode& operator=(const TreeNode&) = delete;

    virtual std::string GetName() const { return mName; }
    /** The row's label and the text of "ItemNameChanged". */
    virtual std::string GetItemName() const { return mName; }
    /** The parent's path followed directly by the name; the name alone at the root. */
    virtual std::string GetPath() const;

    /** Appends `child` and answers it; a leaf refuses (and destroys) it and answers none. */
    TreeNode* AddChild(std::unique_ptr<TreeNode> child);
    void DeleteChildren() noexcept { mChildren.clear(); }
    /** Destroys the child whose index is `index`, then lowers every index at or above it. */
    void RemoveChild(std::int64_t index);

    /** Itself when a leaf, else the first leaf depth first, else none. */
    TreeNode* FindFirstLeaf();
    /** The first leaf depth first whose item name is `name`; folders are never matched. */
    TreeNode* FindLeafByName(const std::string& name);
    /** The indices from the top level down to this node (empty for the root). */
    std::vector<std::int64_t> Visit() const;
    /** The child with that index, else none. */
    TreeNode* ChildAt(std::int64_t index) const noexcept;
    bool IsEmptyFolder() const noexcept { return !mIsLeaf && mChildren.empty(); }

    /** The next entry: the next sibling (wrapping inside the folder with rotation), else the
        first entry of the parent's next sibling; empty folders stepped over. None when the
        walk ends. */
    static TreeNode* FindNext(TreeNode* node, bool rotation);
    static TreeNode* FindPrevious(TreeNode* node, bool rotation);
    /** `count` steps; the last entry reached, so a blocked step answers where it started. */
    static TreeNode* Step(TreeNode* node, std::int64_t count, bool forward, bool rotation);

    const std::vector<std::unique_ptr<TreeNode>>& GetChildren() const noexcept { return mChildren; }
    std::vector<std::unique_ptr<TreeNode>>& GetChildren() noexcept { return mChildren; }
    TreeNode* GetParent() const noexcept { return mParent; }

    std::int64_t mIndex = -1;
    std::string mName;
    std::int64_t mLevel = 0;
    bool mIsLeaf = false;
    bool mIsFactory = true;

private:
    std::vector<std::unique_ptr<TreeNode>> mChildren;
    TreeNode* mParent = nullptr;
};

/** A file or folder on disk; the path joins the names with "/" (the only separator). */
class FileBrowserTreeNode : public TreeNode
{
public:
    using TreeNode::TreeNode;

    /** The name's stem: "Presets/Factory/Piano" gives "Piano", "Bright.wav" "Bright". */
    std::string GetItemName() const override;
    std::string GetPath() const override;
};

} // namespace Corvell::JuceCorvellLib

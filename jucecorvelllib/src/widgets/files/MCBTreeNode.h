#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** One item of a multi-column browser: folders hold ordered children, leaves hold none. The
    level is the column that shows the item (0 for the top-level entries). */
class TreeNode
{
public:
    explicit TreeNode(bool isLeaf = false) : mIsLeaf(isLeaf) {}
    virtual ~TreeNode() = default;
    TreeNode(const TreeNode&) = delete;
    TreeNode& operator=(const TreeNode&) = delete;

    virtual std::string GetName() const { return mName; }
    virtual std::string GetShortName() const { return mName; }
    /** The parent's path followed by the name; the name alone at the root. */
    virtual std::string GetPath() const;

    /** Appends `child` and answers it; a leaf refuses (and destroys) it and answers none. */
    TreeNode* AddChild(std::unique_ptr<TreeNode> child);
    void DeleteChildren() noexcept { mChildren.clear(); }
    /** Destroys the child at `index` and renumbers the ones after it; no effect out of range. */
    void RemoveChild(std::int64_t index);

    /** Itself when a leaf, else the first leaf depth first, else none. */
    TreeNode* FirstLeaf();
    /** The first leaf depth first whose short name is `shortName`, else none. */
    TreeNode* FindBrowserNode(const std::string& shortName);
    /** The indices from the top level down to this node (empty for the root). */
    std::vector<std::int64_t> Visit() const;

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

/** A file or folder on disk; the path joins the names with "/". */
class FileBrowserTreeNode : public TreeNode
{
public:
    using TreeNode::TreeNode;

    /** The name's stem: "Presets/Factory/Piano" gives "Piano", "Bright.wav" "Bright". */
    std::string GetShortName() const override;
    std::string GetPath() const override;
};

} // namespace Corvell::JuceCorvellLib

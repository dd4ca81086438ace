#include "jucecorvelllib/src/widgets/files/MCBTreeNode.h"

#include "basictools/resources/Paths.h"

#include <algorithm>
#include <filesystem>

namespace Corvell::JuceCorvellLib
{

std::string TreeNode::GetPath() const
{
    return mParent == nullptr ? GetName() : mParent->GetPath() + GetName();
}

TreeNode* TreeNode::AddChild(std::unique_ptr<TreeNode> child)
{
    if (mIsLeaf || child == nullptr)
        return nullptr;
    child->mParent = this;
    child->mIndex = static_cast<std::int64_t>(mChildren.size());
    mChildren.push_back(std::move(child));
    return mChildren.back().get();
}

void TreeNode::RemoveChild(std::int64_t index)
{
    const auto found = std::find_if(mChildren.begin(), mChildren.end(),
                                    [index](const auto& child) { return child->mIndex == index; });
    if (found == mChildren.end())
        return;
    mChildren.erase(found);
    for (const auto& child : mChildren)
        if (child->mIndex > index)
            --child->mIndex;
}

TreeNode* TreeNode::FirstLeaf()
{
    if (mIsLeaf)
        return this;
    for (const auto& child : mChildren)
        if (TreeNode* leaf = child->FirstLeaf())
            return leaf;
    return nullptr;
}

TreeNode* TreeNode::FindBrowserNode(const std::string& shortName)
{
    if (mIsLeaf)
        return GetShortName() == shortName ? this : nullptr;
    for (const auto& child : mChildren)
        if (TreeNode* found = child->FindBrowserNode(shortName))
            return found;
    return nullptr;
}

std::vector<std::int64_t> TreeNode::Visit() const
{
    std::vector<std::int64_t> path;
    for (const TreeNode* node = this; node->mParent != nullptr; node = node->mParent)
        path.push_back(node->mIndex);
    std::reverse(path.begin(), path.end());
    return path;
}

std::string FileBrowserTreeNode::GetShortName() const
{
    return Utf8ToPath(GetName()).stem().string();
}

std::string FileBrowserTreeNode::GetPath() const
{
    return GetParent() == nullptr ? GetName() : GetParent()->GetPath() + "/" + GetName();
}

} // namespace Corvell::JuceCorvellLib

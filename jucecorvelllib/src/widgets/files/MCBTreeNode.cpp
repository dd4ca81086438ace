/*
 * Keeps the tree behind a column browser and walks it entry by entry. AddChild gives a node its
 * parent and index, and the rest of the code relies on those two: Visit climbs the parents to
 * build an index path, ChildAt turns an index back into a node, and FindNext and FindPrevious
 * combine both to move between siblings and neighbouring folders. Step repeats these moves. Nodes
 * own their children through unique_ptr, so the pointers handed out here last until the child is
 * removed or its parent destroyed.
 */
#include "jucecorvelllib/src/widgets/files/MCBTreeNode.h"

#include "basictools/resources/Paths.h"

#include <algorithm>
#include <filesystem>

namespace Corvell::JuceCorvellLib
{

std::string TreeNode::GetPath() const
{
    // The parent's virtual GetPath does the climbing, so a subclass that overrides it shapes the
    // whole path above its children.
    return mParent == nullptr ? GetName() : mParent->GetPath() + GetName();
}

TreeNode* TreeNode::AddChild(std::unique_ptr<TreeNode> child)
{
    if (mIsLeaf || child == nullptr)
        return nullptr;
    child->mParent = this;
    // Taken before the push, so the index equals the position: the third child gets 2.
    child->mIndex = static_cast<std::int64_t>(mChildren.size());
    mChildren.push_back(std::move(child));
    return mChildren.back().get();
}

void TreeNode::RemoveChild(std::int64_t index)
{
    const auto found = std::find_if(mChildren.begin(), mChildren.end(),
                                    [index](const auto& child) { return child->mIndex == index; });
    if (found != mChildren.end())
        mChildren.erase(found);
    // Closes the gap left by the erased child: removing 1 from 0, 1, 2, 3 leaves 0, 1, 2, which
    // keeps ChildAt on its direct lookup.
    for (const auto& child : mChildren)
        if (child->mIndex >= index)
            --child->mIndex;
}

TreeNode* TreeNode::ChildAt(std::int64_t index) const noexcept
{
    if (index < 0 || index >= static_cast<std::int64_t>(mChildren.size()))
        return nullptr;
    TreeNode* child = mChildren[static_cast<std::size_t>(index)].get();
    // Indices follow positions unless a removal was asked for an index no child had.
    if (child->mIndex == index)
        return child;
    for (const auto& other : mChildren)
        if (other->mIndex == index)
            return other.get();
    return nullptr;
}

TreeNode* TreeNode::FindFirstLeaf()
{
    if (mIsLeaf)
        return this;
    // An empty folder answers none, so the search moves on to its next sibling.
    for (const auto& child : mChildren)
        if (TreeNode* leaf = child->FindFirstLeaf())
            return leaf;
    return nullptr;
}

TreeNode* TreeNode::FindLeafByName(const std::string& name)
{
    // This node itself is not compared. The test uses the virtual GetItemName, so among file nodes
    // "Bright" finds "Bright.wav".
    for (const auto& child : mChildren)
    {
        if (child->mIsLeaf)
        {
            if (child->GetItemName() == name)
                return child.get();
        }
        else if (TreeNode* found = child->FindLeafByName(name))
            return found;
    }
    return nullptr;
}

std::vector<std::int64_t> TreeNode::Visit() const
{
    std::vector<std::int64_t> path;
    // Stops before the root, whose index is left out. Indices are gathered from the bottom up and
    // then reversed: the third entry of the second top-level folder gives 1, 2.
    for (const TreeNode* node = this; node->mParent != nullptr; node = node->mParent)
        path.push_back(node->mIndex);
    std::reverse(path.begin(), path.end());
    return path;
}

namespace
{

/** The sibling `k` steps away inside the folder (wrapping with rotation), empty folders
    stepped over; none once the walk leaves the folder. A loop, so a folder of nothing but
    empty folders cannot recurse for ever. */
TreeNode* StepInsideFolder(const TreeNode& parent, const TreeNode& node, bool forward, bool rotation)
{
    const auto count = static_cast<std::int64_t>(parent.GetChildren().size());
    // With rotation the last step, k equal to count, lands on the node itself, so an entry with no
    // other usable sibling answers itself.
    for (std::int64_t k = 1; k <= count; ++k)
    {
        std::int64_t index = node.mIndex + (forward ? k : -k);
        if (!rotation && (index < 0 || index >= count))
            return nullptr;
        // The remainder keeps the sign of a negative index, hence the added count: one step back
        // from 0 among 4 entries gives -1, then 3.
        index = ((index % count) + count) % count;
        TreeNode* sibling = parent.ChildAt(index);
        if (sibling == nullptr || sibling == &node || !sibling->IsEmptyFolder())
            return sibling;
    }
    return nullptr;
}

} // namespace

TreeNode* TreeNode::FindNext(TreeNode* node, bool rotation)
{
    if (node == nullptr || node->mParent == nullptr)
        return nullptr;
    TreeNode* parent = node->mParent;
    const auto count = static_cast<std::int64_t>(parent->mChildren.size());
    // With rotation the sibling's answer is final, even when there is none; the climb to the
    // parent belongs to the walk without rotation.
    if (node->mIndex < count - 1 || rotation)
        if (TreeNode* sibling = StepInsideFolder(*parent, *node, true, rotation); sibling != nullptr || rotation)
            return sibling;
    // Past the last entry: the first entry of the parent's next sibling (the top level wraps).
    TreeNode* next = parent->mParent != nullptr ? FindNext(parent, false) : parent;
    if (next == nullptr || next->mIsLeaf || next->mChildren.empty())
        return nullptr;
    return next->ChildAt(0);
}

TreeNode* TreeNode::FindPrevious(TreeNode* node, bool rotation)
{
    if (node == nullptr || node->mParent == nullptr)
        return nullptr;
    TreeNode* parent = node->mParent;
    if (node->mIndex > 0 || rotation)
        if (TreeNode* sibling = StepInsideFolder(*parent, *node, false, rotation); sibling != nullptr || rotation)
            return sibling;
    // A top-level entry has the root as parent, so the root itself is used and the walk wraps to
    // its last entry.
    TreeNode* previous = parent->mParent != nullptr ? FindPrevious(parent, false) : parent;
    if (previous == nullptr || previous->mIsLeaf || previous->mChildren.empty())
        return nullptr;
    TreeNode* last = previous->ChildAt(static_cast<std::int64_t>(previous->mChildren.size()) - 1);
    return last != nullptr && last->IsEmptyFolder() ? FindPrevious(last, false) : last;
}

TreeNode* TreeNode::Step(TreeNode* node, std::int64_t count, bool forward, bool rotation)
{
    // A null node or a count of zero or less comes straight back.
    TreeNode* reached = node;
    for (std::int64_t step = 0; step < count; ++step)
    {
        TreeNode* next = forward ? FindNext(reached, rotation) : FindPrevious(reached, rotation);
        if (next == nullptr)
            break;
        reached = next;
    }
    return reached;
}

std::string FileBrowserTreeNode::GetItemName() const
{
    return Utf8ToPath(GetName()).stem().string();
}

std::string FileBrowserTreeNode::GetPath() const
{
    // A root "Samples" holding "Piano" holding "Bright.wav" gives "Samples/Piano/Bright.wav".
    return GetParent() == nullptr ? GetName() : GetParent()->GetPath() + "/" + GetName();
}

} // namespace Corvell::JuceCorvellLib

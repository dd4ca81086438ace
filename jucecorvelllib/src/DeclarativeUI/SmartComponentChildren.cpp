/*
 * Keeps the list of children a component owns and lays them out again from stored geometry. An
 * entry holds a child's bounds in two forms, as fractions of a reference area and as unscaled
 * lengths; adding a child or recording new bounds writes them, and UpdateChildrenBounds reads the
 * form that the child's resize mode asks for. A size that is changed but not recorded is therefore
 * replaced by the next layout pass, unless the mode is None. Removing a single child goes through
 * one helper, which also keeps the name of the last added child up to date.
 */
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

namespace
{

using Utils::LayoutPixels;
using Utils::LayoutPosition;

/** Erases `entry`. A removed last added child hands the name on to the child added before it:
    the layout places the next child after a child that still exists. */
void EraseOwnedEntry(std::vector<SmartComponent::OwnedChildEntry>& entries,
                     std::vector<SmartComponent::OwnedChildEntry>::iterator entry, std::string& lastAdded)
{
    // Compared before the erase, which destroys the entry the name is read from. With children a,
    // b and c, removing c makes b the last added name, while removing a leaves it at c.
    const bool wasLast = entry->mName == lastAdded;
    entries.erase(entry);
    if (wasLast)
        lastAdded = entries.empty() ? std::string() : entries.back().mName;
}

} // namespace

// Takes ownership and records the child's present bounds, so the child needs its name, position
// and size before it is passed in. The name is copied here: renaming the component later does not
// change what the lookups by name match. The toolkit's own parent link is not made here.
void SmartComponent::AddOwnedChild(std::unique_ptr<SmartComponent> child)
{
    if (child == nullptr)
        return;
    OwnedChildEntry entry;
    entry.mName = child->getName().toStdString();
    // In an owner 200 wide, a child at x 50 with width 100 gets the fractions 0.25 and 0.5.
    const float w = static_cast<float>(getWidth());
    const float h = static_cast<float>(getHeight());
    // A zero-sized owner has no meaningful fractions; keep them at 0 rather than dividing by 0.
    entry.mRelX = w > 0 ? static_cast<float>(child->getX()) / w : 0.0f;
    entry.mRelY = h > 0 ? static_cast<float>(child->getY()) / h : 0.0f;
    entry.mRelW = w > 0 ? static_cast<float>(child->getWidth()) / w : 0.0f;
    entry.mRelH = h > 0 ? static_cast<float>(child->getHeight()) / h : 0.0f;
    // The bounds count as unscaled here, whereas RecordChildBounds receives scaled ones and
    // divides them by the scale factor.
    entry.mUnscaledX = child->getX();
    entry.mUnscaledY = child->getY();
    entry.mUnscaledW = child->getWidth();
    entry.mUnscaledH = child->getHeight();
    entry.mChild = std::move(child);
    // Copied before the entry, name included, is moved into the list.
    mLastAddedChildName = entry.mName;
    mOwnedChildren.push_back(std::move(entry));
}

// The result points into the vector: adding or removing a child can invalidate it, so it should
// not be kept.
const SmartComponent::OwnedChildEntry* SmartComponent::FindOwnedChildEntry(const SmartComponent* child) const noexcept
{
    for (const auto& entry : mOwnedChildren)
        if (entry.mChild.get() == child)
            return &entry;
    return nullptr;
}

// Gives up ownership without destroying the child, which the caller must then see to. The release
// has to come before the erase, because erasing an entry that still owns its child would delete
// it. A child that is not in the list is left alone.
void SmartComponent::RemoveChild(SmartComponent* child)
{
    auto found = std::find_if(mOwnedChildren.begin(), mOwnedChildren.end(),
                              [child](const OwnedChildEntry& entry) { return entry.mChild.get() == child; });
    if (found == mOwnedChildren.end())
        return;
    (void)found->mChild.release();
    EraseOwnedEntry(mOwnedChildren, found, mLastAddedChildName);
}

// Hands a direct child over to the caller, or returns null if the name is unknown. Among children
// of the same name, the one added first is taken.
std::unique_ptr<SmartComponent> SmartComponent::ReleaseChild(const std::string& name)
{
    auto found = std::find_if(mOwnedChildren.begin(), mOwnedChildren.end(),
                              [&name](const OwnedChildEntry& entry) { return entry.mName == name; });
    if (found == mOwnedChildren.end())
        return nullptr;
    auto child = std::move(found->mChild);
    EraseOwnedEntry(mOwnedChildren, found, mLastAddedChildName);
    return child;
}

void SmartComponent::DeleteChild(SmartComponent* child)
{
    auto found = std::find_if(mOwnedChildren.begin(), mOwnedChildren.end(),
                              [child](const OwnedChildEntry& entry) { return entry.mChild.get() == child; });
    if (found == mOwnedChildren.end())
        return;
    // The child is destroyed after its entry is gone, so code that runs from its destructor finds
    // neither the entry nor an outdated last added name.
    auto owned = std::move(found->mChild);
    EraseOwnedEntry(mOwnedChildren, found, mLastAddedChildName);
    owned.reset();
}

void SmartComponent::DeleteAllChildren()
{
    // The list is emptied before the children are destroyed, for the same reason as in
    // DeleteChild: their destructors must not meet half-destroyed siblings through this owner.
    auto children = std::move(mOwnedChildren);
    mOwnedChildren.clear();
    children.clear();
}

SmartComponent* SmartComponent::GetOwnedChild(int index) const noexcept
{
    // A negative index wraps to a huge unsigned value, -1 to 4294967295, so the one comparison
    // below rejects both ends of the range.
    const auto position = static_cast<std::uint32_t>(index);
    return position < mOwnedChildren.size() ? mOwnedChildren[position].mChild.get() : nullptr;
}

// Looks through the direct children before going deeper, so a direct child wins over a nested one
// of the same name. Below that the search is depth first, in the order the children were added.
SmartComponent* SmartComponent::FindChildComponentNoLog(const std::string& name, bool recursive) const
{
    for (const auto& entry : mOwnedChildren)
        if (entry.mName == name)
            return entry.mChild.get();
    if (recursive)
        for (const auto& entry : mOwnedChildren)
            if (entry.mChild != nullptr)
                if (auto* found = entry.mChild->FindChildComponentNoLog(name, true))
                    return found;
    return nullptr;
}

SmartComponent* SmartComponent::FindChildComponent(const std::string& name, bool recursive) const
{
    if (auto* found = FindChildComponentNoLog(name, recursive))
        return found;
    CLog::Log("gui", kLogInfo, "Child ", name, " not found for component ", getName().toStdString(),
              " - recursive search : ", recursive ? 1 : 0);
    return nullptr;
}

// Computes bounds from the stored entries rather than from the children's current bounds, so
// repeated passes do not pile up rounding errors.
void SmartComponent::UpdateChildrenBounds()
{
    const double W = getWidth();
    const double H = getHeight();
    const double s = GetScaleFactor();
    const double f = mRenderState != nullptr ? mRenderState->GetDisplayScale() : 1.0;
    // Stored fractions times the owner's size, which slots may set to anything: positions and
    // lengths are held where the toolkit can still add them up.
    for (auto& entry : mOwnedChildren)
    {
        SmartComponent* child = entry.mChild.get();
        if (child == nullptr)
            continue;
        // The mode belongs to the child, so siblings can follow different rules in the same pass.
        switch (child->mChildResizeMode)
        {
        case ChildResizeMode::None:
            break;
        // The 0.5 is there for rounding: an owner 333 wide and a fraction of 0.5 give 166.5,
        // passed on as 167.0.
        case ChildResizeMode::Proportional:
            child->setBounds(LayoutPosition(W * entry.mRelX + 0.5), LayoutPosition(H * entry.mRelY + 0.5),
                             LayoutPixels(W * entry.mRelW + 0.5), LayoutPixels(H * entry.mRelH + 0.5));
            break;
        case ChildResizeMode::ViewScale:
            child->setBounds(LayoutPosition(s * entry.mUnscaledX + 0.5), LayoutPosition(s * entry.mUnscaledY + 0.5),
                             LayoutPixels(s * entry.mUnscaledW + 0.5), LayoutPixels(s * entry.mUnscaledH + 0.5));
            break;
        // Half the display scale applies here, with the same 0.5 for rounding. An unscaled length
        // of 30 is passed on as 30.5 at display scale 2 and as 15.5 at display scale 1.
        case ChildResizeMode::DesktopScale:
            child->setBounds(LayoutPosition((f * entry.mUnscaledX + 1.0) * 0.5),
                             LayoutPosition((f * entry.mUnscaledY + 1.0) * 0.5),
                             LayoutPixels((f * entry.mUnscaledW + 1.0) * 0.5),
                             LayoutPixels((f * entry.mUnscaledH + 1.0) * 0.5));
            break;
        }
    }
    UpdateDrawableArea();
    SetRotation(mRotation);
    if (mOwnLookAndFeel != nullptr)
        mOwnLookAndFeel->SetScaleFactor(GetScaleFactor());
    // Sent last, so that slots find the children and drawables already laid out for the new size.
    EmitSignal("HeightChanged", getHeight());
    EmitSignal("WidthChanged", getWidth());
}

// Updates the stored geometry without moving the child; the next UpdateChildrenBounds applies it.
// With a reference area 400 wide and a scale factor of 2, x 100 and width 200 become the fractions
// 0.25 and 0.5 and the unscaled values 50 and 100. A child that is not owned here changes nothing.
void SmartComponent::RecordChildBounds(SmartComponent* child, int x, int y, int width, int height)
{
    for (auto& entry : mOwnedChildren)
    {
        if (entry.mChild.get() != child)
            continue;
        const juce::Rectangle<float> area = FindInheritedArea(this);
        const double rw = area.getWidth() > 0 ? area.getWidth() : 0.0;
        const double rh = area.getHeight() > 0 ? area.getHeight() : 0.0;
        // The axes are handled apart: a reference without width keeps the old horizontal fractions
        // while the vertical ones are still updated.
        if (rw > 0)
        {
            entry.mRelX = x / rw;
            entry.mRelW = width / rw;
        }
        if (rh > 0)
        {
            entry.mRelY = y / rh;
            entry.mRelH = height / rh;
        }
        // A scale factor of zero or less counts as 1, which keeps the divisions below finite.
        const double s = GetScaleFactor() > 0 ? GetScaleFactor() : 1.0;
        entry.mUnscaledX = x / s;
        entry.mUnscaledY = y / s;
        entry.mUnscaledW = width / s;
        entry.mUnscaledH = height / s;
        return;
    }
}

// Records one dimension and leaves the position and the other dimension as they were. A height of
// 60 in a reference area 300 high at scale factor 1.5 is stored as the fraction 0.2 and the
// unscaled height 40.
void SmartComponent::RecordChildLength(SmartComponent* child, bool vertical, int length)
{
    const juce::Rectangle<float> area = FindInheritedArea(this);
    const double reference = vertical ? area.getHeight() : area.getWidth();
    const double s = GetScaleFactor() > 0 ? GetScaleFactor() : 1.0;
    for (auto& entry : mOwnedChildren)
    {
        if (entry.mChild.get() != child)
            continue;
        // A zero reference leaves the relative length as it was, as RecordChildBounds does.
        if (reference > 0)
            (vertical ? entry.mRelH : entry.mRelW) = length / reference;
        (vertical ? entry.mUnscaledH : entry.mUnscaledW) = length / s;
    }
}

// Plain toolkit components in between are skipped, so the result need not be the direct parent.
SmartComponent* SmartComponent::FindSmartParent() const
{
    for (auto* parent = getParentComponent(); parent != nullptr; parent = parent->getParentComponent())
        if (auto* smart = dynamic_cast<SmartComponent*>(parent))
            return smart;
    return nullptr;
}

void SmartComponent::RecordBoundsInParent()
{
    if (auto* parent = FindSmartParent())
        parent->RecordChildBounds(this, getX(), getY(), getWidth(), getHeight());
}

// An invisible child is skipped together with everything below it, so the answer can change when a
// child is shown or hidden.
bool SmartComponent::NeedsOpenGL() const
{
    if (UsesOpenGL())
        return true;
    for (const auto& entry : mOwnedChildren)
        if (entry.mChild != nullptr && entry.mChild->isVisible() && entry.mChild->NeedsOpenGL())
            return true;
    return false;
}

// Passes the request down the owned tree and does nothing for the component itself at this level.
void SmartComponent::RefreshLayout()
{
    for (auto& entry : mOwnedChildren)
        if (entry.mChild != nullptr)
            entry.mChild->RefreshLayout();
}

void SmartComponent::UpdateDrawableArea()
{
    // Drawables work in the component's own coordinates, hence the origin at 0, 0 whatever its
    // position in the parent.
    const juce::Rectangle<float> area(0.0f, 0.0f, static_cast<float>(getWidth()), static_cast<float>(getHeight()));
    ADrawable::SetArea(area);
    // The builder gives the hover and disabled drawables an area of their own: they must not
    // keep the size they were built at.
    mHoverDrawable.SetArea(area);
    mDisabledDrawable.SetArea(area);
    for (auto& drawable : mExtraDrawables)
        drawable->SetArea(area);
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI

/*
 * Turns numbered child components into a selectable list. Loading binds the children into mItems,
 * and mouse clicks, keys and the slot then all end in Select, ClearSelection or ToggleSelection,
 * which keep the current index, the selection and the item colours together. Select appends to the
 * selection, so a caller wanting a single item must call ClearSelection first. Resize and
 * visibility callbacks maintain the stacking and the visible count, which also bounds keyboard
 * movement. Selection entries are indices into mItems, counted from 0, while the child names count
 * from 1.
 */
#include "jucecorvelllib/src/widgets/lists/SCList.h"

#include "basictools/log/CLog.h"
#include "basictools/xml_tools/xml_tools.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/widgets/lists/ListWidgetNames.h"

#include <algorithm>
#include <functional>

namespace Corvell::JuceCorvellLib
{

namespace Names = SCListNames;
using DeclarativeUI::SmartComponent;

SCList::SCList(const std::string& name)
    : SmartComponent(name), ISmartComponentListener(name + "_Listener")
{
    setWantsKeyboardFocus(true);
    // The signals are registered by address, so the members must stay in place for as long as the
    // registration is in use.
    RegisterSignal<void(const std::string&, int)>(Names::kLastActive, &mLastActive);
    RegisterSignal<void(const std::string&, int)>(Names::kCleanItem, &mCleanItem);
}

SCList::~SCList()
{
    // The slot made in CreateSlot captures this and works on mItems, so slots are ended before the
    // items are taken down.
    EndSlotLifetime();
    for (const Item& item : mItems)
    {
        if (item.mComponent == nullptr)
            continue;
        // Listening stops before any deletion: a call to onSmartComponentDeleted from here on
        // would clear mItems while this loop is still walking it.
        item.mComponent->RemoveListener(this);
        if (auto* clean = item.mComponent->FindChildComponent(item.mComponent->getName().toStdString() + "_" + Names::kClean, false))
            clean->RemoveListener(this);
        // JUCE's removeChildComponent only detaches the child. Deletion is a separate step for
        // entries marked as owned; those bound in UpdateAfterChildrenLoading are not.
        removeChildComponent(item.mComponent);
        if (item.mOwned)
            delete item.mComponent;
    }
}

std::unique_ptr<SCList> SCList::Create(const XmlNode& node, const std::string& name, DeclarativeUI::SShared& shared)
{
    auto list = std::make_unique<SCList>(name);
    const std::string nodeName(node.name(), node.name_size());
    // An absent attribute leaves the member's default untouched, so the defaults live in the class
    // and not here.
    const auto flag = [&](const std::string& attributeName, auto apply) {
        if (const XmlAttribute* attribute = FindAttributeNode(attributeName, &node, nullptr))
            apply(xml_tools::ReadBoolAttribute(attribute, nodeName));
    };
    flag(Names::kFitOnChildResize, [&](bool value) { list->SetFitOnChildResize(value); });
    flag(Names::kAllowEmptySelection, [&](bool value) { list->SetAllowEmptySelection(value); });
    flag(Names::kAllowMultipleSelection, [&](bool value) { list->SetAllowMultipleSelection(value); });
    // The Boolean is mapped to a mode number: true gives mode 0 (ordered), false gives mode 1,
    // which is also the default.
    flag(Names::kMultiSelectOrder, [&](bool value) { list->SetMultipleSelectionMode(value ? 0 : 1); });
    if (const XmlAttribute* colour = FindAttributeNode(Names::kActiveColor, &node, nullptr))
        list->SetActiveColour(juce::Colour(AColour::ColourFromAttribute(colour, shared)));
    return list;
}

void SCList::SetActiveColour(juce::Colour colour) noexcept
{
    mActiveColour = colour;
    // An ARGB value of exactly 0 means "no active colour" and turns off both highlighting and
    // restoring. A transparent colour with other bits set, such as 00ffffff, still counts as a
    // colour.
    mHasActiveColour = colour.getARGB() != 0u;
}

bool SCList::CreateSlot(const std::string& name)
{
    if (name != Names::kUpdateLastActive)
        return SmartComponent::CreateSlot(name);
    // Clearing first makes the given index the sole selection. Select is told to notify, so a
    // change made through this slot is signalled just like a click.
    RegisterSlot<void(int)>(name, std::function<void(int)>([this](int index) {
        ClearSelection();
        Select(index, true);
    }));
    return true;
}

// Looks children up by name until the first missing number: with items 1, 2 and 4 present, only 1
// and 2 are bound, at indices 0 and 1. Entries are appended without clearing mItems, so this is
// meant to run once per list.
void SCList::UpdateAfterChildrenLoading()
{
    const std::string prefix = getName().toStdString() + "_" + Names::kItem + "_";
    for (int n = 1;; ++n)
    {
        SmartComponent* child = FindChildComponent(prefix + std::to_string(n), false);
        if (child == nullptr)
            break;
        mItems.push_back({ true, child, false });
        if (child->isVisible())
            ++mVisibleCount;
        child->AddListener(this);
        // The clean child gets the same listener as its item, which is why the callbacks below
        // must tell the two apart.
        if (auto* clean = child->FindChildComponent(child->getName().toStdString() + "_" + Names::kClean, false))
            clean->AddListener(this);
    }
}

// The index is not checked here; callers must pass one within mItems. A null component is
// tolerated.
void SCList::PaintItem(int index, juce::Colour colour)
{
    SmartComponent* item = mItems[static_cast<std::size_t>(index)].mComponent;
    if (item == nullptr)
        return;
    item->SetBackgroundColour(colour);
    item->repaint();
}

void SCList::HighlightItem(int index)
{
    if (!mHasActiveColour || index < 0 || index >= static_cast<int>(mItems.size()))
        return;
    // The rest colour is read from the first item highlighted, before it is painted over, and is
    // then used to restore every item, so items are expected to share one background. ARGB 0 marks
    // it as not yet read.
    if (mRestColour.getARGB() == 0u)
        if (SmartComponent* item = mItems[static_cast<std::size_t>(index)].mComponent)
            mRestColour = item->GetBackground().GetColour();
    PaintItem(index, mActiveColour);
}

void SCList::EmitLastActive()
{
    mLastActive(getName().toStdString(), mCurrentIndex);
}

void SCList::Select(int index, bool notify)
{
    HighlightItem(index);
    // With three items, 7 becomes 2 and -5 becomes -1. For an empty list both limits are -1, so
    // the result is "no current item". Since -1 is also appended to the selection, readers of
    // mSelection must cope with it.
    mCurrentIndex = std::clamp(index, -1, static_cast<int>(mItems.size()) - 1);
    mSelection.push_back(mCurrentIndex);
    if (notify)
        EmitLastActive();
}

void SCList::ClearSelection()
{
    // Skips the -1 that Select can store, and indices beyond the present items. Without an active
    // colour nothing was painted, so nothing needs restoring.
    for (const int index : mSelection)
        if (index >= 0 && mHasActiveColour && index < static_cast<int>(mItems.size()))
            PaintItem(index, mRestColour);
    mSelection.clear();
    mCurrentIndex = -1;
}

bool SCList::IsSelected(int index) const
{
    return std::find(mSelection.begin(), mSelection.end(), index) != mSelection.end();
}

void SCList::ToggleSelection(int index)
{
    if (!IsSelected(index))
    {
        if (mMultipleSelectionMode == 1)
            Select(index, true);
        else
        {
            // Mode 0 only records the index: the item is not painted and the current index stays,
            // so the signal carries the earlier current index and not the one just added.
            mSelection.push_back(index);
            EmitLastActive();
        }
        return;
    }
    // The last selected item cannot be toggled off when an empty selection is disallowed; the call
    // then ends without a signal.
    if (mSelection.size() == 1 && !mAllowEmptySelection)
        return;
    if (mHasActiveColour && index >= 0 && index < static_cast<int>(mItems.size()))
        PaintItem(index, mRestColour);
    // Removes every copy of the index, since Select does not check for duplicates.
    mSelection.erase(std::remove(mSelection.begin(), mSelection.end(), index), mSelection.end());
    // Emptying the selection resets the current index to -1 silently; listeners are not told.
    if (mSelection.empty())
    {
        ClearSelection();
        return;
    }
    // The current index must not point at an item that was just deselected, so the most recently
    // added remaining one takes over. Mode 1 does this after any removal, mode 0 only if the
    // current item was removed. With selection 1, 4, 2 and 2 toggled off, 4 becomes current.
    if (index == mCurrentIndex || mMultipleSelectionMode == 1)
        mCurrentIndex = mSelection.back();
    EmitLastActive();
}

void SCList::onSmartComponentClicked(SmartComponent* component, const juce::MouseEvent& event)
{
    for (int i = 0; i < static_cast<int>(mItems.size()); ++i)
    {
        SmartComponent* item = mItems[static_cast<std::size_t>(i)].mComponent;
        if (item == nullptr)
            continue;
        // The parent is compared as well as the name, so that only the clean child directly inside
        // this item matches. Such a click emits the clean signal and leaves the selection alone.
        if (component->getParentComponent() == item
            && component->getName().toStdString() == item->getName().toStdString() + "_" + Names::kClean)
            mCleanItem(getName().toStdString(), i);
        if (component != item)
            continue;
        if (event.mods.isCtrlDown() && mAllowMultipleSelection)
            ToggleSelection(i);
        else if (event.mods.isShiftDown() && mAllowMultipleSelection && mCurrentIndex >= 0)
        {
            // The anchor is saved because ClearSelection resets the current index. It is selected
            // last so that it becomes current again and the next shift-click extends from the same
            // place. With anchor 2 and a click on 4, the selection becomes 3, 4, 2, with one
            // signal carrying 2.
            const int anchor = mCurrentIndex;
            ClearSelection();
            for (int j = std::min(anchor, i); j <= std::max(anchor, i); ++j)
                if (j != anchor)
                    Select(j, false);
            Select(anchor, true);
        }
        else
        {
            ClearSelection();
            Select(i, true);
        }
    }
}

bool SCList::IsKeyDown(int keyCode) const
{
    return juce::KeyPress::isKeyCurrentlyDown(keyCode);
}

void SCList::MoveByKey(int index, const char* keyText)
{
    ClearSelection();
    Select(index, true);
    CLog::Log("gui", kLogNotice, keyText, getName().toStdString(), ", current idx = ", mCurrentIndex);
}

// Reads the held keys itself and ignores the argument. Returning true marks the key event as
// handled; other keys return false and can be processed elsewhere.
bool SCList::keyStateChanged(bool /*isKeyDown*/)
{
    const int n = std::min(static_cast<int>(mItems.size()), mVisibleCount);
    // A page is a tenth of the reachable items, rounded up: 25 items give (25 + 9) / 10 = 3, and
    // one item still gives a step of 1.
    const int page = (n + 9) / 10;
    if (IsKeyDown(juce::KeyPress::upKey))
        MoveByKey(std::max(mCurrentIndex - 1, 0), "Upkey pressed on SCList ");
    else if (IsKeyDown(juce::KeyPress::downKey))
        MoveByKey(std::min(mCurrentIndex + 1, n - 1), "Downkey pressed on SCList ");
    else if (IsKeyDown(juce::KeyPress::pageUpKey))
        MoveByKey(std::max(mCurrentIndex - page, 0), "pageUpKey pressed on SCList ");
    else if (IsKeyDown(juce::KeyPress::pageDownKey))
        MoveByKey(std::min(mCurrentIndex + page, n - 1), "pageDownKey pressed on SCList ");
    else
        return false;
    return true;
}

void SCList::ReorganizeToFit(int start)
{
    // Moving items and resizing the list can lead back here through the resize callback; the flag
    // stops that recursion. It is reset at the end on the valid and the invalid path alike.
    if (mReorganising || start < 0)
        return;
    mReorganising = true;
    mVisibleCount = 0;
    const int count = static_cast<int>(mItems.size());
    int y = 0;
    bool valid = true;
    // Stacking continues from the bottom of the item before the start. For heights 20, 30 and 20
    // with start 1, y begins at 20, the next items land at 20 and 50, and the list becomes 70
    // high. A start equal to the count is accepted and moves nothing.
    if (start >= 1)
    {
        if (start - 1 >= count || mItems[static_cast<std::size_t>(start - 1)].mComponent == nullptr)
            valid = false;
        else
            y = mItems[static_cast<std::size_t>(start - 1)].mComponent->getBottom();
    }
    if (valid)
    {
        // The items above the start stay where they are but still count as visible.
        for (int i = 0; i < std::min(start, count); ++i)
        {
            const Item& item = mItems[static_cast<std::size_t>(i)];
            if (item.mComponent != nullptr && item.mCounted && item.mComponent->isVisible())
                ++mVisibleCount;
        }
        for (int i = start; i < count; ++i)
        {
            const Item& item = mItems[static_cast<std::size_t>(i)];
            if (item.mComponent == nullptr || !item.mCounted || !item.mComponent->isVisible())
                continue;
            ++mVisibleCount;
            SmartComponent& component = *item.mComponent;
            if (component.getY() != y)
                component.setBounds(component.getX(), y, component.getWidth(), component.getHeight());
            y = component.getBottom();
        }
        setBounds(getX(), getY(), getWidth(), y);
    }
    else
        CORVELL_LOG_ERROR("gui", "SCList: ReorganizeToFit called with invalid index ", start, " (size = ", count, ")");
    mReorganising = false;
}

void SCList::onSmartComponentResized(SmartComponent* component)
{
    if (!mFitOnChildResize || mReorganising)
        return;
    for (int i = 0; i < static_cast<int>(mItems.size()); ++i)
        if (mItems[static_cast<std::size_t>(i)].mComponent == component)
        {
            // Items above the resized one keep their places, so restacking begins at that item.
            ReorganizeToFit(i);
            return;
        }
}

bool SCList::onSmartComponentVisibilityChanging(SmartComponent* component, bool visible)
{
    // Runs before the change takes effect, so isVisible still gives the old state; a request for
    // the state already held must not be counted twice.
    if (component == nullptr || component->isVisible() == visible)
        return true;
    // The clean buttons are listened to as well: only the counted items change the count.
    for (const Item& item : mItems)
        if (item.mComponent == component && item.mCounted)
        {
            mVisibleCount += visible ? 1 : -1;
            break;
        }
    return true;
}

void SCList::onSmartComponentDeleted(SmartComponent* /*component*/)
{
    // All entries go, whichever component was deleted, so no pointer to it remains. The selection
    // goes too, because its indices refer to mItems.
    mItems.clear();
    mSelection.clear();
}

void SCList::UpdateChildrenBounds()
{
    if (!mFitOnChildResize)
    {
        SmartComponent::UpdateChildrenBounds();
        return;
    }
    // In fit mode only the width follows the list; each item keeps its position and height, which
    // the stacking in ReorganizeToFit determines. The base class layout is not run on this path,
    // so the drawable area and the size signals are dealt with here.
    for (const Item& item : mItems)
        if (item.mComponent != nullptr)
            item.mComponent->setBounds(item.mComponent->getX(), item.mComponent->getY(), getWidth(),
                                       item.mComponent->getHeight());
    UpdateDrawableArea();
    EmitSignal("HeightChanged", getHeight());
    EmitSignal("WidthChanged", getWidth());
}

} // namespace Corvell::JuceCorvellLib

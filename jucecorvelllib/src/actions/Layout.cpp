/*
 * Lines up direct children of a main component in a row or column and shares the room among them.
 * GetLayoutAttribute and ReadLayoutItem turn XML into items, and onAllGUILoaded measures and first
 * places them. Later notices lead to two passes: UpdateLayout computes lengths that fit the main
 * component, while ResizeLayout packs the children at their present sizes and fits the main
 * component to them. Each item's mLength carries its wanted length, fractions included, between
 * passes. mResizing and mUpdating mark resizes made here so that their notices are cut short, and
 * a deletion notice clears the main pointer, which is therefore tested again after resizes.
 */
#include "jucecorvelllib/src/actions/Layout.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/ExpandNodeChildren.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SignalConnector.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "jucecorvelllib/src/Utils/PlainBoolAttribute.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "jucecorvelllib/src/actions/TabbedGroup.h"

#include <algorithm>
#include <cmath>

namespace Corvell::JuceCorvellLib
{

using DeclarativeUI::SmartComponent;
using XMLUtilsInternal::NameOf;
using XMLUtilsInternal::OwnAttribute;
using XMLUtilsInternal::ValueOf;

namespace
{

// Takes the requested flag rather than isVisible(), so the sums follow what was asked for even
// where the component's own visibility differs.
bool IsShown(const SmartComponent& component) noexcept
{
    return component.mRequestedVisibility;
}

std::int32_t ReadInt(std::string_view name, const XmlNode& node, const DeclarativeUI::SShared& shared)
{
    return GetOptionalAttribute<int>(name, &node, nullptr, shared.mNumericConstants,
                                     std::numeric_limits<int>::max())
        .value_or(0);
}

} // namespace

//==============================================================================
// Reading

LayoutAttributes Layout::GetLayoutAttribute(const XmlNode& node, DeclarativeUI::SShared& shared)
{
    LayoutAttributes attributes;
    const auto& constants = shared.mNumericConstants;
    // Leaves before any component is looked up or any item is read, so names that cannot be found
    // do not throw in this case.
    if (shared.mHosted && GetBoolAttributeOrDefault("ignore-if-hosted", &node, nullptr, false, constants))
        return attributes;

    if (const XmlAttribute* component = OwnAttribute(&node, "component"))
    {
        const std::string name = shared.ReplaceConstants(ValueOf(component));
        attributes.mMainComponent = shared.FindComponent(name);
        if (attributes.mMainComponent == nullptr)
            CORVELL_THROW("The layout component " + name + " has not been found.");
    }
    else
        attributes.mMainComponent = shared.mRootComponent;

    if (const XmlAttribute* group = OwnAttribute(&node, "tabbed-group"))
    {
        const std::string name = shared.ReplaceConstants(ValueOf(group));
        // An action of another type casts to null and is reported just like a missing one.
        attributes.mTabbedGroup = dynamic_cast<TabbedGroup*>(shared.FindAction(name));
        if (attributes.mTabbedGroup == nullptr)
            CORVELL_THROW("The layout component " + name + " has not been found.");
    }

    attributes.mHorizontal = GetBoolAttributeOrDefault("horizontal", &node, nullptr, false, constants);
    attributes.mListenComps = GetPlainBoolAttributeOrDefault("listen-comps", node, true);
    SmartComponent* main = attributes.mMainComponent;
    // "fixed-height" and "fixed-width" are yes or no attributes: the length itself is the main
    // component's size at this moment, such as 300 for a component now 300 high.
    if (GetBoolAttributeOrDefault("fixed-height", &node, nullptr, false, constants) && main != nullptr)
        attributes.mFixedHeight = main->getHeight();
    if (GetBoolAttributeOrDefault("fixed-width", &node, nullptr, false, constants) && main != nullptr)
        attributes.mFixedWidth = main->getWidth();
    attributes.mFitToScreen = GetBoolAttributeOrDefault("fit-to-screen", &node, nullptr, false, constants);

    // The main component and the direction must be set by now, because ReadLayoutItem looks titles
    // up in the one and checks attributes against the other. "group" and "replace" nodes make no
    // item of their own.
    DeclarativeUI::ExpandNodeChildren(&node, shared, "", [&](XmlNode& child) {
        const std::string_view name = NameOf(&child);
        if (name == "smartcomponent")
            attributes.mItems.push_back(ReadLayoutItem(child, attributes, shared));
        else if (name != "group" && name != "replace")
            CORVELL_THROW("[LAYOUT] Unknown node " + std::string(name));
    }, 0);
    return attributes;
}

// Among the fixed attributes the first one present decides, in the order length, width, height,
// and the min attributes follow the same order. A width in a vertical layout, or a height in a
// horizontal one, throws even when its value is false or 0, unless the "-length" form stands
// before it and hides it.
LayoutItem Layout::ReadLayoutItem(const XmlNode& child, const LayoutAttributes& layout, DeclarativeUI::SShared& shared)
{
    const auto& constants = shared.mNumericConstants;
    const std::string title = shared.GetRequiredStringAttribute("title", &child, nullptr, "");
    SmartComponent* main = layout.mMainComponent;
    LayoutItem item;
    // Positions are set in the main component's coordinates, which are right for its direct
    // children only. Without a main component the lookup counts as failed and throws below.
    item.mComponent = main != nullptr ? main->FindChildComponent(title, false) : nullptr;
    if (item.mComponent == nullptr)
        CORVELL_THROW("The layout child component " + title + " has not been found. Must be a DIRECT child of layout component "
                      + (main != nullptr ? main->getName().toStdString() : std::string()));

    const bool horizontal = layout.mHorizontal;
    if (OwnAttribute(&child, "fixed-length") != nullptr)
        item.mFixed = GetBoolAttributeOrDefault("fixed-length", &child, nullptr, false, constants);
    else if (OwnAttribute(&child, "fixed-width") != nullptr)
    {
        if (!horizontal)
            CORVELL_THROW("Can't have items with fixed-width in a vertical layout. Prefer to use fixed-length instead of "
                          "fixed-width or fixed-height.");
        item.mFixed = GetBoolAttributeOrDefault("fixed-width", &child, nullptr, false, constants);
    }
    else if (OwnAttribute(&child, "fixed-height") != nullptr)
    {
        if (horizontal)
            CORVELL_THROW("Can't have items with fixed-height in an horizontal layout. Prefer to use fixed-length instead "
                          "of fixed-width or fixed-height.");
        item.mFixed = GetBoolAttributeOrDefault("fixed-height", &child, nullptr, false, constants);
    }
    // Both flags refine a fixed length, so on an item that is not fixed they are not read at all.
    if (item.mFixed)
    {
        item.mForceUpdate = GetBoolAttributeOrDefault("force-update", &child, nullptr, false, constants);
        item.mNeverResize = GetBoolAttributeOrDefault("never-resize", &child, nullptr, false, constants);
    }

    if (OwnAttribute(&child, "min-length") != nullptr)
        item.mMinLength = ReadInt("min-length", child, shared);
    else if (OwnAttribute(&child, "min-width") != nullptr)
    {
        if (!horizontal)
            CORVELL_THROW("Can't have items with min-width in a vertical layout. Prefer to use min-length instead of "
                          "min-width or min-height.");
        item.mMinLength = ReadInt("min-width", child, shared);
    }
    else if (OwnAttribute(&child, "min-height") != nullptr)
    {
        if (horizontal)
            CORVELL_THROW("Can't have items with min-height in an horizontal layout. Prefer to use min-length instead of "
                          "min-width or min-height.");
        item.mMinLength = ReadInt("min-height", child, shared);
    }
    if (OwnAttribute(&child, "max-length") != nullptr)
        item.mMaxLength = ReadInt("max-length", child, shared);

    // A kept ratio derives the length from the cross size, which leaves no room for a second rule
    // that sets or limits it.
    item.mKeepRatio = GetBoolAttributeOrDefault("keep-ratio", &child, nullptr, false, constants);
    if (item.mKeepRatio && (item.mFixed || item.mMinLength > 0))
        CORVELL_THROW("Layout item  " + title + ": can't have both \"keep-ratio\" and (\"fixed-length\" or \"min-length\")");
    // A first measure; onAllGUILoaded takes it again once the whole interface is in place.
    item.mLength = static_cast<float>(horizontal ? item.mComponent->getWidth() : item.mComponent->getHeight());
    return item;
}

//==============================================================================
// Life

Layout::Layout(const std::string& name, const LayoutAttributes& attributes)
    : ISmartComponentListener(name),
      mHorizontal(attributes.mHorizontal),
      mFixedHeight(attributes.mFixedHeight),
      mFixedWidth(attributes.mFixedWidth),
      mListenComps(attributes.mListenComps),
      mFitToScreen(attributes.mFitToScreen),
      mMainComponent(attributes.mMainComponent),
      mItems(attributes.mItems),
      mTabbedGroup(attributes.mTabbedGroup)
{
    // Items without a component would only be skipped everywhere.
    std::erase_if(mItems, [](const LayoutItem& item) { return item.mComponent == nullptr; });
    for (LayoutItem& item : mItems)
    {
        // The main component must no longer re-apply stored bounds to what this layout places.
        item.mComponent->SetChildResizeMode(DeclarativeUI::ChildResizeMode::None);
        item.mComponent->AddListener(this);
    }
    if (mMainComponent != nullptr)
        mMainComponent->AddListener(this);

    // The slots look up the main component and the items when they are called, so after ForgetAll
    // they do nothing. "resize-end" must exist before onAllGUILoaded connects the tabbed group to
    // it.
    RegisterSlot<void()>("resizelayout", [this] { ResizeLayout(mMainComponent); });
    RegisterSlot<void(int)>("resize-end", [this](int index) {
        // A signal may carry an index of another group's page: outside the items it means nothing.
        if (index >= 0 && static_cast<std::size_t>(index) < mItems.size())
            ResizeLayout(mItems[static_cast<std::size_t>(index)].mComponent);
    });
}

// Slots end first, so no signal can start a placement while the listeners are being removed.
Layout::~Layout()
{
    EndSlotLifetime();
    // Only components still alive are in the listened set.
    const ComponentSet listened = GetListenedComponents();
    for (SmartComponent* component : listened)
        component->RemoveListener(this);
}

// Turns the layout off for good: with a null main component the placing methods and the resize
// notice return at once. The set is copied before the loop, which therefore holds even if
// RemoveListener edits the original.
void Layout::ForgetAll()
{
    const ComponentSet listened = GetListenedComponents();
    for (SmartComponent* component : listened)
        component->RemoveListener(this);
    mMainComponent = nullptr;
    mItems.clear();
}

//==============================================================================
// Measures

std::int32_t Layout::LengthOf(const SmartComponent& component) const
{
    return mHorizontal ? component.getWidth() : component.getHeight();
}

std::int32_t Layout::CrossOf(const SmartComponent& component) const
{
    return mHorizontal ? component.getHeight() : component.getWidth();
}

// The XML size at the current scale: a declared width of 120 at scale 1.5 gives 180, whatever
// width the component has now.
float Layout::DeclaredScaledLength(const SmartComponent& component) const
{
    const std::int32_t declared = mHorizontal ? component.mDeclaredW : component.mDeclaredH;
    return static_cast<float>(declared) * component.GetScaleFactor();
}

// Along the axis the shown items add up, across it the widest counts, hidden ones included. Shown
// widths of 120 and 80 beside a hidden 50 give 200 in a horizontal layout and 120 in a vertical
// one. An empty sum gives 1, so the main component does not shrink to nothing along the axis. A
// fixed width, 0 included, overrides all this.
std::int32_t Layout::GetLayoutWidth()
{
    if (mFixedWidth >= 0)
        return mFixedWidth;
    // Declared sizes come from the XML: their sum is taken in 64 bits and held to a layout length.
    std::int64_t result = 0;
    for (const LayoutItem& item : mItems)
    {
        if (mHorizontal)
        {
            if (IsShown(*item.mComponent))
                result += item.mComponent->getWidth();
        }
        else
            result = std::max<std::int64_t>(result, item.mComponent->getWidth());
    }
    return mHorizontal && result <= 0 ? 1 : Utils::LayoutPixels(static_cast<double>(result));
}

std::int32_t Layout::GetLayoutHeight()
{
    if (mFixedHeight >= 0)
        return mFixedHeight;
    std::int64_t result = 0;
    for (const LayoutItem& item : mItems)
    {
        if (!mHorizontal)
        {
            if (IsShown(*item.mComponent))
                result += item.mComponent->getHeight();
        }
        else
            result = std::max<std::int64_t>(result, item.mComponent->getHeight());
    }
    return !mHorizontal && result <= 0 ? 1 : Utils::LayoutPixels(static_cast<double>(result));
}

void Layout::SetChildBounds(SmartComponent* component, std::int32_t x, std::int32_t y, std::int32_t width,
                            std::int32_t height)
{
    if (component != nullptr)
        component->setBounds(x, y, std::max(0, width), std::max(0, height));
}

// A vertical layout with a positive fixed height leaves the main component's size alone.
void Layout::SetMainComponentSize(std::int32_t width, std::int32_t height)
{
    if (mMainComponent != nullptr && (mHorizontal || mFixedHeight <= 0))
        mMainComponent->SetSizeKeepPosition(width, height);
}

//==============================================================================
// Placement

void Layout::onAllGUILoaded()
{
    const juce::ScopedValueSetter<bool> init(mInInit, true);
    if (mTabbedGroup != nullptr)
    {
        DeclarativeUI::SignalConnector connector(mTabbedGroup, this);
        if (!connector.Connect("ChangeFinishedForComponent", "resize-end"))
            CORVELL_THROW("[LAYOUT] Cannot connect signal ChangeFinishedForComponent of the tabbed group to layout "
                          + GetListenerName());
    }
    for (LayoutItem& item : mItems)
        item.mLength = static_cast<float>(LengthOf(*item.mComponent));
    if (mMainComponent == nullptr)
        return;
    // A fixed length of 0 counts as none here, and the shown items then decide: 100, 200 and 100
    // make the main component 400 long.
    std::int32_t length = FixedAxisLength();
    if (length <= 0)
    {
        double sum = 0.0;
        for (const LayoutItem& item : mItems)
            if (IsShown(*item.mComponent))
                sum += item.mLength;
        length = Utils::LayoutPixels(sum);
    }
    const std::int32_t cross = CrossOf(*mMainComponent);
    if (mHorizontal)
        mMainComponent->SetSizeKeepPosition(length, cross);
    else
        mMainComponent->SetSizeKeepPosition(cross, length);
    // The resize above may have ended in a deletion notice.
    if (mMainComponent == nullptr)
        return;
    ResizeLayout(mMainComponent);
    UpdateLayout(true);
}

// Packs the items one after another at the lengths they have now and gives each the main
// component's cross size. The argument is tested for null only; which component changed makes no
// difference to the result.
void Layout::ResizeLayout(SmartComponent* changed)
{
    if (mMainComponent == nullptr || changed == nullptr)
        return;
    // The setter restores the former value on leaving, so a nested call does not lift the guard of
    // the outer one.
    const juce::ScopedValueSetter<bool> resizing(mResizing, true);
    SmartComponent& main = *mMainComponent;
    const std::int32_t total = mHorizontal ? GetLayoutWidth() : GetLayoutHeight();
    // The largest visible item sets the cross size; when none is visible, or all measure 0, the
    // main component keeps its own.
    std::int32_t cross = 0;
    for (const LayoutItem& item : mItems)
        if (item.mComponent->isVisible())
            cross = std::max(cross, CrossOf(*item.mComponent));
    if (cross == 0)
        cross = CrossOf(main);
    main.SetArea(mHorizontal ? juce::Rectangle<float>(0.0f, 0.0f, static_cast<float>(total), static_cast<float>(cross))
                             : juce::Rectangle<float>(0.0f, 0.0f, static_cast<float>(cross), static_cast<float>(total)));

    std::int64_t pos = 0;
    // A placement may resize an item whose listeners change the list: walk a copy.
    const std::vector<LayoutItem> items = mItems;
    for (const LayoutItem& item : items)
    {
        SmartComponent* component = item.mComponent;
        // Placing the previous item may have led to a deletion notice, and then ForgetAll has
        // cleared this pointer.
        if (mMainComponent == nullptr)
            return;
        const std::int32_t at = Utils::LayoutPixels(static_cast<double>(pos));
        if (mHorizontal)
        {
            main.RecordChildBounds(component, at, 0, component->getWidth(), main.getHeight());
            SetChildBounds(component, at, 0, component->getWidth(), main.getHeight());
        }
        else
        {
            main.RecordChildBounds(component, 0, at, main.getWidth(), component->getHeight());
            SetChildBounds(component, 0, at, main.getWidth(), component->getHeight());
        }
        // A hidden item is placed too, at the current position, but takes no room: the next item
        // gets the same position.
        if (IsShown(*component))
        {
            pos += LengthOf(*component);
            CLog::Log("gui", kLogInfo, mHorizontal ? "update width of layout " : "update height of layout ", pos,
                      " by adding component ", component->getName().toStdString());
        }
    }
    if (mHorizontal)
        SetMainComponentSize(total, cross);
    else
        SetMainComponentSize(cross, total);
}

// Works in three steps: settle the fixed and ratio items, scale the flexible ones into the room
// left, then place everything in whole pixels. With a main length of 500, a fixed 100 and flexible
// items of 200 and 100, the flexible ones become 266.67 and 133.33. When useMainCrossSize is
// false, items keep their own cross size.
void Layout::UpdateLayout(bool useMainCrossSize)
{
    if (mMainComponent == nullptr)
        return;
    const juce::ScopedValueSetter<bool> updating(mUpdating, true);
    SmartComponent& main = *mMainComponent;
    const double mainLength = LengthOf(main);
    const double mainCross = CrossOf(main);

    // Positive when the shown items are too long together, negative when room is left: 100 + 200 +
    // 100 in 500 gives -100.
    double overflow = -mainLength;
    for (const LayoutItem& item : mItems)
        if (IsShown(*item.mComponent))
            overflow += item.mLength;

    double flexSum = 0.0;
    for (LayoutItem& item : mItems)
    {
        const SmartComponent& component = *item.mComponent;
        if (item.mKeepRatio)
        {
            const double g = CrossOf(component);
            // An item 50 long and 100 across, in a main component 200 across, becomes 50 * 200 /
            // 100 = 100 long, and the extra 50 joins the overflow for the flexible items to
            // absorb. Once the item has been given the main cross size, both are equal and further
            // passes leave its length alone.
            const double f = item.mLength;
            // Without both cross sizes there is no ratio to follow: the length stays.
            const double length = (g == mainCross || g == 0.0 || mainCross == 0.0) ? f : f * mainCross / g;
            if (IsShown(component))
                overflow += length - f;
            item.mLength = static_cast<float>(length);
        }
        else if (item.mFixed)
            item.mLength = item.mNeverResize ? static_cast<float>(LengthOf(component)) : DeclaredScaledLength(component);
        else if (IsShown(component))
            flexSum += item.mLength;
    }

    // The room for flexible items: 300 with an overflow of -100 gives 400, and with an overflow of
    // 350 it gives 0 rather than a negative length.
    const double avail = std::max(0.0, flexSum - std::min(flexSum, overflow));
    for (LayoutItem& item : mItems)
    {
        if (item.mFixed || item.mKeepRatio)
            continue;
        double length = item.mLength;
        // Without room the lengths shrink to shares that add up to 1, not to 0, so the proportions
        // survive: 200 and 100 become 0.67 and 0.33. When room returns and their sum is below 1,
        // the shares are multiplied by it. Hidden flexible items are scaled by the same factor,
        // though they are not part of the sum.
        if (flexSum >= 1.0 && avail >= 1.0)
            length = length * avail / flexSum;
        else if (flexSum >= 1.0)
            length = length / flexSum;
        else if (avail >= 1.0)
            length = length * avail;
        item.mLength = static_cast<float>(length);
    }

    std::int64_t pos = 0;
    double carry = 0.0;
    double total = 0.0;
    const std::vector<LayoutItem> items = mItems;
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        // Setting bounds below may call back into ForgetAll, which empties mItems while this loop
        // still runs over its copy.
        if (mMainComponent == nullptr || i >= mItems.size())
            return;
        LayoutItem& item = mItems[i];
        SmartComponent* component = item.mComponent;
        std::int32_t size = 0;
        if (item.mFixed)
        {
            // Declared length times scale, or a ratio of cross sizes, can pass any integer.
            size = item.mNeverResize ? LengthOf(*component) : Utils::LayoutPixels(DeclaredScaledLength(*component));
            item.mLength = static_cast<float>(size);
        }
        else if (item.mKeepRatio)
            size = Utils::LayoutPixels(item.mLength);
        else
        {
            const double scale = component->GetScaleFactor();
            // The carry passes rounding on, so that the pixels add up: 266.67 rounds to 267 and
            // leaves -0.33, and 133.33 - 0.33 then gives 133, which with a fixed 100 fills exactly
            // 500.
            double s = std::round(static_cast<double>(item.mLength) + carry);
            // The limits are unscaled lengths, so they are multiplied by the component's scale.
            // The maximum is applied last and wins when the two cross: at scale 2, a minimum of 80
            // and a maximum of 50 give 100.
            s = std::max(s, item.mMinLength * scale);
            s = std::min(s, item.mMaxLength * scale);
            size = Utils::LayoutPixels(std::max(s, 0.0));
        }
        const std::int32_t cross = useMainCrossSize ? static_cast<std::int32_t>(mainCross) : CrossOf(*component);
        // Read before the bounds are set, because a callback from there may empty the list that
        // item refers to.
        const float length = item.mLength;
        const std::int32_t at = Utils::LayoutPixels(static_cast<double>(pos));
        if (mHorizontal)
        {
            main.RecordChildBounds(component, at, 0, size, cross);
            SetChildBounds(component, at, 0, size, cross);
        }
        else
        {
            main.RecordChildBounds(component, 0, at, cross, size);
            SetChildBounds(component, 0, at, cross, size);
        }
        if (IsShown(*component))
        {
            // The wanted length is compared with the one the component really took, so limits are
            // carried as well: an item that wanted 40 but was held at 60 leaves -20 for the next
            // flexible item to give up.
            total += length;
            pos += LengthOf(*component);
            carry = total - static_cast<double>(pos);
        }
    }
}

//==============================================================================
// Notices

void Layout::onSmartComponentResized(SmartComponent* component)
{
    if (!mListenComps || mMainComponent == nullptr || component == nullptr)
        return;
    // Fixed lengths are refreshed first because UpdateLayout counts them in its overflow before it
    // works them out again. "force-update" and "never-resize" items follow their present size, the
    // others go back to the declared one.
    for (LayoutItem& item : mItems)
        if (item.mFixed)
            item.mLength = (item.mForceUpdate || item.mNeverResize) ? static_cast<float>(LengthOf(*item.mComponent))
                                                                     : DeclaredScaledLength(*item.mComponent);

    if (component == mMainComponent)
    {
        UpdateLayout(true);
        if (mMainComponent == nullptr)
            return;
        // On a fixed axis the new size of the main component becomes the fixed length from now on.
        if (FixedAxisLength() >= 0)
        {
            (mHorizontal ? mFixedWidth : mFixedHeight) = LengthOf(*mMainComponent);
            return;
        }
        // The resize below sends this same notice again; that inner call refits the items and
        // stops here instead of resizing the main component once more.
        if (mResizing)
            return;
        const juce::ScopedValueSetter<bool> resizing(mResizing, true);
        double sum = 0.0;
        for (const LayoutItem& item : mItems)
            if (IsShown(*item.mComponent))
                sum += item.mLength;
        const std::int32_t length = Utils::LayoutPixels(sum);
        const std::int32_t cross = CrossOf(*mMainComponent);
        if (mHorizontal)
            mMainComponent->SetSizeKeepPosition(length, cross);
        else
            mMainComponent->SetSizeKeepPosition(cross, length);
        return;
    }

    // The item was resized by a placement of this layout, which already accounts for it.
    if (mUpdating || mResizing)
        return;
    const auto found = std::find_if(mItems.begin(), mItems.end(),
                                    [component](const LayoutItem& item) { return item.mComponent == component; });
    if (found == mItems.end())
        return;
    const auto newLength = static_cast<float>(LengthOf(*component));
    // With a fixed axis the sum must stay the same, so the others pay for the change. Of 100, 200
    // and 100, the first growing to 160 gives a delta of 60 over a rest of 300: the others become
    // 160 and 80, and the total is still 400. The new length is held to 1 below the total.
    if (FixedAxisLength() >= 0)
    {
        float total = 0.0f;
        for (const LayoutItem& item : mItems)
            total += item.mLength;
        const float old = found->mLength;
        const float d = std::max(0.0f, std::min(newLength, total - 1.0f));
        const float delta = d - old;
        found->mLength = d;
        const float rest = total - old;
        // The others share the change in proportion to their lengths; nothing to share without them.
        if (rest > 0.0f)
            for (LayoutItem& item : mItems)
                if (&item != &*found && !item.mFixed)
                    item.mLength -= item.mLength * delta / rest;
        UpdateLayout(false);
    }
    else
        found->mLength = newLength;
    ResizeLayout(component);
}

// With a tabbed group, visibility changes are left to the group's "ChangeFinishedForComponent"
// signal, which leads to ResizeLayout through the "resize-end" slot.
bool Layout::onSmartComponentVisibilityChanging(SmartComponent* component, bool visible)
{
    (void) visible;
    if (mTabbedGroup == nullptr && mListenComps)
        onSmartComponentResized(component);
    return true;
}

// The deletion of any listened component, a single item included, ends the whole layout, so no
// item is left pointing at a dead component.
void Layout::onSmartComponentDeleted(SmartComponent* component)
{
    (void) component;
    // The main component's own deletion included: its pointer must not outlive it.
    ForgetAll();
}

} // namespace Corvell::JuceCorvellLib

/*
 * Slides the items of a layout to new positions with a timer. AnimateLayout, also reachable as the
 * "animate" slot, works out a target for each item, and AnimateItem either adds a record to
 * mRecords or turns a running one around. Each timerCallback reads the clock once and moves every
 * record through StepAnimation; finished records stay as marked entries until the last one is
 * done, then all are cleared and the requested visibilities applied. Duration and step count are
 * shared by all items. A request to shrink the main component waits until a move ends.
 */
#include "jucecorvelllib/src/actions/ComponentAnimator.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/Utils/AtoiSaturated.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "jucecorvelllib/src/actions/ActionClock.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Corvell::JuceCorvellLib
{

using DeclarativeUI::SmartComponent;

namespace
{
// Plain decimal conversion: a text that is no number gives 0.
std::int32_t PlainInt(const XmlAttribute* attribute)
{
    return AtoiSaturated(XMLUtilsInternal::ValueOf(attribute));
}

// A move that would pass its end stops on it. Taken in double: a late tick of a short move
// gives a fraction far above 1, and the ends may lie far apart.
std::int32_t Towards(std::int32_t start, std::int32_t end, double fraction)
{
    // The distance covered is cut towards zero, so both directions lag alike: at 0.255, 0 to 100
    // gives 25 and 100 to 0 gives 75. A fraction of 40 from 0 to 100 gives 4000, which the test
    // below turns into 100.
    const double value = start + std::trunc((static_cast<double>(end) - start) * fraction);
    if ((end > start && value > end) || (end < start && value < end))
        return end;
    return static_cast<std::int32_t>(value);
}
} // namespace

ComponentAnimator::ComponentAnimator(const std::string& name, const LayoutAttributes& attributes)
    : Layout(name, attributes)
{
    // The items keep their stored relative bounds when the main component is resized.
    for (LayoutItem& item : mItems)
        item.mComponent->SetChildResizeMode(DeclarativeUI::ChildResizeMode::Proportional);
    RegisterSlot<void()>("animate", std::function<void()>([this] { AnimateLayout(); }));
}

// The slot captures `this` and can start the timer, so its lifetime ends before the timer is
// stopped; the other order would leave room for a restart.
ComponentAnimator::~ComponentAnimator()
{
    EndSlotLifetime();
    stopTimer();
}

std::unique_ptr<ComponentAnimator> ComponentAnimator::Create(const XmlNode& node, const std::string& name,
                                                             DeclarativeUI::SShared& shared)
{
    using XMLUtilsInternal::NameOf;
    using XMLUtilsInternal::OwnAttribute;
    // Element names are checked in a pass of their own, so an unknown one throws before an
    // animator exists. Text and comments between the elements are ignored.
    for (const XmlNode* child = node.first_node(); child != nullptr; child = child->next_sibling())
        if (child->type() == rapidxml::node_element && NameOf(child) != "smartcomponent")
            CORVELL_THROW("[ComponentAnimator] Unknown node " + std::string(NameOf(child)));

    auto animator = std::make_unique<ComponentAnimator>(name, GetLayoutAttribute(node, shared));
    const auto& constants = shared.mNumericConstants;
    for (const XmlNode* child = node.first_node(); child != nullptr; child = child->next_sibling())
    {
        if (child->type() != rapidxml::node_element)
            continue;
        const auto position = [&](const char* attribute) {
            return GetAttribute<float>(attribute, child, nullptr, 0.0f, constants, FLT_MAX);
        };
        const float ix = position("initial-pos-x");
        const float iy = position("initial-pos-y");
        const float fx = position("final-pos-x");
        const float fy = position("final-pos-y");
        const XmlAttribute* title = OwnAttribute(child, "title");
        const XmlAttribute* time = OwnAttribute(child, "time-ms");
        const XmlAttribute* steps = OwnAttribute(child, "nb-step");
        // An element lacking any of these three attributes is skipped without an error, and its
        // item then slides to its place in the layout. Missing positions merely count as 0.
        if (title != nullptr && time != nullptr && steps != nullptr)
            animator->AddAnimatedPositions(std::string(XMLUtilsInternal::ValueOf(title)), PlainInt(time), PlainInt(steps),
                                           ix, iy, fx, fy);
    }
    return animator;
}

// Stores the two positions as fractions of the main component's size, under the item's name. A
// title that matches no item changes nothing. Time and steps are single members, so the last match
// sets them for all items: after elements with 200 and 500 ms, every move takes 500.
void ComponentAnimator::AddAnimatedPositions(const std::string& title, std::int32_t timeMs, std::int32_t nbStep,
                                             float ix, float iy, float fx, float fy)
{
    for (const LayoutItem& item : mItems)
    {
        if (item.mComponent->getName().toStdString() != title)
            continue;
        mTimeMs = timeMs;
        mNbStep = nbStep;
        mPositions[title] = { ix, iy, fx, fy };
    }
}

// Returns the first match, or -1. Records keep this index rather than a pointer, so StepAnimation
// can check it against the present size of mItems.
std::int32_t ComponentAnimator::FindItemIndexByName(const std::string& name) const
{
    for (std::size_t i = 0; i < mItems.size(); ++i)
        if (mItems[i].mComponent->getName().toStdString() == name)
            return static_cast<std::int32_t>(i);
    return -1;
}

// Empty like ResizeLayout: items are placed by AnimateItem and StepAnimation, and a layout pass
// during a move would compete with them.
void ComponentAnimator::UpdateLayout(bool) {}

void ComponentAnimator::ResizeLayout(SmartComponent*) {}

// The extent is the main component's present size, not the sum of the items, and 0 without a main
// component.
std::int32_t ComponentAnimator::GetLayoutHeight()
{
    return mMainComponent != nullptr ? mMainComponent->getHeight() : 0;
}

std::int32_t ComponentAnimator::GetLayoutWidth()
{
    return mMainComponent != nullptr ? mMainComponent->getWidth() : 0;
}

// Grows at once but postpones a shrink, so items still moving are not cut off. One smaller side
// postpones both: at 400 by 300, a request for 500 by 200 leaves the width at 400 too. A newer
// postponed request replaces the older; during init every size applies at once.
void ComponentAnimator::SetMainComponentSize(std::int32_t width, std::int32_t height)
{
    if (mMainComponent == nullptr)
        return;
    if (!IsInInit() && (width < mMainComponent->getWidth() || height < mMainComponent->getHeight()))
    {
        mPendingWidth = width;
        mPendingHeight = height;
        return;
    }
    mMainComponent->setBounds(mMainComponent->getX(), mMainComponent->getY(), width, height);
}

void ComponentAnimator::AnimateLayout()
{
    if (mMainComponent == nullptr)
        return;
    const std::int32_t W = mHorizontal ? GetLayoutWidth() : mMainComponent->getWidth();
    const std::int32_t H = mHorizontal ? mMainComponent->getHeight() : GetLayoutHeight();
    mMainComponent->SetArea(juce::Rectangle<float>(0.0f, 0.0f, static_cast<float>(W), static_cast<float>(H)));

    // Bounds are recorded before the main component is sized, because proportional items follow
    // their recorded bounds when it is resized.
    std::int32_t offset = 0;
    for (const LayoutItem& item : mItems)
    {
        SmartComponent& c = *item.mComponent;
        if (mHorizontal)
            mMainComponent->RecordChildBounds(&c, offset, c.getY(), c.getWidth(), c.getHeight());
        else
            mMainComponent->RecordChildBounds(&c, c.getX(), offset, c.getWidth(), c.getHeight());
        // Only this item, when visible, pushes the recorded offset on. With a toolbar 30 high in
        // front, the items after it are all recorded at 30, while the loop below adds up every
        // visible item.
        if (c.mRequestedVisibility && c.getName() == "toolbarfile")
            offset += mHorizontal ? c.getWidth() : c.getHeight();
    }

    SetMainComponentSize(W, H);

    std::int32_t total = 0;
    // AnimateItem may end in a deletion notice that empties the items.
    const std::vector<LayoutItem> items = mItems;
    for (const LayoutItem& item : items)
    {
        SmartComponent& c = *item.mComponent;
        if (mHorizontal)
            AnimateItem(item, total, c.getY(), c.getWidth(), c.getHeight());
        else
            AnimateItem(item, c.getX(), total, c.getWidth(), c.getHeight());
        // A hidden item is still animated but takes no room, so the next one gets the same offset.
        if (!c.mRequestedVisibility)
            continue;
        total += mHorizontal ? c.getWidth() : c.getHeight();
        CLog::Log("gui", kLogError,
                  std::string(mHorizontal ? "update width of layout " : "update height of layout ") + std::to_string(total)
                      + " by adding component " + c.getName().toStdString());
    }
}

std::int32_t ComponentAnimator::DurationMs() const noexcept
{
    // A duration of 0 or less would divide by zero: such a move takes one millisecond.
    return std::max(mTimeMs, 1);
}

// The period affects smoothness only: progress is measured on the clock, so more ticks do not
// shorten a move.
void ComponentAnimator::RestartAtShortestPeriod()
{
    stopTimer();
    startTimer(1);
}

// The size takes effect at once; only the position is animated. An item that is no longer in
// mItems gets no record.
void ComponentAnimator::AnimateItem(const LayoutItem& item, std::int32_t x, std::int32_t y, std::int32_t width,
                                    std::int32_t height)
{
    SmartComponent& c = *item.mComponent;
    const std::string name = c.getName().toStdString();
    const std::int32_t index = FindItemIndexByName(name);
    c.setBounds(c.getX(), c.getY(), width, height);
    if (index < 0)
        return;

    // An item already moving turns back and ignores the new x and y. At 50 of 200 ms it is a
    // quarter along; with the ends swapped and 150 ms elapsed it is three quarters along the way
    // back, the same spot, so it does not jump. Finished records carry index -1 and never match.
    for (ItemAnimation& record : mRecords)
    {
        if (record.mItemIndex != index)
            continue;
        std::swap(record.mStartX, record.mEndX);
        std::swap(record.mStartY, record.mEndY);
        record.mElapsedMs = DurationMs() - record.mElapsedMs;
        RestartAtShortestPeriod();
        return;
    }

    // Without stored positions the item goes from where it is to its place in the layout.
    std::int32_t startX = c.getX(), startY = c.getY();
    std::int32_t endX = x, endY = y;
    if (const auto found = mPositions.find(name); found != mPositions.end() && mMainComponent != nullptr)
    {
        const auto W = static_cast<float>(mMainComponent->getWidth());
        const auto H = static_cast<float>(mMainComponent->getHeight());
        const auto& [ix, iy, fx, fy] = found->second;
        const float initialX = W * ix, initialY = H * iy;
        const float finalX = W * fx, finalY = H * fy;
        const auto near = [](float value, float target) { return target - 10.0f <= value && value <= target + 10.0f; };
        // Stored positions work as a toggle, with 10 pixels of tolerance on both axes. In a width
        // of 400 with fractions 0 and 0.5, an item at x 7 goes from 0 to 200 if y fits as well;
        // one at x 50 starts from 200 and goes to 0.
        const bool atInitial = near(static_cast<float>(c.getX()), initialX) && near(static_cast<float>(c.getY()), initialY);
        // The fractions come from the XML: a huge or NaN one must not reach the int conversion.
        startX = Utils::LayoutPixels(atInitial ? initialX : finalX);
        startY = Utils::LayoutPixels(atInitial ? initialY : finalY);
        endX = Utils::LayoutPixels(atInitial ? finalX : initialX);
        endY = Utils::LayoutPixels(atInitial ? finalY : initialY);
    }
    if (endX == c.getX() && endY == c.getY())
        return;
    stopTimer();
    ItemAnimation record;
    record.mStartX = startX;
    record.mStartY = startY;
    record.mEndX = endX;
    record.mEndY = endY;
    record.mItemIndex = index;
    mRecords.push_back(record);
    startTimer(1);
}

// Marks the record instead of erasing it, since timerCallback is iterating over mRecords. Step
// count -1 tells it the move is over, and index -1 keeps AnimateItem and StepAnimation from using
// the entry again.
void ComponentAnimator::EndRecord(ItemAnimation& record) noexcept
{
    record.mStartX = record.mStartY = record.mEndX = record.mEndY = -1;
    record.mStepCount = -1;
    record.mItemIndex = -1;
    record.mElapsedMs = 0;
}

// Advances one record by the time since its last tick. An index beyond mItems, possible once the
// items were emptied, or a move without distance ends the record before a component is touched.
void ComponentAnimator::StepAnimation(ItemAnimation& record, std::int64_t nowNs)
{
    if (record.mItemIndex < 0 || static_cast<std::size_t>(record.mItemIndex) >= mItems.size()
        || (record.mStartX == record.mEndX && record.mStartY == record.mEndY))
    {
        EndRecord(record);
        return;
    }
    if (!record.mLastTickNs.has_value())
        record.mLastTickNs = nowNs;
    // Whole milliseconds are added: a gap of 16.7 ms counts as 16. The first tick adds 0 and so
    // puts the item on its start position.
    record.mElapsedMs += static_cast<double>((nowNs - *record.mLastTickNs) / 1000000);
    record.mLastTickNs = nowNs;
    const double fraction = record.mElapsedMs / DurationMs();
    SmartComponent& c = *mItems[static_cast<std::size_t>(record.mItemIndex)].mComponent;
    c.setBounds(Towards(record.mStartX, record.mEndX, fraction), Towards(record.mStartY, record.mEndY, fraction),
                c.getWidth(), c.getHeight());
    c.repaint();
    // The record ends only on a tick past the duration. By then Towards has returned the exact
    // end, so the item never stops short.
    if (record.mElapsedMs <= DurationMs())
    {
        ++record.mStepCount;
        return;
    }
    // The postponed shrink is applied by the first move to finish, even if others still run; -1
    // then marks that none is waiting.
    if (mPendingWidth != -1 && mPendingHeight != -1 && mMainComponent != nullptr)
    {
        mMainComponent->setBounds(mMainComponent->getX(), mMainComponent->getY(), mPendingWidth, mPendingHeight);
        mPendingWidth = mPendingHeight = -1;
    }
    EndRecord(record);
}

void ComponentAnimator::timerCallback()
{
    if (mRecords.empty())
        return;
    // One reading for all records keeps items that started together in step.
    const std::int64_t now = ActionClock::NowNs();
    for (ItemAnimation& record : mRecords)
    {
        if (!record.mLastTickNs.has_value())
            record.mLastTickNs = now;
        StepAnimation(record, now);
    }
    if (std::any_of(mRecords.begin(), mRecords.end(), [](const ItemAnimation& r) { return r.mStepCount != -1; }))
    {
        // Applies only if the timer was stopped during the steps above: 200 ms in 10 steps gives
        // 20 ms. The limits keep a step count of 0 from dividing and the period at 1 ms or more.
        if (!isTimerRunning())
            startTimer(std::max(DurationMs() / std::max(mNbStep, 1), 1));
        return;
    }
    // Cleared and stopped before the visibility changes, so a move started by one of them keeps
    // its record and its timer.
    mRecords.clear();
    stopTimer();
    // The hides refused while the items moved happen now.
    const std::vector<LayoutItem> items = mItems;
    // The qualified call runs JUCE's own setVisible directly, past any override in SmartComponent.
    for (const LayoutItem& item : items)
        item.mComponent->juce::Component::setVisible(item.mComponent->mRequestedVisibility);
}

// Returns false, refusing the change, only for hiding a component that is still visible, and only
// while listening inside a tabbed group. Showing, or hiding what is already hidden, passes. The
// refused hide is made good at the end of timerCallback from mRequestedVisibility.
bool ComponentAnimator::onSmartComponentVisibilityChanging(SmartComponent* component, bool visible)
{
    if (!mListenComps || mTabbedGroup == nullptr || component == nullptr)
        return true;
    return visible || !component->isVisible();
}

} // namespace Corvell::JuceCorvellLib

/*
 * Places the items of a layout one after another along one axis and lets visible items slide to
 * their new positions. ResizeLayout computes the positions, SetChildBounds places an item directly
 * or queues a slide, and the timer advances the queued slides through StepAnimation. When all
 * slides have ended, the timer callback applies the requested visibility of every item. Growth of
 * the main component takes effect at once, while a shrink outside initialisation waits for a slide
 * to end, so items still moving keep their room.
 */
#include "jucecorvelllib/src/actions/AnimatedLayout.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/Utils/AtoiSaturated.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "jucecorvelllib/src/actions/ActionClock.h"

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

// Moves from start towards target by the fraction, never past the target.
std::int32_t Interpolate(std::int32_t start, std::int32_t target, double fraction)
{
    // The fraction exceeds 1 when a tick comes late, so the result is held at the target. From 0
    // to 100, a fraction of 0.255 gives 25 and 1.2 gives 100; from 100 to 0, a fraction of 1.2
    // gives -20, held at 0.
    const auto value = static_cast<std::int64_t>(std::trunc(start + (target - start) * fraction));
    if (target >= start)
        return static_cast<std::int32_t>(std::min<std::int64_t>(value, target));
    return static_cast<std::int32_t>(std::max<std::int64_t>(value, target));
}

} // namespace

AnimatedLayout::AnimatedLayout(const std::string& name, const LayoutAttributes& attributes) : Layout(name, attributes)
{
}

AnimatedLayout::~AnimatedLayout()
{
    // The inherited slots call the overrides of this class: end them while it still exists.
    EndSlotLifetime();
    stopTimer();
    mAnimations.clear();
}

std::unique_ptr<AnimatedLayout> AnimatedLayout::Create(const XmlNode& node, const std::string& title,
                                                       DeclarativeUI::SShared& shared)
{
    auto layout = std::make_unique<AnimatedLayout>(title, GetLayoutAttribute(node, shared));
    // The timing belongs to the whole layout, not to one item: if several children qualify, the
    // last one decides.
    for (const XmlNode* child = XMLUtilsInternal::FirstChildElement(&node, ""); child != nullptr;
         child = XMLUtilsInternal::NextSiblingElement(child))
    {
        const std::string_view name = NameOf(child);
        if (name != "smartcomponent")
            CORVELL_THROW("[LAYOUT] Unknown node " + std::string(name));
        const XmlAttribute* itemTitle = OwnAttribute(child, "title");
        const XmlAttribute* timeMs = OwnAttribute(child, "time-ms");
        const XmlAttribute* nbStep = OwnAttribute(child, "nb-step");
        // A child without the complete set of attributes is no error; it just leaves the timing as
        // it was.
        if (itemTitle == nullptr || timeMs == nullptr || nbStep == nullptr)
            continue;
        if (layout->FindItemIndexByName(std::string(ValueOf(itemTitle))) < 0)
            continue;
        layout->SetTiming(AtoiSaturated(ValueOf(timeMs)), AtoiSaturated(ValueOf(nbStep)));
    }
    return layout;
}

// A time of 0 or less turns every slide into a jump, see StepAnimation.
void AnimatedLayout::SetTiming(std::int32_t timeMs, std::int32_t nbStep) noexcept
{
    mTimeMs = timeMs;
    mNbStep = nbStep;
}

// Needs a non-null component in each item. With duplicate names the first item wins; -1 means no
// match.
std::int32_t AnimatedLayout::FindItemIndexByName(const std::string& name) const
{
    for (std::size_t i = 0; i < mItems.size(); ++i)
        if (mItems[i].mComponent->getName().toStdString() == name)
            return static_cast<std::int32_t>(i);
    return -1;
}

// With a tabbed group, the result is false only for a component that is visible now and is to be
// hidden. Without one, the layout is computed again at once and the result is true.
bool AnimatedLayout::onSmartComponentVisibilityChanging(SmartComponent* component, bool visible)
{
    if (!mListenComps)
        return true;
    if (mTabbedGroup == nullptr)
    {
        ResizeLayout(component);
        return true;
    }
    // A page being hidden stays on screen until the slides end; the timer hides it then.
    return visible || component == nullptr || !component->isVisible();
}

// The whole layout is computed again whichever component changed, because one item's visibility
// moves all the items after it.
void AnimatedLayout::ResizeLayout(SmartComponent* changed)
{
    (void) changed;
    if (mMainComponent == nullptr)
        return;
    // Restores the previous value on every way out, including the early return in the placing
    // loop.
    const juce::ScopedValueSetter<bool> resizing(mResizing, true);
    SmartComponent& main = *mMainComponent;
    const std::int32_t total = mHorizontal ? GetLayoutWidth() : GetLayoutHeight();
    main.SetArea(mHorizontal
                     ? juce::Rectangle<float>(0.0f, 0.0f, static_cast<float>(total), static_cast<float>(main.getHeight()))
                     : juce::Rectangle<float>(0.0f, 0.0f, static_cast<float>(main.getWidth()), static_cast<float>(total)));

    // A copy, so the loops stay valid if a bounds change calls back and alters the item list.
    const std::vector<LayoutItem> items = mItems;
    // Sizes come from the XML: the running sums are taken in 64 bits and held to a layout length.
    std::int64_t recorded = 0;
    for (const LayoutItem& item : items)
    {
        SmartComponent* component = item.mComponent;
        const std::int32_t at = Utils::LayoutPixels(static_cast<double>(recorded));
        if (mHorizontal)
            main.RecordChildBounds(component, at, component->getY(), component->getWidth(), component->getHeight());
        else
            main.RecordChildBounds(component, component->getX(), at, component->getWidth(), component->getHeight());
        if (component->mRequestedVisibility && component->getName() == "toolbarfile")
            recorded += mHorizontal ? component->getWidth() : component->getHeight();
    }

    // The main component is sized before its children are placed, so that growth gives them room
    // first.
    if (mHorizontal)
        SetMainComponentSize(total, main.getHeight());
    else
        SetMainComponentSize(main.getWidth(), total);

    std::int64_t pos = 0;
    for (const LayoutItem& item : items)
    {
        // Placing the previous child can run callbacks, so the main component is checked again for
        // each item.
        if (mMainComponent == nullptr)
            return;
        SmartComponent* component = item.mComponent;
        const std::int32_t at = Utils::LayoutPixels(static_cast<double>(pos));
        if (mHorizontal)
            SetChildBounds(component, at, component->getY(), component->getWidth(), component->getHeight());
        else
            SetChildBounds(component, component->getX(), at, component->getWidth(), component->getHeight());
        // A hidden item gets a position but takes no space: heights 30, 50 (hidden) and 20 give
        // positions 0, 30 and 30. The requested visibility counts, because a page being hidden is
        // still on screen during the slides.
        if (component->mRequestedVisibility)
        {
            pos += mHorizontal ? component->getWidth() : component->getHeight();
            CORVELL_LOG("gui", kLogError, mHorizontal ? "update width of layout " : "update height of layout ", pos,
                        " by adding component ", component->getName().toStdString());
        }
    }
}

void AnimatedLayout::SetMainComponentSize(std::int32_t width, std::int32_t height)
{
    if (mMainComponent == nullptr)
        return;
    // One smaller dimension is enough to hold back the whole size: from 300 x 200, both 300 x 150
    // and 400 x 150 wait, while 300 x 250 is applied at once. StepAnimation applies the waiting
    // size.
    if (!mInInit && (width < mMainComponent->getWidth() || height < mMainComponent->getHeight()))
    {
        mPendingWidth = width;
        mPendingHeight = height;
        return;
    }
    // A shrink still waiting for its slide is outdated by this size.
    mPendingWidth = -1;
    mPendingHeight = -1;
    mMainComponent->setBounds(mMainComponent->getX(), mMainComponent->getY(), width, height);
}

void AnimatedLayout::SetChildBounds(SmartComponent* component, std::int32_t x, std::int32_t y, std::int32_t width,
                                    std::int32_t height)
{
    if (component == nullptr)
        return;
    // Components do not keep negative sizes, so without this the comparison below could never find
    // such bounds unchanged.
    width = std::max(0, width);
    height = std::max(0, height);
    if (component->getBounds() == juce::Rectangle<int>(x, y, width, height))
        return;
    const std::int32_t index = FindItemIndexByName(component->getName().toStdString());
    // A component that is no item has no record to slide by.
    if (index <= 0 || !component->isVisible() || mInInit)
    {
        component->setBounds(x, y, width, height);
        return;
    }
    // The new size applies at once and only the position slides, so the component stays where it
    // is for now.
    component->setBounds(component->getX(), component->getY(), width, height);
    ItemAnimation animation;
    animation.mStartX = component->getX();
    animation.mStartY = component->getY();
    animation.mTargetX = x;
    animation.mTargetY = y;
    animation.mStepCount = 0;
    animation.mItemIndex = index;
    if (isTimerRunning())
        stopTimer();
    mAnimations.push_back(animation);
    // The first tick is due after about a millisecond; the slide's time starts to count there, not
    // here.
    startTimer(1);
}

void AnimatedLayout::timerCallback()
{
    if (mAnimations.empty())
        return;
    // One reading serves all slides of this tick, so they advance by the same clock.
    const std::int64_t now = ActionClock::NowNs();
    bool allEnded = true;
    // A step may resize the main component, whose layout pass can append slides: index, not iterate.
    for (std::size_t i = 0; i < mAnimations.size(); ++i)
    {
        // Zero marks a slide that has not started. Its first step then sees no elapsed time and,
        // with a positive duration, leaves the item at its start.
        if (mAnimations[i].mLastTimeStamp == 0)
            mAnimations[i].mLastTimeStamp = now;
        // Stepped as a copy, because slides appended during the step can move the vector's storage
        // and would leave a reference dangling.
        ItemAnimation animation = mAnimations[i];
        StepAnimation(animation, now);
        // The list may have become shorter during the step, so the index is checked before writing
        // back.
        if (i < mAnimations.size())
            mAnimations[i] = animation;
        // A step count of -1 stands for an ended slide; a single unfinished one keeps the whole
        // set alive.
        if (animation.mStepCount != -1)
            allEnded = false;
    }
    if (!allEnded)
    {
        if (!isTimerRunning())
            startTimer(std::max(1, mTimeMs / std::max(1, mNbStep)));
        return;
    }
    mAnimations.clear();
    stopTimer();
    // Hides the pages whose hiding was put off in onSmartComponentVisibilityChanging. The
    // qualified call runs JUCE's own setVisible and bypasses any override in SmartComponent.
    for (const LayoutItem& item : mItems)
        item.mComponent->juce::Component::setVisible(item.mComponent->mRequestedVisibility);
}

void AnimatedLayout::StepAnimation(ItemAnimation& animation, std::int64_t now)
{
    const auto finish = [&animation] {
        animation = ItemAnimation();
        animation.mElapsedMs = 0.0;
    };
    if (animation.mStartX == animation.mTargetX && animation.mStartY == animation.mTargetY)
    {
        finish();
        return;
    }
    animation.mElapsedMs += static_cast<double>((now - animation.mLastTimeStamp) / 1000000);
    animation.mLastTimeStamp = now;
    // No duration: the slide is a jump to the target.
    const double fraction = mTimeMs > 0 ? animation.mElapsedMs / mTimeMs : 1.0;
    // With 200 ms in total and 50 ms elapsed, the fraction is 0.25, so a slide from 0 to 80 stands
    // at 20.
    const std::int32_t x = Interpolate(animation.mStartX, animation.mTargetX, fraction);
    const std::int32_t y = Interpolate(animation.mStartY, animation.mTargetY, fraction);
    // The slide holds an index, which may no longer exist if items were removed after it was
    // queued.
    if (animation.mItemIndex >= 0 && static_cast<std::size_t>(animation.mItemIndex) < mItems.size())
    {
        SmartComponent* component = mItems[static_cast<std::size_t>(animation.mItemIndex)].mComponent;
        component->setTopLeftPosition(x, y);
        component->repaint();
    }
    // At exactly the full time the item is at its target, but the slide ends only on a later tick.
    if (mTimeMs > 0 && animation.mElapsedMs <= mTimeMs)
    {
        ++animation.mStepCount;
        return;
    }
    // The first slide to end applies the waiting shrink. The values are copied and cleared
    // beforehand, because setBounds can start a layout pass that stores a new pending size, which
    // must not be wiped.
    if (mPendingWidth != -1 && mPendingHeight != -1 && mMainComponent != nullptr)
    {
        const std::int32_t width = mPendingWidth;
        const std::int32_t height = mPendingHeight;
        mPendingWidth = -1;
        mPendingHeight = -1;
        mMainComponent->setBounds(mMainComponent->getX(), mMainComponent->getY(), width, height);
    }
    finish();
}

} // namespace Corvell::JuceCorvellLib

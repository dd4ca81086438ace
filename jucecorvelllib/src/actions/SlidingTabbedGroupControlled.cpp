/*
 * Moves a group of pages from one to the next by sliding the old and the new page together, driven
 * by a timer. SetPage reads the parameter, works out the direction and starts the timer;
 * timerCallback then places both pages on each tick, smears them through UpdateBlur and ends the
 * slide in two closing ticks. mCurrentPage is the page being left and mTargetPage the one
 * arriving, and they are made equal only once a slide has ended. The running timer is itself the
 * sign that a slide is in progress.
 */
#include "jucecorvelllib/src/actions/SlidingTabbedGroupControlled.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "jucecorvelllib/src/actions/ResizableTabbedGroupBase.h"
#include "jucecorvelllib/src/graphics/BlurableComponent.h"
#include "jucecorvelllib/src/graphics/Easing.h"
#include "jucecorvelllib/src/widgets/buttons/ButtonBase.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Corvell::JuceCorvellLib
{

using DeclarativeUI::SmartComponent;

SlidingTabbedGroupControlled::~SlidingTabbedGroupControlled()
{
    // Ticks end before the members go, so timerCallback cannot run on a half-destroyed group.
    stopTimer();
}

std::unique_ptr<DeclarativeUI::ISmartComponentListener>
SlidingTabbedGroupControlled::Create(const DeclarativeUI::ActionCreation& creation)
{
    // The "default" child names the parameter that drives the group; its id is a constructor
    // argument, so it is read before the group exists.
    const XmlNode* defaults = XMLUtilsInternal::FirstChildElement(&creation.mElement, "default");
    if (defaults == nullptr)
        CORVELL_THROW("No parameter attribute for node " + creation.mTitle);
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(*defaults, creation.mTitle, creation.mShared, "param");
    auto group = std::make_unique<SlidingTabbedGroupControlled>(creation.mTitle, &creation.mBuilder, parameters.mId);
    // The unique_ptr frees the group if reading the attributes or building the controller throws.
    group->InitFromXML(creation.mElement, creation.mTitle, creation.mShared);
    creation.mBuilder.BuildGroupController(*group, creation.mElement, creation.mTitle);
    return group;
}

void SlidingTabbedGroupControlled::InitFromXML(const XmlNode& element, const std::string& title,
                                               DeclarativeUI::SShared& shared)
{
    TabbedGroupControlled::InitFromXML(element, title, shared);
    const XmlNode* style = shared.GetPredefinedStyle(&element);
    const auto& constants = shared.mNumericConstants;
    constexpr double kMax = std::numeric_limits<double>::max();
    // Both switches are read as numbers and any non-zero value turns them on, so 0.5 counts as on.
    mCircularOrder = GetAttribute<double>("circular-order", &element, style, 0.0, constants, kMax) != 0.0;
    mHorizontalSliding = GetAttribute<double>("horizontal-sliding", &element, style, 0.0, constants, kMax) != 0.0;
    // Without "time-ms" the step count stays at 1: the first tick closes the old page, the second
    // finishes, and no frame in between shows movement.
    if (FindAttributeNode("time-ms", &element, style) != nullptr)
        SetTimeMs(GetAttribute<int>("time-ms", &element, style, 0, constants, std::numeric_limits<int>::max()));
    if (const XmlAttribute* easing = FindAttributeNode("easing", &element, style))
        mEasingType = EasingTypeFromName(XMLUtilsInternal::ValueOf(easing));
}

void SlidingTabbedGroupControlled::SetTimeMs(std::int32_t timeMs)
{
    // Integer division drops the remainder: 220 ms gives 4 steps, and 30 ms gives 0, which is
    // raised to 1.
    mTimeMs = timeMs;
    // Under one interval there would be no step on which the old page closes.
    mStepCount = std::max(1, timeMs / kInterval);
}

SmartComponent* SlidingTabbedGroupControlled::Page(std::int32_t index) const
{
    // The result may be null, so callers test it before use.
    return ResizableTabbedGroupBase::PageComponent(*this, index);
}

void SlidingTabbedGroupControlled::SetPage(std::int32_t index, bool byClick)
{
    (void) index;
    (void) byClick;
    const std::int32_t target = GetParamIndex();
    const bool sliding = isTimerRunning();
    // Nothing to do when the slide under way already leads to this page, or when the resting page
    // is asked for again. A first call for page 0 also ends here, because mCurrentPage starts at
    // 0, and it still counts as the first placement, so the next change slides.
    if ((sliding && target == mTargetPage) || (!sliding && target == mCurrentPage))
    {
        mStarted = true;
        return;
    }
    if (sliding)
    {
        // A change in mid-slide drops the page that was leaving and takes the arriving one as the
        // new start. Going 0 to 1 and then to 2 continues as a slide from 1 to 2.
        ResetBlur(Page(mCurrentPage));
        mCurrentPage = mTargetPage;
    }
    mTargetPage = target;
    const auto count = static_cast<std::int32_t>(GetPages().size());
    if (target < 0 || target >= count || mCurrentPage < 0 || mCurrentPage >= count)
        return;
    SmartComponent* current = Page(mCurrentPage);
    if (current != nullptr)
        current->OpenComponent();
    // Only the page being left stays open; the target is opened later, by the tick that first
    // gives it a position.
    for (std::int32_t i = 0; i < count; ++i)
        if (SmartComponent* page = Page(i); page != nullptr && page != current && page->isVisible())
            page->CloseComponent();
    mStep = 0;
    if (mCircularOrder)
    {
        // The steps needed going forwards, wrapped into 0 to count - 1; the second modulo is there
        // because % keeps the sign in C++. With 5 pages, 4 to 0 gives 1 and goes forwards, while 0
        // to 4 gives 4 against 1 and goes backwards. A tie goes forwards.
        const std::int32_t ahead = ((target - mCurrentPage) % count + count) % count;
        mBackwards = ahead > count - ahead;
    }
    else
        mBackwards = mCurrentPage > target;
    // The timer is already ticking, and with mStep back at 0 it plays the new slide from its
    // start.
    if (sliding)
        return;
    if (mStarted)
    {
        mLastProgress = mBackwards ? 0.0f : 1.0f;
        startTimer(kInterval);
        return;
    }
    // The first placement opens the target and closes the others at once, sets the buttons to
    // match and starts no timer.
    mStarted = true;
    SmartComponent* shown = Page(target);
    for (std::int32_t i = 0; i < count; ++i)
    {
        if (SmartComponent* page = Page(i); page != nullptr)
            page == shown ? page->OpenComponent() : page->CloseComponent();
        if (ButtonBase* button = GetPages()[static_cast<std::size_t>(i)].mButton)
            button->SetToggleState(i == target);
    }
    mCurrentPage = target;
}

void SlidingTabbedGroupControlled::UpdateViewFromModel(std::int32_t paramId)
{
    (void) paramId;
    SetPage(GetParamIndex(), false);
}

void SlidingTabbedGroupControlled::onAllGUILoaded()
{
    EmitSwitchVisible(GetParamIndex());
    mInitialised = true;
    ResizableTabbedGroupBase::CheckOneComponentPerPage(*this, "SlidingTabbedGroupControlled");
}

void SlidingTabbedGroupControlled::timerCallback()
{
    ++mStep;
    SmartComponent* old = Page(mCurrentPage);
    if (old == nullptr)
    {
        stopTimer();
        return;
    }
    SmartComponent* incoming = Page(mTargetPage);
    // With 4 steps, ticks 1 to 3 move the pages, tick 4 lands here and tick 5 finishes. Both pages
    // lose their blur, the switch is announced and the old page closes, while the new one is put
    // at the origin on the next tick.
    if (mStep == mStepCount)
    {
        ResetBlur(old);
        ResetBlur(incoming);
        EmitSwitchVisible(mTargetPage);
        EmitChangeFinishedForComponent(mTargetPage);
        old->CloseComponent();
        return;
    }
    if (mStep > mStepCount)
    {
        stopTimer();
        if (incoming != nullptr)
        {
            incoming->setTopLeftPosition(0, 0);
            // With one step no middle frame opened it.
            if (!incoming->isVisible())
                incoming->OpenComponent();
            incoming->repaint();
        }
        // The new page becomes the resting one before ChangeFinished goes out, so listeners
        // already read the final index.
        mCurrentPage = mTargetPage;
        EmitChangeFinished();
        return;
    }
    // A target without a component shows no movement, but mStep keeps counting and the slide still
    // ends.
    if (incoming == nullptr)
        return;
    const float progress =
        ApplyEasing(static_cast<float>(mStep) / static_cast<float>(mStepCount), static_cast<std::uint32_t>(mEasingType));
    const int length = mHorizontalSliding ? old->getWidth() : old->getHeight();
    const float lengthF = static_cast<float>(length);
    // The offset is where the two pages meet. For a length of 400 at progress 0.25, forwards gives
    // 300, with the old page at -100 and the new one at 300; backwards gives 100, with the old
    // page at 100 and the new one at -300.
    const int offset = static_cast<int>(mBackwards ? lengthF * progress : lengthF - lengthF * progress);
    const int oldAt = mBackwards ? offset : offset - length;
    const int newAt = mBackwards ? offset - length : offset;
    if (mHorizontalSliding)
    {
        old->setTopLeftPosition(oldAt, 0);
        incoming->setTopLeftPosition(newAt, 0);
    }
    else
    {
        old->setTopLeftPosition(0, oldAt);
        incoming->setTopLeftPosition(0, newAt);
    }
    const float moved = std::abs(progress - mLastProgress);
    mLastProgress = progress;
    UpdateBlur(old, moved);
    UpdateBlur(incoming, moved);
    // Opening comes after placing, so a page does not appear at its earlier position first.
    if (!old->isVisible())
        old->OpenComponent();
    if (!incoming->isVisible())
        incoming->OpenComponent();
}

void SlidingTabbedGroupControlled::UpdateBlur(SmartComponent* component, float amount) const
{
    auto* blurable = dynamic_cast<BlurableComponent*>(component);
    if (blurable == nullptr)
        return;
    const int direction = mHorizontalSliding ? BlurableComponent::kHorizontal : BlurableComponent::kVertical;
    // The smear grows with the distance covered since the last tick: a quarter of a 400 pixel page
    // gives 0.25 * 0.04 * 400 = 4 pixels.
    const float pixels = amount * 0.04f * static_cast<float>(mHorizontalSliding ? blurable->getWidth() : blurable->getHeight());
    // Only the change from no blur saves the click flags; saving them on later ticks would store
    // the false values set here, and ResetBlur could not bring the real ones back.
    if (blurable->mMotionBlurDirection == BlurableComponent::kNoBlur)
    {
        // The smeared picture stands in for the children: clicks would reach stale places.
        bool clicks = true;
        bool childClicks = true;
        blurable->getInterceptsMouseClicks(clicks, childClicks);
        blurable->mSavedInterceptsClicks = clicks;
        blurable->mSavedInterceptsChildClicks = childClicks;
        blurable->setInterceptsMouseClicks(false, false);
        blurable->mCaptureNeeded = true;
    }
    if (blurable->mMotionBlurDirection != direction || blurable->mMotionBlurAmount != pixels)
        blurable->mRedrawNeeded = true;
    blurable->mMotionBlurDirection = direction;
    blurable->mMotionBlurAmount = pixels;
    blurable->repaint();
}

void SlidingTabbedGroupControlled::ResetBlur(SmartComponent* component)
{
    auto* blurable = dynamic_cast<BlurableComponent*>(component);
    // Pages that never had a blur are left alone, since their saved click flags would hold nothing
    // to restore.
    if (blurable == nullptr || blurable->mMotionBlurDirection == BlurableComponent::kNoBlur)
        return;
    blurable->setInterceptsMouseClicks(blurable->mSavedInterceptsClicks, blurable->mSavedInterceptsChildClicks);
    for (std::size_t i = 0; i < blurable->GetOwnedChildCount(); ++i)
        if (SmartComponent* child = blurable->GetOwnedChild(static_cast<int>(i)))
            child->setVisible(true);
    blurable->mMotionBlurDirection = BlurableComponent::kNoBlur;
    blurable->mMotionBlurAmount = 0.0f;
    blurable->repaint();
}

} // namespace Corvell::JuceCorvellLib

/*
 * Carries events down a tree of components and bytes up it, limits how often each component
 * renders, and spreads visibility changes to the children. A component renders and handles events
 * only once it is loaded and while it and its ancestors are visible. Display and timerCallback
 * work as a pair around the refresh timer and mRefreshPending: the first renders or leaves a mark,
 * the second renders what was marked.
 */
#include "wrapperlib/src/Midi/Controllers/SysexComponent.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/Utils/BasicShared.h"
#include "jucecorvelllib/src/graphics/AColour.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace Corvell::WrapperLib
{

SysexComponent::SysexComponent(std::string name) : mName(std::move(name))
{
    RegisterSignal<void()>("Shown", &mShown);
    RegisterSignal<void()>("Hidden", &mHidden);
    RegisterSignal<void(int)>("VisibilityChanged", &mVisibilityChanged);

    RegisterSlot<void(const std::string&)>("SetText", std::function<void(const std::string&)>([this](const std::string& text) {
        mText = text;
        Display(true);
    }));
    RegisterSlot<void(const std::string&)>("SetColor", std::function<void(const std::string&)>([this](const std::string& text) {
        if (text.empty())
        {
            mHasColour = false;
            return;
        }
        SetColour(ParseColourText(text));
        Display(true);
    }));
    RegisterSlot<void()>("ResetColor", std::function<void()>([this] { mHasColour = false; }));
    RegisterSlot<void(int)>("ShowComponent", std::function<void(int)>([this](int value) { SetVisible(value != 0); }));
    // The inverse of ShowComponent: 1 hides and 0 shows, so the same 0/1 value can show one
    // component while hiding another.
    RegisterSlot<void(int)>("HideComponent", std::function<void(int)>([this](int value) { SetVisible(value == 0); }));
}

SysexComponent::~SysexComponent()
{
    // The slots capture `this`: end them before the members they touch go.
    EndSlotLifetime();
    DestroyChildren();
}

void SysexComponent::timerCallback(int timerId)
{
    // Other ids belong to derived classes, such as the button's long-press timer, whose callback
    // is passed on to this one.
    if (timerId != kRefreshTimerId)
        return;
    if (mRefreshPending)
    {
        CORVELL_LOG_DEBUG("controllers", mName, " DisplayImpl() in timerCallback()");
        DisplayImpl();
        mRefreshPending = false;
    }
    stopTimer(kRefreshTimerId);
}

void SysexComponent::InitAfterAllLoaded(SysexShared&)
{
}

void SysexComponent::OnChildrenLoaded()
{
    mLoaded = true;
}

void SysexComponent::DisplayImpl()
{
}

bool SysexComponent::DisplaysChildren() const
{
    return mDisplaysChildren;
}

bool SysexComponent::HandleEvent(const HWControllerEvent&)
{
    return false;
}

void SysexComponent::SendBytes(const Bytes& bytes)
{
    if (mParent != nullptr)
        mParent->SendBytes(bytes);
}

// With requests at 0, 10 and 20 ms, the first renders and starts the timer, the other two only set
// mRefreshPending, and the callback at about 66 ms renders once with the state of that moment. A
// component that is not loaded still passes the request on to its children.
void SysexComponent::Display(bool recurse)
{
    CORVELL_LOG("controllers", kLogInfo, "Display component ", mName);
    if (mLoaded && IsShown())
    {
        if (isTimerRunning(kRefreshTimerId))
        {
            mRefreshPending = true;
        }
        else
        {
            // A one-shot component renders only when mDisplayRequested is set; it uses the request
            // up below and starts no refresh timer.
            if (mOneShotDisplay && !mDisplayRequested)
                return;
            DisplayImpl();
            mRefreshPending = false;
            if (mOneShotDisplay)
            {
                mDisplayRequested = false;
            }
            else
            {
                CORVELL_LOG_DEBUG("controllers", "startTimer(Refresh) in ", mName);
                startTimer(kRefreshTimerId, kRefreshPeriodMs);
            }
        }
    }
    if (DisplaysChildren() && recurse)
    {
        // By position: a display may add children.
        for (std::size_t i = 0; i < mChildren.size(); ++i)
            mChildren[i]->Display(true);
    }
}

// The first taker ends the search, so of two buttons with the same index only the earlier one in
// tree order reacts. A component that is not loaded is skipped, but its children are still asked.
bool SysexComponent::DispatchEvent(const HWControllerEvent& event)
{
    if (!IsShown())
        return false;
    if (mLoaded && HandleEvent(event))
        return true;
    for (std::size_t i = 0; i < mChildren.size(); ++i)
    {
        if (mChildren[i]->DispatchEvent(event))
            return true;
    }
    return false;
}

// Asks every ancestor up to the root. Hiding a parent therefore leaves the children's own mVisible
// untouched, and showing it again brings back just those that were visible before.
bool SysexComponent::IsShown() const
{
    return mVisible && (mParent == nullptr || mParent->IsShown());
}

void SysexComponent::UpdateVisibility()
{
    if (!mLoaded)
        return;
    const bool shown = IsShown();
    // Reports the effective visibility, not the component's own flag: when a parent is shown
    // again, a child that is itself hidden emits 0 and Hidden once more.
    mVisibilityChanged(shown ? 1 : 0);
    if (shown)
    {
        mShown();
    }
    else
    {
        mHidden();
        // timerCallback does not check visibility, so a pending refresh left running would render
        // a hidden component. The pending mark may stay set; the next render through Display
        // clears it.
        stopTimer(kRefreshTimerId);
    }
    for (std::size_t i = 0; i < mChildren.size(); ++i)
        mChildren[i]->UpdateVisibility();
    Display(true);
}

// `child` must not be null, as it is dereferenced at once. The returned reference stays valid when
// more children are added, because the list holds pointers.
SysexComponent& SysexComponent::AddChild(std::unique_ptr<SysexComponent> child)
{
    // A child still listed by a former parent leaves that list, which must not own it twice.
    if (SysexComponent* former = child->mParent; former != nullptr)
    {
        auto& siblings = former->mChildren;
        const auto entry = std::find_if(siblings.begin(), siblings.end(),
                                        [&child](const auto& sibling) { return sibling.get() == child.get(); });
        if (entry != siblings.end())
        {
            // Given up before the erase, which would otherwise delete the object that `child`
            // still owns.
            entry->release();
            siblings.erase(entry);
        }
    }
    child->mParent = this;
    mChildren.push_back(std::move(child));
    return *mChildren.back();
}

void SysexComponent::SetColour(std::uint32_t colour) noexcept
{
    mColour = colour;
    mHasColour = true;
}

void SysexComponent::SetVisible(bool visible)
{
    if (visible == mVisible)
        return;
    // Before loading, only the flag is kept: UpdateVisibility then returns without signals or
    // display.
    mVisible = visible;
    UpdateVisibility();
}

std::uint32_t SysexComponent::ParseColourText(const std::string& text) const
{
    static const JuceCorvellLib::BasicShared kNoConstants;
    // The store is borrowed, so it must outlive the slot calls that read colours with it. Without
    // one, a single empty store is shared by all components.
    return JuceCorvellLib::AColour::ParseColour(mConstants != nullptr ? *mConstants : kNoConstants, text);
}

} // namespace Corvell::WrapperLib

/*
 * Lays out child components as a flex container and can fit its own length to theirs, at once or
 * animated. Loading, visibility changes, resizes and child notifications all lead to UpdateItems,
 * which takes a snapshot of the children, passes it to LayOutFlexChildren and then compares the
 * content length with the current one. Nothing is laid out before InitAfterAllGUILoaded has run.
 * The container listens to its children, so the methods that add or remove a child keep that
 * registration in step with ownership. While an animation runs, a timer drives SetLength and
 * UpdateItems stands back.
 */
#include "jucecorvelllib/src/widgets/layout/Flex.h"

#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/graphics/Easing.h"

#include <algorithm>
#include <chrono>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

Flex::Flex(const std::string& name) : SmartComponent(name), ISmartComponentListener(name + "_Listener")
{
    // layoutMode is derived from direction and wrap, so code that changes either of them has to
    // compute it again, as the setters do.
    mSettings.layoutMode = FindFlexLayoutMode(mSettings.direction, mSettings.wrap);
}

Flex::~Flex()
{
    stopTimer();
    // No child may notify a container that is going away.
    for (std::size_t k = 0; k < GetOwnedChildCount(); ++k)
        if (SmartComponent* child = GetOwnedChild(static_cast<int>(k)))
            child->RemoveListener(this);
}

std::unique_ptr<Flex> Flex::CreateFromXml(const XmlNode& node, const std::string& name, SShared& shared, bool horizontal)
{
    // Read for their checks only: a container binds no parameter.
    (void) ReadParametersAttributes(node, name, shared, "param");
    const XmlNode* style = shared.GetPredefinedStyle(&node);
    auto flex = std::make_unique<Flex>(name);
    flex->InitFromXML(node, shared, style, horizontal);
    return flex;
}

void Flex::InitFromXML(const XmlNode& node, SShared& shared, const XmlNode* style, bool horizontal)
{
    ReadFlexSettings(node, style, shared, horizontal, mSettings);
}

const AttributesTable& Flex::GetAttributesTable() const
{
    // Built once, on the first call, as an extension of the base class's table; later calls return
    // the same object. The accessors are member pointers, so the table serves all instances.
    static const AttributesTable table = [this] {
        AttributesTable t = SmartComponent::GetAttributesTable();
        t.SetName(mSettings.direction == 0 || mSettings.direction == 1 ? "flex-horizontal" : "flex-vertical");
        t.AddAccessors("direction", 0, &Flex::GetDirection, &Flex::SetDirection);
        t.AddAccessors("wrap", 0, &Flex::GetWrap, &Flex::SetWrap);
        t.AddAccessors("vertical-align", 0, &Flex::GetAlignContent, &Flex::SetAlignContent);
        t.AddAccessors("align-items", 0, &Flex::GetAlignItems, &Flex::SetAlignItems);
        t.AddAccessors("horizontal-align", 0, &Flex::GetJustifyContent, &Flex::SetJustifyContent);
        t.AddAccessors("ignore-visible-state", false, &Flex::GetIgnoreVisibleState, &Flex::SetIgnoreVisibleState);
        t.AddAccessors("ignore-own-visible-state", false, &Flex::GetIgnoreOwnVisibleState, &Flex::SetIgnoreOwnVisibleState);
        t.AddAccessors("force-scale-resize", true, &Flex::GetForceScaleResize, &Flex::SetForceScaleResize);
        t.AddAccessors("adapt-to-children-length", false, &Flex::GetAdaptToChildrenLength, &Flex::SetAdaptToChildrenLength);
        t.AddAccessors("animate-resize", false, &Flex::GetAnimateResize, &Flex::SetAnimateResize);
        t.AddAccessors("animation-duration", 500, &Flex::GetAnimationDuration, &Flex::SetAnimationDuration);
        t.AddAccessors("easing-type", 2, &Flex::GetEasingType, &Flex::SetEasingType);
        t.AddAccessors("animation-frames-per-second", 1000, &Flex::GetFramesPerSecond, &Flex::SetFramesPerSecond);
        return t;
    }();
    return table;
}

void Flex::SetDirection(int direction)
{
    // Neither this setter nor SetWrap lays out the children; the new mode shows at the next
    // UpdateItems.
    mSettings.direction = direction;
    mSettings.layoutMode = FindFlexLayoutMode(mSettings.direction, mSettings.wrap);
}

void Flex::SetWrap(int wrap)
{
    mSettings.wrap = wrap;
    mSettings.layoutMode = FindFlexLayoutMode(mSettings.direction, mSettings.wrap);
}

//==============================================================================
// Layout

std::vector<FlexChild> Flex::CollectChildren() const
{
    std::vector<FlexChild> children;
    for (std::size_t k = 0; k < GetOwnedChildCount(); ++k)
    {
        SmartComponent* component = GetOwnedChild(static_cast<int>(k));
        const OwnedChildEntry* entry = FindOwnedChildEntry(component);
        // Without an entry there are no relative or unscaled sizes to lay out with, so such a
        // child is skipped. Hidden children are still collected, with their visibility recorded.
        if (component == nullptr || entry == nullptr)
            continue;
        const FlexItemAttributes& attributes = component->mFlexItem;
        FlexChild child;
        child.component = component;
        child.visible = component->isVisible();
        child.order = attributes.mFlexOrder;
        child.flex = attributes.mFlex;
        child.alignSelf = attributes.mAlignSelf;
        child.minWidth = attributes.mMinWidth;
        child.maxWidth = attributes.mMaxWidth;
        child.minHeight = attributes.mMinHeight;
        child.maxHeight = attributes.mMaxHeight;
        child.marginLeft = attributes.mMarginLeft;
        child.marginRight = attributes.mMarginRight;
        child.marginTop = attributes.mMarginTop;
        child.marginBottom = attributes.mMarginBottom;
        child.forceScaleResize = attributes.mForceScaleResize;
        // The cast carries the number over unchanged, so FlexChildScaling has to number its values
        // like the type that GetChildResizeMode returns.
        child.scaling = static_cast<FlexChildScaling>(component->GetChildResizeMode());
        child.relativeWidth = entry->mRelW;
        child.relativeHeight = entry->mRelH;
        child.unscaledWidth = entry->mUnscaledW;
        child.unscaledHeight = entry->mUnscaledH;
        children.push_back(child);
    }
    return children;
}

FlexContainerState Flex::ContainerState() const
{
    FlexContainerState state;
    state.width = getWidth();
    state.height = getHeight();
    state.scale = GetScaleFactor();
    state.displayScale = GetRenderState() != nullptr ? GetRenderState()->GetDisplayScale() : 1.0f;
    state.desktopScale = juce::Desktop::getInstance().getGlobalScaleFactor();
    return state;
}

void Flex::UpdateItems()
{
    // mLayingOut stops recursion: a child resized during the layout notifies this container, which
    // calls UpdateItems again. A hidden container waits until it is shown, unless
    // ignoreOwnVisibleState is set, and during an animation the length belongs to the timer.
    if (!mInitialized || mLayingOut || (!mSettings.ignoreOwnVisibleState && !isVisible()) || mAnimating)
        return;
    mLayingOut = true;
    mLaidOut = CollectChildren();
    mItems = LayOutFlexChildren(mSettings, ContainerState(), mLaidOut);

    if (mSettings.adaptToChildrenLength)
    {
        const int content = ContentLength();
        // The length is measured along the axis of the layout mode. When it already matches,
        // nothing is resized, which lets repeated layouts come to rest.
        const int current = mSettings.layoutMode.measureVertically ? getHeight() : getWidth();
        if (content != current)
        {
            // A resolution switch sets every size afresh: no animation then.
            if (mSettings.animateResize && mRootView != nullptr && !mRootView->IsChangingResolution())
                StartAnimation(current, content);
            else
                SetLength(content);
        }
    }

    UpdateDrawableArea();
    SetRotation(GetRotation());
    // Sent before mLayingOut is cleared, so a handler that resizes this container does not start a
    // nested layout.
    EmitSignal("HeightChanged", getHeight());
    EmitSignal("WidthChanged", getWidth());
    mLayingOut = false;
}

int Flex::ContentLength() const
{
    return FlexContentLength(mSettings, mItems, mLaidOut);
}

void Flex::SetLength(int length)
{
    SmartComponent* ancestor = nullptr;
    // Plain juce components between this container and the nearest SmartComponent are passed over;
    // without such an ancestor just the own size changes.
    for (juce::Component* parent = getParentComponent(); parent != nullptr && ancestor == nullptr;
         parent = parent->getParentComponent())
        ancestor = dynamic_cast<SmartComponent*>(parent);
    const bool vertical = mSettings.layoutMode.measureVertically;
    // The ancestor's later re-bounding keeps the new length.
    if (ancestor != nullptr)
        ancestor->RecordChildLength(this, vertical, length);
    if (vertical)
        SetHeight(length);
    else
        SetWidth(length);
}

//==============================================================================
// Animation

std::int32_t Flex::CurrentTimeMs() const
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void Flex::StartAnimation(int current, int content)
{
    // A running animation keeps its target. The child notifications call StopAnimation first when
    // they want a new one.
    if (mAnimating)
        return;
    // Without a frame rate no frame would ever come: apply the length at once.
    if (mSettings.framesPerSecond <= 0)
    {
        SetLength(content);
        return;
    }
    mAnimating = true;
    mProgress = 0;
    mDelta = content - current;
    mTargetLength = content;
    mStartLength = current;
    mLastTick = CurrentTimeMs();
    // A zero duration completes at the first frame.
    mStep = mSettings.animationDuration > 0 ? 1.0 / mSettings.animationDuration : 2.0;
    mGrowing = content > current;
    // Whole milliseconds: 60 frames per second give 16. Rates above 1000 would divide down to 0,
    // so the interval is held at 1 or more.
    startTimer(std::max(1, 1000 / mSettings.framesPerSecond));
}

void Flex::StopAnimation()
{
    mAnimating = false;
    stopTimer();
}

void Flex::timerCallback()
{
    // A callback that arrives after the animation has ended stops the timer and leaves the length
    // alone.
    if (!mAnimating)
    {
        stopTimer();
        return;
    }
    const std::int32_t now = CurrentTimeMs();
    // The 32-bit millisecond count wraps around, and the unsigned subtraction still gives the true
    // distance: from 2147483640 to -2147483646 is 10 ms. A signed subtraction would overflow
    // there.
    const std::int32_t elapsed = static_cast<std::int32_t>(static_cast<std::uint32_t>(now) - static_cast<std::uint32_t>(mLastTick));
    mLastTick = now;
    // Progress follows elapsed time, not the number of frames, so late timer calls do not lengthen
    // the animation. With a duration of 500 the step is 0.002 per ms, and a 16 ms frame adds
    // 0.032.
    mProgress = std::min(1.0, mProgress + std::max(elapsed, 0) * mStep);
    // A negative easing type becomes 0 here, because the conversion to unsigned would turn it into
    // a huge number.
    const float eased = ApplyEasing(static_cast<float>(mProgress), static_cast<std::uint32_t>(std::max(mSettings.easingType, 0)));
    // Computed from the start length, so rounding does not add up over the frames. From 100 to
    // 300, an eased value of 0.25 gives 50 + 100 = 150; when shrinking, mDelta is negative.
    const int length = static_cast<int>(eased * static_cast<float>(mDelta)) + mStartLength;
    // Runs while mAnimating is still true, so a layout triggered by this resize returns at once.
    SetLength(length);
    // Reaching the target in the direction of travel ends the animation, and so does full
    // progress, whatever value the easing gave.
    if ((mGrowing && length >= mTargetLength) || (!mGrowing && length <= mTargetLength) || mProgress >= 1.0)
        StopAnimation();
}

//==============================================================================
// Component overrides

void Flex::setVisible(bool visible)
{
    // Read before the base class changes it; afterwards a real change could not be told from a
    // repeated call.
    const bool wasVisible = isVisible();
    SmartComponent::setVisible(visible);
    if (visible != wasVisible)
        UpdateItems();
}

void Flex::UpdateAfterChildrenLoading()
{
    UpdateItems();
}

void Flex::InitAfterAllGUILoaded(SShared& shared)
{
    // The settings may have been read from XML since the constructor ran, so the mode is derived
    // again before the first layout.
    mSettings.layoutMode = FindFlexLayoutMode(mSettings.direction, mSettings.wrap);
    // Has to come before UpdateItems, which refuses to work until this is set.
    mInitialized = true;
    mRootView = dynamic_cast<IResizableRootView*>(shared.mRootComponent);
    UpdateItems();
}

void Flex::InitAsynchronouslyAtTheEnd()
{
    UpdateItems();
}

void Flex::UpdateChildrenBounds()
{
    UpdateItems();
}

void Flex::RefreshLayout()
{
    UpdateItems();
    SmartComponent::RefreshLayout();
}

bool Flex::IsShowingNow() const
{
    return isShowing();
}

void Flex::PropagateShownState(bool shown)
{
    // Taken before the base class passes the state on, since that may change the answer.
    const bool showing = IsShowingNow();
    SmartComponent::PropagateShownState(shown);
    if (shown != showing)
        UpdateItems();
}

void Flex::AddOwnedChild(std::unique_ptr<SmartComponent> child)
{
    // Registered before the move below, after which child no longer points to the component.
    if (child != nullptr)
        child->AddListener(this);
    SmartComponent::AddOwnedChild(std::move(child));
}

void Flex::RemoveChild(SmartComponent* child)
{
    if (child != nullptr)
        child->RemoveListener(this);
    SmartComponent::RemoveChild(child);
}

std::unique_ptr<SmartComponent> Flex::ReleaseChild(const std::string& name)
{
    // The name is compared with the one in the ownership entry. The listener is removed here
    // because the caller receives the child and may keep it longer than this container lives.
    for (std::size_t k = 0; k < GetOwnedChildCount(); ++k)
        if (SmartComponent* child = GetOwnedChild(static_cast<int>(k)); child != nullptr && FindOwnedChildEntry(child)->mName == name)
        {
            child->RemoveListener(this);
            break;
        }
    return SmartComponent::ReleaseChild(name);
}

void Flex::DeleteChild(SmartComponent* child)
{
    // The ownership lookup comes first, so a pointer that is not an owned child is not
    // dereferenced here.
    if (child != nullptr && FindOwnedChildEntry(child) != nullptr)
        child->RemoveListener(this);
    SmartComponent::DeleteChild(child);
}

void Flex::DeleteAllChildren()
{
    // Deleting one by one sends each child through DeleteChild, which removes the listener first,
    // so the deletions do not trigger a layout each. A null child cannot be handled that way, and
    // the rest then goes to the base class.
    while (GetOwnedChildCount() > 0)
    {
        SmartComponent* first = GetOwnedChild(0);
        if (first == nullptr)
        {
            SmartComponent::DeleteAllChildren();
            break;
        }
        DeleteChild(first);
    }
}

void Flex::onSmartComponentResized(SmartComponent*)
{
    // The animation has to stop first, because UpdateItems returns early while one is running and
    // the child's new size would be missed.
    StopAnimation();
    UpdateItems();
}

void Flex::onSmartComponentShown(SmartComponent*, bool)
{
    // When visibility does not count for the layout, a child shown or hidden changes nothing, and
    // a running animation goes on.
    if (mSettings.ignoreVisibleState)
        return;
    StopAnimation();
    UpdateItems();
}

void Flex::onSmartComponentDeleted(SmartComponent*)
{
    StopAnimation();
    UpdateItems();
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI

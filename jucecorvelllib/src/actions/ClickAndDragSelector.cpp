/*
 * Turns one mouse gesture that begins on a member into presses on the other members it passes.
 * AddChild registers the selector as listener of each member, so the press arrives in
 * onSmartComponentClicked, which stores mDragValue, the moves in OnChildDrag and the release in
 * OnChildMouseUp. A move finds the component under the pointer in parent coordinates, gives a
 * button the stored state and, when the gesture began on a slider, picks a target slider for
 * HandOver. The current and touched sliders are kept until the release, which sends the
 * outstanding mouse-ups and resets the gesture.
 */
#include "jucecorvelllib/src/actions/ClickAndDragSelector.h"

#include "basictools/constants/SourceFileConstants.h"
#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "basictools/stlutils/ScopeExit.h"
#include "jucecorvelllib/src/DeclarativeUI/ExpandNodeChildren.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/buttons/ButtonControlled.h"
#include "jucecorvelllib/src/widgets/sliders/ISlider.h"
#include "jucecorvelllib/src/widgets/sliders/Slider.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace Corvell::JuceCorvellLib
{

namespace
{
// Nearest integer, ties to even (the default rounding mode).
int RoundToEven(float value)
{
    // 2.5 gives 2 and 3.5 gives 4; the cast alone would cut both down to 2 and 3.
    return static_cast<int>(std::nearbyint(value));
}

// Keeps one entry per item in order of first touch. A drag from A over B, back to A and over B
// again offers B twice, yet B must get a single mouse-up.
template <typename T>
void AddOnce(std::vector<T*>& list, T* item)
{
    if (std::find(list.begin(), list.end(), item) == list.end())
        list.push_back(item);
}

// A view without a controller counts as 0, so an unbound slider can still start a gesture.
float NormalizedValue(const DeclarativeUI::IViewControlled& view)
{
    return view.HasController() ? view.GetParameterController(-1).GetValue() : 0.0f;
}

// A draggable icon counts as vertical, so gaps between members are searched along the press row.
bool IsVerticalStyle(std::int32_t style)
{
    return style == Slider::kVerticalFader || style == Slider::kVerticalBar || style == Slider::kVerticalFaderAndBar
           || style == Slider::kDraggableIcon;
}

bool IsHorizontalStyle(std::int32_t style)
{
    return style == Slider::kHorizontalFader || style == Slider::kHorizontalBar
           || style == Slider::kHorizontalFaderAndBar;
}
} // namespace

// Throws when the parent is not found, so the parent has to be known to `shared` before this node
// is read. The message quotes the name as written, before constants are replaced.
std::unique_ptr<ClickAndDragSelector> ClickAndDragSelector::Create(const XmlNode& node, const std::string& title,
                                                                   DeclarativeUI::SShared& shared)
{
    const std::string written = GetRequiredAttributeValue(ParentNameAttribute, &node, "");
    DeclarativeUI::SmartComponent* parent = shared.FindComponent(shared.ReplaceConstants(written));
    if (parent == nullptr)
        CORVELL_THROW("Parentcomponent " + written + " not found for ClickAndDragSelector " + title);
    auto selector = std::make_unique<ClickAndDragSelector>(title, parent);
    DeclarativeUI::ExpandNodeChildren(&node, shared, "children", [&](XmlNode& child) {
        selector->AddChild(child, shared);
    }, 0);
    return selector;
}

ClickAndDragSelector::ClickAndDragSelector(const std::string& title, DeclarativeUI::SmartComponent* parent)
    : ISmartComponentListener(title), mTitle(title), mParent(parent)
{
}

// Looks the member up below the parent and throws if it is missing or does not click on press.
// Both checks come before the member is stored and listened to, so a refused one leaves no trace
// in the group.
void ClickAndDragSelector::AddChild(const XmlNode& child, DeclarativeUI::SShared& shared)
{
    const std::string name = shared.GetRequiredStringAttribute("component", &child, nullptr, "");
    DeclarativeUI::SmartComponent* component = mParent != nullptr ? mParent->FindChildComponent(name, true) : nullptr;
    if (component == nullptr)
        CORVELL_THROW("Child component " + name + " not found for ClickAndDragSelector " + mTitle);
    // mDragValue is set by the click callback; a click sent only on release would come after the
    // sweep that needs it.
    if (!component->mClickOnMouseDown)
        CORVELL_THROW("Button " + name + " should be istrigonmousedown=\"1\" to be used on ClickAndDragSelector");
    // An unbounded drag would hide the pointer and stop its position meaning anything.
    if (auto* slider = dynamic_cast<Slider*>(component))
        slider->SetUnboundedDrag(false);
    else if (auto* levelSlider = dynamic_cast<ISlider*>(component))
        levelSlider->mUnboundedDrag = false;
    mChildren.push_back(component);
    component->AddListener(this);
}

// Starts a gesture: records the pressed member's value and lifts the suspension that an earlier
// hand-over may have left on a slider.
void ClickAndDragSelector::onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent&)
{
    const std::string name = component->getName().toStdString();
    if (auto* button = dynamic_cast<Button*>(component))
    {
        // A button that triggers on press has toggled already.
        mDragValue = button->GetToggleState() ? 1.0f : 0.0f;
        CORVELL_LOG("gui", kLogDebug, "Click on button ", name, " on the ClickAndDragSelector : ", mDragValue);
    }
    else if (auto* slider = dynamic_cast<Slider*>(component))
    {
        slider->mDragSuspended = false;
        slider->mJumpOnlyOutsideHandle = true;
        mDragValue = slider->QuantizeNormalizedValue(NormalizedValue(*slider));
        CORVELL_LOG("gui", kLogDebug, "Click on slider ", name, " on the ClickAndDragSelector : ", mDragValue);
    }
    else if (auto* levelSlider = dynamic_cast<ISlider*>(component))
    {
        levelSlider->mDragSuspended = false;
        const float value = NormalizedValue(*levelSlider);
        // A reversed slider at 0.25 is recorded as 0.75.
        mDragValue = levelSlider->mReverse ? 1.0f - value : value;
        CORVELL_LOG("gui", kLogDebug, "Click on slider ", name, " on the ClickAndDragSelector : ", mDragValue);
    }
}

// Needs a parent; OnChildDrag checks for one before any call comes here.
juce::Component* ClickAndDragSelector::HitTest(juce::Point<int> point) const
{
    return mParent->getComponentAt(point);
}

// Follows the pointer along one axis and stays on the press position along the other. The offset
// and the press are rounded apart: a press at x 10.4 dragged to 12.8 gives 2 + 10 = 12, not 13.
juce::Point<int> ClickAndDragSelector::PressLinePoint(const juce::MouseEvent& event, bool vertical) const
{
    const juce::MouseEvent relative = event.getEventRelativeTo(mParent);
    const juce::Point<float> pointer = relative.position;
    const juce::Point<float> press = relative.mouseDownPosition;
    if (vertical)
        return { RoundToEven(pointer.x - press.x) + RoundToEven(press.x), RoundToEven(press.y) };
    return { RoundToEven(press.x), RoundToEven(pointer.y - press.y) + RoundToEven(press.y) };
}

void ClickAndDragSelector::OnChildDrag(DeclarativeUI::SmartComponent* origin, const juce::MouseEvent& event)
{
    // Once a destroyed member has emptied the group there is no parent to locate the pointer in.
    if (origin == nullptr || mParent == nullptr
        || std::find(mChildren.begin(), mChildren.end(), origin) == mChildren.end())
        return;
    // The origin's top-left corner in the parent plus the pointer's place in the origin gives the
    // pointer in parent coordinates, which HitTest expects.
    const juce::Point<int> point = mParent->getLocalPoint(origin, juce::Point<int>()) + event.getPosition();
    juce::Component* hit = HitTest(point);
    SweepButton(origin, hit);
    if (auto* slider = dynamic_cast<Slider*>(origin))
        HandOverSlider(*slider, hit, event);
    else if (auto* levelSlider = dynamic_cast<ISlider*>(origin))
        HandOverLevelSlider(*levelSlider, hit, event);
}

// Acts only when the state differs, so the many drag events over one button change it and write
// its parameter once. Any mDragValue above 0 means on, including one recorded from a slider.
void ClickAndDragSelector::SweepButton(DeclarativeUI::SmartComponent* origin, juce::Component* hit)
{
    auto* button = dynamic_cast<Button*>(hit);
    const bool state = mDragValue > 0.0f;
    if (button == nullptr || button->GetToggleState() == state)
        return;
    CLog::Log("gui", kLogInfo, "Drag on button ", origin->getName().toStdString(), "->",
              button->getName().toStdString(), " on the ClickAndDragSelector : ", mDragValue);
    button->SetToggleState(state);
    if (auto* controlled = dynamic_cast<ButtonControlled*>(button))
        controlled->UpdateModelFromView();
}

// Picks the target in order: with Shift the current slider, which locks the drag to it; otherwise
// the slider under the pointer, then one on the press line, then the current one. With none of
// these the event is dropped.
void ClickAndDragSelector::HandOverSlider(Slider& origin, juce::Component* hit, const juce::MouseEvent& event)
{
    Slider* target = dynamic_cast<Slider*>(hit);
    if (event.mods.isShiftDown())
    {
        if (mCurrentSlider != nullptr)
            target = mCurrentSlider;
    }
    else if (target == nullptr)
    {
        const std::int32_t style = origin.GetStyle();
        const juce::Point<int> point = IsVerticalStyle(style) ? PressLinePoint(event, true)
                                       : IsHorizontalStyle(style) ? PressLinePoint(event, false)
                                                                  : juce::Point<int>();
        target = dynamic_cast<Slider*>(HitTest(point));
        if (target == nullptr)
            target = mCurrentSlider;
    }
    if (target != nullptr)
        HandOver(origin, *target, mCurrentSlider, mTouchedSliders, event);
}

// Same choice as HandOverSlider, but the line to search comes from mHorizontal: a vertical slider
// searches the press row, a horizontal one the press column.
void ClickAndDragSelector::HandOverLevelSlider(ISlider& origin, juce::Component* hit, const juce::MouseEvent& event)
{
    ISlider* target = dynamic_cast<ISlider*>(hit);
    if (event.mods.isShiftDown())
    {
        if (mCurrentLevelSlider != nullptr)
            target = mCurrentLevelSlider;
    }
    else if (target == nullptr)
    {
        target = dynamic_cast<ISlider*>(HitTest(PressLinePoint(event, !origin.mHorizontal)));
        if (target == nullptr)
            target = mCurrentLevelSlider;
    }
    if (target != nullptr)
        HandOver(origin, *target, mCurrentLevelSlider, mTouchedLevelSliders, event);
}

template <typename SliderType>
void ClickAndDragSelector::HandOver(SliderType& origin, SliderType& target, SliderType*& current,
                                    std::vector<SliderType*>& touched, const juce::MouseEvent& event)
{
    constexpr bool kLevel = std::is_same_v<SliderType, ISlider>;
    if (&target != &origin)
    {
        mHandedOver = true;
        origin.mDragSuspended = true;
        // Cleared before mouseExit, which would otherwise see the flag still set; OnChildMouseUp
        // sets it again at the end of the gesture.
        origin.mHideTooltipOnExit = false;
        origin.mouseExit(event);
        if constexpr (kLevel)
            target.mHideTooltipOnExit = false;
    }
    // Stays true for the rest of the gesture once another slider was reached, so coming back to
    // the origin presses it again at the pointer instead of resuming its own drag.
    if (mHandedOver)
    {
        if constexpr (kLevel)
            origin.mDragSuspended = true;
        else
        {
            target.mDragSuspended = true;
            target.mJumpOnlyOutsideHandle = false;
        }
        // The target takes the value under the pointer, in its own coordinates.
        target.mouseDown(event.getEventRelativeTo(&target));
        if constexpr (kLevel)
            target.mHideTooltipOnExit = false;
    }
    // The origin is left out because it receives the real mouse-up itself; the others need one
    // sent by OnChildMouseUp.
    if (&target != &origin && &target != current)
        AddOnce(touched, &target);
    current = &target;
}

// Ends the gesture for whichever member reports the release. The inner block closes before the
// last step, so the state is already reset when the tooltip flag of `child` is restored.
void ClickAndDragSelector::OnChildMouseUp(DeclarativeUI::SmartComponent* child, const juce::MouseEvent& event)
{
    // The mouse-ups sent below come back here.
    if (mBusy)
        return;
    mBusy = true;
    {
        // The gesture ends even when a slot of a mouse-up throws: a busy flag left set would
        // swallow every later mouse-up.
        const ScopeExit rest([this] {
            mCurrentSlider = nullptr;
            mCurrentLevelSlider = nullptr;
            mBusy = false;
            // Back to the value that stands for no gesture; SweepButton would read it as off.
            mDragValue = -1.0f;
            mHandedOver = false;
        });
        // The loop runs over its own list, so a callback that changes the member list, as
        // onSmartComponentDeleted does, cannot disturb the iteration.
        const auto sliders = std::move(mTouchedSliders);
        mTouchedSliders.clear();
        for (Slider* slider : sliders)
            slider->mouseUp(event.getEventRelativeTo(slider));
        const auto levelSliders = std::move(mTouchedLevelSliders);
        mTouchedLevelSliders.clear();
        for (ISlider* slider : levelSliders)
        {
            slider->mouseUp(event.getEventRelativeTo(slider));
            slider->mHideTooltipOnExit = true;
        }
    }
    if (auto* view = dynamic_cast<DeclarativeUI::IViewControlled*>(child))
        view->mHideTooltipOnExit = true;
}

// The loss of one member dissolves the whole group, whichever it was. Later drags then stop at the
// null parent in OnChildDrag, and a mouse-up finds nothing to send.
void ClickAndDragSelector::onSmartComponentDeleted(DeclarativeUI::SmartComponent*)
{
    // The view is being torn down: no member, touched or current, may be reached any more.
    mChildren.clear();
    mParent = nullptr;
    mCurrentSlider = nullptr;
    mCurrentLevelSlider = nullptr;
    mTouchedSliders.clear();
    mTouchedLevelSliders.clear();
}

} // namespace Corvell::JuceCorvellLib

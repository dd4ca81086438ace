/*
 * Turns drags, wheel turns and model changes into one shown value for a slider. User edits go
 * through SetParamValue, which clamps, snaps to steps, writes the parameter and then reads it back
 * for display; model changes skip the write and only refresh the display. Both paths meet in
 * ShowValue, which drops repeats. A press records the parameter, value and position that the rest
 * of the drag works from.
 */
#include "jucecorvelllib/src/widgets/ISlider.h"

#include <algorithm>
#include <cmath>

namespace Corvell::JuceCorvellLib
{

using DeclarativeUI::IParameterController;

ISlider::ISlider(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                 const std::vector<std::int32_t>& paramIds)
    : SmartComponent(title), IViewControlled(generator, paramIds, this)
{
    // Stored directly rather than through ShowValue, so construction emits no signal and asks for
    // no repaint.
    mShownValue = GetParameterController(-1).GetValue();
}

ISlider::~ISlider()
{
    // A drag cut short by the view closing still ends its gesture at the host.
    if (!mDragging)
        return;
    // The bound list is searched directly, so an id that was unbound during the drag is simply
    // passed over.
    for (BoundParameter& parameter : GetBoundParameters())
        if (parameter.mParamId == mDragParamId && parameter.mController)
        {
            parameter.mController->EndGesture();
            break;
        }
}

std::int32_t ISlider::ShownParamId() const
{
    return GetParamIdFromIdx(mShownParamIdx);
}

float ISlider::ReadShownValue() const
{
    return GetParameterControllerAt(static_cast<std::int32_t>(mShownParamIdx)).GetValue();
}

float ISlider::DragValue(float startValue, float pixelsUp) noexcept
{
    const float value = startValue + pixelsUp / kDragPixelsPerRange;
    // Clamping would let a NaN through, so that case falls back to the start value. From 0.5, 50
    // pixels up give 0.5 + 50 / 250 = 0.7.
    return std::isnan(value) ? startValue : std::clamp(value, 0.0f, 1.0f);
}

void ISlider::ShowValue(float value)
{
    if (value == mShownValue)
        return;
    // Stored before anyone is told, so a handler reads the new value, and one that comes back with
    // the same value stops at the check above.
    mShownValue = value;
    OnShownValueChanged();
    if (auto* changed = GetParameterValueChangedSignal())
        (*changed)(value);
}

float ISlider::SetParamValue(float value, std::int32_t paramId)
{
    const std::int32_t index = GetParamIdxFromId(paramId);
    // An unbound id gets its value back unclamped, with nothing written and no signal.
    if (index < 0)
        return value;
    IParameterController& controller = GetParameterControllerAt(index);
    float written = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    if (const std::int32_t steps = controller.GetNbDiscreteValues(); steps >= 1)
    {
        // With 4 steps, 0.5 gives step 2, written as 2 / 3; 1.0 would give step 4, which the clamp
        // brings down to 3, written as 1.0.
        const std::int32_t step =
            std::clamp(static_cast<std::int32_t>(static_cast<float>(steps) * written), 0, steps - 1);
        written = steps > 1 ? static_cast<float>(step) / static_cast<float>(steps - 1) : 0.0f;
        // Listeners receive the step index before the parameter itself is written.
        if (auto* discrete = GetDiscreteParameterValueChangedSignal())
            (*discrete)(step);
    }
    SetParamValueById(paramId, written, true);
    if (auto* withId = GetParameterValueChangedWithParamIdSignal())
        (*withId)(paramId, written);
    // The controller does not echo the view's own edit back to it.
    if (static_cast<std::size_t>(index) == mShownParamIdx)
        ShowValue(ReadShownValue());
    return written;
}

float ISlider::SetMainParamValue(float value)
{
    return SetParamValue(value, ShownParamId());
}

void ISlider::UpdateViewFromModel(std::int32_t paramId)
{
    if (paramId != ShownParamId())
        return;
    ShowValue(ReadShownValue());
}

void ISlider::UpdateAfterChildrenLoading()
{
    UpdateViewFromModel(ShownParamId());
}

void ISlider::mouseDown(const juce::MouseEvent& event)
{
    if (IsEffectivelyEnabled() && !mDragging)
    {
        // The id is fixed for the whole drag, so the gesture ends on the parameter it began on.
        mDragParamId = ShownParamId();
        const std::int32_t index = GetParamIdxFromId(mDragParamId);
        if (index >= 0)
        {
            IParameterController& controller = GetParameterControllerAt(index);
            controller.BeginGesture();
            mDragging = true;
            mDragStartValue = controller.GetValue();
            mDragStartY = event.position.y;
        }
    }
    SmartComponent::mouseDown(event);
}

void ISlider::mouseDrag(const juce::MouseEvent& event)
{
    if (mDragging && IsEffectivelyEnabled())
    {
        // Measured from the press rather than the last written value, so small moves add up on a
        // stepped parameter instead of being rounded away each time.
        const float value = DragValue(mDragStartValue, mDragStartY - event.position.y);
        if (value != GetShownValue())
            SetParamValue(value, mDragParamId);
    }
    SmartComponent::mouseDrag(event);
}

void ISlider::mouseUp(const juce::MouseEvent& event)
{
    // There is no enabled check here: a slider disabled during the drag must still end its
    // gesture.
    if (mDragging)
    {
        mDragging = false;
        if (const std::int32_t index = GetParamIdxFromId(mDragParamId); index >= 0)
            GetParameterControllerAt(index).EndGesture();
    }
    SmartComponent::mouseUp(event);
}

void ISlider::mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    // A wheel turn during a drag is passed on, as it would otherwise open a second gesture inside
    // the drag's.
    if (!IsEffectivelyEnabled() || mDragging || wheel.deltaY == 0.0f)
    {
        SmartComponent::mouseWheelMove(event, wheel);
        return;
    }
    const float delta = (wheel.isReversed ? -wheel.deltaY : wheel.deltaY) * kWheelValuePerDelta;
    const std::int32_t paramId = ShownParamId();
    const std::int32_t index = GetParamIdxFromId(paramId);
    if (index < 0)
        return;
    IParameterController& controller = GetParameterControllerAt(index);
    // A stepped parameter moves one step per notch, whatever the wheel's resolution.
    const std::int32_t steps = controller.GetNbDiscreteValues();
    // With 5 steps the move is 0.25 whatever the size of delta: 0.5 goes to 0.75, which
    // SetParamValue keeps as step 3 of 0 to 4.
    const float step = steps >= 2 ? std::copysign(1.0f / static_cast<float>(steps - 1), delta) : delta;
    controller.BeginGesture();
    SetParamValue(controller.GetValue() + step, paramId);
    controller.EndGesture();
}

} // namespace Corvell::JuceCorvellLib

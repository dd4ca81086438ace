/*
 * Turns pointer travel into changes of one of two parameters. Press sets the anchor mLast,
 * Classify picks the axis and measures the distance from that anchor, and MoveParameter adds it to
 * the parameter's value inside an open gesture. Release closes the gesture and clears the axis
 * locks, which Press leaves alone, so a press needs its release before the next drag. Standard
 * exceptions thrown while a parameter is changed are logged and go no further.
 */
#include "jucecorvelllib/src/widgets/displays/FilterScreen/ScreenDrag.h"

#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/DeclarativeUI/ParamGesture.h"
#include "jucecorvelllib/src/widgets/sliders/SliderPointer.h"

#include "basictools/log/CLog.h"

#include <algorithm>
#include <cstdlib>

namespace Corvell::JuceCorvellLib
{

void ScreenDrag::Press(const juce::MouseEvent& event)
{
    mLast = event.position.roundToInt();
    mDown = mLast;
    SliderPointer::Get().SetUnboundedMovement(event, true);
}

std::optional<ScreenDrag::Step> ScreenDrag::Move(juce::Point<int> position)
{
    std::optional<Step> step = Classify(position);
    if (step)
        mLast = position;
    return step;
}

std::optional<ScreenDrag::Step> ScreenDrag::Classify(juce::Point<int> position)
{
    bool countsHorizontal = mHorizontalLock;
    if (!mHorizontalLock && !mVerticalLock)
    {
        if (std::abs(position.x - mLast.x) > kDeadZone)
        {
            // Taking the crossing point as the new anchor makes the first step 0 pixels long: it
            // chooses the axis without making the value jump by the 16 or more pixels already
            // travelled.
            mLast = position;
            countsHorizontal = true;
        }
        else if (std::abs(position.y - mLast.y) > kDeadZone)
        {
            mVerticalLock = true;
            mLast = position;
        }
        else
        {
            return std::nullopt;
        }
    }
    const int dx = position.x - mLast.x;
    // Screen y grows downwards, so an upward move gives a positive delta.
    const int dy = mLast.y - position.y;
    // The axis in use is favoured. In horizontal mode dx = 3 and dy = 4 stay horizontal (3 >= 4 -
    // 1), while in vertical mode dx = 4 and dy = 3 stay vertical (4 < 3 + 2).
    const int bias = countsHorizontal ? -1 : 2;
    Step step;
    step.mHorizontal = std::abs(dx) >= std::abs(dy) + bias;
    mHorizontalLock = step.mHorizontal;
    mVerticalLock = !step.mHorizontal;
    step.mDelta = step.mHorizontal ? dx : dy;
    return step;
}

void ScreenDrag::Drag(DeclarativeUI::IViewControlled& view, const juce::MouseEvent& event,
                      std::int32_t horizontalParam, std::int32_t verticalParam)
{
    const std::optional<Step> step = Move(event.position.roundToInt());
    // A screen bound to nothing has no parameter to move.
    if (!step || view.GetBoundParameters().empty())
        return;
    const std::int32_t paramId = step->mHorizontal ? horizontalParam : verticalParam;
    // A role left unbound in the XML falls back on the first entry, which may itself be
    // unbound: the drag then changes nothing rather than throwing into the toolkit.
    MoveParameter(view, paramId, step->mDelta);
}

void ScreenDrag::DragBoundAxes(DeclarativeUI::IViewControlled& view, juce::Point<int> position,
                               std::int32_t horizontalParam, std::int32_t verticalParam)
{
    // Once an axis is locked, Classify leaves the anchor in place, so that pixels are used up only
    // by a step that had a parameter to move.
    const std::optional<Step> step = Classify(position);
    if (!step)
        return;
    const std::int32_t paramId = step->mHorizontal ? horizontalParam : verticalParam;
    if (!DeclarativeUI::IsBoundParamId(paramId))
        return;
    MoveParameter(view, paramId, step->mDelta);
    mLast = position;
}

void ScreenDrag::MoveParameter(DeclarativeUI::IViewControlled& view, std::int32_t paramId, int delta)
{
    try
    {
        if (mGestureParam != paramId)
        {
            EndGesture(view);
            view.GetParameterController(paramId).BeginGesture();
            mGestureParam = paramId;
        }
        // With 750 pixels per range, a step of 75 pixels adds 0.1.
        const float value
            = view.GetParameterController(paramId).GetValue() + static_cast<float>(delta) / mPixelsPerRange;
        view.SetParamValueById(paramId, std::clamp(value, 0.0f, 1.0f), true);
    }
    catch (const std::exception& error)
    {
        CORVELL_LOG_ERROR("gui", "Screen drag: ", error.what());
    }
}

void ScreenDrag::Release(DeclarativeUI::IViewControlled& view, juce::Component& component,
                         const juce::MouseEvent& event)
{
    EndGesture(view);
    mHorizontalLock = false;
    mVerticalLock = false;
    SliderPointer::Get().SetUnboundedMovement(event, false);
    // mDown was taken relative to the component of the press event, so `component` has to be that
    // same one for the pointer to land where it started.
    SliderPointer::Get().SetScreenPosition(event, component.localPointToGlobal(mDown).toFloat());
}

void ScreenDrag::EndGesture(DeclarativeUI::IViewControlled& view)
{
    if (!mGestureParam)
        return;
    const std::int32_t paramId = *mGestureParam;
    // Cleared before the call, so that an EndGesture that throws isn't tried again by Release.
    mGestureParam.reset();
    try
    {
        view.GetParameterController(paramId).EndGesture();
    }
    catch (const std::exception& error)
    {
        CORVELL_LOG_ERROR("gui", "Screen drag: ", error.what());
    }
}

void ScreenDrag::ResetToDefaults(DeclarativeUI::IViewControlled& view, std::initializer_list<std::int32_t> paramIds)
{
    // Two roles may share a parameter id; this list keeps it from being reset twice. The try block
    // sits inside the loop so that one failure doesn't stop the others.
    std::vector<std::int32_t> done;
    for (const std::int32_t paramId : paramIds)
    {
        if (!DeclarativeUI::IsBoundParamId(paramId) || std::find(done.begin(), done.end(), paramId) != done.end())
            continue;
        done.push_back(paramId);
        try
        {
            DeclarativeUI::IParameterController& controller = view.GetParameterController(paramId);
            DeclarativeUI::ParamGesture gesture(controller);
            view.SetParamValueById(paramId, controller.GetDefaultValue(), true);
        }
        catch (const std::exception& error)
        {
            CORVELL_LOG_ERROR("gui", "Screen reset: ", error.what());
        }
    }
}

} // namespace Corvell::JuceCorvellLib

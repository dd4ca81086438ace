/*
 * Turns the drags of one component into scroll steps of a time ruler. A drag runs a step at once
 * through timerCallback and starts the timer, which repeats the steps until the mouse is released
 * or the component is deleted. Each step replays the last drag with its start shifted by the
 * previous scroll, then computes and applies the next scroll. mStep carries that scroll from one
 * step to the next, and mInStep keeps a replayed drag from starting a step inside a step.
 */
#include "jucecorvelllib/src/actions/MouseBoundsScroll.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/actions/IMouseBoundsScrollComp.h"
#include "jucecorvelllib/src/widgets/editors/points/DraggablePoint.h"
#include "jucecorvelllib/src/widgets/rolls/TimeRuler.h"

namespace Corvell::JuceCorvellLib
{

std::unique_ptr<MouseBoundsScroll> MouseBoundsScroll::Create(const XmlNode& element, const std::string& title,
                                                             DeclarativeUI::SShared& shared)
{
    const std::string draggedName = shared.GetRequiredStringAttribute("dragged-comp", &element, nullptr, "");
    DeclarativeUI::SmartComponent* dragged = shared.FindComponent(draggedName);
    if (dragged == nullptr)
        CORVELL_THROW("Dragged Comp " + draggedName + " not found for MouseBoundsScroll " + title);
    if (dynamic_cast<IMouseBoundsScrollComp*>(dragged) == nullptr)
        CORVELL_THROW("Dragged Comp " + draggedName + " is not a IMouseDragAutoComp ");

    const std::string rulerName = shared.GetRequiredStringAttribute("time-ruler", &element, nullptr, "");
    DeclarativeUI::SmartComponent* rulerComponent = shared.FindComponent(rulerName);
    if (rulerComponent == nullptr)
        CORVELL_THROW("TimeRuler " + rulerName + " not found for MouseBoundsScroll " + title);
    auto* ruler = dynamic_cast<TimeRuler*>(rulerComponent);
    if (ruler == nullptr)
        CORVELL_THROW("TimerRuler " + rulerName + " is not a TimeRuler ");

    return std::make_unique<MouseBoundsScroll>(title, ruler, dragged);
}

int MouseBoundsScroll::ComputeStep(int pointPosition, int rulerX, int rulerWidth, int visibleWidth,
                                   int margin) noexcept
{
    const int visiblePosition = pointPosition + rulerX;
    int step = 0;
    // With rulerX -100, a visible width of 400 and a margin of 5, a point at 498 shows at 398,
    // past the limit of 395, so the step is -3.
    if (visiblePosition < margin)
        step = margin - visiblePosition;
    else if (visiblePosition > visibleWidth - margin)
        step = (visibleWidth - margin) - visiblePosition;

    // The part of the ruler hidden on the left. If a ruler 1000 wide stands at -598 with 400
    // visible, a step of -6 would need 1004, so it is cut to -2 and x ends at -600.
    const int offset = -rulerX;
    if (step > offset)
        step = offset;
    else if (visibleWidth + offset - step > rulerWidth)
        step = visibleWidth - rulerWidth + offset;
    return step;
}

MouseBoundsScroll::MouseBoundsScroll(const std::string& title, TimeRuler* timeRuler,
                                     DeclarativeUI::SmartComponent* draggedComponent)
    : ISmartComponentListener(title), mTimeRuler(timeRuler), mDraggedComponent(draggedComponent)
{
    if (mDraggedComponent == nullptr)
        CORVELL_THROW("Dragged Comp  is NULL ");
    if (mTimeRuler == nullptr)
        CORVELL_THROW("TimeRuler is NULL " + title);
    mScrollSource = dynamic_cast<IMouseBoundsScrollComp*>(mDraggedComponent);
    if (mScrollSource == nullptr)
        CORVELL_THROW("Dragged Comp " + mDraggedComponent->getName().toStdString() + " is not a IMouseDragAutoComp ");
    // Registered last: when a check above throws, the destructor does not run and could not remove
    // the listener.
    mDraggedComponent->AddListener(this);
}

MouseBoundsScroll::~MouseBoundsScroll()
{
    if (mDraggedComponent != nullptr)
        mDraggedComponent->RemoveListener(this);
    stopTimer();
}

int MouseBoundsScroll::CurrentStep() const
{
    // Callers test mDraggedComponent first, since mScrollSource is cleared together with it.
    // Without a point the margin is 0; a diameter of 7 gives 3.
    const DraggablePoint* point = mScrollSource->GetPoint(mScrollSource->GetDraggedIndex());
    const int margin = point != nullptr ? static_cast<int>(point->mDiameter / 2.0f) : 0;
    return ComputeStep(mScrollSource->GetPointPosition(), mTimeRuler->getX(), mTimeRuler->getWidth(),
                       mTimeRuler->GetBaseWidth(), margin);
}

void MouseBoundsScroll::timerCallback()
{
    if (mDraggedComponent == nullptr || mTimeRuler == nullptr)
        return;
    mInStep = true;
    // The point follows by the amount the view scrolled at the previous step. The drag comes
    // back here through the editor's listeners and replaces the stored event, so a copy is sent.
    if (mStep != 0 && mScrollSource->GetDraggedIndex() != IMouseBoundsScrollComp::kNoPoint
        && mScrollSource->GetLastDragEvent() != nullptr)
    {
        if (DraggablePoint* point = mScrollSource->GetPoint(mScrollSource->GetDraggedIndex()))
        {
            const juce::MouseEvent event = *mScrollSource->GetLastDragEvent();
            // The replayed event still holds the old mouse position, so the scroll enters the drag
            // through its start: a step of -3 adds 3.
            point->mDragStart.x -= mStep;
            point->mouseDrag(event);
        }
    }
    // The drag above may have ended the editor's life.
    if (mDraggedComponent != nullptr)
    {
        // Computed after the replay, which may have changed the point's position, and kept for the
        // next replay.
        mStep = CurrentStep();
        if (mStep != 0)
            mTimeRuler->ScrollBy(mStep);
    }
    mInStep = false;
}

void MouseBoundsScroll::onSmartComponentMouseDrag(DeclarativeUI::SmartComponent*, const juce::MouseEvent&)
{
    if (mDraggedComponent == nullptr || mTimeRuler == nullptr)
        return;
    if (!mInStep)
        timerCallback();
    // Starting a JUCE timer that already runs resets its countdown, so frequent drags would hold
    // back the ticks.
    if (isTimerRunning() || mDraggedComponent == nullptr)
        return;
    mStep = CurrentStep();
    startTimer(kStepPeriodMs);
}

void MouseBoundsScroll::onSmartComponentMouseUp(DeclarativeUI::SmartComponent*, const juce::MouseEvent& event)
{
    stopTimer();
    // The next press starts afresh: no old step and no old point may follow it.
    mStep = 0;
    if (mScrollSource != nullptr)
        mScrollSource->SetLastDrag(mScrollSource->GetPointPosition(), IMouseBoundsScrollComp::kNoPoint, event);
}

void MouseBoundsScroll::onSmartComponentDeleted(DeclarativeUI::SmartComponent* component)
{
    if (component != mDraggedComponent)
        return;
    // The destructor and timerCallback test this pointer, so clearing it keeps them from using the
    // deleted component.
    mDraggedComponent = nullptr;
    mScrollSource = nullptr;
    stopTimer();
}

} // namespace Corvell::JuceCorvellLib

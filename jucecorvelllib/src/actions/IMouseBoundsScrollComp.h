#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace Corvell::JuceCorvellLib
{

class DraggablePoint;

/** The editor side of the drag auto-scroll ("mouseboundsscroll"): an editor whose points
    may be dragged past the visible edge of its time ruler records each drag here before it
    tells its own listeners about it.
    @code
    void PointDragged(DraggablePoint* p, int index, juce::Point<int> at, const juce::MouseEvent& e) override
    {
        SetLastDrag(at.x, index, e);
        ... // move the point, then notify the listeners of the drag
    }
    @endcode
    Message thread only. */
class IMouseBoundsScrollComp
{
public:
    static constexpr int kNoPoint = -1;

    virtual ~IMouseBoundsScrollComp();

    /** The point of that index when 0 < index < number of points, else null: the first
        point never follows a scroll. */
    virtual DraggablePoint* GetPoint(int index) = 0;

    /** Keeps the dragged point's x (editor coordinates), its index and a copy of the event. */
    void SetLastDrag(int pointPosition, int index, const juce::MouseEvent& event);

    int GetPointPosition() const noexcept { return mPointPosition; }
    int GetDraggedIndex() const noexcept { return mDraggedIndex; }
    /** The last drag's event; null before the first drag. */
    const juce::MouseEvent* GetLastDragEvent() const noexcept { return mLastDragEvent.get(); }

private:
    int mPointPosition = 0;
    int mDraggedIndex = kNoPoint;
    std::unique_ptr<juce::MouseEvent> mLastDragEvent;
};

} // namespace Corvell::JuceCorvellLib

#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <initializer_list>
#include <optional>

namespace Corvell::JuceCorvellLib
{

/** The drag of the response and shape screens: nothing happens until the pointer has left a
    15-pixel square around the last position; the drag then follows one axis at a time
    (switching needs a clear lead of the other axis), and each pixel moves the parameter of
    that axis by 1 / `pixelsPerRange` of its normalized range. The pointer travels unbounded
    during the drag and comes back to the press point on release. Each parameter the drag
    changes is edited inside a gesture that lasts until the axis changes or the release.
    @code
    ScreenDrag drag(750.0f);
    drag.Press(*this, event);                       // mouseDown
    drag.Drag(*this, event, cutoffId, resonanceId); // mouseDrag
    drag.Release(*this, event);                     // mouseUp
    @endcode
    Message thread only. */
class ScreenDrag
{
public:
    static constexpr int kDeadZone = 15;

    explicit ScreenDrag(float pixelsPerRange) noexcept : mPixelsPerRange(pixelsPerRange) {}

    /** Which parameter a move changes, and by how many pixels. */
    struct Step
    {
        bool mHorizontal = false;
        int mDelta = 0;
    };

    void Press(const juce::MouseEvent& event);
    /** The axis logic alone: empty while the pointer stays inside the dead zone. */
    std::optional<Step> Move(juce::Point<int> position);
    /** Moves the parameter of the chosen axis (-1: the view's current parameter). */
    void Drag(DeclarativeUI::IViewControlled& view, const juce::MouseEvent& event, std::int32_t horizontalParam,
              std::int32_t verticalParam);
    /** As Drag, for a screen whose axes may be left unbound: a step along an unbound axis
        (id -1) changes nothing and leaves the anchor where it was. */
    void DragBoundAxes(DeclarativeUI::IViewControlled& view, juce::Point<int> position, std::int32_t horizontalParam,
                       std::int32_t verticalParam);
    void Release(DeclarativeUI::IViewControlled& view, juce::Component& component, const juce::MouseEvent& event);

    /** Each bound parameter of the list back to its default, in a gesture of its own. */
    static void ResetToDefaults(DeclarativeUI::IViewControlled& view, std::initializer_list<std::int32_t> paramIds);

    bool IsHorizontalLocked() const noexcept { return mHorizontalLock; }
    bool IsVerticalLocked() const noexcept { return mVerticalLock; }
    juce::Point<int> GetLastPosition() const noexcept { return mLast; }

private:
    /** The axis logic without the final move of the anchor. */
    std::optional<Step> Classify(juce::Point<int> position);
    void MoveParameter(DeclarativeUI::IViewControlled& view, std::int32_t paramId, int delta);
    void EndGesture(DeclarativeUI::IViewControlled& view);

    float mPixelsPerRange;
    juce::Point<int> mLast;
    juce::Point<int> mDown;
    bool mHorizontalLock = false;
    bool mVerticalLock = false;
    std::optional<std::int32_t> mGestureParam;
};

} // namespace Corvell::JuceCorvellLib

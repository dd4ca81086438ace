#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"

#include <juce_events/juce_events.h>

#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

class IMouseBoundsScrollComp;
class TimeRuler;

/** The "mouseboundsscroll" action: while a point of a zoomed editor is dragged near or past
    the visible edge of its time ruler, the ruler scrolls in steps every 33 ms and the point
    keeps following the mouse, until the point is back inside the margin (half its
    diameter) or the ruler reaches an end.
    @code
    <mouseboundsscroll title="Env Scroll" dragged-comp="Envelope" time-ruler="Env Ruler"/>
    @endcode
    The editor must be an IMouseBoundsScrollComp. Message thread only. */
class MouseBoundsScroll : public DeclarativeUI::ISmartComponentListener, public juce::Timer
{
public:
    static constexpr int kStepPeriodMs = 33;

    /** Both attributes are required; throws CException when either names nothing suitable. */
    static std::unique_ptr<MouseBoundsScroll> Create(const XmlNode& element, const std::string& title,
                                                     DeclarativeUI::SShared& shared);

    /** The scroll that brings a point at `pointPosition` (editor coordinates) back inside
        `margin` of the visible width, clamped so that the ruler's x stays in
        [visibleWidth - rulerWidth, 0]. */
    static int ComputeStep(int pointPosition, int rulerX, int rulerWidth, int visibleWidth, int margin) noexcept;

    MouseBoundsScroll(const std::string& title, TimeRuler* timeRuler, DeclarativeUI::SmartComponent* draggedComponent);
    ~MouseBoundsScroll() override;

    void onSmartComponentMouseUp(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseDrag(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;
    /** One scroll step. */
    void timerCallback() override;

private:
    /** The step for the dragged point's current position and the ruler's. */
    int CurrentStep() const;

    TimeRuler* mTimeRuler;
    IMouseBoundsScrollComp* mScrollSource = nullptr;
    DeclarativeUI::SmartComponent* mDraggedComponent;
    int mStep = 0;
    bool mInStep = false;
};

} // namespace Corvell::JuceCorvellLib

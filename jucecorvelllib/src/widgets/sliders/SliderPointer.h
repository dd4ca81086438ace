#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Corvell::JuceCorvellLib
{

/** What a slider asks of the mouse pointer itself: unbounded movement during a drag and a
    placement of the pointer on release. Only an X11 display can do either, so the sliders
    go through this small interface; tests install a recorder in its place.
    @code
    SliderPointer::Get().SetScreenPosition(event, {120.0f, 80.0f});
    @endcode
    Message thread only. */
class SliderPointer
{
public:
    virtual ~SliderPointer() = default;

    /** Switches unbounded (hidden, unlimited) movement of the event's pointer on or off. */
    virtual void SetUnboundedMovement(const juce::MouseEvent& event, bool enabled) = 0;
    /** Moves the event's pointer to a point in screen coordinates. */
    virtual void SetScreenPosition(const juce::MouseEvent& event, juce::Point<float> screenPosition) = 0;

    /** The pointer in use: the installed one, else the toolkit's (which does nothing without
        a display). */
    static SliderPointer& Get();
    /** Installs `pointer` (not owned); null restores the toolkit's. */
    static void Install(SliderPointer* pointer) noexcept;
};

} // namespace Corvell::JuceCorvellLib

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Corvell::JuceCorvellLib
{

/** The pointer calls of the older sliders: unbounded (hidden) movement during a drag and the
    placement of the pointer on release. They reach the window system, which needs a display;
    tests install a recorder instead and check the requested screen points.
    @code
    SliderPointer::Get().SetUnboundedMovement(event.source, true);
    @endcode
    Message thread only.
*/
class SliderPointer
{
public:
    virtual ~SliderPointer() = default;

    /** Hides the pointer and lifts the screen's bounds on its movement, or restores both. */
    virtual void SetUnboundedMovement(const juce::MouseInputSource& source, bool unbounded) = 0;
    /** Puts the pointer at `screenPosition` (screen coordinates). */
    virtual void SetScreenPosition(const juce::MouseInputSource& source, juce::Point<float> screenPosition) = 0;

    /** The pointer in use: the one set, else the window system's. */
    static SliderPointer& Get();
    /** Replaces the pointer in use; null restores the window system's. Not owned. */
    static void Set(SliderPointer* pointer) noexcept;
};

} // namespace Corvell::JuceCorvellLib

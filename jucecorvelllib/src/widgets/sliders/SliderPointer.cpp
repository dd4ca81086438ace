/*
 * Routes pointer requests to an installed replacement or to a toolkit-backed default, which
 * ignores them when no display exists.
 */
#include "jucecorvelllib/src/widgets/sliders/SliderPointer.h"

namespace Corvell::JuceCorvellLib
{

namespace
{

// Without a display the toolkit's pointer calls reach an X connection that is not there.
bool HasDisplay()
{
    // The message manager is tested first, so the desktop object is not touched before the toolkit
    // runs.
    return juce::MessageManager::getInstanceWithoutCreating() != nullptr
        && !juce::Desktop::getInstance().getDisplays().displays.isEmpty();
}

class ToolkitPointer final : public SliderPointer
{
public:
    void SetUnboundedMovement(const juce::MouseEvent& event, bool enabled) override
    {
        if (HasDisplay() && event.source.canDoUnboundedMovement())
            event.source.enableUnboundedMouseMovement(enabled, false);
    }

    void SetScreenPosition(const juce::MouseEvent& event, juce::Point<float> screenPosition) override
    {
        // The event is const and setScreenPosition is not, so a copy referring to the same pointer
        // makes the call.
        if (HasDisplay())
            juce::MouseInputSource(event.source).setScreenPosition(screenPosition);
    }
};

SliderPointer* gInstalled = nullptr;

} // namespace

SliderPointer& SliderPointer::Get()
{
    static ToolkitPointer toolkit;
    return gInstalled != nullptr ? *gInstalled : toolkit;
}

void SliderPointer::Install(SliderPointer* pointer) noexcept
{
    // Only the address is kept, so the object must outlive its installation.
    gInstalled = pointer;
}

} // namespace Corvell::JuceCorvellLib

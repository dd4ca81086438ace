#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace KeystrandFuzz
{

/** A left-button press, drag or release at (x, y) of `component`, pressed at the same place. */
inline juce::MouseEvent MouseAt(juce::Component& component, float x, float y)
{
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), {x, y},
                            juce::ModifierKeys::leftButtonModifier, juce::MouseInputSource::defaultPressure,
                            juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
                            juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, &component,
                            &component, juce::Time(), {x, y}, juce::Time(), 1, false);
}

} // namespace KeystrandFuzz

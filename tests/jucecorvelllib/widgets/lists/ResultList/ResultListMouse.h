#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

namespace KeystrandTest
{

/** A mouse event on `c` at `at` with `mods`, at `timeMs`, pressed at `downAt`: what a list's
    clicks, double clicks and drags are told apart by. */
inline juce::MouseEvent ResultListMouse(juce::Component& c, juce::Point<float> at, juce::ModifierKeys mods,
                                        std::int64_t timeMs, juce::Point<float> downAt)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    return juce::MouseEvent(source, at, mods, juce::MouseInputSource::defaultPressure,
                            juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
                            juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, &c, &c,
                            juce::Time(timeMs), downAt, juce::Time(timeMs), 1, false);
}

} // namespace KeystrandTest

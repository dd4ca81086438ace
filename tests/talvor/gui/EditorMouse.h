#pragma once

// Synthetic mouse events for the editor tests: the toolkit's handlers reach them only with a
// display.

#include <juce_gui_basics/juce_gui_basics.h>

namespace KeystrandTest
{

/** A left-button event on `component` at `at`, pressed at `pressedAt`, with the keys `keys` held. */
inline juce::MouseEvent LeftButtonAt(juce::Component& component, juce::Point<float> at, juce::Point<float> pressedAt,
                                     int keys = juce::ModifierKeys::noModifiers)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    return juce::MouseEvent(source, at, juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier | keys),
                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                            juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                            juce::MouseInputSource::defaultTiltY, &component, &component, juce::Time::getCurrentTime(),
                            pressedAt, juce::Time::getCurrentTime(), 1, false);
}

/** A right-button event on `component` at `at`, pressed there: the one that opens a menu. */
inline juce::MouseEvent RightButtonAt(juce::Component& component, juce::Point<float> at)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    return juce::MouseEvent(source, at, juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier),
                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                            juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                            juce::MouseInputSource::defaultTiltY, &component, &component, juce::Time::getCurrentTime(),
                            at, juce::Time::getCurrentTime(), 1, false);
}

/** A right-button press and release in the middle of `component`. */
inline void RightClickCentre(juce::Component& component)
{
    const juce::Point<float> centre(component.getWidth() / 2.0f, component.getHeight() / 2.0f);
    component.mouseDown(RightButtonAt(component, centre));
    component.mouseUp(RightButtonAt(component, centre));
}

/** A press at `press`, one drag to `to` and the release there: one drag of a user. */
inline void DragOnce(juce::Component& component, juce::Point<float> press, juce::Point<float> to)
{
    component.mouseDown(LeftButtonAt(component, press, press));
    component.mouseDrag(LeftButtonAt(component, to, press));
    component.mouseUp(LeftButtonAt(component, to, press));
}

/** A press and release in the middle of `component`: one click of a user. */
inline void ClickCentre(juce::Component& component)
{
    const juce::Point<float> centre(component.getWidth() / 2.0f, component.getHeight() / 2.0f);
    component.mouseDown(LeftButtonAt(component, centre, centre));
    component.mouseUp(LeftButtonAt(component, centre, centre));
}

/** What the user sees of `area` of `component`: its part inside every parent, in `root`'s coordinates. */
inline juce::Rectangle<int> ShownArea(const juce::Component& component, juce::Rectangle<int> area,
                                      const juce::Component& root)
{
    juce::Rectangle<int> shown = root.getLocalArea(&component, area);
    for (const juce::Component* parent = component.getParentComponent(); parent != nullptr && parent != &root;
         parent = parent->getParentComponent())
        shown = shown.getIntersection(root.getLocalArea(parent, parent->getLocalBounds()));
    return shown.getIntersection(root.getLocalBounds());
}

/** A turn of the wheel over `component` at `at`, no button held. */
inline void TurnWheel(juce::Component& component, juce::Point<float> at, float deltaY)
{
    const juce::MouseEvent event(juce::Desktop::getInstance().getMainMouseSource(), at, juce::ModifierKeys(),
                                 juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                 juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                                 juce::MouseInputSource::defaultTiltY, &component, &component, juce::Time::getCurrentTime(),
                                 at, juce::Time::getCurrentTime(), 0, false);
    juce::MouseWheelDetails wheel {};
    wheel.deltaY = deltaY;
    component.mouseWheelMove(event, wheel);
}

} // namespace KeystrandTest

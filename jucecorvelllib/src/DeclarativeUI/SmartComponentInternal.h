/*
 * Two stateless helpers: one works out whether a component can be seen on screen now, the other
 * builds a neutral mouse event that stems from no real input.
 */
#pragma once

// Helpers shared by the SmartComponent sources; not part of the public interface.

#include <juce_gui_basics/juce_gui_basics.h>

namespace Corvell::JuceCorvellLib::DeclarativeUI::SmartComponentInternal
{

inline bool IsShowingOnScreen(const juce::Component& component)
{
    if (!component.isVisible())
        return false;
    // A child is decided by its parent's whole chain; the desktop checks below concern top-level
    // components.
    if (auto* parent = component.getParentComponent())
        return parent->isShowing();
    if (!component.isOnDesktop())
        return false;
    // A desktop component without a peer counts as showing; only a minimised window hides it.
    auto* peer = component.getPeer();
    return peer == nullptr || !peer->isMinimised();
}

inline juce::MouseEvent DefaultMouseEvent(juce::Component& component)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    // The event refers to the component as both its target and its origin, so the component must
    // outlive it.
    return juce::MouseEvent(source, {}, {}, juce::MouseInputSource::defaultPressure,
                            juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
                            juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY,
                            &component, &component, juce::Time(), {}, juce::Time(), 0, false);
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI::SmartComponentInternal

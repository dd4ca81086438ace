/*
 * Supplies the debug tool tests with made-up mouse events, modifier constants and a small widget
 * tree, so that clicks and drags can be played without a real pointer. JUCE must be initialised
 * before either the events or the tree are used.
 */
#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace KeystrandTest
{

/** A mouse event on `component` at `position`, pressed at `downAt`, with `mods`. */
inline juce::MouseEvent DebugMouse(juce::Component& component, juce::ModifierKeys mods,
                                   juce::Point<float> position = {}, juce::Point<float> downAt = {})
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    // One click, counted as dragged only if the position differs from where the button went down;
    // with both defaults it is a plain click at the origin.
    return juce::MouseEvent(source, position, mods, juce::MouseInputSource::defaultPressure,
                            juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
                            juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, &component,
                            &component, juce::Time(), downAt, juce::Time(), 1, position != downAt);
}

inline const juce::ModifierKeys kAlt { juce::ModifierKeys::altModifier };
inline const juce::ModifierKeys kShift { juce::ModifierKeys::shiftModifier };

/** A parent widget with two children a (10, 10, 20, 20) and b (40, 10, 20, 20). */
struct DebugTree
{
    DebugTree()
    {
        mParent.setSize(200, 100);
        mA.setBounds(10, 10, 20, 20);
        mB.setBounds(40, 10, 20, 20);
        mParent.addAndMakeVisible(mA);
        mParent.addAndMakeVisible(mB);
    }

    // Declared first, so the children are destroyed before their parent.
    Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent mParent { "parent" };
    Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent mA { "a" };
    Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent mB { "b" };
};

} // namespace KeystrandTest

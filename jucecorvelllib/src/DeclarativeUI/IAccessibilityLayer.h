#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

class SmartComponent;

/** The keyboard-navigation layer a component belongs to, as Tab and shortcut keys see it.
    The UI actions' layer code implements it. */
class IAccessibilityLayer
{
public:
    virtual ~IAccessibilityLayer() = default;
    /** The member after (or before) the layer's current one, which it becomes; null at the end. */
    virtual SmartComponent* StepMember(bool forwards) = 0;
    /** Makes `member` the layer's current member. */
    virtual void SetCurrentMember(SmartComponent* member) = 0;
    /** The component the key press (in the layer's text form) is a shortcut of, or null. */
    virtual SmartComponent* FindShortcut(const juce::KeyPress& key) = 0;
    /** The first focusable component of the manager's current layer, or null. */
    virtual SmartComponent* GetFirstFocusableOfCurrentLayer() = 0;
};

} // namespace Corvell::JuceCorvellLib::DeclarativeUI

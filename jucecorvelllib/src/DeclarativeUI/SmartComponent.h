#pragma once

#include "jucecorvelllib/src/DeclarativeUI/Signals.h"
#include "jucecorvelllib/src/DeclarativeUI/Slots.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** The base of every editor component built from the GUI XML: a toolkit component with a
    registry of named signals and one of named slots.

    This is the least the registries, connections and lookups need; drawing, attributes and
    listeners come with the component base proper.
*/
class SmartComponent : public juce::Component, public Signals, public Slots
{
public:
    SmartComponent() = default;
    explicit SmartComponent(const juce::String& name) : juce::Component(name) {}

    // Slots of derived classes capture `this`: no connection may call them once destruction began.
    ~SmartComponent() override { EndSlotLifetime(); }
};

/** What the builder's UI actions and every component observer implement. */
class ISmartComponentListener
{
public:
    virtual ~ISmartComponentListener() = default;
};

} // namespace Corvell::JuceCorvellLib::DeclarativeUI

#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** A component whose whole appearance is painted over its children ("smartcomponentover"). */
class SmartComponentOver : public SmartComponent
{
public:
    using SmartComponent::SmartComponent;

    void PaintComponent(juce::Graphics& g) override;
    void PaintOverlay(juce::Graphics& g) override;
};

} // namespace Corvell::JuceCorvellLib::DeclarativeUI

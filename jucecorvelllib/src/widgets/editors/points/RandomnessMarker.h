#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <cstdint>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** A passive overlay centred on a point that shows how far the point's position is
    randomised: translucent cones fading outwards, above and below for the vertical range,
    left and right for the horizontal one. Its owner sizes it and writes its members; it
    ignores the mouse. Message thread only. */
class RandomnessMarker : public DeclarativeUI::SmartComponent
{
public:
    RandomnessMarker(std::string name, int index, juce::Point<int> centre);

    void PaintComponent(juce::Graphics& g) override;
    /** The owner places and sizes the marker; nothing inside moves with it. */
    void UpdateChildrenBounds() override {}

    std::int32_t mIndex;
    bool mHighlighted = false;
    juce::Colour mColour { 0xFFFFFFFFu };
    /** Diameter in pixels of the point; the cones start at its edge. */
    float mPointSize = 0.0f;
    /** Random ranges as fractions of the marker's width and height. */
    float mRandomX = 0.0f;
    float mRandomY = 0.0f;
};

} // namespace Corvell::JuceCorvellLib

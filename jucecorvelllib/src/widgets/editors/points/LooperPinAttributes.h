#pragma once

#include <juce_graphics/juce_graphics.h>

#include "jucecorvelllib/src/Utils/BasicShared.h"

#include <span>
#include <string_view>

namespace Corvell::JuceCorvellLib
{

class LooperPin;

/** The look and the rules of an editor's two loop pins (LooperPin), shared by the editors
    that loop: the pins' side as a fraction of the editor height, their colour, the loop
    region's colour, whether the loop may be empty and whether it may end on the last point. */
struct LooperPinAttributes
{
    float mPinSize = 0.07f;
    juce::Colour mPinColour { 0xFFFFFFFFu };
    juce::Colour mLoopColour { 0xFFFF0000u };
    bool mSupportEmptyLoop = false;
    bool mLoopOnLastPoint = false;
    /** Pixels. */
    float mPinLineSize = 1.77f;

    /** Reads the pin attributes of an editor's element (each one from the element, else its
        predefined style); an absent attribute keeps the field. */
    void ReadLooperPinAttributes(const XmlNode& element, const XmlNode* style, const BasicShared& shared);

    /** Paints the loop between the pins: the region in the loop colour from the pins' middle
        down `height` pixels, a line at each end and a triangle at each pin pointing inwards.
        `top` is where the pins' markers start; the region starts half a pin lower. */
    void DrawLoop(const LooperPin& startPin, const LooperPin& endPin, juce::Graphics& g, int height, int top) const;
};

/** The rows of the pin attributes, in the record's order. */
struct LooperPinFloatAttribute
{
    std::string_view mName;
    float LooperPinAttributes::*mField;
    float mMinimum;
    float mMaximum;
};
struct LooperPinBoolAttribute
{
    std::string_view mName;
    bool LooperPinAttributes::*mField;
};
struct LooperPinColourAttribute
{
    std::string_view mName;
    juce::Colour LooperPinAttributes::*mField;
};

namespace LooperPinNames
{
std::span<const LooperPinFloatAttribute> FloatAttributes();
std::span<const LooperPinBoolAttribute> BoolAttributes();
std::span<const LooperPinColourAttribute> ColourAttributes();
} // namespace LooperPinNames

} // namespace Corvell::JuceCorvellLib

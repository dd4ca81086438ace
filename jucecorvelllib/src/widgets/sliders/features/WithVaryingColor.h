#pragma once

#include "jucecorvelllib/src/widgets/sliders/SliderFeature.h"

#include <cstdint>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** A background colour that follows the main value. With any of "positive-color",
    "neutral-color" and "negative-color" visible, the colour runs from neutral at the middle
    to positive (top) or negative (bottom) at the ends; otherwise only the background's alpha
    varies, from "min-alpha" at "alpha-origin" to "max-alpha" at the farther end.
    Message thread only. */
class WithVaryingColor : public SliderFeature
{
public:
    /** Reads the alphas and colours; an alpha outside its range throws CException. */
    void InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                     const DeclarativeUI::ParametersAttributes& parameters);
    /** Adds its attribute entries to a composition's table. */
    static void DescribeAttributes(DeclarativeUI::AttributesTable& table);

    /** Recolours the background after a change of the main parameter. */
    void OnParamValueChanged(std::int32_t paramId);
    /** The background colour for main value `value`, as shown, over `current`. */
    juce::Colour ColourFor(float value, juce::Colour current) const;

    float mAlphaOrigin = 0.5f;
    float mMinAlpha = 0.5f;
    float mMaxAlpha = 1.0f;
    /** The larger distance from the origin to an end of the alpha range. */
    float mRange = 1.0f;
    juce::Colour mPositiveColour {0x00FFFFFF};
    juce::Colour mNeutralColour {0x00FFFFFF};
    juce::Colour mNegativeColour {0x00FFFFFF};
};

} // namespace Corvell::JuceCorvellLib

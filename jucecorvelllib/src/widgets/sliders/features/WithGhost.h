#pragma once

#include "jucecorvelllib/src/widgets/sliders/SliderFeature.h"

#include <cstdint>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** The span between the current value and the ghost value that the parameter side pushes to
    the slider, in "ghost-color"; nothing while there is no ghost value (negative). A ghost
    value repaints the slider. Message thread only. */
class WithGhost : public SliderFeature
{
public:
    /** Adds its attribute entries to a composition's table. */
    static void DescribeAttributes(DeclarativeUI::AttributesTable& table);
    /** Reads "ghost-color". */
    void InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                     const DeclarativeUI::ParametersAttributes& parameters);
    void Paint(juce::Graphics& g);

    /** A ghost value repaints the slider (the compositions read this). */
    static constexpr bool kRepaintsOnGhostValue = true;

    juce::Colour mGhostColour { 0x3FFFFFFF };
};

} // namespace Corvell::JuceCorvellLib

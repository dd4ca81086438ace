#pragma once

#include "jucecorvelllib/src/widgets/sliders/SliderFeature.h"

#include <cstdint>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** Marks the slider while its main parameter stands exactly at its default: covered in
    "hidding-color" (not while a button is held on it or a child has the focus), or, with
    "hide-component-mode", made fully transparent.
    Message thread only. */
class WithHideOnDefaultValue : public SliderFeature
{
public:
    /** Reads "hidding-color" and "hide-component-mode". */
    void InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                     const DeclarativeUI::ParametersAttributes& parameters);
    /** Adds its attribute entries to a composition's table. */
    static void DescribeAttributes(DeclarativeUI::AttributesTable& table);

    /** In hide-component-mode: alpha 0 at the default, 1 elsewhere; repaints on a change. */
    void OnParamValueChanged();
    /** The cover, outside hide-component-mode. */
    void Paint(juce::Graphics& g);

    /** The main value, as shown, is the parameter's default. */
    bool IsAtDefault() const;

    juce::Colour mHiddingColour {0xFF555555};
    bool mHideComponentMode = false;
};

} // namespace Corvell::JuceCorvellLib

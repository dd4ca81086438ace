#pragma once

#include "jucecorvelllib/src/widgets/sliders/SliderFeature.h"

#include <cstdint>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** A double click resets the addressed parameter to the slider's own value
    ("custom-reset-value") instead of its default; ctrl, a parameter that may not be reset or
    the slot "UseCustomReset" 0 leave the double click to the view.
    Message thread only. */
class WithCustomResetValue : public SliderFeature
{
public:
    /** Reads "custom-reset-value" and registers its slot. */
    void InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                     const DeclarativeUI::ParametersAttributes& parameters);
    /** Adds "custom-reset-value" (in place of the slider's own entry of that name). */
    static void DescribeAttributes(DeclarativeUI::AttributesTable& table);

    /** Consumes a double click it resets; every other event goes on. */
    bool OnMouseEvent(int kind, const juce::MouseEvent& event, int& paramRef);

    float mResetValue = 0.5f;
    bool mUseCustomReset = true;
};

} // namespace Corvell::JuceCorvellLib

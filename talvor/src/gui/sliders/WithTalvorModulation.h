#pragma once

#include "jucecorvelllib/src/widgets/sliders/features/WithModulationDisplay.h"

#include <string>

namespace Corvell::JuceCorvellLib::Talvor
{

/** The product's modulation display: the modulation display with a second look for while the
    modulation mode is on. "bg-color-on-mod-on" and "text-color-on-mod-on" colour the slider
    then ("bg-color" and "text-color" otherwise), and on the knob views
    "show-span-outline-on-mod-on" outlines the spans they draw. Every ShowModulation call
    applies the look of its argument, also when the mode does not change; colours the node
    does not give are transparent, and the look sets them as the slider's own.
    @code
    <softknob type="talvrmodulation" param="1" bg-color="ff202020" bg-color-on-mod-on="ff402010">
      <multiple_params param="4" title="mod-amount"/>
    </softknob>
    @endcode
    Message thread only. */
class WithTalvorModulation : public WithModulationDisplay
{
public:
    /** The modulation display's reader, then the look's attributes. Bad values throw CException. */
    void InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                     const DeclarativeUI::ParametersAttributes& parameters);
    /** It adds no entries, not even those of the modulation display. */
    static void DescribeAttributes(DeclarativeUI::AttributesTable& table);

    /** The modulation display's switch, then the look of `on`. */
    void ShowModulation(bool on) override;

    bool mSpanOutlineOn = false;
    bool mSpanOutlineOff = false;
    juce::Colour mBackgroundOn {0x00000000};
    juce::Colour mBackgroundOff {0x00000000};
    juce::Colour mTextOn {0x00000000};
    juce::Colour mTextOff {0x00000000};
};

} // namespace Corvell::JuceCorvellLib::Talvor

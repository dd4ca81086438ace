/*
 * Gives a slider two looks and switches between them with the modulation mode. InitFromXML fills
 * an on and an off value for each property, and ShowModulation later copies one side onto the
 * slider, so reading must come before the first switch for the node's values to show.
 */
#include "talvor/src/gui/sliders/WithTalvorModulation.h"

#include "jucecorvelllib/src/widgets/sliders/views/SliderViewAttributes.h"
#include "jucecorvelllib/src/widgets/sliders/views/SoftKnob.h"

namespace Corvell::JuceCorvellLib::Talvor
{

void WithTalvorModulation::InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                                       const DeclarativeUI::ParametersAttributes& parameters)
{
    // Views that are not a SoftKnob give null here and skip the outline; the colours apply to
    // every view.
    SoftKnob* knob = dynamic_cast<SoftKnob*>(&GetSlider());
    if (knob != nullptr)
        mSpanOutlineOn = mSpanOutlineOff = knob->mShowSpanOutline;
    const SliderViewAttributes read(node, shared, title);
    WithModulationDisplay::InitFromXML(node, title, shared, parameters);

    if (knob != nullptr)
        read.Flag("show-span-outline-on-mod-on", mSpanOutlineOn);
    read.Colour("bg-color", mBackgroundOff);
    // The off colour is the default for the on colour: a node with only bg-color ff202020 gets it
    // in both modes.
    mBackgroundOn = mBackgroundOff;
    read.Colour("bg-color-on-mod-on", mBackgroundOn);
    read.Colour("text-color", mTextOff);
    mTextOn = mTextOff;
    read.Colour("text-color-on-mod-on", mTextOn);
}

void WithTalvorModulation::DescribeAttributes(DeclarativeUI::AttributesTable& table)
{
    (void) table;
}

void WithTalvorModulation::ShowModulation(bool on)
{
    // The base switch runs first, so the look has the last word on the colours.
    WithModulationDisplay::ShowModulation(on);
    ISlider& slider = GetSlider();
    if (auto* knob = dynamic_cast<SoftKnob*>(&slider))
    {
        knob->mShowSpanOutline = on ? mSpanOutlineOn : mSpanOutlineOff;
        knob->repaint();
    }
    // Colours the node does not give are 0: the look owns both colours while it is applied.
    slider.SetBackgroundColour(on ? mBackgroundOn : mBackgroundOff);
    slider.SetTextColour(on ? mTextOn : mTextOff);
}

} // namespace Corvell::JuceCorvellLib::Talvor

#include "talvor/src/gui/sliders/WithTalvorModulation.h"

#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/sliders/views/SliderViewAttributes.h"
#include "jucecorvelllib/src/widgets/sliders/views/SoftKnob.h"

namespace Corvell::JuceCorvellLib::Talvor
{

void WithTalvorModulation::InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                                       const DeclarativeUI::ParametersAttributes& parameters)
{
    SoftKnob* knob = dynamic_cast<SoftKnob*>(&GetSlider());
    if (knob != nullptr)
        mSpanOutlineOn = mSpanOutlineOff = knob->mShowSpanOutline;
    const SliderViewAttributes read(node, shared, title);
    const auto given = [&read](const char* name) {
        return FindAttributeNode(name, &read.GetNode(), read.GetStyle()) != nullptr;
    };
    // Known before the modulation display's set-up switches the mode: a slider whose node
    // gives no colour of the look keeps the colours it has or inherits.
    mHasBackgroundLook = given("bg-color") || given("bg-color-on-mod-on");
    mHasTextLook = given("text-color") || given("text-color-on-mod-on");

    WithModulationDisplay::InitFromXML(node, title, shared, parameters);

    if (knob != nullptr)
        read.Flag("show-span-outline-on-mod-on", mSpanOutlineOn);
    read.Colour("bg-color", mBackgroundOff);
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

void WithTalvorModulation::SetModulationMode(bool on)
{
    WithModulationDisplay::SetModulationMode(on);
    ISlider& slider = GetSlider();
    if (auto* knob = dynamic_cast<SoftKnob*>(&slider))
    {
        knob->mShowSpanOutline = on ? mSpanOutlineOn : mSpanOutlineOff;
        knob->repaint();
    }
    if (mHasBackgroundLook)
        slider.SetBackgroundColour(on ? mBackgroundOn : mBackgroundOff);
    if (mHasTextLook)
        slider.SetTextColour(on ? mTextOn : mTextOff);
}

} // namespace Corvell::JuceCorvellLib::Talvor

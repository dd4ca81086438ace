#include "jucecorvelllib/src/widgets/sliders/features/WithModulationDisplay.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/SlotGuard.h"
#include "jucecorvelllib/src/widgets/sliders/views/SliderViewAttributes.h"

namespace Corvell::JuceCorvellLib
{

using DeclarativeUI::GuardSlot;

namespace
{
constexpr const char* kSource = "jucecorvelllib/src/widgets/sliders/features/WithModulationDisplay";
// The amount value of no modulation.
constexpr float kNoAmount = 0.5f;
} // namespace

void WithModulationDisplay::InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                                        const DeclarativeUI::ParametersAttributes& parameters)
{
    WithFeedback::InitFromXML(node, title, shared, parameters);
    mModAmountParamIdx = FindTitle(parameters, "mod-amount");
    if (mModAmountParamIdx == -1)
        throw CException("(" + title + ") : WithModulationDisplay requires a multiple-param with title \"mod-amount\" ",
                         kSource, __LINE__);
    mModActivatedParamIdx = FindTitle(parameters, "mod-activated");
    const SliderViewAttributes read(node, shared, title);
    read.Colour("mod-color", mModColour);
    read.Colour("mod-hover-color", mModHoverColour);

    ISlider& slider = GetSlider();
    slider.RegisterSignal<void(int)>("HasModulation", &mHasModulationSignal);
    using Text = void(const std::string&);
    slider.RegisterSlot<Text>("SetModColor", GuardSlot<const std::string&>("SetModColor", title, [this](const std::string& text) {
                                  SetColourFromSlot(mModColour, text);
                              }));
    slider.RegisterSlot<Text>("SetModHoverColor",
                              GuardSlot<const std::string&>("SetModHoverColor", title, [this](const std::string& text) {
                                  SetColourFromSlot(mModHoverColour, text);
                              }));
    slider.RegisterSlot<void()>("SetAmountUnipolar", std::function<void()>([this] { SetAmountBipolar(false); }));
    slider.RegisterSlot<void()>("SetAmountBipolar", std::function<void()>([this] { SetAmountBipolar(true); }));
    slider.RegisterSlot<void(int)>("SetAmountPolarity",
                                   std::function<void(int)>([this](int polarity) { SetAmountBipolar(polarity != 0); }));
    slider.RegisterSlot<void(int)>("ShowHideModulation",
                                   std::function<void(int)>([this](int show) { SetModulationShown(show != 0); }));
}

void WithModulationDisplay::DescribeAttributes(DeclarativeUI::AttributesTable& table)
{
    WithFeedback::DescribeAttributes(table);
}

float WithModulationDisplay::GetAmountValue() const
{
    const ISlider& slider = GetSlider();
    return slider.GetShownValueOf(slider.GetParamIdFromIdx(mModAmountParamIdx));
}

void WithModulationDisplay::SetColourFromSlot(juce::Colour& field, const std::string& text)
{
    const juce::Colour colour = ParseSlotColour(text);
    if (colour == field)
        return;
    field = colour;
    if (mModulationShown && GetAmountValue() != kNoAmount)
        GetSlider().repaint();
}

void WithModulationDisplay::SetAmountBipolar(bool bipolar)
{
    if (bipolar == mAmountBipolar)
        return;
    mAmountBipolar = bipolar;
    if (mModulationShown && GetAmountValue() != kNoAmount)
        GetSlider().repaint();
}

int WithModulationDisplay::WantedPaintMode() const
{
    return mModulationShown ? 2 : WithFeedback::WantedPaintMode();
}

void WithModulationDisplay::SetModulationShown(bool shown)
{
    if (shown == mModulationShown)
        return;
    mModulationShown = shown;
    ISlider& slider = GetSlider();
    const float amount = GetAmountValue();
    mHasModulationSignal(shown && amount != kNoAmount ? 1 : 0);
    slider.mPaintMode = WantedPaintMode();
    const float rest = slider.IsBipolar() ? 0.5f : 0.0f;
    if (amount != kNoAmount || slider.GetShownValueOf(slider.GetShownParamId()) != rest)
        slider.repaint();
}

} // namespace Corvell::JuceCorvellLib

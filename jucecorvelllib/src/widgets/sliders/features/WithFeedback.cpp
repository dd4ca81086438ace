#include "jucecorvelllib/src/widgets/sliders/features/WithFeedback.h"

#include "jucecorvelllib/src/DeclarativeUI/SlotGuard.h"
#include "jucecorvelllib/src/widgets/sliders/views/SliderViewAttributes.h"

#include <cctype>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace Corvell::JuceCorvellLib
{

using DeclarativeUI::GuardSlot;

void WithFeedback::InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                               const DeclarativeUI::ParametersAttributes& parameters)
{
    mFeedbackParamIdx = FindTitle(parameters, "feedback");
    mAssignedParamIdx = FindTitle(parameters, "assigned");
    const SliderViewAttributes read(node, shared, title);
    read.Colour("feedback-color", mFeedbackColour);
    read.Flag("feedback-hide-main-param", mFeedbackHideMainParam);

    ISlider& slider = GetSlider();
    slider.RegisterSlot<void(int)>("ShowHideFeedback", std::function<void(int)>([this](int show) {
                                       SetFeedbackShown(show > 0);
                                       GetSlider().repaint();
                                   }));
    slider.RegisterSlot<void(int)>("HideShowFeedback", std::function<void(int)>([this](int hide) {
                                       SetFeedbackShown(hide <= 0);
                                       GetSlider().repaint();
                                   }));
    slider.RegisterSlot<void(const std::string&)>(
        "SetFeedbackColor", GuardSlot<const std::string&>("SetFeedbackColor", title, [this](const std::string& text) {
            const juce::Colour colour = ParseSlotColour(text);
            if (colour == mFeedbackColour)
                return;
            mFeedbackColour = colour;
            GetSlider().repaint();
        }));
}

void WithFeedback::DescribeAttributes(DeclarativeUI::AttributesTable& table)
{
    (void) table;
}

int WithFeedback::WantedPaintMode() const
{
    return mFeedbackShown && mFeedbackHideMainParam ? 2 : 0;
}

void WithFeedback::SetFeedbackShown(bool shown)
{
    if (shown == mFeedbackShown)
        return;
    mFeedbackShown = shown;
    ISlider& slider = GetSlider();
    slider.mPaintMode = WantedPaintMode();
    slider.repaint();
}

} // namespace Corvell::JuceCorvellLib

#include "jucecorvelllib/src/widgets/sliders/features/WithNotifyOnMouseUp.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/IParameterController.h"

namespace Corvell::JuceCorvellLib
{

using DeclarativeUI::IParameterController;

namespace
{
constexpr const char* kSource = "jucecorvelllib/src/widgets/sliders/features/WithNotifyOnMouseUp";
} // namespace

void WithNotifyOnMouseUp::InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                                      const DeclarativeUI::ParametersAttributes& parameters)
{
    (void) node;
    (void) shared;
    mSecondaryParamIdx = FindTitle(parameters, "secondary");
    if (mSecondaryParamIdx == -1)
        throw CException("(" + title + ") WithNotifyOnMouseUp requires a multiple-param with title \"secondary\" ",
                         kSource, __LINE__);
}

bool WithNotifyOnMouseUp::OnMouseEvent(int kind, const juce::MouseEvent&, int& paramRef)
{
    if (kind != ISlider::kMouseRelease && kind != ISlider::kMouseDoubleClick)
        return false;
    ISlider& slider = GetSlider();
    const std::int32_t secondary = slider.GetParamIdFromIdx(mSecondaryParamIdx);
    IParameterController& edited = slider.GetParameterController(paramRef);
    // SetParamValue takes the value as shown, so the mirror makes the raw value arrive.
    const float raw = kind == ISlider::kMouseRelease ? edited.GetValue() : slider.GetParamDefaultValue(paramRef);
    slider.SetParamValue(slider.mReverse ? 1.0f - raw : raw, secondary, true, false);
    if (kind == ISlider::kMouseDoubleClick)
        return false;
    // Through the slider, so that the next press does not close the same gesture again.
    slider.EndParamChange();
    return true;
}

} // namespace Corvell::JuceCorvellLib

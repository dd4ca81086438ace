/*
 * Copies the edited value to a second parameter when the press ends, instead of during the drag.
 * OnMouseEvent notes the press in mPressed and hands the release to Release, which
 * FinishPendingPress also calls if the press is still open.
 */
#include "jucecorvelllib/src/widgets/sliders/features/WithNotifyOnMouseUp.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/IParameterController.h"

namespace Corvell::JuceCorvellLib
{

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
    if (kind == ISlider::kMousePress)
        mPressed = true;
    if (kind == ISlider::kMouseRelease)
    {
        Release(paramRef);
        // Consumed because Release has already ended the gesture.
        return true;
    }
    if (kind == ISlider::kMouseDoubleClick)
    {
        ISlider& slider = GetSlider();
        // The default is that of the edited parameter, not the secondary one's own.
        const float raw = slider.GetParamDefaultValue(paramRef);
        // SetParamValue takes the value as shown, so the mirror makes the raw value arrive.
        slider.SetParamValue(slider.mReverse ? 1.0f - raw : raw, slider.GetParamIdFromIdx(mSecondaryParamIdx), true,
                             false);
    }
    return false;
}

void WithNotifyOnMouseUp::FinishPendingPress()
{
    if (mPressed)
        Release(GetSlider().GetCurrentParamId());
}

void WithNotifyOnMouseUp::Release(std::int32_t paramId)
{
    // Cleared before the writes, so that a FinishPendingPress reached during them cannot release a
    // second time.
    mPressed = false;
    ISlider& slider = GetSlider();
    const float raw = slider.GetParameterController(paramId).GetValue();
    // On a reversed slider a raw 0.3 is passed as 0.7, which SetParamValue mirrors back to 0.3.
    // The copy precedes EndParamChange, so it is made before the gesture closes.
    slider.SetParamValue(slider.mReverse ? 1.0f - raw : raw, slider.GetParamIdFromIdx(mSecondaryParamIdx), true,
                         false);
    // Through the slider, so that the next press does not close the same gesture again.
    slider.EndParamChange();
}

} // namespace Corvell::JuceCorvellLib

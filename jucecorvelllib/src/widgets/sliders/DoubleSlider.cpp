/*
 * Implements a slider that works on one of two bound parameters according to how it was pressed.
 * Creation reads the settings, builds the view, gives it its picture, binds the parameters and
 * only then checks the offset rule. While a pointer button is down, the current parameter is
 * shared state: the press handlers pick it before handing the event to the base slider, and the
 * release puts the first one back. The base class therefore drags, paints and notifies without
 * knowing that there are two.
 */
#include "jucecorvelllib/src/widgets/sliders/DoubleSlider.h"

#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr const char* kSource = "jucecorvelllib/src/widgets/DoubleSlider";
constexpr const char* kOffsetError = "The slider attribute discrete-value-offset can be used only for discrete parameters.";
}

std::unique_ptr<DoubleSlider> DoubleSlider::Create(const XmlNode& element, const std::string& title,
                                                   MidiConfigManager* midi, DeclarativeUI::SShared& shared)
{
    const Reading reading = ReadElement(element, title, shared);
    const Settings& settings = reading.mSettings;
    auto slider = std::make_unique<DoubleSlider>(title, settings, reading.mParameters.mGenerator, reading.mParameters.mId);
    // The picture has to be registered before FitSizeToImage, which takes the view's size from it
    // by the name "image".
    slider->RegisterImage(settings, title, "double slider", kSource);
    slider->FitSizeToImage("image");
    slider->BindFromXml(element, title, reading.mParameters, midi, shared);
    // A press selects the second parameter; refusing here keeps the error out of the press.
    if (slider->mDiscreteValueOffset != 0)
        for (const BoundParameter& parameter : slider->GetBoundParameters())
            if (parameter.mController != nullptr && !parameter.mController->IsStepped())
                throw CException(kOffsetError, kSource, __LINE__);
    return slider;
}

void DoubleSlider::SelectParam(std::int32_t index)
{
    // With one parameter bound the second press works on the first.
    const auto count = static_cast<std::int32_t>(GetBoundParameters().size());
    // The inner max keeps the upper bound at 0 when nothing is bound, since std::clamp needs a low
    // bound no greater than the high one. With one parameter, index 1 becomes 0; with two it stays
    // 1.
    SelectParamIdx(std::clamp(index, 0, std::max(count - 1, 0)));
    const DeclarativeUI::IParameterController& controller = GetParameterController(-1);
    if (controller.IsStepped())
        mNbDiscreteValues = controller.GetNbDiscreteValues();
    else
    {
        // Only a parameter rebound after creation gets here; a press must not throw.
        if (mDiscreteValueOffset != 0)
            CLog::Log("gui", kLogError, getName().toStdString(), ": ", kOffsetError);
        mNbDiscreteValues = -1;
    }
}

void DoubleSlider::SelectForPress(const juce::MouseEvent& event)
{
    const bool right = event.mods.isRightButtonDown();
    if (right)
    {
        // A right press is reported to the parameter that is current before the switch, whereas
        // Shift switches first and reports to the newly selected one.
        GetParameterController(-1).NotifyMouseDown(true, false);
        SelectParam(1);
    }
    if (event.mods.isShiftDown())
    {
        SelectParam(1);
        GetParameterController(-1).NotifyMouseDown(right, false);
    }
}

void DoubleSlider::mouseDown(const juce::MouseEvent& event)
{
    SelectForPress(event);
    Slider::mouseDown(event);
}

void DoubleSlider::mouseUp(const juce::MouseEvent& event)
{
    SelectForPress(event);
    Slider::mouseUp(event);
    // Must follow the base handler, which would otherwise finish the press with the first
    // parameter current instead of the one that was dragged.
    SelectParam(0);
}

void DoubleSlider::mouseDoubleClick(const juce::MouseEvent&)
{
    ResetAllParamsToDefault(true);
    UpdateViewFromModel(-1);
}

void DoubleSlider::PaintComponent(juce::Graphics& g)
{
    Slider::PaintComponent(g);
}

float DoubleSlider::GetDragSensitivity(const juce::MouseEvent& event)
{
    if (event.mods.isCtrlDown())
        return Slider::GetDragSensitivity(event);
    // Without Ctrl the drag speed is this fixed constant, whatever the base slider would have
    // answered.
    mFineDragActive = false;
    return kDefaultSensitivity;
}

} // namespace Corvell::JuceCorvellLib

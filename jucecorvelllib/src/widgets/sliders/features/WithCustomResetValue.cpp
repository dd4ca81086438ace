/*
 * Handles a double click by writing a configured value through the slider, provided that the slot
 * has not switched this off, Ctrl is up and the parameter's controller permits a reset.
 */
#include "jucecorvelllib/src/widgets/sliders/features/WithCustomResetValue.h"

#include "jucecorvelllib/src/widgets/sliders/views/SliderViewAttributes.h"

namespace Corvell::JuceCorvellLib
{

void WithCustomResetValue::InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                                       const DeclarativeUI::ParametersAttributes&)
{
    SliderViewAttributes(node, shared, title).Number("custom-reset-value", mResetValue);
    // A positive argument enables the custom reset; 0 or a negative one disables it.
    GetSlider().RegisterSlot<void(int)>("UseCustomReset",
                                        std::function<void(int)>([this](int use) { mUseCustomReset = use > 0; }));
}

void WithCustomResetValue::DescribeAttributes(DeclarativeUI::AttributesTable& table)
{
    // The default given here matches the initial value of mResetValue, and the two should change
    // together.
    table.AddMember<&WithCustomResetValue::mResetValue>("custom-reset-value", DeclarativeUI::AttributeValue(0.5f));
}

bool WithCustomResetValue::OnMouseEvent(int kind, const juce::MouseEvent& event, int& paramRef)
{
    if (kind != ISlider::kMouseDoubleClick || !mUseCustomReset || event.mods.isCtrlDown())
        return false;
    ISlider& slider = GetSlider();
    // The controller is asked only once the event qualifies.
    if (!slider.GetParameterController(paramRef).CanReset())
        return false;
    slider.SetParamValue(mResetValue, paramRef, true, false);
    return true;
}

} // namespace Corvell::JuceCorvellLib

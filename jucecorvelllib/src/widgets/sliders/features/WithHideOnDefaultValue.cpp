/*
 * Hides a slider while its main parameter is at the default, in one of two ways. In component mode
 * a parameter change switches the alpha of the whole slider; otherwise Paint covers it with a
 * colour, and so must run after whatever it is to cover.
 */
#include "jucecorvelllib/src/widgets/sliders/features/WithHideOnDefaultValue.h"

#include "jucecorvelllib/src/widgets/sliders/views/SliderViewAttributes.h"

namespace Corvell::JuceCorvellLib
{

void WithHideOnDefaultValue::InitFromXML(const XmlNode& node, const std::string& title,
                                         DeclarativeUI::SShared& shared, const DeclarativeUI::ParametersAttributes&)
{
    const SliderViewAttributes read(node, shared, title);
    read.Colour("hidding-color", mHiddingColour);
    read.Flag("hide-component-mode", mHideComponentMode);
}

void WithHideOnDefaultValue::DescribeAttributes(DeclarativeUI::AttributesTable& table)
{
    table.AddMember<&WithHideOnDefaultValue::mHiddingColour>(
        "hidding-color", DeclarativeUI::AttributeValue(juce::Colour(0xFF555555)));
}

bool WithHideOnDefaultValue::IsAtDefault() const
{
    const ISlider& slider = GetSlider();
    const std::int32_t mainId = slider.GetMainParamId();
    // The comparison is exact, so a value that is only close to the default stays visible.
    return slider.GetShownValueOf(mainId) == slider.GetParamDefaultValue(mainId);
}

void WithHideOnDefaultValue::OnParamValueChanged()
{
    if (!mHideComponentMode)
        return;
    ISlider& slider = GetSlider();
    const float alpha = IsAtDefault() ? 0.0f : 1.0f;
    // Alphas of 0 and 1 survive JUCE's 8-bit storage exactly, so this comparison is reliable.
    if (slider.getAlpha() == alpha)
        return;
    slider.setAlpha(alpha);
    slider.repaint();
}

void WithHideOnDefaultValue::Paint(juce::Graphics& g)
{
    if (mHideComponentMode)
        return;
    ISlider& slider = GetSlider();
    // The cover stays off while the slider is pressed or a child holds the keyboard focus. With no
    // focused component the pointer is null and isParentOf returns false.
    const bool childFocused = slider.isParentOf(juce::Component::getCurrentlyFocusedComponent());
    if (!IsAtDefault() || slider.isMouseButtonDown() || childFocused)
        return;
    const ADrawable& drawable = slider.GetCurrentDrawable();
    float inset = 0.0f;
    if (drawable.GetBorder() && drawable.GetBorderStyle() != 0)
    {
        const float thickness = drawable.GetBorderPart().GetThickness();
        // The cover is inset so that the border stays visible: thickness 0.05 insets by 0.1, and 0
        // not at all.
        inset = thickness > 0.0f ? std::max(thickness, 0.1f) : 0.0f;
    }
    const juce::Rectangle<float> area = slider.getLocalBounds().toFloat().reduced(inset);
    const float corners = drawable.GetRoundedCornersSize();
    g.setColour(mHiddingColour);
    if (corners > 0.0f)
        g.fillRoundedRectangle(area, corners);
    else
        g.fillRect(area);
}

} // namespace Corvell::JuceCorvellLib

/*
 * Draws the bound value as a single quadratic curve inside a centred square. Reading the XML fixes
 * the direction, margin and stroke; a paint then rebuilds the curve from the current size and
 * value through GetCurvePath, so no path is cached. The drag cursor follows the enabled state: it
 * is set when the children have loaded and again when enablement changes.
 */
#include "jucecorvelllib/src/widgets/sliders/views/CurveSlopeSlider.h"

#include "jucecorvelllib/src/widgets/sliders/views/SliderViewAttributes.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib
{

using DeclarativeUI::AttributesTable;

CurveSlopeSlider::CurveSlopeSlider(const std::string& title, const ISliderAttribute& attributes,
                                   DeclarativeUI::IParameterControllerGenerator* generator,
                                   const std::vector<std::int32_t>& paramIds)
    : ISlider(title, attributes, generator, paramIds)
{
}

void CurveSlopeSlider::InitFromXML(const XmlNode& node, DeclarativeUI::SShared& shared)
{
    SliderViewAttributes read(node, shared, getName().toStdString());
    read.Flag("rising", mRising);
    read.Number("margin", mMargin);
    read.Number("curve-size", mCurveSize);
    // Must come after "rising" is read. With the two flags equal, GetCurvePath takes the value as
    // it comes; if they differed it would bend by 1 - value.
    mReverse = mRising;
}

const AttributesTable& CurveSlopeSlider::GetAttributesTable() const
{
    // Built on the first call and then shared by all instances. Naming ISlider explicitly matters:
    // a virtual call would re-enter this override while the static is still being initialised.
    static const AttributesTable table = [this] {
        AttributesTable t = ISlider::GetAttributesTable();
        t.SetName(std::string(kViewName));
        t.AddField<&CurveSlopeSlider::mCurveSize>("curve-size", 4.0f);
        t.AddField<&CurveSlopeSlider::mMargin>("margin", 6.0f);
        t.AddField<&CurveSlopeSlider::mRising>("rising", true);
        return t;
    }();
    return table;
}

void CurveSlopeSlider::enablementChanged()
{
    SetDragCursor(*this, IsEffectivelyEnabled());
    SmartComponent::enablementChanged();
}

void CurveSlopeSlider::UpdateAfterChildrenLoading()
{
    SetDragCursor(*this, IsEffectivelyEnabled());
    // Other views scale their marks by this height; a 0 here reads as scale 1.
    mReferenceHeight = getHeight();
}

juce::Path CurveSlopeSlider::GetCurvePath() const
{
    const float scale = GetGuiScale();
    const auto width = static_cast<float>(getWidth());
    const auto height = static_cast<float>(getHeight());
    // For a view of 100 by 60 at scale 1 with margin 6, the side e is 48 and the square starts at
    // f = 26, g = 6.
    const float e = std::min(width, height) - 2.0f * scale * mMargin;
    const float f = (width - e) * 0.5f;
    const float g = (height - e) * 0.5f;
    // Without a bound parameter the curve is the straight diagonal.
    const float v = GetBoundParameters().empty() ? 0.5f : GetParameterController(GetCurrentParamId()).GetValue();
    const float o = mReverse == mRising ? v : 1.0f - v;
    juce::Path path;
    if (mRising)
    {
        // The control point slides along the opposite diagonal. In the square above, o = 0.25 puts
        // it at (38, 18), above the line; o = 0.5 puts it at the centre.
        path.startNewSubPath(f, g + e);
        path.quadraticTo(f + e * o, g + e * o, f + e, g);
    }
    else
    {
        path.startNewSubPath(f, g);
        path.quadraticTo(f + e * o, g + e * (1.0f - o), f + e, g + e);
    }
    return path;
}

void CurveSlopeSlider::PaintComponent(juce::Graphics& g)
{
    SmartComponent::PaintComponent(g);
    if (GetBoundParameters().empty())
        return;
    const juce::Path curve = GetCurvePath();
    juce::Path stroke;
    juce::PathStrokeType(GetGuiScale() * mCurveSize, juce::PathStrokeType::curved, juce::PathStrokeType::butt)
        .createStrokedPath(stroke, curve);
    g.setColour(GetTextPart().GetColour());
    g.fillPath(stroke);
}

} // namespace Corvell::JuceCorvellLib

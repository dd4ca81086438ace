#pragma once

#include "jucecorvelllib/src/widgets/sliders/ISlider.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** A slider drawn as the curve its value shapes: a quadratic curve across a square whose bend
    follows the value, stroked in the text colour.
    @code
    <curveslopeslider param="AttackSlope" rising="1" margin="6" curve-size="4"/>
    @endcode
    A rising curve runs from bottom-left to top-right and is straight at 0.5; the view reads
    the value inverted, so 0 bends it towards the top-left. Message thread only. */
class CurveSlopeSlider : public ISlider
{
public:
    static constexpr std::string_view kViewName = "curveslopeslider";

    CurveSlopeSlider(const std::string& title, const ISliderAttribute& attributes,
                     DeclarativeUI::IParameterControllerGenerator* generator,
                     const std::vector<std::int32_t>& paramIds);

    void enablementChanged() override;
    void UpdateAfterChildrenLoading() override;
    void PaintComponent(juce::Graphics& g) override;
    /** Reads "rising", "margin" and "curve-size", then reverses the view when rising. */
    void InitFromXML(const XmlNode& node, DeclarativeUI::SShared& shared) override;

    /** The table "curveslopeslider": the slider's rows and the curve's. */
    const DeclarativeUI::AttributesTable& GetAttributesTable() const override;

    /** The curve at the current size and value. */
    juce::Path GetCurvePath() const;

    bool mRising = true;
    /** Margin around the square, in unscaled pixels. */
    float mMargin = 6.0f;
    /** Stroke thickness, in unscaled pixels. */
    float mCurveSize = 4.0f;
};

} // namespace Corvell::JuceCorvellLib

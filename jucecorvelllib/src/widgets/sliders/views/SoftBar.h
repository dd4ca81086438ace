#pragma once

#include "jucecorvelllib/src/widgets/sliders/ISlider.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** A bar drawn in software: a track over the centred bar rectangle ("inner-width" and
    "inner-height" fractions of the view) and the value filled along the slider's axis from
    the start, or from the middle when bipolar, with an optional cursor at the value.
    @code
    <softbar param="Mix" horizontal="1" bar-color="#FF303030" bar-value-color="#FFE0A020"/>
    @endcode
    Colours of transparent white (0x00FFFFFF) are not drawn. Its hover zone is 0 elsewhere,
    1 over its own area and 2 while a feature claims the hover. Message thread only. */
class SoftBar : public ISlider
{
public:
    static constexpr std::string_view kViewName = "softbar";
    static constexpr std::uint32_t kNoColour = 0x00FFFFFF;

    enum HoverZone : int
    {
        kZoneElsewhere = 0,
        kZoneBar = 1,
        kZoneFeature = 2
    };

    SoftBar(const std::string& title, const ISliderAttribute& attributes,
            DeclarativeUI::IParameterControllerGenerator* generator, const std::vector<std::int32_t>& paramIds);

    void InitFromXML(const XmlNode& node, DeclarativeUI::SShared& shared) override;
    /** The table "softbar": the slider's rows and the bar's. */
    const DeclarativeUI::AttributesTable& GetAttributesTable() const override;

    /** The centred bar rectangle. */
    juce::Rectangle<float> GetBarBounds() const;
    /** The part of the bar from `start` over `length` (fractions of the range). */
    juce::Rectangle<float> GetSpanBounds(float start, float length) const;
    int GetHoverZone() const noexcept { return mHoverZone; }

    bool IsBipolar() const override { return mBipolar; }
    void PaintComponent(juce::Graphics& g) override;
    void PaintValueSpan(juce::Graphics& g, float start, float length, juce::Colour colour, juce::Colour overlayColour,
                        bool flag) override;
    void PaintHighlightedRegion(juce::Graphics& g, float min, float max, juce::Colour colour, juce::Colour overlayColour,
                                bool showExtremities, bool hover) override;
    /** A short mark across the value; a history is its span, fainter, with a mark at its mean. */
    void PaintValueMarker(juce::Graphics& g, float value, juce::Colour colour, juce::Colour overlayColour,
                          std::int32_t paramId) override;
    void PaintValueRange(juce::Graphics& g, const SliderValueRange& range, juce::Colour colour,
                         juce::Colour overlayColour, std::int32_t paramId) override;
    bool OnMouseEvent(int kind, const juce::MouseEvent& event, int& paramRef) override;
    bool IsValueAreaHovered() const override { return mHoverZone == kZoneFeature; }
    void mouseMove(const juce::MouseEvent& event) override;

    juce::Colour mBarColour { 0xFF303030 };
    juce::Colour mBarValueColour { 0xFFE0A020 };
    juce::Colour mCursorColour { kNoColour };
    float mInnerWidth = 1.0f;
    float mInnerHeight = 1.0f;
    float mCursorSize = 0.0f;
    float mCornerSize = 0.0f;
    bool mBipolar = false;

private:
    int mHoverZone = kZoneElsewhere;
};

} // namespace Corvell::JuceCorvellLib

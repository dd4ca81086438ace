#pragma once

#include "jucecorvelllib/src/widgets/sliders/ISlider.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** A knob drawn in software: a track ring over the whole angular range, the value span on
    it (from the start, or from the middle when bipolar), an indicator at the value, and an
    optional centre disc.
    @code
    <softknob param="Volume" ring-color="#FF404040" ring-value-color="#FF30A0FF" ring-width="4"/>
    @endcode
    Angles are radians clockwise from twelve o'clock: the range runs from -"ring-angle-min"
    to +"ring-angle-max". Sizes are in pixels at the height the knob had when its children
    were loaded and scale with its height. Colours of transparent white (0x00FFFFFF) are not
    drawn. The knob tracks a hover zone (0 over the centre while a feature claims the hover,
    1 on the ring, 2 no feature claims it) only when it draws a centre. Message thread only. */
class SoftKnob : public ISlider
{
public:
    static constexpr std::string_view kViewName = "softknob";
    /** The colour value that means "not set". */
    static constexpr std::uint32_t kNoColour = 0x00FFFFFF;
    static constexpr float kDefaultAngle = 2.35619449f;

    enum HoverZone : int
    {
        kZoneCentre = 0,
        kZoneRing = 1,
        kZoneNone = 2
    };

    /** The ring's stroke. */
    struct RingStyle
    {
        float thickness = 4.0f;
        bool rounded = false;
    };

    SoftKnob(const std::string& title, const ISliderAttribute& attributes,
             DeclarativeUI::IParameterControllerGenerator* generator, const std::vector<std::int32_t>& paramIds);
    ~SoftKnob() override;

    /** Reads the knob's own attributes; bad values throw CException. */
    void InitFromXML(const XmlNode& node, DeclarativeUI::SShared& shared) override;
    /** The table "softknob": the slider's rows and the knob's. */
    const DeclarativeUI::AttributesTable& GetAttributesTable() const override;

    // --- own virtual operations, in this order ---
    /** The named image "bg-image" over the whole view. */
    virtual void PaintBackground(juce::Graphics& g);
    /** The centre disc, its noise, then the value text and the learn overlay. */
    virtual void PaintCenter(juce::Graphics& g, bool centreHover, bool enabled);
    /** The shown parameter's value text in "center-value-color", centred in the disc. */
    virtual void PaintValueText(juce::Graphics& g);
    /** Lays the MIDI-learn overlay colour over the ring. */
    virtual void PaintLearnOverlay(juce::Graphics& g, juce::Colour overlayColour);
    /** The ring from `start` over `length`, both fractions of the angular range. */
    virtual void DrawRingArc(juce::Graphics& g, float start, float length, const RingStyle& style, juce::Colour colour);

    /** The angle (radians from twelve o'clock) of a fraction of the range. */
    float AngleOf(float fraction) const noexcept;
    /** The arc from `from` to `to` (radians) as the ring draws it: none when either is not a
        number; at most one turn, starting within one turn of twelve o'clock. A path steps
        through every angle in between, so an outsized span (a feedback sample, a region or a
        multiplier from outside) must not reach it whole. Arcs within one turn are unchanged. */
    static std::optional<std::pair<float, float>> DrawableArc(float from, float to) noexcept;
    /** The radius of the ring's centre line at the current size. */
    float GetRingRadius() const noexcept;
    float GetCentreRadius() const noexcept;
    /** Whether the knob has a centre (one of its centre colours is set): only then does it
        track a centre zone that keeps presses from the features. */
    bool DrawsCentre() const;
    /** Whether the paint sequence runs the centre step; pictures may stand in for the colours. */
    virtual bool PaintsCentre() const { return DrawsCentre(); }
    /** The MIDI-learn overlay colour of the shown parameter, as every slider view lays it;
        transparent white when disabled. */
    juce::Colour GetLearnOverlayColour();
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
    bool hitTest(int x, int y) override;
    bool LetFeaturesHandleMouse() override;
    bool OnMouseEvent(int kind, const juce::MouseEvent& event, int& paramRef) override;
    bool IsValueAreaHovered() const override;
    void mouseMove(const juce::MouseEvent& event) override;
    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;

    // Look, from the attributes.
    juce::Colour mRingColour { 0xFF404040 };
    juce::Colour mRingValueColour { 0xFF30A0FF };
    float mRingWidth = 4.0f;
    bool mRingRounded = false;
    float mAngleMin = kDefaultAngle;
    float mAngleMax = kDefaultAngle;
    juce::Colour mIndicatorColour { kNoColour };
    float mIndicatorWidth = 2.0f;
    juce::Colour mGlowColour { kNoColour };
    float mGlowSize = 0.0f;
    juce::Colour mCentreColour { kNoColour };
    juce::Colour mCentreHoverColour { kNoColour };
    juce::Colour mCentreValueColour { kNoColour };
    /** The centre disc's radius as a fraction of the ring's inner radius. */
    float mCentreRadius = 0.7f;
    bool mBipolar = false;
    float mHitTestRadius = 0.0f;
    bool mFeaturesInterceptCentre = false;
    bool mShowSpanOutline = false;
    bool mCentreNoise = false;
    std::string mCentreNoiseTexture;
    float mCentreNoiseAlpha = 1.0f;

protected:
    int mHoverZone = kZoneNone;

private:
    bool IsColourSet(juce::Colour colour) const noexcept { return colour.getARGB() != kNoColour; }
    /** "center-noise-texture" tiled over the centre disc at "center-noise-alpha". */
    void PaintCentreNoise(juce::Graphics& g);
    juce::Point<float> Centre() const noexcept;
    void UpdateHoverZone(const juce::MouseEvent& event, int paramRef, int currentId);
};

} // namespace Corvell::JuceCorvellLib

#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/widgets/editors/curves/CurveSmallViewAttributes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** A curve held by a data parameter as little-endian 32-bit floats in [-1, 1], drawn with
    position i at x = i × width / N and value v at y = (1 − v) × height / 2.
    @code
    <curve-small-view title="Shape" color="ff40c0ff">
      <multiple_params param="20" title="Curve"/>      (required: N floats)
      <multiple_params param="21" title="Tracking"/>   (cursor: > 50 forward at v − 100, < −50 backward at v + 100)
      <multiple_params param="22" title="Remanence"/>  (32 voices × n floats of recent positions)
      <multiple_params param="23" title="Quantization"/> <multiple_params param="24" title="Active"/>
    </curve-small-view>
    @endcode
    A tracked cursor leaves a trail that fades over 100 refreshes; the remanence draws each
    voice's recent travel along the curve, older steps fainter. Sizes N and n are taken when
    the view finishes loading. It ignores the mouse. GUI thread only. */
class CurveSmallView : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    static constexpr std::int32_t kRemanenceVoices = 32;
    static constexpr std::int32_t kTrailMaxAge = 100;

    /** Reads "color" from the element or its predefined style; opaque white without one. */
    static CurveSmallViewAttributes GetCurveSmallViewAttribute(const XmlNode& element, DeclarativeUI::SShared& shared);
    /** The creator of "curve-small-view". */
    static std::unique_ptr<CurveSmallView> Create(const XmlNode& element, const std::string& title,
                                                  DeclarativeUI::SShared& shared);

    /** Binds the ids by their role names ("Curve", "Tracking", "Remanence", "Quantization",
        "Active"); other names are logged and not kept. */
    CurveSmallView(const std::string& name, const std::vector<std::int32_t>& paramIds,
                   const std::vector<std::string>& roleNames, juce::Colour colour,
                   DeclarativeUI::IParameterControllerGenerator* generator);
    ~CurveSmallView() override;

    /** A tracking value read as a direction (+1, 0, −1) and a curve position within 0..N − 1. */
    struct TrackingState
    {
        std::int32_t mDirection = 0;
        std::int32_t mPosition = 0;
    };
    static TrackingState DecodeTracking(float value, float halfRange, std::int32_t curveSize);
    /** A remanence sample as a curve position (truncated); none for samples outside the curve,
        the engine's −1 for "no position" among them. */
    static std::optional<std::int32_t> RemanencePosition(float sample, std::int32_t curveSize);

    /** Whether the curve data is there with the size it had at load; logs why not. */
    bool IsCurveParamDataValid() const;
    void UpdateRemanence();
    void UpdateQuantization();

    /** Throws CException without a "Curve" parameter; takes the sizes and draws once. */
    void UpdateAfterChildrenLoading() override;
    void PaintComponent(juce::Graphics& g) override;
    void UpdateViewFromModel(std::int32_t paramId) override;

protected:
    /** The curve as it is now (N values); empty when the data is not valid. */
    std::vector<float> ReadCurve() const;
    /** The displayed position of position i under the quantization. */
    std::int32_t DisplayIndex(std::int32_t i) const;
    /** The pixel y of value v: 0 at +1, the height at −1. */
    float ValueY(float v) const;
    /** The pixel y of the displayed value at position i of `curve`. */
    float CurveY(const std::vector<float>& curve, std::int32_t i) const;
    /** The controller of a role's parameter; null when the role is not bound. */
    DeclarativeUI::IParameterController* RoleController(std::int32_t index) const;
    void UpdateTrailAges();
    void UpdateTrailGradient();
    /** The height scale of strokes: the height over the height at load. */
    float HeightScale() const;
    /** Strokes the remanence traces in the light colour, each older one fainter. */
    void PaintRemanenceTraces(juce::Graphics& g, float thickness) const;

    juce::Path mCurvePath;
    std::vector<juce::Path> mRemanenceTraces;
    juce::Path mRemanenceHeads;
    std::int32_t mCurveSize = 0;
    float mHalfRange = 0.0f;
    std::int32_t mRemanenceLength = 0;
    std::int32_t mQuantizationSteps = 0;
    std::vector<std::int32_t> mTrailAges;
    std::int32_t mTrailDirection = 0;
    std::int32_t mTrailPosition = 0;
    std::int32_t mRefHeight = 0;
    juce::Colour mColour;
    juce::Colour mLightColour;
    juce::ColourGradient mTrailGradient;
    bool mActive = true;
    std::int32_t mCurveParamId = -1;
    std::int32_t mRemanenceParamId = -1;
    std::int32_t mQuantizationParamId = -1;
    std::int32_t mTrackingParamId = -1;
    std::int32_t mActiveParamId = -1;
    /** The binding entry of each role, -1 when unbound. */
    std::int32_t mCurveIndex = -1;
    std::int32_t mRemanenceIndex = -1;
    std::int32_t mQuantizationIndex = -1;
    std::int32_t mTrackingIndex = -1;
    std::int32_t mActiveIndex = -1;
};

} // namespace Corvell::JuceCorvellLib

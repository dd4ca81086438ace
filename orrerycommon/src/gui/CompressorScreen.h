#pragma once

#include "orrerycommon/src/gui/IFXScreen.h"

#include "basictools/math/mapping/PotardMappingHolder.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib::OrreryCommon
{

/** What the curve is drawn from. */
struct CompressorState
{
    float mThreshold = 0.0f;
    float mRatio = 1.0f;
    bool mMakeUp = false;
};

/** The static transfer curve of a compressor: input level left to right, output level bottom
    to top, over a fill that fades towards the bottom. A horizontal drag moves the threshold, a
    vertical one the ratio.
    @code
    <compressorscreen x="0" y="0" w="120" h="80" fg-color="FF60C0FF" pretty-alpha-amount="0.3">
      <multiple_params param="CompThreshold"/> <!-- ThresholdView -->
      <multiple_params param="CompThreshold"/> <!-- ThresholdControl -->
      <multiple_params param="CompRatio"/>     <!-- RatioView -->
      <multiple_params param="CompRatio"/>     <!-- RatioControl -->
      <multiple_params param="CompMakeUp"/>    <!-- MakeUp -->
    </compressorscreen>
    @endcode */
class CompressorScreen : public WithDisplayState<IFXScreen, CompressorState>
{
public:
    enum Role : int
    {
        kThresholdView = 0,
        kThresholdControl = 1,
        kRatioView = 2,
        kRatioControl = 3,
        kMakeUp = 4
    };
    static constexpr float kDefaultAlphaAmount = 0.3f;
    static constexpr float kDefaultPaddingRatioX = 0.13f;
    static constexpr float kDefaultPaddingRatioY = 0.1f;


    /** One point per pixel column, from x = 0. */
    using Geometry = CurveGeometry;

    static const std::vector<std::string>& DeclaredNames();
    static std::unique_ptr<CompressorScreen> Create(const XmlNode& element, const std::string& title,
                                                    DeclarativeUI::SShared& shared);
    CompressorScreen(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                     const std::vector<std::int32_t>& boundIds);

    /** The output level (0 .. 1 scale, make-up offset included) of input `s`. */
    static float OutputLevel(const State& state, float s) noexcept;
    static Geometry BuildCurve(const State& state, float innerWidth, float innerHeight, float paddingY,
                               float scale);

    void ReadScreenAttributes(const XmlNode& element, DeclarativeUI::SShared& shared) override;
    int GetHorizontalDragParamIndex() const override { return kThresholdControl; }
    int GetVerticalDragParamIndex() const override { return kRatioControl; }
    void UpdateViewFromModel(std::int32_t paramId) override;

    float GetAlphaAmount() const noexcept { return mAlphaAmount; }

protected:
    void BuildGeometry() override;
    void DrawFill() override;
    void TakeRenderState() override;

private:
    /** The ratio shown for a normalised value: through the controlling parameter's mapping. */
    float RatioFor(float value) const;

    // Message thread, under the lock.
    float mAlphaAmount = kDefaultAlphaAmount;
    // Render thread only.
    float mRenderAlphaAmount = kDefaultAlphaAmount;
};

} // namespace Corvell::JuceCorvellLib::OrreryCommon

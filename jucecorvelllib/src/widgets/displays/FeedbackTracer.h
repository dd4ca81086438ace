#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class SmartComponentRenderState;
}

/** The recent history of a value the engine sends back through a data parameter (an
    envelope, a modulation output), drawn as a curve that scrolls in from the right (XML tag
    "feedbacktracer").
    @code
    <feedbacktracer title="Env Trace" param="EnvFeedback" feedback-color="FF20C0FF" feedback-history-size="512"
                    horizontal-grid="16" vertical-grid="4" graduation-color="40FFFFFF" x="0" y="0" w="300" h="80"/>
    @endcode
    Every change of the parameter appends all the samples of its data block (32-bit floats, or
    bytes read as b / 255 with "feedback-data-type" "byte"). The history is kept as straight
    segments of at most 8 samples, so a long smooth history needs few points. The grid and
    reference lines are painted in software; the curve is drawn in the OpenGL pass by the
    shader "common/FeedbackTracer".
*/
class FeedbackTracer : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    static constexpr const char* kShaderProgram = "common/FeedbackTracer";
    static constexpr const char* kDefaultProgram = "common/Default";
    /** The grid's line counters are 8 bits wide. */
    static constexpr std::uint64_t kMaxHorizontalGrid = 254;
    static constexpr std::uint64_t kMaxVerticalGrid = 255;
    /** A history longer than this would grow without bound on a noisy signal. */
    static constexpr std::uint64_t kMaxHistorySize = 1u << 22;
    static constexpr std::size_t kMaxPoints = 1024;
    static constexpr std::uint32_t kUnsetColour = 0x00FFFFFF;

    /** `run` samples since the end of the previous segment, ending at `value`. */
    struct Segment
    {
        float run = 0.0f;
        float value = 0.0f;

        bool operator==(const Segment&) const = default;
    };

    static std::unique_ptr<FeedbackTracer> Create(const XmlNode& element, const std::string& title,
                                                  DeclarativeUI::SShared& shared);

    FeedbackTracer(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                   std::int32_t paramId);

    /** Reads the tracer's attributes; an unknown "feedback-data-type" throws. */
    void InitFromXML(const XmlNode& element, DeclarativeUI::SShared& shared);
    using ADrawable::InitFromXML;

    /** The samples of a data block: little-endian floats (trailing bytes ignored), or bytes / 255. */
    static std::vector<float> DecodeSamples(const std::vector<std::uint8_t>& bytes, bool byteSamples);
    /** Appends samples to the history, trimming its front to the history size. */
    void Append(const std::vector<float>& samples);
    /** The curve's points for the OpenGL pass, y upwards; empty without a history. */
    std::vector<juce::Point<float>> BuildPoints() const;
    /** Draws the curve with the tracer shader into the current viewport. */
    void Render(DeclarativeUI::SmartComponentRenderState& state);

    // Slots
    void SetFeedbackColour(const std::string& text);
    void SetBipolar(bool bipolar);
    void ShowFeedback(bool show);

    const std::deque<Segment>& GetHistory() const noexcept { return mHistory; }
    std::uint64_t GetReceivedCount() const noexcept { return mReceivedCount; }
    std::uint64_t GetHistorySize() const noexcept { return mHistorySize; }
    std::uint64_t GetFramesRequested() const noexcept { return mFramesRequested; }
    juce::Colour GetFeedbackColour() const noexcept { return mFeedbackColour; }
    bool IsBipolar() const noexcept { return mBipolar; }
    bool IsByteData() const noexcept { return mDataType == 1; }
    float GetLineThickness() const noexcept { return mLineThickness; }
    std::uint64_t GetHorizontalGrid() const noexcept { return mHorizontalGrid; }
    std::uint64_t GetVerticalGrid() const noexcept { return mVerticalGrid; }

    void UpdateAfterChildrenLoading() override;
    void UpdateViewFromModel(std::int32_t paramId) override;
    void OnParamIdChanged(std::int32_t index, std::int32_t paramId) override;
    void PaintComponent(juce::Graphics& g) override;
    void RenderOpenGL() override;
    bool CreateSlot(const std::string& name) override;
    using IViewControlled::CreateSlot;

private:
    void TrimFront(std::uint64_t excess);
    void ClearHistory();
    void RequestFrame();
    /** The line thickness in pixels. */
    float Thickness() const;

    juce::Colour mFeedbackColour {0xFFFF0000};
    juce::Colour mCenterColour {kUnsetColour};
    juce::Colour mGraduationColour {kUnsetColour};
    float mLineThickness = 1.0f;
    bool mThicknessRelativeToWidth = true;
    std::int64_t mLastTimeNs = 0;
    float mTime = 0.0f;
    float mTimeOffset = 0.0f;
    int mDataType = 0;
    std::uint64_t mReceivedCount = 0;
    std::deque<Segment> mHistory;
    std::uint64_t mHistorySize = 0;
    float mLastFlatValue = -1.0f;
    bool mPretty = true;
    bool mPrettyDoubleGradient = false;
    bool mBipolar = false;
    bool mShowFeedback = true;
    bool mWithAlpha = false;
    bool mWithAlphaDoubleGradient = false;
    bool mGraduationGradient = false;
    float mGlowSize = 0.0f;
    bool mPulse = false;
    std::uint64_t mHorizontalGrid = 1;
    std::uint64_t mVerticalGrid = 1;
    std::uint64_t mFramesRequested = 0;
    std::mt19937 mRandom;
};

} // namespace Corvell::JuceCorvellLib

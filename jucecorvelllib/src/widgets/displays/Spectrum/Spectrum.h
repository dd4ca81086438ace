#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/Utils/FastLog10.h"
#include "jucecorvelllib/src/widgets/displays/Spectrum/SpectrumFftHolder.h"

#include "basictools/math/mapping/ExponentialPotardMapping.h"

#include <juce_events/juce_events.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Corvell::WrapperLib
{
class FeedbackStream;
}

namespace Corvell::JuceCorvellLib
{

enum class SpectrumDisplayMode : std::int32_t
{
    kCurve = 0,
    kGradient = 1,
    kPlainCurve = 2,
    kCurveGradient = 3,
    kPlainCurveOutlined = 4
};

/** The magnitude spectrum of one or more engine streams (XML tag "spectrum"): each tick drains
    the streams, cuts them into Hann-windowed frames (hop from "overlap-factor", "hop-size-ms" or
    half a window), folds the FFT bins into one display bin per pixel column (the peak of the
    column's frequency range), tilts, smooths over "time-avg-ms" and converts to dB. Grid lines
    and curves are drawn with OpenGL, the labels in software.
    @code
    <spectrum param="OutputStream" x="0" y="0" w="400" h="200" min-frequency="20"
              max-frequency="20000" hop-size-ms="10" display-mode="plain-curve"/>
    @endcode
    Several streams come from a parameter list; their colours are "spectrum-color-1", ... .
    Everything runs on the message thread; the render hook reads the buffers while the root
    view locks the message thread out for the frame. */
class Spectrum : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled, public juce::Timer
{
public:
    static constexpr std::uint64_t kDefaultFftLength = 16384;
    static constexpr float kEmptyDb = -300.0f;
    static constexpr float kMaxFrequency = 22050.0f;

    /** Throws when a stream parameter is not a data parameter. */
    Spectrum(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
             const std::vector<std::int32_t>& streamIds, float alphaMappingOrder);
    ~Spectrum() override;

    static std::unique_ptr<Spectrum> Create(const XmlNode& element, const std::string& title,
                                            DeclarativeUI::SShared& shared);

    // --- SmartComponent ---
    void mouseDown(const juce::MouseEvent& event) override;
    void UpdateAfterChildrenLoading() override;
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    void PaintComponent(juce::Graphics& g) override;
    void RenderOpenGL() override;
    void UpdateChildrenBounds() override;
    /** Reads the attribute table; `colourCount` streams get colours and display flags. */
    virtual void InitFromXML(DeclarativeUI::SShared& shared, const std::string& name, const XmlNode& node,
                             std::uint32_t colourCount);
    using ADrawable::InitFromXML;

    // --- IViewControlled, Timer ---
    void UpdateViewFromModel(std::int32_t paramId) override;
    void timerCallback() override;

    // --- analysis ---
    /** x of frequency `f` in display-bin units. */
    float FrequencyToX(float frequency) const noexcept;
    void SetSampleRate(float rate);
    void SetDisplayBinCount(std::uint64_t count);
    void BuildDisplayBins(std::int32_t axis, float minFrequency, float maxFrequency, float timeAvgMs, std::uint64_t count);
    /** Drains every stream; whether a frame was completed. */
    bool ProcessStreams();
    /** Transforms fftInput and folds, smooths and converts it into stream `s`. */
    void ComputeFrame(std::size_t s);

    // --- rendering ---
    struct DbRange
    {
        float mTop = 0.0f;
        float mBottom = 0.0f;
    };
    /** The dB range the grid and the labels are laid out on. */
    DbRange GetGridRange() const noexcept;
    /** Visits the dB line values of `range` from the top, dbLinesInterval apart. */
    void ForEachDbLine(DbRange range, const std::function<void(int value, int top, int bottom)>& visit) const;
    /** Fills the points and vertices of stream `s` from its levels (moves the range with auto-scale). */
    void BuildCurve(std::size_t s);
    /** The stencilled fill of stream `s` in `colour`, faded with fillPrettyAlpha. */
    void DrawStencilledFill(std::size_t s, juce::Colour colour) const;
    /** One bar per display bin, its alpha the bin's level. */
    void DrawGradientBars(std::size_t s) const;
    /** After new frames or a scale reset: the label strip only while it moves, else OpenGL. */
    void RepaintAfterChange();
    float GetFontSize() const;
    juce::Font GetLabelFont() const;

    /** What the per-stream slots act on (1-based from XML). */
    void SetStreamColour(std::int32_t index, juce::Colour colour);
    void SetStreamOutlineColour(std::int32_t index, juce::Colour colour);
    void DisplayStream(std::int32_t index, bool show);
    void SetDbScale(std::int32_t minDb, std::int32_t maxDb);

    // --- configuration ---
    std::int32_t mFrequencyAxis = 1;
    SpectrumDisplayMode mDisplayMode = SpectrumDisplayMode::kCurve;
    std::int32_t mDbLinesInterval = 12;
    float mPaddingRatio = 0.0f;
    float mMinFrequency = 1.0f;
    float mMaxFrequency = kMaxFrequency;
    float mTimeAvgMs = 70.0f;
    std::uint64_t mBaseFftLength = kDefaultFftLength;
    bool mWindowFollowsRate = false;
    float mMinDb = -160.0f;
    float mMaxDb = 0.0f;
    bool mDbAutoScale = false;
    float mOverlapFactor = -1.0f;
    float mHopSizeMs = -1.0f;
    std::int32_t mPullPeriodMs = 10;
    float mTiltAmount = 0.0f;
    float mTiltCentreFrequency = 1000.0f;
    float mCurveThickness = 4.0f;
    juce::Colour mGridColour { 0xFF4F4F4Fu };
    juce::Colour mGridHighlightColour { 0xFF717171u };
    juce::Colour mBoldLinesColour { 0xFF717171u };
    juce::Colour mAmplitudeLabelsColour { 0xFF717171u };
    bool mFlipCurve = false;
    bool mFillPrettyAlpha = false;
    bool mDisplayFrequencyLabels = true;
    bool mDisplayVerticalLines = true;
    bool mDisplayAmplitudeLabels = true;
    bool mFrequencyLabelsOnTop = true;
    bool mWantExpAlphaMapping = false;
    bool mClipCurveInBounds = true;
    MappingTools::ExponentialPotardMapping mAlphaMapping;

    // --- per stream ---
    struct StreamState
    {
        std::int32_t mParamId = -1;
        /** Not owned; null until bound. */
        WrapperLib::FeedbackStream* mStream = nullptr;
        std::vector<float> mFrameBuffer;
        std::uint64_t mFillPosition = 0;
        std::vector<float> mOverlapTail;
        std::vector<float> mSmoothed;
        std::vector<float> mLevelDb;
        std::vector<juce::Point<float>> mCurvePoints;
        std::vector<juce::Point<float>> mRawPoints;
        std::vector<float> mStrokeVertices;
        std::vector<float> mFillPolygon;
        bool mHasData = false;
    };
    std::vector<StreamState> mStreams;
    /** Sized by InitFromXML's colour count (at least the stream count). */
    std::vector<juce::Colour> mColours;
    std::vector<juce::Colour> mOutlineColours;
    std::vector<bool> mDisplayed;

    // --- analysis state ---
    std::uint64_t mFftLength = kDefaultFftLength;
    std::uint64_t mHop = kDefaultFftLength;
    float mSampleRate = 0.0f;
    std::uint64_t mBinCount = 0;
    std::unique_ptr<SpectrumFftHolder> mFft;
    std::vector<float> mFftInput;
    std::vector<float> mFftOutput;
    std::vector<float> mWindow;
    float mWindowGain = 1.0f;
    float mBinWidth = 0.0f;
    std::uint64_t mHalfLength = 0;
    std::vector<float> mMagnitude;
    std::vector<float> mBinCentres;
    std::vector<float> mBinEdges;
    std::vector<float> mBinPeak;
    std::vector<float> mTiltGain;
    float mAlpha = 0.0f;
    std::vector<float> mGridX;
    std::vector<float> mGridShort;
    std::vector<float> mLabelX;
    std::vector<std::string> mLabelText;

private:
    void BindStream(std::size_t s);
    void LayOutGrid(float fmin, float fmax, float decades);
    void RegisterSpectrumSlots();
    /** Logs an index outside 1..colour count, which names no stream. */
    bool IsIndexValid(std::int32_t index, std::string_view slot) const;
    void SetIndexedColour(std::vector<juce::Colour>& colours, std::int32_t index, juce::Colour colour,
                          std::string_view slot);
};

} // namespace Corvell::JuceCorvellLib

#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <juce_events/juce_events.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** The meters' display position of a linear amplitude: piecewise linear in log10(x) with
    breaks every 10 dB below -20 dB; 0 dB gives 1, -20 dB 0.5, -70 dB and below 0, and above
    0 dB the position exceeds 1. */
float VuMeterScale(float amplitude) noexcept;

/** The strip frame (1..count) of a value. */
std::int32_t VuMeterFrame(std::int32_t count, float value) noexcept;
/** The peak segment (-1..count - 2, -1 for none) of a value. */
std::int32_t VuMeterPeakIndex(std::int32_t count, float value) noexcept;
/** The part of a w x h meter its level covers: all of it for a strip of frames, else the
    level's share from the bottom (left), or from the top (right) when inverted. */
juce::Rectangle<int> VuMeterBarBounds(int w, int h, std::int32_t count, float level, bool vertical, bool invert) noexcept;
/** Where a meter's peak is drawn: the cursor, or with a strip the slot of the peak's segment;
    empty when the peak is not shown or the level covers it. */
juce::Rectangle<int> VuMeterPeakBounds(int w, int h, std::int32_t count, std::int32_t frame, std::int32_t peakIndex,
                                       float peak, float level, float cursorFraction, bool vertical, bool showPeak) noexcept;
/** One picture of a peak strip and its place along the meter, in fractions of its length. */
struct VuMeterPeakSegment
{
    juce::Image mImage;
    float mOffset = 0.0f;
    float mSize = 0.0f;
};

/** Where a meter finds its peak picture when it is not the plain "peak-image". */
struct VuMeterPeakImages
{
    /** > 0: "peak-image" names this picture (1..n) of a strip. */
    std::int32_t mStripFrame = 0;
    /** The segments of a peak strip, top (or right) first; empty for a single picture. */
    std::vector<VuMeterPeakSegment> mSegments;
};

/** Loads a meter's "fg-image" (a strip when `count` > 1) and "peak-image"; a strip's peak image
    defaults to the file beside it numbered `count` (with `stripFrameForm`, picture `count` of a
    ".qstr" strip). A peak image that is no single picture is read, with `count` > 1, as a strip
    of segments overlapping by `overlap` pixels. Throws when an image cannot be found. */
VuMeterPeakImages LoadVuMeterImages(DeclarativeUI::SmartComponent& meter, const std::string& fgPath, std::int32_t count,
                                    std::string peakPath, bool stripFrameForm, std::int32_t overlap, bool vertical);
/** Fetches the segments' pictures again, after a rescale. */
void RefreshVuMeterPeakSegments(const DeclarativeUI::SmartComponent& meter, VuMeterPeakImages& peak);
/** Draws a meter's peak: its segment, or its picture (in `fallback` when it has none and the
    fallback is not transparent) into `area`. */
void DrawVuMeterPeak(juce::Graphics& g, const DeclarativeUI::SmartComponent& meter, const VuMeterPeakImages& peak,
                     juce::Rectangle<int> area, std::int32_t peakIndex, std::int32_t frame, bool vertical,
                     juce::Colour fallback);
/** Draws the part of `image` matching `area` of a w x h meter into `area`, the image scaled
    to the meter. */
void DrawVuMeterImage(juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> area, int w, int h);

/** A self-contained level meter over one parameter whose normalised value is a linear
    amplitude: it polls the parameter every 40 ms, shows each new maximum and lets it fall
    to zero over "time-to-zero", with an optional held peak cursor.
    @code
    <vumeter title="Out" param="OutputLevel" x="0" y="0" w="8" h="100" show-peak="1" bg-color="ff30c030"/>
    @endcode
    GUI thread only. */
class VuMeter : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled, public juce::Timer
{
public:
    static constexpr int kTickMs = 40;

    VuMeter(const std::string& name, const DeclarativeUI::ParametersAttributes& parameters);
    ~VuMeter() override;

    static std::unique_ptr<VuMeter> Create(const XmlNode& element, const std::string& title,
                                           DeclarativeUI::SShared& shared);

    void UpdateViewFromModel(std::int32_t paramId) override;
    void timerCallback() override;
    void UpdateAfterChildrenLoading() override;
    void UpdateChildrenBounds() override;
    void PaintComponent(juce::Graphics& g) override;

    /** The parameter's value turned into a level (the scale, or the parameter's mapping). */
    float ReadLevel() const;
    /** The bar rectangle of the current level. */
    juce::Rectangle<int> GetBarBounds() const;

    bool mVertical = true;
    bool mInvert = false;
    float mTargetLevel = 0.0f;
    float mLevel = 0.0f;
    float mPeakLevel = 0.0f;
    float mFallStep = 0.0f;
    bool mGoBackToZero = true;
    std::int32_t mTimeToZeroTicks = 10;
    std::int32_t mLevelCountdown = 0;
    std::int32_t mPeakCountdown = 0;
    bool mShowPeak = false;
    std::int32_t mPeakCursorSize = 3;
    std::int32_t mTimeShowPeakTicks = 10;
    std::int32_t mImageCount = 0;
    std::int32_t mFrame = 1;
    float mPeakCursorFraction = 0.1f;
    std::int32_t mPeakIndex = -1;
    std::int32_t mPeakOverlap = 0;
    VuMeterPeakImages mPeakImages;
    bool mUseParamMapping = false;
    std::int32_t mEdgeSize = 4;
    std::int32_t mEdgePixels = 0;
    juce::Colour mEdgeColour { 0x00FFFFFFu };

private:
    void RepaintIfShowing();
};

} // namespace Corvell::JuceCorvellLib

#pragma once

#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/meters/IVuMeter.h"
#include "jucecorvelllib/src/widgets/meters/VuMeter.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** A drawn meter: the bar in the foreground colour, then colour zones above their
    thresholds, a clip colour once the level or peak reaches the clip threshold, optional
    backlight and glow, and a peak cursor.
    @code
    <softvumeter title="Out" param="OutputLevel" x="0" y="0" w="8" h="100" peak-cursor-size="2"
                 fg-color="ff20c020" bg-color="ff101010">
      <optionalcolor threshold="-6" color="ffe0e020"/>
      <optionalclippingcolor threshold="0" color="ffe02020"/>
    </softvumeter>
    @endcode */
class SoftVuMeter : public IVuMeter
{
public:
    struct Zone
    {
        float mThreshold = 0.0f;
        juce::Colour mColour;
        juce::Colour mGradientColour;
        bool mHasGradient = false;
    };
    /** A drawn run of the bar between two display positions in one zone's colours. */
    struct Segment
    {
        float mFrom = 0.0f;
        float mTo = 0.0f;
        Zone mZone;
    };

    using IVuMeter::IVuMeter;

    static std::unique_ptr<SoftVuMeter> Create(const XmlNode& element, const std::string& title,
                                               DeclarativeUI::SShared& shared);

    void ReadAttributes(const XmlNode& node, DeclarativeUI::SShared& shared) override;
    bool NeedsRepaint(float oldValue, float newValue, bool isPeak) const override;
    void PaintComponent(juce::Graphics& g) override;
    /** Adds "backlight", "glow", "glow-alpha" and "separation-thickness". */
    const DeclarativeUI::AttributesTable& GetAttributesTable() const override;

    /** The zone of display position 0: the foreground colour, with the background as gradient. */
    Zone GetBaseZone();
    /** Whether the clip zone's colours replace every zone's now. */
    bool IsClipping() const;
    /** The runs the bar of the current level is drawn in, bottom first. */
    std::vector<Segment> GetSegments();
    juce::Colour GetPeakCursorColour();
    /** Sets zone `index`'s threshold (a display position with "ppm", else a normalised value). */
    void SetZoneThreshold(double value, int index);
    /** Sets zone `index`'s threshold in dB with "ppm", as a plain value with "param". */
    void SetZoneThresholdDb(double value, int index);

    std::vector<Zone> mZones;
    Zone mClipZone;
    bool mHasClipZone = false;
    float mBacklight = 0.0f;
    float mGlow = 0.0f;
    float mGlowAlpha = 0.2f;
    float mSeparationThickness = 1.0f;

private:
    Zone ReadZone(const XmlNode& child, DeclarativeUI::SShared& shared, float defaultThreshold) const;
    void DrawSegment(juce::Graphics& g, float from, float to, const Zone& zone, bool isFirst);
};

/** A meter revealed from an image, or showing the frame of an image strip for its level,
    with a held peak drawn from "peak-image". */
class ImageVuMeter : public IVuMeter
{
public:
    using IVuMeter::IVuMeter;

    static std::unique_ptr<ImageVuMeter> Create(const XmlNode& element, const std::string& title,
                                                DeclarativeUI::SShared& shared);

    void ReadAttributes(const XmlNode& node, DeclarativeUI::SShared& shared) override;
    bool NeedsRepaint(float oldValue, float newValue, bool isPeak) const override;
    void UpdateLevelFrame() override;
    void UpdatePeakFrame() override;
    void PaintComponent(juce::Graphics& g) override;

    /** Loads the level image or strip and the peak image; throws when one cannot be found. */
    void LoadImages(const std::string& fgPath, std::int32_t count, std::string peakPath);
    /** Where the peak is drawn now; empty when it is not shown. */
    juce::Rectangle<int> GetPeakBounds() const;

    std::int32_t mImageCount = 0;
    std::int32_t mFrame = 1;
    std::int32_t mPeakIndex = -1;
    std::int32_t mPeakOverlap = 0;
    VuMeterPeakImages mPeakImages;
};

/** The clip light: lit once the "Peak" parameter reaches the top, cleared by a click or,
    with a reset time, by the timer one reset period after a lower value arrived. */
class VuMeterClip : public Button, public DeclarativeUI::IViewControlled, public juce::Timer
{
public:
    VuMeterClip(const std::string& name, const DeclarativeUI::ParametersAttributes& parameters);
    ~VuMeterClip() override;

    static std::unique_ptr<VuMeterClip> Create(const XmlNode& element, const std::string& title,
                                               DeclarativeUI::SShared& shared);

    void UpdateViewFromModel(std::int32_t paramId) override;
    void timerCallback() override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void PaintComponent(juce::Graphics& g) override;

    /** Turns auto-reset on with `ms` (> 0) or off. */
    void SetResetTime(std::int32_t ms);

    std::int32_t mPeakParamId = -1;
    std::int32_t mResetModeParamId = -1;
    std::int32_t mResetTimeMs = 0;
    bool mClipped = false;
    bool mAutoReset = false;
    float mGlowMarginVertical = 0.0f;
    float mGlowMarginHorizontal = 0.0f;

private:
    void Reset();
};

/** The text of the highest level in dB: "-inf" for silence, "CLIP" at full scale. */
class VuMeterPeakDisplay : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled, public juce::Timer
{
public:
    VuMeterPeakDisplay(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                       const std::vector<std::int32_t>& paramIds);
    ~VuMeterPeakDisplay() override;

    static std::unique_ptr<VuMeterPeakDisplay> Create(const XmlNode& element, const std::string& title,
                                                      DeclarativeUI::SShared& shared);

    /** "-inf" for 0, "CLIP" for exactly 1, else the level in dB with one decimal, then
        " dB" when asked, then a line feed. */
    static std::string LevelText(float value, bool displayDb);

    void UpdateViewFromModel(std::int32_t paramId) override;
    void timerCallback() override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;

    std::vector<std::int32_t> mLevelParamIds;
    std::int32_t mResetModeParamId = -1;
    bool mAutoReset = false;
    std::int32_t mResetTimeMs = 1500;
    float mValue = 0.0f;
    bool mDisplayDb = true;

private:
    float ReadParam(std::int32_t paramId) const;
    void RecomputeFromLevels();
    void ShowValue();
};

} // namespace Corvell::JuceCorvellLib

#pragma once

#include "jucecorvelllib/src/widgets/meters/IVuMeter.h"
#include "jucecorvelllib/src/widgets/meters/VuMeter.h"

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

} // namespace Corvell::JuceCorvellLib

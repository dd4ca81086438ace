/*
 * Draws a level bar split into coloured zones, with optional backlight, glow and a peak cursor.
 * ReadAttributes fills the zones from XML, converting each threshold to the 0 to 1 scale that
 * mLevel and mPeakLevel are compared on. At each paint GetSegments cuts the current level at those
 * thresholds, DrawSegment paints the pieces in order, and PaintComponent adds the cursor last. The
 * zone list is walked front to back and the walk stops early, so the thresholds have to be in
 * ascending order.
 */
#include "jucecorvelllib/src/widgets/meters/SoftVuMeter.h"

#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/widgets/meters/VuMeter.h"
#include "jucecorvelllib/src/widgets/sliders/SliderSupport.h"
#include "jucecorvelllib/src/widgets/meters/VuMeterNames.h"

#include "basictools/stlutils/CException.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr float kMaxFloat = std::numeric_limits<float>::max();
// Uses the 20 dB per decade rule: 0 dB gives 1.0, -6 dB about 0.501 and -20 dB 0.1.
float DbToAmplitude(double db) noexcept
{
    return static_cast<float>(std::pow(10.0, db * 0.05));
}

/** Each channel moved towards white by the backlight amount. */
juce::Colour Lighter(juce::Colour colour, float backlight)
{
    // Divides the distance to 255 by backlight + 1. With backlight 1 a channel of 55 becomes 255 -
    // 200 / 2 = 155; with backlight 0 it stays as it is. Alpha is not touched.
    auto lift = [backlight](std::uint8_t c) {
        return static_cast<std::uint8_t>(255.0f - (255.0f - static_cast<float>(c)) / (backlight + 1.0f));
    };
    return juce::Colour(lift(colour.getRed()), lift(colour.getGreen()), lift(colour.getBlue()), colour.getAlpha());
}

// Accepts a null node so that callers can pass an absent style directly. The length goes along
// with the pointer because a string_view need not end in a null character.
const XmlNode* FirstChild(const XmlNode* node, std::string_view name)
{
    return node != nullptr ? node->first_node(name.data(), name.size()) : nullptr;
}
} // namespace

std::unique_ptr<SoftVuMeter> SoftVuMeter::Create(const XmlNode& element, const std::string& title,
                                                 DeclarativeUI::SShared& shared)
{
    return CreateBoundVuMeter<SoftVuMeter>(element, title, shared);
}

// Builds one zone from a child element. The threshold is stored already converted, so mMapping
// must be settled before this runs; a later change of mapping would not convert stored zones.
SoftVuMeter::Zone SoftVuMeter::ReadZone(const XmlNode& child, DeclarativeUI::SShared& shared, float defaultThreshold) const
{
    namespace N = VuMeterNames;
    Zone zone;
    const XmlAttribute* colour = FindAttributeNode(N::kColor, &child, nullptr);
    RequireAttribute(colour, __FILE__, __LINE__, N::kColor, "");
    zone.mColour = juce::Colour(AColour::ColourFromAttribute(colour, shared));
    const float threshold = JuceCorvellLib::GetAttribute<float>(N::kThreshold, &child, nullptr, defaultThreshold, shared.mNumericConstants, kMaxFloat);
    // With kPpm the attribute is in dB, so -6 becomes an amplitude of about 0.501 before
    // VuMeterScale turns it into a display position. Otherwise it is a plain parameter value and
    // is normalised.
    zone.mThreshold = mMapping == kPpm ? VuMeterScale(DbToAmplitude(threshold)) : PlainToNormalised(threshold);
    if (const XmlAttribute* gradient = FindAttributeNode(N::kGradientColor, &child, nullptr))
    {
        zone.mGradientColour = juce::Colour(AColour::ColourFromAttribute(gradient, shared));
        zone.mHasGradient = true;
    }
    return zone;
}

void SoftVuMeter::ReadAttributes(const XmlNode& node, DeclarativeUI::SShared& shared)
{
    namespace N = VuMeterNames;
    IVuMeter::ReadAttributes(node, shared);
    const XmlNode* style = shared.GetPredefinedStyle(&node);
    const auto& constants = shared.mNumericConstants;
    mBacklight = JuceCorvellLib::GetAttribute<float>(N::kBacklight, &node, style, 0.0f, constants, kMaxFloat);
    mGlow = JuceCorvellLib::GetAttribute<float>(N::kGlow, &node, style, 0.0f, constants, kMaxFloat);
    mGlowAlpha = JuceCorvellLib::GetAttribute<float>(N::kGlowAlpha, &node, style, 0.2f, constants, kMaxFloat);
    mSeparationThickness = JuceCorvellLib::GetAttribute<float>(N::kSeparationThickness, &node, style, 1.0f, constants, kMaxFloat);

    // Zones come from one place only: if the element has at least one of its own, the style's
    // zones are ignored rather than merged. They keep document order, which GetSegments and
    // GetPeakCursorColour depend on.
    const XmlNode* zonesOwner = FirstChild(&node, N::kOptionalColor) != nullptr ? &node : style;
    for (const XmlNode* child = FirstChild(zonesOwner, N::kOptionalColor); child != nullptr;
         child = child->next_sibling(N::kOptionalColor.data(), N::kOptionalColor.size()))
        mZones.push_back(ReadZone(*child, shared, 0.0f));
    // The clip zone is looked up separately from the others, so an element can define its own
    // zones and still take the clip zone from its style.
    const XmlNode* clip = FirstChild(&node, N::kOptionalClippingColor);
    if (clip == nullptr)
        clip = FirstChild(style, N::kOptionalClippingColor);
    if (clip != nullptr)
    {
        mClipZone = ReadZone(*clip, shared, 1.0f);
        mHasClipZone = true;
    }
    RegisterSlot<void(double, int)>(N::kSetOptionalColorThreshold, [this](double v, int i) { SetZoneThreshold(v, i); });
    RegisterSlot<void(double, int)>(N::kSetOptionalColorThresholdDB, [this](double v, int i) { SetZoneThresholdDb(v, i); });
}

void SoftVuMeter::SetZoneThreshold(double value, int index)
{
    // An index outside the current zones is ignored, so a signal meant for a zone that was not
    // declared has no effect.
    if (index < 0 || static_cast<std::size_t>(index) >= mZones.size())
        return;
    const auto v = static_cast<float>(value);
    // With kPpm the incoming value goes through VuMeterScale, the same step ReadZone applies after
    // its dB conversion; with other mappings it is stored unchanged.
    mZones[static_cast<std::size_t>(index)].mThreshold = mMapping == kPpm ? VuMeterScale(v) : v;
}

void SoftVuMeter::SetZoneThresholdDb(double value, int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= mZones.size())
        return;
    // Mirrors the conversion in ReadZone, so a threshold set at run time lands on the same scale
    // as one read from XML. Keep the two in step.
    mZones[static_cast<std::size_t>(index)].mThreshold =
        mMapping == kPpm ? VuMeterScale(DbToAmplitude(value)) : PlainToNormalised(static_cast<float>(value));
}

// Skips repaints that would not move the bar by a whole pixel. At a length of 200, going from
// 0.501 to 0.504 stays within pixel 100 and is skipped, while 0.506 reaches pixel 101 and
// repaints.
bool SoftVuMeter::NeedsRepaint(float oldValue, float newValue, bool) const
{
    // A drop to exactly zero repaints even when it is smaller than a pixel, so no remnant of the
    // bar stays on screen.
    if (newValue == 0.0f && oldValue != 0.0f)
        return true;
    const float length = static_cast<float>(mVertical ? getHeight() : getWidth());
    const float a = length * newValue;
    const float b = length * oldValue;
    // Truncation is compared only for finite lengths; otherwise the raw values are compared.
    const bool moved = std::isfinite(a) && std::isfinite(b) ? std::trunc(a) != std::trunc(b) : a != b;
    return moved && std::abs(oldValue - newValue) > 0.00001f;
}

SoftVuMeter::Zone SoftVuMeter::GetBaseZone()
{
    Zone base;
    base.mColour = GetForeground().GetColour();
    base.mGradientColour = GetBackground().GetColour();
    base.mHasGradient = GetForeground().GetUseGradient();
    return base;
}

bool SoftVuMeter::IsClipping() const
{
    // Level and peak are capped at 1, so a clip threshold above 1 is never reached. Reaching the
    // threshold exactly counts as clipping.
    const float level = std::clamp(mLevel, 0.0f, 1.0f);
    const float peak = std::clamp(mPeakLevel, 0.0f, 1.0f);
    return mHasClipZone && mClipZone.mThreshold <= std::max(level, peak);
}

// Cuts the bar at the zone thresholds. With thresholds 0.5 and 0.7 and a level of 0.8 the result
// is 0 to 0.5 in the base zone, 0.5 to 0.7 in the first zone and 0.7 to 0.8 in the second. While
// clipping, the cuts stay the same but every piece carries the clip zone's colours.
std::vector<SoftVuMeter::Segment> SoftVuMeter::GetSegments()
{
    std::vector<Segment> segments;
    const float level = std::clamp(mLevel, 0.0f, 1.0f);
    const bool clipping = IsClipping();
    float from = 0.0f;
    Zone zone = GetBaseZone();
    for (std::size_t i = 0; i <= mZones.size(); ++i)
    {
        // The loop makes one pass more than there are zones. On that pass kMaxFloat replaces the
        // threshold, so a level within 0 to 1 ends the piece and the loop breaks before mZones is
        // indexed past its end.
        const float next = i < mZones.size() ? mZones[i].mThreshold : kMaxFloat;
        const float to = std::min(level, next);
        // Pushed before the break test, so a level of 0 still yields one empty segment.
        // DrawSegment needs that first segment to paint the background.
        segments.push_back({ from, to, clipping ? mClipZone : zone });
        if (to >= level)
            break;
        from = next;
        zone = mZones[i];
    }
    return segments;
}

juce::Colour SoftVuMeter::GetPeakCursorColour()
{
    juce::Colour colour = IsClipping() ? mClipZone.mColour : mHasPeakColour ? mPeakColour : GetForeground().GetColour();
    const float peak = std::clamp(mPeakLevel, 0.0f, 1.0f);
    // Each threshold the peak has passed replaces the colour chosen so far, and the walk stops at
    // the first one not passed. The comparison is strict, as in GetSegments, where a zone begins
    // only above its threshold.
    for (const Zone& zone : mZones)
    {
        if (!(peak > zone.mThreshold))
            break;
        colour = mHasPeakColour ? mPeakColour : zone.mColour;
    }
    return colour;
}

// Paints one run of the bar, given in display positions from 0 to 1. The glow margins, the clip
// and the fill are worked out anew for each segment, and the saved graphics state is restored on
// return.
void SoftVuMeter::DrawSegment(juce::Graphics& g, float from, float to, const Zone& zone, bool isFirst)
{
    const auto w = static_cast<float>(getWidth());
    const auto h = static_cast<float>(getHeight());
    // Screen y grows downwards, so an upright vertical bar has to be flipped, and so does an
    // inverted horizontal one. After the flip from is larger than to, which is why lo and hi are
    // sorted out further down.
    if (mVertical != mInvert)
    {
        from = 1.0f - from;
        to = 1.0f - to;
    }
    juce::Rectangle<float> inner;
    if (mVertical)
    {
        // The glow is a fraction of the width reserved on each side: with 0.25 and a width of 40
        // the bar is 20 wide and starts at 10.
        const float iw = (1.0f - 2.0f * mGlow) * w;
        inner = { (w - iw) * 0.5f, 0.0f, iw, h };
    }
    else
    {
        const float ih = (1.0f - 2.0f * mGlow) * h;
        inner = { 0.0f, (h - ih) * 0.5f, w, ih };
    }
    juce::Graphics::ScopedSaveState saved(g);
    if (const float corners = GetRoundedCornersSize(); corners > 0.0f)
    {
        juce::Path clip;
        clip.addRoundedRectangle(inner, corners);
        g.reduceClipRegion(clip);
    }
    // Only the first segment fills the background, across the whole bar. Doing it again for a
    // later one would erase the segments already drawn.
    if (isFirst)
    {
        g.setColour(GetBackground().GetColour());
        g.fillRect(inner);
    }
    const float s = mSeparationThickness;
    float a = 0.0f;
    float b = 0.0f;
    if (mVertical)
    {
        // Half the separation is taken from each side of a cut. For an upright bar 100 high with a
        // separation of 2 and a cut at 0.5, the lower segment covers 51 to 100 and the next one
        // ends at 49. The first segment keeps its full start so that the bar touches its end.
        a = h * from - (isFirst ? 0.0f : s * 0.5f);
        b = h * to + s * 0.5f;
    }
    else
    {
        a = w * from - s * 0.5f;
        b = w * to + s * 0.5f;
    }
    const float lo = std::min(a, b);
    const float hi = std::max(a, b);
    const juce::Rectangle<float> segment = mVertical ? juce::Rectangle<float>(inner.getX(), lo, inner.getWidth(), hi - lo)
                                                     : juce::Rectangle<float>(lo, inner.getY(), hi - lo, inner.getHeight());
    // Backlight takes precedence over the zone's gradient. It runs across the bar, from the zone
    // colour through a lighter middle and back, so the look does not depend on the level.
    if (mBacklight > 0.0f)
    {
        juce::ColourGradient gradient = mVertical
            ? juce::ColourGradient(zone.mColour, segment.getX(), segment.getBottom(), zone.mColour, segment.getRight(),
                                   segment.getBottom(), false)
            : juce::ColourGradient(zone.mColour, segment.getX(), segment.getBottom(), zone.mColour, segment.getX(),
                                   segment.getY(), false);
        gradient.addColour(0.5, Lighter(zone.mColour, mBacklight));
        g.setGradientFill(gradient);
    }
    else if (zone.mHasGradient)
        g.setGradientFill(mVertical ? juce::ColourGradient(zone.mColour, segment.getX(), segment.getY(), zone.mGradientColour,
                                                           segment.getX(), segment.getBottom(), false)
                                    : juce::ColourGradient(zone.mColour, segment.getRight(), segment.getY(),
                                                           zone.mGradientColour, segment.getX(), segment.getY(), false));
    else
        g.setColour(zone.mColour);
    g.fillRect(segment);
    if (mGlow > 0.0f)
    {
        const juce::Rectangle<float> band = mVertical ? juce::Rectangle<float>(0.0f, segment.getY(), w, segment.getHeight())
                                                      : juce::Rectangle<float>(segment.getX(), 0.0f, segment.getWidth(), h);
        // Scales the zone's own alpha and caps it at 255 before the narrowing cast: an opaque
        // colour with the default 0.2 gives 51.
        const auto alpha = static_cast<std::uint8_t>(
            std::min(255.0f, std::round(static_cast<float>(zone.mColour.getAlpha()) * mGlowAlpha)));
        const juce::Colour glow = zone.mColour.withAlpha(alpha);
        juce::ColourGradient gradient = mVertical
            ? juce::ColourGradient(juce::Colours::transparentBlack, band.getX(), band.getY(), juce::Colours::transparentBlack,
                                   band.getRight(), band.getY(), false)
            : juce::ColourGradient(juce::Colours::transparentBlack, band.getX(), band.getY(), juce::Colours::transparentBlack,
                                   band.getX(), band.getBottom(), false);
        // Keeps both colour stops inside the gradient and in order. At 0.5 they meet in the
        // middle; a larger value would make them cross.
        const double glowPosition = std::clamp(static_cast<double>(mGlow), 0.0, 0.5);
        gradient.addColour(glowPosition, glow);
        gradient.addColour(1.0 - glowPosition, glow);
        g.setGradientFill(gradient);
        g.fillRect(band);
    }
    PaintBorder(g);
}

const DeclarativeUI::AttributesTable& SoftVuMeter::GetAttributesTable() const
{
    // Built once, on the first call, and shared by later calls from other meters, so it must hold
    // nothing specific to one instance. The defaults repeat those in ReadAttributes and have to
    // change together with them.
    static const DeclarativeUI::AttributesTable table = [this] {
        DeclarativeUI::AttributesTable t = SmartComponent::GetAttributesTable();
        t.SetName("softvumeter");
        t.AddField<&SoftVuMeter::mBacklight>(VuMeterNames::kBacklight, 0.0f);
        t.AddField<&SoftVuMeter::mGlow>(VuMeterNames::kGlow, 0.0f);
        t.AddField<&SoftVuMeter::mGlowAlpha>(VuMeterNames::kGlowAlpha, 0.2f);
        t.AddField<&SoftVuMeter::mSeparationThickness>(VuMeterNames::kSeparationThickness, 1.0f);
        return t;
    }();
    return table;
}

void SoftVuMeter::PaintComponent(juce::Graphics& g)
{
    const std::vector<Segment> segments = GetSegments();
    for (std::size_t i = 0; i < segments.size(); ++i)
        DrawSegment(g, segments[i].mFrom, segments[i].mTo, segments[i].mZone, i == 0);
    const float peak = std::clamp(mPeakLevel, 0.0f, 1.0f);
    // The capped peak is compared with the raw level, so no cursor is drawn once the level itself
    // is at 1 or above.
    if (!mShowPeak || !(peak > mLevel))
        return;
    const int w = getWidth();
    const int h = getHeight();
    juce::Rectangle<int> cursor;
    if (mVertical)
    {
        const int t = static_cast<int>(mPeakCursorFraction * static_cast<float>(h));
        // Saturating: "glow" is any float of the XML or the attribute table.
        const int iw = Utils::LayoutPixels((1.0f - 2.0f * mGlow) * static_cast<float>(w));
        // Centres the cursor on the peak. With a height of 128, a cursor fraction of 1/32 and a
        // peak of 0.75, t is 4 and the top edge is at 32 - 2 = 30.
        cursor = { (w - iw) / 2, static_cast<int>(static_cast<float>(h) * (mInvert ? peak : 1.0f - peak)) - t / 2, iw, t };
    }
    else
    {
        const int t = static_cast<int>(static_cast<float>(w) * mPeakCursorFraction);
        const int ih = Utils::LayoutPixels((1.0f - 2.0f * mGlow) * static_cast<float>(h));
        cursor = { static_cast<int>((mInvert ? 1.0f - peak : peak) * static_cast<float>(w)) - t / 2, (h - ih) / 2, t, ih };
    }
    const juce::Colour colour = GetPeakCursorColour();
    if (mBacklight > 0.0f)
    {
        const auto c = cursor.toFloat();
        juce::ColourGradient gradient(colour, c.getX(), c.getBottom(), colour,
                                      mVertical ? c.getRight() : c.getX(), mVertical ? c.getBottom() : c.getY(), false);
        gradient.addColour(0.5, Lighter(colour, mBacklight));
        g.setGradientFill(gradient);
    }
    else
        g.setColour(colour);
    g.fillRect(cursor);
}

} // namespace Corvell::JuceCorvellLib

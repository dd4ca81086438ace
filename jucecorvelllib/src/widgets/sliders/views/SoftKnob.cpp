/*
 * Draws a rotary control as stroked arcs around the middle of the component and works out which
 * part of it the mouse is over. Values, spans, marks and overlays arrive as fractions of the
 * angular range; DrawRingArc turns them into angles and strokes them, so its guards cover them
 * all. Both radii are derived from the component size at each call, which keeps painting and mouse
 * zones in step after a resize. mouseMove settles mHoverZone, and the centre's hover colour and
 * the answers about who handles a press are then read from it.
 */
#include "jucecorvelllib/src/widgets/sliders/views/SoftKnob.h"

#include "jucecorvelllib/src/DeclarativeUI/MidiLearnOverlay.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/widgets/sliders/views/SliderViewAttributes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Corvell::JuceCorvellLib
{

using DeclarativeUI::AttributesTable;

namespace
{
// How far beyond its angle limits the pointer still counts as on the ring.
constexpr float kRingAngleTolerance = 0.1f;
// A value mark's length (fraction of the range), and how faint a history's arc is.
constexpr float kMarkerLength = 0.02f;
constexpr float kRangeAlpha = 0.4f;
// The value text's height as a fraction of the centre disc's radius.
constexpr float kValueTextHeight = 0.55f;
// The value text is squeezed at most to this fraction of its width to fit the disc.
constexpr float kValueTextMinScale = 0.6f;
// Decimals of the plain value when the parameter gives no text of its own.
constexpr int kValueTextDecimals = 2;
} // namespace

SoftKnob::SoftKnob(const std::string& title, const ISliderAttribute& attributes,
                   DeclarativeUI::IParameterControllerGenerator* generator, const std::vector<std::int32_t>& paramIds)
    : ISlider(title, attributes, generator, paramIds)
{
}

SoftKnob::~SoftKnob() = default;

void SoftKnob::InitFromXML(const XmlNode& node, DeclarativeUI::SShared& shared)
{
    SliderViewAttributes read(node, shared, getName().toStdString());
    read.Colour("ring-color", mRingColour);
    read.Colour("ring-value-color", mRingValueColour);
    read.Number("ring-width", mRingWidth);
    read.Flag("ring-rounded", mRingRounded);
    read.Number("ring-angle-min", mAngleMin);
    read.Number("ring-angle-max", mAngleMax);
    read.Colour("indicator-color", mIndicatorColour);
    read.Number("indicator-width", mIndicatorWidth);
    read.Colour("glow-color", mGlowColour);
    read.Number("glow-size", mGlowSize);
    read.Colour("center-color", mCentreColour);
    read.Colour("center-hover-color", mCentreHoverColour);
    read.Colour("center-value-color", mCentreValueColour);
    read.Number("center-radius", mCentreRadius);
    read.Flag("bipolar", mBipolar);
    read.Number("hittest-radius", mHitTestRadius);
    read.Flag("features-intercept-center", mFeaturesInterceptCentre);
    read.Flag("show-span-outline", mShowSpanOutline);
    read.Flag("center-noise", mCentreNoise);
    // The texture is asked for only when the noise is on, so a knob without noise can leave the
    // attribute out.
    if (mCentreNoise)
    {
        // The image is stored under the attribute's own name, and PaintCentreNoise fetches it by
        // that same name; the two strings must stay equal.
        mCentreNoiseTexture = read.RequiredText("center-noise-texture");
        read.Number("center-noise-alpha", mCentreNoiseAlpha);
        // A texture that is not found paints no noise, as a component's background noise.
        SetNamedImageFromPath("center-noise-texture", mCentreNoiseTexture, false);
    }
    // The slot writes the same flag as the attribute. It captures a bare this, so it must not run
    // once the knob is gone.
    RegisterSlot<void(int)>("ShowSpanOutline", std::function<void(int)>([this](int show) {
                                mShowSpanOutline = show != 0;
                                repaint();
                            }));
}

const AttributesTable& SoftKnob::GetAttributesTable() const
{
    // Built on the first call and shared by all knobs from then on, starting from a copy of the
    // slider's rows. The defaults given here repeat the member initialisers in the class, so a
    // change to one needs the same change to the other.
    static const AttributesTable table = [this] {
        AttributesTable t = ISlider::GetAttributesTable();
        t.SetName(std::string(kViewName));
        t.AddField<&SoftKnob::mRingColour>("ring-color", juce::Colour(0xFF404040));
        t.AddField<&SoftKnob::mRingValueColour>("ring-value-color", juce::Colour(0xFF30A0FF));
        t.AddField<&SoftKnob::mRingWidth>("ring-width", 4.0f);
        t.AddField<&SoftKnob::mRingRounded>("ring-rounded", false);
        t.AddField<&SoftKnob::mAngleMin>("ring-angle-min", kDefaultAngle);
        t.AddField<&SoftKnob::mAngleMax>("ring-angle-max", kDefaultAngle);
        t.AddField<&SoftKnob::mIndicatorColour>("indicator-color", juce::Colour(kNoColour));
        t.AddField<&SoftKnob::mIndicatorWidth>("indicator-width", 2.0f);
        t.AddField<&SoftKnob::mGlowColour>("glow-color", juce::Colour(kNoColour));
        t.AddField<&SoftKnob::mGlowSize>("glow-size", 0.0f);
        t.AddField<&SoftKnob::mCentreColour>("center-color", juce::Colour(kNoColour));
        t.AddField<&SoftKnob::mCentreHoverColour>("center-hover-color", juce::Colour(kNoColour));
        t.AddField<&SoftKnob::mCentreValueColour>("center-value-color", juce::Colour(kNoColour));
        t.AddField<&SoftKnob::mCentreRadius>("center-radius", 0.7f);
        t.AddField<&SoftKnob::mBipolar>("bipolar", false);
        t.AddField<&SoftKnob::mHitTestRadius>("hittest-radius", 0.0f);
        t.AddField<&SoftKnob::mFeaturesInterceptCentre>("features-intercept-center", false);
        t.AddField<&SoftKnob::mShowSpanOutline>("show-span-outline", false);
        t.AddField<&SoftKnob::mCentreNoise>("center-noise", false);
        t.AddField<&SoftKnob::mCentreNoiseAlpha>("center-noise-alpha", 1.0f);
        return t;
    }();
    return table;
}

//==============================================================================
// Geometry

juce::Point<float> SoftKnob::Centre() const noexcept
{
    return { static_cast<float>(getWidth()) * 0.5f, static_cast<float>(getHeight()) * 0.5f };
}

// Linear from -mAngleMin at 0 to +mAngleMax at 1. With both at the default 2.356 (135 degrees), 0
// gives -2.356, 0.5 gives 0 (straight up) and 1 gives 2.356. The fraction is not clamped: a mark
// at the very start asks for slightly less than 0.
float SoftKnob::AngleOf(float fraction) const noexcept
{
    return -mAngleMin + (mAngleMin + mAngleMax) * fraction;
}

std::optional<std::pair<float, float>> SoftKnob::DrawableArc(float from, float to) noexcept
{
    // Infinities are turned away along with NaN, because fmod of an infinite start would itself
    // give NaN.
    if (!std::isfinite(from) || !std::isfinite(to))
        return std::nullopt;
    constexpr float kTurn = juce::MathConstants<float>::twoPi;
    // The difference of two huge angles may overflow: the clamp takes infinity to one turn.
    const float extent = std::clamp(to - from, -kTurn, kTurn);
    // Only the start is wrapped, and the end is rebuilt from it, so the extent and its sign
    // survive. From 7.0 to 8.0 becomes about 0.717 to 1.717. fmod keeps the sign of its argument,
    // so a negative start stays negative.
    const float start = std::fmod(from, kTurn);
    return std::pair {start, start + extent};
}

// Leaves room for half the stroke and the whole glow inside the shorter side. For a 100 by 100
// knob at scale 1 with width 4 and glow 6 the radius is 50 - 2 - 6 = 42; the glow stroke is 4 + 12
// = 16 thick and so reaches 42 + 8 = 50, exactly the edge. A knob too small for its ring gets 0
// instead of a negative radius.
float SoftKnob::GetRingRadius() const noexcept
{
    const float half = static_cast<float>(std::min(getWidth(), getHeight())) * 0.5f;
    return std::max(0.0f, half - mRingWidth * GetReferenceScale() * 0.5f - mGlowSize * GetReferenceScale());
}

// A fraction of the space inside the ring's stroke. At size 100 with ring width 4 and no glow, the
// ring radius is 48, the inner edge 46 and the default 0.7 gives 32.2. The clamp keeps the disc
// from growing over the ring.
float SoftKnob::GetCentreRadius() const noexcept
{
    const float inner = std::max(0.0f, GetRingRadius() - mRingWidth * GetReferenceScale() * 0.5f);
    return inner * std::clamp(mCentreRadius, 0.0f, 1.0f);
}

bool SoftKnob::DrawsCentre() const
{
    return IsColourSet(mCentreColour) || IsColourSet(mCentreHoverColour) || IsColourSet(mCentreValueColour);
}

// The bound-parameter test has to come before the lookup, since without a parameter there is no
// shown id to ask about. The colour returned in that case has alpha 0, which PaintLearnOverlay
// takes as nothing to draw.
juce::Colour SoftKnob::GetLearnOverlayColour()
{
    if (!IsEffectivelyEnabled() || GetBoundParameters().empty())
        return juce::Colour(kNoColour);
    return DeclarativeUI::GetMidiLearnOverlayColour(&GetMidiAssignable(GetShownParamId()));
}

//==============================================================================
// Painting

void SoftKnob::DrawRingArc(juce::Graphics& g, float start, float length, const RingStyle& style, juce::Colour colour)
{
    if (colour.getARGB() == kNoColour || colour.getAlpha() == 0 || length == 0.0f)
        return;
    const std::optional<std::pair<float, float>> angles = DrawableArc(AngleOf(start), AngleOf(start + length));
    if (!angles)
        return;
    const juce::Point<float> centre = Centre();
    const float radius = GetRingRadius();
    juce::Path arc;
    arc.addCentredArc(centre.x, centre.y, radius, radius, 0.0f, angles->first, angles->second, true);
    g.setColour(colour);
    g.strokePath(arc, juce::PathStrokeType(style.thickness, juce::PathStrokeType::curved,
                                           style.rounded ? juce::PathStrokeType::rounded : juce::PathStrokeType::butt));
}

void SoftKnob::PaintBackground(juce::Graphics& g)
{
    const juce::Image background = GetNamedImage("bg-image");
    if (background.isValid())
        g.drawImage(background, getLocalBounds().toFloat());
}

// The disc colour is optional: with only the value text colour set, the fill is skipped and the
// later layers still paint. The order matters, as the noise covers the disc and the text must lie
// over both.
void SoftKnob::PaintCenter(juce::Graphics& g, bool centreHover, bool enabled)
{
    juce::Colour colour = mCentreColour;
    // An unset hover colour falls back to the normal one, so hovering does not make the disc
    // vanish.
    if (centreHover && IsColourSet(mCentreHoverColour))
        colour = mCentreHoverColour;
    if (IsColourSet(colour) && colour.getAlpha() != 0)
    {
        const float radius = GetCentreRadius();
        const juce::Point<float> centre = Centre();
        g.setColour(enabled ? colour : colour.withMultipliedAlpha(0.5f));
        g.fillEllipse(centre.x - radius, centre.y - radius, radius * 2.0f, radius * 2.0f);
    }
    PaintCentreNoise(g);
    PaintValueText(g);
    PaintLearnOverlay(g, GetLearnOverlayColour());
}

void SoftKnob::PaintCentreNoise(juce::Graphics& g)
{
    if (!mCentreNoise)
        return;
    const juce::Image noise = GetNamedImage("center-noise-texture");
    const float radius = GetCentreRadius();
    if (!noise.isValid() || radius <= 0.0f)
        return;
    const juce::Point<float> centre = Centre();
    juce::Path disc;
    disc.addEllipse(centre.x - radius, centre.y - radius, radius * 2.0f, radius * 2.0f);
    // Restores the clip region and fill on leaving, so the text painted next is not cut to the
    // disc or filled with the texture.
    juce::Graphics::ScopedSaveState saved(g);
    g.reduceClipRegion(disc);
    g.setTiledImageFill(noise, 0, 0, std::clamp(mCentreNoiseAlpha, 0.0f, 1.0f));
    g.fillPath(disc);
}

void SoftKnob::PaintValueText(juce::Graphics& g)
{
    if (!IsColourSet(mCentreValueColour) || mCentreValueColour.getAlpha() == 0)
        return;
    const float radius = GetCentreRadius();
    const std::int32_t shown = GetShownParamId();
    if (radius <= 0.0f || shown == -1)
        return;
    // The first try asks for the parameter's own text; an empty answer leads to the plain number
    // with two decimals.
    std::string text = FormatValueText(shown, true, true, -1);
    if (text.empty())
        text = FormatValueText(shown, false, false, kValueTextDecimals);
    // The square inside the disc keeps the text off the ring.
    const float side = radius * std::sqrt(2.0f);
    const juce::Point<float> centre = Centre();
    const juce::Rectangle<float> box(centre.x - side * 0.5f, centre.y - side * 0.5f, side, side);
    g.setColour(IsEffectivelyEnabled() ? mCentreValueColour : mCentreValueColour.withMultipliedAlpha(0.5f));
    g.setFont(juce::Font(std::max(1.0f, radius * kValueTextHeight)));
    g.drawFittedText(juce::String(text), box.getSmallestIntegerContainer(), juce::Justification::centred, 1,
                     kValueTextMinScale);
}

void SoftKnob::PaintLearnOverlay(juce::Graphics& g, juce::Colour overlayColour)
{
    if (overlayColour.getAlpha() == 0)
        return;
    DrawRingArc(g, 0.0f, 1.0f, { mRingWidth * GetReferenceScale(), mRingRounded }, overlayColour);
}

// Layers go from back to front: background, glow, track, centre, value arc, indicator. The glow
// goes under the track so that the track covers its middle and leaves the halo at the sides. Paint
// mode 2 keeps the static parts and leaves out glow, value arc and indicator, which follow the
// value.
void SoftKnob::PaintComponent(juce::Graphics& g)
{
    PaintBackground(g);
    const float value = std::clamp(GetShownValue(), 0.0f, 1.0f);
    const RingStyle style { mRingWidth * GetReferenceScale(), mRingRounded };
    // A bipolar span starts at the middle: value 0.8 gives length 0.3 clockwise, value 0.2 gives
    // -0.3 anticlockwise, and exactly 0.5 draws no arc.
    const float origin = mBipolar ? 0.5f : 0.0f;
    if (IsColourSet(mGlowColour) && mGlowSize > 0.0f && mPaintMode != 2)
        DrawRingArc(g, origin, value - origin, { style.thickness + mGlowSize * 2.0f * GetReferenceScale(), true },
                    mGlowColour.withMultipliedAlpha(0.5f));
    DrawRingArc(g, 0.0f, 1.0f, style, mRingColour);
    const bool enabled = IsEffectivelyEnabled();
    // PaintCenter lays the learn overlay as its last step, so it is called directly only when the
    // centre step is skipped; otherwise it would be laid twice.
    if (PaintsCentre())
        PaintCenter(g, enabled && IsHovered() && mHoverZone != kZoneRing, enabled);
    else
        PaintLearnOverlay(g, GetLearnOverlayColour());
    if (mPaintMode == 2)
        return;
    DrawRingArc(g, origin, value - origin, style, mRingValueColour);
    if (IsColourSet(mIndicatorColour))
    {
        const juce::Point<float> centre = Centre();
        const float angle = AngleOf(value);
        // Screen y grows downwards, hence the minus: angle 0 gives (0, -1), straight up, and a
        // quarter turn gives (1, 0), to the right.
        const juce::Point<float> direction { std::sin(angle), -std::cos(angle) };
        g.setColour(mIndicatorColour);
        g.drawLine({ centre + direction * GetCentreRadius(), centre + direction * GetRingRadius() },
                   mIndicatorWidth * GetReferenceScale());
    }
}

void SoftKnob::PaintValueSpan(juce::Graphics& g, float start, float length, juce::Colour colour,
                              juce::Colour overlayColour, bool flag)
{
    (void) flag;
    const RingStyle style { mRingWidth * GetReferenceScale(), mRingRounded };
    DrawRingArc(g, start, length, style, colour);
    if (overlayColour.getAlpha() != 0 && overlayColour.getARGB() != kNoColour)
        DrawRingArc(g, start, length, style, overlayColour);
    // The outline is a one-pixel line along the ring's middle that does not scale with the knob,
    // and it is drawn last so that the span does not cover it.
    if (mShowSpanOutline)
        DrawRingArc(g, start, length, { 1.0f, false }, colour.brighter());
}

void SoftKnob::PaintHighlightedRegion(juce::Graphics& g, float min, float max, juce::Colour colour,
                                      juce::Colour overlayColour, bool showExtremities, bool hover)
{
    (void) showExtremities;
    PaintValueSpan(g, min, max - min, hover ? colour.brighter() : colour, overlayColour, false);
}

// The mark is centred on the value, so at 0 it covers -0.01 to 0.01 and sticks out a little before
// the range starts. Its ends are kept square even on a rounded ring, where round caps would
// lengthen so short an arc.
void SoftKnob::PaintValueMarker(juce::Graphics& g, float value, juce::Colour colour, juce::Colour, std::int32_t)
{
    const float at = std::clamp(value, 0.0f, 1.0f);
    DrawRingArc(g, at - kMarkerLength * 0.5f, kMarkerLength, { mRingWidth * GetReferenceScale(), false }, colour);
}

// The mark is drawn after the faint arc and in the full colour, so that it stands out on the span.
void SoftKnob::PaintValueRange(juce::Graphics& g, const SliderValueRange& range, juce::Colour colour,
                               juce::Colour overlayColour, std::int32_t paramId)
{
    DrawRingArc(g, range.min, range.max - range.min, { mRingWidth * GetReferenceScale(), mRingRounded },
                colour.withMultipliedAlpha(kRangeAlpha));
    PaintValueMarker(g, range.value, colour, overlayColour, paramId);
}

//==============================================================================
// Input

bool SoftKnob::hitTest(int x, int y)
{
    if (!ISlider::hitTest(x, y))
        return false;
    if (mHitTestRadius <= 0.0f)
        return true;
    const float half = static_cast<float>(std::min(getWidth(), getHeight())) * 0.5f;
    const float distance = Centre().getDistanceFrom({ static_cast<float>(x), static_cast<float>(y) });
    return std::trunc(distance) <= mHitTestRadius * half;
}

// Features are held back only over the centre of a knob that has a centre colour, and
// "features-intercept-center" lifts even that.
bool SoftKnob::LetFeaturesHandleMouse()
{
    return !(DrawsCentre() && !mFeaturesInterceptCentre && mHoverZone == kZoneCentre);
}

// Over the centre the event is pointed at the knob's current parameter. The result is false either
// way, so the change of paramRef is the whole effect.
bool SoftKnob::OnMouseEvent(int, const juce::MouseEvent&, int& paramRef)
{
    if (DrawsCentre() && mHoverZone == kZoneCentre)
        paramRef = GetCurrentParamId();
    return false;
}

bool SoftKnob::IsValueAreaHovered() const
{
    const juce::Component* parent = getParentComponent();
    return isEnabled() && (parent == nullptr || parent->isEnabled()) && mHoverZone == kZoneRing;
}

// paramRef differing from currentId is the sign that something claimed the position; when they are
// equal the zone is none and mActiveParamId keeps its value.
void SoftKnob::UpdateHoverZone(const juce::MouseEvent& event, int paramRef, int currentId)
{
    int zone = kZoneNone;
    if (paramRef != currentId)
    {
        const juce::Point<float> centre = Centre();
        const float distance = centre.getDistanceFrom(event.position);
        const float ringInner = GetRingRadius() - mRingWidth * GetReferenceScale() * 0.5f;
        const juce::Point<float> offset = event.position - centre;
        const float angle = std::atan2(offset.x, -offset.y);
        // The border between ring and centre lies halfway between the ring's inner edge and the
        // disc: with 46 and 32.2 it is 39.1. The angle must fit too, so a point in the gap at the
        // bottom (angle about 3.14, limit 2.456 by default) counts as centre however far out it
        // is.
        const bool onRing = distance > (ringInner + GetCentreRadius()) * 0.5f && angle >= -mAngleMin - kRingAngleTolerance
            && angle <= mAngleMax + kRingAngleTolerance;
        zone = onRing ? kZoneRing : kZoneCentre;
        // Set before the early return below, because the claimed parameter can change while the
        // zone stays the same.
        mActiveParamId = onRing ? paramRef : GetMainParamId();
    }
    if (zone == mHoverZone)
        return;
    mHoverZone = zone;
    setMouseCursor(zone == kZoneRing && IsEffectivelyEnabled() ? juce::MouseCursor::UpDownResizeCursor
                                                               : juce::MouseCursor::NormalCursor);
    repaint();
}

void SoftKnob::mouseMove(const juce::MouseEvent& event)
{
    ISlider::mouseMove(event);
    // Centre pictures follow the zone too, though presses there stay the features'.
    if (!PaintsCentre())
        return;
    const int currentId = GetCurrentParamId();
    int paramRef = currentId;
    // The knob's own hook must change nothing while the features are asked.
    const int zone = mHoverZone;
    // With the zone left at centre, OnMouseEvent would write the current id into paramRef and wipe
    // out a claim. The old zone is put back before UpdateHoverZone, which compares against it to
    // decide on a repaint.
    mHoverZone = kZoneNone;
    OnMouseEvent(kMouseMove, event, paramRef);
    mHoverZone = zone;
    UpdateHoverZone(event, paramRef, currentId);
}

void SoftKnob::mouseEnter(const juce::MouseEvent& event)
{
    ISlider::mouseEnter(event);
    if (DrawsCentre() && IsColourSet(mCentreHoverColour) && mCentreHoverColour != mCentreColour)
        repaint();
}

// No further mouseMove arrives once the pointer has left, so the zone and the cursor are reset
// here.
void SoftKnob::mouseExit(const juce::MouseEvent& event)
{
    ISlider::mouseExit(event);
    if (!PaintsCentre())
        return;
    mHoverZone = kZoneNone;
    setMouseCursor(juce::MouseCursor::NormalCursor);
    repaint();
}

} // namespace Corvell::JuceCorvellLib

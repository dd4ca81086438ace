/*
 * Draws a knob whose value is a short arc sliding over a full ring. InitFromXML lets the soft knob
 * read its attributes first, then reads the thumb's angle and position name; the attribute table
 * covers the same two fields. On painting, GetThumbSpan turns the shown value, the thumb's angle
 * and the knob's angular range into a start and a length in ring fractions, which are drawn over
 * the background ring.
 */
#include "jucecorvelllib/src/widgets/sliders/views/SlidingKnob.h"

#include "jucecorvelllib/src/DeclarativeUI/MidiLearnOverlay.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/widgets/sliders/views/SliderViewAttributes.h"

#include "basictools/stlutils/CException.h"

#include <cmath>

namespace Corvell::JuceCorvellLib
{

using DeclarativeUI::AttributesTable;

std::int32_t SlidingKnob::ParseThumbPosition(const std::string& text, const std::string& sliderName)
{
    static constexpr std::string_view kNames[] = {"standard", "centered", "left", "right"};
    // The index is the result, so the order of kNames must match the ThumbPosition values: "left"
    // is found at 2, which is kThumbLeft.
    for (std::int32_t k = 0; k < static_cast<std::int32_t>(std::size(kNames)); ++k)
        if (text == kNames[k])
            return k;
    CORVELL_THROW(sliderName + ": thumb-position unknown: '" + text + "'.");
}

void SlidingKnob::InitFromXML(const XmlNode& node, DeclarativeUI::SShared& shared)
{
    SoftKnob::InitFromXML(node, shared);
    const std::string name = getName().toStdString();
    if (mBipolar)
        CORVELL_THROW(name + ": SlidingKnob can't be bipolar.");
    SliderViewAttributes read(node, shared, name);
    read.Number("thumb-angle", mThumbAngle);
    std::string position = "standard";
    read.Text("thumb-position", position);
    mThumbPosition = ParseThumbPosition(position, name);
}

const AttributesTable& SlidingKnob::GetAttributesTable() const
{
    static const AttributesTable table = [this] {
        // The call is qualified because a virtual one would re-enter this function while its
        // static is still being initialised.
        AttributesTable t = SoftKnob::GetAttributesTable();
        t.SetName(std::string(kViewName));
        t.AddField<&SlidingKnob::mThumbAngle>("thumb-angle", kDefaultThumbAngle);
        t.AddField<&SlidingKnob::mThumbPosition>("thumb-position", 0);
        t.Add(std::string_view("thumb-position")).parser = [](const std::string& text, const std::string& holderName) {
            return DeclarativeUI::AttributeValue(ParseThumbPosition(text, holderName));
        };
        return t;
    }();
    return table;
}

std::pair<float, float> SlidingKnob::GetThumbSpan(float value) const noexcept
{
    // The thumb's share of the ring is its angle over this range: the default 0.157 in a range of
    // 4.712 gives t of about 0.033, a thirtieth of the ring.
    const float range = mAngleMin + mAngleMax;
    // A ring without angular range has no room for a thumb.
    const float t = range != 0.0f && std::isfinite(range) ? mThumbAngle / range : 0.0f;
    if (!std::isfinite(t))
        return {0.0f, 0.0f};
    switch (mThumbPosition)
    {
        // The start moves by value * (1 - t). With t = 0.1, values 0, 0.5 and 1 start the thumb at
        // 0, 0.45 and 0.9, so at full value it ends exactly at 1.
        case kThumbStandard: return {value - t * value, t};
        case kThumbCentered: return {value - t * 0.5f, t};
        case kThumbLeft: return {value - t, t};
        case kThumbRight: return {value, t};
        default: return {0.0f, t};
    }
}

void SlidingKnob::PaintComponent(juce::Graphics& g)
{
    const float value = GetShownValueOf(GetShownParamId());
    const RingStyle style {mRingWidth * GetReferenceScale(), mRingRounded};
    DrawRingArc(g, 0.0f, 1.0f, style, GetBackground().GetColour());
    const auto [start, length] = GetThumbSpan(value);
    DrawRingArc(g, start, length, style, GetForeground().GetColour());
    const juce::Colour overlay = IsEffectivelyEnabled()
        ? DeclarativeUI::GetMidiLearnOverlayColour(&GetMidiAssignable(GetShownParamId()))
        : juce::Colour(kNoColour);
    // Drawn last so that the learn colour covers both ring and thumb; a disabled knob has
    // kNoColour here, whose alpha of 0 skips the arc.
    if (overlay.getAlpha() != 0)
        DrawRingArc(g, 0.0f, 1.0f, style, overlay);
}

} // namespace Corvell::JuceCorvellLib

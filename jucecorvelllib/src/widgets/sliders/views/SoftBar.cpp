/*
 * Draws a slider as a filled bar and works out what the pointer is over. GetBarBounds shrinks the
 * view to the centred bar and GetSpanBounds maps value fractions onto it along the slider's axis;
 * the value fill, spans, regions and ranges are placed through these two, so a change of geometry
 * reaches them together. mouseMove asks the OnMouseEvent hook whether a feature claims the
 * pointer, then records the outcome in mHoverZone and mActiveParamId. The hook and
 * IsValueAreaHovered read that zone back.
 */
#include "jucecorvelllib/src/widgets/sliders/views/SoftBar.h"

#include "jucecorvelllib/src/widgets/sliders/views/SliderViewAttributes.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib
{

using DeclarativeUI::AttributesTable;

namespace
{
// A value mark's thickness at the reference height, and how faint a history's span is.
constexpr float kMarkerThickness = 2.0f;
constexpr float kRangeAlpha = 0.4f;
} // namespace

SoftBar::SoftBar(const std::string& title, const ISliderAttribute& attributes,
                 DeclarativeUI::IParameterControllerGenerator* generator, const std::vector<std::int32_t>& paramIds)
    : ISlider(title, attributes, generator, paramIds)
{
}

void SoftBar::InitFromXML(const XmlNode& node, DeclarativeUI::SShared& shared)
{
    SliderViewAttributes read(node, shared, getName().toStdString());
    read.Colour("bar-color", mBarColour);
    read.Colour("bar-value-color", mBarValueColour);
    read.Colour("cursor-color", mCursorColour);
    read.Number("inner-width", mInnerWidth);
    read.Number("inner-height", mInnerHeight);
    read.Number("cursor-size", mCursorSize);
    read.Number("bar-corner-size", mCornerSize);
    read.Flag("bipolar", mBipolar);
    // Fractions above 1 would push the bar outside the view and negative ones would turn its size
    // negative, so both are limited before GetBarBounds uses them.
    mInnerWidth = std::clamp(mInnerWidth, 0.0f, 1.0f);
    mInnerHeight = std::clamp(mInnerHeight, 0.0f, 1.0f);
}

const AttributesTable& SoftBar::GetAttributesTable() const
{
    static const AttributesTable table = [this] {
        // The table is built on first use and shared by later calls. The defaults below repeat the
        // member initialisers in the class, so the two have to be changed together.
        AttributesTable t = ISlider::GetAttributesTable();
        t.SetName(std::string(kViewName));
        t.AddField<&SoftBar::mBarColour>("bar-color", juce::Colour(0xFF303030));
        t.AddField<&SoftBar::mBarValueColour>("bar-value-color", juce::Colour(0xFFE0A020));
        t.AddField<&SoftBar::mCursorColour>("cursor-color", juce::Colour(kNoColour));
        t.AddField<&SoftBar::mInnerWidth>("inner-width", 1.0f);
        t.AddField<&SoftBar::mInnerHeight>("inner-height", 1.0f);
        t.AddField<&SoftBar::mCursorSize>("cursor-size", 0.0f);
        t.AddField<&SoftBar::mCornerSize>("bar-corner-size", 0.0f);
        t.AddField<&SoftBar::mBipolar>("bipolar", false);
        return t;
    }();
    return table;
}

juce::Rectangle<float> SoftBar::GetBarBounds() const
{
    const juce::Rectangle<float> all = getLocalBounds().toFloat();
    return all.withSizeKeepingCentre(all.getWidth() * mInnerWidth, all.getHeight() * mInnerHeight);
}

juce::Rectangle<float> SoftBar::GetSpanBounds(float start, float length) const
{
    const juce::Rectangle<float> bar = GetBarBounds();
    // Ordering the ends allows a negative length: a bipolar value of 0.2 arrives as start 0.5 and
    // length -0.3 and covers 0.2 to 0.5. Clamping the ends, not the length, cuts off an overhang:
    // start -0.2 with length 0.5 gives 0 to 0.3.
    const float from = std::clamp(std::min(start, start + length), 0.0f, 1.0f);
    const float to = std::clamp(std::max(start, start + length), 0.0f, 1.0f);
    if (mHorizontal)
        return { bar.getX() + bar.getWidth() * from, bar.getY(), bar.getWidth() * (to - from), bar.getHeight() };
    // A vertical bar fills upwards while y grows downwards, so the top edge is measured from the
    // bottom. On a bar 100 pixels high, the span 0.2 to 0.5 lies 50 to 80 pixels below the top.
    return { bar.getX(), bar.getBottom() - bar.getHeight() * to, bar.getWidth(), bar.getHeight() * (to - from) };
}

void SoftBar::PaintComponent(juce::Graphics& g)
{
    const auto fill = [&](juce::Rectangle<float> area, juce::Colour colour) {
        if (colour.getARGB() == kNoColour || colour.getAlpha() == 0 || area.isEmpty())
            return;
        g.setColour(colour);
        g.fillRoundedRectangle(area, mCornerSize * GetReferenceScale());
    };
    fill(GetBarBounds(), mBarColour);
    // In this mode the track stands alone, without value fill or cursor.
    if (mPaintMode == 2)
        return;
    const float value = std::clamp(GetShownValue(), 0.0f, 1.0f);
    const float origin = mBipolar ? 0.5f : 0.0f;
    fill(GetSpanBounds(origin, value - origin), mBarValueColour);
    if (mCursorSize > 0.0f)
        fill(GetValueRect(value, mCursorSize * GetReferenceScale()), mCursorColour);
}

// With the flag set on a bipolar bar, start 0.5 and length 0.2 become the span 0.3 to 0.7. A
// length of -0.2 gives the same span, because GetSpanBounds puts the ends in order. The overlay is
// a second fill of the same area, so the first colour shows through as far as the overlay's alpha
// lets it.
void SoftBar::PaintValueSpan(juce::Graphics& g, float start, float length, juce::Colour colour,
                             juce::Colour overlayColour, bool flag)
{
    // The flag mirrors a bipolar span to both sides of its start.
    const juce::Rectangle<float> span = flag && mBipolar ? GetSpanBounds(start - length, 2.0f * length)
                                                         : GetSpanBounds(start, length);
    g.setColour(colour);
    g.fillRect(span);
    if (overlayColour.getAlpha() != 0 && overlayColour.getARGB() != kNoColour)
    {
        g.setColour(overlayColour);
        g.fillRect(span);
    }
}

void SoftBar::PaintHighlightedRegion(juce::Graphics& g, float min, float max, juce::Colour colour,
                                     juce::Colour overlayColour, bool showExtremities, bool hover)
{
    (void) showExtremities;
    // Passing false keeps the region as given, without mirroring, even on a bipolar bar.
    PaintValueSpan(g, min, max - min, hover ? colour.brighter() : colour, overlayColour, false);
}

void SoftBar::PaintValueMarker(juce::Graphics& g, float value, juce::Colour colour, juce::Colour, std::int32_t)
{
    const juce::Rectangle<float> bar = GetBarBounds();
    const float at = std::clamp(value, 0.0f, 1.0f);
    const float thickness = kMarkerThickness * GetReferenceScale();
    const juce::Rectangle<float> mark = mHorizontal
                                            ? juce::Rectangle<float>(bar.getX() + bar.getWidth() * at - thickness * 0.5f,
                                                                     bar.getY(), thickness, bar.getHeight())
                                            : juce::Rectangle<float>(bar.getX(), bar.getBottom() - bar.getHeight() * at
                                                                                     - thickness * 0.5f,
                                                                     bar.getWidth(), thickness);
    g.setColour(colour);
    // The mark is centred on the value, so at either end half of it lies outside the bar and is
    // cut off here: a 2 pixel mark at value 0 shows 1 pixel.
    g.fillRect(mark.getIntersection(bar));
}

void SoftBar::PaintValueRange(juce::Graphics& g, const SliderValueRange& range, juce::Colour colour,
                              juce::Colour overlayColour, std::int32_t paramId)
{
    g.setColour(colour.withMultipliedAlpha(kRangeAlpha));
    g.fillRect(GetSpanBounds(range.min, range.max - range.min));
    // The mark follows the faint span and uses the undimmed colour, so it stands out on top of it.
    PaintValueMarker(g, range.value, colour, overlayColour, paramId);
}

bool SoftBar::OnMouseEvent(int, const juce::MouseEvent&, int& paramRef)
{
    if (mHoverZone == kZoneBar)
        paramRef = GetCurrentParamId();
    return false;
}

void SoftBar::mouseMove(const juce::MouseEvent& event)
{
    ISlider::mouseMove(event);
    const int currentId = GetCurrentParamId();
    int paramRef = currentId;
    // The bar's own hook must change nothing while the features are asked.
    const int zone = mHoverZone;
    // In this zone SoftBar::OnMouseEvent leaves paramRef alone, so an id that differs after the
    // call was set by an override.
    mHoverZone = kZoneElsewhere;
    OnMouseEvent(kMouseMove, event, paramRef);
    // The old zone has to be back before the comparison at the end, which repaints only on a real
    // change of zone.
    mHoverZone = zone;
    int newZone = kZoneElsewhere;
    if (paramRef == currentId)
        newZone = GetBarBounds().contains(event.position) ? kZoneBar : kZoneElsewhere;
    else
    {
        const float size = mCursorSize * GetScaleFactor();
        // Even when a feature claims the pointer, the main parameter's cursor rectangle takes
        // priority where the two overlap.
        newZone = GetValueRect(GetShownValueOf(GetMainParamId()), size).contains(event.position) ? kZoneBar
                                                                                                : kZoneFeature;
    }
    // Off the bar and without a claim, paramRef still holds the current id, so that id is kept;
    // with a claim it holds the feature's id.
    mActiveParamId = newZone == kZoneBar ? GetMainParamId() : paramRef;
    if (newZone != mHoverZone)
    {
        mHoverZone = newZone;
        repaint();
    }
}

} // namespace Corvell::JuceCorvellLib

/*
 * Paints up to two pairs of translucent cones around the centre of a component to show random
 * ranges. Each pair is built once as a path and then mirrored or turned for the opposite side.
 * Painting reads the public members afresh, so whoever changes one must also trigger a repaint.
 */
#include "jucecorvelllib/src/widgets/editors/points/RandomnessMarker.h"

#include <cmath>

namespace Corvell::JuceCorvellLib
{

namespace
{
// 0.5 and 0.3 of full strength, rounded half to even.
constexpr std::uint8_t kHighlightedAlpha = 128;
// 0.3 * 255 is 76.5, which goes to the even 76, just as 127.5 goes to 128 above.
constexpr std::uint8_t kNormalAlpha = 76;

// The gradient is radial: full colour at the centre, transparent at the distance of the tip.
void FillCone(juce::Graphics& g, const juce::Path& cone, juce::Colour colour, juce::Point<float> centre,
              juce::Point<float> tip)
{
    g.setGradientFill(juce::ColourGradient(colour, centre, colour.withAlpha(std::uint8_t { 0 }), tip, true));
    g.fillPath(cone);
}
} // namespace

RandomnessMarker::RandomnessMarker(std::string name, int index, juce::Point<int> centre)
    : SmartComponent(name), mIndex(index)
{
    setBounds(centre.x - getWidth() / 2, centre.y - getHeight() / 2, getWidth(), getHeight());
    setInterceptsMouseClicks(false, false);
}

void RandomnessMarker::PaintComponent(juce::Graphics& g)
{
    if (mRandomX == 0.0f && mRandomY == 0.0f)
        return;
    const float w = static_cast<float>(getWidth());
    const float h = static_cast<float>(getHeight());
    const float rx = mRandomX * w;
    const float ry = mRandomY * h;
    const float radius = mPointSize / 2.0f;
    const juce::Point<float> centre(w / 2.0f, h / 2.0f);
    const juce::Colour colour = mColour.withAlpha(mHighlighted ? kHighlightedAlpha : kNormalAlpha);
    constexpr float pi = juce::MathConstants<float>::pi;

    // A range no larger than the point would be hidden by it, so its cones are skipped.
    if (mPointSize < ry)
    {
        // With a height of 100 and a range of 0.6, ry is 60 and the tip lies at y = 20, 30 pixels
        // above the centre.
        const juce::Point<float> tip(w / 2.0f, (h - ry) / 2.0f);
        juce::Path cone;
        cone.startNewSubPath(tip);
        // Angles run clockwise from twelve o'clock, so this is the upper quarter of the circle.
        cone.addCentredArc(centre.x, centre.y, radius, radius, 0.0f, -pi / 4.0f, pi / 4.0f);
        cone.closeSubPath();
        FillCone(g, cone, colour, centre, tip);
        // The flip maps y to h - y, taking a tip at 20 to 80; the gradient's tip must move along
        // with the path.
        const auto flip = juce::AffineTransform::verticalFlip(h);
        cone.applyTransform(flip);
        FillCone(g, cone, colour, centre, tip.transformedBy(flip));
    }
    if (mPointSize < rx)
    {
        const juce::Point<float> tip((w - rx) / 2.0f, h / 2.0f);
        juce::Path cone;
        cone.startNewSubPath(tip);
        cone.addCentredArc(centre.x, centre.y, radius, radius, 0.0f, -3.0f * pi / 4.0f, -pi / 4.0f);
        cone.closeSubPath();
        FillCone(g, cone, colour, centre, tip);
        const auto turn = juce::AffineTransform::rotation(pi, centre.x, centre.y);
        cone.applyTransform(turn);
        FillCone(g, cone, colour, centre, tip.transformedBy(turn));
    }
}

} // namespace Corvell::JuceCorvellLib

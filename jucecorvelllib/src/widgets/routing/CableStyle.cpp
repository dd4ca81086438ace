/*
 * Keeps a cable's points as whole pixels and draws the line through them as a shaded tube.
 * SetColour fills the colour ramp; RebuildPath stores the rounded points in mDrawn, fits the
 * bounds and builds mPath; paint strokes that path in several passes with ramp colours.
 * MovementSinceLastBuild compares fresh points with mDrawn, so a caller can judge whether a
 * rebuild is due. The points are in the parent's coordinates, the path and the repaint areas in
 * the component's own.
 */
#include "jucecorvelllib/src/widgets/routing/CableStyle.h"

#include "jucecorvelllib/src/widgets/routing/Cable.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace Corvell::JuceCorvellLib
{

namespace
{

juce::Point<int> Rounded(const CablePoint& point)
{
    return {CablePixel(point.mX), CablePixel(point.mY)};
}

} // namespace

CableStyle::CableStyle(const std::string& name) : SmartComponent(name)
{
    // A cable never hides a jack from the pointer.
    setInterceptsMouseClicks(false, false);
    juce::Component::setVisible(false);
}

void CableStyle::SetWidth(int thickness)
{
    if (thickness == mThickness)
        return;
    mThickness = thickness;
    // A repaint is enough: mPath holds just the centre line, and paint applies the thickness when
    // it strokes it.
    repaint();
}

void CableStyle::SetColour(juce::Colour base)
{
    // The caps keep brightness and saturation within 1. A base brightness of 0.4 gives 0.8 for the
    // light end and 0.2 for the dark end; 0.8 gives 1.0 and 0.4.
    const juce::Colour bright = base.withBrightness(std::min(2.0f * base.getBrightness(), 1.0f));
    const juce::Colour light = bright.withSaturation(std::min(0.5f * bright.getSaturation(), 1.0f));
    const juce::Colour dark = base.withBrightness(std::min(0.5f * base.getBrightness(), 1.0f));
    const auto channel = [](int from, int to, double g) { return from - static_cast<int>((from - to) * g); };
    for (int i = 0; i < kRampSize; ++i)
    {
        // Falls from 1 at index 0 to 0 at index 255, so the ramp starts dark and ends light. A
        // channel going from light 200 to dark 50 yields 50 at index 0 and 200 at index 255.
        const double g = static_cast<double>(255 - i) / 255.0;
        const int r = channel(light.getRed(), dark.getRed(), g);
        const int gr = channel(light.getGreen(), dark.getGreen(), g);
        const int b = channel(light.getBlue(), dark.getBlue(), g);
        mRamp[static_cast<std::size_t>(i)] =
            juce::Colour(static_cast<juce::uint8>(r), static_cast<juce::uint8>(gr), static_cast<juce::uint8>(b),
                         light.getAlpha())
                .getARGB();
    }
    repaint();
}

void CableStyle::paint(juce::Graphics& g)
{
    const float t = static_cast<float>(mThickness);
    // A thickness of 5 makes three passes, about 3.3, 2.3 and 1.3 pixels wide, with ramp indexes
    // 0, 170 and 341 clamped to 255.
    for (int i = 0; static_cast<float>(i) < t / 2.0f; ++i)
    {
        // A thickness of 2 divides by zero: its one pass is the lightest.
        int index = 255;
        if (mThickness != 2)
            index = std::clamp(static_cast<int>(static_cast<float>(i) * 512.0f / (t - 2.0f)), 0, 255);
        juce::Colour colour(mRamp[static_cast<std::size_t>(index)]);
        if (i == 0)
            colour = colour.withAlpha(static_cast<juce::uint8>(128));
        juce::Path outline;
        juce::PathStrokeType(2.0f * t / 3.0f - static_cast<float>(i), juce::PathStrokeType::beveled,
                             juce::PathStrokeType::rounded)
            .createStrokedPath(outline, mPath);
        if (g.getClipBounds().isEmpty() || outline.isEmpty())
            continue;
        g.setColour(colour);
        g.fillPath(outline);
    }
}

int CableStyle::MovementSinceLastBuild(const std::array<CablePoint, kNbPoints>& points) const
{
    int sum = 0;
    for (std::size_t k = 0; k < points.size(); ++k)
    {
        const juce::Point<int> now = Rounded(points[k]);
        // The root is taken of the horizontal plus vertical distance and truncated for each point,
        // so large jumps count less than in proportion: a move by (3, 1) adds 2, a move by (1, 0)
        // adds 1.
        sum += static_cast<int>(std::sqrt(static_cast<double>(std::abs(now.x - mDrawn[k].x) + std::abs(now.y - mDrawn[k].y))));
        // Stops as soon as the sum exceeds 10, so a larger result is a sign of enough movement,
        // not the full total.
        if (sum > 10)
            return sum;
    }
    return sum;
}

juce::Rectangle<int> CableStyle::SegmentsArea() const
{
    const int t = mThickness;
    juce::Rectangle<int> area;
    for (std::size_t k = 1; k < mDrawn.size(); ++k)
    {
        const juce::Point<int> a = mDrawn[k - 1];
        const juce::Point<int> b = mDrawn[k];
        // Padded by the thickness on each side so the stroke fits in. With thickness 5 and the
        // component at (90, 40), a segment from (100, 50) to (110, 50) gives a 20 by 10 box at (5,
        // 5).
        const juce::Rectangle<int> box(std::min(a.x, b.x) - t - getX(), std::min(a.y, b.y) - t - getY(),
                                       std::abs(b.x - a.x) + 2 * t, std::abs(b.y - a.y) + 2 * t);
        if (box.getWidth() > 0 && box.getHeight() > 0)
            area = area.isEmpty() ? box : area.getUnion(box);
    }
    return area;
}

void CableStyle::RebuildPath(const std::array<CablePoint, kNbPoints>& points)
{
    // Must be taken before the loop overwrites mDrawn, or the area the cable is leaving would be
    // lost.
    const juce::Rectangle<int> oldArea = SegmentsArea();
    int minX = std::numeric_limits<int>::max(), minY = minX;
    int maxX = std::numeric_limits<int>::min(), maxY = maxX;
    for (std::size_t k = 0; k < points.size(); ++k)
    {
        mDrawn[k] = Rounded(points[k]);
        minX = std::min(minX, mDrawn[k].x);
        minY = std::min(minY, mDrawn[k].y);
        maxX = std::max(maxX, mDrawn[k].x);
        maxY = std::max(maxY, mDrawn[k].y);
    }
    const int x = getX(), y = getY(), w = getWidth(), h = getHeight();
    if (std::abs(minX - x) > 5 || std::abs(minY - y) > 5 || std::abs(maxX - w - x) > 5 || std::abs(maxY - h - y) > 5)
        setBounds(minX - 10, minY - 10, maxX - minX + 20, maxY - minY + 20);

    mPath.clear();
    // Read after the bounds may have moved; the path has to be relative to the final position or
    // the cable would be drawn shifted.
    const juce::Point<float> origin = getPosition().toFloat();
    mPath.startNewSubPath(mDrawn[0].toFloat() - origin);
    for (std::size_t k = 1; k < mDrawn.size(); ++k)
        mPath.lineTo(mDrawn[k].toFloat() - origin);

    // Only what the cable covered and covers now is redrawn; a move of the bounds repaints
    // the old and new bounds through the parent anyway.
    const juce::Rectangle<int> newArea = SegmentsArea();
    const juce::Rectangle<int> area = oldArea.isEmpty() ? newArea : newArea.getUnion(oldArea);
    // A hidden cable still gets its new path and bounds, so it is up to date when shown.
    if (isVisible() && !area.isEmpty())
        repaint(area);
}

} // namespace Corvell::JuceCorvellLib

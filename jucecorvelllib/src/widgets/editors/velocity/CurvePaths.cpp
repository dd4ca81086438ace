/*
 * Turns a row of point centres into two paths, the curve's line and the area under it, and draws
 * them. Build works on the caller's paths and tells through its result whether they were replaced,
 * so the caller knows if a redraw is due. Paint only reads them, drawing the area after the
 * glowing line and so on top of it.
 */
#include "jucecorvelllib/src/widgets/editors/velocity/CurvePaths.h"

#include "jucecorvelllib/src/graphics/ALookAndFeel.h"

#include <algorithm>
#include <cmath>

namespace Corvell::JuceCorvellLib::CurvePaths
{

bool Build(const std::vector<juce::Point<int>>& centres, int gap, int width, int height, juce::Path& line,
           juce::Path& fill)
{
    if (centres.empty())
    {
        line.clear();
        fill.clear();
        return true;
    }
    if (gap >= 0)
    {
        // Collected apart from `line`, so that the early return below can leave the caller's paths
        // untouched.
        juce::Path segments;
        for (std::size_t k = 0; k + 1 < centres.size(); ++k)
        {
            const juce::Point<float> p = centres[k].toFloat();
            const juce::Point<float> q = centres[k + 1].toFloat();
            const float length = p.getDistanceFrom(q);
            if (length <= 0.0f)
                continue;
            // A vector `gap` pixels long towards q. For p (0, 0), q (48, 64) and gap 20 the length
            // is 80 and the step (12, 16), so the segment runs from (12, 16) to (36, 48).
            const juce::Point<float> step = (q - p) * (static_cast<float>(gap) / length);
            const juce::Point<float> a = p + step;
            const juce::Point<float> b = q - step;
            segments.startNewSubPath(std::trunc(a.x), std::trunc(a.y));
            segments.lineTo(std::trunc(b.x), std::trunc(b.y));
        }
        // Coinciding neighbours keep the last drawing; a lone point has no segment to keep and
        // would leave the curve it replaced on screen.
        if (segments.isEmpty() && centres.size() > 1)
            return false;
        line = std::move(segments);
    }
    else
    {
        line.clear();
        line.startNewSubPath(centres.front().toFloat());
        for (std::size_t k = 1; k < centres.size(); ++k)
            line.lineTo(centres[k].toFloat());
    }
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    fill.clear();
    fill.startNewSubPath(0.0f, h);
    fill.lineTo(0.0f, static_cast<float>(centres.front().y));
    for (const juce::Point<int>& centre : centres)
        fill.lineTo(centre.toFloat());
    fill.lineTo(w, static_cast<float>(centres.back().y));
    fill.lineTo(w, h);
    fill.closeSubPath();
    return true;
}

void Paint(juce::Graphics& g, const juce::Path& line, const juce::Path& fill, float heightRatio, juce::Colour colour,
           int height)
{
    ALookAndFeel::GetInstance()->DrawGlowingPath(g, line, 3.0f * heightRatio, 30.0f * heightRatio, colour);
    if (fill.isEmpty() || g.getClipBounds().isEmpty())
        return;
    // Half of the colour's own alpha: 200 gives 100. Both ends of the gradient keep the same hue,
    // so only the opacity fades downwards.
    const auto topAlpha = static_cast<std::uint8_t>(std::min(255, juce::roundToInt(colour.getAlpha() * 0.5)));
    g.setGradientFill(juce::ColourGradient(colour.withAlpha(topAlpha), 0.0f, 0.0f, colour.withAlpha(std::uint8_t {0}),
                                           0.0f, static_cast<float>(height), false));
    g.fillPath(fill);
}

} // namespace Corvell::JuceCorvellLib::CurvePaths

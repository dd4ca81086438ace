#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace Corvell::JuceCorvellLib::CurvePaths
{

/** Rebuilds the line through `centres` and the area under it (from the bottom left, up to the
    first centre, through every centre, across to the right edge and down). With `gap` >= 0
    the line is separate segments stopping `gap` pixels short of both centres (pairs at the
    same place give none); when two or more centres give no segment, both paths are left as
    they are and the answer is false, while a lone centre gets no line and its area. A
    negative `gap` makes one polyline. No centres clear both paths. */
bool Build(const std::vector<juce::Point<int>>& centres, int gap, int width, int height, juce::Path& line,
           juce::Path& fill);

/** The line with the shared look-and-feel's glow (3 and 30 pixels at ratio 1) over the area,
    filled from `colour` at half its alpha at the top to transparent at `height`. */
void Paint(juce::Graphics& g, const juce::Path& line, const juce::Path& fill, float heightRatio, juce::Colour colour,
           int height);

} // namespace Corvell::JuceCorvellLib::CurvePaths

#pragma once

#include "jucecorvelllib/src/graphics/Gradient.h"
#include "jucecorvelllib/src/graphics/IDrawable.h"

#include <functional>

namespace Corvell::JuceCorvellLib::DrawablePaint
{

/** Fills `shape` (or `outline` when given, laid out in the shape's rectangle) with the plain
    colour or, when `useGradient` is set, with `gradient` made for the shape's rectangle. A
    transparent colour without gradient draws nothing. The graphics state is restored. */
void FillWithPaint(juce::Graphics& g, const Shape& shape, const juce::Path* outline, bool useGradient,
                   juce::Colour colour, const Gradient& gradient);

/** Runs `read`; a CException it throws is thrown again with `title` in front, so that a value
    that does not parse names the node it came from. */
void ReadNamed(const std::string& title, const std::function<void()>& read);

} // namespace Corvell::JuceCorvellLib::DrawablePaint

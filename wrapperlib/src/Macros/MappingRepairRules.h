#pragma once

/** The arithmetic of assigning and repairing macro mappings, on the values of a mapping's
    envelope and range: bending a curve through a point, inverting it, fitting a default range
    around the target's current value, the envelope of default steps and the default names.
    The mapping manager reads the parameter values into these records and writes back what
    changed.
    @code
    EnvelopePoints curve = ReadEnvelope(...);
    if (BendEnvelopeThroughPoint(curve, macroValue, target)) WriteEnvelope(curve);
    @endcode
*/

#include <string>
#include <utility>
#include <vector>

namespace Corvell::WrapperLib
{

/** The point values of one mapping envelope: x and y of every point, and the value of its
    point-count parameter, which selects the last active point. */
struct EnvelopePoints
{
    std::vector<float> x;
    std::vector<float> y;
    float pointCountValue = 0.0f;

    /** clamp(int(count × value), 0, count − 1): segment j runs from point j to j + 1. */
    int ActiveSegments() const noexcept;
};

/** "Brightness", "Timbre", "Time", "Movement", then "Macro <n>" (n counted from 1). */
std::string GetDefaultMacroName(int macroIndex);

/** Makes the curve pass through (x, y): false when it already does. A one-segment curve gains
    a point when x is not its end. Points beyond the envelope throw std::out_of_range. */
bool BendEnvelopeThroughPoint(EnvelopePoints& envelope, float x, float y);

/** The x at which the active curve first reaches `y`, or -1 when no segment spans it. */
float InvertEnvelope(const EnvelopePoints& envelope, float y);

/** A default range [mn, mx] (or inverted) widened to contain `current`. */
std::pair<float, float> WidenRangeToCurrent(float mn, float mx, float current) noexcept;

/** The envelope of default steps: the last step is repeated once and the points spread
    evenly, so n steps give n + 1 points. `pointSlots` is the envelope's number of points;
    more points than that throw std::out_of_range. */
EnvelopePoints EnvelopeFromSteps(const std::vector<float>& steps, std::size_t pointSlots);

/** Intersects a list of x-intervals with another, pairwise; empty results are dropped. */
std::vector<std::pair<float, float>> IntersectIntervals(const std::vector<std::pair<float, float>>& a,
                                                        const std::vector<std::pair<float, float>>& b);

} // namespace Corvell::WrapperLib

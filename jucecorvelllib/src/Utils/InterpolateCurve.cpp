/*
 * Evaluates one curve segment, choosing between a mean, a line, a constant and an exponential.
 */
#include "jucecorvelllib/src/Utils/InterpolateCurve.h"

#include <algorithm>
#include <cmath>

namespace Corvell::JuceCorvellLib::Utils
{

float InterpolateCurve(float x1, float y1, float x2, float y2, float x, float t) noexcept
{
    // Equal ends would divide by zero below.
    if (x1 == x2)
        return (y1 + y2) * 0.5f;
    if (t == 0.0f)
        return (y2 - y1) / (x2 - x1) * (x - x1) + y1;
    if (t >= 1000.0f)
        return y1;
    if (t <= -1000.0f)
        return y2;
    const float g = -std::fabs(t);
    const float a = t < 0.0f ? y1 : y2;
    const float b = t < 0.0f ? y2 : y1;
    // Distance from the end whose value is a: zero gives a, the full width gives b.
    const float p = t < 0.0f ? x - x1 : x2 - x;
    float v = std::expm1(p * g / (x2 - x1)) * ((b - a) / std::expm1(g)) + a;
    if (std::isnan(v))
        v = b;
    return std::clamp(v, std::min(a, b), std::max(a, b));
}

} // namespace Corvell::JuceCorvellLib::Utils

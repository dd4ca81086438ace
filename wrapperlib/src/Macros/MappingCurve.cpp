/*
 * Turns a source value into a curve value in two steps: the point-count parameter first decides
 * how many segments are active, then those segments are searched for the value.
 */
#include "wrapperlib/src/Macros/MappingCurve.h"

#include <algorithm>

namespace Corvell::WrapperLib
{

size_t CountActiveSegments(size_t xCount, float pointCountValue) noexcept
{
    if (xCount < 1)
        return 0;
    // With 5 points, 0.5 gives 2.5, cut to 2 segments; 1.0 gives 5, clamped to 4, since 5 points
    // span only 4 segments.
    const auto count = static_cast<int64_t>(static_cast<float>(xCount) * pointCountValue);
    return static_cast<size_t>(std::clamp<int64_t>(count, 0, static_cast<int64_t>(xCount) - 1));
}

float EvaluateMappingCurve(const CurvePoints& points, size_t segments, bool stepMode, float c) noexcept
{
    float f = c;
    for (size_t k = 0; k < segments && k + 1 < points.size(); ++k)
    {
        const CurvePoint& p0 = points[k];
        const CurvePoint& p1 = points[k + 1];
        // A vertical step has no width, and interpolating over it would divide by zero.
        if (p0.x == p1.x)
            continue;
        if (p0.x <= c && c < p1.x)
            f = stepMode ? p0.y : p0.y + (c - p0.x) * (p1.y - p0.y) / (p1.x - p0.x);
        else if (c == 1.0f && p1.x == 1.0f)
            f = p1.y;
    }
    return f;
}

} // namespace Corvell::WrapperLib

#pragma once

/** The curve of a mapping: a source value through the envelope's active segments. The
    message thread reads the point values from the parameters, the audio thread from a
    published snapshot; both evaluate here.
    @code
    size_t segments = CountActiveSegments(points.size(), pointCountValue);
    float f = EvaluateMappingCurve(points, segments, stepMode, sourceValue);
    @endcode
*/

#include "wrapperlib/src/Macros/SlotMappingData.h"

#include <boost/container/static_vector.hpp>

#include <cstddef>

namespace Corvell::WrapperLib
{

struct CurvePoint
{
    float x = 0.0f;
    float y = 0.0f;
};

using CurvePoints = boost::container::static_vector<CurvePoint, kMaxEnvelopePoints>;

/** clamp(int(xCount x value), 0, xCount - 1); 0 without points. */
size_t CountActiveSegments(size_t xCount, float pointCountValue) noexcept;

/** The source value `c` through segments 0 .. segments - 1 (later ones win); `c` itself when no
    segment holds it. In step mode a segment gives its first point's y. */
float EvaluateMappingCurve(const CurvePoints& points, size_t segments, bool stepMode, float c) noexcept;

} // namespace Corvell::WrapperLib

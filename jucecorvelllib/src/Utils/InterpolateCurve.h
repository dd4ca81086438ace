#pragma once

namespace Corvell::JuceCorvellLib::Utils
{

/** The value at `x` of the curve from (x1, y1) to (x2, y2) with tension `t`, as envelope
    editors and function models draw their segments: 0 is the straight line, a negative
    tension bends the curve from the start (expm1 of t over the segment), a positive one is
    its point reflection from the end; |t| of 1000 or more is a step (y1 for t > 0, y2 for
    t < 0). Coincident x1 and x2 give the mean of y1 and y2. The result lies between y1 and y2.
    @code
    InterpolateCurve(0.0f, 0.0f, 1.0f, 1.0f, 0.5f, 0.0f);    // 0.5
    InterpolateCurve(0.0f, 0.0f, 1.0f, 1.0f, 0.5f, -4.0f);   // below 0.5
    @endcode */
float InterpolateCurve(float x1, float y1, float x2, float y2, float x, float t) noexcept;

} // namespace Corvell::JuceCorvellLib::Utils

#pragma once

#include <cmath>

namespace Corvell::JuceCorvellLib
{

/** A cubic log10 for frequency axes: exact at powers of two, within 0.001 between. Positive
    finite values only; callers keep others out. */
inline float FastLog10(float value) noexcept
{
    int exponent = 0;
    const float fraction = std::frexp(value, &exponent);
    // frexp gives [0.5, 1): the mantissa in [1, 2) is twice that, one exponent lower.
    const float t = 2.0f * fraction - 1.0f;
    return ((0.049381733f * t - 0.18264623f) * t + 0.4342945f) * t + static_cast<float>(exponent - 1) * 0.30103f;
}

} // namespace Corvell::JuceCorvellLib

/*
 * Maps curve names to numbers and evaluates the numbered curve at a progress value. The two
 * functions are joined only by that number: a name's index in EasingNames selects the case of the
 * switch. Everything is computed from the arguments, with no state kept between calls.
 */
#include "jucecorvelllib/src/graphics/Easing.h"

#include <cmath>
#include <iterator>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr float kPi = 3.14159265358979323846f;

// The bounce-out curve; its comparisons are made in double precision.
float BounceOut(float t) noexcept
{
    // The three limits split the range into four parabolas. For t = 0.5 the second applies:
    // 2.26875 - 4.95 + 3.4 = 0.71875.
    const double d = t;
    if (d < 4.0 / 11.0)
        return 7.5625f * t * t;
    if (d < 8.0 / 11.0)
        return 9.075f * t * t - 9.9f * t + 3.4f;
    if (d < 0.9)
        return 12.066482f * t * t - 19.635458f * t + 8.898061f;
    return 10.8f * t * t - 20.52f * t + 10.72f;
}

// Dips below zero before it rises: at f = 0.5 the result is 0.125 - 0.5 = -0.375, so eased values
// can leave [0, 1].
float BackCurve(float f) noexcept
{
    return f * f * f - f * std::sin(kPi * f);
}
} // namespace

std::int32_t EasingTypeFromName(std::string_view name) noexcept
{
    // The index is the type number, so reordering EasingNames without renumbering the switch
    // changes which curve a name selects.
    for (std::size_t k = 0; k < EasingNames.size(); ++k)
        if (name == EasingNames[k])
            return static_cast<std::int32_t>(k);
    return 0;
}

float ApplyEasing(float x, std::uint32_t type) noexcept
{
    const float h = 2.0f * x;
    const bool firstHalf = x < 0.5f;
    // The sine of k is 1, which makes case 22 end at 1 and case 23 start at -1 + 1 = 0.
    constexpr float k = 13.0f * kPi / 2.0f;
    switch (type)
    {
        case 1: return x * x;
        case 2: return x * (2.0f - x);
        case 3: return firstHalf ? 2.0f * x * x : (4.0f - 2.0f * x) * x - 1.0f;
        case 4: return x * x * x;
        case 5: return std::pow(x - 1.0f, 3.0f) + 1.0f;
        // The second half works on 2x - 2, which runs from -1 to 0: x = 0.75 gives 0.5 * -0.125 +
        // 1 = 0.9375.
        case 6: return firstHalf ? 4.0f * x * x * x : 0.5f * std::pow(2.0f * x - 2.0f, 3.0f) + 1.0f;
        case 7: return std::pow(x, 4.0f);
        // An even power loses the sign of x - 1, so it is subtracted from 1; the odd powers of
        // cases 5 and 11 are added.
        case 8: return 1.0f - std::pow(x - 1.0f, 4.0f);
        case 9: return firstHalf ? 8.0f * std::pow(x, 4.0f) : 1.0f - 8.0f * std::pow(x - 1.0f, 4.0f);
        case 10: return std::pow(x, 5.0f);
        case 11: return std::pow(x - 1.0f, 5.0f) + 1.0f;
        case 12: return firstHalf ? 16.0f * std::pow(x, 5.0f) : 0.5f * std::pow(2.0f * x - 2.0f, 5.0f) + 1.0f;
        case 13: return std::sin((x - 1.0f) * kPi / 2.0f) + 1.0f;
        case 14: return std::sin(x * kPi / 2.0f);
        case 15: return 0.5f * (1.0f - std::cos(kPi * x));
        case 16: return 1.0f - std::sqrt(1.0f - x * x);
        case 17: return std::sqrt((2.0f - x) * x);
        case 18:
            return firstHalf ? 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * x * x))
                             : 0.5f * (std::sqrt(-(2.0f * x - 3.0f) * (2.0f * x - 1.0f)) + 1.0f);
        // The power never reaches zero: at x = 0 it would give 2^-10, about 0.001, so the end
        // point is returned as it is.
        case 19: return x == 0.0f ? x : std::pow(2.0f, 10.0f * (x - 1.0f));
        case 20: return x == 1.0f ? x : 1.0f - std::pow(2.0f, -10.0f * x);
        case 21:
            if (x == 0.0f || x == 1.0f)
                return x;
            return firstHalf ? 0.5f * std::pow(2.0f, 20.0f * x - 10.0f) : 1.0f - 0.5f * std::pow(2.0f, 10.0f - 20.0f * x);
        case 22: return std::sin(k * x) * std::pow(2.0f, 10.0f * (x - 1.0f));
        case 23: return std::sin(-k * (x + 1.0f)) * std::pow(2.0f, -10.0f * x) + 1.0f;
        case 24:
            return firstHalf ? 0.5f * std::sin(k * h) * std::pow(2.0f, 10.0f * (h - 1.0f))
                             : 0.5f * (std::sin(-k * h) * std::pow(2.0f, -10.0f * (h - 1.0f)) + 2.0f);
        // The ease-in of the back curve, mirroring the ease-in half of the in-out form.
        case 25: return BackCurve(x);
        case 26:
        {
            const float d = 1.0f - x;
            return 1.0f - (d * d * d - d * std::sin(kPi * d) / 6.0f);
        }
        case 27: return firstHalf ? 0.5f * BackCurve(h) : 0.5f * (1.0f - BackCurve(2.0f - h)) + 0.5f;
        case 28: return 1.0f - BounceOut(1.0f - x);
        case 29: return BounceOut(x);
        // Each half runs a whole bounce at half height: x = 0.75 gives 0.5 * 0.71875 + 0.5 =
        // 0.859375.
        case 30: return firstHalf ? 0.5f * (1.0f - BounceOut(1.0f - h)) : 0.5f * BounceOut(h - 1.0f) + 0.5f;
        default: return x;
    }
}

} // namespace Corvell::JuceCorvellLib

#pragma once

#include <string>

namespace Corvell::JuceCorvellLib::Utils
{

/** The value rounded half away from zero to `precision` decimals and written with "%.*f".

    A negative precision chooses the decimals from the magnitude: below 0.0005: 2, below 1: 3,
    below 10: 2, below 100: 1, otherwise 0. A rounded value smaller in magnitude than 2^-23 is
    written as 0, so the text never shows "-0". Precisions above kMaxFloatTextPrecision are
    reduced to it.
    @code
    FloatToString(3.14159f, -1);   // "3.14"
    FloatToString(-0.0001f, 2);    // "0.00"
    @endcode
*/
std::string FloatToString(float value, int precision);

/** The decimals that precision -1 stands for at `value`. */
int AutomaticDecimals(float value) noexcept;

/** The largest number of decimals FloatToString writes. */
inline constexpr int kMaxFloatTextPrecision = 32;

} // namespace Corvell::JuceCorvellLib::Utils

#include "basictools/stlutils/FloatToString.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Corvell::JuceCorvellLib::Utils
{

int AutomaticDecimals(float value) noexcept
{
    const float magnitude = std::fabs(value);
    if (magnitude < 0.0005f)
        return 2;
    if (magnitude < 1.0f)
        return 3;
    if (magnitude < 10.0f)
        return 2;
    if (magnitude < 100.0f)
        return 1;
    return 0;
}

namespace
{
// Below this a rounded value prints as 0 rather than "-0.00".
constexpr float kZeroThreshold = 1.1920929e-7f;
constexpr float kWholeFloats = 8388608.0f;
} // namespace

std::string FloatToString(float value, int precision)
{
    // The precision often comes from a GUI or parameter file: keep the text bounded.
    const int decimals = precision < 0 ? AutomaticDecimals(value) : std::min(precision, kMaxFloatTextPrecision);

    const float scale = std::pow(10.0f, static_cast<float>(decimals));
    const float scaled = value * scale;
    // From 2^23 on a float has no fraction left to round; dividing back would only add error.
    float rounded = std::fabs(scaled) < kWholeFloats ? std::round(scaled) / scale : value;
    if (std::fabs(rounded) < kZeroThreshold)
        rounded = 0.0f;

    char buffer[96];
    const int length = std::snprintf(buffer, sizeof(buffer), "%.*f", decimals, static_cast<double>(rounded));
    if (length < 0)
        return {};
    if (static_cast<size_t>(length) < sizeof(buffer))
        return std::string(buffer, static_cast<size_t>(length));

    std::string text(static_cast<size_t>(length), '\0');
    std::snprintf(text.data(), text.size() + 1, "%.*f", decimals, static_cast<double>(rounded));
    return text;
}

} // namespace Corvell::JuceCorvellLib::Utils

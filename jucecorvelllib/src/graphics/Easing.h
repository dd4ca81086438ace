#pragma once

#include <cstdint>
#include <string_view>

namespace Corvell::JuceCorvellLib
{

/** The easing curves of animations, by number: 0 "Linear", then In/Out/InOut of Quad (1-3),
    Cubic (4-6), Quart (7-9), Quint (10-12), Sine (13-15), Circular (16-18), Exponential
    (19-21), Elastic (22-24), Back (25-27) and Bounce (28-30). */
constexpr const char* kEasingNames[] = {
    "Linear",           "InQuad",            "OutQuad",           "InOutQuad",         "InCubic",
    "OutCubic",         "InOutCubic",        "InQuart",           "OutQuart",          "InOutQuart",
    "InQuint",          "OutQuint",          "InOutQuint",        "SineEaseIn",        "SineEaseOut",
    "SineEaseInOut",    "CircularEaseIn",    "CircularEaseOut",   "CircularEaseInOut", "ExponentialEaseIn",
    "ExponentialEaseOut", "ExponentialEaseInOut", "ElasticEaseIn", "ElasticEaseOut",   "ElasticEaseInOut",
    "BackEaseIn",       "BackEaseOut",       "BackEaseInOut",     "BounceEaseIn",      "BounceEaseOut",
    "BounceEaseInOut"
};

/** The number of a curve name (exact, case-sensitive); 0 ("Linear") for any other text. */
std::int32_t EasingTypeFromName(std::string_view name) noexcept;

/** The eased progress at x in [0, 1] (0 at 0, 1 at 1), in single precision; type 0 and any
    type above 30 give x. */
float ApplyEasing(float x, std::uint32_t type) noexcept;

} // namespace Corvell::JuceCorvellLib

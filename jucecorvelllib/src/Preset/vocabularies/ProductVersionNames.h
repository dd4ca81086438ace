#pragma once

#include <string_view>

namespace Corvell::JuceCorvellLib
{

/** The version names of the instrument with key 22 that its banks may take, oldest first
    (versions compare as numbers: "1.9" before "1.10", see NaturalLess). */
inline constexpr std::string_view OssoryVersionNames[] = {
    "Ossory 1.0",
    "Ossory 1.5",
    "Ossory 1.9",
    "Ossory 1.10",
    "Ossory 2.0",
};

/** The version names of the instrument with key 66 that its banks may take. */
inline constexpr std::string_view MarrowindVersionNames[] = {
    "Marrowind 3.2",
};

} // namespace Corvell::JuceCorvellLib

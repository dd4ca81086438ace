#pragma once

#include <string_view>

namespace Corvell::JuceCorvellLib
{

/** The category words of the characteristic trees. A value that no category lists belongs to
    kCharacteristicsCategory. */
inline constexpr std::string_view kCharacteristicsCategory = "Characteristics";
inline constexpr std::string_view kGenresCategory = "Genres";
inline constexpr std::string_view kStylesCategory = "Styles";

} // namespace Corvell::JuceCorvellLib

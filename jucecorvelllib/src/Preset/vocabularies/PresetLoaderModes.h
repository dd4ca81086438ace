#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Corvell::JuceCorvellLib
{

/** One mode word of the preset loader with its number. */
struct PresetLoaderMode
{
    std::string_view mWord;
    std::int32_t mNumber;
};

inline constexpr std::int32_t kPresetLoaderModeSingle = 0;
inline constexpr std::int32_t kPresetLoaderModeMulti = 1;
inline constexpr std::int32_t kPresetLoaderModeAll = 2;

/** The mode words of the preset loader's "mode" attribute. */
inline constexpr PresetLoaderMode PresetLoaderModes[] = {
    {"single", kPresetLoaderModeSingle},
    {"multi", kPresetLoaderModeMulti},
    {"all", kPresetLoaderModeAll},
};

/** The number of exactly this mode word; a missing attribute (no word) or a word not in
    PresetLoaderModes, "Multi" among them, gives 2 ("all"). */
std::int32_t ParseLoaderMode(std::optional<std::string_view> word) noexcept;

} // namespace Corvell::JuceCorvellLib

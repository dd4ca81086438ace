/*
 * Turns an optional mode word into its number by scanning the mode table.
 */
#include "jucecorvelllib/src/Preset/vocabularies/PresetLoaderModes.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib
{

std::int32_t ParseLoaderMode(std::optional<std::string_view> word) noexcept
{
    // Tested first, because dereferencing an empty optional is undefined behaviour.
    if (!word.has_value())
        return kPresetLoaderModeAll;
    const auto* it = std::ranges::find(PresetLoaderModes, *word, &PresetLoaderMode::mWord);
    return it == std::end(PresetLoaderModes) ? kPresetLoaderModeAll : it->mNumber;
}

} // namespace Corvell::JuceCorvellLib

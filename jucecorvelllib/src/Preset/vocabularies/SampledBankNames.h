#pragma once

#include <array>
#include <string_view>

#include "jucecorvelllib/src/Preset/vocabularies/VocabularyTable.h"

namespace Corvell::JuceCorvellLib
{

/** The banks of the sampled instrument with key 26, as its sound library lists them. */
inline constexpr std::array<std::string_view, 32> kSampledBankNameRows{
    "ANALOG", "BELLS", "CYMBALS1", "DRUMS2", "EFFECTS3", "GUITARS2", "HUMANS2", "LOSTRING",
    "MODE1", "PIANO", "STRINGS3", "ANIMALS", "BRASS1", "CYMBALS2", "EFFECTS1", "EFFECTS4",
    "HISTRING", "KEYBOARD1", "MACHINES", "PERCUSN1", "REEDS1", "WIND", "BASS", "BRASS2",
    "DRUMS1", "EFFECTS2", "GUITARS1", "HUMANS1", "KEYBOARD2", "MALLETS", "PERCUSN2", "REEDS2",
};

/** The same bank names as a set, in byte order. */
inline constexpr auto SampledBankNames = VocabularyTable::SortedWords(kSampledBankNameRows);

} // namespace Corvell::JuceCorvellLib

#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "jucecorvelllib/src/Preset/vocabularies/VocabularyTable.h"

namespace Corvell::JuceCorvellLib
{

// The name sets the sound-design validator checks presets against. Names match exactly and
// whole: a designer "Adair" is not "Adair Amsel".

/** True when the name is one of SoundDesignerNames. */
bool IsKnownSoundDesigner(std::string_view name) noexcept;

/** True when the name is one of TributeArtistNames. */
bool IsTributeArtist(std::string_view name) noexcept;

/** The names a bank of this instrument may take: SampledBankNames for key 26, the version names
    for keys 22 and 66; nothing for any other key (its banks are not checked). */
std::optional<WordList> GetCheckedBankNames(std::uint32_t instrumentKey) noexcept;

} // namespace Corvell::JuceCorvellLib

#pragma once

#include "jucecorvelllib/src/Preset/vocabularies/VocabularyTable.h"

namespace Corvell::JuceCorvellLib
{

/** Old type word -> current type word. */
inline constexpr WordRename LegacyTypeRenames[] = {
    {"Percussive", "Drums"},
    {"Percussion", "Drums"},
    {"Brass", "Brass & Winds"},
    {"Synth Lead", "Lead"},
    {"SFX", "Sound Effects"},
    {"Guitar", "Keys"},
};

} // namespace Corvell::JuceCorvellLib

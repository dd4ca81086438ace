#pragma once

#include <span>
#include <string_view>

#include "jucecorvelllib/src/Preset/vocabularies/VocabularyTable.h"

namespace Corvell::JuceCorvellLib
{

/** Legacy characteristic word -> the subtype a record of that legacy type receives. */
inline constexpr WordRename LegacyBassSubtypes[] = {
    {"Aggressive", "Hard Bass"},
    {"Dark", "Sub Bass"},
    {"Digital", "Digital Bass"},
    {"Hard", "Hard Bass"},
    {"Quiet", "Sub Bass"},
    {"Short", "Plucked Bass"},
};

inline constexpr WordRename LegacyLeadSubtypes[] = {
    {"Aggressive", "Hard Lead"},
    {"Ambient", "Soft Lead"},
    {"Dark", "Soft Lead"},
    {"Ensemble", "Poly Lead"},
    {"Funky", "Solo Lead"},
    {"Hard", "Hard Lead"},
    {"Quiet", "Soft Lead"},
    {"Short", "Plucked Lead"},
    {"Simple", "Solo Lead"},
    {"Soft", "Soft Lead"},
};

inline constexpr WordRename LegacyPadSubtypes[] = {
    {"Acid", "Bright Pad"},
    {"Aggressive", "Bright Pad"},
    {"Ambient", "Ambient Pad"},
    {"Bizarre", "Evolving Pad"},
    {"Bright", "Bright Pad"},
    {"Complex", "Evolving Pad"},
    {"Dark", "Ambient Pad"},
    {"Digital", "Bright Pad"},
    {"Hard", "Bright Pad"},
    {"Long", "Ambient Pad"},
    {"Quiet", "Ambient Pad"},
    {"Simple", "Ambient Pad"},
    {"Soft", "Ambient Pad"},
    {"Soundtrack", "Evolving Pad"},
};

inline constexpr WordRename LegacySoundEffectsSubtypes[] = {
    {"Ambient", "Ambient SFX"},
    {"Noise", "Noise"},
    {"Soundtrack", "Soundtrack"},
};

inline constexpr WordRename LegacyStringsSubtypes[] = {
    {"Ensemble", "String Ensemble"},
    {"Long", "Bowed Strings"},
    {"Short", "Plucked Strings"},
};

/** The legacy type whose records use one of the tables above. */
struct LegacySubtypeTable
{
    std::string_view mLegacyType;
    std::span<const WordRename> mSubtypes;
};

/** The per-type subtype tables by legacy type word, in byte order. "Digital Bass" and
    "Ambient Pad" are not current subtypes; a later step of the conversion may replace them. */
inline constexpr LegacySubtypeTable LegacySubtypeTables[] = {
    {"Bass", LegacyBassSubtypes},
    {"Lead", LegacyLeadSubtypes},
    {"Pad", LegacyPadSubtypes},
    {"SFX", LegacySoundEffectsSubtypes},
    {"Strings", LegacyStringsSubtypes},
};

} // namespace Corvell::JuceCorvellLib

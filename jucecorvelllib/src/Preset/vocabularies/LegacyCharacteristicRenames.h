#pragma once

#include "jucecorvelllib/src/Preset/vocabularies/VocabularyTable.h"

namespace Corvell::JuceCorvellLib
{

/** Old characteristic word -> current word; an empty current word drops the old one. */
inline constexpr WordRename LegacyCharacteristicRenames[] = {
    {"Soundscapes", "Soundscape"},
    {"Sequence", "Sequence/Loop"},
    {"Overdrive", "Distorted"},
    {"Pop/Rock", "Pop"},
    {"Hip Hop / Trap", "Hip Hop/Trap"},
    {"Aggressive", ""},
    {"Arpeggio", ""},
    {"Kick", ""},
    {"Synth Choir", ""},
    {"Woodwind", ""},
    {"Initial", ""},
    {"Long", ""},
    {"Phase", ""},
    {"Quiet", ""},
};

} // namespace Corvell::JuceCorvellLib

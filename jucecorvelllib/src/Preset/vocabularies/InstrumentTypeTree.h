/*
 * Defines the subtypes that belong to each instrument type, as constant data. The word lists feed
 * kInstrumentTypeRows, which keeps the definition order, and SortedByWord derives
 * InstrumentTypeTree from it: "Custom", defined last, is visited third, after "Bass" and "Brass &
 * Winds". "Template" and "Custom" have empty lists, so they are known types without subtypes.
 * InstrumentTypeOrder holds the same fifteen type words in display order, so a new type needs a
 * place in both.
 */
#pragma once

#include <array>
#include <string_view>

#include "jucecorvelllib/src/Preset/vocabularies/VocabularyTable.h"

namespace Corvell::JuceCorvellLib
{

namespace InstrumentSubtypes
{
inline constexpr std::string_view kBass[] = {
    "Bass Line", "Hard Bass", "Plucked Bass", "Soft Bass", "Sub Bass"
};
inline constexpr std::string_view kBrassAndWinds[] = {
    "Brass Acoustic", "Brass Hybrid", "Brass Synth", "Winds Acoustic", "Winds Hybrid",
    "Winds Synth"
};
// The order within a list is data of its own and not alphabetical: "Lofi Keys" stands before
// "Evolving Keys" here.
inline constexpr std::string_view kKeys[] = {
    "Classic Synth Keys", "Lofi Keys", "Evolving Keys", "Percussive Keys", "Plucked Keys", "Bells",
    "Mallets"
};
inline constexpr std::string_view kLead[] = {
    "Solo Lead", "Poly Lead", "Big Lead", "Hard Lead", "Soft Lead", "Percussive Lead",
    "Plucked Lead", "Dirty Lead", "Synced Lead"
};
// "Strings Pad" belongs to the type "Pad"; the type "Strings" has its own list.
inline constexpr std::string_view kPad[] = {
    "Choir", "Atmosphere", "Classic Synth Pad", "Evolving Pad", "Bright Pad", "Strings Pad"
};
// "Kick" is a current subtype here, although LegacyCharacteristicRenames drops the same word as a
// characteristic.
inline constexpr std::string_view kDrums[] = {
    "Clap", "Cowbell", "Cymbal", "High Hat", "Kick", "Drum Kit", "Snare", "Tom", "Percussion",
    "Creative Drums", "Drum Loop"
};
// "Noise" and "Soundtrack" are also values in InstrumentCharacteristicTree, so the word alone does
// not tell which vocabulary it comes from.
inline constexpr std::string_view kSoundEffects[] = {
    "Ambient SFX", "Nature Sounds", "Soundtrack", "Noise", "Creative SFX", "Machines", "Hit",
    "Sweeps", "Drone"
};
inline constexpr std::string_view kSequence[] = {
    "Arpeggio", "Rhythmic Sequence", "Noise Sequence", "Melodic Sequence"
};
inline constexpr std::string_view kStrings[] = {
    "Bowed Strings", "Plucked Strings", "String Ensemble", "Guitar"
};
// "Hybrid" and "Percussive" do not name their type, so these subtypes need the type beside them to
// be understood.
inline constexpr std::string_view kPiano[] = {
    "Acoustic Grand", "Acoustic Upright", "Hybrid", "Percussive"
};
inline constexpr std::string_view kElectricPiano[] = {
    "Clavinet", "Classic EP", "Creative EP", "Digital Piano"
};
inline constexpr std::string_view kOrgan[] = {
    "Combo Organ", "Synth Organ", "Tonewheel Organ", "Pipe Organ"
};
inline constexpr std::string_view kVocal[] = {
    "Real Choir", "Synth Choir", "Vocoder"
};
} // namespace InstrumentSubtypes

/** The instrument types in the order they are defined, each with its subtypes in order. */
inline constexpr std::array<VocabularyTreeRow, 15> kInstrumentTypeRows{{
    VocabularyTreeRow{"Bass", InstrumentSubtypes::kBass},
    VocabularyTreeRow{"Brass & Winds", InstrumentSubtypes::kBrassAndWinds},
    VocabularyTreeRow{"Keys", InstrumentSubtypes::kKeys},
    VocabularyTreeRow{"Lead", InstrumentSubtypes::kLead},
    VocabularyTreeRow{"Pad", InstrumentSubtypes::kPad},
    VocabularyTreeRow{"Drums", InstrumentSubtypes::kDrums},
    VocabularyTreeRow{"Sound Effects", InstrumentSubtypes::kSoundEffects},
    VocabularyTreeRow{"Sequence", InstrumentSubtypes::kSequence},
    VocabularyTreeRow{"Strings", InstrumentSubtypes::kStrings},
    VocabularyTreeRow{"Piano", InstrumentSubtypes::kPiano},
    VocabularyTreeRow{"Electric Piano", InstrumentSubtypes::kElectricPiano},
    VocabularyTreeRow{"Organ", InstrumentSubtypes::kOrgan},
    VocabularyTreeRow{"Vocal", InstrumentSubtypes::kVocal},
    VocabularyTreeRow{"Template", WordList{}},
    VocabularyTreeRow{"Custom", WordList{}},
}};

/** The instrument types and their subtypes, visited in byte order of the type words. */
inline constexpr auto InstrumentTypeTree = VocabularyTable::SortedByWord(kInstrumentTypeRows);

} // namespace Corvell::JuceCorvellLib

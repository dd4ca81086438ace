#pragma once

#include <array>
#include <string_view>

#include "jucecorvelllib/src/Preset/vocabularies/VocabularyTable.h"

namespace Corvell::JuceCorvellLib
{

namespace InstrumentCharacteristicValues
{
inline constexpr std::string_view kCharacteristics[] = {
    "Acoustic", "Additive", " Ad Libs", "Amp", "Analog", "Arpeggiated", "Chord", "Delay",
    "Digital", "Distorted", "Dry", "Ensemble", "Evolving", "Filtered", "FM", "Gated", "Glide",
    "Glitch", "Granular", "Hoover", "Hybrid", "Layered", "Leslie", "Long", "Multi/Split",
    "Natural", "Noise", "Phrases", "Processed", "Random", "Reese", "Reverb", "Reversed", "Rise",
    "Sample-based", "Sequence/Loop", "Short", "Slow Attack", "Solo", "Stab", "Synced", "Synth",
    "Transient", "Tribute", "Vibrato", "Wah"
};
inline constexpr std::string_view kStyles[] = {
    "Acid", "Airy", "Atmospheric", "Bizarre", "Bright", "Classic", "Clean", "Complex", "Dark",
    "Deep", "Dirty", "Funky", "Hard", "Harsh", "Huge", "Mellow", "Melodic", "Punchy", "Sad",
    "Sharp", "Simple", "Soft", "Soundscape", "Thin", "Warm"
};
inline constexpr std::string_view kGenres[] = {
    "60s", "70s", "80s", "90s", "Ambient", "Bass Music", "Berlin", "Breakbeat", "Chiptune",
    "Cinematic", "Classical", "Disco", "Detroit", "Downtempo", "Drum & Bass", "Dub/Reggae",
    "Dubstep", "Electro", "Experimental", "Footwork", "Funk", "Fusion", "Future Bass",
    "Game Audio", "Grime", "Hard Techno", "Heavy Metal", "Hip Hop/Trap", "House", "IDM",
    "Industrial", "Indie Dance", "Jazz/Blues", "Jungle", "Latin", "Lofi", "Minimal", "Modern",
    "Pop", "Psytrance", "Reggaeton", "Rock", "Soundtrack", "Soul/R&B", "Synthwave", "Techno",
    "Trance", "Trip Hop", "Tropical House", "UK Garage", "World"
};
} // namespace InstrumentCharacteristicValues

/** The categories in the order they are defined, each with its allowed values in order. */
inline constexpr std::array<VocabularyTreeRow, 3> kInstrumentCharacteristicRows{{
    VocabularyTreeRow{"Characteristics", InstrumentCharacteristicValues::kCharacteristics},
    VocabularyTreeRow{"Styles", InstrumentCharacteristicValues::kStyles},
    VocabularyTreeRow{"Genres", InstrumentCharacteristicValues::kGenres},
}};

/** The characteristic categories of instrument presets and their allowed values, visited in byte
    order of the categories ("Characteristics", "Genres", "Styles").

    " Ad Libs" begins with a blank; the words are compared exactly as they stand. */
inline constexpr auto InstrumentCharacteristicTree = VocabularyTable::SortedByWord(kInstrumentCharacteristicRows);

} // namespace Corvell::JuceCorvellLib

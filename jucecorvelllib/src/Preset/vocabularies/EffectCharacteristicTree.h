#pragma once

#include <array>
#include <string_view>

#include "jucecorvelllib/src/Preset/vocabularies/VocabularyTable.h"

namespace Corvell::JuceCorvellLib
{

namespace EffectCharacteristicValues
{
inline constexpr std::string_view kCharacteristics[] = {
    "Acoustic", "Bass", "Digital", "Distorted", "Drums", "Envelope Follower", "Evolving",
    "Feedback", "Filtered", "Gated", "Guitar", "Keys", "LFO", "Long Release", "Mechanical", "Mono",
    "Noise", "Orchestral", "Parallel", "Piano", "Plucks", "Random", "Resonant", "Reverse",
    "Rhythmic", "Rotating", "Sequenced", "Short Tail", "Side Chain", "Solid State",
    "Sound Effects", "Synth", "Tempo-Synced", "Threshold", "Transformer", "Transient", "Triggered",
    "Tube", "Vocals"
};
inline constexpr std::string_view kStyles[] = {
    "Airy", "Atmospheric", "Bizarre", "Bright", "Chaotic", "Dark", "Dusty", "Fast", "Glitchy",
    "Harsh", "Hissy", "Hypnotic", "Loud", "Lush", "Mellow", "Metallic", "Piercing", "Pulsating",
    "Sci-Fi", "Shimmer", "Slammed", "Slow", "Subtle", "Thick", "Thin", "Warm", "Wide"
};
inline constexpr std::string_view kGenres[] = {
    "60s", "70s", "80s", "90s", "Ambient", "Bass Music", "Berlin", "Breakbeat", "Chiptune",
    "Cinematic", "Classical", "Detroit", "Disco", "Downtempo", "Drum & Bass", "Dub / Reggae",
    "Dubstep", "Electro", "Experimental", "Footwork", "Funk", "Fusion", "Future Bass",
    "Game Audio", "Grime", "Hard Techno", "Heavy Metal", "Hip Hop / Trap", "House", "IDM",
    "Indie Dance", "Industrial", "Jazz / Blues", "Jungle", "Lofi", "Minimal", "Modern",
    "Neo-Classical", "Pop", "Psytrance", "Reggaeton", "Rock", "Soul / R&B", "Soundtrack",
    "Synthwave", "Techno", "Trance", "Trip Hop", "Tropical House", "UK Garage", "World"
};
} // namespace EffectCharacteristicValues

/** The categories in the order they are defined, each with its allowed values in order. */
inline constexpr std::array<VocabularyTreeRow, 3> kEffectCharacteristicRows{{
    VocabularyTreeRow{"Characteristics", EffectCharacteristicValues::kCharacteristics},
    VocabularyTreeRow{"Styles", EffectCharacteristicValues::kStyles},
    VocabularyTreeRow{"Genres", EffectCharacteristicValues::kGenres},
}};

/** The characteristic categories of effect presets and their allowed values, visited in byte
    order of the categories.

    The effect genres write "Dub / Reggae", "Hip Hop / Trap", "Jazz / Blues" and "Soul / R&B" with
    blanks around the slash, unlike the instrument genres. */
inline constexpr auto EffectCharacteristicTree = VocabularyTable::SortedByWord(kEffectCharacteristicRows);

} // namespace Corvell::JuceCorvellLib

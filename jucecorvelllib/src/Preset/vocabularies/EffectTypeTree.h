#pragma once

#include <array>
#include <string_view>

#include "jucecorvelllib/src/Preset/vocabularies/VocabularyTable.h"

namespace Corvell::JuceCorvellLib
{

namespace EffectSubtypes
{
inline constexpr std::string_view kEq[] = {
    "Classic EQ", "Dynamic EQ", "Graphical EQ", "Loudness Curve", "M/S EQ", "Resonant EQ",
    "Telephone FX", "Tilt", "Vocal Presence"
};
inline constexpr std::string_view kFilter[] = {
    "Bandpass", "Comb Filter", "Envelope Filter", "Formant", "High pass", "Low pass",
    "Modulated Filter", "Multimode Filter", "Notch Filter", "Sequenced Filter", "Static Filter",
    "Wah FX"
};
inline constexpr std::string_view kDynamics[] = {
    "Clipper", "Compressor", "De-Esser", "Ducker", "Expander", "Gate", "Glue Comp", "Limiter",
    "Multiband Comp", "Levelling", "Transient Shaper", "Wobble"
};
inline constexpr std::string_view kReverb[] = {
    "Ambience Reverb", "Chamber", "Church Reverb", "Early Reflections", "FX Reverb",
    "Gated Reverb", "Hall", "IR Reverb", "Non Linear", "Plate", "Reverse Reverb", "Room", "Spring",
    "Studio Reverb"
};
inline constexpr std::string_view kDelay[] = {
    "Analog Delay", "Creative Delay", "Digital Delay", "Doubler", "Looper", "M/S Delay",
    "Modulated Delay", "Multi-tap Delay", "Ping-Pong Delay", "Slap Delay", "Tape Delay"
};
inline constexpr std::string_view kModulation[] = {
    "Chorus", "Flanger", "Rotator", "Panner", "Phaser", "Ring Mod", "Sequenced Modulation",
    "Tremolo", "Vibrato", "Frequency Shifter"
};
inline constexpr std::string_view kDistortion[] = {
    "Bass Amp", "Bitcrusher", "Cabinet & Speaker", "Feedback", "Fuzz", "Guitar Amp",
    "Multiband Distortion", "Overdrive", "Preamp", "Saturation", "Tube Distortion", "Waveshaper"
};
inline constexpr std::string_view kPitch[] = {
    "Arpeggiator", "Pitch Shifter", "Doubler", "Granular", "Harmonizer", "MicroShift",
    "Pitch Correction", "Octaver", "Unison/Spread", "Vocoder", "Tape Stop"
};
inline constexpr std::string_view kUtilities[] = {
    "Audio Repair", "Dithering", "Gain", "Metering", "Noise Reduction", "Signal Generator",
    "Tuner", "Modulator", "Phase Correction"
};
inline constexpr std::string_view kFxChain[] = {
    "Bus Processing", "Channel Strip", "Mastering", "Mixing", "Multi FX"
};
inline constexpr std::string_view kOther[] = {
    "Enhancer", "Exciter", "Imaging", "Mechanical", "Phase Shifter", "Spectral FX", "Sub Bass",
    "Surround", "Tape", "Template", "Time Stretch", "Vinyl"
};
inline constexpr std::string_view kRhythmic[] = {
    "Gated Rhythm", "Stutter", "Beat Repeat", "Groove & Swing", "Sequenced"
};
inline constexpr std::string_view kTransition[] = {
    "Sweeps", "Risers"
};
inline constexpr std::string_view kTexture[] = {
    "Crackles", "Ambiance", "Slow Movement", "Reverse"
};
inline constexpr std::string_view kStereo[] = {
    "Enhancer", "Modulated Stereo"
};
inline constexpr std::string_view kExperimental[] = {
    "Glitches", "Sci-Fi"
};
} // namespace EffectSubtypes

/** The effect types in the order they are defined, each with its subtypes in order. */
inline constexpr std::array<VocabularyTreeRow, 18> kEffectTypeRows{{
    VocabularyTreeRow{"EQ", EffectSubtypes::kEq},
    VocabularyTreeRow{"Filter", EffectSubtypes::kFilter},
    VocabularyTreeRow{"Dynamics", EffectSubtypes::kDynamics},
    VocabularyTreeRow{"Reverb", EffectSubtypes::kReverb},
    VocabularyTreeRow{"Delay", EffectSubtypes::kDelay},
    VocabularyTreeRow{"Modulation", EffectSubtypes::kModulation},
    VocabularyTreeRow{"Distortion", EffectSubtypes::kDistortion},
    VocabularyTreeRow{"Pitch", EffectSubtypes::kPitch},
    VocabularyTreeRow{"Utilities", EffectSubtypes::kUtilities},
    VocabularyTreeRow{"FX Chain", EffectSubtypes::kFxChain},
    VocabularyTreeRow{"Other", EffectSubtypes::kOther},
    VocabularyTreeRow{"Rhythmic", EffectSubtypes::kRhythmic},
    VocabularyTreeRow{"Transition", EffectSubtypes::kTransition},
    VocabularyTreeRow{"Texture", EffectSubtypes::kTexture},
    VocabularyTreeRow{"Stereo", EffectSubtypes::kStereo},
    VocabularyTreeRow{"Experimental", EffectSubtypes::kExperimental},
    VocabularyTreeRow{"Template", WordList{}},
    VocabularyTreeRow{"Custom", WordList{}},
}};

/** The effect types and their subtypes, visited in byte order of the type words.

    "Doubler" is a subtype of "Delay" and "Pitch", "Enhancer" of "Other" and "Stereo", and
    "Template" is both a type and a subtype of "Other". */
inline constexpr auto EffectTypeTree = VocabularyTable::SortedByWord(kEffectTypeRows);

} // namespace Corvell::JuceCorvellLib

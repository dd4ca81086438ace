#pragma once

#include <cstddef>
#include <cstdint>

// The parameters of the stand-in engine. Engine ids are positions in this order: the fixed
// parameters first, then the MPE groups of 16 per-channel parameters each.
namespace Corvell::Processor::Standin
{

enum ParameterId : int32_t
{
    kVolume = 0,
    kAttack,
    kRelease,
    kWaveform,
    kPitchBend,
    kSustain,
    kAllNotesOff,
    kAllSoundsOff,
    kGuiVisible,
    kPolyLimiter,
    kPolyBudget,
    kPolyMaxAllowedCpu,
    kMpeGlobalBrightness,
    // After the others, so the earlier ones keep their ids. (kSustain is the pedal.)
    kDecay,
    kSustainLevel,
    kFixedParameterCount,

    kMpePitchBendFirst = kFixedParameterCount,
    kMpeAftertouchFirst = kMpePitchBendFirst + 16,
    kMpeBrightnessFirst = kMpeAftertouchFirst + 16,
    // One parameter per key of the editor's keyboard: velocity/127 while held, 0 released.
    kKeyFirst = kMpeBrightnessFirst + 16,
    kKeyCount = 61,
    // Published after every block: the block's peak output level, 0..1.
    kOutputLevel = kKeyFirst + kKeyCount,
    kParameterCount = kOutputLevel + 1
};

struct ParameterSpec
{
    const char* name;
    float defaultValue;     ///< on the engine's 0..1 scale
    uint32_t valueCount;    ///< 0 continuous, else the number of steps
};

// Names are those the instrument description binds to; the shell looks them up by name.
constexpr ParameterSpec kFixedParameters[kFixedParameterCount] = {
    { "Volume", 0.7f, 0 },
    { "Attack", 0.0f, 0 },
    { "Release", 0.25f, 0 },
    { "Waveform", 0.0f, 3 },
    { "VST3_PitchBend", 0.5f, 0 },
    { "VST3_CtrlSustainOnOff", 0.0f, 0 },
    { "VST3_CtrlAllNotesOff", 0.0f, 0 },
    { "VST3_CtrlAllSoundsOff", 0.0f, 0 },
    { "GUI Visible", 0.0f, 2 },
    { "PolyLimiter", 0.0f, 513 },
    { "PolyBudget", 0.0f, 1001 },
    { "PolyMaxAllowedCPU", 0.0f, 0 },
    { "MPE_GlobalBrightness", 0.5f, 0 },
    { "Decay", 0.25f, 0 },
    // Full: a held note stays at the attack's peak, as before the envelope had a decay.
    { "Sustain", 1.0f, 0 },
};

struct ParameterGroupSpec
{
    const char* prefix;     ///< the name is prefix + channel number 0..15
    int32_t firstId;
    float defaultValue;
};

constexpr ParameterGroupSpec kMpeGroups[] = {
    { "MPE_PitchBend_", kMpePitchBendFirst, 0.5f },
    { "MPE_Aftertouch_", kMpeAftertouchFirst, 0.5f },
    { "MPE_Brightness_", kMpeBrightnessFirst, 0.5f },
};

constexpr int32_t kMpeChannels = 16;
/** The note of the first key parameter ("Key_36"). */
constexpr int32_t kKeyFirstNote = 36;
constexpr const char* kOutputLevelName = "Output Level";
constexpr uint32_t kPolyLimiterMax = 512;

/** The partials of one waveform: frequency ratio, level and how much faster than the
    fundamental each one decays. */
struct Partial
{
    double ratio;
    float level;
    float decayScale;
};

constexpr int kPartialCount = 4;

// Items of "Waveform": 0 Tine, 1 Reed, 2 Pure.
constexpr Partial kWaveforms[3][kPartialCount] = {
    { { 1.0, 1.0f, 1.0f }, { 2.0, 0.35f, 1.8f }, { 3.0, 0.12f, 2.6f }, { 7.1, 0.08f, 8.0f } },
    { { 1.0, 1.0f, 1.0f }, { 3.0, 0.40f, 1.5f }, { 5.0, 0.22f, 2.2f }, { 7.0, 0.10f, 3.0f } },
    { { 1.0, 1.0f, 1.0f }, { 2.0, 0.08f, 1.5f }, { 3.0, 0.02f, 2.0f }, { 4.0, 0.0f, 2.0f } },
};

} // namespace Corvell::Processor::Standin

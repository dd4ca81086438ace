#pragma once

#include "platform/engine/ProcessorInterface.h"
#include "platform/engine/standin/StandinParameters.h"

#include <array>
#include <cstdint>

namespace Corvell::Processor::Standin
{

/** The audio-thread voice engine of the stand-in: a fixed pool of voices, each a few decaying
    partials, with velocity to level and brightness, sustain pedal, pitch bend and an envelope
    of a linear attack, an exponential decay to the sustain level and an exponential release. Nothing here allocates, locks or waits.

        synth.Prepare (48000.0);
        synth.HandleMidi (noteOn);
        synth.Render (buffer, 64);
*/
class StandinSynth
{
public:
    static constexpr int kVoiceCount = 32;
    static constexpr double kBendRangeSemitones = 2.0;

    /** Silences every voice and takes the new rate. */
    void Prepare (double sampleRate) noexcept;
    bool IsPrepared() const noexcept { return mSampleRate > 0.0; }

    // Settings, all on the engine's 0..1 scale.
    void SetVolume (float value) noexcept;
    void SetAttack (float value) noexcept;
    void SetDecay (float value) noexcept;
    /** The level a held note decays to, 0..1 of the attack's peak. */
    void SetSustainLevel (float value) noexcept;
    void SetRelease (float value) noexcept;
    void SetWaveform (float value) noexcept;
    void SetPolyLimit (float value) noexcept;
    /** -1..1 over the whole bend range, for every channel. */
    void SetGlobalBend (float bend) noexcept;
    /** -1..1 for one MIDI channel. */
    void SetChannelBend (int channel, float bend) noexcept;
    void SetSustain (bool down) noexcept;
    /** Every sounding note goes to its release, pedal or not. */
    void AllNotesOff() noexcept;
    /** Every voice stops at once. */
    void AllSoundsOff() noexcept;

    void HandleMidi (const MIDIPacket& packet) noexcept;

    /** Writes numSamples of the mono mix, volume applied. */
    void Render (float* out, uint32_t numSamples) noexcept;

    int ActiveVoiceCount() const noexcept;

private:
    struct Voice
    {
        bool active = false;
        bool keyDown = false;
        bool sustained = false;
        bool releasing = false;
        uint8_t note = 0;
        uint8_t channel = 0;
        uint64_t startOrder = 0;
        float envelope = 0.0f;
        uint32_t attackLeft = 0;
        float attackStep = 0.0f;
        std::array<double, kPartialCount> phase {};
        std::array<double, kPartialCount> ratio {};
        std::array<double, kPartialCount> increment {};
        std::array<float, kPartialCount> amplitude {};
        std::array<float, kPartialCount> decay {};
    };

    void NoteOn (uint8_t channel, uint8_t note, uint8_t velocity) noexcept;
    void NoteOff (uint8_t channel, uint8_t note) noexcept;
    void Release (Voice& voice) noexcept;
    Voice& ChooseVoice (uint8_t channel, uint8_t note) noexcept;
    void UpdateIncrements (Voice& voice) const noexcept;
    void UpdateAllIncrements() noexcept;
    double BendFactor (int channel) const noexcept;
    int VoiceLimit() const noexcept;

    double mSampleRate = 0.0;
    std::array<Voice, kVoiceCount> mVoices {};
    uint64_t mNextStartOrder = 0;

    int mWaveform = 0;
    uint32_t mPolyLimit = 0;
    float mAttackSeconds = 0.0005f;
    float mDecayCoefficient = 0.999f;
    float mDecayValue = 0.25f;
    float mSustainLevel = 1.0f;
    float mReleaseCoefficient = 0.999f;
    float mReleaseValue = 0.25f;
    float mAttackValue = 0.0f;
    float mGainTarget = 0.49f;
    float mGain = 0.49f;
    float mGainSmoothing = 0.0f;
    bool mSustain = false;
    float mGlobalBend = 0.0f;
    std::array<float, kMpeChannels> mChannelBend {};
};

} // namespace Corvell::Processor::Standin

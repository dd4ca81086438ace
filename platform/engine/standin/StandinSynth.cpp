/*
 * Turns MIDI messages and 0..1 settings into a mono signal by adding up decaying sine partials.
 * HandleMidi routes notes to NoteOn and NoteOff, which claim a voice or let it go; Render then
 * advances the active voices sample by sample and frees those that have faded out. Setters leave
 * their results in plain members that NoteOn and Render read, with no locking, so calls must not
 * overlap. Prepare has to supply a usable sample rate first: until then notes are ignored and
 * Render writes silence.
 */
#include "platform/engine/standin/StandinSynth.h"

#include <algorithm>
#include <cmath>

namespace Corvell::Processor::Standin
{

namespace
{
constexpr double kTwoPi = 6.283185307179586476925286766559;
constexpr double kLn1000 = 6.907755278982137;   // 60 dB
constexpr float kSilence = 1.0e-5f;             // -100 dB: the voice is done
constexpr float kVoiceLevel = 0.25f;            // headroom for chords

float Clamp01 (float value) noexcept
{
    if (! (value >= 0.0f))   // NaN too
        return 0.0f;
    return std::min (value, 1.0f);
}

// Per-sample factor that loses 60 dB in the given time.
float DecayCoefficient (double seconds, double sampleRate) noexcept
{
    // 60 dB is a factor of 1000, so n multiplications must give 1/1000 and each one is exp (-ln
    // 1000 / n). One second at 48000 Hz gives about 0.999856.
    return static_cast<float> (std::exp (-kLn1000 / (seconds * sampleRate)));
}

// Low notes ring for seconds, high ones die quickly, as on a struck tine.
double FundamentalDecaySeconds (uint8_t note) noexcept
{
    // Halves every two octaves: note 48 gets 6 s, note 72 gets 3 s. Note 24 reaches the 12 s
    // ceiling, and lower notes stay there.
    return std::clamp (6.0 * std::exp2 (-(static_cast<double> (note) - 48.0) / 24.0), 0.4, 12.0);
}
} // namespace

// Pedal, bends and settings carry over; only the voices, their numbering and the values tied to
// the rate are renewed.
void StandinSynth::Prepare (double sampleRate) noexcept
{
    // Zero stands for "not prepared", so a negative, infinite or NaN rate ends up there too.
    mSampleRate = sampleRate > 0.0 && std::isfinite (sampleRate) ? sampleRate : 0.0;
    AllSoundsOff();
    mNextStartOrder = 0;
    if (mSampleRate > 0.0)
    {
        // One-pole smoothing with a 5 ms time constant, which keeps volume changes from clicking.
        mGainSmoothing = static_cast<float> (1.0 - std::exp (-1.0 / (0.005 * mSampleRate)));
        // The setters run again on their stored values because the decay and release coefficients
        // depend on the rate, and may have been set before one was known.
        SetAttack (mAttackValue);
        SetDecay (mDecayValue);
        SetRelease (mReleaseValue);
    }
    // Starts at the target, so the first block has no volume ramp.
    mGain = mGainTarget;
}

// Squared for a finer low end: 0.7 becomes a gain of 0.49. Render glides to the target.
void StandinSynth::SetVolume (float value) noexcept
{
    const float v = Clamp01 (value);
    mGainTarget = v * v;
}

// Ranges from 0.5 ms to about 2 s. NoteOn turns it into samples, so a change reaches new notes
// only.
void StandinSynth::SetAttack (float value) noexcept
{
    mAttackValue = Clamp01 (value);
    mAttackSeconds = 0.0005f + 2.0f * mAttackValue * mAttackValue;
}

// Render reads the coefficient for every sample, so sounding notes follow a change at once.
void StandinSynth::SetDecay (float value) noexcept
{
    mDecayValue = Clamp01 (value);
    if (mSampleRate > 0.0)
        mDecayCoefficient = DecayCoefficient (0.02 + 4.0 * mDecayValue * mDecayValue, mSampleRate);
}

void StandinSynth::SetSustainLevel (float value) noexcept
{
    mSustainLevel = Clamp01 (value);
}

void StandinSynth::SetRelease (float value) noexcept
{
    mReleaseValue = Clamp01 (value);
    if (mSampleRate > 0.0)
        mReleaseCoefficient = DecayCoefficient (0.02 + 4.0 * mReleaseValue * mReleaseValue, mSampleRate);
}

void StandinSynth::SetWaveform (float value) noexcept
{
    // The shell sends item i of n as i / (n - 1).
    mWaveform = std::clamp (static_cast<int> (std::lround (Clamp01 (value) * 2.0f)), 0, 2);
}

// A limit of 0 means the whole pool. Lowering it cuts no sounding voice; it only makes later notes
// take over voices instead of using free ones.
void StandinSynth::SetPolyLimit (float value) noexcept
{
    mPolyLimit = static_cast<uint32_t> (std::lround (Clamp01 (value) * static_cast<float> (kPolyLimiterMax)));
}

void StandinSynth::SetGlobalBend (float bend) noexcept
{
    mGlobalBend = std::isfinite (bend) ? std::clamp (bend, -1.0f, 1.0f) : 0.0f;
    UpdateAllIncrements();
}

void StandinSynth::SetChannelBend (int channel, float bend) noexcept
{
    if (channel < 0 || channel >= kMpeChannels)
        return;
    mChannelBend[static_cast<size_t> (channel)] = std::isfinite (bend) ? std::clamp (bend, -1.0f, 1.0f) : 0.0f;
    UpdateAllIncrements();
}

// Lifting the pedal releases just the notes whose keys are already up; those still held play on.
void StandinSynth::SetSustain (bool down) noexcept
{
    mSustain = down;
    if (down)
        return;
    for (auto& voice : mVoices)
        if (voice.active && voice.sustained && ! voice.keyDown)
            Release (voice);
}

void StandinSynth::AllNotesOff() noexcept
{
    for (auto& voice : mVoices)
        if (voice.active)
        {
            // With the key marked as up, its later note-off passes over this voice.
            voice.keyDown = false;
            Release (voice);
        }
}

void StandinSynth::AllSoundsOff() noexcept
{
    for (auto& voice : mVoices)
        voice = Voice {};
}

void StandinSynth::HandleMidi (const MIDIPacket& packet) noexcept
{
    const uint8_t type = packet.status & 0xF0;
    const uint8_t channel = packet.status & 0x0F;
    const uint8_t data1 = packet.data1 & 0x7F;
    const uint8_t data2 = packet.data2 & 0x7F;

    switch (type)
    {
        case 0x90:
            // In MIDI, a note-on with velocity 0 is a note-off.
            if (data2 != 0)
                NoteOn (channel, data1, data2);
            else
                NoteOff (channel, data1);
            break;
        case 0x80:
            NoteOff (channel, data1);
            break;
        case 0xB0:
            // Pedal, all sounds off and all notes off act on the voices of every channel,
            // whichever channel sent them.
            if (data1 == 64)
                SetSustain (data2 >= 64);
            else if (data1 == 120)
                AllSoundsOff();
            else if (data1 == 123)
                AllNotesOff();
            break;
        case 0xE0:
            // Joins two 7-bit halves, low one first, around the centre 8192: 64 and 0 give 0, 0
            // and 0 give -1, 127 and 127 give just under 1.
            SetChannelBend (channel, static_cast<float> ((data2 << 7 | data1) - 8192) / 8192.0f);
            break;
        default:
            break;
    }
}

int StandinSynth::VoiceLimit() const noexcept
{
    return mPolyLimit == 0 ? kVoiceCount : std::min (static_cast<int> (mPolyLimit), kVoiceCount);
}

StandinSynth::Voice& StandinSynth::ChooseVoice (uint8_t channel, uint8_t note) noexcept
{
    // The same key struck again takes its own voice back.
    for (auto& voice : mVoices)
        if (voice.active && voice.note == note && voice.channel == channel)
            return voice;

    Voice* oldest = nullptr;
    Voice* quietestReleasing = nullptr;
    Voice* freeVoice = nullptr;
    int active = 0;
    for (auto& voice : mVoices)
    {
        if (! voice.active)
        {
            if (freeVoice == nullptr)
                freeVoice = &voice;
            continue;
        }
        ++active;
        if (oldest == nullptr || voice.startOrder < oldest->startOrder)
            oldest = &voice;
        if (voice.releasing && (quietestReleasing == nullptr || voice.envelope < quietestReleasing->envelope))
            quietestReleasing = &voice;
    }

    // A free slot alone is not enough, since the limit may be smaller than the pool.
    if (freeVoice != nullptr && active < VoiceLimit())
        return *freeVoice;
    // Taking over a voice that is already fading is the least audible choice.
    if (quietestReleasing != nullptr)
        return *quietestReleasing;
    // Never null here: the limit is at least 1, so getting this far means some voice is active.
    return *oldest;
}

void StandinSynth::NoteOn (uint8_t channel, uint8_t note, uint8_t velocity) noexcept
{
    if (! IsPrepared())
        return;

    Voice& voice = ChooseVoice (channel, note);
    // Clears what the previous note left, so phases and envelope start from zero even when a
    // sounding voice is taken.
    voice = Voice {};
    voice.active = true;
    voice.keyDown = true;
    voice.note = note;
    voice.channel = channel;
    voice.startOrder = mNextStartOrder++;

    const float v = static_cast<float> (velocity) / 127.0f;
    // Velocity 64 gives 0.25 * 0.504^1.5, about 0.09.
    const float level = kVoiceLevel * std::pow (v, 1.5f);
    const double fundamentalSeconds = FundamentalDecaySeconds (note);
    const Partial* partials = kWaveforms[mWaveform];
    for (size_t k = 0; k < static_cast<size_t> (kPartialCount); ++k)
    {
        // Harder strikes bring the upper partials out.
        const float brightness = k == 0 ? 1.0f : std::pow (v, 0.8f * static_cast<float> (k));
        voice.ratio[k] = partials[k].ratio;
        voice.amplitude[k] = level * partials[k].level * brightness;
        voice.decay[k] = DecayCoefficient (fundamentalSeconds / partials[k].decayScale, mSampleRate);
    }
    UpdateIncrements (voice);

    // At least one step, so the division below is defined. The shortest attack at 48000 Hz is 24
    // samples.
    voice.attackLeft = std::max (1u, static_cast<uint32_t> (mAttackSeconds * mSampleRate));
    voice.attackStep = 1.0f / static_cast<float> (voice.attackLeft);
}

void StandinSynth::NoteOff (uint8_t channel, uint8_t note) noexcept
{
    for (auto& voice : mVoices)
    {
        if (! voice.active || ! voice.keyDown || voice.note != note || voice.channel != channel)
            continue;
        voice.keyDown = false;
        // Under the pedal the voice keeps sounding and is only marked, for SetSustain to release
        // later.
        if (mSustain)
            voice.sustained = true;
        else
            Release (voice);
    }
}

void StandinSynth::Release (Voice& voice) noexcept
{
    voice.releasing = true;
    voice.sustained = false;
    // Render looks at the attack first, so leftover steps would delay the release. The fade starts
    // from the level reached so far.
    voice.attackLeft = 0;
}

double StandinSynth::BendFactor (int channel) const noexcept
{
    // The two bends add up but stay within the range: 0.75 and 0.5 count as 1, two semitones up, a
    // factor of about 1.122.
    const double bend = std::clamp (static_cast<double> (mGlobalBend) + mChannelBend[static_cast<size_t> (channel)], -1.0, 1.0);
    return std::exp2 (bend * kBendRangeSemitones / 12.0);
}

void StandinSynth::UpdateIncrements (Voice& voice) const noexcept
{
    if (mSampleRate <= 0.0)
        return;
    // Equal temperament from note 69 at 440 Hz. Phases are left alone, so a bend during a note
    // makes no jump.
    const double frequency = 440.0 * std::exp2 ((static_cast<double> (voice.note) - 69.0) / 12.0) * BendFactor (voice.channel);
    const double nyquist = 0.5 * mSampleRate;
    for (size_t k = 0; k < static_cast<size_t> (kPartialCount); ++k)
    {
        const double partialFrequency = frequency * voice.ratio[k];
        // Partials above Nyquist would fold back as unrelated tones.
        voice.increment[k] = partialFrequency < nyquist ? kTwoPi * partialFrequency / mSampleRate : 0.0;
    }
}

void StandinSynth::UpdateAllIncrements() noexcept
{
    for (auto& voice : mVoices)
        if (voice.active)
            UpdateIncrements (voice);
}

void StandinSynth::Render (float* out, uint32_t numSamples) noexcept
{
    std::fill (out, out + numSamples, 0.0f);
    if (! IsPrepared())
        return;

    for (auto& voice : mVoices)
    {
        if (! voice.active)
            continue;

        for (uint32_t i = 0; i < numSamples; ++i)
        {
            if (voice.attackLeft > 0)
            {
                // The cap absorbs rounding in the summed steps.
                voice.envelope = std::min (1.0f, voice.envelope + voice.attackStep);
                --voice.attackLeft;
            }
            else if (voice.releasing)
            {
                voice.envelope *= mReleaseCoefficient;
            }
            else
            {
                // Towards the sustain level, from above or (after a change) from below.
                voice.envelope = mSustainLevel + (voice.envelope - mSustainLevel) * mDecayCoefficient;
            }

            float sample = 0.0f;
            float loudest = 0.0f;
            for (size_t k = 0; k < static_cast<size_t> (kPartialCount); ++k)
            {
                // A zero increment marks a partial muted for being too high. Its amplitude still
                // decays below, so it returns at the right level if a bend brings it back in
                // range.
                if (voice.increment[k] > 0.0)
                    sample += voice.amplitude[k] * static_cast<float> (std::sin (voice.phase[k]));
                loudest = std::max (loudest, voice.amplitude[k]);
                voice.amplitude[k] *= voice.decay[k];
                voice.phase[k] += voice.increment[k];
                // One subtraction is enough, since increments below Nyquist are less than half a
                // turn.
                if (voice.phase[k] >= kTwoPi)
                    voice.phase[k] -= kTwoPi;
            }
            out[i] += sample * voice.envelope;

            // The attack is exempt because its first steps are near zero and would end the note at
            // birth. A held note with sustain level 0 also ends here.
            if (voice.attackLeft == 0 && loudest * voice.envelope < kSilence)
            {
                voice = Voice {};
                break;
            }
        }
    }

    // Applied once to the finished mix, so the gain moves on even while no voice sounds.
    for (uint32_t i = 0; i < numSamples; ++i)
    {
        mGain += (mGainTarget - mGain) * mGainSmoothing;
        out[i] *= mGain;
    }
}

// Includes voices held by the pedal or still fading, until Render frees them.
int StandinSynth::ActiveVoiceCount() const noexcept
{
    int count = 0;
    for (const auto& voice : mVoices)
        count += voice.active ? 1 : 0;
    return count;
}

} // namespace Corvell::Processor::Standin

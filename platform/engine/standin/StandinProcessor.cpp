/*
 * Implements a small synthesizer engine and a one-parameter pre-processor behind the IProcessor
 * table. Parameter writes land in the atomic mValues; at the start of a block Render compares them
 * with mApplied and passes only the differences to mSynth. It then renders the block in pieces
 * between MIDI events, collecting played keys and the peak level, which GetOutputParameters hands
 * out afterwards. SetUpProcessing must succeed before Render gives anything but silence. The next
 * rendered block discards the collected key outputs, so they have to be fetched between blocks.
 */
#include "platform/engine/standin/StandinProcessor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace Corvell::Processor::Standin
{

namespace
{
// Clears the whole field first, so no bytes of an earlier name remain behind the new one. At most
// 255 characters are kept, followed by a zero.
void CopyName (char (&target)[256], const char* text) noexcept
{
    std::memset (target, 0, sizeof (target));
    std::snprintf (target, sizeof (target), "%s", text);
}

// Fields not set here keep their zero defaults, so both processors report no inputs, side-chain,
// feedback or slot MIDI outputs.
Info MakeInfo (uint32_t version, uint32_t parameterCount, uint32_t outputs) noexcept
{
    Info info;
    info.mParameterNumber = parameterCount;
    info.mNumOutputs = outputs;
    info.mBlockSize = StandinProcessor::kEngineBlockSize;
    info.mVersion = version;
    return info;
}

// Needs an id of 0 or more, as it indexes the table directly. Id 3 takes the table's 0.0, id 20
// lies in the pitch-bend group (15 to 30) and gets 0.5, and the keys and the output level fall
// through to 0.
float DefaultValue (int32_t id) noexcept
{
    if (id < kFixedParameterCount)
        return kFixedParameters[id].defaultValue;
    for (const auto& group : kMpeGroups)
        if (id >= group.firstId && id < group.firstId + kMpeChannels)
            return group.defaultValue;
    return 0.0f;
}

bool IsKnownId (int32_t id) noexcept
{
    return id >= 0 && id < kParameterCount;
}
} // namespace

//==============================================================================
StandinProcessor::StandinProcessor (uint32_t version)
    : mInfo (MakeInfo (version, kParameterCount, kNumOutputs)),
      mInfoV5 (mInfo)
{
    // WriteInfoBack stores the host's Info through this pointer for versions 6 to 8, so it has to
    // point at the object GetInfoV5 returns.
    if (version >= 6)
        mInfoArea.mInfoV5 = &mInfoV5;

    // Both arrays start equal, so the first block sees no change for an untouched parameter. That
    // is why the sound settings are passed to the synth directly below.
    for (int32_t id = 0; id < kParameterCount; ++id)
    {
        const float value = DefaultValue (id);
        mValues[static_cast<size_t> (id)].store (value, std::memory_order_relaxed);
        mApplied[static_cast<size_t> (id)] = value;
    }
    mSynth.SetVolume (mApplied[kVolume]);
    mSynth.SetAttack (mApplied[kAttack]);
    mSynth.SetDecay (mApplied[kDecay]);
    mSynth.SetSustainLevel (mApplied[kSustainLevel]);
    mSynth.SetRelease (mApplied[kRelease]);
    mSynth.SetWaveform (mApplied[kWaveform]);
}

const Info_V5* StandinProcessor::GetInfoV5()
{
    return mInfo.mVersion >= 6 ? &mInfoV5 : nullptr;
}

void StandinProcessor::LogToHost (const char* text, int32_t type) noexcept
{
    if (mHandler != nullptr)
        mHandler->Log (text, type);
}

// The handler is kept until Terminate clears it and must stay alive that long. The other two
// arguments are ignored.
bool StandinProcessor::Init (IProcessorHandler* handler, void*, int32_t)
{
    mHandler = handler;
    mInitialized = true;
    char text[128];
    std::snprintf (text, sizeof (text), "Keystrand stand-in engine ready: version %u, %d parameters",
                   mInfo.mVersion, static_cast<int> (kParameterCount));
    LogToHost (text, 0);
    return true;
}

bool StandinProcessor::Terminate()
{
    // The values the engine was last given: a headless host cannot hear them.
    char text[256];
    std::snprintf (text, sizeof (text),
                   "Keystrand stand-in engine stopped: Volume %f, Attack %f, Decay %f, Sustain %f, Release %f, Waveform %f",
                   static_cast<double> (mValues[kVolume].load (std::memory_order_relaxed)),
                   static_cast<double> (mValues[kAttack].load (std::memory_order_relaxed)),
                   static_cast<double> (mValues[kDecay].load (std::memory_order_relaxed)),
                   static_cast<double> (mValues[kSustainLevel].load (std::memory_order_relaxed)),
                   static_cast<double> (mValues[kRelease].load (std::memory_order_relaxed)),
                   static_cast<double> (mValues[kWaveform].load (std::memory_order_relaxed)));
    // Logged before the handler is cleared; afterwards LogToHost would drop the text.
    LogToHost (text, 0);
    mSynth.AllSoundsOff();
    mInitialized = false;
    mHandler = nullptr;
    return true;
}

bool StandinProcessor::SetUpProcessing (const ProcessSetup& setup)
{
    // The negated comparison also refuses NaN, and isfinite refuses infinity. A refused rate
    // leaves the synth and the waiting MIDI untouched.
    if (! (setup.mSampleRate > 0.0f) || ! std::isfinite (setup.mSampleRate))
    {
        LogToHost ("SetUpProcessing refused: the sample rate must be a positive number", 2);
        return false;
    }
    mSynth.Prepare (setup.mSampleRate);
    // Waiting events carry sample offsets counted at the earlier rate, so they are dropped.
    mNumPendingMidi = 0;
    return true;
}

uint32_t StandinProcessor::GetBlockSize (float)
{
    return kEngineBlockSize;
}

// Index and id are the same number here. Fields this method does not write, such as the reserved
// ones, keep what the host prefilled.
bool StandinProcessor::GetParameterInfo (uint32_t index, int32_t& id, ParameterInfo& info)
{
    if (index >= static_cast<uint32_t> (kParameterCount))
        return false;

    id = static_cast<int32_t> (index);
    info.mMinValue = 0.0f;
    info.mMaxValue = 1.0f;
    if (id < kFixedParameterCount)
    {
        CopyName (info.mName, kFixedParameters[id].name);
        info.mValueCount = kFixedParameters[id].valueCount;
        return true;
    }
    for (const auto& group : kMpeGroups)
    {
        if (id < group.firstId || id >= group.firstId + kMpeChannels)
            continue;
        char name[64];
        // Id 20 is 5 past the group's first id, 15, and becomes "MPE_PitchBend_5".
        std::snprintf (name, sizeof (name), "%s%d", group.prefix, static_cast<int> (id - group.firstId));
        CopyName (info.mName, name);
        info.mValueCount = 0;
        return true;
    }
    // What remains is a key or the output level. Each helper answers only for its own ids, so at
    // most one of them fills the record.
    return GetKeyParameterInfo (id, info) || GetOutputLevelInfo (id, info);
}

bool StandinProcessor::GetParameterValue (int32_t id, float& value)
{
    if (! IsKnownId (id))
        return false;
    // This is the value last stored, which the synth may not have received yet. For a key it can
    // also come from played MIDI, and for the output level from the meter.
    value = mValues[static_cast<size_t> (id)].load (std::memory_order_relaxed);
    return true;
}

// Only stores the value; the synth hears of it when the next block calls ApplyParameterChanges.
// The two "off" parameters also raise a counter, because sending the same value twice would show
// no difference from mApplied.
bool StandinProcessor::SetParameterValue (int32_t id, float value)
{
    // A stored NaN would never equal its applied copy and would count as a change in every block,
    // so it is refused here. Finite values are not clamped.
    if (! IsKnownId (id) || ! std::isfinite (value))
        return false;
    mValues[static_cast<size_t> (id)].store (value, std::memory_order_relaxed);

    // These act on being sent, whatever the value: the controller's value is usually 0.
    if (id == kAllNotesOff)
        mAllNotesOffRequests.fetch_add (1, std::memory_order_release);
    else if (id == kAllSoundsOff)
        mAllSoundsOffRequests.fetch_add (1, std::memory_order_release);
    return true;
}

bool StandinProcessor::GetData (int32_t, void*, uint32_t& size)
{
    size = 0;
    return false;   // no data parameters
}

bool StandinProcessor::SetData (int32_t, const void*, uint32_t)
{
    return false;
}

// Queues a copy for the next Render, which reads its sampleOffset relative to that block. A full
// queue refuses the event and keeps the earlier ones.
bool StandinProcessor::SendMidiEvent (const MIDIPacket& event)
{
    if (mNumPendingMidi >= kMaxPendingMidi)
        return false;
    mPendingMidi[mNumPendingMidi++] = event;
    return true;
}

// The order matters: GetOutputLevel appends behind the key outputs and overwrites the count with
// the total. If neither has anything to report, the host gets a count of 0 and still true.
bool StandinProcessor::GetOutputParameters (ParameterPacket*& list, uint32_t& count)
{
    list = mNoParameters.data();
    count = 0;
    GetKeyOutputs (list, count);
    GetOutputLevel (list, count);
    return true;
}

bool StandinProcessor::GetOutputData (DataMessage*& list, uint32_t& count)
{
    list = mNoMessages.data();
    count = 0;
    return true;
}

bool StandinProcessor::GetOutputMidi (MIDIPacket*& list, uint32_t& count)
{
    list = mNoMidi.data();
    count = 0;
    return true;
}

bool StandinProcessor::OnEnterCache()
{
    // A cached engine must not sound when it comes back.
    mSynth.AllSoundsOff();
    // Events queued before caching would otherwise sound in the first block after the return.
    mNumPendingMidi = 0;
    return true;
}

bool StandinProcessor::OnLeaveCache()
{
    return true;
}

//==============================================================================
bool StandinProcessor::ProcessIfVersion (EngineProcessData& data, uint32_t lowest, uint32_t highest) noexcept
{
    // Each version has its own position; an engine only answers its own.
    if (mInfo.mVersion < lowest || mInfo.mVersion > highest)
        return false;
    return Render (data);
}

// Runs once at the start of each prepared block, so parameter changes take effect at block
// boundaries, not at sample offsets. It is the step that brings mApplied up to date for values the
// host has set.
void StandinProcessor::ApplyParameterChanges() noexcept
{
    auto changed = [this] (int32_t id, float& value)
    {
        // One load serves the comparison, the record and the synth call. A write arriving in
        // between is then picked up by the next block instead of being lost.
        value = mValues[static_cast<size_t> (id)].load (std::memory_order_relaxed);
        if (value == mApplied[static_cast<size_t> (id)])
            return false;
        mApplied[static_cast<size_t> (id)] = value;
        return true;
    };

    float value = 0.0f;
    if (changed (kVolume, value)) mSynth.SetVolume (value);
    if (changed (kAttack, value)) mSynth.SetAttack (value);
    if (changed (kDecay, value)) mSynth.SetDecay (value);
    if (changed (kSustainLevel, value)) mSynth.SetSustainLevel (value);
    if (changed (kRelease, value)) mSynth.SetRelease (value);
    if (changed (kWaveform, value)) mSynth.SetWaveform (value);
    if (changed (kPolyLimiter, value)) mSynth.SetPolyLimit (value);
    // Maps 0..1 to -1..1 with the centre at 0.5: a value of 0.75 bends by 0.5, and 0.5 does not
    // bend.
    if (changed (kPitchBend, value)) mSynth.SetGlobalBend (2.0f * value - 1.0f);
    if (changed (kSustain, value)) mSynth.SetSustain (value >= 0.5f);
    for (int32_t channel = 0; channel < kMpeChannels; ++channel)
        if (changed (kMpePitchBendFirst + channel, value))
            mSynth.SetChannelBend (channel, 2.0f * value - 1.0f);

    // Keys come after the sound settings, so a struck note uses the new ones, and before the "off"
    // requests, so a request waiting in the same block also reaches that note.
    PlayKeyParameters();

    // The acquire load pairs with the release increment in SetParameterValue. Comparing counters
    // merges requests: three since the last block lead to one AllSoundsOff.
    const uint32_t soundsOff = mAllSoundsOffRequests.load (std::memory_order_acquire);
    if (soundsOff != mAllSoundsOffSeen)
    {
        mAllSoundsOffSeen = soundsOff;
        mSynth.AllSoundsOff();
    }
    const uint32_t notesOff = mAllNotesOffRequests.load (std::memory_order_acquire);
    if (notesOff != mAllNotesOffSeen)
    {
        mAllNotesOffSeen = notesOff;
        mSynth.AllNotesOff();
    }
}

// Renders the samples from start up to, but not including, end; equal bounds do nothing. The range
// is split to fit mMix: if that held 64 samples, 150 would be rendered as 64, 64 and 22.
void StandinProcessor::RenderInto (EngineProcessData& data, uint32_t start, uint32_t end) noexcept
{
    while (start < end)
    {
        const uint32_t chunk = std::min<uint32_t> (end - start, static_cast<uint32_t> (mMix.size()));
        // The synth runs even without output buffers, so its notes and the meter keep advancing.
        // The one mix is copied to each output channel that is present.
        mSynth.Render (mMix.data(), chunk);
        MeasureOutputLevel (mMix.data(), chunk);
        if (data.outputs != nullptr)
            for (uint32_t c = 0; c < data.numOutputs; ++c)
                if (data.outputs[c] != nullptr)
                    std::copy (mMix.begin(), mMix.begin() + chunk, data.outputs[c] + start);
        start += chunk;
    }
}

bool StandinProcessor::Render (EngineProcessData& data) noexcept
{
    const uint32_t numSamples = data.numSamples;
    // Without a sample rate the block is filled with silence and waiting MIDI is dropped.
    // Parameter values stay in mValues and are applied by the first prepared block.
    if (! mSynth.IsPrepared())
    {
        if (data.outputs != nullptr)
            for (uint32_t c = 0; c < data.numOutputs; ++c)
                if (data.outputs[c] != nullptr)
                    std::fill (data.outputs[c], data.outputs[c] + numSamples, 0.0f);
        mNumPendingMidi = 0;
        return false;
    }

    // The previous block's key outputs and peak end here. This has to precede the event loop,
    // which fills both again.
    mNumKeyOutputs = 0;
    mBlockPeak = 0.0f;
    mHasBlockPeak = true;
    ApplyParameterChanges();

    // A block takes its events from one source: if SendMidiEvent queued anything, data.midiIn is
    // not read.
    const bool fromPending = mNumPendingMidi > 0;
    const MIDIPacket* events = fromPending ? mPendingMidi.data() : data.midiIn;
    const uint32_t numEvents = fromPending ? mNumPendingMidi : (data.midiIn != nullptr ? data.numMidiIn : 0);

    // Events are taken in the order given; one that lies before the current position (or past
    // the block) plays at the current position (or at the block's end).
    uint32_t position = 0;
    for (uint32_t e = 0; e < numEvents; ++e)
    {
        const int32_t offset = events[e].sampleOffset;
        // The comparison is signed, so a negative offset counts as early instead of turning into a
        // huge unsigned number. In a block of 128 samples, offsets 10, 5 and 200 play at 10, 10
        // and 128.
        const uint32_t at = offset <= static_cast<int32_t> (position) ? position
                          : std::min (static_cast<uint32_t> (offset), numSamples);
        // The audio before the event is rendered first, so the event is heard from its own sample
        // onward.
        RenderInto (data, position, at);
        position = at;
        mSynth.HandleMidi (events[e]);
        ShowKeyOfMidi (events[e], at);
    }
    // Renders the rest after the last event, or the whole block when there was none.
    RenderInto (data, position, numSamples);

    // Cleared only now, because events may point into this queue during the loop.
    mNumPendingMidi = 0;
    return true;
}

//==============================================================================
bool StandinProcessor::GetKeyParameterInfo (int32_t id, ParameterInfo& info) noexcept
{
    if (id < kKeyFirst || id >= kKeyFirst + kKeyCount)
        return false;
    char name[64];
    // The first key is "Key_36" and the last, 60 places further, "Key_96".
    std::snprintf (name, sizeof (name), "Key_%d", static_cast<int> (kKeyFirstNote + id - kKeyFirst));
    CopyName (info.mName, name);
    info.mValueCount = 0;
    return true;
}

void StandinProcessor::PlayKeyParameters() noexcept
{
    // A key written by the editor plays its note: velocity/127 strikes it, 0 lets it go.
    for (int32_t key = 0; key < kKeyCount; ++key)
    {
        const auto index = static_cast<size_t> (kKeyFirst + key);
        const float value = mValues[index].load (std::memory_order_relaxed);
        if (value == mApplied[index])
            continue;
        // Recorded before playing, so a held value strikes once and not again in each block.
        mApplied[index] = value;
        MIDIPacket packet;
        packet.data1 = static_cast<uint8_t> (kKeyFirstNote + key);
        // A value of 0.5 gives 63.5, rounded to velocity 64. A value as small as 0.003 rounds to 0
        // and releases the key.
        const long velocity = std::lround (std::clamp (value, 0.0f, 1.0f) * 127.0f);
        packet.status = velocity > 0 ? 0x90 : 0x80;
        packet.data2 = static_cast<uint8_t> (std::max (velocity, 0L));
        mSynth.HandleMidi (packet);
    }
}

// Mirrors a played note in its key parameter and reports it to the host. Note 60 at velocity 100
// is key 24, id 87, with a value of about 0.79. A note-on with velocity 0 gives 0, just like a
// note-off.
void StandinProcessor::ShowKeyOfMidi (const MIDIPacket& packet, uint32_t at) noexcept
{
    const uint8_t type = packet.status & 0xF0;
    if (type != 0x90 && type != 0x80)
        return;
    const int32_t key = (packet.data1 & 0x7F) - kKeyFirstNote;
    // The last place of the list is kept for the level.
    if (key < 0 || key >= kKeyCount || mNumKeyOutputs + 1 >= mOutputs.size())
        return;
    const float value = type == 0x90 ? static_cast<float> (packet.data2 & 0x7F) / 127.0f : 0.0f;
    // Recorded as applied, so that the shown value coming back as an edit plays nothing again.
    const auto index = static_cast<size_t> (kKeyFirst + key);
    mValues[index].store (value, std::memory_order_relaxed);
    mApplied[index] = value;
    mOutputs[mNumKeyOutputs++] = { kKeyFirst + key, static_cast<int32_t> (at), value };
}

void StandinProcessor::GetKeyOutputs (ParameterPacket*& list, uint32_t& count) noexcept
{
    // Leaves the caller's empty list as it is.
    if (mNumKeyOutputs == 0)
        return;
    list = mOutputs.data();
    count = mNumKeyOutputs;
}

//==============================================================================
bool StandinProcessor::GetOutputLevelInfo (int32_t id, ParameterInfo& info) noexcept
{
    if (id != kOutputLevel)
        return false;
    CopyName (info.mName, kOutputLevelName);
    info.mValueCount = 0;
    return true;
}

// Called for each rendered chunk, so mBlockPeak grows to the maximum of the whole block; Render
// resets it.
void StandinProcessor::MeasureOutputLevel (const float* samples, uint32_t count) noexcept
{
    for (uint32_t i = 0; i < count; ++i)
    {
        const float magnitude = std::fabs (samples[i]);
        // NaN fails the comparison and never reaches the meter.
        if (magnitude > mBlockPeak)
            mBlockPeak = magnitude;
    }
}

// Publishes the peak of the last rendered block, and nothing before the first one. Since
// mPublishedLevel remembers what was sent, a second call for the same block leaves the level out.
void StandinProcessor::GetOutputLevel (ParameterPacket*& list, uint32_t& count) noexcept
{
    if (! mHasBlockPeak)
        return;
    // Capped to the parameter's range: peaks of 1.4 and then 1.2 both become 1.0, so the second is
    // no change.
    const float level = std::min (mBlockPeak, 1.0f);
    mValues[kOutputLevel].store (level, std::memory_order_relaxed);
    mApplied[kOutputLevel] = level;
    // Only a change reaches the host: a quiet instance sends nothing block after block.
    if (level == mPublishedLevel)
        return;
    mPublishedLevel = level;
    // The key outputs, when any, already stand at the front of the same list.
    mOutputs[mNumKeyOutputs] = { kOutputLevel, 0, level };
    list = mOutputs.data();
    // Two key outputs and the level make 3; ShowKeyOfMidi leaves the last place free, so the level
    // always fits.
    count = mNumKeyOutputs + 1;
}

//==============================================================================
StandinPreProcessor::StandinPreProcessor (uint32_t version)
    : mVersion (version),
      mInfo (MakeInfo (version, 1, 0)),
      mInfoV5 (mInfo)
{
    // As in StandinProcessor, this gives WriteInfoBack its target from version 6 on.
    if (version >= 6)
        mInfoArea.mInfoV5 = &mInfoV5;
}

// Only checks the rate; nothing is stored, as this processor renders no audio.
bool StandinPreProcessor::SetUpProcessing (const ProcessSetup& setup)
{
    return setup.mSampleRate > 0.0f && std::isfinite (setup.mSampleRate);
}

bool StandinPreProcessor::Init (IProcessorHandler* handler, void*, int32_t)
{
    // The handler is used for this one message and not kept, so Terminate has nothing to release.
    if (handler != nullptr)
        handler->Log ("Keystrand stand-in pre-processor ready", 0);
    return true;
}

bool StandinPreProcessor::Terminate()
{
    return true;
}

bool StandinPreProcessor::GetParameterValue (int32_t id, float& value)
{
    if (id != 0)
        return false;
    value = mPresetLoading.load (std::memory_order_relaxed);
    return true;
}

// Id 0 is the only parameter. Its value is merely held for GetParameterValue to return.
bool StandinPreProcessor::SetParameterValue (int32_t id, float value)
{
    if (id != 0 || ! std::isfinite (value))
        return false;
    mPresetLoading.store (value, std::memory_order_relaxed);
    return true;
}

bool StandinPreProcessor::GetParameterInfo (uint32_t index, int32_t& id, ParameterInfo& info)
{
    if (index != 0)
        return false;
    id = 0;
    // The range is not written, so the host's prefilled minimum and maximum stand.
    CopyName (info.mName, "PresetLoading");
    info.mValueCount = 0;
    return true;
}

} // namespace Corvell::Processor::Standin

/*
 * Walks the packets of one MIDI node in order and splits each status byte into message type and
 * channel. Notes and poly pressure become an Event added to the event list. The other handled
 * types are looked up in the loader's per-channel tables, and a parameter found there gets a
 * normalized value that goes both into the block's change list and into the fake host's queue.
 * Nothing is kept between calls, and either output list may be null.
 */
#include "aaxbridge/src/vst3/CHandleMidi.h"

#include "aaxbridge/src/vst3/CFakeHostVST3.h"
#include "aaxbridge/src/vst3/CVST3Loader.h"
#include "basictools/log/AudioThreadLog.h"
#include "platform/aax/AAXMidi.h"

// Render thread: its lines wait in the audio-thread log for the UI thread.

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

constexpr uint8_t kStatusNoteOff = 0x80;
constexpr uint8_t kStatusNoteOn = 0x90;
constexpr uint8_t kStatusPolyPressure = 0xA0;
constexpr uint8_t kStatusControlChange = 0xB0;
constexpr uint8_t kStatusProgramChange = 0xC0;
constexpr uint8_t kStatusChannelPressure = 0xD0;
constexpr uint8_t kStatusPitchBend = 0xE0;
// These two slots follow controllers 0..127 in the loader's table, so they must agree with its
// kMidiControllerSlots of 130; a larger number would fail its range check and read as unassigned.
constexpr int kChannelPressureSlot = 128;
constexpr int kPitchBendSlot = 129;

// Fills only the fields shared by the event types. The caller must still set type and the matching
// union member, since the rest stays zero.
Event MakeEventHeader(const AAX_CMidiPacket& packet)
{
    Event event {};
    event.busIndex = 0;
    event.sampleOffset = static_cast<int32>(packet.mTimestamp);
    event.ppqPosition = 0;
    event.flags = packet.mIsImmediate ? Event::kIsLive : 0;
    return event;
}

// Adds one point at the packet's own sample position. Without a change list, or when the list
// gives no queue for the id, the point is dropped silently; the caller's queueing through the fake
// host happens regardless.
void AddPoint(IParameterChanges* changes, int32 id, const AAX_CMidiPacket& packet, double value)
{
    if (changes == nullptr)
        return;
    int32 queueIndex = 0;
    if (IParamValueQueue* queue = changes->addParameterData(static_cast<ParamID>(id), queueIndex))
    {
        Corvell::AudioThreadLog::Log("midi", Corvell::kLogDebug, "CHandleMidi::PushInputMidiEvents kController AddPoint index ",
                           queueIndex, " - value ", value, " timestamp ", packet.mTimestamp);
        int32 pointIndex = 0;
        queue->addPoint(static_cast<int32>(packet.mTimestamp), value, pointIndex);
    }
}

} // namespace

void CHandleMidi::PushInputMidiEvents(CFakeHostVST3& fakeHost, AAX_IMIDINode* node, IEventList* events,
                                      IParameterChanges* changes)
{
    CVST3Loader* loader = fakeHost.GetLoader();
    if (node == nullptr || loader == nullptr)
        return;
    // The loop has no condition of its own: it ends when i reaches mBufferSize or when the node
    // gives no stream or buffer. Each break inside the switch leaves only the switch, so a skipped
    // packet does not stop the ones after it.
    for (uint32_t i = 0;; ++i)
    {
        // The buffer is asked for again for each packet.
        const AAX_CMidiStream* stream = node->GetNodeBuffer();
        if (stream == nullptr || stream->mBuffer == nullptr || i >= stream->mBufferSize)
            break;
        const AAX_CMidiPacket& packet = stream->mBuffer[i];
        // A status byte of 0x93 gives type 0x90, a note on, and channel 3, counted from 0.
        const uint8_t type = packet.mData[0] & 0xF0;
        const int channel = packet.mData[0] & 0x0F;
        const uint8_t data1 = packet.mData[1];
        const uint8_t data2 = packet.mData[2];

        switch (type)
        {
            case kStatusNoteOff:
            case kStatusNoteOn:
            {
                Event event = MakeEventHeader(packet);
                if (type == kStatusNoteOff)
                {
                    Corvell::AudioThreadLog::Log("midi", Corvell::kLogDebug, "CHandleMidi::PushInputMidiEvents kNoteOff - pitch:",
                                       static_cast<int>(data1));
                    event.type = Event::kNoteOffEvent;
                    // Velocity 127 becomes 1.0 and 64 about 0.504. The note id of -1 means that
                    // none is given, so the module matches the note off to its note by channel and
                    // pitch.
                    event.noteOff = NoteOffEvent { static_cast<int16>(channel), static_cast<int16>(data1),
                                                   static_cast<float>(data2) * (1.0f / 127.0f), -1, 0.0f };
                }
                else
                {
                    // A note on of velocity 0 stays a note on: the module decides what it means.
                    Corvell::AudioThreadLog::Log("midi", Corvell::kLogDebug, "CHandleMidi::PushInputMidiEvents kNoteOn - pitch:",
                                       static_cast<int>(data1));
                    event.type = Event::kNoteOnEvent;
                    event.noteOn = NoteOnEvent { static_cast<int16>(channel), static_cast<int16>(data1), 0.0f,
                                                 static_cast<float>(data2) * (1.0f / 127.0f), 0, -1 };
                }
                // The loader hands out no event list when the module has no event input bus; the
                // note is then dropped.
                if (events != nullptr)
                    events->addEvent(event);
                break;
            }
            case kStatusPolyPressure:
            {
                Corvell::AudioThreadLog::Log("midi", Corvell::kLogDebug, "CHandleMidi::PushInputMidiEvents kPolyPressure");
                Event event = MakeEventHeader(packet);
                event.type = Event::kPolyPressureEvent;
                event.polyPressure = PolyPressureEvent { static_cast<int16>(channel), static_cast<int16>(data1 & 0x7F),
                                                         static_cast<float>(data2 & 0x7F) * (1.0f / 127.0f), -1 };
                if (events != nullptr)
                    events->addEvent(event);
                break;
            }
            case kStatusControlChange:
            {
                if (!loader->HasMidiMap())
                {
                    Corvell::AudioThreadLog::Log("midi", Corvell::kLogError,
                                       "CHandleMidi::PushInputMidiEvents Input Controller Event - channel empty");
                    break;
                }
                // The table also holds slots 128 and 129, so without this check a data byte of 128
                // would be looked up as channel pressure and 129 as pitch bend.
                if (data1 > 127)
                    break;
                const int32 id = loader->GetMidiControllerParam(channel, data1);
                // -1 marks a controller for which the module assigned no parameter.
                if (id == -1)
                {
                    Corvell::AudioThreadLog::Log("midi", Corvell::kLogWarning, "CHandleMidi::PushInputMidiEvents Param not define");
                    break;
                }
                const double value = static_cast<double>(data2) * (1.0 / 127.0);
                AddPoint(changes, id, packet, value);
                fakeHost.QueueMidiParameter(id, value);
                break;
            }
            case kStatusPitchBend:
            {
                Corvell::AudioThreadLog::Log("midi", Corvell::kLogDebug, "CHandleMidi::PushInputMidiEvents kPitchBendStatus");
                const int32 id = loader->GetMidiControllerParam(channel, kPitchBendSlot);
                if (id == -1)
                    break;
                // The second data byte carries the upper seven bits. The centre position, data1 0
                // and data2 64, gives 8192 / 16383, about 0.50003; both bytes at 127 give exactly
                // the top, 16383 / 16383.
                const double value = static_cast<double>(((data2 & 0x7F) << 7) | (data1 & 0x7F)) * (1.0 / 16383.0);
                AddPoint(changes, id, packet, value);
                fakeHost.QueueMidiParameter(id, value);
                break;
            }
            case kStatusChannelPressure:
            {
                Corvell::AudioThreadLog::Log("midi", Corvell::kLogDebug, "CHandleMidi::PushInputMidiEvents kAfterTouchStatus");
                const int32 id = loader->GetMidiControllerParam(channel, kChannelPressureSlot);
                if (id == -1)
                    break;
                // Channel pressure has a single data byte, so the value comes from data1 and data2
                // is not read.
                const double value = static_cast<double>(data1 & 0x7F) * (1.0 / 127.0);
                AddPoint(changes, id, packet, value);
                fakeHost.QueueMidiParameter(id, value);
                break;
            }
            case kStatusProgramChange:
            {
                Corvell::AudioThreadLog::Log("midi", Corvell::kLogDebug, "CHandleMidi::PushInputMidiEvents kProgramChangeStatus");
                const int32 id = loader->GetProgramChangeParam(channel);
                const int32 steps = loader->GetProgramChangeSteps(channel);
                // A step count of n allows the programs 0..n, hence the check for greater than and
                // not for equal. Rejecting 0 and below also keeps the division below from dividing
                // by zero.
                if (id == -1 || steps <= 0 || data1 > steps)
                    break;
                // With 127 steps, program 5 becomes 5 / 127, about 0.039, and program 127 becomes
                // 1.0.
                const double value = static_cast<double>(data1) / static_cast<double>(steps);
                AddPoint(changes, id, packet, value);
                fakeHost.QueueMidiParameter(id, value);
                break;
            }
            // System messages (0xF0 and up) and bytes without a status bit end here and are
            // ignored.
            default:
                break;
        }
    }
}

/*
 * Implements the VST3 host interfaces on standard containers and ties them together in one
 * ProcessData. A test adds notes and parameter points, calls Begin with the block's size, passes
 * `data` to the process call, reads the channels and then calls End. Points and events last for
 * one block, while the transport's settings stay until the test changes them. `data` points at
 * members of the same TestHostBlock, so that object must stay in place while it is in use.
 */
#pragma once

// What a host hands to the plug-in's process call: audio buses, parameter changes, events and
// the transport, filled by the test block by block.

#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstevents.h>
#include <pluginterfaces/vst/ivstparameterchanges.h>
#include <pluginterfaces/vst/ivstprocesscontext.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <utility>
#include <vector>

namespace KeystrandTest
{

/** Objects that live on the test's stack: reference counting does nothing. */
template <class Interface>
class StackObject : public Interface
{
public:
    // Clears the caller's pointer as well as refusing, so that a caller who ignores the result
    // does not go on with an old address.
    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID, void** object) override
    {
        *object = nullptr;
        return Steinberg::kNoInterface;
    }
    // A constant count means that release never reports zero and never deletes; the lifetime
    // belongs to the enclosing object or container.
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }
};

// Points come out in the order they were added. Nothing is sorted and equal offsets are not
// merged, so a test has to add them in the order it wants them read.
class TestParamValueQueue : public StackObject<Steinberg::Vst::IParamValueQueue>
{
public:
    explicit TestParamValueQueue(Steinberg::Vst::ParamID id) : mId(id) {}

    Steinberg::Vst::ParamID PLUGIN_API getParameterId() override { return mId; }
    Steinberg::int32 PLUGIN_API getPointCount() override { return static_cast<Steinberg::int32>(mPoints.size()); }
    Steinberg::tresult PLUGIN_API getPoint(Steinberg::int32 index, Steinberg::int32& sampleOffset,
                                           Steinberg::Vst::ParamValue& value) override
    {
        // Checked before the cast, since a negative index would turn into a huge size_t. On
        // failure both output arguments keep their old values.
        if (index < 0 || index >= getPointCount())
            return Steinberg::kResultFalse;
        sampleOffset = mPoints[static_cast<size_t>(index)].first;
        value = mPoints[static_cast<size_t>(index)].second;
        return Steinberg::kResultOk;
    }
    Steinberg::tresult PLUGIN_API addPoint(Steinberg::int32 sampleOffset, Steinberg::Vst::ParamValue value,
                                           Steinberg::int32& index) override
    {
        // Taken before the insertion, so the count is the new point's index: 0 for the first one.
        index = getPointCount();
        mPoints.emplace_back(sampleOffset, value);
        return Steinberg::kResultOk;
    }

private:
    Steinberg::Vst::ParamID mId;
    std::vector<std::pair<Steinberg::int32, Steinberg::Vst::ParamValue>> mPoints;
};

class TestParameterChanges : public StackObject<Steinberg::Vst::IParameterChanges>
{
public:
    Steinberg::int32 PLUGIN_API getParameterCount() override { return static_cast<Steinberg::int32>(mQueues.size()); }
    Steinberg::Vst::IParamValueQueue* PLUGIN_API getParameterData(Steinberg::int32 index) override
    {
        return index >= 0 && index < getParameterCount() ? &mQueues[static_cast<size_t>(index)] : nullptr;
    }
    Steinberg::Vst::IParamValueQueue* PLUGIN_API addParameterData(const Steinberg::Vst::ParamID& id,
                                                                   Steinberg::int32& index) override
    {
        // No search for an existing queue: adding the same id twice gives two queues, and the
        // parameter count becomes 2.
        index = getParameterCount();
        return &mQueues.emplace_back(id);
    }

    /** One point of one parameter. */
    void Add(Steinberg::Vst::ParamID id, int32_t sampleOffset, double value)
    {
        Steinberg::int32 index = 0;
        // `index` first receives the queue's position and then the point's; neither is needed
        // afterwards.
        addParameterData(id, index)->addPoint(sampleOffset, value, index);
    }
    void Clear() { mQueues.clear(); }

private:
    // Growing a vector would move the queues and leave pointers handed out earlier dangling;
    // appending to a deque does not. Clear still ends their lifetime.
    std::deque<TestParamValueQueue> mQueues;   // stable addresses
};

// Events are returned in the order of insertion, whatever their sample offsets are.
class TestEventList : public StackObject<Steinberg::Vst::IEventList>
{
public:
    Steinberg::int32 PLUGIN_API getEventCount() override { return static_cast<Steinberg::int32>(mEvents.size()); }
    Steinberg::tresult PLUGIN_API getEvent(Steinberg::int32 index, Steinberg::Vst::Event& event) override
    {
        if (index < 0 || index >= getEventCount())
            return Steinberg::kResultFalse;
        event = mEvents[static_cast<size_t>(index)];
        return Steinberg::kResultOk;
    }
    Steinberg::tresult PLUGIN_API addEvent(Steinberg::Vst::Event& event) override
    {
        mEvents.push_back(event);
        return Steinberg::kResultOk;
    }

    void NoteOn(int32_t sampleOffset, int16_t pitch, float velocity, int16_t channel = 0)
    {
        Steinberg::Vst::Event event {};
        event.type = Steinberg::Vst::Event::kNoteOnEvent;
        event.sampleOffset = sampleOffset;
        // In order: channel, pitch, tuning, velocity, length and note id. An id of -1 means that
        // the host gives none, so the note is known by channel and pitch.
        event.noteOn = { channel, pitch, 0.0f, velocity, 0, -1 };
        mEvents.push_back(event);
    }
    void NoteOff(int32_t sampleOffset, int16_t pitch, int16_t channel = 0)
    {
        Steinberg::Vst::Event event {};
        event.type = Steinberg::Vst::Event::kNoteOffEvent;
        event.sampleOffset = sampleOffset;
        // The order differs from note-on: velocity comes third, then the id, and tuning last.
        event.noteOff = { channel, pitch, 0.0f, -1, 0.0f };
        mEvents.push_back(event);
    }
    void Clear() { mEvents.clear(); }

private:
    std::vector<Steinberg::Vst::Event> mEvents;
};

/** One stereo output bus (and no input) with its own buffers, changes, events and transport. */
class TestHostBlock
{
public:
    // Floats in each channel buffer. Begin accepts any count, so the caller has to keep blocks
    // within this.
    static constexpr uint32_t kCapacity = 4096 + 8;
    /** What the output buffers hold before the plug-in writes them. */
    static constexpr float kUnwritten = 9.0f;

    explicit TestHostBlock(double sampleRate = 48000.0)
        : mLeft(kCapacity, 0.0f), mRight(kCapacity, 0.0f)
    {
        // The vectors already have their final size here and are not resized later, so these
        // pointers stay valid.
        mChannels[0] = mLeft.data();
        mChannels[1] = mRight.data();
        mBus.numChannels = 2;
        mBus.channelBuffers32 = mChannels;
        mContext.sampleRate = sampleRate;
        mContext.tempo = 120.0;
        mContext.state = Steinberg::Vst::ProcessContext::kTempoValid;
        // One output bus is all that is announced; the input buses and the lists for outgoing
        // changes and events keep the empty defaults of ProcessData.
        data.numOutputs = 1;
        data.outputs = &mBus;
        data.symbolicSampleSize = Steinberg::Vst::kSample32;
        data.processContext = &mContext;
        data.inputParameterChanges = &changes;
        data.inputEvents = &events;
    }

    /** Starts a block of `samples` samples: outputs hold garbage the engine must overwrite. */
    void Begin(int32_t samples)
    {
        data.numSamples = samples;
        // The whole buffer is filled and not just `samples` floats, so a write past the block's
        // end can be seen too. Channels that a test has put in place of these are not touched.
        std::fill(mLeft.begin(), mLeft.end(), kUnwritten);
        std::fill(mRight.begin(), mRight.end(), kUnwritten);
    }

    /** Ends a block: empties changes and events and moves the transport on. */
    void End()
    {
        // Emptied here and not in Begin, so that a test may add changes and events before Begin.
        changes.Clear();
        events.Clear();
        // Uses the size given to Begin and does not look at the playing flag: three blocks of 128
        // move the position by 384.
        mContext.projectTimeSamples += data.numSamples;
    }

    const float* Left() const { return mLeft.data(); }
    const float* Right() const { return mRight.data(); }
    Steinberg::Vst::ProcessContext& Context() { return mContext; }

    Steinberg::Vst::ProcessData data;
    TestParameterChanges changes;
    TestEventList events;

private:
    std::vector<float> mLeft, mRight;
    float* mChannels[2] {};
    Steinberg::Vst::AudioBusBuffers mBus;
    Steinberg::Vst::ProcessContext mContext {};
};

} // namespace KeystrandTest

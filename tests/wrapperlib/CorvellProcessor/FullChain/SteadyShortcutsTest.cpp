// The mixer with its steady shortcuts (slot 0's wiring kept while the host's buses stay as
// they are) against the mixer that wires every block afresh: the same sequences of host
// blocks must give the same engine record, audio and engine outputs, block by block.

#include "tests/wrapperlib/CorvellProcessor/FullChain/EngineChain.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using Corvell::WrapperLib::SlotTransitionRecord;
using KeystrandTest::EngineChain;
using Steinberg::Vst::ProcessContext;

constexpr const char* kDescription = "keystrand_vst3.xml";
constexpr float kRate = 48000.0f;
// Largest block any case runs, and the length of the spare channels in Side. Run writes `samples`
// floats into whichever channels the bus names, so a longer step would run past the end of the
// spare ones.
constexpr int32_t kMaxSamples = 512;

/** One chain and the other buffers its host may hand over instead of its own. */
struct Side
{
    // The host's own array and channels are remembered here so that later actions can put them
    // back. The raw pointers lead into this object's own members, which is why a Side is passed by
    // reference and not copied.
    explicit Side(bool shortcuts) : chain(kDescription, kRate)
    {
        chain.mixer.SetSteadyShortcuts(shortcuts);
        auto& bus = chain.host.data.outputs[0];
        ownArray = bus.channelBuffers32;
        own = { bus.channelBuffers32[0], bus.channelBuffers32[1] };
        other = { otherLeft.data(), otherRight.data() };
        otherArray = { otherLeft.data(), otherRight.data() };
    }

    /** A name for a pointer of the record that means the same on both sides. */
    std::string Name(const void* pointer) const
    {
        // The two chains have their buffers at different addresses, so raw pointers could not be
        // compared. Each one becomes its role instead, and a pointer without a role here gives the
        // same word on both sides.
        const std::map<const void*, std::string> known {
            { nullptr, "null" },
            { ownArray, "own channel array" },
            { own[0], "own left" },
            { own[1], "own right" },
            { otherLeft.data(), "other left" },
            { otherRight.data(), "other right" },
            { otherArray.data(), "other channel array" },
        };
        const auto found = known.find(pointer);
        return found != known.end() ? found->second : "elsewhere";
    }

    /** Everything of record 0 the engine reads, pointers by name. */
    std::string Record() const
    {
        // Read after Run, so this is the wiring the block has left behind in the record.
        const auto& data = *chain.mixer.GetRecord(0).processData;
        std::ostringstream text;
        text << "active " << chain.mixer.GetRecord(0).active << " samples " << data.numSamples << " outputs "
             << Name(data.outputs) << " x" << data.numOutputs;
        // Entries are read through the array, so an unchanged array with different channels in it
        // still shows. A null array is skipped, and at most two channels are named because the
        // host has no more.
        for (uint32_t c = 0; data.outputs != nullptr && c < data.numOutputs && c < 2; ++c)
            text << " [" << Name(data.outputs[c]) << "]";
        text << " inputs " << Name(data.inputs) << " x" << data.numInputs << " aux " << Name(data.auxInputs) << " x"
             << data.numAuxInputs << " feedback x" << data.numFeedback << " slot MIDI x" << data.numSlotMidiOut
             << " offline " << data.offline << " rate " << data.sampleRate << " tempo " << data.tempo << " playing "
             << int(data.playing) << " transport " << data.transport.tempo << "/" << int(data.transport.playing)
             << "/" << data.transport.sampleRate << "/" << data.transport.offline << " position " << data.songPosition
             << " MIDI in " << data.numMidiIn << " out " << data.numMidiOut << " params in " << data.numParamsIn
             << " out " << data.numParamsOut;
        return text.str();
    }

    /** Runs one block; the channels the host handed over this block are its output. */
    bool Run(int32_t samples, std::vector<float>& audio)
    {
        auto& bus = chain.host.data.outputs[0];
        chain.host.Begin(samples);
        // Begin fills only the host's own two buffers, while the bus may name the spare ones. This
        // fill covers the channels in use, so a sample left unwritten on one side only makes the
        // audio differ.
        for (int32_t c = 0; c < bus.numChannels; ++c)
            std::fill(bus.channelBuffers32[c], bus.channelBuffers32[c] + samples, -7.0f);
        const bool result = chain.mixer.Process(chain.host.data, chain.transition);
        audio.clear();
        // Channels are laid end to end: 128 samples give 256 floats with two channels and 128 with
        // one, so a lost channel also shows in the length.
        for (int32_t c = 0; c < bus.numChannels; ++c)
            audio.insert(audio.end(), bus.channelBuffers32[c], bus.channelBuffers32[c] + samples);
        // Without this the same notes and parameter points would be delivered again with the next
        // block, and the song position would stand still.
        chain.host.End();
        return result;
    }

    /** What the engine sent back to the controller since the last call. */
    std::vector<std::array<float, 3>> TakeOutputValues()
    {
        // Three plain floats per packet let the lists be compared with ==. The queue is emptied
        // completely, as a value left behind would be counted towards a later block.
        std::vector<std::array<float, 3>> values;
        Corvell::Processor::ParameterPacket packet;
        while (chain.bridge.GetQueues(0).mParamOutputQueue.Pop(packet))
            values.push_back({ static_cast<float>(packet.id), static_cast<float>(packet.sampleOffset), packet.value });
        return values;
    }

    EngineChain chain;
    float** ownArray = nullptr;
    std::array<float*, 2> own {};
    std::array<float*, 2> other {};
    // Both vectors get their size before the constructor's body takes data() from them, and must
    // not be resized afterwards, or the pointers in `other` and `otherArray` would dangle.
    std::vector<float> otherLeft = std::vector<float>(kMaxSamples);
    std::vector<float> otherRight = std::vector<float>(kMaxSamples);
    std::array<float*, 2> otherArray {};
};

/** Something the host or the controller does before a block, done alike on both sides. */
using Action = std::function<void(Side&)>;

// The actions run once, in order, right before the block. What they set on the bus or the
// transport stays for the following steps, while notes and parameter points last for this one
// block.
struct Step
{
    int32_t samples;
    std::vector<Action> actions;
};

struct Case
{
    const char* name;
    std::vector<Step> steps;
};

// `offset` counts samples from the start of the block. The arguments are captured by value because
// the actions sit in a static table and run long after this function has returned.
Action Note(int16_t pitch, int32_t offset, bool on = true)
{
    return [=](Side& side) {
        if (on)
            side.chain.host.events.NoteOn(offset, pitch, 0.8f);
        else
            side.chain.host.events.NoteOff(offset, pitch);
    };
}

// Two of these before one block give two queues for the same parameter with one point each, since
// Add opens a new queue every time.
Action Volume(int32_t offset, double value)
{
    return [=](Side& side) { side.chain.host.changes.Add(EngineChain::ParamId("Volume"), offset, value); };
}

Action Transport(bool playing, double tempo = 120.0, int64_t jumpTo = -1)
{
    return [=](Side& side) {
        auto& context = side.chain.host.Context();
        // The flags are built anew, so stopping means leaving kPlaying out; the tempo stays valid
        // either way.
        context.state = ProcessContext::kTempoValid;
        if (playing)
            context.state |= ProcessContext::kPlaying;
        context.tempo = tempo;
        // The default of -1 keeps the position that End has reached. After the jump to 96000, two
        // blocks of 128 bring it to 96256.
        if (jumpTo >= 0)
            context.projectTimeSamples = jumpTo;
    };
}

/** The host writes into other channels (or back into its own), through the same array. */
Action Channels(bool other)
{
    // The array's address stays the same and only its entries change, so a check of the array
    // pointer alone would miss this. The entries written are those of the array the bus names at
    // that moment.
    return [=](Side& side) {
        auto& bus = side.chain.host.data.outputs[0];
        const auto& channels = other ? side.other : side.own;
        bus.channelBuffers32[0] = channels[0];
        bus.channelBuffers32[1] = channels[1];
    };
}

/** The host hands over another channel array with the same channels in it, or its own. */
Action ChannelArray(bool other)
{
    return [=](Side& side) {
        auto& bus = side.chain.host.data.outputs[0];
        // The entries are copied before the bus is redirected, so at first only the array's
        // address is new. In the channel case, Channels(true) then changes otherArray alone, and
        // returning to ownArray brings the host's own channels back with it.
        if (other)
            side.otherArray = { bus.channelBuffers32[0], bus.channelBuffers32[1] };
        bus.channelBuffers32 = other ? side.otherArray.data() : side.ownArray;
    };
}

// The array keeps both entries, so going from one channel back to two changes the count and no
// pointer.
Action ChannelCount(int32_t count)
{
    return [=](Side& side) { side.chain.host.data.outputs[0].numChannels = count; };
}

/** The controller's preset change of slot 0 with a transition that waits for the first note. */
Action SwapEngine()
{
    return [](Side& side) {
        auto& manager = side.chain.manager;
        // The exchange has to come before the new instance is placed; the other way round it would
        // carry the new instance off to the outgoing slots.
        Corvell::WrapperLib::SwapSlots(manager.GetSlots()[0], manager.GetOutgoingSlots()[0]);
        // A failed ASSERT is recorded but returns from this lambda only, so the transition below
        // is not set up and the test itself goes on.
        ASSERT_TRUE(manager.PutProcessorInstanceInSlot(manager.GetSlots()[0], 0, EngineChain::kInstrumentKey));
        Corvell::WrapperLib::SlotParameterSet parameters;
        parameters.mInstrumentKey = EngineChain::kInstrumentKey;
        manager.BindSlotParameters(manager.GetSlots()[0], parameters);
        side.chain.transition.mMode = SlotTransitionRecord::kSwitchAtFirstNote;
        side.chain.transition.mSlots[0].mState = SlotTransitionRecord::kChangeWaits;
    };
}

/** The controller ends the transition, as its fade does when the old engine is silent. */
Action EndTransition()
{
    return [](Side& side) {
        // SwapEngine sets both the slot's state and the record's mode, so both are put back, along
        // with the fade fields.
        auto& slot = side.chain.transition.mSlots[0];
        slot.mState = SlotTransitionRecord::kStable;
        slot.mFadeState = SlotTransitionRecord::kNoFade;
        slot.mFadeGain = 1.0f;
        side.chain.transition.mMode = SlotTransitionRecord::kNoTransition;
    };
}

// Touches the fade fields only, not the slot's state or the mode. Gains of 0.7 and 0.3 select
// kFadeAtRate1, and 1.0 returns to kNoFade, which is how the fade case ends.
Action Fade(float gain)
{
    return [=](Side& side) {
        auto& slot = side.chain.transition.mSlots[0];
        slot.mFadeState = SlotTransitionRecord::kNoFade;
        if (gain < 1.0f)
            slot.mFadeState = SlotTransitionRecord::kFadeAtRate1;
        slot.mFadeGain = gain;
    };
}

// Called between blocks on the test's one thread, so the slot is held for whole blocks: two in the
// case below, then three after the release.
Action HeldByMessageThread(bool held)
{
    return [=](Side& side) { side.chain.mixer.LockProcessorSlot(held, 0); };
}

// `first` goes to the front block only; the others have no actions and so form the steady stretch.
// `count` must be at least 1, because front() of an empty vector is undefined.
std::vector<Step> Repeat(int32_t samples, int count, std::vector<Action> first = {})
{
    std::vector<Step> steps(static_cast<size_t>(count), Step { samples, {} });
    steps.front().actions = std::move(first);
    return steps;
}

std::vector<Step> Join(std::initializer_list<std::vector<Step>> parts)
{
    std::vector<Step> steps;
    for (const auto& part : parts)
        steps.insert(steps.end(), part.begin(), part.end());
    return steps;
}

const std::vector<Case>& Cases()
{
    // Offsets stay below their block's size, such as 99 in a block of 100. Odd sizes shift the
    // blocks against multiples of 128: in the first case 768 + 256 + 500 samples make 1524, which
    // is 116 past such a multiple.
    static const std::vector<Case> cases {
        { "quiet blocks at the engine's block and around it",
          Join({ Repeat(128, 6), Repeat(64, 4), Repeat(100, 5), Repeat(1, 70), Repeat(333, 3), Repeat(512, 2) }) },
        { "a note in a steady stretch", Join({ Repeat(128, 3), Repeat(128, 8, { Note(60, 5) }), Repeat(128, 3, { Note(60, 0, false) }) }) },
        { "parameter points appear and vanish",
          Join({ Repeat(128, 3), Repeat(128, 1, { Volume(0, 0.2), Volume(100, 0.9) }), Repeat(128, 4),
                 Repeat(100, 1, { Volume(99, 0.5) }), Repeat(100, 4) }) },
        { "transport starts, jumps, changes tempo and stops",
          Join({ Repeat(128, 2, { Note(64, 0) }), Repeat(128, 3, { Transport(true) }), Repeat(128, 2, { Transport(true, 120.0, 96000) }),
                 Repeat(128, 3, { Transport(true, 90.0) }), Repeat(128, 3, { Transport(false) }) }) },
        { "the host moves its channels and its channel array",
          Join({ Repeat(128, 3, { Note(67, 3) }), Repeat(128, 3, { Channels(true) }), Repeat(128, 3, { Channels(false) }),
                 Repeat(128, 3, { ChannelArray(true) }), Repeat(64, 3, { Channels(true) }),
                 Repeat(128, 3, { ChannelArray(false) }) }) },
        { "the host gives one channel, then two again",
          Join({ Repeat(128, 3, { Note(60, 0) }), Repeat(128, 3, { ChannelCount(1) }), Repeat(128, 3, { ChannelCount(2) }) }) },
        { "an engine swap with its transition in the middle",
          Join({ Repeat(128, 3, { Note(60, 0) }), Repeat(128, 3, { SwapEngine() }), Repeat(128, 3, { Note(62, 10) }),
                 Repeat(128, 4, { EndTransition() }), Repeat(128, 3, { Note(62, 0, false) }) }) },
        { "a fade in a steady stretch",
          Join({ Repeat(128, 3, { Note(72, 0) }), Repeat(128, 1, { Fade(0.7f) }), Repeat(128, 1, { Fade(0.3f) }),
                 Repeat(128, 3, { Fade(1.0f) }) }) },
        { "slot 0 held by the message thread for a while",
          Join({ Repeat(128, 3, { Note(60, 0) }), Repeat(128, 2, { HeldByMessageThread(true) }),
                 Repeat(128, 3, { HeldByMessageThread(false) }) }) },
    };
    return cases;
}

TEST(PlugInsMixerSteadyShortcuts, GiveTheFullWiringsResultBlockByBlock)
{
    for (const Case& testCase : Cases())
    {
        SCOPED_TRACE(testCase.name);
        // A new pair for each case, so no engine state, lock or transition carries over from the
        // one before.
        Side steady(true);
        Side full(false);
        ASSERT_TRUE(steady.chain.IsReady() && full.chain.IsReady());
        std::vector<float> steadyAudio, fullAudio;
        for (size_t block = 0; block < testCase.steps.size(); ++block)
        {
            SCOPED_TRACE("block " + std::to_string(block));
            const Step& step = testCase.steps[block];
            // Both sides take the whole list of actions before either runs its block, so they
            // start it from the same host state.
            for (Side* side : { &steady, &full })
                for (const Action& action : step.actions)
                    action(*side);
            const bool steadyResult = steady.Run(step.samples, steadyAudio);
            const bool fullResult = full.Run(step.samples, fullAudio);
            ASSERT_EQ(steadyResult, fullResult);
            ASSERT_EQ(steady.Record(), full.Record());
            // Exact equality without a tolerance: keeping the wiring must not alter a single
            // sample.
            ASSERT_EQ(steadyAudio, fullAudio);
            ASSERT_EQ(steady.TakeOutputValues(), full.TakeOutputValues());
            const auto& a = steady.chain.transition;
            const auto& b = full.chain.transition;
            // The transition is passed to Process along with the host's data, so it is compared
            // after each block as well as the audio.
            ASSERT_EQ(a.mSlots[0].mReady, b.mSlots[0].mReady);
            ASSERT_EQ(a.mSlots[0].mLoading, b.mSlots[0].mLoading);
            ASSERT_EQ(a.mSlots[0].mState, b.mSlots[0].mState);
            ASSERT_EQ(a.mSlots[0].mFadeState, b.mSlots[0].mFadeState);
            ASSERT_EQ(a.mPendingStart, b.mPendingStart);
            ASSERT_EQ(a.mPromote, b.mPromote);
            for (int record = 0; record < 4; ++record)
                ASSERT_EQ(steady.chain.mixer.GetRecord(record).active, full.chain.mixer.GetRecord(record).active) << record;
            // A lock kept on one side only would change which later blocks can use the slot.
            ASSERT_EQ(steady.chain.manager.GetSlotLocks()[0].load(), full.chain.manager.GetSlotLocks()[0].load());
            ASSERT_EQ(steady.chain.manager.GetSlotParamValues().HasReadBack(),
                      full.chain.manager.GetSlotParamValues().HasReadBack())
                << "the engine's values are read back on the same blocks";
        }
    }
}

TEST(PlugInsMixerSteadyShortcuts, PlaySoundWhereTheyApply)
{
    // Guards the comparison above against two sides that are both silent.
    Side steady(true);
    ASSERT_TRUE(steady.chain.IsReady());
    std::vector<float> audio;
    steady.chain.host.events.NoteOn(0, 60, 1.0f);
    // The peak is kept over all eight blocks, 1024 samples or about 21 ms at 48 kHz, so the note
    // need not be audible in the first one.
    float peak = 0.0f;
    for (int block = 0; block < 8; ++block)
    {
        ASSERT_TRUE(steady.Run(128, audio));
        for (float sample : audio)
            peak = std::max(peak, std::fabs(sample));
    }
    EXPECT_GT(peak, 1e-3f);
}

} // namespace

/*
 * Plays notes through the engine libraries and measures the samples that come back, so that the
 * engines' behaviour is pinned down without looking inside them. The StandinEngine fixture loads
 * one library per test, makes a processor with Init followed by SetUpProcessing, and runs each
 * test for the engines in kEngines. Player queues MIDI at absolute sample times and renders block
 * by block through the entry point of the engine's version. Rms, Magnitude and StrongestFrequency
 * then reduce the output to level, partial strength and pitch. Two tests outside the fixture
 * compare the engines with one another and check the pre-processor.
 */
#include "platform/engine/ProcessorInterface.h"
#include "tests/platform/engine/StandinEngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace Corvell::Processor;
using KeystrandTest::LoadedEngine;
using KeystrandTest::Midi;
using KeystrandTest::RecordingHandler;

namespace
{

// Shared by SetUpProcessing, the process record and the frequency analysis, which have to agree.
// The sample counts in the tests assume it: 4800 samples are 0.1 s.
constexpr float kRate = 48000.0f;

struct EngineCase
{
    const char* label;
    const char* path;
    // Selects the process position in ProcessForVersion and is also what the engine must report in
    // its Info.
    uint32_t version;
    bool hasPreProcessor;
};

// Found by GoogleTest through argument lookup, so a failure shows the label instead of the raw
// bytes of the struct.
void PrintTo (const EngineCase& engine, std::ostream* out)
{
    *out << engine.label;
}

// The first entry is the reference that EveryVersionPlaysTheSameSamples compares the others with.
const EngineCase kEngines[] = {
    { "v6", KEYSTRAND_STANDIN_ENGINE, 6, false },
    { "v2", KEYSTRAND_STANDIN_ENGINE_V2, 2, false },
    { "v8", KEYSTRAND_STANDIN_ENGINE_V8, 8, false },
    { "preproc", KEYSTRAND_STANDIN_PREPROC, 6, true },
};

// Root mean square over the half-open range from `from` up to, but not including, `to`. The end is
// clamped to the signal and an empty range gives 0.0, so a silence check is meaningful just when
// its range lies inside the signal.
double Rms (const std::vector<float>& signal, size_t from, size_t to)
{
    to = std::min (to, signal.size());
    if (to <= from)
        return 0.0;
    double sum = 0.0;
    for (size_t i = from; i < to; ++i)
        sum += static_cast<double> (signal[i]) * signal[i];
    return std::sqrt (sum / static_cast<double> (to - from));
}

// Magnitude of one frequency over a Hann-windowed stretch.
double Magnitude (const std::vector<float>& signal, size_t from, size_t length, double frequency)
{
    // One Fourier sum at any frequency, not tied to a bin grid. The result is not normalized and
    // grows with length, so compare values taken over equal lengths. Nothing is clamped: from +
    // length must stay within the signal, and length must be at least 2 for the window's divisor.
    const double w = 2.0 * M_PI * frequency / kRate;
    double re = 0.0, im = 0.0;
    for (size_t i = 0; i < length; ++i)
    {
        // The window falls to zero at both ends, which keeps a strong partial from leaking into
        // the reading at another frequency.
        const double window = 0.5 - 0.5 * std::cos (2.0 * M_PI * static_cast<double> (i) / static_cast<double> (length - 1));
        const double x = signal[from + i] * window;
        re += x * std::cos (w * static_cast<double> (i));
        im -= x * std::sin (w * static_cast<double> (i));
    }
    return std::hypot (re, im);
}

// Scans from low to high in steps of 0.5 Hz, so a found peak can lie up to 0.25 Hz beside the true
// one. The partial sought must be the strongest inside the limits, or another one is returned.
double StrongestFrequency (const std::vector<float>& signal, size_t from, size_t length, double low, double high)
{
    // Starting below zero lets the first frequency win, so a silent signal returns low.
    double best = low, bestMagnitude = -1.0;
    for (double f = low; f <= high; f += 0.5)
    {
        const double m = Magnitude (signal, from, length, f);
        if (m > bestMagnitude)
        {
            bestMagnitude = m;
            best = f;
        }
    }
    return best;
}

// Equal temperament around note 69 at 440 Hz: note 57 is twelve semitones lower and gives 220 Hz.
double NoteFrequency (int note)
{
    return 440.0 * std::exp2 ((note - 69) / 12.0);
}

/** Drives one processor block by block, as a host record would, with events at absolute times. */
class Player
{
public:
    // Keeps a reference, so the processor must outlive the player. Time starts at 0 for each new
    // player, while the processor keeps whatever was sounding before.
    Player (IProcessor& processor, uint32_t version, uint32_t blockSize = 128)
        : mProcessor (processor), mVersion (version), mBlockSize (blockSize),
          mLeft (blockSize), mRight (blockSize)
    {
    }

    // Events are delivered in the order they were added, not sorted by time; for equal times the
    // order of the calls decides. The time must not lie before Time(), or the delivered offset
    // would be negative.
    void At (size_t time, const MIDIPacket& packet)
    {
        MIDIPacket p = packet;
        p.sampleOffset = static_cast<int32_t> (time);   // absolute until delivered
        mEvents.push_back (p);
    }

    // Sends the events through SendMidiEvent ahead of the process call instead of placing them in
    // the record.
    bool mUseSendMidiEvent = false;
    // Matters just together with mUseSendMidiEvent: the same events then travel both ways.
    bool mAlsoFillRecord = false;
    // Stays false once a block has failed, across later Render calls too.
    bool mLastResult = true;

    // Continues where the last call stopped, so a test can render, change a parameter and render
    // on.
    std::vector<float> Render (size_t numSamples)
    {
        std::vector<float> out;
        out.reserve (numSamples);
        while (out.size() < numSamples)
        {
            // The last block may be shorter: 4800 samples in blocks of 128 are 37 full blocks and
            // one of 64.
            const uint32_t n = static_cast<uint32_t> (std::min<size_t> (mBlockSize, numSamples - out.size()));
            std::vector<MIDIPacket> block;
            for (auto it = mEvents.begin(); it != mEvents.end();)
            {
                // Strictly less: an event exactly at the block's end waits for the next block, or
                // for the next Render call.
                if (static_cast<size_t> (it->sampleOffset) < mTime + n)
                {
                    MIDIPacket p = *it;
                    // Turns the absolute time into an offset in this block. An event at 1000 falls
                    // in the block starting at 896 and gets offset 104.
                    p.sampleOffset -= static_cast<int32_t> (mTime);
                    block.push_back (p);
                    it = mEvents.erase (it);
                }
                else
                    ++it;
            }

            float* channels[2] = { mLeft.data(), mRight.data() };
            EngineProcessData data;
            data.sampleRate = kRate;
            data.outputs = channels;
            data.numOutputs = 2;
            data.numSamples = n;
            if (mUseSendMidiEvent)
                for (const auto& p : block)
                    mProcessor.SendMidiEvent (p);
            if (! mUseSendMidiEvent || mAlsoFillRecord)
            {
                // The record points into block, which therefore has to live until the process call
                // has returned.
                data.midiIn = block.data();
                data.numMidiIn = static_cast<uint32_t> (block.size());
            }
            // A value far from any expected sample, so output the engine failed to write shows up
            // as loud sound and cannot pass for silence.
            std::fill (mLeft.begin(), mLeft.end(), 99.0f);
            std::fill (mRight.begin(), mRight.end(), 99.0f);
            // The call stands left of the &&, so later blocks are still processed after one has
            // failed.
            mLastResult = KeystrandTest::ProcessForVersion (mProcessor, mVersion, data) && mLastResult;

            // The channels must match exactly, which lets the measurements work on the left one
            // alone.
            for (uint32_t i = 0; i < n; ++i)
                EXPECT_EQ (mLeft[i], mRight[i]) << "channels differ at " << mTime + i;
            out.insert (out.end(), mLeft.begin(), mLeft.begin() + n);
            mTime += n;
        }
        return out;
    }

    // The first sample not yet rendered; passing it to At places an event at the start of the next
    // block.
    size_t Time() const { return mTime; }

private:
    IProcessor& mProcessor;
    uint32_t mVersion;
    uint32_t mBlockSize;
    std::vector<float> mLeft, mRight;
    std::vector<MIDIPacket> mEvents;
    size_t mTime = 0;
};

class StandinEngine : public ::testing::TestWithParam<EngineCase>
{
protected:
    void SetUp() override
    {
        // Loaded anew for each test, and checked step by step so that a failure tells whether
        // loading, the factory or the set-up went wrong.
        mLibrary = std::make_unique<LoadedEngine> (GetParam().path);
        ASSERT_NE (mLibrary->mHandle, nullptr) << dlerror();
        ASSERT_TRUE (mLibrary->mFactory);
        mProcessor = MakeProcessor();
        ASSERT_TRUE (mProcessor);
    }

    // Gives a processor ready to play, or an empty pointer when a step fails. Tests that need
    // default settings call it again instead of resetting mProcessor. All processors made here log
    // into the same mHandler.
    ProcessorPtr MakeProcessor()
    {
        ProcessorPtr processor (mLibrary->mFactory->CreateProcessor());
        if (! processor || ! processor->Init (&mHandler, nullptr, 0))
            return {};
        ProcessSetup setup;
        setup.mSampleRate = kRate;
        if (! processor->SetUpProcessing (setup))
            return {};
        return processor;
    }

    int32_t Id (const char* name) { return IdIn (*mProcessor, name); }

    // Looks the name up by walking the parameter list. An unknown name records a failure and
    // returns -1, but the calling test goes on.
    static int32_t IdIn (IProcessor& processor, const char* name)
    {
        for (uint32_t i = 0; i < processor.GetInfo().mParameterNumber; ++i)
        {
            ParameterInfo info;
            int32_t id = -1;
            if (processor.GetParameterInfo (i, id, info) && std::strcmp (info.mName, name) == 0)
                return id;
        }
        ADD_FAILURE() << "no parameter " << name;
        return -1;
    }

    // The ASSERT leaves just this helper; the test itself continues after a failure.
    void Set (const char* name, float value) { ASSERT_TRUE (mProcessor->SetParameterValue (Id (name), value)); }

    Player MakePlayer() { return Player (*mProcessor, GetParam().version); }

    // A note struck at 0 and played for `seconds`.
    std::vector<float> PlayNote (int note, int velocity, double seconds)
    {
        // A new player on the shared mProcessor: a note left sounding by an earlier call goes on
        // into this one unless the test cuts it first.
        Player player = MakePlayer();
        player.At (0, Midi (0x90, static_cast<uint8_t> (note), static_cast<uint8_t> (velocity)));
        return player.Render (static_cast<size_t> (seconds * kRate));
    }

    // Members are destroyed from the last to the first: the processor goes while its handler still
    // exists, and the library is closed after both.
    std::unique_ptr<LoadedEngine> mLibrary;
    RecordingHandler mHandler;
    ProcessorPtr mProcessor;
};

} // namespace

//==============================================================================
TEST_P (StandinEngine, ExportsOnlyItsFactories)
{
    EXPECT_NE (mLibrary->Symbol (kGetProcessorFactoryName), nullptr);
    // Both directions are checked: the pre-processor library must export the second factory and
    // the others must not.
    EXPECT_EQ (mLibrary->Symbol (kGetPreProcessorFactoryName) != nullptr, GetParam().hasPreProcessor);
}

TEST_P (StandinEngine, FactoryNamesTheEngine)
{
    const auto& factory = *mLibrary->mFactory;
    EXPECT_STREQ (factory.mVendor, "Corvell");
    EXPECT_STREQ (factory.mName, "Keystrand Stand-in Engine");
    // The last part of the version text follows the engine version, for example "1.0.6" for the v6
    // library.
    EXPECT_EQ (std::string (factory.mVersion), "1.0." + std::to_string (GetParam().version));
}

TEST_P (StandinEngine, InfoTellsItsVersionAndChannels)
{
    const Info& info = mProcessor->GetInfo();
    EXPECT_EQ (info.mVersion, GetParam().version);
    EXPECT_EQ (info.mNumOutputs, 2u);
    EXPECT_EQ (info.mNumInputs, 0u);
    EXPECT_EQ (info.mNumFeedback, 0u);
    EXPECT_GT (info.mParameterNumber, 0u);
    EXPECT_GT (mProcessor->GetBlockSize (kRate), 0u);
    EXPECT_LT (mProcessor->GetBlockSize (kRate), 4096u);

    // Versions 6 and later keep their Info_V5 where the host writes it back: at byte 104.
    Info_V5* atByte104 = nullptr;
    // Copies the pointer's bytes out of the object, which avoids reading it through a pointer of
    // the wrong type. Version 2 must hold null there, and its getter must return null as well.
    std::memcpy (&atByte104, reinterpret_cast<const uint8_t*> (mProcessor.get()) + 104, sizeof (atByte104));
    if (GetParam().version >= 6)
    {
        ASSERT_NE (mProcessor->GetInfoV5(), nullptr);
        EXPECT_EQ (mProcessor->GetInfoV5(), atByte104);
        // Compares the complete Info, padding included, so Fields() must hold the same bytes as
        // GetInfo().
        EXPECT_EQ (std::memcmp (&mProcessor->GetInfoV5()->Fields(), &info, sizeof (Info)), 0);

        Info updated = info;
        updated.mBlockSize = 512;
        WriteInfoBack (*mProcessor, updated);
        // Read back through the engine's own getter, which proves that the write reached the
        // structure the engine uses.
        EXPECT_EQ (mProcessor->GetInfoV5()->mBlockSize, 512u);
    }
    else
    {
        EXPECT_EQ (mProcessor->GetInfoV5(), nullptr);
        EXPECT_EQ (atByte104, nullptr);
    }
}

TEST_P (StandinEngine, AnswersOnlyItsOwnProcessPosition)
{
    float left[16] = {}, right[16] = {};
    float* channels[2] = { left, right };
    EngineProcessData data;
    data.outputs = channels;
    data.numOutputs = 2;
    data.numSamples = 16;

    // One version for each distinct process position; 1, 5 and 7 share theirs with 0, 4 and 6. The
    // list must contain the version of each tested engine, or its own position would go unchecked.
    const std::vector<uint32_t> positionsByVersion = { 0, 2, 3, 4, 6, 8 };
    for (uint32_t version : positionsByVersion)
    {
        const bool own = version == GetParam().version;
        EXPECT_EQ (KeystrandTest::ProcessForVersion (*mProcessor, version, data), own) << "position of version " << version;
    }
}

TEST_P (StandinEngine, DescribesEveryParameterOnceAndNothingBeyond)
{
    const uint32_t count = mProcessor->GetInfo().mParameterNumber;
    std::set<std::string> names;
    std::set<int32_t> ids;
    for (uint32_t i = 0; i < count; ++i)
    {
        ParameterInfo info;
        int32_t id = -1;
        ASSERT_TRUE (mProcessor->GetParameterInfo (i, id, info)) << "index " << i;
        // The last byte of the name buffer must be zero, so a name can be read as a string without
        // running past the end.
        ASSERT_EQ (info.mName[255], '\0');
        EXPECT_TRUE (names.insert (info.mName).second) << "duplicate name " << info.mName;
        EXPECT_TRUE (ids.insert (id).second) << "duplicate id " << id;
        // Starts out of range, so a call that reports success without writing a value fails the
        // check below.
        float value = -1.0f;
        EXPECT_TRUE (mProcessor->GetParameterValue (id, value));
        EXPECT_GE (value, 0.0f);
        EXPECT_LE (value, 1.0f);
    }
    ParameterInfo info;
    int32_t id = -1;
    // count is the first index past the end.
    EXPECT_FALSE (mProcessor->GetParameterInfo (count, id, info));

    float value = 0.0f;
    EXPECT_FALSE (mProcessor->GetParameterValue (-1, value));
    EXPECT_FALSE (mProcessor->SetParameterValue (static_cast<int32_t> (count), 0.5f));
    // NaN has to be refused even for a known parameter.
    EXPECT_FALSE (mProcessor->SetParameterValue (Id ("Volume"), std::numeric_limits<float>::quiet_NaN()));

    // The shell's discrete parameters carry their step count.
    ParameterInfo waveform;
    // The id is passed as the index here, so this check also relies on the two being equal for
    // Waveform.
    ASSERT_TRUE (mProcessor->GetParameterInfo (static_cast<uint32_t> (Id ("Waveform")), id, waveform));
    EXPECT_EQ (waveform.mValueCount, 3u);
}

TEST_P (StandinEngine, LogsThroughTheHostHandler)
{
    // The lines come from the processor made in SetUp; the test itself calls nothing.
    ASSERT_FALSE (mHandler.mLines.empty());
    EXPECT_NE (mHandler.mLines.front().text.find ("ready"), std::string::npos);
    EXPECT_EQ (mHandler.mLines.front().type, 0);
}

TEST_P (StandinEngine, RefusesAnUnusableSampleRate)
{
    for (float rate : { 0.0f, -48000.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
    {
        // Drops the earlier lines, so exactly one line, of type 2, must come from the refused
        // call.
        mHandler.mLines.clear();
        ProcessSetup setup;
        setup.mSampleRate = rate;
        EXPECT_FALSE (mProcessor->SetUpProcessing (setup)) << rate;
        ASSERT_EQ (mHandler.mLines.size(), 1u);
        EXPECT_EQ (mHandler.mLines[0].type, 2);
    }
}

TEST_P (StandinEngine, GivesSilenceAndFailsBeforeSetUp)
{
    ProcessorPtr fresh (mLibrary->mFactory->CreateProcessor());
    ASSERT_TRUE (fresh);
    // Init without SetUpProcessing: even a note at time 0 must leave the output silent and make
    // the process call fail.
    ASSERT_TRUE (fresh->Init (&mHandler, nullptr, 0));
    Player player (*fresh, GetParam().version);
    player.At (0, Midi (0x90, 60, 100));
    const auto out = player.Render (256);
    EXPECT_FALSE (player.mLastResult);
    // Player fills the buffers with 99 beforehand, so zero means that the engine cleared them
    // itself.
    EXPECT_EQ (Rms (out, 0, out.size()), 0.0);
}

//==============================================================================
TEST_P (StandinEngine, IsSilentUntilTheNoteAtItsSampleOffset)
{
    Player player = MakePlayer();
    // 1000 is no multiple of the block size of 128. An engine that started notes at block borders
    // would already sound at 896 and fail the loop below.
    player.At (1000, Midi (0x90, 60, 100));
    const auto out = player.Render (4800);
    EXPECT_TRUE (player.mLastResult);
    // Compared with exact zero, since even a faint sound before the note would mean a wrong
    // offset.
    for (size_t i = 0; i < 1000; ++i)
        ASSERT_EQ (out[i], 0.0f) << "sample " << i;
    EXPECT_GT (Rms (out, 1000, 4800), 0.01);
}

TEST_P (StandinEngine, PlaysAtTheNotesPitch)
{
    for (int note : { 45, 57, 69, 76 })
    {
        // The notes share one processor, so the previous one is cut before the next is measured.
        mProcessor->SetParameterValue (Id ("VST3_CtrlAllSoundsOff"), 1.0f);
        const auto out = PlayNote (note, 100, 0.35);
        const double expected = NoteFrequency (note);
        // Skips the first 50 ms with the attack and analyses the next 0.25 s. The limits reach
        // just under four semitones to either side, which leaves out the octaves.
        const double found = StrongestFrequency (out, 2400, 12000, expected * 0.8, expected * 1.25);
        EXPECT_NEAR (found, expected, expected * 0.01) << "note " << note;
    }
}

TEST_P (StandinEngine, PitchBendMovesUpToTwoSemitones)
{
    struct Case
    {
        const char* label;
        bool byParameter;
        float parameterValue;
        uint16_t midiValue;
        double semitones;
    };
    // MIDI bend is centred on 8192, so 16383 gives 2 * 8191 / 8192, just short of two semitones,
    // while 0 gives exactly -2. The parameter is centred on 0.5, so 0.25 is half way down and
    // gives -1.
    const std::vector<Case> cases = {
        { "midi up", false, 0.0f, 16383, 2.0 * 8191.0 / 8192.0 },
        { "midi down", false, 0.0f, 0, -2.0 },
        { "parameter up", true, 1.0f, 0, 2.0 },
        { "parameter half down", true, 0.25f, 0, -1.0 },
    };
    for (const auto& c : cases)
    {
        ProcessorPtr processor = MakeProcessor();
        ASSERT_TRUE (processor);
        Player player (*processor, GetParam().version);
        // The 14-bit value is sent low seven bits first: 16383 becomes 127 and 127.
        if (c.byParameter)
            processor->SetParameterValue (IdIn (*processor, "VST3_PitchBend"), c.parameterValue);
        else
            player.At (0, Midi (0xE0, static_cast<uint8_t> (c.midiValue & 0x7F), static_cast<uint8_t> (c.midiValue >> 7)));
        // Added after the bend at the same time, so the note starts already bent.
        player.At (0, Midi (0x90, 69, 100));
        const auto out = player.Render (16800);
        const double expected = 440.0 * std::exp2 (c.semitones / 12.0);
        // Two semitones around 440 Hz reach from about 392 to 494 Hz, well within the searched
        // limits.
        EXPECT_NEAR (StrongestFrequency (out, 2400, 12000, 330.0, 580.0), expected, 2.0) << c.label;
    }
}

TEST_P (StandinEngine, FadesAfterReleaseAndEndsInSilence)
{
    Player player = MakePlayer();
    player.At (0, Midi (0x90, 60, 110));
    player.At (9600, Midi (0x80, 60, 0));
    const auto out = player.Render (48000 * 2);
    const double held = Rms (out, 4800, 9600);
    EXPECT_GT (held, 0.01);
    // From 0.4 s after the key went up, less than a hundredth of the held level may be left.
    EXPECT_LT (Rms (out, 9600 + 19200, 9600 + 24000), held * 0.01);
    // Exact zero: the voice must really end and not keep fading towards zero.
    EXPECT_EQ (Rms (out, out.size() - 4800, out.size()), 0.0);
}

TEST_P (StandinEngine, SustainPedalHoldsReleasedNotes)
{
    struct Case
    {
        const char* label;
        bool byParameter;
    };
    for (const Case& c : { Case { "CC 64", false }, Case { "parameter", true } })
    {
        ProcessorPtr processor = MakeProcessor();
        ASSERT_TRUE (processor);
        const int32_t sustain = IdIn (*processor, "VST3_CtrlSustainOnOff");
        Player player (*processor, GetParam().version);
        if (c.byParameter)
            processor->SetParameterValue (sustain, 1.0f);
        else
            player.At (0, Midi (0xB0, 64, 127));
        player.At (0, Midi (0x90, 60, 110));
        // The key goes up at 4800, the end of the first render, so the event is delivered with the
        // second one and beforeRelease holds just the held note.
        player.At (4800, Midi (0x80, 60, 0));
        const auto beforeRelease = player.Render (4800);
        const auto pedalled = player.Render (24000);

        // Long after the key was let go the note still sounds at much of its level.
        const double held = Rms (beforeRelease, 2400, 4800);
        // The note's partials fade while it is held, so a fifth of the level is enough to tell a
        // held note from a released one.
        EXPECT_GT (Rms (pedalled, 19200, 24000), held * 0.2) << c.label;

        // Lifting the pedal releases the note whose key is already up; the last 0.1 s of the
        // following second must be exactly silent.
        if (c.byParameter)
            processor->SetParameterValue (sustain, 0.0f);
        else
            player.At (player.Time(), Midi (0xB0, 64, 0));
        const auto afterPedal = player.Render (48000);
        EXPECT_EQ (Rms (afterPedal, 43200, 48000), 0.0) << c.label;
    }
}

TEST_P (StandinEngine, AllNotesOffReleasesAndAllSoundsOffCuts)
{
    struct Case
    {
        const char* label;
        bool byParameter;
        const char* parameter;
        uint8_t controller;
        bool immediate;
    };
    // Each command is tested as a controller and as a parameter. The immediate ones must give
    // silence from the first sample, the others must still sound at first and end later.
    const std::vector<Case> cases = {
        { "CC 123", false, "", 123, false },
        { "all notes off parameter", true, "VST3_CtrlAllNotesOff", 0, false },
        { "CC 120", false, "", 120, true },
        { "all sounds off parameter", true, "VST3_CtrlAllSoundsOff", 0, true },
    };
    for (const auto& c : cases)
    {
        ProcessorPtr processor = MakeProcessor();
        ASSERT_TRUE (processor);
        Player player (*processor, GetParam().version);
        player.At (0, Midi (0xB0, 64, 127));   // the pedal does not hold them
        player.At (0, Midi (0x90, 60, 110));
        player.At (0, Midi (0x90, 64, 110));
        player.Render (4800);
        // Written with 0, so the command must act on the write itself, whatever the value; other
        // tests send 1 to the same kind of parameter.
        if (c.byParameter)
            processor->SetParameterValue (IdIn (*processor, c.parameter), 0.0f);
        else
            player.At (player.Time(), Midi (0xB0, c.controller, 0));
        const auto after = player.Render (48000);
        if (c.immediate)
            EXPECT_EQ (Rms (after, 0, after.size()), 0.0) << c.label;
        else
            EXPECT_GT (Rms (after, 0, 128), 0.0) << c.label;
        EXPECT_EQ (Rms (after, 43200, 48000), 0.0) << c.label;
    }
}

TEST_P (StandinEngine, VelocityRaisesLevelAndBrightness)
{
    const auto soft = PlayNote (57, 40, 0.3);
    // Ends the soft note, which would otherwise add to the loud one on the same processor.
    mProcessor->SetParameterValue (Id ("VST3_CtrlAllSoundsOff"), 1.0f);
    const auto hard = PlayNote (57, 127, 0.3);

    EXPECT_GT (Rms (hard, 2400, 12000), Rms (soft, 2400, 12000) * 2.0);
    const double f = NoteFrequency (57);
    // Second partial relative to the fundamental, here 440 Hz against 220 Hz. The ratio cancels
    // the overall level, so just a change of tone colour can raise it.
    const double softRatio = Magnitude (soft, 2400, 9600, 2 * f) / Magnitude (soft, 2400, 9600, f);
    const double hardRatio = Magnitude (hard, 2400, 9600, 2 * f) / Magnitude (hard, 2400, 9600, f);
    EXPECT_GT (hardRatio, softRatio * 1.5);
}

TEST_P (StandinEngine, ParametersChangeTheSound)
{
    // Played with default settings; the cases below change one parameter each on a new processor
    // and compare with it.
    const auto reference = PlayNote (60, 100, 0.3);
    const double referenceLevel = Rms (reference, 4800, 14400);

    // Level goes with the square of the volume value.
    struct VolumeCase
    {
        float value;
        double ratio;
    };
    // With the square law, a ratio of 0.25 at 0.35 means that the default value is 0.7, since half
    // the value gives a quarter of the level. A changed default changes this number.
    for (const VolumeCase& c : { VolumeCase { 0.35f, 0.25 }, VolumeCase { 0.0f, 0.0 } })
    {
        ProcessorPtr processor = MakeProcessor();
        ASSERT_TRUE (processor);
        processor->SetParameterValue (IdIn (*processor, "Volume"), c.value);
        Player player (*processor, GetParam().version);
        player.At (0, Midi (0x90, 60, 100));
        const auto out = player.Render (14400);
        EXPECT_NEAR (Rms (out, 4800, 14400) / referenceLevel, c.ratio, 0.02) << "volume " << c.value;
    }

    // A shorter release leaves less of the tail.
    auto tailAfterRelease = [this] (float release)
    {
        ProcessorPtr processor = MakeProcessor();
        processor->SetParameterValue (IdIn (*processor, "Release"), release);
        Player player (*processor, GetParam().version);
        player.At (0, Midi (0x90, 60, 100));
        player.At (4800, Midi (0x80, 60, 0));
        const auto out = player.Render (4800 + 9600);
        // Measures from 50 ms to 200 ms after the key went up at 4800.
        return Rms (out, 4800 + 2400, 4800 + 9600);
    };
    EXPECT_LT (tailAfterRelease (0.0f), tailAfterRelease (0.6f) * 0.1);

    // A slow attack starts quieter.
    {
        ProcessorPtr processor = MakeProcessor();
        processor->SetParameterValue (IdIn (*processor, "Attack"), 0.5f);
        Player player (*processor, GetParam().version);
        player.At (0, Midi (0x90, 60, 100));
        const auto out = player.Render (4800);
        // Compares the first 50 ms with the same stretch of the reference, where the default
        // attack is at work.
        EXPECT_LT (Rms (out, 0, 2400), Rms (reference, 0, 2400) * 0.2);
    }

    // The reed waveform has no second partial; the tine has a strong one.
    {
        ProcessorPtr processor = MakeProcessor();
        // Waveform has three steps, so 0.5 is the middle one.
        processor->SetParameterValue (IdIn (*processor, "Waveform"), 0.5f);
        Player player (*processor, GetParam().version);
        player.At (0, Midi (0x90, 60, 100));
        const auto reed = player.Render (14400);
        const double f = NoteFrequency (60);
        const double tineSecond = Magnitude (reference, 2400, 9600, 2 * f) / Magnitude (reference, 2400, 9600, f);
        const double reedSecond = Magnitude (reed, 2400, 9600, 2 * f) / Magnitude (reed, 2400, 9600, f);
        EXPECT_LT (reedSecond, tineSecond * 0.1);
    }
}

TEST_P (StandinEngine, HeldNotesDecayToTheSustainLevelAndReleaseFromIt)
{
    // The partials fade the same way at every setting, so the level against a note at full
    // sustain is the envelope alone.
    constexpr size_t kReleaseAt = 14400;
    // Passing a releaseAt that is not below length leaves the key down for the whole render.
    auto play = [this] (float decay, float sustain, size_t releaseAt, size_t length)
    {
        ProcessorPtr processor = MakeProcessor();
        processor->SetParameterValue (IdIn (*processor, "Decay"), decay);
        processor->SetParameterValue (IdIn (*processor, "Sustain"), sustain);
        Player player (*processor, GetParam().version);
        player.At (0, Midi (0x90, 60, 100));
        if (releaseAt < length)
            player.At (releaseAt, Midi (0x80, 60, 0));
        return player.Render (length);
    };
    struct Case
    {
        const char* label;
        float decay;
        float sustain;
        bool released;   // the key goes up at kReleaseAt
        size_t from, to;
        double ratio;
        double tolerance;
    };
    // Ratios are levels against the full-sustain note over the same samples. With the slow decay
    // the envelope is still near 0.93 between 20 and 50 ms and has reached 0.5 by 1.5 s. A
    // tolerance of 0.0 demands exact silence. A release starting from half must stay at half of
    // the reference release all the way down, early and late.
    const std::vector<Case> cases = {
        { "fast decay to half", 0.0f, 0.5f, false, 4800, 9600, 0.5, 0.02 },
        { "fast decay to a quarter", 0.0f, 0.25f, false, 4800, 9600, 0.25, 0.02 },
        { "slow decay, still falling", 0.5f, 0.5f, false, 960, 2400, 0.93, 0.05 },
        { "slow decay, settled", 0.5f, 0.5f, false, 72000, 76800, 0.5, 0.02 },
        { "no sustain: the held note ends", 0.0f, 0.0f, false, 9600, 14400, 0.0, 0.0 },
        { "released from half, at once", 0.0f, 0.5f, true, kReleaseAt, kReleaseAt + 480, 0.5, 0.02 },
        { "released from half, later", 0.0f, 0.5f, true, kReleaseAt + 2400, kReleaseAt + 4800, 0.5, 0.02 },
    };
    // Two references, since a released note has to be compared with one released at the same
    // sample; the release curve then cancels out, as the fading partials do.
    const auto released = play (0.0f, 1.0f, kReleaseAt, 76800);
    const auto held = play (0.0f, 1.0f, 76800, 76800);
    for (const Case& c : cases)
    {
        const auto out = play (c.decay, c.sustain, c.released ? kReleaseAt : 76800, 76800);
        const double level = Rms (c.released ? released : held, c.from, c.to);
        // Guards the division below: a silent reference would make the ratio meaningless.
        ASSERT_GT (level, 0.0) << c.label;
        EXPECT_NEAR (Rms (out, c.from, c.to) / level, c.ratio, c.tolerance) << c.label;
    }

    // A full sustain keeps the note as it sounded before the envelope had a decay: at the peak.
    const auto fullSustain = play (0.0f, 1.0f, 76800, 9600);
    // Also 9600 samples, with the same note and velocity, so the decay and sustain settings are
    // what could differ.
    const auto defaults = PlayNote (60, 100, 0.2);
    EXPECT_NEAR (Rms (defaults, 4800, 9600), Rms (fullSustain, 4800, 9600), 1e-6);
}

TEST_P (StandinEngine, StopLineTellsTheEnvelopeSettings)
{
    // Multiples of one eighth are exact in binary, so the six printed decimals are certain. The
    // four values differ, which would reveal swapped names.
    Set ("Attack", 0.125f);
    Set ("Decay", 0.375f);
    Set ("Sustain", 0.625f);
    Set ("Release", 0.875f);
    ASSERT_TRUE (mProcessor->Terminate());
    ASSERT_FALSE (mHandler.mLines.empty());
    // Terminate must log this line last, after anything else it reports.
    EXPECT_NE (mHandler.mLines.back().text.find ("Attack 0.125000, Decay 0.375000, Sustain 0.625000, Release 0.875000,"),
               std::string::npos)
        << mHandler.mLines.back().text;
}

TEST_P (StandinEngine, PolyLimiterOfOneKeepsOnlyTheLatestNote)
{
    // One step of 513 values, which stands for a limit of one voice.
    mProcessor->SetParameterValue (Id ("PolyLimiter"), 1.0f / 512.0f);
    Player player = MakePlayer();
    player.At (0, Midi (0x90, 57, 100));
    player.At (2400, Midi (0x90, 69, 100));
    const auto out = player.Render (16800);
    // Measured at 220 Hz, where the later note at 440 Hz has no partial of its own. At 440 Hz the
    // second partial of the older note would blur the result. The window starts 50 ms after the
    // second note, which gives the older one time to fade.
    EXPECT_LT (Magnitude (out, 4800, 9600, NoteFrequency (57)), Magnitude (out, 4800, 9600, NoteFrequency (69)) * 0.01);
}

TEST_P (StandinEngine, TwoRunsGiveTheSameSamples)
{
    auto run = [this]
    {
        ProcessorPtr processor = MakeProcessor();
        Player player (*processor, GetParam().version);
        player.At (10, Midi (0x90, 60, 90));
        player.At (500, Midi (0x90, 64, 70));
        // The high byte 80 gives 80 * 128 = 10240, a bend of half a semitone up, so the comparison
        // covers bending as well as overlapping notes and releases.
        player.At (3000, Midi (0xE0, 0, 80));
        player.At (7000, Midi (0x80, 60, 0));
        player.At (9000, Midi (0x80, 64, 0));
        return player.Render (24000);
    };
    const auto first = run();
    const auto second = run();
    ASSERT_EQ (first.size(), second.size());
    // Compares bits, not values within a tolerance: a new processor must start from the same state
    // as the last one.
    EXPECT_EQ (std::memcmp (first.data(), second.data(), first.size() * sizeof (float)), 0);
    // Two silent runs would be identical too, so sound is required.
    EXPECT_GT (Rms (first, 0, first.size()), 0.0);
}

TEST_P (StandinEngine, SentMidiIsNotAddedToTheRecordsMidi)
{
    auto run = [this] (bool send, bool alsoRecord)
    {
        ProcessorPtr processor = MakeProcessor();
        Player player (*processor, GetParam().version);
        player.mUseSendMidiEvent = send;
        player.mAlsoFillRecord = alsoRecord;
        player.At (100, Midi (0x90, 60, 90));
        player.At (1000, Midi (0x90, 67, 90));
        player.At (3000, Midi (0x80, 60, 0));
        return player.Render (9600);
    };
    const auto fromRecord = run (false, false);
    const auto sentOnly = run (true, false);
    // The same events are sent and also placed in the record. An engine that played both would
    // start notes twice and differ from the first run.
    const auto sentAndRecord = run (true, true);
    EXPECT_EQ (std::memcmp (fromRecord.data(), sentOnly.data(), fromRecord.size() * sizeof (float)), 0);
    EXPECT_EQ (std::memcmp (fromRecord.data(), sentAndRecord.data(), fromRecord.size() * sizeof (float)), 0);
}

TEST_P (StandinEngine, EnteringTheCacheSilences)
{
    Player player = MakePlayer();
    player.At (0, Midi (0x90, 60, 100));
    player.Render (2400);
    // The key is never released, so the silence that follows must come from entering the cache.
    EXPECT_TRUE (mProcessor->OnEnterCache());
    EXPECT_TRUE (mProcessor->OnLeaveCache());
    const auto out = player.Render (2400);
    EXPECT_EQ (Rms (out, 0, out.size()), 0.0);
}

TEST_P (StandinEngine, AnswersTheOutputQueriesWithNothing)
{
    ParameterPacket* parameters = nullptr;
    DataMessage* messages = nullptr;
    MIDIPacket* midi = nullptr;
    // Set to 99 before each query, so a call that succeeds without writing the count is caught.
    uint32_t count = 99;
    EXPECT_TRUE (mProcessor->GetOutputParameters (parameters, count));
    EXPECT_EQ (count, 0u);
    count = 99;
    EXPECT_TRUE (mProcessor->GetOutputData (messages, count));
    EXPECT_EQ (count, 0u);
    count = 99;
    EXPECT_TRUE (mProcessor->GetOutputMidi (midi, count));
    EXPECT_EQ (count, 0u);
    EXPECT_FALSE (mProcessor->IsLoading());
    EXPECT_TRUE (mProcessor->BeginParameterBlock());
    EXPECT_TRUE (mProcessor->EndParameterBlock());
    EXPECT_TRUE (mProcessor->Terminate());
}

// The labels become part of the test names and must be unique, made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P (Versions, StandinEngine, ::testing::ValuesIn (kEngines),
                          [] (const ::testing::TestParamInfo<EngineCase>& info) { return std::string (info.param.label); });

//==============================================================================
TEST (StandinEngines, EveryVersionPlaysTheSameSamples)
{
    // Holds plain samples, so the results remain valid after each library is closed at the end of
    // its turn.
    std::vector<std::vector<float>> results;
    for (const auto& engine : kEngines)
    {
        LoadedEngine library (engine.path);
        ASSERT_TRUE (library.mFactory) << engine.label;
        ProcessorPtr processor (library.mFactory->CreateProcessor());
        RecordingHandler handler;
        ProcessSetup setup;
        setup.mSampleRate = kRate;
        ASSERT_TRUE (processor->Init (&handler, nullptr, 0));
        ASSERT_TRUE (processor->SetUpProcessing (setup));
        Player player (*processor, engine.version);
        player.At (0, Midi (0x90, 62, 100));
        player.At (3000, Midi (0x80, 62, 0));
        results.push_back (player.Render (9600));
    }
    // Exact equality with the v6 result: the entry points differ between versions, the sound must
    // not.
    for (size_t i = 1; i < results.size(); ++i)
        EXPECT_EQ (results[i], results[0]) << kEngines[i].label;
}

TEST (StandinEngines, PreProcessorKeepsItsParameterAndLeavesAudioAlone)
{
    LoadedEngine library (KEYSTRAND_STANDIN_PREPROC);
    auto get = reinterpret_cast<GetFactoryFunction> (library.Symbol (kGetPreProcessorFactoryName));
    ASSERT_NE (get, nullptr);
    // The factory and the processor are declared after the library, so both are destroyed before
    // it is closed.
    FactoryPtr factory (get());
    ASSERT_TRUE (factory);
    EXPECT_STREQ (factory->mName, "Keystrand Stand-in Pre-processor");

    ProcessorPtr pre (factory->CreateProcessor());
    RecordingHandler handler;
    ASSERT_TRUE (pre->Init (&handler, nullptr, 10));
    ASSERT_EQ (pre->GetInfo().mParameterNumber, 1u);
    ParameterInfo info;
    int32_t id = -1;
    ASSERT_TRUE (pre->GetParameterInfo (0, id, info));
    EXPECT_STREQ (info.mName, "PresetLoading");
    // The value is read back just below, which shows that the pre-processor stores its one
    // parameter.
    EXPECT_TRUE (pre->SetParameterValue (id, 1.0f));
    float value = 0.0f;
    EXPECT_TRUE (pre->GetParameterValue (id, value));
    EXPECT_EQ (value, 1.0f);

    float samples[8] = { 1, 2, 3, 4, 5, 6, 7, 8 };
    float* channels[1] = { samples };
    EngineProcessData data;
    data.outputs = channels;
    data.numOutputs = 1;
    data.numSamples = 8;
    // Called without SetUpProcessing, and it must still succeed, unlike an instrument engine,
    // which fails then. The output buffer already holds audio and has to come back unchanged.
    EXPECT_TRUE (pre->ProcessV6 (data));
    EXPECT_EQ (samples[7], 8.0f);
}

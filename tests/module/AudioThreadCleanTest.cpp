// The host's audio thread, counted: what runs inside process() allocates nothing, frees nothing
// and waits on no lock, whatever the host sends and whatever other threads do meanwhile.

#include "tests/module/AudioThreadProbe.h"
#include "tests/module/ModuleTestSupport.h"
#include "tests/module/PluginInstance.h"

#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivstmidicontrollers.h"
#include "tests/support/TestEnvironment.h"

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace KeystrandTest
{
namespace
{

using namespace Steinberg;
using namespace Steinberg::Vst;

/** What other threads do while the audio thread plays. */
enum class Meanwhile
{
    // The test's own thread just polls in 1 ms steps until the audio thread reports that it is
    // done.
    kNothing,
    kStateRestores,     // setState from another thread, again and again
    kMessageThreadEdits // setParamNormalized on many parameters from the test's thread
};

// Drives one plugin instance with the probe armed. SetUp collects the parameter ids, the MIDI
// assignments and a saved state, a test feeds blocks through ProcessBlock, and ExpectCleanProcess
// then reads the probe's counters. Those counters are global to the process, not part of the
// fixture, so they need a Reset before each measured run.
class AudioThreadCleanTest : public ModuleTest
{
protected:
    // With the seven sizes in kBlockSizes this is 85 full cycles plus five blocks, 85 * 1311 +
    // 1038 = 112473 frames in a run.
    static constexpr int32 kBlocks = 600;

    // The order matters: ids and state are read before processing starts, and the Reset comes last
    // so that nothing from the setup is left in the counters.
    void SetUp() override
    {
        // The skip leaves SetUp at once, so mInstance is still null when TearDown runs.
        if (!AudioThreadProbe::Available())
            GTEST_SKIP() << "the sanitizer owns the allocator in this build";
        mInstance = std::make_unique<PluginInstance>(*Factory());
        ASSERT_EQ(mInstance->Initialize(), kResultOk);
        CollectParameters();
        FindMidiControllers();
        // Taken before any block is played, so kStateRestores keeps returning to the state the
        // instance had after initialization.
        mState = CurrentState();
        ASSERT_FALSE(mState.empty());
        mInstance->StartProcessing();
        mInstance->SetProbedProcess(true);
        AudioThreadProbe::Reset();
    }

    void TearDown() override
    {
        // The instance is null after a skipped SetUp, and also when a test has already destroyed
        // it to read the log.
        if (mInstance)
            mInstance->SetProbedProcess(false);
        mInstance.reset();
    }

    // Sorts the writable parameters into two lists. Read-only and program-change parameters go
    // into neither, and mAutomatable ends up as a subset of mEditable.
    void CollectParameters()
    {
        IEditController& controller = mInstance->Controller();
        for (int32 index = 0; index < controller.getParameterCount(); ++index)
        {
            ParameterInfo info {};
            if (controller.getParameterInfo(index, info) != kResultOk || (info.flags & ParameterInfo::kIsReadOnly)
                || (info.flags & ParameterInfo::kIsProgramChange))
                continue;
            if (info.flags & ParameterInfo::kCanAutomate)
                mAutomatable.push_back(info.id);
            mEditable.push_back(info.id);
        }
    }

    // Looks up which parameters stand for sustain, pitch bend and modulation wheel. Without the
    // mapping interface the three ids stay empty, and AddMidiController then queues nothing for
    // them.
    void FindMidiControllers()
    {
        IMidiMapping* mapping = nullptr;
        if (mInstance->Controller().queryInterface(IMidiMapping::iid, reinterpret_cast<void**>(&mapping)) != kResultOk
            || mapping == nullptr)
            return;
        // Asks for bus 0, channel 0. A controller without an assignment gives an empty optional,
        // so a caller can't mistake the initial kNoParamId for a real id.
        auto assigned = [&](CtrlNumber controller) -> std::optional<ParamID> {
            ParamID id = kNoParamId;
            if (mapping->getMidiControllerAssignment(0, 0, controller, id) == kResultOk)
                return id;
            return std::nullopt;
        };
        mSustain = assigned(kCtrlSustainOnOff);
        mPitchBend = assigned(kPitchBend);
        mModWheel = assigned(kCtrlModWheel);
        // queryInterface handed out a reference, and this gives it back once the three lookups are
        // finished.
        mapping->release();
    }

    std::string CurrentState()
    {
        IBStream* stream = MakeStream("");
        EXPECT_EQ(mInstance->Component().getState(stream), kResultOk);
        std::string bytes = ReadAllBytes(*stream);
        stream->release();
        return bytes;
    }

    /** Plays kBlocks blocks on a thread of its own (the host's audio thread), queuing each
        block's input through `queue`, while `meanwhile` runs on this thread. */
    void PlayOnAudioThread(const std::function<void(int32 block, int32 frames)>& queue, Meanwhile meanwhile)
    {
        // Uneven sizes make the block length change on every call. The one-frame block puts every
        // offset in that block at 0, which tests events that all fall on the same sample.
        static constexpr int32 kBlockSizes[] = { 64, 128, 1, 333, 512, 17, 256 };
        std::atomic<bool> done { false };
        std::atomic<int32> failedBlocks { 0 };
        // The lambda captures locals by reference, so the join below has to happen before this
        // function returns.
        std::thread audio([&] {
            for (int32 block = 0; block < kBlocks; ++block)
            {
                // Cycles through the table: block 10 gives 10 % 7 = 3, so 333 frames.
                const int32 frames = kBlockSizes[block % std::size(kBlockSizes)];
                queue(block, frames);
                // Failures are counted here and checked once after the join, which gives one
                // message instead of up to 600.
                if (mInstance->ProcessBlock(frames) != kResultOk || !mInstance->LastBlockFinite())
                    failedBlocks.fetch_add(1);
                // A real host's blocks come at intervals; leave the other threads their turn.
                if (meanwhile != Meanwhile::kNothing && block % 8 == 0)
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            done.store(true);
        });

        int32 round = 0;
        while (!done.load())
        {
            switch (meanwhile)
            {
            case Meanwhile::kNothing:
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                break;
            case Meanwhile::kStateRestores:
            {
                // Every round wraps mState in a new stream, so each restore starts reading at the
                // first byte.
                IBStream* stream = MakeStream(mState);
                EXPECT_EQ(mInstance->Component().setState(stream), kResultOk);
                stream->release();
                break;
            }
            case Meanwhile::kMessageThreadEdits:
                // Every seventh parameter gets a value from 0.0 to 1.0 in tenths that moves on
                // with each round. In round 3, index 14 gets (3 + 14) % 11 = 6, so 0.6.
                for (size_t index = 0; index < mEditable.size(); index += 7)
                    mInstance->Controller().setParamNormalized(mEditable[index], ((round + index) % 11) / 10.0);
                std::this_thread::sleep_for(std::chrono::microseconds(300));
                break;
            }
            ++round;
        }
        audio.join();
        EXPECT_EQ(failedBlocks.load(), 0) << "blocks that failed or rendered non-finite samples";
        // Without at least two rounds there was hardly any overlap, and a clean count would say
        // little about interference between the threads.
        if (meanwhile != Meanwhile::kNothing)
        {
            EXPECT_GT(round, 1) << "the other thread ran while the audio thread played";
        }
    }

    // Adds up all event kinds. The report on the right is built only if the check fails, so a
    // passing run never pays for symbolizing.
    void ExpectCleanProcess()
    {
        EXPECT_EQ(AudioThreadProbe::Events(), 0u) << AudioThreadProbe::FirstEventReport();
    }

    // An empty id is skipped, which lets the same scenarios run on a module that maps none of
    // these controllers.
    void AddMidiController(const std::optional<ParamID>& id, int32 offset, ParamValue value)
    {
        if (id)
            mInstance->AddParameterPoint(*id, offset, value);
    }

    std::unique_ptr<PluginInstance> mInstance;
    std::vector<ParamID> mAutomatable;
    std::vector<ParamID> mEditable;
    std::optional<ParamID> mSustain;
    std::optional<ParamID> mPitchBend;
    std::optional<ParamID> mModWheel;
    std::string mState;
};

// Checks the counters against known events, since a probe that counted nothing would let the other
// tests pass without proving anything.
TEST_P(AudioThreadCleanTest, ProbeSeesAnAllocationInsideProcessOnly)
{
    // The probe itself: an allocation outside the scope is not counted, one inside is, with
    // a stack that names this test.
    std::vector<int>* outside = new std::vector<int>(100);
    EXPECT_EQ(AudioThreadProbe::Events(), 0u);
    {
        AudioThreadProbe::ProcessScope inside;
        // Growing from 100 to 1000 elements exceeds the capacity, so the vector allocates one new
        // buffer and frees the old one. That is the one allocation and one free expected below.
        outside->resize(1000);
    }
    // The scope has closed, so this delete adds nothing to the free count.
    delete outside;
    EXPECT_EQ(AudioThreadProbe::Count(AudioThreadProbe::EventKind::kAllocation), 1u);
    EXPECT_EQ(AudioThreadProbe::Count(AudioThreadProbe::EventKind::kFree), 1u);
    EXPECT_THAT(AudioThreadProbe::FirstEventReport(), testing::HasSubstr("std::vector<int, std::allocator<int> >::resize"));

    // Clears the counts and also gives up the captured stack, so the lock part starts from zero.
    AudioThreadProbe::Reset();
    std::mutex mutex;
    {
        AudioThreadProbe::ProcessScope inside;
        // Nobody else holds this mutex, yet the call counts as a lock wait: the probe counts calls
        // that may block, not time spent blocked.
        mutex.lock();
        mutex.unlock();
        if (mutex.try_lock())
            mutex.unlock();
    }
    EXPECT_EQ(AudioThreadProbe::Count(AudioThreadProbe::EventKind::kLockWait), 1u) << "a try-lock is no wait";
}

struct Scenario
{
    const char* name;
    Meanwhile meanwhile;
    // Which inputs each block carries.
    bool notes;
    bool chords;
    bool sustain;
    bool pitchBend;
    bool parameterBursts;
};

// The first five rows add input kinds with no other thread at work, so a failure points to its
// cause; the later rows mix inputs with activity on a second thread.
const Scenario kScenarios[] = {
    { "single notes", Meanwhile::kNothing, true, false, false, false, false },
    { "chords", Meanwhile::kNothing, false, true, false, false, false },
    { "sustain pedal", Meanwhile::kNothing, true, false, true, false, false },
    { "pitch bend sweeps", Meanwhile::kNothing, true, false, false, true, false },
    { "parameter bursts from the host", Meanwhile::kNothing, true, false, false, false, true },
    { "state restores while playing", Meanwhile::kStateRestores, true, true, true, false, false },
    { "message-thread edits while playing", Meanwhile::kMessageThreadEdits, true, true, false, true, false },
    { "everything at once", Meanwhile::kStateRestores, true, true, true, true, true },
};

TEST_P(AudioThreadCleanTest, ProcessNeitherAllocatesNorWaits)
{
    for (const Scenario& scenario : kScenarios)
    {
        SCOPED_TRACE(scenario.name);
        // Starts each scenario from zero so that a failure belongs to the traced name. The
        // instance itself carries over, including the last three single notes, whose note-offs
        // would fall in later blocks.
        AudioThreadProbe::Reset();
        PlayOnAudioThread(
            [&](int32 block, int32 frames) {
                // Offsets count from 0, so this is the last valid sample position, and 0 in a
                // one-frame block.
                const int32 last = frames - 1;
                if (scenario.notes)
                {
                    // Steps of 7 modulo 60 visit all pitches from 36 to 95 before one repeats.
                    // Block 10 gives 36 + 70 % 60 = 46.
                    const auto pitch = static_cast<int16>(36 + (block * 7) % 60);
                    mInstance->AddNoteOn(pitch, 0.3f + 0.1f * float(block % 7), last / 2);
                    // Releases the note started three blocks earlier by repeating its formula:
                    // block 13 computes pitch 46 again, the note of block 10.
                    if (block >= 3)
                        mInstance->AddNoteOff(static_cast<int16>(36 + ((block - 3) * 7) % 60), last);
                }
                if (scenario.chords && block % 4 == 0)
                    for (int16 pitch : { 48, 52, 55, 60, 64, 67 })
                        mInstance->AddNoteOn(static_cast<int16>(pitch + block % 12), 0.7f, 0);
                // Ends the chord begun two blocks before. The same transposition has to be rebuilt
                // from block - 2: block 10 uses 8, as block 8 did.
                if (scenario.chords && block % 4 == 2)
                    for (int16 pitch : { 48, 52, 55, 60, 64, 67 })
                        mInstance->AddNoteOff(static_cast<int16>(pitch + (block - 2) % 12), last);
                if (scenario.sustain && block % 16 == 0)
                    AddMidiController(mSustain, 0, 1.0);
                // The pedal goes down at the start of block 0 of each group of 16 and up at the
                // end of block 9, so it spans ten blocks.
                if (scenario.sustain && block % 16 == 9)
                    AddMidiController(mSustain, last, 0.0);
                // Four points run from the first to the last sample, at 0, 21, 42 and 63 for 64
                // frames. The value climbs in steps of 1/32 and drops from 1.0 to 0.0 inside block
                // 8.
                if (scenario.pitchBend)
                    for (int32 point = 0; point < 4; ++point)
                        AddMidiController(mPitchBend, last * point / 3, ((block * 4 + point) % 33) / 32.0);
                if (scenario.parameterBursts)
                {
                    AddMidiController(mModWheel, 0, (block % 10) / 9.0);
                    // Up to 60 parameters with three points each, so at most 180 points in a
                    // block. The starting index moves by one per block, so a longer list is
                    // covered over time.
                    for (size_t index = 0; index < mAutomatable.size() && index < 60; ++index)
                        for (int32 point = 0; point < 3; ++point)
                            mInstance->AddParameterPoint(mAutomatable[(index + size_t(block)) % mAutomatable.size()],
                                                         last * point / 2, ((block + point + int32(index)) % 21) / 20.0);
                }
            },
            scenario.meanwhile);
        ExpectCleanProcess();
    }
}

// Runs on the test's own thread and alternates an empty block full of changes with a 128-frame
// block that has a note, so the flushed values are followed by real rendering.
TEST_P(AudioThreadCleanTest, ParameterOnlyCallsNeitherAllocateNorWait)
{
    // Hosts flush parameter changes with blocks of no samples between transport runs.
    for (int32 round = 0; round < 50; ++round)
    {
        for (size_t index = 0; index < mAutomatable.size() && index < 40; ++index)
            mInstance->AddParameterPoint(mAutomatable[index], 0, ((round + int32(index)) % 5) / 4.0);
        AddMidiController(mSustain, 0, round % 2);
        EXPECT_EQ(mInstance->ProcessBlock(0), kResultOk);
        mInstance->AddNoteOn(60, 0.8f, 0);
        EXPECT_EQ(mInstance->ProcessBlock(128), kResultOk);
    }
    ExpectCleanProcess();
}

KEYSTRAND_INSTANTIATE_MODULE_TEST(AudioThreadCleanTest);

/** The same with the module's log open at its most talkative for the categories the audio
    paths write: what the audio thread logs must still cost it no allocation or lock, and must
    reach the log file, through the message thread, as it was written. */
class AudioThreadCleanWithLogTest : public AudioThreadCleanTest
{
protected:
    // The configuration has to be on disk before the base SetUp creates the instance that reads
    // it.
    void SetUp() override
    {
        namespace fs = std::filesystem;
        const char* dataHome = std::getenv("XDG_DATA_HOME");
        ASSERT_NE(dataHome, nullptr);
        // The first live instance of the module reads "log.conf" from its data root.
        mConf = fs::path(dataHome) / "Corvell" / "Keystrand" / "log.conf";
        fs::create_directories(mConf.parent_path());
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the module opens it.
        std::ofstream(mConf) << "OutputFile " << kLogFileName << "\nExtendedFilename 0\nLogOutputColors 0\n"
                             << "process debug\nmidi debug\nparameters debug\nparam debug\ninternal debug\n"
                             << "external debug\ntiming debug\n";
        const char* desktop = std::getenv("XDG_DESKTOP_DIR");
        ASSERT_NE(desktop, nullptr);
        mLogFile = fs::path(desktop) / kLogFileName;
        // Removes the log of an earlier run, so that the text found later was written by this one.
        KeystrandTest::RemoveTestPath(mLogFile);
        AudioThreadCleanTest::SetUp();
    }

    void TearDown() override
    {
        // The instance goes first, then the configuration, so that later tests do not start with
        // this verbose logging.
        AudioThreadCleanTest::TearDown();
        KeystrandTest::RemoveTestPath(mConf);
    }

    /** The log file once the last instance has gone (its terminate drains the audio log). */
    std::string ClosedLogText()
    {
        // Destroying the instance has to come before the read. The base TearDown accepts the null
        // pointer that remains.
        mInstance.reset();
        std::ifstream in(mLogFile, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    static constexpr const char* kLogFileName = "audio_thread_test.log";
    std::filesystem::path mConf;
    std::filesystem::path mLogFile;
};

TEST_P(AudioThreadCleanWithLogTest, NotesAndEditsLogWithoutAllocatingOrWaiting)
{
    if (!GetParam().isProduct)
        GTEST_SKIP() << "the product's log";
    PlayOnAudioThread(
        [&](int32 block, int32 frames) {
            mInstance->AddNoteOn(static_cast<int16>(40 + block % 40), 0.8f, frames / 2);
            if (block >= 2)
                mInstance->AddNoteOff(static_cast<int16>(40 + (block - 2) % 40), frames - 1);
            AddMidiController(mPitchBend, 0, (block % 9) / 8.0);
        },
        Meanwhile::kMessageThreadEdits);
    ExpectCleanProcess();

    const std::string text = ClosedLogText();
    EXPECT_NE(text.find("| midi        | notice  | Corvell::WrapperLib::ProcessDataManager::SteinbergToCorvellMIDIPacket"),
              std::string::npos)
        << "the audio thread's note messages reach the log file; it holds:\n"
        << text.substr(0, 4000);
    // Block 0 plays pitch 40 + 0 % 40 = 40, so this message must appear however the rest of the
    // run goes.
    EXPECT_NE(text.find(" send note ON 40 vel "), std::string::npos);
}

KEYSTRAND_INSTANTIATE_MODULE_TEST(AudioThreadCleanWithLogTest);

} // namespace
} // namespace KeystrandTest

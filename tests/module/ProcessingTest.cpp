/*
 * Checks a loaded module's audio behaviour through its VST3 interfaces: the buses it declares, the
 * formats it accepts and what it renders. Every test gets a fresh instance that is initialized but
 * not yet processing, so the bus and format tests query it in that state, while the rendering
 * tests start processing first. These queue notes or parameter points and then render, mostly
 * through a helper that splits a length into blocks and gathers energy, finiteness and the truth
 * of the silence flags.
 */
#include "tests/module/ModuleTestSupport.h"
#include "tests/module/PluginInstance.h"

#include "pluginterfaces/vst/vstspeaker.h"

namespace KeystrandTest
{
namespace
{

using namespace Steinberg;
using namespace Steinberg::Vst;

class ProcessingTest : public ModuleTest
{
protected:
    void SetUp() override
    {
        mInstance = std::make_unique<PluginInstance>(*Factory());
        ASSERT_EQ(mInstance->Initialize(), kResultOk);
    }

    // Destroying the instance also stops and terminates it, so the tests need not do so
    // themselves.
    void TearDown() override { mInstance.reset(); }

    /** Plays `frames` samples in blocks of `block`; the energy of everything rendered. */
    double Play(int32 frames, int32 block, bool& finite, bool& flagsHonest)
    {
        double energy = 0.0;
        // Both results are reset here and can only turn false afterwards, so they cover all blocks
        // of this call and nothing before it.
        finite = true;
        flagsHonest = true;
        for (int32 done = 0; done < frames; done += block)
        {
            // The last block may be shorter: 8192 samples in blocks of 333 make 24 full blocks and
            // one of 200.
            EXPECT_EQ(mInstance->ProcessBlock(std::min(block, frames - done)), kResultOk);
            energy += mInstance->LastBlockEnergy();
            finite = finite && mInstance->LastBlockFinite();
            // A channel flagged silent must hold zeros.
            for (int channel = 0; channel < 2; ++channel)
                if (mInstance->OutputSilenceFlags() & (uint64(1) << channel))
                    for (int32 index = 0; index < mInstance->LastFrames(); ++index)
                        flagsHonest = flagsHonest && mInstance->Output(channel)[index] == 0.0f;
        }
        return energy;
    }

    std::unique_ptr<PluginInstance> mInstance;
};

TEST_P(ProcessingTest, DeclaresStereoOutputAndMidiInput)
{
    IComponent& component = mInstance->Component();
    // An ASSERT, because the query below needs bus 0 to exist.
    ASSERT_GE(component.getBusCount(kAudio, kOutput), 1);
    BusInfo output {};
    ASSERT_EQ(component.getBusInfo(kAudio, kOutput, 0, output), kResultOk);
    EXPECT_EQ(output.channelCount, 2);
    EXPECT_EQ(output.busType, kMain);
    EXPECT_EQ(output.mediaType, kAudio);
    EXPECT_EQ(output.direction, kOutput);

    ASSERT_GE(component.getBusCount(kEvent, kInput), 1);
    BusInfo midi {};
    ASSERT_EQ(component.getBusInfo(kEvent, kInput, 0, midi), kResultOk);
    EXPECT_EQ(midi.mediaType, kEvent);
    EXPECT_GE(midi.channelCount, 1);

    BusInfo outside {};
    EXPECT_NE(component.getBusInfo(kAudio, kOutput, 99, outside), kResultOk);

    // Starts as an empty arrangement, so stereo can only come from the plug-in's answer.
    SpeakerArrangement arrangement = 0;
    ASSERT_EQ(mInstance->Processor().getBusArrangement(kOutput, 0, arrangement), kResultOk);
    EXPECT_EQ(arrangement, SpeakerArr::kStereo);
}

TEST_P(ProcessingTest, AcceptsOnlyAStereoMainOutput)
{
    IAudioProcessor& processor = mInstance->Processor();
    std::vector<SpeakerArrangement> ins(static_cast<size_t>(mInstance->Component().getBusCount(kAudio, kInput)),
                                        SpeakerArr::kStereo);
    // Offers the inputs in the plug-in's own arrangements, so that the output is the only thing
    // that varies between the cases.
    for (size_t bus = 0; bus < ins.size(); ++bus)
        processor.getBusArrangement(kInput, static_cast<int32>(bus), ins[bus]);

    struct Case
    {
        const char* name;
        SpeakerArrangement output;
        bool accepted;
    };
    const Case cases[] = {
        { "stereo", SpeakerArr::kStereo, true },
        { "mono", SpeakerArr::kMono, false },
        { "empty", SpeakerArr::kEmpty, false },
        { "5.1", SpeakerArr::k51, false },
    };
    for (const Case& item : cases)
    {
        SpeakerArrangement output = item.output;
        // Offers a single output, the main one. Processing has not been started, so the
        // arrangement is still open to change.
        const tresult result = processor.setBusArrangements(ins.data(), static_cast<int32>(ins.size()), &output, 1);
        EXPECT_EQ(result == kResultOk, item.accepted) << item.name;
    }
}

TEST_P(ProcessingTest, ProcessesOnly32BitSamples)
{
    IAudioProcessor& processor = mInstance->Processor();
    EXPECT_EQ(processor.canProcessSampleSize(kSample32), kResultTrue);
    EXPECT_EQ(processor.canProcessSampleSize(kSample64), kResultFalse);
    // The set-up must be refused too, not just the query: a host might skip asking about the
    // sample size.
    ProcessSetup doubles { kRealtime, kSample64, 512, 48000.0 };
    EXPECT_NE(processor.setupProcessing(doubles), kResultOk);
}

TEST_P(ProcessingTest, SilentUntilANoteThenPlaysAtEveryBlockSize)
{
    mInstance->StartProcessing();
    bool finite = false;
    bool flagsHonest = false;
    // Compared with exactly 0.0, so even a faint noise before the first note fails.
    EXPECT_EQ(Play(2048, 512, finite, flagsHonest), 0.0) << "nothing sounds before a note";
    EXPECT_TRUE(finite);
    EXPECT_TRUE(flagsHonest);

    // Covers a single sample, odd sizes that do not divide the rendered length, and the largest
    // block announced to StartProcessing.
    const int32 blockSizes[] = { 1, 17, 64, 333, 512, PluginInstance::kMaxBlock };
    int16 pitch = 60;
    for (const int32 block : blockSizes)
    {
        SCOPED_TRACE(testing::Message() << "block " << block);
        mInstance->AddNoteOn(pitch, 0.8f, 0);
        // Blocks of one sample render half the length, which still takes 4096 process calls.
        const double energy = Play(block == 1 ? 4096 : 8192, block, finite, flagsHonest);
        EXPECT_GT(energy, 1e-3) << "the note is heard";
        EXPECT_TRUE(finite);
        EXPECT_TRUE(flagsHonest);
        // Only queued here; the one-block Play that follows delivers it.
        mInstance->AddNoteOff(pitch, 0);
        Play(block, block, finite, flagsHonest);
        // Each block size gets a key of its own, from 60 up to 70, so a note-on never repeats the
        // key just released.
        pitch = static_cast<int16>(pitch + 2);
    }
}

TEST_P(ProcessingTest, ProcessesWithoutEventAndParameterLists)
{
    mInstance->StartProcessing();
    for (const int32 frames : { 64, 512, 1 })
    {
        // False passes null lists, which a plug-in must check for before reading events or
        // changes.
        EXPECT_EQ(mInstance->ProcessBlock(frames, false), kResultOk);
        EXPECT_TRUE(mInstance->LastBlockFinite());
        EXPECT_EQ(mInstance->LastBlockEnergy(), 0.0);
    }
}

TEST_P(ProcessingTest, TakesParameterChangesInBlocksAndAlone)
{
    const auto parameter = mInstance->FirstContinuousParameter();
    ASSERT_TRUE(parameter.has_value()) << "no automatable continuous parameter";
    mInstance->StartProcessing();

    // Points spread over blocks of different sizes, with a note sounding.
    mInstance->AddNoteOn(64, 0.9f, 0);
    const int32 blocks[] = { 128, 1, 77, 512 };
    // Rises by 0.2 a block with a second point 0.1 higher, so the blocks carry 0.1 and 0.2, 0.3
    // and 0.4, 0.5 and 0.6, 0.7 and 0.8, all inside the normalized range of 0 to 1.
    double value = 0.1;
    for (const int32 frames : blocks)
    {
        mInstance->AddParameterPoint(parameter->id, 0, value);
        // In the block of one frame this offset is 0 as well, so two points with different values
        // share one position.
        mInstance->AddParameterPoint(parameter->id, frames - 1, value + 0.1);
        EXPECT_EQ(mInstance->ProcessBlock(frames), kResultOk);
        EXPECT_TRUE(mInstance->LastBlockFinite());
        value += 0.2;
    }

    // A call without audio carries only parameter changes.
    mInstance->AddParameterPoint(parameter->id, 0, 0.5);
    // Zero frames still go through process, so the plug-in must take the change without touching
    // samples.
    EXPECT_EQ(mInstance->ProcessBlock(0), kResultOk);
}

TEST_P(ProcessingTest, GainFollowsItsParameter)
{
    if (GetParam().isProduct)
        GTEST_SKIP() << "the fixture's own gain parameter";
    mInstance->StartProcessing();
    // Sets the gain and strikes the same key at the same velocity in one block, so that only the
    // gain differs between measurements. The note-off and 256 further samples come after the
    // energy is taken and are not counted.
    auto levelAt = [&](double gain) {
        mInstance->AddParameterPoint(0, 0, gain);
        mInstance->AddNoteOn(69, 1.0f, 0);
        bool finite = false;
        bool flagsHonest = false;
        const double energy = Play(1024, 256, finite, flagsHonest);
        mInstance->AddNoteOff(69, 0);
        Play(256, 256, finite, flagsHonest);
        return energy;
    };
    EXPECT_EQ(levelAt(0.0), 0.0);
    const double half = levelAt(0.5);
    const double full = levelAt(1.0);
    EXPECT_GT(half, 0.0);
    // Doubling the gain doubles every sample, and squaring makes that (1.0 / 0.5)^2 = 4 times the
    // energy.
    EXPECT_NEAR(full / half, 4.0, 0.01) << "energy grows with the square of the gain";
}

KEYSTRAND_INSTANTIATE_MODULE_TEST(ProcessingTest);

} // namespace
} // namespace KeystrandTest

// The stand-in engine played through the whole shell: description, plug-in manager, bridge
// and mixer, with the host's notes and parameter changes.

#include "tests/support/LogCapture.h"
#include "tests/wrapperlib/CorvellProcessor/FullChain/EngineChain.h"

#include <gtest/gtest.h>

namespace
{
using KeystrandTest::EngineChain;
using KeystrandTest::GoertzelPower;
using KeystrandTest::NoteFrequency;
using KeystrandTest::PeakAbs;
using KeystrandTest::Rms;

// Relative to the resources folder. LoadInstrumentDescription accepts one description per process
// and refuses a second, so every test here has to use the same one.
constexpr const char* kDescription = "keystrand_vst3.xml";
constexpr double kRate = 48000.0;

//==============================================================================
class FullChainBlockSizes : public ::testing::TestWithParam<int32_t>
{
};

// 64 is the stand-in's own block; the others divide it, are multiples of it, or neither.
INSTANTIATE_TEST_SUITE_P(HostBlockSizes, FullChainBlockSizes, ::testing::Values(32, 64, 100, 128, 333, 512, 4096));

TEST_P(FullChainBlockSizes, PlaysTheNotesPitchBetweenSilenceAndDecay)
{
    const int32_t blockSize = GetParam();
    EngineChain chain(kDescription, static_cast<float>(kRate));
    ASSERT_TRUE(chain.IsReady());

    // Silence before any note, and every sample of the host's buffer written.
    chain.Render(4800, blockSize);
    EXPECT_EQ(PeakAbs(chain.left, 0, chain.left.size()), 0.0f);
    EXPECT_EQ(PeakAbs(chain.right, 0, chain.right.size()), 0.0f);

    // A4 struck at an offset inside the next block.
    const size_t noteStart = chain.left.size() + 17;
    // 17 lies inside even the smallest block size of 32, so the note starts within the first block
    // rendered next, at the position held in noteStart.
    chain.host.events.NoteOn(17, 69, 0.8f);
    chain.Render(static_cast<uint32_t>(kRate / 2), blockSize);
    const size_t held = chain.left.size();

    // A tenth of a second, 4800 samples, separates frequencies about 10 Hz apart. The semitones
    // next to A4 are some 25 Hz away, so their power does not blur into the note's.
    const double window = kRate / 10;
    // Starts 50 ms into the note to leave its onset out of the measurement.
    const size_t from = noteStart + 2400;
    const double atNote = GoertzelPower(chain.left, from, from + static_cast<size_t>(window), NoteFrequency(69), kRate);
    // The semitone below, the semitone above and the octave below; the last would stand out if the
    // pitch came out halved.
    for (int neighbour : { 68, 70, 57 })
        EXPECT_GT(atNote, 20.0 * GoertzelPower(chain.left, from, from + static_cast<size_t>(window),
                                               NoteFrequency(neighbour), kRate)) << neighbour;
    EXPECT_EQ(PeakAbs(chain.left, 0, noteStart), 0.0f) << "sound before the note-on";
    EXPECT_GT(Rms(chain.left, noteStart, noteStart + 4800), 1e-3);
    EXPECT_GT(Rms(chain.right, noteStart, noteStart + 4800), 1e-3);

    // Released: the tone dies away.
    chain.host.events.NoteOff(0, 69);
    chain.Render(static_cast<uint32_t>(kRate), blockSize);
    const double beforeRelease = Rms(chain.left, held - 2400, held);
    // From 100 to 150 ms after the release the level must be under half, and in the last 50 ms of
    // the second under a hundredth.
    EXPECT_LT(Rms(chain.left, held + 4800, held + 7200), 0.5 * beforeRelease);
    EXPECT_LT(Rms(chain.left, chain.left.size() - 2400, chain.left.size()), 0.01 * beforeRelease);
    // Counts both channels over all blocks, including the shortened last block of each Render
    // call.
    EXPECT_EQ(chain.unwrittenSamples, 0u);
}

TEST(FullChain, RendersTheSameAudioWhateverTheHostBlockSize)
{
    std::vector<float> reference;
    for (int32_t blockSize : { 64, 100, 333 })
    {
        EngineChain chain(kDescription, static_cast<float>(kRate));
        ASSERT_TRUE(chain.IsReady());
        chain.host.events.NoteOn(0, 60, 1.0f);
        chain.Render(24000, blockSize);
        // The first pass, with blocks of 64, becomes the reference for the other two.
        if (reference.empty())
        {
            reference = chain.left;
            continue;
        }
        ASSERT_EQ(chain.left.size(), reference.size());
        // Engine blocks may start later behind a host block that does not fill one: compare
        // the levels of whole windows rather than sample positions.
        for (size_t at = 4800; at + 2400 <= reference.size(); at += 2400)
            EXPECT_NEAR(Rms(chain.left, at, at + 2400), Rms(reference, at, at + 2400), 0.05 * Rms(reference, at, at + 2400))
                << "block " << blockSize << " window " << at;
    }
}

//==============================================================================
TEST(FullChain, VolumeChangeActsFromItsSampleOffsetOn)
{
    constexpr int32_t kBlock = 512;
    constexpr int32_t kOffset = 200;
    // Each run builds its own chain, so the volume change is the one difference between the two
    // recordings. The lambda returns a value, which rules out ASSERT_TRUE and leaves EXPECT_TRUE.
    auto play = [&](bool changeVolume) {
        EngineChain chain(kDescription, static_cast<float>(kRate));
        EXPECT_TRUE(chain.IsReady());
        chain.host.events.NoteOn(0, 64, 0.9f);
        chain.Render(kBlock * 8, kBlock);
        if (changeVolume)
            chain.host.changes.Add(EngineChain::ParamId("Volume"), kOffset, 0.0);
        chain.Render(kBlock * 4, kBlock);
        return chain.left;
    };
    const std::vector<float> steady = play(false);
    const std::vector<float> muted = play(true);
    ASSERT_EQ(steady.size(), muted.size());

    // The engine takes values per block of its own (64 samples), and the re-blocking hands it
    // the block's values one engine block ahead: nothing changes before that.
    constexpr size_t kEngineBlock = 64;
    const size_t change = kBlock * 8 + kOffset;
    // The change is at sample 8 * 512 + 200 = 4296, in engine block 67. One block earlier gives 66
    // * 64 = 4224, and up to there both runs must match exactly.
    const size_t untouched = (change / kEngineBlock - 1) * kEngineBlock;
    for (size_t i = 0; i < untouched; ++i)
        ASSERT_EQ(muted[i], steady[i]) << "sample " << i << " changed before the offset";
    EXPECT_NE(muted[change + kEngineBlock], steady[change + kEngineBlock]);
    // Within an engine block and the engine's own smoothing the level falls away.
    EXPECT_LT(Rms(muted, change + 1024, steady.size()), 0.1 * Rms(steady, change + 1024, steady.size()));
}

TEST(FullChain, HostParameterReachesEveryLaterBlock)
{
    EngineChain chain(kDescription, static_cast<float>(kRate));
    ASSERT_TRUE(chain.IsReady());
    // ParamId returns kNoParam for an unknown name; without this check that would show up only as
    // a note that is too loud further down.
    ASSERT_NE(EngineChain::ParamId("Volume"), EngineChain::kNoParam);
    // Queued once, ahead of the first block. The note comes 4928 samples later, so the engine must
    // have kept the value by itself.
    chain.host.changes.Add(EngineChain::ParamId("Volume"), 0, 0.0);
    chain.Render(128, 128);
    // 5 ms are 240 samples at this rate, so 4800 leave plenty of time for the gain to reach zero
    // before the note.
    chain.Render(4800, 128);   // the engine's own 5 ms smoothing of its gain
    chain.host.events.NoteOn(0, 60, 1.0f);
    chain.Render(9600, 128);
    EXPECT_LT(PeakAbs(chain.left, 0, chain.left.size()), 1e-4f);
}

//==============================================================================
TEST(FullChain, BlockAboveTheLimitIsRefusedAndTheLimitItselfPlays)
{
    KeystrandTest::LogCapture log({ "process error" });
    EngineChain chain(kDescription, static_cast<float>(kRate), 4096);
    ASSERT_TRUE(chain.IsReady());
    EXPECT_FALSE(chain.RunBlock(4097));
    // Exactly one line for one refused block.
    EXPECT_EQ(log.Count("PlugInsMixer : the requested buffer period is too high : 4097"), 1u) << log.AllLines();
    chain.host.events.NoteOn(0, 60, 1.0f);
    EXPECT_TRUE(chain.RunBlock(4096));
    // RunBlock records the host's buffer even when the mixer refuses the block, so the first 4097
    // samples belong to the refused one and the played block starts at index 4097.
    EXPECT_GT(Rms(chain.left, 4097, chain.left.size()), 1e-3);
}

TEST(FullChain, ProcessGivesTheHostItsDenormalModeBack)
{
    const uint32_t bits = Corvell::WrapperLib::ScopedFlushDenormals::FlushBits();
    if (bits == 0)
        GTEST_SKIP() << "no flush-to-zero control on this processor";
    EngineChain chain(kDescription, static_cast<float>(kRate));
    ASSERT_TRUE(chain.IsReady());
    const uint32_t original = Corvell::WrapperLib::ScopedFlushDenormals::ReadControlWord();
    // Clears the flush bits first. If they were already set, a Process call that sets them and
    // leaves them set would go unnoticed.
    Corvell::WrapperLib::ScopedFlushDenormals::WriteControlWord(original & ~bits);
    chain.host.events.NoteOn(0, 60, 1.0f);
    chain.RunBlock(256);
    EXPECT_EQ(Corvell::WrapperLib::ScopedFlushDenormals::ReadControlWord(), original & ~bits);
    // The control word belongs to the thread, so later tests would otherwise run with the changed
    // mode.
    Corvell::WrapperLib::ScopedFlushDenormals::WriteControlWord(original);
}

} // namespace

namespace
{
TEST(FullChain, SingleSlotStartsNoWorkerAndWiresNoInputs)
{
    EngineChain chain(kDescription, static_cast<float>(kRate));
    ASSERT_TRUE(chain.IsReady());
    ASSERT_EQ(chain.manager.GetSlotCount(), 1u);
    // Threading is allowed here and slot threads are requested below, so a missing worker cannot
    // be put down to a switch left off.
    chain.transition.mThreadingAllowed = true;
    chain.mixer.SetSlotThreadsActive(true);
    EXPECT_FALSE(chain.mixer.IsWorkerRunning());
    chain.host.events.NoteOn(0, 60, 1.0f);
    EXPECT_TRUE(chain.RunBlock(128));
    const auto& record0 = *chain.mixer.GetRecord(0).processData;
    // The mixer must pass on the engine's own input count and add no inputs for other slots.
    EXPECT_EQ(record0.numInputs, chain.manager.GetSlots()[0].mHandler->GetInfo().Fields().mNumInputs);
    // Records exist for slots 1 and 2 even though the manager has one slot; they must stay
    // inactive.
    EXPECT_FALSE(chain.mixer.GetRecord(1).active);
    EXPECT_FALSE(chain.mixer.GetRecord(2).active);
    chain.mixer.SetSlotThreadsActive(false);
    EXPECT_TRUE(chain.RunBlock(128)) << "deactivation leaves slot 0 free for the next block";
}
} // namespace

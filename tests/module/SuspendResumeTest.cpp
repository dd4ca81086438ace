// Suspend and resume as hosts do it around transport stops, set-up changes and bounces, and
// the silence flags a host reads to skip silent buffers.
#include "tests/module/ModuleTestSupport.h"
#include "tests/module/PluginInstance.h"

namespace KeystrandTest
{
namespace
{

using namespace Steinberg;
using namespace Steinberg::Vst;

class SuspendResumeTest : public ModuleTest
{
protected:
    void SetUp() override
    {
        mInstance = std::make_unique<PluginInstance>(*Factory());
        ASSERT_EQ(mInstance->Initialize(), kResultOk);
    }

    void TearDown() override { mInstance.reset(); }

    /** A note held for `blocks` blocks of `block` samples, then released; the energy heard. */
    double PlayNote(int16 pitch, int32 block, int blocks)
    {
        mInstance->AddNoteOn(pitch, 0.8f, 0);
        double energy = 0.0;
        for (int index = 0; index < blocks; ++index)
        {
            EXPECT_EQ(mInstance->ProcessBlock(block), kResultOk);
            EXPECT_TRUE(mInstance->LastBlockFinite());
            energy += mInstance->LastBlockEnergy();
        }
        mInstance->AddNoteOff(pitch, 0);
        mInstance->ProcessBlock(block);
        return energy;
    }

    /** Whether a channel flagged silent in the last block holds a sample that is not zero. */
    bool FlagsClaimSilenceOverSound()
    {
        for (int channel = 0; channel < 2; ++channel)
            if (mInstance->OutputSilenceFlags() & (uint64(1) << channel))
                for (int32 index = 0; index < mInstance->LastFrames(); ++index)
                    if (mInstance->Output(channel)[index] != 0.0f)
                        return true;
        return false;
    }

    std::unique_ptr<PluginInstance> mInstance;
};

TEST_P(SuspendResumeTest, SoundsAgainAfterProcessingStopsAndStarts)
{
    mInstance->StartProcessing(256);
    ASSERT_GT(PlayNote(60, 256, 32), 1e-3);

    const tresult stopped = mInstance->Processor().setProcessing(false);
    EXPECT_TRUE(stopped == kResultOk || stopped == kNotImplemented) << stopped;
    const tresult started = mInstance->Processor().setProcessing(true);
    EXPECT_TRUE(started == kResultOk || started == kNotImplemented) << started;
    EXPECT_GT(PlayNote(62, 256, 32), 1e-3);
}

TEST_P(SuspendResumeTest, SoundsAgainAfterDeactivationWithANewSetUp)
{
    // Each round deactivates, sets up processing for another block size and activates again.
    struct Case
    {
        const char* name;
        int32 maxBlock;
        int32 block;
    };
    const Case cases[] = {
        { "same set-up", 256, 256 },
        { "larger blocks", 1024, 1024 },
        { "smaller blocks", 64, 64 },
        { "blocks below the maximum", 512, 100 },
    };
    mInstance->StartProcessing(256);
    ASSERT_GT(PlayNote(60, 256, 32), 1e-3);
    int16 pitch = 62;
    for (const Case& item : cases)
    {
        SCOPED_TRACE(item.name);
        mInstance->StopProcessing();
        mInstance->StartProcessing(item.maxBlock);
        EXPECT_GT(PlayNote(pitch, item.block, 8192 / item.block), 1e-3);
        pitch = static_cast<int16>(pitch + 2);
    }
}

// Hosts pass the output flags zeroed, or hand back those of the previous block unchanged; the
// processor's answer must hold either way.
const struct HostFlagsCase
{
    const char* name;
    uint64 hostFlags;
} kHostFlagsCases[] = {
    { "host passes zero flags", 0 },
    { "host passes stale silent flags", 3 },
};

TEST_P(SuspendResumeTest, SilentBlocksAreFlaggedSilent)
{
    mInstance->StartProcessing(256);
    for (const HostFlagsCase& item : kHostFlagsCases)
    {
        SCOPED_TRACE(item.name);
        mInstance->SetHostOutputSilenceFlags(item.hostFlags);
        for (int block = 0; block < 4; ++block)
        {
            ASSERT_EQ(mInstance->ProcessBlock(256), kResultOk);
            ASSERT_EQ(mInstance->LastBlockEnergy(), 0.0);
            EXPECT_EQ(mInstance->OutputSilenceFlags() & 3u, 3u) << "block " << block << " is silent";
        }
    }
}

TEST_P(SuspendResumeTest, SoundingBlocksAreNotFlaggedSilent)
{
    mInstance->StartProcessing(256);
    int16 pitch = 64;
    for (const HostFlagsCase& item : kHostFlagsCases)
    {
        SCOPED_TRACE(item.name);
        mInstance->SetHostOutputSilenceFlags(item.hostFlags);
        mInstance->AddNoteOn(pitch, 0.9f, 0);
        int soundingBlocks = 0;
        for (int block = 0; block < 32; ++block)
        {
            ASSERT_EQ(mInstance->ProcessBlock(256), kResultOk);
            EXPECT_FALSE(FlagsClaimSilenceOverSound()) << "block " << block;
            if (mInstance->LastBlockEnergy() > 0.0)
                ++soundingBlocks;
        }
        EXPECT_GT(soundingBlocks, 0);
        mInstance->AddNoteOff(pitch, 0);
        pitch = static_cast<int16>(pitch + 3);
    }
}

KEYSTRAND_INSTANTIATE_MODULE_TEST(SuspendResumeTest);

} // namespace
} // namespace KeystrandTest

/*
 * Drives the render callback directly on an in-process bridge to check that notes still sound
 * after the loader is told of a bus layout change. InProcessRender owns the buffers, the MIDI node
 * and the context, and PlayNote sums the energy over a run of blocks. The other tests check how
 * restart flags are answered and that ResetFieldData keeps within the size it is given.
 */
#include "tests/aaxbridge/BridgeTestSupport.h"
#include "tests/aaxbridge/InProcessBridge.h"

#include "aaxbridge/src/AAXBridge_RenderContext.h"

namespace KeystrandAaxTest
{
namespace
{

using namespace Steinberg;
using namespace Steinberg::Vst;

/** The in-process bridge's render context, filled the way a host fills it. */
class InProcessRender
{
public:
    // The context points into this object's own members and the private data borrows the bridge's
    // parameters, so the object must stay where it was built and the bridge must outlive it.
    explicit InProcessRender(InProcessBridge& bridge)
    {
        for (int c = 0; c < 2; ++c)
        {
            mInputs[c].assign(512, 0.0f);
            mOutputs[c].assign(512, 0.0f);
            mInputPointers[c] = mInputs[c].data();
            mOutputPointers[c] = mOutputs[c].data();
        }
        mPrivate.mParameters = bridge.mParameters.get();
        mContext.mBypass = &mBypass;
        mContext.mSampleRate = &mRate;
        mContext.mMidiInput = &mMidi;
        mContext.mInputs = mInputPointers;
        mContext.mOutputs = mOutputPointers;
        mContext.mBufferLength = &mSamples;
        mContext.mPrivateData = &mPrivate;
    }

    /** Blocks after a note on; the energy of everything rendered. */
    double PlayNote(int blocks)
    {
        mMidi.Add(0, { 0x90, 60, 100 });
        double energy = 0.0;
        for (int i = 0; i < blocks; ++i)
        {
            void* context = &mContext;
            // The callback takes a begin and end pointer over a list of contexts; one instance is
            // a list of one.
            AAXBridge_RenderCallback(&context, &context + 1);
            // Without this the same note on would be sent again in every block.
            mMidi.Clear();
            energy += Energy(mOutputs[0].data(), mOutputs[1].data(), mSamples);
        }
        return energy;
    }

private:
    AAXBridge_RenderContext mContext {};
    AAXBridge_PrivateData mPrivate {};
    TestMidiNode mMidi;
    std::vector<float> mInputs[2];
    std::vector<float> mOutputs[2];
    float* mInputPointers[2] {};
    float* mOutputPointers[2] {};
    int32_t mBypass = 0;
    int32_t mSamples = 128;
    float mRate = 48000.0f;
};

TEST(BridgeBusLayoutTest, AChangedLayoutIsTakenOverAtTheNextBlock)
{
    InProcessBridge bridge;
    ASSERT_NE(bridge.mLoader, nullptr);
    InProcessRender render(bridge);
    // Shows that the note is audible before any change, so the later checks compare against a
    // working render path.
    ASSERT_GT(render.PlayNote(10), 1e-3);

    // Several layout changes before a block: the render thread takes the newest one.
    EXPECT_EQ(bridge.mLoader->restartComponent(kIoChanged | kLatencyChanged), kResultOk);
    // The test controller starts at -1, so any value from 0 up means a latency was set.
    EXPECT_GE(bridge.mController.mLatency.load(), 0) << "the latency is reported";
    EXPECT_EQ(bridge.mLoader->restartComponent(kIoChanged), kResultOk);
    EXPECT_GT(render.PlayNote(10), 1e-3);
    EXPECT_EQ(bridge.mLoader->restartComponent(kIoChanged), kResultOk);
    EXPECT_GT(render.PlayNote(10), 1e-3);
}

TEST(BridgeBusLayoutTest, RestartFlagsTheLoaderDoesNotHandleAreRefused)
{
    InProcessBridge bridge;
    ASSERT_NE(bridge.mLoader, nullptr);
    EXPECT_EQ(bridge.mLoader->restartComponent(kReloadComponent), kResultFalse);
    EXPECT_EQ(bridge.mLoader->restartComponent(kMidiCCAssignmentChanged), kResultOk);
    EXPECT_EQ(bridge.mLoader->restartComponent(kParamTitlesChanged), kResultOk);
}

TEST(BridgeBusLayoutTest, APrivateDataBlockTooSmallForItsRecordIsNotWrittenPast)
{
    auto instance = NewInstance();
    // The host services are shared by the whole test program, so earlier failures must go before
    // the exact comparison below.
    Bridge().Services().Clear();
    unsigned char block[16];
    std::memset(block, 0xAA, sizeof(block));
    // Only 4 of the 16 bytes are offered: those are zeroed, the other twelve keep 0xAA, and the
    // mismatch is reported as an assertion although the call succeeds.
    EXPECT_EQ(instance->Parameters().ResetFieldData(10, block, 4), AAX_SUCCESS);
    for (size_t i = 0; i < sizeof(block); ++i)
        EXPECT_EQ(block[i], i < 4 ? 0x00 : 0xAA) << i;
    EXPECT_EQ(Bridge().Services().Failures(), std::vector<std::string> { "iDataSize == sizeof(AAXBridge_PrivateData)" });
    Bridge().Services().Clear();
}

} // namespace
} // namespace KeystrandAaxTest

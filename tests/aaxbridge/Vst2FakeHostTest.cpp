/*
 * Hosts a module library through its VST2 entry and checks the host from both sides. The static
 * helpers are tested without any library, then the host is given libraries it cannot use. The
 * fixture loads the built module and wires a render context to its own buffers, for playing a note
 * and for carrying state from one host to another. A host that was initialised is ended with Quit.
 */
#include "tests/aaxbridge/BridgeTestSupport.h"
#include "tests/aaxbridge/InProcessBridge.h"

#include "aaxbridge/src/AAXBridge_RenderContext.h"
#include "aaxbridge/src/vst2/CFakeHostVST2.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace KeystrandAaxTest
{
namespace
{

using namespace Corvell::Platform::Vst2;

std::string ModuleLibrary()
{
    return BuiltModuleLocation().mPath.string();
}

TEST(Vst2FakeHostTest, FormatsVendorVersions)
{
    struct Case
    {
        int32_t mVersion;
        const char* mText;
    };
    for (const Case& c : { Case { 66051, "V1.2.3" }, Case { 16909060, "V1.2.3.4" }, Case { 0, "" }, Case { 5, "V5" },
                           Case { 0x01000000, "V1.0.0.0" }, Case { 0x0100, "V1.0" } })
        EXPECT_EQ(CFakeHostVST2::FormatVersion(c.mVersion), c.mText) << c.mVersion;
}

TEST(Vst2FakeHostTest, AnswersTheHostCallbackBeforeTheEffectKnowsIt)
{
    char text[64] = {};
    struct Case
    {
        int32_t mOpcode;
        VstIntPtr mAnswer;
    };
    // The effect pointer is null here, so these answers cannot depend on a loaded effect. An
    // unknown opcode such as 1000 is answered with 0.
    for (const Case& c : { Case { audioMasterVersion, 2400 }, Case { audioMasterIdle, 1 },
                           Case { audioMasterGetVendorString, 1 }, Case { audioMasterGetProductString, 1 },
                           Case { audioMasterGetTime, 0 }, Case { audioMasterSizeWindow, 0 }, Case { 1000, 0 } })
        EXPECT_EQ(CFakeHostVST2::HostCallback(nullptr, c.mOpcode, 0, 0, text, 0.0f), c.mAnswer) << c.mOpcode;
    // The cases share one buffer, so this sees what the last opcode that wrote to it left behind.
    EXPECT_STREQ(text, "Corvell AAX Wrapper");
}

TEST(Vst2FakeHostTest, ALibraryWithoutAVst2EntryHostsNothing)
{
    CFakeHostVST2 host(nullptr, "/lib/x86_64-linux-gnu/libm.so.6");
    EXPECT_EQ(host.GetVendor(), "");
    EXPECT_EQ(host.GetVersion(), "");
    EXPECT_EQ(host.GetUniqueID(), -1);
    EXPECT_EQ(host.GetParameterCount(), -1);
    // Init and Quit must cope with a host that has no effect.
    host.Init();
    host.Quit();
    CFakeHostVST2 missing(nullptr, "/no/such/module.so");
    EXPECT_EQ(missing.GetVendor(), "");
}

// Loads the module anew for each test and keeps the storage that the render context points to.
class Vst2HostedModuleTest : public testing::Test
{
protected:
    void SetUp() override
    {
        mHost = std::make_unique<CFakeHostVST2>(nullptr, ModuleLibrary());
        // An empty vendor is what a library without a usable entry yields, so a failed load stops
        // the test here, before its body runs.
        ASSERT_FALSE(mHost->GetVendor().empty());
        mHost->Init();
        mHost->Setup();
        for (int c = 0; c < 2; ++c)
        {
            mOutputs[c].assign(512, 0.0f);
            mOutputPointers[c] = mOutputs[c].data();
        }
        // The context only borrows pointers to members of the fixture. The vectors must not be
        // resized after this, or the channel pointers would dangle.
        mContext.mOutputs = mOutputPointers;
        for (int c = 0; c < 2; ++c)
        {
            mInputs[c].assign(512, 0.0f);
            mInputPointers[c] = mInputs[c].data();
        }
        mContext.mInputs = mInputPointers;
        mContext.mBufferLength = &mSamples;
        mContext.mSampleRate = &mRate;
        mContext.mMidiInput = &mMidi;
    }

    void TearDown() override
    {
        // TearDown also runs after a fatal failure in SetUp, so the host is checked before use.
        if (mHost)
            mHost->Quit();
    }

    std::unique_ptr<CFakeHostVST2> mHost;
    AAXBridge_RenderContext mContext {};
    TestMidiNode mMidi;
    std::vector<float> mInputs[2];
    float* mInputPointers[2] {};
    std::vector<float> mOutputs[2];
    float* mOutputPointers[2] {};
    int32_t mSamples = 256;
    float mRate = 48000.0f;
};

TEST_F(Vst2HostedModuleTest, PlaysANoteThroughTheVst2Entry)
{
    EXPECT_EQ(mHost->GetVendor(), "Corvell");
    EXPECT_GT(mHost->GetParameterCount(), 0);
    KeystrandTest::LogCapture log({ "midi error" });
    mMidi.Add(0, { 0x90, 60, 100 });
    double energy = 0.0;
    for (int i = 0; i < 10; ++i)
    {
        mHost->Process(mContext);
        // Without clearing, the same note would be pushed again in each of the ten blocks, and the
        // log line would not be counted just once.
        mMidi.Clear();
        energy += Energy(mOutputs[0].data(), mOutputs[1].data(), mSamples);
    }
    EXPECT_GT(energy, 1e-3);
    EXPECT_EQ(log.Count("VST2 > Push Input Event... NdNode = 1"), 1u);
}

TEST_F(Vst2HostedModuleTest, TheStateItGivesIsTheStateItTakes)
{
    int32_t index = -1;
    for (int32_t i = 0; i < mHost->GetParameterCount() && index < 0; ++i)
    {
        std::string name;
        float value = 0.0f;
        bool automatable = false;
        // Starting below 0.2 makes 0.6 a clear change, so the value found later cannot be the one
        // the parameter began with.
        if (mHost->GetParameterInfo(i, name, value, automatable) && value < 0.2f)
            index = i;
    }
    ASSERT_GE(index, 0);
    mHost->AddInputChangeForProcessing(index, 0.6);

    int32_t size = 0;
    // State is fetched in two calls: the first asks only for the size, the second fills a buffer
    // made to fit.
    mHost->GetState(&size, nullptr);
    ASSERT_GT(size, 60);
    // The buffer takes size minus 56 bytes, rounded up to whole 32-bit words: a size of 101 leaves
    // 45 bytes and needs 12 words. The first word is the length of what follows it, here 101 - 60
    // = 41.
    std::vector<int32_t> data((static_cast<size_t>(size) - 56 + 3) / 4, 0);
    mHost->GetState(nullptr, data.data());
    EXPECT_EQ(data[0], size - 60) << "length-prefixed like every module chunk";

    CFakeHostVST2 other(nullptr, ModuleLibrary());
    other.Init();
    // The second host never saw the change, so 0.6 can reach it only through the state.
    other.SetState(static_cast<uint32_t>(size), data.data());
    std::string name;
    float value = 0.0f;
    bool automatable = false;
    ASSERT_TRUE(other.GetParameterInfo(index, name, value, automatable));
    EXPECT_NEAR(value, 0.6f, 1e-3);
    // A declared length beyond the chunk is not read.
    data[0] = size;
    // The prefix now claims 60 bytes more than follow it; the call has to return without reading
    // them.
    other.SetState(static_cast<uint32_t>(size), data.data());
    other.Quit();
}

} // namespace
} // namespace KeystrandAaxTest

/*
 * Renders MIDI notes through effect instances and judges the result by the energy or the exact
 * samples left in the output buffers. The tests share one rhythm: create instances, queue MIDI
 * events or set parameters, render, then read the outputs, which hold what the latest render left
 * there. Outputs are often filled with a known value first, so that a cleared or copied buffer can
 * be told from one that was not written.
 */
#include "tests/aaxbridge/BridgeTestSupport.h"

namespace KeystrandAaxTest
{
namespace
{

constexpr int32_t kBlock = 128;

/** Renders blocks after a note on; the energy of everything rendered. */
double PlayNote(EffectInstance& instance, int blocks, uint8_t note = 60)
{
    // The note is queued once, at sample 0 of the first block; the later blocks only let it ring
    // on.
    instance.MidiInput().Add(0, { 0x90, note, 100 });
    double energy = 0.0;
    for (int i = 0; i < blocks; ++i)
    {
        instance.Render(kBlock);
        energy += instance.OutputEnergy(kBlock);
    }
    return energy;
}

TEST(BridgePlaybackTest, ANoteThroughTheRenderCallbackSoundsTheEngine)
{
    auto instance = NewInstance();
    // One block without a note gives the baseline, so the energy measured next can only come from
    // the note.
    instance->Render(kBlock);
    EXPECT_EQ(instance->OutputEnergy(kBlock), 0.0) << "silence before any note";
    EXPECT_GT(PlayNote(*instance, 20), 1e-3);
    EXPECT_EQ(Bridge().Services().Failures(), std::vector<std::string> {});
}

TEST(BridgePlaybackTest, ABlockLongerThanPromisedIsPlayedWhole)
{
    auto instance = NewInstance();
    instance->MidiInput().Add(700, { 0x90, 64, 110 });
    instance->Render(1000);
    // The note starts in the third piece of the block: before it all is silent, after it sounds.
    EXPECT_EQ(Energy(instance->Output(0), instance->Output(1), 700), 0.0);
    // Moving both pointers on by 700 measures samples 700 to 999, the 300 that follow the note on.
    EXPECT_GT(Energy(instance->Output(0) + 700, instance->Output(1) + 700, 300), 0.0);
}

TEST(BridgePlaybackTest, DeterministicAcrossInstances)
{
    auto first = NewInstance();
    auto second = NewInstance();
    PlayNote(*first, 4, 67);
    PlayNote(*second, 4, 67);
    // The buffers hold the fourth block by now. Samples are compared for exact equality, with no
    // tolerance, and the first difference ends the test.
    for (int c = 0; c < 2; ++c)
        for (int32_t i = 0; i < kBlock; ++i)
            ASSERT_EQ(first->Output(c)[i], second->Output(c)[i]) << "channel " << c << " sample " << i;
}

TEST(BridgePlaybackTest, AFailingInstanceIsSilencedAndTheOthersPlay)
{
    auto failing = NewInstance();
    auto playing = NewInstance();
    failing->MidiInput().mThrow = true;
    // The fill gives the buffers energy, so the zero expected below proves that they were cleared
    // and not merely skipped.
    failing->FillOutputs(0.5f);
    playing->MidiInput().Add(0, { 0x90, 60, 100 });
    double energy = 0.0;
    for (int i = 0; i < 10; ++i)
    {
        // Both instances go into one render call, the failing one first, so its failure must not
        // keep the next one from being played.
        EffectInstance::RenderTogether({ failing.get(), playing.get() }, kBlock);
        energy += playing->OutputEnergy(kBlock);
        ASSERT_EQ(failing->OutputEnergy(kBlock), 0.0) << "block " << i;
    }
    EXPECT_GT(energy, 1e-3);

    // Once the host's node behaves again the instance plays again.
    failing->MidiInput().mThrow = false;
    EXPECT_GT(PlayNote(*failing, 10), 1e-3);
}

// One row of the bypass test. The expected values follow from inputs of 0.25 left and -0.5 right
// and from outputs filled with 9.0 before the bypassed block.
struct BypassCase
{
    const char* mName;
    AAX_EStemFormat mInput;
    AAX_EStemFormat mOutput;
    bool mNullSecondInput;
    float mExpectedLeft;   ///< the value output 0 holds
    float mExpectedRight;  ///< the value output 1 holds (the fill value when untouched)
};

class BridgeBypassTest : public testing::TestWithParam<BypassCase>
{
};

TEST_P(BridgeBypassTest, CopiesInputToOutputWhenTheModuleHasNoBypass)
{
    const BypassCase& c = GetParam();
    auto instance = NewInstance(c.mInput, c.mOutput);
    std::fill_n(instance->Input(0), kBlock, 0.25f);
    std::fill_n(instance->Input(1), kBlock, -0.5f);
    instance->SetInputNull(1, c.mNullSecondInput);
    ASSERT_EQ(instance->SetParameter("MasterBypassID", 1.0), AAX_SUCCESS);
    // No input holds 9.0, so an output that was left alone differs from one that was copied to or
    // zeroed.
    instance->FillOutputs(9.0f);
    // A note is queued during bypass too: if the module's sound reached the outputs, the exact
    // comparisons below would fail.
    instance->MidiInput().Add(0, { 0x90, 60, 100 });
    instance->Render(kBlock);
    for (int32_t i = 0; i < kBlock; ++i)
    {
        ASSERT_EQ(instance->Output(0)[i], c.mExpectedLeft) << i;
        ASSERT_EQ(instance->Output(1)[i], c.mExpectedRight) << i;
    }
    // Bypass off: the module plays again, into the first output at least.
    ASSERT_EQ(instance->SetParameter("MasterBypassID", 0.0), AAX_SUCCESS);
    instance->MidiInput().Add(0, { 0x90, 60, 100 });
    double energy = 0.0;
    for (int block = 0; block < 10; ++block)
    {
        instance->Render(kBlock);
        // Output 0 is passed for both channels on purpose. With a mono output, buffer 1 still
        // holds 9.0, and its energy alone would satisfy the check below.
        energy += Energy(instance->Output(0), instance->Output(0), kBlock);
    }
    EXPECT_GT(energy, 1e-3);
    if (c.mOutput == AAX_eStemFormat_Mono)
    {
        EXPECT_EQ(instance->Output(1)[0], 9.0f) << "a mono output has one buffer only";
    }
}

INSTANTIATE_TEST_SUITE_P(
    StemFormats, BridgeBypassTest,
    testing::Values(BypassCase { "StereoToStereo", AAX_eStemFormat_Stereo, AAX_eStemFormat_Stereo, false, 0.25f, -0.5f },
                    BypassCase { "StereoNullSecondInput", AAX_eStemFormat_Stereo, AAX_eStemFormat_Stereo, true, 0.25f,
                                 0.0f },
                    BypassCase { "MonoToStereo", AAX_eStemFormat_Mono, AAX_eStemFormat_Stereo, false, 0.25f, 0.25f },
                    BypassCase { "MonoToMono", AAX_eStemFormat_Mono, AAX_eStemFormat_Mono, false, 0.25f, 9.0f },
                    BypassCase { "StereoToMono", AAX_eStemFormat_Stereo, AAX_eStemFormat_Mono, false, 0.25f, 9.0f }),
    [](const testing::TestParamInfo<BypassCase>& info) { return std::string(info.param.mName); });

TEST(BridgePlaybackTest, AnInstanceWithoutItsDataModelIsSilenced)
{
    auto instance = NewInstance();
    // Starting from 1.0 shows that the zeros below were written by the render call.
    instance->FillOutputs(1.0f);
    // A host that never delivered the private data: field 10 holds no data model.
    std::memset(instance->PrivateDataBlock(10), 0, 8);
    instance->Render(kBlock);
    EXPECT_EQ(instance->Output(0)[0], 0.0f);
    EXPECT_EQ(instance->Output(0)[kBlock - 1], 0.0f);
}

} // namespace
} // namespace KeystrandAaxTest

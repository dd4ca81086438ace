// The soft clipper at the end of every audio block.

#include "wrapperlib/src/VST3/BaseController.h"
#include "wrapperlib/src/VST3/SafetyClipKernels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace
{

struct ClipCase
{
    // The test feeds this value to the left channel and its negation to the right, so each case
    // also requires the curve to be symmetric around zero.
    float mInput;
    float mExpected;
};

class SafetyClipTest : public ::testing::TestWithParam<ClipCase>
{
};

TEST_P(SafetyClipTest, BendsLoudSamplesOnly)
{
    std::vector<float> left { GetParam().mInput };
    std::vector<float> right { -GetParam().mInput };
    float* channels[] = { left.data(), right.data() };
    Steinberg::Vst::AudioBusBuffers bus {};
    bus.numChannels = 2;
    bus.channelBuffers32 = channels;
    Steinberg::Vst::ProcessData data {};
    data.numSamples = 1;
    data.numOutputs = 1;
    data.outputs = &bus;

    Corvell::WrapperLib::ApplySafetyClip(data);
    EXPECT_NEAR(left[0], GetParam().mExpected, 1e-4f);
    EXPECT_NEAR(right[0], -GetParam().mExpected, 1e-4f);
}

// The cases walk along the curve: 2.5 and 2.5118864 come back unchanged, 3.0 is bent to 2.9594576,
// and 5.4502573 and 10.0 both end at the ceiling of 3.9810717.
INSTANTIATE_TEST_SUITE_P(Samples, SafetyClipTest,
                         ::testing::Values(ClipCase { 0.0f, 0.0f }, ClipCase { 2.5f, 2.5f },
                                           ClipCase { 2.5118864f, 2.5118864f }, ClipCase { 3.0f, 2.9594576f },
                                           ClipCase { 5.4502573f, 3.9810717f }, ClipCase { 10.0f, 3.9810717f }));

TEST(SafetyClip, SkipsMissingBuffersAndParameterOnlyBlocks)
{
    // The bus announces one channel of 16 samples but its pointer is null, so the pass has to test
    // each channel pointer before it reads.
    float* channels[] = { nullptr };
    Steinberg::Vst::AudioBusBuffers bus {};
    bus.numChannels = 1;
    bus.channelBuffers32 = channels;
    Steinberg::Vst::ProcessData data {};
    data.numSamples = 16;
    data.numOutputs = 1;
    data.outputs = &bus;
    Corvell::WrapperLib::ApplySafetyClip(data);
    // A block without audio: the output array is null while numOutputs still says 1, so the bus
    // must not be touched when there are no samples.
    data.outputs = nullptr;
    data.numSamples = 0;
    Corvell::WrapperLib::ApplySafetyClip(data);
    // There is no output to compare; getting here without a crash is the result.
    SUCCEED();
}

// A rendered block: one sample set at a position of a channel of zeros, on either side of the
// groups the pass reads at once, and in the tail after them.
struct FlagCase
{
    int mLength;
    int mPosition;
    float mValue;
    // Describes the left and right channels together, which are silent or not as a pair because
    // both carry the same magnitude.
    bool mSilent;
    float mExpected;
};

class ClipAndFlagSilenceTest : public ::testing::TestWithParam<FlagCase>
{
};

TEST_P(ClipAndFlagSilenceTest, ClipsAndFlagsFromTheSamples)
{
    const FlagCase& c = GetParam();
    std::vector<float> left(static_cast<size_t>(c.mLength), 0.0f);
    std::vector<float> right(static_cast<size_t>(c.mLength), 0.0f);
    left[static_cast<size_t>(c.mPosition)] = c.mValue;
    // The right channel is mirrored, so one case covers both ends: with length 20 and position 17
    // the left sample sits near the end and the right one at index 2.
    right[static_cast<size_t>(c.mLength - 1 - c.mPosition)] = -c.mValue;
    float* channels[] = { left.data(), right.data(), nullptr };
    Steinberg::Vst::AudioBusBuffers bus {};
    bus.numChannels = 3;
    bus.channelBuffers32 = channels;
    bus.silenceFlags = 0;
    Steinberg::Vst::ProcessData data {};
    data.numSamples = c.mLength;
    data.numOutputs = 1;
    data.outputs = &bus;

    Corvell::WrapperLib::ClipAndFlagSilence(data);
    // A missing channel counts as silent.
    const uint64_t expectedFlags = c.mSilent ? 7u : 4u;
    // Bit n stands for channel n. The null third channel always gives 4, and silent left and right
    // channels add 1 and 2, which makes 7. The flags start at 0, so these bits have to come from
    // the call.
    EXPECT_EQ(bus.silenceFlags, expectedFlags);
    for (int i = 0; i < c.mLength; ++i)
    {
        const float l = left[static_cast<size_t>(i)];
        // Undoes the mirroring, so that i equals mPosition at the set sample of both channels.
        const float r = right[static_cast<size_t>(c.mLength - 1 - i)];
        if (i != c.mPosition)
        {
            EXPECT_EQ(l, 0.0f) << "sample " << i;
            EXPECT_EQ(r, 0.0f) << "sample " << i;
        }
        else if (std::isnan(c.mExpected))
        {
            // NaN compares unequal to everything, itself included, so it needs its own check. The
            // clipper has to let it through and not turn it into the ceiling.
            EXPECT_TRUE(std::isnan(l));
            EXPECT_TRUE(std::isnan(r));
        }
        else
        {
            EXPECT_NEAR(l, c.mExpected, 1e-4f);
            EXPECT_NEAR(r, -c.mExpected, 1e-4f);
        }
    }
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Silence depends on the bits apart from the sign: -0.0f counts as silent, while the denormal
// 1e-40f does not, even though arithmetic that flushes denormals would see zero. Infinity is
// clipped to the ceiling. Lengths 1 and 3 are shorter than a group of four, and 13 leaves a
// remainder after such groups.
INSTANTIATE_TEST_SUITE_P(
    Blocks, ClipAndFlagSilenceTest,
    ::testing::Values(FlagCase { 128, 0, 0.0f, true, 0.0f }, FlagCase { 128, 5, -0.0f, true, 0.0f },
                      FlagCase { 128, 0, 1e-40f, false, 1e-40f }, FlagCase { 128, 127, 0.25f, false, 0.25f },
                      FlagCase { 128, 64, 3.0f, false, 2.9594576f }, FlagCase { 128, 7, 10.0f, false, 3.9810717f },
                      FlagCase { 128, 8, kInfinity, false, 3.9810717f }, FlagCase { 128, 3, kNaN, false, kNaN },
                      FlagCase { 128, 9, 2.5118864f, false, 2.5118864f }, FlagCase { 13, 12, 3.0f, false, 2.9594576f },
                      FlagCase { 13, 12, 0.5f, false, 0.5f }, FlagCase { 13, 11, 0.0f, true, 0.0f },
                      FlagCase { 3, 1, 5.4502573f, false, 3.9810717f }, FlagCase { 1, 0, -0.0f, true, 0.0f },
                      FlagCase { 20, 17, 0.5f, false, 0.5f }, FlagCase { 20, 15, 3.0f, false, 2.9594576f },
                      FlagCase { 20, 19, -0.0f, true, 0.0f }));

TEST(ClipAndFlagSilence, FlagsEveryChannelOfEveryBus)
{
    std::vector<float> quiet(16, 0.0f);
    std::vector<float> loud(16, 0.0f);
    // The only non-zero sample is the last one, so the scan may not call the channel silent before
    // it has read to the end.
    loud[15] = 6.0f;
    std::vector<float> alsoQuiet(16, 0.0f);
    std::vector<float> alsoLoud(16, 0.0f);
    alsoLoud[0] = 3.0f;
    float* first[] = { quiet.data(), loud.data() };
    float* second[] = { alsoLoud.data(), alsoQuiet.data() };
    Steinberg::Vst::AudioBusBuffers buses[2] {};
    buses[0].numChannels = 2;
    buses[0].channelBuffers32 = first;
    buses[0].silenceFlags = 2; // stale: the wrong channel
    buses[1].numChannels = 2;
    buses[1].channelBuffers32 = second;
    Steinberg::Vst::ProcessData data {};
    data.numSamples = 16;
    data.numOutputs = 2;
    data.outputs = buses;

    Corvell::WrapperLib::ClipAndFlagSilence(data);
    // Bit positions restart with each bus: channel 0 is the quiet one here, giving 1, and channel
    // 1 in the second bus, giving 2. Adding bits to the stale 2 would leave 3, so the flags must
    // be replaced.
    EXPECT_EQ(buses[0].silenceFlags, 1u);
    EXPECT_EQ(buses[1].silenceFlags, 2u);
    EXPECT_NEAR(loud[15], 3.9810717f, 1e-4f);
    EXPECT_NEAR(alsoLoud[0], 2.9594576f, 1e-4f);
}

// Every sample of a dense block, loud and quiet mixed in every chunk, against the same sample
// clipped alone (a one-sample block takes the one-at-a-time path).
TEST(ClipAndFlagSilence, ClipsDenseBlocksLikeSingleSamples)
{
    // 31, 32 and 33 lie around a multiple of both lane widths, so the blocks end with and without
    // a remainder.
    for (const int length : { 31, 32, 33, 128, 200 })
    {
        std::vector<float> block(static_cast<size_t>(length));
        // Magnitudes run from 0 to 22 * 0.37 = 8.14 and every third sample is negative. Index 8
        // gives 2.96, which is bent, and index 15 gives -5.55, which hits the ceiling. The periods
        // 3 and 23 do not divide the lane widths, so the values move across the lanes.
        for (int i = 0; i < length; ++i)
            block[static_cast<size_t>(i)] = (i % 3 == 0 ? -1.0f : 1.0f) * (0.37f * static_cast<float>(i % 23));
        block[static_cast<size_t>(length / 2)] = kNaN;
        block[static_cast<size_t>(length - 1)] = -kInfinity;
        // Copied before anything is clipped, since both passes overwrite their input.
        std::vector<float> expected = block;
        for (float& sample : expected)
        {
            float* one[] = { &sample };
            Steinberg::Vst::AudioBusBuffers bus {};
            bus.numChannels = 1;
            bus.channelBuffers32 = one;
            Steinberg::Vst::ProcessData data {};
            data.numSamples = 1;
            data.numOutputs = 1;
            data.outputs = &bus;
            Corvell::WrapperLib::ApplySafetyClip(data);
        }

        float* channels[] = { block.data() };
        Steinberg::Vst::AudioBusBuffers bus {};
        bus.numChannels = 1;
        bus.channelBuffers32 = channels;
        // Starts as silent, so the call has to clear the bit and not just leave it alone.
        bus.silenceFlags = 1;
        Steinberg::Vst::ProcessData data {};
        data.numSamples = length;
        data.numOutputs = 1;
        data.outputs = &bus;
        Corvell::WrapperLib::ClipAndFlagSilence(data);
        EXPECT_EQ(bus.silenceFlags, 0u) << length;
        for (int i = 0; i < length; ++i)
        {
            const float got = block[static_cast<size_t>(i)];
            const float want = expected[static_cast<size_t>(i)];
            // Apart from NaN the comparison is exact, with no tolerance: a sample may not depend
            // on whether it was clipped in a group or alone.
            if (std::isnan(want))
                EXPECT_TRUE(std::isnan(got)) << length << " sample " << i;
            else
                EXPECT_EQ(got, want) << length << " sample " << i;
        }
    }
}

// Blocks of zeros with a few samples set in one chunk only, so that the chunks of +0 that are
// passed over sit before, after and around the one that is scanned: each kernel against the
// same samples passed one at a time.
struct SparseCase
{
    int mLength;
    int mFirst;  // first sample set
    int mCount;  // samples set from there on
    // Scaled by 1 to 5 and given alternating signs by the test, so a run of samples can cross the
    // clipping threshold.
    float mValue;
};

class SparseBlockTest : public ::testing::TestWithParam<SparseCase>
{
};

TEST_P(SparseBlockTest, KernelsMatchTheOneSampleAtATimePass)
{
    namespace Kernels = Corvell::WrapperLib::SafetyClipKernels;
    const SparseCase& c = GetParam();
    std::vector<float> block(static_cast<size_t>(c.mLength), 0.0f);
    // For { 192, 120, 16, 0.8f } the samples start 0.8, -1.6, 2.4, -3.2, 4.0 and run across index
    // 128 to 135. The second bound cuts the run at the end of the channel.
    for (int i = c.mFirst; i < c.mFirst + c.mCount && i < c.mLength; ++i)
        block[static_cast<size_t>(i)] = (i % 2 == 0 ? 1.0f : -1.0f) * c.mValue * static_cast<float>(1 + i % 5);
    std::vector<float> expected = block;
    bool expectedSilent = true;
    for (float& sample : expected)
    {
        uint32_t bits = 0;
        std::memcpy(&bits, &sample, sizeof(bits));
        // The mask drops the sign bit, so both zeros are silent while denormals and NaN are not.
        // Testing integer bits keeps the result independent of how the processor treats denormals.
        // It is read before the kernel overwrites the sample.
        expectedSilent = expectedSilent && (bits & 0x7fffffffu) == 0;
        // A count of 1 leaves no full group, so this builds the reference that both kernels are
        // held to; the returned flag is not needed.
        Kernels::ClipAndScanFourLanes(&sample, 1);
    }

    std::vector<Kernels::ChannelKernel> kernels { &Kernels::ClipAndScanFourLanes };
    // Calling the eight-lane kernel on a processor without its instructions would end the test
    // run, so it joins only after this check.
    if (Kernels::EightLanesSupported())
        kernels.push_back(&Kernels::ClipAndScanEightLanes);
    for (const Kernels::ChannelKernel kernel : kernels)
    {
        std::vector<float> got = block;
        EXPECT_EQ(kernel(got.data(), c.mLength), expectedSilent);
        // Comparing bytes tells -0 from +0 and lets equal NaN patterns match, neither of which a
        // float comparison does.
        EXPECT_EQ(std::memcmp(got.data(), expected.data(), got.size() * sizeof(float)), 0)
            << c.mLength << " from " << c.mFirst;
    }
}

// Positions 63 and 64 sit on either side of a multiple of 64, and { 65, 64, 1, 6.0f } leaves its
// loud sample alone behind it. A count of 0 keeps the whole block at +0. With -0.0f at index 0 the
// channel is still silent although its bits are not all zero.
INSTANTIATE_TEST_SUITE_P(
    Blocks, SparseBlockTest,
    ::testing::Values(SparseCase { 128, 0, 0, 0.0f }, SparseCase { 128, 0, 1, -0.0f }, SparseCase { 128, 63, 1, 1e-40f },
                      SparseCase { 128, 64, 1, 1e-40f }, SparseCase { 128, 127, 1, -0.0f },
                      SparseCase { 128, 70, 3, 3.0f }, SparseCase { 192, 120, 16, 0.8f }, SparseCase { 192, 130, 2, kNaN },
                      SparseCase { 256, 200, 1, kInfinity }, SparseCase { 200, 190, 10, 2.0f },
                      SparseCase { 200, 10, 1, 0.25f }, SparseCase { 65, 64, 1, 6.0f }));

TEST(SafetyClipKernels, BothWidthsGiveTheSameBits)
{
    namespace Kernels = Corvell::WrapperLib::SafetyClipKernels;
    if (!Kernels::EightLanesSupported())
        GTEST_SKIP() << "no AVX2 on this processor";
    // Scale 0 gives a silent mix of +0 and -0, 0.01 peaks at 0.16 and stays below the threshold,
    // and 0.4 peaks at 6.4, beyond the ceiling.
    for (const float scale : { 0.0f, 0.01f, 0.4f })
    {
        std::vector<float> four(200);
        for (size_t i = 0; i < four.size(); ++i)
            four[i] = (i % 2 == 0 ? scale : -scale) * static_cast<float>(i % 17);
        std::vector<float> eight = four;
        // Each kernel works in place on its own copy, so the order in which the two arguments are
        // evaluated does not matter.
        EXPECT_EQ(Kernels::ClipAndScanFourLanes(four.data(), 200), Kernels::ClipAndScanEightLanes(eight.data(), 200));
        EXPECT_EQ(std::memcmp(four.data(), eight.data(), four.size() * sizeof(float)), 0) << scale;
    }
}

} // namespace

/*
 * Checks the small helpers the mixer is built from, without any engine: the falling fade ramp, the
 * adding of one buffer to another, the guard that switches denormal flushing on, and the record
 * that tracks fades and held notes. The audio helpers run on buffers placed at chosen distances
 * from a 16-byte boundary and with lengths that are not multiples of four, and results are
 * compared with a plain per-sample calculation. Samples behind a block serve as guards against
 * writing too far. The record tests set its fields directly and follow them through its methods.
 */
#include "wrapperlib/src/CorvellProcessor/PlugInsMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using Corvell::WrapperLib::PlugInsMixer;
using Corvell::WrapperLib::ScopedFlushDenormals;
using Corvell::WrapperLib::SlotTransitionRecord;

// A channel of ones whose first sample sits `offset` floats past a 16-byte boundary.
struct OffsetChannel
{
    // Eight spare floats cover up to three to reach the boundary and an offset of up to three,
    // which leaves at least two behind the block that a test can use as guards.
    OffsetChannel(uint32_t samples, uint32_t offset, float value = 1.0f)
        : storage(samples + 8, value)
    {
        auto address = reinterpret_cast<uintptr_t>(storage.data());
        // An address ending in 4 needs 12 more bytes, so 3 floats. The outer mask turns the 16 of
        // an already aligned address into 0.
        const uint32_t toBoundary = static_cast<uint32_t>(((16u - (address & 15u)) & 15u) / 4u);
        data = storage.data() + toBoundary + offset;
    }
    std::vector<float> storage;
    // Points into this object's own storage, so a channel is used in place and not copied.
    float* data = nullptr;
};

//==============================================================================
struct RampCase
{
    uint32_t samples;
    uint32_t offset;
    float gain;
    // Gain lost per sample, so 1/220.5 takes a channel from full level to silence in 220.5
    // samples.
    float rate;
};

class FadeRampTest : public ::testing::TestWithParam<RampCase>
{
};

TEST_P(FadeRampTest, FollowsTheFallingRampSampleBySample)
{
    const RampCase c = GetParam();
    OffsetChannel channel(c.samples, c.offset);
    PlugInsMixer::ApplyFadeRamp(channel.data, c.samples, c.gain, c.rate);
    for (uint32_t i = 0; i < c.samples; ++i)
    {
        // The first sample gets the full starting gain. Clamping comes after the subtraction: a
        // gain of 1.5 falling by 0.01 leaves the signal unchanged up to sample 50 and fades from
        // there.
        const float expected = std::clamp(c.gain - static_cast<float>(i) * c.rate, 0.0f, 1.0f);
        ASSERT_NEAR(channel.data[i], expected, 1e-5f) << "sample " << i;
    }
}

// Offsets 1 to 3 start away from the 16-byte boundary, and the lengths 511, 7 and 3 leave a
// remainder after groups of four. The last case is a fade so slow that the block ends at a gain of
// about 0.95.
INSTANTIATE_TEST_SUITE_P(AlignmentsAndLengths, FadeRampTest,
    ::testing::Values(RampCase { 512, 0, 1.0f, 1.0f / 220.5f },
                      RampCase { 512, 1, 1.0f, 1.0f / 220.5f },
                      RampCase { 511, 2, 1.0f, 1.0f / 220.5f },
                      RampCase { 7, 3, 0.5f, 0.01f },
                      RampCase { 3, 1, 0.9f, 0.1f },
                      RampCase { 64, 0, 1.5f, 0.01f },           // gains above 1 are clamped
                      RampCase { 4096, 1, 1.0f, 1.0f / 88200.0f }));

TEST(FadeRampTest, FastFadeReachesSilenceAfter220AndAHalfSamples)
{
    OffsetChannel channel(512, 0);
    PlugInsMixer::ApplyFadeRamp(channel.data, 512, 1.0f, SlotTransitionRecord::kDefaultFadeRate1);
    // The gain here is 1 - 220/220.5, about 0.002. One sample later the ramp would be negative and
    // is clamped to exactly 0.
    EXPECT_GT(channel.data[220], 0.0f);
    for (uint32_t i = 221; i < 512; ++i)
        ASSERT_EQ(channel.data[i], 0.0f) << "sample " << i;
}

TEST(FadeRampTest, ChannelWithoutGainIsCleared)
{
    // A gain of zero or below means the fade is already over, so the whole channel must become
    // exactly 0 and not be scaled by a negative factor.
    for (float gain : { 0.0f, -0.25f })
    {
        OffsetChannel channel(37, 1, 0.8f);
        PlugInsMixer::ApplyFadeRamp(channel.data, 37, gain, 0.001f);
        for (uint32_t i = 0; i < 37; ++i)
            ASSERT_EQ(channel.data[i], 0.0f);
    }
}

TEST(FadeRampTest, LeavesSamplesPastTheBlockAlone)
{
    // Sample 10 is the first one behind the block. As 10 is not a multiple of four, a loop that
    // finished the block with a full group of four would overwrite it.
    OffsetChannel channel(16, 0);
    PlugInsMixer::ApplyFadeRamp(channel.data, 10, 0.0f, 0.1f);
    EXPECT_EQ(channel.data[10], 1.0f);
}

//==============================================================================
TEST(AddIntoTest, AddsEverySampleIncludingTheRemainder)
{
    for (uint32_t samples : { 0u, 1u, 3u, 4u, 5u, 127u, 128u })
    {
        OffsetChannel destination(samples, 1, 0.5f);
        std::vector<float> source(samples);
        for (uint32_t i = 0; i < samples; ++i)
            source[i] = static_cast<float>(i);
        // A marker right behind the block, inside the spare floats, that must survive the
        // addition. For a length of 0 it is the first float, so nothing at all may be written.
        destination.data[samples] = -7.0f;
        PlugInsMixer::AddInto(destination.data, source.data(), samples);
        for (uint32_t i = 0; i < samples; ++i)
            ASSERT_FLOAT_EQ(destination.data[i], 0.5f + static_cast<float>(i)) << samples;
        EXPECT_EQ(destination.data[samples], -7.0f);
    }
}

//==============================================================================
TEST(ScopedFlushDenormalsTest, FlushesInsideAndRestoresTheHostsMode)
{
    const uint32_t bits = ScopedFlushDenormals::FlushBits();
    if (bits == 0)
        GTEST_SKIP() << "no flush-to-zero control on this processor";

    const uint32_t original = ScopedFlushDenormals::ReadControlWord();
    // Runs once with the host's flushing off and once with it on. The second round shows that the
    // guard puts back what it found and does not simply switch flushing off.
    for (uint32_t hostMode : { original & ~bits, original | bits })
    {
        ScopedFlushDenormals::WriteControlWord(hostMode);
        {
            ScopedFlushDenormals guard;
            EXPECT_EQ(ScopedFlushDenormals::ReadControlWord() & bits, bits);
            // Volatile forces the multiplication to happen at run time under the guard's mode. The
            // product of 1e-41 lies below the smallest normal float, about 1.18e-38.
            volatile float tiny = 1e-38f;
            volatile float product = tiny * 1e-3f;   // a denormal result is flushed
            EXPECT_EQ(product, 0.0f);
        }
        EXPECT_EQ(ScopedFlushDenormals::ReadControlWord(), hostMode);
    }
    // The control word belongs to the thread, so later tests would otherwise run in the mode of
    // the last round.
    ScopedFlushDenormals::WriteControlWord(original);
}

//==============================================================================
TEST(SlotTransitionRecordTest, StartingFadesFollowTheirRates)
{
    SlotTransitionRecord record;
    record.StartFade(0);
    EXPECT_EQ(record.mSlots[0].mFadeState, SlotTransitionRecord::kFadeAtRate1);
    EXPECT_EQ(record.mSlots[0].mFadeGain, 1.0f);

    // The faster rate takes over at the current gain of 0.4. Starting again from 1 would make the
    // level jump up in the middle of a fade.
    record.mSlots[1].mFadeState = SlotTransitionRecord::kFadeAtRate2;
    record.mSlots[1].mFadeGain = 0.4f;
    record.StartFade(1);   // a slow fade speeds up where it stands
    EXPECT_EQ(record.mSlots[1].mFadeState, SlotTransitionRecord::kFadeAtRate1);
    EXPECT_EQ(record.mSlots[1].mFadeGain, 0.4f);

    record.mSlots[2].mFadeState = SlotTransitionRecord::kFadeAtRate1;
    record.mSlots[2].mFadeGain = 0.3f;
    record.StartSlowFade(2);   // never slows a fast fade down
    EXPECT_EQ(record.mSlots[2].mFadeState, SlotTransitionRecord::kFadeAtRate1);
    EXPECT_EQ(record.mSlots[2].mFadeGain, 0.3f);

    // The index lies past the record's slots, so the call has to return without writing.
    record.StartFade(7);   // out of range: nothing
    EXPECT_FLOAT_EQ(record.FadeRate(SlotTransitionRecord::kFadeAtRate2), 1.0f / 88200.0f);
    EXPECT_EQ(record.FadeRate(SlotTransitionRecord::kNoFade), 0.0f);
}

TEST(SlotTransitionRecordTest, ReleasingAHeldNoteCountsOnce)
{
    SlotTransitionRecord record;
    // The bit set and the count have to agree. Releasing note 60 twice, or note 61 that was not
    // held, must not take the count below 0.
    record.mHeldNotes.set(60);
    record.mHeldNoteCount = 1;
    record.ReleaseHeldNote(60);
    record.ReleaseHeldNote(60);
    record.ReleaseHeldNote(61);
    EXPECT_EQ(record.mHeldNoteCount, 0);
    EXPECT_FALSE(record.mHeldNotes.test(60));
}

} // namespace

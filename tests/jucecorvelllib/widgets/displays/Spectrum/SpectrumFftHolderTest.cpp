/*
 * Checks the holder that sizes an FFT for a requested length and runs the forward transform.
 * Resize comes first: it fixes the order and the work buffer, and Forward does nothing until it
 * has succeeded. The tests cover the accepted lengths, the reuse of the buffer, the scale and
 * extent of the output, and the holder that was never sized.
 */
#include "jucecorvelllib/src/widgets/displays/Spectrum/SpectrumFftHolder.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

using Corvell::JuceCorvellLib::SpectrumFftHolder;

TEST(SpectrumFftHolderTest, ResizesToTheOrderOfItsLength)
{
    struct Case
    {
        std::uint64_t mLength;
        bool mReady;
        int mOrder;
        std::size_t mErrors;
    };
    // The order is the base 2 logarithm rounded down: 1000 gives 9, a transform of 512 points.
    // GetLength still reports the 1000 asked for, while the work buffer follows the order with 2
    // << 9 = 1024 floats.
    const std::vector<Case> cases {
        { 1024, true, 10, 0 }, { 2048, true, 11, 0 }, { 16384, true, 14, 0 },
        // Not a power of two: the transform of the next lower one.
        { 1000, true, 9, 0 },
        { 2, true, 1, 0 },
        { 1, false, 0, 1 },
        // A new holder of length 0 stays empty without complaint.
        { 0, false, 0, 0 },
        // Longer than any display needs: refused and said so.
        { std::uint64_t { 1 } << 24, true, 24, 0 },
        { std::uint64_t { 1 } << 25, false, 0, 1 },
        { std::uint64_t { 1 } << 40, false, 0, 1 },
    };
    for (const Case& test : cases)
    {
        KeystrandTest::LogCapture log({ "gui error" });
        SpectrumFftHolder fft;
        EXPECT_EQ(fft.Resize(test.mLength), test.mReady) << test.mLength;
        EXPECT_EQ(fft.IsReady(), test.mReady) << test.mLength;
        EXPECT_EQ(fft.GetOrder(), test.mOrder) << test.mLength;
        EXPECT_EQ(fft.GetLength(), test.mReady ? test.mLength : 0u) << test.mLength;
        EXPECT_EQ(fft.GetWorkBuffer().size(), test.mReady ? std::size_t { 2 } << test.mOrder : 0u) << test.mLength;
        EXPECT_EQ(log.Count("Spectrum FFT"), test.mErrors) << test.mLength;
    }
}

TEST(SpectrumFftHolderTest, TheSameLengthKeepsItsBlocksAndANewOneReplacesThem)
{
    SpectrumFftHolder fft;
    ASSERT_TRUE(fft.Resize(1024));
    // An equal address shows that the second Resize allocated nothing. The pointer is not used
    // after the change to 2048, which replaces the block.
    const float* work = fft.GetWorkBuffer().data();
    EXPECT_TRUE(fft.Resize(1024));
    EXPECT_EQ(fft.GetWorkBuffer().data(), work);
    ASSERT_TRUE(fft.Resize(2048));
    EXPECT_EQ(fft.GetOrder(), 11);
    EXPECT_EQ(fft.GetWorkBuffer().size(), 4096u);
}

TEST(SpectrumFftHolderTest, TheForwardTransformIsUnscaledOverBinsZeroToHalf)
{
    constexpr std::size_t n = 64;
    SpectrumFftHolder fft;
    ASSERT_TRUE(fft.Resize(n));
    std::vector<float> input(n);
    // A constant 1 sums to 64 in bin 0. A cosine of amplitude 2 with five periods puts half of 2 *
    // 64 into bin 5, which is 64 again.
    for (std::size_t i = 0; i < n; ++i)
        input[i] = 1.0f + 2.0f * static_cast<float>(std::cos(2.0 * juce::MathConstants<double>::pi * 5.0 * static_cast<double>(i) / n));
    // Bins 0 to 32 take 66 floats as real and imaginary pairs, so index 66 must keep its -1.
    std::vector<float> output(n + 4, -1.0f);
    fft.Forward(input.data(), output.data());
    for (std::size_t k = 0; k <= n / 2; ++k)
    {
        const float magnitude = std::hypot(output[2 * k], output[2 * k + 1]);
        const float expected = k == 0 ? static_cast<float>(n) : k == 5 ? static_cast<float>(n) : 0.0f;
        EXPECT_NEAR(magnitude, expected, 1e-3f) << "bin " << k;
    }
    EXPECT_EQ(output[n + 2], -1.0f) << "nothing written past bin N/2";
    EXPECT_EQ(input[0], 3.0f) << "the source is left alone";
}

TEST(SpectrumFftHolderTest, AnEmptyHolderTransformsNothing)
{
    SpectrumFftHolder fft;
    std::vector<float> input(8, 1.0f);
    std::vector<float> output(12, -1.0f);
    // Forward without a Resize has to return with the output unchanged.
    fft.Forward(input.data(), output.data());
    EXPECT_EQ(output, std::vector<float>(12, -1.0f));
}

} // namespace

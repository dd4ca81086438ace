#include "tests/jucecorvelllib/graphics_gl/WindowTestSupport.h"
#include "tests/jucecorvelllib/widgets/displays/Spectrum/SpectrumTestSupport.h"

#include "jucecorvelllib/src/widgets/displays/Spectrum/Spectrum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;

const juce::Colour kCurve { 0xFFFF0000u };
const juce::Colour kGrid { 0xFF0000FFu };
const juce::Colour kBold { 0xFF00FF00u };
const juce::Colour kBackground { 0xFF000000u };

/** The column a filled rectangle starting at x and one pixel wide lights. */
int Column(float x)
{
    return static_cast<int>(std::ceil(x - 0.5f));
}

/** A 64 x 64 spectrum over one stream, its range -60..0 dB at 48 kHz, labels and grid off
    unless a test turns them on; the levels are set as the analysis would leave them. */
class SpectrumRenderingTest : public KeystrandTest::ViewFrameTest
{
protected:
    void SetUp() override
    {
        ViewFrameTest::SetUp();
        if (IsSkipped())
            return;
        mModel.mParameters[3].mName = "Stream";
        mModel.mDataIds = { 3 };
        mSpectrum = std::make_unique<Spectrum>("S", &mModel, std::vector<std::int32_t> { 3 }, 4.0f);
        Spectrum& s = *mSpectrum;
        s.mMinDb = -60.0f;
        s.mMaxDb = 0.0f;
        s.mMinFrequency = 20.0f;
        s.mMaxFrequency = 20000.0f;
        s.mBaseFftLength = 1024;
        s.mColours[0] = kCurve;
        s.mGridColour = kGrid;
        s.mBoldLinesColour = kBold;
        s.mDisplayAmplitudeLabels = false;
        s.mDisplayFrequencyLabels = false;
        s.mDisplayVerticalLines = false;
        Show(s);
        s.SetSampleRate(48000.0f);
    }

    void TearDown() override
    {
        mSpectrum.reset();
        ViewFrameTest::TearDown();
    }

    /** Every bin at `db`. */
    void SetLevels(float db)
    {
        auto& stream = mSpectrum->mStreams[0];
        std::fill(stream.mLevelDb.begin(), stream.mLevelDb.end(), db);
        stream.mHasData = true;
    }

    KeystrandTest::StreamParameterModel mModel;
    std::unique_ptr<Spectrum> mSpectrum;
};

TEST_F(SpectrumRenderingTest, TheCurveIsStrokedAtItsLevel)
{
    ASSERT_EQ(mSpectrum->mBinCount, 64u);
    SetLevels(-30.0f);
    RenderFrame();
    // -30 dB of -60..0 is half the height: y = 32 from the bottom, row 31 from the top.
    EXPECT_EQ(Pixel(32, 31), kCurve);
    EXPECT_EQ(Pixel(32, 10), kBackground) << "above the stroke";
    EXPECT_EQ(Pixel(32, 55), kBackground) << "below the stroke: a curve is not filled";
}

TEST_F(SpectrumRenderingTest, AStreamWithoutDataOrHiddenIsNotDrawn)
{
    SetLevels(-30.0f);
    mSpectrum->mDisplayed[0] = false;
    RenderFrame();
    EXPECT_EQ(Pixel(32, 31), kBackground);
    mSpectrum->mDisplayed[0] = true;
    mSpectrum->mColours[0] = kCurve.withAlpha(static_cast<std::uint8_t>(0));
    RenderFrame();
    EXPECT_EQ(Pixel(32, 31), kBackground) << "a transparent curve is skipped";
}

TEST_F(SpectrumRenderingTest, ThePlainCurveIsFilledBelowAndClearAbove)
{
    struct Case
    {
        bool mFlip;
        int mFilledRow;
        int mClearRow;
    };
    // -15 dB is three quarters up (48 px from the bottom); flipped, 48 px down from the top.
    const std::vector<Case> cases { { false, 25, 8 }, { true, 40, 56 } };
    for (const Case& test : cases)
    {
        mSpectrum->mDisplayMode = SpectrumDisplayMode::kPlainCurve;
        mSpectrum->mFlipCurve = test.mFlip;
        SetLevels(-15.0f);
        RenderFrame();
        EXPECT_EQ(Pixel(20, test.mFilledRow), kCurve) << "flip " << test.mFlip;
        EXPECT_EQ(Pixel(20, test.mClearRow), kBackground) << "flip " << test.mFlip;
            }
}

TEST_F(SpectrumRenderingTest, TheOutlinedCurveFillsAndStrokesInItsTwoColours)
{
    mSpectrum->mDisplayMode = SpectrumDisplayMode::kPlainCurveOutlined;
    mSpectrum->mOutlineColours[0] = kBold;
    // Mode 4 draws even with a transparent fill colour.
    mSpectrum->mColours[0] = kCurve.withAlpha(static_cast<std::uint8_t>(0));
    SetLevels(-30.0f);
    RenderFrame();
    EXPECT_EQ(Pixel(32, 31), kBold) << "the outline on the level";
    EXPECT_EQ(Pixel(32, 45), kBackground) << "the transparent fill below";
}

TEST_F(SpectrumRenderingTest, GridColumnsAndDbLinesSitAtTheirPositions)
{
    mSpectrum->mDisplayVerticalLines = true;
    RenderFrame();
    const auto& s = *mSpectrum;
    ASSERT_EQ(s.mLabelX.size(), 3u);
    const int kiloHertz = Column(s.mLabelX[1]);
    EXPECT_EQ(Pixel(kiloHertz, 20), kBold) << "the 1 kHz line";
    EXPECT_EQ(Pixel(kiloHertz + 1, 20), kBold) << "bold lines are two pixels wide";
    // The 200 Hz line (index 7) and a column between 200 and 300 Hz.
    ASSERT_GT(s.mGridX.size(), 8u);
    const int twoHundred = Column(s.mGridX[7]);
    EXPECT_EQ(Pixel(twoHundred, 20), kGrid) << "the 200 Hz line";
    const int between = Column((s.mGridX[7] + s.mGridX[8]) / 2.0f);
    ASSERT_GT(Column(s.mGridX[8]) - twoHundred, 2);
    EXPECT_EQ(Pixel(between, 20), kBackground);
    // dB lines every 12 dB: -24 dB at 38.4 px from the bottom (row 25 from the top); -12 dB
    // (row 12) lies closer than 1.1 font sizes to the top.
    EXPECT_EQ(Pixel(between, 25), kGrid) << "the -24 dB line";
    EXPECT_EQ(Pixel(between, 12), kBackground) << "no -12 dB line";
}

TEST_F(SpectrumRenderingTest, FlippingMirrorsTheDbLinesButNotTheColumns)
{
    mSpectrum->mFlipCurve = true;
    mSpectrum->mDisplayVerticalLines = true;
    RenderFrame();
    const auto& s = *mSpectrum;
    const int between = Column((s.mGridX[7] + s.mGridX[8]) / 2.0f);
    // -24 dB: 38.4 px from the top when flipped (row 38), no longer row 25.
    EXPECT_EQ(Pixel(between, 38), kGrid);
    EXPECT_EQ(Pixel(between, 25), kBackground);
    EXPECT_EQ(Pixel(Column(s.mLabelX[1]), 20), kBold) << "the columns stay";
}

TEST_F(SpectrumRenderingTest, GradientBarsTakeTheirAlphaFromTheLevel)
{
    mSpectrum->mDisplayMode = SpectrumDisplayMode::kGradient;
    auto& levels = mSpectrum->mStreams[0].mLevelDb;
    SetLevels(-60.0f);
    std::fill(levels.begin(), levels.begin() + 32, 0.0f);
    RenderFrame();
    EXPECT_EQ(Pixel(10, 5), kCurve) << "a bin at the top of the range: opaque over the full height";
    EXPECT_EQ(Pixel(10, 60), kCurve);
    EXPECT_EQ(Pixel(50, 32), kBackground) << "a bin at the bottom: transparent";
}

TEST_F(SpectrumRenderingTest, CurveGradientBarsAreClippedToTheCurve)
{
    mSpectrum->mDisplayMode = SpectrumDisplayMode::kCurveGradient;
    SetLevels(-30.0f);
    RenderFrame();
    // Half the level gives half the alpha: partly covered (the read-back image divides by the
    // blended alpha, so the figure is not 128 itself).
    const juce::Colour below = Pixel(20, 45);
    EXPECT_GT(below.getRed(), 100);
    EXPECT_LT(below.getRed(), 220);
    EXPECT_EQ(below.getGreen(), 0);
    EXPECT_EQ(Pixel(20, 10), kBackground) << "above the curve";
}

TEST_F(SpectrumRenderingTest, APrettyFillFadesTowardsTheBottom)
{
    mSpectrum->mDisplayMode = SpectrumDisplayMode::kPlainCurve;
    mSpectrum->mFillPrettyAlpha = true;
    SetLevels(0.0f);
    RenderFrame();
    const int top = Pixel(20, 1).getRed();
    const int middle = Pixel(20, 32).getRed();
    const int bottom = Pixel(20, 62).getRed();
    EXPECT_GT(top, 240) << "the colour at the top edge";
    EXPECT_LT(middle, top - 40);
    EXPECT_GT(middle, bottom + 40);
    EXPECT_LT(bottom, 20) << "transparent at the bottom edge";
}

} // namespace

#include "tests/jucecorvelllib/widgets/editors/EditorTestSupport.h"
#include "tests/jucecorvelllib/widgets/editors/eq/EqCurveTestSupport.h"

#include "jucecorvelllib/src/widgets/editors/eq/DeprecatedParamEQ.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::DeprecatedParamEQ;

// Band k (1 to 4) frequency, gain, (Q,) switch as parameters 1 to 14.
constexpr std::int32_t kFreq[] {1, 4, 8, 12};
constexpr std::int32_t kGain[] {2, 5, 9, 13};
constexpr std::int32_t kQ[] {0, 6, 10, 0};
constexpr std::int32_t kSwitch[] {3, 7, 11, 14};

/** A 401 x 81 editor without grid: plot columns 0 .. 400, rows 1 .. 81, so a level L dB is
    drawn at y = 41 - L. */
class DeprecatedParamEQTest : public EditorFixture
{
protected:
    DeprecatedParamEQTest()
    {
        for (std::int32_t id = 1; id <= 14; ++id)
            mModel.mParameters[id].mValue = 0.5f;
        for (const std::int32_t id : kSwitch)
            mModel.mParameters[id].mValue = 0.0f;
        for (const std::int32_t id : kQ)
            if (id != 0)
                mModel.mParameters[id].mValue = 0.0f;
    }

    std::unique_ptr<DeprecatedParamEQ> Make(const std::string& attributes = "min-freq=\"20\" max-freq=\"20000\"",
                                            const std::string& params = NumberedParams(1, 14))
    {
        return Build<DeprecatedParamEQ>("<param-eq draw-grid=\"0\" color=\"FFFF0000\" " + attributes + ">" + params
                                            + "</param-eq>",
                                        401, 81);
    }

    void SetBand(int band, double frequency, double gainDb, float q = 0.0f)
    {
        mModel.mParameters[kFreq[band - 1]].mValue = EarlierTaperValue(frequency);
        mModel.mParameters[kGain[band - 1]].mValue = GainValue(gainDb);
        if (kQ[band - 1] != 0)
            mModel.mParameters[kQ[band - 1]].mValue = q;
        mModel.mParameters[kSwitch[band - 1]].mValue = 1.0f;
    }
};

TEST_F(DeprecatedParamEQTest, ThePeakAt12DbSitsThreeTenthsUpFromTheMiddle)
{
    SetBand(2, 1000.0, 12.0);
    const auto eq = Make();
    // Column 226 is 20 * 10^(3 * 226 / 400) = 991 Hz, the column nearest 1 kHz.
    const std::vector<juce::Point<float>> points = PathPoints(eq->GetCurvePath());
    ASSERT_GT(points.size(), 226u);
    EXPECT_FLOAT_EQ(points[226].x, 226.0f);
    EXPECT_NEAR(points[226].y, 41.0f - 12.0f, 0.1f);
}

TEST_F(DeprecatedParamEQTest, TheCurveIsTheProductOfTheActiveSectionsAtEveryColumn)
{
    struct Band
    {
        int band;
        double frequency;
        double gainDb;
        float q;
        Section section;
        double qValue;
    };
    struct Case
    {
        const char* name;
        std::vector<Band> bands;
    };
    const Case cases[] {
        {"peak boost", {{2, 1000.0, 12.0, 0.0f, Section::Peak, 1.0}}},
        {"narrow peak cut", {{3, 3000.0, -9.0, 0.4f, Section::Peak, 4.0}}},
        {"shelves", {{1, 200.0, -6.0, 0.0f, Section::LowShelf, 0.0}, {4, 6000.0, 8.0, 0.0f, Section::HighShelf, 0.0}}},
        {"all four", {{1, 150.0, 4.0, 0.0f, Section::LowShelf, 0.0}, {2, 700.0, -5.0, 0.2f, Section::Peak, 2.0},
                      {3, 2500.0, 6.0, 0.6f, Section::Peak, 8.0}, {4, 9000.0, -3.0, 0.0f, Section::HighShelf, 0.0}}},
    };
    for (const Case& c : cases)
    {
        for (const std::int32_t id : kSwitch)
            mModel.mParameters[id].mValue = 0.0f;
        for (const Band& b : c.bands)
            SetBand(b.band, b.frequency, b.gainDb, b.q);
        const auto eq = Make();
        const std::vector<juce::Point<float>> points = PathPoints(eq->GetCurvePath());
        ASSERT_EQ(points.size(), 400u) << c.name;
        const auto rawY = [&](int column) {
            const double f = 20.0 * std::pow(10.0, 3.0 * column / 400.0);
            double level = 0.0;
            for (const Band& b : c.bands)
                level += SectionLevelDb(b.section, b.frequency, b.gainDb, b.qValue, f);
            return std::clamp(41.0 - level, 1.0, 81.0);
        };
        // Columns 1 .. 399; each drawn y is the mean of up to two neighbours on each side.
        for (const int column : {5, 60, 150, 226, 290, 340, 395, 399})
        {
            const int m = std::min({column - 1, 399 - column, 2});
            double expected = 0.0;
            for (int j = column - m; j <= column + m; ++j)
                expected += rawY(j) / (2 * m + 1);
            EXPECT_FLOAT_EQ(points[static_cast<std::size_t>(column)].x, static_cast<float>(column));
            EXPECT_NEAR(points[static_cast<std::size_t>(column)].y, expected, 0.01) << c.name << " at column " << column;
        }
    }
}

TEST_F(DeprecatedParamEQTest, WithEveryBandOffTheCurveIsTheMiddleLineAndNoHandleShows)
{
    // Handles away from the middle line, so a drawn one would show.
    for (const std::int32_t id : kGain)
        mModel.mParameters[id].mValue = 0.9f;
    const auto eq = Make();
    for (const juce::Point<float>& point : PathPoints(eq->GetCurvePath()))
        EXPECT_FLOAT_EQ(point.y, 41.0f);
    const juce::Image image = eq->createComponentSnapshot(eq->getLocalBounds(), false, 1.0f);
    for (std::size_t band = 0; band < 4; ++band)
    {
        const juce::Point<int> centre = eq->GetHandleCentre(band);
        EXPECT_EQ(image.getPixelAt(centre.x, centre.y).getRed(), 0) << band;
    }
    mModel.HostChange(kSwitch[1], 1.0f);
    const juce::Point<int> centre = eq->GetHandleCentre(1);
    EXPECT_EQ(eq->createComponentSnapshot(eq->getLocalBounds(), false, 1.0f).getPixelAt(centre.x, centre.y).getRed(), 255);
}

TEST_F(DeprecatedParamEQTest, AFullFrequencyValueIsTheRightEndOfThePlot)
{
    mModel.mParameters[kFreq[3]].mValue = 1.0f;
    const auto eq = Make("");
    // 12 Hz .. 20 kHz: the axis ratio is the integer 1666.
    EXPECT_DOUBLE_EQ(eq->GetAxis().GetRatio(), 1666.0);
    EXPECT_EQ(eq->GetHandleCentre(3).x, 400);
}

TEST_F(DeprecatedParamEQTest, ALeftDragSetsFrequencyAndGainInOneGesture)
{
    SetBand(2, 1000.0, 0.0);
    const auto eq = Make();
    const juce::Point<float> handle = eq->GetHandleCentre(1).toFloat();
    eq->mouseDown(Mouse(*eq, handle.x, handle.y));
    eq->mouseDrag(Mouse(*eq, 300.0f, 21.0f, juce::ModifierKeys::leftButtonModifier, handle));
    // Column 300 is 20 * 10^2.25 = 3557 Hz; row 21 is a quarter of the way down.
    EXPECT_NEAR(Value(kFreq[1]), EarlierTaperValue(20.0 * std::pow(10.0, 2.25)), 1e-3);
    EXPECT_NEAR(Value(kGain[1]), 0.75f, 1e-5);
    eq->mouseUp(Mouse(*eq, 300.0f, 21.0f));
    ExpectGesturesBalanced(mModel.mEvents);
    EXPECT_EQ(mModel.mEvents.front(), "begin 4");
    EXPECT_EQ(eq->GetSelectedBand(), -1);
}

TEST_F(DeprecatedParamEQTest, ARightDragUpRaisesAPeaksQ)
{
    struct Case
    {
        float q;
        float dragUp;
        float expected;
    };
    // Half the plot height (40 rows) is 0.5 of the Q value.
    const Case cases[] {{0.3f, 40.0f, 0.8f}, {0.7f, 40.0f, 1.0f}, {0.7f, -20.0f, 0.45f}};
    for (const Case& c : cases)
    {
        SetBand(2, 1000.0, 0.0, c.q);
        const auto eq = Make();
        const juce::Point<float> handle = eq->GetHandleCentre(1).toFloat();
        eq->mouseDown(Mouse(*eq, handle.x, handle.y, juce::ModifierKeys::rightButtonModifier));
        eq->mouseDrag(Mouse(*eq, handle.x + 30.0f, handle.y - c.dragUp, juce::ModifierKeys::rightButtonModifier, handle));
        EXPECT_NEAR(Value(kQ[1]), c.expected, 1e-5) << c.q << " " << c.dragUp;
        // The right button leaves the frequency and gain alone.
        EXPECT_NEAR(Value(kGain[1]), GainValue(0.0), 1e-6);
        eq->mouseUp(Mouse(*eq, handle.x, handle.y - c.dragUp, juce::ModifierKeys::rightButtonModifier));
    }
}

TEST_F(DeprecatedParamEQTest, APressBeyondThePickLimitWritesNothing)
{
    SetBand(2, 1000.0, 0.0);
    const auto eq = Make();
    const juce::Point<float> handle = eq->GetHandleCentre(1).toFloat();
    // The limit is point-size * 3 = 30 in squared pixels.
    eq->mouseDown(Mouse(*eq, handle.x + 6.0f, handle.y));
    eq->mouseUp(Mouse(*eq, handle.x + 6.0f, handle.y));
    EXPECT_TRUE(mModel.mEvents.empty());
    eq->mouseDown(Mouse(*eq, handle.x + 5.0f, handle.y));
    EXPECT_EQ(eq->GetSelectedBand(), 1);
}

TEST_F(DeprecatedParamEQTest, AnUnboundPositionKeepsItsStartingValue)
{
    // Band 4's switch unbound: it must not follow the first parameter, which is on.
    mModel.mParameters[1].mValue = 1.0f;
    const auto eq = Make("min-freq=\"20\" max-freq=\"20000\"", NumberedParams(1, 13) + "<multiple_params param=\"-1\"/>");
    EXPECT_FALSE(eq->IsBandActive(3));
    mModel.HostChange(1, 1.0f);
    EXPECT_FALSE(eq->IsBandActive(3));
}

TEST_F(DeprecatedParamEQTest, AttributesThatLeaveNoAxisOrGridAreRefused)
{
    struct Case
    {
        std::string attributes;
        std::string params;
        std::string error;
    };
    const std::string all = NumberedParams(1, 14);
    const Case cases[] {
        {"min-freq=\"20\"", all, "One of the attributes (freq-min or freq-max) is not defined"},
        {"max-freq=\"20000\"", all, "One of the attributes (freq-min or freq-max) is not defined"},
        {"freq-lines=\"0\"", all, "param-eq: freq-lines must be at least 1"},
        {"dB-lines=\"0\"", all, "param-eq: dB-lines must be at least 1"},
        // Each paint draws every grid line.
        {"freq-lines=\"100000000\"", all, "param-eq: freq-lines must be at most 8192"},
        {"dB-lines=\"100000000\"", all, "param-eq: dB-lines must be at most 8192"},
        // Past the int range: read saturated, not wrapped round to a small count.
        {"freq-lines=\"4294967306\"", all, "param-eq: freq-lines must be at most 8192"},
        {"dB-lines=\"4294967297\"", all, "param-eq: dB-lines must be at most 8192"},
        {"min-freq=\"0\" max-freq=\"20000\"", all, "param-eq: min-freq must be above 0 and max-freq at least twice as high"},
        {"min-freq=\"15000\" max-freq=\"20000\"", all,
         "param-eq: min-freq must be above 0 and max-freq at least twice as high"},
        {"pin-image=\"none.png\"", all, "Can't find image none.png for param-eq "},
        {"", NumberedParams(1, 13), "param-eq Editor: 14 parameters are needed, 13 are given"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CreationError<DeprecatedParamEQ>("<param-eq " + c.attributes + ">" + c.params + "</param-eq>"), c.error)
            << c.attributes;
}

TEST_F(DeprecatedParamEQTest, TheGridDrawsWithItsMarginsAndLabels)
{
    mModel.mParameters[kSwitch[0]].mValue = 1.0f;
    const auto eq = Build<DeprecatedParamEQ>("<param-eq color=\"FFFFFFFF\">" + NumberedParams(1, 14) + "</param-eq>",
                                             300, 120);
    const Corvell::JuceCorvellLib::ParamEqCurve::Plot plot = eq->GetPlot();
    EXPECT_EQ(plot.mLeft, 35);
    EXPECT_EQ(plot.mBottom, 14);
    EXPECT_EQ(plot.mRight, 10);
    EXPECT_EQ(plot.mTop, 5);
    const juce::Image image = eq->createComponentSnapshot(eq->getLocalBounds(), false, 1.0f);
    // The 0 dB line crosses the plot in the full colour; the left margin holds the dB labels.
    const int zeroDb = static_cast<int>(std::floor(106 - 40.0 * 101 / 80.0));
    EXPECT_GT(image.getPixelAt(150, zeroDb).getAlpha(), 100);
    int labelPixels = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 30; ++x)
            labelPixels += image.getPixelAt(x, y).getAlpha() > 0 ? 1 : 0;
    EXPECT_GT(labelPixels, 20);
}

TEST(ParamEqCurveTest, GridLabelsAreFlooredToOneDecimalWithKiloHertzFrom1000)
{
    struct Case
    {
        double value;
        const char* text;
    };
    const Case cases[] {{12.0, "12"},   {130.105, "130.1"}, {1204.197, "1.2K"}, {20000.0, "20K"},
                        {-26.666, "-26.7"}, {999.99, "999.9"}, {1000.0, "1K"}, {0.0, "0"}};
    for (const Case& c : cases)
        EXPECT_EQ(Corvell::JuceCorvellLib::ParamEqCurve::FormatValue(c.value), c.text) << c.value;
}

} // namespace

/*
 * Checks the maths that turns equaliser and filter settings into decibel curves, and curves into
 * drawable points and outlines. Settings become sections or filter stages, these are evaluated at
 * a list of column frequencies, and the decibels are then scaled to a height. The steps are tested
 * apart, and one test follows a curve with 0 Hz columns through to stroke vertices. Results of
 * float maths are mostly compared with a tolerance.
 */
#include "jucecorvelllib/src/graphics/OpenGLHelpers.h"
#include "jucecorvelllib/src/widgets/displays/Spectrum/EqResponse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;

/** Column frequencies from 0 Hz (the columns beyond the display bins) and 10 Hz to 20 kHz. */
std::vector<float> LogColumns(int count)
{
    std::vector<float> f { 0.0f };
    // Equal steps of the exponent give equal spacing on a logarithmic axis, from 10 * 2000^0 = 10
    // to 10 * 2000^1 = 20000. The count must be at least 2 because the step divides by count - 1,
    // and the result has count + 1 entries with the leading 0 Hz.
    for (int i = 0; i < count; ++i)
        f.push_back(10.0f * std::pow(2000.0f, static_cast<float>(i) / static_cast<float>(count - 1)));
    return f;
}

// Compares plain distances in hertz, the 0 Hz column included. The comparison is strict, so the
// lower index wins a tie.
std::size_t ClosestColumn(const std::vector<float>& columns, float frequency)
{
    std::size_t best = 0;
    for (std::size_t i = 1; i < columns.size(); ++i)
        if (std::fabs(columns[i] - frequency) < std::fabs(columns[best] - frequency))
            best = i;
    return best;
}

TEST(EqResponse, SectionsReachTheirGainWhereTheirPrototypeSaysSo)
{
    struct Case
    {
        const char* mWhat;
        EqSection mSection;
        float mFrequency;
        float mExpectedDb;
    };
    // A shelf has half its decibels at its corner, so 6 gives 3 and -8 gives -4. No sample rate is
    // involved, which lets 1.0e6 Hz serve as a point far above each section.
    const std::vector<Case> cases {
        { "peak at its centre", { EqSection::kPeak, 1000.0f, 2.0f, 9.0f }, 1000.0f, 9.0f },
        { "peak far below", { EqSection::kPeak, 1000.0f, 2.0f, 9.0f }, 1.0f, 0.0f },
        { "peak far above", { EqSection::kPeak, 1000.0f, 2.0f, -9.0f }, 1.0e6f, 0.0f },
        { "low shelf at 0 Hz", { EqSection::kLowShelf, 200.0f, 0.7f, 6.0f }, 0.0f, 6.0f },
        { "low shelf far above", { EqSection::kLowShelf, 200.0f, 0.7f, 6.0f }, 1.0e6f, 0.0f },
        { "low shelf at its corner", { EqSection::kLowShelf, 200.0f, 0.7f, 6.0f }, 200.0f, 3.0f },
        { "high shelf at 0 Hz", { EqSection::kHighShelf, 5000.0f, 0.7f, -8.0f }, 0.0f, 0.0f },
        { "high shelf far above", { EqSection::kHighShelf, 5000.0f, 0.7f, -8.0f }, 1.0e6f, -8.0f },
        { "high shelf at its corner", { EqSection::kHighShelf, 5000.0f, 0.7f, -8.0f }, 5000.0f, -4.0f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR(SectionMagnitudeDb(c.mSection, c.mFrequency), c.mExpectedDb, 0.02f) << c.mWhat;
}

TEST(EqResponse, ForceEqSectionsFollowTheNineSettings)
{
    ForceEqSettings s;
    s.lowShelfFrequency = 120.0f;
    s.lowShelfGainDb = 10.0f;
    s.lowShelfCurve = 1.0f;
    s.bellFrequency = 900.0f;
    s.bellGainDb = -4.0f;
    s.bellQ = 1.0f;
    s.highShelfFrequency = 8000.0f;
    s.highShelfGainDb = -6.0f;
    s.highShelfCurve = 0.5f;
    const auto sections = ForceEqSections(s);
    struct Expected
    {
        int mType;
        float mFrequency;
        float mQ;
        float mGainDb;
    };
    // Each shelf comes with a peak at the same frequency whose gain has the opposite sign and
    // grows with the curve setting: 10 dB at curve 1 gives -9, and -6 dB at curve 0.5 gives 2.7.
    // The order is part of the check, as sections are compared by index.
    const Expected expected[] {
        { EqSection::kLowShelf, 120.0f, 0.707f, 10.0f },
        { EqSection::kPeak, 120.0f, 0.70710677f, -9.0f },
        { EqSection::kPeak, 900.0f, 12.0f, -4.0f },
        { EqSection::kHighShelf, 8000.0f, 0.5535f, -6.0f },
        { EqSection::kPeak, 8000.0f, 0.70710677f, 2.7f },
    };
    // The loop runs over the returned sections, so the table above needs a row for each of them.
    for (std::size_t i = 0; i < sections.size(); ++i)
    {
        EXPECT_EQ(sections[i].type, expected[i].mType) << i;
        EXPECT_FLOAT_EQ(sections[i].frequency, expected[i].mFrequency) << i;
        EXPECT_NEAR(sections[i].q, expected[i].mQ, 1e-4f) << i;
        EXPECT_NEAR(sections[i].gainDb, expected[i].mGainDb, 1e-4f) << i;
    }
    // The bell is section 2, and its setting runs from Q 0.1 at 0 to Q 12 at 1.
    s.bellQ = 0.0f;
    EXPECT_NEAR(ForceEqSections(s)[2].q, 0.1f, 1e-5f);
}

TEST(EqResponse, ForceEqWithEveryGainAtZeroIsFlat)
{
    const auto columns = LogColumns(200);
    for (const float curve : { 0.0f, 0.5f, 1.0f })
    {
        ForceEqSettings s;
        // Only the shape settings change while the gains stay as constructed. Shape alone must not
        // lift or lower a column, the 0 Hz one included.
        s.lowShelfCurve = s.highShelfCurve = s.bellQ = curve;
        std::vector<float> db;
        ComputeForceEqCurve(s, columns, db);
        ASSERT_EQ(db.size(), columns.size());
        for (std::size_t i = 0; i < db.size(); ++i)
            EXPECT_NEAR(db[i], 0.0f, 1e-4f) << "column " << i << " curve " << curve;
    }
}

TEST(EqResponse, WideBellPeaksAtItsGainAndFrequency)
{
    const auto columns = LogColumns(400);
    ForceEqSettings s;
    s.bellFrequency = 1000.0f;
    s.bellGainDb = 12.0f;
    s.bellQ = 0.0f;
    std::vector<float> db;
    ComputeForceEqCurve(s, columns, db);
    // The peak is sought by index, since 1000 Hz need not fall exactly on a column. For the same
    // reason its height has a tolerance.
    const auto peak = static_cast<std::size_t>(std::max_element(db.begin(), db.end()) - db.begin());
    EXPECT_EQ(peak, ClosestColumn(columns, 1000.0f));
    EXPECT_NEAR(db[peak], 12.0f, 0.05f);
    // Q 0.1 is wide: a decade away the bump is still about half its height.
    EXPECT_GT(db[ClosestColumn(columns, 100.0f)], 5.0f);
    EXPECT_GT(db[ClosestColumn(columns, 10000.0f)], 5.0f);
    EXPECT_NEAR(db[0], 0.0f, 1e-4f);
}

TEST(EqResponse, ZeroHertzColumnsTakeOnlyTheLowShelf)
{
    ForceEqSettings s;
    s.lowShelfGainDb = 7.0f;
    s.bellGainDb = 5.0f;
    s.highShelfGainDb = -9.0f;
    // At 0 Hz the low shelf has its full gain, while the bell and the high shelf add nothing, so 7
    // dB remain of the three.
    const std::vector<float> columns { 0.0f, 0.0f };
    std::vector<float> db;
    ComputeForceEqCurve(s, columns, db);
    for (const float v : db)
        EXPECT_NEAR(v, 7.0f, 1e-3f);
}

TEST(EqResponse, ResonanceRunsFromHalfToAboutTwentySevenQ)
{
    // Damping is the reciprocal of Q, so a higher resonance must give a smaller damping.
    EXPECT_NEAR(1.0f / ResonanceToDamping(0.0f), 0.5f, 1e-5f);
    EXPECT_NEAR(1.0f / ResonanceToDamping(1.0f), 27.5f, 0.05f);
    EXPECT_LT(ResonanceToDamping(0.7f), ResonanceToDamping(0.3f));
}

TEST(EqResponse, ForceFilterStages)
{
    struct Case
    {
        const char* mWhat;
        FilterStage mLowPass;
        FilterStage mHighPass;
        float mFrequency;
        float mExpectedDb;
    };
    // Carries a valid cutoff but is switched off, so a stage that ignored its flag would show up
    // in the results.
    const FilterStage off { 1000.0f, 0.0f, false };
    // With no resonance Q is 0.5, and 20 * log10(0.5) = -6.02 dB at the cutoff; at full resonance
    // 20 * log10(27.5) = 28.79 dB. A decade above, the second-order slope has fallen by about 40
    // dB. Two stages add in decibels, hence -12.04 when both sit at their cutoff.
    const std::vector<Case> cases {
        { "both bypassed", off, off, 300.0f, 0.0f },
        { "low-pass at its cutoff, no resonance", { 1000.0f, 0.0f, true }, off, 1000.0f, -6.0206f },
        { "low-pass far below its cutoff", { 1000.0f, 0.0f, true }, off, 1.0f, 0.0f },
        { "low-pass a decade above", { 1000.0f, 1.0f, true }, off, 10000.0f, -39.9f },
        { "resonant low-pass at its cutoff", { 1000.0f, 1.0f, true }, off, 1000.0f, 28.79f },
        { "high-pass at its cutoff", off, { 200.0f, 0.0f, true }, 200.0f, -6.0206f },
        { "high-pass far above", off, { 200.0f, 0.0f, true }, 1.0e6f, 0.0f },
        { "both at one cutoff", { 500.0f, 0.0f, true }, { 500.0f, 0.0f, true }, 500.0f, -12.0412f },
    };
    for (const auto& c : cases)
    {
        std::vector<float> db;
        ComputeForceFilterCurve(c.mLowPass, c.mHighPass, std::vector<float> { c.mFrequency }, db);
        ASSERT_EQ(db.size(), 1u);
        EXPECT_NEAR(db[0], c.mExpectedDb, 0.05f) << c.mWhat;
    }
}

TEST(EqResponse, ActiveHighPassAtZeroHertzStaysFiniteUpToTheVertices)
{
    // A high-pass lets nothing through at 0 Hz, which as a logarithm would be minus infinity. The
    // curve has to stop at kEqCurveFloorDb instead, or the infinity would spread into the points
    // and the stroke vertices.
    const std::vector<float> columns { 0.0f, 0.0f, 50.0f, 400.0f, 3000.0f, 0.0f };
    std::vector<float> db;
    ComputeForceFilterCurve({ 20000.0f, 0.5f, false }, { 100.0f, 0.5f, true }, columns, db);
    for (const float v : db)
    {
        EXPECT_TRUE(std::isfinite(v));
        EXPECT_GE(v, kEqCurveFloorDb);
    }
    EXPECT_FLOAT_EQ(db[0], kEqCurveFloorDb);
    std::vector<juce::Point<float>> points;
    BuildCurvePoints(db, -30.0f, 20.0f, 200.0f, points);
    std::vector<float> vertices;
    OpenGLHelpers::BuildStrokeVertices(points, vertices, 4.0f);
    ASSERT_FALSE(vertices.empty());
    for (const float v : vertices)
        EXPECT_TRUE(std::isfinite(v));
}

TEST(EqResponse, ColumnFrequenciesAreTheBinEdgesThenZero)
{
    const std::vector<float> edges { 10.0f, 20.0f, 40.0f, 80.0f };
    // Three bins have four edges. Columns past the last edge get 0, a smaller column count cuts
    // the list short, and a negative one gives an empty list.
    EXPECT_EQ(ColumnFrequencies(edges, 3, 6), (std::vector<float> { 10.0f, 20.0f, 40.0f, 80.0f, 0.0f, 0.0f }));
    EXPECT_EQ(ColumnFrequencies(edges, 3, 2), (std::vector<float> { 10.0f, 20.0f }));
    EXPECT_EQ(ColumnFrequencies({}, 0, 3), (std::vector<float> { 0.0f, 0.0f, 0.0f }));
    EXPECT_TRUE(ColumnFrequencies(edges, 3, -1).empty());
}

TEST(EqResponse, CurvePointsSpanTheFilterRange)
{
    std::vector<juce::Point<float>> points;
    // The x is the column index and the y grows from the bottom of the range: -5 dB lies 25 of 50
    // dB up, which is 50 of 100 pixels.
    BuildCurvePoints(std::vector<float> { -30.0f, 20.0f, -5.0f }, -30.0f, 20.0f, 100.0f, points);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0], juce::Point<float>(0.0f, 0.0f));
    EXPECT_EQ(points[1], juce::Point<float>(1.0f, 100.0f));
    EXPECT_EQ(points[2], juce::Point<float>(2.0f, 50.0f));
    // A range of no height would divide by zero, so the value is expected at 0.
    BuildCurvePoints(std::vector<float> { 3.0f }, 5.0f, 5.0f, 100.0f, points);
    EXPECT_EQ(points[0], juce::Point<float>(0.0f, 0.0f));
}

TEST(EqResponse, HpLpOutlineIsATrapezoidOrATriangle)
{
    using P = juce::Point<float>;
    struct Case
    {
        const char* mWhat;
        P mH0, mH1;
        float mHp, mLp;
        std::vector<P> mExpected;
    };
    // The feet stand 10 outside the tops, so 20 gives 10 and 120 gives 130. When the high-pass
    // lies above the low-pass the sides cross before reaching the top: the lines from (50, 0) to
    // (60, 80) and from (50, 80) to (60, 0) meet at (55, 40), which becomes the tip.
    const std::vector<Case> cases {
        { "apart", { 20, 80 }, { 120, 80 }, 100.0f, 5000.0f, { { 10, 0 }, { 20, 80 }, { 120, 80 }, { 130, 0 } } },
        { "touching", { 60, 80 }, { 60, 80 }, 900.0f, 900.0f, { { 50, 0 }, { 60, 80 }, { 70, 0 } } },
        { "crossed", { 60, 80 }, { 50, 80 }, 3000.0f, 500.0f, { { 50, 0 }, { 55, 40 }, { 60, 0 } } },
    };
    for (const auto& c : cases)
    {
        const auto outline = BuildHpLpTrapezoid(c.mH0, c.mH1, 10.0f, c.mHp, c.mLp);
        // A different size ends the test here, before the loop indexes the expected points.
        ASSERT_EQ(outline.size(), c.mExpected.size()) << c.mWhat;
        for (std::size_t i = 0; i < outline.size(); ++i)
        {
            EXPECT_NEAR(outline[i].x, c.mExpected[i].x, 1e-3f) << c.mWhat << " " << i;
            EXPECT_NEAR(outline[i].y, c.mExpected[i].y, 1e-3f) << c.mWhat << " " << i;
        }
    }
}

} // namespace

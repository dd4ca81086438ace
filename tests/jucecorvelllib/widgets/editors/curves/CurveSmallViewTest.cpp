/*
 * Paints the small curve view into images and checks single pixels, next to direct checks of the
 * static functions that decode tracking values and remanence samples. The painting tests store the
 * role data in the model, create and load the view, and render it with PaintStage; later values
 * arrive through HostChange before the next painting. The data must be in place before loading,
 * which looks for the curve. At the default width a column is a position, so the x values in those
 * checks can be read as positions.
 */
#include "tests/jucecorvelllib/widgets/editors/curves/CurveTestSupport.h"

#include "jucecorvelllib/src/widgets/editors/curves/CurveSmallView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::CurveSmallView;

// The ids only tie an element to its data in the model; what a parameter does is decided by the
// title given to Role.
constexpr std::int32_t kCurve = 1;
constexpr std::int32_t kTracking = 2;
constexpr std::int32_t kRemanence = 3;
constexpr std::int32_t kQuantization = 4;
constexpr std::int32_t kActive = 5;

std::string Role(std::int32_t id, const char* title)
{
    return R"(<multiple_params param=")" + std::to_string(id) + R"(" title=")" + title + R"("/>)";
}

/** A view 128 pixels wide (one per position of a 128-float curve) and 65 high (the middle
    line is row 32), white. */
class CurveSmallViewTest : public CurveWidgetTest
{
protected:
    std::unique_ptr<CurveSmallView> Make(const std::string& roles, int width = 128, int height = 65)
    {
        auto view = CurveSmallView::Create(Xml(R"(<curve-small-view color="ffffffff">)" + roles + "</curve-small-view>"),
                                           "V", mShared);
        view->setBounds(0, 0, width, height);
        view->UpdateAfterChildrenLoading();
        return view;
    }
    /** Remanence of 4 samples per voice; voice 0 gets `voice0`. */
    void SetRemanence(const std::vector<float>& voice0)
    {
        // Four samples for each voice, one voice after the other. The other voices stay at 0,
        // which draws no trace, so what is lit comes from voice 0.
        std::vector<float> samples(CurveSmallView::kRemanenceVoices * 4, 0.0f);
        // voice0 may hold at most 4 samples; a fifth would land in the next voice.
        std::copy(voice0.begin(), voice0.end(), samples.begin());
        SetFloats(kRemanence, samples);
    }
    // Both ends are included. FirstLitRow gives a negative row for a column with nothing lit.
    static bool AnyLitIn(const juce::Image& image, int fromX, int toX)
    {
        for (int x = fromX; x <= toX; ++x)
            if (FirstLitRow(image, x) >= 0)
                return true;
        return false;
    }
};

TEST_F(CurveSmallViewTest, LoadingNeedsTheCurveRole)
{
    SetFloats(kCurve, std::vector<float>(128, 0.0f));
    AddValue(kTracking, 0.0f);
    struct Case
    {
        std::string mRoles;
        bool mLoads;
    };
    // Titles are compared with their case, so "curve" does not count as "Curve" and loading fails.
    const std::vector<Case> cases {
        {Role(kCurve, "Curve"), true},
        // A role outside the five is logged and left out.
        {Role(kCurve, "Curve") + Role(kTracking, "Other"), true},
        {Role(kTracking, "Tracking"), false},
        {Role(kCurve, "curve"), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mRoles);
        // Made without the helper Make, which would load the view outside the check for the
        // exception.
        auto view = CurveSmallView::Create(Xml("<curve-small-view>" + c.mRoles + "</curve-small-view>"), "V", mShared);
        view->setBounds(0, 0, 128, 64);
        if (c.mLoads)
            EXPECT_NO_THROW(view->UpdateAfterChildrenLoading());
        else
            EXPECT_EQ(ThrownText([&] { view->UpdateAfterChildrenLoading(); }),
                      "Not curve param id for curve-small-view V");
    }
}

TEST_F(CurveSmallViewTest, TrackingValuesGiveADirectionAndAPositionOnTheCurve)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        float mValue;
        std::int32_t mDirection;
        std::int32_t mPosition;
    };
    // Values around 100 mean forward, around -100 backward, and others no direction; the distance
    // from that centre is the offset. The position is 63.5 + offset x 63.5, rounded and held
    // within 0 to 127: 100 gives 63.5 and so 64, 99 gives 0, 101 gives 127. 60 already counts as
    // forward with offset -40, while 45 has no direction. NaN gives direction 0 and position 0.
    const Case cases[] = {
        {100.0f, 1, 64},   // forward at the middle
        {99.0f, 1, 0},     {101.0f, 1, 127}, {-100.0f, -1, 64}, {-101.0f, -1, 0},
        {0.0f, 0, 64},     {45.0f, 0, 127},
        // Offsets beyond the curve stand at its nearest end.
        {103.0f, 1, 127},  {60.0f, 1, 0},    {-250.0f, -1, 0},  {nan, 0, 0},
    };
    for (const Case& c : cases)
    {
        const CurveSmallView::TrackingState state = CurveSmallView::DecodeTracking(c.mValue, 63.5f, 128);
        EXPECT_EQ(state.mDirection, c.mDirection) << c.mValue;
        EXPECT_EQ(state.mPosition, c.mPosition) << c.mValue;
    }
}

TEST_F(CurveSmallViewTest, RemanenceSamplesOutsideTheCurveNameNoPosition)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        float mSample;
        std::optional<std::int32_t> mPosition;
    };
    // Fractions are cut towards zero, so 5.9 is position 5, and -0.5 still counts as 0, while -1
    // and 128 are outside. NaN has to be caught before the conversion, as turning it into an
    // integer is undefined.
    const Case cases[] = {
        {5.0f, 5},  {5.9f, 5},  {0.0f, 0},  {-0.5f, 0}, {127.5f, 127},
        {-1.0f, std::nullopt}, {128.0f, std::nullopt}, {1000.0f, std::nullopt}, {nan, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CurveSmallView::RemanencePosition(c.mSample, 128), c.mPosition) << c.mSample;
}

TEST_F(CurveSmallViewTest, ValuesAreDrawnFromTheTopEdgeToTheBottomEdgeAndHeldThere)
{
    struct Case
    {
        float mValue;
        int mRowFrom, mRowTo; // the first lit row of a middle column
    };
    // The row is about (1 - value) x 32: 0.5 gives 16, and the thickness of the line may light row
    // 15 as well. 3 and -3 end on rows 0 and 64 instead of leaving the image.
    const Case cases[] = {{0.0f, 31, 32}, {1.0f, 0, 0}, {3.0f, 0, 0}, {-1.0f, 64, 64}, {-3.0f, 64, 64}, {0.5f, 15, 16}};
    for (const Case& c : cases)
    {
        SetFloats(kCurve, std::vector<float>(128, c.mValue));
        const auto view = Make(Role(kCurve, "Curve"));
        const juce::Image image = PaintStage(*view);
        const int row = FirstLitRow(image, 64);
        EXPECT_GE(row, c.mRowFrom) << c.mValue;
        EXPECT_LE(row, c.mRowTo) << c.mValue;
    }
}

TEST_F(CurveSmallViewTest, TheFlatLineRunsFromTheLeftEdgeToOneStepShortOfTheRight)
{
    SetFloats(kCurve, std::vector<float>(128, 0.0f));
    // Twice the usual width, so position p is drawn at x = 2 p.
    const auto view = Make(Role(kCurve, "Curve"), 256);
    const juce::Image image = PaintStage(*view);
    // The line may fall on either of the two middle rows, so one lit row is enough.
    EXPECT_TRUE(IsLit(image, 1, 32) || IsLit(image, 1, 31));
    EXPECT_TRUE(IsLit(image, 252, 32) || IsLit(image, 252, 31));
    EXPECT_FALSE(AnyLitIn(image, 256 - 1, 256 - 1)) << "127 × 256 / 128 = 254 is the end";
    // Well above the line: the view draws no filled area there.
    EXPECT_FALSE(IsLit(image, 128, 10));
}

TEST_F(CurveSmallViewTest, QuantizationDrawsTheCurveAsAStaircase)
{
    std::vector<float> ramp(48);
    // Rises evenly from -1 to 1, so the eight treads must all differ in height.
    for (std::size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = -1.0f + 2.0f * static_cast<float>(i) / 47.0f;
    SetFloats(kCurve, ramp);
    // 0.4 x 7 = 2.8 rounds to index 3 of the eight texts.
    AddValue(kQuantization, 0.4f, {"0", "16", "12", "8", "6", "4", "3", "2"}); // index 3: 8 steps
    // 192 pixels for 48 positions make 4 pixels each; 8 steps make treads of 6 positions, or 24
    // pixels.
    const auto view = Make(Role(kCurve, "Curve") + Role(kQuantization, "Quantization"), 192, 101);
    const juce::Image image = PaintStage(*view);
    std::vector<int> treads;
    for (int tread = 0; tread < 8; ++tread)
    {
        // Column 6 of a tread is the middle of its position 1. Positions 0 and 5 are not compared,
        // as they lie next to the risers.
        const int first = FirstLitRow(image, tread * 24 + 6);
        for (int position = 1; position < 5; ++position)
            EXPECT_EQ(FirstLitRow(image, (tread * 6 + position) * 4 + 2), first) << "tread " << tread;
        treads.push_back(first);
    }
    // Rows count downwards, so a higher tread has a smaller row.
    for (std::size_t k = 1; k < treads.size(); ++k)
        EXPECT_LT(treads[k], treads[k - 1]) << "each tread is higher than the one before";
}

TEST_F(CurveSmallViewTest, TheTrailFadesBehindTheCursorOverAHundredRefreshes)
{
    SetFloats(kCurve, std::vector<float>(128, 0.0f));
    AddValue(kTracking, 0.0f);
    const auto view = Make(Role(kCurve, "Curve") + Role(kTracking, "Tracking"));
    EXPECT_TRUE(IsLit(PaintStage(*view), 64, 32)) << "no trail: the whole curve is opaque";
    // The cursor moves forward from the middle, where loading left it, to position 0: it wraps
    // through positions 64 to 127. Then it stands there.
    for (int refresh = 0; refresh < 50; ++refresh)
        mModel.HostChange(kTracking, 99.0f);
    EXPECT_TRUE(IsLit(PaintStage(*view), 120, 32)) << "passed 49 refreshes ago: still visible";
    // With the 50 before, this makes 101 refreshes. The first one laid the trail, so 100 have
    // passed since and it must be gone.
    for (int refresh = 0; refresh < 51; ++refresh)
        mModel.HostChange(kTracking, 99.0f);
    const juce::Image faded = PaintStage(*view);
    EXPECT_FALSE(IsLit(faded, 64, 32) || IsLit(faded, 64, 31));
    EXPECT_FALSE(IsLit(faded, 120, 32) || IsLit(faded, 120, 31));
    // 0 has no direction, which ends the tracking and shows the whole curve again.
    mModel.HostChange(kTracking, 0.0f);
    EXPECT_TRUE(IsLit(PaintStage(*view), 64, 32)) << "trail off again";
}

TEST_F(CurveSmallViewTest, AnUntrackedCursorShowsTheCurveOpaqueWhateverItsColoursAlpha)
{
    SetFloats(kCurve, std::vector<float>(128, 0.0f));
    AddValue(kTracking, 0.0f);
    // Returns the strongest red in column 64 over rows 28 to 36, so it does not matter how
    // smoothing spreads the line over the rows around 32.
    const auto brightest = [&](const char* colour, const std::string& roles) {
        auto view = CurveSmallView::Create(
            Xml(std::string(R"(<curve-small-view color=")") + colour + "\">" + roles + "</curve-small-view>"), "V",
            mShared);
        view->setBounds(0, 0, 128, 65);
        view->UpdateAfterChildrenLoading();
        const juce::Image image = PaintStage(*view);
        int level = 0;
        for (int y = 28; y < 37; ++y)
            level = std::max(level, static_cast<int>(image.getPixelAt(64, y).getRed()));
        return level;
    };
    const int opaque = brightest("ffffffff", Role(kCurve, "Curve"));
    // Makes sure that a line was drawn at all; on a dark image the comparisons below would mean
    // nothing.
    ASSERT_GT(opaque, 100);
    // Alpha 80 is 128 of 255, about half as bright; the limit of three quarters leaves room for
    // rounding and smoothing.
    EXPECT_LT(brightest("80ffffff", Role(kCurve, "Curve")), opaque * 3 / 4) << "without tracking: the colour as it is";
    // A gradient fill rounds one step apart from a plain colour.
    EXPECT_NEAR(brightest("80ffffff", Role(kCurve, "Curve") + Role(kTracking, "Tracking")), opaque, 2)
        << "tracking that stands still: opaque";
}

TEST_F(CurveSmallViewTest, RemanenceTracesFollowEachVoicesTravelAlongTheCurve)
{
    struct Case
    {
        const char* mName;
        std::vector<float> mVoice0;
        int mLitFrom, mLitTo; // -1: nothing lit
    };
    // The latest sample comes first. {100, 90, 90, 90} stands at 100 and came from 90, so the
    // columns between are lit. A latest sample of 0 or beyond the curve draws nothing, even with
    // valid older ones, and so does a -1 right behind the latest.
    const std::vector<Case> cases {
        {"travelled from 90 to 100", {100, 90, 90, 90}, 91, 99},
        {"latest sample 0: no voice", {0, 90, 80, 70}, -1, -1},
        // Positions beyond the curve draw nothing, not the bytes past its end.
        {"latest past the end", {130, 120, 110, 100}, -1, -1},
        {"no position in its history", {100, -1, 50, 40}, -1, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        SetFloats(kCurve, std::vector<float>(128, 0.0f));
        AddValue(kTracking, 0.0f);
        AddValue(kActive, 0.0f); // the curve itself is not drawn
        SetRemanence(c.mVoice0);
        const auto view = Make(Role(kCurve, "Curve") + Role(kTracking, "Tracking") + Role(kRemanence, "Remanence")
                               + Role(kActive, "Active"));
        const juce::Image image = PaintStage(*view);
        if (c.mLitFrom < 0)
        {
            EXPECT_FALSE(AnyLitIn(image, 0, 127));
            continue;
        }
        for (int x = c.mLitFrom; x <= c.mLitTo; ++x)
            EXPECT_GE(FirstLitRow(image, x), 30) << x;
        // The three columns of margin leave out the ends of the trace, where smoothing may light a
        // neighbour.
        EXPECT_FALSE(AnyLitIn(image, 0, c.mLitFrom - 3));
        EXPECT_FALSE(AnyLitIn(image, c.mLitTo + 3, 127));
    }
}

TEST_F(CurveSmallViewTest, ACurveOfAnotherSizeThanAtLoadIsNotDrawn)
{
    SetFloats(kCurve, std::vector<float>(128, 0.0f));
    const auto view = Make(Role(kCurve, "Curve"));
    ASSERT_TRUE(view->IsCurveParamDataValid());
    // The view was loaded with 128 floats and does not adapt to 100: it reports the data as
    // invalid and paints nothing.
    SetFloats(kCurve, std::vector<float>(100, 0.0f));
    mModel.HostChange(kCurve, 0.0f);
    EXPECT_FALSE(view->IsCurveParamDataValid());
    EXPECT_FALSE(AnyLitIn(PaintStage(*view), 0, 127));
    // Removes the data altogether, which must give the same answer as a wrong size.
    mModel.mExtras[kCurve].mData.reset();
    mModel.HostChange(kCurve, 0.0f);
    EXPECT_FALSE(view->IsCurveParamDataValid()) << "no data at all";
}

} // namespace

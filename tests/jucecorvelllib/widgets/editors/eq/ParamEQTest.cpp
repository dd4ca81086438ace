/*
 * Checks a five-band equaliser editor by what can be seen of it: the curve it builds, the place,
 * visibility and ring of its points, and the values and gestures it records in the model. The
 * fixture fills the model first, a test adjusts it with SetBand or by hand, and Make then builds
 * an editor on it. After that the mouse handlers are called directly, and outside changes come
 * through HostChange. The model outlives the editors, so a loop over cases has to undo what an
 * earlier case left behind wherever that would matter.
 */
#include "tests/jucecorvelllib/widgets/editors/EditorTestSupport.h"
#include "tests/jucecorvelllib/widgets/editors/eq/EqCurveTestSupport.h"

#include "jucecorvelllib/src/widgets/editors/eq/ParamEQ.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::DraggablePoint;
using Corvell::JuceCorvellLib::ParamEQ;

// Band b (0 to 4): frequency, gain, (Q,) on as parameters 1 to 18; 19 the selected band.
constexpr std::int32_t kFreq[] {1, 4, 8, 12, 16};
constexpr std::int32_t kGain[] {2, 5, 9, 13, 17};
// 0 means that the band has no Q, because bands 0 and 4 are shelves. Code that indexes this table
// has to rule out 0 before it uses the id, as SetBand does.
constexpr std::int32_t kQ[] {0, 6, 10, 14, 0};
constexpr std::int32_t kOn[] {3, 7, 11, 15, 18};
constexpr std::int32_t kSelected = 19;

/** 401 x 61 pixels: plot columns 0 .. 400, rows 1 .. 61, a level L dB at y = 31 - L; the axis
    runs from 12 Hz to 12 * 1666 Hz. */
class ParamEQTest : public EditorFixture
{
protected:
    // The bands start switched off, so a curve contains just what a test turns on. The order of
    // the loops matters: the first puts 0.5 into the switches too, and the second takes it out
    // again.
    ParamEQTest()
    {
        for (std::int32_t id = 1; id <= 19; ++id)
            mModel.mParameters[id].mValue = 0.5f;
        for (const std::int32_t id : kOn)
            mModel.mParameters[id].mValue = 0.0f;
        // With five items band b is stored as b / 4, so 0.5 selects band 2 and 0.75 band 3.
        mModel.mParameters[kSelected].mItems = {"0", "1", "2", "3", "4"};
        mModel.mParameters[kSelected].mValue = 0.0f;
    }

    // The attributes are added to a color and a draw-grid that are already given, and XML allows
    // an attribute once per element, so a caller cannot pass draw-grid here. Passing 18 for params
    // leaves out the selected-band parameter, the last of the list.
    std::unique_ptr<ParamEQ> Make(const std::string& attributes = "", int params = 19, int width = 401)
    {
        return Build<ParamEQ>("<param-eq color=\"FFFF0000\" draw-grid=\"0\" " + attributes + ">"
                                  + NumberedParams(1, params) + "</param-eq>",
                              width, 61);
    }

    // Writes the values straight into the model, not through HostChange, so the tests call it
    // before Make. The q is the normalised parameter value, not the Q of a filter, and it is
    // ignored for a shelf.
    void SetBand(std::size_t band, double frequency, double gainDb, float q = 0.0f)
    {
        mModel.mParameters[kFreq[band]].mValue = TaperValue(frequency);
        mModel.mParameters[kGain[band]].mValue = GainValue(gainDb);
        if (kQ[band] != 0)
            mModel.mParameters[kQ[band]].mValue = q;
        mModel.mParameters[kOn[band]].mValue = 1.0f;
    }

    static juce::Point<int> Centre(const DraggablePoint& point) { return point.getBounds().getCentre(); }
};

// The levels of the bands are added in dB, which is the same as multiplying their gains. The
// factor widen is about 0.95; it lowers the Q of a peak a little, and a lower Q is a broader peak.
TEST_F(ParamEQTest, TheCurveIsTheProductOfTheBandsOnTheFixedAxis)
{
    // One band as it is set and as it is expected: q goes into the parameter, qValue is the filter
    // Q that should come out. The table follows 2^(5q) * widen, so 0.2 gives 2, 0.4 gives 4 and
    // 0.6 gives 8 times widen. With inverted-q the value 1 - q counts, and 0.8 gives 2 again.
    struct Band
    {
        std::size_t band;
        double frequency;
        double gainDb;
        float q;
        Section section;
        double qValue;
    };
    struct Case
    {
        const char* name;
        const char* attributes;
        std::vector<Band> bands;
    };
    // Peaks are widened by 2^(1 - log10(1666) / 3) for the axis's span.
    const double widen = std::pow(2.0, 1.0 - std::log10(1666.0) / 3.0);
    const Case cases[] {
        {"the high shelf at +20 dB rises to the right", "", {{4, 4000.0, 20.0, 0.0f, Section::HighShelf, 0.0}}},
        {"a low shelf cut", "", {{0, 300.0, -12.0, 0.0f, Section::LowShelf, 0.0}}},
        {"a boosting peak", "", {{2, 1000.0, 10.0, 0.2f, Section::Peak, 2.0 * widen}}},
        {"a cutting peak with inverted Q", "inverted-q=\"1\"", {{1, 400.0, -8.0, 0.8f, Section::Peak, 2.0 * widen}}},
        {"five bands", "",
         {{0, 150.0, 5.0, 0.0f, Section::LowShelf, 0.0}, {1, 500.0, -6.0, 0.4f, Section::Peak, 4.0 * widen},
          {2, 1500.0, 3.0, 0.0f, Section::Peak, widen}, {3, 5000.0, -4.0, 0.6f, Section::Peak, 8.0 * widen},
          {4, 10000.0, 6.0, 0.0f, Section::HighShelf, 0.0}}},
    };
    for (const Case& c : cases)
    {
        // Without this the high shelf of the first case would still be on and lift the curves of
        // the later ones.
        for (const std::int32_t id : kOn)
            mModel.mParameters[id].mValue = 0.0f;
        for (const Band& b : c.bands)
            SetBand(b.band, b.frequency, b.gainDb, b.q);
        const auto eq = Make(c.attributes);
        const std::vector<juce::Point<float>> points = PathPoints(eq->GetCurvePath());
        ASSERT_EQ(points.size(), 400u) << c.name;
        // The expected height before smoothing. Columns are evenly spaced in log frequency: column
        // 200 is 12 * 1666^(1 / 2), about 490 Hz. The height is limited to the plot before the
        // mean is taken, not after it.
        const auto rawY = [&](int column) {
            const double f = 12.0 * std::pow(10.0, std::log10(1666.0) * column / 400.0);
            double level = 0.0;
            for (const Band& b : c.bands)
                level += SectionLevelDb(b.section, b.frequency, b.gainDb, b.qValue, f);
            return std::clamp(31.0 - level, 1.0, 61.0);
        };
        // Columns 1 .. 399; each drawn y is the mean of up to two neighbours on each side.
        for (const int column : {3, 50, 120, 200, 260, 330, 399})
        {
            // The window shrinks on both sides at once near an end, so it stays centred: column 3
            // averages columns 1 to 5, while column 399 has m = 0 and is compared with its own raw
            // height.
            const int m = std::min({column - 1, 399 - column, 2});
            double expected = 0.0;
            for (int j = column - m; j <= column + m; ++j)
                expected += rawY(j) / (2 * m + 1);
            EXPECT_NEAR(points[static_cast<std::size_t>(column)].y, expected, 0.01) << c.name << " at column " << column;
        }
    }
}

// The bands differ in frequency, from 100 to 2500 Hz, and in Q, so the flat line shows that
// neither of them bends the curve without gain.
TEST_F(ParamEQTest, WithEveryGainAtUnityTheCurveIsTheMiddleLine)
{
    for (std::size_t band = 0; band < 5; ++band)
        SetBand(band, 100.0 * static_cast<double>(band + 1) * static_cast<double>(band + 1), 0.0,
                0.2f * static_cast<float>(band));
    // An exact 0.5 replaces what SetBand computed for 0 dB, because EXPECT_FLOAT_EQ allows a
    // difference of just a few units in the last place.
    for (const std::int32_t id : kGain)
        mModel.mParameters[id].mValue = 0.5f;
    const auto eq = Make();
    for (const juce::Point<float>& point : PathPoints(eq->GetCurvePath()))
        EXPECT_FLOAT_EQ(point.y, 31.0f);
}

// The band keeps its 12 dB while the switch is off, so a curve that ignored the switch would bulge
// around 3000 Hz.
TEST_F(ParamEQTest, ABandThatIsOffHidesItsPointAndLeavesTheCurve)
{
    SetBand(3, 3000.0, 12.0, 0.5f);
    mModel.mParameters[kOn[3]].mValue = 0.0f;
    const auto eq = Make();
    EXPECT_FALSE(eq->GetPoint(3).isVisible());
    EXPECT_FALSE(eq->GetPoint(0).isVisible());
    for (const juce::Point<float>& point : PathPoints(eq->GetCurvePath()))
        EXPECT_NEAR(point.y, 31.0f, 1e-4);
    // 0.2 already counts as on, so the switch is not read with a threshold of one half. The point
    // has to appear in the open editor, without a new one being built.
    mModel.HostChange(kOn[3], 0.2f);
    EXPECT_TRUE(eq->GetPoint(3).isVisible());
}

// The position is cut to a whole pixel, not rounded: 20 Hz falls at 27.5 and the centre is
// expected at 27.
TEST_F(ParamEQTest, TheFrequencyEndsAreThePlotsEdges)
{
    struct Case
    {
        float value;
        int x;
    };
    // 0 is 20 Hz, a little right of the 12 Hz edge: floor(400 ln(20 / 12) / ln(1666)).
    const Case cases[] {{1.0f, 400}, {0.0f, 27}};
    for (const Case& c : cases)
    {
        mModel.mParameters[kFreq[2]].mValue = c.value;
        mModel.mParameters[kOn[2]].mValue = 1.0f;
        const auto eq = Make();
        EXPECT_EQ(Centre(eq->GetPoint(2)).x, c.x) << c.value;
    }
}

TEST_F(ParamEQTest, ADragOfAPointSetsFrequencyAndGainInOneGesture)
{
    SetBand(1, 1000.0, 0.0);
    const auto eq = Make();
    DraggablePoint& point = eq->GetPoint(1);
    const juce::Point<int> from = Centre(point);
    eq->PointMouseDown(&point, 1, from, Mouse(point, 5, 5));
    eq->PointDragged(&point, 1, {300, 16}, Mouse(point, 5, 5));
    eq->PointMouseUp(&point, 1, {300, 16}, Mouse(point, 5, 5));
    // Column 300 is 12 * 1666^(3 / 4) Hz; row 16 is a quarter of the way down.
    EXPECT_NEAR(Value(kFreq[1]), TaperValue(12.0 * std::pow(1666.0, 0.75)), 1e-3);
    // Row 16 is 15 dB above the middle row 31, and (15 + 30) / 60 = 0.75.
    EXPECT_NEAR(Value(kGain[1]), 0.75f, 1e-5);
    ExpectGesturesBalanced(mModel.mEvents);
    // The gesture covers the band's Q as well, not just the two values that this drag is seen to
    // change.
    for (const std::int32_t id : {kFreq[1], kGain[1], kQ[1]})
        EXPECT_NE(std::find(mModel.mEvents.begin(), mModel.mEvents.end(), "begin " + std::to_string(id)),
                  mModel.mEvents.end()) << id;
}

// From a Q of 0.3, 30 rows up add 0.5 and give 0.8, 15 rows down take off 0.25 and leave 0.05, and
// 60 rows up would give 1.3, which is held at 1. A negative expected value marks a shelf.
TEST_F(ParamEQTest, TheRightButtonSetsOnlyAPeaksQ)
{
    struct Case
    {
        std::size_t band;
        int dragUp;
        float expected;
    };
    // Half the plot height (30 rows) is 0.5 of the Q value; shelves have no Q.
    const Case cases[] {{2, 30, 0.8f}, {2, -15, 0.05f}, {2, 60, 1.0f}, {0, 30, -1.0f}, {4, 30, -1.0f}};
    for (const Case& c : cases)
    {
        mModel.mEvents.clear();
        SetBand(c.band, 1000.0, 0.0, 0.3f);
        const auto eq = Make();
        DraggablePoint& point = eq->GetPoint(c.band);
        const auto right = juce::ModifierKeys::rightButtonModifier;
        eq->PointMouseDown(&point, static_cast<int>(c.band), Centre(point), Mouse(point, 5, 5, right));
        // The point's own position is passed unchanged; the Q follows the vertical travel of the
        // mouse from its press at {5, 5}. Screen y grows downwards, hence the minus for an upward
        // drag.
        eq->PointDragged(&point, static_cast<int>(c.band), Centre(point),
                         Mouse(point, 5.0f, 5.0f - static_cast<float>(c.dragUp), right, {5.0f, 5.0f}));
        eq->PointMouseUp(&point, static_cast<int>(c.band), Centre(point), Mouse(point, 5, 5, right));
        // Just the entries that begin with perform are refused for a shelf, so other entries in
        // the list do not fail the test.
        if (c.expected < 0.0f)
        {
            for (const std::string& write : Writes())
                EXPECT_EQ(write.rfind("perform ", 0), std::string::npos) << c.band << ": " << write;
        }
        else
            EXPECT_NEAR(Value(kQ[c.band]), c.expected, 1e-5) << c.band << " " << c.dragUp;
        EXPECT_NEAR(Value(kGain[c.band]), 0.5f, 1e-6);
        // The next case may use another band, and this leaves it with a single band switched on.
        mModel.mParameters[kOn[c.band]].mValue = 0.0f;
    }
}

TEST_F(ParamEQTest, ADoubleClickResetsTheGainUnlessTheRightButtonIsDown)
{
    SetBand(3, 2000.0, 9.0);
    const auto eq = Make();
    DraggablePoint& point = eq->GetPoint(3);
    eq->PointDoubleClicked(&point, 3, Mouse(point, 5, 5, juce::ModifierKeys::rightButtonModifier));
    EXPECT_NEAR(Value(kGain[3]), GainValue(9.0), 1e-6);
    eq->PointDoubleClicked(&point, 3, Mouse(point, 5, 5));
    EXPECT_FLOAT_EQ(Value(kGain[3]), 0.5f);
    ExpectGesturesBalanced(mModel.mEvents);
    // The event list has not been cleared, so finding this entry at the front shows that neither
    // the creation nor the double click with the right button recorded anything.
    EXPECT_EQ(mModel.mEvents.front(), "begin " + std::to_string(kGain[3]));
}

// In the second pass the model still holds the selection written by the first, but parameter 19 is
// not attached to the editor, so no ring may come from it.
TEST_F(ParamEQTest, ThePressedBandIsSelectedOnlyWithASelectedBandParameter)
{
    for (const int params : {19, 18})
    {
        SetBand(2, 1000.0, 0.0);
        const auto eq = Make("", params);
        DraggablePoint& point = eq->GetPoint(2);
        eq->PointMouseDown(&point, 2, Centre(point), Mouse(point, 5, 5));
        eq->PointMouseUp(&point, 2, Centre(point), Mouse(point, 5, 5));
        EXPECT_EQ(point.mCircled, params == 19) << params;
        if (params == 19)
        {
            EXPECT_FLOAT_EQ(Value(kSelected), 0.5f);
        }
        for (std::size_t band = 0; band < 5; ++band)
            if (band != 2)
            {
                EXPECT_FALSE(eq->GetPoint(band).mCircled) << band;
            }
    }
}

// The bands are all off here, so the ring is kept up to date on a hidden point too. Clearing the
// events after Make leaves just the editor's answer to the host.
TEST_F(ParamEQTest, AnOutsideSelectionRingsItsPointAndIsWrittenBack)
{
    const auto eq = Make();
    mModel.mEvents.clear();
    mModel.HostChange(kSelected, 0.5f);
    EXPECT_TRUE(eq->GetPoint(2).mCircled);
    EXPECT_FALSE(eq->GetPoint(0).mCircled);
    EXPECT_EQ(Writes(), std::vector<std::string> {"quiet 19 0.500000"});
}

// The ringed band is the value times 4, so 0.75 gives band 3. Opening an editor must not write the
// selection, whereas a later change from the host is answered with a write.
TEST_F(ParamEQTest, AnEditorOpenedOnASelectionRingsItWithoutWritingIt)
{
    struct Case
    {
        float selected;
        int params;
        int ringed; // -1: none
    };
    const Case cases[] {{0.75f, 19, 3}, {0.0f, 19, 0}, {1.0f, 19, 4}, {0.75f, 18, -1}};
    for (const Case& c : cases)
    {
        mModel.mEvents.clear();
        mModel.mParameters[kSelected].mValue = c.selected;
        const auto eq = Make("", c.params);
        for (std::size_t band = 0; band < 5; ++band)
            EXPECT_EQ(eq->GetPoint(band).mCircled, static_cast<int>(band) == c.ringed) << c.selected << " " << band;
        EXPECT_TRUE(Writes().empty()) << c.selected;
    }
}

// With four lines the step is floor(30 / 4) = 7, which lights rows 24, 17 and 10; row 20 is three
// rows from the nearest line, out of reach of the one-pixel search below. With two lines the step
// is 15 and the line is at row 16. The probes keep away from row 31, where the flat curve runs.
TEST_F(ParamEQTest, TheGridDrawsItsLinesByTheAttributes)
{
    struct Case
    {
        const char* attributes;
        juce::Point<int> probe;
        bool line;
    };
    // Gain lines every floor(30 / M) dB, at y = 31 - step * i; one frequency line per interval.
    const Case cases[] {
        {"draw-grid=\"1\" dB-lines=\"4\"", {2, 24}, true},
        {"draw-grid=\"1\" dB-lines=\"4\"", {2, 17}, true},
        {"draw-grid=\"1\" dB-lines=\"4\"", {2, 10}, true},
        {"draw-grid=\"1\" dB-lines=\"4\"", {2, 20}, false},
        {"draw-grid=\"1\" dB-lines=\"2\"", {2, 16}, true},
        {"draw-grid=\"1\" dB-lines=\"2\"", {2, 24}, false},
        {"draw-grid=\"1\" freq-lines=\"2\"", {200, 3}, true},
        {"draw-grid=\"1\" freq-lines=\"1\"", {200, 3}, false},
        {"draw-grid=\"0\" dB-lines=\"4\"", {2, 24}, false},
    };
    for (const Case& c : cases)
    {
        // Built without Make, whose fixed draw-grid would clash with the one given by the case.
        const auto eq = Build<ParamEQ>("<param-eq color=\"FFFF0000\" " + std::string(c.attributes) + ">"
                                           + NumberedParams(1, 19) + "</param-eq>",
                                       401, 61);
        const juce::Image image = eq->createComponentSnapshot(eq->getLocalBounds(), false, 1.0f);
        // A line drawn on a pixel boundary lights the pixels on both sides of it.
        bool drawn = false;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                drawn = drawn || image.getPixelAt(c.probe.x + dx, c.probe.y + dy).getAlpha() > 0;
        EXPECT_EQ(drawn, c.line) << c.attributes << " " << c.probe.toString();
    }
}

// The count 4294967306 is 2^32 + 10: wrapped to 32 bits it would read as 10 and slip under the
// limit of 8192.
TEST_F(ParamEQTest, CreationRefusesNoGridIntervalsShortListsAndUnknownImages)
{
    // Calls Create itself so that the type of the exception is checked along with its text. The
    // fixture keeps the parsed document, because Create works on a reference to its root.
    mDocuments.push_back(ParseXml("<param-eq freq-lines=\"0\">" + NumberedParams(1, 19) + "</param-eq>"));
    try
    {
        ParamEQ::Create(*mDocuments.back()->mRoot, "EQ", mShared);
        FAIL() << "no grid interval accepted";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "mNumGridLines must be greater than 0. ParamEQEditor");
    }
    // The message counts from 0: ids 1 to 17 fill places 0 to 16, so the first one missing is
    // place 17, the switch of band 4.
    EXPECT_EQ(CreationError<ParamEQ>("<param-eq>" + NumberedParams(1, 17) + "</param-eq>"),
              "ParamEQ::Create : unable to find parameter attached to 17");
    EXPECT_EQ(CreationError<ParamEQ>("<param-eq pin-image=\"none.png\">" + NumberedParams(1, 19) + "</param-eq>"),
              "Can't find image none.png for param-eq ");
    // Each paint draws every grid line; a count past the int range is read saturated, not wrapped
    // round to a small one.
    for (const char* name : {"freq-lines", "dB-lines"})
        for (const char* count : {"100000000", "4294967306"})
            EXPECT_EQ(CreationError<ParamEQ>("<param-eq " + std::string(name) + "=\"" + count + "\">"
                                             + NumberedParams(1, 19) + "</param-eq>"),
                      "param-eq: " + std::string(name) + " must be at most 8192");
}

} // namespace

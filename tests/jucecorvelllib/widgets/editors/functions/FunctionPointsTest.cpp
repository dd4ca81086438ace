/*
 * Checks a list of function points against worked numbers: its mapping to pixels, its curve
 * evaluation, its editing operations and the vertices it yields for drawing. The tests share a
 * fixture whose usable area runs from pixel 10 to 190 across and 10 to 90 down, so one unit of x
 * is 180 px and one unit of y is 80 px. A test usually fills `mFunction`, applies an operation,
 * then compares the positions as text, the tensions as a list and the handle centres in pixels.
 * The function starts out periodic with 16 grid columns, and tests that need something else set it
 * themselves. Tables that rebuild the list call Clear at the start of each row, because the
 * function carries over from row to row.
 */
#include "tests/jucecorvelllib/widgets/editors/functions/FunctionTestSupport.h"

#include <cmath>
#include <limits>
#include <vector>

namespace
{

using namespace KeystrandTest;

// Comparisons with NaN are false, so it can slip through a plain range check; the limiting tests
// feed it in to pin down the value that replaces it.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The mapping is 10 + 180 x across and 10 + 80 (1 - y) down: (0.1, 0.9) gives 28 and 18.
TEST_F(FunctionFixture, PositionsMapBetweenTheUnitSquareAndTheUsableArea)
{
    struct Case
    {
        float x, y;
        float screenX, screenY;
        juce::Point<int> handle;
    };
    // y grows upwards; the handle sits on the nearest pixel, the element keeps the exact value.
    const Case cases[] = {
        { 0.0f, 0.0f, 10.0f, 90.0f, { 10, 90 } },
        { 1.0f, 1.0f, 190.0f, 10.0f, { 190, 10 } },
        { 0.5f, 0.25f, 100.0f, 70.0f, { 100, 70 } },
        { 0.1f, 0.9f, 28.0f, 18.0f, { 28, 18 } },
        { 0.0125f, 0.5f, 12.25f, 50.0f, { 12, 50 } },
    };
    auto [point, segment] = Add(0.5f, 0.5f);
    FunctionPoint& element = mFunction.front();
    for (const Case& c : cases)
    {
        element.SetPosition(c.x, c.y);
        EXPECT_FLOAT_EQ(element.mScreenX, c.screenX) << c.x;
        EXPECT_FLOAT_EQ(element.mScreenY, c.screenY) << c.y;
        EXPECT_EQ(point->getBounds().getCentre(), c.handle) << c.x << "," << c.y;

        // The way back starts from the exact position, not the handle's pixel. For x = 0.0125 that
        // is 12.25; starting from the handle at 12 would give 0.0111 and miss the 1e-6 tolerance.
        element.SetScreenPosition(c.screenX, c.screenY);
        EXPECT_NEAR(element.mX, c.x, 1e-6f);
        EXPECT_NEAR(element.mY, c.y, 1e-6f);
    }
}

// Each axis is limited on its own, so a NaN on one leaves the other's result intact. Because y is
// flipped, a screen y below the area gives 0 and one above it gives 1; NaN gives 0 on either axis,
// which for y means the bottom.
TEST_F(FunctionFixture, AScreenPositionOutsideTheAreaOrNotANumberGivesALimitedPosition)
{
    struct Case
    {
        float sx, sy;
        float x, y;
    };
    const Case cases[] = {
        { -50.0f, 200.0f, 0.0f, 0.0f },
        { 400.0f, -5.0f, 1.0f, 1.0f },
        { kNaN, 50.0f, 0.0f, 0.5f },
        { 100.0f, kNaN, 0.5f, 0.0f },
    };
    Add(0.5f, 0.5f);
    FunctionPoint& element = mFunction.front();
    for (const Case& c : cases)
    {
        element.SetScreenPosition(c.sx, c.sy);
        EXPECT_FLOAT_EQ(element.mX, c.x) << c.sx << "," << c.sy;
        EXPECT_FLOAT_EQ(element.mY, c.y) << c.sx << "," << c.sy;
    }
}

TEST_F(FunctionFixture, InitSetsTheSnappingDistancesFromTheUsableArea)
{
    EXPECT_FLOAT_EQ(mFunction.mSnapDistanceX, 180.0f / 64.0f);
    EXPECT_FLOAT_EQ(mFunction.mSnapDistanceY, 80.0f / 24.0f);
}

// Evaluate takes the two ends, the x to look up and the tension, in whatever unit the caller uses:
// the rows work in small plain numbers, while the handle test further down passes pixels.
TEST_F(FunctionFixture, SegmentsEvaluateExponentiallyOrAsRaisedCosines)
{
    struct Case
    {
        const char* what;
        bool cosine;
        float x0, y0, x1, y1, x, tension;
        float expected;
        float tolerance;
    };
    // The rows with coincident ends have zero width, where a relative position would be 0 / 0, so
    // the start level is demanded exactly. Positive tension holds the curve near the start level
    // and negative tension pulls it early to the end level. The untensioned cosine a quarter in
    // gives about 0.146, against 0.25 on a straight line.
    const Case cases[] = {
        { "coincident ends give the start level", false, 5.0f, 2.0f, 5.0f, 8.0f, 5.0f, 300.0f, 2.0f, 0.0f },
        { "coincident ends, cosine", true, 5.0f, 2.0f, 5.0f, 8.0f, 5.0f, 0.0f, 2.0f, 0.0f },
        { "tension 0 is a straight line", false, 0.0f, 0.0f, 10.0f, 1.0f, 2.5f, 0.0f, 0.25f, 1e-6f },
        { "full tension is a step at the start level", false, 0.0f, 0.0f, 10.0f, 1.0f, 5.0f, 1000.0f, 0.0f, 0.0f },
        { "negative full tension steps to the end level", false, 0.0f, 0.0f, 10.0f, 1.0f, 5.0f, -1000.0f, 1.0f, 0.0f },
        { "cosine, tension 0: 0.5 at the middle", true, 0.0f, 0.0f, 1.0f, 1.0f, 0.5f, 0.0f, 0.5f, 1e-6f },
        { "cosine, tension 0, a quarter in", true, 0.0f, 0.0f, 1.0f, 1.0f, 0.25f,
          0.0f, (1.0f - std::cos(juce::MathConstants<float>::pi * 0.25f)) / 2.0f, 1e-5f },
        // At T = M the position is raised to the power M + 1: almost nothing has moved yet.
        { "cosine, full tension stays at the start", true, 0.0f, 0.0f, 1.0f, 1.0f, 0.5f, 1000.0f, 0.0f, 1e-5f },
        { "cosine, full negative tension is at the end", true, 0.0f, 0.0f, 1.0f, 1.0f, 0.5f, -1000.0f, 1.0f, 1e-5f },
        { "cosine ends are the levels", true, 0.0f, 3.0f, 1.0f, 7.0f, 1.0f, 400.0f, 7.0f, 1e-5f },
    };
    for (const Case& c : cases)
    {
        mFunction.mCosineMode = c.cosine;
        EXPECT_NEAR(mFunction.Evaluate(c.x0, c.y0, c.x1, c.y1, c.x, c.tension), c.expected, c.tolerance) << c.what;
    }
    // Halfway power: p = (e^0.75 - 1) M K + 1 for T = M / 2.
    mFunction.mCosineMode = true;
    // The exponent comes to about 322, so even nine tenths of the way along the segment the level
    // has hardly left its start.
    const double p = std::expm1(0.75) * 1000.0 * 0.28721693 + 1.0;
    const double g = (1.0 - std::cos(juce::MathConstants<double>::pi * std::pow(0.9, p))) / 2.0;
    EXPECT_NEAR(mFunction.Evaluate(0.0f, 0.0f, 1.0f, 1.0f, 0.9f, 500.0f), g, 1e-5);
}

// The two axes snap independently: a point can land on a row while its x stays as it was.
TEST_F(FunctionFixture, SnappingPullsOntoGridLinesWithinTheDistance)
{
    // 16 columns of 11.25 px; one row: lines at 10 and 90; distances 2.8125 and 3.33.
    struct Case
    {
        const char* what;
        bool snap;
        bool bypass;
        float sx, sy;
        float x, y;
    };
    // The fourth column line is at 10 + 3 * 11.25 = 43.75. From 44.75 the distance is 1 and x
    // snaps; from 46.6 it is 2.85, just over 2.8125, and x stays. Likewise 87 is 3 px from the
    // bottom line, inside 3.33, and goes to 90.
    const Case cases[] = {
        { "snapping off", false, false, 44.75f, 12.0f, 44.75f, 12.0f },
        { "bypassed", true, true, 44.75f, 12.0f, 44.75f, 12.0f },
        { "1 px from a column", true, false, 44.75f, 50.0f, 43.75f, 50.0f },
        { "1 px the other side", true, false, 42.75f, 50.0f, 43.75f, 50.0f },
        { "farther than 1/64 of the width keeps x", true, false, 46.6f, 50.0f, 46.6f, 50.0f },
        { "near the top line", true, false, 46.6f, 12.0f, 46.6f, 10.0f },
        { "near the bottom line", true, false, 190.0f, 87.0f, 190.0f, 90.0f },
        { "far from both rows", true, false, 100.0f, 30.0f, 100.0f, 30.0f },
    };
    for (const Case& c : cases)
    {
        mFunction.mSnap = c.snap;
        const juce::Point<float> at = mFunction.Snap(c.sx, c.sy, c.bypass);
        EXPECT_FLOAT_EQ(at.x, c.x) << c.what;
        EXPECT_FLOAT_EQ(at.y, c.y) << c.what;
    }
    // Snapping is still on from the last row; with zero columns there is no column width to round
    // to, so x must come back unchanged.
    mFunction.mGridX = 0;
    EXPECT_FLOAT_EQ(mFunction.Snap(44.75f, 50.0f, false).x, 44.75f) << "no columns";
}

// The list stays sorted by x, and points with equal x keep a meaningful order: they form a
// vertical jump whose direction is given by which one comes first.
TEST_F(FunctionFixture, AScreenInsertionGoesAfterPointsAtTheSameXAndIsClampedAndSnapped)
{
    auto first = mFunction.InsertAtScreen(100.0f, 50.0f, &mOwner, &mOwner, false);
    auto second = mFunction.InsertAtScreen(100.0f, 20.0f, &mOwner, &mOwner, false);
    ASSERT_EQ(mFunction.size(), 2u);
    EXPECT_EQ(mFunction[0].mPoint.get(), first.point);
    EXPECT_EQ(mFunction[1].mPoint.get(), second.point) << "a vertical jump: the new point goes after";
    // The last inserted element is compared by address, so this checks which list element it
    // refers to, not merely equal values.
    EXPECT_EQ(mFunction.mLastInserted, &mFunction[1]);
    EXPECT_EQ(second.point->getName(), "Point");
    EXPECT_EQ(second.segment->getName(), "Segment");
    EXPECT_EQ(second.point->getWidth(), 40);
    EXPECT_EQ(second.segment->getWidth(), 30);
    EXPECT_FLOAT_EQ(mFunction[1].mCurve, 0.5f);
    EXPECT_FLOAT_EQ(mFunction[1].GetTension(), 0.0f);

    // Both coordinates lie outside the area and are limited to (0, 0), so the new point goes to
    // the front although it was inserted last.
    mFunction.InsertAtScreen(-40.0f, 300.0f, &mOwner, &mOwner, false);
    EXPECT_EQ(Positions(), "0.000,0.000 0.500,0.500 0.500,0.875");
    mFunction.mSnap = true;
    mFunction.InsertAtScreen(44.75f, 50.0f, &mOwner, &mOwner, false);
    EXPECT_FLOAT_EQ(mFunction[1].mScreenX, 43.75f);
    // The list now holds pixels 10, 43.75, 100 and 100, so the point at 150.5 goes to index 4.
    mFunction.InsertAtScreen(150.5f, 50.0f, &mOwner, &mOwner, true);
    EXPECT_FLOAT_EQ(mFunction[4].mScreenX, 150.5f) << "snapping bypassed";
    ExpectConsistent();

    // The scale is applied to the size of a newly made handle: 40 * 1.5 = 60.
    mFunction.mScale = 1.5f;
    EXPECT_EQ(mFunction.InsertAtScreen(20.0f, 20.0f, &mOwner, &mOwner, false).point->getWidth(), 60);
}

// The final argument picks the side among points of equal x: true puts the new point before them,
// false after them.
TEST_F(FunctionFixture, ANormalisedInsertionGoesBeforeOrAfterEqualXAndCarriesItsTension)
{
    Add(0.0f, 0.0f);
    Add(0.5f, 0.2f);
    Add(1.0f, 1.0f);
    // With the level 0.2 already at x 0.5, 0.7 goes in front of it and 0.9 behind it. The third
    // call is limited to (1, 0) and lands after the existing point at 1.
    mFunction.InsertAt(0.5f, 0.7f, &mOwner, &mOwner, 400.0f, true);
    mFunction.InsertAt(0.5f, 0.9f, &mOwner, &mOwner, -200.0f, false);
    mFunction.InsertAt(1.5f, -3.0f, &mOwner, &mOwner, 0.0f, false);
    EXPECT_EQ(Positions(), "0.000,0.000 0.500,0.700 0.500,0.200 0.500,0.900 1.000,1.000 1.000,0.000");
    // Tension and curve are two forms of one value, curve = 0.5 + tension / (2 * maximum). With a
    // maximum of 1000, 400 gives 0.7 and -200 gives 0.4; both must agree after an insertion.
    EXPECT_FLOAT_EQ(mFunction[1].GetTension(), 400.0f);
    EXPECT_FLOAT_EQ(mFunction[1].mCurve, 0.7f);
    EXPECT_FLOAT_EQ(mFunction[3].GetTension(), -200.0f);
    EXPECT_FLOAT_EQ(mFunction[3].mCurve, 0.4f);
    ExpectConsistent();

    mFunction.mMaxTension = 600.0f;
    mFunction.InsertAt(0.2f, 0.2f, &mOwner, &mOwner, 900.0f, false);
    EXPECT_FLOAT_EQ(mFunction[1].GetTension(), 600.0f) << "the handle keeps a clamped tension";
}

TEST_F(FunctionFixture, AnInsertionBeforeTheFirstPointMovesTheWrappingSegmentsHandle)
{
    Add(0.5f, 0.5f);
    Add(0.75f, 0.5f);
    // Before this call the wrapping segment ran from 145 to 100 + 180 = 280, with its middle at
    // 212.5. A new first point changes where it ends, so an insertion at the front must also
    // refresh the handle of the last element.
    mFunction.InsertAt(0.1f, 0.5f, &mOwner, &mOwner, 0.0f, false);
    // The last segment runs from 145 to the new first point one period on (28 + 180): its
    // handle is at the middle, 176.5, on the nearest pixel.
    EXPECT_EQ(mFunction[2].mSegment->getBounds().getCentre(), juce::Point<int>(177, 50));
}

// A one-shot function needs its two end points, so removing them is refused; a periodic one may
// lose either. An index outside the list changes nothing.
TEST_F(FunctionFixture, RemovingAPointRelinksItsNeighbours)
{
    struct Case
    {
        const char* what;
        bool periodic;
        int index;
        const char* remaining;
    };
    const Case cases[] = {
        { "one-shot keeps its first point", false, 0, "0.000,0.000 0.250,0.500 0.750,0.250 1.000,1.000" },
        { "one-shot keeps its last point", false, 3, "0.000,0.000 0.250,0.500 0.750,0.250 1.000,1.000" },
        { "out of range", true, 4, "0.000,0.000 0.250,0.500 0.750,0.250 1.000,1.000" },
        { "negative", true, -1, "0.000,0.000 0.250,0.500 0.750,0.250 1.000,1.000" },
        { "inner point", false, 1, "0.000,0.000 0.750,0.250 1.000,1.000" },
        { "periodic first", true, 0, "0.250,0.500 0.750,0.250 1.000,1.000" },
        { "periodic last", true, 3, "0.000,0.000 0.250,0.500 0.750,0.250" },
    };
    for (const Case& c : cases)
    {
        mFunction.Clear();
        mFunction.mEdgeContinuity = c.periodic;
        Add(0.0f, 0.0f);
        Add(0.25f, 0.5f);
        Add(0.75f, 0.25f);
        Add(1.0f, 1.0f);
        mFunction.Remove(c.index);
        EXPECT_EQ(Positions(), c.remaining) << c.what;
        ExpectConsistent();
    }
    // The loop ends only because a periodic function gives up its first point each time; in
    // one-shot mode index 0 would be kept and the list would never become empty. The call after
    // the loop covers removal from an empty list.
    mFunction.mEdgeContinuity = true;
    while (!mFunction.empty())
        mFunction.Remove(0);
    mFunction.Remove(0);
}

// A moved point is limited to the x range between its neighbours, so the order of the list never
// changes during a drag. Sharing a neighbour's x is allowed and makes a vertical jump. One-shot
// end points are pinned in x and follow in height alone, while periodic ones move between their
// neighbour and the edge without wrapping.
TEST_F(FunctionFixture, AMovedPointStaysBetweenItsNeighbours)
{
    struct Case
    {
        const char* what;
        bool periodic;
        int index;
        float sx, sy;
        float x, y;
    };
    // Points at pixels 10, 55, 145 and 190.
    const Case cases[] = {
        { "free move inside", false, 1, 100.0f, 30.0f, 100.0f, 30.0f },
        { "not past the next point", false, 1, 170.0f, 30.0f, 145.0f, 30.0f },
        { "not before the previous point", false, 2, 0.0f, 30.0f, 55.0f, 30.0f },
        { "the height is limited", false, 1, 60.0f, 200.0f, 60.0f, 90.0f },
        { "one-shot first stays at the left edge", false, 0, 40.0f, 30.0f, 10.0f, 30.0f },
        { "one-shot last stays at the right edge", false, 3, 150.0f, 30.0f, 190.0f, 30.0f },
        { "periodic first moves up to its neighbour", true, 0, 80.0f, 30.0f, 55.0f, 30.0f },
        { "periodic first not before the margin", true, 0, -20.0f, 30.0f, 10.0f, 30.0f },
        { "periodic last moves down to its neighbour", true, 3, 20.0f, 30.0f, 145.0f, 30.0f },
        { "periodic last not past the right edge", true, 3, 250.0f, 30.0f, 190.0f, 30.0f },
    };
    for (const Case& c : cases)
    {
        mFunction.Clear();
        mFunction.mEdgeContinuity = c.periodic;
        Add(0.0f, 0.0f);
        Add(0.25f, 0.5f);
        Add(0.75f, 0.25f);
        Add(1.0f, 1.0f);
        // Snapping is bypassed here, so the expected pixels come from the neighbour and edge
        // limits alone.
        mFunction.MovePoint(mFunction[static_cast<size_t>(c.index)].mPoint.get(), c.sx, c.sy, true);
        const FunctionPoint& moved = mFunction[static_cast<size_t>(c.index)];
        EXPECT_FLOAT_EQ(moved.mScreenX, c.x) << c.what;
        EXPECT_FLOAT_EQ(moved.mScreenY, c.y) << c.what;
        EXPECT_EQ(moved.mPoint->getBounds().getCentre(),
                  juce::Point<int>(static_cast<int>(c.x), static_cast<int>(c.y))) << c.what;
    }
    // A handle that is not in the list moves nothing.
    DraggablePoint stranger("stranger", &mOwner, 1, {});
    // The point to move is found by its handle. Element 1 is still at 55 because the last row
    // moved element 3.
    mFunction.MovePoint(&stranger, 100.0f, 20.0f, true);
    EXPECT_FLOAT_EQ(mFunction[1].mScreenX, 55.0f);
}

TEST_F(FunctionFixture, AMoveSnapsUnlessBypassedAndMovesBothNeighbouringSegmentHandles)
{
    Add(0.0f, 0.0f);
    Add(0.5f, 0.5f);
    Add(1.0f, 0.0f);
    mFunction.mSnap = true;
    // The grid has a column at 10 + 8 * 11.25 = 100 and a row at 10, each 1 px from the requested
    // position, so both axes snap.
    mFunction.MovePoint(mFunction[1].mPoint.get(), 101.0f, 10.0f + 1.0f, false);
    EXPECT_FLOAT_EQ(mFunction[1].mScreenX, 100.0f);
    EXPECT_FLOAT_EQ(mFunction[1].mScreenY, 10.0f);
    // Both straight segments have their handles halfway: (55, 50) and (145, 50).
    EXPECT_EQ(mFunction[0].mSegment->getBounds().getCentre(), juce::Point<int>(55, 50));
    EXPECT_EQ(mFunction[1].mSegment->getBounds().getCentre(), juce::Point<int>(145, 50));
    // The same target with the bypass set: x stays at 101 although snapping is still switched on.
    mFunction.MovePoint(mFunction[1].mPoint.get(), 101.0f, 11.0f, true);
    EXPECT_FLOAT_EQ(mFunction[1].mScreenX, 101.0f);
}

// A handle lies at the middle of its segment's width, at the height the curve has there. When the
// middle of the wrapping segment passes the right edge, one period of 180 px is taken off, but the
// height is still evaluated at the unwrapped x.
TEST_F(FunctionFixture, TensionHandlesSitOnTheCurveAndWrapIntoTheUsableWidth)
{
    Add(0.5f, 0.5f);
    Add(0.9f, 1.0f, 500.0f);
    // Segment 0: 100..172, straight: handle at (136, 30).
    EXPECT_EQ(mFunction[0].mSegment->getBounds().getCentre(), juce::Point<int>(136, 30));
    // Segment 1 wraps: 172 to 100 + 180; its middle 226 is drawn at 46, on the bent curve.
    const float y = mFunction.Evaluate(172.0f, 10.0f, 280.0f, 50.0f, 226.0f, 500.0f);
    EXPECT_EQ(mFunction[1].mSegment->getBounds().getCentre(),
              juce::Point<int>(46, static_cast<int>(std::lround(y))));
    EXPECT_NE(static_cast<int>(std::lround(y)), 30) << "a bent segment's handle leaves the straight line";
    EXPECT_EQ(mFunction[1].mSegment->getWidth(), 30);

    // Both ends at the left margin: the handle is at the margin.
    mFunction.Clear();
    Add(0.0f, 0.0f);
    Add(0.0f, 1.0f);
    EXPECT_EQ(mFunction[0].mSegment->getBounds().getCentre().x, 10);
    // Neither index belongs to this list of two points; the calls must simply return.
    mFunction.UpdateSegment(5);
    mFunction.UpdateSegment(-1);
}

// The last segment joins the last point to the first one a period later, so its handle makes sense
// only for a periodic function with at least two points.
TEST_F(FunctionFixture, OnlyAPeriodicFunctionShowsItsLastTensionHandles)
{
    struct Case
    {
        bool periodic;
        int count;
        bool lastShown;
        bool secondToLastShown;
    };
    const Case cases[] = {
        { true, 1, false, false },
        { true, 2, true, true },
        { true, 3, true, true },
        { false, 2, false, true },
        { false, 3, false, true },
    };
    for (const Case& c : cases)
    {
        mFunction.Clear();
        mFunction.mEdgeContinuity = c.periodic;
        for (int i = 0; i < c.count; ++i)
            Add(static_cast<float>(i) / 2.0f, 0.5f);
        // The handles start in the state expected of the second-to-last one. In the one-shot rows
        // the last handle therefore begins visible and has to be hidden, and in the one-point row
        // it begins hidden and has to stay so.
        for (FunctionPoint& p : mFunction)
            p.mSegment->setVisible(c.secondToLastShown);
        mFunction.UpdateEndSegments();
        EXPECT_EQ(mFunction.back().mSegment->isVisible(), c.lastShown) << c.periodic << " " << c.count;
        // With one point there is no second-to-last element, and the unsigned size() - 2 would
        // wrap to a huge index.
        if (c.count >= 2)
        {
            EXPECT_EQ(mFunction[mFunction.size() - 2].mSegment->isVisible(), c.secondToLastShown)
                << c.periodic << " " << c.count;
        }
    }
}

TEST_F(FunctionFixture, StoredRecordsRebuildTheListWithTensionsFromCurves)
{
    const FunctionPointData records[] = { { 0.0f, 0.25f, 0.5f }, { 0.5f, 1.0f, 0.75f }, { 1.0f, 0.0f, 0.1f } };
    const auto created = mFunction.BuildFromData(3, records, &mOwner, &mOwner);
    ASSERT_EQ(created.size(), 3u);
    EXPECT_EQ(Positions(), "0.000,0.250 0.500,1.000 1.000,0.000");
    EXPECT_EQ(Tensions(), (std::vector<float> { 0.0f, 500.0f, -800.0f }));
    EXPECT_FLOAT_EQ(mFunction[1].mCurve, 0.75f);
    // The returned handles follow the list order and point to the very objects the list owns, so
    // they must not outlive their elements.
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(created[i].point, mFunction[i].mPoint.get());
        EXPECT_EQ(created[i].segment, mFunction[i].mSegment.get());
        EXPECT_EQ(created[i].point->getWidth(), 40);
    }
    EXPECT_EQ(mFunction[1].mPoint->getBounds().getCentre(), juce::Point<int>(100, 10));
    ExpectConsistent();
    EXPECT_TRUE(mFunction.back().mSegment->isVisible());

    mFunction.Clear();
    // A count of zero or less, or a null record pointer, creates no point and leaves the list
    // empty.
    EXPECT_TRUE(mFunction.BuildFromData(0, records, &mOwner, &mOwner).empty());
    EXPECT_TRUE(mFunction.BuildFromData(-4, records, &mOwner, &mOwner).empty());
    EXPECT_TRUE(mFunction.BuildFromData(2, nullptr, &mOwner, &mOwner).empty());
    EXPECT_TRUE(mFunction.empty());
}

// Each field is limited separately. A NaN position becomes 0, while a NaN curve becomes the
// neutral 0.5 and so tension 0; infinity is limited to 1, and curves of 7 and -3 end at the full
// tensions 1000 and -1000.
TEST_F(FunctionFixture, StoredValuesThatAreNotNumbersOrOutOfRangeAreLimited)
{
    const FunctionPointData records[] = { { kNaN, 2.0f, kNaN }, { 0.5f, -1.0f, 7.0f },
                                          { std::numeric_limits<float>::infinity(), kNaN, -3.0f } };
    mFunction.BuildFromData(3, records, &mOwner, &mOwner);
    EXPECT_EQ(Positions(), "0.000,1.000 0.500,0.000 1.000,0.000");
    EXPECT_EQ(Tensions(), (std::vector<float> { 0.0f, 1000.0f, -1000.0f }));
    std::vector<float> vertices;
    // One NaN left in a point would spread through the evaluation, so every vertex is checked for
    // being finite.
    mFunction.BuildCurveVertices(200.0f, 100.0f, 10.0f, 1000.0f, vertices);
    for (float v : vertices)
        EXPECT_TRUE(std::isfinite(v));
}

// The x values are halved and a copy is added half a period later, with levels and tensions
// unchanged. The old end and the copy's start meet at 0.5 as a vertical jump.
TEST_F(FunctionFixture, DuplicationCompressesTheFunctionAndRepeatsIt)
{
    Add(0.0f, 0.0f, 300.0f);
    Add(0.5f, 1.0f, -200.0f);
    Add(1.0f, 0.5f);
    const auto created = mFunction.Duplicate(&mOwner, &mOwner);
    ASSERT_EQ(created.size(), 3u);
    EXPECT_EQ(Positions(), "0.000,0.000 0.250,1.000 0.500,0.500 0.500,0.000 0.750,1.000 1.000,0.500");
    EXPECT_EQ(Tensions(), (std::vector<float> { 300.0f, -200.0f, 0.0f, 300.0f, -200.0f, 0.0f }));
    // Just the copies are returned, in order, and they start where the original points end. A
    // second call therefore turns 6 points into 12 and returns 6.
    EXPECT_EQ(created[0].point, mFunction[3].mPoint.get());
    ExpectConsistent();
    EXPECT_TRUE(mFunction.Duplicate(&mOwner, &mOwner).size() == 6u);
    mFunction.Clear();
    EXPECT_TRUE(mFunction.Duplicate(&mOwner, &mOwner).empty());
}

// The return value counts the points that wrapped: positive when they moved from the end to the
// front, negative when they moved from the front to the end. A caller can use it to follow an
// element's index through the rotation.
TEST_F(FunctionFixture, ShiftingRotatesAPeriodicFunctionByOneGridStep)
{
    Add(0.0f, 0.2f, 100.0f);
    Add(0.5f, 0.4f, 200.0f);
    Add(1.0f, 0.6f, 300.0f);
    EXPECT_EQ(mFunction.Shift(false), 1);
    // The point at 1 wraps to the step, before the point that moved there from 0.
    EXPECT_EQ(Positions(), "0.062,0.600 0.062,0.200 0.562,0.400");
    EXPECT_EQ(Tensions(), (std::vector<float> { 300.0f, 100.0f, 200.0f }));
    ExpectConsistent();
    EXPECT_EQ(mFunction[1].mSegment->getBounds().getCentre().x, static_cast<int>(std::lround((21.25f + 111.25f) / 2)));

    // Shifting back does not undo the first shift exactly: the point that came from 1 stops at 0,
    // since 0 is still inside the range and nothing wraps.
    EXPECT_EQ(mFunction.Shift(true), 0);
    EXPECT_EQ(Positions(), "0.000,0.600 0.000,0.200 0.500,0.400");
    // Both points at 0 would go to -0.0625 and wrap together to 0.9375, keeping their order, hence
    // -2.
    EXPECT_EQ(mFunction.Shift(true), -2);
    EXPECT_EQ(Positions(), "0.438,0.400 0.938,0.600 0.938,0.200");
    ExpectConsistent();
}

TEST_F(FunctionFixture, TheShiftStepFollowsTheGridAndAOneShotFunctionDoesNotShift)
{
    struct Case
    {
        std::uint32_t grid;
        float step;
    };
    // From 4 columns up the step is one column; with 2 or 3 columns it is half a column, and with
    // 0 or 1 it is a quarter of the period. So 3 columns give 1/6.
    const Case cases[] = { { 0, 0.25f }, { 1, 0.25f }, { 2, 0.25f }, { 3, 1.0f / 6.0f }, { 4, 0.25f }, { 8, 0.125f },
                           { 12, 1.0f / 12.0f } };
    for (const Case& c : cases)
    {
        mFunction.Clear();
        mFunction.mGridX = c.grid;
        Add(0.3f, 0.5f);
        mFunction.Shift(false);
        EXPECT_NEAR(mFunction[0].mX, 0.3f + c.step, 1e-6f) << c.grid;
    }
    // A one-shot function reports 0 and keeps its points, here at the position left by the row
    // with 12 columns.
    mFunction.mEdgeContinuity = false;
    EXPECT_EQ(mFunction.Shift(false), 0);
    EXPECT_NEAR(mFunction[0].mX, 0.3f + 1.0f / 12.0f, 1e-6f) << "unchanged from the last step";
    mFunction.Clear();
    mFunction.mEdgeContinuity = true;
    EXPECT_EQ(mFunction.Shift(false), 0);
}

// Mirroring turns x into 1 - x and reverses the order, also among points of equal x, so a vertical
// jump runs the other way. A bend towards the start becomes one towards the end, which is why the
// tensions change sign.
TEST_F(FunctionFixture, MirroringReversesThePointsAndNegatesTheBends)
{
    Add(0.0f, 0.0f, 100.0f);
    Add(0.25f, 1.0f, -200.0f);
    Add(0.25f, 0.5f, 300.0f);
    Add(0.75f, 0.25f, 400.0f);
    const std::string before = Positions();
    const std::vector<float> tensions = Tensions();
    mFunction.FlipHorizontal();
    EXPECT_EQ(Positions(), "0.250,0.250 0.750,0.500 0.750,1.000 1.000,0.000");
    // New segment i is old segment n-2-i reversed; the wrapping one stays the wrapping one.
    EXPECT_EQ(Tensions(), (std::vector<float> { -300.0f, 200.0f, -100.0f, -400.0f }));
    EXPECT_FLOAT_EQ(mFunction[0].mCurve, FunctionPoint::CurveFromTension(-300.0f));
    ExpectConsistent();

    // Mirroring twice must restore positions and tensions exactly, which also catches a tension
    // attached to the wrong segment.
    mFunction.FlipHorizontal();
    EXPECT_EQ(Positions(), before);
    EXPECT_EQ(Tensions(), tensions);
    ExpectConsistent();
    mFunction.Clear();
    mFunction.FlipHorizontal();
}

// A cell gets two points at each edge: the outer one keeps the level the function had there, the
// inner one belongs to the shape. An empty function counts as level 0. A rising shape runs from 0
// to the given level, a falling one from that level to 0.
TEST_F(FunctionFixture, DrawingIntoAnEmptyFunctionMakesTheShapeOverTheCell)
{
    struct Case
    {
        int shape;
        const char* positions;
    };
    const Case cases[] = {
        { FunctionPoints::kFlat, "0.250,0.000 0.250,0.800 0.500,0.800 0.500,0.000" },
        { FunctionPoints::kRising, "0.250,0.000 0.250,0.000 0.500,0.800 0.500,0.000" },
        { FunctionPoints::kFalling, "0.250,0.000 0.250,0.800 0.500,0.000 0.500,0.000" },
    };
    for (const Case& c : cases)
    {
        mFunction.Clear();
        const auto created = mFunction.DrawShape(0.25f, 0.5f, 0.8f, c.shape, &mOwner, &mOwner);
        EXPECT_EQ(created.size(), 4u);
        EXPECT_EQ(Positions(), c.positions) << c.shape;
    }
    // One point: its level is kept at both edges.
    mFunction.Clear();
    // The point at 0.7 itself is gone afterwards; its level 0.3 lives on in the outer points at
    // 0.25 and 0.5.
    Add(0.7f, 0.3f);
    mFunction.DrawShape(0.25f, 0.5f, 0.8f, FunctionPoints::kFlat, &mOwner, &mOwner);
    EXPECT_EQ(Positions(), "0.250,0.300 0.250,0.800 0.500,0.800 0.500,0.300");
    ExpectConsistent();
}

TEST_F(FunctionFixture, DrawingKeepsTheOldLevelsAtTheCellEdges)
{
    struct Case
    {
        int shape;
        bool again;
        const char* positions;
    };
    // A flat 0.5 line from 0 to 1; the cell 0.25..0.5 drawn at 1, then, again, at 0.3 with
    // the shape of the row (the first drawing was flat).
    const Case cases[] = {
        { FunctionPoints::kFlat, false, "0.000,0.500 0.250,0.500 0.250,1.000 0.500,1.000 0.500,0.500 1.000,0.500" },
        { FunctionPoints::kRising, false, "0.000,0.500 0.250,0.500 0.250,0.000 0.500,1.000 0.500,0.500 1.000,0.500" },
        { FunctionPoints::kFalling, false, "0.000,0.500 0.250,0.500 0.250,1.000 0.500,0.000 0.500,0.500 1.000,0.500" },
        { FunctionPoints::kFlat, true, "0.000,0.500 0.250,0.500 0.250,0.300 0.500,0.300 0.500,0.500 1.000,0.500" },
        { FunctionPoints::kRising, true, "0.000,0.500 0.250,0.500 0.250,1.000 0.500,0.300 0.500,0.500 1.000,0.500" },
        { FunctionPoints::kFalling, true, "0.000,0.500 0.250,0.500 0.250,0.300 0.500,1.000 0.500,0.500 1.000,0.500" },
    };
    for (const Case& c : cases)
    {
        mFunction.Clear();
        Add(0.0f, 0.5f);
        Add(1.0f, 0.5f);
        mFunction.DrawShape(0.25f, 0.5f, 1.0f, c.again ? FunctionPoints::kFlat : c.shape, &mOwner, &mOwner);
        // SetShapeLevel changes the shape's own points and leaves the outer 0.5 levels alone. Flat
        // sets both, rising the right one and falling the left one; the other keeps the 1 from the
        // first, flat drawing.
        if (c.again)
            mFunction.SetShapeLevel(0.25f, 0.5f, 0.3f, c.shape);
        EXPECT_EQ(Positions(), c.positions) << c.shape << (c.again ? " again" : "");
        ExpectConsistent();
    }
}

// At 0.5 the first cell left the points (0.5, 1) and (0.5, 0.5). The next cell takes over the
// second one as its own left point and raises it to 1, so just the two points at 0.75 are new.
TEST_F(FunctionFixture, DrawingTheNextCellReusesTheSharedEdgeWithoutAddingPoints)
{
    Add(0.0f, 0.5f);
    Add(1.0f, 0.5f);
    mFunction.DrawShape(0.25f, 0.5f, 1.0f, FunctionPoints::kFlat, &mOwner, &mOwner);
    const auto created = mFunction.DrawShape(0.5f, 0.75f, 1.0f, FunctionPoints::kFlat, &mOwner, &mOwner);
    EXPECT_EQ(created.size(), 2u);
    EXPECT_EQ(Positions(), "0.000,0.500 0.250,0.500 0.250,1.000 0.500,1.000 0.500,1.000 0.750,1.000 0.750,0.500 1.000,0.500");

    // A level equal to the old one adds no duplicate at the edge.
    mFunction.Clear();
    Add(0.0f, 0.5f);
    Add(1.0f, 0.5f);
    mFunction.DrawShape(0.25f, 0.5f, 0.5f, FunctionPoints::kFlat, &mOwner, &mOwner);
    EXPECT_EQ(Positions(), "0.000,0.500 0.250,0.500 0.500,0.500 1.000,0.500");
}

// Both edges of the cell lie on the wrapping segment, which climbs from 0 at 0.75 to 1 at 1.25. At
// x 0, that is 1.0, the level is 0.5, and at 0.125 it is 0.375 / 0.5 = 0.75.
TEST_F(FunctionFixture, DrawingAcrossThePeriodBoundaryInterpolatesWithTheOtherEnd)
{
    // Between 0.75 (level 0) and 0.25 one period later (level 1): 0.5 at x 0.
    Add(0.25f, 1.0f);
    Add(0.75f, 0.0f);
    mFunction.DrawShape(0.0f, 0.125f, 0.2f, FunctionPoints::kFlat, &mOwner, &mOwner);
    EXPECT_EQ(Positions(), "0.000,0.500 0.000,0.200 0.125,0.200 0.125,0.750 0.250,1.000 0.750,0.000");
}

TEST_F(FunctionFixture, TheVertexListHasCornersForStraightSegmentsAndPixelsForBentOnes)
{
    // The list starts with leftover values to show that the output is replaced, not appended to.
    // It holds x and y in turn, and y grows upwards here: a level of 0.75 becomes 10 + 80 * 0.75 =
    // 70.
    std::vector<float> out { 1.0f, 2.0f };
    mFunction.BuildCurveVertices(200.0f, 100.0f, 10.0f, 1000.0f, out);
    EXPECT_EQ(out, (std::vector<float> { 10.0f, 50.0f, 190.0f, 50.0f })) << "no point: the middle line";

    Add(0.3f, 0.75f);
    mFunction.BuildCurveVertices(200.0f, 100.0f, 10.0f, 1000.0f, out);
    EXPECT_EQ(out, (std::vector<float> { 10.0f, 70.0f, 190.0f, 70.0f })) << "one point: a line at its height";

    mFunction.Clear();
    mFunction.mEdgeContinuity = false;
    Add(0.0f, 0.0f);
    Add(1.0f, 1.0f);
    mFunction.BuildCurveVertices(200.0f, 100.0f, 10.0f, 1000.0f, out);
    EXPECT_EQ(out, (std::vector<float> { 10.0f, 10.0f, 10.0f, 10.0f, 190.0f, 90.0f })) << "straight: corners only";

    // Bent: one vertex per pixel from 11 to 190, then the end point, all inside the area.
    mFunction[0].SetTension(500.0f, 1000.0f);
    mFunction.BuildCurveVertices(200.0f, 100.0f, 10.0f, 1000.0f, out);
    ASSERT_EQ(out.size(), 2u * (1 + 180 + 1));
    // The loop skips the start vertex and the closing end point. Vertex 1 is at pixel 11, so
    // vertex n is at 10 + n, and vertex 90, checked below, is the middle at 100.
    for (size_t i = 2; i + 2 < out.size(); i += 2)
    {
        EXPECT_FLOAT_EQ(out[i], 10.0f + static_cast<float>(i / 2));
        EXPECT_GE(out[i + 1], 10.0f);
        EXPECT_LE(out[i + 1], 90.0f);
    }
    EXPECT_NE(out[2 * 90 + 1], 50.0f) << "the middle is off the straight line";

    // The cosine mode bends even a segment of tension 0.
    mFunction[0].SetTension(0.0f, 1000.0f);
    mFunction.mCosineMode = true;
    mFunction.BuildCurveVertices(200.0f, 100.0f, 10.0f, 1000.0f, out);
    EXPECT_EQ(out.size(), 2u * (1 + 180 + 1));
}

TEST_F(FunctionFixture, APeriodicCurveStartsWithTheWrappingSegmentAndMeetsItselfAtTheEdges)
{
    Add(0.5f, 0.5f);
    Add(0.75f, 1.0f);
    std::vector<float> out;
    mFunction.BuildCurveVertices(200.0f, 100.0f, 10.0f, 1000.0f, out);
    // The wrap from (145 - 180, 90) to (100, 50): at the margin, then pixels 11..99, then the
    // first point; two corners for segment 0; the last segment cut at the right edge.
    ASSERT_EQ(out.size(), 2u * (1 + 89 + 1 + 2 + 2));
    EXPECT_FLOAT_EQ(out[0], 10.0f);
    // The wrapping segment falls from 90 to 50 over 135 px, and the left margin is 45 px into it,
    // which gives about 76.67.
    EXPECT_NEAR(out[1], 90.0f - 40.0f * 45.0f / 135.0f, 1e-4f);
    EXPECT_FLOAT_EQ(out[2], 11.0f);
    EXPECT_FLOAT_EQ(out[2 * 90], 100.0f);
    EXPECT_FLOAT_EQ(out[2 * 90 + 1], 50.0f);
    EXPECT_FLOAT_EQ(out[out.size() - 2], 190.0f);
    EXPECT_NEAR(out.back(), out[1], 1e-4f) << "the curve is continuous across the period";

    // Drawn at twice the size, the vertices scale with it.
    mFunction.BuildCurveVertices(400.0f, 200.0f, 10.0f, 1000.0f, out);
    EXPECT_FLOAT_EQ(out[0], 20.0f);
    EXPECT_FLOAT_EQ(out[out.size() - 2], 380.0f);
}

} // namespace

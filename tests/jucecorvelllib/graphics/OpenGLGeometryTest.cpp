/*
 * Checks the vertex arithmetic behind the OpenGL drawing without needing a context: points on
 * ellipses, arcs and curves, stroke outlines, flattened paths and batches of entries. The
 * functions write into vectors passed by the caller or return new ones, and the tests reuse one
 * vector across calls to show what happens to its old content.
 */
#include <gtest/gtest.h>

#include "jucecorvelllib/src/graphics/OpenGLHelpers.h"

namespace
{

using namespace Corvell::JuceCorvellLib;
using P = juce::Point<float>;

TEST(OpenGLGeometryTest, EllipseSegmentsGrowBeyondARadiusOfForty)
{
    EXPECT_EQ(OpenGLHelpers::EllipseSegments(10, 30), 20);
    EXPECT_EQ(OpenGLHelpers::EllipseSegments(50, 100), 50);
    // A rim has one point more than it has segments, because the first point is repeated to close
    // it. The looser tolerance on the last point allows for float error after a full turn.
    EXPECT_EQ(OpenGLHelpers::EllipseRim({0, 0}, 50, 100).size(), 51u);
    const auto rim = OpenGLHelpers::EllipseRim({5, 5}, 10, 10);
    EXPECT_NEAR(rim.front().x, 5.0f, 1e-5f);
    EXPECT_NEAR(rim.front().y, 15.0f, 1e-5f);
    EXPECT_NEAR(rim.back().y, 15.0f, 1e-3f);
}

// Four segments give five points, and the middle one sits at a quarter turn, hence y equal to the
// radius 2. An arc whose start equals its end leaves the vector as it was.
TEST(OpenGLGeometryTest, ArcPointsOnlyForIncreasingAngles)
{
    OpenGLHelpers::Points points;
    OpenGLHelpers::ComputeArcPoints(points, {0, 0}, 2, 4, 0.0f, 3.14159265f);
    ASSERT_EQ(points.size(), 5u);
    EXPECT_NEAR(points[2].y, 2.0f, 1e-5f);
    OpenGLHelpers::ComputeArcPoints(points, {0, 0}, 2, 4, 1.0f, 1.0f);
    EXPECT_EQ(points.size(), 5u);
}

TEST(OpenGLGeometryTest, HighlightSamplesTwentyPerSegment)
{
    const OpenGLHelpers::Cubic segment {P(0, 0), P(1, 0), P(2, 0), P(3, 0)};
    const OpenGLHelpers::Cubic last {P(3, 0), P(3, 1), P(3, 2), P(3, 3)};
    // The old point must vanish: three segments of 20 samples plus the final end point make
    // exactly 61.
    OpenGLHelpers::Points points {P(9, 9)};
    OpenGLHelpers::BuildHighlightVertices({segment, segment, last}, points);
    ASSERT_EQ(points.size(), 61u);
    EXPECT_EQ(points.back(), P(3, 3));
    OpenGLHelpers::BuildHighlightVertices({}, points);
    EXPECT_TRUE(points.empty());
}

TEST(OpenGLGeometryTest, StrokeVerticesOfOpenClosedAndTurningLines)
{
    std::vector<float> v;
    OpenGLHelpers::BuildStrokeVertices({P(0, 0), P(10, 0)}, v, 4.0f);
    // Each end yields two vertices, half the thickness of 4 to either side of the line, stored as
    // x and y pairs.
    const std::vector<float> straight {0, 2, 0, -2, 10, 2, 10, -2};
    ASSERT_EQ(v.size(), straight.size());
    for (std::size_t i = 0; i < v.size(); ++i)
        EXPECT_NEAR(v[i], straight[i], 1e-5f) << i;

    OpenGLHelpers::BuildStrokeVertices({P(0, 0), P(10, 0), P(10, 10), P(0, 10), P(0, 0)}, v, 2.0f);
    // Four sides take 8 floats each, and the first side's 8 are repeated at the end so that the
    // outline closes without a gap.
    ASSERT_EQ(v.size(), 5u * 8u);
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_NEAR(v[32 + i], v[i], 1e-5f) << i;

    OpenGLHelpers::BuildStrokeVertices({P(0, 0), P(10, 0), P(0, 0.001f)}, v, 2.0f);
    EXPECT_EQ(v.size(), (2u * 4u + 3u) * 2u) << "one bevel triangle where the line turns back";

    OpenGLHelpers::BuildStrokeVertices({P(1, 1)}, v, 2.0f);
    EXPECT_TRUE(v.empty());
}

TEST(OpenGLGeometryTest, FlattenedClosedPathsEndOnTheirFirstPoint)
{
    juce::Path path;
    path.addRectangle(0, 0, 10, 10);
    path.addRectangle(20, 0, 5, 5);
    std::vector<OpenGLHelpers::Points> polylines;
    Graphics::FlattenPath(path, polylines);
    ASSERT_EQ(polylines.size(), 2u);
    EXPECT_EQ(polylines[0].front(), polylines[0].back());
    EXPECT_EQ(polylines[1].front(), polylines[1].back());
    EXPECT_EQ(polylines[1].front().x, 20.0f);
    // Unlike the stroke and highlight builders, flattening an empty path leaves the polylines
    // already in the vector.
    Graphics::FlattenPath(juce::Path(), polylines);
    EXPECT_EQ(polylines.size(), 2u);
}

} // namespace

namespace
{

// The batches meet at x 59 but share entries 55 to 63, four on either side of the seam. The first
// therefore holds 0 to 63 and the second 55 to 99, 45 entries.
TEST(OpenGLGeometryTest, SegmentBatchesOverlapAtTheirEdges)
{
    std::vector<P> entries;
    for (int x = 0; x < 100; ++x)
        entries.emplace_back(static_cast<float>(x), 0.5f);
    const auto batches = OpenGLHelpers::ComputeSegmentBatches(entries, 100, 4);
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0].first, 0);
    EXPECT_EQ(batches[0].count, 64);
    EXPECT_FLOAT_EQ(batches[0].startX, 0.0f);
    EXPECT_FLOAT_EQ(batches[0].endX, 59.0f);
    EXPECT_EQ(batches[1].first, 55);
    EXPECT_EQ(batches[1].count, 45);
    EXPECT_FLOAT_EQ(batches[1].startX, 59.0f);
    EXPECT_FLOAT_EQ(batches[1].endX, 99.0f);
    EXPECT_EQ(OpenGLHelpers::ComputeSegmentBatches(entries, 10, 4).size(), 1u);
    EXPECT_TRUE(OpenGLHelpers::ComputeSegmentBatches({}, 10, 4).empty());
    // An overlap larger than a batch could keep the start from moving forward, so this guards
    // against an endless loop.
    EXPECT_LE(OpenGLHelpers::ComputeSegmentBatches(entries, 100, 1000).size(), 100u) << "ends for any overlap";
}

} // namespace

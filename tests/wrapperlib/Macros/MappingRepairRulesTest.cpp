/*
 * Checks the pure functions that repair mappings: default macro names, range widening, and
 * building, bending and inverting envelopes. They work on plain values, so no manager or host is
 * needed. An envelope is a fixed number of x and y slots plus a pointCountValue, the active
 * segments divided by the slots; ActiveSegments turns that fraction back into a count.
 */
#include "wrapperlib/src/Macros/MappingRepairRules.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Corvell::WrapperLib;

TEST(MappingRepairRules, DefaultMacroNames)
{
    // The first four macros have names of their own; from index 4 on the name carries the
    // one-based number, so index 11 gives "Macro 12".
    const std::pair<int, const char*> cases[] = { { 0, "Brightness" }, { 1, "Timbre" }, { 2, "Time" }, { 3, "Movement" },
                                                  { 4, "Macro 5" }, { 11, "Macro 12" } };
    for (const auto& [index, name] : cases)
        EXPECT_EQ(GetDefaultMacroName(index), name) << index;
}

TEST(MappingRepairRules, DefaultRangeWidensToTheCurrentValue)
{
    const struct
    {
        // A range may run downwards, and widening keeps its direction: 0.8..0.2 at 0.1 becomes
        // 0.8..0.1, not 0.1..0.8. A value inside leaves both ends as they were.
        float mn, mx, current, low, high;
    } cases[] = { { 0.2f, 0.8f, 0.9f, 0.2f, 0.9f }, { 0.2f, 0.8f, 0.1f, 0.1f, 0.8f }, { 0.2f, 0.8f, 0.5f, 0.2f, 0.8f },
                  { 0.8f, 0.2f, 0.1f, 0.8f, 0.1f }, { 0.8f, 0.2f, 0.9f, 0.9f, 0.2f } };
    for (const auto& test : cases)
    {
        const auto [low, high] = WidenRangeToCurrent(test.mn, test.mx, test.current);
        EXPECT_EQ(low, test.low) << test.mn << ".." << test.mx << " at " << test.current;
        EXPECT_EQ(high, test.high) << test.mn << ".." << test.mx << " at " << test.current;
    }
}

TEST(MappingRepairRules, StepsGiveOneMorePointThanSteps)
{
    // Three steps give points at x = 0, 1/3, 2/3 and 1. The last step needs an end as well, so its
    // value is repeated at x = 1. The count is 3 segments over 32 slots.
    const EnvelopePoints envelope = EnvelopeFromSteps({ 0.0f, 0.5f, 1.0f }, 32);
    ASSERT_EQ(envelope.x.size(), 4u);
    EXPECT_FLOAT_EQ(envelope.x[1], 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(envelope.x[3], 1.0f);
    EXPECT_EQ(envelope.y, (std::vector<float> { 0.0f, 0.5f, 1.0f, 1.0f }));
    EXPECT_FLOAT_EQ(envelope.pointCountValue, 3.0f / 32.0f);
    EXPECT_THROW(EnvelopeFromSteps({ 0.0f, 0.5f, 1.0f }, 3), std::out_of_range) << "four points in a three-point envelope";
}

namespace
{

/** An envelope of four point slots, `segments` of them active. */
EnvelopePoints Curve(std::vector<float> x, std::vector<float> y, int segments)
{
    EnvelopePoints envelope { std::move(x), std::move(y), 0.0f };
    // The size is read from the envelope because `x` has been moved from. One segment in four
    // slots gives 0.25.
    envelope.pointCountValue = static_cast<float>(segments) / static_cast<float>(envelope.x.size());
    return envelope;
}

} // namespace

TEST(MappingRepairRules, ActiveSegmentsClampToThePoints)
{
    EXPECT_EQ(Curve({ 0, 1, 0, 0 }, { 0, 1, 0, 0 }, 1).ActiveSegments(), 1);
    EnvelopePoints all = Curve({ 0, 1, 0, 0 }, { 0, 1, 0, 0 }, 1);
    // 1.0 x 4 slots would be 4 segments, but four points join into 3 at most. A negative count
    // becomes 0.
    all.pointCountValue = 1.0f;
    EXPECT_EQ(all.ActiveSegments(), 3);
    all.pointCountValue = -2.0f;
    EXPECT_EQ(all.ActiveSegments(), 0);
}

TEST(MappingRepairRules, BendingAddsAPointUnlessTheCurvePassesThere)
{
    EnvelopePoints identity = Curve({ 0, 1, 0, 0 }, { 0, 1, 0, 0 }, 1);
    EXPECT_FALSE(BendEnvelopeThroughPoint(identity, 0.5f, 0.5f)) << "already on the curve";

    // The new point goes between the two old ones, and the end point moves up into a spare slot;
    // the number of slots stays 4.
    ASSERT_TRUE(BendEnvelopeThroughPoint(identity, 0.5f, 0.8f));
    EXPECT_EQ(identity.ActiveSegments(), 2);
    EXPECT_EQ(identity.x, (std::vector<float> { 0, 0.5f, 1, 0 }));
    EXPECT_EQ(identity.y, (std::vector<float> { 0, 0.8f, 1, 0 }));

    EnvelopePoints flat = Curve({ 0, 1, 0, 0 }, { 0.3f, 0.3f, 0, 0 }, 1);
    EXPECT_FALSE(BendEnvelopeThroughPoint(flat, 0.7f, 0.3f));
    // x = 1 already has a point, so its y is replaced and no segment is added.
    ASSERT_TRUE(BendEnvelopeThroughPoint(flat, 1.0f, 0.6f)) << "at the end: the end point moves";
    EXPECT_EQ(flat.ActiveSegments(), 1);
    EXPECT_EQ(flat.y[1], 0.6f);

    // Both slots are in use, which leaves no room for a third point.
    EnvelopePoints tooSmall = Curve({ 0, 1 }, { 0, 1 }, 1);
    EXPECT_THROW(BendEnvelopeThroughPoint(tooSmall, 0.5f, 0.9f), std::out_of_range);
}

TEST(MappingRepairRules, InvertingFindsTheFirstSegmentThatSpansTheValue)
{
    const EnvelopePoints rising = Curve({ 0, 0.5f, 1, 0 }, { 0, 0.8f, 1, 0 }, 2);
    // 0.4 is halfway up the first segment (0 to 0.8), hence halfway along x from 0 to 0.5. 0.9 is
    // halfway up the second, hence 0.75.
    EXPECT_FLOAT_EQ(InvertEnvelope(rising, 0.4f), 0.25f);
    EXPECT_FLOAT_EQ(InvertEnvelope(rising, 0.9f), 0.75f);
    // -1 reports that no active segment reaches the value; it lies outside the 0..1 range of x, so
    // it cannot be taken for a position.
    EXPECT_EQ(InvertEnvelope(Curve({ 0, 1, 0, 0 }, { 0.2f, 0.6f, 0, 0 }, 1), 0.9f), -1.0f);
    EXPECT_EQ(InvertEnvelope(Curve({ 0, 1, 0, 0 }, { 0.5f, 0.5f, 0, 0 }, 1), 0.5f), 0.0f) << "a flat segment gives its start";
}

TEST(MappingRepairRules, IntervalsIntersectPairwise)
{
    // Each interval of one list is cut with each of the other, so 0..1 returns both partners
    // unchanged. Pairs without overlap add nothing.
    const auto out = IntersectIntervals({ { 0.0f, 1.0f } }, { { 0.0f, 0.25f }, { 0.5f, 0.75f } });
    EXPECT_EQ(out, (std::vector<std::pair<float, float>> { { 0.0f, 0.25f }, { 0.5f, 0.75f } }));
    EXPECT_TRUE(IntersectIntervals({ { 0.0f, 0.2f } }, { { 0.5f, 1.0f } }).empty());
}

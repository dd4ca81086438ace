/*
 * Exercises the handle that bends a curve segment: how a vertical drag becomes a tension, what the
 * owner is told and in which order, and how the handle is painted. Mouse events are made by hand
 * and passed straight to the handle, and the RecordingOwner keeps the resulting calls as strings
 * to compare. The owner also supplies what a drag depends on: the heights of the segment's two end
 * points and the tension limit.
 */
#include "tests/jucecorvelllib/widgets/editors/points/PointsTestSupport.h"
#include "tests/jucecorvelllib/widgets/sliders/SliderTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

using namespace KeystrandTest;

/** A tension handle of segment 0 in a recording owner. */
struct SegmentFixture : testing::Test
{
    SegmentFixture() { mOwner.addAndMakeVisible(mSegment); }

    juce::ScopedJuceInitialiser_GUI mJuce;
    RecordingOwner mOwner;
    // Declared after mOwner, so the handle is destroyed while the owner it points to still exists.
    BendableSegment mSegment { "seg", &mOwner, 0 };
};

TEST_F(SegmentFixture, DragMovesTheTensionOnALogScale)
{
    struct Case
    {
        const char* what;
        float start;
        bool rising;
        bool fine;
        std::vector<float> offsets;
        float maxTension;
        float expected;
    };
    // A step of d pixels multiplies 1 + tension by exp(d / 50), with d negated on a falling
    // segment and a tenth as large when fine. From 0.5, 50 px up gives 1.5 / e - 1 = -0.45. The
    // result is limited to plus or minus the maximum: 200 px down would give e^4 - 1 = 53.6 and
    // ends at 0.95.
    const Case cases[] = {
        { "50 px up on a rising segment", 0.0f, true, false, { -50.0f }, 0.95f, std::expm1(-1.0f) },
        { "fine: the same step is a tenth", 0.0f, true, true, { -50.0f }, 0.95f, std::expm1(-0.1f) },
        { "fine: 500 px for the same bend", 0.0f, true, true, { -500.0f }, 0.95f, std::expm1(-1.0f) },
        // Each step takes the offset since the previous one.
        { "two steps add up", 0.0f, true, false, { 25.0f, 50.0f }, 5.0f, std::expm1(1.0f) },
        { "a falling segment bends the other way", 0.0f, false, false, { -10.0f }, 0.95f, std::expm1(0.2f) },
        { "through zero from a positive tension", 0.5f, true, false, { -50.0f }, 0.95f, 1.5f / std::exp(1.0f) - 1.0f },
        { "clamped at the default maximum", 0.0f, true, false, { 200.0f }, 0.95f, 0.95f },
        { "clamped below", 0.0f, false, false, { 200.0f }, 0.95f, -0.95f },
        { "clamped at the owner's maximum", 0.0f, true, false, { -100.0f }, 0.5f, -0.5f },
    };
    for (const Case& c : cases)
    {
        // Screen y grows downwards: a rising segment ends higher up.
        mOwner.mPointY = { { 0, c.rising ? 80 : 20 }, { 1, c.rising ? 20 : 80 } };
        mOwner.mMaxTension = c.maxTension;
        mSegment.mTension = c.start;
        // The first step is measured from this value, so a leftover from the previous case would
        // shift it. Offsets 25 and 50 then make two steps of 25, not 75 in total.
        mSegment.mLastDragOffsetY = 0.0f;
        for (const float offset : c.offsets)
            mSegment.DragTension(offset, c.fine);
        EXPECT_NEAR(mSegment.mTension, c.expected, 1e-5f) << c.what;
    }
}

TEST_F(SegmentFixture, PressDragAndReleaseReportAndFreeThePointer)
{
    PointerRecorder pointer;
    // The handle's centre is local (13,19), which is (53,29) in the owner from here. The pointer
    // returns there although the button is released at (13,9).
    mSegment.setTopLeftPosition(40, 10);
    mSegment.mouseDown(Mouse(mSegment, 13.0f, 19.0f));
    mSegment.mouseDrag(Mouse(mSegment, 13.0f, 9.0f, juce::ModifierKeys::leftButtonModifier, {13.0f, 19.0f}));
    mSegment.mouseUp(Mouse(mSegment, 13.0f, 9.0f, {}, {13.0f, 19.0f}));
    EXPECT_EQ(mOwner.mCalls,
              (std::vector<std::string> { "segment down 0 (13,19)", "segment dragged 0 (13,9)", "segment up 0 (13,9)" }));
    // Unbounded from press to release, then the pointer shows up again on the handle's centre.
    EXPECT_EQ(pointer.mCalls, (std::vector<std::string> { "unbounded on", "unbounded off", "move 53,29" }));
}

TEST_F(SegmentFixture, DoubleClickStraightensAndRaisesTheThreeResetCallsInOrder)
{
    mSegment.mTension = 0.7f;
    mSegment.mouseDoubleClick(Mouse(mSegment, 13.0f, 19.0f));
    EXPECT_EQ(mSegment.mTension, 0.0f);
    EXPECT_EQ(mOwner.mCalls,
              (std::vector<std::string> { "reset stored 0", "update segment 0", "reset done 0 true" }));
}

TEST_F(SegmentFixture, DotIsALighterShadeAndArrowsShowOnHover)
{
    // The dot divides each channel's distance to 255 by 1.4: 255 - 245 / 1.4 = 80, 255 - 175 / 1.4
    // = 130, and 255 stays.
    mSegment.mColour = juce::Colour(0xFF000000 | (10u << 16) | (80u << 8) | 255u);
    mSegment.mShowArrowsOnHoverOnly = true;
    // The arrows' middle: below and above the dot, 7 px plus a quarter of the arrow length off.
    const juce::Point<int> arrowBelow(13, 27);
    const juce::Point<int> arrowAbove(13, 10);
    for (const bool hovered : { false, true })
    {
        mSegment.mSimulatedHover = hovered;
        const juce::Image image = PaintOverBlack(mSegment);
        EXPECT_EQ(ColourText(image.getPixelAt(13, 19)), ColourText(juce::Colour(80, 130, 255)));
        EXPECT_EQ(image.getPixelAt(arrowBelow.x, arrowBelow.y) == mSegment.mColour, hovered);
        EXPECT_EQ(image.getPixelAt(arrowAbove.x, arrowAbove.y) == mSegment.mColour, hovered);
    }
}

} // namespace

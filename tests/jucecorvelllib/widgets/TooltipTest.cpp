/*
 * Checks where a tooltip bubble lands beside its target and that a pending bubble survives the
 * loss of that target. Placement is tested through PlaceTooltip, which reads the side, offsets and
 * popup position from the target and returns bounds in the container's coordinates. The lifetime
 * test goes through a Tooltip object instead: ShowFor makes it pending, ShowNow tries to show it.
 */
#include "jucecorvelllib/src/widgets/Tooltip.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using Corvell::JuceCorvellLib::PlaceTooltip;
using Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent;

TEST(TooltipTest, PlacementFollowsTheTargetsSideOffsetsAndPopupPosition)
{
    struct Case
    {
        const char* mName;
        bool mOnLeft;
        int mOffsetX, mOffsetXLeft, mOffsetY;
        std::pair<int, int> mPopupPosition;
        // In container coordinates the target starts at (110, 50) and ends at x = 140. On the
        // right, x is 140 + 6 = 146; on the left it is 110 - 50 - 3 = 57, using the left offset
        // and ignoring the 6. A popup position counts from the target's corner, 110 + 5 and 50 +
        // 25, and ignores the offset too.
        juce::Rectangle<int> mExpected;
    };
    // Marks a popup position as not given, which leaves the choice to side and offsets.
    constexpr int kUnset = SmartComponent::kPositionNotSet;
    // Target at (100, 40) in its parent at (10, 10) of a 300 x 200 container, 30 x 20; bubble 50 x 20.
    const std::vector<Case> cases {
        { "right", false, 0, 0, 0, { kUnset, kUnset }, { 140, 50, 50, 20 } },
        { "right with offsets", false, 6, 0, -4, { kUnset, kUnset }, { 146, 46, 50, 20 } },
        { "left", true, 6, 3, 0, { kUnset, kUnset }, { 57, 50, 50, 20 } },
        { "popup position", false, 6, 0, 0, { 5, 25 }, { 115, 75, 50, 20 } },
        { "kept inside on the right", false, 200, 0, 0, { kUnset, kUnset }, { 250, 50, 50, 20 } },
        { "kept inside at the top", false, 0, 0, -100, { kUnset, kUnset }, { 140, 0, 50, 20 } },
        { "kept inside at the bottom", false, 0, 0, 500, { kUnset, kUnset }, { 140, 180, 50, 20 } },
    };
    for (const Case& test : cases)
    {
        juce::Component container;
        container.setSize(300, 200);
        juce::Component parent;
        parent.setBounds(10, 10, 200, 150);
        container.addAndMakeVisible(parent);
        SmartComponent target("target");
        target.setBounds(100, 40, 30, 20);
        parent.addAndMakeVisible(target);
        target.mTooltipOnLeft = test.mOnLeft;
        target.mTooltipOffsetX = test.mOffsetX;
        target.mTooltipOffsetXLeft = test.mOffsetXLeft;
        target.mTooltipOffsetY = test.mOffsetY;
        target.mPopupPosition = test.mPopupPosition;
        // Results outside the container are pulled back to its edge: 140 + 200 = 340 becomes 300 -
        // 50 = 250, 50 - 100 becomes 0, and 50 + 500 becomes 200 - 20 = 180.
        EXPECT_EQ(PlaceTooltip(target, container, { 50, 20 }), test.mExpected) << test.mName;
    }
}

TEST(TooltipTest, ABubbleLargerThanItsContainerShowsItsStart)
{
    juce::Component container;
    container.setSize(40, 10);
    SmartComponent target("target");
    target.setBounds(0, 0, 10, 10);
    container.addAndMakeVisible(target);
    // The bubble fits in neither direction, as 40 - 50 and 10 - 20 are negative. The start edge
    // wins over the far edge, giving (0, 0), and the size is not reduced.
    EXPECT_EQ(PlaceTooltip(target, container, { 50, 20 }), juce::Rectangle<int>(0, 0, 50, 20));
}

TEST(TooltipTest, ATargetDeletedWhilePendingShowsNothing)
{
    juce::Component container;
    container.setSize(300, 200);
    Corvell::JuceCorvellLib::Tooltip bubble;
    {
        // The inner scope destroys the target between ShowFor and ShowNow, so the bubble must
        // notice the loss by itself.
        SmartComponent target("target");
        target.setBounds(0, 0, 10, 10);
        container.addAndMakeVisible(target);
        bubble.ShowFor(target, "Hello");
        EXPECT_TRUE(bubble.IsPending());
    }
    bubble.ShowNow();
    EXPECT_FALSE(bubble.isVisible());
    EXPECT_EQ(bubble.GetTarget(), nullptr);
}

} // namespace

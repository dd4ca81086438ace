// The tooltip bubble on a screen: a temporary window of its own beside its target.

#include "tests/jucecorvelllib/graphics_gl/WindowTestSupport.h"

#include "jucecorvelllib/src/widgets/text/Tooltip.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using Corvell::JuceCorvellLib::Tooltip;
using TooltipWindowTest = KeystrandTest::ToolkitWindowsTest;

// Opens a fresh bubble for targets near three screen edges and checks its window flags, then its
// place: on the screen, clear of the target and not far from it.
TEST_F(TooltipWindowTest, TheBubbleIsATemporaryWindowBesideItsTarget)
{
    const juce::Rectangle<int> screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    struct Case
    {
        const char* mName;
        juce::Point<int> mTargetAt;
    };
    // The targets are 50 wide, so the one starting 60 before the right edge leaves only 10 pixels
    // on that side.
    const std::vector<Case> cases {
        { "near the left edge", { screen.getX() + 10, screen.getCentreY() } },
        { "near the right edge", { screen.getRight() - 60, screen.getCentreY() } },
        { "near the top", { screen.getCentreX(), screen.getY() + 5 } },
    };
    for (const Case& test : cases)
    {
        juce::Component window;
        window.setBounds(test.mTargetAt.x, test.mTargetAt.y, 50, 20);
        window.addToDesktop(0);
        window.setVisible(true);
        // Declared after its target window, so it is destroyed first in each round.
        Tooltip bubble;
        bubble.ShowAt(window, "Save the preset");
        ASSERT_TRUE(bubble.isOnDesktop()) << test.mName;
        EXPECT_TRUE(bubble.isVisible()) << test.mName;
        const int flags = bubble.getPeer()->getStyleFlags();
        EXPECT_NE(flags & juce::ComponentPeer::windowIsTemporary, 0) << test.mName;
        EXPECT_NE(flags & juce::ComponentPeer::windowIgnoresKeyPresses, 0) << test.mName;
        const juce::Rectangle<int> at = bubble.getScreenBounds();
        // The framework's placement picks the side with room; it does not clip the bubble to the screen.
        EXPECT_TRUE(screen.intersects(at)) << test.mName << ": " << at.toString();
        int w = 0, h = 0;
        bubble.getContentSize(w, h);
        // The bubble's bounds are larger than its content. Stepping in by 15 and taking the
        // content's size leaves the body alone, so the margin around it may touch the target
        // without failing the check.
        const juce::Rectangle<int> body = at.reduced(15).withSize(w, h);
        // The limit on the distance between the centres grows with the content, so a longer text
        // does not break it.
        EXPECT_FALSE(body.intersects(window.getScreenBounds())) << test.mName << ": beside, not over its target";
        EXPECT_LT(at.getCentre().getDistanceFrom(window.getScreenBounds().getCentre()),
                  w + h + 60) << test.mName;
    }
}

} // namespace

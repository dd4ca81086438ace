/*
 * Checks the bubble on its own, with no manager: how its text is laid out and measured, how it is
 * painted, and how it expires. ShowAt prepares the text for a target, ExpireIn sets a deadline,
 * and timerCallback, called by hand, compares that deadline with the clock. Painting is done
 * inside a parent component, so the tests can also run on a machine without a display.
 */
#include "jucecorvelllib/src/widgets/text/Tooltip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Corvell::JuceCorvellLib::Tooltip;

// False on a machine with no display, such as a headless build server, where a bubble cannot be
// placed on the desktop.
bool HasScreen()
{
    return !juce::Desktop::getInstance().getDisplays().displays.isEmpty();
}

/** A 40 x 20 target at (20, y) in a 400 x 200 parent. */
struct Stage
{
    // The target's height in the parent is the one thing callers vary; it decides how much room
    // lies above and below for the bubble.
    explicit Stage(int y)
    {
        mParent.setSize(400, 200);
        mTarget.setBounds(20, y, 40, 20);
        mParent.addAndMakeVisible(mTarget);
    }
    // Declared before the target, so the parent outlives its child.
    juce::Component mParent;
    juce::Component mTarget;
};

TEST(TooltipTest, ABubbleIsOnTopWithoutTheFrameworksShadow)
{
    juce::ScopedJuceInitialiser_GUI gui;
    Tooltip bubble;
    EXPECT_EQ(bubble.getName(), "Tooltip");
    EXPECT_TRUE(bubble.isAlwaysOnTop());
    EXPECT_EQ(bubble.getComponentEffect(), nullptr);
    EXPECT_EQ(bubble.GetLayout().getNumLines(), 0);
    EXPECT_EQ(bubble.GetExpiry(), 0u);
    // Self starts as the opposite of the expected answer, so a call that wrote nothing would fail
    // the check.
    bool self = false, children = true;
    bubble.getInterceptsMouseClicks(self, children);
    EXPECT_TRUE(self) << "a click keeps the bubble";
}

TEST(TooltipTest, TheContentIsTheWrappedTextWithItsPadding)
{
    juce::ScopedJuceInitialiser_GUI gui;
    struct Case
    {
        const char* mName;
        std::string mText;
        bool mWraps;
    };
    const std::vector<Case> cases {
        { "one word", "Save", false },
        { "a long sentence", "Sets the time the note takes to fade away once the key is released, from a click to a long tail", true },
    };
    for (const Case& test : cases)
    {
        Stage stage(20);
        Tooltip bubble;
        // The layout is made here whether or not the bubble can be shown, so the size checks below
        // hold without a screen.
        bubble.ShowAt(stage.mTarget, test.mText);
        EXPECT_EQ(bubble.GetText(), test.mText) << test.mName;
        const juce::TextLayout& layout = bubble.GetLayout();
        EXPECT_LE(layout.getWidth(), Tooltip::kMaxTextWidth) << test.mName;
        EXPECT_EQ(layout.getNumLines() > 1, test.mWraps) << test.mName;
        int w = 0, h = 0;
        bubble.getContentSize(w, h);
        // The layout's width is a float and is cut to a whole number before the padding is added;
        // the check has to round the same way.
        EXPECT_EQ(w, static_cast<int>(layout.getWidth()) + Tooltip::kPadding) << test.mName;
        EXPECT_EQ(h, static_cast<int>(layout.getHeight()) + Tooltip::kPadding) << test.mName;
        // Visibility is checked just for the case without a display; with one, the bubble may well
        // be shown.
        if (!HasScreen())
        {
            EXPECT_FALSE(bubble.isVisible()) << "no screen to show it on";
        }
    }
}

TEST(TooltipTest, ThePaintedBubbleShowsItsTextAndNoShadowAroundIt)
{
    juce::ScopedJuceInitialiser_GUI gui;
    Stage stage(80);
    juce::Component& target = stage.mTarget;
    Tooltip bubble;
    // A black body and outline leave the text as the one red thing in the picture, so counting red
    // pixels finds the text.
    bubble.setColour(juce::BubbleComponent::backgroundColourId, juce::Colours::black);
    bubble.setColour(juce::BubbleComponent::outlineColourId, juce::Colours::black);
    bubble.setColour(juce::TooltipWindow::textColourId, juce::Colours::red);
    bubble.ShowAt(target, "Cutoff frequency");
    // Placed inside a parent, the bubble needs no screen.
    stage.mParent.addAndMakeVisible(bubble);
    // Places the bubble again now that it has a parent, in that parent's coordinates. The target
    // at y 80 of 200 leaves room on both sides.
    bubble.setPosition(&target);
    int w = 0, h = 0;
    bubble.getContentSize(w, h);
    const juce::Image image = bubble.createComponentSnapshot(bubble.getLocalBounds());
    // The framework puts the body 15 pixels in from the bubble's edges.
    const juce::Rectangle<int> body(15, 15, w, h);
    // Stops the test if the body does not fit, since the pixel loops below would then read outside
    // the image.
    ASSERT_TRUE(bubble.getLocalBounds().contains(body));
    int red = 0;
    for (int y = body.getY(); y < body.getBottom(); ++y)
        for (int x = body.getX(); x < body.getRight(); ++x)
            if (const juce::Colour c = image.getPixelAt(x, y); c.getRed() > 200 && c.getGreen() < 80)
                ++red;
    // The count is kept low because smoothed letter edges blend with black and miss the colour
    // limits.
    EXPECT_GT(red, 10) << "the text is drawn in the tooltip text colour";
    EXPECT_EQ(image.getPixelAt(body.getCentreX(), body.getY() - 3).getAlpha(), 0) << "no shadow above the body";
    EXPECT_EQ(image.getPixelAt(body.getCentreX(), body.getBottom() + 3).getAlpha(), 0) << "nor below it";
}

TEST(TooltipTest, AnExpiredBubbleFadesOutUnlessClicked)
{
    juce::ScopedJuceInitialiser_GUI gui;
    juce::Component parent;
    Tooltip bubble;
    parent.addAndMakeVisible(bubble);

    // Zero doubles as the mark for no deadline, so a callback after it leaves the bubble alone.
    bubble.ExpireIn(0);
    EXPECT_EQ(bubble.GetExpiry(), 0u) << "0: no expiry";
    bubble.timerCallback();
    EXPECT_TRUE(bubble.isVisible());

    const juce::uint32 before = juce::Time::getMillisecondCounter();
    bubble.ExpireIn(50);
    EXPECT_GE(bubble.GetExpiry(), before + 50);
    EXPECT_TRUE(bubble.isTimerRunning());
    // Called straight after setting 50 ms, well before the deadline, so the bubble must survive.
    bubble.timerCallback();
    EXPECT_TRUE(bubble.isVisible()) << "not yet expired";

    bubble.ExpireIn(1);
    // Clicks while a deadline of 1 ms is pending. The click sets the expiry back to 0, so the
    // callback after the 5 ms sleep finds nothing to do.
    bubble.mouseDown(juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 1.0f, 0.0f, 0.0f, 0.0f,
                                      0.0f, &bubble, &bubble, juce::Time(), {}, juce::Time(), 1, false));
    EXPECT_EQ(bubble.GetExpiry(), 0u) << "a click keeps it";
    juce::Thread::sleep(5);
    bubble.timerCallback();
    EXPECT_TRUE(bubble.isVisible());

    bubble.ExpireIn(1);
    juce::Thread::sleep(5);
    bubble.timerCallback();
    EXPECT_FALSE(bubble.isVisible()) << "faded out";
    // Once hidden, the bubble stops its timer and does not go on polling.
    EXPECT_FALSE(bubble.isTimerRunning());

    juce::Component target;
    parent.addAndMakeVisible(target);
    bubble.ExpireIn(1);
    // Shown while the 1 ms deadline is still pending; if that were kept, the new text would vanish
    // almost at once.
    bubble.ShowAt(target, "again");
    EXPECT_EQ(bubble.GetExpiry(), 0u) << "shown again: the earlier exit's expiry is dropped";
}

} // namespace

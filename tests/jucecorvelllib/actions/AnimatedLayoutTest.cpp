/*
 * Checks how an animated layout stacks a panel's items and slides them when one is shown or
 * hidden. Time is under the test's control: a clock override holds still until a test advances it,
 * and the test calls timerCallback itself and doesn't wait for the JUCE timer. A slide takes its
 * start on the first tick after a change, so tests that follow one begin with a tick of 0 ms. They
 * then step to the half, to the full duration and 1 ms beyond it, where the slide ends and the
 * postponed shrink or hide is done.
 */
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/actions/ActionsTestSupport.h"

#include "jucecorvelllib/src/actions/ActionClock.h"
#include "jucecorvelllib/src/actions/AnimatedLayout.h"
#include "jucecorvelllib/src/actions/TabbedGroup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::ActionClock;
using Corvell::JuceCorvellLib::AnimatedLayout;
using Corvell::JuceCorvellLib::TabbedGroup;

// The three items start at x 0, so their stacked positions can only come from the layout. Widths
// of 50, 60 and 70 stack at 0, 50 and 110 and take 180 in all.
const std::string kStrip = R"(
    <smartcomponent title="panel" x="0" y="0" w="300" h="50">
      <smartcomponent title="a" x="0" y="0" w="50" h="50"/>
      <smartcomponent title="b" x="0" y="0" w="60" h="50"/>
      <smartcomponent title="c" x="0" y="0" w="70" h="50"/>
    </smartcomponent>)";

// The extra XML goes in after the three items, so a test can name b a second time with timing
// attributes or add a node the layout doesn't know.
std::string Strip(const std::string& extra = {})
{
    return R"(<animated-layout title="l" component="panel" horizontal="1">
                <smartcomponent title="a"/><smartcomponent title="b"/><smartcomponent title="c"/>)"
        + extra + "</animated-layout>";
}

class AnimatedLayoutTest : public ::testing::Test
{
protected:
    // ASSERT_FALSE returns without a value, so this helper has to be void.
    void Build(const std::string& layout)
    {
        const ViewBuildResult built = mView.Build(kStrip, layout);
        ASSERT_FALSE(built.Failed()) << built.mError;
    }

    SmartComponent& Get(const std::string& name) { return mView.Find<SmartComponent>(name); }
    AnimatedLayout& Layout() { return mView.Find<AnimatedLayout>("l"); }

    /** Advances the clock, then runs one tick. */
    void Tick(int ms)
    {
        mClock.AdvanceMs(ms);
        Layout().timerCallback();
    }

    // Declared ahead of mView, so the held clock is in place while the view is built and outlives
    // it.
    ActionClock::ScopedOverride mClock { 1000 };
    ActionsView mView;
};

TEST_F(AnimatedLayoutTest, LoadStacksAtOnce)
{
    Build(Strip());
    EXPECT_EQ(Get("b").getX(), 50);
    EXPECT_EQ(Get("c").getX(), 110);
    EXPECT_EQ(Get("panel").getWidth(), 180);
    EXPECT_TRUE(Layout().GetAnimations().empty());
}

TEST_F(AnimatedLayoutTest, HidingSlidesTheLaterItemsAndShrinksOnlyAtTheEnd)
{
    Build(Strip());
    Get("b").setVisible(false);
    EXPECT_FALSE(Get("b").isVisible());
    EXPECT_EQ(Get("panel").getWidth(), 180) << "the shrink waits for the slide";
    // Only a and c count now: 50 + 70 = 120. The width is held here until the slide ends; -1 means
    // none is waiting.
    EXPECT_EQ(Layout().GetPendingWidth(), 120);

    struct Step
    {
        int mAdvanceMs;
        int mX;
        int mPanelWidth;
    };
    // c moves from 110 to 50 in the default 500 ms, so after 250 ms it is at 110 - 60 / 2 = 80.
    // Landing on exactly 500 ms does not end the slide yet.
    const std::vector<Step> steps {
        { 0, 110, 180 },   // first tick: the slide starts where the item is
        { 250, 80, 180 },  // half way
        { 250, 50, 180 },  // on the target, still within the duration
        { 1, 50, 120 },    // past the duration: ended, the main component shrinks
    };
    for (const Step& step : steps)
    {
        Tick(step.mAdvanceMs);
        EXPECT_EQ(Get("c").getX(), step.mX) << "after +" << step.mAdvanceMs;
        EXPECT_EQ(Get("panel").getWidth(), step.mPanelWidth) << "after +" << step.mAdvanceMs;
    }
    EXPECT_TRUE(Layout().GetAnimations().empty());
    EXPECT_FALSE(Layout().isTimerRunning());
}

TEST_F(AnimatedLayoutTest, ShowingAgainMidSlideReversesFromWhereTheItemIs)
{
    Build(Strip());
    Get("b").setVisible(false);
    Tick(0);
    Tick(250);
    ASSERT_EQ(Get("c").getX(), 80);

    Get("b").setVisible(true);
    EXPECT_EQ(Get("b").getX(), 50) << "an item not yet on screen is placed at once";
    EXPECT_EQ(Layout().GetPendingWidth(), -1) << "the grow cancels the waiting shrink";
    // The new slide starts at 80, where c was left, and gets a full 500 ms: 80 + 30 / 2 = 95 half
    // way, then 110.
    const std::vector<std::pair<int, int>> steps { { 0, 80 }, { 250, 95 }, { 250, 110 }, { 1, 110 } };
    for (const auto& [advance, x] : steps)
    {
        Tick(advance);
        EXPECT_EQ(Get("c").getX(), x) << "after +" << advance;
    }
    EXPECT_TRUE(Layout().GetAnimations().empty());
    EXPECT_EQ(Get("panel").getWidth(), 180);
}

TEST_F(AnimatedLayoutTest, TheFirstItemNeverSlides)
{
    Build(Strip());
    Layout().SetChildBounds(&Get("a"), 5, 0, 50, 50);
    EXPECT_EQ(Get("a").getX(), 5);
    EXPECT_TRUE(Layout().GetAnimations().empty());
}

TEST_F(AnimatedLayoutTest, ItemTimingSetsEverySlide)
{
    struct Case
    {
        std::string mChild;
        int mTimeMs;
        int mNbStep;
    };
    // The plain strip has 500 ms and 10 steps. Giving time-ms alone leaves both at these defaults;
    // an item changes them by giving both attributes. The lowest int is written as a subtraction
    // because 2147483648 does not fit an int.
    const std::vector<Case> cases {
        { "", 500, 10 },
        { R"(<smartcomponent title="b" time-ms="200" nb-step="5"/>)", 200, 5 },
        { R"(<smartcomponent title="b" time-ms="200"/>)", 500, 10 },
        // Read as atoi reads, held at the int range where atoi has no answer.
        { R"(<smartcomponent title="b" time-ms=" 12ms" nb-step="x"/>)", 12, 0 },
        { R"(<smartcomponent title="b" time-ms="99999999999" nb-step="-99999999999"/>)", 2147483647, -2147483647 - 1 },
    };
    for (const Case& test : cases)
    {
        // Each case gets a new view, so timing set by one can't reach the next.
        ActionsView view;
        const ViewBuildResult built = view.Build(kStrip, Strip(test.mChild));
        ASSERT_FALSE(built.Failed()) << test.mChild << ": " << built.mError;
        auto& layout = view.Find<AnimatedLayout>("l");
        EXPECT_EQ(layout.GetTimeMs(), test.mTimeMs) << test.mChild;
        EXPECT_EQ(layout.GetNbStep(), test.mNbStep) << test.mChild;
    }
}

TEST_F(AnimatedLayoutTest, AGroupChildIsAnError)
{
    const ViewBuildResult built = mView.Build(kStrip, Strip("<group/>"));
    ASSERT_TRUE(built.Failed());
    EXPECT_THAT(built.mError, ::testing::HasSubstr("[LAYOUT] Unknown node group"));
}

TEST_F(AnimatedLayoutTest, NoDurationJumpsToTheTargetAndNoStepCountDoesNotDivide)
{
    Build(Strip(R"(<smartcomponent title="b" time-ms="0" nb-step="0"/>)"));
    Get("b").setVisible(false);
    // With a duration of 0 the first tick both places c and ends the slide, so the panel shrinks
    // in the same call.
    Tick(0);
    EXPECT_EQ(Get("c").getX(), 50);
    EXPECT_EQ(Get("panel").getWidth(), 120);
    EXPECT_TRUE(Layout().GetAnimations().empty());

    Layout().SetTiming(100, 0);
    Get("b").setVisible(true);
    Layout().stopTimer();
    Tick(10); // restarts the stopped timer with the step period
    EXPECT_TRUE(Layout().isTimerRunning());
    // The slide began on the tick before, so this is exactly 100 ms in: c is on its target, though
    // the duration has not yet been passed.
    Tick(100);
    EXPECT_EQ(Get("c").getX(), 110);
    Layout().stopTimer();
}

TEST(AnimatedLayoutGroupTest, APageBeingHiddenStaysOnScreenUntilTheSlidesEnd)
{
    ActionsView view;
    ActionClock::ScopedOverride clock(1000);
    const ViewBuildResult built = view.Build(
        R"(<test-button title="tabA" x="0" y="60" w="10" h="10"/>
           <test-button title="tabB" x="10" y="60" w="10" h="10"/>
           <smartcomponent title="panel" x="0" y="0" w="300" h="50">
             <smartcomponent title="pageA" x="0" y="0" w="50" h="50"/>
             <smartcomponent title="pageB" x="0" y="0" w="60" h="50"/>
             <smartcomponent title="tail" x="0" y="0" w="40" h="50"/>
           </smartcomponent>)",
        R"(<tabbed_group title="tabs"><controller control="tabA" component="pageA"/>
             <controller control="tabB" component="pageB"/></tabbed_group>
           <animated-layout title="l" component="panel" horizontal="1" tabbed-group="tabs">
             <smartcomponent title="pageA"/><smartcomponent title="pageB"/><smartcomponent title="tail"/>
           </animated-layout>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto& pageA = view.Find<SmartComponent>("pageA");
    auto& tail = view.Find<SmartComponent>("tail");
    auto& layout = view.Find<AnimatedLayout>("l");
    ASSERT_TRUE(pageA.isVisible());
    ASSERT_FALSE(view.Find<SmartComponent>("pageB").isVisible());
    // pageB is hidden and takes no room, so the tail follows pageA's 50.
    ASSERT_EQ(tail.getX(), 50);

    view.Find<TabbedGroup>("tabs").SetPage(1, false);
    // The wish to hide is recorded while the component stays visible; the two differ until the
    // slides end.
    EXPECT_FALSE(pageA.mRequestedVisibility);
    EXPECT_TRUE(pageA.isVisible()) << "the hide is refused while the slide runs";
    EXPECT_TRUE(view.Find<SmartComponent>("pageB").isVisible());
    for (int advance : { 0, 250, 250 })
    {
        clock.AdvanceMs(advance);
        layout.timerCallback();
        EXPECT_TRUE(pageA.isVisible());
    }
    // Now 501 ms after the first tick, past the 500 ms duration. The tail rests at 60, the width
    // of pageB, since pageA no longer counts in the stack.
    clock.AdvanceMs(1);
    layout.timerCallback();
    EXPECT_EQ(tail.getX(), 60);
    EXPECT_FALSE(pageA.isVisible()) << "hidden once every slide has ended";
}

} // namespace

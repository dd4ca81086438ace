/*
 * Drives an animator over a box with two children, a (100 wide) and b (80 wide), and checks where
 * they are after given amounts of time. A fixture builds the view from XML text, replaces the
 * clock and stands in for the timer: each step moves the clock on and then calls the timer
 * callback by hand, so positions depend only on the numbers in the test. The cases start a move
 * through the animate slot, tick through it and compare positions, running moves and timer state.
 * Others cover resizing and hiding in mid-move, extreme numbers and build errors.
 */
#include "tests/jucecorvelllib/actions/ActionsTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/support/LogCapture.h"

#include "jucecorvelllib/src/actions/ActionClock.h"
#include "jucecorvelllib/src/actions/ComponentAnimator.h"
#include "jucecorvelllib/src/actions/TabbedGroup.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::ActionClock;
using Corvell::JuceCorvellLib::ComponentAnimator;

// Both children start at x 0 and overlap, so stacking them needs a move: a fills 0 to 100 and b
// belongs at 100, which gives 180, the width of the box. The buttons lie outside the box; they
// serve as tab controls and, in the error cases, as a component that is not a direct child.
const std::string kBox = R"(
    <test-button title="tabA" x="0" y="100" w="10" h="10"/>
    <test-button title="tabB" x="20" y="100" w="10" h="10"/>
    <smartcomponent title="box" x="0" y="0" w="180" h="50">
      <smartcomponent title="a" x="0" y="0" w="100" h="50"/>
      <smartcomponent title="b" x="0" y="0" w="80" h="50"/>
    </smartcomponent>)";

// Builds kBox together with one animator and keeps pointers to the parts. After a failed build the
// pointers stay null, so a test has to check built before it uses them.
struct AnimatorFixture
{
    AnimatorFixture(const std::string& attributes, const std::string& items, const std::string& before = "")
    {
        built = view.Build(kBox, before + R"(<component-animator title="anim" component="box" )" + attributes + ">" + items
                                     + "</component-animator>");
        if (built.Failed())
            return;
        animator = &view.Find<ComponentAnimator>("anim");
        box = &view.Find<SmartComponent>("box");
        a = &view.Find<SmartComponent>("a");
        b = &view.Find<SmartComponent>("b");
    }

    // The clock has to advance before the callback, which works out positions from it. Tick(0)
    // right after animate puts the items at the start of their move.
    void Tick(std::int64_t ms)
    {
        clock.AdvanceMs(ms);
        animator->timerCallback();
    }

    // Declared first, so the override is in place while the view is built and is undone only after
    // the view has been destroyed.
    ActionClock::ScopedOverride clock { 100 };
    ActionsView view;
    ViewBuildResult built;
    ComponentAnimator* animator = nullptr;
    SmartComponent* box = nullptr;
    SmartComponent* a = nullptr;
    SmartComponent* b = nullptr;
};

// Items that state neither position nor timing are stacked one after another in a move of 500 ms.
const std::string kItems = R"(<smartcomponent title="a"/><smartcomponent title="b"/>)";

TEST(ComponentAnimatorTest, ItemsGlideToTheirStackedPlacesAndTurnBack)
{
    AnimatorFixture f(R"(horizontal="1")", kItems);
    ASSERT_FALSE(f.built.Failed()) << f.built.mError;
    EXPECT_EQ(f.box->getWidth(), 180);
    EXPECT_EQ(f.b->getX(), 0) << "the layout places nothing itself";
    LogCapture log({ "gui notice" });
    GetSlotOf<void()>(*f.animator, "animate")();
    // The width is summed child by child: 100 after a, then 100 + 80 = 180 after b.
    EXPECT_EQ(log.Count("update width of layout 100 by adding component a"), 1u) << log.AllLines();
    EXPECT_EQ(log.Count("update width of layout 180 by adding component b"), 1u) << log.AllLines();
    ASSERT_EQ(f.animator->GetRecords().size(), 1u) << "a is in place already";
    EXPECT_EQ(f.animator->getTimerInterval(), 1);

    struct Tick
    {
        std::int64_t mMs;
        int mX;
    };
    // b travels from 0 to 100 in 500 ms, so 250 ms give 100 * 250 / 500 = 50, and 100 ms more give
    // 70. The times are steps added to the clock, not totals.
    const Tick forward[] = { { 0, 0 }, { 250, 50 }, { 100, 70 } };
    for (const Tick& tick : forward)
    {
        f.Tick(tick.mMs);
        EXPECT_EQ(f.b->getX(), tick.mX) << tick.mMs;
    }
    // Reversed at 350 of 500 ms: the way back from 70 takes 350 ms.
    GetSlotOf<void()>(*f.animator, "animate")();
    // Still one record: the second call turns the running move round instead of adding another one
    // for b.
    ASSERT_EQ(f.animator->GetRecords().size(), 1u);
    const Tick back[] = { { 0, 70 }, { 175, 35 }, { 175, 0 } };
    for (const Tick& tick : back)
    {
        f.Tick(tick.mMs);
        EXPECT_EQ(f.b->getX(), tick.mX) << tick.mMs;
    }
    // At exactly 350 ms b has arrived, yet the move still counts as running. It ends on the first
    // tick later than its duration, so one more millisecond is needed before the record and the
    // timer go.
    EXPECT_TRUE(f.animator->isTimerRunning());
    f.Tick(1);
    EXPECT_EQ(f.b->getX(), 0);
    EXPECT_TRUE(f.animator->GetRecords().empty());
    EXPECT_FALSE(f.animator->isTimerRunning());
    EXPECT_EQ(f.a->getX(), 0);
}

TEST(ComponentAnimatorTest, ItemsWithPositionsToggleBetweenThemAndTheLastChildDecidesTheTiming)
{
    // Both items state a timing, and the 200 ms and 4 steps of b, the last one, replace those of
    // a.
    AnimatorFixture twice(R"(horizontal="1")", R"(<smartcomponent title="a" time-ms="900" nb-step="3" final-pos-y="1"/>
                                                 <smartcomponent title="b" time-ms="200" nb-step="4"/>)");
    ASSERT_FALSE(twice.built.Failed()) << twice.built.mError;
    EXPECT_EQ(twice.animator->GetTimeMs(), 200);
    EXPECT_EQ(twice.animator->GetNbStep(), 4);

    // Here b states no timing and the 200 ms of a stay in force. Positions are fractions of the
    // box: 0.5 of 180 is 90 and 0.5 of 50 is 25.
    AnimatorFixture f(R"(horizontal="1")", R"(<smartcomponent title="a" time-ms="200" nb-step="4" initial-pos-x="0.5"
                                                 initial-pos-y="0" final-pos-x="0" final-pos-y="0.5"/><smartcomponent title="b"/>)");
    ASSERT_FALSE(f.built.Failed()) << f.built.mError;
    // a at (0, 0) is not near the initial (90, 0): it goes from the final (0, 25) to the initial.
    const int width = f.box->getWidth();
    const int height = f.box->getHeight();
    GetSlotOf<void()>(*f.animator, "animate")();
    f.Tick(0);
    EXPECT_EQ(f.a->getPosition(), juce::Point<int>(0, height / 2));
    // Half of the 200 ms brings x to half of 90, which is 45, a quarter of the box's width.
    f.Tick(100);
    // Truncated toward zero: 25 - 12.5 gives 13.
    EXPECT_EQ(f.a->getPosition(), juce::Point<int>(width / 4, 13));
    // 201 ms in all is past the end; the item stops at its target and does not overshoot.
    f.Tick(101);
    EXPECT_EQ(f.a->getPosition(), juce::Point<int>(width / 2, 0));
    f.Tick(1);
    EXPECT_TRUE(f.animator->GetRecords().empty());
    // From near the initial position it goes to the final one.
    GetSlotOf<void()>(*f.animator, "animate")();
    f.Tick(0);
    f.Tick(201);
    EXPECT_EQ(f.a->getPosition(), juce::Point<int>(0, height / 2));
}

TEST(ComponentAnimatorTest, StoredRelativeBoundsAdvanceOnlyPastAToolbar)
{
    {
        // The inner block ends the fixture's clock override before the second override below
        // begins.
        AnimatorFixture f(R"(horizontal="1")", kItems);
        ASSERT_FALSE(f.built.Failed()) << f.built.mError;
        GetSlotOf<void()>(*f.animator, "animate")();
        // Without a toolbar the stored relative x stays 0, although b is on its way to 100.
        EXPECT_DOUBLE_EQ(f.box->FindOwnedChildEntry(f.b)->mRelX, 0.0);
    }
    ActionClock::ScopedOverride clock(0);
    ActionsView view;
    const ViewBuildResult built = view.Build(R"(<smartcomponent title="box" x="0" y="0" w="140" h="50">
          <smartcomponent title="toolbarfile" x="0" y="0" w="40" h="50"/><smartcomponent title="c" x="0" y="0" w="100" h="50"/>
        </smartcomponent>)", R"(<component-animator title="anim" component="box" horizontal="1">
          <smartcomponent title="toolbarfile"/><smartcomponent title="c"/></component-animator>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto& animator = view.Find<ComponentAnimator>("anim");
    auto& box = view.Find<SmartComponent>("box");
    auto& c = view.Find<SmartComponent>("c");
    GetSlotOf<void()>(animator, "animate")();
    // Set by animate itself, before the first timer callback: the place after the 40 wide toolbar
    // as a share of the 140 wide box.
    EXPECT_DOUBLE_EQ(box.FindOwnedChildEntry(&c)->mRelX, 40.0 / 140.0);
    animator.timerCallback();
    clock.AdvanceMs(501);
    animator.timerCallback();
    EXPECT_EQ(c.getX(), 40);
    // The items keep their stored relative bounds when the main component grows.
    box.setSize(280, 50);
    // 40 / 140 of 280 gives x 80, and 100 / 140 of 280 gives a width of 200.
    EXPECT_EQ(c.getBounds(), juce::Rectangle<int>(80, 0, 200, 50));
}

TEST(ComponentAnimatorTest, AShrinkWaitsForTheEndOfTheMove)
{
    AnimatorFixture f(R"(horizontal="1")", kItems);
    ASSERT_FALSE(f.built.Failed()) << f.built.mError;
    GetSlotOf<void()>(*f.animator, "animate")();
    f.Tick(0);
    // A smaller size asked for in mid-move is only remembered. b is still heading for 100 to 180,
    // which would not fit in a width of 120.
    f.animator->SetMainComponentSize(120, 40);
    EXPECT_EQ(f.box->getWidth(), 180);
    EXPECT_EQ(f.animator->GetPendingSize(), std::make_pair(120, 40));
    f.Tick(250);
    EXPECT_EQ(f.box->getWidth(), 180);
    // 501 ms in all: the move is over, so the remembered size is applied and the pending pair
    // returns to -1, -1, which means that nothing is waiting.
    f.Tick(251);
    EXPECT_EQ(f.box->getBounds(), juce::Rectangle<int>(0, 0, 120, 40));
    EXPECT_EQ(f.animator->GetPendingSize(), std::make_pair(-1, -1));
    // Growing happens at once.
    f.animator->SetMainComponentSize(200, 60);
    EXPECT_EQ(f.box->getBounds(), juce::Rectangle<int>(0, 0, 200, 60));
}

TEST(ComponentAnimatorTest, AHideOfATabbedLayoutIsRefusedUntilTheMovesEnd)
{
    AnimatorFixture f(R"(horizontal="1" fixed-width="1" tabbed-group="tabs")", kItems,
                      R"(<tabbed_group title="tabs"><controller control="tabA" component="a"/>
                         <controller control="tabB" component="b"/></tabbed_group>)");
    ASSERT_FALSE(f.built.Failed()) << f.built.mError;
    ASSERT_TRUE(f.a->isVisible());
    ASSERT_FALSE(f.b->isVisible());
    f.b->setTopLeftPosition(60, 0);
    f.view.Find<Corvell::JuceCorvellLib::TabbedGroup>("tabs").SetPage(1, false);
    EXPECT_TRUE(f.a->isVisible()) << "refused while a is shown";
    EXPECT_TRUE(f.b->isVisible());
    GetSlotOf<void()>(*f.animator, "animate")();
    // The refused hide is carried out when the moves end, so the rest of the test needs a move
    // that is really under way.
    ASSERT_FALSE(f.animator->GetRecords().empty());
    f.Tick(0);
    f.Tick(300);
    EXPECT_TRUE(f.a->isVisible());
    f.Tick(300);
    EXPECT_FALSE(f.a->isVisible()) << "applied once every move has ended";
    EXPECT_TRUE(f.b->isVisible());
}

TEST(ComponentAnimatorTest, NoDurationOrNoStepsNeverDividesByZero)
{
    // Zero, text that is no number and a negative duration all have to give a usable move: a goes
    // from 0 to half of the box, 90, within one millisecond.
    for (const char* timing : { R"(time-ms="0" nb-step="0")", R"(time-ms="abc" nb-step="x")", R"(time-ms="-5" nb-step="0")" })
    {
        AnimatorFixture f(R"(horizontal="1")", std::string(R"(<smartcomponent title="a" )") + timing + R"( final-pos-x="0.5"/>)");
        ASSERT_FALSE(f.built.Failed()) << f.built.mError;
        GetSlotOf<void()>(*f.animator, "animate")();
        // A stopped timer is restarted from the duration and the step count.
        f.animator->stopTimer();
        f.Tick(0);
        EXPECT_EQ(f.a->getX(), 0) << timing;
        EXPECT_EQ(f.animator->getTimerInterval(), 1) << timing;
        f.Tick(1);
        EXPECT_EQ(f.a->getX(), f.box->getWidth() / 2) << timing;
        f.Tick(1);
        EXPECT_TRUE(f.animator->GetRecords().empty()) << timing;
    }
}

TEST(ComponentAnimatorTest, FarOffPositionsAndLateTicksEndTheMoveWithoutWrapping)
{
    constexpr int kFar = Corvell::JuceCorvellLib::Utils::kMaxLayoutPixels;
    struct Case
    {
        const char* mItems;
        std::int64_t mTickMs;
        juce::Point<int> mA, mB;
    };
    const std::vector<Case> cases {
        // Fractions far outside the component stop at the largest layout offset.
        { R"(<smartcomponent title="a" time-ms="100" nb-step="10" final-pos-x="1000000000000000000000000000000" final-pos-y="-1000000000000000000000000000000"/><smartcomponent title="b"/>)",
          200, { kFar, -kFar }, { 100, 0 } },
        // A fraction that is no number places at 0: a is there already and does not move.
        { R"(<smartcomponent title="a" time-ms="100" nb-step="10" final-pos-x="0/0"/><smartcomponent title="b"/>)", 200, { 0, 0 },
          { 100, 0 } },
        // A tick hours late in a 1 ms move is far past its end: the move stops on it.
        { R"(<smartcomponent title="a" time-ms="1" nb-step="1"/><smartcomponent title="b"/>)", 30000000, { 0, 0 }, { 100, 0 } },
    };
    for (const Case& test : cases)
    {
        AnimatorFixture f(R"(horizontal="1")", test.mItems);
        ASSERT_FALSE(f.built.Failed()) << f.built.mError;
        GetSlotOf<void()>(*f.animator, "animate")();
        f.Tick(0);
        // In the last case a 32-bit product of the distance 100 and 30000000 ms would be
        // 3000000000, past the largest int, and could wrap to a negative position.
        f.Tick(test.mTickMs);
        EXPECT_EQ(f.a->getPosition(), test.mA) << test.mItems;
        // b is placed by the width of a, 100, and not by where a goes, so even a far-off a leaves
        // b at 100.
        EXPECT_EQ(f.b->getPosition(), test.mB) << test.mItems;
    }
}

TEST(ComponentAnimatorTest, TimingsPastTheIntRangeSaturate)
{
    // 4294967796 is 2^32 + 500, so cutting it to 32 bits would leave an ordinary looking 500 ms.
    // It has to stop at the largest int instead, and the step count at the smallest.
    AnimatorFixture f(R"(horizontal="1")", R"(<smartcomponent title="a" time-ms="4294967796" nb-step="-99999999999"/>)");
    ASSERT_FALSE(f.built.Failed()) << f.built.mError;
    EXPECT_EQ(f.animator->GetTimeMs(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(f.animator->GetNbStep(), std::numeric_limits<std::int32_t>::min());
}

TEST(ComponentAnimatorTest, NodeFaultsBecomeTheirErrorTexts)
{
    struct Case
    {
        const char* mName;
        std::string mItems;
        std::string mError;
    };
    // tabA does exist in the view, but beside the box and not in it, so a search of the whole view
    // would wrongly accept it.
    const std::vector<Case> cases {
        { "unknown child", R"(<group/>)", "[ComponentAnimator] Unknown node group" },
        { "not a direct child", R"(<smartcomponent title="tabA"/>)",
          "The layout child component tabA has not been found. Must be a DIRECT child of layout component box" },
        { "bad position", R"(<smartcomponent title="a" initial-pos-x="1 +"/>)", "" },
    };
    for (const Case& test : cases)
    {
        AnimatorFixture f("", test.mItems);
        ASSERT_TRUE(f.built.Failed()) << test.mName;
        if (!test.mError.empty())
        {
            EXPECT_EQ(WithoutLocation(f.built.mError), test.mError) << test.mName;
        }
    }
    // The layout's own slots stay and do nothing.
    AnimatorFixture f(R"(horizontal="1")", kItems);
    ASSERT_FALSE(f.built.Failed()) << f.built.mError;
    GetSlotOf<void()>(*f.animator, "resizelayout")();
    GetSlotOf<void(int)>(*f.animator, "resize-end")(1);
    // b still lies at 0, so neither slot started a move or stacked the children.
    EXPECT_EQ(f.b->getX(), 0);
}

} // namespace

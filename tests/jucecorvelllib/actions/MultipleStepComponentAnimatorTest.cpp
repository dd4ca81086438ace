/*
 * Checks an animator that moves and resizes a component through a sequence of timed steps, forward
 * or backward. The tests build it from XML, start it through its slots and then drive it by hand:
 * the overridden clock is advanced and the timer callback called directly, so no real time passes.
 * Results are read from the component's transform, since its bounds stay as laid out, and from the
 * recorded signals. Step rectangles are fractions of the root, which is 400 x 300 here. Later
 * tests cover parameters, interruption, resizing and faulty input.
 */
#include "tests/jucecorvelllib/actions/ActionsTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"

#include "jucecorvelllib/src/actions/ActionClock.h"
#include "jucecorvelllib/src/actions/MultipleStepComponentAnimator.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::ActionClock;
using Corvell::JuceCorvellLib::MultipleStepComponentAnimator;

const std::string kPanel = R"(<smartcomponent title="panel" x="0" y="0" w="100" h="60"/>)";
// In the 400 x 300 root: step 0 slides (0, 0) -> (200, 0) in 100 ms; step 1 grows from there to
// (200, 150, 200, 120) in 200 ms.
const std::string kSteps = R"(
    <step time-ms="100" initial-pos-x="0" initial-pos-y="0" initial-width="0.25" initial-height="0.2"
          final-pos-x="0.5" final-pos-y="0" final-width="0.25" final-height="0.2" draw-as-image="0"/>
    <step time-ms="200" initial-pos-x="0.5" initial-pos-y="0" initial-width="0.25" initial-height="0.2"
          final-pos-x="0.5" final-pos-y="0.5" final-width="0.5" final-height="0.4"/>)";
// These are the signals recorded by the fixture; a recorded entry reads as the name with its
// argument, such as "mscompanim_direction(1)".
const std::vector<std::string> kSignals { "mscompanim_isrunning", "mscompanim_ended", "mscompanim_direction" };

struct AnimatorFixture
{
    // `attributes` goes into the animator's tag, `extra` into the panel's tag and `steps` between
    // the panel's tags. After a failed build the pointers and the recorder stay null, so a test
    // must check `built` first. Signals sent during the load are not recorded, as the recorder is
    // made after the build.
    explicit AnimatorFixture(const std::string& attributes = "", const std::string& extra = "",
                             const std::string& steps = kSteps)
    {
        built = view.Build(kPanel, R"(<ms-component-animator title="slide" )" + attributes + R"(><smartcomponent title="panel")"
                                       + extra + ">" + steps + "</smartcomponent></ms-component-animator>");
        if (built.Failed())
            return;
        animator = &view.Find<MultipleStepComponentAnimator>("slide");
        panel = &view.Find<SmartComponent>("panel");
        recorder = std::make_unique<SignalRecorder>(*animator, kSignals);
    }

    /** Where the panel is seen: its bounds through its transform, rounded. */
    juce::Rectangle<int> Shown() const
    {
        return panel->getBounds().toFloat().transformedBy(panel->getTransform()).toNearestInt();
    }

    // The clock has to move before the callback, because the animator measures elapsed time from
    // the clock and not from the number of ticks.
    void Tick(std::int64_t ms)
    {
        clock.AdvanceMs(ms);
        animator->timerCallback();
    }

    // Declared first so that the override is in force while the view is built and until it is
    // destroyed. The recorder comes last and so lets go of the signals before the view is gone.
    ActionClock::ScopedOverride clock { 5000 };
    ActionsView view;
    ViewBuildResult built;
    MultipleStepComponentAnimator* animator = nullptr;
    SmartComponent* panel = nullptr;
    std::unique_ptr<SignalRecorder> recorder;
};

// A step ends only once its duration has been exceeded, and the next step starts counting at its
// own first tick. Time spent between the two is not charged to the new step.
TEST(MultipleStepComponentAnimatorTest, PlaysTheStepsInOrderPacedByTheClock)
{
    AnimatorFixture f;
    ASSERT_FALSE(f.built.Failed()) << f.built.mError;
    // The request places the first frame itself, before a timer tick has come.
    GetSlotOf<void()>(*f.animator, "animateVoid")();
    EXPECT_EQ(f.Shown(), juce::Rectangle<int>(0, 0, 100, 60));
    EXPECT_EQ(f.animator->getTimerInterval(), MultipleStepComponentAnimator::kTimerPeriodMs);
    struct Tick
    {
        std::int64_t mMs;
        juce::Rectangle<int> mShown;
    };
    // Step 0 covers 200 px in 100 ms: 100 px at 50 ms and 200 px at 100 ms. At 110 ms it is past
    // its end, but step 1 starts its count only on the following tick. Another 100 ms is half of
    // step 1: y 75, width (100 + 200) / 2 = 150, height (60 + 120) / 2 = 90. The last tick uses
    // 101 because 200 ms exactly would leave the step running.
    const Tick ticks[] = {
        { 50, { 100, 0, 100, 60 } },  // half of step 0
        { 50, { 200, 0, 100, 60 } },  // its end, not yet past it
        { 10, { 200, 0, 100, 60 } },  // past it: step 1 is next
        { 100, { 200, 0, 100, 60 } },  // step 1 counts from its first tick
        { 100, { 200, 75, 150, 90 } }, // half of step 1
        { 101, { 200, 150, 200, 120 } },
    };
    for (const Tick& tick : ticks)
    {
        f.Tick(tick.mMs);
        EXPECT_EQ(f.Shown(), tick.mShown) << tick.mMs;
    }
    EXPECT_EQ(f.panel->getBounds(), juce::Rectangle<int>(0, 0, 100, 60)) << "only the transform changes";
    EXPECT_FALSE(f.animator->isTimerRunning());
    EXPECT_EQ(f.animator->GetCurrentStep(*f.panel), 1u);
    // Seven isrunning(1), as many as the request and the six ticks together, then isrunning(0) and
    // the end signal, in that order.
    const std::vector<std::string> expected { "mscompanim_direction(1)", "mscompanim_isrunning(1)", "mscompanim_isrunning(1)",
                                              "mscompanim_isrunning(1)", "mscompanim_isrunning(1)", "mscompanim_isrunning(1)",
                                              "mscompanim_isrunning(1)", "mscompanim_isrunning(1)", "mscompanim_isrunning(0)",
                                              "mscompanim_ended()" };
    EXPECT_EQ(f.recorder->Take(), expected);
}

// Turning back keeps the place by swapping elapsed and remaining time: 30 ms done becomes 70 of
// 100 on the way back, which is again x 60. At 85 ms x is 30 and at 100 ms it is 0, but the run
// stops only with the extra millisecond.
TEST(MultipleStepComponentAnimatorTest, ASecondRequestTurnsTheRunBackFromWhereItIs)
{
    AnimatorFixture f;
    ASSERT_FALSE(f.built.Failed()) << f.built.mError;
    const auto animate = GetSlotOf<void(int)>(*f.animator, "animate");
    animate(1);
    f.Tick(30);
    EXPECT_EQ(f.Shown().getX(), 60);
    // Any request reverses: elapsed becomes 70 of 100 on the way back.
    animate(1);
    EXPECT_EQ(f.Shown().getX(), 60);
    f.Tick(15);
    EXPECT_EQ(f.Shown().getX(), 30);
    f.Tick(15);
    EXPECT_EQ(f.Shown().getX(), 0);
    EXPECT_TRUE(f.animator->isTimerRunning());
    f.Tick(1);
    EXPECT_FALSE(f.animator->isTimerRunning());
    EXPECT_EQ(f.Shown(), juce::Rectangle<int>(0, 0, 100, 60));
}

// Values above 1 are taken as 1, while negative ones are passed on as they are: the direction
// signal carries -1. For -1 the expected rectangle equals the start of step 0, so only the timer
// state tells it apart from a forward start.
TEST(MultipleStepComponentAnimatorTest, AnimateValuesAreCappedAndBackwardStartsAtTheLastStep)
{
    struct Case
    {
        int mValue;
        juce::Rectangle<int> mAfterFirstTick;
        bool mRunning;
    };
    const std::vector<Case> cases {
        { 5, { 0, 0, 100, 60 }, true },       // taken as 1: forward from step 0
        { 0, { 200, 150, 200, 120 }, true },  // backward from the final rectangle of step 1
        { -1, { 0, 0, 100, 60 }, false },     // a component at rest does not move
    };
    for (const Case& test : cases)
    {
        AnimatorFixture f;
        ASSERT_FALSE(f.built.Failed()) << f.built.mError;
        GetSlotOf<void(int)>(*f.animator, "animate")(test.mValue);
        EXPECT_EQ(f.Shown(), test.mAfterFirstTick) << test.mValue;
        EXPECT_EQ(f.animator->isTimerRunning(), test.mRunning) << test.mValue;
        const auto signals = f.recorder->Take();
        ASSERT_FALSE(signals.empty());
        // The direction is the first signal of a request, even if nothing moves afterwards.
        EXPECT_EQ(signals.front(), "mscompanim_direction(" + std::to_string(std::min(test.mValue, 1)) + ")");
    }
}

// Two ways to turn the movement off: a host parameter named by the `param` attribute, and a flag
// set in code. With either one a request jumps to the end of the last step, or for 0 to the start
// of the first, without starting the timer.
TEST(MultipleStepComponentAnimatorTest, DisableParameterAndNoAnimationFlagPlaceAtOnce)
{
    for (const bool useFlag : { false, true })
    {
        AnimatorFixture f(useFlag ? "" : R"(param="7")");
        ASSERT_FALSE(f.built.Failed()) << f.built.mError;
        if (useFlag)
            f.animator->SetNoAnimation(true);
        else
            f.view.mModel.HostChange(7, 1.0f);
        GetSlotOf<void()>(*f.animator, "animateVoid")();
        EXPECT_EQ(f.Shown(), juce::Rectangle<int>(200, 150, 200, 120)) << useFlag;
        GetSlotOf<void(int)>(*f.animator, "animate")(0);
        EXPECT_EQ(f.Shown(), juce::Rectangle<int>(0, 0, 100, 60)) << useFlag;
        EXPECT_FALSE(f.animator->isTimerRunning()) << useFlag;
        if (!useFlag)
        {
            // A jump still reports direction, stop and end, so receivers waiting for the end are
            // served, but isrunning(1) is not sent.
            const std::vector<std::string> cut { "mscompanim_direction(1)", "mscompanim_isrunning(0)", "mscompanim_ended()",
                                                 "mscompanim_direction(0)", "mscompanim_isrunning(0)", "mscompanim_ended()" };
            EXPECT_EQ(f.recorder->Take(), cut);
        }
        if (useFlag)
        {
            // Clearing the flag must restore normal playing: the same slot now starts the timer.
            f.animator->SetNoAnimation(false);
            GetSlotOf<void()>(*f.animator, "animateVoid")();
            EXPECT_TRUE(f.animator->isTimerRunning());
        }
    }
}

// Parameter 8 holds the direction: from one half up it means forward, below that backward. At load
// it places the panel without playing, and only a later change starts a run.
TEST(MultipleStepComponentAnimatorTest, PositionParameterPlacesAtLoadAndPlaysOnChange)
{
    const std::string params = R"(<multiple_params param="7" title="AnimDisable"/><multiple_params param="8" title="AnimPosition"/>)";
    ActionClock::ScopedOverride clock(0);
    ActionsView view;
    // Set before the build so that the load already reads it, which is why the fixture is not used
    // here.
    view.mModel.mParameters[8].mValue = 0.5f; // exactly half means forward
    const ViewBuildResult built = view.Build(kPanel, R"(<ms-component-animator title="slide">)" + params
                                                         + R"(<smartcomponent title="panel" init-step="0">)" + kSteps
                                                         + "</smartcomponent></ms-component-animator>");
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto& animator = view.Find<MultipleStepComponentAnimator>("slide");
    auto& panel = view.Find<SmartComponent>("panel");
    const auto shown = [&] { return panel.getBounds().toFloat().transformedBy(panel.getTransform()).toNearestInt(); };
    // This is the end of the last step, so the position parameter outweighs init-step="0".
    EXPECT_EQ(shown(), juce::Rectangle<int>(200, 150, 200, 120));
    EXPECT_FALSE(animator.isTimerRunning());
    EXPECT_FALSE(animator.IsDisabled());

    view.mModel.HostChange(8, 0.2f);
    EXPECT_TRUE(animator.isTimerRunning());
    EXPECT_FALSE(animator.GetDirection());
    // Disabling in the middle of a run takes effect by the next tick, which brings the run to a
    // stop.
    view.mModel.HostChange(7, 1.0f);
    EXPECT_TRUE(animator.IsDisabled());
    animator.timerCallback();
    EXPECT_FALSE(animator.isTimerRunning());
}

// The load placement sends the end signal, so a slot connected to it can throw in the middle of
// the placement. Whatever state the placement changes for its own use has to be restored on that
// path as well.
TEST(MultipleStepComponentAnimatorTest, ASlotThatThrowsDuringTheLoadPlacementLeavesTheAnimatorEnabled)
{
    const std::string params = R"(<multiple_params param="7" title="AnimDisable"/><multiple_params param="8" title="AnimPosition"/>)";
    ActionClock::ScopedOverride clock(0);
    ActionsView view;
    const ViewBuildResult built = view.Build(kPanel, R"(<ms-component-animator title="slide">)" + params
                                                         + R"(<smartcomponent title="panel">)" + kSteps
                                                         + "</smartcomponent></ms-component-animator>");
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto& animator = view.Find<MultipleStepComponentAnimator>("slide");
    // The position moved while nothing listened: the next load pass places the panel.
    view.mModel.mParameters[8].mValue = 1.0f;
    RegistryEntry entry;
    ASSERT_TRUE(animator.GetSignal("mscompanim_ended", entry));
    // The scoped connection also cuts the throwing slot if a check leaves the test early.
    boost::signals2::scoped_connection connection =
        boost::any_cast<boost::signals2::signal<void()>*>(entry.value)->connect([] { throw std::runtime_error("slot failed"); });
    EXPECT_THROW(animator.onAllGUILoaded(), std::runtime_error);
    EXPECT_FALSE(animator.IsDisabled()) << "every later request would jump to its end";
    connection.disconnect();
    GetSlotOf<void(int)>(animator, "animate")(0);
    // A running timer is the proof: a disabled animator would have jumped to the start and left
    // the timer off.
    EXPECT_TRUE(animator.isTimerRunning());
}

// Converting a float that is no number or too large to int is undefined in C++, so the values must
// be limited first. 0/0 becomes 0, the huge values stop at plus or minus kMaxLayoutPixels, and the
// ordinary height stays 0.2 * 300 = 60.
TEST(MultipleStepComponentAnimatorTest, RectanglesFarOutsideTheRootOrNoNumbersStayInTheLayoutRange)
{
    constexpr int kFar = Corvell::JuceCorvellLib::Utils::kMaxLayoutPixels;
    AnimatorFixture f("", "", R"(<step time-ms="100" initial-width="0.25" initial-height="0.2"
                                      final-pos-x="0/0" final-pos-y="-1000000000000000000000000000000" final-width="1000000000000000000000000000000" final-height="0.2"/>)");
    ASSERT_FALSE(f.built.Failed()) << f.built.mError;
    f.animator->SetNoAnimation(true);
    GetSlotOf<void()>(*f.animator, "animateVoid")();
    EXPECT_EQ(f.Shown(), juce::Rectangle<int>(0, -kFar, kFar, 60));
}

TEST(MultipleStepComponentAnimatorTest, OneWayInterruptResizeAndInitialStep)
{
    {
        AnimatorFixture f(R"(is-one-way="1")", R"( init-step="1")");
        ASSERT_FALSE(f.built.Failed()) << f.built.mError;
        // init-step="1" shows the panel at the start of step 1, x 0.5 * 400 = 200, still with its
        // first size.
        EXPECT_EQ(f.Shown(), juce::Rectangle<int>(200, 0, 100, 60));
        GetSlotOf<void(int)>(*f.animator, "animate")(0);
        // A one-way animator turns down the backward request: the direction is still announced,
        // but no run, stop or end signal follows.
        EXPECT_EQ(f.recorder->Take(), (std::vector<std::string> { "mscompanim_direction(0)" }));
        EXPECT_FALSE(f.animator->isTimerRunning());
    }
    {
        AnimatorFixture f;
        ASSERT_FALSE(f.built.Failed()) << f.built.mError;
        GetSlotOf<void()>(*f.animator, "animateVoid")();
        f.Tick(50);
        // Empties the record, so that the next check sees the signals of the interruption alone.
        f.recorder->Take();
        GetSlotOf<void()>(*f.animator, "interuptVoid")();
        // An interruption reports the stop but not the end, so receivers can tell it from a
        // completed run.
        EXPECT_EQ(f.recorder->Take(), (std::vector<std::string> { "mscompanim_isrunning(0)" }));
        EXPECT_TRUE(f.animator->GetRunning().empty());
        EXPECT_EQ(f.Shown().getX(), 100) << "the transform stays";
        f.Tick(50);
        EXPECT_EQ(f.Shown().getX(), 100);

        // The root resized: the panel goes to the end of its current step for the direction.
        f.view.mRoot.setSize(800, 600);
        // Interrupted in step 0 while going forward, the panel goes to the end of that step,
        // worked out for the new root: 0.5 * 800 = 400, 0.25 * 800 = 200 and 0.2 * 600 = 120. It
        // does not stay halfway.
        EXPECT_EQ(f.Shown(), juce::Rectangle<int>(400, 0, 200, 120));
    }
}

// This step leaves out draw-as-image, which kSteps sets to 0 for its first step, so the panel is
// painted from a snapshot while it moves. The panel is blue at the start and turned red after the
// interruption; a snapshot still in use would show blue.
TEST(MultipleStepComponentAnimatorTest, AnInterruptedSnapshotSequencePaintsTheComponentAgain)
{
    AnimatorFixture f("", "", R"(<step time-ms="100" initial-pos-x="0" initial-width="0.25" initial-height="0.2"
                                       final-pos-x="0.5" final-width="0.25" final-height="0.2"/>)");
    ASSERT_FALSE(f.built.Failed()) << f.built.mError;
    f.panel->GetBackground().SetColour(juce::Colour(0xff0000ff));
    GetSlotOf<void()>(*f.animator, "animateVoid")();
    f.Tick(50);
    GetSlotOf<void()>(*f.animator, "interuptVoid")();
    // A change after the interruption shows: the panel no longer paints the snapshot of its start.
    f.panel->GetBackground().SetColour(juce::Colour(0xffff0000));
    const juce::Image image = PaintOverBlack(*f.panel);
    EXPECT_TRUE(Near(image.getPixelAt(50, 30), juce::Colour(0xffff0000))) << ColourText(image.getPixelAt(50, 30));
}

// The request alone has to finish the step, as no tick follows. Comparing elapsed time with a
// value that is no number is false in each direction, so a plain "past the end" test would keep
// such a step running forever.
TEST(MultipleStepComponentAnimatorTest, AZeroDurationStepPlaysInOneTick)
{
    // A duration that is no number plays as none, instead of never ending.
    for (const char* duration : { "0", "0/0" })
    {
        AnimatorFixture f("", "", std::string(R"(<step time-ms=")") + duration + R"(" initial-pos-x="0" initial-width="0.25"
                                      initial-height="0.2" final-pos-x="0.25" final-width="0.25" final-height="0.2"/>)");
        ASSERT_FALSE(f.built.Failed()) << f.built.mError;
        GetSlotOf<void()>(*f.animator, "animateVoid")();
        EXPECT_EQ(f.Shown(), juce::Rectangle<int>(100, 0, 100, 60)) << duration;
        EXPECT_FALSE(f.animator->isTimerRunning()) << duration;
        EXPECT_EQ(f.recorder->Take().back(), "mscompanim_ended()") << duration;
    }
}

// A fault in the XML must fail the build with its text, not leave a half-built animator. For the
// Boolean case the text is left empty, which means only the failure itself is checked.
TEST(MultipleStepComponentAnimatorTest, NodeFaultsBecomeTheirErrorTexts)
{
    struct Case
    {
        const char* mName;
        std::string mActions;
        std::string mError;
    };
    const std::vector<Case> cases {
        { "root", R"(<ms-component-animator title="a" component="nowhere"/>)",
          "The Animator root component nowhere has not been found." },
        { "component", R"(<ms-component-animator title="a"><smartcomponent title="ghost"/></ms-component-animator>)",
          "[MultipleStepComponentAnimator] Unknown component ghost" },
        { "title", R"(<ms-component-animator title="a"><smartcomponent/></ms-component-animator>)",
          "a: Attribute (title) required not defined" },
        { "Boolean", R"(<ms-component-animator title="a"><smartcomponent title="panel"><step time-ms="1" to-front="2"/></smartcomponent></ms-component-animator>)",
          "" },
    };
    for (const Case& test : cases)
    {
        ActionsView view;
        const ViewBuildResult built = view.Build(kPanel, test.mActions);
        ASSERT_TRUE(built.Failed()) << test.mName;
        if (!test.mError.empty())
        {
            // The location is cut off first, so the comparison is on the message alone.
            EXPECT_EQ(WithoutLocation(built.mError), test.mError) << test.mName;
        }
    }
    // Other children and steps without a duration are skipped.
    ActionsView view;
    // An unknown child and a step with no time-ms are both passed over, and the build still
    // succeeds.
    EXPECT_FALSE(view.Build(kPanel, R"(<ms-component-animator title="a"><note/><smartcomponent title="panel"><step/></smartcomponent></ms-component-animator>)")
                     .Failed());
}

} // namespace

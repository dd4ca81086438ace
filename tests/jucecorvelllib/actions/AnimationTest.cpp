/*
 * Checks how an animation plays frames on a component: what starts a run, how long a frame lasts,
 * which signals it sends and how the run ends. A fixture builds one view with a single animation
 * and records its signals. A call to setVisible or a toggle makes the request, then the test
 * advances the held clock and calls timerCallback by hand. Take returns the signals since the
 * previous Take, so the expected lists cover one stage at a time. Many tests first call
 * setVisible(false), which hides the panel without frames, so that the setVisible(true) after it
 * is the request that plays.
 */
#include "tests/jucecorvelllib/actions/ActionsTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedResourcesFolder.h"

#include "jucecorvelllib/src/actions/ActionClock.h"
#include "jucecorvelllib/src/actions/Animation.h"
#include "jucecorvelllib/src/graphics/CorvellImageManager.h"
#include "jucecorvelllib/src/graphics/ImageStripFile.h"

#include <gtest/gtest.h>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::ActionClock;
using Corvell::JuceCorvellLib::Animation;

// The panel is white so that its painted red level measures its opacity. The toggle is there for
// the animation types that require a button.
const std::string kPanel = R"(<smartcomponent title="panel" x="0" y="0" w="40" h="20" bg-color="white"/>
                              <test-button title="toggle" x="0" y="30" w="10" h="10"/>)";
const std::vector<std::string> kSignals { "AnimationStarted", "AnimationLastStep", "AnimationEnded" };

/** A built view with one animation on "panel" and the clock held still. */
struct AnimationFixture
{
    // A failed build returns early and leaves animation, panel and recorder null, so tests check
    // built before they touch these pointers.
    explicit AnimationFixture(const std::string& attributes, const std::string& component = "panel")
    {
        // The first raw string ends with the component attribute's quote still open; the escaped
        // quote after the name closes it.
        built = view.Build(kPanel, R"(<animation title="anim" component=")" + component + "\" " + attributes + "/>");
        if (built.Failed())
            return;
        animation = &view.Find<Animation>("anim");
        panel = &view.Find<SmartComponent>(component);
        recorder = std::make_unique<SignalRecorder>(*animation, kSignals);
    }

    /** The red level of the panel's middle, painted with its opacity over black. */
    int Brightness()
    {
        // White over black leaves 255 times the opacity in each colour channel, so 0.25 reads as
        // about 64 and red alone is enough.
        juce::Image image = BlackImage(panel->getWidth(), panel->getHeight());
        juce::Graphics g(image);
        panel->paintEntireComponent(g, false);
        return image.getPixelAt(panel->getWidth() / 2, panel->getHeight() / 2).getRed();
    }

    // The clock moves first so that the callback sees the new time. The callback is called
    // directly, so the JUCE timer need not fire.
    void Tick(std::int64_t ms)
    {
        clock.AdvanceMs(ms);
        animation->timerCallback();
    }

    // The member order matters: the clock is held before the view is built, and the recorder,
    // declared last, is destroyed before the view with the animation it was created on.
    ActionClock::ScopedOverride clock { 1000 };
    ActionsView view;
    ViewBuildResult built;
    Animation* animation = nullptr;
    SmartComponent* panel = nullptr;
    std::unique_ptr<SignalRecorder> recorder;
};

TEST(AnimationTest, NodeFaultsBecomeTheirErrorTexts)
{
    struct Case
    {
        const char* mName;
        std::string mAttributes;
        std::string mComponent;
        std::string mError;
    };
    // An empty mError means that only the failure is checked and not its text.
    const std::vector<Case> cases {
        { "unknown type", R"(type="slide" time-ms="10" nb-step="2")", "panel",
          "Type not known for animation anim. Enabled are show or hide" },
        { "on without a button", R"(type="on" time-ms="10" nb-step="2")", "panel",
          "anim should be a button to have access to type on or off" },
        { "missing strip", R"(type="show" time-ms="10" nb-step="2" img-path="strips/none")", "panel",
          "Can't find image strip strips/none.png for slider panel" },
        { "missing duration", R"(type="show" nb-step="2")", "panel", "anim: Attribute (time-ms) required not defined" },
        { "bad Boolean", R"(type="show" time-ms="10" nb-step="2" loop="maybe")", "panel", "" },
    };
    for (const Case& test : cases)
    {
        AnimationFixture fixture(test.mAttributes, test.mComponent);
        ASSERT_TRUE(fixture.built.Failed()) << test.mName;
        if (!test.mError.empty())
        {
            EXPECT_EQ(WithoutLocation(fixture.built.mError), test.mError) << test.mName;
        }
    }
    // The attributes that failed on the panel build on the button, so that fault lay in the
    // component's type alone.
    AnimationFixture onButton(R"(type="on" time-ms="10" nb-step="2")", "toggle");
    EXPECT_FALSE(onButton.built.Failed()) << onButton.built.mError;
}

TEST(AnimationTest, ShowFadesInFrameByFrameAndEndsAfterTheLastFrame)
{
    AnimationFixture f(R"(type="show" time-ms="400" nb-step="5" alpha-fading="1")");
    ASSERT_FALSE(f.built.Failed()) << f.built.mError;
    LogCapture log({ "gui notice" });
    // The first request after creation happens without frames.
    f.panel->setVisible(false);
    EXPECT_FALSE(f.panel->isVisible());
    EXPECT_TRUE(f.recorder->Take().empty());

    f.panel->setVisible(true);
    EXPECT_TRUE(f.panel->isVisible());
    EXPECT_EQ(f.recorder->Take(), (std::vector<std::string> { "AnimationStarted()" }));
    EXPECT_EQ(log.Count("I'm visible 1 :panel for animation anim"), 1u) << log.AllLines();
    // Five frames have four gaps: 400 / (5 - 1) = 100 ms.
    EXPECT_EQ(f.animation->getTimerInterval(), 100);
    struct Frame
    {
        float mAlpha;
        int mRed;
    };
    // Alpha climbs by 1 / 4 a frame, and red is that share of 255: 0.25 * 255 = 63.75, so 64.
    const Frame frames[] = { { 0.0f, 0 }, { 0.25f, 64 }, { 0.5f, 128 }, { 0.75f, 191 }, { 1.0f, 255 } };
    for (int i = 0; i < 5; ++i)
    {
        // setVisible(true) has already shown frame 0, so ticks are needed only from frame 1 on.
        if (i > 0)
            f.Tick(100);
        // JUCE keeps a component's opacity in 8 bits, so a value read back can be off by half of 1
        // / 255, about 0.002.
        EXPECT_NEAR(f.panel->getAlpha(), frames[i].mAlpha, 0.003f) << "frame " << i;
        EXPECT_NEAR(f.Brightness(), frames[i].mRed, 2) << "frame " << i;
    }
    EXPECT_EQ(f.recorder->Take(), (std::vector<std::string> { "AnimationLastStep()" }));
    // The last frame is on screen but still gets its own 100 ms; the run ends on the tick after
    // it.
    EXPECT_TRUE(f.animation->isTimerRunning());
    f.Tick(100);
    EXPECT_EQ(f.recorder->Take(), (std::vector<std::string> { "AnimationEnded()" }));
    EXPECT_FALSE(f.animation->isTimerRunning());
    // A step of -1 means that no run is in progress.
    EXPECT_EQ(f.animation->GetCurrentStep(), -1);
    EXPECT_TRUE(f.panel->isVisible());

    // Against the animation's direction: hidden at once, nothing plays.
    f.panel->setVisible(false);
    EXPECT_FALSE(f.panel->isVisible());
    EXPECT_TRUE(f.recorder->Take().empty());
}

TEST(AnimationTest, HideKeepsTheComponentShownUntilItsLastFrameHasPlayed)
{
    // Here trig-even-on-first-time lets the very first request play, so no earlier call is needed.
    // The four frames are 300 / 3 = 100 ms apart and fade from 1 to 0.
    AnimationFixture f(R"(type="hide" time-ms="300" nb-step="4" alpha-fading="1" trig-even-on-first-time="1")");
    ASSERT_FALSE(f.built.Failed()) << f.built.mError;
    f.panel->setVisible(false);
    // The hide is held back, because a hidden component could not show its frames.
    EXPECT_TRUE(f.panel->isVisible());
    EXPECT_FLOAT_EQ(f.panel->getAlpha(), 1.0f);
    f.Tick(100);
    f.Tick(100);
    f.Tick(100);
    EXPECT_FLOAT_EQ(f.panel->getAlpha(), 0.0f);
    EXPECT_TRUE(f.panel->isVisible());
    EXPECT_EQ(f.recorder->Take(), (std::vector<std::string> { "AnimationStarted()", "AnimationLastStep()" }));
    f.Tick(100);
    EXPECT_FALSE(f.panel->isVisible());
    EXPECT_EQ(f.recorder->Take(), (std::vector<std::string> { "AnimationEnded()" }));
    // A second hide of a hidden component is refused and plays nothing.
    f.panel->setVisible(false);
    EXPECT_TRUE(f.recorder->Take().empty());
}

TEST(AnimationTest, OneFrameOrNoneNeverDividesByZero)
{
    struct Case
    {
        const char* mSteps;
        std::vector<std::string> mSignals;
        float mAlpha;
    };
    // A single frame is both start and last step, takes the end alpha and lasts the whole 200 ms.
    // With no frames the run ends inside the request itself: no last step is signalled and the
    // timer is already stopped, so mAlpha is not compared in that case.
    const std::vector<Case> cases {
        { "1", { "AnimationStarted()", "AnimationLastStep()" }, 1.0f },
        { "0", { "AnimationStarted()", "AnimationEnded()" }, 1.0f },
    };
    for (const Case& test : cases)
    {
        AnimationFixture f(std::string(R"(type="show" time-ms="200" alpha-fading="1" nb-step=")") + test.mSteps + "\"");
        ASSERT_FALSE(f.built.Failed()) << f.built.mError;
        f.panel->setVisible(false);
        // Neither end of the fade, so the alpha of 1 checked below must come from the animation.
        f.panel->setAlpha(0.5f);
        f.panel->setVisible(true);
        EXPECT_EQ(f.recorder->Take(), test.mSignals) << test.mSteps;
        if (f.animation->isTimerRunning())
        {
            EXPECT_FLOAT_EQ(f.panel->getAlpha(), test.mAlpha) << test.mSteps;
            EXPECT_EQ(f.animation->getTimerInterval(), 200) << test.mSteps;
            f.Tick(200);
            EXPECT_EQ(f.recorder->Take(), (std::vector<std::string> { "AnimationEnded()" })) << test.mSteps;
        }
        EXPECT_FALSE(f.animation->isTimerRunning()) << test.mSteps;
    }
}

TEST(AnimationTest, TriggerOnSignalDefersAndCancelSwallowsOneRequest)
{
    AnimationFixture f(R"(type="show" time-ms="100" nb-step="2" trig-on-signal="1")");
    ASSERT_FALSE(f.built.Failed()) << f.built.mError;
    const auto trig = GetSlotOf<void()>(*f.animation, "TrigAnimation");
    f.panel->setVisible(false);
    f.panel->setVisible(true);
    // The show request is kept waiting, and the panel stays hidden until the slot is called.
    EXPECT_FALSE(f.panel->isVisible());
    EXPECT_TRUE(f.recorder->Take().empty());
    trig();
    EXPECT_TRUE(f.panel->isVisible());
    EXPECT_EQ(f.recorder->Take(), (std::vector<std::string> { "AnimationStarted()" }));

    // Without the deferral the slot does nothing.
    AnimationFixture plain(R"(type="show" time-ms="100" nb-step="2")");
    ASSERT_FALSE(plain.built.Failed()) << plain.built.mError;
    plain.panel->setVisible(false);
    GetSlotOf<void()>(*plain.animation, "TrigAnimation")();
    EXPECT_FALSE(plain.panel->isVisible());
    EXPECT_TRUE(plain.recorder->Take().empty());

    // A cancel acts on the next request: that show is refused, the refusal clears the flag, and
    // the show after it plays.
    GetSlotOf<void()>(*plain.animation, "CancelAnimation")();
    plain.panel->setVisible(true);
    EXPECT_FALSE(plain.panel->isVisible());
    EXPECT_TRUE(plain.recorder->Take().empty());
    EXPECT_FALSE(plain.animation->IsCancelled());
    plain.panel->setVisible(true);
    EXPECT_TRUE(plain.panel->isVisible());
    EXPECT_EQ(plain.recorder->Take(), (std::vector<std::string> { "AnimationStarted()" }));

    // The reset withdraws a cancel before a request meets it. The hide below breaks off the run
    // still playing from above, and no AnimationEnded is recorded for it.
    GetSlotOf<void()>(*plain.animation, "CancelAnimation")();
    GetSlotOf<void()>(*plain.animation, "ResetAnimationCancelled")();
    plain.panel->setVisible(false);
    plain.panel->setVisible(true);
    EXPECT_EQ(plain.recorder->Take(), (std::vector<std::string> { "AnimationStarted()" }));
}

TEST(AnimationTest, RelativeSpeedPausesResumesAndReschedulesTheCurrentFrame)
{
    AnimationFixture f(R"(type="show" time-ms="1000" nb-step="11")");
    ASSERT_FALSE(f.built.Failed()) << f.built.mError;
    const auto speed = GetSlotOf<void(double)>(*f.animation, "SetRelativeSpeed");
    f.panel->setVisible(false);
    f.panel->setVisible(true);
    // Eleven frames over 1000 ms give 1000 / 10 = 100 ms each. The step is the next frame to show,
    // so it is 1 while frame 0 is on screen.
    EXPECT_EQ(f.animation->getTimerInterval(), 100);
    EXPECT_EQ(f.animation->GetCurrentStep(), 1);

    // 40 ms into a 100 ms frame, half speed: the frame ends 60 ms later, then 200 ms frames.
    f.clock.AdvanceMs(40);
    speed(0.5);
    EXPECT_EQ(f.animation->getTimerInterval(), 60);
    f.Tick(60);
    // The new speed sets the length from this frame on: 100 / 0.5 = 200 ms.
    EXPECT_EQ(f.animation->getTimerInterval(), 200);
    EXPECT_EQ(f.animation->GetCurrentStep(), 2);

    // Overdue (the frame began 500 ms ago): the next frame is due at once, never at a negative period.
    f.clock.AdvanceMs(500);
    speed(1.0);
    EXPECT_EQ(f.animation->getTimerInterval(), 1);

    // Speed 0 stops the timer but keeps the step, so that a later speed can carry on from there.
    speed(0.0);
    EXPECT_FALSE(f.animation->isTimerRunning());
    EXPECT_EQ(f.animation->GetCurrentStep(), 2);
    // Resuming shows frame 2 at once, which moves the step to 3, and the run goes on at 100 / 2 =
    // 50 ms a frame.
    speed(2.0);
    EXPECT_EQ(f.animation->GetCurrentStep(), 3);
    EXPECT_EQ(f.animation->getTimerInterval(), 50);

    // Nothing playing: a speed change starts nothing.
    AnimationFixture idle(R"(type="show" time-ms="1000" nb-step="11")");
    ASSERT_FALSE(idle.built.Failed()) << idle.built.mError;
    GetSlotOf<void(double)>(*idle.animation, "SetRelativeSpeed")(0.0);
    GetSlotOf<void(double)>(*idle.animation, "SetRelativeSpeed")(3.0);
    EXPECT_FALSE(idle.animation->isTimerRunning());
    EXPECT_TRUE(idle.recorder->Take().empty());
}

TEST(AnimationTest, RealTimeAfterASpeedChangeCountsFramesFromTheLastOneAndStillEnds)
{
    AnimationFixture f(R"(type="show" time-ms="400" nb-step="5" real-time="1")");
    ASSERT_FALSE(f.built.Failed()) << f.built.mError;
    const auto speed = GetSlotOf<void(double)>(*f.animation, "SetRelativeSpeed");
    f.panel->setVisible(false);
    f.panel->setVisible(true);
    speed(1.0);
    f.Tick(100);
    EXPECT_EQ(f.animation->GetCurrentStep(), 2);

    // A pause is no lateness: resuming shows the next frame.
    speed(0.0);
    f.clock.AdvanceMs(1000);
    speed(1.0);
    EXPECT_EQ(f.animation->GetCurrentStep(), 3);

    // Two frame lengths late: frame 3 is skipped for the last one, then the run ends.
    f.Tick(160);
    EXPECT_EQ(f.recorder->Take(), (std::vector<std::string> { "AnimationStarted()", "AnimationLastStep()" }));
    f.Tick(100);
    EXPECT_EQ(f.recorder->Take(), (std::vector<std::string> { "AnimationEnded()" }));
    EXPECT_FALSE(f.animation->isTimerRunning());
}

class AnimationStripTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The image manager is a shared instance. Dropping it before and after a test keeps what
        // it holds from carrying over into another one.
        CorvellImageManager::DestroyInstance();
        std::vector<juce::Image> frames;
        for (const juce::Colour colour : mColours)
        {
            // One flat, opaque colour per frame lets a single pixel tell which image is on screen.
            juce::Image frame(juce::Image::ARGB, 4, 4, true, juce::SoftwareImageType());
            frame.clear(frame.getBounds(), colour);
            frames.push_back(frame);
        }
        const juce::MemoryBlock strip = Corvell::JuceCorvellLib::ImageStripFile::Write(frames);
        // The strip is binary and may contain zero bytes, so the string is built with an explicit
        // size.
        WriteFile(mFolder / "strips" / "anim.qstr",
                  std::string(static_cast<const char*>(strip.getData()), strip.getSize()));
    }
    void TearDown() override { CorvellImageManager::DestroyInstance(); }

    /** The colour the panel paints in its middle, as an index of mColours; -1 for another. */
    int ShownFrame(SmartComponent& panel)
    {
        const juce::Image image = panel.createComponentSnapshot(panel.getLocalBounds(), false, 1.0f);
        const juce::Colour colour = image.getPixelAt(panel.getWidth() / 2, panel.getHeight() / 2);
        // The colours are compared exactly. The panel's own white matches none of them, so a panel
        // without a strip image gives -1.
        for (std::size_t i = 0; i < mColours.size(); ++i)
            if (colour == mColours[i])
                return static_cast<int>(i);
        return -1;
    }

    const std::vector<juce::Colour> mColours { juce::Colours::red, juce::Colours::lime, juce::Colours::blue,
                                               juce::Colours::yellow };
    std::filesystem::path mFolder = MakeTempFolder("animation_strip");
    ScopedResourcesFolder mResources { mFolder };
};

TEST_F(AnimationStripTest, FramesFollowTheStripForwardOrReversedAndClearAtTheEnd)
{
    struct Case
    {
        const char* mReverse;
        std::vector<int> mFrames;
    };
    // Four steps and four images pair up one to one, so the reversed run is the same list
    // backwards.
    const std::vector<Case> cases { { "0", { 0, 1, 2, 3 } }, { "1", { 3, 2, 1, 0 } } };
    for (const Case& test : cases)
    {
        AnimationFixture f(std::string(R"(type="show" time-ms="300" nb-step="4" img-path="strips/anim" img-ext="qstr" reverse=")")
                           + test.mReverse + "\"");
        ASSERT_FALSE(f.built.Failed()) << f.built.mError;
        f.panel->setVisible(false);
        f.panel->setVisible(true);
        std::vector<int> shown { ShownFrame(*f.panel) };
        for (int i = 1; i < 4; ++i)
        {
            f.Tick(100);
            shown.push_back(ShownFrame(*f.panel));
        }
        EXPECT_EQ(shown, test.mFrames) << test.mReverse;
        f.Tick(100);
        EXPECT_EQ(ShownFrame(*f.panel), -1) << "the panel paints itself again";
        EXPECT_FALSE(f.panel->mAnimationFrame.isValid());
    }
}

TEST_F(AnimationStripTest, ReversingMidRunMirrorsTheStepAndReversingAtRestPlays)
{
    // Eight steps share the four images, at 700 / 7 = 100 ms a step. The extension has its dot
    // here and none in the test above; both forms load.
    AnimationFixture f(R"(type="show" time-ms="700" nb-step="8" img-path="strips/anim" img-ext=".qstr")");
    ASSERT_FALSE(f.built.Failed()) << f.built.mError;
    const auto reverse = GetSlotOf<void(int)>(*f.animation, "SetReversed");
    f.panel->setVisible(false);
    f.panel->setVisible(true);
    f.Tick(100);
    ASSERT_EQ(f.animation->GetCurrentStep(), 2);
    reverse(0);
    EXPECT_EQ(f.animation->GetCurrentStep(), 2);
    reverse(1);
    // The step is mirrored within 0 to 7: 7 - 2 = 5. The three ticks below then show frames 5, 6
    // and 7, the last one.
    EXPECT_EQ(f.animation->GetCurrentStep(), 5);
    for (int i = 0; i < 3; ++i)
        f.Tick(100);
    EXPECT_EQ(f.recorder->Take(), (std::vector<std::string> { "AnimationStarted()", "AnimationLastStep()" }));
    f.Tick(100);
    EXPECT_EQ(f.recorder->Take(), (std::vector<std::string> { "AnimationEnded()" }));

    // At rest the new direction plays from its first frame: the strip's last image.
    reverse(0);
    EXPECT_EQ(f.recorder->Take(), (std::vector<std::string> { "AnimationStarted()" }));
    // The call above turned the direction back to forward, so the run opens on image 0, red.
    EXPECT_EQ(ShownFrame(*f.panel), 0);
}

TEST(AnimationTest, ButtonTypesPlayOnTheirToggleWithoutAStartSignal)
{
    // Two frames take the two ends of the alpha range, 100 / (2 - 1) = 100 ms apart. The range
    // applies here without alpha-fading being set.
    AnimationFixture f(R"(type="on" time-ms="100" nb-step="2" alpha-begin="0.2" alpha-end="0.8")", "toggle");
    ASSERT_FALSE(f.built.Failed()) << f.built.mError;
    auto& button = dynamic_cast<Button&>(*f.panel);
    button.SetToggleState(true);
    EXPECT_NEAR(f.panel->getAlpha(), 0.2f, 0.003f);
    EXPECT_TRUE(f.animation->isTimerRunning());
    f.Tick(100);
    EXPECT_NEAR(f.panel->getAlpha(), 0.8f, 0.003f);
    f.Tick(100);
    EXPECT_EQ(f.recorder->Take(), (std::vector<std::string> { "AnimationLastStep()", "AnimationEnded()" }));
    // This animation plays when the toggle goes on, so turning it off starts nothing.
    button.SetToggleState(false);
    EXPECT_FALSE(f.animation->isTimerRunning());
}

TEST(AnimationTest, RealTimeSkipsLateFramesAndLoopStartsAgain)
{
    AnimationFixture f(R"(type="show" time-ms="400" nb-step="4" real-time="1" loop="1" alpha-begin="0" alpha-end="0.75")");
    ASSERT_FALSE(f.built.Failed()) << f.built.mError;
    f.panel->setVisible(false);
    f.panel->setVisible(true);
    f.Tick(250); // frame 2 of 4: frame 1 is skipped
    // Real time picks the frame from the elapsed share: 250 * 4 / 400 = 2.5, so frame 2, whose
    // alpha is 0.75 * 2 / 3 = 0.5.
    EXPECT_NEAR(f.panel->getAlpha(), 0.5f, 0.003f);
    f.Tick(150); // past the end: ends, then starts again
    // At 400 ms the frame would be 4, one beyond the last index 3, so the run ends without
    // AnimationLastStep. The loop shows frame 0 again within the same callback.
    EXPECT_EQ(f.recorder->Take(), (std::vector<std::string> { "AnimationStarted()", "AnimationEnded()", "AnimationStarted()" }));
    EXPECT_NEAR(f.panel->getAlpha(), 0.0f, 0.003f);
    EXPECT_TRUE(f.animation->isTimerRunning());
}

TEST(AnimationTest, ALoopWithoutFramesStopsInsteadOfRestartingForever)
{
    // No steps, or no duration in real time, leaves a run with nothing to play.
    for (const char* attributes : { R"(time-ms="100" nb-step="0")", R"(time-ms="0" nb-step="3" real-time="1")" })
    {
        AnimationFixture f(std::string(R"(type="show" loop="1" )") + attributes);
        ASSERT_FALSE(f.built.Failed()) << f.built.mError;
        f.panel->setVisible(false);
        f.panel->setVisible(true);
        // One restart is let through, ends at once as well, and then the loop gives up. All four
        // signals come from the one setVisible call, which could not return if the loop went on.
        EXPECT_EQ(f.recorder->Take(), (std::vector<std::string> { "AnimationStarted()", "AnimationEnded()", "AnimationStarted()",
                                                                  "AnimationEnded()" }))
            << attributes;
        EXPECT_FALSE(f.animation->isTimerRunning()) << attributes;
    }
}

TEST(AnimationTest, ADeletedComponentStopsTheAnimation)
{
    AnimationFixture f(R"(type="show" time-ms="100" nb-step="3")");
    ASSERT_FALSE(f.built.Failed()) << f.built.mError;
    f.panel->setVisible(false);
    f.panel->setVisible(true);
    ASSERT_TRUE(f.animation->isTimerRunning());
    // The panel is destroyed here, so f.panel must not be used after this line.
    f.view.mRoot.DeleteChild(f.panel);
    EXPECT_FALSE(f.animation->isTimerRunning());
    f.animation->timerCallback();
    // Without its component the animation does nothing in the callback and Trigger returns false.
    // The run that was cut short sends no AnimationEnded, so the start remains the only signal.
    EXPECT_FALSE(f.animation->Trigger(true));
    EXPECT_EQ(f.recorder->Take(), (std::vector<std::string> { "AnimationStarted()" }));
}

} // namespace

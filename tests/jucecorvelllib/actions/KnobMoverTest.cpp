/*
 * Runs a timed animation of fake sliders and components on an overlay, and checks their positions,
 * fading and signals tick by tick. Fixture builds a view from XML, sets two parameter values and
 * gives access to the mover, its fakes and the recorded signals. The tests then call timerCallback
 * themselves, so the number of steps is exact and no real time has to pass. Others cover a deleted
 * overlay and the messages for bad nodes. The last group leaves the mover out and renders a
 * FakeSlider to an image, whose pixels show the value that was drawn.
 */
#include "tests/jucecorvelllib/actions/ValueActionsTestSupport.h"
#include "tests/jucecorvelllib/widgets/OlderSliderTestSupport.h"

#include "jucecorvelllib/src/actions/KnobMover.h"
#include "jucecorvelllib/src/widgets/sliders/Slider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

using namespace KeystrandTest;

// The faders and the panel are siblings of the overlay, not its children; the mover puts its
// copies of them into the overlay. f1 and f2 are bound to parameters 1 and 2, so a test sets their
// real positions through the model.
const std::string kComponents = R"(
    <smartcomponent title="overlay" x="0" y="0" w="200" h="100"/>
    <fader title="f1" param="1" style="kHorizontalBar" x="10" y="10" w="80" h="20"/>
    <fader title="f2" param="2" style="kHorizontalBar" x="10" y="40" w="80" h="20"/>
    <smartcomponent title="panel" x="100" y="10" w="50" h="50"/>)";

// The attributes go in as raw text, so a case can leave one out to provoke its error. The title m
// is the name that MoverAction looks up.
std::string Mover(const std::string& attributes, const std::string& children = R"(<knob title="f1"/><knob title="f2"/><smartcomponent title="panel"/>)")
{
    return "<knob-mover title=\"m\" component=\"overlay\" " + attributes + ">" + children + "</knob-mover>";
}

struct Fixture
{
    explicit Fixture(const std::string& type, int nbStep = 10, const std::string& timeMs = "100")
    {
        view.mModel.mParameters[1].mName = "one";
        // The two values lie 0.4 above and 0.4 below the middle, so one knob has to rise and the
        // other to fall. A step with the wrong sign shows up at once.
        view.mModel.mParameters[1].mValue = 0.9f;
        view.mModel.mParameters[2].mName = "two";
        view.mModel.mParameters[2].mValue = 0.1f;
        const ViewBuildResult built =
            view.Build(kComponents, Mover("time-ms=\"" + timeMs + "\" nb-step=\"" + std::to_string(nbStep) + "\" type=\"" + type + "\""));
        // The ASSERT macros return from the function and can't be used in a constructor, so a
        // failed build throws instead and the test body doesn't run.
        if (built.Failed())
            throw std::runtime_error(built.mError);
        signals = std::make_unique<SignalRecorder>(MoverAction(), std::vector<std::string> { "AnimationLastStep", "AnimationEnded" });
        // Drops whatever the build left in the list, so that an event found later comes from the
        // animation.
        view.mModel.mEvents.clear();
    }

    KnobMover& MoverAction() { return view.Find<KnobMover>("m"); }
    SmartComponent& Overlay() { return *view.mBuilder.FindComponent("overlay"); }
    float Knob(std::size_t k) { return MoverAction().GetFakeSliders()[k]->mCurrentValue; }
    // JUCE keeps the alpha of a component in eight bits, so this returns multiples of 1/255: a
    // fade of 0.75 reads back as 191/255.
    float Fade() { return MoverAction().GetFakeComponents()[0]->getAlpha(); }

    ValueActionsView view;
    // Declared after the view and so destroyed before it, while the action it listens to still
    // exists.
    std::unique_ptr<SignalRecorder> signals;
};

TEST(KnobMoverTest, FakesAreBuiltHiddenInTheHiddenOverlayWithTheRealBounds)
{
    Fixture f("show");
    const auto& sliders = f.MoverAction().GetFakeSliders();
    ASSERT_EQ(sliders.size(), 2u);
    ASSERT_EQ(f.MoverAction().GetFakeComponents().size(), 1u);
    EXPECT_EQ(sliders[0]->getName(), "Fake f1");
    // The bounds are those of f2 in its own parent. As the overlay sits at 0, 0, the fake covers
    // the real fader exactly.
    EXPECT_EQ(sliders[1]->getBounds(), juce::Rectangle<int>(10, 40, 80, 20));
    EXPECT_EQ(f.MoverAction().GetFakeComponents()[0]->getName(), "Fake panel");
    EXPECT_EQ(sliders[0]->getParentComponent(), &f.Overlay());
    EXPECT_FALSE(sliders[0]->isVisible());
    EXPECT_FALSE(f.Overlay().isVisible());
}

TEST(KnobMoverTest, ShowSweepsFromTheMiddleOverNineTicksAndTheTenthEnds)
{
    Fixture f("show");
    ASSERT_TRUE(RunSlot(f.MoverAction(), "StartAnimation"));
    EXPECT_TRUE(f.Overlay().isVisible());
    EXPECT_TRUE(f.MoverAction().isTimerRunning());
    // 100 ms shared by 10 steps.
    EXPECT_EQ(f.MoverAction().GetPeriodMs(), 10);
    EXPECT_FLOAT_EQ(f.Knob(0), 0.5f);
    EXPECT_FLOAT_EQ(f.Fade(), 0.0f);

    // Tick k moves each knob by a tenth of its way and fades to k / 10.
    for (int tick = 0; tick < 9; ++tick)
    {
        // The fade lags one step behind the knobs: after the first call f1 is at 0.54 while alpha
        // is still 0, and after the ninth they stand at 0.86 and 0.8.
        f.MoverAction().timerCallback();
        EXPECT_NEAR(f.Knob(0), 0.5f + 0.04f * static_cast<float>(tick + 1), 1e-5f) << tick;
        EXPECT_NEAR(f.Knob(1), 0.5f - 0.04f * static_cast<float>(tick + 1), 1e-5f) << tick;
        // nearbyint rounds halves to the even number, so 25.5 gives 26 but 76.5 gives 76. Plain
        // rounding up would miss the stored alpha by 1/255 there.
        EXPECT_NEAR(f.Fade(), std::nearbyint(25.5f * static_cast<float>(tick)) / 255.0f, 1e-6f) << tick;
        EXPECT_EQ(f.signals->Take(), tick == 8 ? std::vector<std::string> { "AnimationLastStep()" } : std::vector<std::string> {}) << tick;
    }
    EXPECT_TRUE(f.Overlay().isVisible());
    f.MoverAction().timerCallback();
    EXPECT_EQ(f.signals->Take(), (std::vector<std::string> { "AnimationEnded()" }));
    EXPECT_FALSE(f.Overlay().isVisible());
    EXPECT_FALSE(f.MoverAction().isTimerRunning());
    // Back at 0, so the next Start begins a new run instead of resuming this one.
    EXPECT_EQ(f.MoverAction().GetStep(), 0);
    EXPECT_FALSE(f.MoverAction().GetFakeSliders()[0]->isVisible());
    // The real controls were never written.
    EXPECT_TRUE(f.view.mModel.mEvents.empty());
}

TEST(KnobMoverTest, HideSweepsFromTheRealPositionsBackToTheMiddle)
{
    Fixture f("hide", 4);
    f.MoverAction().Start();
    EXPECT_FLOAT_EQ(f.Knob(0), 0.9f);
    EXPECT_FLOAT_EQ(f.Fade(), 1.0f);
    // f1 goes from 0.9 to 0.5 in four steps of 0.1, and the fourth tick ends the run, which leaves
    // three positions to see. The fades 1, 0.75 and 0.5 become 255, 191 (from 191.25) and 128
    // (from 127.5) in eight bits.
    const std::vector<float> knob { 0.8f, 0.7f, 0.6f };
    const std::vector<float> fade { 1.0f, 191.0f / 255.0f, 128.0f / 255.0f };
    for (std::size_t tick = 0; tick < 3; ++tick)
    {
        f.MoverAction().timerCallback();
        EXPECT_NEAR(f.Knob(0), knob[tick], 1e-5f) << tick;
        EXPECT_NEAR(f.Fade(), fade[tick], 1e-6f) << tick;
    }
    f.MoverAction().timerCallback();
    EXPECT_FALSE(f.Overlay().isVisible());
}

TEST(KnobMoverTest, StopFreezesTheOverlayAndStartResumesFromTheStep)
{
    Fixture f("show");
    f.MoverAction().Start();
    f.MoverAction().timerCallback();
    f.MoverAction().timerCallback();
    ASSERT_TRUE(RunSlot(f.MoverAction(), "StopAnimation"));
    EXPECT_FALSE(f.MoverAction().isTimerRunning());
    EXPECT_TRUE(f.Overlay().isVisible());
    EXPECT_EQ(f.MoverAction().GetStep(), 2);
    f.MoverAction().Start();
    EXPECT_EQ(f.MoverAction().GetStep(), 2);
    // The two ticks had brought the knob to 0.58. Start keeps the step count but puts the knob
    // back to the middle.
    EXPECT_FLOAT_EQ(f.Knob(0), 0.5f);
}

TEST(KnobMoverTest, ZeroStepsEndAtTheFirstTickWithoutDividingByZero)
{
    Fixture f("show", 0);
    f.MoverAction().Start();
    // With no step to divide by, the period is the whole duration.
    EXPECT_EQ(f.MoverAction().GetPeriodMs(), 100);
    f.MoverAction().timerCallback();
    // AnimationLastStep is not sent here, since the run has no step before its end.
    EXPECT_EQ(f.signals->Take(), (std::vector<std::string> { "AnimationEnded()" }));
    EXPECT_FALSE(f.Overlay().isVisible());
}

TEST(KnobMoverTest, ADurationPastTheIntRangeSaturates)
{
    // The duration is 2 to the power of 32 plus 100. Cut to 32 bits it would pass for a harmless
    // 100 ms.
    Fixture f("show", 1, "4294967396");
    EXPECT_EQ(f.MoverAction().GetPeriodMs(), std::numeric_limits<std::int32_t>::max());
}

TEST(KnobMoverTest, ADeletedOverlayStopsTheMover)
{
    auto overlay = std::make_unique<SmartComponent>("overlay");
    // The mover takes the overlay by reference and outlives it in this test, so it has to notice
    // the deletion itself.
    KnobMover mover("m", *overlay, 100, 10, KnobMover::Type::kShow);
    mover.Start();
    ASSERT_TRUE(mover.isTimerRunning());
    overlay.reset();
    EXPECT_FALSE(mover.isTimerRunning());
    mover.Start();
    EXPECT_FALSE(mover.isTimerRunning());
    // A tick arriving after the deletion must return without using the overlay; reaching the end
    // of the test is the check.
    mover.timerCallback();
}

TEST(KnobMoverTest, RefusesBadNodesWithTheirMessages)
{
    struct Case
    {
        std::string mNode;
        const char* mMessage;
    };
    const std::string ok = R"(time-ms="100" nb-step="10" type="show")";
    // Each node breaks one rule. The title panel does exist, so that knob node fails on the kind
    // of component and not on the lookup.
    const std::vector<Case> cases {
        { Mover(R"(nb-step="10" type="show")"), "Attribute (time-ms) required not defined" },
        { Mover(R"(time-ms="100" type="show")"), "Attribute (nb-step) required not defined" },
        { Mover(R"(time-ms="100" nb-step="10")"), "Attribute (type) required not defined" },
        { Mover(R"(time-ms="100" nb-step="10" type="open")"), "Invalid type for knob mover: valid types are 'show' and 'hide'." },
        { Mover(ok, R"(<knob title="panel"/>)"), "The child component panel is not a slider." },
        { Mover(ok, R"(<knob title="nothing"/>)"), "The child component nothing has not been found." },
        { Mover(ok, R"(<smartcomponent title="nothing"/>)"), "The child component nothing has not been found." },
        { Mover(ok, R"(<label title="panel"/>)"), "[Fake Animator] Unknown node label" },
        { Mover(ok, R"(<knob/>)"), "Attribute (title) required not defined" },
    };
    for (const Case& test : cases)
    {
        ValueActionsView view;
        view.mModel.mParameters[1].mName = "one";
        view.mModel.mParameters[2].mName = "two";
        const ViewBuildResult built = view.Build(kComponents, test.mNode);
        ASSERT_TRUE(built.Failed()) << test.mNode;
        EXPECT_NE(built.mError.find(test.mMessage), std::string::npos) << built.mError;
    }
}

/** Fake knobs over older sliders with image strips and handles. */
class FakeSliderPaintTest : public OlderSliderFixture
{
protected:
    FakeSliderPaintTest()
    {
        mModel.mParameters[1].mName = "P";
        WriteStrip("images/knob_4.qstr", 4, 20, 20);
        WriteImage("images/handle.png", SolidFrame(juce::Colours::red, 10, 5));
    }

    std::unique_ptr<Slider> Make(const std::string& xml)
    {
        // The fixture keeps the document, so the node tree outlives this call along with the
        // slider made from it.
        mDocuments.push_back(ParseXml(xml));
        auto slider = Slider::Create(*mDocuments.back()->mRoot, "s", nullptr, mShared);
        // No view is built here, so this step after loading has to be called by hand.
        slider->UpdateAfterChildrenLoading();
        return slider;
    }
    static juce::Image Render(FakeSlider& fake, float value, int w, int h)
    {
        // The value is set on the fake alone, so the pixels prove that it paints from
        // mCurrentValue and not from the slider it copies.
        fake.mCurrentValue = value;
        fake.setBounds(0, 0, w, h);
        fake.setVisible(true);
        return fake.createComponentSnapshot(fake.getLocalBounds(), false, 1.0f);
    }
};

TEST_F(FakeSliderPaintTest, AKnobDrawsTheStripFrameOfItsOwnValue)
{
    const auto slider = Make(R"(<knob param="1" image="images/knob_4.qstr"/>)");
    // Converting NaN or 8e30 to an integer is undefined in C++, so the frame can't be computed
    // from such a value directly.
    FakeSlider fake(*slider);
    // A value that is no number, or far outside 0..1 (the parameter's), takes the nearest end.
    for (const auto& [value, frame] : std::vector<std::pair<float, int>> {
             { 0.0f, 0 }, { 0.6f, 2 }, { 1.0f, 3 }, { std::nanf(""), 0 }, { 8e30f, 3 }, { -8e30f, 0 } })
        EXPECT_EQ(Render(fake, value, 40, 40).getPixelAt(20, 20), FrameColour(frame)) << value;
}

TEST_F(FakeSliderPaintTest, AFaderWithoutStripDrawsItsHandleAtItsOwnValue)
{
    // A 10 x 5 handle stretched to the fader's width 20 is 10 high.
    const auto slider = Make(R"(<fader param="1" style="kVerticalFader" image="images/handle.png"/>)");
    FakeSlider fake(*slider);
    // At 1 the handle covers rows 0 to 9 and at 0 rows 90 to 99, so rows 5 and 95 are in its
    // middle. Without a strip the rest stays transparent.
    const juce::Image top = Render(fake, 1.0f, 20, 100);
    EXPECT_EQ(top.getPixelAt(10, 5).getARGB(), juce::Colours::red.getARGB());
    EXPECT_EQ(top.getPixelAt(10, 50).getAlpha(), 0);
    const juce::Image bottom = Render(fake, 0.0f, 20, 100);
    EXPECT_EQ(bottom.getPixelAt(10, 95).getARGB(), juce::Colours::red.getARGB());
    EXPECT_EQ(bottom.getPixelAt(10, 5).getAlpha(), 0);
}

} // namespace

/*
 * Drives a step sequencer widget through its public calls, its named slots and mouse events,
 * against an in-memory parameter model. The fixture builds the XML and steps for most tests; a
 * mouse event goes to a step, whose base class passes it on, and the sequencer answers by writing
 * step parameters. The tests then compare the model's values, the recorded gesture events, or
 * pixels painted into an image. Values that the sequencer should see at creation are put in the
 * model before it is built. Two tests use real sliders instead of the small fake step, because
 * they depend on how a slider itself handles the mouse.
 */
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/widgets/OlderSliderTestSupport.h"
#include "tests/jucecorvelllib/widgets/GestureChecks.h"

#include "jucecorvelllib/src/Midi/IMidiAssignmentManager.h"
#include "jucecorvelllib/src/widgets/pads/StepSequencer.h"
#include "jucecorvelllib/src/widgets/sliders/Slider.h"

#include "basictools/stlutils/CException.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::BasicMidiAssignmentManager;
using Corvell::JuceCorvellLib::IStepSlider;
using Corvell::JuceCorvellLib::StepSequencer;
using Corvell::JuceCorvellLib::DeclarativeUI::IParameterController;
using Corvell::JuceCorvellLib::DeclarativeUI::IParameterControllerGenerator;
using Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent;
using Strings = std::vector<std::string>;

/** A step as the older slider behaves: its own press opens its gesture, its release closes it. */
class StepSlider : public SmartComponent, public IViewControlled, public IStepSlider
{
public:
    StepSlider(const std::string& name, IParameterControllerGenerator* generator, std::int32_t id)
        : SmartComponent(name), IViewControlled(generator, id, this)
    {
    }
    // Left empty because the tests read the values from the model, so the fake has no view to
    // refresh.
    void UpdateViewFromModel(std::int32_t) override {}
    void SetStepValue(float value) override { GetParameterController(-1).SetValue(value, true); }
    float GetStepValue() const override { return GetParameterController(-1).GetValue(); }
    IParameterController* GetStepController() override { return &GetParameterController(-1); }
    // Only recorded, so that a test can see whether the sequencer has handed dragging over to the
    // steps.
    void SetDragEditing(bool enabled) override { mDragEditing = enabled; }
    // This flag is shared between the step and whoever drives it: a driver that opens or closes
    // the gesture itself reports it here, and the mouse handlers below then neither open it twice
    // nor close it twice.
    bool IsGestureOpen() const override { return mGestureOpen; }
    void SetGestureOpen(bool open) override { mGestureOpen = open; }
    void mouseDown(const juce::MouseEvent& event) override
    {
        if (!mGestureOpen)
        {
            GetParameterController(-1).BeginGesture();
            mGestureOpen = true;
        }
        // The gesture is opened before the base class runs. The base handler is the way the press
        // reaches the sequencer, so a value written in response already falls inside an open
        // gesture.
        SmartComponent::mouseDown(event);
    }
    void mouseUp(const juce::MouseEvent& event) override
    {
        // The reverse order of the press: the sequencer hears of the release first, while the
        // gesture is still open, and may close it.
        SmartComponent::mouseUp(event);
        // Tested after the base call on purpose. If the gesture was ended during that call and the
        // flag cleared, a second end here would unbalance the events.
        if (mGestureOpen)
        {
            GetParameterController(-1).EndGesture();
            mGestureOpen = false;
        }
    }

    // Starts as true, so finding false later proves that the sequencer really switched it off.
    bool mDragEditing = true;
    bool mGestureOpen = false;
};

/** Steps bound to parameters 1..N, 20 pixels wide, at x = 20 i, full height of 100; the active
    length is 100, the playing position 101, the links 201.., the accents 301.. */
class StepSequencerTest : public OlderSliderFixture
{
protected:
    // Builds the parameter children in the order the sequencer indexes them: length, position,
    // links, accents, then extras. A false flag drops its whole block, so later ones move up. For
    // example, 2 steps with both flags and the extra 400 give 100, 101, 201, 202, 301, 302, 400.
    static std::string Ids(int steps, bool link, bool accent, const std::vector<std::int32_t>& extra = {})
    {
        std::vector<std::int32_t> ids {100, 101};
        for (int i = 0; link && i < steps; ++i)
            ids.push_back(201 + i);
        for (int i = 0; accent && i < steps; ++i)
            ids.push_back(301 + i);
        ids.insert(ids.end(), extra.begin(), extra.end());
        std::string text;
        for (std::int32_t id : ids)
            text += R"(<multiple_params param=")" + std::to_string(id) + R"("/>)";
        return text;
    }

    // Builds a sequencer with fake steps and finishes its loading. A negative child count means
    // one step per max-step; another count lets a test create a mismatch. A step width below 20
    // leaves a gap before the next step, which the link test needs. The height of 100 makes a
    // mouse height easy to convert: y = 25 stands for 0.75.
    std::unique_ptr<StepSequencer> Make(int steps, const std::string& attributes = "",
                                        const std::vector<std::int32_t>& extra = {}, bool link = true,
                                        bool accent = true, int children = -1, int stepWidth = 20)
    {
        // The parsed document is kept in the fixture, so the XML node passed to the creator stays
        // valid after this method returns.
        mDocuments.push_back(ParseXml("<step-sequencer max-step=\"" + std::to_string(steps) + "\" " + attributes + ">"
                                      + Ids(steps, link, accent, extra) + "</step-sequencer>"));
        auto sequencer = StepSequencer::Create(*mDocuments.back()->mRoot, "Seq", mShared);
        sequencer->setBounds(0, 0, 20 * steps, 100);
        // These pointers do not own the steps. They refer to the latest sequencer made, so a
        // second call replaces them and they are valid only while that sequencer lives.
        mSteps.clear();
        for (int i = 0; i < (children < 0 ? steps : children); ++i)
        {
            // Parameter ids start at 1 while step indices start at 0, so step i writes parameter i
            // + 1.
            auto step = std::make_unique<StepSlider>("s" + std::to_string(i), &mModel, i + 1);
            step->setBounds(20 * i, 0, stepWidth, 100);
            // Opaque red is a colour the tests do not use elsewhere, so a red pixel in the overlay
            // can be traced to the covering of inactive steps.
            step->mDisabledColour = juce::Colour(0xffff0000u);
            // The raw pointer has to be taken before the move on the next line, which leaves the
            // local pointer empty.
            mSteps.push_back(step.get());
            sequencer->AddOwnedChild(std::move(step));
        }
        // Has to come after the steps are added, since it works on the children; with too few of
        // them the creation test expects an exception.
        sequencer->UpdateAfterChildrenLoading();
        return sequencer;
    }
    // Reads parameters 1 to N without creating entries in the model. A step that was never written
    // has no entry and counts as 0, so a test can state an expected value for untouched steps too.
    std::vector<float> StepValues(int steps) const
    {
        std::vector<float> values;
        for (int i = 1; i <= steps; ++i)
        {
            const auto found = mModel.mParameters.find(i);
            values.push_back(found != mModel.mParameters.end() ? found->second.mValue : 0.0f);
        }
        return values;
    }
    // Writes straight into the model, creating entries where needed. It goes around the
    // controllers, so it prepares a pattern without a gesture or a value change through them.
    void SetStepValues(const std::vector<float>& values)
    {
        for (std::size_t i = 0; i < values.size(); ++i)
            mModel.mParameters[static_cast<std::int32_t>(i + 1)].mValue = values[i];
    }
    // The namespace has to be spelled out, because this member hides the free function of the same
    // name.
    void ExpectGesturesBalanced() const { KeystrandTest::ExpectGesturesBalanced(mModel.mEvents); }

    std::vector<StepSlider*> mSteps;
};

TEST_F(StepSequencerTest, ItsParametersShowTheMidiAssignmentsOfTheBuildersConfiguration)
{
    // Declared before the sequencer so that it is destroyed after it: the bound parameters keep
    // the address of this manager.
    BasicMidiAssignmentManager midi;
    // Assigns controller 74 on channel 2 to parameter 100, the first bound one. Parameter 101 is
    // left alone and must report -1.
    ASSERT_TRUE(midi.SetMIDICCAssigned(100, 74, 2, false));
    mDocuments.push_back(ParseXml(R"(<step-sequencer max-step="4">)" + Ids(4, true, true) + "</step-sequencer>"));
    const auto sequencer = StepSequencer::Create(*mDocuments.back()->mRoot, "Seq", mShared, &midi);
    const auto& bound = sequencer->GetBoundParameters();
    // An assertion, not an expectation, because the lines below index the first two entries.
    ASSERT_GE(bound.size(), 2u);
    EXPECT_EQ(bound[0].mMidiAssignable.manager, &midi);
    EXPECT_EQ(bound[0].mMidiAssignable.mCc, 74);
    EXPECT_EQ(bound[0].mMidiAssignable.mChannel, 2);
    EXPECT_EQ(bound[1].mMidiAssignable.mCc, -1) << "an unassigned parameter";
}

TEST_F(StepSequencerTest, TheLineToolWritesAStraightLineAcrossTheSteps)
{
    const auto sequencer = Make(8);
    const auto select = GetSlotOf<void(int)>(*sequencer, "SelectCurrentTool");
    ASSERT_TRUE(select);
    // Tool 1 is the line tool; it is chosen through the slot to check that the slot exists under
    // this name and takes an int.
    select(1);
    StepSlider& pressed = *mSteps[2];
    // Mouse positions are local to the step. Step 2 starts at x = 40, so this press is at x = 50
    // of the sequencer, at the bottom, which gives the value 0.
    pressed.mouseDown(Mouse(pressed, 10, 100));
    // The events go on to the pressed step even when the pointer is over another one, as JUCE does
    // during a drag. Local x = 90 is x = 130 of the sequencer, inside step 6, and y = 0 is the
    // value 1.
    pressed.mouseDrag(Mouse(pressed, 90, 0, juce::ModifierKeys::leftButtonModifier, {10, 100}));
    pressed.mouseUp(Mouse(pressed, 90, 0, juce::ModifierKeys::leftButtonModifier, {10, 100}));
    const std::vector<float> values = StepValues(8);
    // From step 2 at 0 to step 6 at 1 there are four intervals, so the line rises by 0.25 per
    // step. Steps 0, 1 and 7 lie outside the line and keep 0.
    const float expected[] = {0.0f, 0.0f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 0.0f};
    for (int i = 0; i < 8; ++i)
        EXPECT_FLOAT_EQ(values[static_cast<std::size_t>(i)], expected[i]) << "step " << i;
    ExpectGesturesBalanced();
    // Balanced events alone would not show a flag left open, which would stop the next press from
    // opening its gesture.
    for (const StepSlider* step : mSteps)
        EXPECT_FALSE(step->mGestureOpen);
}

TEST_F(StepSequencerTest, SingleStepAndResetToolsWriteTheStepUnderTheMouse)
{
    struct Case
    {
        int tool;
        float y;
        float value;
    };
    // Tool 0 writes the height under the mouse: y = 25 gives 1 - 25 / 100 = 0.75, and y = -40,
    // above the step, is limited to 1. Tool 2 ignores the height and writes the reset value 0.2.
    const Case cases[] = {{0, 25, 0.75f}, {0, -40, 1.0f}, {2, 25, 0.2f}};
    for (const Case& c : cases)
    {
        // Each case starts from zeros, otherwise the value left by the case before could satisfy
        // the check.
        SetStepValues({0, 0, 0, 0});
        const auto sequencer = Make(4, R"(reset-value="0.2")");
        sequencer->SelectCurrentTool(c.tool);
        StepSlider& step = *mSteps[1];
        step.mouseDown(Mouse(step, 5, 50));
        step.mouseDrag(Mouse(step, 5, c.y, juce::ModifierKeys::leftButtonModifier, {5, 50}));
        step.mouseUp(Mouse(step, 5, c.y, juce::ModifierKeys::leftButtonModifier, {5, 50}));
        EXPECT_FLOAT_EQ(StepValues(4)[1], c.value) << c.tool << " " << c.y;
        ExpectGesturesBalanced();
    }
}

TEST_F(StepSequencerTest, ATwoValuedSliderStepKeepsTheValueOfThePressHeight)
{
    // Real sliders as steps: the sequencer drives them, so their own click toggle must not run.
    mDocuments.push_back(ParseXml("<step-sequencer max-step=\"2\">" + Ids(2, true, true) + "</step-sequencer>"));
    auto sequencer = StepSequencer::Create(*mDocuments.back()->mRoot, "Seq", mShared);
    sequencer->setBounds(0, 0, 40, 100);
    std::vector<Corvell::JuceCorvellLib::Slider*> steps;
    for (int i = 0; i < 2; ++i)
    {
        mModel.mParameters[i + 1].mValue = 0.0f;
        mDocuments.push_back(ParseXml("<knob param=\"" + std::to_string(i + 1) + "\"/>"));
        auto step = Corvell::JuceCorvellLib::Slider::Create(*mDocuments.back()->mRoot, "s" + std::to_string(i), nullptr,
                                                            mShared);
        step->setBounds(20 * i, 0, 20, 100);
        // Two discretization steps make the slider an on/off switch, the kind for which a click
        // could toggle the value.
        GetSlotOf<void(int)>(*step, "SetNbDiscretizationSteps")(2);
        steps.push_back(step.get());
        sequencer->AddOwnedChild(std::move(step));
    }
    sequencer->UpdateAfterChildrenLoading();
    // Drops what was recorded while loading, so the gesture check covers only the click.
    mModel.mEvents.clear();

    Corvell::JuceCorvellLib::Slider& step = *steps[0];
    // y = 10 of 100 is a height of 0.9, which a two-valued step takes as on. If the slider then
    // ran its own toggle as well, the value would fall back to 0 and the check below would fail.
    step.mouseDown(Mouse(step, 5, 10));
    step.mouseUp(Mouse(step, 5, 10));
    EXPECT_GT(StepValues(2)[0], 0.5f) << "a press near the top switches the step on";
    ExpectGesturesBalanced();
}

// Covers a state change in the middle of a drag: once two steps have been touched, the gestures of
// both have to end although the sequencer is disabled before the release.
TEST_F(StepSequencerTest, ASequencerDisabledDuringADragAcrossItsStepsClosesEveryGesture)
{
    // Real sliders as steps, the press on the first and the drag across the second.
    mDocuments.push_back(ParseXml("<step-sequencer max-step=\"2\">" + Ids(2, true, true) + "</step-sequencer>"));
    auto sequencer = StepSequencer::Create(*mDocuments.back()->mRoot, "Seq", mShared);
    sequencer->setBounds(0, 0, 40, 100);
    std::vector<Corvell::JuceCorvellLib::Slider*> steps;
    for (int i = 0; i < 2; ++i)
    {
        mDocuments.push_back(ParseXml("<knob param=\"" + std::to_string(i + 1) + "\"/>"));
        auto step = Corvell::JuceCorvellLib::Slider::Create(*mDocuments.back()->mRoot, "s" + std::to_string(i), nullptr,
                                                            mShared);
        step->setBounds(20 * i, 0, 20, 100);
        steps.push_back(step.get());
        // As the builder places them: the sequencer's enablement reaches its steps.
        sequencer->addChildComponent(step.get());
        sequencer->AddOwnedChild(std::move(step));
    }
    sequencer->UpdateAfterChildrenLoading();
    mModel.mEvents.clear();

    Corvell::JuceCorvellLib::Slider& step = *steps[0];
    step.mouseDown(Mouse(step, 5, 50));
    // Local x = 25 of the first step is x = 25 of the sequencer, which is 5 pixels into the second
    // step; y = 20 gives about 0.8.
    step.mouseDrag(Mouse(step, 25, 20, juce::ModifierKeys::leftButtonModifier, {5, 50}));
    // Without this the test could pass while only one step had ever been involved.
    ASSERT_GT(StepValues(2)[1], 0.5f) << "the drag reached the second step";
    sequencer->setEnabled(false);
    // The release still arrives after disabling, and must not end a gesture that has already been
    // closed.
    step.mouseUp(Mouse(step, 25, 20));
    ExpectGesturesBalanced();
    sequencer->setEnabled(true);
    // A second click after enabling again shows that the interrupted drag left no state behind
    // that would upset the next gesture.
    step.mouseDown(Mouse(step, 5, 50));
    step.mouseUp(Mouse(step, 5, 50));
    ExpectGesturesBalanced();
}

TEST_F(StepSequencerTest, ARightButtonDragHandsEditingToTheStepsUntilRelease)
{
    const auto sequencer = Make(4);
    const juce::ModifierKeys right = juce::ModifierKeys::rightButtonModifier;
    StepSlider& step = *mSteps[0];
    step.mouseDown(Mouse(step, 5, 50, right));
    // The right button switches to tool 3 for the length of the press, and the left-button tool 0
    // has to come back on release.
    EXPECT_EQ(sequencer->GetTool(), 3);
    for (const StepSlider* s : mSteps)
        EXPECT_TRUE(s->mDragEditing);
    // The press itself opened the step's gesture. Clearing here means that what is checked next
    // comes from the drag alone.
    mModel.mEvents.clear();
    step.mouseDrag(Mouse(step, 45, 0, right, {5, 50}));
    // The fake step does not write on a drag, so an event here could only come from the sequencer
    // still editing the steps itself.
    EXPECT_TRUE(mModel.mEvents.empty());
    step.mouseUp(Mouse(step, 45, 0, right, {5, 50}));
    EXPECT_EQ(sequencer->GetTool(), 0);
    for (const StepSlider* s : mSteps)
        EXPECT_FALSE(s->mDragEditing);
}

TEST_F(StepSequencerTest, ShiftsRotateThePattern)
{
    struct Case
    {
        const char* slot;
        std::vector<float> after;
    };
    // The value pushed out at one end comes back at the other: shifting 0.1, 0.2, 0.3, 0.4 to the
    // right puts 0.4 in front.
    const Case cases[] = {
        {"ShiftRight", {0.4f, 0.1f, 0.2f, 0.3f}},
        {"ShiftLeft", {0.2f, 0.3f, 0.4f, 0.1f}},
    };
    for (const Case& c : cases)
    {
        SetStepValues({0.1f, 0.2f, 0.3f, 0.4f});
        mModel.mEvents.clear();
        const auto sequencer = Make(4);
        const auto shift = GetSlotOf<void()>(*sequencer, c.slot);
        ASSERT_TRUE(shift) << c.slot;
        shift();
        const std::vector<float> values = StepValues(4);
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(values[i], c.after[i]) << c.slot << " " << i;
        ExpectGesturesBalanced();
    }
}

TEST_F(StepSequencerTest, RandomizeAndEraseAllWriteEveryStep)
{
    const auto sequencer = Make(4, R"(reset-value="0.25")");
    juce::Random source(1234);
    // Two generators with the same seed give the same sequence. The test draws from this one in
    // step order, so randomizing has to take one float per step, first step first, and store it
    // unchanged.
    juce::Random same(1234);
    sequencer->SetRandomSource(source);
    GetSlotOf<void()>(*sequencer, "Randomize")();
    const std::vector<float> values = StepValues(4);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(values[i], same.nextFloat()) << i;
    // Erasing writes the reset value, not zero, which is why the test sets it to 0.25.
    GetSlotOf<void()>(*sequencer, "EraseAll")();
    for (const float value : StepValues(4))
        EXPECT_FLOAT_EQ(value, 0.25f);
    ExpectGesturesBalanced();
}

TEST_F(StepSequencerTest, ActiveLengthAndPlayingStepFollowTheirParameters)
{
    struct Case
    {
        float length;
        float position;
        int activeSteps;
        int currentStep;
    };
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    // With min-step 1 and 16 steps, a length of 0.5 lies at 1 + 0.5 * 15 = 8.5 and is expected as
    // 9 active steps. The position counts from 0: 0.5 * 15 = 7.5 is expected as step 8, and 1.0 as
    // step 15. For the extreme values, the length saturates at the limits of int while the
    // position stays within the existing steps.
    const Case cases[] = {{0.5f, 1.0f, 9, 15},
                          {0.0f, 0.0f, 1, 0},
                          {1.0f, 0.5f, 16, 8},
                          // Values no host should send saturate instead of wrapping.
                          {kNaN, kNaN, 0, 0},
                          {1e30f, 1e30f, std::numeric_limits<int>::max(), 15},
                          {-1e30f, -1e30f, std::numeric_limits<int>::min(), 0}};
    for (const Case& c : cases)
    {
        // Both values are in the model before the sequencer is built, and one update for the
        // length parameter is enough before both results are read.
        mModel.mParameters[100].mValue = c.length;
        mModel.mParameters[101].mValue = c.position;
        const auto sequencer = Make(16, R"(min-step="1")");
        sequencer->UpdateViewFromModel(100);
        EXPECT_EQ(sequencer->GetActiveSteps(), c.activeSteps) << c.length;
        EXPECT_EQ(sequencer->GetCurrentStep(), c.currentStep) << c.position;
    }
}

TEST_F(StepSequencerTest, TheInactiveStepsAreCovered)
{
    // Gives 9 active steps, so indices 0 to 8 stay free and 9 to 15 are covered.
    mModel.mParameters[100].mValue = 0.5f;
    const auto sequencer = Make(16, R"(min-step="1" draw-gradient="0")");
    sequencer->UpdateViewFromModel(100);
    // The last argument clears the image, so a pixel that was not painted reads as 0.
    juce::Image image(juce::Image::ARGB, sequencer->getWidth(), sequencer->getHeight(), true);
    {
        // The inner scope ends the graphics context before the pixels are read.
        juce::Graphics g(image);
        sequencer->PaintOverlay(g);
    }
    // Step 8 is the last active one and must be untouched. Steps 9 and 15 are the first and last
    // covered ones, and the different heights show that the cover is not limited to one band.
    EXPECT_EQ(image.getPixelAt(20 * 8 + 10, 20).getARGB(), 0u);
    EXPECT_EQ(image.getPixelAt(20 * 9 + 10, 20).getARGB(), 0xffff0000u);
    EXPECT_EQ(image.getPixelAt(20 * 15 + 10, 90).getARGB(), 0xffff0000u);
}

TEST_F(StepSequencerTest, AGlowingAxisLightsThePixelsBesideItsLine)
{
    struct Case
    {
        const char* mAttributes;
        bool mGlow;
    };
    for (const Case& c : { Case { R"(axis-color="ff00ff00" draw-gradient="0")", false },
                           Case { R"(axis-color="ff00ff00" draw-gradient="0" glow-on-axis="1")", true } })
    {
        // Full length leaves no step covered, so alpha beside the axis can only come from the
        // glow.
        mModel.mParameters[100].mValue = 1.0f;
        const auto sequencer = Make(4, c.mAttributes);
        sequencer->UpdateViewFromModel(100);
        juce::Image image(juce::Image::ARGB, sequencer->getWidth(), sequencer->getHeight(), true);
        {
            juce::Graphics g(image);
            sequencer->PaintOverlay(g);
        }
        EXPECT_EQ(image.getPixelAt(30, 50).getGreen(), 255) << c.mAttributes;
        // Six pixels off the 2-px line only the glow reaches.
        EXPECT_EQ(image.getPixelAt(30, 56).getAlpha() > 0, c.mGlow) << c.mAttributes;
    }
}

TEST_F(StepSequencerTest, GridChoicesComeFromTheirParametersAndNeverDivideByZero)
{
    // The grid parameters are choice lists whose item texts are the numbers of divisions. A value
    // of 0.99 selects the last item, "4", and 0 selects the first.
    mModel.mParameters[400].mItems = {"1", "2", "4"};
    mModel.mParameters[400].mValue = 0.99f;
    mModel.mParameters[401].mItems = {"0", "3"};
    mModel.mParameters[401].mValue = 0.0f;
    const auto sequencer = Make(4, R"(grid-color="ffffffff")", {400, 401});
    // Two fixed parameters, 4 links and 4 accents come first, so the horizontal grid is at index
    // 10 and the vertical one follows it.
    EXPECT_EQ(sequencer->GetHorizontalGridIndex(), 10);
    sequencer->UpdateViewFromModel(400);
    EXPECT_EQ(sequencer->GetHorizontalGrid(), 4u);
    sequencer->UpdateViewFromModel(401);
    // The chosen item is "0", which is raised to 1 so that it can serve as a divisor.
    EXPECT_EQ(sequencer->GetVerticalGrid(), 1u);

    const auto zero = Make(4, R"(horizontal-grid="0" vertical-grid="0" grid-color="ffffffff")");
    EXPECT_EQ(zero->GetHorizontalGrid(), 1u);
    juce::Image image(juce::Image::ARGB, zero->getWidth(), zero->getHeight(), true);
    {
        juce::Graphics g(image);
        zero->PaintComponent(g);
    }
    // The outer lines of the single division are drawn.
    EXPECT_EQ(image.getPixelAt(1, 50).getAlpha(), 255);
}

TEST_F(StepSequencerTest, GridLinesFadeBetweenTheMainDivisions)
{
    struct Case
    {
        std::uint32_t divisions;
        std::uint32_t line;
        float factor;
    };
    const Case cases[] = {
        {8, 3, 1.0f},   {12, 3, 1.0f},  {12, 4, 0.35f}, {16, 4, 1.0f},  {16, 12, 1.0f}, {16, 5, 0.35f},
        {32, 8, 1.0f},  {32, 4, 0.675f}, {32, 5, 0.35f}, {24, 8, 1.0f}, {24, 4, 0.35f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(StepSequencer::GridLineAlphaFactor(c.divisions, c.line), c.factor)
            << c.divisions << " " << c.line;
}

TEST_F(StepSequencerTest, BlocksFollowEachOtherWhateverFeaturesAreOn)
{
    struct Case
    {
        bool link;
        bool accent;
        std::int32_t firstAccent;
        std::int32_t horizontalGrid;
    };
    // Each enabled feature takes 4 indices after the two fixed ones. With links only, the accents
    // would start at 2 + 4 = 6 and the grid is at 6 as well, because an absent block has no
    // length.
    const Case cases[] = {
        {true, true, 6, 10}, {false, false, 2, 2}, {true, false, 6, 6}, {false, true, 2, 6},
    };
    for (const Case& c : cases)
    {
        std::string attributes = std::string("link=\"") + (c.link ? "1" : "0") + "\" accent=\"" + (c.accent ? "1" : "0") + "\"";
        const auto sequencer = Make(4, attributes, {}, c.link, c.accent);
        EXPECT_EQ(sequencer->GetFirstLinkIndex(), 2);
        EXPECT_EQ(sequencer->GetFirstAccentIndex(), c.firstAccent) << attributes;
        EXPECT_EQ(sequencer->GetHorizontalGridIndex(), c.horizontalGrid) << attributes;
    }
}

TEST_F(StepSequencerTest, ALinkStretchesAStepToTheNextOne)
{
    // Links are on for the first and the last step, parameters 201 and 204.
    mModel.mParameters[201].mValue = 1.0f;
    mModel.mParameters[204].mValue = 1.0f;
    // Steps 15 wide placed every 20 pixels leave gaps of 5, so a stretched step shows up as a
    // width of 20.
    const auto sequencer = Make(4, "", {}, true, true, -1, 15);
    sequencer->UpdateViewFromModel(201);
    EXPECT_EQ(mSteps[0]->getWidth(), 20);
    // The last step has no next one to reach, so its link changes nothing.
    EXPECT_EQ(mSteps[3]->getWidth(), 15);
    mModel.mParameters[201].mValue = 0.0f;
    sequencer->UpdateViewFromModel(201);
    // Switching the link off has to bring back the width the step had before it was stretched.
    EXPECT_EQ(mSteps[0]->getWidth(), 15);
}

TEST_F(StepSequencerTest, CreationErrors)
{
    struct Case
    {
        std::string xml;
        const char* message;
    };
    // Each document breaks one rule and is otherwise complete, so the message identifies the rule.
    // The count 4000000000 fits an unsigned 32-bit integer but not a signed one, and 0/0 is
    // evaluated as an expression whose result is not a number.
    const Case cases[] = {
        {"<step-sequencer>" + Ids(4, true, true) + "</step-sequencer>", "Missing attribute max-step"},
        {R"(<step-sequencer max-step="1">)" + Ids(1, true, true) + "</step-sequencer>",
         "Invalid number of steps, must be at least 2"},
        {R"(<step-sequencer max-step="4">)" + Ids(3, true, false) + "</step-sequencer>",
         "Not enough link parameters given"},
        {R"(<step-sequencer max-step="4">)" + Ids(4, true, false) + "</step-sequencer>",
         "Not enough accent parameters given"},
        {R"(<step-sequencer max-step="4" horizontal-grid="4000000000">)" + Ids(4, true, true) + "</step-sequencer>",
         "attribute horizontal-grid too big"},
        {R"(<step-sequencer max-step="4" vertical-grid="8193">)" + Ids(4, true, true) + "</step-sequencer>",
         "attribute vertical-grid too big"},
        {R"(<step-sequencer max-step="4" reset-value="0/0">)" + Ids(4, true, true) + "</step-sequencer>",
         "attribute reset-value is not a number"},
        {R"(<step-sequencer max-step="4" gradient-alpha="0/0">)" + Ids(4, true, true) + "</step-sequencer>",
         "attribute gradient-alpha is not a number"},
    };
    for (const Case& c : cases)
    {
        mDocuments.push_back(ParseXml(c.xml));
        try
        {
            StepSequencer::Create(*mDocuments.back()->mRoot, "Seq", mShared);
            // Records the failure and goes on, so that the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.xml;
        }
        catch (const Corvell::CException& error)
        {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
    // The document itself is complete here; only the number of child components is wrong, 3 for 4
    // steps, which is noticed when loading finishes.
    EXPECT_THROW(Make(4, "", {}, true, true, 3), Corvell::CException);
}

} // namespace

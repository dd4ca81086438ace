/*
 * Checks the base slider's edit rules by sending mouse and wheel events straight to its handlers
 * and reading back what reached a test parameter model. Each test sets a parameter in the model,
 * makes a slider on it, and then compares either the stored value or the model's event list of
 * begin, perform and end lines. A value must be in the model before the slider is made, because
 * the slider reads it while it is constructed. Changes in the other direction enter through
 * HostChange, and a counter in a small subclass shows how often the slider reported a new value.
 */
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/TestParameterModel.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/widgets/sliders/ISlider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Corvell::JuceCorvellLib::ISlider;
using namespace KeystrandTest;

// The number of items decides how the parameter moves: with none it is continuous, with five it
// takes five steps.
TestParameter Parameter(const std::string& name, float value, std::vector<std::string> items = {})
{
    TestParameter parameter;
    parameter.mName = name;
    parameter.mValue = value;
    parameter.mItems = std::move(items);
    return parameter;
}

// Counts the calls of the protected hook, so a test can tell one visible change from a repeated
// one.
class CountingSlider : public ISlider
{
public:
    using ISlider::ISlider;
    int mShownChanges = 0;

protected:
    void OnShownValueChanged() override { ++mShownChanges; }
};

/** A 40 x 200 slider bound to parameter 3 (continuous, at 0.5) of a test model. */
class ISliderTest : public testing::Test
{
protected:
    ISliderTest()
    {
        mModel.mParameters[3] = Parameter("Cutoff", 0.5f);
        mModel.mParameters[4] = Parameter("Mode", 0.0f, {"a", "b", "c", "d", "e"});
    }

    // An exception from the slider's constructor passes through to the caller, which the test with
    // id -1 relies on.
    std::unique_ptr<CountingSlider> Make(std::int32_t id)
    {
        auto slider = std::make_unique<CountingSlider>("knob", &mModel, std::vector<std::int32_t> {id});
        slider->setBounds(0, 0, 40, 200);
        return slider;
    }

    // Sends a whole gesture at a fixed x, so the vertical distance alone makes the change; y grows
    // downwards, so a smaller toY raises the value.
    void Drag(ISlider& slider, float fromY, float toY)
    {
        slider.mouseDown(MouseAt(slider, 20, fromY));
        slider.mouseDrag(MouseAt(slider, 20, toY));
        slider.mouseUp(MouseAt(slider, 20, toY));
    }

    // Declared first so that JUCE is running before the model exists and is shut down after it.
    juce::ScopedJuceInitialiser_GUI mJuce;
    TestParameterModel mModel;
};

TEST_F(ISliderTest, ReadsTheValueAtOnceAndRefusesAMissingController)
{
    const auto slider = Make(3);
    EXPECT_FLOAT_EQ(slider->GetShownValue(), 0.5f);
    EXPECT_THROW(Make(-1), Corvell::CException);
}

TEST_F(ISliderTest, DragIsOneGestureFromPressToRelease)
{
    const auto slider = Make(3);
    // 50 pixels at 0.004 each add 0.2, which takes 0.5 to the 0.7 expected below.
    slider->mouseDown(MouseAt(*slider, 20, 150));
    EXPECT_TRUE(slider->IsDragging());
    slider->mouseDrag(MouseAt(*slider, 20, 100)); // 50 px up: a fifth of the range
    slider->mouseDrag(MouseAt(*slider, 20, 100)); // no change, nothing sent
    slider->mouseUp(MouseAt(*slider, 20, 100));
    EXPECT_FALSE(slider->IsDragging());
    EXPECT_EQ(mModel.mEvents, (std::vector<std::string> {"begin 3", "perform 3 0.700000", "end 3"}));
    EXPECT_FLOAT_EQ(slider->GetShownValue(), 0.7f);
    EXPECT_EQ(slider->mShownChanges, 1) << "the controller's echo of the own edit shows nothing new";
}

TEST_F(ISliderTest, DragValuesStopAtTheRangeEnds)
{
    struct Case
    {
        float start;
        float pixelsUp;
        float value;
    };
    // The default sensitivity is 0.004 per pixel.
    const Case cases[] = {
        {0.5f, 0.0f, 0.5f},   {0.5f, 125.0f, 1.0f}, {0.5f, 190.0f, 1.0f},
        {0.5f, -125.0f, 0.0f}, {0.1f, -190.0f, 0.0f}, {0.0f, 25.0f, 0.1f},
    };
    // 125 pixels make exactly 0.5 and so just reach an end from the middle, while 190 make 0.76
    // and would pass it; 25 pixels from 0 give 0.1.
    for (const Case& c : cases)
    {
        mModel.mParameters[3].mValue = c.start;
        const auto slider = Make(3);
        // Upward drags start at y 195 and downward ones at y 5, so even 190 pixels stay within the
        // slider's height of 200.
        Drag(*slider, c.pixelsUp >= 0.0f ? 195.0f : 5.0f, (c.pixelsUp >= 0.0f ? 195.0f : 5.0f) - c.pixelsUp);
        EXPECT_NEAR(mModel.mParameters[3].mValue, c.value, 1e-6f) << c.start << " " << c.pixelsUp;
    }
}

TEST_F(ISliderTest, SteppedParametersTakeWholeSteps)
{
    const auto slider = Make(4);
    struct Case
    {
        float value;
        float written;
    };
    // Five values: step trunc(5 v) written as step / 4.
    const Case cases[] = {{0.0f, 0.0f}, {0.19f, 0.0f}, {0.2f, 0.25f}, {0.5f, 0.5f}, {0.99f, 1.0f}, {1.0f, 1.0f}, {-3.0f, 0.0f}};
    // For example 0.19 gives trunc(0.95) = 0 and 0.99 gives trunc(4.95) = 4, written as 1. An
    // input of 1 would give step 5 and is held at 4, and -3 is held at 0.
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(slider->SetMainParamValue(c.value), c.written) << c.value;
}

TEST_F(ISliderTest, WheelNotchIsAGestureOfItsOwn)
{
    const auto slider = Make(3);
    juce::MouseWheelDetails wheel {};
    wheel.deltaY = 0.5f; // replayed as a drag of 10 pixels
    slider->mouseWheelMove(MouseAt(*slider, 20, 100), wheel);
    EXPECT_EQ(mModel.mEvents, (std::vector<std::string> {"begin 3", "perform 3 0.540000", "end 3"}));
    // The reversed flag turns the same positive delta into a downward move, taking 0.54 back to
    // 0.5.
    wheel.isReversed = true;
    slider->mouseWheelMove(MouseAt(*slider, 20, 100), wheel);
    EXPECT_FLOAT_EQ(mModel.mParameters[3].mValue, 0.5f);

    // With discrete wheel steps a stepped parameter moves one step per notch.
    Corvell::JuceCorvellLib::ISliderAttribute discrete;
    discrete.mDiscreteWheel = true;
    const auto stepped = std::make_unique<CountingSlider>("knob", discrete, &mModel, std::vector<std::int32_t> {4});
    stepped->setBounds(0, 0, 40, 200);
    // Clears the reversed flag left from the notch before, so the sign of deltaY alone gives the
    // direction.
    wheel = {};
    // Scaled like the notch above this would be a drag of 0.2 pixels, yet in discrete mode it
    // still moves a full step of 1/4.
    wheel.deltaY = 0.01f;
    stepped->mouseWheelMove(MouseAt(*stepped), wheel);
    EXPECT_FLOAT_EQ(mModel.mParameters[4].mValue, 0.25f);
    wheel.deltaY = -0.01f;
    stepped->mouseWheelMove(MouseAt(*stepped, 1, 1), wheel);
    EXPECT_FLOAT_EQ(mModel.mParameters[4].mValue, 0.0f);
}

TEST_F(ISliderTest, DisabledSliderSendsNothing)
{
    const auto slider = Make(3);
    slider->setEnabled(false);
    Drag(*slider, 150, 50);
    juce::MouseWheelDetails wheel {};
    wheel.deltaY = 1.0f;
    slider->mouseWheelMove(MouseAt(*slider), wheel);
    EXPECT_TRUE(mModel.mEvents.empty());
}

TEST_F(ISliderTest, HostChangesAreShownOnceAndSignalled)
{
    const auto slider = Make(3);
    std::vector<double> signalled;
    Corvell::JuceCorvellLib::DeclarativeUI::RegistryEntry entry;
    ASSERT_TRUE(slider->GetSignal("ParameterValueChanged", entry));
    slider->GetParameterValueChangedSignal()->connect([&](double v) { signalled.push_back(v); });
    // The signal was connected after the slider read its first value, so the list holds host
    // changes alone. The second, equal change must add nothing, and 0.25 is exact in both float
    // and double, so the lists can be compared directly.
    mModel.HostChange(3, 0.25f);
    mModel.HostChange(3, 0.25f);
    mModel.HostChange(4, 0.75f); // another parameter
    EXPECT_EQ(signalled, (std::vector<double> {0.25}));
    EXPECT_EQ(slider->mShownChanges, 1);
    EXPECT_FLOAT_EQ(slider->GetShownValue(), 0.25f);
}

TEST_F(ISliderTest, AViewClosedDuringADragEndsTheGesture)
{
    auto slider = Make(3);
    slider->mouseDown(MouseAt(*slider, 20, 150));
    // Destroys the slider between press and release. There was no move, so the events hold no
    // perform line, but the open gesture still has to be closed.
    slider.reset();
    EXPECT_EQ(mModel.mEvents, (std::vector<std::string> {"begin 3", "end 3"}));
}

} // namespace

/*
 * Checks two ways a vertical fader is kept from writing its parameter: the switch that decides
 * whether a press jumps to the pointer, and a suspension that can be lifted in mid-drag. Both
 * tests send mouse events straight to the fixture's slider and read the outcome from parameter 1
 * of the model.
 */
#include "tests/jucecorvelllib/widgets/OlderSliderTestSupport.h"

#include "jucecorvelllib/src/widgets/sliders/Slider.h"

#include <gtest/gtest.h>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::Slider;

/** A 20 x 100 vertical fader on parameter 1 at 0.5, without a cursor image. */
class SliderGestureHandoverTest : public OlderSliderFixture
{
protected:
    SliderGestureHandoverTest()
    {
        mModel.mParameters[1].mName = "Level";
        mModel.mParameters[1].mValue = 0.5f;
        mDocuments.push_back(ParseXml(R"(<fader param="1" style="kVerticalFader"/>)"));
        mSlider = Slider::Create(*mDocuments.back()->mRoot, "f", nullptr, mShared);
        mSlider->setBounds(0, 0, 20, 100);
        mSlider->UpdateAfterChildrenLoading();
        mSlider->SetUnboundedDrag(false);
    }

    float Value() { return mModel.mParameters[1].mValue; }

    // Belongs to the derived fixture, so it is destroyed before the model, documents and shared
    // state of the base that it was built from.
    std::unique_ptr<Slider> mSlider;
};

TEST_F(SliderGestureHandoverTest, APressJumpsToThePointerOnlyWhenAskedTo)
{
    struct Case
    {
        bool mJumpOnlyOutsideHandle;
        float mExpected;
    };
    for (const Case test : { Case { true, 0.5f }, Case { false, 0.8f } })
    {
        // Starts each case at 0.5 again, so 0.8 can only come from this press: 1 - 20 / 100.
        mModel.mParameters[1].mValue = 0.5f;
        mSlider->mJumpOnlyOutsideHandle = test.mJumpOnlyOutsideHandle;
        mSlider->mouseDown(Mouse(*mSlider, 10.0f, 20.0f));
        EXPECT_NEAR(Value(), test.mExpected, 1e-4f) << test.mJumpOnlyOutsideHandle;
        mSlider->mouseUp(Mouse(*mSlider, 10.0f, 20.0f));
    }
}

TEST_F(SliderGestureHandoverTest, ASuspendedDragLeavesTheValueAndStillReportsTheDrag)
{
    struct DragCounter : Corvell::JuceCorvellLib::DeclarativeUI::ISmartComponentListener
    {
        void onSmartComponentMouseDrag(SmartComponent*, const juce::MouseEvent&) override { ++mDrags; }
        int mDrags = 0;
    } counter;
    mSlider->AddListener(&counter);
    mSlider->mouseDown(Mouse(*mSlider, 10.0f, 50.0f));
    mSlider->mDragSuspended = true;
    mSlider->mouseDrag(Mouse(*mSlider, 10.0f, 10.0f, juce::ModifierKeys::leftButtonModifier, { 10.0f, 50.0f }));
    EXPECT_FLOAT_EQ(Value(), 0.5f);
    EXPECT_EQ(counter.mDrags, 1);
    // Lifting the suspension within the same press is enough; no new mouseDown is needed.
    mSlider->mDragSuspended = false;
    mSlider->mouseDrag(Mouse(*mSlider, 10.0f, 0.0f, juce::ModifierKeys::leftButtonModifier, { 10.0f, 50.0f }));
    EXPECT_GT(Value(), 0.5f);
    mSlider->mouseUp(Mouse(*mSlider, 10.0f, 0.0f));
    // The counter is a local that dies before the fixture's slider, so it must leave the listener
    // list first.
    mSlider->RemoveListener(&counter);
}

} // namespace

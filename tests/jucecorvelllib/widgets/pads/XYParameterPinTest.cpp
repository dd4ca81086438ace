/*
 * Tests a pin that is itself the control: it moves inside a parent component and writes two
 * parameters from its position. A change in the model starts a timed glide, while a drag places it
 * at once. Time comes from a clock the fixture controls, and the tests call the timer callback by
 * hand, so a glide can be checked at exact moments without waiting.
 */
#include "tests/jucecorvelllib/widgets/OlderSliderTestSupport.h"

#include "jucecorvelllib/src/widgets/pads/XYParameterPin.h"

#include "basictools/stlutils/CException.h"

#include <gtest/gtest.h>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::XYParameterPin;
using Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent;

/** A 20 x 20 pin over X = parameter 1 and Y = parameter 2 inside a 200 x 100 parent. */
class XYParameterPinTest : public OlderSliderFixture
{
protected:
    XYParameterPinTest()
    {
        mParent.setBounds(0, 0, 200, 100);
        // Non-zero defaults make a reset distinguishable from the starting value 0.
        mModel.mParameters[1].mDefault = 0.5f;
        mModel.mParameters[2].mDefault = 0.5f;
    }

    // The pin gets its size and parent before it is positioned, because its travel is the parent's
    // size less its own: 180 across and 80 down. The clock is replaced before initialisation, so
    // no real time is read from then on. The final update places the pin without a glide.
    std::unique_ptr<XYParameterPin> Make(const std::string& attributes = "")
    {
        mDocuments.push_back(ParseXml("<xyparameterpin " + attributes
                                      + R"(><multiple_params param="1"/><multiple_params param="2"/></xyparameterpin>)"));
        auto pin = XYParameterPin::Create(*mDocuments.back()->mRoot, "Pin", mShared);
        pin->setSize(20, 20);
        mParent.addChildComponent(*pin);
        // The test counts in milliseconds and the pin expects nanoseconds. The lambda reads the
        // fixture's member on each call, so changing it moves time forward.
        pin->SetClock([this] { return mNowMs * 1000000; });
        pin->InitAfterAllGUILoaded(mShared);
        pin->UpdatePosition(false);
        return pin;
    }

    SmartComponent mParent {"Parent"};
    std::int64_t mNowMs = 0;
};

TEST_F(XYParameterPinTest, AnOutsideChangeGlidesToItsTargetAndEndsOnIt)
{
    const auto pin = Make(R"(time-ms="200")");
    EXPECT_EQ(pin->getPosition(), juce::Point<int>(0, 80));
    mModel.mParameters[1].mValue = 1.0f;
    pin->UpdateViewFromModel(1);
    ASSERT_NE(pin->GetTimer(), nullptr);
    EXPECT_TRUE(pin->GetTimer()->isTimerRunning());
    EXPECT_EQ(pin->GetTimer()->getTimerInterval(), 20);
    std::vector<int> xs;
    // The glide covers 180 pixels in 200 ms, so after 50 ms the pin is at 180 * 50 / 200 = 45. At
    // 230 ms the time is past its end, and the pin has to stop exactly on 180, not beyond it, and
    // end the timer.
    for (std::int64_t ms : {50, 100, 150, 230})
    {
        mNowMs = ms;
        pin->GetTimer()->timerCallback();
        xs.push_back(pin->getX());
    }
    EXPECT_EQ(xs, (std::vector<int> {45, 90, 135, 180}));
    EXPECT_FALSE(pin->GetTimer()->isTimerRunning());
}

TEST_F(XYParameterPinTest, TheTooltipSitsAtThePinsRightEdgeLevelWithItsParentsTop)
{
    juce::Component top;
    top.setBounds(0, 0, 400, 300);
    mParent.setTopLeftPosition(100, 50);
    top.addAndMakeVisible(mParent);
    mModel.mParameters[1].mValue = 0.25f;
    mModel.mParameters[2].mValue = 0.5f;
    const auto pin = Make();
    // X = 0.25 gives 0.25 * 180 = 45 and Y = 0.5 gives 0.5 * 80 = 40.
    ASSERT_EQ(pin->getPosition(), juce::Point<int>(45, 40));
    // The anchor is in the coordinates of the outermost component: across, the parent's 100, the
    // pin's 45 and its width 20; down, the parent's top at 50, whatever the pin's height.
    EXPECT_EQ(pin->GetTooltipAnchor(), juce::Point<int>(100 + 45 + 20, 50));

    pin->getParentComponent()->removeChildComponent(pin.get());
    pin->setTopLeftPosition(7, 9);
    EXPECT_EQ(pin->GetTooltipAnchor(), juce::Point<int>(7, 9)) << "without a parent, its own position";
}

TEST_F(XYParameterPinTest, ADragMovesAtOnceAndWritesBothAxes)
{
    const auto pin = Make(R"(time-ms="200")");
    pin->mouseDown(Mouse(*pin, 5, 5));
    // Positions are relative to the pin at its place when pressed, (0, 80). The pointer moves by
    // (90, -40), so the pin goes to (90, 40): the point where it was grabbed stays under the
    // mouse.
    pin->mouseDrag(Mouse(*pin, 95, -35, juce::ModifierKeys::leftButtonModifier, {5, 5}));
    EXPECT_FLOAT_EQ(mModel.mParameters[1].mValue, 0.5f);
    EXPECT_FLOAT_EQ(mModel.mParameters[2].mValue, 0.5f);
    EXPECT_EQ(pin->getPosition(), juce::Point<int>(90, 40));
    // Although a glide time is set, a drag must not start one, or the pin would lag behind the
    // pointer.
    EXPECT_FALSE(pin->GetTimer()->isTimerRunning());
    std::vector<Corvell::JuceCorvellLib::DeclarativeUI::ParamInfoRecord> info;
    pin->GetParamInfo(info);
    ASSERT_FALSE(info.empty());
    EXPECT_EQ(info[0].mText, "X:0.500, Y:0.500");
}

TEST_F(XYParameterPinTest, ADoubleClickResetsOnItselfOrOnItsParentWhenAsked)
{
    struct Case
    {
        const char* attributes;
        bool onParent;
        bool reset;
    };
    // A double click on the pin resets it in the default setup; one on the parent does so only
    // with the attribute set.
    const Case cases[] = {{"", false, true}, {"", true, false}, {R"(reset-from-parent="1")", true, true}};
    for (const Case& c : cases)
    {
        mModel.mParameters[1].mValue = 0.0f;
        mModel.mParameters[2].mValue = 0.0f;
        const auto pin = Make(c.attributes);
        SmartComponent& target = c.onParent ? mParent : *pin;
        target.mouseDoubleClick(Mouse(target, 5, 5, juce::ModifierKeys::leftButtonModifier, {}, 2));
        EXPECT_FLOAT_EQ(mModel.mParameters[1].mValue, c.reset ? 0.5f : 0.0f) << c.attributes << c.onParent;
        // After a reset both values are 0.5, which is (90, 40); without one the pin stays at the
        // bottom left.
        EXPECT_EQ(pin->getPosition(), c.reset ? juce::Point<int>(90, 40) : juce::Point<int>(0, 80));
        // The pin is destroyed at the end of each pass while the parent lives on, so it is taken
        // out before the next pin is added.
        mParent.removeChildComponent(pin.get());
    }
}

TEST_F(XYParameterPinTest, OneParameterIsRefused)
{
    // A single parameter given as an attribute leaves the second axis without one, so creation has
    // to fail.
    mDocuments.push_back(ParseXml(R"(<xyparameterpin param="1"/>)"));
    EXPECT_THROW(XYParameterPin::Create(*mDocuments.back()->mRoot, "Pin", mShared), Corvell::CException);
}

} // namespace

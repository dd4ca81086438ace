/*
 * Drives a knob that carries two parameters with simulated mouse events and compares the edits it
 * reports to the model. The fixture gives the parameters known values, builds the slider from XML
 * and empties the event list, so that a test sees just the events of its own gesture. Each edit is
 * expected as a begin, a perform with the new value and an end, in that order. Other tests check
 * the errors raised while a slider is created.
 */
#include "tests/jucecorvelllib/widgets/OlderSliderTestSupport.h"

#include "jucecorvelllib/src/widgets/sliders/DoubleSlider.h"

#include <gtest/gtest.h>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::DoubleSlider;
using Strings = std::vector<std::string>;

/** A double knob 40 x 200 over parameters 1 (at 0.5, default 0.1) and 2 (at 0.2, default 0.9). */
class DoubleSliderTest : public OlderSliderFixture
{
protected:
    // The defaults differ from the starting values so that a reset is visible as a change.
    // Parameter 3 gets a list of items, which makes it the discrete one for the offset test.
    DoubleSliderTest()
    {
        for (const auto& [id, value, defaultValue] : {std::tuple {1, 0.5f, 0.1f}, std::tuple {2, 0.2f, 0.9f}})
        {
            mModel.mParameters[id].mName = "P" + std::to_string(id);
            mModel.mParameters[id].mValue = value;
            mModel.mParameters[id].mDefault = defaultValue;
        }
        mModel.mParameters[3].mItems = {"a", "b", "c"};
    }

    // Builds a slider ready for mouse events. The parsed document goes into the fixture so that
    // the root node passed to Create outlives this call. The events have to be cleared last, since
    // the steps before may add some of their own.
    std::unique_ptr<DoubleSlider> Make(const std::string& xml)
    {
        mDocuments.push_back(ParseXml(xml));
        auto slider = DoubleSlider::Create(*mDocuments.back()->mRoot, "d", nullptr, mShared);
        slider->setBounds(0, 0, 40, 200);
        slider->UpdateAfterChildrenLoading();
        mModel.mEvents.clear(); // the binding's rebind of its list
        return slider;
    }
};

constexpr const char* kTwoParams =
    R"(<double_knob><multiple_params param="1"/><multiple_params param="2"/></double_knob>)";

TEST_F(DoubleSliderTest, TheRightButtonOrShiftDragsTheSecondParameterForOnePress)
{
    struct Case
    {
        juce::ModifierKeys mods;
        std::int32_t moved;
        Strings events;
    };
    const auto right = juce::ModifierKeys::rightButtonModifier;
    const auto shift = juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier);
    const Case cases[] = {
        {juce::ModifierKeys::leftButtonModifier, 1, {"begin 1", "perform 1 0.600000", "end 1"}},
        // Without Ctrl the right button is no fine drag here: 25 px over 250.
        {right, 2, {"begin 2", "perform 2 0.300000", "end 2"}},
        {shift, 2, {"begin 2", "perform 2 0.300000", "end 2"}},
    };
    for (const Case& c : cases)
    {
        // The drag of the previous case has changed a parameter, so both start values are restored
        // before the next slider is made.
        mModel.mParameters[1].mValue = 0.5f;
        mModel.mParameters[2].mValue = 0.2f;
        mModel.mEvents.clear();
        const auto slider = Make(kTwoParams);
        slider->mouseDown(Mouse(*slider, 20, 100, c.mods));
        // The last argument is where the press happened. Moving up from 100 to 75 is 25 px, and 25
        // / 250 = 0.1, which takes parameter 1 from 0.5 to 0.6 or parameter 2 from 0.2 to 0.3.
        slider->mouseDrag(Mouse(*slider, 20, 75, c.mods, {20, 100}));
        EXPECT_EQ(slider->GetCurrentIndex(), c.moved - 1) << "the view shows the dragged parameter";
        slider->mouseUp(Mouse(*slider, 20, 75, c.mods, {20, 100}));
        EXPECT_EQ(mModel.mEvents, c.events) << c.moved;
        EXPECT_EQ(slider->GetCurrentIndex(), 0) << "the release goes back to the first";
    }
}

TEST_F(DoubleSliderTest, ADoubleClickPutsBothParametersBackToTheirDefaults)
{
    const auto slider = Make(kTwoParams);
    slider->mouseDoubleClick(Mouse(*slider, 20, 100, {}, {}, 2));
    EXPECT_FLOAT_EQ(mModel.mParameters[1].mValue, 0.1f);
    EXPECT_FLOAT_EQ(mModel.mParameters[2].mValue, 0.9f);
    // The two resets are separate gestures: the first parameter's edit is closed before the second
    // one's begins.
    EXPECT_EQ(mModel.mEvents, (Strings {"begin 1", "perform 1 0.100000", "end 1", "begin 2", "perform 2 0.900000", "end 2"}));
}

TEST_F(DoubleSliderTest, CreationRefusesAnOffsetOnAnyContinuousParameter)
{
    // Checked before any press: the error would otherwise be thrown from inside one.
    struct Case
    {
        const char* xml;
        const char* text;
        const char* source;
    };
    const char* const source = "jucecorvelllib/src/widgets/DoubleSlider";
    // In the first row the discrete parameter comes first and the continuous one second, so
    // looking at the first alone would let the offset through.
    const Case cases[] = {
        {R"(<double_knob discrete-value-offset="1"><multiple_params param="3"/><multiple_params param="2"/></double_knob>)",
         "The slider attribute discrete-value-offset can be used only for discrete parameters.", source},
        {R"(<double_knob image="images/none_64.qstr"><multiple_params param="1"/></double_knob>)",
         "Can't find image strip images/none_64.qstr for double slider d", source},
        {R"(<double_fader style="kVerticalFader" image="images/none.png"><multiple_params param="1"/></double_fader>)",
         "Can't find image images/none.png for double slider d", source},
    };
    for (const Case& c : cases)
    {
        const std::string message = ThrownMessage([&] { Make(c.xml); });
        // The message ends up carrying its source location too. The text is compared without it,
        // and the location is then searched for by its path alone, which keeps line numbers out of
        // the test.
        EXPECT_EQ(WithoutLocation(message), c.text) << c.xml;
        if (c.source != nullptr)
        {
            EXPECT_NE(message.find(std::string("(") + c.source + ":"), std::string::npos) << message;
        }
    }
    // The same offset is accepted once both entries are discrete, even when they name the same
    // parameter twice.
    EXPECT_NO_THROW(Make(R"(<double_knob discrete-value-offset="1"><multiple_params param="3"/><multiple_params param="3"/></double_knob>)"));
}

TEST_F(DoubleSliderTest, OneBoundParameterTakesTheSecondPressToo)
{
    const auto slider = Make(R"(<double_knob><multiple_params param="1"/></double_knob>)");
    const auto right = juce::ModifierKeys::rightButtonModifier;
    slider->mouseDown(Mouse(*slider, 20, 100, right));
    slider->mouseDrag(Mouse(*slider, 20, 60, right, {20, 100}));
    slider->mouseUp(Mouse(*slider, 20, 60, right, {20, 100}));
    // With no second parameter the right button falls back to the first: 40 px up is 40 / 250 =
    // 0.16, so 0.5 becomes 0.66.
    EXPECT_EQ(mModel.mEvents, (Strings {"begin 1", "perform 1 0.660000", "end 1"}));
}

} // namespace

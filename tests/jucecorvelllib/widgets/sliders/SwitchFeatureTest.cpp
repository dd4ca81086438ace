/*
 * Checks the switch feature on a plain slider that draws nothing itself: its attributes and error
 * texts, the drag that flips it, clicks, host changes and the parameter information. The switch
 * hangs on a second parameter, found among the extra parameters by its title, and it turns on when
 * a drag pushes the main value past one end. A gesture goes through Press, Drag and Release in
 * that order, and the tests then read the model, the event log and the paint mode. Paint mode 1
 * means that the switch image replaces the view's drawing, and 0 that the view draws.
 */
#include "tests/jucecorvelllib/widgets/sliders/FeatureTestSupport.h"

#include "jucecorvelllib/src/widgets/sliders/features/WithSwitch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

namespace JCL = Corvell::JuceCorvellLib;
using JCL::WithSwitch;
using namespace KeystrandTest;

constexpr juce::uint32 kBlue = 0xFF0000FF;

/** A vertical 40 x 200 slider on parameter 1 with its switch on parameter 2; the main value
    starts at 0.1. */
class SwitchFeatureTest : public FeatureFixture
{
protected:
    // Both values are in place before any slider exists, because a slider takes its first state
    // from the model. A test that needs another start overwrites them before it calls
    // CreateSwitch.
    SwitchFeatureTest()
    {
        WriteImage("switch.png", juce::Colour(kBlue), 8, 8);
        mBench.mModel.mParameters[1].mValue = 0.1f;
        mBench.mModel.mParameters[2].mValue = 0.0f;
    }

    std::unique_ptr<ISlider> CreateSwitch(const std::string& attributes = {})
    {
        return Create(R"(<slider type="switch" param="1" switch-img="switch.png" )" + attributes
                      + R"(><multiple_params param="2" title="Switch"/></slider>)");
    }

    static WithSwitch& Switch(ISlider& slider) { return dynamic_cast<WithSwitch&>(slider); }

    std::vector<std::string> TakeEvents() { return std::exchange(mBench.mModel.mEvents, {}); }
    float Value(int id) { return mBench.mModel.mParameters[id].mValue; }

    void Press(ISlider& slider, float y) { slider.mouseDown(At(slider, 20, y, LeftButton())); }
    void Drag(ISlider& slider, float y) { slider.mouseDrag(At(slider, 20, y, LeftButton(), true)); }
    // The dragged flag decides what a release means: without it the press counts as a click and
    // turns the switch off.
    void Release(ISlider& slider, float y, bool dragged) { slider.mouseUp(At(slider, 20, y, {}, dragged)); }
};

TEST_F(SwitchFeatureTest, ConfigurationErrorsHaveTheirTexts)
{
    struct Row
    {
        const char* xml;
        const char* text;
    };
    // The title is matched with its case, so "switch" does not count as the switch parameter. In
    // the last row the mere presence of both end attributes is the error, even though their
    // values, 1 and 0, would agree.
    const Row rows[] = {
        {R"(<slider type="switch" param="1"><multiple_params param="2" title="switch"/></slider>)",
         "Can't find switch parameter for component s"},
        {R"(<slider type="switch" param="1" switch-img="nothing.png"><multiple_params param="2" title="Switch"/>
            </slider>)",
         "Can't find switch image nothing.png for component s"},
        {R"(<slider type="switch" param="1" switch-on-min="1" switch-on-max="0">
            <multiple_params param="2" title="Switch"/></slider>)",
         "Can't have both switch-on-min & switch-on-max in Switch Slider s"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ThrownText([&] { Create(row.xml); }), row.text) << row.xml;
}

TEST_F(SwitchFeatureTest, ReadsItsAttributes)
{
    struct Row
    {
        const char* attributes;
        bool onAtMinimum;
        float onValue, offValue, sensitivity;
    };
    // Either end attribute can be negated: switch-on-max at 0 means the minimum, switch-on-min at
    // 0 the maximum. The off value is not 1 minus the on value: an on value of 0.5 gives 1 just as
    // 0 does, and an on value of 1 gives 0.
    const Row rows[] = {
        {"", true, 1.0f, 0.0f, 0.15f},
        {R"(switch-on-max="1")", false, 1.0f, 0.0f, 0.15f},
        {R"(switch-on-max="0")", true, 1.0f, 0.0f, 0.15f},
        {R"(switch-on-min="0")", false, 1.0f, 0.0f, 0.15f},
        {R"(switch-on-state="0.5")", true, 0.5f, 1.0f, 0.15f},
        {R"(switch-on-state="0")", true, 0.0f, 1.0f, 0.15f},
        {R"(switch-sensitivity="0.3")", true, 1.0f, 0.0f, 0.3f},
    };
    for (const Row& row : rows)
    {
        const auto slider = CreateSwitch(row.attributes);
        const WithSwitch& feature = Switch(*slider);
        EXPECT_EQ(feature.mOnAtMinimum, row.onAtMinimum) << row.attributes;
        EXPECT_FLOAT_EQ(feature.mOnValue, row.onValue) << row.attributes;
        EXPECT_FLOAT_EQ(feature.mOffValue, row.offValue) << row.attributes;
        EXPECT_FLOAT_EQ(feature.mSwitchSensitivity, row.sensitivity) << row.attributes;
    }

    // The table's "switch-on-state" stores a bool as 0 or 1.
    const auto slider = CreateSwitch();
    const auto& entry = slider->GetAttributesTable().GetEntry("switch-on-state");
    // The same 0.5 that the XML attribute keeps as it is becomes 1 through the table's setter. The
    // setter also has to renew the off value, or the two could end up equal.
    entry.setter(*slider, JCL::DeclarativeUI::AttributeValue(0.5f));
    EXPECT_FLOAT_EQ(Switch(*slider).mOnValue, 1.0f);
    EXPECT_FLOAT_EQ(Switch(*slider).mOffValue, 0.0f);
    entry.setter(*slider, JCL::DeclarativeUI::AttributeValue(0.0f));
    EXPECT_FLOAT_EQ(entry.getter(*slider).ToFloat(), 0.0f);
    EXPECT_FLOAT_EQ(Switch(*slider).mOffValue, 1.0f);
    // The slot is looked up by name and signature, so renaming it or changing its argument type
    // makes the lookup fail here.
    auto sensitivity = GetSlotOf<void(double)>(*slider, "SetSwitchSensitivity");
    ASSERT_TRUE(sensitivity);
    sensitivity(0.4);
    EXPECT_FLOAT_EQ(Switch(*slider).mSwitchSensitivity, 0.4f);
    EXPECT_EQ(entry.getter(*slider).ToFloat(), Switch(*slider).mOnValue);
    EXPECT_EQ(slider->GetAttributesTable().GetEntry("switch-img").getter(*slider).ToString(),
              slider->GetNamedImagePath("switch-img"));
}

TEST_F(SwitchFeatureTest, DraggingPastTheMinimumTurnsItOnAndBackTurnsItOff)
{
    const auto slider = CreateSwitch();
    TakeEvents();
    Press(*slider, 100);
    // The press opens both gestures at once, the switch first, before it is known whether the drag
    // will flip anything. The release closes them in the same order, with the main parameter last.
    EXPECT_EQ(TakeEvents(), (std::vector<std::string> {"begin 2", "begin 1"}));

    // 50 px down is 0.2 at the default sensitivity: the value reaches the end first.
    Drag(*slider, 150);
    EXPECT_FLOAT_EQ(Value(1), 0.0f);
    EXPECT_FALSE(Switch(*slider).mSwitchOn);
    // Past the end by less than the switch sensitivity: nothing.
    Drag(*slider, 175);
    // The overshoot counts from y 150, the drag event that found the end, not from y 125 where the
    // value would have met 0. At 0.004 per px, 25 px more is 0.1, below the 0.15 needed, while y
    // 200 is 50 px more, or 0.2.
    EXPECT_FALSE(Switch(*slider).mSwitchOn);
    // By more: the switch parameter takes its on value, the view's drawing gives way.
    Drag(*slider, 200);
    EXPECT_TRUE(Switch(*slider).mSwitchOn);
    EXPECT_FLOAT_EQ(Value(2), 1.0f);
    EXPECT_FLOAT_EQ(Value(1), 0.0f);
    EXPECT_EQ(slider->mPaintMode, 1);
    EXPECT_EQ(PixelAt(*slider, 20, 100).getARGB(), kBlue);
    // Back up by more than the sensitivity from where it flipped: off again.
    Drag(*slider, 175);
    // The way back has its own threshold, counted from y 200: 25 px up is 0.1 and keeps the switch
    // on, 50 px up is 0.2 and turns it off. Without this gap a small tremble of the hand would
    // flip it back and forth.
    EXPECT_TRUE(Switch(*slider).mSwitchOn);
    Drag(*slider, 150);
    EXPECT_FALSE(Switch(*slider).mSwitchOn);
    EXPECT_FLOAT_EQ(Value(2), 0.0f);
    EXPECT_EQ(slider->mPaintMode, 0);
    Release(*slider, 150, true);
    const std::vector<std::string> events = TakeEvents();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), "end 1");
    EXPECT_EQ(events[events.size() - 2], "end 2");
    // The plain slider paints nothing, so with the switch off the pixel is fully transparent.
    EXPECT_EQ(PixelAt(*slider, 20, 100).getARGB(), 0u);
}

TEST_F(SwitchFeatureTest, AtTheMaximumWithSwitchOnMax)
{
    mBench.mModel.mParameters[1].mValue = 0.95f;
    const auto slider = CreateSwitch(R"(switch-on-max="1")");
    Press(*slider, 100);
    // 25 px up adds 0.1 to 0.95, which is clamped to 1. From there 45 px more is 0.18 and turns
    // the switch on, and 40 px back is 0.16 and turns it off, both just over 0.15.
    Drag(*slider, 75);
    EXPECT_FLOAT_EQ(Value(1), 1.0f);
    Drag(*slider, 30);
    EXPECT_TRUE(Switch(*slider).mSwitchOn);
    Drag(*slider, 70);
    EXPECT_FALSE(Switch(*slider).mSwitchOn);
    Release(*slider, 70, true);
}

TEST_F(SwitchFeatureTest, AClickOrADoubleClickTurnsItOff)
{
    struct Row
    {
        const char* attributes;
        float switchValue;
        float off;
    };
    // A click writes the off value and does not toggle: the second row starts off and stays off.
    // In the last row the on value is 0, so the parameter has to rise to 1.
    const Row rows[] = {
        {"", 1.0f, 0.0f},
        {"", 0.0f, 0.0f},
        {R"(switch-on-state="0")", 0.0f, 1.0f},
    };
    for (const Row& row : rows)
    {
        mBench.mModel.mParameters[2].mValue = row.switchValue;
        const auto slider = CreateSwitch(row.attributes);
        Press(*slider, 100);
        Release(*slider, 100, false);
        EXPECT_FLOAT_EQ(Value(2), row.off) << row.attributes << " from " << row.switchValue;
        EXPECT_FALSE(Switch(*slider).mSwitchOn);
        EXPECT_EQ(slider->mPaintMode, 0);
    }

    mBench.mModel.mParameters[2].mValue = 0.0f;
    const auto slider = CreateSwitch();
    // Here the switch is turned on after creation, and the double click comes without a press
    // before it, so it has to turn the switch off by itself.
    mBench.mModel.HostChange(2, 1.0f);
    EXPECT_TRUE(Switch(*slider).mSwitchOn);
    slider->mouseDoubleClick(At(*slider, 20, 100, LeftButton()));
    EXPECT_FALSE(Switch(*slider).mSwitchOn);
    EXPECT_FLOAT_EQ(Value(2), 0.0f);
}

TEST_F(SwitchFeatureTest, AHostChangeOfTheSwitchMovesOnlyTheView)
{
    mBench.mModel.mParameters[1].mValue = 0.4f;
    const auto slider = CreateSwitch();
    TakeEvents();
    mBench.mModel.HostChange(2, 1.0f);
    EXPECT_TRUE(Switch(*slider).mSwitchOn);
    EXPECT_EQ(slider->mPaintMode, 1);
    EXPECT_FLOAT_EQ(Value(1), 0.4f) << "the plug-in state must not depend on an open editor";
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_EQ(PixelAt(*slider, 20, 100).getARGB(), kBlue);

    mBench.mModel.HostChange(2, 0.0f);
    EXPECT_FALSE(Switch(*slider).mSwitchOn);
    EXPECT_EQ(slider->mPaintMode, 0);
    EXPECT_FLOAT_EQ(Value(1), 0.4f);
}

TEST_F(SwitchFeatureTest, AnEditorOpenedWithTheSwitchOnShowsIt)
{
    mBench.mModel.mParameters[1].mValue = 0.4f;
    mBench.mModel.mParameters[2].mValue = 1.0f;
    // No host change follows, so the switch state must be read from the model during creation,
    // again without touching the main value.
    const auto slider = CreateSwitch();
    EXPECT_TRUE(Switch(*slider).mSwitchOn);
    EXPECT_EQ(slider->mPaintMode, 1);
    EXPECT_FLOAT_EQ(Value(1), 0.4f);
    EXPECT_EQ(PixelAt(*slider, 20, 100).getARGB(), kBlue);
}

TEST_F(SwitchFeatureTest, TheOnOrOffTextReplacesTheParameterInformation)
{
    // The reported title comes from the parameter's name in the model. The title "Switch" in the
    // XML only marks which parameter is the switch.
    mBench.mModel.mParameters[2].mName = "Bypass";
    struct Row
    {
        const char* attributes;
        float switchValue;
        std::vector<std::string> texts;
    };
    // The replacement needs exactly one of the two texts, and that text must fit the current
    // state. With both given, or with the text of the other state, the ordinary information stays.
    const Row rows[] = {
        {R"(tooltip-on="On" tooltip-off="Off")", 1.0f, {}},
        {R"(tooltip-on="On")", 1.0f, {"Bypass:On"}},
        {R"(tooltip-on="On")", 0.0f, {}},
        {R"(tooltip-off="Off")", 0.0f, {"Bypass:Off"}},
        {R"(tooltip-off="Off")", 1.0f, {}},
    };
    for (const Row& row : rows)
    {
        mBench.mModel.mParameters[2].mValue = row.switchValue;
        const auto slider = CreateSwitch(row.attributes);
        std::vector<JCL::DeclarativeUI::ParamInfoRecord> plain;
        // The qualified call bypasses the virtual override and gives the base list for the same
        // slider, to compare with the feature's own.
        slider->ISlider::GetParamInfo(plain);
        std::vector<JCL::DeclarativeUI::ParamInfoRecord> list;
        slider->GetParamInfo(list);
        if (row.texts.empty())
        {
            EXPECT_EQ(list.size(), plain.size()) << row.attributes;
            continue;
        }
        ASSERT_EQ(list.size(), 1u) << row.attributes;
        EXPECT_EQ(list[0].mParamId, 2);
        EXPECT_EQ(list[0].mTitle + ":" + list[0].mText, row.texts[0]) << row.attributes;
        EXPECT_EQ(list[0].mColour, 0x00FFFFFFu);
    }
}

} // namespace

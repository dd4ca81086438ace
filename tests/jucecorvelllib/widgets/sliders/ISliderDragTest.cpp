#include "tests/support/RunMessages.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/TestParameterModel.h"
#include "tests/jucecorvelllib/widgets/sliders/SliderTestSupport.h"

#include "jucecorvelllib/src/widgets/sliders/ISlider.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace
{

using Corvell::JuceCorvellLib::DragStepResult;
using Corvell::JuceCorvellLib::ISlider;
using Corvell::JuceCorvellLib::ISliderAttribute;
using namespace KeystrandTest;

/** A slider whose hooks answer from a script: a sensitivity, the first drag step, and the
    mouse kinds it consumes. */
class ScriptedSlider : public ISlider
{
public:
    using ISlider::ISlider;

    bool OnMouseEvent(int kind, const juce::MouseEvent&, int&) override { return mConsumed.count(kind) != 0; }
    float GetDragSensitivity(const juce::MouseEvent&, int) override { return mSensitivity; }
    DragStepResult ValueAfterDragStep(float start, float delta, int id) override
    {
        if (mFirstStep)
        {
            const DragStepResult answer = *mFirstStep;
            mFirstStep.reset();
            return answer;
        }
        return ISlider::ValueAfterDragStep(start, delta, id);
    }

    float mSensitivity = kOwnSensitivity;
    std::optional<DragStepResult> mFirstStep;
    std::set<int> mConsumed;
};

struct Point
{
    float x;
    float y;
    juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier;
};

const juce::ModifierKeys kCtrl(juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier);

/** A 40 x 200 slider over parameters 3 (continuous, default 0.2) and 4 (five items). */
class ISliderDragTest : public testing::Test
{
protected:
    ISliderDragTest()
    {
        mModel.mParameters[3] = {"Cutoff", 0.5f, 0.2f};
        mModel.mParameters[4] = {"Mode", 0.0f, 0.0f, {"a", "b", "c", "d", "e"}};
    }

    std::unique_ptr<ScriptedSlider> Make(const ISliderAttribute& attributes, std::int32_t id = 3)
    {
        auto slider = std::make_unique<ScriptedSlider>("s", attributes, &mModel, std::vector<std::int32_t> {id});
        slider->setBounds(0, 0, 40, 200);
        return slider;
    }

    /** Press at the first point, drag through the others, release at the last. */
    void Gesture(ScriptedSlider& slider, const std::vector<Point>& points)
    {
        slider.mouseDown(MouseWith(slider, points.front().x, points.front().y, points.front().mods));
        for (std::size_t k = 1; k < points.size(); ++k)
            slider.mouseDrag(MouseWith(slider, points[k].x, points[k].y, points[k].mods));
        slider.mouseUp(MouseWith(slider, points.back().x, points.back().y, points.back().mods));
    }

    juce::ScopedJuceInitialiser_GUI mJuce;
    TestParameterModel mModel;
    PointerRecorder mPointer;
};

TEST_F(ISliderDragTest, DragsSendOneGestureWithTheExactValues)
{
    struct Row
    {
        const char* name;
        std::function<void(ISliderAttribute&)> attributes;
        std::function<void(ScriptedSlider&)> script;
        std::int32_t paramId;
        float start;
        std::vector<Point> points;
        std::vector<std::string> events;
    };
    const auto none = [](auto&) {};
    const Row rows[] = {
        {"50 px up at 0.004 per px", none, none, 3, 0.5f, {{20, 150}, {20, 100}},
         {"begin 3", "perform 3 0.700000", "end 3"}},
        {"horizontal: 25 px right", [](ISliderAttribute& a) { a.mHorizontal = true; }, none, 3, 0.5f,
         {{10, 100}, {35, 100}}, {"begin 3", "perform 3 0.600000", "end 3"}},
        {"Ctrl drags at the fine sensitivity", none, none, 3, 0.5f, {{20, 150, kCtrl}, {20, 50, kCtrl}},
         {"begin 3", "perform 3 0.525000", "end 3"}},
        {"a hook's sensitivity is used unchanged", none, [](ScriptedSlider& s) { s.mSensitivity = 0.01f; }, 3, 0.5f,
         {{20, 150}, {20, 140}}, {"begin 3", "perform 3 0.600000", "end 3"}},
        {"-1000 is the own sensitivity reversed", none, [](ScriptedSlider& s) { s.mSensitivity = -1000.0f; }, 3, 0.5f,
         {{20, 150}, {20, 100}}, {"begin 3", "perform 3 0.300000", "end 3"}},
        {"reversed: the shown value goes up", [](ISliderAttribute& a) { a.mReverse = true; }, none, 3, 0.5f,
         {{20, 150}, {20, 100}}, {"begin 3", "perform 3 0.300000", "end 3"}},
        {"value-wrap wraps past the end", [](ISliderAttribute& a) { a.mValueWrap = true; }, none, 3, 0.9f,
         {{20, 150}, {20, 100}}, {"begin 3", "perform 3 0.100000", "end 3"}},
        {"the value stops at the end", none, none, 3, 0.5f, {{20, 150}, {20, -400}},
         {"begin 3", "perform 3 1.000000", "end 3"}},
        {"follow-mouse: one pixel of the length", [](ISliderAttribute& a) { a.mFollowMouse = true; }, none, 3, 0.5f,
         {{20, 150}, {20, 100}}, {"begin 3", "perform 3 0.750000", "end 3"}},
        {"a changed sensitivity takes only the new movement", none, none, 3, 0.5f,
         {{20, 150}, {20, 100}, {20, 60, kCtrl}}, {"begin 3", "perform 3 0.700000", "perform 3 0.710000", "end 3"}},
        {"a re-anchoring answer moves the origin",
         none, [](ScriptedSlider& s) { s.mFirstStep = DragStepResult {0.25f, true}; }, 3, 0.5f,
         {{20, 150}, {20, 140}, {20, 130}}, {"begin 3", "perform 3 0.250000", "perform 3 0.290000", "end 3"}},
        {"unbounded: pushing an end re-anchors there", [](ISliderAttribute& a) { a.mUnboundedDrag = true; }, none, 3,
         0.9f, {{20, 150}, {20, 50}, {20, 60}}, {"begin 3", "perform 3 1.000000", "perform 3 0.960000", "end 3"}},
        {"a stepped parameter: pixels per step", [](ISliderAttribute& a) { a.mPixelsPerStep = 10.0f; }, none, 4, 0.0f,
         {{20, 150}, {20, 125}}, {"begin 4", "perform 4 0.750000", "end 4"}},
        {"a consumed press, drag and release send nothing", none,
         [](ScriptedSlider& s) { s.mConsumed = {0, 1, 2}; }, 3, 0.5f, {{20, 150}, {20, 100}}, {}},
        {"a consumed release leaves the gesture to the feature", none,
         [](ScriptedSlider& s) { s.mConsumed = {1}; }, 3, 0.5f, {{20, 150}, {20, 100}},
         {"begin 3", "perform 3 0.700000"}},
    };
    for (const Row& row : rows)
    {
        mModel.mEvents.clear();
        mModel.mParameters[row.paramId].mValue = row.start;
        ISliderAttribute attributes;
        row.attributes(attributes);
        auto slider = Make(attributes, row.paramId);
        row.script(*slider);
        Gesture(*slider, row.points);
        EXPECT_EQ(mModel.mEvents, row.events) << row.name;
        slider.reset();
    }
}

TEST_F(ISliderDragTest, ReleasePlacesThePointerByTheReleaseMode)
{
    struct Row
    {
        std::int32_t mode;
        float releaseY;
        std::vector<std::string> calls;
    };
    // Pressed at (20, 150); the shown value after the drag decides the "value" point.
    const Row rows[] = {
        {ISliderAttribute::kReleaseAtClick, 100, {"unbounded on", "unbounded off", "move 20,150"}},
        {ISliderAttribute::kReleaseAtMiddle, 100, {"unbounded on", "unbounded off", "move 20,100"}},
        // 0.7 on a 200 px slider with an 8 px cursor: centre at (200 - 8) x 0.3 + 4.
        {ISliderAttribute::kReleaseAtValue, 100, {"unbounded on", "unbounded off", "move 20,62"}},
        {ISliderAttribute::kReleaseAtValue, 148, {"unbounded on", "unbounded off", "move 20,150"}},
        {ISliderAttribute::kReleaseClipToBounds, 100, {"unbounded on", "unbounded off"}},
    };
    for (const Row& row : rows)
    {
        mPointer.mCalls.clear();
        mModel.mParameters[3].mValue = 0.5f;
        ISliderAttribute attributes;
        attributes.mUnboundedDrag = true;
        attributes.mDragReleasePos = row.mode;
        auto slider = Make(attributes);
        Gesture(*slider, {{20, 150}, {20, row.releaseY}});
        EXPECT_EQ(mPointer.mCalls, row.calls) << row.mode << " " << row.releaseY;
    }

    // A click without movement leaves the pointer where it is.
    mPointer.mCalls.clear();
    ISliderAttribute attributes;
    attributes.mUnboundedDrag = true;
    auto slider = Make(attributes);
    Gesture(*slider, {{20, 150}});
    EXPECT_EQ(mPointer.mCalls, (std::vector<std::string> {"unbounded on", "unbounded off"}));
}

TEST_F(ISliderDragTest, DoubleClickResets)
{
    struct Row
    {
        const char* name;
        juce::ModifierKeys mods;
        std::optional<float> customReset;
        std::string perform;
    };
    const Row rows[] = {
        {"to the default", juce::ModifierKeys::leftButtonModifier, std::nullopt, "perform 3 0.200000"},
        {"to the custom reset value", juce::ModifierKeys::leftButtonModifier, 0.8f, "perform 3 0.800000"},
        {"Ctrl keeps the present value", kCtrl, 0.8f, "perform 3 0.500000"},
    };
    for (const Row& row : rows)
    {
        mModel.mEvents.clear();
        mModel.mParameters[3].mValue = 0.5f;
        ISliderAttribute attributes;
        attributes.mHasCustomResetValue = row.customReset.has_value();
        attributes.mCustomResetValue = row.customReset.value_or(0.0f);
        auto slider = Make(attributes);
        slider->mouseDoubleClick(MouseWith(*slider, 20, 100, row.mods));
        EXPECT_EQ(mModel.mEvents, (std::vector<std::string> {"begin 3", row.perform, "end 3"})) << row.name;
    }
}

TEST_F(ISliderDragTest, AutomaticResetGlidesBackToTheDefaultExactly)
{
    for (const bool reversed : {false, true})
    {
        mModel.mEvents.clear();
        mModel.mParameters[3].mValue = 0.5f;
        ISliderAttribute attributes;
        attributes.mAutomaticResetMs = 100;
        attributes.mReverse = reversed;
        auto slider = Make(attributes);
        Gesture(*slider, {{20, 150}, {20, 100}});
        // The drag's own begin, perform and end come first.
        constexpr std::size_t kDragEvents = 3;
        for (int k = 0; k < 200 && mModel.mEvents.size() < kDragEvents + 12; ++k)
            KeystrandTest::RunMessagesFor(10);
        ASSERT_GE(mModel.mEvents.size(), kDragEvents);
        const std::vector<std::string> reset(mModel.mEvents.begin() + kDragEvents, mModel.mEvents.end());
        ASSERT_EQ(reset.size(), 12u) << "begin, 10 steps, end; reversed " << reversed;
        EXPECT_EQ(reset.front(), "begin 3");
        EXPECT_EQ(reset[10], "perform 3 0.200000") << "the last step is the default itself";
        EXPECT_FLOAT_EQ(mModel.mParameters[3].mValue, 0.2f);
    }
}

TEST_F(ISliderDragTest, WheelDragIsRelativeToTheCurrentValue)
{
    ISliderAttribute attributes;
    auto slider = Make(attributes);
    juce::MouseWheelDetails wheel {};
    wheel.deltaY = 1.0f; // 20 pixels
    slider->mouseWheelMove(MouseAt(*slider, 20, 100), wheel);
    wheel.deltaY = 0.5f;
    slider->mouseWheelMove(MouseAt(*slider, 20, 100), wheel);
    EXPECT_EQ(mModel.mEvents, (std::vector<std::string> {"begin 3", "perform 3 0.580000", "end 3", "begin 3",
                                                         "perform 3 0.620000", "end 3"}));
}

} // namespace

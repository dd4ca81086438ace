/*
 * Checks what single slider features write into a parameter model. A slider is built from a piece
 * of XML on the bench, then driven by mouse events, by slots or by changes from the host, and the
 * test reads parameter values or the recorded begin, perform and end events. Mappings and starting
 * values belong to the bench and outlive a slider, so the tables set them again before building
 * the next one. Where an answer matters before it is written, the feature is reached by
 * dynamic_cast and asked directly.
 */
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/widgets/sliders/FeatureParameterSupport.h"
#include "tests/support/LogCapture.h"

#include "basictools/math/mapping/PotardMappingKinds.h"
#include "jucecorvelllib/src/widgets/sliders/features/WithCustomResetValue.h"
#include "jucecorvelllib/src/widgets/sliders/features/WithDiscretization.h"
#include "jucecorvelllib/src/widgets/sliders/features/WithHighlightedRegion.h"
#include "jucecorvelllib/src/widgets/sliders/features/WithParamSum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

namespace JCL = Corvell::JuceCorvellLib;
using Corvell::MappingTools::PotardMappingHolder;
using namespace KeystrandTest;

class SliderFeaturesTest : public testing::Test
{
protected:
    juce::MouseEvent At(ISlider& slider, float y, juce::ModifierKeys mods = {})
    {
        return MouseWith(slider, 20.0f, y, mods);
    }
    /** Press at y 100, drag by `pixels` upwards, no release. */
    void PressAndDrag(ISlider& slider, float pixels, juce::ModifierKeys mods = {})
    {
        // Upwards means a smaller y: 110 pixels end at y -10. The press comes first because the
        // drag is measured from it.
        slider.mouseDown(At(slider, 100.0f, mods));
        slider.mouseDrag(At(slider, 100.0f - pixels, mods));
    }

    FeatureBench mBench;
};

//==============================================================================
// Discretized drags

TEST_F(SliderFeaturesTest, DiscretizedDragStepsSnapToTheGridFromPlainZero)
{
    struct Row
    {
        float lo, hi;
        int steps;
        // Both are normalized, while the expected plain value is on the scale from lo to hi.
        float start, delta;
        float plain; // the answer as a plain value
        // True in the rows whose snapped value differs from start, false where the drag remains on
        // its step or snapping is off.
        bool reanchor;
    };
    // The grid width is (hi - lo) / (steps - 1), and its points are multiples of that width
    // counted from plain 0. For 1 to 10 with 4 steps the width is 3: 0.5 maps to 5.5, 5.5 / 3 =
    // 1.83 rounds to 2, and the answer is 6. For 20 to 20000 with 3 steps the width is 9990: 0.6
    // maps to 12008, which rounds to one width, 9990.
    const Row rows[] = {
        {0, 10, -1, 0.3f, 0.1f, 4.0f, false}, // no "steps": continuous
        {0, 10, 1, 0.3f, 0.1f, 4.0f, false},
        {0, 10, 11, 0.0f, 0.44f, 4.0f, true},
        {0, 10, 11, 0.0f, 0.45f, 5.0f, true},
        {0, 10, 11, 0.4f, 0.02f, 4.0f, false}, // still inside the step: the drag keeps its origin
        {0, 10, 11, 0.4f, 0.0f, 4.0f, false},
        {1, 10, 4, 0.0f, 0.5f, 6.0f, true}, // multiples of 3, not 1, 4, 7, 10
        {1, 10, 4, 0.0f, 0.25f, 3.0f, true},
        {1, 10, 4, 0.0f, 0.95f, 9.0f, true},
        {20, 20000, 3, 0.0f, 0.6f, 9990.0f, true},
        {20, 20000, 3, 0.1f, -0.1f, 20.0f, true}, // the grid's 0 lies below the range: its low end
        {20, 20000, 3, 0.0f, 0.99f, 19980.0f, true},
    };
    for (const Row& row : rows)
    {
        mBench.mModel.mExtras[1].mMapping = PotardMappingHolder(row.lo, row.hi, Corvell::MappingTools::kMappingLinear, 1.0f);
        const auto slider = mBench.Create(R"(<softknob type="discretized" param="1" steps=")"
                                          + std::to_string(row.steps) + R"("/>)");
        auto& feature = dynamic_cast<JCL::WithDiscretization&>(*slider);
        EXPECT_EQ(feature.mNbSteps, row.steps);
        const JCL::DragStepResult answer = feature.ValueAfterDragStep(row.start, row.delta);
        const PotardMappingHolder& mapping = *mBench.mModel.mExtras[1].mMapping;
        EXPECT_NEAR(mapping.Map(answer.value), row.plain, 1e-4) << row.steps << " " << row.delta;
        EXPECT_EQ(answer.reanchor, row.reanchor) << row.steps << " " << row.delta;
    }
}

// With lo equal to hi the grid width is 0, and dividing by it would not give a usable number. The
// feature is expected to fall back on the plain sum, 0.3 + 0.1 = 0.4, without a reanchor.
TEST_F(SliderFeaturesTest, DiscretizationOfARangeWithoutExtentWritesNoNaN)
{
    mBench.mModel.mExtras[1].mMapping = PotardMappingHolder(5.0f, 5.0f, Corvell::MappingTools::kMappingLinear, 1.0f);
    mBench.mModel.mParameters[1].mValue = 0.3f;
    const auto slider = mBench.Create(R"(<softknob type="discretized" param="1" steps="4"/>)");
    const JCL::DragStepResult answer = dynamic_cast<JCL::WithDiscretization&>(*slider).ValueAfterDragStep(0.3f, 0.1f);
    EXPECT_FLOAT_EQ(answer.value, 0.4f);
    EXPECT_FALSE(answer.reanchor);

    // The same step as a real gesture: 25 px at 0.004 make 0.1, and the value has to reach the
    // model finite.
    PressAndDrag(*slider, 25.0f);
    EXPECT_TRUE(std::isfinite(mBench.Value(1)));
    EXPECT_NEAR(mBench.Value(1), 0.4f, 1e-4);
}

TEST_F(SliderFeaturesTest, StepsSlotAndTableEntry)
{
    mBench.mModel.mExtras[1].mMapping = PotardMappingHolder(0.0f, 10.0f, Corvell::MappingTools::kMappingLinear, 1.0f);
    const auto slider = mBench.Create(R"(<softknob type="discretized" param="1" steps="11"/>)");
    auto& feature = dynamic_cast<JCL::WithDiscretization&>(*slider);
    // -1 is the default kept in the table entry, while the getter returns the 11 this slider was
    // given.
    EXPECT_EQ(slider->GetAttributesTable().GetEntry("steps").defaultValue.ToInt64(), -1);
    EXPECT_EQ(slider->GetAttribute("steps").getter(*slider).ToInt64(), 11);

    // Setting 0 steps through the slot switches snapping off, so 0.44 comes back unrounded instead
    // of as 0.4.
    GetSlotOf<void(int)>(*slider, "SetNbDiscretizationSteps")(0);
    EXPECT_EQ(feature.mNbSteps, 0);
    EXPECT_NEAR(feature.ValueAfterDragStep(0.0f, 0.44f).value, 0.44f, 1e-6) << "snapping is off";

    // A real drag of 0.44 (110 px at 0.004) lands on the grid.
    GetSlotOf<void(int)>(*slider, "SetNbDiscretizationSteps")(11);
    // Back to 0 first, because the drag adds its 0.44 to the value the press finds.
    mBench.mModel.mParameters[1].mValue = 0.0f;
    PressAndDrag(*slider, 110.0f);
    EXPECT_NEAR(mBench.Value(1), 0.4f, 1e-5);
}

//==============================================================================
// Custom reset

TEST_F(SliderFeaturesTest, DoubleClickResetsToTheCustomValueUnlessLeftToTheView)
{
    struct Row
    {
        const char* attributes;
        int use; // argument of "UseCustomReset"; -2: not called
        bool ctrl;
        bool canReset;
        float expected;
    };
    const Row rows[] = {
        {"", -2, false, true, 0.5f}, // the feature's own 0.5, not the default 0.2
        {R"(custom-reset-value="0.7")", -2, false, true, 0.7f},
        {"", 0, false, true, 0.2f},  // the view resets to the default
        {"", 1, false, true, 0.5f},
        {"", -2, true, true, 0.6f},  // ctrl: the view keeps the present value
        {"", -2, false, false, 0.6f}, // may not be reset: nobody writes
    };
    for (const Row& row : rows)
    {
        // 0.6 differs from the default 0.2, the feature's 0.5 and the custom 0.7, so the final
        // value tells who wrote last, or that nobody did.
        mBench.mModel.mParameters[1].mValue = 0.6f;
        mBench.mModel.mExtras[1].mCanReset = row.canReset;
        const auto slider =
            mBench.Create(std::string(R"(<softknob type="customreset" param="1" )") + row.attributes + "/>");
        if (row.use != -2)
            GetSlotOf<void(int)>(*slider, "UseCustomReset")(row.use);
        const juce::ModifierKeys mods = row.ctrl ? juce::ModifierKeys::ctrlModifier : 0;
        slider->mouseDown(At(*slider, 100.0f, mods));
        slider->mouseDoubleClick(At(*slider, 100.0f, mods));
        slider->mouseUp(At(*slider, 100.0f, mods));
        EXPECT_NEAR(mBench.Value(1), row.expected, 1e-6) << row.attributes << " " << row.use << row.ctrl;
    }

    // The feature's entry stands in for the slider's own "custom-reset-value".
    const auto slider = mBench.Create(R"(<softknob type="customreset" param="1" custom-reset-value="0.7"/>)");
    const auto& entry = slider->GetAttributesTable().GetEntry("custom-reset-value");
    EXPECT_DOUBLE_EQ(entry.defaultValue.ToDouble(), 0.5);
    entry.setter(*slider, JCL::DeclarativeUI::AttributeValue(0.25f));
    EXPECT_FLOAT_EQ(dynamic_cast<JCL::WithCustomResetValue&>(*slider).mResetValue, 0.25f);
}

//==============================================================================
// Mouse-up copy and mouse-down flag

TEST_F(SliderFeaturesTest, ReleaseCopiesTheEditedValueToTheSecondaryAndEndsTheGestureOnce)
{
    // Both directions use 50 px at 0.004, that is 0.2: from 0.5 to 0.7, or to 0.3 when reversed.
    for (const bool reversed : {false, true})
    {
        mBench.mModel.mParameters[1].mValue = 0.5f;
        mBench.mModel.mParameters[2].mValue = 0.1f;
        const auto slider = mBench.Create(std::string(R"(<softknob type="mouseupnotifier" param="1" reverse=")")
                                          + (reversed ? "1" : "0")
                                          + R"("><multiple_params param="2" title="secondary"/></softknob>)");
        // Discards what creation may have recorded, so the later count covers this gesture and the
        // next press.
        mBench.TakeEvents();
        PressAndDrag(*slider, 50.0f);
        const float edited = mBench.Value(1);
        EXPECT_NEAR(edited, reversed ? 0.3f : 0.7f, 1e-5);
        EXPECT_FLOAT_EQ(mBench.Value(2), 0.1f) << "the secondary waits for the release";
        slider->mouseUp(At(*slider, 50.0f));
        EXPECT_FLOAT_EQ(mBench.Value(2), edited) << "the raw value, unmirrored";
        // Pressed before the events are counted: a gesture closed again at the next press would
        // show as a second "end 1".
        slider->mouseDown(At(*slider, 100.0f));
        const auto events = mBench.TakeEvents();
        EXPECT_EQ(std::count(events.begin(), events.end(), "end 1"), 1) << "the next press opens a gesture only";
        slider->mouseUp(At(*slider, 100.0f));

        // A double click sends the edited parameter's default, even when it may not be reset.
        mBench.mModel.mExtras[1].mCanReset = false;
        // The secondary takes the default 0.2, while the edited parameter keeps its value because
        // mCanReset is false.
        slider->mouseDoubleClick(At(*slider, 100.0f));
        EXPECT_FLOAT_EQ(mBench.Value(2), 0.2f);
        EXPECT_NEAR(mBench.Value(1), edited, 1e-5);
        mBench.mModel.mExtras[1].mCanReset = true;
    }
}

TEST_F(SliderFeaturesTest, MouseDownParamFollowsTheButtonOnTheTitledEntry)
{
    // The title stands third: the second entry is another parameter and is left alone.
    const auto slider = mBench.Create(R"(<softknob type="mousedownparam" param="1">
        <multiple_params param="3" title="x"/><multiple_params param="2" title="mouse-down-param"/></softknob>)");
    const float other = mBench.Value(3);
    slider->mouseDown(At(*slider, 100.0f));
    EXPECT_FLOAT_EQ(mBench.Value(2), 1.0f);
    EXPECT_FLOAT_EQ(mBench.Value(3), other);
    slider->mouseUp(At(*slider, 100.0f));
    EXPECT_FLOAT_EQ(mBench.Value(2), 0.0f);
    EXPECT_FLOAT_EQ(mBench.Value(3), other);

    // No param attribute here, so the titled entry is the sole binding and is not driven as a
    // flag. The rfind at position 0 below is a starts-with test: no event may begin with
    // "perform".
    const auto single = mBench.Create(
        R"(<softknob type="mousedownparam"><multiple_params param="5" title="mouse-down-param"/></softknob>)");
    mBench.TakeEvents();
    single->mouseDown(At(*single, 100.0f));
    single->mouseUp(At(*single, 100.0f));
    for (const std::string& event : mBench.TakeEvents())
        EXPECT_EQ(event.rfind("perform", 0), std::string::npos) << event;

    // Unbound, the entry takes nothing: a press without a move leaves the main parameter.
    const auto unbound = mBench.Create(R"(<softknob type="mousedownparam" param="1">
        <multiple_params param="-1" title="mouse-down-param"/></softknob>)");
    // 0.3 is neither the pressed value 1 nor the released value 0, so a flag written to the main
    // parameter would show.
    mBench.mModel.HostChange(1, 0.3f);
    unbound->mouseDown(At(*unbound, 100.0f));
    EXPECT_FLOAT_EQ(mBench.Value(1), 0.3f);
    unbound->mouseUp(At(*unbound, 100.0f));
    EXPECT_FLOAT_EQ(mBench.Value(1), 0.3f);
}

//==============================================================================
// Parameter sum

class ParamSumTest : public SliderFeaturesTest
{
protected:
    /** Result 1 (main), base 2, offset 3. */
    std::unique_ptr<ISlider> CreateSum(const std::string& attributes)
    {
        return mBench.Create(R"(<softknob type="parametersum" param="1" )" + attributes
                             + R"(><multiple_params param="2" title="sum-base"/>
                                  <multiple_params param="3" title="sum-offset"/></softknob>)");
    }
    // Goes through HostChange so that the slider reacts; the sum tests assign mValue directly just
    // for starting values.
    void Host(std::int32_t id, float value) { mBench.mModel.HostChange(id, value); }
};

TEST_F(ParamSumTest, OffsetMovesTheResultAndBaseOrResultMoveTheOffset)
{
    struct Step
    {
        std::int32_t id;
        float value;
        float result, offset;
    };
    struct Row
    {
        const char* attributes;
        // Applied in order to one slider; each step starts from the values the previous one left.
        std::vector<Step> steps;
    };
    // Bipolar is result = base + 2 * offset - 1: base 0.3 with result 0.5 needs offset 0.6, and
    // offset 1 gives 1.3, limited to 1. Positive is base + offset: base 0.2 needs 0.3 to reach
    // 0.5. Negative is base - offset: base 0.7 needs 0.2 to reach 0.5, and a result of 0.9 over
    // that base would need -0.2, limited to 0.
    const Row rows[] = {
        {"", {{2, 0.3f, 0.5f, 0.6f}, {3, 0.5f, 0.3f, 0.5f}, {3, 1.0f, 1.0f, 1.0f}, {3, 0.0f, 0.0f, 0.0f}}},
        {R"(sum-offset-type="")", {{2, 0.3f, 0.5f, 0.6f}, {3, 1.0f, 1.0f, 1.0f}}},
        {R"(sum-offset-type="positive")",
         {{2, 0.2f, 0.5f, 0.3f}, {3, 0.3f, 0.5f, 0.3f}, {2, 0.4f, 0.5f, 0.1f}, {1, 0.9f, 0.9f, 0.5f}}},
        {R"(sum-offset-type="bipolar")", {{2, 0.4f, 0.5f, 0.55f}, {1, 0.9f, 0.9f, 0.75f}}},
        // the offset is taken away: 0 adds nothing; both ways agree
        {R"(sum-offset-type="negative")",
         {{2, 0.7f, 0.5f, 0.2f}, {3, 0.5f, 0.2f, 0.5f}, {1, 0.6f, 0.6f, 0.1f}, {3, 1.0f, 0.0f, 1.0f},
          {1, 0.9f, 0.9f, 0.0f}}},
    };
    for (const Row& row : rows)
    {
        // All three start at 0.5, since the previous row left other values behind.
        for (std::int32_t id = 1; id <= 3; ++id)
            mBench.mModel.mParameters[id].mValue = 0.5f;
        const auto slider = CreateSum(row.attributes);
        for (const Step& step : row.steps)
        {
            Host(step.id, step.value);
            EXPECT_NEAR(mBench.Value(1), step.result, 1e-5) << row.attributes << " " << step.id << "=" << step.value;
            EXPECT_NEAR(mBench.Value(3), step.offset, 1e-5) << row.attributes << " " << step.id << "=" << step.value;
        }
    }
}

TEST_F(ParamSumTest, MappedValuesSumPlainValues)
{
    // Base and result 0..100, offset -50..50.
    const auto linear = Corvell::MappingTools::kMappingLinear;
    // With these ranges offset 0.6 means plain +10. Summed as raw bipolar values it would give 0.5
    // + 2 * 0.6 - 1 = 0.7, so the expected 0.6 tells the two ways apart.
    mBench.mModel.mExtras[1].mMapping = PotardMappingHolder(0.0f, 100.0f, linear, 1.0f);
    mBench.mModel.mExtras[2].mMapping = PotardMappingHolder(0.0f, 100.0f, linear, 1.0f);
    mBench.mModel.mExtras[3].mMapping = PotardMappingHolder(-50.0f, 50.0f, linear, 1.0f);
    const auto slider = CreateSum(R"(sum-mapped-values="1")");
    Host(3, 0.6f); // +10 over a base of 50
    EXPECT_NEAR(mBench.Value(1), 0.6f, 1e-5);
    Host(2, 0.2f); // base 20, result stays 60: offset +40
    EXPECT_NEAR(mBench.Value(3), 0.9f, 1e-5);
    EXPECT_NEAR(mBench.Value(1), 0.6f, 1e-5);
}

TEST_F(ParamSumTest, AResultTitleAndAPresetLoad)
{
    // Parameter 4 takes the result's place through its title, so main parameter 1 has no part in
    // the sum.
    const auto slider = mBench.Create(R"(<softknob type="parametersum" param="1" sum-offset-type="positive">
        <multiple_params param="2" title="sum-base"/><multiple_params param="3" title="sum-offset"/>
        <multiple_params param="4" title="sum-result"/></softknob>)");
    Host(3, 0.25f);
    EXPECT_NEAR(mBench.Value(4), 0.75f, 1e-6);
    EXPECT_FLOAT_EQ(mBench.Value(1), 0.5f) << "the main parameter is not the result here";

    // Outside a load, base 0.1 and result 0.9 would force the offset to 0.8. While loading, 0.25
    // has to survive both changes.
    mBench.mModel.mLoadingPreset = true;
    Host(2, 0.1f);
    Host(4, 0.9f);
    EXPECT_FLOAT_EQ(mBench.Value(3), 0.25f) << "a preset brings its own offset";
    Host(3, 0.5f);
    EXPECT_NEAR(mBench.Value(4), 0.6f, 1e-6) << "the offset still drives the result";
}

TEST_F(ParamSumTest, OpeningTheEditorWritesNothingAndEveryWriteIsAGesture)
{
    mBench.mModel.mParameters[1].mValue = 0.9f; // inconsistent with base 0.5, offset 0.5
    const auto slider = CreateSum(R"(sum-offset-type="positive")");
    EXPECT_EQ(mBench.TakeEvents(), std::vector<std::string> {});
    EXPECT_FLOAT_EQ(mBench.Value(3), 0.5f);

    // Base 0.4 under result 0.9 needs offset 0.5. That is the value it already has, and the write
    // is still sent as a complete begin, perform, end.
    Host(2, 0.4f);
    EXPECT_EQ(mBench.TakeEvents(), (std::vector<std::string> {"begin 3", "perform 3 0.500000", "end 3"}));
    Host(3, 0.2f);
    EXPECT_EQ(mBench.TakeEvents(), (std::vector<std::string> {"begin 1", "perform 1 0.600000", "end 1"}));
}

TEST_F(ParamSumTest, OffsetTypeTexts)
{
    // Type names are matched with their case: "bipolar" is accepted, "Bipolar" throws.
    EXPECT_EQ(ThrownText([&] { CreateSum(R"(sum-offset-type="Bipolar")"); }),
              "(s) WithParamSum invalid offset type Bipolar");
    // The temporary slider lives until the end of the full expression, long enough for mOffsetType
    // to be read from it.
    EXPECT_EQ(dynamic_cast<JCL::WithParamSum&>(*CreateSum(R"(sum-offset-type="")")).mOffsetType,
              JCL::WithParamSum::kOffsetBipolar);
    EXPECT_EQ(dynamic_cast<JCL::WithParamSum&>(*CreateSum(R"(sum-offset-type="negative")")).mOffsetType,
              JCL::WithParamSum::kOffsetNegative);
}

} // namespace

/*
 * Drives the function generator by calling its timer callback directly, so a tick is a plain
 * function call and no test waits for real time. A tick computes one step of the chosen function
 * and writes it to the first attached parameter, from which the helpers read it back. A second
 * parameter, when attached, sets the length of the period. The remaining tests cover attributes
 * that are refused, the clamping of the range, and generators whose target is absent.
 */
#include "tests/jucecorvelllib/actions/ValueActionsTestSupport.h"

#include "jucecorvelllib/src/actions/FunctionGenerator.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using namespace KeystrandTest;

/** A view whose model has the target parameter 3 and the period parameter 4. */
struct GeneratorView : ValueActionsView
{
    // Naming the two entries here sets them up before any test calls Build, which needs the model
    // ready.
    GeneratorView()
    {
        mModel.mParameters[3].mName = "target";
        mModel.mParameters[4].mName = "period";
    }
};

// Title and target parameter are fixed, and the attributes go inside the same tag. Tests that
// attach several parameters write the node out themselves, because those are child elements.
std::string Node(const std::string& attributes)
{
    return R"(<function-generator title="fg" param="3" )" + attributes + "/>";
}

/** The values the generator writes to parameter 3 over `ticks` ticks. */
std::vector<float> Ticks(GeneratorView& view, int ticks)
{
    // Looked up by the title that the nodes in these tests share, so the view must have been built
    // successfully first.
    auto& generator = view.Find<FunctionGenerator>("fg");
    std::vector<float> values;
    for (int k = 0; k < ticks; ++k)
    {
        generator.timerCallback();
        // Read from the model and not from the generator, so the check includes the write to the
        // parameter.
        values.push_back(view.mModel.mParameters[3].mValue);
    }
    return values;
}

// The sizes are compared first because the loop indexes both vectors by the same counter. The
// tolerance absorbs float rounding in the sine and exponential steps.
void ExpectNear(const std::vector<float>& actual, const std::vector<float>& expected, const std::string& what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t k = 0; k < actual.size(); ++k)
        EXPECT_NEAR(actual[k], expected[k], 1e-4f) << what << " tick " << k;
}

TEST(FunctionGeneratorTest, EveryTypeWritesItsPeriodAndRestartsOnTheTickAfterIt)
{
    // Four steps a period: t = 0..4, the restart tick, then t = 1..4 again.
    const float e1 = 1.0f - std::exp(-1.25f), e2 = 1.0f - std::exp(-2.5f), e3 = 1.0f - std::exp(-3.75f),
                e4 = 1.0f - std::exp(-5.0f);
    // mExtra is appended to the common attributes and may be empty; mValues holds the expected
    // value of each of the 11 ticks.
    struct Case
    {
        const char* mType;
        const char* mExtra;
        std::vector<float> mValues;
    };
    // With t counted in quarters of the period, linear in the range 0.2 to 0.6 gives 0.2 + 0.4 * t
    // / 4, so t = 1 is 0.3. Exponential follows 1 - exp(-5 * t / 4) and ends near 0.993, not at 1.
    // Square flips on every tick and takes no notice of the restart. The restart tick of
    // pure-cosine writes 0, while cosine writes its starting value 1 there.
    const std::vector<Case> cases {
        { "square", "", { 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1 } },
        { "linear", "", { 0, 0.25f, 0.5f, 0.75f, 1, 0, 0.25f, 0.5f, 0.75f, 1, 0 } },
        { "linear", R"(reverse="true")", { 1, 0.75f, 0.5f, 0.25f, 0, 1, 0.75f, 0.5f, 0.25f, 0, 1 } },
        { "linear", R"(min-val="0.2" max-val="0.6")", { 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.2f } },
        { "exponential", "", { 0, e1, e2, e3, e4, 0, e1, e2, e3, e4, 0 } },
        { "exponential", R"(reverse="1")", { 1, 1 - e1, 1 - e2, 1 - e3, 1 - e4, 1, 1 - e1, 1 - e2, 1 - e3, 1 - e4, 1 } },
        { "sine", "", { 0.5f, 1, 0.5f, 0, 0.5f, 0.5f, 1, 0.5f, 0, 0.5f, 0.5f } },
        { "cosine", "", { 1, 0.5f, 0, 0.5f, 1, 1, 0.5f, 0, 0.5f, 1, 1 } },
        // Without offset: the parameter gets values below its range.
        { "pure-sine", "", { 0, 1, 0, -1, 0, 0, 1, 0, -1, 0, 0 } },
        { "pure-cosine", "", { 1, 0, -1, 0, 1, 0, 0, -1, 0, 1, 0 } },
    };
    for (const Case& test : cases)
    {
        // A new view per case, so the step counter starts at 0 and the parameter holds nothing
        // from the case before.
        GeneratorView view;
        const std::string node = Node(std::string(R"(increment-time="10" function-time="40" function-type=")")
                                      + test.mType + "\" " + test.mExtra);
        const ViewBuildResult built = view.Build("", node);
        ASSERT_FALSE(built.Failed()) << built.mError;
        // 40 ms divided by 10 ms per step.
        EXPECT_EQ(view.Find<FunctionGenerator>("fg").GetSteps(), 4);
        // Eleven ticks are five for t = 0..4, one restart, four for t = 1..4 and a second restart.
        ExpectNear(Ticks(view, 11), test.mValues, std::string(test.mType) + " " + test.mExtra);
    }
}

// The upper bound is exclusive. Fifty ticks span several restarts, so a restart tick that wrote 0
// instead of a value in the range would show up here.
TEST(FunctionGeneratorTest, RandomValuesStayInsideTheRange)
{
    GeneratorView view;
    ASSERT_FALSE(view.Build("", Node(R"(increment-time="10" function-time="40" function-type="random" min-val="0.25" max-val="0.5")")).Failed());
    for (float value : Ticks(view, 50))
    {
        EXPECT_GE(value, 0.25f);
        EXPECT_LT(value, 0.5f);
    }
}

// The second parameter replaces the fixed function-time of 40. At 0.03 the period is 10 + 29.7 =
// 39.7 ms, which holds 3 whole steps of 10 ms. At 0 it is 10 ms, one step, too few for a ramp, so
// the type changes to square although linear was asked for.
TEST(FunctionGeneratorTest, ASecondParameterSetsThePeriodAndBelowTwoStepsMakesASquare)
{
    struct Case
    {
        float mPeriodValue;
        std::int32_t mSteps;
        int mType;
    };
    // Period = increment + v * (max-time - increment): 10 + v * 990 ms.
    const std::vector<Case> cases {
        { 0.0f, 1, FunctionGeneratorAttributes::kSquare },
        { 0.03f, 3, FunctionGeneratorAttributes::kLinear },
        { 1.0f, 100, FunctionGeneratorAttributes::kLinear },
    };
    for (const Case& test : cases)
    {
        GeneratorView view;
        // Set before the build, so the period is right from the generator's start.
        view.mModel.mParameters[4].mValue = test.mPeriodValue;
        ASSERT_FALSE(view.Build("", R"(<function-generator title="fg" increment-time="10" function-time="40" function-type="linear" max-time="1000">
                                       <multiple_params param="3"/><multiple_params param="4"/></function-generator>)")
                         .Failed());
        auto& generator = view.Find<FunctionGenerator>("fg");
        // Steps and type are compared after one tick has run with the period parameter in place.
        generator.timerCallback();
        EXPECT_EQ(generator.GetSteps(), test.mSteps) << test.mPeriodValue;
        EXPECT_EQ(generator.GetFunctionType(), test.mType) << test.mPeriodValue;
    }
    // The same node without max-time, with parameter 4 left at its starting value. A linear ramp
    // would begin with 0, so the alternating 1, 0 shows that the square took over.
    GeneratorView square;
    ASSERT_FALSE(square.Build("", R"(<function-generator title="fg" increment-time="10" function-time="40" function-type="linear">
                                       <multiple_params param="3"/><multiple_params param="4"/></function-generator>)")
                     .Failed());
    ExpectNear(Ticks(square, 4), { 1, 0, 1, 0 }, "square fall-back");
}

// The increment must be positive and below half the function time: 50 of 100 is refused here, and
// 49 is accepted in the next test. Giving min-val makes max-val required as well.
TEST(FunctionGeneratorTest, RefusesBadAttributesWithTheirMessages)
{
    struct Case
    {
        std::string mNode;
        const char* mMessage;
    };
    const std::vector<Case> cases {
        { Node(R"(increment-time="50" function-time="100" function-type="sine")"), "Invalid increment time for this action" },
        // A zero period would divide the steps by zero and never let the timer wait.
        { Node(R"(increment-time="0" function-time="100" function-type="sine")"), "Invalid increment time for this action" },
        { Node(R"(increment-time="-5" function-time="100" function-type="sine")"), "Invalid increment time for this action" },
        { Node(R"(function-time="100" function-type="sine")"), "Attribute (increment-time) required not defined" },
        { Node(R"(increment-time="10" function-type="sine")"), "Attribute (function-time) required not defined" },
        { Node(R"(increment-time="10" function-time="100")"), "Attribute (function-type) required not defined" },
        { Node(R"(increment-time="10" function-time="100" function-type="triangle")"), "Invalid function type : triangle" },
        { Node(R"(increment-time="10" function-time="100" function-type="sine" min-val="0.2")"), "Attribute (max-val) required not defined" },
        { Node(R"(increment-time="10" function-time="100" function-type="sine" min-val="0.7" max-val="0.2")"), "Invalid range : min is higher than max" },
        { R"(<function-generator title="fg" increment-time="10" function-time="100" function-type="sine">
               <multiple_params param="3"/><multiple_params param="4"/><multiple_params param="5"/></function-generator>)",
          "Too many parameters attached to this function, only 2 parameters can be used" },
    };
    for (const Case& test : cases)
    {
        GeneratorView view;
        const ViewBuildResult built = view.Build("", test.mNode);
        ASSERT_TRUE(built.Failed()) << test.mNode;
        EXPECT_NE(built.mError.find(test.mMessage), std::string::npos) << built.mError;
        // A refused generator must not stay behind in the builder under its title.
        EXPECT_EQ(view.mBuilder.FindAction("fg"), nullptr);
    }
}

// 100 / 49 gives 2 whole steps, the fewest that still make a ramp. The range -0.5 to 1.5 is cut to
// 0 to 1, so the ticks are 0, 0.5, 1 and the restart at 0.
TEST(FunctionGeneratorTest, AcceptsTheLongestIncrementAndClampsTheRange)
{
    GeneratorView view;
    ASSERT_FALSE(view.Build("", Node(R"(increment-time="49" function-time="100" function-type="linear" min-val="-0.5" max-val="1.5")")).Failed());
    EXPECT_EQ(view.Find<FunctionGenerator>("fg").GetSteps(), 2);
    ExpectNear(Ticks(view, 4), { 0, 0.5f, 1, 0 }, "clamped range");
}

// Built directly, without XML, to get an empty parameter list. The first tick computes t = 0 and
// the second t = 1, which is 1 / 4. The model is declared before the generator that holds its
// address, so it outlives it.
TEST(FunctionGeneratorTest, WithoutParametersItComputesButWritesNothing)
{
    FunctionGeneratorAttributes attributes;
    attributes.mIncrementTime = 10;
    attributes.mFunctionTime = 40;
    attributes.mFunctionType = FunctionGeneratorAttributes::kLinear;
    TestParameterModel model;
    FunctionGenerator generator("fg", attributes, &model, {});
    generator.timerCallback();
    generator.timerCallback();
    EXPECT_FLOAT_EQ(generator.GetValue(), 0.25f);
    EXPECT_TRUE(model.mEvents.empty());
}

// An unknown parameter id does not fail the build, and the timer has to cope with it on every
// tick.
TEST(FunctionGeneratorTest, AParameterTheModelLacksIsSkippedByTheTimer)
{
    GeneratorView view;
    ASSERT_FALSE(view.Build("", R"(<function-generator title="fg" param="7" increment-time="10" function-time="40" function-type="linear"/>)").Failed());
    // The returned values are of no use here because parameter 3 is not the target. The three
    // ticks still advance the function to t = 2, hence 0.5 below.
    EXPECT_NO_THROW(Ticks(view, 3));
    EXPECT_FLOAT_EQ(view.Find<FunctionGenerator>("fg").GetValue(), 0.5f);
}

} // namespace

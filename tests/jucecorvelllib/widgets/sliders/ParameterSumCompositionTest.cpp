/*
 * Exercises a slider whose main parameter 1 is kept equal to a base (2) plus an offset (3). Each
 * test builds the slider, moves parameters through the host or the mouse, and compares the
 * resulting host events and stored values. A change of the base holds the result and rewrites the
 * offset, while a change of the offset rewrites the result. The bench gathers events until
 * TakeEvents fetches and empties them, so a check covers what happened since the last fetch. Later
 * tests cover mirrored values, construction without XML, a throwing listener and creation errors.
 */
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/widgets/sliders/FeatureParameterSupport.h"

#include "jucecorvelllib/src/widgets/sliders/FeatureTags.h"
#include "jucecorvelllib/src/widgets/sliders/features/WithParamSum.h"
#include "jucecorvelllib/src/widgets/sliders/views/TextSlider.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{

namespace JCL = Corvell::JuceCorvellLib;
using namespace KeystrandTest;
using Events = std::vector<std::string>;

/** Result 1 (the main parameter), base 2, offset 3, all at 0.5 unless a test says otherwise. */
class ParameterSumCompositionTest : public testing::Test
{
protected:
    // The attributes are pasted as raw XML into the opening tag, behind the type and the main
    // parameter. Both children are needed, as creation throws when either title is absent. Without
    // a sum-offset-type the offset counts as bipolar.
    std::unique_ptr<ISlider> CreateSum(const std::string& view, const std::string& attributes = "")
    {
        return mBench.Create("<" + view + R"( type="parametersum" param="1" )" + attributes
                             + R"(><multiple_params param="2" title="sum-base"/>
                                  <multiple_params param="3" title="sum-offset"/></)" + view + ">");
    }
    // A change made here leaves no event of its own, so the expected lists hold just the writes
    // with which the sum answers it.
    void Host(std::int32_t id, float value) { mBench.mModel.HostChange(id, value); }

    // Googletest builds a new fixture for each test, so parameters start fresh per test but carry
    // over between the rounds of a loop inside one.
    FeatureBench mBench;
};

TEST_F(ParameterSumCompositionTest, OnEveryViewTheOffsetDrivesTheResultInAGestureOfItsOwn)
{
    // The views that build from a bare element and show the value unmirrored; the sum takes
    // no part of the view.
    const char* views[] = {"slider", "softbar", "softknob", "textslider"};
    for (const char* view : views)
    {
        // The previous view leaves 0.75, 0.8 and 0 in the model, so the values are put back, and
        // before the slider is built, so that it starts from a sum state known to the test.
        for (std::int32_t id = 1; id <= 3; ++id)
            mBench.mModel.mParameters[id].mValue = 0.5f;
        const auto slider = CreateSum(view, R"(sum-offset-type="positive")");
        EXPECT_EQ(mBench.TakeEvents(), Events {}) << view;
        // With the positive type the offset is added as it stands: 0.5 + 0.25 = 0.75 is written to
        // the result, in a gesture opened and closed for that one write.
        Host(3, 0.25f);
        EXPECT_EQ(mBench.TakeEvents(), (Events {"begin 1", "perform 1 0.750000", "end 1"})) << view;
        Host(2, 0.8f); // the result stays, the offset follows: 0.75 - 0.8 clamps to 0
        EXPECT_EQ(mBench.TakeEvents(), (Events {"begin 3", "perform 3 0.000000", "end 3"})) << view;
    }
}

TEST_F(ParameterSumCompositionTest, ARefreshOfUnchangedValuesWritesNothing)
{
    // A host state in which the sum does not hold: the editor must show it, not mend it.
    mBench.mModel.mParameters[1].mValue = 0.9f;
    // Base 0.5 plus offset 0.5 would be 1.0, so the stored result of 0.9 contradicts the sum from
    // the start.
    const auto slider = CreateSum("softknob", R"(sum-offset-type="positive")");
    slider->UpdateViewFromModelAll(); // what a rebuilt editor does
    for (std::int32_t id = 1; id <= 3; ++id)
        slider->UpdateViewFromModel(id);
    EXPECT_EQ(mBench.TakeEvents(), Events {});
    EXPECT_FLOAT_EQ(mBench.Value(1), 0.9f);
    EXPECT_FLOAT_EQ(mBench.Value(3), 0.5f);

    // The result 0.9 is held although it never matched the old sum, so the offset becomes 0.9 -
    // 0.3 = 0.6.
    Host(2, 0.3f);
    EXPECT_EQ(mBench.TakeEvents(), (Events {"begin 3", "perform 3 0.600000", "end 3"}))
        << "a real change still keeps the result";
    slider->UpdateViewFromModelAll();
    EXPECT_EQ(mBench.TakeEvents(), Events {}) << "its own write is not a change either";
    // Reversing changes what is shown, for example a stored result of 0.9 now reads 0.1, yet the
    // stored values stay as they are. The refresh must not take the mirrored numbers for a change
    // of the parameters.
    slider->GetAttributesTable().GetEntry("reverse").setter(*slider, JCL::DeclarativeUI::AttributeValue(true));
    slider->UpdateViewFromModelAll();
    EXPECT_EQ(mBench.TakeEvents(), Events {}) << "turning the slider over changes no parameter";
}

// The sum leaves drag sensitivity and stepping to the slider's own rules, a step being plain
// addition (0.5 + 0.125 = 0.625), and adds the offset write to whatever value the drag produces.
TEST_F(ParameterSumCompositionTest, DraggingTheResultRewritesTheOffsetInsideTheDrag)
{
    const auto slider = CreateSum("softknob", R"(sum-offset-type="positive")");
    const auto at = [&](float y) { return MouseWith(*slider, 20.0f, y, juce::ModifierKeys::leftButtonModifier); };
    EXPECT_FLOAT_EQ(slider->GetDragSensitivity(at(100.0f), 1), ISlider::kOwnSensitivity);
    const JCL::DragStepResult step = slider->ValueAfterDragStep(0.5f, 0.125f, 1);
    EXPECT_FLOAT_EQ(step.value, 0.625f);
    EXPECT_FALSE(step.reanchor);

    mBench.TakeEvents();
    slider->mouseDown(at(100.0f));
    // Moving up 40 pixels raises the value. How far depends on the view's sensitivity, so the
    // checks below compare the parameters with each other rather than with a fixed number.
    slider->mouseDrag(at(60.0f));
    slider->mouseUp(at(60.0f));
    const Events events = mBench.TakeEvents();
    // One drag step gives at least begin and perform for the result, begin, perform and end for
    // the offset, and the closing end for the result.
    ASSERT_GE(events.size(), 6u);
    EXPECT_EQ(events.front(), "begin 1");
    EXPECT_EQ(events.back(), "end 1");
    EXPECT_GT(mBench.Value(1), 0.5f);
    EXPECT_NEAR(mBench.Value(3), mBench.Value(1) - 0.5f, 1e-6) << "base unchanged, offset = result - base";
    EXPECT_FLOAT_EQ(mBench.Value(2), 0.5f);
    // The offset may be written several times in one drag, so its gestures are counted as pairs.
    // As the first and last events belong to parameter 1, those pairs lie within the drag's own
    // gesture.
    const auto begins = std::count(events.begin(), events.end(), "begin 3");
    EXPECT_EQ(begins, std::count(events.begin(), events.end(), "end 3"));
    EXPECT_GE(begins, 1);
}

TEST_F(ParameterSumCompositionTest, AReversedSliderMirrorsEveryValueItReads)
{
    struct Step
    {
        std::int32_t id;
        float value;
        float result, offset; // as stored
    };
    // The rows build on each other: the second needs the base 0.8 and result 0.5 left by the
    // first, the third the base and the offset 0.9 left before it. Reordering them changes the
    // expected values.
    const Step steps[] = {
        // shown base 0.2 under a shown result 0.5: shown offset 0.3, stored 0.7
        {2, 0.8f, 0.5f, 0.7f},
        // shown offset 0.1: shown result 0.3, stored 0.7
        {3, 0.9f, 0.7f, 0.9f},
        // shown result 0.6 over shown base 0.2: shown offset 0.4, stored 0.6
        {1, 0.4f, 0.4f, 0.6f},
    };
    const auto slider = CreateSum("softknob", R"(sum-offset-type="positive" reverse="1")");
    // The sum is worked out on shown values, 1 - stored, and the answer is mirrored back before it
    // is stored. Adding the stored values directly would give other results.
    for (const Step& step : steps)
    {
        Host(step.id, step.value);
        EXPECT_NEAR(mBench.Value(1), step.result, 1e-6) << step.id << "=" << step.value;
        EXPECT_NEAR(mBench.Value(3), step.offset, 1e-6) << step.id << "=" << step.value;
    }
    // Neither the offset step nor the result step touches the base, so it still reads 1 - 0.8.
    EXPECT_NEAR(dynamic_cast<JCL::WithParamSum&>(*slider).GetBaseValue(), 0.2f, 1e-6) << "the base as shown";
}

TEST_F(ParameterSumCompositionTest, ASumBuiltWithoutXmlWorksOnceItsParametersAreSet)
{
    // As the modulation panel builds it: result, base, offset bound in that order.
    JCL::ISliderAttribute attributes;
    attributes.mUnboundedDrag = true;
    using Composed = JCL::ParameterSum::Composition<JCL::TextSlider>;
    // Binding the three ids does not make a sum yet, and the refresh that follows writes nothing.
    // The roles are given by SetSumParams.
    Composed slider("m_Max", attributes, &mBench.mModel, {1, 2, 3});
    slider.UpdateViewFromModelAll();
    EXPECT_EQ(mBench.TakeEvents(), Events {});
    // The arguments are positions in the bound list {1, 2, 3}, not parameter ids: base at 1 is
    // parameter 2, offset at 2 is parameter 3, and result at 0 is parameter 1.
    slider.SetSumParams(1, 2, 0);
    Host(3, 0.75f); // bipolar: base 0.5 + 0.5
    EXPECT_EQ(mBench.TakeEvents(), (Events {"begin 1", "perform 1 1.000000", "end 1"}));
    // A bipolar offset counts as 2 x offset - 1, so going back from a contribution takes (0.8 + 1)
    // / 2 = 0.9.
    Host(2, 0.2f); // result 1 over base 0.2: contribution 0.8, offset 0.9
    EXPECT_NEAR(mBench.Value(3), 0.9f, 1e-6);
}

TEST_F(ParameterSumCompositionTest, TheOffsetTypeSaysHowTheOffsetCounts)
{
    struct Row
    {
        const char* attributes;
        float result; // base 0.5, offset 0.25
    };
    // The contribution is added to the base 0.5: bipolar gives 0.5 - 0.5 = 0, positive 0.5 + 0.25
    // = 0.75, negative 0.5 - 0.25 = 0.25. A missing attribute counts as bipolar.
    const Row rows[] = {
        {"", 0.0f}, // bipolar: 2 x 0.25 - 1
        {R"(sum-offset-type="")", 0.0f},
        {R"(sum-offset-type="bipolar")", 0.0f},
        {R"(sum-offset-type="positive")", 0.75f},
        {R"(sum-offset-type="negative")", 0.25f},
    };
    for (const Row& row : rows)
    {
        // The rows share one model, so the result and offset written by the row before must be
        // undone first.
        for (std::int32_t id = 1; id <= 3; ++id)
            mBench.mModel.mParameters[id].mValue = 0.5f;
        const auto slider = CreateSum("softknob", row.attributes);
        Host(3, 0.25f);
        EXPECT_NEAR(mBench.Value(1), row.result, 1e-6) << row.attributes;
    }
}

TEST_F(ParameterSumCompositionTest, AWriteWhoseSlotThrowsStillClosesItsGesture)
{
    const auto slider = CreateSum("softknob", R"(sum-offset-type="positive")");
    JCL::DeclarativeUI::RegistryEntry entry;
    ASSERT_TRUE(slider->GetSignal("ParameterValueChanged", entry));
    // An exception from a slot passes through the signal to the code that is writing the
    // parameter, and from there out of HostChange. The gesture has to be closed on that way out,
    // so "end 1" is expected even though the call throws.
    boost::signals2::scoped_connection refusing =
        slider->GetParameterValueChangedSignal()->connect([](double) { throw std::runtime_error("refused"); });
    mBench.TakeEvents();
    EXPECT_THROW(Host(3, 0.25f), std::runtime_error);
    EXPECT_EQ(mBench.TakeEvents(), (Events {"begin 1", "perform 1 0.750000", "end 1"}))
        << "the host would otherwise hold the result in an edit without end";
    // With the listener gone the next change must work as usual, 0.5 + 0.125 = 0.625, which shows
    // that the failed write left no state behind that blocks the sum.
    refusing.disconnect();
    Host(3, 0.125f);
    EXPECT_EQ(mBench.TakeEvents(), (Events {"begin 1", "perform 1 0.625000", "end 1"})) << "the sum goes on";
}

TEST_F(ParameterSumCompositionTest, CreationErrorsNameTheMissingTitlesOrTheWord)
{
    struct Row
    {
        const char* inside;
        const char* attributes;
        const char* text;
    };
    // The rows below keep pointers into this string, so it has to outlive them. The same text is
    // used whichever of the two titles is missing.
    const std::string missing = "(s) WithParamSum misses multiple-param with title \"sum-base\" or \"sum-offset\"";
    // The third row has both children but a capital S in one title: titles are compared with case,
    // so it counts as missing.
    const Row rows[] = {
        {R"(<multiple_params param="2" title="sum-base"/>)", "", missing.c_str()},
        {R"(<multiple_params param="3" title="sum-offset"/>)", "", missing.c_str()},
        {R"(<multiple_params param="2" title="sum-base"/><multiple_params param="3" title="Sum-offset"/>)", "",
         missing.c_str()},
        {R"(<multiple_params param="2" title="sum-base"/><multiple_params param="3" title="sum-offset"/>)",
         R"(sum-offset-type="invert")", "(s) WithParamSum invalid offset type invert"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ThrownText([&] {
                      mBench.Create(std::string(R"(<softknob type="parametersum" param="1" )") + row.attributes + ">"
                                    + row.inside + "</softknob>");
                  }),
                  row.text)
            << row.inside << " " << row.attributes;
}

TEST_F(ParameterSumCompositionTest, TheCompositionAddsNothingButTheType)
{
    // Compares a sum with a plain softknob built on the same parameter. The attribute count, popup
    // position and wheel answer must match, so the type attribute is the one difference expected
    // here.
    const auto sum = CreateSum("softknob");
    const auto plain = mBench.Create(R"(<softknob param="1"/>)");
    EXPECT_EQ(sum->GetAttributesTable().GetName(), "softknob");
    EXPECT_EQ(sum->GetAttributesTable().GetEntries().size(), plain->GetAttributesTable().GetEntries().size());
    EXPECT_EQ(sum->GetAttribute("type").getter(*sum).ToString(), "parametersum");
    EXPECT_EQ(sum->GetPopupPosition(), plain->GetPopupPosition()) << "the stored anchor";
    juce::MouseWheelDetails wheel {};
    wheel.deltaY = 0.5f;
    int paramRef = 1;
    const auto event = MouseWith(*sum, 20.0f, 100.0f, {});
    EXPECT_EQ(sum->OnMouseWheel(event, wheel, paramRef), plain->OnMouseWheel(event, wheel, paramRef));
}

} // namespace

/*
 * Checks that drags of one slider parameter are held between the values of two others, for both
 * the "constrained" and the "constrainedfader" type. A test builds the slider from an XML element,
 * gives the constraint parameters their values through the model, then either asks for a single
 * drag step or sends mouse events and reads parameter 1 back. Sliders made by Create start with
 * open bounds, so the host's changes must come after creation to take effect. A slider opened from
 * a whole view file picks the values up while it is being built.
 */
#include "tests/jucecorvelllib/widgets/sliders/FeatureParameterSupport.h"
#include "tests/support/TestEnvironment.h"

#include "jucecorvelllib/src/DeclarativeUI/TryBuildUI.h"
#include "jucecorvelllib/src/widgets/sliders/features/WithParamConstrainer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace
{

namespace JCL = Corvell::JuceCorvellLib;
using JCL::WithParamConstrainer;
using namespace KeystrandTest;

/** Main parameter 1, upper constraint 2, lower constraint 3, a fourth bound parameter 4. */
class ConstrainedCompositionTest : public testing::Test
{
protected:
    // The main parameter comes from the param attribute and takes index 0 of the bound parameters,
    // so the first multiple_params child gets index 1.
    static std::string Element(const std::string& type, const std::string& attributes, const std::string& children)
    {
        return "<slider type=\"" + type + "\" param=\"1\" " + attributes + ">" + children + "</slider>";
    }
    static constexpr const char* kBoth =
        R"(<multiple_params param="2" title="constrain-upper"/><multiple_params param="3" title="constrain-lower"/>)";

    // A reference cast throws std::bad_cast when the slider has no such mix-in, so a wrongly
    // composed type fails the test at once.
    static WithParamConstrainer& Constrainer(ISlider& slider) { return dynamic_cast<WithParamConstrainer&>(slider); }

    // The three mouse helpers keep x at 20, so a gesture varies only in y. A smaller y means a
    // larger value.
    void Press(ISlider& slider, float y) { slider.mouseDown(MouseWith(slider, 20.0f, y, LeftButton())); }
    void Drag(ISlider& slider, float y) { slider.mouseDrag(MouseWith(slider, 20.0f, y, LeftButton())); }
    void Release(ISlider& slider, float y) { slider.mouseUp(MouseWith(slider, 20.0f, y, {})); }
    static juce::ModifierKeys LeftButton() { return juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier); }

    FeatureBench mBench;
};

TEST_F(ConstrainedCompositionTest, NeedsOneConstraintTitleAndReadsTheMargins)
{
    // The title is matched with its case: "Constrain-upper" with a capital C does not count, which
    // leaves the element without a usable constraint.
    const std::string text = "(s) WithParamConstrainer requires at least a multiple-param with title "
                             "\"constrain-upper\" or \"constrain-lower\"";
    for (const char* type : {"constrained", "constrainedfader"})
        EXPECT_EQ(ThrownText([&] {
                      mBench.Create(Element(type, R"(fader-size="10")",
                                            R"(<multiple_params param="2" title="Constrain-upper"/>)"));
                  }),
                  text)
            << type;

    // Only the lower constraint is given, so the upper index stays at -1 for "none" while the
    // lower one is 1, right after the main parameter.
    const auto slider =
        mBench.Create(Element("constrainedfader",
                              R"(fader-size="10" constrain-upper-margin="0.1" constrain-lower-margin="-0.2")",
                              R"(<multiple_params param="3" title="constrain-lower"/>)"));
    const WithParamConstrainer& constrainer = Constrainer(*slider);
    EXPECT_EQ(constrainer.mUpperParamIdx, -1);
    EXPECT_EQ(constrainer.mLowerParamIdx, 1);
    EXPECT_FLOAT_EQ(constrainer.mUpperMargin, 0.1f);
    EXPECT_FLOAT_EQ(constrainer.mLowerMargin, -0.2f);

    const auto& entry = slider->GetAttributesTable().GetEntry("constrain-lower-margin");
    EXPECT_DOUBLE_EQ(entry.defaultValue.ToDouble(), 0.0);
    // The margin is stored as a float, so the expected value must be the float -0.2f widened to
    // double. The double literal -0.2 differs from it by more than this comparison allows.
    EXPECT_DOUBLE_EQ(entry.getter(*slider).ToDouble(), -0.2f);
    const auto& upper = slider->GetAttributesTable().GetEntry("constrain-upper-margin");
    // Writing through the table must reach the mix-in's own field, not just the table entry.
    upper.setter(*slider, JCL::DeclarativeUI::AttributeValue(0.3f));
    EXPECT_FLOAT_EQ(constrainer.mUpperMargin, 0.3f);
}

TEST_F(ConstrainedCompositionTest, DragStepsStayBetweenTheConstraintParameters)
{
    struct Row
    {
        const char* note;
        const char* attributes;
        const char* children;
        // Both values are set for each row, even where only one parameter is bound. In the "upper
        // only" rows parameter 3 is at 0.9, which would lift the result if it were wrongly used as
        // a lower bound.
        float upper, lower; // values the host gives parameters 2 and 3
        float start, delta, expected;
    };
    const std::string upperOnly = R"(<multiple_params param="2" title="constrain-upper"/>)";
    const std::string lowerOnly = R"(<multiple_params param="3" title="constrain-lower"/>)";
    const std::string sameParameter =
        R"(<multiple_params param="2" title="constrain-upper"/><multiple_params param="2" title="constrain-lower"/>)";
    // The margin is taken off the upper value and added to the lower one. First row: 0.3 + 0.5 =
    // 0.8, cut to 0.6 - 0.1 = 0.5. Crossed row: the bounds are 0.2 above and 0.3 + 0.05 = 0.35
    // below, and 0.5 - 0.4 = 0.1 ends at 0.35. Reversed row: the host's 0.8 is shown as 0.2, so
    // the limit is 0.2 - 0.1 = 0.1. With no constraint on a side, the range 0 to 1 still holds.
    const Row rows[] = {
        {"upper with margin", R"(constrain-upper-margin="0.1")", upperOnly.c_str(), 0.6f, 0.9f, 0.3f, 0.5f, 0.5f},
        {"upper only: no lower bound", R"(constrain-upper-margin="0.1")", upperOnly.c_str(), 0.6f, 0.9f, 0.3f, -0.5f,
         0.0f},
        {"lower only: no upper bound", "", lowerOnly.c_str(), 0.1f, 0.4f, 0.5f, 0.8f, 1.0f},
        {"lower only", "", lowerOnly.c_str(), 0.1f, 0.4f, 0.5f, -0.3f, 0.4f},
        {"inside", "", kBoth, 0.8f, 0.2f, 0.5f, 0.1f, 0.6f},
        {"crossed bounds: the lower wins", R"(constrain-lower-margin="0.05")", kBoth, 0.2f, 0.3f, 0.5f, -0.4f, 0.35f},
        {"crossed bounds upwards too", R"(constrain-lower-margin="0.05")", kBoth, 0.2f, 0.3f, 0.1f, 0.0f, 0.35f},
        {"negative margin goes past the value", R"(constrain-upper-margin="-0.2")", kBoth, 0.5f, 0.0f, 0.5f, 0.4f,
         0.7f},
        {"reversed: shown values", R"(reverse="1" constrain-upper-margin="0.1")", upperOnly.c_str(), 0.8f, 0.0f, 0.0f,
         0.5f, 0.1f},
        {"one parameter under both titles: upper only", "", sameParameter.c_str(), 0.5f, 0.0f, 0.2f, 0.5f, 0.5f},
        {"one parameter under both titles: no lower", "", sameParameter.c_str(), 0.5f, 0.0f, 0.2f, -0.1f, 0.1f},
    };
    for (const char* type : {"constrained", "constrainedfader"})
        for (const Row& row : rows)
        {
            const auto slider =
                mBench.Create(Element(type, std::string(R"(fader-size="10" )") + row.attributes, row.children));
            // The changes are sent after creation because the slider takes its limits from these
            // reports.
            mBench.mModel.HostChange(2, row.upper);
            mBench.mModel.HostChange(3, row.lower);
            ISlider& composed = *slider;
            const JCL::DragStepResult answer = composed.ValueAfterDragStep(row.start, row.delta, 1);
            EXPECT_NEAR(answer.value, row.expected, 1e-6) << type << ": " << row.note;
            // Even a step cut off at a bound must not ask for the drag to be re-anchored.
            EXPECT_FALSE(answer.reanchor) << type << ": " << row.note;
        }
}

TEST_F(ConstrainedCompositionTest, OnlyTheConstrainedParameterIsBounded)
{
    const auto slider = mBench.Create(Element("constrained", "", std::string(kBoth)
                                                                     + R"(<multiple_params param="4" title="x"/>)"));
    mBench.mModel.HostChange(2, 0.6f);
    mBench.mModel.HostChange(3, 0.4f);
    ISlider& composed = *slider;
    EXPECT_NEAR(composed.ValueAfterDragStep(0.5f, 0.3f, 2).value, 0.8f, 1e-6) << "the upper parameter moves freely";
    EXPECT_NEAR(composed.ValueAfterDragStep(0.5f, -0.3f, 3).value, 0.2f, 1e-6) << "the lower parameter moves freely";
    EXPECT_NEAR(composed.ValueAfterDragStep(0.5f, 0.3f, 4).value, 0.6f, 1e-6) << "another parameter is bounded";

    // A real drag far up and far down stops at the two values.
    Press(*slider, 100.0f);
    Drag(*slider, -5000.0f);
    EXPECT_NEAR(mBench.Value(1), 0.6f, 1e-5);
    // This continues the same gesture without a new press, so the value has to travel from the
    // upper bound to the lower one.
    Drag(*slider, 5000.0f);
    EXPECT_NEAR(mBench.Value(1), 0.4f, 1e-5);
    Release(*slider, 5000.0f);
}

TEST_F(ConstrainedCompositionTest, AFaderJumpLandsInsideTheBounds)
{
    // Set before creation, so that the fader's cursor already stands at 0.3 when the press comes.
    mBench.mModel.mParameters[1].mValue = 0.3f;
    const auto slider = mBench.Create(Element("constrainedfader", R"(fader-size="10" constrain-upper-margin="0.1")",
                                              R"(<multiple_params param="2" title="constrain-upper"/>)"));
    mBench.mModel.HostChange(2, 0.6f);
    // Near the top of the track, far from the cursor at 0.3.
    Press(*slider, 10.0f);
    // The press alone writes the value, with no drag after it, and must respect the limit 0.6 -
    // 0.1 = 0.5.
    EXPECT_NEAR(mBench.Value(1), 0.5f, 1e-5);
    Release(*slider, 10.0f);
}

/** The slider as the editor's builder makes it from a whole view: created, then given its
    children-loaded step. */
class ConstrainedEditorTest : public ConstrainedCompositionTest
{
protected:
    // The element must carry the title "c", since the slider is looked up by it after the build.
    ISlider& Open(const std::string& element)
    {
        const std::filesystem::path folder = MakeTempFolder("constrained-view");
        const std::filesystem::path view = folder / "view.xml";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the builder reads it.
        std::ofstream(view) << R"(<rootnode><components x="0" y="0" w="400" h="300">)" << element
                            << "</components></rootnode>";
        const auto built = JCL::DeclarativeUI::TryBuildUI(mBench.mBuilder, view.string());
        // An ASSERT macro cannot be used in a function that returns a value, so a missing slider
        // is turned into an exception below.
        EXPECT_TRUE(built.mError.empty()) << built.mError;
        auto* slider = dynamic_cast<ISlider*>(mBench.mBuilder.FindComponent("c"));
        if (slider == nullptr)
            throw std::runtime_error("no slider built");
        return *slider;
    }
};

TEST_F(ConstrainedEditorTest, BoundsAreOpenAtCreationAndReadWhenTheEditorOpens)
{
    // The values are written straight into the model without a host change, so no report reaches
    // the slider that Create makes.
    mBench.mModel.mParameters[2].mValue = 0.6f;
    mBench.mModel.mParameters[3].mValue = 0.3f;
    const std::string element = R"(<softbar title="c" type="constrainedfader" param="1" fader-size="10"
        constrain-upper-margin="0.1" x="0" y="0" w="40" h="200">)"
                                + std::string(kBoth) + "</softbar>";

    // Right after creation nothing has reported the constraint parameters yet.
    const auto created = mBench.Create(element);
    EXPECT_FLOAT_EQ(Constrainer(*created).mUpperLimit, 1.0f);
    EXPECT_FLOAT_EQ(Constrainer(*created).mLowerLimit, 0.0f);

    // The editor's opening reads them, so the first drag is already bounded.
    ISlider& slider = Open(element);
    // The upper limit is 0.6 less the margin of 0.1; the lower one has no margin and stays at 0.3.
    EXPECT_FLOAT_EQ(Constrainer(slider).mUpperLimit, 0.5f);
    EXPECT_FLOAT_EQ(Constrainer(slider).mLowerLimit, 0.3f);
    Press(slider, 100.0f);
    Drag(slider, -5000.0f);
    EXPECT_NEAR(mBench.Value(1), 0.5f, 1e-5);
    Drag(slider, 5000.0f);
    EXPECT_NEAR(mBench.Value(1), 0.3f, 1e-5);
    Release(slider, 5000.0f);
}

} // namespace

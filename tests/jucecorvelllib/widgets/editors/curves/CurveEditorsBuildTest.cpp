/*
 * Builds views with the curve editors through the real builder and checks that each tag gives its
 * widget or a definite error text; a second test clicks a step button of a built pattern editor
 * and reads the pattern bytes back. The constructor fills the model first, since the elements name
 * their parameters by id. The same root and builder pointer serve one Build after another.
 */
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/ComponentsViewBuild.h"
#include "tests/jucecorvelllib/DeclarativeUI/ModelBuilder.h"
#include "tests/jucecorvelllib/widgets/editors/curves/CurveTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/editors/curves/CurveEditor.h"
#include "jucecorvelllib/src/widgets/editors/curves/Histogram.h"
#include "jucecorvelllib/src/widgets/editors/curves/ModulationCurve.h"
#include "jucecorvelllib/src/widgets/editors/curves/RhythmicPatternEditor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <type_traits>

namespace
{

using namespace KeystrandTest;

/** Views of 400 x 300 built by the real builder over the data-block model: 1 is a curve of 64
    floats, 2 a pattern record, 3 a length of "4" and "8", 4 to 7 plain values. */
class CurveEditorsBuildTest : public CurveWidgetTest
{
protected:
    CurveEditorsBuildTest()
    {
        mRoot.setSize(400, 300);
        SetFloats(1, std::vector<float>(64, 0.0f));
        // A pattern of 17 zero bytes, enough for the build cases; the click test stores its own
        // before it builds.
        SetBytes(2, std::vector<std::uint8_t>(17, 0));
        AddValue(3, 0.0f, {"4", "8"});
        for (std::int32_t id = 4; id <= 7; ++id)
            AddValue(id, 0.0f);
    }

    ViewBuildResult Build(const std::string& components)
    {
        return BuildComponentsView(mBuilder, mRoot, mModel, mFolder, components);
    }

    std::filesystem::path mFolder = MakeTempFolder("curveeditorsbuild");
    ViewComp mRoot {"View"};
    // Declared after mRoot so that it is destroyed before the view it builds into.
    std::unique_ptr<ModelBuilder<BasicUIBuilder>> mBuilder;
};

// An empty title leaves the attribute out altogether, as for the bars of the histogram and the
// modulation curve, which are told apart by order alone.
std::string Param(std::int32_t id, const std::string& title = "")
{
    return R"(<multiple_params param=")" + std::to_string(id) + "\""
           + (title.empty() ? std::string() : R"( title=")" + title + "\"") + "/>";
}

TEST_F(CurveEditorsBuildTest, TheTagsBuildTheirWidgetsOrSayWhatIsWrong)
{
    // The title W is what FindComponent looks for later, and it also appears in several of the
    // error texts.
    const std::string place = R"( title="W" x="0" y="0" w="128" h="64")";
    const std::string bars = Param(4) + Param(5) + Param(6) + Param(7);
    struct Case
    {
        std::string mXml;
        // Left empty for the cases that expect an error. Calling an empty std::function throws, so
        // the loop must go on to the next case before it gets there.
        std::function<bool(SmartComponent*)> mIsBuilt;
        std::string mError; // empty: built
    };
    // The argument is a null pointer that carries only a type: is((Histogram*) nullptr) returns a
    // check for Histogram. A component that was not found fails the check too, since dynamic_cast
    // of null gives null.
    const auto is = [](auto* sample) {
        using T = std::remove_pointer_t<decltype(sample)>;
        return [](SmartComponent* component) { return dynamic_cast<T*>(component) != nullptr; };
    };
    // The failing cases spoil one thing each: five bars for four parameters, a shift that
    // std::stof cannot read, a missing Curve or pattern role, or three levels where four are
    // needed.
    const std::vector<Case> cases {
        {"<histogram" + place + R"( bars-count="4">)" + bars + "</histogram>", is((Histogram*) nullptr), ""},
        {"<histogram" + place + R"( bars-count="5">)" + bars + "</histogram>", {},
         "Histogram: The number of bars is different from the number of parameters"},
        {"<histogram" + place + R"( bars-count="4" shift="x">)" + bars + "</histogram>", {}, "invalid stof argument"},
        {"<curve-small-view" + place + ">" + Param(1, "Curve") + Param(4, "Tracking") + "</curve-small-view>",
         is((CurveSmallView*) nullptr), ""},
        {"<curve-small-view" + place + ">" + Param(4, "Tracking") + "</curve-small-view>", {},
         "Not curve param id for curve-small-view W"},
        {"<curve-editor" + place + R"( glow-size="0.5">)" + Param(1, "Curve") + "</curve-editor>",
         is((CurveEditor*) nullptr), ""},
        {"<curve-editor" + place + ">" + Param(4, "Quantization") + "</curve-editor>", {},
         "Not curve param id for curve-small-view W"},
        {"<rhythmic-pattern-editor" + place + ">" + Param(2, "pattern") + Param(3, "length")
             + R"(<button title="S1" x="0" y="0" w="10" h="10"/></rhythmic-pattern-editor>)",
         is((RhythmicPatternEditor*) nullptr), ""},
        {"<rhythmic-pattern-editor" + place + ">" + Param(3, "length") + "</rhythmic-pattern-editor>", {},
         "W: Missing required parameter 0."},
        {"<modulation-curve" + place + ">" + bars + "</modulation-curve>", is((ModulationCurve*) nullptr), ""},
        {"<modulation-curve" + place + ">" + Param(4) + Param(5) + Param(6) + "</modulation-curve>", {},
         "[ModulationCurve] W: needs 4 parameters (start level, middle x, middle y, end level), got 3"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mXml);
        const ViewBuildResult built = Build(c.mXml);
        if (!c.mError.empty())
        {
            // Looks for the text anywhere in the message, so the builder may put context around
            // it.
            EXPECT_NE(built.mError.find(c.mError), std::string::npos) << built.mError;
            continue;
        }
        // Stops the test here, because there may be no widget to ask for after a failed build.
        ASSERT_FALSE(built.Failed()) << built.mError;
        EXPECT_TRUE(c.mIsBuilt(mBuilder->FindComponent("W")));
    }
}

TEST_F(CurveEditorsBuildTest, ABuiltPatternEditorWritesThroughItsButtons)
{
    SetBytes(2, std::vector<std::uint8_t> {4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    const ViewBuildResult built = Build(R"(<rhythmic-pattern-editor title="W" x="0" y="0" w="40" h="10">)"
                                        + Param(2, "pattern") + Param(3, "length")
                                        + R"(<button title="S1" x="0" y="0" w="10" h="10"/>)"
                                          R"(<button title="S2" x="10" y="0" w="10" h="10"/></rhythmic-pattern-editor>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto* step = dynamic_cast<Button*>(mBuilder->FindComponent("S2"));
    ASSERT_NE(step, nullptr);
    // Drops the events of the build, so that the gesture check covers the click alone.
    TakeEvents();
    // Coordinates are relative to the button: (5, 5) is the middle of its 10 x 10 area.
    step->mouseDown(Mouse(*step, 5, 5));
    step->mouseUp(Mouse(*step, 5, 5));
    // Clicking S2 sets the byte at index 2 and leaves the others, including the 4 in front, as
    // they were.
    EXPECT_EQ(Bytes(2), (std::vector<std::uint8_t> {4, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    ExpectGesturesBalanced(TakeEvents());
}

} // namespace

#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/BuildOutcomes.h"
#include "tests/jucecorvelllib/DeclarativeUI/InternalParamIds.h"
#include "tests/jucecorvelllib/DeclarativeUI/ModelBuilder.h"
#include "tests/jucecorvelllib/DeclarativeUI/TestParameterModel.h"
#include "tests/jucecorvelllib/widgets/OlderSliderTestSupport.h"
#include "tests/jucecorvelllib/widgets/GestureChecks.h"
#include "tests/support/TestEnvironment.h"

#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/widgets/pads/XYPad.h"
#include "jucecorvelllib/src/widgets/pads/PartialSelector.h"
#include "jucecorvelllib/src/widgets/sliders/Slider.h"
#include "jucecorvelllib/src/widgets/pads/StepSequencer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using namespace KeystrandTest;

/** Views of 400 x 300 built by the real builder; parameter 4 names one of three partials. */
class PadsBuildTest : public testing::Test
{
protected:
    PadsBuildTest()
    {
        mRoot.setSize(400, 300);
        mModel.mParameters[4].mItems = {"none", "1", "2", "3"};
        mModel.mParameters[InternalParamId(4)].mItems = mModel.mParameters[4].mItems;
    }

    ViewBuildResult Build(const std::string& components)
    {
        mBuilder.reset();
        mRoot.removeAllChildren();
        mBuilder = std::make_unique<ModelBuilder<BasicUIBuilder>>(&mRoot, mModel);
        const auto path = mFolder / "view.xml";
        std::ofstream(path) << (R"(<rootnode><components x="0" y="0" w="400" h="300">)" + components + "</components></rootnode>");
        return TryBuildUI(*mBuilder, path.string());
    }

    juce::ScopedJuceInitialiser_GUI mJuce;
    std::filesystem::path mFolder = MakeTempFolder("padsbuild");
    TestParameterModel mModel;
    ViewComp mRoot {"View"};
    std::unique_ptr<ModelBuilder<BasicUIBuilder>> mBuilder;
};

const std::string kTwoParams = R"(<multiple_params param="1"/><multiple_params param="2"/>)";

/** X and Y as their ids, as a product's internal parameters or unbound (-1) ones read. */
std::string Axes(std::int32_t x, std::int32_t y)
{
    return R"(<multiple_params param=")" + ParamText(x) + R"("/><multiple_params param=")" + ParamText(y) + R"("/>)";
}

/** A partial selector whose active partial is `active`, over X and Y. */
std::string Partials(std::int32_t active)
{
    return R"(<partialselector title="R" nb-partial="3" x="0" y="0" w="60" h="20"><multiple_params param=")"
           + ParamText(active) + R"("/>)" + kTwoParams
           + R"(<smartcomponent title="R_Item_1" x="0" y="0" w="20" h="20"/>)"
           + R"(<smartcomponent title="R_Item_2" x="20" y="0" w="20" h="20"/></partialselector>)";
}

const std::string kPin = R"(<smartcomponent title="P Pin" x="0" y="0" w="20" h="20"/>)";

TEST_F(PadsBuildTest, TheTagsBuildOrSayWhatIsWrong)
{
    const std::vector<BuildOutcome> cases {
        {R"(<xypad title="P" x="0" y="0" w="200" h="100">)" + kTwoParams
             + R"(<smartcomponent title="P Pin" x="0" y="0" w="20" h="20"/></xypad>)",
         ""},
        {R"(<xypad title="P" x="0" y="0" w="200" h="100">)" + kTwoParams + "</xypad>",
         R"(XYPad P: needs to have a Pin smartcomponent called "P Pin" inside it.)"},
        {R"(<xypad title="P" param="1" x="0" y="0" w="200" h="100"/>)", "XYPad P: needs to have at least X and Y params."},
        {R"(<smartcomponent title="Z" x="0" y="0" w="40" h="40"><xyparameterpin title="Q" time-ms="200" reset-from-parent="1" )"
             R"(x="0" y="0" w="40" h="40">)" + kTwoParams + "</xyparameterpin></smartcomponent>",
         ""},
        {R"(<xyparameterpin title="Q" param="1" x="0" y="0" w="20" h="20"/>)", "needs two parameters"},
        {R"(<vocalfilter title="V" x="0" y="0" w="100" h="100">)" + kTwoParams + "</vocalfilter>", ""},
        {R"(<vocalfilter title="V" param="1" x="0" y="0" w="100" h="100"/>)", "needs two parameters"},
        {R"(<partialselector title="R" nb-partial="3" x="0" y="0" w="60" h="20"><multiple_params param="4"/>)"
             + kTwoParams + R"(<smartcomponent title="R_Item_1" x="0" y="0" w="20" h="20"/>)"
             + R"(<smartcomponent title="R_Item_2" x="20" y="0" w="20" h="20"/></partialselector>)",
         ""},
        {R"(<partialselector title="R" partial-img-path="parts" x="0" y="0" w="60" h="20"><multiple_params param="4"/></partialselector>)",
         "Partial Editor - Missing default image suffix"},
        {R"(<step-sequencer title="S" x="0" y="0" w="80" h="40">)" + kTwoParams + "</step-sequencer>",
         "Missing attribute max-step"},
        {R"(<step-sequencer title="S" max-step="2" link="0" accent="0" x="0" y="0" w="80" h="40">)" + kTwoParams
             + R"(<fader title="a" param="3" style="kVerticalFader" x="0" y="0" w="40" h="40"/>)"
             + R"(<knob title="b" param="4" x="40" y="0" w="40" h="40"/></step-sequencer>)",
         ""},
        // Plain components are no step sliders.
        {R"(<step-sequencer title="S" max-step="2" link="0" accent="0" x="0" y="0" w="80" h="40">)" + kTwoParams
             + R"(<smartcomponent title="a" x="0" y="0" w="40" h="40"/><smartcomponent title="b" x="40" y="0" w="40" h="40"/>)"
             + "</step-sequencer>",
         "Incompatible number of steps and sliders in sequencer"},
        // A product's internal parameters read negative: only -1 is none.
        {R"(<xypad title="P" x="0" y="0" w="200" h="100">)" + Axes(InternalParamId(1), InternalParamId(2)) + kPin
             + "</xypad>",
         ""},
        {R"(<xypad title="P" x="0" y="0" w="200" h="100">)" + Axes(-1, -1) + kPin + "</xypad>",
         "XYPad P: needs to have at least X and Y params."},
        {R"(<xyparameterpin title="Q" x="0" y="0" w="40" h="40">)" + Axes(InternalParamId(1), InternalParamId(2))
             + "</xyparameterpin>",
         ""},
        {R"(<xyparameterpin title="Q" x="0" y="0" w="40" h="40">)" + Axes(InternalParamId(1), -1) + "</xyparameterpin>",
         "needs two parameters"},
        {R"(<vocalfilter title="V" x="0" y="0" w="100" h="100">)" + Axes(InternalParamId(1), InternalParamId(2))
             + "</vocalfilter>",
         ""},
        {R"(<vocalfilter title="V" x="0" y="0" w="100" h="100">)" + Axes(-1, InternalParamId(2)) + "</vocalfilter>",
         "needs two parameters"},
        {Partials(InternalParamId(4)), ""},
        {Partials(-1), "PartialSelector R needs the active partial parameter"},
    };
    ExpectBuildOutcomes(cases, [this](const std::string& xml) { return Build(xml); });
}

TEST_F(PadsBuildTest, ABuiltPadPlacesItsPinFromTheParameters)
{
    // Plain ids and a product's internal ones (negative as int32) alike.
    for (const auto& [x, y] : {std::pair {1, 2}, std::pair {InternalParamId(1), InternalParamId(2)}})
    {
        SCOPED_TRACE(x);
        mModel.mParameters[x].mValue = 0.5f;
        mModel.mParameters[y].mValue = 0.5f;
        const ViewBuildResult built
            = Build(R"(<xypad title="P" x="0" y="0" w="200" h="100">)" + Axes(x, y) + kPin + "</xypad>");
        ASSERT_FALSE(built.Failed()) << built.mError;
        auto& pad = FindBuilt<XYPad>(*mBuilder, "P");
        pad.UpdateChildrenBounds();
        ASSERT_NE(pad.GetPin(), nullptr);
        EXPECT_EQ(pad.GetPin()->getPosition(), juce::Point<int>(90, 40));
    }
}

/** Four vertical faders on parameters 11..14, 20 x 100 each, stepped by a sequencer without
    links or accents (active length on parameter 100, playing position on 101). */
std::string FaderSequencer()
{
    std::string text = R"(<step-sequencer title="S" max-step="4" link="0" accent="0" x="0" y="0" w="80" h="100">)"
                       R"(<multiple_params param="100"/><multiple_params param="101"/>)";
    for (int i = 0; i < 4; ++i)
        text += "<fader title=\"f" + std::to_string(i) + "\" param=\"" + std::to_string(i + 11)
                + "\" style=\"kVerticalFader\" x=\"" + std::to_string(20 * i) + "\" y=\"0\" w=\"20\" h=\"100\"/>";
    return text + "</step-sequencer>";
}

int CountOf(const std::vector<std::string>& events, const std::string& event)
{
    return static_cast<int>(std::count(events.begin(), events.end(), event));
}

TEST_F(PadsBuildTest, ASequencerOfFadersEditsItsStepsWithBalancedGestures)
{
    mModel.mParameters[100].mValue = 1.0f;
    const ViewBuildResult built = Build(FaderSequencer());
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto& sequencer = FindBuilt<StepSequencer>(*mBuilder, "S");
    std::vector<Slider*> faders;
    for (int i = 0; i < 4; ++i)
    {
        faders.push_back(&FindBuilt<Slider>(*mBuilder, "f" + std::to_string(i)));
        faders.back()->SetUnboundedDrag(false);
        EXPECT_TRUE(faders.back()->mDragSuspended) << i;
    }
    // The value of fader n, from 1.
    const auto value = [this](int n) { return mModel.mParameters[n + 10].mValue; };

    // A line from the bottom of the first step to the top of the last.
    sequencer.SelectCurrentTool(1);
    Slider& first = *faders[0];
    first.mouseDown(Mouse(first, 10, 100));
    first.mouseDrag(Mouse(first, 70, 0, juce::ModifierKeys::leftButtonModifier, {10, 100}));
    first.mouseUp(Mouse(first, 70, 0, juce::ModifierKeys::leftButtonModifier, {10, 100}));
    const std::vector<float> line {0.0f, 1.0f / 3.0f, 2.0f / 3.0f, 1.0f};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(value(i + 1), line[static_cast<std::size_t>(i)], 1e-3f) << i;
        EXPECT_EQ(CountOf(mModel.mEvents, "begin " + std::to_string(i + 11)), 1) << i;
    }
    ExpectGesturesBalanced(mModel.mEvents);

    // The right button hands the drag to the pressed fader itself, at its fine sensitivity.
    mModel.mEvents.clear();
    sequencer.SelectCurrentTool(0);
    Slider& second = *faders[1];
    const juce::ModifierKeys right = juce::ModifierKeys::rightButtonModifier;
    second.mouseDown(Mouse(second, 10, 50, right));
    for (const Slider* fader : faders)
        EXPECT_FALSE(fader->mDragSuspended);
    EXPECT_NEAR(value(2), 1.0f / 3.0f, 1e-3f);
    second.mouseDrag(Mouse(second, 10, 10, right, {10, 50}));
    EXPECT_NEAR(value(2), 1.0f / 3.0f + 40.0f / Slider::kFineSensitivity, 1e-3f);
    second.mouseUp(Mouse(second, 10, 10, right, {10, 50}));
    for (const Slider* fader : faders)
        EXPECT_TRUE(fader->mDragSuspended);
    EXPECT_EQ(CountOf(mModel.mEvents, "begin 12"), 1);
    EXPECT_NEAR(value(1), 0.0f, 1e-3f);
    EXPECT_NEAR(value(3), 2.0f / 3.0f, 1e-3f);
    ExpectGesturesBalanced(mModel.mEvents);
}

TEST_F(PadsBuildTest, ShiftingASequencerOfReversedFadersKeepsTheShownValues)
{
    std::string xml = FaderSequencer();
    for (std::string::size_type at = xml.find("<fader "); at != std::string::npos; at = xml.find("<fader ", at + 1))
        xml.insert(at + 7, "style-reverse=\"1\" ");
    const std::vector<float> stored {0.1f, 0.2f, 0.3f, 0.4f};
    for (int i = 0; i < 4; ++i)
        mModel.mParameters[i + 11].mValue = stored[static_cast<std::size_t>(i)];
    const ViewBuildResult built = Build(xml);
    ASSERT_FALSE(built.Failed()) << built.mError;
    FindBuilt<StepSequencer>(*mBuilder, "S").ShiftLeft();
    const std::vector<float> shifted {0.2f, 0.3f, 0.4f, 0.1f};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(mModel.mParameters[i + 11].mValue, shifted[static_cast<std::size_t>(i)], 1e-4f) << i;
    ExpectGesturesBalanced(mModel.mEvents);
}

} // namespace

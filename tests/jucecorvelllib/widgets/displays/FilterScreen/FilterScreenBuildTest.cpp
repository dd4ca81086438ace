/*
 * Builds filter and LFO screens from XML text through the real builder and checks what comes out:
 * the error text, the component tree under mRoot, or a screen fetched from the builder by its
 * title. The fixture fills the model before a build, because screens read their starting values
 * while they are built. Later changes go through HostChange, which reaches the screens bound to
 * that parameter. The markup handed to Build is the content of the view's component list, so a
 * test that needs actions has to close that list and open it again.
 */
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/BuildOutcomes.h"
#include "tests/jucecorvelllib/DeclarativeUI/InternalParamIds.h"
#include "tests/jucecorvelllib/DeclarativeUI/ComponentsViewBuild.h"
#include "tests/jucecorvelllib/DeclarativeUI/ModelBuilder.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/TestParameterModel.h"
#include "tests/support/TestEnvironment.h"

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/widgets/displays/FilterScreen/AlderFilterScreen.h"
#include "jucecorvelllib/src/widgets/displays/FilterScreen/ElmFilterScreen.h"
#include "jucecorvelllib/src/widgets/displays/FilterScreen/LfoShapeScreen.h"
#include "jucecorvelllib/src/widgets/displays/FilterScreen/MultiModeBiquadScreen.h"
#include "jucecorvelllib/src/widgets/displays/FilterScreen/SurgeonFilterScreen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using namespace KeystrandTest;

/** Views of 400 x 300 built by the real builder over the test model. */
class FilterScreenBuildTest : public ComponentsViewTest<BasicUIBuilder>
{
protected:
    // Parameters 1 to 4 start at 0.5, so a screen that took over its bound value can be told from
    // one still at zero.
    FilterScreenBuildTest() : ComponentsViewTest("filterscreenbuild")
    {
        mRoot.setSize(400, 300);
        for (int id = 1; id <= 4; ++id)
            mModel.mParameters[id].mValue = 0.5f;
    }
};

const std::string kFilterParams = R"(<multiple_params param="1" title="Cutoff"/>)"
                                  R"(<multiple_params param="2" title="Resonance"/>)"
                                  R"(<multiple_params param="3" title="Mode"/>)";

// Makes ids 1 to 13 with the titles P1 to P13. The count is what matters, as the LFO screen
// refuses that many; the titles only keep the entries apart.
std::string ThirteenLfoParams()
{
    std::string params;
    for (int id = 1; id <= 13; ++id)
        params += "<multiple_params param=\"" + std::to_string(id) + "\" title=\"P" + std::to_string(id) + "\"/>";
    return params;
}
const std::string kThirteenLfoParams = ThirteenLfoParams();

// Searches depth first and stops at the first hit. The component passed in is not tested itself,
// only what lies below it, so passing the view's root is fine.
bool HoldsAnLfoScreen(const juce::Component& component)
{
    for (const juce::Component* child : component.getChildren())
        if (dynamic_cast<const LfoShapeScreen*>(child) != nullptr || HoldsAnLfoScreen(*child))
            return true;
    return false;
}

// An empty second text stands for a build that succeeds; otherwise it is the message expected from
// the failure. Some rows come in pairs around a limit: shape-order accepts the two indexes "4,1"
// but refuses ten, since nine is the most it takes.
TEST_F(FilterScreenBuildTest, TheTagsBuildTheirScreensOrSayWhatIsWrong)
{
    // The title S is also part of an expected text: the unknown waveform is reported as "S:
    // waveforms: ...", so renaming the box breaks that row.
    const std::string box = R"( title="S" x="0" y="0" w="200" h="100")";
    const BuildOutcome cases[] = {
        {"<filterscreen_elm" + box + ">" + kFilterParams + "</filterscreen_elm>", ""},
        {"<filterscreen_surgeon" + box + ">" + kFilterParams + "</filterscreen_surgeon>", ""},
        {"<filterscreen_alder" + box + ">" + kFilterParams + "</filterscreen_alder>", ""},
        {"<lfoscreen" + box + R"( waveforms="Sine,Saw">)" + R"(<multiple_params param="1" title="Shape"/></lfoscreen>)",
         ""},
        {"<filterscreen_comb" + box + R"( with-q="1">)" + kFilterParams + "</filterscreen_comb>", ""},
        {"<filterscreen_multimode" + box + R"( slotModeOnly="1">)" + kFilterParams + "<mode>eBP24</mode></filterscreen_multimode>",
         ""},
        {"<filterscreen_phaser" + box + ">" + kFilterParams + "</filterscreen_phaser>", ""},
        {"<filterscreen_comb" + box + R"( with-q="often">)" + kFilterParams + "</filterscreen_comb>", "often"},
        {"<grainshapescreen" + box + R"( shape-order="4,1">)" + kFilterParams + "</grainshapescreen>", ""},
        {"<grainshapescreen" + box + R"( shape-order="0,1,2,3,4,5,6,7,8,8">)" + kFilterParams + "</grainshapescreen>",
         "[GrainShapeScreen] grainshapescreen should declare at most 9 shape indexes"},
        {"<filterscreen_multimode" + box + ">" + kFilterParams + "<mode>eBP48</mode></filterscreen_multimode>",
         "Unknown filter mode eBP48"},
        {"<filterscreen_elm" + box + R"( draw-glow="perhaps">)" + kFilterParams + "</filterscreen_elm>", "perhaps"},
        {"<filterscreen_alder" + box + R"( alpha-color="">)" + kFilterParams + "</filterscreen_alder>",
         "Attribute color empty"},
        {"<lfoscreen" + box + R"( waveforms="Sine,Pulse"/>)", "S: waveforms: 'Pulse' not found."},
        {"<lfoscreen" + box + R"( fade-color="#12"/>)", "Attribute color malformed"},
        // Thirteen bound parameters: the constructor refuses them.
        {"<lfoscreen" + box + ">" + kThirteenLfoParams + "</lfoscreen>", "[LfoShapeScreen] Too many parameters."},
    };
    ExpectBuildOutcomes(cases, [this](const std::string& xml) { return Build(xml); });
}

TEST_F(FilterScreenBuildTest, AnLfoScreenThatFailsToBuildIsNotLeftInTheView)
{
    const std::string box = R"( title="L" x="0" y="0" w="200" h="100")";
    // The constructor's refusal, then one of the attribute reader's, after construction.
    for (const std::string& xml : {"<lfoscreen" + box + ">" + kThirteenLfoParams + "</lfoscreen>",
                                   "<lfoscreen" + box + R"( waveforms="Sine,Pulse"/>)"})
    {
        SCOPED_TRACE(xml);
        const ViewBuildResult built = Build(xml);
        EXPECT_TRUE(built.Failed());
        EXPECT_FALSE(HoldsAnLfoScreen(mRoot));
    }
    // The same search has to succeed once a screen does build. Without this, the checks above
    // would also pass if the search never found anything.
    ASSERT_FALSE(Build("<lfoscreen" + box + "/>").Failed());
    EXPECT_TRUE(HoldsAnLfoScreen(mRoot));
}

// The known name eHP24 switches the screen to type 6. eHP48 is the bad name: the view still
// builds, because the name is looked up only when the slot runs, and after the press the type
// reads 1. The error must not leave mouseDown.
TEST_F(FilterScreenBuildTest, TheSetModeSlotConnectsInXmlAndABadNameStopsAtTheSlot)
{
    struct Case
    {
        std::string mMode;
        int mType;
    };
    for (const Case& c : {Case {"eHP24", 6}, Case {"eHP48", 1}})
    {
        SCOPED_TRACE(c.mMode);
        // The raw strings around the connection use the delimiter x because the slot text ends in
        // a parenthesis followed by a quote, which would close a plain raw string too early.
        const ViewBuildResult built = Build(
            R"(<smartcomponent title="Pick" x="0" y="0" w="20" h="20"/>)"
            R"(<filterscreen_multimode title="M" slotModeOnly="1" x="0" y="100" w="200" h="100">)" + kFilterParams
            + "</filterscreen_multimode>"
            // The connection goes into the view's actions, after the components.
              R"x(</components><actions><connect src="Pick" signal="MouseDownVoid" dest="M" slot="SetMode(')x"
            + c.mMode + R"x(')"/></actions><components>)x");
        ASSERT_FALSE(built.Failed()) << built.mError;
        auto& screen = FindBuilt<MultiModeBiquadScreen>(*mBuilder, "M");
        auto& pick = FindBuilt<SmartComponent>(*mBuilder, "Pick");
        // The press fires MouseDownVoid, which carries no value; the mode name comes from the
        // argument written into the slot text.
        EXPECT_NO_THROW(pick.mouseDown(MouseAt(pick, 1.0f, 1.0f)));
        EXPECT_EQ(screen.GetType(), c.mType);
    }
}

// The sizes follow from the width of 200: the filter screen keeps two frequencies per pixel, 400
// in all, and the LFO screen one display value per pixel.
TEST_F(FilterScreenBuildTest, ABuiltScreenIsBoundAndDrawnThroughOpenGL)
{
    const ViewBuildResult built =
        Build(R"(<filterscreen_elm title="S" x="0" y="0" w="200" h="100">)" + kFilterParams + "</filterscreen_elm>"
              + R"(<lfoscreen title="L" x="0" y="100" w="200" h="100"><multiple_params param="4" title="Shape"/></lfoscreen>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto& screen = FindBuilt<ElmFilterScreen>(*mBuilder, "S");
    EXPECT_TRUE(screen.UsesOpenGL());
    EXPECT_EQ(screen.GetFrequencies().size(), 400u);
    EXPECT_FLOAT_EQ(screen.GetResonance(), 0.5f);
    // Parameter 3 is bound as Mode, and 0.05 lies in the low part of its range that selects the
    // band-pass.
    mModel.HostChange(3, 0.05f);
    EXPECT_TRUE(screen.IsBandPass());
    auto& lfo = FindBuilt<LfoShapeScreen>(*mBuilder, "L");
    EXPECT_TRUE(lfo.UsesOpenGL());
    EXPECT_EQ(lfo.GetDisplay().size(), 200u);
    // The top of the parameter's range, 1.0, reads as shape position 3.
    mModel.HostChange(4, 1.0f);
    EXPECT_FLOAT_EQ(lfo.GetShapePosition(), 3.0f);
}

// The first pass binds internal ids throughout and expects them to behave like ordinary ones. The
// second gives resonance and shape the id -1, which stands for no parameter, while cutoff and mode
// stay bound.
TEST_F(FilterScreenBuildTest, ScreensFollowInternalParametersAndIgnoreTheUnboundId)
{
    const std::int32_t cutoff = InternalParamId(1);
    const std::int32_t resonance = InternalParamId(2);
    const std::int32_t mode = InternalParamId(3);
    const std::int32_t shape = InternalParamId(4);
    // This has to come before Build, as the first check expects the resonance to be read during
    // construction.
    for (const std::int32_t id : {cutoff, resonance, mode, shape})
        mModel.mParameters[id].mValue = 0.5f;
    struct Case
    {
        std::int32_t mResonance;
        std::int32_t mShape;
    };
    const Case cases[] = {{resonance, shape}, {-1, -1}};
    for (const Case& c : cases)
    {
        const bool bound = c.mResonance != -1;
        SCOPED_TRACE(bound ? "internal ids" : "unbound");
        const ViewBuildResult built = Build(
            std::string(R"(<filterscreen_elm title="S" x="0" y="0" w="200" h="100">)")
            + R"(<multiple_params param=")" + ParamText(cutoff) + R"(" title="Cutoff"/>)"
            + R"(<multiple_params param=")" + ParamText(c.mResonance) + R"(" title="Resonance"/>)"
            + R"(<multiple_params param=")" + ParamText(mode) + R"(" title="Mode"/></filterscreen_elm>)"
            + R"(<lfoscreen title="L" x="0" y="100" w="200" h="100"><multiple_params param=")" + ParamText(c.mShape)
            + R"(" title="Shape"/></lfoscreen>)");
        ASSERT_FALSE(built.Failed()) << built.mError;
        auto& screen = FindBuilt<ElmFilterScreen>(*mBuilder, "S");
        auto& lfo = FindBuilt<LfoShapeScreen>(*mBuilder, "L");
        if (bound)
        {
            EXPECT_FLOAT_EQ(screen.GetResonance(), 0.5f) << "read when built";
            mModel.HostChange(resonance, 0.25f);
            mModel.HostChange(shape, 1.0f);
            EXPECT_FLOAT_EQ(screen.GetResonance(), 0.25f);
            EXPECT_FLOAT_EQ(lfo.GetShapePosition(), 3.0f);
            continue;
        }
        // What an unbound screen starts with is not fixed here, so the values are noted first and
        // compared exactly afterwards. The calls with -1 are made directly, since no host change
        // would carry that id.
        const float resonanceBefore = screen.GetResonance();
        const float shapeBefore = lfo.GetShapePosition();
        screen.UpdateViewFromModel(-1);
        lfo.UpdateViewFromModel(-1);
        EXPECT_EQ(screen.GetResonance(), resonanceBefore);
        EXPECT_EQ(lfo.GetShapePosition(), shapeBefore);
    }
}

} // namespace

/*
 * Builds pad-like widgets from XML snippets through the real builder and checks either that the
 * build succeeds or that its error text names the problem. A snippet goes through Build, which
 * wraps it in a root element, writes it to one view file and hands that to TryBuildUI together
 * with a builder bound to the shared model. Parameter values have to be in the model before Build
 * is called. The table test covers valid and faulty markup, and the last test reads a finished
 * pad's pin position back.
 */
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/ModelBuilder.h"
#include "tests/jucecorvelllib/DeclarativeUI/TestParameterModel.h"
#include "tests/support/TestEnvironment.h"

#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/widgets/Pads/XYPad.h"
#include "jucecorvelllib/src/widgets/PartialSelector/PartialSelector.h"

#include <gtest/gtest.h>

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
        // Four items stand for three partials, because item 0 is "none"; the selector snippets
        // bind this parameter first and ask for nb-partial="3".
        mModel.mParameters[4].mItems = {"none", "1", "2", "3"};
    }

    ViewBuildResult Build(const std::string& components)
    {
        // One test calls Build many times with the same titles, so the old builder is dropped and
        // the root emptied first. Otherwise components of an earlier case could still be in the
        // view when the next is built.
        mBuilder.reset();
        mRoot.removeAllChildren();
        mBuilder = std::make_unique<ModelBuilder<BasicUIBuilder>>(&mRoot, mModel);
        const auto path = mFolder / "view.xml";
        // The stream is a temporary that closes at the end of this statement, so the whole text is
        // on disk before TryBuildUI opens the path.
        std::ofstream(path) << (R"(<rootnode><components x="0" y="0" w="400" h="300">)" + components + "</components></rootnode>");
        return TryBuildUI(*mBuilder, path.string());
    }

    juce::ScopedJuceInitialiser_GUI mJuce;
    std::filesystem::path mFolder = MakeTempFolder("padsbuild");
    TestParameterModel mModel;
    ViewComp mRoot {"View"};
    // Declared last and therefore destroyed first, while the root and the model it was given still
    // exist.
    std::unique_ptr<ModelBuilder<BasicUIBuilder>> mBuilder;
};

const std::string kTwoParams = R"(<multiple_params param="1"/><multiple_params param="2"/>)";

TEST_F(PadsBuildTest, TheTagsBuildOrSayWhatIsWrong)
{
    struct Case
    {
        std::string mXml;
        // A part of the message is enough, as the check searches for it inside the build's error.
        std::string mError; // empty: built
    };
    const std::vector<Case> cases {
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
        // Plain components are no step sliders.
        {R"(<step-sequencer title="S" max-step="2" link="0" accent="0" x="0" y="0" w="80" h="40">)" + kTwoParams
             + R"(<smartcomponent title="a" x="0" y="0" w="40" h="40"/><smartcomponent title="b" x="40" y="0" w="40" h="40"/>)"
             + "</step-sequencer>",
         "Incompatible number of steps and sliders in sequencer"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mXml);
        const ViewBuildResult built = Build(test.mXml);
        // The empty expectation needs its own branch: searching for an empty string succeeds at
        // position 0 in whatever text the build returns, so it would prove nothing.
        if (test.mError.empty())
            EXPECT_FALSE(built.Failed()) << built.mError;
        else
            EXPECT_NE(built.mError.find(test.mError), std::string::npos) << built.mError;
    }
}

TEST_F(PadsBuildTest, ABuiltPadPlacesItsPinFromTheParameters)
{
    // Both values are set before the build, so the pin's place comes from what the model holds and
    // not from a later change message.
    mModel.mParameters[1].mValue = 0.5f;
    mModel.mParameters[2].mValue = 0.5f;
    const ViewBuildResult built = Build(R"(<xypad title="P" x="0" y="0" w="200" h="100">)" + kTwoParams
                                        + R"(<smartcomponent title="P Pin" x="0" y="0" w="20" h="20"/></xypad>)");
    // Stops here on a failed build, since there would be no pad to look up.
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto& pad = FindBuilt<XYPad>(*mBuilder, "P");
    pad.UpdateChildrenBounds();
    ASSERT_NE(pad.GetPin(), nullptr);
    // At 0.5 the 20 x 20 pin sits in the middle of the 200 x 100 pad: (200 - 20) / 2 = 90 and (100
    // - 20) / 2 = 40. The middle is the same whichever way an axis runs, so this says nothing
    // about direction.
    EXPECT_EQ(pad.GetPin()->getPosition(), juce::Point<int>(90, 40));
}

} // namespace

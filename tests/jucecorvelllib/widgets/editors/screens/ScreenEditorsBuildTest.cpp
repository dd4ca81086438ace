#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/widgets/editors/EditorTestSupport.h"

#include "jucecorvelllib/src/widgets/editors/screens/EnvelopeEditor.h"
#include "jucecorvelllib/src/widgets/editors/screens/EnvelopeMixer.h"
#include "jucecorvelllib/src/widgets/editors/screens/ReverbScreen.h"

#include <gtest/gtest.h>

namespace
{

using namespace KeystrandTest;

TEST(ScreenEditorsBuildTest, TheBuilderCreatesEachScreenEditorFromItsTag)
{
    juce::ScopedJuceInitialiser_GUI gui;
    ViewFixture view;
    const ViewBuildResult built = view.Build(
        "<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"300\">"
        "<envelopeeditor title=\"Env\" x=\"0\" y=\"0\" w=\"200\" h=\"80\">" + NumberedParams(1, 11) + "</envelopeeditor>"
        "<envelopemixer title=\"Mix\" x=\"0\" y=\"90\" w=\"100\" h=\"100\">" + NumberedParams(1, 10) + "</envelopemixer>"
        "<reverb-screen title=\"Room\" x=\"110\" y=\"90\" w=\"80\" h=\"60\">" + NumberedParams(1, 2) + "</reverb-screen>"
        "</components></rootnode>");
    ASSERT_FALSE(built.Failed()) << built.mError;
    EXPECT_EQ(FindBuilt<Corvell::JuceCorvellLib::EnvelopeEditor>(*view.mBuilder, "Env").getWidth(), 200);
    EXPECT_EQ(FindBuilt<Corvell::JuceCorvellLib::EnvelopeMixer>(*view.mBuilder, "Mix").getHeight(), 100);
    EXPECT_EQ(FindBuilt<Corvell::JuceCorvellLib::ReverbScreen>(*view.mBuilder, "Room").getWidth(), 80);
}

TEST(ScreenEditorsBuildTest, ACreatorsRefusalReachesTheBuildError)
{
    juce::ScopedJuceInitialiser_GUI gui;
    ViewFixture view;
    const ViewBuildResult built = view.Build("<rootnode><components><envelopemixer title=\"Mix\">"
                                             + NumberedParams(1, 3) + "</envelopemixer></components></rootnode>");
    ASSERT_TRUE(built.Failed());
    EXPECT_EQ(WithoutLocation(built.mError), "EnvelopeMixer::Create : unable to find parameter attached to Y1");
}

} // namespace

/*
 * Builds small views from XML through the real builder, where the other screen tests create one
 * editor directly. Each view goes from text to tags to components, which are then found by title
 * and asked for something that depends on their attributes or parent. A refusal by one creator has
 * to come out as the error of the whole build. The GUI initialiser is declared before the view in
 * each test, so the components are destroyed while JUCE is still running.
 */
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/widgets/editors/EditorTestSupport.h"

#include "jucecorvelllib/src/widgets/editors/screens/DistortionScreen.h"
#include "jucecorvelllib/src/widgets/editors/screens/EnvelopeEditor.h"
#include "jucecorvelllib/src/widgets/editors/screens/EnvelopeMixer.h"
#include "jucecorvelllib/src/widgets/editors/screens/GraduationComponent.h"
#include "jucecorvelllib/src/widgets/editors/screens/MatrixHighlight.h"
#include "jucecorvelllib/src/widgets/editors/screens/MatrixLine.h"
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
    // Fatal, because the lookups below return references to components that a failed build would
    // not have made.
    ASSERT_FALSE(built.Failed()) << built.mError;
    // Sizes are compared with the w and h attributes, which differ between the editors, so finding
    // the wrong component would show.
    EXPECT_EQ(FindBuilt<Corvell::JuceCorvellLib::EnvelopeEditor>(*view.mBuilder, "Env").getWidth(), 200);
    EXPECT_EQ(FindBuilt<Corvell::JuceCorvellLib::EnvelopeMixer>(*view.mBuilder, "Mix").getHeight(), 100);
    EXPECT_EQ(FindBuilt<Corvell::JuceCorvellLib::ReverbScreen>(*view.mBuilder, "Room").getWidth(), 80);
}

TEST(ScreenEditorsBuildTest, TheDistortionScreenGraduationAndMatrixAreBuiltFromTheirTags)
{
    juce::ScopedJuceInitialiser_GUI gui;
    ViewFixture view;
    // The line is nested in the highlight, so its y of 20 counts from the highlight's top. Its
    // mask is written in decimal here: 255 covers the eight columns.
    const ViewBuildResult built = view.Build(
        "<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"300\">"
        "<distortion-screen title=\"Drive\" param=\"1\" x=\"0\" y=\"0\" w=\"100\" h=\"100\"/>"
        "<graduation title=\"Scale\" x=\"110\" y=\"0\" w=\"40\" h=\"100\" graduation-step=\"0.5\"/>"
        "<matrixhighlight title=\"Grid\" columns=\"8\" x=\"160\" y=\"0\" w=\"160\" h=\"40\">"
        "<matrixline title=\"Row\" param=\"2\" nb-column=\"8\" mask=\"255\" x=\"0\" y=\"20\" w=\"160\" h=\"20\"/>"
        "</matrixhighlight></components></rootnode>");
    ASSERT_FALSE(built.Failed()) << built.mError;
    EXPECT_EQ(FindBuilt<Corvell::JuceCorvellLib::DistortionScreen>(*view.mBuilder, "Drive").getWidth(), 100);
    // Steps of 0.5 give ticks at 0, 0.5 and 1, both ends included.
    EXPECT_EQ(FindBuilt<Corvell::JuceCorvellLib::GraduationComponent>(*view.mBuilder, "Scale").GetTicks().size(), 3u);
    auto& grid = FindBuilt<Corvell::JuceCorvellLib::MatrixHighlight>(*view.mBuilder, "Grid");
    auto& row = FindBuilt<Corvell::JuceCorvellLib::MatrixLine>(*view.mBuilder, "Row");
    EXPECT_EQ(grid.GetRowY(), std::vector<int> {20});
    // The built line tells the highlight around it where the pointer is.
    row.mouseMove(Mouse(row, 52.0f, 10.0f));
    EXPECT_EQ(grid.GetShownColumn(), 2);
    EXPECT_EQ(grid.GetShownRowY(), 20);
}

TEST(ScreenEditorsBuildTest, ACreatorsRefusalReachesTheBuildError)
{
    juce::ScopedJuceInitialiser_GUI gui;
    ViewFixture view;
    // Three parameters, where the mixer built above has ten: creation gets as far as Y1 and stops.
    const ViewBuildResult built = view.Build("<rootnode><components><envelopemixer title=\"Mix\">"
                                             + NumberedParams(1, 3) + "</envelopemixer></components></rootnode>");
    ASSERT_TRUE(built.Failed());
    // The text is compared without its location, so the creator's own words must arrive unchanged.
    EXPECT_EQ(WithoutLocation(built.mError), "EnvelopeMixer::Create : unable to find parameter attached to Y1");
}

} // namespace

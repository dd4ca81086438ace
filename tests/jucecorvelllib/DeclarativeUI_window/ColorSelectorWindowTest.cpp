// The view's colour selector on the virtual X server: the builder puts it on the desktop as a
// window of its own, its close button hides it, and no X error is raised. Skipped without a
// display.

#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/support/VirtualDisplay.h"

#include "jucecorvelllib/src/widgets/windows/ColorSelector.h"

#include <gtest/gtest.h>

#include <string>

namespace KeystrandTest
{
namespace
{

/** Before any test starts the toolkit, which reads the atoms once. */
std::string gDisplayProblem;
const bool gDisplayReady = PrepareDisplay(gDisplayProblem);

TEST(ColorSelectorWindowTest, TheBuilderShowsItOnTheDesktopAndItsCloseButtonHidesIt)
{
    if (!gDisplayReady)
        GTEST_SKIP() << "window tests skipped: " << gDisplayProblem;
    juce::ScopedJuceInitialiser_GUI gui;
    const int errorsBefore = XErrorCount();
    ViewFixture view;
    const ViewBuildResult built = view.Build(R"(<rootnode><sharedcomponents><color_selector/></sharedcomponents>)"
                                             R"(<components x="0" y="0" w="400" h="300"/></rootnode>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    Corvell::JuceCorvellLib::ColorSelector* selector = view.mBuilder->GetColorSelector();
    ASSERT_NE(selector, nullptr);
    EXPECT_TRUE(selector->isOnDesktop());
    EXPECT_TRUE(selector->isVisible());
    EXPECT_EQ(selector->getName(), "Color Selector : MyColor");

    selector->closeButtonPressed();
    EXPECT_FALSE(selector->isVisible());
    EXPECT_EQ(view.mBuilder->GetColorSelector(), selector) << "the builder keeps it until the view is rebuilt";
    EXPECT_EQ(XErrorCount(), errorsBefore);
}

} // namespace
} // namespace KeystrandTest

#include "tests/jucecorvelllib/debug/WidgetEditorTestSupport.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace KeystrandTest
{
namespace
{
using namespace WidgetEditorTesting;

const fs::path kShipped = fs::path(KEYSTRAND_SOURCE_DIR) / "resources/gui_xml";

// The shipped widget editor GUI and templates, copied so that a save never writes into the sources.
struct ShippedEditorFixture : EditorFixture
{
    ShippedEditorFixture() : EditorFixture(Read(kShipped / "gui-widget-editor-generated.xml"))
    {
        fs::copy(kShipped / "widgetEditorTemplatesGenerated", mFolder / "gui_xml/widgetEditorTemplatesGenerated",
                 fs::copy_options::recursive);
    }
};

TEST(WidgetEditorShippedGuiTest, EveryPartTheEditorLooksUpIsThere)
{
    juce::ScopedJuceInitialiser_GUI juce;
    LogCapture log({ "gui error" });
    ShippedEditorFixture f;
    f.Open();
    ASSERT_NE(f.mWindow->GetWidgetEditor()->GetShared(), nullptr) << log.AllLines();
    // The fixture's resources ship no fonts: the template titles' face is told missing, and
    // nothing else may fail.
    EXPECT_EQ(log.Count("gui"), log.Count("BarlowCondensed-Medium.ttf not existing")) << log.AllLines();
    auto& shared = *f.mWindow->GetWidgetEditor()->GetShared();
    for (const char* name : kNamed)
        EXPECT_NE(shared.FindComponent(name), nullptr) << name;
    for (const char* name : kButtons)
        EXPECT_NE(shared.FindComponent(name), nullptr) << name;
    for (const char* name : { "component-editor", "style-editor" })
        EXPECT_NE(dynamic_cast<CodeBox*>(shared.FindComponent(name)), nullptr) << name;
}

TEST(WidgetEditorShippedGuiTest, TheTabsSwitchPanelsAndTheCatalogueShowsTheShippedGroups)
{
    juce::ScopedJuceInitialiser_GUI juce;
    ShippedEditorFixture f;
    f.Open();

    // The catalogue shows first; the shipped tab buttons switch to the advanced editor and back.
    EXPECT_TRUE(f.Shown("catalog-panel"));
    f.Click("open-advanced-editor-panel-button");
    ASSERT_TRUE(f.Shown("advanced-editor-panel"));
    f.Click("open-templates-panel-button");
    ASSERT_TRUE(f.Shown("catalog-panel"));

    const std::vector<WidgetTemplateComponent*> tiles = f.ShownTiles();
    std::vector<std::string> groups;
    for (WidgetTemplateComponent* tile : tiles)
        groups.push_back(tile->GetEntry().mName);
    EXPECT_EQ(groups, (std::vector<std::string> { "Buttons", "Knobs", "Labels" }));

    // The container's own layout puts the tiles side by side in one row, none on another.
    ASSERT_EQ(tiles.size(), 3u);
    for (std::size_t i = 1; i < tiles.size(); ++i)
    {
        EXPECT_EQ(tiles[i]->getY(), tiles[0]->getY()) << i;
        EXPECT_GE(tiles[i]->getX(), tiles[i - 1]->getRight()) << i;
    }
    EXPECT_GT(tiles[0]->getWidth(), 0);
    EXPECT_LE(tiles.back()->getRight(), f.Catalog().GetTemplatesContainer()->getWidth());
}

} // namespace
} // namespace KeystrandTest

/*
 * Checks how template files on disk become tiles: reading one file into a widget and its styles,
 * loading a folder tree into one flat list of entries, and paging through the tiles in the
 * editor's catalog panel. The flat list holds the groups first and their templates after, and a
 * table of counts tells where each group's templates begin. CatalogueFixture writes its files in
 * its constructor, so they are on disk before a test loads the catalogue or opens the editor. The
 * last test needs no files and sends mouse events straight to one tile.
 */
#include "tests/jucecorvelllib/debug/WidgetEditorTestSupport.h"

#include "jucecorvelllib/src/debug/WidgetTemplateCatalogue.h"

#include <gtest/gtest.h>

namespace KeystrandTest
{
namespace
{
using namespace WidgetEditorTesting;

std::string Widget(const std::string& title)
{
    return R"(<smartcomponent title=")" + title + R"(" x="0" y="0" w="20" h="10"/>)";
}

// Groups "a_caps" (only other extensions), "b_three" (3 templates and one empty file) and
// "c_ten" (10 templates) below the resources' template folder.
struct CatalogueFixture : EditorFixture
{
    CatalogueFixture()
    {
        const fs::path templates = mFolder / "gui_xml/widgetEditorTemplatesGenerated";
        Write(templates / "a_caps/Upper.XML", Widget("upper"));
        Write(templates / "a_caps/notes.txt", Widget("notes"));
        // Written out of name order, so the sorted t1, t2, t3 expected later does not simply
        // mirror the order of creation.
        for (const char* name : { "t2", "t1", "t3" })
            Write(templates / "b_three" / (std::string(name) + ".xml"), Widget(name));
        Write(templates / "b_three/empty.xml", "");
        for (int i = 0; i < 10; ++i)
            Write(templates / "c_ten" / ("n" + std::to_string(i) + ".xml"), Widget("n" + std::to_string(i)));
        // Lies beside the group folders, not inside one; the 15 entries expected below leave it
        // out.
        Write(templates / "stray.xml", Widget("stray"));
    }

    // The index counts the tiles of the page on show, not of the whole group, and at() throws when
    // that page has no such tile. The click goes straight to the panel's listener method.
    void ClickTile(std::size_t index)
    {
        WidgetTemplateComponent& tile = *ShownTiles().at(index);
        Catalog().onSmartComponentClicked(&tile, DebugMouse(tile, {}));
    }
};

TEST(WidgetTemplateCatalogueTest, TemplateFilesSplitIntoTheWidgetAndItsStyles)
{
    const fs::path folder = MakeTempFolder("templates");
    struct Case
    {
        const char* mName;
        std::string mText;
        std::string mWidget;
        std::vector<std::string> mStyles;
    };
    for (const Case& c : {
             // Commas part the pieces: the first is the widget, later ones are styles. White space
             // before a style is dropped, and so is a piece such as "junk" that is no element.
             Case { "alone", "<a x=\"1\"/>", "<a x=\"1\"/>", {} },
             Case { "styled", "<a/>,<s t=\"1\"/>,\n  <s t=\"2\"/>", "<a/>", { "<s t=\"1\"/>", "<s t=\"2\"/>" } },
             Case { "trailing", "<a/>,junk", "<a/>", {} },
             Case { "empty", "", "", {} },
         })
    {
        const fs::path path = folder / (std::string(c.mName) + ".xml");
        Write(path, c.mText);
        // Both outputs start with old content, so a reader that merely appended, or left them
        // alone for an empty file, would fail the comparison.
        std::string widget = "old";
        std::vector<std::string> styles { "old" };
        ReadTemplateFile(path.string(), widget, styles);
        EXPECT_EQ(widget, c.mWidget) << c.mName;
        EXPECT_EQ(styles, c.mStyles) << c.mName;
    }
    std::string widget = "old";
    std::vector<std::string> styles;
    ReadTemplateFile((folder / "missing.xml").string(), widget, styles);
    EXPECT_EQ(widget, "");
}

TEST(WidgetTemplateCatalogueTest, GroupsComeFirstThenEachGroupsTemplatesInNameOrder)
{
    CatalogueFixture f;
    WidgetTemplateCatalogue catalogue;
    catalogue.LoadFromFolder();
    // Slot 0 counts the groups on show, then comes one slot per folder in name order. "a_caps"
    // keeps its slot with 0 templates but gets no group entry, and b_three's empty file is not
    // counted. 2 + 0 + 3 + 10 gives the 15 entries.
    EXPECT_EQ(catalogue.mCounts, (std::vector<std::uint32_t> { 2, 0, 3, 10 }));
    std::vector<std::string> names;
    for (const WidgetTemplateEntry& entry : catalogue.mEntries)
        names.push_back(entry.mName);
    ASSERT_EQ(names.size(), 15u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 5),
              (std::vector<std::string> { "b_three", "c_ten", "t1", "t2", "t3" }));
    EXPECT_EQ(catalogue.mEntries[0].mKind, WidgetTemplateEntry::Kind::kGroup);
    // mFolder is an index into mCounts, not into the groups on show: b_three is the first group
    // but has slot 2, because a_caps holds slot 1.
    EXPECT_EQ(catalogue.mEntries[0].mFolder, 2u);
    EXPECT_EQ(catalogue.mEntries[0].mXml, Widget("t1")) << "a group shows its first template";
    EXPECT_EQ(catalogue.mEntries[1].mFolder, 3u);
    EXPECT_EQ(catalogue.mEntries[5].mName, "n0");
    EXPECT_EQ(catalogue.mEntries[5].mFolder, 3u);
    // The offset sums the slots before it: 2 + 0 + 3 = 5, which is where "n0" stands.
    EXPECT_EQ(catalogue.GetOffset(3), 5u);

    WidgetTemplateCatalogue empty;
    empty.LoadFromFolder((f.mRoot / "nowhere").string());
    EXPECT_TRUE(empty.mEntries.empty());
    // A folder that does not exist still leaves the slot for the groups, holding zero.
    EXPECT_EQ(empty.mCounts, std::vector<std::uint32_t> { 0 });
}

TEST(WidgetTemplateCatalogueTest, ThePanelPagesThroughGroupsAndTemplates)
{
    CatalogueFixture f;
    ASSERT_TRUE(f.Open().IsGuiBuilt());
    WidgetEditorCatalogPanel& panel = f.Catalog();
    const int width = panel.GetTemplatesContainer()->getWidth();
    struct Step
    {
        std::size_t mTiles;
        int mSide;
        bool mPrevious, mNext, mBack;
    };
    // The ASSERT inside leaves just this lambda, so the test goes on with its next step after a
    // wrong tile count.
    const auto expect = [&](const Step& s, const char* where) {
        const auto tiles = f.ShownTiles();
        ASSERT_EQ(tiles.size(), s.mTiles) << where;
        for (const WidgetTemplateComponent* tile : tiles)
            EXPECT_EQ(tile->getWidth(), s.mSide) << where;
        EXPECT_EQ(f.Shown("catalog-templates-previous-button"), s.mPrevious) << where;
        EXPECT_EQ(f.Shown("catalog-templates-next-button"), s.mNext) << where;
        EXPECT_EQ(f.Shown("catalog-templates-back-button"), s.mBack) << where;
    };
    expect({ 2, width / 2 - 20, false, false, false }, "groups");
    f.ClickTile(0);
    expect({ 3, width / 3 - 20, false, false, true }, "three");
    f.Click("catalog-templates-back-button");
    expect({ 2, width / 2 - 20, false, false, false }, "back");
    f.ClickTile(1);
    // A page holds at most 8 tiles, so 10 templates fill one page and leave 2 for the next.
    expect({ 8, width / 4 - 20, false, true, true }, "ten, page 1");
    f.Click("catalog-templates-next-button");
    // Two tiles, yet a quarter of the width each: the column count follows the group's 10
    // templates, capped at 4, and not the tiles on the page. Tile sizes therefore stay put while
    // paging.
    expect({ 2, width / 4 - 20, true, false, true }, "ten, page 2");
    EXPECT_EQ(f.ShownTiles()[0]->GetEntry().mName, "n8");

    // A template opens in the advanced panel; the templates button comes back to this page.
    f.ClickTile(1);
    EXPECT_TRUE(f.Shown("advanced-editor-panel"));
    EXPECT_FALSE(f.Shown("catalog-panel"));
    EXPECT_EQ(f.Panel().mComponentXml, Widget("n9"));
    EXPECT_EQ(f.CodeText("component-editor"), Widget("n9"));
    f.Click("open-templates-panel-button");
    EXPECT_EQ(f.ShownTiles().size(), 2u);
    EXPECT_EQ(f.ShownTiles()[0]->GetEntry().mName, "n8");
}

TEST(WidgetTemplateCatalogueTest, ATileBrightensUnderTheMouse)
{
    // Each colour channel moves a bit over a quarter of its way to 255 and alpha stays: 0x3C is 60
    // and gains 55 of the missing 195, which makes 115 or 0x73. White has no way left to go.
    EXPECT_EQ(WidgetTemplateComponent::Brighten(juce::Colour(0x553C3A45)), juce::Colour(0x5573727A));
    EXPECT_EQ(WidgetTemplateComponent::Brighten(juce::Colour(0x22FFFFFF)), juce::Colour(0x22FFFFFF));
    EXPECT_EQ(WidgetTemplateComponent::Brighten(juce::Colour(0x33CCCCCC)), juce::Colour(0x33DADADA));

    WidgetTemplateEntry entry;
    entry.mName = "tile";
    WidgetTemplateComponent tile(entry);
    tile.CreateChildren();
    EXPECT_EQ(tile.GetBackground().GetColour(), juce::Colour(0x553C3A45));
    tile.mouseEnter(DebugMouse(tile, {}));
    EXPECT_EQ(tile.GetBackground().GetColour(), juce::Colour(0x5573727A));
    EXPECT_EQ(tile.GetBorderPart().GetColour(), juce::Colour(0x33DADADA));
    tile.mouseExit(DebugMouse(tile, {}));
    EXPECT_EQ(tile.GetBackground().GetColour(), juce::Colour(0x553C3A45));
    EXPECT_EQ(tile.GetBorderPart().GetColour(), juce::Colour(0x33CCCCCC));
    EXPECT_EQ(tile.GetBackground().GetGradient().stops.size(), 1u);
}

} // namespace
} // namespace KeystrandTest

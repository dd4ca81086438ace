/*
 * Checks how flex settings become child bounds, and how those settings are read from XML. A shared
 * fixture builds equally sized children, hands them with the settings and container state to
 * LayOutFlexChildren, and compares the resulting component bounds as one string. Further tests
 * take single steps of that path apart: item sizes, limits and margins, and the content length
 * computed from the returned items. The layout mode is stored in the settings, so it is looked up
 * again whenever a test changes direction or wrap. The last group parses small documents and
 * checks either the values read or the error text.
 */
#include "tests/jucecorvelllib/DeclarativeUI/GuiTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/FlexLayout.h"
#include "jucecorvelllib/src/DeclarativeUI/PredefinedStyles.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using namespace KeystrandTest;

// A row is found only when direction and wrap match together. Direction 4 and wrap 7 have no row,
// so both lookups give { 0, 0, true, false }, although the other half of each pair is a known
// value.
TEST(FlexLayoutModeTest, PairsFindTheirRowAndOthersTheFirst)
{
    EXPECT_EQ(FindFlexLayoutMode(2, 1), (FlexLayoutMode { 2, 1, true, false }));
    EXPECT_EQ(FindFlexLayoutMode(2, 0), (FlexLayoutMode { 2, 0, true, true }));
    EXPECT_EQ(FindFlexLayoutMode(1, 0), (FlexLayoutMode { 1, 0, false, false }));
    EXPECT_EQ(FindFlexLayoutMode(3, 2), (FlexLayoutMode { 3, 2, false, false }));
    EXPECT_EQ(FindFlexLayoutMode(4, 0), (FlexLayoutMode { 0, 0, true, false }));
    EXPECT_EQ(FindFlexLayoutMode(0, 7), (FlexLayoutMode { 0, 0, true, false }));
}

// Three 50 x 20 children whose sizes are relative to the container.
class FlexBoundsFixture
{
protected:
    // Appends the children to whatever the fixture already holds. The relative sizes are worked
    // out from the container size given here, so a test that changes the container afterwards must
    // also recompute them to keep 50 x 20.
    void MakeChildren(int containerWidth, int containerHeight, int count = 3)
    {
        container.width = containerWidth;
        container.height = containerHeight;
        for (int k = 0; k < count; ++k)
        {
            components.push_back(std::make_unique<juce::Component>());
            // An odd position and size that no layout here produces, so a child the layout skipped
            // can be told from one placed at the origin.
            components.back()->setBounds(-7, -7, 1, 1);
            FlexChild child;
            // The child only borrows the component. The fixture owns it through a unique_ptr, so
            // the pointer stays valid when the vector grows.
            child.component = components.back().get();
            child.forceScaleResize = false;
            child.marginLeft = child.marginRight = child.marginTop = child.marginBottom = 0;
            // In a container 300 wide this is 0.1667, which multiplies back to 50 pixels.
            child.relativeWidth = 50.0 / containerWidth;
            child.relativeHeight = 20.0 / containerHeight;
            child.unscaledWidth = 50;
            child.unscaledHeight = 20;
            children.push_back(child);
        }
    }

    // Gives "x,y,w,h" per component, separated by spaces and in creation order, whatever order the
    // layout placed them in. The commas keep the four numbers of one child together when a
    // comparison fails.
    std::string Bounds() const
    {
        std::string text;
        for (const auto& component : components)
            text += (text.empty() ? "" : " ") + component->getBounds().toString().replaceCharacter(' ', ',').toStdString();
        return text;
    }

    FlexSettings settings;
    FlexContainerState container;
    std::vector<std::unique_ptr<juce::Component>> components;
    std::vector<FlexChild> children;
};

struct BoundsCase
{
    const char* what;
    int width;
    int height;
    // 0 is a row, 1 a reversed row, 2 a column and 3 a reversed column.
    std::int32_t direction;
    // 0 keeps one line, 1 wraps, and 2 wraps with the lines stacked from the far side.
    std::int32_t wrap;
    // 0 start, 1 end, 2 centre, 3 space between, 4 space around, 5 space evenly.
    std::int32_t justify;
    // Places the wrapped lines across the main axis: 1 packs them at the start, 2 at the end.
    std::int32_t alignContent;
    std::string bounds;
};

// The fixture does not derive from a gtest class, so both the parameterised suite and the plain
// one below can add the base they need.
class FlexBoundsTest : public FlexBoundsFixture, public testing::TestWithParam<BoundsCase>
{
};

TEST_P(FlexBoundsTest, PlacesTheChildren)
{
    const BoundsCase& c = GetParam();
    MakeChildren(c.width, c.height);
    settings.direction = c.direction;
    settings.wrap = c.wrap;
    settings.justifyContent = c.justify;
    settings.alignContent = c.alignContent;
    // Looked up after direction and wrap are set, because the mode has to belong to that pair.
    settings.layoutMode = FindFlexLayoutMode(c.direction, c.wrap);
    LayOutFlexChildren(settings, container, children);
    EXPECT_EQ(Bounds(), c.bounds) << c.what;
}

// Fractions are cut off in the expected bounds. Three 50 wide children in 300 leave 150 free:
// spaced evenly that is four gaps of 37.5, so x is 37, 125 and 212; spaced around, each child gets
// 25 on both sides. In a container 120 wide only two fit on a line, leaving 20 free, or three gaps
// of 6.67, which puts them at 6 and 63, while the single child of the second line is centred at
// 35.
INSTANTIATE_TEST_SUITE_P(Layouts, FlexBoundsTest, testing::Values(
    BoundsCase { "row from the start", 300, 100, 0, 0, 0, 1, "0,0,50,20 50,0,50,20 100,0,50,20" },
    BoundsCase { "row to the end", 300, 100, 0, 0, 1, 1, "150,0,50,20 200,0,50,20 250,0,50,20" },
    BoundsCase { "row centred", 300, 100, 0, 0, 2, 1, "75,0,50,20 125,0,50,20 175,0,50,20" },
    BoundsCase { "row spaced between", 300, 100, 0, 0, 3, 1, "0,0,50,20 125,0,50,20 250,0,50,20" },
    BoundsCase { "row spaced around", 300, 100, 0, 0, 4, 1, "25,0,50,20 125,0,50,20 225,0,50,20" },
    BoundsCase { "row spaced evenly", 300, 100, 0, 0, 5, 1, "37,0,50,20 125,0,50,20 212,0,50,20" },
    BoundsCase { "row reversed", 300, 100, 1, 0, 0, 1, "250,0,50,20 200,0,50,20 150,0,50,20" },
    BoundsCase { "column from the start", 100, 300, 2, 0, 0, 1, "0,0,50,20 0,20,50,20 0,40,50,20" },
    BoundsCase { "column centred", 100, 300, 2, 0, 2, 1, "0,120,50,20 0,140,50,20 0,160,50,20" },
    BoundsCase { "column reversed", 100, 300, 3, 0, 0, 1, "0,280,50,20 0,260,50,20 0,240,50,20" },
    BoundsCase { "row wrapping", 120, 100, 0, 1, 0, 1, "0,0,50,20 50,0,50,20 0,20,50,20" },
    BoundsCase { "row wrapping in reverse", 120, 100, 0, 2, 0, 1, "0,80,50,20 50,80,50,20 0,60,50,20" },
    BoundsCase { "wrapped lines at the end", 120, 100, 0, 1, 0, 2, "0,60,50,20 50,60,50,20 0,80,50,20" },
    BoundsCase { "column wrapping", 100, 50, 2, 1, 0, 1, "0,0,50,20 0,20,50,20 50,0,50,20" },
    // Every wrapped line spreads its own free length: n + 1 equal gaps per line.
    BoundsCase { "wrapped row spaced evenly", 120, 100, 0, 1, 5, 1, "6,0,50,20 63,0,50,20 35,20,50,20" },
    BoundsCase { "wrapped reversed row spaced evenly", 120, 100, 1, 1, 5, 1, "63,0,50,20 6,0,50,20 35,20,50,20" },
    BoundsCase { "wrapped column spaced evenly", 100, 50, 2, 1, 5, 1, "0,3,50,20 0,26,50,20 50,15,50,20" },
    BoundsCase { "column spaced evenly", 100, 300, 2, 0, 5, 1, "0,60,50,20 0,140,50,20 0,220,50,20" }));

class FlexItemsTest : public FlexBoundsFixture, public testing::Test
{
};

TEST_F(FlexItemsTest, GrowFactorSetsTheMainAxisOnly)
{
    MakeChildren(300, 100);
    // The only growing child takes all the free width: 300 less the two fixed 50s leaves 200. Its
    // height stays 20, as growth does not touch the cross axis.
    children[1].flex = 1;
    LayOutFlexChildren(settings, container, children);
    EXPECT_EQ(Bounds(), "0,0,50,20 50,0,200,20 250,0,50,20");
}

TEST_F(FlexItemsTest, HiddenChildrenKeepTheirBoundsUnlessCounted)
{
    MakeChildren(300, 100);
    // A hidden child takes no space, so the second child moves to x 0, and the hidden one keeps
    // the placeholder bounds from MakeChildren.
    children[0].visible = false;
    LayOutFlexChildren(settings, container, children);
    EXPECT_EQ(Bounds(), "-7,-7,1,1 0,0,50,20 50,0,50,20");
    // With visibility ignored, the hidden child gets its place back and the others move along by
    // 50.
    settings.ignoreVisibleState = true;
    LayOutFlexChildren(settings, container, children);
    EXPECT_EQ(Bounds(), "0,0,50,20 50,0,50,20 100,0,50,20");
}

TEST_F(FlexItemsTest, ItemSizes)
{
    MakeChildren(300, 100, 1);
    FlexChild& child = children[0];
    // 0.99995 of 300 is 299.985; the expected 300 shows that the width is rounded to nearest, not
    // cut off.
    child.relativeWidth = 0.99995;
    EXPECT_EQ(FlexItemWidth(settings, container, child), 300);
    child.relativeWidth = 0.5;
    EXPECT_EQ(FlexItemWidth(settings, container, child), 150);
    container.scale = 1.5f;
    // A child with forced scaling uses its unscaled width times the container scale, 50 * 1.5 =
    // 75, and its relative width of 0.5 no longer counts.
    child.forceScaleResize = true;
    EXPECT_EQ(FlexItemWidth(settings, container, child), 75);
    // Forced scaling needs the flag on both the child and the settings. With the settings' flag
    // off, the width goes back to half of 300.
    settings.forceScaleResize = false;
    EXPECT_EQ(FlexItemWidth(settings, container, child), 150);
    // View scaling works without the forced flag in the settings: 20 * 1.5 = 30.
    child.scaling = FlexChildScaling::ViewScale;
    EXPECT_EQ(FlexItemHeight(settings, container, child), 30);
    child.scaling = FlexChildScaling::DesktopScale;
    container.displayScale = 2.0f;
    EXPECT_EQ(FlexItemHeight(settings, container, child), 20);
    // Full height takes the container's 100 and overrides the child's own scaling mode.
    settings.fullHeightItems = true;
    EXPECT_EQ(FlexItemHeight(settings, container, child), 100);
}

// A value of -1 means unset and has to pass through unscaled; multiplied by the scale of 2 it
// would become -2 and no longer read as unset.
TEST_F(FlexItemsTest, LimitsAndMarginsScaleAndUnsetOnesStayUnset)
{
    MakeChildren(300, 100, 1);
    FlexChild& child = children[0];
    child.forceScaleResize = true;
    container.scale = 2.0f;
    child.minWidth = 10;
    child.maxHeight = -1;
    child.marginLeft = -1;
    child.marginTop = 3;
    child.order = 4;
    child.alignSelf = 3;
    const juce::FlexItem item = MakeFlexItem(settings, container, child);
    EXPECT_EQ(item.minWidth, 20.0f);
    EXPECT_EQ(item.maxHeight, -1.0f);
    EXPECT_EQ(item.margin.left, -1.0f);
    EXPECT_EQ(item.margin.top, 6.0f);
    EXPECT_EQ(item.order, 4);
    EXPECT_EQ(item.alignSelf, juce::FlexItem::AlignSelf::center);
    EXPECT_EQ(item.associatedComponent, child.component);
    // Without forced scaling the margin keeps its written 3 pixels, although the container scale
    // is still 2.
    child.forceScaleResize = false;
    EXPECT_EQ(MakeFlexItem(settings, container, child).margin.top, 3.0f);
}

TEST_F(FlexItemsTest, ContentLengthAlongTheAdaptAxis)
{
    // An empty layout has length 1, not 0. The other expected lengths are likewise one more than
    // the far edge of the content.
    EXPECT_EQ(FlexContentLength(settings, {}, children), 1);
    MakeChildren(300, 100);
    settings.adaptToChildrenLength = true;
    settings.layoutMode = FindFlexLayoutMode(0, 0);
    // The trailing margin counts along the row: 3 * 50 + 4 + 1 = 155.
    children[2].marginRight = 4;
    const auto items = LayOutFlexChildren(settings, container, children);
    EXPECT_EQ(FlexContentLength(settings, items, children), 155);

    // In a column the length is measured downwards, so the right margin drops out: 3 * 20 + 1 =
    // 61.
    settings.direction = 2;
    settings.layoutMode = FindFlexLayoutMode(2, 0);
    const auto column = LayOutFlexChildren(settings, container, children);
    EXPECT_EQ(FlexContentLength(settings, column, children), 61);

    // Wrapping rows grow downwards; unscaled margins count.
    settings.direction = 0;
    settings.wrap = 1;
    settings.layoutMode = FindFlexLayoutMode(0, 1);
    // Narrow enough that only two children fit on a line, which gives the second line that the
    // length has to include.
    container.width = 120;
    // Recomputed for the new width. The old fraction of 50 / 300 would give 20 pixel children, and
    // all three would fit on one line.
    for (FlexChild& child : children)
        child.relativeWidth = 50.0 / 120.0;
    // The third child sits alone on the second line, so its bottom margin ends the content: 40 + 2
    // + 1 = 43.
    children[2].marginBottom = 2;
    const auto wrapped = LayOutFlexChildren(settings, container, children);
    EXPECT_EQ(Bounds(), "0,0,50,20 50,0,50,20 0,20,50,20");
    EXPECT_EQ(FlexContentLength(settings, wrapped, children), 43);
}

// A margin near the int limit gives the longest layout length, not a wrapped negative one.
TEST_F(FlexItemsTest, OutsizedMarginsHoldTheContentLength)
{
    MakeChildren(300, 100);
    settings.adaptToChildrenLength = true;
    container.scale = 2.0f;
    children[2].forceScaleResize = true;
    // Doubled by the scale, this margin no longer fits an int. It is set on both sides because the
    // single row measures the right margin and the wrapped row the bottom one.
    children[2].marginRight = children[2].marginBottom = std::numeric_limits<std::int32_t>::max();
    settings.layoutMode = FindFlexLayoutMode(0, 0);
    EXPECT_EQ(FlexContentLength(settings, LayOutFlexChildren(settings, container, children), children),
              Utils::kMaxLayoutPixels);

    // Wrapping turns the measured axis downwards, so the same limit is now reached through the
    // bottom margin.
    settings.wrap = 1;
    settings.layoutMode = FindFlexLayoutMode(0, 1);
    EXPECT_EQ(FlexContentLength(settings, LayOutFlexChildren(settings, container, children), children),
              Utils::kMaxLayoutPixels);
}

struct ReadCase
{
    const char* what;
    std::string xml;
    std::string read;  // direction wrap justify align-content align-items adapt animate duration easing fps
    // Empty when the node must read without an error; otherwise the exact message, and the values
    // read are not compared.
    std::string error;
};

class ReadFlexSettingsTest : public testing::TestWithParam<ReadCase>
{
};

TEST_P(ReadFlexSettingsTest, ReadsTheNode)
{
    const ReadCase& c = GetParam();
    SShared shared;
    // One numeric and one text constant, so the cases can show that attributes accept constants as
    // well as literals.
    shared.mNumericConstants["ON"] = 1;
    shared.mTextConstants["MID"] = "center";
    auto document = ParseXml(c.xml);
    // Styles have to be built before GetPredefinedStyle is asked for the node's style, and only
    // some of the cases have them.
    if (const XmlNode* styles = document->mRoot->first_node("predefined-styles"))
        BuildPredefinedStylesNode(*styles, shared);
    // The container under test is the last child of the root, which leaves room for a styles
    // section before it.
    const XmlNode& node = *document->mRoot->last_node();
    const bool horizontal = std::string(node.name()) == "flex-horizontal";
    FlexSettings settings;
    if (!c.error.empty())
    {
        EXPECT_EQ(ThrownText([&] { ReadFlexSettings(node, shared.GetPredefinedStyle(&node), shared, horizontal, settings); }),
                  c.error)
            << c.what;
        return;
    }
    ReadFlexSettings(node, shared.GetPredefinedStyle(&node), shared, horizontal, settings);
    std::string read;
    for (const int value : { settings.direction, settings.wrap, settings.justifyContent, settings.alignContent,
                             settings.alignItems, int(settings.adaptToChildrenLength), int(settings.animateResize),
                             settings.animationDuration, settings.easingType, settings.framesPerSecond })
        read += (read.empty() ? "" : " ") + std::to_string(value);
    EXPECT_EQ(read, c.read) << c.what;
}

// An alignment attribute of the other axis is not even validated: the vertical case carries
// horizontal-align="nonsense" and still reads. Adapting is on for a non-zero result, so "ON * 2"
// gives 1 and "ON - 1" gives 0. In the last case wrap stands first in the XML, yet
// horizontal-align is reported, so the order of reading decides which error appears, not the order
// of the attributes.
INSTANTIATE_TEST_SUITE_P(Snippets, ReadFlexSettingsTest, testing::Values(
    ReadCase { "defaults of a horizontal container", "<r><flex-horizontal/></r>", "0 0 0 1 0 0 0 200 5 1000", "" },
    ReadCase { "vertical", "<r><flex-vertical/></r>", "2 0 0 1 0 0 0 200 5 1000", "" },
    ReadCase { "vertical reversed", R"(<r><flex-vertical reverse="ON"/></r>)", "3 0 0 1 0 0 0 200 5 1000", "" },
    ReadCase { "horizontal reversed", R"(<r><flex-horizontal reverse="true"/></r>)", "1 0 0 1 0 0 0 200 5 1000", "" },
    ReadCase { "a vertical container justifies by vertical-align",
               R"(<r><flex-vertical vertical-align="MID" horizontal-align="nonsense"/></r>)", "2 0 2 1 0 0 0 200 5 1000", "" },
    ReadCase { "every keyword set",
               R"(<r><flex-horizontal horizontal-align="space-evenly" align-content="space-around" align-items="flex-end" wrap="wrapReverse"/></r>)",
               "0 2 5 5 2 0 0 200 5 1000", "" },
    ReadCase { "from the style",
               R"(<r><predefined-styles><predefined-style title="s" wrap="wrap" animate-resize="1"/></predefined-styles><flex-horizontal predefined-style="s"/></r>)",
               "0 1 0 1 0 0 1 200 5 1000", "" },
    ReadCase { "adapting is an expression",
               R"(<r><flex-horizontal adapt-to-children-length="ON * 2" animation-duration="350" easing-type="BounceEaseOut" animation-frames-per-second="60"/></r>)",
               "0 0 0 1 0 1 0 350 29 60", "" },
    ReadCase { "adapting off by value", R"(<r><flex-horizontal adapt-to-children-length="ON - 1"/></r>)",
               "0 0 0 1 0 0 0 200 5 1000", "" },
    ReadCase { "an unknown curve is linear", R"(<r><flex-horizontal easing-type="Bouncy"/></r>)", "0 0 0 1 0 0 0 200 0 1000", "" },
    ReadCase { "no such wrap", R"(<r><flex-horizontal wrap="nowrap"/></r>)", "", "wrap: 'nowrap' doesn't exist." },
    ReadCase { "no such content alignment", R"(<r><flex-horizontal align-content="middle"/></r>)", "",
               "align-content: 'middle' doesn't exist." },
    ReadCase { "keywords are case-sensitive", R"(<r><flex-vertical align-items="Center"/></r>)", "",
               "align-items: 'Center' doesn't exist." },
    ReadCase { "the first bad keyword is reported", R"(<r><flex-horizontal wrap="x" horizontal-align="left"/></r>)", "",
               "horizontal-align: 'left' doesn't exist." }));

} // namespace

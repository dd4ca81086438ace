/*
 * Builds small views from XML, with a main component called panel and items inside it, and checks
 * how a Layout stacks and sizes those items along one axis. With a fixed width the items share the
 * length of the panel; without one the panel is refitted to its items. Placement turns the result
 * into a short string, so one comparison covers the position and length of several items. After
 * the build, tests resize, hide, rescale or delete components and read the placement back at once,
 * as the layout reacts within those calls.
 */
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/actions/ActionsTestSupport.h"

#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "jucecorvelllib/src/actions/Layout.h"

#include <gtest/gtest.h>
#include <gmock/gmock.h>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::Layout;

/** "a:0+100 b:100+101" for the named components along the axis. */
std::string Placement(ActionsView& view, const std::vector<std::string>& names, bool horizontal)
{
    std::string text;
    for (const std::string& name : names)
    {
        // Visibility is not looked at, so a hidden item is listed with the bounds it still has.
        // Positions are relative to the parent.
        const auto& component = view.Find<SmartComponent>(name);
        const int pos = horizontal ? component.getX() : component.getY();
        const int length = horizontal ? component.getWidth() : component.getHeight();
        text += (text.empty() ? "" : " ") + name + ":" + std::to_string(pos) + "+" + std::to_string(length);
    }
    return text;
}

std::string Panel(const std::string& attributes, const std::string& children)
{
    // The attributes have to bring w and h, since just the position is given here.
    return R"(<smartcomponent title="panel" x="0" y="0" )" + attributes + ">" + children + "</smartcomponent>";
}

std::string Item(const std::string& name, int w, int h)
{
    // Items are declared at 0, 0, so any other position found in a result was set by the layout.
    return R"(<smartcomponent title=")" + name + R"(" x="0" y="0" w=")" + std::to_string(w) + R"(" h=")"
        + std::to_string(h) + R"("/>)";
}

/** Items a (50 wide) and b (60 wide) in a horizontal layout of "panel". */
ViewBuildResult BuildPair(ActionsView& view, const std::string& layoutAttributes)
{
    // There is no fixed width here, so the panel doesn't keep its 300 pixels: the build shrinks it
    // to 50 + 60 = 110 and puts b at 50.
    return view.Build(Panel(R"(w="300" h="50")", Item("a", 50, 50) + Item("b", 60, 50)),
                      R"(<layout title="l" component="panel" horizontal="1" )" + layoutAttributes
                          + R"(><smartcomponent title="a"/><smartcomponent title="b"/></layout>)");
}

TEST(LayoutTest, SharesTheMainLengthAndPlacesTheItems)
{
    struct Case
    {
        const char* mWhat;
        std::string mComponents;
        std::string mLayout;
        std::string mExpected;
        // Length of the panel along the stacking axis after the build. It equals the declared one
        // where the width is fixed, but is 30 + 40 = 70 instead of 100 in the vertical case.
        int mMainLength;
    };
    const std::string threeItems = Item("a", 100, 50) + Item("b", 100, 50) + Item("c", 100, 50);
    // In the first case the ends fall at 100.33, 200.67 and 301, which round to 100, 201 and 301,
    // so b gets 101. In the second, a takes 66.67 rounded to 67, b its minimum of 90, and c the 43
    // left of 200. In the third, b stops at 50 and c gets the other 150. In the fourth, the 260
    // pixels beside the fixed 40 are split into 130 and 130.
    const std::vector<Case> cases {
        { "carried rounding gives the middle item the extra pixel", Panel(R"(w="301" h="50")", threeItems),
          R"(<layout title="l" component="panel" horizontal="1" fixed-width="1">
               <smartcomponent title="a"/><smartcomponent title="b"/><smartcomponent title="c"/></layout>)",
          "a:0+100 b:100+101 c:201+100", 301 },
        { "a min length wins over the share and the rest takes what is left", Panel(R"(w="200" h="50")", threeItems),
          R"(<layout title="l" component="panel" horizontal="1" fixed-width="1">
               <smartcomponent title="a"/><smartcomponent title="b" min-length="45*2"/><smartcomponent title="c"/></layout>)",
          "a:0+67 b:67+90 c:157+43", 200 },
        { "a max length passes its surplus on to the next item", Panel(R"(w="300" h="50")", threeItems),
          R"(<layout title="l" component="panel" horizontal="1" fixed-width="1">
               <smartcomponent title="a"/><smartcomponent title="b" max-length="50"/><smartcomponent title="c"/></layout>)",
          "a:0+100 b:100+50 c:150+150", 300 },
        { "a fixed item keeps its declared length, the flexible ones share the rest",
          Panel(R"(w="300" h="50")", Item("a", 40, 50) + Item("b", 100, 50) + Item("c", 100, 50)),
          R"(<layout title="l" component="panel" horizontal="1" fixed-width="1">
               <smartcomponent title="a" fixed-length="1"/><smartcomponent title="b"/><smartcomponent title="c"/></layout>)",
          "a:0+40 b:40+130 c:170+130", 300 },
        { "a vertical layout without fixed height fits the main component to its items",
          Panel(R"(w="80" h="100")", Item("a", 20, 30) + Item("b", 20, 40)),
          R"(<layout title="l" component="panel"><smartcomponent title="a"/><smartcomponent title="b"/></layout>)",
          "a:0+30 b:30+40", 70 },
    };
    for (const Case& test : cases)
    {
        ActionsView view;
        const ViewBuildResult built = view.Build(test.mComponents, test.mLayout);
        ASSERT_FALSE(built.Failed()) << test.mWhat << ": " << built.mError;
        // The axis is read from the XML text, so a new horizontal case has to spell the attribute
        // in just this way to be measured along x.
        const bool horizontal = test.mLayout.find("horizontal=\"1\"") != std::string::npos;
        std::vector<std::string> names { "a", "b" };
        // The vertical case has two items, so c may be looked up only where it was declared.
        if (test.mComponents.find("title=\"c\"") != std::string::npos)
            names.push_back("c");
        EXPECT_EQ(Placement(view, names, horizontal), test.mExpected) << test.mWhat;
        const auto& panel = view.Find<SmartComponent>("panel");
        EXPECT_EQ(horizontal ? panel.getWidth() : panel.getHeight(), test.mMainLength) << test.mWhat;
        if (!horizontal)
        {
            // The items were declared 20 wide, so 80 can come from nothing but the panel.
            EXPECT_EQ(view.Find<SmartComponent>("a").getWidth(), 80) << "items take the main cross size";
        }
    }
}

class FixedWidthLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const ViewBuildResult built = mView.Build(
            Panel(R"(w="300" h="50")", Item("a", 100, 50) + Item("b", 100, 50) + Item("c", 100, 50)),
            R"(<layout title="l" component="panel" horizontal="1" fixed-width="1">
                 <smartcomponent title="a"/><smartcomponent title="b"/><smartcomponent title="c"/></layout>)");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can rely on
        // three items of 100 pixels in a panel of 300.
        ASSERT_FALSE(built.Failed()) << built.mError;
    }

    SmartComponent& Get(const std::string& name) { return mView.Find<SmartComponent>(name); }

    ActionsView mView;
};

TEST_F(FixedWidthLayoutTest, GrowingOneItemTakesTheLengthFromTheOthersInProportion)
{
    // This stands for a user dragging the edge of a. The remaining 160 pixels go to b and c, which
    // were equally long and so get 80 each.
    Get("a").setSize(140, 50);
    EXPECT_EQ(Placement(mView, { "a", "b", "c" }, true), "a:0+140 b:140+80 c:220+80");
    EXPECT_EQ(Get("panel").getWidth(), 300);
}

TEST_F(FixedWidthLayoutTest, AnItemNeverGrowsBeyondTheTotalMinusOne)
{
    Get("a").setSize(1000, 50);
    // One pixel of the 300 is held back, so a single item can't take the whole length.
    EXPECT_EQ(Get("a").getWidth(), 299);
    EXPECT_EQ(Get("panel").getWidth(), 300);
}

TEST_F(FixedWidthLayoutTest, ResizingTheMainComponentChangesTheFixedWidthAndReshares)
{
    Get("panel").setSize(400, 50);
    auto& layout = mView.Find<Layout>("l");
    // The new width is taken over as the fixed one; with 300 still in force the panel would be
    // pulled back. The shares of 133.33 end at 133, 267 and 400 after rounding, which makes b the
    // longer item.
    EXPECT_EQ(layout.GetFixedWidth(), 400);
    EXPECT_EQ(Placement(mView, { "a", "b", "c" }, true), "a:0+133 b:133+134 c:267+133");
    EXPECT_EQ(Get("panel").getWidth(), 400);
}

TEST(LayoutTest, AKeepRatioItemFollowsTheMainCrossSize)
{
    ActionsView view;
    // A minimum of 0 counts as none and may stand beside keep-ratio, whereas a minimum of 1 is
    // refused, as ReadingErrorsNameTheFault shows.
    const ViewBuildResult built =
        view.Build(Panel(R"(w="300" h="50")", Item("a", 50, 25) + Item("b", 100, 50) + Item("c", 100, 50)),
                   R"(<layout title="l" component="panel" horizontal="1" fixed-width="1">
                        <smartcomponent title="a" keep-ratio="1" min-length="0"/><smartcomponent title="b"/>
                        <smartcomponent title="c"/></layout>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    EXPECT_EQ(Placement(view, { "a", "b", "c" }, true), "a:0+50 b:50+125 c:175+125");
    // The width of the panel stays the same and its height doubles. The length of a follows from
    // 50 to 100, so b and c share 200 pixels instead of 250.
    view.Find<SmartComponent>("panel").setSize(300, 100);
    EXPECT_EQ(Placement(view, { "a", "b", "c" }, true), "a:0+100 b:100+100 c:200+100");
    EXPECT_EQ(view.Find<SmartComponent>("a").getHeight(), 100);
}

TEST(LayoutTest, MinimumsAndFixedLengthsFollowTheScale)
{
    // Declared before the view and so destroyed after it; the items are given a pointer to this
    // local object.
    FakeRenderState scaled;
    scaled.mScaleFactor = 2.0f;
    ActionsView view;
    const ViewBuildResult built =
        view.Build(Panel(R"(w="300" h="50")", Item("a", 100, 50) + Item("b", 100, 50) + Item("c", 40, 50)),
                   R"(<layout title="l" component="panel" horizontal="1" fixed-width="1">
                        <smartcomponent title="a"/><smartcomponent title="b" min-length="50"/>
                        <smartcomponent title="c" fixed-length="1"/></layout>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    // At scale 1, c takes its 40 and the other two share 260. The 130 for b is well above its
    // minimum, which therefore has no effect yet.
    EXPECT_EQ(Placement(view, { "a", "b", "c" }, true), "a:0+130 b:130+130 c:260+40");
    view.Find<SmartComponent>("b").SetRenderState(&scaled);
    view.Find<SmartComponent>("c").SetRenderState(&scaled);
    // With c at 80, 120 pixels are left and the even share is 60. That is enough for a, but b is
    // raised to 100, so the items end at 240 in a panel of 200.
    view.Find<SmartComponent>("panel").setSize(200, 50);
    // c takes 2 x 40; b never goes below 2 x 50, even though the items then overflow the panel.
    EXPECT_EQ(Placement(view, { "a", "b", "c" }, true), "a:0+60 b:60+100 c:160+80");
    // Takes the local render state away from the items before the end of its scope.
    view.Find<SmartComponent>("b").SetRenderState(nullptr);
    view.Find<SmartComponent>("c").SetRenderState(nullptr);
}

TEST(LayoutTest, AnOutsizedFixedLengthIsHeldToTheLayoutRange)
{
    FakeRenderState scaled;
    scaled.mScaleFactor = 2.0f;
    ActionsView view;
    // Twice two thousand million pixels is past any integer.
    const ViewBuildResult built = view.Build(
        Panel(R"(w="300" h="50")", R"(<smartcomponent title="a" x="0" y="0" w="2000000000" h="50" check-bounds="0"/>)"
                                       + Item("b", 100, 50)),
        R"(<layout title="l" component="panel" horizontal="1" fixed-width="1">
             <smartcomponent title="a" fixed-length="1"/><smartcomponent title="b"/></layout>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    // The long item uses up far more than the 300 pixels there are, yet b keeps a length of one
    // pixel behind it.
    const std::string held = "a:0+" + std::to_string(Corvell::JuceCorvellLib::Utils::kMaxLayoutPixels) + " b:"
        + std::to_string(Corvell::JuceCorvellLib::Utils::kMaxLayoutPixels) + "+1";
    EXPECT_EQ(Placement(view, { "a", "b" }, true), held);
    view.Find<SmartComponent>("a").SetRenderState(&scaled);
    // One pixel more than before, because JUCE sends no resize callback when the size stays the
    // same, and the layout would not run with the new scale.
    view.Find<SmartComponent>("panel").setSize(301, 50);
    EXPECT_EQ(Placement(view, { "a", "b" }, true), held) << "not a wrapped, empty item";
    view.Find<SmartComponent>("a").SetRenderState(nullptr);
}

TEST(LayoutTest, HidingAndShowingAnItemRestacksAndRefitsTheMainComponent)
{
    ActionsView view;
    const ViewBuildResult built =
        view.Build(Panel(R"(w="300" h="50")", Item("a", 50, 50) + Item("b", 60, 50) + Item("c", 70, 50)),
                   R"(<layout title="l" component="panel" horizontal="1">
                        <smartcomponent title="a"/><smartcomponent title="b"/><smartcomponent title="c"/></layout>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto& panel = view.Find<SmartComponent>("panel");
    EXPECT_EQ(Placement(view, { "a", "b", "c" }, true), "a:0+50 b:50+60 c:110+70");
    // 50 + 60 + 70: the build has already shrunk the panel from its declared 300.
    EXPECT_EQ(panel.getWidth(), 180);

    view.Find<SmartComponent>("b").setVisible(false);
    // c moves up into the place of b, and the panel loses the 60 pixels of b.
    EXPECT_EQ(view.Find<SmartComponent>("c").getX(), 50);
    EXPECT_EQ(panel.getWidth(), 120);

    // The hidden item kept its length and its place in the order, so showing it restores the first
    // placement exactly.
    view.Find<SmartComponent>("b").setVisible(true);
    EXPECT_EQ(Placement(view, { "a", "b", "c" }, true), "a:0+50 b:50+60 c:110+70");
    EXPECT_EQ(panel.getWidth(), 180);

    for (const char* name : { "a", "b", "c" })
        view.Find<SmartComponent>(name).setVisible(false);
    EXPECT_EQ(panel.getWidth(), 1) << "an empty horizontal layout keeps one pixel";
}

TEST(LayoutTest, WithoutListeningTheItemsStayWhereTheyAre)
{
    ActionsView view;
    // The build still lays the items out once, which is why b is at 50 and the panel at 110. After
    // that, hiding a changes neither; a listening layout would move b to 0 and shrink the panel to
    // 60.
    const ViewBuildResult built = BuildPair(view, R"(listen-comps="0")");
    ASSERT_FALSE(built.Failed()) << built.mError;
    view.Find<SmartComponent>("a").setVisible(false);
    EXPECT_EQ(view.Find<SmartComponent>("b").getX(), 50);
    EXPECT_EQ(view.Find<SmartComponent>("panel").getWidth(), 110);
}

TEST(LayoutTest, ReadingErrorsNameTheFault)
{
    struct Case
    {
        std::string mLayout;
        std::string mError;
    };
    // deep exists in the view, but as a child of box and so a grandchild of the panel. This tells
    // a search among direct children from one through the whole tree.
    const std::string components =
        Panel(R"(w="300" h="50")", Item("a", 100, 50) + R"(<smartcomponent title="box" x="0" y="0" w="10" h="10">)"
                                       + Item("deep", 5, 5) + "</smartcomponent>");
    // The width names are refused in a vertical layout and the height names in a horizontal one,
    // so both directions are tried. For listen-comps, only the name of the attribute is looked for
    // in the message.
    const std::vector<Case> cases {
        { R"(<layout title="l" component="panel"><smartcomponent title="deep"/></layout>)",
          "The layout child component deep has not been found. Must be a DIRECT child of layout component panel" },
        { R"(<layout title="l" component="nowhere"/>)", "The layout component nowhere has not been found." },
        { R"(<layout title="l" component="panel" tabbed-group="tabs"/>)", "The layout component tabs has not been found." },
        { R"(<layout title="l" component="panel"><smartcomponent/></layout>)", "Attribute (title) required not defined" },
        { R"(<layout title="l" component="panel"><smartcomponent title="a" fixed-width="1"/></layout>)",
          "Can't have items with fixed-width in a vertical layout. Prefer to use fixed-length instead of fixed-width or "
          "fixed-height." },
        { R"(<layout title="l" component="panel" horizontal="1"><smartcomponent title="a" fixed-height="1"/></layout>)",
          "Can't have items with fixed-height in an horizontal layout. Prefer to use fixed-length instead of fixed-width "
          "or fixed-height." },
        { R"(<layout title="l" component="panel"><smartcomponent title="a" min-width="3"/></layout>)",
          "Can't have items with min-width in a vertical layout. Prefer to use min-length instead of min-width or "
          "min-height." },
        { R"(<layout title="l" component="panel" horizontal="1"><smartcomponent title="a" min-height="3"/></layout>)",
          "Can't have items with min-height in an horizontal layout. Prefer to use min-length instead of min-width or "
          "min-height." },
        { R"(<layout title="l" component="panel"><smartcomponent title="a" keep-ratio="1" min-length="1"/></layout>)",
          "Layout item  a: can't have both \"keep-ratio\" and (\"fixed-length\" or \"min-length\")" },
        { R"(<layout title="l" component="panel"><smartcomponent title="a" keep-ratio="1" fixed-length="1"/></layout>)",
          "Layout item  a: can't have both \"keep-ratio\" and (\"fixed-length\" or \"min-length\")" },
        { R"(<layout title="l" component="panel"><component title="a"/></layout>)", "[LAYOUT] Unknown node component" },
        { R"(<layout title="l" component="panel" listen-comps="yes"/>)", "listen-comps" },
    };
    for (const Case& test : cases)
    {
        ActionsView view;
        const ViewBuildResult built = view.Build(components, test.mLayout);
        ASSERT_TRUE(built.Failed()) << test.mLayout;
        // Compares a part of the message, so other text around it doesn't matter.
        EXPECT_THAT(built.mError, ::testing::HasSubstr(test.mError)) << test.mLayout;
    }
}

TEST(LayoutTest, ResizeEndOutsideTheItemsIsIgnored)
{
    ActionsView view;
    const ViewBuildResult built = BuildPair(view, "");
    ASSERT_FALSE(built.Failed()) << built.mError;
    // Fetched with its exact signature, void(int); the argument is the index of the item whose
    // resizing has ended.
    auto resizeEnd = GetSlotOf<void(int)>(view.Find<Layout>("l"), "resize-end");
    ASSERT_TRUE(resizeEnd);
    auto& b = view.Find<SmartComponent>("b");
    // Moves b out of its place without changing its size, so that a restacking can be seen. The
    // layout doesn't correct a mere move by itself.
    b.setBounds(7, 3, 60, 50);
    // With two items, 2 is the first index past the end. -1 would turn into a huge number if it
    // were taken as unsigned, and 1000000 lies far outside.
    for (int index : { 2, -1, 1000000 })
        resizeEnd(index);
    EXPECT_EQ(b.getBounds(), juce::Rectangle<int>(7, 3, 60, 50)) << "no item was restacked";
    // The valid index proves that the slot does work: b returns to its place behind the 50 pixels
    // of a.
    resizeEnd(1);
    EXPECT_EQ(b.getBounds(), juce::Rectangle<int>(50, 0, 60, 50));
}

TEST(LayoutTest, TheDeletedMainComponentIsNeverTouchedAgain)
{
    ActionsView view;
    // other is a sibling of the panel, so it survives the deletion and can still be passed to the
    // layout afterwards.
    const ViewBuildResult built =
        view.Build(Panel(R"(w="100" h="50")", "") + Item("other", 10, 10),
                   R"(<layout title="l" component="panel" horizontal="1" fixed-width="1"/>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto& layout = view.Find<Layout>("l");
    ASSERT_EQ(layout.GetMainComponent(), &view.Find<SmartComponent>("panel"));
    view.mRoot.DeleteChild(&view.Find<SmartComponent>("panel"));
    EXPECT_EQ(layout.GetMainComponent(), nullptr);
    // From here on the main component is null. The slot, the direct update and the resize callback
    // each have to cope with that, and using the old pointer could crash the test.
    GetSlotOf<void()>(layout, "resizelayout")();
    layout.UpdateLayout(true);
    layout.onSmartComponentResized(&view.Find<SmartComponent>("other"));
    EXPECT_TRUE(layout.GetItems().empty());
}

TEST(LayoutTest, TheDeletionOfAnItemDetachesTheLayout)
{
    ActionsView view;
    const ViewBuildResult built = BuildPair(view, "");
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto& panel = view.Find<SmartComponent>("panel");
    panel.DeleteChild(&view.Find<SmartComponent>("a"));
    auto& layout = view.Find<Layout>("l");
    // Losing one item gives up the whole layout: b and the panel still exist, but the layout lets
    // go of both.
    EXPECT_EQ(layout.GetMainComponent(), nullptr);
    EXPECT_TRUE(layout.GetItems().empty());
    // A layout still attached would pull the width back to that of its items.
    panel.setSize(500, 50);
    EXPECT_EQ(panel.getWidth(), 500) << "the layout no longer refits the main component";
}

} // namespace

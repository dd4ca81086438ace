/*
 * Tests an action that moves named components to stored layouts inside a parent. Most tests build
 * a small view from XML, pick a layout and compare the resulting bounds. A place is worked out in
 * pixels at build time, kept as a fraction of the parent and turned back into pixels when the
 * layout is applied, so the order build, resize, apply matters. The plain action is driven through
 * its UseLayout slot; with a param attribute it follows that parameter and has no such slot.
 */
#include "tests/jucecorvelllib/actions/ActionsTestSupport.h"
#include "tests/jucecorvelllib/actions/BuildErrorCases.h"
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"

#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "jucecorvelllib/src/actions/Positionner.h"
#include "jucecorvelllib/src/actions/PositionnerControlled.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

using namespace KeystrandTest;

// The default knob has the bounds 100 20 20 10, which several tests rely on: a knob still there
// shows that nothing was placed.
std::string Panel(int width, const std::string& inner = R"(<smartcomponent title="knob" x="100" y="20" w="20" h="10"/>)")
{
    return R"(<smartcomponent title="panel" x="0" y="0" w=")" + std::to_string(width) + R"(" h="200">)" + inner
           + "</smartcomponent>";
}

// The index counts the items of the layouts list. The slot must hold exactly a
// std::function<void(int)>, or any_cast throws. A failed ASSERT_TRUE leaves just this helper, so
// the calling test goes on.
void UseLayout(Positionner& positionner, int index)
{
    RegistryEntry entry;
    ASSERT_TRUE(positionner.GetSlot("UseLayout", entry));
    boost::any_cast<std::function<void(int)>>(entry.value)(index);
}

// isVisible reads the component's own flag, so a hidden parent would not show up as "hidden" here.
std::string Bounds(const juce::Component& component)
{
    return component.getBounds().toString().toStdString() + (component.isVisible() ? "" : " hidden");
}

TEST(PositionnerTest, PlacesByFractionsOfTheParentTruncatingTheProduct)
{
    struct Case
    {
        int mBuildWidth;
        const char* mX;
        int mAppliedWidth;
        int mExpectedX;
    };
    // The expected x is the built x over the build width, times the applied width, cut to an int:
    // 100 / 400 * 800 = 200. The last row checks that a third, which binary floating point cannot
    // hold exactly, still comes back as 100 and not 99.
    const Case cases[] = {
        { 400, "100", 400, 100 },
        { 400, "100", 800, 200 },
        { 300, "PW - 50", 300, 250 },
        { 300, "100", 299, 99 },  // 99.67 is cut, not rounded
        { 300, "100", 300, 100 },
    };
    for (const Case& test : cases)
    {
        ActionsView view;
        const ViewBuildResult built = view.Build(Panel(test.mBuildWidth),
            std::string(R"(<positionner title="places" parent="panel">
                <layout name="a"><component name="knob" x=")") + test.mX + R"(" y="PH / 2"/></layout>
                <layouts><item name="a"/></layouts></positionner>)");
        ASSERT_FALSE(built.Failed()) << built.mError;
        auto& knob = view.Find<SmartComponent>("knob");
        EXPECT_EQ(knob.getX(), 100) << "a plain positioner places nothing at load";
        // The panel's own proportional re-placing of its children is not what is tested here.
        knob.SetChildResizeMode(ChildResizeMode::None);
        // The height stays 200, so PH / 2 gives y = 100 in each case and x alone shows the
        // scaling.
        view.Find<SmartComponent>("panel").setSize(test.mAppliedWidth, 200);
        EXPECT_EQ(knob.getX(), 100) << "nor on a resize of its parent";
        UseLayout(view.Find<Positionner>("places"), 0);
        EXPECT_EQ(knob.getX(), test.mExpectedX) << test.mX << " applied at " << test.mAppliedWidth;
        EXPECT_EQ(knob.getY(), 100);
        EXPECT_EQ(knob.getWidth(), 20);
    }
}

TEST(PositionnerTest, TheListSelectsLayoutsAndHideIsUndoneByALayoutWithoutIt)
{
    ActionsView view;
    // The list names left twice and unused not at all, so index 2 must give 0, 0. Counting the
    // layout elements instead of the items would give 300, 0.
    const ViewBuildResult built = view.Build(Panel(400), R"(<positionner title="places" parent="panel">
            <layout name="left"><component name="knob" x="0" y="0"/></layout>
            <layout name="gone"><component name="knob" x="200" y="100" hide="1"/></layout>
            <layout name="unused"><component name="knob" x="300" y="0"/></layout>
            <layouts><item name="left"/><item name="gone"/><item name="left"/></layouts></positionner>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto& positionner = view.Find<Positionner>("places");
    auto& knob = view.Find<SmartComponent>("knob");
    // Going from 1 to 0 shows the knob again though left has no hide attribute, so applying a
    // layout sets visibility both ways. Indexes -1 and 3 lie outside the three items and leave the
    // knob as the step before put it.
    const std::vector<std::pair<int, std::string>> steps {
        { 1, "200 100 20 10 hidden" }, { 0, "0 0 20 10" },     { 1, "200 100 20 10 hidden" },
        { 2, "0 0 20 10" },            { -1, "0 0 20 10" },    { 3, "0 0 20 10" },
    };
    for (const auto& [index, expected] : steps)
    {
        UseLayout(positionner, index);
        EXPECT_EQ(Bounds(knob), expected) << "UseLayout " << index;
    }
}

TEST(PositionnerTest, ALayoutListWithoutItemsNeverMovesAnything)
{
    ActionsView view;
    ASSERT_FALSE(view.Build(Panel(400), R"(<positionner title="places" parent="panel">
            <layout name="a"><component name="knob" x="0" y="0"/></layout><layouts/></positionner>)")
                     .Failed());
    // Layout a exists but is not listed, so index 0 is already past the end.
    UseLayout(view.Find<Positionner>("places"), 0);
    EXPECT_EQ(Bounds(view.Find<SmartComponent>("knob")), "100 20 20 10");
}

TEST(PositionnerTest, CreationErrorsKeepTheirTexts)
{
    const BuildErrorCase cases[] = {
        { R"(<positionner title="p" parent="nothing"><layouts/></positionner>)", "p: Component nothing not found." },
        { R"(<positionner title="p"><layouts/></positionner>)", "Attribute (parent) required not defined" },
        { R"(<positionner title="p" parent="panel"><layout name="a"/><layout name="a"/><layouts/></positionner>)",
          "[Positionner] p - layout a already found" },
        // The name is checked before the second layout's components are read.
        { R"(<positionner title="p" parent="panel"><layout name="a"/><layout name="a"><component name="dial" x="0"
             y="0"/></layout><layouts/></positionner>)", "[Positionner] p - layout a already found" },
        { R"(<positionner title="p" parent="panel"><layout name="a"><component name="knob" x="0" y="0"/>
             <component name="knob" x="1" y="1"/></layout><layouts/></positionner>)",
          "[Positionner] p - layout a - component knob already found" },
        { R"(<positionner title="p" parent="panel"><layout name="a"><component name="dial" x="0" y="0"/></layout>
             <layouts/></positionner>)", "Component dial not found for Positionner p" },
        { R"(<positionner title="p" parent="panel"><layout name="a"><component name="knob" y="0"/></layout>
             <layouts/></positionner>)", "Attribute (x) required not defined" },
        { R"(<positionner title="p" parent="panel"><layout name="a"><component name="knob" x="0"/></layout>
             <layouts/></positionner>)", "Attribute (y) required not defined" },
        { R"(<positionner title="p" parent="panel"><layout name="a"/></positionner>)",
          "Node (layouts) required not defined " },
        { R"(<positionner title="p" parent="panel"><layout name="a"/><layouts><item name="b"/></layouts></positionner>)",
          "[Positionner] p - layout b not found" },
        { R"(<positionner title="p" parent="panel" param="1"><layout name="a"/><layouts><item name="a"/></layouts>
             </positionner>)", "[Positionner] p : associated parameter should be discrete" },
        { R"(<positionner title="p" parent="panel" param="2"><layout name="a"/>
             <layouts><item name="a"/><item name="a"/></layouts></positionner>)",
          "[Positionner] p : expected 3 layouts children" },
    };
    // The two param cases need these settings. Parameter 1 gets a name but no items, so it does
    // not count as discrete; parameter 2 gets three items while its action lists two layouts,
    // hence "expected 3".
    ExpectBuildErrors(Panel(400), cases, "p", [](ActionsView& view) {
        view.mModel.mParameters[1].mName = "Level";
        view.mModel.mParameters[2].mItems = { "x", "y", "z" };
    });
}

TEST(PositionnerTest, TheParameterDrivenOneFollowsItsParameterAndTheParentsSize)
{
    ActionsView view;
    // Two items match the two listed layouts. The value is set before Build because the first
    // layout is applied during loading: 1.0 picks the second item, right.
    view.mModel.mParameters[2].mItems = { "left", "right" };
    view.mModel.mParameters[2].mValue = 1.0f;
    const ViewBuildResult built = view.Build(Panel(400), R"(<positionner title="places" parent="panel" param="2">
            <layout name="left"><component name="knob" x="0" y="0"/></layout>
            <layout name="right"><component name="knob" x="200" y="0"/></layout>
            <layouts><item name="left"/><item name="right"/></layouts></positionner>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto& positionner = view.Find<PositionnerControlled>("places");
    auto& knob = view.Find<SmartComponent>("knob");
    RegistryEntry entry;
    EXPECT_FALSE(positionner.GetSlot("UseLayout", entry));
    EXPECT_EQ(knob.getX(), 200) << "applied once the GUI is loaded";
    view.Find<SmartComponent>("panel").setSize(300, 200);
    EXPECT_EQ(knob.getX(), 150) << "re-applied on the parent's resize";
    view.mModel.HostChange(2, 0.0f);
    EXPECT_EQ(knob.getX(), 0);
    // 0.6 is neither item's exact value and still picks the second. Right is 200 of 400, a half,
    // so x is 150 in the panel that is now 300 wide.
    view.mModel.HostChange(2, 0.6f);
    EXPECT_EQ(knob.getX(), 150);
}

TEST(PositionnerTest, ItemsWithoutAParentToMeasureAreSkipped)
{
    ActionsView view;
    const ViewBuildResult built = view.Build(Panel(400, R"(<smartcomponent title="knob" x="100" y="20" w="20" h="10"/>
            <smartcomponent title="flat" x="0" y="0" w="10" h="50"><smartcomponent title="dot" x="1" y="1" w="2" h="2"/>
            </smartcomponent>)"), "");
    ASSERT_FALSE(built.Failed()) << built.mError;
    // With a width of 0 there is nothing to divide dot's x by, so no fraction can be worked out
    // for it.
    view.Find<SmartComponent>("flat").setSize(0, 50);
    auto& loose = view.Find<SmartComponent>("knob");
    SmartComponent orphan("orphan");
    ASSERT_TRUE(view.mBuilder.GetShared().RegisterComponent("orphan", &orphan));

    const auto document = ParseXml(R"(<positionner title="places" parent="panel">
            <layout name="a"><component name="dot" x="10" y="10"/><component name="orphan" x="1" y="1"/>
            <component name="knob" x="200" y="100"/></layout><layouts><item name="a"/></layouts></positionner>)");
    // Creating the action directly, after the tree was changed, lets the test read the stored
    // items. The two places that cannot be measured are dropped without an error, which leaves
    // knob as item 0.
    const std::unique_ptr<Positionner> positionner =
        Positionner::Create(*document->mRoot, "places", view.mBuilder.GetShared());
    ASSERT_EQ(positionner->GetLayouts().size(), 1u);
    ASSERT_EQ(positionner->GetLayouts()[0].mItems.size(), 1u) << "items in an empty parent or none are left out";
    EXPECT_EQ(positionner->GetLayouts()[0].mItems[0].mComponentName, "knob");

    auto& panel = view.Find<SmartComponent>("panel");
    // JUCE's removeChildComponent detaches the knob without deleting it, so loose stays valid. The
    // layout keeps its item, and the same slot places the knob again once it is back in the panel.
    panel.removeChildComponent(&loose);
    UseLayout(*positionner, 0);
    EXPECT_EQ(Bounds(loose), "100 20 20 10") << "a component out of the tree is not placed";
    panel.addAndMakeVisible(loose);
    UseLayout(*positionner, 0);
    EXPECT_EQ(Bounds(loose), "200 100 20 10");
    // Locals are destroyed in reverse order, so orphan goes before view. Without this the registry
    // would be left with a dangling pointer.
    view.mBuilder.GetShared().mComponents.erase("orphan");
}

TEST(PositionnerTest, PlacesFromExpressionsThatAreNoNumberOrFarTooLargeStayInTheLayoutRange)
{
    constexpr int kMax = Corvell::JuceCorvellLib::Utils::kMaxLayoutPixels;
    struct Case
    {
        const char* mX;
        const char* mY;
        juce::Point<int> mExpected;
    };
    // The product is 1e30, far beyond an int, so it has to be limited before it becomes pixels;
    // 0/0 has no numeric value and ends up as 0. Together the rows reach both ends of the range.
    const Case cases[] = {
        { "0/0", "1000000 * 1000000 * 1000000 * 1000000 * 1000000", { 0, kMax } },
        { "-1000000 * 1000000 * 1000000 * 1000000 * 1000000", "0/0", { -kMax, 0 } },
    };
    for (const Case& test : cases)
    {
        ActionsView view;
        const ViewBuildResult built = view.Build(Panel(400),
            std::string(R"(<positionner title="places" parent="panel"><layout name="a"><component name="knob" x=")")
                + test.mX + R"(" y=")" + test.mY + R"("/></layout><layouts><item name="a"/></layouts></positionner>)");
        ASSERT_FALSE(built.Failed()) << built.mError;
        UseLayout(view.Find<Positionner>("places"), 0);
        EXPECT_EQ(view.Find<SmartComponent>("knob").getPosition(), test.mExpected) << test.mX << ", " << test.mY;
    }
}

TEST(PositionnerTest, AComponentDeletedBeforeTheLayoutIsLeftOut)
{
    ActionsView view;
    // Knob stands before dial in the layout, so the deleted item must be passed over without
    // ending the work on those after it.
    ASSERT_FALSE(view.Build(Panel(400, R"(<smartcomponent title="knob" x="100" y="20" w="20" h="10"/>
            <smartcomponent title="dial" x="0" y="0" w="20" h="10"/>)"), R"(<positionner title="places" parent="panel">
            <layout name="a"><component name="knob" x="200" y="100"/><component name="dial" x="40" y="50"/></layout>
            <layouts><item name="a"/></layouts></positionner>)").Failed());
    auto& panel = view.Find<SmartComponent>("panel");
    panel.DeleteChild(&view.Find<SmartComponent>("knob"));
    UseLayout(view.Find<Positionner>("places"), 0);
    EXPECT_EQ(Bounds(view.Find<SmartComponent>("dial")), "40 50 20 10");
}

TEST(PositionnerTest, AParentDestroyedFirstIsForgotten)
{
    ActionsView view;
    ASSERT_FALSE(view.Build(Panel(400), R"(<positionner title="places" parent="panel">
            <layouts/></positionner>)").Failed());
    auto& positionner = view.Find<Positionner>("places");
    // Checked while the panel lives, so that the null below is known to come from its deletion and
    // not from a parent that was never set.
    EXPECT_EQ(positionner.GetParent(), &view.Find<SmartComponent>("panel"));
    view.mRoot.DeleteChild(&view.Find<SmartComponent>("panel"));
    EXPECT_EQ(positionner.GetParent(), nullptr);
}

} // namespace

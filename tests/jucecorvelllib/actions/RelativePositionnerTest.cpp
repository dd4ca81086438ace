/*
 * Builds small views from XML and checks where a relative positioner puts the component called
 * placed. Components supplies the layout, the build runs the first placement, and Bounds turns the
 * outcome into one comparable string. Later steps move, hide or delete the other components and
 * expect the placed one to follow without being asked; Reposition is used where a placement is
 * requested by hand. Each test builds its own view, so coordinates carry over from step to step
 * inside a test but not between tests.
 */
#include "tests/jucecorvelllib/actions/ActionsTestSupport.h"
#include "tests/jucecorvelllib/actions/BuildErrorCases.h"

#include "jucecorvelllib/src/actions/RelativePositionner.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

using namespace KeystrandTest;

// The reference spans x 100 to 150 and y 200 to 240, and the expected bounds below are worked out
// from these edges. The placed component starts at 5, 5, so a coordinate still at 5 shows that the
// axis was left alone.
std::string Components(int placedWidth, int placedHeight)
{
    return R"(<smartcomponent title="ref" x="100" y="200" w="50" h="40"/>
              <smartcomponent title="gate" x="0" y="0" w="5" h="5"/>
              <smartcomponent title="other" x="300" y="10" w="20" h="20"/>
              <smartcomponent title="placed" x="5" y="5" w=")"
           + std::to_string(placedWidth) + R"(" h=")" + std::to_string(placedHeight) + R"("/>)";
}

// Gives "x y w h", with " hidden" appended when the component's own visible flag is off, so one
// comparison covers both place and visibility.
std::string Bounds(const juce::Component& component)
{
    return component.getBounds().toString().toStdString() + (component.isVisible() ? "" : " hidden");
}

void Reposition(RelativePositionner& positionner)
{
    RegistryEntry entry;
    // The assertion leaves only this helper when the slot is missing; the calling test runs on
    // with the failure recorded. The cast below needs the exact function type and throws
    // otherwise.
    ASSERT_TRUE(positionner.GetSlot("reposition", entry));
    boost::any_cast<std::function<void()>>(entry.value)();
}

TEST(RelativePositionnerTest, PlacesBesideTheReferenceOnceTheGuiIsLoaded)
{
    struct Case
    {
        const char* mAttributes;
        int mWidth, mHeight;
        const char* mBounds;
    };
    // The offset is a fraction of the placed component's own size along the direction: right with
    // offset 1 gives 150 + 30 = 180. Halves round upwards, so 10.5 becomes 11 and -2.5 becomes -2.
    // With adapt_size the other axis takes both position and size from the reference, as in x 100
    // and width 50 for bottom.
    const Case cases[] = {
        { R"(direction="bottom")", 30, 20, "5 240 30 20" },
        { R"(direction="bottom" adapt_size="1")", 30, 20, "100 240 50 20" },
        { R"(direction="top" offset="0.5")", 30, 21, "5 190 30 21" },    // 200 - 21 + R(10.5) = 11
        { R"(direction="top" offset="-1")", 30, 20, "5 160 30 20" },
        { R"(direction="top" offset="many")", 30, 20, "5 180 30 20" },   // not a number reads as 0
        { R"(direction="left" offset="-0.25")", 10, 20, "88 5 10 20" },  // R(-2.5) = -2
        { R"(direction="left" adapt_size="true")", 10, 20, "90 200 10 40" },
        { R"(direction="right" offset="1")", 30, 20, "180 5 30 20" },
        { R"(offset="0.25")", 30, 20, "5 185 30 20" },                   // "top" by default
    };
    for (const Case& test : cases)
    {
        ActionsView view;
        const ViewBuildResult built = view.Build(Components(test.mWidth, test.mHeight),
            std::string(R"(<relative-positionner title="glue" comp="placed" reference_comp="ref" )") + test.mAttributes
                + "/>");
        ASSERT_FALSE(built.Failed()) << built.mError;
        // No slot is called before this check, so the placement must have happened during the
        // build.
        EXPECT_EQ(Bounds(view.Find<SmartComponent>("placed")), test.mBounds) << test.mAttributes;
    }
}

// Conditions are tried in their written order, and one without if_comp applies whatever the gate
// does, which makes it the fallback here.
TEST(RelativePositionnerTest, TheFirstConditionWhoseComponentIsVisibleApplies)
{
    ActionsView view;
    const ViewBuildResult built = view.Build(Components(30, 20), R"(<relative-positionner title="glue" comp="placed">
            <condition if_comp="gate" reference_comp="other" direction="bottom"/>
            <condition reference_comp="ref" direction="right"/></relative-positionner>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto& placed = view.Find<SmartComponent>("placed");
    auto& gate = view.Find<SmartComponent>("gate");
    EXPECT_EQ(Bounds(placed), "5 30 30 20");
    // Below other is y = 10 + 20 = 30. The fallback then sets only x, to 100 + 50 = 150, and y
    // keeps the 30 left by the first condition.
    gate.setVisible(false);
    EXPECT_EQ(Bounds(placed), "150 30 30 20") << "hiding the condition's component is a notification";
    gate.setVisible(true);
    // The new bottom edge is 50 + 20 = 70, while x stays at the 150 the fallback gave it.
    view.Find<SmartComponent>("other").setTopLeftPosition(300, 50);
    EXPECT_EQ(Bounds(placed), "150 70 30 20") << "the first condition applies again";
}

// The second condition has a visible reference and would give y 30. Its result must not appear,
// because a condition that applies ends the search even when its reference is hidden.
TEST(RelativePositionnerTest, AHiddenReferenceHidesThePlacedComponentAndStopsTheWalk)
{
    ActionsView view;
    const ViewBuildResult built = view.Build(Components(30, 20), R"(<relative-positionner title="glue" comp="placed">
            <condition reference_comp="ref" direction="bottom"/>
            <condition reference_comp="other" direction="bottom"/></relative-positionner>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto& placed = view.Find<SmartComponent>("placed");
    // Moving the placed component by hand gives it an x of its own, which the later placements
    // along y must preserve.
    placed.setTopLeftPosition(7, 7);
    view.Find<SmartComponent>("ref").setVisible(false);
    EXPECT_EQ(Bounds(placed), "7 7 30 20 hidden");
    view.Find<SmartComponent>("ref").setVisible(true);
    EXPECT_EQ(Bounds(placed), "7 240 30 20");
    view.Find<SmartComponent>("ref").setTopLeftPosition(100, 100);
    EXPECT_EQ(Bounds(placed), "7 140 30 20") << "a move of the reference is followed";
}

// A condition that applies but names no reference still ends the search, so the placement below
// ref waits until the gate is hidden.
TEST(RelativePositionnerTest, AConditionWithoutAReferenceHoldsTheComponentStill)
{
    ActionsView view;
    const ViewBuildResult built = view.Build(Components(30, 20), R"(<relative-positionner title="glue" comp="placed">
            <condition if_comp="gate"/><condition reference_comp="ref" direction="bottom"/></relative-positionner>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto& placed = view.Find<SmartComponent>("placed");
    EXPECT_EQ(Bounds(placed), "5 5 30 20");
    view.Find<SmartComponent>("gate").setVisible(false);
    EXPECT_EQ(Bounds(placed), "5 240 30 20");

    ActionsView alone;
    // Without attributes or condition children the positioner still holds one condition, with a
    // null reference, and repositioning through it must change nothing.
    ASSERT_FALSE(alone.Build(Components(30, 20), R"(<relative-positionner title="glue" comp="placed"/>)").Failed());
    auto& empty = alone.Find<RelativePositionner>("glue");
    ASSERT_EQ(empty.GetConditions().size(), 1u);
    EXPECT_EQ(empty.GetConditions()[0].mReference, nullptr);
    Reposition(empty);
    EXPECT_EQ(Bounds(alone.Find<SmartComponent>("placed")), "5 5 30 20");
}

TEST(RelativePositionnerTest, ADestroyedListenedComponentMakesItInert)
{
    ActionsView view;
    const ViewBuildResult built = view.Build(Components(30, 20), R"(<relative-positionner title="glue" comp="placed">
            <condition if_comp="gate" reference_comp="ref" direction="bottom"/></relative-positionner>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto& positionner = view.Find<RelativePositionner>("glue");
    auto& placed = view.Find<SmartComponent>("placed");
    EXPECT_EQ(Bounds(placed), "5 240 30 20");
    // The gate is only the condition's component, neither placed nor reference, yet losing it
    // stops the whole positioner: neither a move of ref nor a direct call places anything
    // afterwards.
    view.mRoot.DeleteChild(&view.Find<SmartComponent>("gate"));
    EXPECT_TRUE(positionner.IsInert());
    view.Find<SmartComponent>("ref").setTopLeftPosition(0, 0);
    Reposition(positionner);
    EXPECT_EQ(Bounds(placed), "5 240 30 20");
}

TEST(RelativePositionnerTest, CreationErrorsKeepTheirTexts)
{
    // Direction names are case sensitive, so Top is unknown. A reference becomes mandatory once
    // direction or adapt_visibility is given, whereas a condition with if_comp alone is accepted.
    const BuildErrorCase cases[] = {
        { R"(<relative-positionner title="g"/>)", "Attribute (comp) required not defined" },
        { R"(<relative-positionner title="g" comp="nobody"/>)", "Component nobody not found for Positionner g" },
        { R"(<relative-positionner title="g" comp="placed" reference_comp="nobody"/>)",
          "Component nobody not found for Positionner g" },
        { R"(<relative-positionner title="g" comp="placed"><condition if_comp="nobody"/></relative-positionner>)",
          "Component nobody not found for Positionner g" },
        { R"(<relative-positionner title="g" comp="placed" reference_comp="ref" direction="Top"/>)",
          "Direction Top unknown for Positionner g" },
        { R"(<relative-positionner title="g" comp="placed" direction="top"/>)",
          "reference_comp is mandatory for repositionner g" },
        { R"(<relative-positionner title="g" comp="placed"><condition if_comp="gate" adapt_visibility="0"/>
             </relative-positionner>)", "reference_comp is mandatory for repositionner g" },
        { R"(<relative-positionner title="g" comp="placed" reference_comp="ref" adapt_size="maybe"/>)",
          "adapt_size" },
    };
    ExpectBuildErrors(Components(30, 20), cases, "g");
}

} // namespace

// Placements that would place again without end: a component glued to itself, and two
// positioners gluing two components to each other.
#include "tests/jucecorvelllib/actions/ActionsTestSupport.h"
#include "tests/jucecorvelllib/actions/BuildErrorCases.h"

#include "jucecorvelllib/src/actions/RelativePositionner.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

using namespace KeystrandTest;

const char* const kComponents = R"(<smartcomponent title="a" x="0" y="0" w="10" h="10"/>
                                   <smartcomponent title="b" x="50" y="50" w="10" h="10"/>)";

void Reposition(RelativePositionner& positionner)
{
    RegistryEntry entry;
    ASSERT_TRUE(positionner.GetSlot("reposition", entry));
    boost::any_cast<std::function<void()>>(entry.value)();
}

TEST(RelativePositionnerLoop, AComponentCannotBeItsOwnReference)
{
    const BuildErrorCase cases[] = {
        { R"(<relative-positionner title="g" comp="a" reference_comp="a" direction="bottom"/>)",
          "Component a cannot be its own reference for Positionner g" },
        { R"(<relative-positionner title="g" comp="a"><condition reference_comp="b"/>
             <condition if_comp="b" reference_comp="a" direction="left"/></relative-positionner>)",
          "Component a cannot be its own reference for Positionner g" },
    };
    ExpectBuildErrors(kComponents, cases, "g");

    // As a condition's component only, it is accepted.
    ActionsView view;
    const ViewBuildResult built = view.Build(kComponents,
        R"(<relative-positionner title="g" comp="a" if_comp="a" reference_comp="b" direction="bottom"/>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    EXPECT_EQ(view.Find<SmartComponent>("a").getBounds(), juce::Rectangle<int>(0, 60, 10, 10));
}

TEST(RelativePositionnerLoop, APlacementThatComesBackIsDropped)
{
    // Made without the factory, which refuses it: each placement moves the reference.
    ActionsView view;
    ASSERT_FALSE(view.Build(kComponents, "").Failed());
    auto& a = view.Find<SmartComponent>("a");
    RelativePositionInfo self;
    self.mReference = &a;
    self.mDirection = kRelativeBottom;
    RelativePositionner glue("self", &a, { self });
    Reposition(glue);
    EXPECT_EQ(a.getBounds(), juce::Rectangle<int>(0, 10, 10, 10));
    Reposition(glue);
    EXPECT_EQ(a.getBounds(), juce::Rectangle<int>(0, 20, 10, 10)) << "a later call places it again";
}

TEST(RelativePositionnerLoop, TwoPositionnersGluedToEachOtherStop)
{
    ActionsView view;
    const ViewBuildResult built = view.Build(kComponents,
        R"(<relative-positionner title="ab" comp="a" reference_comp="b" direction="bottom"/>
           <relative-positionner title="ba" comp="b" reference_comp="a" direction="bottom"/>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto& a = view.Find<SmartComponent>("a");
    auto& b = view.Find<SmartComponent>("b");
    // Whatever starts it, a placement that comes back to the positioner placing is dropped,
    // so the walk ends (each notification of a move gives the pair one more round) with one
    // component glued below the other.
    const std::pair<const char*, std::function<void()>> steps[] = {
        { "a moved by hand", [&] { a.setTopLeftPosition(0, 0); } },
        { "b placed below a", [&] { Reposition(view.Find<RelativePositionner>("ba")); } },
        { "b moved by hand", [&] { b.setTopLeftPosition(50, 0); } },
        { "a placed below b", [&] { Reposition(view.Find<RelativePositionner>("ab")); } },
    };
    for (const auto& [what, start] : steps)
    {
        start();
        EXPECT_TRUE(a.getY() == b.getBottom() || b.getY() == a.getBottom())
            << what << ": a at " << a.getY() << ", b at " << b.getY();
    }
}

} // namespace

/*
 * Builds views whose XML joins signals to slots, then fires the signals and compares the calls
 * that arrive. The widgets of a view write each slot call to the builder's mCalls, so the
 * connections are judged by their effect and not by looking into them. The tests cover single
 * connections, fan-outs by part of a title or by a star, lists of sources and destinations, the
 * sources left out in a slot view, the error texts and the limit on the number of connections. The
 * last test connects directly through SignalConnector to check what happens once the view is gone.
 */
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/SignalConnector.h"

#include <gtest/gtest.h>

namespace
{

using namespace KeystrandTest;

// Three of the titles contain "knob", one of them not at its start, and "slider" does not; the
// fan-out tests rely on this.
const std::string kWidgets = R"(<components>
    <test-widget title="knob1" x="0" y="0" w="1" h="1"/><test-widget title="knob2" x="0" y="0" w="1" h="1"/><test-widget title="myknob" x="0" y="0" w="1" h="1"/><test-widget title="slider" x="0" y="0" w="1" h="1"/>
  </components>)";

std::string WithActions(const std::string& actions)
{
    return "<rootnode>" + kWidgets + "<actions>" + actions + "</actions></rootnode>";
}

class XmlConnectionsTest : public testing::Test
{
protected:
    // Fires Changed with 0.5 and then Clicked on one widget, and returns the calls that this
    // caused. The list is cleared first, so calls from the build or an earlier Emit do not count.
    // Calls caused by Changed come before those caused by Clicked.
    std::vector<std::string> Emit(ViewFixture& view, const std::string& source)
    {
        view.mBuilder->mCalls.clear();
        view.mBuilder->Widget(source).mChanged(0.5);
        view.mBuilder->Widget(source).mClicked();
        return view.mBuilder->mCalls;
    }
};

TEST_F(XmlConnectionsTest, ConnectJoinsOneSignalToOneSlot)
{
    ViewFixture view;
    const auto built = view.Build(WithActions(R"(<connect signal="Changed" src="knob1" slot="SetValue" dest="slider"/>
        <connect signal="Clicked" src="knob1" slot="Ping" dest="knob2"/>)"));
    ASSERT_FALSE(built.Failed()) << built.mError;
    EXPECT_EQ(Emit(view, "knob1"), (std::vector<std::string> { "slider.SetValue(0.5)", "knob2.Ping" }));
    // A connection runs one way: "knob2" is a destination here and its own signals reach nobody.
    EXPECT_TRUE(Emit(view, "knob2").empty());
}

// The text may stand anywhere in the title, so "myknob" matches too, and actions are searched as
// well as components: "knob-action" is called, "other" is not.
TEST_F(XmlConnectionsTest, SubnameFansOutToEveryTitleThatContainsTheText)
{
    ViewFixture view;
    const auto built = view.Build(WithActions(R"(<test-action title="knob-action"/><test-action title="other"/>
        <connect signal="Clicked" src="slider" slot="Ping" dest="knob" subname="true"/>)"));
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto calls = Emit(view, "slider");
    // Sorted because the order in which a fan-out reaches its destinations is not part of what is
    // tested.
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(calls, (std::vector<std::string> { "knob-action.Ping", "knob1.Ping", "knob2.Ping", "myknob.Ping" }));
}

TEST_F(XmlConnectionsTest, AStarDestinationFailsWhenOneComponentLacksTheSlot)
{
    // The root ("View Component") is a plain component without "Ping".
    ViewFixture view;
    const auto built = view.Build(WithActions(R"(<connect signal="Clicked" src="slider" slot="Ping" dest="*"/>)"));
    // rfind with position 0 tests for a prefix, so the name of the refusing component, which ends
    // the message, is left open. The two spaces come from an empty text before "(slider)".
    EXPECT_EQ(WithoutLocation(built.mError).rfind("Cannot connect signal Clicked from component  (slider) to slot Ping for component (", 0), 0u)
        << built.mError;
}

// The action's title contains "knob", yet with arguments in the slot it is passed over without an
// error, while the widgets get the signal's value in place of $1.
TEST_F(XmlConnectionsTest, AFanOutNeverMatchesAnActionSlotWithArguments)
{
    ViewFixture view;
    // The raw string needs the delimiter X because its text contains a closing parenthesis
    // followed by a quote, which would end a plain one.
    const auto built = view.Build(WithActions(R"X(<test-action title="knob-action"/>
        <connect signal="Changed" src="slider" slot="SetValue($1)" dest="knob" subname="true"/>)X"));
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto calls = Emit(view, "slider");
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(calls, (std::vector<std::string> { "knob1.SetValue(0.5)", "knob2.SetValue(0.5)", "myknob.SetValue(0.5)" }));
}

// Two sources and two destinations give four pairs; the pairs knob1-knob1 and knob2-knob2 drop
// out, which leaves one call for each widget.
TEST_F(XmlConnectionsTest, MultiConnectWithoutSelfConnectionJoinsOnlyDistinctPairs)
{
    ViewFixture view;
    const auto built = view.Build(WithActions(R"(<multi_connect signal="Clicked" slot="Ping" self_connection="false">
        <src name="knob1"/><src name="knob2"/><dest name="knob1"/><dest name="knob2"/></multi_connect>)"));
    ASSERT_FALSE(built.Failed()) << built.mError;
    EXPECT_EQ(Emit(view, "knob1"), std::vector<std::string> { "knob2.Ping" });
    EXPECT_EQ(Emit(view, "knob2"), std::vector<std::string> { "knob1.Ping" });
}

TEST_F(XmlConnectionsTest, AnActionCanBeTheSourceOfAConnection)
{
    ViewFixture view;
    const auto built = view.Build(WithActions(R"(<test-action title="a"/>
        <multi_connect signal="Fired" slot="Ping"><src name="a"/><dest name="slider"/></multi_connect>)"));
    ASSERT_FALSE(built.Failed()) << built.mError;
    // Emit fires widgets only, so the action is looked up and its signal fired by hand.
    auto* action = dynamic_cast<TestAction*>(view.mBuilder->FindAction("a"));
    ASSERT_NE(action, nullptr);
    action->mFired();
    EXPECT_EQ(view.mBuilder->mCalls, std::vector<std::string> { "slider.Ping" });
}

// The position of the skipped source in a multi_connect matters. In a slot view "a", listed before
// "Tutorial", keeps its connection to "b", but "b", listed after "Tutorial", loses its connection
// to "c". In the main view "Tutorial" reaches all three.
TEST_F(XmlConnectionsTest, ASlotViewLeavesOutConnectionsFromTheSkippedSources)
{
    const std::string text = "<rootnode><components><test-widget title=\"Tutorial\" x=\"0\" y=\"0\" w=\"1\" h=\"1\"/><test-widget title=\"a\" x=\"0\" y=\"0\" w=\"1\" h=\"1\"/>"
                             "<test-widget title=\"b\" x=\"0\" y=\"0\" w=\"1\" h=\"1\"/><test-widget title=\"c\" x=\"0\" y=\"0\" w=\"1\" h=\"1\"/></components><actions>"
                             R"(<connect signal="Clicked" src="Tutorial" slot="Ping" dest="a"/>
                                <multi_connect signal="Clicked" slot="Ping"><src name="a"/><src name="Tutorial"/><dest name="b"/></multi_connect>
                                <multi_connect signal="Clicked" slot="Ping"><src name="Tutorial"/><src name="b"/><dest name="c"/></multi_connect>)"
                             "</actions></rootnode>";
    // The argument 1 makes this a slot view; the fixture without an argument, used further down,
    // is the main view.
    ViewFixture slot(1);
    ASSERT_FALSE(slot.Build(text).Failed());
    EXPECT_TRUE(Emit(slot, "Tutorial").empty());
    EXPECT_EQ(Emit(slot, "a"), std::vector<std::string> { "b.Ping" });
    EXPECT_TRUE(Emit(slot, "b").empty());

    ViewFixture main;
    const auto mainBuilt = main.Build(text);
    ASSERT_FALSE(mainBuilt.Failed()) << mainBuilt.mError;
    EXPECT_EQ(Emit(main, "Tutorial"), (std::vector<std::string> { "a.Ping", "b.Ping", "c.Ping" }));
}

// One faulty action text and the complete error it must give, apart from the location.
struct ConnectionFailure
{
    const char* mName;
    const char* mActions;
    const char* mError;
};

// Missing attributes are reported before any connecting is tried. With neither signal nor src
// there is nothing to report as half given, so that case goes on and fails at the connection, with
// empty names in its text. Errors from a multi_connect carry its name in front, except for a
// missing signal attribute.
TEST_F(XmlConnectionsTest, EveryRefusedConnectionEndsTheBuildWithItsText)
{
    const std::vector<ConnectionFailure> cases {
        { "no slot", R"(<connect signal="Changed" src="knob1" dest="knob2"/>)", "Attribute (slot) required not defined" },
        { "no dest", R"(<connect signal="Changed" src="knob1" slot="Ping"/>)", "Attribute (dest) required not defined" },
        { "signal without src", R"(<connect signal="Changed" slot="Ping" dest="knob2"/>)",
          "connect: can't have attribute signal without attribute src." },
        { "src without signal", R"(<connect src="knob1" slot="Ping" dest="knob2"/>)",
          "connect: can't have attribute src without attribute signal." },
        { "no source at all", R"(<connect slot="Ping" dest="knob2"/>)",
          "Cannot connect signal  from component  () to slot Ping for component (knob2)" },
        { "unknown src", R"(<connect signal="Changed" src="nobody" slot="Ping" dest="knob2"/>)",
          "'nobody' not found in components and actions." },
        { "unknown signal", R"(<connect signal="Nope" src="knob1" slot="SetValue" dest="knob2"/>)",
          "Cannot connect signal Nope from component  (knob1) to slot SetValue for component (knob2)" },
        { "wrong child", R"(<multi_connect signal="Changed" slot="Ping"><source name="knob1"/></multi_connect>)",
          "[multi_connect] Unknown node source, or missing name attribute" },
        { "child without name", R"(<multi_connect signal="Changed" slot="Ping"><src/></multi_connect>)",
          "[multi_connect] Unknown node src, or missing name attribute" },
        { "no destinations", R"(<multi_connect signal="Changed" slot="Ping"><src name="knob1"/></multi_connect>)",
          "[multi_connect] Missing sources or destinations" },
        { "no multi signal", R"(<multi_connect slot="Ping"><src name="knob1"/><dest name="knob2"/></multi_connect>)",
          "Attribute (signal) required not defined" },
        { "unknown multi src", R"(<multi_connect signal="Changed" slot="Ping"><src name="zz"/><dest name="knob2"/></multi_connect>)",
          "[multi_connect] Connector src (zz) not found on component or listener" },
        { "refused multi", R"(<multi_connect signal="Changed" slot="Nope"><src name="knob1"/><dest name="knob2"/></multi_connect>)",
          "[multi_connect] Cannot connect signal Changed from component  (knob1) to slot Nope for component (knob2)" },
    };
    for (const ConnectionFailure& test : cases)
    {
        // A new view for each case, so that no error or connection carries over to the next one.
        ViewFixture view;
        const auto built = view.Build(WithActions(test.mActions));
        EXPECT_EQ(WithoutLocation(built.mError), test.mError) << test.mName;
    }
}

// The limit counts pairs, even when the same pair is repeated: 600 x 600 = 360000 is more than
// 262144.
TEST_F(XmlConnectionsTest, ConnectionsThatMultiplyPastTheViewsAllowanceEndTheBuild)
{
    // 600 sources times 600 destinations from a few kilobytes: refused before any is made.
    std::string sources;
    std::string destinations;
    for (int i = 0; i < 600; ++i)
    {
        sources += R"(<src name="knob1"/>)";
        destinations += R"(<dest name="knob2"/>)";
    }
    ViewFixture multi;
    const auto built = multi.Build(WithActions(R"(<multi_connect signal="Clicked" slot="Ping">)" + sources
                                               + destinations + "</multi_connect>"));
    EXPECT_EQ(WithoutLocation(built.mError), "Too many signal connections in the view: more than 262144");
    // The count has to be checked before the first connection is made, or a refused build would
    // leave some behind.
    EXPECT_TRUE(Emit(multi, "knob1").empty()) << "nothing was connected";

    // Fan-outs add up: 263 sources, each to 1000 components.
    std::string widgets;
    for (int i = 0; i < 1000; ++i)
        widgets += "<test-widget title=\"fan" + std::to_string(i) + R"(" x="0" y="0" w="1" h="1"/>)";
    std::string fanOuts;
    // Each fan-out alone is far below the limit. After 262 of them the total is 262000, still
    // allowed, and the 263rd brings it to 263000, so the count must run across the whole view.
    for (int i = 0; i < 263; ++i)
        fanOuts += "<connect signal=\"Clicked\" src=\"fan" + std::to_string(i) + R"(" slot="Ping" dest="fan" subname="true"/>)";
    ViewFixture fanned;
    EXPECT_EQ(WithoutLocation(fanned.Build("<rootnode><components>" + widgets + "</components><actions>" + fanOuts
                                           + "</actions></rootnode>")
                                  .mError),
              "Too many signal connections in the view: more than 262144");
}

// The source outlives the view, so its signal must drop the connections to the action and the
// widget that are destroyed with the view.
TEST_F(XmlConnectionsTest, ConnectionsEndWhenTheBuilderAndTreeAreGone)
{
    std::vector<std::string> calls;
    auto source = std::make_unique<TestWidget>("outside", &calls);
    {
        ViewFixture view;
        ASSERT_FALSE(view.Build(WithActions(R"(<test-action title="a"/>)")).Failed());
        // Registers a plain pointer; the test keeps ownership of the widget.
        view.mBuilder->GetShared().RegisterComponent("outside", source.get());
        SignalConnector(source.get(), view.mBuilder->GetShared().GetSlotTarget("a")).Connect("Clicked", "Ping");
        SignalConnector(source.get(), view.mBuilder->GetShared().GetSlotTarget("knob1")).Connect("Clicked", "Ping");
        // Taken out before the view is destroyed, as the widget belongs to the test and not to the
        // view.
        view.mBuilder->GetShared().mComponents.erase("outside");
    }
    // Both destinations are gone by now, and the click must not reach either of them.
    source->mClicked();
    EXPECT_TRUE(calls.empty());
}

} // namespace

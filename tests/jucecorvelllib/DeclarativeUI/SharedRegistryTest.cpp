/*
 * Checks how names written in a UI description turn into objects and parameter ids. One fixture
 * fills an SShared registry with components and actions, then compares the addresses its lookups
 * return or the text of the exceptions they throw. A table-driven group parses an XML snippet,
 * builds its predefined styles into a fresh registry and reads the parameter lists of the knob
 * node. The styles have to be built first, since the node refers to them by title.
 */
#include "tests/jucecorvelllib/DeclarativeUI/GuiTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/PredefinedStyles.h"
#include "jucecorvelllib/src/DeclarativeUI/SignalConnector.h"

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using namespace KeystrandTest;

// Adds nothing to its base; as a second type it lets a typed lookup succeed for one registered
// component and fail for another.
class Popup : public SmartComponent
{
};

// An action that emits and receives, and one that does neither.
class TalkingAction : public ISmartComponentListener, public Signals, public Slots
{
};
class SilentAction : public ISmartComponentListener
{
};

// The name Both is registered as a component and as an action, so that a lookup shows which of the
// two wins.
class SharedRegistryTest : public testing::Test
{
protected:
    void SetUp() override
    {
        mShared.RegisterComponent("Knob", &mKnob);
        mShared.RegisterComponent("Popup", &mPopup);
        mShared.RegisterComponent("Both", &mBoth);
        mShared.RegisterAction("Both", &mTalking);
        mShared.RegisterAction("Talking", &mTalking);
        mShared.RegisterAction("Silent", &mSilent);
    }

    // Members are destroyed in reverse order, so the registry, being first, outlives the objects
    // whose addresses it was given.
    SShared mShared;
    SmartComponent mKnob;
    Popup mPopup;
    SmartComponent mBoth;
    TalkingAction mTalking;
    SilentAction mSilent;
};

TEST_F(SharedRegistryTest, SignalSourcesAndSlotTargetsPreferComponents)
{
    EXPECT_EQ(mShared.GetSignalSource("Both"), static_cast<Signals*>(&mBoth));
    EXPECT_EQ(mShared.GetSlotTarget("Both"), static_cast<Slots*>(&mBoth));
    EXPECT_EQ(mShared.GetSignalSource("Talking"), static_cast<Signals*>(&mTalking));
    EXPECT_EQ(mShared.GetSlotTarget("Talking"), static_cast<Slots*>(&mTalking));
    // A name that is found but whose object can't do what is asked gets another message than a
    // name found nowhere, like Nobody below.
    EXPECT_EQ(ThrownText([&] { mShared.GetSignalSource("Silent"); }), "Action 'Silent' can't send signals.");
    EXPECT_EQ(ThrownText([&] { mShared.GetSlotTarget("Silent"); }), "Action 'Silent' can't receive signals.");
    EXPECT_EQ(ThrownText([&] { mShared.GetSlotTarget("Nobody"); }), "'Nobody' not found in components and actions.");
    // A taken name is refused and its first owner stays: Knob still leads to mKnob, not to mBoth.
    EXPECT_FALSE(mShared.RegisterComponent("Knob", &mBoth));
    EXPECT_EQ(mShared.FindComponent("Knob"), &mKnob);
}

TEST_F(SharedRegistryTest, MandatoryLookupsNameTheirContext)
{
    struct Case
    {
        std::string context;
        std::string detail;
        std::string message;
    };
    // Context goes in brackets before the message and detail follows after a blank; an empty one
    // leaves no brackets and no stray blank.
    const Case cases[] = {
        { "", "", "Mandatory component Absent not found." },
        { "Browser", "", "[Browser] Mandatory component Absent not found." },
        { "Browser", "needed for search", "[Browser] Mandatory component Absent not found. needed for search" },
        { "", "x", "Mandatory component Absent not found. x" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ThrownText([&] { mShared.GetRequiredComponent("Absent", c.context, c.detail); }), c.message);
    EXPECT_EQ(&mShared.GetRequiredComponentAs<Popup>("Popup", "", ""), &mPopup);
    // Knob exists but is a plain SmartComponent, so the message speaks of its type rather than of
    // a missing component.
    EXPECT_EQ(ThrownText([&] { mShared.GetRequiredComponentAs<Popup>("Knob", "Dialog", ""); }),
              "[Dialog] Mandatory component Knob has wrong type.");
    // A name registered with a null pointer reads as absent: the required lookup throws instead of
    // handing out a null.
    mShared.RegisterComponent("Null", nullptr);
    EXPECT_EQ(ThrownText([&] { mShared.GetRequiredComponent("Null", "", ""); }), "Mandatory component Null not found.");
}

TEST_F(SharedRegistryTest, ComponentFromAttribute)
{
    // Attribute values pass through the text constants before the lookup: target holds WHICH,
    // which becomes Knob, which leads to mKnob.
    mShared.mTextConstants["WHICH"] = "Knob";
    auto document = ParseXml(R"(<r target="WHICH" other="Absent"/>)");
    EXPECT_EQ(mShared.GetComponentFromAttribute(document->mRoot, "target", "r", true), &mKnob);
    EXPECT_EQ(mShared.GetComponentFromAttribute(document->mRoot, "missing", "r", false), nullptr);
    EXPECT_EQ(ThrownText([&] { mShared.GetComponentFromAttribute(document->mRoot, "missing", "r", true); }),
              "Attribute (missing) required not defined");
    // The last argument excuses a missing attribute, not a wrong one: even with false, an
    // attribute naming an unknown component throws.
    EXPECT_EQ(ThrownText([&] { mShared.GetComponentFromAttribute(document->mRoot, "other", "r", false); }),
              "Widget (Absent) not found on node r");
}

TEST_F(SharedRegistryTest, ExpandedAttributesComeFromTheNodeOrItsStyle)
{
    mShared.mTextConstants["LIST"] = "a;b,,c";
    auto document = ParseXml(R"(<r><style words="x y"/><n words="LIST;"/><m/></r>)");
    const XmlNode* style = document->mRoot->first_node("style");
    // The constant's value is split by the same separators as the attribute, and empty pieces are
    // dropped: "LIST;" yields a, b and c, with nothing for the double comma or the closing
    // semicolon.
    EXPECT_EQ(mShared.GetExpandedAttribute("words", document->mRoot->first_node("n"), style, ";,"),
              (std::vector<std::string> { "a", "b", "c" }));
    // Node m has no words of its own, so the style's value is split instead. When neither has the
    // attribute, the result is an empty list, not an exception.
    EXPECT_EQ(mShared.GetExpandedAttribute("words", document->mRoot->first_node("m"), style, " "),
              (std::vector<std::string> { "x", "y" }));
    EXPECT_TRUE(mShared.GetExpandedAttribute("none", document->mRoot->first_node("m"), style, " ").empty());
}

TEST_F(SharedRegistryTest, ConnectionsByTitleEndWithTheDestination)
{
    auto source = std::make_unique<SmartComponent>();
    boost::signals2::signal<void(int)> changed;
    source->RegisterSignal<void(int)>("Changed", &changed);
    int received = 0;
    auto target = std::make_unique<SmartComponent>();
    target->RegisterSlot<void(int)>("Set", std::function<void(int)>([&](int v) { received = v; }));
    mShared.RegisterComponent("Source", source.get());
    mShared.RegisterComponent("Target", target.get());
    // The connector is a temporary that is gone before the first emission, so the connection must
    // not depend on its lifetime.
    ASSERT_TRUE(SignalConnector(mShared.GetSignalSource("Source"), mShared.GetSlotTarget("Target")).Connect("Changed", "Set($1)"));
    changed(3);
    EXPECT_EQ(received, 3);
    // Destroying the slot's owner has to end the connection by itself: the signal lives on, and
    // emitting 4 leaves received at 3.
    target.reset();
    changed(4);
    EXPECT_EQ(received, 3);
}

// With an empty error the ids and names are compared; otherwise the exception text is checked and
// both lists are ignored.
struct ParamsCase
{
    const char* what;
    std::string xml;
    std::vector<std::int32_t> ids;
    std::vector<std::string> names;
    std::string error;
};

class ParamListsTest : public testing::TestWithParam<ParamsCase>
{
};

TEST_P(ParamListsTest, StyleFirstThenNode)
{
    const ParamsCase& c = GetParam();
    SShared shared;
    shared.mParameterResolver = [](const std::string&, const std::string& name, bool) {
        return name.rfind("P", 0) == 0 ? std::stoi(name.substr(1)) + 100 : -1;
    };
    auto document = ParseXml(c.xml);
    if (const XmlNode* styles = document->mRoot->first_node("predefined-styles"))
        BuildPredefinedStylesNode(*styles, shared);
    std::vector<std::int32_t> ids;
    std::vector<std::string> names;
    const XmlNode* node = document->mRoot->first_node("knob");
    if (!c.error.empty())
    {
        EXPECT_EQ(ThrownText([&] { ReadParamAttributesFromStyle(*node, "Knob", shared, ids, names); }), c.error) << c.what;
        return;
    }
    ReadParamAttributesFromStyle(*node, "Knob", shared, ids, names);
    EXPECT_EQ(ids, c.ids) << c.what;
    EXPECT_EQ(names, c.names) << c.what;
}

// An unresolved name stays in the list as -1 rather than being skipped. A node's list takes the
// place of the style's list with the same title, so main goes from 101 to 102 and aux is added
// after it. Two limits stop runaway input: nesting depth for a style that includes itself, and a
// total count for wide input. The four chained styles reach 16 + 256 + 4096 = 4368 nodes at a
// shallow depth, and the two loops make 4200 lists, both above 4096.
INSTANTIATE_TEST_SUITE_P(Snippets, ParamListsTest, testing::Values(
    ParamsCase { "untitled lists append ids, numbers are ids",
                 R"(<r><knob><multiple_params param="P1"/><multiple_params param="7"/><multiple_params param="x"/></knob></r>)",
                 { 101, 7, -1 }, {}, "" },
    ParamsCase { "a node's list replaces its style's of the same title",
                 R"(<r><predefined-styles><predefined-style title="s"><multiple_params param="P1" title="main"/></predefined-style></predefined-styles>
                    <knob predefined-style="s"><multiple_params param="P2" title="main"/><multiple_params param="P3" title="aux"/></knob></r>)",
                 { 102, 103 }, { "main", "aux" }, "" },
    ParamsCase { "params children read with the same rules",
                 R"(<r><knob><params><multiple_params param="P4" title="a"/></params><for src="I" from="5" to="6"><multiple_params param="PI"/></for></knob></r>)",
                 { 104, 105, 106 }, { "a" }, "" },
    ParamsCase { "two lists of one title in one node",
                 R"(<r><knob><multiple_params param="P1" title="t"/><multiple_params param="P2" title="t"/></knob></r>)", {}, {},
                 "Component Knob : There are multiple_params nodes sharing the same title, this seems to be a typo." },
    ParamsCase { "two lists of one title with a style",
                 R"(<r><predefined-styles><predefined-style title="s"/></predefined-styles>
                    <knob predefined-style="s"><multiple_params param="P1" title="t"/><multiple_params param="P2" title="t"/></knob></r>)", {}, {},
                 "Component Knob : There are multiple_params nodes sharing the same title, this seems to be a typo." },
    ParamsCase { "titled after untitled",
                 R"(<r><knob><multiple_params param="P1"/><multiple_params param="P2" title="t"/></knob></r>)", {}, {},
                 "Component Knob : You cannot add multiple_params with a title after multiple_params without title." },
    ParamsCase { "param is required", R"(<r><knob><multiple_params/></knob></r>)", {}, {},
                 "Attribute (param) required not defined" },
    ParamsCase { "a style that names itself through params",
                 R"(<r><predefined-styles><predefined-style title="s"><params predefined-style="s"/></predefined-style></predefined-styles>
                    <knob predefined-style="s"/></r>)", {}, {},
                 "Component Knob : params nested deeper than 32 levels, a predefined style may include itself." },
    ParamsCase { "styles that multiply the lists read",
                 R"(<r><predefined-styles>
                      <predefined-style title="a"><for src="A" from="1" to="16"><params predefined-style="b"/></for></predefined-style>
                      <predefined-style title="b"><for src="B" from="1" to="16"><params predefined-style="c"/></for></predefined-style>
                      <predefined-style title="c"><for src="C" from="1" to="16"><params predefined-style="d"/></for></predefined-style>
                      <predefined-style title="d"/></predefined-styles>
                    <knob predefined-style="a"/></r>)", {}, {},
                 "Component Knob : more than 4096 multiple_params and params nodes." },
    ParamsCase { "more lists than one component can hold",
                 R"(<r><knob><for src="I" from="1" to="2100"><multiple_params param="PI"/></for>
                    <for src="I" from="1" to="2100"><multiple_params param="PI"/></for></knob></r>)", {}, {},
                 "Component Knob : more than 4096 multiple_params and params nodes." }));

TEST(ResolveParamIdTest, StrictNamesMustResolve)
{
    SShared shared;
    // No resolver is installed here. A leading blank is accepted in a number, while one too large
    // for 32 bits gives -1 instead of a wrapped id.
    EXPECT_EQ(ResolveParamId("Knob", shared, " 12", false), 12);
    EXPECT_EQ(ResolveParamId("Knob", shared, "99999999999", false), -1);
    // Turned on only now, because the lookups above expect a plain return, and in strict mode an
    // unresolved name throws.
    shared.mStrictParameterNames = true;
    EXPECT_EQ(ThrownText([&] { ResolveParamId("Knob", shared, "Volume", false); }), "Param id not found Volume");
}

} // namespace

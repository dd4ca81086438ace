/*
 * Runs the builder on XML descriptions, from text or from files, and checks the component tree,
 * the registry of names, the signal connections and the errors that result. A description holds
 * constants, then components, then actions: constants are substituted into the later sections,
 * components fill the tree and the registry, and actions join registered names by signal and slot.
 * Building from text throws on a faulty description, while building from a file logs the failure
 * and returns false. Each build gets its own Tree, because names registered by one build would
 * collide with those of the next. The last tests call two helpers directly, one that measures
 * nesting and one that replaces constants.
 */
#include "tests/wrapperlib/Midi/Controllers/ControllerTreeTestSupport.h"

#include "basictools/stlutils/CException.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"
#include "wrapperlib/src/Midi/Controllers/MX3BackButton.h"
#include "wrapperlib/src/Midi/Controllers/MX3BrowseFiltersScreen.h"
#include "wrapperlib/src/Midi/Controllers/MX3BrowsePresetsScreen.h"
#include "wrapperlib/src/Midi/Controllers/MX3Browser.h"
#include "wrapperlib/src/Midi/Controllers/MX3EditPresetScreen.h"
#include "wrapperlib/src/Midi/Controllers/MX3KeyboardSettingsScreen.h"
#include "wrapperlib/src/Midi/Controllers/MX3MoreMenu.h"
#include "wrapperlib/src/Midi/Controllers/MX3PlaylistView.h"
#include "wrapperlib/src/Midi/Controllers/MX3Popup.h"
#include "wrapperlib/src/Midi/Controllers/MX3Screen2L.h"
#include "wrapperlib/src/Midi/Controllers/MX3SysexButton.h"
#include "wrapperlib/src/Midi/Controllers/SysexShared.h"
#include "wrapperlib/src/Midi/Controllers/SysexTabGroup.h"
#include "wrapperlib/src/Midi/Controllers/SysexUIBuilder.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>

namespace KeystrandTest
{
namespace
{

namespace Builder = Corvell::WrapperLib::SysexUIBuilder;

// Held as a std::string so that the tests can append a file name with +.
const std::string kFixtures = KEYSTRAND_TEST_FIXTURES;

/** A tree under construction: the root, its registry and the host its screens would use. */
struct Tree
{
    // The registry is handed the addresses of the host and the root, so both must exist first.
    // Members are initialised in the order they are declared below, whatever the order written
    // here.
    Tree() : mRoot(std::make_unique<SysexComponent>("device")), mShared(&mHost, nullptr, mRoot.get()) {}

    FakeTreeHost mHost;
    std::unique_ptr<SysexComponent> mRoot;
    // Keep this last: it is then built after the host and the root it points to, and destroyed
    // before them.
    SysexShared mShared;
};

// All three sections are written even when empty, so a case fails for its own content and not for
// a section left out. The constants come last among the parameters because most callers have none,
// though they stand first in the document.
std::string Wrap(const std::string& components, const std::string& actions = {}, const std::string& constants = {})
{
    return "<rootnode><constants>" + constants + "</constants><syxcomponents>" + components +
           "</syxcomponents><actions>" + actions + "</actions></rootnode>";
}

// Lists direct children only, in tree order, so comparing the result checks the order of building
// as well as the names. Grandchildren need a call on their own parent.
std::vector<std::string> ChildNames(const SysexComponent& component)
{
    std::vector<std::string> names;
    for (const auto& child : component.GetChildren())
        names.push_back(child->GetName());
    return names;
}

class SysexUIBuilderTest : public ControllerTreeTest
{
};

// The message of an exception, without the "(file:line)" that CException appends.
std::string WithoutLocation(const std::string& what)
{
    // Matches only a final pair of parentheses that holds a colon and digits before its end.
    // "failed (Some.cpp:12)" becomes "failed ", with the blank kept, while a message ending in
    // "component (b)" isn't touched. Expected texts must therefore keep a trailing blank where the
    // message has one.
    static const std::regex location(R"~(\([^()]*:[0-9]+\)$)~");
    return std::regex_replace(what, location, "");
}

TEST_F(SysexUIBuilderTest, BuildsTheFixtureTreeWithItsConstantsLoopsAndConditions)
{
    Tree tree;
    ASSERT_TRUE(Builder::BuildSysexBrowserFromFile(tree.mShared, kFixtures + "/screen.syxml"));
    const SysexShared& shared = tree.mShared;

    // Exact comparison is fine for these values, since 3.0, 1.5 and 0.0 have exact binary forms.
    EXPECT_EQ(shared.mNumericConstants.at("COUNT"), 3.0);
    EXPECT_EQ(shared.mNumericConstants.at("HALF"), 1.5);
    EXPECT_EQ(shared.mNumericConstants.at("IS_PATCHERY"), 0.0);
    EXPECT_EQ(shared.mColourConstants.at("accent"), 0xFF2080FFu);
    EXPECT_EQ(shared.mTextConstants.at("LABEL"), "screen title");
    EXPECT_EQ(shared.mTextConstants.count("ignored"), 0u);
    // Loop constants end with their loop.
    EXPECT_EQ(shared.mTextConstants.count("i"), 0u);
    EXPECT_EQ(shared.mNumericConstants.count("i"), 0u);

    EXPECT_EQ(tree.mRoot->GetText(), "root text");
    EXPECT_EQ(tree.mRoot->GetColour(), 0xFF2080FFu);
    // The root has just two direct children, yet the lookups below find "item 2" by its bare name:
    // the registry is flat and takes no account of the parent.
    EXPECT_EQ(ChildNames(*tree.mRoot), (std::vector<std::string> { "screen.main", "status" }));
    const SysexComponent* main = shared.FindComponent("screen.main");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(ChildNames(*main),
              (std::vector<std::string> { "item 1", "item 2", "item 3", "half", "positive", "screen_kept" }));
    EXPECT_EQ(shared.FindComponent("item 2")->GetText(), "screen title");
    // A constant's name is replaced inside a longer name too.
    EXPECT_EQ(shared.FindComponent("screen_kept")->GetText(), "screen_kept");

    const SysexComponent* status = shared.FindComponent("status");
    ASSERT_NE(status, nullptr);
    EXPECT_FALSE(status->IsVisible());
    EXPECT_TRUE(status->IsLoaded());
    EXPECT_TRUE(status->HasColour());
    EXPECT_FALSE(tree.mRoot->IsLoaded()) << "the root only groups the tree";
    EXPECT_EQ(shared.FindComponent("device"), nullptr) << "the root is not registered";
}

TEST_F(SysexUIBuilderTest, ConnectionsCarryFiredSignalsToTheirSlots)
{
    Tree tree;
    ASSERT_TRUE(Builder::BuildSysexBrowserFromFile(tree.mShared, kFixtures + "/screen.syxml"));
    SysexComponent& status = *tree.mShared.FindComponent("status");
    SysexComponent& item1 = *tree.mShared.FindComponent("item 1");
    SysexComponent& item2 = *tree.mShared.FindComponent("item 2");
    SysexComponent& item3 = *tree.mShared.FindComponent("item 3");

    // Hiding item 1 must be enough to change the text of status, with nothing in the test calling
    // status itself.
    item1.SetVisible(false);
    EXPECT_EQ(status.GetText(), "gone");

    // multi_connect: item 2 reaches item 3 and status; item 3 reaches status but not itself.
    item3.SetVisible(false);
    // The item is hidden first because it starts out visible, and showing a visible component is
    // no change and fires nothing.
    item3.SetVisible(true);
    EXPECT_EQ(status.GetText(), "back");
    // Has to be checked before item 2 is shown again below, because that connection writes "back"
    // into item 3 as well.
    EXPECT_EQ(item3.GetText(), "screen title");
    item2.SetVisible(false);
    item2.SetVisible(true);
    EXPECT_EQ(item3.GetText(), "back");
}

TEST_F(SysexUIBuilderTest, TheBrowserRegistersWithTheManagerAndDrivesItsScreens)
{
    Tree tree;
    // The screen sits inside the browser element, since a screen that comes before any browser is
    // refused. The quoted part of SetText('state') is the argument the slot gets when the signal
    // fires.
    const std::string xml = Wrap(R"~(<mx3_browser title="browser"><mx3_screen2l title="info" text-l1="L"/></mx3_browser>)~",
                                 R"~(<connect signal="StateChanged" src="browser" slot="SetText('state')" dest="info"/>)~",
                                 R"~(<string name="L" value="line"/>)~");
    ASSERT_TRUE(Builder::BuildSysexBrowserFromXML(tree.mShared, xml, "test.xml"));
    auto* browser = dynamic_cast<MidiControllerBrowser*>(tree.mShared.FindComponent("browser"));
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(tree.mHost.GetMidiControllerBrowser(), browser);
    // Changing the browser's state fires StateChanged, and the text found on the screen shows that
    // a connection made from XML runs from the browser to a screen.
    browser->SetState(2, false);
    EXPECT_EQ(tree.mShared.FindComponent("info")->GetText(), "state");
}

TEST_F(SysexUIBuilderTest, EveryGenerationThreeTagMakesItsClass)
{
    Tree tree;
    ASSERT_TRUE(Builder::BuildSysexBrowserFromFile(tree.mShared, kFixtures + "/device.syxml"));
    const SysexShared& shared = tree.mShared;
    // The lambdas capture nothing, so they convert to plain function pointers. A dynamic_cast of a
    // null pointer gives null, so a name the registry doesn't know fails its line with its name
    // instead of crashing the loop.
    struct Case
    {
        const char* name;
        bool (*isClass)(const SysexComponent*);
    } cases[] = {
        { "browser", [](const SysexComponent* c) { return dynamic_cast<const MX3Browser*>(c) != nullptr; } },
        { "home", [](const SysexComponent* c) { return dynamic_cast<const MX3Screen2L*>(c) != nullptr; } },
        { "home button", [](const SysexComponent* c) { return dynamic_cast<const MX3SysexButton*>(c) != nullptr; } },
        { "back", [](const SysexComponent* c) { return dynamic_cast<const MX3BackButton*>(c) != nullptr; } },
        { "edit preset", [](const SysexComponent* c) { return dynamic_cast<const MX3EditPresetScreen*>(c) != nullptr; } },
        { "keyboard", [](const SysexComponent* c) { return dynamic_cast<const MX3KeyboardSettingsScreen*>(c) != nullptr; } },
        { "presets", [](const SysexComponent* c) { return dynamic_cast<const MX3BrowsePresetsScreen*>(c) != nullptr; } },
        { "filters", [](const SysexComponent* c) { return dynamic_cast<const MX3BrowseFiltersScreen*>(c) != nullptr; } },
        { "playlist", [](const SysexComponent* c) { return dynamic_cast<const MX3PlaylistView*>(c) != nullptr; } },
        { "more", [](const SysexComponent* c) { return dynamic_cast<const MX3MoreMenu*>(c) != nullptr; } },
        { "popup", [](const SysexComponent* c) { return dynamic_cast<const MX3Popup*>(c) != nullptr; } },
    };
    for (const Case& c : cases)
        EXPECT_TRUE(c.isClass(shared.FindComponent(c.name))) << c.name;

    // The const cast goes to the base class SysexButton, which is enough to read the index and
    // text that the XML set.
    auto* button = dynamic_cast<const SysexButton*>(shared.FindComponent("edit button"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetIndex(), 1u) << "index read with the constants";
    // The classes' own readers put constants in the same way.
    EXPECT_EQ(button->GetActiveText(), "home_PAGE");
    EXPECT_EQ(dynamic_cast<const SysexButton*>(shared.FindComponent("home button"))->GetActiveText(), "home");
    auto* back = dynamic_cast<const SysexButton*>(shared.FindComponent("back"));
    ASSERT_NE(back, nullptr);
    // Tab groups are looked up among the actions, not among the components, because they are
    // declared in the actions section.
    EXPECT_TRUE(dynamic_cast<const SysexTabGroup*>(shared.FindAction("pages")) != nullptr);
    // The host must know the very object the registry holds, so the pointers are compared and not
    // just the types.
    EXPECT_EQ(tree.mHost.GetMidiControllerBrowser(), shared.FindComponent("browser"));
}

TEST_F(SysexUIBuilderTest, AParameterButtonNeedsTheControllersParameters)
{
    Tree tree;
    // The button is put inside a browser so that the build gets past the check for a browser and
    // stops at the parameters.
    const std::string xml =
        Wrap(R"~(<mx3_browser title="b"><mx3_buttoncontrolled title="cutoff" param="Cutoff"/></mx3_browser>)~");
    try
    {
        Builder::BuildSysexBrowserFromXML(tree.mShared, xml, "test.xml");
        ADD_FAILURE() << "built";
    }
    catch (const std::exception& error)
    {
        EXPECT_EQ(WithoutLocation(error.what()), "[SYXML] No controller parameters for cutoff");
    }
}

// The error is the whole message once the location is stripped. A change of wording in the builder
// therefore has to be made here too, blanks included.
struct ErrorCase
{
    const char* label;
    std::string xml;
    std::string error;
};

// A count of zero or less gives an empty string.
std::string Repeat(const std::string& text, int count)
{
    std::string result;
    for (int i = 0; i < count; ++i)
        result += text;
    return result;
}

// Wrap adds two levels of its own, so Nested(70) makes a document 72 deep against a limit of 64.
// The elements all share one title, yet the expected error is the one about depth: nesting is
// checked before components are registered.
std::string Nested(int depth)
{
    return Repeat("<syxcomponent title=\"n\">", depth) + Repeat("</syxcomponent>", depth);
}

// Makes sources times destinations connections from far fewer elements. FanOut(65, 64) asks for
// 4160, just over the limit of 4096, where 64 by 64 would meet it exactly. Both lists start at c0,
// so the larger of the two counts gives enough components.
std::string FanOut(int sources, int destinations)
{
    std::string components;
    std::string ends;
    for (int i = 0; i < std::max(sources, destinations); ++i)
        components += "<syxcomponent title=\"c" + std::to_string(i) + "\"/>";
    for (int i = 0; i < sources; ++i)
        ends += "<src name=\"c" + std::to_string(i) + "\"/>";
    for (int i = 0; i < destinations; ++i)
        ends += "<dest name=\"c" + std::to_string(i) + "\"/>";
    return Wrap(components, "<multi_connect signal=\"Shown\" slot=\"SetText('x')\">" + ends + "</multi_connect>");
}


// String constants each made of two copies of the one before.
std::string Doubling(int steps)
{
    // Names that are no substrings of each other: Na_, Nb_, ...
    auto name = [](int i) { return std::string("N") + static_cast<char>('a' + i) + "_"; };
    // Overlapping names would be refused as a conflict before any text had grown, so the form of
    // the names matters to the case that uses this.
    std::string constants = "<string name=\"" + name(0) + "\" value=\"xxxxxxxx\"/>";
    // Each value is twice the one before plus a blank: 8, 17, 35 bytes and so on, or 9 * 2^i - 1.
    // Step 12 gives 36863 bytes and step 13 gives 73727, the first above the limit of 65536.
    // Without a limit, 24 steps would reach about 151 million bytes. The names run from 'a'
    // upward, so 25 steps is the most that stays within the letters.
    for (int i = 1; i <= steps; ++i)
        constants += "<string name=\"" + name(i) + "\" value=\"" + name(i - 1) + " " + name(i - 1) + "\"/>";
    return constants;
}

// Two bare components that give the connection cases a valid source and destination, so that only
// the fault under test is left to report.
const std::string kTwo = R"~(<syxcomponent title="a"/><syxcomponent title="b"/>)~";

// Each entry carries one fault and the message it must raise. Colours and strings refuse names
// that contain one another, because replacement works inside longer words: with COL and COLOR both
// defined, COLOR could be read either way. Component titles must be unique over the whole tree,
// not just under one parent. A loop constant may not reuse the name of an existing constant.
std::vector<ErrorCase> ErrorCases()
{
    // The limits are passed on purpose. The large comment alone holds 1048576 bytes, so the tags
    // around it push the text over. A loop from 0 to 100000 asks for 100001 passes against 4096.
    // Two nested loops of 1000 each stay under that limit but come to a million elements against
    // 65536, and they count although the inner condition builds nothing. BIG is 100000 * 100000,
    // or 10000000000, past the 32-bit integers; it is tried with both signs.
    return {
        { "xmlfile constant", Wrap("", "", R"~(<xmlfile name="x" filename="a.xml"/>)~"),
          "[SYXML] No support for xmlfile in constants node." },
        { "constant without name", Wrap("", "", R"~(<double value="1"/>)~"), "Attribute (name) required not defined" },
        { "double name with an operator", Wrap("", "", R"~(<double name="A-B" value="1"/>)~"),
          "[SYXML] Constant `A-B` is not valid" },
        { "double defined twice", Wrap("", "", R"~(<double name="A" value="1"/><double name="A" value="1"/>)~"),
          "[SYXML] Conflict in constant names: `A` already exists" },
        { "built-in redefined", Wrap("", "", R"~(<double name="IS_PATCHERY" value="1"/>)~"),
          "[SYXML] Conflict in constant names: `IS_PATCHERY` already exists" },
        { "colour names overlap", Wrap("", "", R"~(<color name="COL" value="#FF000000"/><color name="COLOR" value="#FF000000"/>)~"),
          "[SYXML] Conflict in color constant names (one is a substring of the other): COLOR vs COL " },
        { "colour defined twice", Wrap("", "", R"~(<color name="C" value="#FF000000"/><color name="C" value="#FF000000"/>)~"),
          "[SYXML] Conflict in color constant names (one is a substring of the other): C vs C " },
        { "string names overlap", Wrap("", "", R"~(<string name="COL" value="a"/><string name="COLOR" value="b"/>)~"),
          "[SYXML] Conflict in string constant names (one is a substring of the other): COLOR vs COL " },
        { "no components section", "<rootnode/>", "test.xml: Node (syxcomponents) required not defined " },
        { "unknown component tag", Wrap(R"~(<mx3_nothing title="t"/>)~"),
          "[SYXML] Cannot create component with tag mx3_nothing: tag not recognized" },
        { "component without title", Wrap("<syxcomponent/>"), "Attribute (title) required not defined" },
        { "title used twice in different parents",
          Wrap(R"~(<syxcomponent title="a"><syxcomponent title="b"/></syxcomponent><syxcomponent title="b"/>)~"),
          "[SYXML] Component b already found." },
        { "unsupported action", Wrap(kTwo, R"~(<bogus title="t"/>)~"), "[SYXML] Unsupported action bogus title = t" },
        { "unsupported action without title", Wrap(kTwo, "<bogus/>"), "Attribute (title) required not defined" },
        { "connect to an unknown signal", Wrap(kTwo, R"~(<connect signal="Nope" src="a" slot="SetText" dest="b"/>)~"),
          "[SYXML] Cannot connect signal Nope from component  (a) to slot SetText for component (b)" },
        { "connect from nowhere", Wrap(kTwo, R"~(<connect signal="Shown" src="ghost" slot="SetText('x')" dest="b"/>)~"),
          "[SYXML] 'ghost' not found in components and actions." },
        { "connect without src", Wrap(kTwo, R"~(<connect signal="Shown" slot="SetText('x')" dest="b"/>)~"),
          "connect: can't have attribute signal without attribute src." },
        { "connect without slot", Wrap(kTwo, R"~(<connect signal="Shown" src="a" dest="b"/>)~"),
          "connect: can't have attribute dest without attribute slot." },
        { "connect without dest", Wrap(kTwo, R"~(<connect signal="Shown" src="a" slot="SetText('x')"/>)~"),
          "connect: can't have attribute slot without attribute dest." },
        { "connect without ends", Wrap(kTwo, "<connect/>"),
          "[SYXML] Cannot connect signal  from component  () to slot  for component ()" },
        { "multi_connect with another child",
          Wrap(kTwo, R"~(<multi_connect signal="Shown" slot="SetText('x')"><src name="a"/><other name="b"/></multi_connect>)~"),
          "[SYXML][multi_connect] Unknown node other, or missing name attribute" },
        { "multi_connect end without name",
          Wrap(kTwo, R"~(<multi_connect signal="Shown" slot="SetText('x')"><src name="a"/><dest/></multi_connect>)~"),
          "[SYXML][multi_connect] Unknown node dest, or missing name attribute" },
        { "multi_connect without destinations",
          Wrap(kTwo, R"~(<multi_connect signal="Shown" slot="SetText('x')"><src name="a"/></multi_connect>)~"),
          "[SYXML][multi_connect] Missing sources or destinations" },
        { "multi_connect to an unknown slot",
          Wrap(kTwo, R"~(<multi_connect signal="Shown" slot="Nope"><src name="a"/><dest name="b"/></multi_connect>)~"),
          "[SYXML][multi_connect] Cannot connect signal Shown from component  (a) to slot Nope for component (b)" },
        { "multi_connect to nowhere",
          Wrap(kTwo, R"~(<multi_connect signal="Shown" slot="SetText('x')"><src name="a"/><dest name="ghost"/></multi_connect>)~"),
          "[SYXML] 'ghost' not found in components and actions." },
        { "screen before the browser", Wrap(R"~(<mx3_screen2l title="s"/><mx3_browser title="b"/>)~"),
          "[SYXML] Controller browser not initialized " },
        // Hostile files.
        { "nested too deep", Wrap(Nested(70)), "[SYXML] Elements nested deeper than 64 levels: test.xml" },
        { "too big", Wrap("<!--" + std::string(1024 * 1024, 'x') + "-->"),
          "[SYXML] File larger than 1048576 bytes: test.xml" },
        { "loop without end", Wrap(R"~(<for src="i" from="0" to="100000"><syxcomponent title="c i"/></for>)~"),
          "<for>: more than 4096 passes" },
        { "loop of increment 0", Wrap(R"~(<for src="i" from="0" to="3" inc="0"><syxcomponent title="c i"/></for>)~"),
          "<for>: inc of src i must be at least 1, not 0." },
        { "nested loops multiply",
          Wrap(R"~(<for src="i" from="1" to="1000"><for src="j" from="1" to="1000"><if constant="0"/></for></for>)~"),
          "[SYXML] More than 65536 elements to build" },
        { "loop constant hides a constant",
          Wrap(R"~(<for src="NAME" from="1" to="2"><syxcomponent title="c NAME"/></for>)~", "",
               R"~(<string name="NAME" value="n"/>)~"),
          "<for>: constant NAME must not exist !!" },
        { "condition past the integers", Wrap(R"~(<if constant="BIG"/>)~", "", R"~(<double name="BIG" value="100000 * 100000"/>)~"),
          "[SYXML] <if> constant BIG is not an integer in range" },
        { "condition on a negative past the integers",
          Wrap(R"~(<if constant="0 - BIG"/>)~", "", R"~(<double name="BIG" value="100000 * 100000"/>)~"),
          "[SYXML] <if> constant 0 - BIG is not an integer in range" },
        { "condition without constant", Wrap("<if/>"), "Attribute (constant) required not defined" },
        { "fan-out too wide", FanOut(65, 64), "[SYXML][multi_connect] More than 4096 connections" },
        { "constants doubling at each step", Wrap("", "", Doubling(24)),
          "Text longer than 65536 bytes after substitution" },
    };
}

TEST_F(SysexUIBuilderTest, RefusesFaultyAndHostileDescriptionsWithTheirErrors)
{
    for (const ErrorCase& c : ErrorCases())
    {
        // A new tree for each case, because a build that throws partway may already have
        // registered names that the next case defines again.
        Tree tree;
        try
        {
            Builder::BuildSysexBrowserFromXML(tree.mShared, c.xml, "test.xml");
            // Reached only when the build returns normally. It records the failure and lets the
            // remaining cases run.
            ADD_FAILURE() << c.label << ": built";
        }
        catch (const std::exception& error)
        {
            // Compares the full text, so a case can't pass on a different error that merely
            // mentions the same name.
            EXPECT_EQ(WithoutLocation(error.what()), c.error) << c.label;
        }
    }
}

TEST_F(SysexUIBuilderTest, AnActionTakesTheSignalsAndSlotsOfAComponentOfItsName)
{
    Tree tree;
    // Three groups are declared: one takes the name of component a, and two share the name t. A
    // repeated component title throws, but neither of these repeats stops the build.
    const std::string xml = Wrap(kTwo, R"~(<tab_group title="a"/><tab_group title="t"/><tab_group title="t"/>)~");
    ASSERT_TRUE(Builder::BuildSysexBrowserFromXML(tree.mShared, xml, "test.xml"));
    ISysexAction* group = tree.mShared.FindAction("a");
    ASSERT_NE(group, nullptr);
    // The casts turn the action into the base type each getter returns, so that the same base
    // subobject is compared on both sides.
    EXPECT_EQ(tree.mShared.GetSignalSource("a"), static_cast<SysexShared::Signals*>(group));
    EXPECT_EQ(tree.mShared.GetSlotTarget("a"), static_cast<SysexShared::Slots*>(group));
    // The component stays in the tree and in the component table.
    EXPECT_NE(tree.mShared.FindComponent("a"), nullptr);
    EXPECT_EQ(ChildNames(*tree.mShared.GetRoot()), (std::vector<std::string>{ "a", "b" }));
    // A second action of a taken name is built but not registered.
    EXPECT_EQ(tree.mShared.GetActions().size(), 2u);
}

TEST_F(SysexUIBuilderTest, ConditionsTruncateTowardZero)
{
    // The value is cut to an integer first. Without the flag it must then equal 1: 1.9 becomes 1
    // and builds, 0.9 becomes 0 and doesn't, and neither does 2. With positive_or_negative on,
    // anything above zero will do, so 2 builds, while 0.9 still fails as 0 and 0 - 1 fails as
    // negative. The flag itself may be a constant, as ON shows.
    struct Case
    {
        const char* condition;
        bool built;
    } cases[] = {
        { R"~(constant="1")~", true },
        { R"~(constant="2")~", false },
        { R"~(constant="2" positive_or_negative="true")~", true },
        { R"~(constant="0.9")~", false },
        { R"~(constant="0.9" positive_or_negative="true")~", false },
        { R"~(constant="1.9")~", true },
        { R"~(constant="0 - 1" positive_or_negative="true")~", false },
        { R"~(constant="IS_PATCHERY")~", false },
        { R"~(constant="2" positive_or_negative="ON")~", true },
    };
    for (const Case& c : cases)
    {
        Tree tree;
        const std::string xml = Wrap(std::string("<if ") + c.condition + R"~(><syxcomponent title="x"/></if>)~", "",
                                     R"~(<double name="ON" value="1"/>)~");
        // The build has to succeed for every case, since a condition that doesn't hold only leaves
        // its children out and is no error.
        ASSERT_TRUE(Builder::BuildSysexBrowserFromXML(tree.mShared, xml, "test.xml")) << c.condition;
        EXPECT_EQ(tree.mShared.FindComponent("x") != nullptr, c.built) << c.condition;
    }
}

TEST_F(SysexUIBuilderTest, ConstantKindsHaveSeparateNamespaces)
{
    Tree tree;
    // Within the strings or the colours a repeated name is a conflict, so getting through the
    // build shows that the three kinds don't see each other's names.
    const std::string xml = Wrap("", "",
                                 R"~(<string name="A_B" value="x"/><color name="A_B" value="#FF000000"/>)~"
                                 R"~(<double name="A_B" value="2"/>)~");
    ASSERT_TRUE(Builder::BuildSysexBrowserFromXML(tree.mShared, xml, "test.xml"));
    // at() throws if the key is absent. It would be absent if the string constant, whose value is
    // x, had been substituted into the name of the number.
    EXPECT_EQ(tree.mShared.mNumericConstants.at("A_B"), 2.0);
}

TEST_F(SysexUIBuilderTest, LetterLoopsAndSteppedLoopsNameTheirComponents)
{
    Tree tree;
    // The two sources advance together, one step each per pass, and don't multiply: n takes 0, 3
    // and 6 while L takes a, b and c, which makes three components and not nine. The end value 6
    // is included.
    const std::string xml = Wrap(R"~(<for src="n" from="0" to="6" inc="3" src2="L" from2="a" to2="c">)~"
                                 R"~(<syxcomponent title="c n L"/></for>)~");
    ASSERT_TRUE(Builder::BuildSysexBrowserFromXML(tree.mShared, xml, "test.xml"));
    EXPECT_EQ(ChildNames(*tree.mRoot), (std::vector<std::string> { "c 0 a", "c 3 b", "c 6 c" }));

    // A loop constant inside a longer name names each pass's component.
    Tree pads;
    ASSERT_TRUE(Builder::BuildSysexBrowserFromXML(
        pads.mShared, Wrap(R"~(<for src="I" from="1" to="2"><syxcomponent title="Pad_I"/></for>)~"), "test.xml"));
    EXPECT_EQ(ChildNames(*pads.mRoot), (std::vector<std::string> { "Pad_1", "Pad_2" }));
}

TEST_F(SysexUIBuilderTest, ADocumentWithoutRootnodeIsRefusedWithoutRaising)
{
    LogCapture log({ "controllers error" });
    Tree tree;
    // A wrong root element gives false and one log line, whereas a rootnode without its components
    // section throws. A caller has to handle both outcomes.
    EXPECT_FALSE(Builder::BuildSysexBrowserFromXML(tree.mShared, "<other/>", "x.xml"));
    EXPECT_EQ(log.Count(" Error on opening XML document x.xml"), 1u) << log.AllLines();
}

TEST_F(SysexUIBuilderTest, FileFailuresAreLoggedOnceAndAnsweredFalse)
{
    const auto folder = MakeTempFolder("syxml");
    // The limit's worth of blanks plus 21 bytes of tags makes a file just over the allowed size.
    const std::string big = (folder / "big.xml").string();
    {
        // The inner block closes the stream, so the data is on disk before the file is read. The
        // two files below are written through temporaries, which close at the end of their
        // statement.
        std::ofstream out(big, std::ios::binary);
        out << "<rootnode>" << std::string(Builder::kMaxFileBytes, ' ') << "</rootnode>";
    }
    const std::string broken = (folder / "broken.xml").string();
    std::ofstream(broken, std::ios::binary) << "<rootnode><syxcomponents>";
    const std::string faulty = (folder / "faulty.xml").string();
    // The same content makes BuildSysexBrowserFromXML throw; read from a file, it must come back
    // as false.
    std::ofstream(faulty, std::ios::binary) << Wrap(R"~(<mx3_nothing title="t"/>)~");

    // Covers four stages of failure: a file that isn't there, one over the size limit, one that
    // isn't well-formed XML, and one that parses but can't be built.
    for (const std::string& path : { (folder / "missing.xml").string(), big, broken, faulty })
    {
        // A new capture for each path, so the count of one belongs to that file alone and doesn't
        // add up over the loop.
        LogCapture log({ "controllers error" });
        Tree tree;
        EXPECT_FALSE(Builder::BuildSysexBrowserFromFile(tree.mShared, path)) << path;
        EXPECT_EQ(log.Count("[SYXML] File error: "), 1u) << log.AllLines();
    }
}

TEST_F(SysexUIBuilderTest, MeasuresNestingOutsideCommentsAndQuotes)
{
    // Only element tags count. The XML declaration, the tags inside the comment, the "<c>" in
    // quotes and the CDATA text add nothing, so the fourth text has depth 2 and the fifth 1.
    // Siblings share a level, so two b elements under a still give 2. A tag cut off by the end of
    // the text counts as opened, which makes "<a><b" 2 deep.
    struct Case
    {
        const char* text;
        std::size_t depth;
    } cases[] = {
        { "", 0 },
        { "<a/>", 1 },
        { "<a><b><c/></b></a>", 3 },
        { "<?xml version=\"1.0\"?><a><!-- <b><c> --><b x=\"<c>\"/></a>", 2 },
        { "<a><![CDATA[<b><c>]]></a>", 1 },
        { "<a><b></b><b></b></a>", 2 },
        { "<a><b", 2 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Builder::MeasureElementDepth(c.text), c.depth) << c.text;
    // The answer for 100000 open tags is one more than the limit, not 100000: the result stops
    // growing there, which is all a caller needs to refuse the text.
    EXPECT_EQ(Builder::MeasureElementDepth(Repeat("<a>", 100000)), Builder::kMaxElementDepth + 1);
}

TEST_F(SysexUIBuilderTest, SubstitutesNamesWhereverTheyStartInOnePass)
{
    Tree tree;
    // The table is set directly because these names overlap: A is part of NAME, and a constants
    // section would refuse the pair. Here the overlap is wanted, to show which name wins.
    tree.mShared.mTextConstants = { { "A", "x" }, { "NAME", "value A" }, { "odd-name", "odd" } };
    // In "NAME(A)" the scan takes NAME as a whole and writes "value A", then moves on past it, so
    // the A in that value stays. The A in the parentheses is still ahead and becomes x. Word
    // boundaries don't matter, which is why BAR turns into BxR.
    struct Case
    {
        const char* text;
        const char* result;
    } cases[] = {
        { "A", "x" },         { "A B", "x B" },      { "BAR", "BxR" },     { "A_1", "x_1" },
        { "A.A", "x.x" },
        // The longest name that starts at a place wins, and its value is not searched again.
        { "NAME(A)", "value A(x)" }, { "odd-name", "odd" }, { "odd-name x", "odd x" },
        { "", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(tree.mShared.ReplaceConstants(c.text), c.result) << c.text;
}

} // namespace
} // namespace KeystrandTest

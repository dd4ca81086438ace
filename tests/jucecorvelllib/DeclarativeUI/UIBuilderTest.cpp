/*
 * Runs whole view documents through the builder and checks the results: the component tree as
 * text, the error text, the constants and titles left in the shared state, and side effects such
 * as log lines, a record file and resource folders. Most tests build through a ViewFixture with
 * inline XML, while those that depend on a file's path write the file themselves and call
 * TryBuildUI. A builder remembers its titles between builds, so cases that must not affect one
 * another use a new fixture or builder each. Index 0 stands for the main view and 1 for a slot
 * view, which treats some elements differently.
 */
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/support/FakeBundle.h"

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"
#include "jucecorvelllib/src/DeclarativeUI/DropComponentMouseGroup.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponentMouseGroup.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponentOver.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/Performance/PerformanceManagerImpl.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/graphics/CorvellImageManager.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/layout/Flex.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"

#include <fstream>
#include <optional>
#include <stdexcept>
#include <typeinfo>
#include <gtest/gtest.h>
#include <sstream>

namespace
{

using namespace KeystrandTest;

// The components element has no attributes here, so the root keeps the size the fixture gave it.
// The other sections go in front of the components through the second argument.
std::string View(const std::string& components, const std::string& rest = "")
{
    return "<rootnode>" + rest + "<components>" + components + "</components></rootnode>";
}

// Recomputes the hash so that the collision used in these tests is proved and not just claimed.
// The unsigned arithmetic wraps on overflow by definition.
std::uint64_t Djb2(std::string_view text)
{
    std::uint64_t hash = 5381;
    // The casts fix the sign of a byte: above 127 it counts as negative on every platform,
    // whatever the signedness of plain char.
    for (const char c : text)
        hash = hash * 33 + static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<signed char>(c)));
    return hash;
}

class UIBuilderTest : public testing::Test
{
protected:
    // Runs before each test, so that relative names such as gui_xml/builder/panel.xml are looked
    // up among the fixtures.
    void SetUp() override { UseFixtureResources(); }
};

TEST_F(UIBuilderTest, SectionsInAnyOrderBuildTheSameTree)
{
    // The style needs the constant and the component needs both: W is 40, the style's height is W
    // / 2 = 20, so the component ends up 40 by 20. Read strictly from top to bottom, the shuffled
    // document would meet W before its definition.
    const std::string constants = R"(<constants><double name="W" value="40"/></constants>)";
    const std::string styles = R"(<predefined-styles><predefined-style title="s" h="W / 2"/></predefined-styles>)";
    const std::string components = R"(<components><smartcomponent title="a" predefined-style="s" x="0" y="0" w="W"/></components>)";
    // A second components section contributes nothing, not even an error.
    const std::string second = R"(<components><smartcomponent title="ignored" w="1" h="1" x="0" y="0"/></components>)";

    ViewFixture canonical;
    ASSERT_FALSE(canonical.Build("<rootnode>" + constants + styles + components + "</rootnode>").Failed());
    ViewFixture shuffled;
    const ViewBuildResult built = shuffled.Build("<rootnode>" + components + second + styles + constants + "</rootnode>");
    ASSERT_FALSE(built.Failed()) << built.mError;
    EXPECT_TRUE(built.mComplete);
    EXPECT_EQ(DescribeTree(*shuffled.mRoot), DescribeTree(*canonical.mRoot));
    // The literal guards against both builds being wrong in the same way, which the comparison
    // above would let pass.
    EXPECT_EQ(DescribeTree(*shuffled.mRoot), "root(0,0,400,300)[a(0,0,40,20)]");
    EXPECT_EQ(shuffled.mBuilder->FindComponent("ignored"), nullptr);
}

TEST_F(UIBuilderTest, LayoutVariablesDescribeTheParentAndThePreviousSibling)
{
    ViewFixture view;
    // With a root of 400 by 300, left is 400 / 4 = 100 wide and 300 - 40 = 260 high. It ends at x
    // 110, so right starts at 115 and is 400 - 110 - 5 = 285 wide. Inside right the parent values
    // are its own: inner is 142 wide after 142.5 loses its fraction, and below starts at inner's
    // lower edge, 30, with its centre, 71, as width.
    const ViewBuildResult built = view.Build(View(R"(
        <smartcomponent title="left" x="10" y="20" w="PW / 4" h="PH - 40"/>
        <smartcomponent title="right" x="PXE + 5" y="PYB" w="PW - PXE - 5" h="40">
          <smartcomponent title="inner" w="PW / 2" h="PH - 10" x="0" y="0"/>
          <smartcomponent title="below" y="PYE" w="PXC" h="5" x="0"/>
        </smartcomponent>
        <components><smartcomponent title="grouped" x="PXB" y="PYE" w="1" h="1"/></components>)"));
    ASSERT_FALSE(built.Failed()) << built.mError;
    // The nested components element adds no level: grouped is a child of the root and still sees
    // right as its previous sibling, giving x 115 and y 20 + 40 = 60.
    EXPECT_EQ(DescribeTree(*view.mRoot),
              "root(0,0,400,300)[left(10,20,100,260) right(115,20,285,40)[inner(0,0,142,30) below(0,30,71,5)] "
              "grouped(115,60,1,1)]");
}

// View and error are std::string because many are put together at run time from View() and the
// fixture path; the name is a literal for the failure message.
struct FailureCase
{
    const char* mName;
    std::string mView;
    std::string mError;
};

TEST_F(UIBuilderTest, EveryBuildFailureBecomesItsErrorText)
{
    // Messages about included files contain their absolute path, so the expected texts are built
    // from this prefix.
    const std::string fixtures = KEYSTRAND_TEST_FIXTURES;
    // The number in brackets is the nesting depth and also sets the indent: an unknown tag
    // directly below the components reports (0), one inside a label reports (1) after extra
    // spaces. The title "View Component" fails in a view with no other element, because the root
    // has taken it already. Letter case counts in tags, as the Knob case shows.
    const std::vector<FailureCase> cases {
        { "other root", "<other/>", "Node (rootnode) required not defined " },
        { "broken XML", "<rootnode><components>", "Node (rootnode) required not defined " },
        { "empty file", "", "Node (rootnode) required not defined " },
        { "no components", "<rootnode><constants/></rootnode>", "Node (components) required not defined " },
        { "no title", View(R"(<smartcomponent x="0" y="0" w="1" h="1"/>)"), "smartcomponent: Attribute (title) required not defined. Parent: root" },
        { "no geometry", View(R"(<label title="bare"/>)"), "bare: Attribute (x) required not defined" },
        { "no height", View(R"(<label title="flat" x="0" y="0" w="4"/>)"), "Height is negative or null for component flat (h=0.000000)" },
        { "unknown tag", View(R"(<knobby title="k" x="0" y="0" w="1" h="1"/>)"), "[XML] (0) Node not existing knobby title = k" },
        { "unknown nested tag", View(R"(<label title="a" x="0" y="0" w="1" h="1"><Knob title="k" x="0" y="0" w="1" h="1"/></label>)"),
          "[XML]     (1) Node not existing Knob title = k" },
        { "colliding hash", View(R"(<labfK title="k" x="0" y="0" w="1" h="1"/>)"), "[XML] (0) Node not existing labfK title = k" },
        { "duplicate title", View(R"(<label title="a" x="0" y="0" w="1" h="1"/><label title="b" x="0" y="0" w="1" h="1"><label title="a" x="0" y="0" w="1" h="1"/></label>)"),
          "Component a already found." },
        { "root title", View(R"(<label title="View Component" x="0" y="0" w="1" h="1"/>)"), "Component View Component already found." },
        { "include with children", View(R"(<xmlfile_component title="f" x="0" y="0" w="1" h="1"><label title="x" x="0" y="0" w="1" h="1"/></xmlfile_component>)"),
          "XML File component f Should not have children" },
        { "include missing", View(R"(<xmlfile_component title="f" filename="gui_xml/missing.xml" x="0" y="0" w="1" h="1"/>)"),
          "File \"gui_xml/missing.xml\" not found. Absolute path : " + fixtures + "/gui_xml/missing.xml" },
        { "include without root", View(R"(<xmlfile_component title="f" filename="gui_xml/no_root.xml" x="0" y="0" w="1" h="1"/>)"),
          "Node (rootnode in file " + fixtures + "/gui_xml/no_root.xml) required not defined " },
        { "include of itself", View(R"(<xmlfile_component title="f" filename="gui_xml/builder/self.xml" x="0" y="0" w="1" h="1"/>)"),
          "XML File component again: file " + fixtures + "/gui_xml/builder/self.xml includes itself" },
        { "settings file of itself", View("", R"(<constants><xmlfile filename="gui_xml/builder/self_constants.xml"/></constants>)"),
          "xmlfile gui_xml/builder/self_constants.xml: file " + fixtures + "/gui_xml/builder/self_constants.xml includes itself" },
        { "resolutions file of itself", View("", R"(<resolutions><xmlfile filename="gui_xml/builder/self_resolutions.xml"/></resolutions>)"),
          "xmlfile gui_xml/builder/self_resolutions.xml: file " + fixtures + "/gui_xml/builder/self_resolutions.xml includes itself" },
        { "settings files naming each other", View("", R"(<resolutions><xmlfile filename="gui_xml/builder/cycle_a.xml"/></resolutions>)"),
          "xmlfile gui_xml/builder/cycle_a.xml: file " + fixtures + "/gui_xml/builder/cycle_a.xml includes itself" },
        { "styles file of itself", View("", R"(<predefined-styles><predef-xml-file filename="gui_xml/builder/self_styles.xml"/></predefined-styles>)"),
          "predef-xml-file gui_xml/builder/self_styles.xml: file " + fixtures + "/gui_xml/builder/self_styles.xml includes itself" },
        { "templates file of itself", View("", R"(<templates><template-xml-file filename="gui_xml/builder/self_templates.xml"/></templates>)"),
          "template-xml-file gui_xml/builder/self_templates.xml: file " + fixtures + "/gui_xml/builder/self_templates.xml includes itself" },
        { "action without title", View("", "<actions><test-action/></actions>"),
          "Attribute (title) required not defined" },
        { "unknown action", View("", R"(<actions><layoutx title="l"/></actions>)"),
          "Actions - Node not existing layoutx title = l" },
        { "action named like a component", View(R"(<label title="a" x="0" y="0" w="1" h="1"/>)", R"(<actions><test-action title="a"/></actions>)"),
          "Name already used for component a." },
        { "two actions of one title", View("", R"(<actions><test-action title="t"/><test-action title="t"/></actions>)"),
          "ComponentListener t already found." },
        { "corner letter of a drawable", View(R"(<label title="pad" x="0" y="0" w="1" h="1" rounded-corners="x"/>)"),
          "Unknown Corner flag 'x' for drawable pad: \"x\"." },
        { "word for a number of a drawable", View(R"(<label title="pad" x="0" y="0" w="1" h="1" underline="true"/>)"),
          "Unknown constant: true in expression:\ntrue\n^\n" },
    };
    for (const FailureCase& test : cases)
    {
        // A new fixture per case, since titles registered before one failure would turn up as
        // duplicates in the next.
        ViewFixture view;
        const ViewBuildResult built = view.Build(test.mView);
        EXPECT_TRUE(built.Failed()) << test.mName;
        // Failed and incomplete are separate results: a failure is also incomplete, but a view can
        // be incomplete without having failed.
        EXPECT_FALSE(built.mComplete) << test.mName;
        EXPECT_EQ(WithoutLocation(built.mError), test.mError) << test.mName;
    }
}

TEST_F(UIBuilderTest, TheCoreTagsBuildTheirOwnClasses)
{
    ViewFixture view;
    const ViewBuildResult built = view.Build(View(R"(<label title="l" x="0" y="0" w="1" h="1"/><smartcomponent title="s" x="0" y="0" w="1" h="1"/><tuto_title title="t" x="0" y="0" w="1" h="1"/>
        <smartcomponentover title="o" x="0" y="0" w="1" h="1"/><smartcomponentmousegroup title="m" x="0" y="0" w="1" h="1"/><dropcomponentmousegroup title="d" x="0" y="0" w="1" h="1"/>)"));
    ASSERT_FALSE(built.Failed()) << built.mError;
    // Three of the tags give the plain component class, so the tag alone cannot be read back from
    // the type.
    const std::vector<std::pair<std::string, std::string>> cases {
        { "l", typeid(SmartComponent).name() },      { "s", typeid(SmartComponent).name() },
        { "t", typeid(SmartComponent).name() },      { "o", typeid(SmartComponentOver).name() },
        { "m", typeid(SmartComponentMouseGroup).name() }, { "d", typeid(DropComponentMouseGroup).name() },
    };
    for (const auto& [title, type] : cases)
    {
        SmartComponent* component = view.mBuilder->FindComponent(title);
        ASSERT_NE(component, nullptr) << title;
        // Type names are compared, so a subclass does not pass for its base; with dynamic_cast the
        // three special classes could satisfy a check for SmartComponent.
        EXPECT_EQ(typeid(*component).name(), type) << title;
        EXPECT_EQ(component->getName().toStdString(), title);
    }
}

TEST_F(UIBuilderTest, BothFlexTagsBuildAFlexOfTheirOrientationWithItsChildren)
{
    ViewFixture view;
    // The reverse attribute turns a column into direction 3, and an element without children still
    // gives a valid Flex.
    const ViewBuildResult built = view.Build(View(R"(
        <flex-horizontal title="row" w="100" h="20" x="0" y="0"><smartcomponent title="a" w="10" h="10" x="0" y="0"/></flex-horizontal>
        <flex-vertical title="column" w="20" h="100" x="0" y="0"><smartcomponent title="b" w="10" h="10" x="0" y="0"/>
          <smartcomponent title="c" w="10" h="10" x="0" y="0"/></flex-vertical>
        <flex-vertical title="upward" reverse="true" w="20" h="100" x="0" y="0"/>)"));
    ASSERT_FALSE(built.Failed()) << built.mError;
    // Direction values: row 0, rowReverse 1, column 2, columnReverse 3.
    const std::vector<std::tuple<std::string, int, int>> cases { { "row", 0, 1 }, { "column", 2, 2 }, { "upward", 3, 0 } };
    for (const auto& [title, direction, children] : cases)
    {
        auto* flex = dynamic_cast<Flex*>(view.mBuilder->FindComponent(title));
        ASSERT_NE(flex, nullptr) << title;
        EXPECT_EQ(flex->GetDirection(), direction) << title;
        // Counting the children shows that the nested elements were built into the flex itself
        // rather than beside it.
        EXPECT_EQ(flex->getNumChildComponents(), children) << title;
    }
    // Checks the parent of the last child too, because a count of two does not say which two.
    EXPECT_EQ(view.mBuilder->FindComponent("c")->getParentComponent(), view.mBuilder->FindComponent("column"));
}

TEST_F(UIBuilderTest, TheHashCollisionFixtureReallyCollides)
{
    // The words differ in their last two letters, and these contribute the same: e and l give 101
    // * 33 + 108 = 3441, f and K give 102 * 33 + 75 = 3441.
    EXPECT_EQ(Djb2("labfK"), Djb2("label"));
    EXPECT_NE(FindComponentTag("label"), nullptr);
    // A lookup that stopped at an equal hash would return the row of label here, so the name
    // itself has to be compared as well.
    EXPECT_EQ(FindComponentTag("labfK"), nullptr);
    EXPECT_EQ(FindComponentTag(""), nullptr);
    // Tags are case-sensitive, so a capital letter makes this an unknown tag.
    EXPECT_EQ(FindComponentTag("Label"), nullptr);
}

TEST_F(UIBuilderTest, AMissingViewFileIsAnErrorTextAndTheTreeStaysEmpty)
{
    ViewFixture view;
    // Nothing creates this file; the path is passed to TryBuildUI directly because Build takes the
    // text of a view.
    const std::string path = (view.mFolder / "absent.xml").string();
    const ViewBuildResult built = TryBuildUI(*view.mBuilder, path);
    EXPECT_EQ(built.mError, "[XML] File not existing " + path);
    // The error stays available from the builder after the result object is gone.
    EXPECT_EQ(view.mBuilder->GetLastError(), built.mError);
    EXPECT_EQ(view.mRoot->getNumChildComponents(), 0);
}

TEST_F(UIBuilderTest, AnUnknownConstantTypeLeavesTheViewBuiltButIncomplete)
{
    ViewFixture view;
    // The int constant comes first on purpose: X behind it is still read, as the width of 7 shows,
    // so the unknown type skips its own entry and not the rest of the section.
    const ViewBuildResult built =
        view.Build(View(R"(<label title="a" w="X" h="1" x="0" y="0"/>)", R"(<constants><int name="Y"/><double name="X" value="7"/></constants>)"));
    EXPECT_FALSE(built.Failed()) << built.mError;
    // This is the one trace in the result, as Failed() is false and the tree looks normal.
    EXPECT_FALSE(built.mComplete);
    EXPECT_EQ(DescribeTree(*view.mRoot), "root(0,0,400,300)[a(0,0,7,1)]");
}

TEST_F(UIBuilderTest, DataElementsAndReadingWidgetsKeepTheirChildrenOutOfTheTree)
{
    ViewFixture view;
    // Three ways of holding children meet here: a label passes over data elements but builds the
    // label among them, the reading widget builds none of its children, and an empty components
    // element is no error.
    const ViewBuildResult built = view.Build(View(R"(
        <label title="a" x="0" y="0" w="1" h="1"><point x="1"/><signals/><params><p/></params><graphics/><label title="kid" x="0" y="0" w="1" h="1"/></label>
        <reading-widget title="r" x="0" y="0" w="1" h="1"><label title="hidden" x="0" y="0" w="1" h="1"/></reading-widget>
        <label title="empty" x="0" y="0" w="1" h="1"><components/></label>)"));
    ASSERT_FALSE(built.Failed()) << built.mError;
    EXPECT_EQ(DescribeTree(*view.mRoot), "root(0,0,400,300)[a(0,0,1,1)[kid(0,0,1,1)] r(0,0,1,1) empty(0,0,1,1)]");
    // The hidden label is not merely left out of the tree but unregistered too, so its title
    // remains free.
    EXPECT_EQ(view.mBuilder->FindComponent("hidden"), nullptr);
    // The elements a, kid, r and empty make four; the fifth entry is the root, which is registered
    // under its own title.
    EXPECT_EQ(view.mBuilder->GetShared().mComponents.size(), 5u);
}

TEST_F(UIBuilderTest, AnEmptyComponentsSectionStillStylesTheRoot)
{
    ViewFixture view;
    // The geometry on the components element applies to the root, which shrinks from 400 by 300 to
    // 123 by 45 although there is nothing to build.
    const ViewBuildResult built = view.Build(R"(<rootnode><components x="0" y="0" w="123" h="45"/></rootnode>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    EXPECT_EQ(DescribeTree(*view.mRoot), "root(0,0,123,45)");
}

TEST_F(UIBuilderTest, ASecondBuildFailsAtTheFirstTitleOfTheFirst)
{
    ViewFixture view;
    const std::string text = View(R"(<label title="a" x="0" y="0" w="1" h="1"/><label title="b" x="0" y="0" w="1" h="1"/>)");
    ASSERT_FALSE(view.Build(text).Failed());
    // The titles of the first build are still registered in the same builder, so the second stops
    // at a and does not reach b.
    EXPECT_EQ(WithoutLocation(view.Build(text).mError), "Component a already found.");
}

TEST_F(UIBuilderTest, AnIncludedFileBuildsIntoAHolderAndForgetsItsStylesAndTemplates)
{
    ViewFixture view;
    const ViewBuildResult built =
        view.Build(View(R"(<xmlfile_component title="panel" filename="gui_xml/builder/panel.xml" x="0" y="0" w="1" h="1"/>
                           <xmlfile_component title="flat" filename="gui_xml/builder/flat.xml" x="0" y="0" w="1" h="1"/>)"));
    ASSERT_FALSE(built.Failed()) << built.mError;
    EXPECT_EQ(DescribeTree(*view.mRoot),
              "root(0,0,400,300)[panel(5,6,120,70)[panel_child(0,0,120,30) row_a(0,0,10,10) panel_widget(0,0,5,5)] "
              "flat_widget(0,0,20,20)]");
    // The included file's own actions were read.
    view.mBuilder->Widget("panel_widget").mChanged(0.5);
    // The widget's change arrives as a slot call, which happens only if the actions section of the
    // included file connected the two.
    EXPECT_EQ(view.mBuilder->mCalls, std::vector<std::string> { "panel_widget.SetValue(0.5)" });
    // Styles and templates of an included file end with it, so a name defined there cannot leak
    // into the view that includes it.
    EXPECT_EQ(view.mBuilder->GetShared().mPredefinedStyles.count("panel-style"), 0u);
    EXPECT_TRUE(view.mBuilder->GetShared().mComponentTemplates.empty());
}

TEST_F(UIBuilderTest, TemplatesComeFromTheViewAndFromTemplateFiles)
{
    ViewFixture view;
    // The attributes of the first use become its values: n="1" gives the title cell_1 and w="30"
    // the width. The local template takes its width of 8 from CELL_W, which this view does not
    // define itself, so the template file's constants reach it too.
    const ViewBuildResult built = view.Build(View(R"(<template:cell n="1" w="30"/><template:local/>)",
        R"(<sharedcomponents><template-xml-file filename="gui_xml/builder/cells.xml"/></sharedcomponents>
           <templates><template id="local"><label title="local" w="CELL_W" h="2" x="0" y="0"/></template></templates>)"));
    ASSERT_FALSE(built.Failed()) << built.mError;
    EXPECT_EQ(DescribeTree(*view.mRoot), "root(0,0,400,300)[cell_1(0,0,30,8) local(0,0,8,2)]");
    // Templates serve one build.
    EXPECT_TRUE(view.mBuilder->GetShared().mComponentTemplates.empty());
}

TEST_F(UIBuilderTest, UsedTagsAreRecordedOnceEachInByteOrderBelowTheDataRootNotBesideTheView)
{
    const KeystrandTest::FakeBundle bundle("used-tags");
    const std::filesystem::path viewFile = bundle.mResources / "gui_xml" / "view.xml";
    // The label tag appears twice, once nested, so that both the nesting and the single entry in
    // the record are covered.
    bundle.Write(viewFile, View(R"(<test-widget title="w" x="0" y="0" w="1" h="1"/><label title="b" x="0" y="0" w="1" h="1"><label title="c" x="0" y="0" w="1" h="1"/></label>)",
                                R"(<actions><test-action title="t"/></actions>)"));
    // The record is named after the view file without its extension: view.xml gives
    // usedcomponents_view.csv.
    const std::filesystem::path record = KeystrandTest::DataRoot() / "usedcomponents_view.csv";
    // A record left by an earlier run would satisfy the final check even if this build wrote
    // nothing.
    KeystrandTest::RemoveTestPath(record);
    EXPECT_EQ(UIBuilder::UsedComponentsRecordPath(viewFile.string()), record.string());
    // Taken after the view file was written, so that any difference found later comes from the
    // build.
    const KeystrandTest::FolderSnapshot before = bundle.Snapshot();

    ViewFixture view;
    view.mBuilder->SetGuiFlags(UIBuilder::kGuiFlagRecordUsedTags);
    ASSERT_FALSE(TryBuildUI(*view.mBuilder, viewFile.string()).Failed());

    // Resources may lie in a folder that cannot be written to, so the build must leave no file
    // anywhere in the bundle.
    EXPECT_EQ(bundle.Snapshot(), before);
    std::ifstream in(record);
    std::stringstream text;
    text << in.rdbuf();
    // The tag of the action is recorded along with those of the components, and a comma follows
    // the last entry as well.
    EXPECT_EQ(text.str(), "label,test-action,test-widget,");
}

TEST_F(UIBuilderTest, GuiFlagsSwitchStrictNamesAndTheUsedTagsRecordByTheirBits)
{
    struct FlagsCase
    {
        std::int32_t mFlags;
        bool mStrict;
        bool mRecord;
    };
    // 2 is the editor's normal build, 6 its build with the case check; bit 0 is the components'.
    const FlagsCase cases[] = { { 0, false, false }, { 1, false, false }, { 2, true, false },
                                { 4, false, true }, { 6, true, true } };
    for (const FlagsCase& c : cases)
    {
        SCOPED_TRACE(c.mFlags);
        ViewFixture view;
        view.mBuilder->SetGuiFlags(c.mFlags);
        EXPECT_EQ(view.mBuilder->GetShared().mStrictParameterNames, c.mStrict);
        EXPECT_EQ(view.mBuilder->GetShared().mRecordUsedTags, c.mRecord);
        // Bit 0 switches the debug outline of the root and of every component built.
        ASSERT_FALSE(view.Build(View(R"(<label title="a" x="0" y="0" w="1" h="1"/>)")).Failed());
        // The expected outline is set for value 1 alone, as the other values have bit 0 clear.
        const std::uint32_t outline = (c.mFlags & 1) != 0 ? SmartComponent::kDebugOutline : 0u;
        // Masking keeps other debug flags out of the comparison, so they may change without
        // breaking this test.
        EXPECT_EQ(view.mRoot->GetDebugFlags() & SmartComponent::kDebugOutline, outline);
        EXPECT_EQ(view.mBuilder->FindComponent("a")->GetDebugFlags() & SmartComponent::kDebugOutline, outline);
    }
}

// Lists children by ownership, which the tree text does not show: a placeholder is owned by its
// parent without appearing among its visible children.
std::vector<std::string> OwnedChildNames(const SmartComponent& component)
{
    std::vector<std::string> names;
    for (int i = 0; i < static_cast<int>(component.GetOwnedChildCount()); ++i)
        names.push_back(component.GetOwnedChild(i)->getName().toStdString());
    return names;
}

TEST_F(UIBuilderTest, ASlotViewReplacesGeneratedFilesByOwnedPlaceholdersThatNeedNoGeometry)
{
    // The elements carry no geometry: a placeholder is no laid-out, registered component.
    ViewFixture macro(1);
    const ViewBuildResult macroBuilt =
        macro.Build(View(R"(<xmlfile_component title="macro" filename="gui_xml/gui-macro-generated.xml"/>)"));
    EXPECT_FALSE(macroBuilt.Failed()) << macroBuilt.mError;
    // The three checks together describe a placeholder: absent from the tree, owned by the root,
    // and not found by its title.
    EXPECT_EQ(DescribeTree(*macro.mRoot), "root(0,0,400,300)");
    EXPECT_EQ(OwnedChildNames(*macro.mRoot), std::vector<std::string> { "macro" });
    EXPECT_EQ(macro.mBuilder->FindComponent("macro"), nullptr);

    // The about file's components go into their holder; its actions are left out, and a
    // placeholder of the holder's own title stands in for them.
    const std::string about = View(R"(<xmlfile_component title="about" filename="gui_xml/gui-about-generated.xml"/>)");
    ViewFixture slot(1);
    const ViewBuildResult built = slot.Build(about);
    ASSERT_FALSE(built.Failed()) << built.mError;
    EXPECT_EQ(DescribeTree(*slot.mRoot), "root(0,0,400,300)[about(0,0,50,40)[about_widget(0,0,5,5)]]");
    // One entry is the holder and the other the placeholder; both carry the same title, which
    // raises no duplicate error because the placeholder is not registered.
    EXPECT_EQ(OwnedChildNames(*slot.mRoot), (std::vector<std::string> { "about", "about" }));
    // With two owned children of that name, the lookup must give the one that is laid out in the
    // tree.
    EXPECT_EQ(slot.mBuilder->FindComponent("about"), slot.mRoot->getChildComponent(0));
    slot.mBuilder->Widget("about_widget").mChanged(0.5);
    // The widget fires with nobody connected, since a slot view leaves out the actions of this
    // file.
    EXPECT_TRUE(slot.mBuilder->mCalls.empty());

    // The same document in a main view is the counterpart: a single owned child, and the widget's
    // change arrives at its slot.
    ViewFixture main;
    const ViewBuildResult mainBuilt = main.Build(about);
    ASSERT_FALSE(mainBuilt.Failed()) << mainBuilt.mError;
    EXPECT_EQ(OwnedChildNames(*main.mRoot), std::vector<std::string> { "about" });
    main.mBuilder->Widget("about_widget").mChanged(0.5);
    EXPECT_EQ(main.mBuilder->mCalls, std::vector<std::string> { "about_widget.SetValue(0.5)" });
}

TEST_F(UIBuilderTest, TheBaseBuilderReadsParameterReferencesAsStoiDoes)
{
    SmartComponent root;
    TestBuilder test(&root);
    // TestBuilder overrides this method, so the base version is reached by a qualified call;
    // without the qualifier the virtual call would land in the override.
    UIBuilder& builder = test;
    // Leading blanks are skipped, a sign is accepted and reading stops at the first character that
    // is no digit, so "12a" counts as 12.
    const std::vector<std::pair<std::string, std::int32_t>> numbers { { "12", 12 }, { "-1", -1 }, { " 7", 7 },
                                                                      { "12a", 12 } };
    for (const auto& [reference, expected] : numbers)
    {
        bool found = false;
        EXPECT_EQ(builder.UIBuilder::ResolveParameter("t", reference, found), expected) << reference;
        EXPECT_TRUE(found) << reference;
    }
    // Neither text begins with a number, so nothing can be converted and the reference is refused.
    for (const std::string reference : { "", "knob" })
    {
        bool found = false;
        try
        {
            builder.UIBuilder::ResolveParameter("t", reference, found);
            // Records a failure without leaving the test, so the other reference is still tried.
            ADD_FAILURE() << "no exception for \"" << reference << "\"";
        }
        catch (const std::invalid_argument& error)
        {
            // The C++ standard leaves the what() text of std::stoi to the library, so the wording
            // is pinned here along with the exception type.
            EXPECT_STREQ(error.what(), "invalid stoi argument") << reference;
        }
    }
    bool found = false;
    // 99999999999 is above 2147483647, the largest 32-bit value, and is reported as out of range
    // rather than cut down.
    EXPECT_THROW(builder.UIBuilder::ResolveParameter("t", "99999999999", found), std::out_of_range);
    // The basic builder looks names up first, keeps decimal ids and raises for an unknown name.
    EXPECT_THROW(test.ResolveParameter("t", "knob", found), Corvell::CException);
    // The override agrees with the base on plain numbers and differs in its exception for an
    // unknown name.
    EXPECT_EQ(test.ResolveParameter("t", "12", found), 12);
    EXPECT_TRUE(found);
}

TEST_F(UIBuilderTest, SpecialStringConstantsStoreNoTextWithoutSkins)
{
    ViewFixture view;
    // The two special names are consumed by the builder: __SIZE__ carries a parameter id instead
    // of a value, and that id is kept apart from the texts.
    const ViewBuildResult built = view.Build(View("", R"(<constants><string name="__SKIN__" value="dark"/>
                                                         <string name="__SIZE__" param="3"/>
                                                         <string name="other" value="x"/></constants>)"));
    ASSERT_FALSE(built.Failed()) << built.mError;
    const auto& texts = view.mBuilder->GetShared().mTextConstants;
    EXPECT_EQ(texts.count("__SKIN__"), 0u);
    EXPECT_EQ(texts.count("__SIZE__"), 0u);
    // An ordinary name in the same section is stored, so the missing entries above are due to
    // their names.
    EXPECT_EQ(texts.at("other"), "x");
    EXPECT_EQ(view.mBuilder->GetShared().mSizeParamIndex, 3);
}

/** A product that may list its instruments. */
class ListingPresetManager : public IPresetManager
{
public:
    // Null means the product has no list, which differs from a list that is empty; the count test
    // relies on both answers. The pointer refers to the member and must not be used after it is
    // replaced.
    const std::vector<std::string>* GetInstrumentList() const override { return mList ? &*mList : nullptr; }
    std::optional<std::vector<std::string>> mList;
};

/** The base builder over a preset manager; binds nothing. */
class PresetViewBuilder : public UIBuilder
{
public:
    using UIBuilder::UIBuilder;
    // No parameter is bound in the views of this builder, so there is no controller to hand out.
    std::unique_ptr<IParameterController> CreateParameterController(std::int32_t, SmartComponent*,
                                                                    IViewControlled*) override
    {
        return nullptr;
    }
    void RebindParameterController(IParameterController&, std::int32_t, IViewControlled*) override {}
};

TEST_F(UIBuilderTest, TheMainViewCountsTheListedInstrumentsAndTheirVariations)
{
    struct CountCase
    {
        const char* mName;
        std::int32_t mBuilderIndex;
        std::optional<std::vector<std::string>> mList;
        std::optional<double> mInstruments;
        std::optional<double> mVariations;
    };
    // "13" has two variations shown one by one; key 0 counts once more.
    const std::vector<CountCase> cases {
        { "main view with a list", 0, std::vector<std::string> { "13", "13" }, 3.0, 2.0 },
        { "main view, empty list", 0, std::vector<std::string> {}, 1.0, 1.0 },
        { "main view without a list", 0, std::nullopt, std::nullopt, std::nullopt },
        { "slot view", 1, std::vector<std::string> { "13" }, std::nullopt, std::nullopt },
    };
    // One file serves all cases because the document is the same; what varies is the preset
    // manager and the builder index.
    const std::filesystem::path file = MakeTempFolder("instrument-counts") / "view.xml";
    WriteFile(file, View(""));
    for (const CountCase& c : cases)
    {
        // Declared before the builder that receives its address, so it is destroyed after it.
        ListingPresetManager presets;
        presets.mList = c.mList;
        SmartComponent root("root");
        PresetViewBuilder builder(&presets, nullptr, &root, c.mBuilderIndex);
        const ViewBuildResult built = TryBuildUI(builder, file.string());
        ASSERT_FALSE(built.Failed()) << c.mName << ": " << built.mError;
        const auto& constants = builder.GetShared().mNumericConstants;
        // A lookup with the subscript would insert a missing name as 0 and hide the difference
        // between undefined and zero, so find is used.
        auto value = [&](const char* name) -> std::optional<double> {
            const auto found = constants.find(name);
            return found == constants.end() ? std::nullopt : std::optional<double>(found->second);
        };
        EXPECT_EQ(value("INSTRUMENTS_NB"), c.mInstruments) << c.mName;
        EXPECT_EQ(value("VARIATIONS_NB"), c.mVariations) << c.mName;
    }
}

// A component that is also an OpenGL renderer, which is what qualifies it as a background. The
// callbacks are empty because the tests compare its address and do not draw.
class GlPanel : public SmartComponent, public juce::OpenGLRenderer
{
public:
    using SmartComponent::SmartComponent;
    void newOpenGLContextCreated() override {}
    void renderOpenGL() override {}
    void openGLContextClosing() override {}
};

/** The test builder with "gl-panel", a component that renders in OpenGL. */
class GlBuilder : public TestBuilder
{
public:
    using TestBuilder::TestBuilder;
    std::unique_ptr<SmartComponent> CreateProductComponent(const XmlNode& element, const std::string& title,
                                                           bool& buildChildren) override
    {
        // Any other tag goes on to the base class, so the test widgets stay available in these
        // views.
        if (std::string_view(element.name(), element.name_size()) == "gl-panel")
            return std::make_unique<GlPanel>(title);
        return TestBuilder::CreateProductComponent(element, title, buildChildren);
    }
};

TEST_F(UIBuilderTest, TheOpenGLBackgroundIsTheDescendantTheComponentsElementNames)
{
    struct BackgroundCase
    {
        const char* mName;
        std::string mView;
        const char* mBackground;
    };
    // The renderer sits one level down, so the search has to look at descendants and not just at
    // direct children; plain exists to be named although it cannot render.
    const std::string tree = R"(<smartcomponent title="outer" x="0" y="0" w="10" h="10">
                                  <gl-panel title="deep" x="0" y="0" w="5" h="5"/></smartcomponent>
                                <smartcomponent title="plain" x="0" y="0" w="5" h="5"/>)";
    // The attributes go on the components element itself, which styles the root, so a background
    // can also come from a predefined style.
    auto withComponents = [&](const std::string& attributes, const std::string& rest = "") {
        return "<rootnode>" + rest + "<components x=\"0\" y=\"0\" w=\"400\" h=\"300\" " + attributes + ">" + tree
            + "</components></rootnode>";
    };
    const std::vector<BackgroundCase> cases {
        { "named on the element, nested", withComponents(R"(opengl-bg="deep")"), "deep" },
        { "named by the element's style", withComponents(R"(predefined-style="bg")",
              R"(<predefined-styles><predefined-style title="bg" opengl-bg="deep"/></predefined-styles>)"), "deep" },
        { "not an OpenGL component", withComponents(R"(opengl-bg="plain")"), nullptr },
        { "unknown title", withComponents(R"(opengl-bg="absent")"), nullptr },
        { "none named", withComponents(""), nullptr },
    };
    const std::filesystem::path file = MakeTempFolder("opengl-bg") / "view.xml";
    for (const BackgroundCase& c : cases)
    {
        WriteFile(file, c.mView);
        // The background is stored in the root, so a new one per case keeps an earlier result from
        // satisfying a later check.
        ViewComp root("root");
        root.setSize(400, 300);
        GlBuilder builder(&root);
        const ViewBuildResult built = TryBuildUI(builder, file.string());
        ASSERT_FALSE(built.Failed()) << c.mName << ": " << built.mError;
        juce::OpenGLRenderer* expected =
            c.mBackground == nullptr ? nullptr : dynamic_cast<juce::OpenGLRenderer*>(builder.FindComponent(c.mBackground));
        // Guards the comparison below: if deep were not built or the cast failed, expected would
        // be null and could match a background that was never set.
        EXPECT_EQ(expected != nullptr, c.mBackground != nullptr) << c.mName;
        EXPECT_EQ(root.GetOpenGLBackground(), expected) << c.mName;
    }
}

TEST_F(UIBuilderTest, TheOpenGLBackgroundGoesToTheRootViewAboveTheContentAndEndsWithItsTree)
{
    // The editor builds into a content component that its root view already holds.
    ViewComp view("view");
    view.setSize(400, 300);
    // addAndMakeVisible takes no ownership, so the unique_ptr keeps the content alive. It is
    // declared after the view and therefore goes first.
    auto content = std::make_unique<SmartComponent>("content");
    content->setSize(400, 300);
    view.addAndMakeVisible(*content);
    const std::filesystem::path folder = MakeTempFolder("opengl-bg-content");
    WriteFile(folder / "with.xml", R"(<rootnode><components x="0" y="0" w="400" h="300" opengl-bg="deep">
                                        <gl-panel title="deep" x="0" y="0" w="5" h="5"/></components></rootnode>)");
    WriteFile(folder / "without.xml", View(R"(<smartcomponent title="plain" x="0" y="0" w="5" h="5"/>)"));
    {
        // The builder ends with this block while the components it made live on in the content,
        // which is how a rebuild finds them.
        GlBuilder builder(content.get());
        ASSERT_FALSE(TryBuildUI(builder, (folder / "with.xml").string()).Failed());
        // The builder was given the content, yet the background is found on the view above it.
        EXPECT_EQ(view.GetOpenGLBackground(), dynamic_cast<juce::OpenGLRenderer*>(builder.FindComponent("deep")));
    }
    // A rebuild replaces the tree; the old background must not stay behind.
    content->DeleteAllChildren();
    // A new builder starts without the titles of the first build.
    GlBuilder rebuilt(content.get());
    ASSERT_FALSE(TryBuildUI(rebuilt, (folder / "without.xml").string()).Failed());
    // The second document names no background. Without a reset the view would still point to the
    // renderer deleted with the old tree.
    EXPECT_EQ(view.GetOpenGLBackground(), nullptr);
}

TEST_F(UIBuilderTest, ANewBuilderResolvesTheSharedImageFolder)
{
    const std::filesystem::path folder = MakeTempFolder("shared-images");
    std::filesystem::create_directories(folder / "res");
    std::filesystem::create_directories(folder / "Shared");
    auto* resources = Corvell::Resources::GetInstance();
    // The resource folder and the image manager are shared by the whole process, so the test keeps
    // the old folder and puts it back at the end.
    const std::string saved = resources->GetResourcesFolder();
    resources->AddNewResourcesPath((folder / "res").string() + "/");
    // Drops the existing instance, so that the folder found below was resolved after the path
    // changed and is not left over from an earlier test.
    CorvellImageManager::DestroyInstance();

    ViewFixture view;
    // The shared folder lies beside the resource folder, not inside it: with resources in res, the
    // placeholder becomes the neighbouring Shared. The expected path is made canonical because a
    // temporary folder may be reached through a symbolic link.
    EXPECT_EQ(CorvellImageManager::GetInstance()->ReplacePlaceholders("__SHARED__/a.png"),
              std::filesystem::weakly_canonical(folder / "Shared").generic_string() + "/a.png");
    // Destroyed once more so that later tests do not inherit a shared folder below this temporary
    // one. The check above is an EXPECT, which lets this run even when it fails.
    CorvellImageManager::DestroyInstance();
    resources->SetResourcesFolder(saved);
}

TEST_F(UIBuilderTest, ASlotViewAddsTheResourceFoldersOfItsInstrument)
{
    // The view file lies three folders below the instruments' folder, itself a "data" folder.
    const std::filesystem::path folder = MakeTempFolder("slot-resources");
    const std::filesystem::path viewFile = folder / "data" / "Piano" / "resources" / "gui_xml" / "view.xml";
    WriteFile(viewFile, View(""));
    ViewFixture view(1);
    // The instrument passed in is Grand although the file lies in Piano's folder, so the folders
    // added must follow the argument and not the path of the view.
    ASSERT_FALSE(TryBuildUI(*view.mBuilder, viewFile.string(), "Grand", true).Failed());
    const std::vector<std::string> list = Corvell::Resources::GetInstance()->GetSearchList();
    // Going up from gui_xml, resources and Piano leads to data. Because that folder is itself
    // called data, its parent is tried as well, which gives two entries. The test creates neither
    // Grand folder, so they are listed without having to exist.
    for (const std::filesystem::path& expected : { folder / "data" / "Grand" / "resources", folder / "Grand" / "resources" })
        EXPECT_NE(std::find(list.begin(), list.end(), expected.generic_string() + "/"), list.end()) << expected;
}

TEST_F(UIBuilderTest, ABuildReportsItsTimesToTheLogAndThePerformanceRecorder)
{
    // Set up before the build, whose lines it has to catch, for the two channels the test reads.
    KeystrandTest::LogCapture log({ "timing info", "gui info" });
    Corvell::JuceCorvellLib::Performance::PerformanceManagerImpl recorder(nullptr);
    ViewFixture view;
    view.mBuilder->SetPerformanceRecorder(&recorder);
    ASSERT_FALSE(view.Build(View(R"(<label title="a" x="0" y="0" w="1" h="1"/>)")).Failed());
    EXPECT_TRUE(log.HasLine("timing", "info", "[IMAGES] BuildUI Loading time : ")) << log.AllLines();
    // One label is reported as two components because the root is counted too.
    EXPECT_TRUE(log.HasLine("timing", "info", "[XML] Parse file OK. (2 Components)")) << log.AllLines();
    std::string unit;
    // Starts below zero, so a recorder that leaves the value untouched fails the check for a time
    // of zero or more.
    float value = -1.0f;
    ASSERT_TRUE(recorder.GetNamedDataPoint("UIBuilder::BuildUI", unit, value));
    EXPECT_EQ(unit, "ms");
    EXPECT_GE(value, 0.0f);

    // A view file that is missing is timed too.
    recorder.ClearNamedDataPoints();
    EXPECT_TRUE(TryBuildUI(*view.mBuilder, (view.mFolder / "absent.xml").string()).Failed());
    EXPECT_TRUE(recorder.GetNamedDataPoint("UIBuilder::BuildUI", unit, value));
}

TEST_F(UIBuilderTest, ThePresetToolbarPiecesAreKeptOnlyWithTheirTypes)
{
    ViewFixture view;
    // Each title is one the builder looks for, but just the first element has a fitting type.
    const ViewBuildResult built = view.Build(View(R"(<editablebutton title="All Sounds Button" x="0" y="0" w="1" h="1"/>
                                                     <label title="Toolbar_Preset_Lib" x="0" y="0" w="1" h="1"/>
                                                     <label title="searchbar" x="0" y="0" w="1" h="1"/>
                                                     <label title="Tags List" x="0" y="0" w="1" h="1"/>)"));
    ASSERT_FALSE(built.Failed()) << built.mError;
    Button* allSounds = view.mBuilder->GetAllSoundsButton();
    EXPECT_NE(allSounds, nullptr);
    // Compares with the component found by title, so the getter must give that very button and not
    // merely some button.
    EXPECT_EQ(allSounds, dynamic_cast<Button*>(view.mBuilder->FindComponent("All Sounds Button")));
    // A matching title with the wrong class gives null, so callers of these getters have to expect
    // null even when the element exists.
    EXPECT_EQ(view.mBuilder->GetPresetLibButton(), nullptr) << "a label is no button";
    EXPECT_EQ(view.mBuilder->GetToolbarPreset(), nullptr) << "none registered";
    EXPECT_EQ(view.mBuilder->GetPresetSearchBar(), nullptr) << "a label is no search bar";
    EXPECT_EQ(view.mBuilder->GetTagsList(), nullptr) << "a label is no tags list";
    // The tree may go before the builder.
    view.mRoot.reset();
    EXPECT_EQ(view.mBuilder->GetAllSoundsButton(), nullptr);
}

TEST_F(UIBuilderTest, BuiltInConstantsAreDefinedBeforeTheDocumentsOwn)
{
    ViewFixture view;
    // Has to precede the build, because the constants are filled in before the document is read.
    view.mBuilder->SetHosted(true);
    const ViewBuildResult built =
        view.Build(View(R"(<label title="a" w="__HOSTED__ * 10 + SOUND_DESIGN_MODE" h="1" x="0" y="0"/>)"));
    ASSERT_FALSE(built.Failed()) << built.mError;
    // Hosted counts as 1, so the width is 1 * 10 + 0 = 10. The sum also shows that
    // SOUND_DESIGN_MODE is defined and 0 here, since an unknown constant would be an error.
    EXPECT_EQ(DescribeTree(*view.mRoot), "root(0,0,400,300)[a(0,0,10,1)]");
}

} // namespace

/*
 * Drives the widget editor window over a throwaway resources folder that EditorFixture writes to
 * disk, and checks what the user would see as well as what lands in the files. Most tests open the
 * window, load a component by name through the advanced panel, show it, and then read labels, code
 * boxes and the panel's own records. The saving tests compare whole file texts before and after,
 * so an edit that spills beyond its element is noticed. The last test reaches the editor through
 * DebugController instead, from the button press to the deferred closing of the window.
 */
#include "tests/jucecorvelllib/debug/WidgetEditorTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RunMessages.h"
#include "tests/support/ScopedResourcesFolder.h"
#include "tests/support/TestEnvironment.h"

#include "basictools/resources/Paths.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/debug/DebugController.h"
#include "jucecorvelllib/src/debug/WidgetEditor.h"
#include "jucecorvelllib/src/debug/WidgetEditorPanels.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/text/CodeBox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace KeystrandTest
{
namespace
{
using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::Debug;
using DeclarativeUI::SmartComponent;
namespace fs = std::filesystem;
using namespace WidgetEditorTesting;

// The catalogue panel shows first, and the two tab buttons are exclusive: showing one panel must
// hide the other, so both panels are checked after each click.
TEST(WidgetEditorTest, TheWindowBuildsItsPanelsAndSwitchesBetweenThem)
{
    EditorFixture f;
    WidgetEditorWindow& window = f.Open();
    ASSERT_TRUE(window.IsGuiBuilt());
    EXPECT_EQ(window.getName(), "Widget Editor");
    EXPECT_FALSE(window.isAlwaysOnTop());
    EXPECT_EQ(window.getContentComponent(), window.GetWidgetEditor());
    EXPECT_TRUE(f.Shown("catalog-panel"));
    EXPECT_FALSE(f.Shown("advanced-editor-panel"));
    EXPECT_FALSE(f.Shown("side-panel"));
    EXPECT_EQ(f.Named("widget-previewer").GetText(), "No widget to show");

    f.Click("open-advanced-editor-panel-button");
    EXPECT_TRUE(f.Shown("advanced-editor-panel"));
    EXPECT_FALSE(f.Shown("catalog-panel"));
    f.Click("open-templates-panel-button");
    EXPECT_TRUE(f.Shown("catalog-panel"));
    EXPECT_FALSE(f.Shown("advanced-editor-panel"));
}

// A GUI that lacks a required part must leave the window unbuilt, with one log line that names the
// part and one that tells of the failed build.
TEST(WidgetEditorTest, AMissingPartOrFileLeavesTheWindowUnbuiltWithTheReason)
{
    struct Case
    {
        std::string mMissing;
        std::string mLogged;
    };
    // The three names are left out by three different branches of EditorGui: the nested catalogue
    // panel, the button list and the list of plain parts.
    for (const Case& c : { Case { "catalog-panel", "Component \"catalog-panel\" not found." },
                           Case { "style-editor-next", "Component \"style-editor-next\" not found." },
                           Case { "side-panel", "Component \"side-panel\" not found." } })
    {
        // The capture starts before the window opens, so it sees the build's messages, and a new
        // one in each pass lets the counts start from zero again.
        LogCapture log({ "gui error" });
        EditorFixture f(EditorGui(c.mMissing));
        EXPECT_FALSE(f.Open().IsGuiBuilt()) << c.mMissing;
        EXPECT_EQ(log.Count(c.mLogged), 1u) << log.AllLines();
        EXPECT_EQ(log.Count("Build ui failed for file "), 1u) << log.AllLines();
    }
    LogCapture log({ "gui error" });
    EditorFixture f;
    // The file goes after the fixture has written it and before Open reads it, so this build meets
    // a missing file and not a missing part.
    KeystrandTest::RemoveTestPath(f.mFolder / "gui_xml/gui-widget-editor-generated.xml");
    int closes = 0;
    WidgetEditorWindow& window = f.Open();
    // The callback is set after Open, so the first failed build had none to call. Only the
    // explicit BuildGUI below raises the counter, which makes the expected count 1 and not 2.
    window.mCloseCallback = [&closes] { ++closes; };
    EXPECT_FALSE(window.IsGuiBuilt());
    EXPECT_FALSE(window.BuildGUI());
    EXPECT_EQ(closes, 1) << "a failed build calls the close callback once it is set";
}

// Loading fills the panel's records, and showing them fills the boxes, labels and buttons, so the
// two calls are made in this order.
TEST(WidgetEditorTest, ALoadedComponentShowsItsStylesAndFile)
{
    EditorFixture f;
    f.Open();
    WidgetEditorAdvancedPanel& panel = f.Panel();
    panel.Clear();
    panel.LoadComponent("styled");
    panel.ShowLoadedComponent();
    // "styled" asks for style "a". The file holds it as "a:b", which names "b" as its parent, so
    // two records are expected: the style itself and then "b".
    ASSERT_EQ(panel.mStyleXmls.size(), 2u);
    EXPECT_NE(panel.mStyleXmls[0].find("a:b"), std::string::npos) << "the style first, then its parent";
    EXPECT_NE(panel.mStyleXmls[1].find("title=\"b\""), std::string::npos);
    EXPECT_NE(f.CodeText("component-editor").find("title=\"styled\""), std::string::npos);
    EXPECT_EQ(f.Named("component-editor-filename").GetText(), ModuleGuiFile());
    // The notification text is the number of style records, here the style and its one parent.
    EXPECT_EQ(f.Named("style-editor-button-notifications").GetText(), "2");
    EXPECT_EQ(f.Named("style-editor-filename").GetText(), ModuleGuiFile());
    for (const char* shown : { "style-editor-previous", "style-editor-next", "style-editor-save", "component-editor-save",
                               "erase-all-button", "style-editor-button-notifications" })
        EXPECT_TRUE(f.Shown(shown)) << shown;

    // With two records the index may be 0 or 1. Stepping stops at both ends and does not wrap
    // round.
    f.Click("style-editor-previous");
    EXPECT_EQ(panel.mStyleIndex, 0u) << "previous on the first style does nothing";
    f.Click("style-editor-next");
    EXPECT_EQ(panel.mStyleIndex, 1u);
    EXPECT_NE(f.CodeText("style-editor").find("title=\"b\""), std::string::npos);
    f.Click("style-editor-next");
    EXPECT_EQ(panel.mStyleIndex, 1u) << "next on the last style does nothing";

    // Erasing empties the records, hides the controls that need a loaded component, and brings
    // back the previewer text of a window that has just opened.
    f.Click("erase-all-button");
    for (const char* hidden : { "style-editor-previous", "style-editor-next", "style-editor-save", "component-editor-save",
                                "erase-all-button", "style-editor-button-notifications" })
        EXPECT_FALSE(f.Shown(hidden)) << hidden;
    EXPECT_EQ(f.Named("widget-previewer").GetText(), "No widget to show");
    EXPECT_TRUE(panel.mStyleXmls.empty());
}

// The search for a component goes from the main GUI file through its includes, but must not read a
// file outside the resources folder.
TEST(WidgetEditorTest, LookupsFollowIncludesInsideTheResourcesOnly)
{
    LogCapture log({ "gui error" });
    EditorFixture f;
    f.Open();
    WidgetEditorAdvancedPanel& panel = f.Panel();
    struct Case
    {
        const char* mName;
        bool mFound;
        std::string mFile;
    };
    // "plain" stands in the main file and "included" in an included one, so the expected file name
    // differs. "escaped" does exist on disk, in outside.xml beside the resources folder, so not
    // finding it proves that the include was refused. "nowhere" is in none of the files.
    for (const Case& c : { Case { "plain", true, ModuleGuiFile() }, Case { "included", true, "gui_xml/sub.xml" },
                           Case { "escaped", false, "" }, Case { "nowhere", false, "" } })
    {
        panel.Clear();
        panel.LoadComponent(c.mName);
        panel.ShowLoadedComponent();
        EXPECT_EQ(panel.mLoadedComponent.mFound, c.mFound) << c.mName;
        if (c.mFound)
        {
            EXPECT_EQ(panel.mLoadedComponent.mFileName, c.mFile) << c.mName;
        }
        // None of the four names leads to a style, so the style controls stay hidden in every
        // pass, while the component's save button follows whether it was found.
        EXPECT_TRUE(panel.mStyleXmls.empty()) << c.mName;
        EXPECT_FALSE(f.Shown("style-editor-button-notifications")) << c.mName;
        EXPECT_FALSE(f.Shown("style-editor-save")) << c.mName;
        EXPECT_EQ(f.Shown("component-editor-save"), c.mFound) << c.mName;
    }
    // Only a lower bound is checked, since several lookups in the loop go over the same refused
    // include.
    EXPECT_GE(log.Count("Included file ../outside.xml is outside"), 1u) << log.AllLines();
}

TEST(WidgetEditorTest, AComponentThatALoopGeneratesIsFoundWithTheLoopsValues)
{
    EditorFixture f;
    Write(f.mFolder / ModuleGuiFile(), R"(<rootnode><components><for src="I" from="1" to="3">)"
                                       R"(<smartcomponent title="knob_I" x="I" y="0" w="3" h="4"/></for>)"
                                       R"(</components></rootnode>)");
    f.Open();
    WidgetEditorAdvancedPanel& panel = f.Panel();
    panel.Clear();
    panel.LoadComponent("knob_2");
    ASSERT_TRUE(panel.mLoadedComponent.mFound);
    EXPECT_EQ(panel.mLoadedComponent.mFileName, ModuleGuiFile());
    EXPECT_NE(panel.mComponentXml.find("title=\"knob_I\""), std::string::npos) << "the element as written";
    // The count is checked first because a map's operator[] inserts an empty entry for an absent
    // key.
    EXPECT_EQ(panel.mLoadedComponent.mVariables.count("I"), 1u);
    // The value 2 is the one that turns the written title "knob_I" into the requested "knob_2".
    EXPECT_EQ(panel.mLoadedComponent.mVariables["I"], "2");
    panel.Clear();
    panel.LoadComponent("knob_4");
    EXPECT_FALSE(panel.mLoadedComponent.mFound);
}

TEST(WidgetEditorTest, ReturnKeepsTheEditsAndSavingReplacesOnlyTheEditedElement)
{
    EditorFixture f;
    f.Open();
    WidgetEditorAdvancedPanel& panel = f.Panel();
    panel.Clear();
    panel.LoadComponent("styled");
    panel.ShowLoadedComponent();
    // SetCode sends no change message, so the panel learns of the two edits only when the Return
    // handler below runs.
    f.SetCode("style-editor", R"(<predefined-style title="a:b" w="11"/>)");
    f.SetCode("component-editor", R"(<smartcomponent title="styled" x="9" y="2" w="3" h="4" predefined-style="a"/>)");
    // Only the component's editor is passed, yet the style text must be taken over too: Return
    // keeps what is in both boxes.
    panel.textEditorReturnKeyPressed(dynamic_cast<CodeBox&>(f.Named("component-editor")).GetEditor());
    EXPECT_EQ(panel.mStyleXmls[0], R"(<predefined-style title="a:b" w="11"/>)");
    EXPECT_EQ(panel.mComponentXml, R"(<smartcomponent title="styled" x="9" y="2" w="3" h="4" predefined-style="a"/>)");
    // Going to index 1 and back to 0 fills the box from the stored record again, so an edit that
    // had not been stored would be lost here.
    f.Click("style-editor-next");
    f.Click("style-editor-previous");
    EXPECT_EQ(f.CodeText("style-editor"), R"(<predefined-style title="a:b" w="11"/>)") << "stepping keeps the edit";

    const fs::path main = f.mFolder / ModuleGuiFile();
    const std::string before = Read(main);
    f.Click("component-editor-save");
    const std::string after = Read(main);
    const std::string oldLine = "<smartcomponent title=\"styled\" x=\"1\" y=\"2\" w=\"3\" h=\"4\" predefined-style=\"a\"/>";
    const std::size_t at = before.find(oldLine);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(after.substr(0, at), before.substr(0, at)) << "the text before the element is untouched";
    // The untouched tail begins at the tab before "plain", the line after the edited element. It
    // is compared from the end of the file, because the new element may differ in length from the
    // old.
    const std::string rest = before.substr(before.find("\t<smartcomponent title=\"plain\""));
    ASSERT_GE(after.size(), rest.size());
    EXPECT_EQ(after.substr(after.size() - rest.size()), rest) << "the text after the element is untouched";
    EXPECT_NE(after.find("x=\"9\""), std::string::npos) << after;
    // The search text runs on to predefined-style because "plain" has the same four bounds, and
    // those must stay in the file.
    EXPECT_EQ(after.find("x=\"1\" y=\"2\" w=\"3\" h=\"4\" predefined-style"), std::string::npos) << after;
    EXPECT_EQ(f.Named("component-editor-filename").GetText(), ModuleGuiFile());
}

TEST(WidgetEditorTest, SavingRefusesFilesOutsideTheResourcesAndBadTexts)
{
    EditorFixture f;
    f.Open();
    WidgetEditorAdvancedPanel& panel = f.Panel();
    panel.Clear();
    panel.LoadComponent("plain");
    panel.ShowLoadedComponent();
    const std::string outsideBefore = Read(f.mRoot / "outside.xml");
    const std::string mainBefore = Read(f.mFolder / ModuleGuiFile());
    struct Case
    {
        std::string mFile;
        std::string mText;
        const char* mWhy;
    };
    const std::string escaped = R"(<smartcomponent title="escaped" x="5" y="0"/>)";
    // The first three cases name the same outside file in three ways: climbing directly, by
    // absolute path, and climbing after a step into gui_xml. Their text carries a title that does
    // exist there, so only the path can be the reason for the refusal. The last two keep a valid
    // file but give a text that does not parse and a title that the file lacks.
    for (const Case& c : { Case { "../outside.xml", escaped, "outside the resources folder" },
                           Case { (f.mRoot / "outside.xml").string(), escaped, "outside the resources folder" },
                           Case { "gui_xml/../../outside.xml", escaped, "outside the resources folder" },
                           Case { ModuleGuiFile(), "<smartcomponent title=", "not saved" },
                           Case { ModuleGuiFile(), R"(<smartcomponent title="absent" x="1"/>)", "not found" } })
    {
        // The file name is set by hand, as no lookup would yield the outside paths.
        panel.mLoadedComponent.mFileName = c.mFile;
        f.SetCode("component-editor", c.mText);
        // Starting from true makes a throwing save fail the second check as well, since the
        // assignment would never happen.
        bool saved = true;
        EXPECT_NO_THROW(saved = panel.SaveEditedNode(false)) << c.mFile;
        EXPECT_FALSE(saved) << c.mFile;
        EXPECT_NE(f.Named("component-editor-filename").GetText().find(c.mWhy), std::string::npos)
            << f.Named("component-editor-filename").GetText();
    }
    EXPECT_EQ(Read(f.mRoot / "outside.xml"), outsideBefore);
    EXPECT_EQ(Read(f.mFolder / ModuleGuiFile()), mainBefore);
    // "plain" has no style records, so index 3 points past the end and the save must return false
    // instead of reading there.
    panel.mStyleIndex = 3;
    EXPECT_FALSE(panel.SaveEditedNode(true)) << "no style record at the index: nothing saved";
}

// The fixture is declared first because it holds the JUCE initialiser: the tree and the controller
// are destroyed before it.
TEST(WidgetEditorTest, TheDebugToolOpensOneEditorThatShowsTheSelectedWidget)
{
    EditorFixture f;
    DebugTree tree;
    // The editor looks the selected widget up by its name, so the widget takes a title that the
    // fixture's main GUI file holds.
    tree.mA.setName("styled");
    DebugController controller(nullptr, false);
    Button& open = *controller.FindDebugButton("Widget Editor");
    controller.onSmartComponentClicked(&open, DebugMouse(open, {}));
    WidgetEditorWindow* window = controller.GetWidgetEditorWindow();
    ASSERT_NE(window, nullptr);
    controller.onSmartComponentClicked(&open, DebugMouse(open, {}));
    EXPECT_EQ(controller.GetWidgetEditorWindow(), window) << "a second press opens no second window";

    // Selecting a widget while the editor is open loads it there, with both of its styles, without
    // a further press of the button.
    controller.onSmartComponentClicked(&tree.mA, DebugMouse(tree.mA, kAlt));
    WidgetEditorAdvancedPanel& panel = *window->GetWidgetEditor()->GetAdvancedPanel();
    EXPECT_TRUE(panel.mLoadedComponent.mFound);
    EXPECT_EQ(panel.mStyleXmls.size(), 2u);
    EXPECT_NE(panel.mComponentXml.find("title=\"styled\""), std::string::npos);

    // Closing only asks for the window to go. It is still there right after the call, as it must
    // outlive its own callback, and is gone once the message loop has run.
    window->closeButtonPressed();
    EXPECT_EQ(controller.GetWidgetEditorWindow(), window) << "the window goes once its callback returned";
    RunMessagesFor(20);
    EXPECT_EQ(controller.GetWidgetEditorWindow(), nullptr);
    controller.ClearSelection();
}

} // namespace
} // namespace KeystrandTest

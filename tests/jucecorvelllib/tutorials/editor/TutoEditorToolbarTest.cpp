/*
 * Drives the tutorial editor's toolbar the way a user would, without a window on screen, and
 * checks the outcome in the widgets, the controller, the log and the files on disk. The fixture
 * writes four small tutorials into a temp folder, builds an action, a controller and a content
 * window over them, and then hands menu choices and button presses straight to the toolbar's click
 * handler. Menus and file choosers are answered from values the test sets beforehand, so a command
 * has finished when the helper returns. The import tests add a shell script that plays the outside
 * parser and look at what it leaves in the tutorial folder and beside it. The last tests cover the
 * migration, which rewrites the tutorial files in place.
 */
#include "jucecorvelllib/src/tutorials/editor/TutoEditorToolbar.h"

#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/tutorials/TutoZoneSelection.h"
#include "jucecorvelllib/src/tutorials/TutorialAction.h"
#include "jucecorvelllib/src/tutorials/editor/TutoEditorWindow.h"
#include "jucecorvelllib/src/tutorials/editor/TutoParseCommand.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/actions/ActionsTestSupport.h"
#include "tests/jucecorvelllib/tutorials/editor/TutoEditorTestSupport.h"
#include "tests/jucecorvelllib/widgets/files/CannedChooser.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <thread>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::TutoEditor;
using KeystrandTest::LogCapture;
using KeystrandTest::NoPreferences;
namespace fs = std::filesystem;

using KeystrandTest::ScriptedChooser;

std::string Read(const fs::path& path)
{
    return xml_tools::ReadFileToString(path.string());
}

// Replaces the file if it exists. The stream is a temporary that is closed at the end of the
// statement, so a script written here can be run, or a tutorial read, as soon as the call returns.
// Binary mode keeps the text byte for byte.
void WriteFile(const fs::path& path, const std::string& text)
{
    // An output stream does not create folders, so without this step a write into a new folder
    // would silently produce nothing.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

/** A file name list of `folder`, sorted. */
std::vector<std::string> Listing(const fs::path& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    // The error code overloads keep a missing or unreadable folder from throwing: the loop then
    // ends at once and the list is empty. Sub-folders are listed by name but not entered, and
    // hidden files are included.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        names.push_back(it->path().filename().string());
    // Directory order is unspecified, so the comparisons with fixed lists and the lookups by index
    // depend on this sort.
    std::sort(names.begin(), names.end());
    return names;
}

// Used where only the presence of a tutorial matters: the title is the same whatever the file is
// called, unlike the files of SetUp, whose titles match their names.
constexpr const char* kTutorialA = "<rootnode><screen cond=\"next\" title=\"A\"/></rootnode>";

/** The editor's content window (and so its toolbar) over a tutorial action reading a folder
    of tutorials "a" to "d", with the menu answered by the test. */
class TutoEditorToolbarTest : public ::testing::Test
{
protected:
    // Gives each tutorial its own file name as title, so a test can tell from the text alone which
    // file it is looking at. The editor itself is not built here: a test may still change the
    // folder before it calls Start.
    void SetUp() override
    {
        mRoot = KeystrandTest::MakeTempFolder("tuto-toolbar");
        mFolder = mRoot / "gui_xml" / "tutorials";
        for (const char* name : { "a", "b", "c", "d" })
            WriteFile(mFolder / (std::string(name) + ".xml"),
                      std::string("<rootnode><screen cond=\"next\" title=\"") + name + "\"/></rootnode>");
        // The runner is shared by the whole process and captures this fixture, so TearDown has to
        // take it out again. It calls done before it returns, which makes a menu command run to
        // its end inside the click that opened the menu.
        DeclarativeUI::MenuRunner::SetRunner([this](juce::PopupMenu menu, const juce::PopupMenu::Options& options,
                                                    DeclarativeUI::MenuRunner::Done done) {
            // The menu is kept after it was answered, so a test can walk its items later.
            mMenus.push_back(std::move(menu));
            mMenuMinimumWidth = options.getMinimumWidth();
            mMenuTarget = options.getTargetComponent();
            done(mNextChoice);
        });
    }

    // Must run before any helper that uses mToolbar or mAction. An ASSERT in a helper only leaves
    // that helper, so after a failed build the test body would go on with null pointers.
    void Start(bool debug = false, const std::string& components = {})
    {
        ASSERT_FALSE(mView.Build(components, "").Failed());
        mText = "<tuto_action title=\"Tuto\"/>";
        // rapidxml parses in place: it changes the buffer, and the nodes point into it. The text
        // is therefore a member, declared before the document so that it also outlives it; a local
        // string would leave the nodes dangling once Start returns.
        mActionDocument.parse<0>(mText.data());
        mAction = TutorialAction::Create(*mActionDocument.first_node(), "Tuto", &mPresets, mView.mBuilder, mFolder.string());
        MakeEditor(debug);
    }

    /** A new controller and content window over the same view and tutorial action. */
    void MakeEditor(bool debug)
    {
        // The order matters when an editor already exists. The old window holds a pointer to the
        // old controller, and so does the builder as its observer, so both let go before the
        // assignment below destroys that controller.
        mContent.reset();
        mView.mBuilder.SetComponentObserver(nullptr);
        mController = std::make_unique<TutoEditorController>(&mPresets, mAction.get(), &mPicker, &mView.mBuilder, debug);
        mController->mStepPresetsFolder = StepPresets().string();
        mView.mBuilder.SetComponentObserver(mController.get());
        mContent = std::make_unique<ContentWindow>(mController.get());
        mContent->setSize(1500, 600);
        // Points into the window just made. After another MakeEditor the earlier address is dead,
        // so tests should go through mToolbar again rather than keep a reference across the call.
        mToolbar = &mContent->mToolbar;
        mToolbar->SetFileChooser(&mChooser);
    }

    // Undoes by hand what member destruction would do in the wrong order. mChooser is declared
    // after mContent and would die first while the toolbar still points to it, and mView outlives
    // mController, so its observer must be cleared. The controller is null if Start never ran or
    // failed early.
    void TearDown() override
    {
        DeclarativeUI::MenuRunner::SetRunner(nullptr);
        mContent.reset();
        if (mController != nullptr)
            mView.mBuilder.SetComponentObserver(nullptr);
    }

    // Opens the menu and answers it with the given item id in one call; 0 stands for a menu closed
    // without a choice. The answer has to be set first because the runner reads it during the
    // click.
    void Choose(int id)
    {
        mNextChoice = id;
        mToolbar->buttonClicked(&mToolbar->mMenuButton);
    }

    // Calls the handler directly, so neither the message loop nor the button's visibility plays a
    // part: a hidden button can be pressed too.
    void Click(juce::Button& button) { mToolbar->buttonClicked(&button); }

    // Finds the menu item by name because the position of a tutorial in the catalogue is not
    // assumed to be alphabetical. The Load items start at 8, so a tutorial found at position 2 is
    // chosen with id 10.
    void LoadByName(const std::string& name)
    {
        const std::vector<std::string> names = mAction->GetTutorialNames();
        const auto found = std::find(names.begin(), names.end(), name);
        ASSERT_NE(found, names.end()) << name;
        Choose(TutoEditorToolbar::kMenuFirstLoad + static_cast<int>(found - names.begin()));
        ASSERT_TRUE(mController->mIsLoaded);
    }

    /** Which page's widgets are shown: "main", "title", "delete", or "mixed". */
    std::string ShownPage() const
    {
        // Reads each widget's own visible flag, which does not depend on a parent being on screen.
        // The save button is left out because on a fresh main page it is still hidden.
        const bool main = mToolbar->mMenuButton.isVisible() && mToolbar->mTitleLabel.isVisible();
        const bool title = mToolbar->mTitlePrompt.isVisible() && mToolbar->mNameEditor.isVisible()
                           && mToolbar->mNameSaveButton.isVisible() && mToolbar->mCancelButton.isVisible();
        const bool remove = mToolbar->mYesButton.isVisible() && mToolbar->mNoButton.isVisible()
                            && mToolbar->mDeletePrompt.isVisible();
        // The three flags add up as integers, so both no complete page (0) and two pages at once
        // (2) give "mixed". A page with only some of its widgets shown counts as not shown.
        if (main + title + remove != 1)
            return "mixed";
        return main ? "main" : title ? "title" : "delete";
    }

    // Declared first so that JUCE is initialised before any other member is built and shut down
    // after the last of them is gone.
    juce::ScopedJuceInitialiser_GUI mJuce;
    /** The step presets folder the test gives the controller: the test's own, never one read back. */
    fs::path StepPresets() const { return mRoot / "step presets"; }

    // The temp root of one test. The tutorials live two levels down in gui_xml/tutorials, which
    // leaves gui_xml free to show the backups and work folders that an import puts beside them.
    fs::path mRoot;
    fs::path mFolder;
    NoPreferences mPresets;
    KeystrandTest::ActionsView mView;
    std::string mText;
    rapidxml::xml_document<char> mActionDocument;
    std::unique_ptr<TutorialAction> mAction;
    TutoZoneSelection mPicker { "Zones" };
    std::unique_ptr<TutoEditorController> mController;
    std::unique_ptr<ContentWindow> mContent;
    // Not owned: it lives inside mContent and is null until Start has run.
    TutoEditorToolbar* mToolbar = nullptr;
    ScriptedChooser mChooser;
    // Holds the menus in the order they were opened, including those opened by Choose and
    // LoadByName, so the index of a menu depends on every earlier choice in the test.
    std::vector<juce::PopupMenu> mMenus;
    int mNextChoice = 0;
    int mMenuMinimumWidth = 0;
    juce::Component* mMenuTarget = nullptr;
};

TEST_F(TutoEditorToolbarTest, StartsOnTheMainPageWithTheMigrationButtonOnlyInDebugMode)
{
    Start();
    for (const bool debug : { false, true })
    {
        SCOPED_TRACE(debug ? "debug" : "normal");
        // Replaces the editor that Start made, so each mode is looked at on a fresh toolbar and
        // not on one switched over.
        MakeEditor(debug);
        const TutoEditorToolbar& t = *mToolbar;
        EXPECT_TRUE(t.mMenuButton.isVisible());
        EXPECT_TRUE(t.mTitleLabel.isVisible());
        EXPECT_EQ(t.mMigrationButton.isVisible(), debug);
        EXPECT_FALSE(t.mSaveButton.isVisible()) << "shown once a tutorial is loaded or named";
        // The list type is spelled out because the widgets have different classes and a plain
        // braced list of their addresses would have no common type to deduce.
        for (const juce::Component* hidden : std::initializer_list<const juce::Component*> {
                 &t.mTitlePrompt, &t.mNameEditor, &t.mNameSaveButton, &t.mCancelButton, &t.mNameTakenLabel,
                 &t.mYesButton, &t.mNoButton, &t.mDeletePrompt })
            EXPECT_FALSE(hidden->isVisible()) << hidden->getName();
    }
}

TEST_F(TutoEditorToolbarTest, ChildrenTextsColoursAndLookAndFeel)
{
    Start();
    const TutoEditorToolbar& t = *mToolbar;
    // Child order is also drawing order in JUCE, with later children in front. It matters here
    // because widgets overlap: the migration button follows the title label, so it is drawn over
    // the part of the label it covers.
    const std::vector<const juce::Component*> order { &t.mMenuButton,   &t.mTitleLabel,     &t.mMigrationButton,
                                                      &t.mSaveButton,   &t.mTitlePrompt,    &t.mNameEditor,
                                                      &t.mNameSaveButton, &t.mCancelButton, &t.mNameTakenLabel,
                                                      &t.mYesButton,    &t.mNoButton,       &t.mDeletePrompt };
    ASSERT_EQ(t.getNumChildComponents(), static_cast<int>(order.size()));
    for (size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(t.getChildComponent(static_cast<int>(i)), order[i]) << i;

    struct Coloured
    {
        const juce::TextButton* button;
        const char* text;
        juce::uint32 colour;
    };
    for (const Coloured& c : { Coloured { &t.mMenuButton, "Menu", 0xFF00008B },
                               Coloured { &t.mMigrationButton, "Migration", 0xFF008B8B },
                               Coloured { &t.mSaveButton, "Save", 0xFF008000 } })
    {
        EXPECT_EQ(c.button->getButtonText(), c.text);
        EXPECT_EQ(c.button->findColour(juce::TextButton::buttonColourId), juce::Colour(c.colour)) << c.text;
        // Compares addresses, since the point is that these buttons use the toolbar's own look and
        // feel object and not merely one that looks the same.
        EXPECT_EQ(&c.button->getLookAndFeel(), &t.mLookAndFeel) << c.text;
    }
    EXPECT_EQ(t.mNameSaveButton.getButtonText(), "Save");
    EXPECT_EQ(t.mCancelButton.getButtonText(), "Cancel");
    EXPECT_EQ(t.mYesButton.getButtonText(), "Yes");
    EXPECT_EQ(t.mNoButton.getButtonText(), "No");
    EXPECT_NE(&t.mYesButton.getLookAndFeel(), &t.mLookAndFeel) << "inherited, not the toolbar's own";
    EXPECT_EQ(t.mTitlePrompt.getText(), "Define the tutorial title:");
    EXPECT_EQ(t.mNameTakenLabel.getText(), "Name already exists, save under another name.");
    EXPECT_EQ(t.mDeletePrompt.getText(), "Delete the current tutorial ?");
    EXPECT_EQ(t.mTitleLabel.getText(), "");
    EXPECT_EQ(t.mTitleLabel.getJustificationType(), juce::Justification::centred);
    EXPECT_FALSE(t.mNameEditor.isMultiLine());
}

// Widgets of different pages share the same places, so many of these rectangles overlap on
// purpose. On the main page the menu button takes x 0 to 100, the title label 100 to 400 and the
// save button 400 to 500, which fills a width of 500.
TEST_F(TutoEditorToolbarTest, LayoutOfAToolbar500By30)
{
    Start();
    mToolbar->setSize(500, 30);
    const TutoEditorToolbar& t = *mToolbar;
    struct Case
    {
        const juce::Component* child;
        juce::Rectangle<int> bounds;
    };
    const Case cases[] = {
        { &t.mMenuButton, { 0, 0, 100, 30 } },     { &t.mMigrationButton, { 105, 0, 100, 30 } },
        { &t.mTitleLabel, { 100, 0, 300, 30 } },   { &t.mSaveButton, { 400, 0, 100, 30 } },
        { &t.mTitlePrompt, { 10, 0, 200, 30 } },   { &t.mNameEditor, { 200, 0, 200, 30 } },
        { &t.mNameSaveButton, { 400, 0, 100, 30 } }, { &t.mCancelButton, { 500, 0, 100, 30 } },
        { &t.mNameTakenLabel, { 10, 0, 200, 30 } }, { &t.mDeletePrompt, { 10, 0, 200, 30 } },
        { &t.mYesButton, { 200, 0, 100, 30 } },    { &t.mNoButton, { 300, 0, 100, 30 } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.child->getBounds(), c.bounds) << c.child->getName();
}

TEST_F(TutoEditorToolbarTest, PaintsItsBackgroundWhereNoChildIsShown)
{
    Start();
    mToolbar->setSize(500, 30);
    // The snapshot draws the toolbar and its visible children into an image, so no window is
    // needed. The pixel read below is the middle of the save button's area: x 450 lies halfway
    // between 400 and 500, and y 15 is half the height of 30.
    const juce::Image image = mToolbar->createComponentSnapshot(mToolbar->getLocalBounds(), true, 1.0f);
    // The save button is hidden until a tutorial is loaded: its place shows the background.
    EXPECT_EQ(image.getPixelAt(450, 15), juce::Colour(0xFF27272D));
}

TEST_F(TutoEditorToolbarTest, PagesShowTheirWidgetsAndHideTheStepsOutsideTheMainPage)
{
    Start(true);
    mContent->Refresh();
    const std::vector<juce::Component*> steps { &mContent->mStepListViewport, &mContent->mStepList };
    struct Case
    {
        int page;
        const char* shown;
        bool stepsShown;
    };
    // The main page comes last so that the steps are first hidden and then have to come back;
    // starting with it would prove nothing, as they are shown at that point anyway.
    for (const Case& c : { Case { TutoEditorToolbar::kTitlePage, "title", false },
                           Case { TutoEditorToolbar::kDeletePage, "delete", false },
                           Case { TutoEditorToolbar::kMainPage, "main", true } })
    {
        SCOPED_TRACE(c.shown);
        // Set before each page change, so that the last check can tell a page that leaves the
        // label alone from one that hides it.
        mToolbar->mNameTakenLabel.setVisible(true);
        mToolbar->ShowPage(c.page);
        EXPECT_EQ(ShownPage(), c.shown);
        // No tutorial is loaded in this test, yet the main page shows the save button: ShowPage
        // goes by the page alone. The button is hidden at the start only because no page has been
        // switched to yet.
        EXPECT_EQ(mToolbar->mSaveButton.isVisible(), c.page == TutoEditorToolbar::kMainPage);
        for (juce::Component* child : steps)
            EXPECT_EQ(child->isVisible(), c.stepsShown);
        EXPECT_EQ(mContent->mStepEditor.isVisible(), c.stepsShown);
        EXPECT_TRUE(mToolbar->mMigrationButton.isVisible()) << "pages leave the migration button";
        EXPECT_TRUE(mToolbar->mNameTakenLabel.isVisible()) << "pages leave the name-taken label";
    }
}

TEST_F(TutoEditorToolbarTest, TheMenuListsTheCommandsAndOneLoadItemPerTutorial)
{
    Start();
    mToolbar->setSize(500, 30);
    Choose(0);
    ASSERT_EQ(mMenus.size(), 1u);
    EXPECT_EQ(mMenuMinimumWidth, mToolbar->mMenuButton.getWidth());
    EXPECT_EQ(mMenuTarget, &mToolbar->mMenuButton);

    std::vector<std::string> items;
    const juce::PopupMenu* load = nullptr;
    // Flattens the menu into strings, with "-" for a separator, a trailing ">" for a sub-menu and
    // the item id after a colon otherwise. The iterator does not enter sub-menus, so the Load menu
    // is remembered and walked separately below. It stays valid because mMenus owns the menu it
    // belongs to.
    for (juce::PopupMenu::MenuItemIterator it(mMenus[0]); it.next();)
    {
        const juce::PopupMenu::Item& item = it.getItem();
        if (item.isSeparator)
            items.push_back("-");
        else if (item.subMenu != nullptr)
        {
            items.push_back(item.text.toStdString() + ">");
            load = item.subMenu.get();
        }
        else
            items.push_back(item.text.toStdString() + ":" + std::to_string(item.itemID));
    }
    EXPECT_EQ(items, (std::vector<std::string> { "New:1", "Duplicate:2", "Load>", "-", "Parse Google Docs:7", "-",
                                                 "Delete:3", "Export:4", "Export All:5", "-", "Run Tuto:6" }));
    ASSERT_NE(load, nullptr);
    std::vector<std::string> loadItems;
    for (juce::PopupMenu::MenuItemIterator it(*load); it.next();)
        loadItems.push_back(it.getItem().text.toStdString() + ":" + std::to_string(it.getItem().itemID));
    const std::vector<std::string> names = mAction->GetTutorialNames();
    ASSERT_EQ(names.size(), 4u);
    // Command ids end at 7 and the Load items continue from 8 in catalogue order, so with four
    // tutorials the ids are 8 to 11. A new command with id 8 would collide with the first
    // tutorial.
    std::vector<std::string> expected;
    for (size_t i = 0; i < names.size(); ++i)
        expected.push_back(names[i] + ":" + std::to_string(8 + i));
    EXPECT_EQ(loadItems, expected);
    EXPECT_EQ(ShownPage(), "main") << "a dismissed menu does nothing";
}

TEST_F(TutoEditorToolbarTest, ALoadItemLoadsTheTutorialAtItsPosition)
{
    Start(true);
    LogCapture log({ "TutoEditor error" });
    const std::vector<std::string> names = mAction->GetTutorialNames();
    // 10 minus the first Load id of 8 is position 2, hence names[2] below.
    Choose(10);
    ASSERT_TRUE(mController->mIsLoaded);
    EXPECT_EQ(fs::path(mController->mTutoPath).filename().string(), names[2] + ".xml");
    EXPECT_EQ(mToolbar->mTitleLabel.getText(), juce::String(names[2]));
    EXPECT_TRUE(mToolbar->mSaveButton.isVisible());
    EXPECT_FALSE(mToolbar->mMigrationButton.isVisible());

    // 13 minus 8 is position 5, beyond the four tutorials at 0 to 3. The log line names that
    // position and not the menu id, which is why it says 5.
    Choose(13);
    EXPECT_EQ(log.Count("[ButtonClicked] id 5 not found"), 1u) << log.AllLines();
    EXPECT_EQ(mToolbar->mTitleLabel.getText(), juce::String(names[2])) << "an unknown item changes nothing";
}

TEST_F(TutoEditorToolbarTest, AFailedLoadOrNewKeepsTheTitleOfTheOpenTutorial)
{
    Start();
    LoadByName("a");
    LogCapture log({ "TutoEditor error", "gui error" });
    // Cuts the file off in the middle of a tag after the action has listed it, so the name is
    // still offered in the menu but loading it fails.
    WriteFile(mFolder / "b.xml", "<rootnode><screen");
    const std::vector<std::string> names = mAction->GetTutorialNames();
    Choose(TutoEditorToolbar::kMenuFirstLoad
           + static_cast<int>(std::find(names.begin(), names.end(), "b") - names.begin()));
    EXPECT_EQ(mToolbar->mTitleLabel.getText(), "a");
    EXPECT_EQ(fs::path(mController->mTutoPath).filename().string(), "a.xml");
    EXPECT_EQ(log.Count("Load: "), 1u) << log.AllLines();

    // A link whose target folder does not exist: a check that follows the link finds no file, so
    // the name looks free, yet opening it for writing fails. This reaches the write error of New
    // without relying on permissions, which would not stop a test run as root.
    fs::create_symlink(mRoot / "missing" / "x.xml", mFolder / "Fresh.xml");
    Choose(TutoEditorToolbar::kMenuNew);
    mToolbar->mNameEditor.setText("Fresh");
    Click(mToolbar->mNameSaveButton);
    EXPECT_EQ(mToolbar->mTitleLabel.getText(), "a");
    EXPECT_EQ(fs::path(mController->mTutoPath).filename().string(), "a.xml");
    EXPECT_EQ(log.Count("Tutorials - cannot write "), 2u) << "logged by the command and reported by the toolbar: " << log.AllLines();
}

TEST_F(TutoEditorToolbarTest, NewAndDuplicateNameATutorialOnTheTitlePage)
{
    Start(true);
    LoadByName("a");
    const std::string original = Read(mFolder / "a.xml");

    Choose(TutoEditorToolbar::kMenuNew);
    EXPECT_EQ(ShownPage(), "title");
    EXPECT_FALSE(mToolbar->mMigrationButton.isVisible());
    // This flag decides what the save button of the title page does with the name: when false it
    // writes the empty template, when true it copies the current tutorial. Both menu commands
    // share that page.
    EXPECT_FALSE(mToolbar->mDuplicate);

    // A name with a character outside the allowed set is refused in the editor itself.
    mToolbar->mNameEditor.setText("my/tuto");
    Click(mToolbar->mNameSaveButton);
    EXPECT_EQ(mToolbar->mNameEditor.getText(), "Wrong character in tutorial name !");
    EXPECT_EQ(ShownPage(), "title");
    // Taken as a path, the refused name would mean a file inside a folder "my", so the absence of
    // that folder shows that nothing was created on the way.
    EXPECT_FALSE(fs::exists(mFolder / "my"));

    mToolbar->mNameEditor.setText("Fresh");
    Click(mToolbar->mNameSaveButton);
    EXPECT_EQ(Read(mFolder / "Fresh.xml"), std::string(kEmptyTutorialTemplate));
    EXPECT_EQ(mToolbar->mTitleLabel.getText(), "Fresh");
    EXPECT_EQ(ShownPage(), "main");
    EXPECT_EQ(fs::path(mController->mTutoPath).filename().string(), "Fresh.xml");

    // Saving "Fresh" made it the current tutorial, so "a" has to be loaded again for the duplicate
    // to copy it.
    LoadByName("a");
    Choose(TutoEditorToolbar::kMenuDuplicate);
    EXPECT_TRUE(mToolbar->mDuplicate);
    mToolbar->mNameEditor.setText("b");
    Click(mToolbar->mNameSaveButton);
    EXPECT_TRUE(mToolbar->mNameTakenLabel.isVisible()) << "a taken name keeps the page";
    EXPECT_EQ(ShownPage(), "title");
    EXPECT_NE(Read(mFolder / "b.xml").find("title=\"b\""), std::string::npos) << "the existing file is untouched";

    mToolbar->mNameEditor.setText("Copy");
    Click(mToolbar->mNameSaveButton);
    EXPECT_EQ(Read(mFolder / "Copy.xml"), Read(mFolder / "a.xml")) << "a duplicate copies the current tutorial";
    EXPECT_FALSE(mToolbar->mNameTakenLabel.isVisible());
    EXPECT_FALSE(mToolbar->mDuplicate);
    EXPECT_EQ(ShownPage(), "main");
    EXPECT_NE(original, "");
}

TEST_F(TutoEditorToolbarTest, CancelLeavesTheTitlePageAndForgetsTheDuplicate)
{
    Start();
    LoadByName("a");
    Choose(TutoEditorToolbar::kMenuDuplicate);
    // Enters the name of the loaded tutorial itself, which is surely taken, so that the warning
    // label is showing and Cancel has something to clear besides the flag.
    mToolbar->mNameEditor.setText("a");
    Click(mToolbar->mNameSaveButton);
    ASSERT_TRUE(mToolbar->mNameTakenLabel.isVisible());
    Click(mToolbar->mCancelButton);
    EXPECT_FALSE(mToolbar->mNameTakenLabel.isVisible());
    EXPECT_FALSE(mToolbar->mDuplicate);
    EXPECT_EQ(ShownPage(), "main");
}

TEST_F(TutoEditorToolbarTest, ANameTheFolderCannotTakeIsLoggedNotTakenForATakenName)
{
    Start();
    LogCapture log({ "TutoEditor error" });
    Choose(TutoEditorToolbar::kMenuNew);
    for (const char* name : { "", "..", "." })
    {
        SCOPED_TRACE(name);
        // Clears the log for each name, so that every refusal has to log its own single line
        // instead of being covered by an earlier one.
        log.Clear();
        mToolbar->mNameEditor.setText(name);
        Click(mToolbar->mNameSaveButton);
        EXPECT_FALSE(mToolbar->mNameTakenLabel.isVisible());
        EXPECT_EQ(ShownPage(), "title");
        EXPECT_EQ(log.Count("Tutorials - "), 1u) << log.AllLines();
    }
    // The listing would also show hidden files, so a file made of nothing but the extension could
    // not go unnoticed.
    EXPECT_EQ(Listing(mFolder), (std::vector<std::string> { "a.xml", "b.xml", "c.xml", "d.xml" }));
}

TEST_F(TutoEditorToolbarTest, TheDeletePageAsksBeforeRemovingTheCurrentTutorial)
{
    Start();
    LoadByName("a");
    Choose(TutoEditorToolbar::kMenuDelete);
    EXPECT_EQ(ShownPage(), "delete");
    // The refusal is tried first, because after a confirmed removal there would be no current
    // tutorial left to ask about.
    Click(mToolbar->mNoButton);
    EXPECT_EQ(ShownPage(), "main");
    EXPECT_TRUE(fs::exists(mFolder / "a.xml"));

    Choose(TutoEditorToolbar::kMenuDelete);
    Click(mToolbar->mYesButton);
    EXPECT_EQ(ShownPage(), "main");
    EXPECT_FALSE(fs::exists(mFolder / "a.xml"));
    EXPECT_FALSE(mController->mIsLoaded);
    EXPECT_EQ(mToolbar->mTitleLabel.getText(), "");
}

TEST_F(TutoEditorToolbarTest, TheSaveButtonWritesTheTutorial)
{
    // Rewritten before Start, so the action and the editor only ever see the version with the text
    // attribute.
    WriteFile(mFolder / "a.xml", "<rootnode><screen cond=\"next\" title=\"a\" text=\"Hello\"/></rootnode>");
    Start();
    LoadByName("a");
    Click(mToolbar->mSaveButton);
    // The legacy text attribute is written back as a text block.
    EXPECT_NE(Read(mFolder / "a.xml").find("<body text=\"Hello\" style=\"body\"/>"), std::string::npos)
        << Read(mFolder / "a.xml");
}

TEST_F(TutoEditorToolbarTest, ExportAsksForAFolderAndExportsIntoIt)
{
    Start();
    LoadByName("b");
    const fs::path destination = KeystrandTest::MakeTempFolder("tuto-export");
    struct Case
    {
        int id;
        const char* title;
        std::vector<std::string> answer;
        std::vector<std::string> listing;
    };
    // The cases share one destination that is not emptied between them, so those that must export
    // nothing come first and the one that writes a file comes last.
    const Case cases[] = {
        { TutoEditorToolbar::kMenuExport, "Export current tutorial into: ", {}, {} },
        { TutoEditorToolbar::kMenuExport, "Export current tutorial into: ", { "" }, {} },
        { TutoEditorToolbar::kMenuExport, "Export current tutorial into: ", { destination.string() }, { "b.xml" } },
    };
    for (const Case& c : cases)
    {
        // Requests pile up in the chooser, so they are cleared to make sure that the one looked at
        // belongs to this choice.
        mChooser.mRequests.clear();
        mChooser.mAnswer = c.answer;
        Choose(c.id);
        ASSERT_EQ(mChooser.mRequests.size(), 1u);
        const FileChooserRequest& request = mChooser.mRequests[0];
        EXPECT_EQ(request.mMode, FileChooserRequest::Mode::Folder);
        EXPECT_EQ(request.mTitle, c.title);
        EXPECT_EQ(request.mStart, juce::File::getCurrentWorkingDirectory());
        EXPECT_EQ(request.mPatterns, "*");
        EXPECT_EQ(Listing(destination), c.listing);
    }

    const fs::path all = KeystrandTest::MakeTempFolder("tuto-export-all");
    fs::create_directories(StepPresets());
    WriteFile(StepPresets() / "a_Step1", "preset");
    mChooser.mRequests.clear();
    mChooser.mAnswer = { all.string() };
    Choose(TutoEditorToolbar::kMenuExportAll);
    ASSERT_EQ(mChooser.mRequests.size(), 1u);
    EXPECT_EQ(mChooser.mRequests[0].mTitle, "Export all tutorials into: ");
    const std::vector<std::string> exported = Listing(all);
    ASSERT_EQ(exported.size(), 2u) << "the export folder and its archive";
    // Index 0 is taken for the folder and relies on the sorted listing placing it before its
    // archive. The step presets end up in a "presets" folder next to the tutorials.
    EXPECT_EQ(Listing(all / exported[0]), (std::vector<std::string> { "a.xml", "b.xml", "c.xml", "d.xml", "presets" }));
    EXPECT_EQ(Listing(all / exported[0] / "presets"), (std::vector<std::string> { "a_Step1" }));
}

TEST_F(TutoEditorToolbarTest, FileSystemFailuresAreLoggedOnceNotThrownIntoTheButtons)
{
    Start();
    LoadByName("b");
    const fs::path destination = KeystrandTest::MakeTempFolder("tuto-export-fail");
    WriteFile(destination / "a file", "not a folder");
    struct Case
    {
        const char* name;
        int id;
        fs::path answer;
        bool stepPresets;
    };
    // Each row fails at another point: the chosen folder is really a file, the chosen folder is
    // missing along with its parent, or the destination is fine but the source of the step presets
    // is not there.
    const Case cases[] = {
        { "export into a file", TutoEditorToolbar::kMenuExport, destination / "a file", true },
        { "export all below a missing folder", TutoEditorToolbar::kMenuExportAll, destination / "missing" / "deeper", true },
        { "export all without step presets", TutoEditorToolbar::kMenuExportAll, destination, false },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Starts each row without step presets and recreates them only where wanted, so the result
        // does not depend on the row before.
        KeystrandTest::RemoveTestPath(StepPresets());
        if (c.stepPresets)
            fs::create_directories(StepPresets());
        LogCapture log({ "gui error", "TutoEditor error" });
        mChooser.mAnswer = { c.answer.string() };
        EXPECT_NO_THROW(Choose(c.id));
        EXPECT_EQ(log.Count("Tutorials - "), 1u) << log.AllLines();
        EXPECT_EQ(ShownPage(), "main");
    }

    // A tutorial path the file system cannot remove: the tutorial stays loaded and named.
    const fs::path folder = mRoot / "busy";
    // A folder with a file in it cannot be removed by a plain remove, whatever the rights of the
    // user running the test. Pointing mTutoPath at it makes the confirmed delete fail while
    // tutorial "b" is still the loaded one.
    WriteFile(folder / "inside.xml", kTutorialA);
    mController->mTutoPath = folder.string();
    LogCapture log({ "gui error", "TutoEditor error" });
    Choose(TutoEditorToolbar::kMenuDelete);
    EXPECT_NO_THROW(Click(mToolbar->mYesButton));
    EXPECT_EQ(log.Count("Tutorials - cannot remove " + folder.string()), 1u) << log.AllLines();
    EXPECT_TRUE(mController->mIsLoaded);
    EXPECT_EQ(mToolbar->mTitleLabel.getText(), "b");
    EXPECT_EQ(ShownPage(), "main");
    EXPECT_TRUE(fs::exists(folder / "inside.xml"));
}

TEST_F(TutoEditorToolbarTest, RunTutoSavesAndRestartsTheLoadedTutorial)
{
    WriteFile(mFolder / "b.xml", "<rootnode><screen cond=\"next\" title=\"b\" text=\"Hello\"/></rootnode>");
    Start();
    Choose(TutoEditorToolbar::kMenuRunTuto);
    // An id of -1 means that no tutorial is running.
    EXPECT_EQ(mAction->mCurrentTutoId, -1) << "nothing runs without a loaded tutorial";

    LoadByName("b");
    Choose(TutoEditorToolbar::kMenuRunTuto);
    EXPECT_EQ(mAction->mCurrentTutoId, mController->mCurrentTutoId);
    // The file on disk started out with a text attribute, so a body element in it can only come
    // from a save made by the run command.
    EXPECT_NE(Read(mFolder / "b.xml").find("<body"), std::string::npos) << "saved first";
}

// --- The import of tutorials through the outside parser ---

/** A parser folder holding a fake "parse_tuto" shell script. */
class ParseTutorialsTest : public TutoEditorToolbarTest
{
protected:
    // The base SetUp comes first, as it makes the tutorial folder and installs the menu runner.
    // The parser gets a temp folder of its own, outside mRoot, so that nothing it holds shows up
    // in the listings of gui_xml. The argument record lies beside the parser folder, not in it.
    void SetUp() override
    {
        TutoEditorToolbarTest::SetUp();
        mParserFolder = KeystrandTest::MakeTempFolder("tuto-parser") / "parse_tuto";
        fs::create_directories(mParserFolder);
        mArguments = mParserFolder.parent_path() / "arguments.txt";
    }

    /** Installs a parser script: `body` runs with the arguments as $1..$6 ($4 the output folder). */
    void InstallParser(const std::string& body)
    {
        const fs::path program = mParserFolder / "parse_tuto";
        // The script first records its arguments, one per line, and then runs the body. Quoting
        // "$@" keeps an argument with spaces on one line, so the number of lines equals the number
        // of arguments as long as none contains a line break.
        WriteFile(program, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + mArguments.string() + "'\n" + body + "\n");
        // A newly written file has no execute permission, so without this step the script counts
        // as not found.
        fs::permissions(program, fs::perms::owner_all);
    }

    // Sets the parser folder and the time limit anew on each call. The toolbar reads both when
    // Parse is pressed and not when the dialog opens, so a test that wants other values must set
    // them after this call.
    void OpenDialog()
    {
        mToolbar->mParserFolder = mParserFolder.string();
        mToolbar->mParseTimeLimit = std::chrono::milliseconds(5000);
        Choose(TutoEditorToolbar::kMenuParse);
        ASSERT_NE(mToolbar->mParseDialog, nullptr);
    }

    /** Types `id` and presses "Parse": the dialog's description afterwards. */
    std::string Parse(const std::string& id)
    {
        // The import runs to its end inside buttonClicked, so the description read afterwards is
        // the final message. The dialog stays open after success as well as after failure, which
        // keeps this reference valid.
        CorvellDialog& dialog = *mToolbar->mParseDialog;
        dialog.GetTextEditor(0).setText(juce::String::fromUTF8(id.c_str()));
        dialog.buttonClicked(&dialog.GetButton(0));
        return dialog.GetDescription().getText().toStdString();
    }

    // Looks one level above the tutorials, where backups and work folders would appear. The single
    // entry "tutorials" therefore means that an import left nothing behind.
    std::vector<std::string> GuiXmlListing() const { return Listing(mRoot / "gui_xml"); }

    fs::path mParserFolder;
    fs::path mArguments;
};

TEST_F(ParseTutorialsTest, TheDialogAsksForTheDocumentId)
{
    Start();
    OpenDialog();
    CorvellDialog& dialog = *mToolbar->mParseDialog;
    EXPECT_EQ(dialog.getName(), "TEST");
    EXPECT_EQ(dialog.GetTitle(), "Parse Tutorials from Google Docs");
    EXPECT_EQ(dialog.GetDescription().getText(),
              "WARNING ! Parsing tutorials from Google Docs will erase the current ones, hence deleting zones and linked "
              "presets. A backup will be created in the tutorial root folder.");
    ASSERT_EQ(dialog.GetTextEditorCount(), 1u);
    EXPECT_EQ(dialog.GetTextEditor(0).getName(), "tuto_id");
    EXPECT_EQ(dialog.GetTextEditor(0).getText(), "Tuto ID");
    EXPECT_EQ(dialog.GetInputLabel(0).getText(), "Tuto ID");
    ASSERT_EQ(dialog.GetButtonCount(), 1u);
    EXPECT_EQ(dialog.GetButton(0).getButtonText(), "Parse");

    // A SafePointer turns null when its component is deleted, which shows that the old dialog is
    // gone without touching freed memory.
    juce::Component::SafePointer<CorvellDialog> first(mToolbar->mParseDialog.get());
    // Marks the first dialog, so that the description check at the end would also notice a dialog
    // that was reused instead of built afresh.
    first->SetDescription("the first dialog", -1);
    Choose(TutoEditorToolbar::kMenuParse);
    EXPECT_EQ(first, nullptr) << "the previous dialog is deleted";
    ASSERT_NE(mToolbar->mParseDialog, nullptr);
    EXPECT_TRUE(mToolbar->mParseDialog->GetDescription().getText().startsWith("WARNING ! "));
}

TEST_F(ParseTutorialsTest, AFailedParseKeepsTheTutorialsWhereTheyAre)
{
    const std::string missing = (mRoot / "no parser").string();
    struct Case
    {
        const char* name;
        std::string parser; // empty: no parser installed; "chmod": one that cannot be run
        std::string id;
        std::string description;
        std::string parserFolder {}; // empty: the installed one
    };
    const std::string noFile = "Error parsing the tutorial, no file were generated. Check the Tuto ID.";
    // The rows follow the import through its stages: the id, the parser folder, the program in it,
    // its start, and its output. In the last row the script exists and is executable but names an
    // interpreter that does not exist, so it passes the checks and fails only when it is started.
    const Case cases[] = {
        { "empty id", "exit 0", "", "Error parsing the tutorial (internal)." },
        { "no parser folder", "", "doc", "The parser hasn't been found in : " + missing + "/", missing },
        { "folder given with its separator", "", "doc", "The parser hasn't been found in : " + missing + "/",
          missing + "/" },
        { "no program in the parser folder", "", "doc",
          "The parser hasn't been found in : " + mParserFolder.string() + "/" },
        { "not executable", "chmod", "doc", "The parser hasn't been found in : " + mParserFolder.string() + "/" },
        { "no file written", "exit 0", "doc", noFile },
        // The tutorial folder's own sub-folder is not the parser's output.
        { "no file written, failing", "exit 3", "doc", noFile },
        { "interpreter missing", "#!/nonexistent/sh", "doc", "The parser could not be started: No such file or directory" },
    };
    Start();
    LoadByName("a");
    fs::create_directories(mFolder / "images");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Removes the script of the previous row, so that a row without a parser really has none.
        KeystrandTest::RemoveTestPath(mParserFolder / "parse_tuto");
        if (c.parser == "chmod")
        {
            InstallParser("exit 0");
            fs::permissions(mParserFolder / "parse_tuto", fs::perms::owner_read | fs::perms::owner_write);
        }
        else if (c.parser.rfind("#!", 0) == 0)
        {
            WriteFile(mParserFolder / "parse_tuto", c.parser + "\nexit 0\n");
            fs::permissions(mParserFolder / "parse_tuto", fs::perms::owner_all);
        }
        else if (!c.parser.empty())
            InstallParser(c.parser);
        OpenDialog();
        // Has to come after OpenDialog, which sets the installed folder again.
        if (!c.parserFolder.empty())
            mToolbar->mParserFolder = c.parserFolder;
        const std::vector<std::string> before = Listing(mFolder);
        EXPECT_EQ(Parse(c.id), c.description);
        EXPECT_NE(mToolbar->mParseDialog, nullptr) << "the dialog stays open";
        EXPECT_EQ(Listing(mFolder), before);
        EXPECT_EQ(GuiXmlListing(), (std::vector<std::string> { "tutorials" })) << "no backup and no leftovers";
        EXPECT_EQ(mAction->GetTutorialNames().size(), 4u);
    }
}

TEST_F(ParseTutorialsTest, ASuccessfulParseReplacesTheTutorialsAndKeepsABackup)
{
    // What the parser wrote is the test of success, not how it ended.
    struct Case
    {
        const char* name;
        const char* ending;
        const char* warning;
    };
    Start();
    for (const Case& c : { Case { "exit 0", "exit 0", nullptr },
                           Case { "exit 3", "exit 3", "the parser ended with exit code 3" },
                           Case { "killed", "kill -9 $$", "the parser did not end normally" } })
    {
        SCOPED_TRACE(c.name);
        // Removes the backup of the previous row along with its tutorials, so that exactly one
        // backup is expected each time.
        KeystrandTest::RemoveTestPath(mRoot / "gui_xml");
        for (const char* name : { "a", "b", "c", "d" })
            WriteFile(mFolder / (std::string(name) + ".xml"), kTutorialA);
        fs::create_directories(mFolder / "images");
        WriteFile(mFolder / "notes.txt", "kept in the backup");
        // The files were exchanged without the action knowing, and after the first row its
        // catalogue lists only "Parsed". Without the reload "a" could not be found in the menu.
        mAction->ReloadTutorials(mView.mBuilder.GetShared());
        LoadByName("a");
        // The output folder is the fourth argument, after "-id", the id and "-o". The file is
        // written before the ending runs, so even the script that kills itself with kill -9 has
        // already delivered its tutorial, and the import counts as a success with a warning.
        InstallParser(std::string("printf '<rootnode><screen cond=\"next\" title=\"P\"/></rootnode>' > \"$4/Parsed.xml\"\n")
                      + c.ending);
        OpenDialog();
        LogCapture log({ "TutoEditor warning" });
        EXPECT_EQ(Parse("1AbC-d_e"), "Tutorials successfully parsed");
        EXPECT_EQ(log.Count("Tutorials - "), c.warning != nullptr ? 1u : 0u) << log.AllLines();
        if (c.warning != nullptr)
        {
            EXPECT_EQ(log.Count(c.warning), 1u) << log.AllLines();
        }
        EXPECT_EQ(Listing(mFolder), (std::vector<std::string> { "Parsed.xml", "images" })) << "sub-folders stay";
        const std::vector<std::string> gui = GuiXmlListing();
        ASSERT_EQ(gui.size(), 2u) << "the tutorials and one backup";
        // "tutorials" is the beginning of the backup's name and so sorts before it, which puts the
        // backup at index 1.
        EXPECT_EQ(gui[1].rfind("tutorials_backup_", 0), 0u) << gui[1];
        EXPECT_EQ(Listing(mRoot / "gui_xml" / gui[1]),
                  (std::vector<std::string> { "a.xml", "b.xml", "c.xml", "d.xml", "notes.txt" }));
        EXPECT_EQ(mAction->GetTutorialNames(), (std::vector<std::string> { "Parsed" })) << "the catalogue is reloaded";
    }
}

TEST_F(ParseTutorialsTest, AnImportOfTheEditedTutorialIsKeptAndShown)
{
    // Counts opening tags only: a closing tag has a slash after the bracket and does not match.
    // Each search resumes one character past the last hit, so the loop moves forward until nothing
    // is found.
    const auto screens = [](const std::string& text) {
        std::size_t count = 0;
        for (std::size_t at = text.find("<screen"); at != std::string::npos; at = text.find("<screen", at + 1))
            ++count;
        return count;
    };
    Start();
    LoadByName("a");
    const std::string original = Read(mFolder / "a.xml");
    // Leaves the editor with two steps and the file with one. If the editor were saved during or
    // after the import, the file would show two screens or the old title, which the checks below
    // would catch.
    mController->AddStep(); // not saved: the import replaces it
    ASSERT_EQ(mController->mSteps.size(), 2u);
    InstallParser("printf '<rootnode><screen cond=\"next\" title=\"P\"/></rootnode>' > \"$4/a.xml\"");
    OpenDialog();
    EXPECT_EQ(Parse("doc"), "Tutorials successfully parsed");

    const std::string imported = Read(mFolder / "a.xml");
    EXPECT_NE(imported.find("title=\"P\""), std::string::npos) << "the import is not written over: " << imported;
    EXPECT_EQ(screens(imported), 1u);
    const std::vector<std::string> gui = GuiXmlListing();
    ASSERT_EQ(gui.size(), 2u);
    // The comparison is with the file as it was on disk, so the unsaved step must not have reached
    // the backup either.
    EXPECT_EQ(Read(mRoot / "gui_xml" / gui[1] / "a.xml"), original) << "the backup holds the file as it was";
    ASSERT_EQ(mController->mSteps.size(), 1u) << "the editor shows the import";
    EXPECT_EQ(mController->mSteps.front().mTitle, "P");
    EXPECT_EQ(mAction->GetTutorialNames(), (std::vector<std::string> { "a" }));

    // Saving again keeps what was imported.
    EXPECT_TRUE(mController->SaveTuto());
    EXPECT_NE(Read(mFolder / "a.xml").find("title=\"P\""), std::string::npos);
}

TEST_F(ParseTutorialsTest, OutputThatCannotBeMovedInBringsTheTutorialsBack)
{
    Start();
    LoadByName("a");
    fs::create_directories(mFolder / "images");
    const std::string original = Read(mFolder / "a.xml");
    // A file where the tutorial folder keeps a sub-folder cannot take its place.
    InstallParser("printf '<rootnode/>' > \"$4/a.xml\"; printf 'x' > \"$4/images\"");
    OpenDialog();
    // Taken after the images folder was added, so it is the exact state that the failed import has
    // to restore.
    const std::vector<std::string> before = Listing(mFolder);
    const std::string description = Parse("doc");
    // A position of 0 means that the text starts with this message; what follows it depends on
    // temp paths and is not compared.
    EXPECT_EQ(description.rfind("Tutorials - cannot place ", 0), 0u) << description;
    EXPECT_NE(mToolbar->mParseDialog, nullptr);
    EXPECT_EQ(Listing(mFolder), before);
    // The parser also delivered an a.xml that could be placed, so equal text shows that the old
    // file was brought back and not just that a file of that name exists.
    EXPECT_EQ(Read(mFolder / "a.xml"), original);
    EXPECT_TRUE(fs::is_directory(mFolder / "images"));
    const std::vector<std::string> gui = GuiXmlListing();
    ASSERT_EQ(gui.size(), 2u) << "the tutorials and the backup, which stays";
    EXPECT_EQ(gui[1].rfind("tutorials_backup_", 0), 0u) << gui[1];
    EXPECT_EQ(mAction->GetTutorialNames().size(), 4u);
}

TEST_F(ParseTutorialsTest, TheIdReachesTheParserAsOneUnchangedArgument)
{
    Start();
    InstallParser("echo '<rootnode/>' > \"$4/x.xml\"");
    OpenDialog();
    // Holds quotes, a separator, a pipe, a variable and two forms of command substitution, and
    // ends in a single backslash. A shell on the way would split, expand or run parts of it, so an
    // identical second line shows that none took part.
    const std::string id = "a\"b' c;rm -rf $HOME | `id` $(id) && \\";
    Parse(id);
    std::ifstream file(mArguments);
    std::vector<std::string> arguments;
    for (std::string line; std::getline(file, line);)
        arguments.push_back(line);
    ASSERT_EQ(arguments.size(), 6u);
    EXPECT_EQ(arguments[0], "-id");
    EXPECT_EQ(arguments[1], id);
    EXPECT_EQ(arguments[2], "-o");
    // The output folder lies two levels below gui_xml, so it sits in a work folder beside the
    // tutorials and not among them.
    EXPECT_EQ(fs::path(arguments[3]).parent_path().parent_path(), mRoot / "gui_xml") << arguments[3];
    EXPECT_EQ(arguments[4], "-token");
    EXPECT_EQ(arguments[5], (mParserFolder / "token.json").string());
}

TEST_F(ParseTutorialsTest, AParserThatHangsIsStoppedWithWhatItStarted)
{
    Start();
    LoadByName("a");
    const fs::path pidFile = mParserFolder.parent_path() / "child.pid";
    // The script writes an output file, starts a background sleep, records that child's process id
    // and waits for it. The output shows that a time-out counts as a failure even when there is a
    // file to import, unlike a bad exit code. The child shows whether processes started by the
    // parser are stopped too.
    InstallParser("echo '<rootnode/>' > \"$4/half.xml\"; sleep 30 & echo $! > '" + pidFile.string() + "'; wait");
    OpenDialog();
    // Set after OpenDialog, which would put the limit back to 5000 ms. It must still leave the
    // script time to write the process id before it is stopped.
    mToolbar->mParseTimeLimit = std::chrono::milliseconds(300);
    const std::vector<std::string> before = Listing(mFolder);
    const std::string description = Parse("doc");
    EXPECT_EQ(description.rfind("The parser did not finish in time and was stopped", 0), 0u) << description;
    EXPECT_EQ(Listing(mFolder), before);
    EXPECT_EQ(GuiXmlListing(), (std::vector<std::string> { "tutorials" }));

    // The parser's own child went with it (it may linger as a zombie until it is reaped).
    std::ifstream pidText(pidFile);
    pid_t child = 0;
    ASSERT_TRUE(pidText >> child);
    bool gone = false;
    // Polls for up to about one second, 100 rounds of 10 ms, because a killed process may take a
    // moment to disappear.
    for (int i = 0; i < 100 && !gone; ++i)
    {
        std::ifstream stat("/proc/" + std::to_string(child) + "/stat");
        std::string pid, name, state;
        // The third field of the stat file is the process state. Reading by spaces works because
        // the command name, here that of sleep, contains none. A file that cannot be read means
        // the process no longer exists.
        gone = !(stat >> pid >> name >> state) || state == "Z";
        if (!gone)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(gone);
}

TEST(RunProgramTest, ReportsHowTheProgramEnded)
{
    const fs::path folder = KeystrandTest::MakeTempFolder("run-program");
    const fs::path script = folder / "tool";
    // Ends with the exit code given as its first argument, so a row with "7" expects 7 back and
    // proves both the arguments and the exit code in one run.
    WriteFile(script, "#!/bin/sh\nexit \"$1\"\n");
    fs::permissions(script, fs::perms::owner_all);
    struct Case
    {
        std::string program;
        std::vector<std::string> arguments;
        ProgramRun::Outcome outcome;
        int exitCode;
    };
    // A program that was never started has no exit code, which is reported as -1, so the outcome
    // should be looked at before the code.
    const Case cases[] = {
        { script.string(), { "0" }, ProgramRun::Outcome::Exited, 0 },
        { script.string(), { "7" }, ProgramRun::Outcome::Exited, 7 },
        { (folder / "missing").string(), {}, ProgramRun::Outcome::NotStarted, -1 },
        // No search through PATH: a bare name is not a program.
        { "sh", { "-c", "exit 0" }, ProgramRun::Outcome::NotStarted, -1 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.program);
        const ProgramRun run = RunProgram(c.program, c.arguments, std::chrono::seconds(10));
        EXPECT_EQ(run.outcome, c.outcome) << run.error;
        EXPECT_EQ(run.exitCode, c.exitCode);
    }
}

// --- Migration ---

TEST_F(TutoEditorToolbarTest, MigrationRewritesTheZonesOfEveryStepFromItsOwnPlace)
{
    // Done before Start, so that the catalogue holds only "a" and the log shows a single start.
    for (const char* name : { "b", "c", "d" })
        KeystrandTest::RemoveTestPath(mFolder / (std::string(name) + ".xml"));
    // The zones differ in x, y and id, so a step written with the zone of another one is noticed.
    // At y 10, 20 and 30 and 5 high, all of them lie inside the 400 by 60 label that Start builds
    // as their container.
    const std::string three = "<rootnode>\n"
                              "<screen cond=\"next\" title=\"S0\"><zone x=\"1\" y=\"10\" w=\"5\" h=\"5\" id=\"z0\"/></screen>\n"
                              "<screen cond=\"next\" title=\"S1\"><zone x=\"2\" y=\"20\" w=\"5\" h=\"5\" id=\"z1\"/></screen>\n"
                              "<screen cond=\"next\" title=\"S2\"><zone x=\"3\" y=\"30\" w=\"5\" h=\"5\" id=\"z2\"/></screen>\n"
                              "</rootnode>";
    WriteFile(mFolder / "a.xml", three);
    Start(true, R"(<label title="Toolbar_Container" x="0" y="0" w="400" h="60"/>)");
    LogCapture log({ "gui info" });
    Click(mToolbar->mMigrationButton);

    const std::string migrated = Read(mFolder / "a.xml");
    // The label sits at 0, 0, so the expected offset-y equals the zone's own y: the zone at y 20
    // gets an offset of 20. The other attributes stay as they were.
    for (const char* zone : { "<zone x=\"1\" y=\"10\" w=\"5\" h=\"5\" id=\"z0\" parent=\"Toolbar_Container\" offset-y=\"10\" />",
                              "<zone x=\"2\" y=\"20\" w=\"5\" h=\"5\" id=\"z1\" parent=\"Toolbar_Container\" offset-y=\"20\" />",
                              "<zone x=\"3\" y=\"30\" w=\"5\" h=\"5\" id=\"z2\" parent=\"Toolbar_Container\" offset-y=\"30\" />" })
        EXPECT_NE(migrated.find(zone), std::string::npos) << zone << "\n" << migrated;
    EXPECT_EQ(migrated.rfind("<rootnode>\n<screen cond=\"next\" title=\"S0\">", 0), 0u) << "the text is rewritten in place";
    EXPECT_EQ(log.Count("MigrationStart migrating tuto: a"), 1u) << log.AllLines();
    EXPECT_EQ(log.Count("MigrationEnd migration of all tuto"), 1u) << log.AllLines();
    EXPECT_FALSE(mToolbar->mMigrationButton.isVisible());
}

TEST_F(TutoEditorToolbarTest, MigrationSkipsATutorialItCannotRead)
{
    Start(true);
    // Collects the values of the TutoLaunched signal, 1 for a start and 0 for a close, in the
    // order they arrive.
    std::vector<int> launched;
    DeclarativeUI::RegistryEntry entry;
    // The cast names the exact type stored in the entry; any other signature would throw. The
    // scoped connection is declared after launched, so it is cut before the vector it writes to is
    // destroyed.
    ASSERT_TRUE(mAction->GetSignal("TutoLaunched", entry));
    const boost::signals2::scoped_connection recording =
        boost::any_cast<boost::signals2::signal<void(int)>*>(entry.value)->connect([&](int v) { launched.push_back(v); });
    // One the migration goes on after, and the last one, which nothing closes after it.
    for (const char* name : { "b", "d" })
    {
        SCOPED_TRACE(name);
        const fs::path file = mFolder / (std::string(name) + ".xml");
        // Removed only after Start, so the catalogue still lists the tutorial and the migration
        // meets a file that is gone.
        KeystrandTest::RemoveTestPath(file);
        launched.clear();
        LogCapture log({ "gui info" });
        // In the second round the button is already hidden by the first migration; the direct call
        // to the handler runs it all the same.
        Click(mToolbar->mMigrationButton);
        EXPECT_EQ(log.Count("MigrationCan not read tuto file: " + file.string()), 1u) << log.AllLines();
        EXPECT_EQ(log.Count("MigrationStart migrating tuto: "), 4u) << "it goes on with the next tutorial";
        EXPECT_FALSE(fs::exists(file)) << "nothing is written for it";
        EXPECT_FALSE(mToolbar->mMigrationButton.isVisible());
        EXPECT_EQ(mAction->mCurrentTutoId, -1) << "no tutorial is left running";
        EXPECT_EQ(launched, (std::vector<int> { 1, 0, 1, 0, 1, 0, 1, 0 })) << "each start has its close";
        // Puts the file back, so that in the next round only one tutorial is missing and the
        // counts stay at one failure out of four starts.
        WriteFile(file, "<rootnode><screen cond=\"next\" title=\"" + std::string(name) + "\"/></rootnode>");
    }
}

TEST_F(TutoEditorToolbarTest, MigrationWithoutATutorialActionDoesNothing)
{
    Start(true);
    mController->mTutoAction = nullptr;
    LogCapture log({ "gui info" });
    Click(mToolbar->mMigrationButton);
    EXPECT_EQ(log.Count("Migration"), 0u) << log.AllLines();
    // The button still being there sets this case apart from a finished migration, which hides it.
    EXPECT_TRUE(mToolbar->mMigrationButton.isVisible());
}

} // namespace

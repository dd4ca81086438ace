// The varo file browser built from XML over a temporary resource folder: the menu and the
// prev/next order, the commands offered for a selection, the delete and overwrite
// confirmations, names and folders that try to leave their root, the creation errors, and the
// form bound to a path and a name parameter.

#include "tests/jucecorvelllib/dialogs/TextInputPopupXml.h"
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/ModelBuilder.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/widgets/files/CannedChooser.h"
#include "tests/jucecorvelllib/widgets/sliders/FeatureParameterSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedMenuRunner.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestMessagePopup.h"
#include "tests/wrapperlib/Samples/StubSamplesManager.h"

#include "basictools/resources/Paths.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/SampleBrowser/SampleWidgetsManager.h"
#include "jucecorvelllib/src/dialogs/TextInputPopup.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"
#include "jucecorvelllib/src/widgets/files/VaroFileBrowser.h"
#include "jucecorvelllib/src/widgets/files/VaroFileBrowserControlled.h"

#include <boost/any.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;
using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using namespace KeystrandTest;
using Corvell::ToGenericPath;
using Strings = std::vector<std::string>;

/** The menu as a user reads it: item texts, "-" for separators. */
Strings MenuTexts(const juce::PopupMenu& menu)
{
    Strings texts;
    // next() has to run before the first getItem(), so the loop header does both the test and the
    // step. The walk stays at the top level, which means the items of a submenu would not show up
    // in the result.
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        texts.push_back(it.getItem().isSeparator ? "-" : it.getItem().text.toStdString());
    return texts;
}

/** The id of the menu item `text`, 0 when there is none. */
int MenuId(const juce::PopupMenu& menu, const std::string& text)
{
    // The first item with this exact text wins. The 0 for a miss is also the value JUCE reports
    // for a dismissed menu, so a test that hands the result straight to HandleMenuResult passes a
    // dismissal when the item is absent.
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        if (it.getItem().text.toStdString() == text)
            return it.getItem().itemID;
    return 0;
}

/** Resources: presets/ (Default, b, A and a text file), factory/ (read only), hidden/ (not
    listed); outside.xml lies next to the resource folder. The samples manager's folder is the
    same folder: a writable folder is a sample folder, nothing is saved into the resources. Parameters 4 (256 bytes) and 5 (32
    bytes) are data, 6 is not. */
class VaroFileBrowserTest : public testing::Test
{
protected:
    // Lays out the files first, then points the builder's shared data at them, because a build
    // reads the resource folder, the samples manager and the MessagePopup entry from there. Tests
    // that need another setup replace these values before they call TryBuild or Build.
    VaroFileBrowserTest()
    {
        mRoot.setSize(400, 300);
        // create_directories also makes the missing parent, so the first pass creates res/ itself.
        for (const char* folder : {"presets", "factory", "hidden"})
            fs::create_directories(mResources / folder);
        // The names mix upper and lower case on purpose: in byte order A (65) comes before D (68)
        // and b (98), while an order that ignores case would put b before Default.
        for (const char* file : {"presets/Default.xml", "presets/b.xml", "presets/A.xml", "presets/notes.txt",
                                 "factory/Factory.xml", "hidden/Hidden.xml"})
            WriteFile(mResources / file, "<x/>");
        // This file really exists, so a test that sees it refused knows the reason is its place
        // and not a missing file.
        WriteFile(mFolder / "outside.xml", "<x/>");
        mBuilder.GetShared().mResourcesFolder = mResources.string();
        SetSampleWidgetsManager(mBuilder.GetShared(), &mSamples);
        mBuilder.GetShared().RegisterComponent("MessagePopup", &mPopup);
        mModel.mParameters[4].mName = "Path";
        mModel.mParameters[4].mMaxTextLength = 256;
        // The block has the same size as mMaxTextLength and starts as zeros, which ParameterText
        // reads as an empty text.
        mModel.mExtras[4].mData = std::vector<std::uint8_t>(256, 0);
        mModel.mParameters[5].mName = "Name";
        mModel.mParameters[5].mMaxTextLength = 32;
        mModel.mExtras[5].mData = std::vector<std::uint8_t>(32, 0);
        // Parameter 6 gets a name but no data block. CreationErrors binds it as a path and as a
        // name to provoke the "must be a data" messages.
        mModel.mParameters[6].mName = "Level";
    }

    /** `before`: components built ahead of the browser. */
    ViewBuildResult TryBuild(const std::string& attributes, const std::string& children, const std::string& before = {},
                             const std::string& title = "Files")
    {
        // Each call overwrites the same view.xml, which lies beside the resource folder and so
        // cannot appear in a menu.
        const auto path = mFolder / "view.xml";
        // Components in `before` come first in the document so that the browser can look them up
        // while it is created. A test that builds again after a failure may need another title,
        // since the earlier one can still be taken.
        WriteFile(path, "<rootnode><components>" + before + "<varo_file_browser title=\"" + title + "\" x=\"0\" y=\"0\" w=\"100\" h=\"20\" "
                            + attributes + ">" + children + "</varo_file_browser></components></rootnode>");
        return TryBuildUI(mBuilder, path.string());
    }

    // Builds the browser and records its four text signals in mSignals. It throws where a test
    // would assert, because the gtest ASSERT macros need a function returning void and this one
    // has to return a reference; the exception fails the test.
    VaroFileBrowser& Build(const std::string& attributes, const std::string& children)
    {
        const ViewBuildResult built = TryBuild(attributes, children);
        if (built.Failed())
            throw std::runtime_error(built.mError);
        auto& browser = FindBuilt<VaroFileBrowser>(mBuilder, "Files");
        for (const char* name : {"FilePathChanged", "FileNameWithExtensionChanged", "FileNameChanged", "SaveFile"})
        {
            RegistryEntry entry;
            if (!browser.GetSignal(name, entry))
                throw std::runtime_error(name);
            // The cast must name the exact signal type, otherwise boost throws bad_any_cast. Each
            // emission is stored as the signal's name, a space and the text, so a cleared path is
            // recorded as "FilePathChanged " with the trailing space.
            mConnections.push_back(boost::any_cast<boost::signals2::signal<void(const std::string&)>*>(entry.value)->connect(
                [this, name = std::string(name)](const std::string& text) { mSignals.push_back(name + " " + text); }));
        }
        return browser;
    }

    /** The usual browser: one listed folder of .xml files, a read-only and a hidden read-only one. */
    VaroFileBrowser& BuildUsual()
    {
        return Build("extension=\".xml\" empty-selection-text=\"(none)\"",
                     "<folder path=\"presets\" is-sample-path=\"1\"/><separator/><folder path=\"factory\" is-read-only=\"1\"/>"
                     "<folder path=\"hidden\" dont-show-in-list=\"1\" is-read-only=\"1\"/><save/><delete/><open text=\"Find...\"/>");
    }

    // Gives the path in the same forward-slash form the browser reports, so that results can be
    // compared as plain strings.
    std::string In(const std::string& relative) const { return ToGenericPath(mResources / relative); }

    std::string ParameterText(std::int32_t id)
    {
        // Reads up to the first zero byte, or the whole block if it holds none: "A" in a 32-byte
        // block gives one character, and a block filled exactly to its end is still read
        // correctly. The parameter must have a data block, as the optional is dereferenced
        // unchecked.
        const auto& data = *mModel.mExtras[id].mData;
        return std::string(data.begin(), std::find(data.begin(), data.end(), std::uint8_t {0}));
    }

    // Declared first so that JUCE is initialised before any component is constructed and shut down
    // after the last one is destroyed. The members below also depend on their order: mResources is
    // derived from mFolder, mSamples from mResources, and mBuilder takes mRoot and mModel.
    juce::ScopedJuceInitialiser_GUI mJuce;
    fs::path mFolder = MakeTempFolder("varofilebrowser");
    fs::path mResources = mFolder / "res";
    RootedSamplesManager mSamples {ToGenericPath(mResources)};
    FeatureParameterModel mModel;
    ViewComp mRoot {"View"};
    ModelBuilder<BasicUIBuilder> mBuilder {&mRoot, mModel};
    TestMessagePopup mPopup;
    Strings mSignals;
    // Declared last, so the connections are cut before mSignals and the builder go away; the
    // connected lambdas write to mSignals through `this`.
    std::vector<boost::signals2::scoped_connection> mConnections;
};

// Default leads its folder's list although A sorts before it by bytes. The entries follow the
// order of the XML nodes: presets/, separator, factory/, then the open command under its custom
// text. With nothing selected there is no file to save or delete.
TEST_F(VaroFileBrowserTest, TheMenuListsDefaultFirstThenByteOrder)
{
    VaroFileBrowser& browser = BuildUsual();
    // Read-only files are listed; hidden ones, other extensions, Save and Delete are not.
    EXPECT_EQ(MenuTexts(browser.BuildMenu()), (Strings {"Default", "A", "b", "-", "Factory", "Find..."}));
    EXPECT_TRUE(mSignals.empty()) << "building the view selects nothing";
}

TEST_F(VaroFileBrowserTest, APressOfAnyButtonOpensTheMenuAndItsChoiceSelects)
{
    VaroFileBrowser& browser = BuildUsual();
    Strings shown;
    std::function<void(int)> answer;
    // While the runner exists, menus come to this lambda instead of the screen. It keeps the
    // completion callback, so the test can answer after mouseDown has returned, as happens with a
    // real asynchronous menu.
    const KeystrandTest::ScopedMenuRunner runner([&](juce::PopupMenu menu, const juce::PopupMenu::Options& options,
                                                     std::function<void(int)> done) {
        shown = MenuTexts(menu);
        EXPECT_EQ(options.getTargetComponent(), &browser);
        // The stored function ignores its argument and reports the id of "A", looked up now
        // because the menu is gone once the lambda returns.
        answer = [done, id = MenuId(menu, "A")](int) { done(id); };
    });
    for (const int button : {juce::ModifierKeys::leftButtonModifier, juce::ModifierKeys::rightButtonModifier})
    {
        shown.clear();
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        // A hand-made press at (2, 2) with the browser as both event and originating component.
        // Only the button modifier changes between the two rounds.
        const juce::MouseEvent press(source, {2.0f, 2.0f}, juce::ModifierKeys(button),
                                     juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                     juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                                     juce::MouseInputSource::defaultTiltY, &browser, &browser, juce::Time(),
                                     {2.0f, 2.0f}, juce::Time(), 1, false);
        browser.mouseDown(press);
        // An assertion rather than an expectation, since front() on an empty list below would be
        // undefined.
        ASSERT_FALSE(shown.empty()) << button;
        EXPECT_EQ(shown.front(), "Default") << button;
    }
    // The second press overwrote `answer`, so this completes the right-button menu; the
    // left-button one stays unanswered.
    answer(0);
    EXPECT_EQ(browser.GetCurrentFile(), In("presets/A.xml"));
    EXPECT_EQ(browser.GetText(), "A");
}

// Stepping uses plain byte order, A, Default, b, without the special place Default has in the
// menu. Both directions wrap around, and with no current file "next" takes the first file and
// "prev" the last.
TEST_F(VaroFileBrowserTest, PrevAndNextStepThroughTheFilesInByteOrder)
{
    struct Step
    {
        std::string from; // "" none, else a file of presets/
        std::string command;
        std::string to;
    };
    const std::vector<Step> steps {
        {"", "next", "A.xml"},       {"A.xml", "next", "Default.xml"}, {"Default.xml", "next", "b.xml"},
        {"b.xml", "next", "A.xml"},  {"", "prev", "b.xml"},           {"A.xml", "prev", "b.xml"},
        {"b.xml", "prev", "Default.xml"},
    };
    VaroFileBrowser& browser = Build("extension=\".xml\"", "<folder path=\"presets\"/>");
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.from + " " + step.command);
        // Each step sets its own starting point, so the rows do not depend on one another.
        browser.SetCurrentFile(step.from.empty() ? "" : In("presets/" + step.from));
        // The command goes through the registered slot, the way another widget would send it:
        // SetFile treats "next" and "prev" as steps and other texts as file names.
        GetSlotOf<void(const std::string&)>(browser, "SetFile")(step.command);
        EXPECT_EQ(browser.GetCurrentFile(), In("presets/" + step.to));
    }
    // An unknown current file counts as none.
    browser.SetCurrentFile(ToGenericPath(mFolder / "outside.xml"));
    // outside.xml is in no listed folder, so there is no position to step back from and the result
    // is the last file, as from an empty selection.
    browser.SetFile("prev");
    EXPECT_EQ(browser.GetCurrentFile(), In("presets/b.xml"));
}

// factory/ holds a single file. Even with nothing selected a step leaves the selection empty, so
// the rule for an empty selection applies only from two files on.
TEST_F(VaroFileBrowserTest, WithOneFilePrevAndNextDoNothing)
{
    VaroFileBrowser& browser = Build("", "<folder path=\"factory\" is-read-only=\"1\"/>");
    for (const char* command : {"next", "prev"})
    {
        browser.SetFile(command);
        EXPECT_EQ(browser.GetCurrentFile(), "") << command;
    }
}

TEST_F(VaroFileBrowserTest, HiddenFoldersTakePartInNamesAndSteps)
{
    VaroFileBrowser& browser = BuildUsual();
    // A bare name is looked up in the hidden folder too, although the menu does not list it.
    browser.SetFile("Hidden.xml");
    EXPECT_EQ(browser.GetCurrentFile(), In("hidden/Hidden.xml"));
    // The order is part of the expectation: the full path first, then the name with its extension,
    // then the name alone.
    EXPECT_EQ(mSignals, (Strings {"FilePathChanged " + In("hidden/Hidden.xml"), "FileNameWithExtensionChanged Hidden.xml",
                                  "FileNameChanged Hidden"}));
    EXPECT_EQ(browser.GetText(), "Hidden");
    // factory/ < hidden/ < presets/ in byte order.
    browser.SetFile("prev");
    EXPECT_EQ(browser.GetCurrentFile(), In("factory/Factory.xml"));
    // Two steps lead from factory/Factory.xml over hidden/Hidden.xml to presets/A.xml, since the
    // order is that of the whole paths and not of the folder nodes.
    browser.SetFile("next");
    browser.SetFile("next");
    EXPECT_EQ(browser.GetCurrentFile(), In("presets/A.xml"));
}

TEST_F(VaroFileBrowserTest, NamesThatLeaveTheFoldersAreRefused)
{
    // The link has the right extension and lies in presets/ by its name. Just its target is
    // outside, so a comparison of path texts without resolving links would let it through.
    fs::create_symlink(mFolder / "outside.xml", mResources / "presets" / "link.xml");
    struct NameCase
    {
        std::string name;
        std::string selected; // "" nothing
    };
    // Seen from presets/, "../outside.xml" means res/outside.xml, which does not exist, while
    // "../../outside.xml" reaches the real file next to res/. The second row therefore tests the
    // refusal itself and not a missing file.
    const std::vector<NameCase> cases {
        {"A.xml", In("presets/A.xml")},
        {"../outside.xml", ""},
        {"../../outside.xml", ""},
        {ToGenericPath(mFolder / "outside.xml"), ""},
        {"link.xml", ""},
        {"missing.xml", ""},
        {"", ""},
    };
    VaroFileBrowser& browser = BuildUsual();
    for (const NameCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Cleared for each row, because a refused name leaves the previous selection standing and
        // the row after A.xml would otherwise still report that file.
        browser.SetCurrentFile("");
        browser.SetFile(c.name);
        EXPECT_EQ(browser.GetCurrentFile(), c.selected);
    }
}

TEST_F(VaroFileBrowserTest, SaveAndDeleteAreOfferedForAFileOfAWritableFolderOnly)
{
    struct OfferCase
    {
        std::string selected;
        Strings commands;
    };
    // The last row separates the two commands: outside.xml lies in none of the listed folders, so
    // "Save" is offered for it but "Delete" is not. The read-only folder gets neither.
    const std::vector<OfferCase> cases {
        {"", {"Find..."}},
        {In("presets/A.xml"), {"Save", "Delete", "Find..."}},
        {In("factory/Factory.xml"), {"Find..."}},
        {ToGenericPath(mFolder / "outside.xml"), {"Save", "Find..."}},
    };
    VaroFileBrowser& browser = BuildUsual();
    for (const OfferCase& c : cases)
    {
        SCOPED_TRACE(c.selected);
        browser.SetCurrentFile(c.selected);
        Strings texts = MenuTexts(browser.BuildMenu());
        // Cuts the list after "Factory", the last file entry of the usual menu, which leaves the
        // commands: "Default, A, b, -, Factory, Save, Delete, Find..." becomes "Save, Delete,
        // Find...".
        texts.erase(texts.begin(), std::find(texts.begin(), texts.end(), "Factory") + 1);
        EXPECT_EQ(texts, c.commands);
    }
    // A reset clears the name only: the path stays, and so does "Save".
    browser.SetCurrentFile(In("presets/A.xml"));
    mSignals.clear();
    GetSlotOf<void()>(browser, "ResetFileName")();
    // No FilePathChanged appears here, which shows that listeners to the path are not told of a
    // reset.
    EXPECT_EQ(mSignals, (Strings {"FileNameWithExtensionChanged ", "FileNameChanged "}));
    EXPECT_EQ(browser.GetText(), "(none)");
    const juce::PopupMenu menu = browser.BuildMenu();
    ASSERT_NE(MenuId(menu, "Save"), 0);
    mSignals.clear();
    // After the reset the command still carries the full path of A.xml, so a save goes back to the
    // file that was loaded.
    browser.HandleMenuResult(MenuId(menu, "Save"));
    EXPECT_EQ(mSignals, (Strings {"SaveFile " + In("presets/A.xml")}));
}

TEST_F(VaroFileBrowserTest, DeleteRemovesTheFileTheUserWasAskedAbout)
{
    VaroFileBrowser& browser = BuildUsual();
    browser.SetFile("A.xml");
    // Choosing "Delete" opens the question and removes nothing yet; the removal follows from the
    // click on the popup. Button 1 is "Ok" and button 2 is "Cancel" in the clicks below.
    browser.HandleMenuResult(MenuId(browser.BuildMenu(), "Delete"));
    EXPECT_EQ(mPopup.TitleText(), "Delete");
    EXPECT_EQ(mPopup.MessageText(), "Are you sure you want to remove this file ?");
    EXPECT_EQ(mPopup.mOpenCalls, 1);

    // A preset change selects another file while the question is open.
    browser.SetFile("b.xml");
    mPopup.Click(1);
    EXPECT_FALSE(fs::exists(mResources / "presets" / "A.xml"));
    EXPECT_TRUE(fs::exists(mResources / "presets" / "b.xml"));
    // A.xml was removed but b.xml is selected, and removing a file that is not the selected one
    // leaves the selection alone.
    EXPECT_EQ(browser.GetCurrentFile(), In("presets/b.xml"));

    // "Cancel" removes nothing; "Ok" on the selected file clears the selection.
    browser.HandleMenuResult(MenuId(browser.BuildMenu(), "Delete"));
    mPopup.Click(2);
    EXPECT_TRUE(fs::exists(mResources / "presets" / "b.xml"));
    browser.HandleMenuResult(MenuId(browser.BuildMenu(), "Delete"));
    // Cleared after the menu choice and before the click, so the list compared below holds what
    // the removal itself emits: three signals with empty texts.
    mSignals.clear();
    mPopup.Click(1);
    EXPECT_FALSE(fs::exists(mResources / "presets" / "b.xml"));
    EXPECT_EQ(browser.GetCurrentFile(), "");
    EXPECT_EQ(mSignals, (Strings {"FilePathChanged ", "FileNameWithExtensionChanged ", "FileNameChanged "}));
    EXPECT_EQ(browser.GetText(), "(none)");
}

// The file to delete is fixed when the menu is built, not when the choice arrives. Without that, a
// selection made in between would redirect the deletion to a file the user did not see offered.
TEST_F(VaroFileBrowserTest, DeleteRemovesTheFileTheMenuOfferedAndOnlyFromAWritableFolder)
{
    VaroFileBrowser& browser = BuildUsual();
    auto setFilePath = GetSlotOf<void(const std::string&)>(browser, "SetFilePath");
    // A state restore selects a read-only file while the menu is open.
    browser.SetFile("A.xml");
    // The menu is kept in a variable because its ids belong to the selection of A.xml; building
    // another one after setFilePath would offer no "Delete" at all.
    const juce::PopupMenu menu = browser.BuildMenu();
    setFilePath(In("factory/Factory.xml"));
    browser.HandleMenuResult(MenuId(menu, "Delete"));
    mPopup.Click(1);
    EXPECT_FALSE(fs::exists(mResources / "presets" / "A.xml"));
    EXPECT_TRUE(fs::exists(mResources / "factory" / "Factory.xml"));
    EXPECT_EQ(browser.GetCurrentFile(), In("factory/Factory.xml"));

    // Asked directly about a file of a read-only folder, "Ok" removes nothing.
    LogCapture log({"VaroFileBrowser error"});
    // Skips the menu, which would not offer the command here, so the refusal has to come from the
    // deletion step itself.
    browser.AskDeleteCurrentFile();
    mPopup.Click(1);
    EXPECT_TRUE(fs::exists(mResources / "factory" / "Factory.xml"));
    // The expected text has no spaces between its parts because the message is put together that
    // way.
    EXPECT_EQ(log.Count("Failed to remove file" + In("factory/Factory.xml") + "Error code:"), 1u) << log.AllLines();
}

TEST_F(VaroFileBrowserTest, AFailedDeleteIsLoggedAndClearsTheSelection)
{
    VaroFileBrowser& browser = BuildUsual();
    browser.SetFile("A.xml");
    browser.HandleMenuResult(MenuId(browser.BuildMenu(), "Delete"));
    // The file vanishes while the question is open, so "Ok" acts on a path that no longer exists.
    KeystrandTest::RemoveTestPath(mResources / "presets" / "A.xml");
    LogCapture log({"VaroFileBrowser error"});
    mPopup.Click(1);
    EXPECT_EQ(log.Count("Failed to remove file" + In("presets/A.xml") + "Error code:"), 1u) << log.AllLines();
    // The selection is cleared although nothing could be removed, so the browser does not go on
    // showing a file that is gone.
    EXPECT_EQ(browser.GetCurrentFile(), "");
}

TEST_F(VaroFileBrowserTest, SaveAsAsksBeforeReplacingAFile)
{
    VaroFileBrowser& browser = BuildUsual();
    WriteFile(mResources / "presets" / "take 1.xml", "<x/>");
    // True means the name was accepted, not that the file was saved: at this point just the
    // question is open. The name and the extension are joined, so "take 1" and ".xml" meet the
    // existing "take 1.xml".
    EXPECT_TRUE(browser.ValidateSaveAsName("take 1", ".xml"));
    EXPECT_EQ(mPopup.TitleText(), "Save As");
    EXPECT_EQ(mPopup.MessageText(), "File 'take 1' already exists. Do you want to replace it?");
    EXPECT_TRUE(mSignals.empty()) << "nothing is saved before the answer";
    mPopup.Click(1);
    const std::string saved = In("presets/take 1.xml");
    // SaveFile comes before the signals of the new selection, hence front().
    EXPECT_EQ(mSignals.front(), "SaveFile " + saved);
    EXPECT_EQ(browser.GetCurrentFile(), saved);

    // A new name saves at once, into the last writable folder.
    mSignals.clear();
    // The count is taken before the call, so an equal count afterwards proves that no further
    // question was opened.
    const int opened = mPopup.mOpenCalls;
    EXPECT_TRUE(browser.ValidateSaveAsName("take 2", ".xml"));
    EXPECT_EQ(mPopup.mOpenCalls, opened);
    EXPECT_EQ(mSignals.front(), "SaveFile " + In("presets/take 2.xml"));

    // Without a message popup a replacement is not asked about either.
    browser.SetPopups(nullptr, nullptr);
    mSignals.clear();
    EXPECT_TRUE(browser.ValidateSaveAsName("take 1", ".xml"));
    EXPECT_EQ(mSignals.front(), "SaveFile " + saved);
}

TEST_F(VaroFileBrowserTest, SaveAsGoesThroughTheSharedTextInputPopup)
{
    // The popup's XML goes in front of the browser because save_as looks up TextInputPopup while
    // the browser is created.
    const ViewBuildResult built = TryBuild("extension=\".xml\"",
                                           "<folder path=\"presets\" is-sample-path=\"1\"/>"
                                           "<folder path=\"factory\" is-read-only=\"1\"/><save_as/>",
                                           kTextInputPopupXml);
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto& browser = FindBuilt<VaroFileBrowser>(mBuilder, "Files");
    auto& popup = FindBuilt<TextInputPopup>(mBuilder, "TextInputPopup");
    // save_as is the last node and names no extension, so it takes over ".xml" from the widget.
    ASSERT_EQ(browser.GetEntries().back().mExtension, ".xml") << "the widget's one extension";
    bool cancelled = false;
    // Plays an earlier user of the shared popup. The end of the test checks that this callback no
    // longer runs once the browser has set the popup up for itself.
    popup.SetCancelCallback([&cancelled] { cancelled = true; });
    std::string saved;
    RegistryEntry entry;
    ASSERT_TRUE(browser.GetSignal("SaveFile", entry));
    boost::signals2::scoped_connection connection =
        boost::any_cast<boost::signals2::signal<void(const std::string&)>*>(entry.value)->connect(
            [&saved](const std::string& text) { saved = text; });

    browser.SetFile("b.xml");
    browser.HandleMenuResult(MenuId(browser.BuildMenu(), "Save as..."));
    EXPECT_TRUE(popup.isVisible());
    ASSERT_NE(popup.GetTextBox(), nullptr);
    EXPECT_EQ(popup.GetTextBox()->GetText(), "b") << "starts from the selected file's name";
    EXPECT_EQ(popup.mTitle->GetText(), "");

    // The blanks around the name are cut by ValidateTrimmed before the browser sees it: "  take 3
    // " is saved as "take 3.xml".
    popup.GetTextBox()->SetTextBoxText("  take 3 ");
    EXPECT_TRUE(popup.ValidateTrimmed());
    EXPECT_EQ(saved, In("presets/take 3.xml"));
    EXPECT_EQ(browser.GetCurrentFile(), In("presets/take 3.xml"));

    // The earlier user's cancel action went with the reconfiguration.
    browser.HandleMenuResult(MenuId(browser.BuildMenu(), "Save as..."));
    // The second button is the cancel button. Pressing it now reaches what the browser configured
    // and not the callback set above.
    popup.OnClicked(popup.mButtons[1].mButton);
    EXPECT_FALSE(cancelled);
}

TEST_F(VaroFileBrowserTest, SaveAsNeedsTheTextInputPopupAndAWritableFolder)
{
    // save_as names its extension here, so the absent popup is the reason the build fails.
    const ViewBuildResult withoutPopup = TryBuild("", "<folder path=\"presets\"/><save_as extension=\"XML\"/>");
    EXPECT_NE(withoutPopup.mError.find("Mandatory component TextInputPopup not found"), std::string::npos)
        << withoutPopup.mError;
    // A build that fails after its components were made keeps their titles taken.
    const ViewBuildResult readOnly = TryBuild("", "<folder path=\"presets\" is-read-only=\"1\"/><save_as extension=\"XML\"/>",
                                              kTextInputPopupXml, "Files2");
    EXPECT_NE(readOnly.mError.find("[VaroFileBrowser] You're adding a SaveAs option but all folders are read only."),
              std::string::npos)
        << readOnly.mError;
    // With neither a widget extension nor one on save_as there is nothing to append to a typed
    // name, so the build is refused.
    const ViewBuildResult noExtension = TryBuild("", "<folder path=\"presets\"/><save_as/>", {}, "Files3");
    EXPECT_TRUE(noExtension.Failed()) << "two or no extensions: save_as names its own";
}

TEST_F(VaroFileBrowserTest, SaveAsRefusesNamesThatAreNotOneFileName)
{
    VaroFileBrowser& browser = BuildUsual();
    // Covers an empty name, a leading blank, a trailing dot, a step to the parent, a subfolder and
    // a bare "..". ValidateSaveAsName does not trim, so " take" is refused here although the text
    // popup would have trimmed it first.
    for (const char* name : {"", " take", "take.", "../take", "sub/take", ".."})
    {
        SCOPED_TRACE(name);
        EXPECT_FALSE(browser.ValidateSaveAsName(name, ".xml"));
    }
    EXPECT_TRUE(mSignals.empty());
    // A refused name must not reach the overwrite question either.
    EXPECT_EQ(mPopup.mOpenCalls, 0);
}

TEST_F(VaroFileBrowserTest, OpenSelectsTheChosenFileWherePossible)
{
    std::vector<FileChooserRequest> requests;
    // The attribute is split at ";", the empty piece is dropped, the star is removed and the case
    // is lowered: "*.WAV;;.Aif" gives ".wav" and ".aif". For the dialog the stars come back, as
    // "*.wav;*.aif".
    VaroFileBrowser& browser = Build("extension=\"*.WAV;;.Aif\"", "<folder path=\"presets\"/><open/>");
    EXPECT_EQ(browser.GetExtensions(), (Strings {".wav", ".aif"}));
    // Replaces the system dialog: the chooser notes each request and answers with a fixed path.
    browser.SetFileChooser(std::make_unique<CannedChooser>(requests, Strings {"C:\\Samples\\a.wav"}));
    browser.HandleMenuResult(MenuId(browser.BuildMenu(), "Open..."));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests.front().mTitle, "Find a file");
    EXPECT_EQ(requests.front().mPatterns, "*.wav;*.aif");
    // The chosen path is selected although it lies in no listed folder, and its backslashes are
    // turned into forward slashes.
    EXPECT_EQ(browser.GetCurrentFile(), "C:/Samples/a.wav");
    // Without extensions the dialog shows all files.
    EXPECT_EQ(VaroFileBrowser::DialogPatterns({}), "*");

    // "SetFilePath" takes existing paths only.
    GetSlotOf<void(const std::string&)>(browser, "SetFilePath")(In("presets/missing.xml"));
    EXPECT_EQ(browser.GetCurrentFile(), "C:/Samples/a.wav");
    // A.xml is accepted although the browser's extensions are .wav and .aif, so this slot does not
    // apply the extension filter.
    GetSlotOf<void(const std::string&)>(browser, "SetFilePath")(In("presets/A.xml"));
    EXPECT_EQ(browser.GetCurrentFile(), In("presets/A.xml"));
}

TEST_F(VaroFileBrowserTest, AMissingFolderIsCreatedInsideItsRootOnly)
{
    VaroFileBrowser& browser = Build("", "<folder path=\"user/new\" is-sample-path=\"1\" create-if-doesnt-exist=\"1\"/>");
    // Building the view creates nothing. The folder, with its missing parent, appears when the
    // menu is first built.
    EXPECT_FALSE(fs::exists(mResources / "user"));
    browser.BuildMenu();
    EXPECT_TRUE(fs::is_directory(mResources / "user" / "new"));
}

TEST_F(VaroFileBrowserTest, NothingIsCreatedOrSavedInTheResourcesFolder)
{
    // A folder without is-sample-path lies in the read-only bundle, however it is flagged.
    VaroFileBrowser& browser = Build("extension=\".xml\"",
                                     "<folder path=\"user/new\" create-if-doesnt-exist=\"1\"/>"
                                     "<folder path=\"presets\"/><save/><delete/><open/>");
    browser.BuildMenu();
    EXPECT_FALSE(fs::exists(mResources / "user"));
    // A file of a listed folder, and one of an unlisted folder that Open... picked.
    for (const char* file : {"presets/A.xml", "hidden/Hidden.xml"})
    {
        SCOPED_TRACE(file);
        // SetCurrentFile takes the path directly, the way Open... can select a file outside the
        // listed folders.
        browser.SetCurrentFile(In(file));
        const juce::PopupMenu menu = browser.BuildMenu();
        EXPECT_EQ(MenuId(menu, "Save"), 0);
        EXPECT_EQ(MenuId(menu, "Delete"), 0);
        // Asks without the menu, so that the refusal on "Ok" is tested as well as the absent
        // command.
        browser.AskDeleteCurrentFile();
        mPopup.Click(1);
        EXPECT_TRUE(fs::exists(mResources / file));
    }
    mSignals.clear();
    // False because no listed folder is writable; nothing is emitted and no file appears.
    EXPECT_FALSE(browser.ValidateSaveAsName("take", ".xml"));
    EXPECT_TRUE(mSignals.empty());
    EXPECT_FALSE(fs::exists(mResources / "presets" / "take.xml"));

    // Save As with no folder but the resources ones has nowhere to write.
    const ViewBuildResult built = TryBuild("", "<folder path=\"presets\"/><save_as extension=\"XML\"/>",
                                           kTextInputPopupXml, "Files2");
    EXPECT_NE(built.mError.find("[VaroFileBrowser] You're adding a SaveAs option but all folders are read only."),
              std::string::npos)
        << built.mError;
}

TEST_F(VaroFileBrowserTest, CreationErrors)
{
    // Removes the samples manager for this whole test, which the is-sample-path row depends on.
    SetSampleWidgetsManager(mBuilder.GetShared(), nullptr);
    fs::create_directories(mFolder / "elsewhere");
    // The link sits inside the resources while its target does not, so the folder check has to
    // follow links to refuse it.
    fs::create_symlink(mFolder / "elsewhere", mResources / "linked");
    WriteFile(mResources / "file.xml", "<x/>");
    struct ErrorCase
    {
        std::string attributes;
        std::string children;
        std::string message; // "" builds
    };
    // Messages are matched as parts of the error. "presets/../factory" builds, so it is the
    // resolved folder that counts and not the presence of "..". "presets/../../../made" climbs
    // from presets/ over res/ and the temporary folder to that folder's parent.
    const std::vector<ErrorCase> cases {
        {"", "<folder path=\"missing\"/>",
         "VaroFileBrowser : folder path " + In("missing")
             + " doesn't exist. Add create-if-doesnt-exist=\"1\" to this node to force creating the folder at runtime."},
        {"", "<folder path=\"file.xml\"/>", "VaroFileBrowser : folder path " + In("file.xml") + " is not a directory."},
        {"", "<folder path=\"presets\"/><subfolder/>", "VaroFileBrowser : invalid sub-node subfolder"},
        {"", "<folder path=\"../\"/>", "is outside its root folder"},
        {"", "<folder path=\"../made\" create-if-doesnt-exist=\"1\"/>", "is outside its root folder"},
        {"", "<folder path=\"presets/../../../made\" create-if-doesnt-exist=\"1\"/>", "is outside its root folder"},
        {"", "<folder path=\"linked\"/>", "is outside its root folder"},
        // Without a samples manager there is no samples folder to stay in.
        {"", "<folder path=\"presets\" is-sample-path=\"1\"/>", "is outside its root folder"},
        {"", "<folder path=\"presets/../factory\"/>", ""},
        {"param=\"6\"", "<folder path=\"presets\"/>", "VaroFileBrowser : file path param must be a data."},
        // The folders are read before the parameters.
        {"param=\"6\"", "<folder path=\"missing\"/>", "VaroFileBrowser : folder path " + In("missing") + " doesn't exist."},
        {"param=\"6\"", "<folder path=\"presets\"/><subfolder/>", "VaroFileBrowser : invalid sub-node subfolder"},
        {"", "<multiple_params param=\"4\" title=\"file-path\"/><multiple_params param=\"6\" title=\"file-name\"/>",
         "VaroFileBrowser : file name param must be a data."},
    };
    for (const ErrorCase& c : cases)
    {
        SCOPED_TRACE(c.children);
        const ViewBuildResult built = TryBuild(c.attributes, c.children);
        if (c.message.empty())
            EXPECT_FALSE(built.Failed()) << built.mError;
        else
            EXPECT_NE(built.mError.find(c.message), std::string::npos) << built.mError;
    }
    // These two places are where "../made" and "presets/../../../made" would have landed. A
    // refusal must come before the folder is created, despite the create-if-doesnt-exist flag.
    EXPECT_FALSE(fs::exists(mFolder / "made"));
    EXPECT_FALSE(fs::exists(mResources.parent_path().parent_path() / "made"));
}

TEST_F(VaroFileBrowserTest, SampleFoldersLieInTheSamplesFolderOfTheSamplesManager)
{
    const fs::path samples = mFolder / "samples";
    fs::create_directories(samples / "kits");
    WriteFile(samples / "kits" / "Kick.xml", "<x/>");
    // A manager with a root apart from the resources, unlike the fixture's, so the two kinds of
    // folder can be told apart.
    RootedSamplesManager manager(ToGenericPath(samples));
    SetSampleWidgetsManager(mBuilder.GetShared(), &manager);
    // "../res" exists but lies beside samples/, so it is refused for a sample folder even though
    // it is the resource folder.
    const ViewBuildResult built = TryBuild("", "<folder path=\"kits\" is-sample-path=\"1\"/><folder path=\"../res\" is-sample-path=\"1\"/>");
    EXPECT_NE(built.mError.find("is outside its root folder"), std::string::npos) << built.mError;
    VaroFileBrowser& browser = Build("", "<folder path=\"kits\" is-sample-path=\"1\"/><folder path=\"presets\"/>");
    // The manager is local and the builder outlives it, so the pointer is taken back before the
    // test ends. The checks below then also show that the sample path was resolved during the
    // build.
    SetSampleWidgetsManager(mBuilder.GetShared(), nullptr);
    ASSERT_EQ(browser.GetEntries().size(), 2u);
    EXPECT_EQ(browser.GetEntries()[0].mText, ToGenericPath(samples / "kits"));
    // Folders follow the XML order, so Kick comes before Default, which leads its own folder and
    // not the whole menu. With no extension set, notes.txt is listed too, without its extension.
    EXPECT_EQ(MenuTexts(browser.BuildMenu()), (Strings {"Kick", "Default", "A", "b", "notes"}));
}

TEST_F(VaroFileBrowserTest, DeleteNeedsTheMessagePopup)
{
    // A builder of its own: its registry holds no popup.
    ModelBuilder<BasicUIBuilder> builder {&mRoot, mModel};
    builder.GetShared().mResourcesFolder = mResources.string();
    const auto path = mFolder / "view.xml";
    WriteFile(path, "<rootnode><components><varo_file_browser title=\"Files\" x=\"0\" y=\"0\" w=\"100\" h=\"20\">"
                    "<folder path=\"presets\"/><delete/></varo_file_browser></components></rootnode>");
    const ViewBuildResult built = TryBuildUI(builder, path.string());
    EXPECT_NE(built.mError.find("Mandatory component MessagePopup not found"), std::string::npos) << built.mError;
}

TEST_F(VaroFileBrowserTest, TheBoundFormWritesPathAndNameInOneGestureAndRestoresFromThem)
{
    // Both parameters are bound by child nodes: 4 takes the path and 5 the name.
    VaroFileBrowser& browser = Build("extension=\".xml\"", "<multiple_params param=\"4\" title=\"file-path\"/>"
                                                           "<multiple_params param=\"5\" title=\"file-name\"/>"
                                                           "<folder path=\"presets\"/>");
    ASSERT_NE(dynamic_cast<VaroFileBrowserControlled*>(&browser), nullptr);
    // Drops what the build recorded, so the events below belong to SetFile alone.
    mModel.mEvents.clear();
    browser.SetFile("A.xml");

    EXPECT_EQ(ParameterText(4), In("presets/A.xml"));
    EXPECT_EQ(ParameterText(5), "A");
    EXPECT_EQ(mModel.mExtras[5].mData->size(), 32u) << "the name is padded to its block";
    EXPECT_EQ(browser.GetCurrentFile(), In("presets/A.xml"));
    EXPECT_EQ(browser.GetText(), "A");
    const Strings& events = mModel.mEvents;
    // Two begins, at least one write per parameter and two ends make six. The assertion also keeps
    // the iterator arithmetic below inside the list.
    ASSERT_GE(events.size(), 6u);
    // The gestures are nested: the path opens first and closes last, with the name inside it. The
    // count after it proves that no further gesture starts in between, so the change reaches the
    // host as one.
    EXPECT_EQ(Strings(events.begin(), events.begin() + 2), (Strings {"begin 4", "begin 5"}));
    EXPECT_EQ(Strings(events.end() - 2, events.end()), (Strings {"end 5", "end 4"}));
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.rfind("begin", 0) == 0; }),
              2);

    // A restored state shows its file, and its name (which the path's own name replaces).
    auto& controlled = dynamic_cast<VaroFileBrowserControlled&>(browser);
    const std::string path = In("presets/b.xml");
    // This block is exactly as long as the path and has no closing zero, so the reader has to stop
    // at the end of the data.
    mModel.mExtras[4].mData = std::vector<std::uint8_t>(path.begin(), path.end());
    controlled.UpdateViewFromModel(4);
    EXPECT_EQ(browser.GetCurrentFile(), path);
    // Restoring the path also writes the name parameter, taken from the file: "b.xml" gives "b".
    EXPECT_EQ(ParameterText(5), "b");
    std::string name = "Restored";
    // Fills the name up to the 32 bytes of its block with zeros; the text shown must end at the
    // first of them.
    name.resize(32, '\0');
    mModel.mExtras[5].mData = std::vector<std::uint8_t>(name.begin(), name.end());
    controlled.UpdateViewFromModel(5);
    EXPECT_EQ(browser.GetText(), "Restored");
    // A name block of zeros means no name, and the browser falls back to the empty-selection text,
    // which is empty here.
    mModel.mExtras[5].mData = std::vector<std::uint8_t>(32, 0);
    controlled.UpdateViewFromModel(5);
    EXPECT_EQ(browser.GetText(), "") << "no empty-selection text was given";
}

TEST_F(VaroFileBrowserTest, OneParamBindsThePath)
{
    // The param attribute alone binds the path; no name parameter is needed for the text to follow
    // the file.
    VaroFileBrowser& browser = Build("param=\"4\"", "<folder path=\"presets\"/>");
    browser.SetFile("Default.xml");
    EXPECT_EQ(ParameterText(4), In("presets/Default.xml"));
    EXPECT_EQ(browser.GetText(), "Default");
    // "SetFilePath" selects without writing the path parameter.
    GetSlotOf<void(const std::string&)>(browser, "SetFilePath")(In("presets/b.xml"));
    EXPECT_EQ(browser.GetCurrentFile(), In("presets/b.xml"));
    EXPECT_EQ(ParameterText(4), In("presets/Default.xml"));
}

} // namespace

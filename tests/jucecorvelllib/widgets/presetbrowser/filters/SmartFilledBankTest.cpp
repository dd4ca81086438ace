// The bank lists' right-click menu over a real browser controller (factory banks "Grand" and
// "Shared", user banks "Mine" and "Shared"): which banks get which items, deleting after a
// confirmation, renaming through the text popup, and importing a square picture for a tile.

#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/PresetBrowser/BrowserControllerFixture.h"
#include "tests/jucecorvelllib/dialogs/TextInputPopupXml.h"
#include "tests/jucecorvelllib/widgets/files/CannedChooser.h"
#include "tests/support/MenuLines.h"
#include "tests/support/ScopedMenuRunner.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestMessagePopup.h"

#include "basictools/resources/Resources.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/dialogs/TextInputPopup.h"
#include "jucecorvelllib/src/widgets/buttons/EditableButton.h"
#include "jucecorvelllib/src/widgets/presetbrowser/filters/SmartFilledBankImage.h"
#include "jucecorvelllib/src/widgets/presetbrowser/filters/SmartFilledBankList.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::EditableButton;
using Corvell::JuceCorvellLib::FileChooserRequest;
using Corvell::JuceCorvellLib::SmartFilledBankImage;
using Corvell::JuceCorvellLib::SmartFilledBankList;
using Corvell::JuceCorvellLib::TextInputPopup;
using Strings = std::vector<std::string>;

// Both the event component and the originating component are the target, with the right button as
// the sole modifier and a click count of 1, so the event can be passed straight to a click handler
// without a window on screen.
juce::MouseEvent RightClickOn(juce::Component& component)
{
    // The mouse source comes from the Desktop singleton, so JUCE must be initialised first; the
    // fixture's mJuce member sees to that.
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    return juce::MouseEvent(source, { 2.0f, 2.0f }, juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier),
                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                            juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                            juce::MouseInputSource::defaultTiltY, &component, &component, juce::Time(), { 2.0f, 2.0f },
                            juce::Time(), 1, false);
}

// Ties one browser controller, one view builder and one recording message popup together. A
// typical test calls BuildList, then RightClick, then answers mPopup and reads the bank names back
// from mController.
class SmartFilledBankTest : public BrowserControllerTest
{
protected:
    void SetUp() override
    {
        // The base fixture has to be set up before StartController. The assertion around that call
        // leaves SetUp at once on a fatal failure, so nothing below runs against a controller that
        // did not start.
        BrowserControllerTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartController());
        // Same 600 by 400 size as the components node written by BuildList.
        mRootView.setSize(600, 400);
        // Registered before any view is built, so the questions and refusals raised by the list
        // land in mPopup, where tests read their text and click their buttons.
        mBuilder.GetShared().RegisterComponent("MessagePopup", &mPopup);
    }

    // Builds the list from real XML and fills it by hand. The text popup's XML goes into the same
    // view because renaming looks for that popup there. Returning a reference rules out the ASSERT
    // macros, which need a void function, so a failed build throws and gtest reports the
    // exception.
    SmartFilledBankList& BuildList(const std::string& tag = "smartfilledbanklist")
    {
        const auto path = mFolder / "view.xml";
        WriteFile(path, std::string("<rootnode><components x=\"0\" y=\"0\" w=\"600\" h=\"400\">") + kTextInputPopupXml + "<"
                            + tag + R"( title="Banks" x="0" y="0" w="600" h="100" item-h="30" elem-by-row="4" padding="5"/>)"
                            + "</components></rootnode>");
        const ViewBuildResult built = TryBuildUI(mBuilder, path.string());
        if (built.Failed())
            throw std::runtime_error(built.mError);
        auto& list = FindBuilt<SmartFilledBankList>(mBuilder, "Banks");
        list.SetFilterController(&mController->GetFilterLists().soundBanks);
        // The tile texts are given here rather than read from the controller, so "Shared" appears
        // once although it names both a factory and a user bank.
        list.SetEntries({ "Factory", "Grand", "Mine", "Shared" }, 0, true);
        return list;
    }

    // Finds a tile by its exact text and throws when there is none, so a mistyped bank name fails
    // the test instead of yielding a null tile.
    EditableButton& Tile(SmartFilledBankList& list, const std::string& bank)
    {
        for (std::size_t i = 0; i < list.GetShownCount(); ++i)
            if (list.GetEntry(i)->GetText() == bank)
                return *list.GetEntry(i);
        throw std::runtime_error("no tile " + bank);
    }

    /** Right-clicks the tile and picks `item` (0: dismissed); the menu lines shown, none when no menu opened. */
    Strings RightClick(SmartFilledBankList& list, const std::string& bank, int item)
    {
        Strings lines;
        // The runner stands in for showing the menu: it records the lines, then answers with the
        // item id, as if the user had picked it. Capturing by reference works because the answer
        // comes before onSmartComponentClicked returns, and the runner is gone when this helper
        // ends.
        ScopedMenuRunner runner([&](juce::PopupMenu menu, const juce::PopupMenu::Options&, auto done) {
            lines = DescribeMenu(menu);
            done(item);
        });
        EditableButton& tile = Tile(list, bank);
        list.onSmartComponentClicked(&tile, RightClickOn(tile));
        return lines;
    }

    TextInputPopup& TextPopup() { return FindBuilt<TextInputPopup>(mBuilder, "TextInputPopup"); }
    // Index 1 selects the user banks; the failed-delete test passes 2 when it looks for the
    // factory bank Grand.
    Strings UserBanks() { return mController->GetAllBankNames(1); }
    static bool Has(const Strings& names, const std::string& name)
    {
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    // Declared ahead of the view, builder and popup, so JUCE is up before they are constructed and
    // is shut down only after they are destroyed.
    juce::ScopedJuceInitialiser_GUI mJuce;
    fs::path mFolder = MakeTempFolder("bankview");
    // Must precede mBuilder, which is constructed with its address.
    ViewComp mRootView { "View" };
    TestBuilder mBuilder { &mRootView, 0, nullptr };
    TestMessagePopup mPopup;
};

// Walks the same tiles with sound design off and on. Grand gains a single line, delete, when it is
// on; Mine shows its four lines either way; Factory never opens a menu.
TEST_F(SmartFilledBankTest, TheMenuOffersWhatTheBankAllows)
{
    SmartFilledBankList& list = BuildList();
    struct Case
    {
        const char* mBank;
        bool mSoundDesign;
        Strings mLines;
    };
    // The number that starts each line is the item id, which is what the other tests pass to
    // RightClick: 1 deletes, 2 renames, 4 imports.
    const Strings own { "1 Delete bank Mine", "2 Rename bank Mine", "3 Export bank Mine", "4 Import image" };
    const Case cases[] {
        { "Factory", false, {} },
        { "Grand", false, {} },
        { "Mine", false, own },
        { "Factory", true, {} },
        { "Grand", true, { "1 Delete bank Grand" } },
        { "Mine", true, own },
    };
    for (const Case& c : cases)
    {
        // The flag changes after the list was built, so the menu has to read it at each click and
        // not when the list is created.
        mManager.soundDesign = c.mSoundDesign;
        EXPECT_EQ(RightClick(list, c.mBank, 0), c.mLines) << c.mBank << (c.mSoundDesign ? " in sound design" : "");
    }
    EXPECT_EQ(mPopup.mOpenCalls, 0) << "a dismissed menu does nothing";
}

TEST_F(SmartFilledBankTest, ADeleteThatLeavesTheBankSaysSo)
{
    // The sound designers' delete of a bank whose presets may not be removed.
    mManager.soundDesign = true;
    SmartFilledBankList& list = BuildList();
    // Makes Grand's own folder the bundled presets root, which is what protects its presets. The
    // menu still offers the delete, so the refusal comes only after the question is confirmed.
    Model().SetBundledPresetsRoot(InstrumentFolder() / "Factory" / "Grand");
    RightClick(list, "Grand", 1);
    ASSERT_EQ(mPopup.TitleText(), "Delete");
    mPopup.Click(1);
    // Both the bank's name and a preset file on disk are checked, so a delete that dropped only
    // one of them would be noticed.
    EXPECT_TRUE(Has(mController->GetAllBankNames(2), "Grand"));
    EXPECT_TRUE(fs::exists(PresetPath("Grand", "F Grand 0", true)));
    // Question and failure use the same popup object. The failure has to open after the question
    // has closed, or that close would hide it.
    EXPECT_TRUE(mPopup.isVisible()) << "the failure is shown once the question closed";
    EXPECT_EQ(mPopup.TitleText(), "Cannot delete bank");
    EXPECT_EQ(mPopup.MessageText(), "The bank Grand could not be deleted.");
    mPopup.Click(1);
    EXPECT_FALSE(mPopup.isVisible());
}

// Uses its own runner rather than RightClick, since the event must carry the left button. The
// runner counts openings and still answers 0, so a menu that did open would not be left waiting.
TEST_F(SmartFilledBankTest, ALeftClickSelectsAsInEveryFilterListAndOpensNoMenu)
{
    SmartFilledBankList& list = BuildList();
    int menus = 0;
    ScopedMenuRunner runner([&](juce::PopupMenu, const juce::PopupMenu::Options&, auto done) {
        ++menus;
        done(0);
    });
    EditableButton& tile = Tile(list, "Mine");
    list.onSmartComponentClicked(&tile, MouseAt(tile, 2, 2));
    EXPECT_EQ(menus, 0);
}

// The list remembers the bank between the menu pick and the click on Ok. If the cancelled "Mine"
// stayed remembered, confirming the second question would delete the wrong bank.
TEST_F(SmartFilledBankTest, DeleteAfterACancelDeletesTheBankChosenLast)
{
    SmartFilledBankList& list = BuildList();
    RightClick(list, "Mine", 1);
    ASSERT_EQ(mPopup.mOpenCalls, 1);
    EXPECT_EQ(mPopup.TitleText(), "Delete");
    EXPECT_EQ(mPopup.MessageText(), "Are you sure you want to delete bank Mine ? This will delete any presets it "
                                    "contains. This process cannot be undone.");
    EXPECT_EQ(mPopup.ButtonText(1), "Ok");
    EXPECT_EQ(mPopup.ButtonText(2), "Cancel");
    mPopup.Click(2);
    EXPECT_TRUE(Has(UserBanks(), "Mine"));

    RightClick(list, "Shared", 1);
    // Read before Ok is clicked, to show that the second pick has already replaced the pending
    // name.
    EXPECT_EQ(list.GetPendingBankName(), "Shared");
    mPopup.Click(1);
    EXPECT_FALSE(Has(UserBanks(), "Shared"));
    EXPECT_TRUE(Has(UserBanks(), "Mine"));
}

TEST_F(SmartFilledBankTest, TheRenameBoxRefusesA25thCharacterAndCharactersOutsideItsSet)
{
    SmartFilledBankList& list = BuildList();
    RightClick(list, "Mine", 2);
    TextInputPopup& popup = TextPopup();
    ASSERT_NE(popup.GetTextBox(), nullptr);
    juce::TextEditor& editor = popup.GetTextBox()->GetEditor();
    // The box opens with the bank's present name, ready to be edited.
    EXPECT_EQ(editor.getText(), "Mine");

    struct Case
    {
        const char* mTyped;
        const char* mKept;
    };
    // The first row types a to y, 25 letters, and loses only the y. The second loses the slash and
    // the colon but keeps the letters around them. The third is exactly 24 characters long, so it
    // passes both the limit and the character set unchanged.
    const Case cases[] {
        { "abcdefghijklmnopqrstuvwxy", "abcdefghijklmnopqrstuvwx" },
        { "a/b:c", "abc" },
        { "Keys (Soft) & [Bright]'s", "Keys (Soft) & [Bright]'s" },
    };
    for (const Case& c : cases)
    {
        // Emptied for each row because the limit counts text already in the box: with "Mine" still
        // there, only 20 more characters would fit. insertTextAtCaret is used for the typing
        // because it passes through the editor's input filter, which setText bypasses.
        editor.setText({});
        editor.insertTextAtCaret(c.mTyped);
        EXPECT_EQ(editor.getText().toStdString(), c.mKept) << c.mTyped;
    }
}

// RenameBank's result tells the text popup whether to close, not whether the bank was renamed. It
// is true in both halves here, so the outcome is read from the bank names and from mPopup.
TEST_F(SmartFilledBankTest, ARenameThatPassesTheCheckRenamesTheBankAndARefusedOneSaysWhy)
{
    SmartFilledBankList& list = BuildList();
    EXPECT_TRUE(list.RenameBank("Mine", "Yours"));
    EXPECT_TRUE(Has(UserBanks(), "Yours"));
    EXPECT_FALSE(Has(UserBanks(), "Mine"));
    EXPECT_EQ(mPopup.mOpenCalls, 0);

    EXPECT_TRUE(list.RenameBank("Yours", "Factory")) << "the popup closes all the same";
    EXPECT_TRUE(Has(UserBanks(), "Yours"));
    ASSERT_EQ(mPopup.mOpenCalls, 1);
    EXPECT_EQ(mPopup.TitleText(), "Operation canceled");
    // rfind with position 0 can match only at the start, so this is a starts-with test that leaves
    // the rest of the wording free.
    EXPECT_EQ(mPopup.MessageText().rfind("This bank", 0), 0u) << mPopup.MessageText();
}

TEST_F(SmartFilledBankTest, ARenameTheBrowserRefusesAfterTheCheckSaysWhy)
{
    SmartFilledBankList& list = BuildList();
    // Creates a folder among the user banks holding a file that is no preset. "Taken" is thus
    // occupied on disk without being one of the fixture's banks.
    const fs::path foreign = InstrumentFolder() / "User" / "Taken" / "someone else's file";
    fs::create_directories(foreign.parent_path());
    WriteFile(foreign, "not a preset");
    const struct
    {
        const char* newName;
        const char* says;
    } cases[] = {
        { "Taken", "A folder named Taken already exists" },
        { "Shared", "This bank already exists." },
    };
    for (const auto& c : cases)
    {
        // Taken afresh for each row, so exactly one new message is demanded per refusal whatever
        // earlier rows opened.
        const int opened = mPopup.mOpenCalls;
        EXPECT_TRUE(list.RenameBank("Mine", c.newName)) << "the text popup closes all the same";
        EXPECT_TRUE(Has(UserBanks(), "Mine")) << c.newName;
        ASSERT_EQ(mPopup.mOpenCalls, opened + 1) << c.newName << ": the refusal is shown";
        EXPECT_EQ(mPopup.TitleText(), "Operation canceled");
        EXPECT_EQ(mPopup.MessageText().rfind(c.says, 0), 0u) << mPopup.MessageText();
        EXPECT_EQ(mPopup.ButtonText(1), "Ok");
        // Closes this refusal before the next row opens its own.
        mPopup.Click(1);
    }
    // The refused rename must neither merge into the foreign folder nor remove what is in it.
    EXPECT_TRUE(fs::is_regular_file(foreign));
}

// For a 300 by 200 source the square side is 200 and the left edge is (300 - 200) / 2 = 50, so
// columns 50 to 249 are kept. These are exactly the green ones; a crop shifted by one column would
// bring red or blue into a corner.
TEST_F(SmartFilledBankTest, ImportingAPictureWritesItsCentredSquareUnderTheBanksName)
{
    const fs::path shared = fs::path(Corvell::Resources::GetInstance()->GetDataRoot()) / "Shared";
    const fs::path packs = shared / "images/zy8_images/packs";
    fs::create_directories(packs);
    {
        // A 10 by 10 picture already stands under the bank's name, so the 200 by 200 size checked
        // later proves it was replaced. The inner block closes the stream, which flushes the file
        // before anything reads it.
        juce::Image old(juce::Image::ARGB, 10, 10, true);
        juce::FileOutputStream stream(juce::File((packs / "Mine.png").string()));
        juce::PNGImageFormat().writeImageToStream(old, stream);
    }
    // Red, then green from x 50 to 250, then blue.
    juce::Image source(juce::Image::ARGB, 300, 200, true);
    {
        juce::Graphics g(source);
        g.fillAll(juce::Colours::red);
        g.setColour(juce::Colour(0xFF00FF00));
        g.fillRect(50, 0, 200, 200);
        g.setColour(juce::Colours::blue);
        g.fillRect(250, 0, 50, 200);
    }
    const fs::path sourcePath = mFolder / "wide.png";
    {
        juce::FileOutputStream stream(juce::File(sourcePath.string()));
        ASSERT_TRUE(juce::PNGImageFormat().writeImageToStream(source, stream));
    }

    SmartFilledBankList& list = BuildList();
    std::vector<FileChooserRequest> requests;
    // The canned chooser answers with this path at once and records each request, so no dialog
    // opens and its title and pattern can be checked.
    list.SetFileChooser(std::make_unique<CannedChooser>(requests, Strings { sourcePath.string() }));
    RightClick(list, "Mine", 4);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].mTitle, "Import png Image");
    EXPECT_EQ(requests[0].mPatterns, "*.png");

    // loadFrom decodes the file itself and does not go through JUCE's image cache, so the pixels
    // are those on disk.
    const juce::Image written = juce::ImageFileFormat::loadFrom(juce::File((packs / "Mine.png").string()));
    ASSERT_TRUE(written.isValid());
    EXPECT_EQ(written.getWidth(), 200);
    EXPECT_EQ(written.getHeight(), 200);
    for (const auto& [x, y] : { std::pair { 0, 0 }, std::pair { 199, 199 }, std::pair { 0, 199 }, std::pair { 199, 0 } })
        EXPECT_EQ(written.getPixelAt(x, y), juce::Colour(0xFF00FF00)) << x << "," << y;
    EXPECT_EQ(std::distance(fs::directory_iterator(packs), {}), 1) << "no temporary file stays";
    // This folder lies under the data root, not in the fixture's temporary folder, and the
    // fresh-install test asserts that it does not exist. Tests that create it therefore remove it.
    KeystrandTest::RemoveTestPath(shared);
}

// Covers two failures before the replace step: a source that cannot be decoded and a new picture
// that cannot be written. The import writes to "Mine.png.part" first, so the existing file is not
// touched in either case.
TEST_F(SmartFilledBankTest, AFailedWriteOrAnUnreadablePictureKeepsTheOldPicture)
{
    const fs::path shared = fs::path(Corvell::Resources::GetInstance()->GetDataRoot()) / "Shared";
    const fs::path packs = shared / "images/zy8_images/packs";
    fs::create_directories(packs);
    const fs::path old = packs / "Mine.png";
    {
        juce::Image image(juce::Image::ARGB, 10, 10, true);
        juce::FileOutputStream stream(juce::File(old.string()));
        juce::PNGImageFormat().writeImageToStream(image, stream);
    }
    const auto size = fs::file_size(old);
    const fs::path picture = mFolder / "square.png";
    {
        juce::Image image(juce::Image::ARGB, 40, 40, true);
        juce::FileOutputStream stream(juce::File(picture.string()));
        juce::PNGImageFormat().writeImageToStream(image, stream);
    }
    // The extension is right and the content is plain text, so the refusal has to come from
    // decoding and not from the file name.
    const fs::path notAPicture = mFolder / "notes.png";
    WriteFile(notAPicture, "no picture");

    SmartFilledBankList& list = BuildList();
    EXPECT_FALSE(list.ImportBankImage(notAPicture.string(), "Mine"));
    // A folder where the new picture is written first: the write fails.
    fs::create_directories(packs / "Mine.png.part");
    // With a file inside, the folder cannot be cleared away by a plain remove, so the path stays
    // blocked.
    WriteFile(packs / "Mine.png.part" / "keep", "x");
    EXPECT_FALSE(list.ImportBankImage(picture.string(), "Mine"));
    ASSERT_TRUE(fs::exists(old));
    EXPECT_EQ(fs::file_size(old), size) << "the old picture is untouched";
    KeystrandTest::RemoveTestPath(shared);
}

// The opposite case to a blocked part file: here the new picture is written in full and the last
// step fails, so the import has to delete its own part file.
TEST_F(SmartFilledBankTest, AFailedReplaceLeavesNoPartFileBehind)
{
    const fs::path shared = fs::path(Corvell::Resources::GetInstance()->GetDataRoot()) / "Shared";
    const fs::path packs = shared / "images/zy8_images/packs";
    // A folder in the picture's place: the written picture cannot replace it.
    fs::create_directories(packs / "Mine.png");
    // A folder that is not empty can be neither replaced by a rename nor deleted by a plain
    // remove, which makes the last step fail.
    WriteFile(packs / "Mine.png" / "keep", "x");
    const fs::path picture = mFolder / "square.png";
    {
        juce::Image image(juce::Image::ARGB, 40, 40, true);
        juce::FileOutputStream stream(juce::File(picture.string()));
        juce::PNGImageFormat().writeImageToStream(image, stream);
    }

    SmartFilledBankList& list = BuildList();
    EXPECT_FALSE(list.ImportBankImage(picture.string(), "Mine"));
    EXPECT_FALSE(fs::exists(packs / "Mine.png.part"));
    EXPECT_TRUE(fs::exists(packs / "Mine.png" / "keep"));
    KeystrandTest::RemoveTestPath(shared);
}

TEST_F(SmartFilledBankTest, AFreshInstallGetsItsPacksFolderAndAFailedImportSaysSo)
{
    // Nothing made the shared folder yet.
    const fs::path shared = fs::path(Corvell::Resources::GetInstance()->GetDataRoot()) / "Shared";
    // Guards the premise: with the folder already there, the test would not show that the import
    // creates the whole path down to packs.
    ASSERT_FALSE(fs::exists(shared));
    const fs::path picture = mFolder / "square.png";
    {
        // 40 by 30 this time, so the written square must have side 30, the shorter edge.
        juce::Image image(juce::Image::ARGB, 40, 30, true);
        juce::FileOutputStream stream(juce::File(picture.string()));
        ASSERT_TRUE(juce::PNGImageFormat().writeImageToStream(image, stream));
    }
    const fs::path notAPicture = mFolder / "notes.png";
    WriteFile(notAPicture, "no picture");

    SmartFilledBankList& list = BuildList();
    std::vector<FileChooserRequest> requests;
    list.SetFileChooser(std::make_unique<CannedChooser>(requests, Strings { picture.string() }));
    RightClick(list, "Mine", 4);
    const juce::Image written =
        juce::ImageFileFormat::loadFrom(juce::File((shared / "images/zy8_images/packs/Mine.png").string()));
    EXPECT_EQ(written.getWidth(), 30);
    EXPECT_EQ(written.getHeight(), 30);
    EXPECT_EQ(mPopup.mOpenCalls, 0) << "a picture written says nothing";

    // The second chooser records into the same vector, hence two requests at the end. The failure
    // message gives only the file name, without its folder.
    list.SetFileChooser(std::make_unique<CannedChooser>(requests, Strings { notAPicture.string() }));
    RightClick(list, "Mine", 4);
    ASSERT_EQ(mPopup.mOpenCalls, 1);
    EXPECT_EQ(mPopup.TitleText(), "Import png Image");
    EXPECT_EQ(mPopup.MessageText(), "The image notes.png could not be imported for the bank Mine.");
    ASSERT_EQ(requests.size(), 2u);
    for (const FileChooserRequest& request : requests)
        EXPECT_NE(request.mStart, juce::File()) << "the dialog opens in a folder of the user's";
    KeystrandTest::RemoveTestPath(shared);
}

// The bank name becomes part of a path, so names that are empty, are dot entries or contain either
// kind of slash yield no path at all. The backslash is refused on platforms where it is not a
// separator too.
TEST_F(SmartFilledBankTest, APictureIsWrittenOnlyForANameThatIsOneFileInThePacksFolder)
{
    const fs::path shared = fs::path(Corvell::Resources::GetInstance()->GetDataRoot()) / "Shared";
    fs::create_directories(shared / "images/zy8_images/packs");
    for (const char* refused : { "..", ".", "a/b", "..\\up", "" })
        EXPECT_FALSE(SmartFilledBankList::GetBankImagePath(refused)) << refused;
    const auto path = SmartFilledBankList::GetBankImagePath("Mine");
    ASSERT_TRUE(path);
    EXPECT_EQ(fs::path(*path).filename(), "Mine.png");
    EXPECT_EQ(fs::path(*path).parent_path().filename(), "packs");
    KeystrandTest::RemoveTestPath(shared);
}

// Checks that the tag creates the picture list and that image-corner="8" reaches its settings as
// 8. The list itself takes the ignored accessibility role, while each tile carries its own spoken
// title.
TEST_F(SmartFilledBankTest, ThePictureListTagsBuildAndItsHandlerIsIgnored)
{
    const auto path = mFolder / "view.xml";
    WriteFile(path, R"(<rootnode><components x="0" y="0" w="600" h="400"><smartfilledbankimage title="Pictures" x="0" y="0" w="600" h="200" item-h="160" elem-by-row="4" image-corner="8"/></components></rootnode>)");
    const ViewBuildResult built = TryBuildUI(mBuilder, path.string());
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto& list = FindBuilt<SmartFilledBankImage>(mBuilder, "Pictures");
    EXPECT_EQ(list.GetImageSettings().mCorner, 8);
    const auto handler = list.createAccessibilityHandler();
    EXPECT_NE(dynamic_cast<SmartFilledBankImage::SmartFilledBankImageAH*>(handler.get()), nullptr);
    EXPECT_EQ(handler->getRole(), juce::AccessibilityRole::ignored);
    list.SetEntries({ "Mine" }, 0, true);
    // The title is the entry's text followed by fixed navigation help, so a screen reader names
    // the bank first.
    EXPECT_EQ(list.GetEntry(0)->getTitle().toStdString(),
              "Mine: preset bank. Navigate through banks with Tab, Press Enter to select one or Escape to stop browsing.");
}

} // namespace

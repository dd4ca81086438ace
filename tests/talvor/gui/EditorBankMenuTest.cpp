// The browser's banks list of the product's editor: a user bank made from a results menu's
// "+ New Bank" gets the bank menu on a right click of its tile, and its Rename, Delete and
// picture reach the disk and the list; the banks that ship get no menu.

#include "tests/talvor/gui/BrowserEditorTest.h"
#include "tests/talvor/gui/MenuPicture.h"
#include "tests/jucecorvelllib/widgets/files/CannedChooser.h"
#include "tests/support/TestEnvironment.h"

#include "basictools/resources/Resources.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/widgets/buttons/EditableButton.h"
#include "jucecorvelllib/src/widgets/presetbrowser/filters/SimpleFilledComponent.h"
#include "jucecorvelllib/src/widgets/presetbrowser/filters/SmartFilledBankImage.h"
#include "jucecorvelllib/src/widgets/sliders/views/SoftKnob.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::EditableButton;
using Corvell::JuceCorvellLib::FileChooserRequest;
using Corvell::JuceCorvellLib::SimpleFilledComponent;
using Corvell::JuceCorvellLib::SmartFilledBankImage;
using Corvell::JuceCorvellLib::SoftKnob;
namespace fs = std::filesystem;

// Drives the banks list of the live editor by clicks on tiles, result rows and popups, then checks
// the list, the browser's model and the user bank folders against each other. Each test first
// makes its own bank or banks with MakeUserBank, which opens the browser if it is closed. Menu
// answers have to be set with AnswerMenusWith before the click that opens the menu, while popups
// are answered after they show. Widgets and the model are read inside RunOnMessageThread, and
// results that may arrive later are polled with Eventually. Bank names are the link between the
// parts: the same string finds the tile, the rows and the folder.
class EditorBankMenuTest : public BrowserEditorTest
{
protected:
    /** The bank tiles the list shows. */
    std::vector<std::string> Banks()
    {
        // Entries that exist but are hidden are left out, so the entry count may be larger than
        // the vector. A missing list gives an empty vector, as a list with no visible tile does.
        return RunOnMessageThread([&] {
            std::vector<std::string> shown;
            if (auto* list = Find<SimpleFilledComponent>("List Packs Filter"))
                for (std::size_t k = 0; k < list->GetEntryCount(); ++k)
                    if (const EditableButton* tile = list->GetEntry(k); tile != nullptr && tile->isVisible())
                        shown.push_back(tile->GetText());
            return shown;
        });
    }

    bool BanksHold(const std::string& bank)
    {
        // Takes a new snapshot at each call, so it can be polled inside Eventually. The match is
        // on the whole name: "Gig" does not match "Gigs".
        const std::vector<std::string> shown = Banks();
        return std::find(shown.begin(), shown.end(), bank) != shown.end();
    }

    /** A right click on the tile of `bank`. */
    void RightClickTile(const std::string& bank) { ClickTile(bank, RightClickCentre); }

    Corvell::JuceCorvellLib::PresetBrowserController& Browser()
    {
        // Both pointers are dereferenced unchecked, so this needs a live controller whose preset
        // manager has a browser. The tests call it inside RunOnMessageThread, because what they
        // read from it belongs to the UI.
        return *mController->GetPresetManager()->FindPresetBrowserController();
    }

    /** The banks the filter selects. */
    std::vector<std::string> SelectedBanks()
    {
        // The lambda returns by value, so the test's thread compares its own copy of the names and
        // not a list the message thread may change.
        return RunOnMessageThread([&] { return Browser().GetFilterLists().banks.GetSelectedNames(); });
    }

    /** A click on the tile of `bank` (a left one filters the results by it). */
    void ClickTile(const std::string& bank, void (*click)(juce::Component&) = ClickCentre)
    {
        // The tile is looked up and clicked in a single message thread call, so the list cannot be
        // rebuilt between the two and leave a dangling pointer.
        const bool clicked = RunOnMessageThread([&] {
            if (EditableButton* tile = Tile(bank))
            {
                click(*tile);
                return true;
            }
            return false;
        });
        // EXPECT and not ASSERT: a missing tile is reported with its name, and the caller goes on.
        EXPECT_TRUE(clicked) << "no tile " << bank;
        WaitForMessageThread();
    }

    /** The tile of `bank`; null when the list has none. Message thread. */
    EditableButton* Tile(const std::string& bank)
    {
        // Visibility is not tested here, unlike in Banks(), and the first tile with the text wins.
        auto* list = Find<SimpleFilledComponent>("List Packs Filter");
        for (std::size_t k = 0; list != nullptr && k < list->GetEntryCount(); ++k)
            if (EditableButton* tile = list->GetEntry(k); tile != nullptr && tile->GetText() == bank)
                return tile;
        return nullptr;
    }

    /** A click on the result row of `name` in `bank`; false when no row is that preset. */
    bool ClickRowOf(const std::string& bank, const std::string& name)
    {
        const bool clicked = RunOnMessageThread([&] {
            // The index in the model's results is used as the row number in the list, so this
            // relies on the list showing the results in the model's order. Bank and name are both
            // compared, since a name alone need not be unique across banks.
            const auto& rows = Browser().GetModel()->results;
            auto* list = Find<Corvell::JuceCorvellLib::PresetsResultList>("PRL Body");
            for (std::size_t k = 0; list != nullptr && k < rows.size(); ++k)
                if (rows[k].mPackName == bank && rows[k].mName == name)
                {
                    // Press and release use the same point, which makes it a click and not a drag.
                    const juce::Point<float> at = RowPoint(static_cast<int>(k));
                    list->mouseDown(LeftButtonAt(*list, at, at));
                    list->mouseUp(LeftButtonAt(*list, at, at));
                    return true;
                }
            return false;
        });
        WaitForMessageThread();
        return clicked;
    }

    /** The Volume a preset file holds; none when it cannot be read. */
    static std::optional<float> VolumeIn(const fs::path& file)
    {
        Corvell::JuceCorvellLib::PresetData preset;
        if (!Corvell::JuceCorvellLib::PresetData::ReadPresetFile(file.string(), preset, 0))
            return std::nullopt;
        // A file that reads well but has no Volume also gives no value, so a caller that needs the
        // number has to check for one first.
        const auto volume = preset.mParameters.find("Volume");
        return volume != preset.mParameters.end() ? std::optional<float>(volume->second) : std::nullopt;
    }

    /** A right click on the tile of `bank`, the menu answered with `entry`; the entries shown. */
    std::vector<std::string> RightClickBank(const std::string& bank, const std::string& entry)
    {
        std::vector<std::string> shown;
        // The answer and the vector are handed over before the click, as the menu may open while
        // the click is handled. When no menu opens nothing is added, and the empty vector is what
        // the tests expect of a bank without a menu.
        AnswerMenusWith(entry, &shown);
        RightClickTile(bank);
        return shown;
    }

    /** Opens the browser and makes the user bank `bank` from the first result's menu. */
    void MakeUserBank(const std::string& bank)
    {
        // The toolbar button is clicked only if the browser is not shown, so a test can call this
        // several times in a row to make several banks.
        if (!Shown("Preset Browser"))
        {
            ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
        }
        // Rows and tiles are both waited for: the row index below comes from the rows, and a list
        // still being filled could give -1 or an index that soon moves.
        ASSERT_TRUE(Eventually([&] { return !Rows().empty() && BanksHold("Factory"); })) << "the browser is filled";
        AnswerMenusWith("+ New Bank");
        // A copy of the first preset by name, which other rows follow in the list.
        const int first = RowIndex("Bright Pluck");
        ASSERT_GE(first, 0) << ::testing::PrintToString(Rows());
        ASSERT_TRUE(RightClickRow(first));
        // A fatal failure inside a helper returns from that helper only. The macro makes it end
        // this function as well, and callers wrap MakeUserBank in the same way.
        ASSERT_NO_FATAL_FAILURE(AnswerTextInput(bank));
        ASSERT_TRUE(Eventually([&] { return BanksHold(bank); })) << "banks: " << ::testing::PrintToString(Banks());
    }

    /** The text-input popup's text becomes `text`, then Ok. */
    void AnswerTextInput(const std::string& text)
    {
        ASSERT_TRUE(Eventually([&] { return Shown("TextInputPopup"); })) << "a name is asked for";
        // The text box is found and filled in one call. The lambda returns false when there is no
        // box, so that the assertion fails on the test's thread instead of a null pointer being
        // used.
        ASSERT_TRUE(RunOnMessageThread([&] {
            auto* box = Find<Corvell::JuceCorvellLib::TextBox>("TextInputPopup Text Entry");
            if (box == nullptr)
                return false;
            box->SetText(text);
            return true;
        }));
        ASSERT_TRUE(Click("TextInputPopup Buttons 1"));
        // Waits until the popup is gone, so that a later wait for a popup of the same name cannot
        // be met by this one.
        ASSERT_TRUE(Eventually([&] { return !Shown("TextInputPopup"); })) << "Ok closes the popup";
    }

    fs::path UserBankFolder(const std::string& bank)
    {
        // Only the presets root is read on the message thread; the rest is joined on afterwards.
        // Nothing is created or checked, so the path of a bank that does not exist can be asked
        // for too, as for "Taken" or for the old name after a rename.
        return RunOnMessageThread([&] {
                   return mController->GetPresetManager()->FindPresetBrowserController()->GetModel()->GetPresetsRoot();
               })
               / "Keystrand" / "User" / bank;
    }
};

// Follows one bank through its life: made as "Gigs", renamed to "Tours", then deleted. After each
// step the list is waited for first and the folders are read next.
TEST_F(EditorBankMenuTest, AUserBanksMenuRenamesAndDeletesItOnDiskAndInTheList)
{
    ASSERT_NO_FATAL_FAILURE(MakeUserBank("Gigs"));
    ASSERT_TRUE(fs::is_directory(UserBankFolder("Gigs")));

    EXPECT_EQ(RightClickBank("Factory", ""), std::vector<std::string> {}) << "the factory bank has no menu";

    const std::vector<std::string> menu = RightClickBank("Gigs", "Rename bank Gigs");
    // The vectors are compared in order, so moving a menu entry fails this as much as adding or
    // dropping one.
    EXPECT_EQ(menu, (std::vector<std::string> { "Delete bank Gigs", "Rename bank Gigs", "Export bank Gigs", "Import image" }));
    ASSERT_NO_FATAL_FAILURE(AnswerTextInput("Tours"));
    // Both halves are polled together: the new name has to be there and the old one gone at the
    // same moment, so a list that shows both does not pass.
    EXPECT_TRUE(Eventually([&] { return BanksHold("Tours") && !BanksHold("Gigs"); }))
        << "banks: " << ::testing::PrintToString(Banks());
    EXPECT_TRUE(fs::is_directory(UserBankFolder("Tours")));
    EXPECT_FALSE(fs::exists(UserBankFolder("Gigs")));

    RightClickBank("Tours", "Delete bank Tours");
    ASSERT_TRUE(Eventually([&] { return Shown("MessagePopup"); })) << "the delete is asked to be confirmed";
    ASSERT_TRUE(Click("MessagePopup Buttons 1"));
    EXPECT_TRUE(Eventually([&] { return !BanksHold("Tours"); })) << "banks: " << ::testing::PrintToString(Banks());
    EXPECT_FALSE(fs::exists(UserBankFolder("Tours")));
    EXPECT_TRUE(BanksHold("Factory"));
}

// The name clash is made on disk, not by a second bank: "Taken" is a plain folder holding a text
// file. The rename has to leave both folders as they were.
TEST_F(EditorBankMenuTest, ARenameOntoAFolderOfTheNewNameIsRefusedWithItsReason)
{
    ASSERT_NO_FATAL_FAILURE(MakeUserBank("Gigs"));
    const fs::path foreign = UserBankFolder("Taken") / "notes.txt";
    fs::create_directories(foreign.parent_path());
    // The stream is a temporary, destroyed at the end of the statement, so the file is written and
    // closed before the rename starts.
    std::ofstream(foreign) << "not a preset";

    RightClickBank("Gigs", "Rename bank Gigs");
    ASSERT_NO_FATAL_FAILURE(AnswerTextInput("Taken"));
    ASSERT_TRUE(Eventually([&] { return Shown("MessagePopup"); })) << "the refusal is shown";
    const auto [title, message] = MessagePopupTexts();
    EXPECT_EQ(title, "Operation canceled");
    // Searching backwards from position 0 can only match at the start, so a result of 0 means that
    // the message begins with this text. What follows it is left open.
    EXPECT_EQ(message.rfind("A folder named Taken already exists", 0), 0u) << message;
    ASSERT_TRUE(Click("MessagePopup Buttons 1"));
    EXPECT_TRUE(Eventually([&] { return !Shown("MessagePopup"); }));
    EXPECT_TRUE(BanksHold("Gigs"));
    EXPECT_TRUE(fs::is_directory(UserBankFolder("Gigs")));
    EXPECT_TRUE(fs::is_regular_file(foreign));
    // The test made this folder by hand, outside the browser, so it removes it by hand as well;
    // otherwise it would still take the name in a later run.
    KeystrandTest::RemoveTestPath(UserBankFolder("Taken"));
}

TEST_F(EditorBankMenuTest, OnlyTheUsersOwnBanksOfferAMenu)
{
    ASSERT_NO_FATAL_FAILURE(MakeUserBank("Gigs"));
    const struct
    {
        const char* bank;
        std::vector<std::string> entries;
    } cases[] = {
        { "Factory", {} },
        { "Stage", {} },
        { "Studio", {} },
        { "Gigs", { "Delete bank Gigs", "Rename bank Gigs", "Export bank Gigs", "Import image" } },
    };
    // Each click asks for the entries alone and compares them with the table, so the banks do not
    // change from one case to the next.
    for (const auto& c : cases)
        EXPECT_EQ(RightClickBank(c.bank, ""), c.entries) << c.bank;

    // The shipped presets are never deleted: a delete asked for anyway answers that it did not.
    EXPECT_FALSE(RunOnMessageThread([&] { return Browser().DeleteBank("Stage"); }));
    // The returned false is not enough by itself: the tile and a result row are checked too, to
    // show that the refused delete took nothing away.
    EXPECT_TRUE(Eventually([&] { return BanksHold("Stage"); })) << "banks: " << ::testing::PrintToString(Banks());
    EXPECT_TRUE(RowsHold("Drawbar Organ"));
}

TEST_F(EditorBankMenuTest, DeletingTheLastPresetOfABankTakesTheBankOutOfTheListAndTheFilters)
{
    ASSERT_NO_FATAL_FAILURE(MakeUserBank("Gigs"));
    // Counted before filtering and with the new copy included, so the last check expects one row
    // fewer. With 13 rows here, the filtered list has 1 and the final one 12.
    const std::size_t all = Rows().size();
    ClickTile("Gigs");
    ASSERT_TRUE(Eventually([&] { return Rows().size() == 1; })) << "the bank's one preset";
    ASSERT_EQ(SelectedBanks(), std::vector<std::string> { "Gigs" });

    AnswerMenusWith("Delete Preset");
    // Row 0 is the bank's preset because the filter has left just that one row.
    ASSERT_TRUE(RightClickRow(0));
    ASSERT_TRUE(Eventually([&] { return Shown("MessagePopup"); })) << "the delete is asked to be confirmed";
    ASSERT_TRUE(Click("MessagePopup Buttons 1"));

    EXPECT_TRUE(Eventually([&] { return !BanksHold("Gigs"); })) << "banks: " << ::testing::PrintToString(Banks());
    // The bank has to leave the selection as well as the list. A filter still set on "Gigs" would
    // match none of the remaining presets and keep the results empty.
    EXPECT_TRUE(SelectedBanks().empty()) << ::testing::PrintToString(SelectedBanks());
    EXPECT_TRUE(RunOnMessageThread([&] { return Browser().GetActiveFilters().GetEntries().empty(); }))
        << "no filter chip is left";
    EXPECT_TRUE(Eventually([&] { return Rows().size() == all - 1; })) << "every other preset: " << Rows().size();
}

TEST_F(EditorBankMenuTest, RenamingTheLoadedPresetsBankCarriesThePresetAlong)
{
    ASSERT_NO_FATAL_FAILURE(MakeUserBank("Gigs"));
    // The preset's name is read from the model and not assumed, as it is needed later for the file
    // path and the row search. An empty string stands for no row found and stops the test below.
    const std::string name = RunOnMessageThread([&] {
        for (const auto& row : Browser().GetModel()->results)
            if (row.mPackName == "Gigs")
                return row.mName;
        return std::string();
    });
    ASSERT_FALSE(name.empty());
    ASSERT_TRUE(ClickRowOf("Gigs", name));
    ASSERT_TRUE(Eventually([&] { return LoadedId().mPackName == "Gigs" && LoadedId().mName == name; }));

    RightClickBank("Gigs", "Rename bank Gigs");
    ASSERT_NO_FATAL_FAILURE(AnswerTextInput("Tours"));
    ASSERT_TRUE(Eventually([&] { return BanksHold("Tours"); })) << "banks: " << ::testing::PrintToString(Banks());
    // Read straight after the list shows "Tours": the identity of the loaded preset has to have
    // changed by then, without the preset being loaded again.
    EXPECT_EQ(LoadedId().mPackName, "Tours");

    // An edit saved in place goes to the bank's new folder.
    const fs::path moved = UserBankFolder("Tours") / name;
    // The value is taken from the file in the renamed folder before the edit. It is required to
    // exist, so that the comparison after the save is against a real number.
    const std::optional<float> before = VolumeIn(moved);
    ASSERT_TRUE(before.has_value()) << moved;
    RunOnMessageThread([&] {
        auto* knob = Find<SoftKnob>("Volume Knob");
        ASSERT_NE(knob, nullptr);
        // Component y grows downwards, so going from 16 to -30 is a drag of 46 pixels upwards that
        // ends above the knob's top edge.
        DragOnce(*knob, { 16.0f, 16.0f }, { 16.0f, -30.0f });
    });
    // The save is asked for only once the preset counts as modified, so that there is an edit to
    // write.
    ASSERT_TRUE(Eventually([&] {
        return RunOnMessageThread([&] { return mController->GetOwnPresetManager()->IsCurrentPresetModified(); });
    }));
    AnswerMenusWith("Save Preset");
    ASSERT_TRUE(Click("Toolbar_Settings_Button"));
    EXPECT_TRUE(Eventually([&] { return VolumeIn(moved) != before; })) << "the file holds the edit";
    // Checked after the save, since a save that still used the old bank name could create its
    // folder again.
    EXPECT_FALSE(fs::exists(UserBankFolder("Gigs"))) << "no folder of the old name comes back";

    // The next preset is the one after it in the list.
    const auto [nextName, nextBank] = RunOnMessageThread([&] {
        const auto& rows = Browser().GetModel()->results;
        // The bound k + 1 < size keeps rows[k + 1] in range and also holds for an empty list,
        // where size() - 1 would wrap around. With three rows, k takes 0 and 1. A preset in the
        // last row therefore gives the empty pair, which the assertion below rejects.
        for (std::size_t k = 0; k + 1 < rows.size(); ++k)
            if (rows[k].mPackName == "Tours" && rows[k].mName == name)
                return std::pair { rows[k + 1].mName, rows[k + 1].mPackName };
        return std::pair { std::string(), std::string() };
    });
    ASSERT_FALSE(nextName.empty()) << "the preset has a row after it";
    ASSERT_TRUE(Click("Toolbar_Preset_Next"));
    EXPECT_TRUE(Eventually([&] { return LoadedId().mName == nextName && LoadedId().mPackName == nextBank; }))
        << "loaded " << LoadedId().mPackName << "/" << LoadedId().mName << ", not " << nextBank << "/" << nextName;
}

TEST_F(EditorBankMenuTest, ABanksImportedPictureShowsOnItsTile)
{
    ASSERT_NO_FATAL_FAILURE(MakeUserBank("Gigs"));
    // A fresh install: nothing made the shared folder yet.
    const fs::path shared = fs::path(Corvell::Resources::GetInstance()->GetDataRoot()) / "Shared";
    // Checked first so that the import is seen to create the whole folder path itself.
    ASSERT_FALSE(fs::exists(shared));
    const fs::path picture = MakeTempFolder("bank-pictures") / "cover.png";
    {
        // Wider than high on purpose: the written file is expected to be 200 by 200, so a plain
        // copy of the 300 by 200 picture would fail. The single flat red can be recognised later
        // at the tile's centre.
        juce::Image image(juce::Image::ARGB, 300, 200, true);
        juce::Graphics(image).fillAll(juce::Colours::red);
        // The inner block ends the stream's life, so the PNG is flushed and closed before the
        // import reads it.
        juce::FileOutputStream stream(juce::File(picture.string()));
        ASSERT_TRUE(juce::PNGImageFormat().writeImageToStream(image, stream));
    }
    std::vector<FileChooserRequest> requests;
    ASSERT_TRUE(RunOnMessageThread([&] {
        auto* list = Find<SmartFilledBankImage>("List Packs Filter");
        if (list == nullptr)
            return false;
        // The chooser is replaced before the menu is used, so "Import image" gets the path of the
        // picture at once and no system dialog waits for a user.
        list->SetFileChooser(std::make_unique<CannedChooser>(requests, std::vector<std::string> { picture.string() }));
        return true;
    })) << "the banks list shows pictures";

    RightClickBank("Gigs", "Import image");
    const fs::path written = shared / "images" / "zy8_images" / "packs" / "Gigs.png";
    ASSERT_TRUE(Eventually([&] { return fs::is_regular_file(written); })) << "the picture is written";
    const juce::Image square = juce::ImageFileFormat::loadFrom(juce::File(written.string()));
    EXPECT_EQ(square.getWidth(), 200);
    EXPECT_EQ(square.getHeight(), 200);
    EXPECT_FALSE(Shown("MessagePopup")) << "and nothing went wrong";

    // The tile draws it; the banks that ship have none.
    const auto pictureOf = [&](const std::string& bank) {
        // The return type is spelled out because the branches return a rectangle and nullopt. The
        // rectangle is converted to the root component's coordinates, since the snapshot below is
        // taken of the root.
        return RunOnMessageThread([&]() -> std::optional<juce::Rectangle<int>> {
            auto* list = Find<SmartFilledBankImage>("List Packs Filter");
            for (std::size_t k = 0; list != nullptr && k < list->GetEntryCount(); ++k)
                if (list->GetEntry(k)->GetText() == bank)
                    if (juce::Component* child = list->GetEntryImageChild(k); child != nullptr && child->isVisible())
                        return mController->GetRootViewComponent()->getLocalArea(child, child->getLocalBounds());
            return std::nullopt;
        });
    };
    std::optional<juce::Rectangle<int>> shown;
    // The predicate also stores what it found, so after success `shown` holds the rectangle of the
    // poll that passed.
    ASSERT_TRUE(Eventually([&] { return (shown = pictureOf("Gigs")).has_value(); })) << "the tile shows a picture";
    EXPECT_FALSE(pictureOf("Factory").has_value());
    const juce::Image editor = RunOnMessageThread([&] {
        juce::Component& root = *mController->GetRootViewComponent();
        // At a scale of 1.0 a pixel of the snapshot is a unit of the root's coordinates, so the
        // rectangle's centre can be used as a pixel position unchanged.
        return root.createComponentSnapshot(root.getLocalBounds(), true, 1.0f);
    });
    const juce::Colour centre = editor.getPixelAt(shown->getCentreX(), shown->getCentreY());
    // The limits leave room for scaling and blending. Pure red (255, 0, 0) passes both, white
    // fails on green and black fails on red.
    EXPECT_GT(centre.getRed(), 200) << centre.toDisplayString(true);
    EXPECT_LT(centre.getGreen(), 60) << centre.toDisplayString(true);
    // Puts back the state that the assertion at the top of this test depends on.
    KeystrandTest::RemoveTestPath(shared);
}

// A bank's name shows on its tile whole, or shortened with "..." between the tile's sides, never
// cut off at its edge, at every size; bank names go up to 24 characters. The name's ink, its
// descenders (the underscore of "Glacier_1") included, lies inside the tile.
TEST_F(EditorBankMenuTest, ABanksNameShowsWholeOrEndsInAnEllipsisAtEverySize)
{
    // The last name is exactly 24 characters long, the longest the comment above allows, and the
    // second has the underscore that reaches below the baseline.
    const std::vector<std::string> made { "Studio Sketches", "Glacier_1", "Late Night Studio Sketch" };
    for (const std::string& bank : made)
        ASSERT_NO_FATAL_FAILURE(MakeUserBank(bank));
    for (const EditorSize& s : kEditorSizes)
    {
        SCOPED_TRACE(s.name);
        ASSERT_NO_FATAL_FAILURE(SelectSize(s.name, s.width));
        // The size change may rebuild the list, so its tiles are looked up again only after the
        // last bank made is back on it.
        ASSERT_TRUE(Eventually([&] { return BanksHold(made.back()); }));
        // Problems are gathered into one string instead of stopping at the first, so a failure
        // names every bad tile of that size. The string is checked on the test's thread.
        const std::string problems = RunOnMessageThread([&] {
            std::string found;
            auto* list = Find<SimpleFilledComponent>("List Packs Filter");
            for (std::size_t k = 0; list != nullptr && k < list->GetEntryCount(); ++k)
            {
                const EditableButton* tile = list->GetEntry(k);
                if (tile == nullptr || !tile->isVisible())
                    continue;
                // The name as the tile lays it out to draw it, at rest and under the pointer.
                for (const auto* look : { &tile->GetCurrentDrawable(), &tile->GetHoverDrawable() })
                {
                    const auto& text = look->GetTextPart();
                    juce::GlyphArrangement glyphs;
                    // The shown name is rebuilt from the laid out glyphs, not from the text
                    // property, which would still hold the full name when the drawing is
                    // shortened.
                    text.BuildGlyphArrangement(glyphs, text.GetText(), true);
                    juce::String shown;
                    for (int g = 0; g < glyphs.getNumGlyphs(); ++g)
                        shown += juce::String::charToString(glyphs.getGlyph(g).getCharacter());
                    const juce::String name = juce::String::fromUTF8(tile->GetText().c_str());
                    // Cuts off the dots and any space before them: "Late Night ..." leaves "Late
                    // Night", which is a start of the full name. Without dots the whole string is
                    // kept, so endsWith is tested as well, and a bare "..." fails because nothing
                    // is left.
                    const juce::String kept = shown.upToLastOccurrenceOf("...", false, false).trimEnd();
                    const bool whole = shown == name;
                    const bool shortened = shown.endsWith("...") && kept.isNotEmpty() && name.startsWith(kept);
                    if (!whole && !shortened)
                        found += "\"" + name.toStdString() + "\" shows as \"" + shown.toStdString() + "\"; ";
                    // A count of -1 takes in all the glyphs, and whitespace is included. Only the
                    // left and right sides are compared here; the lower edge is measured from
                    // painted pixels below.
                    const juce::Rectangle<float> drawn = glyphs.getBoundingBox(0, -1, true);
                    if (drawn.getX() < 0.0f || drawn.getRight() > static_cast<float>(tile->getWidth()))
                        found += "\"" + name.toStdString() + "\" drawn at " + drawn.toString().toStdString() + " in "
                                 + tile->getLocalBounds().toString().toStdString() + "; ";
                }
                // The tile painted on a picture twice its height: what it draws below itself is
                // what its own edge cuts off.
                juce::Image picture(juce::Image::ARGB, tile->getWidth(), 2 * tile->getHeight(), true);
                {
                    // The block ends the graphics context before the pixels are read.
                    juce::Graphics g(picture);
                    const_cast<EditableButton*>(tile)->paintEntireComponent(g, true);
                }
                int below = 0;
                // Starts at the first row under the tile: one 20 high is painted on a picture 40
                // high, and rows 20 to 39 are examined. The picture starts out transparent, so any
                // alpha above 0 is ink.
                for (int y = tile->getHeight(); y < picture.getHeight(); ++y)
                    for (int x = 0; x < picture.getWidth(); ++x)
                        below += picture.getPixelAt(x, y).getAlpha() > 0 ? 1 : 0;
                if (below > 0)
                    found += "\"" + tile->GetText() + "\" inks " + std::to_string(below) + " pixels below its tile "
                             + tile->getLocalBounds().toString().toStdString() + "; ";
            }
            return found;
        });
        EXPECT_EQ(problems, "");
    }
}

TEST_F(EditorBankMenuTest, TheMenusIconsCoverHalfTheirRowsAtEverySize)
{
    ASSERT_NO_FATAL_FAILURE(MakeUserBank("Gigs"));
    for (const EditorSize& s : kEditorSizesTo150)
    {
        SCOPED_TRACE(s.name);
        ASSERT_NO_FATAL_FAILURE(SelectSize(s.name, s.width));
        ASSERT_TRUE(Eventually([&] { return BanksHold("Gigs"); }));
        const std::optional<juce::Image> menu = MenuPicture([&] { RightClickTile("Gigs"); });
        ASSERT_TRUE(menu.has_value()) << "the tile opens its menu";
        constexpr int kItems = 4;
        // Whole number division, so spare pixels stay at the bottom: a menu 90 high gives rows of
        // 22 and leaves 2 unused.
        const int row = menu->getHeight() / kItems;
        ASSERT_GT(row, 0);
        for (int k = 0; k < kItems; ++k)
        {
            // Ink: what differs from the ground at the row's right end, in the icon's place.
            const juce::Colour ground = menu->getPixelAt(kMenuWidth - 3, k * row + row / 2);
            // Adds up the differences of the three channels, so light icons on dark and dark on
            // light both count. Against a ground of (40, 40, 40), a pixel of (80, 80, 80) differs
            // by 120 and is ink, while (60, 60, 60) differs by 60 and is not.
            const auto isInk = [&](juce::Colour c) {
                return std::abs(c.getRed() - ground.getRed()) + std::abs(c.getGreen() - ground.getGreen())
                           + std::abs(c.getBlue() - ground.getBlue())
                       > 96;
            };
            // The start values lie outside the row so that the first ink pixel replaces both. A
            // row without ink gives -1 - row + 1, which is negative and fails the check.
            int top = row;
            int bottom = -1;
            // Only the left part of the row is searched, to keep the entry's text out of the
            // measure: for a row of 22 that is 22 * 5 / 4 + 1 = 28 columns, 0 to 27.
            for (int y = 0; y < row; ++y)
                for (int x = 0; x < row * 5 / 4 + 1; ++x)
                    if (isInk(menu->getPixelAt(x, k * row + y)))
                    {
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
            // Both ends count, hence the + 1: ink from 5 to 16 covers 12 pixels, enough for a row
            // of 22, which needs 11.
            EXPECT_GE(bottom - top + 1, row / 2) << "item " << k + 1 << " of rows " << row << " pixels high";
        }
    }
}

} // namespace

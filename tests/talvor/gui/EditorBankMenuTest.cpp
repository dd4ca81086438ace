// The browser's banks list of the product's editor: a user bank made from a results menu's
// "+ New Bank" gets the bank menu on a right click of its tile, and its Rename and Delete reach
// the disk and the list; the factory bank gets no menu.

#include "tests/talvor/gui/BrowserEditorTest.h"
#include "tests/talvor/gui/MenuPicture.h"
#include "tests/support/TestEnvironment.h"

#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/dialogs/IMessagePopup.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/widgets/buttons/EditableButton.h"
#include "jucecorvelllib/src/widgets/presetbrowser/filters/SimpleFilledComponent.h"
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
using Corvell::JuceCorvellLib::IMessagePopup;
using Corvell::JuceCorvellLib::SimpleFilledComponent;
namespace fs = std::filesystem;

class EditorBankMenuTest : public BrowserEditorTest
{
protected:
    /** The bank tiles the list shows. */
    std::vector<std::string> Banks()
    {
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
        const std::vector<std::string> shown = Banks();
        return std::find(shown.begin(), shown.end(), bank) != shown.end();
    }

    /** A right click on the tile of `bank`. */
    void RightClickTile(const std::string& bank)
    {
        const bool clicked = RunOnMessageThread([&] {
            auto* list = Find<SimpleFilledComponent>("List Packs Filter");
            for (std::size_t k = 0; list != nullptr && k < list->GetEntryCount(); ++k)
                if (EditableButton* tile = list->GetEntry(k); tile != nullptr && tile->GetText() == bank)
                {
                    RightClickCentre(*tile);
                    return true;
                }
            return false;
        });
        EXPECT_TRUE(clicked) << "no tile " << bank;
        WaitForMessageThread();
    }

    /** A right click on the tile of `bank`, the menu answered with `entry`; the entries shown. */
    std::vector<std::string> RightClickBank(const std::string& bank, const std::string& entry)
    {
        std::vector<std::string> shown;
        AnswerMenusWith(entry, &shown);
        RightClickTile(bank);
        return shown;
    }

    /** Opens the browser and makes the user bank `bank` from the first result's menu. */
    void MakeUserBank(const std::string& bank)
    {
        ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
        ASSERT_TRUE(Eventually([&] { return !Rows().empty() && BanksHold("Factory"); })) << "the browser is filled";
        AnswerMenusWith("+ New Bank");
        ASSERT_TRUE(RightClickRow(0));
        ASSERT_NO_FATAL_FAILURE(AnswerTextInput(bank));
        ASSERT_TRUE(Eventually([&] { return BanksHold(bank); })) << "banks: " << ::testing::PrintToString(Banks());
    }

    /** The text-input popup's text becomes `text`, then Ok. */
    void AnswerTextInput(const std::string& text)
    {
        ASSERT_TRUE(Eventually([&] { return Shown("TextInputPopup"); })) << "a name is asked for";
        ASSERT_TRUE(RunOnMessageThread([&] {
            auto* box = Find<Corvell::JuceCorvellLib::TextBox>("TextInputPopup Text Entry");
            if (box == nullptr)
                return false;
            box->SetText(text);
            return true;
        }));
        ASSERT_TRUE(Click("TextInputPopup Buttons 1"));
        ASSERT_TRUE(Eventually([&] { return !Shown("TextInputPopup"); })) << "Ok closes the popup";
    }

    fs::path UserBankFolder(const std::string& bank)
    {
        return RunOnMessageThread([&] {
                   return mController->GetPresetManager()->FindPresetBrowserController()->GetModel()->GetPresetsRoot();
               })
               / "Keystrand" / "User" / bank;
    }
};

TEST_F(EditorBankMenuTest, AUserBanksMenuRenamesAndDeletesItOnDiskAndInTheList)
{
    ASSERT_NO_FATAL_FAILURE(MakeUserBank("Gigs"));
    ASSERT_TRUE(fs::is_directory(UserBankFolder("Gigs")));

    EXPECT_EQ(RightClickBank("Factory", ""), std::vector<std::string> {}) << "the factory bank has no menu";

    const std::vector<std::string> menu = RightClickBank("Gigs", "Rename bank Gigs");
    EXPECT_EQ(menu, (std::vector<std::string> { "Delete bank Gigs", "Rename bank Gigs", "Export bank Gigs", "Import image" }));
    ASSERT_NO_FATAL_FAILURE(AnswerTextInput("Tours"));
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

TEST_F(EditorBankMenuTest, ARenameOntoAFolderOfTheNewNameIsRefusedWithItsReason)
{
    ASSERT_NO_FATAL_FAILURE(MakeUserBank("Gigs"));
    const fs::path foreign = UserBankFolder("Taken") / "notes.txt";
    fs::create_directories(foreign.parent_path());
    std::ofstream(foreign) << "not a preset";

    RightClickBank("Gigs", "Rename bank Gigs");
    ASSERT_NO_FATAL_FAILURE(AnswerTextInput("Taken"));
    ASSERT_TRUE(Eventually([&] { return Shown("MessagePopup"); })) << "the refusal is shown";
    RunOnMessageThread([&] {
        auto* popup = dynamic_cast<IMessagePopup*>(Find("MessagePopup"));
        ASSERT_TRUE(popup != nullptr && popup->mTitle != nullptr && popup->mMessage != nullptr);
        EXPECT_EQ(popup->mTitle->GetText(), "Operation canceled");
        EXPECT_EQ(popup->mMessage->GetText().rfind("A folder named Taken already exists", 0), 0u)
            << popup->mMessage->GetText();
    });
    ASSERT_TRUE(Click("MessagePopup Buttons 1"));
    EXPECT_TRUE(Eventually([&] { return !Shown("MessagePopup"); }));
    EXPECT_TRUE(BanksHold("Gigs"));
    EXPECT_TRUE(fs::is_directory(UserBankFolder("Gigs")));
    EXPECT_TRUE(fs::is_regular_file(foreign));
    KeystrandTest::RemoveTestPath(UserBankFolder("Taken"));
}

TEST_F(EditorBankMenuTest, TheMenusIconsCoverHalfTheirRowsAtEverySize)
{
    ASSERT_NO_FATAL_FAILURE(MakeUserBank("Gigs"));
    const struct
    {
        const char* size;
        int width;
    } sizes[] = { { "50%", 400 }, { "100%", 800 }, { "125%", 1000 }, { "150%", 1200 } };
    for (const auto& s : sizes)
    {
        SCOPED_TRACE(s.size);
        ASSERT_NO_FATAL_FAILURE(SelectSize(s.size, s.width));
        ASSERT_TRUE(Eventually([&] { return BanksHold("Gigs"); }));
        const std::optional<juce::Image> menu = MenuPicture([&] { RightClickTile("Gigs"); });
        ASSERT_TRUE(menu.has_value()) << "the tile opens its menu";
        constexpr int kItems = 4;
        const int row = menu->getHeight() / kItems;
        ASSERT_GT(row, 0);
        for (int k = 0; k < kItems; ++k)
        {
            // Ink: what differs from the ground at the row's right end, in the icon's place.
            const juce::Colour ground = menu->getPixelAt(kMenuWidth - 3, k * row + row / 2);
            const auto isInk = [&](juce::Colour c) {
                return std::abs(c.getRed() - ground.getRed()) + std::abs(c.getGreen() - ground.getGreen())
                           + std::abs(c.getBlue() - ground.getBlue())
                       > 96;
            };
            int top = row;
            int bottom = -1;
            for (int y = 0; y < row; ++y)
                for (int x = 0; x < row * 5 / 4 + 1; ++x)
                    if (isInk(menu->getPixelAt(x, k * row + y)))
                    {
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
            EXPECT_GE(bottom - top + 1, row / 2) << "item " << k + 1 << " of rows " << row << " pixels high";
        }
    }
}

} // namespace

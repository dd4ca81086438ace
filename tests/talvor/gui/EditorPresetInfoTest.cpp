// The preset info under the browser's results in the product's editor: it shows the loaded
// preset's name and comment, and a new name validated with Return renames the preset's file and
// its row. It stays clear of the results at every size.

#include "tests/talvor/gui/BrowserEditorTest.h"

#include "jucecorvelllib/src/Preset/PresetData.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/presetbrowser/popups/PresetInfoViewer.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::TextBox;
namespace fs = std::filesystem;

class EditorPresetInfoTest : public BrowserEditorTest
{
protected:
    /** A user preset `name` in bank "Mine", with `comment`, saved as Save As saves it. */
    void SaveUserPreset(const std::string& name, const std::string& comment)
    {
        Corvell::JuceCorvellLib::PresetData info(Corvell::JuceCorvellLib::PresetDataId("Mine", name, "Keys", "Tester"));
        info.mId.mInstrumentKey = Corvell::JuceCorvellLib::kProductInstrumentKey;
        info.mId.mComment = comment;
        ASSERT_TRUE(RunOnMessageThread([&] { return mController->GetOwnPresetManager()->SavePreset(info, 0, false); }));
    }

    /** The names of the files in the user bank "Mine". */
    std::vector<std::string> BankFiles()
    {
        const fs::path bank = fs::path(mController->GetOwnPresetManager()->GetPresetFolder()) / "Keystrand" / "User" / "Mine";
        std::vector<std::string> names;
        std::error_code error;
        for (auto it = fs::directory_iterator(bank, error); !error && it != fs::directory_iterator(); it.increment(error))
            if (it->is_regular_file())
                names.push_back(it->path().stem().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    /** Whether the name field takes typing, and whether Edit shows on. */
    std::pair<bool, bool> EditState()
    {
        return RunOnMessageThread([&] {
            auto* box = Find<TextBox>("Preset Name Editor");
            auto* edit = Find<Corvell::JuceCorvellLib::Button>("Preset Info Edit");
            return std::make_pair(box != nullptr && box->isEnabled(), edit != nullptr && edit->GetToggleState());
        });
    }

    std::string BoxText(const char* title)
    {
        return RunOnMessageThread([&] {
            auto* box = Find<TextBox>(title);
            return box != nullptr ? box->GetText() : std::string("no ") + title;
        });
    }
};

TEST_F(EditorPresetInfoTest, TheLoadedPresetsInfoIsShownAndANameValidatedWithReturnRenamesIt)
{
    ASSERT_NO_FATAL_FAILURE(SaveUserPreset("My Reed", "For the encore"));
    ASSERT_EQ(BankFiles(), std::vector<std::string> { "My Reed" });
    ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
    ASSERT_TRUE(Eventually([&] { return RowsHold("My Reed"); })) << "the user preset is listed";
    EXPECT_TRUE(Shown("Preset Info")) << "the info shows beside the results";

    ASSERT_TRUE(ClickRow("My Reed"));
    ASSERT_TRUE(Eventually([&] { return BoxText("Preset Name Editor") == "My Reed"; }))
        << "the info names " << BoxText("Preset Name Editor");
    EXPECT_EQ(BoxText("Preset Comments Editor"), "For the encore");
    EXPECT_EQ(BoxText("Preset Sound Designer Editor"), "Tester");
    // Edit shows the fields on; a click switches them off, a second on again.
    EXPECT_EQ(EditState(), std::make_pair(true, true));
    ASSERT_TRUE(Click("Preset Info Edit"));
    EXPECT_EQ(EditState(), std::make_pair(false, false));
    ASSERT_TRUE(Click("Preset Info Edit"));
    EXPECT_EQ(EditState(), std::make_pair(true, true));

    ASSERT_TRUE(RunOnMessageThread([&] {
        auto* box = Find<TextBox>("Preset Name Editor");
        if (box == nullptr || !box->isEnabled())
            return false;
        box->SetText("");
        box->GetEditor().insertTextAtCaret("Stage Reed");
        box->GetEditor().keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
        return true;
    })) << "a user preset's name can be edited";
    WaitForMessageThread();
    EXPECT_TRUE(Eventually([&] { return BankFiles() == std::vector<std::string> { "Stage Reed" }; }))
        << "the bank holds " << ::testing::PrintToString(BankFiles());
    EXPECT_TRUE(Eventually([&] { return RowsHold("Stage Reed") && !RowsHold("My Reed"); }))
        << "the results list " << ::testing::PrintToString(Rows());
    EXPECT_EQ(BoxText("Preset Name Editor"), "Stage Reed");
    EXPECT_EQ(BoxText("Preset Comments Editor"), "For the encore") << "the comment stays";

    // The loaded preset is the renamed one: the toolbar names it, and Save Preset writes it
    // and brings no old file back.
    EXPECT_EQ(ToolbarPresetName(), "Stage Reed");
    AnswerMenusWith("Save Preset");
    ASSERT_TRUE(Click("Toolbar_Settings_Button"));
    WaitForMessageThread();
    EXPECT_EQ(BankFiles(), std::vector<std::string> { "Stage Reed" });
}

// A factory preset's fields cannot be edited: Edit shows off, and a click does not open them.
TEST_F(EditorPresetInfoTest, AFactoryPresetsInfoIsShownButNotEditable)
{
    ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
    ASSERT_TRUE(Eventually([&] { return RowsHold("Drawbar Organ"); }));
    ASSERT_TRUE(ClickRow("Drawbar Organ"));
    ASSERT_TRUE(Eventually([&] { return BoxText("Preset Name Editor") == "Drawbar Organ"; }))
        << "the info names " << BoxText("Preset Name Editor");
    EXPECT_EQ(EditState(), std::make_pair(false, false));
    ASSERT_TRUE(Click("Preset Info Edit"));
    EXPECT_EQ(EditState(), std::make_pair(false, false));
}

// The info sits under the results, inside the browser, at every size: it covers no row of the
// results and none of its fields leaves it.
TEST_F(EditorPresetInfoTest, TheInfoStaysClearOfTheResultsAtEverySize)
{
    ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
    ASSERT_TRUE(Eventually([&] { return Rows().size() == 6; }));
    struct Size
    {
        const char* name;
        int width;
    };
    for (const Size size : { Size { "50%", 400 }, Size { "100%", 800 }, Size { "125%", 1000 }, Size { "150%", 1200 },
                             Size { "200%", 1600 } })
    {
        SCOPED_TRACE(size.name);
        ASSERT_NO_FATAL_FAILURE(SelectSize(size.name, size.width));
        WaitForMessageThread();
        const std::string problems = RunOnMessageThread([&] {
            std::string found;
            juce::Component& root = *mController->GetRootViewComponent();
            const auto area = [&](const char* title) {
                juce::Component* component = Find(title);
                return component != nullptr ? root.getLocalArea(component->getParentComponent(), component->getBounds())
                                            : juce::Rectangle<int>();
            };
            const juce::Rectangle<int> info = area("Preset Info");
            const juce::Rectangle<int> results = area("PRL Viewport");
            if (info.isEmpty() || results.isEmpty())
                return std::string("no info or no results");
            if (info.intersects(results))
                found += "the info " + info.toString().toStdString() + " covers the results "
                         + results.toString().toStdString() + "; ";
            if (!area("Preset Browser").contains(info))
                found += "the info leaves the browser; ";
            for (const char* field : { "Preset Name Editor", "Preset Sound Designer Editor", "Preset Info Edit",
                                       "Preset Type Selector", "Preset Pack Selector", "Preset Comments Editor",
                                       "preset_viewer_characteristics" })
                if (!info.contains(area(field)))
                    found += std::string(field) + " " + area(field).toString().toStdString() + " leaves the info "
                             + info.toString().toStdString() + "; ";
            return found;
        });
        EXPECT_EQ(problems, "");
    }
}

} // namespace

// The editor's menus: drawn in the editor's colours over it, and every entry of the preset
// settings menu doing what it says (Save Preset saves the loaded user preset, the zoom entries
// step through the sizes, About opens the about panel).

#include "tests/talvor/gui/BrowserEditorTest.h"
#include "tests/talvor/gui/MenuPicture.h"

#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/Preset/ModifiedMark.h"
#include "jucecorvelllib/src/Preset/PresetData.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/dialogs/TextInputPopup.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/sliders/views/SoftKnob.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"
#include "jucecorvelllib/src/widgets/windows/AboutPanel.h"
#include "wrapperlib/src/JucedUI/JucedBaseView.h"
#include "wrapperlib/src/JucedUI/JucedUIBuilder.h"
#include "wrapperlib/src/JucedUI/JucedViewComp.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::AboutPanel;
using Corvell::JuceCorvellLib::SoftKnob;
using Corvell::JuceCorvellLib::DeclarativeUI::MenuRunner;
using Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent;
using Corvell::WrapperLib::JucedUIBuilder;

// Drives the open editor through component titles and checks the outcome in pixels, component
// state and files on disk. A test names the menu entry to pick first and clicks afterwards,
// because the click is what opens the menu. Code that touches components runs inside
// RunOnMessageThread, while results that arrive later are polled with Eventually from the test
// body. The free helpers turn pictures into brightness figures and find or read preset files under
// the home folder. Choose ties the settings menu steps together for the save, zoom, about and help
// tests.
float Brightness(juce::Colour c) { return c.getPerceivedBrightness(); }

/** The brightest pixel of `image`. */
float BrightestPixel(const juce::Image& image)
{
    // Starting from black means an image without pixels yields 0, which fails a check for light
    // text instead of passing it.
    float brightest = 0.0f;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            brightest = std::max(brightest, Brightness(image.getPixelAt(x, y)));
    return brightest;
}

/** The rows of `image` that hold a pixel other than the one at its right edge (the background). */
int InkRows(const juce::Image& image)
{
    // The sample sits two pixels in from the right edge at half height, where a short,
    // left-aligned entry leaves the menu bare. Text reaching that far would be taken for the
    // background and spoil the count.
    const juce::Colour background = image.getPixelAt(image.getWidth() - 2, image.getHeight() / 2);
    int rows = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (std::abs(Brightness(image.getPixelAt(x, y)) - Brightness(background)) > 0.2f)
            {
                // One differing pixel is enough for a row, so the scan leaves it at once; without
                // the break the result would count pixels and grow with the length of the text
                // instead of its height. The 0.2 margin keeps faint antialiasing out.
                ++rows;
                break;
            }
    return rows;
}

std::string ReadBytes(const std::filesystem::path& path)
{
    // Binary mode keeps line endings untouched, so two reads of an unchanged file compare equal. A
    // file that can't be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/** The preset file named `name` (any extension) under the test's home; empty when there is none. */
std::filesystem::path FindUserPreset(const std::string& name)
{
    // With HOME unset the search is skipped and the result is the empty path. The error_code
    // overload makes a home folder that can't be opened yield no entries instead of throwing. The
    // whole stem must match, so "Menu Save Keys" is not found through a longer name that contains
    // it.
    const char* home = std::getenv("HOME");
    std::error_code error;
    if (home != nullptr)
        for (const auto& entry : std::filesystem::recursive_directory_iterator(home, error))
            if (entry.is_regular_file(error) && entry.path().stem() == name)
                return entry.path();
    return {};
}

class EditorMenusTest : public BrowserEditorTest
{
protected:
    /** The menu that a click on `title` opens, drawn in the look-and-feel it opens with. */
    std::optional<juce::Image> MenuOf(const char* title)
    {
        return MenuPicture([&] { EXPECT_TRUE(Click(title)) << title; });
    }

    std::string Text(const char* title)
    {
        // A missing component comes back as "no " plus its title, so a failed comparison prints
        // which one was absent and nothing is dereferenced.
        return RunOnMessageThread([&] {
            auto* component = Find<SmartComponent>(title);
            return component != nullptr ? component->GetText() : std::string("no ") + title;
        });
    }

    /** The settings menu answered with its entry `entry`. */
    void Choose(const std::string& entry)
    {
        // The answer has to be in place before the click, since the click opens the menu. Clearing
        // the runner afterwards keeps this answer from being given to a menu opened later. A
        // failed click is a fatal failure here, which ends only this function; callers that depend
        // on the choice wrap the call in ASSERT_NO_FATAL_FAILURE.
        AnswerMenusWith(entry);
        ASSERT_TRUE(Click("Toolbar_Settings_Button"));
        MenuRunner::SetRunner(nullptr);
    }

    int ViewWidth()
    {
        // Read afresh from the controller's root view at each call, so a width cached before a
        // zoom can't be compared by mistake.
        return RunOnMessageThread([&] { return mController->GetRootViewComponent()->GetBaseView()->getWidth(); });
    }
};

TEST_F(EditorMenusTest, ThePresetMenuAndTheWaveformListAreDrawnLightOnTheEditorsDark)
{
    for (const char* title : { "Toolbar_Preset_Preset", "Waveform Combobox" })
    {
        SCOPED_TRACE(title);
        const std::optional<juce::Image> menu = MenuOf(title);
        ASSERT_TRUE(menu.has_value()) << "a click opens a menu";
        ASSERT_GT(menu->getHeight(), 20) << "with entries";
        // Sampled close to the right edge, clear of the entries' text. The height check above also
        // guarantees that half the height is a row inside the picture.
        const juce::Colour background = menu->getPixelAt(kMenuWidth - 3, menu->getHeight() / 2);
        EXPECT_LT(Brightness(background), 0.25f) << "the background is dark: " << background.toDisplayString(true);
        EXPECT_GT(BrightestPixel(*menu), 0.7f) << "the text is light";
    }

    // A section title is no taller than the entries under it.
    RunOnMessageThread([&] {
        // Both menus carry the same words and are drawn with the look-and-feel of the preset
        // button, so a difference in inked rows can come only from how a header and an entry are
        // styled. Equal heights pass.
        juce::LookAndFeel& lookAndFeel = Find("Toolbar_Preset_Preset")->getLookAndFeel();
        juce::PopupMenu header;
        header.addSectionHeader("Banks Hg");
        juce::PopupMenu item;
        item.addItem(1, "Banks Hg");
        EXPECT_LE(InkRows(DrawMenu(header, lookAndFeel)), InkRows(DrawMenu(item, lookAndFeel)));
    });
}

// The menu's Save Preset and the hardware Save button (the browser's save, as the controller's
// device command calls it) take one path: the file holds the edit and the time of this save.
TEST_F(EditorMenusTest, SavePresetSavesTheEditedUserPresetInPlace)
{
    struct Route
    {
        const char* what;
        const char* name;
        std::function<void()> save;
    };
    // The two names differ so that FindUserPreset can't pick up the other route's file. The
    // lambdas capture the fixture and run later, from inside the loop.
    const Route routes[] = {
        { "the menu", "Menu Save Keys", [this] { Choose("Save Preset"); } },
        { "the hardware button", "Hardware Save Keys",
          [this] {
              RunOnMessageThread([&] {
                  auto* browser = mController->GetPresetManager()->FindPresetBrowserController();
                  ASSERT_NE(browser, nullptr);
                  browser->SaveCurrentPreset(false);
              });
          } },
    };
    for (const Route& route : routes)
    {
        SCOPED_TRACE(route.what);
        // A user preset of one's own, loaded.
        AnswerMenusWith("Save Preset As...");
        ASSERT_TRUE(Click("Toolbar_Settings_Button"));
        ASSERT_TRUE(Eventually([&] { return Shown("PresetSavePopup"); })) << "the save form opens";
        // Both boxes are emptied before typing, so text the form may open with can't become part
        // of the name that the file search and the toolbar check rely on.
        RunOnMessageThread([&] {
            for (const char* title : { "Save Preset Name Editor", "Save Author Name Editor" })
                if (auto* box = Find<Corvell::JuceCorvellLib::TextBox>(title))
                    box->SetText("");
        });
        ASSERT_TRUE(Type("Save Preset Name Editor", route.name));
        ASSERT_TRUE(Type("Save Author Name Editor", "Test Player"));
        ASSERT_TRUE(Click("Save Buttons Ok"));
        ASSERT_TRUE(Eventually([&] { return !Shown("PresetSavePopup"); }));
        std::filesystem::path file;
        // The predicate assigns `file` on each poll and succeeds once the path is non-empty, so
        // from here on `file` holds the path that was found.
        ASSERT_TRUE(Eventually([&] { return !(file = FindUserPreset(route.name)).empty(); })) << "the preset is written";
        ASSERT_TRUE(Eventually([&] { return ToolbarPresetName() == route.name; })) << "and loaded: " << ToolbarPresetName();
        // Taken before the knob moves: this is the baseline that the bytes after the save must
        // differ from.
        const std::string saved = ReadBytes(file);

        // An edit marks it.
        RunOnMessageThread([&] {
            auto* knob = Find<SoftKnob>("Volume Knob");
            ASSERT_NE(knob, nullptr);
            // The drag goes 46 pixels upward, from y 16 to y -30, ending above the knob; the
            // release is delivered to the same component all the same.
            DragOnce(*knob, { 16.0f, 16.0f }, { 16.0f, -30.0f });
        });
        ASSERT_TRUE(Eventually([&] { return ToolbarPresetName() == route.name + Corvell::JuceCorvellLib::kModifiedMark; }))
            << "the edit shows: " << ToolbarPresetName();
        // As if loaded long after its last save: the save must not keep that time.
        RunOnMessageThread([&] { mController->GetPresetManager()->GetEditedPreset().mId.mTimeLastSave = 1000; });
        // Whole seconds, read before the save. A save within the same second gets an equal stamp,
        // which is why the comparison below is "at least" and not "greater". The planted 1000 lies
        // far below it, so a stamp that was carried over fails.
        const auto before = static_cast<std::uint64_t>(
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                .count());

        route.save();
        EXPECT_TRUE(Eventually([&] { return ReadBytes(file) != saved; })) << "the file holds the edit";
        // Exact equality with the bare name, so a toolbar that still shows the modified mark
        // doesn't pass.
        EXPECT_TRUE(Eventually([&] { return ToolbarPresetName() == route.name; })) << "the mark goes: " << ToolbarPresetName();
        Corvell::JuceCorvellLib::PresetData written;
        // Parsed back from disk instead of taken from the edited preset in memory, so the stamp
        // checked is the one that was really written.
        ASSERT_TRUE(Corvell::JuceCorvellLib::PresetData::ReadPresetFile(file.string(), written, 0));
        EXPECT_GE(written.mId.mTimeLastSave, before) << "stamped with the time of the save";
        // Deleted as the browser deletes a preset: the browser tests that follow list the
        // factory presets only.
        RunOnMessageThread([&] {
            auto* browser = mController->GetPresetManager()->FindPresetBrowserController();
            ASSERT_NE(browser, nullptr);
            const std::string path = file.string();
            EXPECT_TRUE(browser->DeletePreset(browser->GetModel()->GetPresetKeyFromPath(path), path));
        });
    }
}

TEST_F(EditorMenusTest, TheZoomEntriesStepThroughTheSizes)
{
    RunOnMessageThread([&] {
        auto* view = dynamic_cast<Corvell::WrapperLib::JucedBaseView*>(mController->GetRootViewComponent()->GetBaseView());
        ASSERT_NE(view, nullptr);
        auto* builder = dynamic_cast<JucedUIBuilder*>(view->GetUIBuilder());
        ASSERT_NE(builder, nullptr);
        builder->GetViewResolutions().GetResolutions().SetResolution("50%");
    });
    // An ASSERT inside the lambda above leaves just the lambda. This one stands in the test body
    // and stops the test if the starting width is not 400, on which the table below depends.
    ASSERT_EQ(ViewWidth(), 400);
    // Each row continues from the size the row before it left. With 400 at 50%, the widths 800,
    // 1000, 1200 and 1600 stand for 100, 125, 150 and 200%. The repeated 1600 and 400 check that a
    // further step at either end changes nothing.
    const struct
    {
        const char* entry;
        int width;
    } steps[] = { { "Zoom In", 800 },   { "Zoom In", 1000 },  { "Zoom In", 1200 }, { "Zoom In", 1600 },
                  { "Zoom In", 1600 },  { "Zoom Out", 1200 }, { "Zoom Out", 1000 }, { "Zoom Out", 800 },
                  { "Zoom Out", 400 },  { "Zoom Out", 400 } };
    for (const auto& step : steps)
    {
        ASSERT_NO_FATAL_FAILURE(Choose(step.entry));
        EXPECT_EQ(ViewWidth(), step.width) << step.entry;
    }
}

TEST_F(EditorMenusTest, AboutOpensThePanelWithTheProductsNameVersionAndMaker)
{
    ASSERT_FALSE(Shown("AboutPanel"));
    Choose("About");
    ASSERT_TRUE(Eventually([&] { return Shown("AboutPanel"); })) << "the about panel opens";
    EXPECT_EQ(Text("AboutPanel_Name"), "Keystrand");
    // Compared with the panel's own version text, so a new version number needs no change here.
    EXPECT_EQ(Text("AboutPanel_Version"), AboutPanel::GetVersionText());
    EXPECT_NE(Text("About Maker").find("Corvell"), std::string::npos) << Text("About Maker");
    ASSERT_TRUE(Click("AboutPanel_Content"));
    EXPECT_TRUE(Eventually([&] { return !Shown("AboutPanel"); })) << "a click closes it";

    // The host's about box opens the same panel.
    RunOnMessageThread([&] { mController->GetJucedUIBuilder()->OpenAboutBox(); });
    EXPECT_TRUE(Eventually([&] { return Shown("AboutPanel"); }));
}

TEST_F(EditorMenusTest, HelpOpensTheManualAndTheFaqShippedWithTheResources)
{
    std::vector<std::string> opened;
    // The replacement records addresses instead of opening a browser. It refers to the local
    // vector, so it must be removed before this test returns.
    SmartComponent::SetLinkOpener([&opened](const std::string& address) { opened.push_back(address); });
    for (const char* entry : { "User Manual", "FAQ" })
        ASSERT_NO_FATAL_FAILURE(Choose(entry));
    SmartComponent::SetLinkOpener(nullptr);
    const struct
    {
        const char* file;
        const char* title;
    } pages[] = { { "user-manual.html", "<title>Keystrand User Manual</title>" }, { "faq.html", "<title>Keystrand FAQ</title>" } };
    // Fatal, because the loop below uses the index of an opened address to look into `pages`.
    ASSERT_EQ(opened.size(), std::size(pages)) << "each entry opens its page in the browser";
    for (std::size_t k = 0; k < opened.size(); ++k)
    {
        const juce::URL url(juce::String::fromUTF8(opened[k].c_str()));
        ASSERT_TRUE(url.isLocalFile()) << opened[k];
        const juce::File page = url.getLocalFile();
        EXPECT_EQ(page.getFileName().toStdString(), pages[k].file);
        EXPECT_TRUE(page.loadFileAsString().contains(pages[k].title)) << opened[k];
    }
}

// Both pages say where the product saves a user's presets: the data root's "Presets", as the
// browser saves them, and not the Documents folder, which holds the exports.
TEST_F(EditorMenusTest, TheHelpPagesNameTheFolderWhereUserPresetsAreSaved)
{
    // The path is taken relative to the parent of the presets root, which keeps the root's own
    // name in it: root X/Presets and product folder X/Presets/Keystrand give
    // "Presets/Keystrand/User". generic_string uses forward slashes on every platform, matching
    // the pages. A missing browser or model gives an empty string, which the next assertion
    // rejects.
    const std::string folder = RunOnMessageThread([&] {
        auto* browser = mController->GetOwnPresetManager()->FindPresetBrowserController();
        if (browser == nullptr || browser->GetModel() == nullptr)
            return std::string();
        const std::filesystem::path presets = browser->GetModel()->GetPresetsRoot();
        return (browser->GetProductPresetFolder() / "User").lexically_relative(presets.parent_path()).generic_string();
    });
    ASSERT_EQ(folder, "Presets/Keystrand/User");
    std::vector<std::string> opened;
    SmartComponent::SetLinkOpener([&opened](const std::string& address) { opened.push_back(address); });
    for (const char* entry : { "User Manual", "FAQ" })
        ASSERT_NO_FATAL_FAILURE(Choose(entry));
    SmartComponent::SetLinkOpener(nullptr);
    ASSERT_EQ(opened.size(), 2u);
    for (const std::string& address : opened)
    {
        const juce::String page = juce::URL(juce::String::fromUTF8(address.c_str())).getLocalFile().loadFileAsString();
        EXPECT_TRUE(page.contains(juce::String(folder))) << address << " does not name " << folder;
        EXPECT_FALSE(page.contains("presets are saved under your Documents") || page.contains("<p>Under your Documents"))
            << address;
    }
}

TEST_F(EditorMenusTest, NewPlaylistInAResultsMenuAsksForTheNewPlaylistsName)
{
    ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
    // Row 0 is right-clicked next, so the list must have filled first.
    ASSERT_TRUE(Eventually([&] { return !Rows().empty(); })) << "the results are listed";
    AnswerMenusWith("+ New Playlist");
    ASSERT_TRUE(RightClickRow(0));
    EXPECT_TRUE(Eventually([&] { return Shown("TextInputPopup"); })) << "the new playlist's name is asked for";
}

TEST_F(EditorMenusTest, NewBankInAResultsMenuStartsFromTheTextNewBank)
{
    ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
    ASSERT_TRUE(Eventually([&] { return !Rows().empty(); })) << "the results are listed";
    AnswerMenusWith("+ New Bank");
    ASSERT_TRUE(RightClickRow(0));
    ASSERT_TRUE(Eventually([&] { return Shown("TextInputPopup"); })) << "the new bank's name is asked for";
    // A missing popup or text box reads as an empty string, so the comparison fails without a null
    // being dereferenced.
    EXPECT_EQ(RunOnMessageThread([&] {
                  auto* popup = Find<Corvell::JuceCorvellLib::TextInputPopup>("TextInputPopup");
                  return popup != nullptr && popup->GetTextBox() != nullptr ? popup->GetTextBox()->GetText() : std::string();
              }),
              "New bank");
}

} // namespace

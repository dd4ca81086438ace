// The preset info under the browser's results in the product's editor: it shows the loaded
// preset's name and comment, and a new name validated with Return renames the preset's file and
// its row; with several rows chosen its name field counts them as the header does. It stays clear
// of the results at every size.

#include "tests/talvor/gui/BrowserEditorTest.h"
#include "tests/talvor/gui/EditorMouse.h"

#include "jucecorvelllib/src/Preset/PresetData.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/presetbrowser/popups/PresetInfoViewer.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::TextBox;
namespace fs = std::filesystem;

/** The picture a window keeps of `root`: painted whole once, then again only where the
    components ask for a repaint, as a window's own buffer is. The toolkit owns it once set. */
class KeptPicture : public juce::CachedComponentImage
{
public:
    explicit KeptPicture(juce::Component& root) : mRoot(root) {}

    void paint(juce::Graphics&) override {}
    bool invalidateAll() override
    {
        mAsked.add(mRoot.getLocalBounds());
        return true;
    }
    bool invalidate(const juce::Rectangle<int>& area) override
    {
        mAsked.add(area);
        return true;
    }
    void releaseResources() override {}

    /** The picture, with what was asked for since the last call painted again. */
    const juce::Image& Refresh()
    {
        if (!mPicture.isValid() || mPicture.getBounds() != mRoot.getLocalBounds())
        {
            mPicture = juce::Image(juce::Image::ARGB, mRoot.getWidth(), mRoot.getHeight(), true);
            mAsked = mRoot.getLocalBounds();
        }
        juce::Graphics g(mPicture);
        if (g.reduceClipRegion(mAsked))
        {
            g.fillAll(juce::Colours::transparentBlack);
            mRoot.paintEntireComponent(g, true);
        }
        mAsked.clear();
        return mPicture;
    }

private:
    juce::Component& mRoot;
    juce::Image mPicture;
    juce::RectangleList<int> mAsked;
};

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

// With several rows chosen the name field's placeholder counts them, and the picture the editor
// keeps shows that count as the header gives it after every click: the placeholder that changes
// repaints its field.
TEST_F(EditorPresetInfoTest, TheNameFieldCountsTheChosenRowsAsTheHeaderDoes)
{
    ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
    ASSERT_TRUE(Eventually([&] { return Rows().size() == 6; }));
    // The end of the indexing lists the rows again, and a click's load ends in the browser too:
    // each step starts with the list on its own.
    const auto settled = [&] {
        return RunOnMessageThread([&] {
            auto* browser = mController->GetOwnPresetManager()->FindPresetBrowserController();
            return !mController->GetOwnPresetManager()->HasLoadWaiting() && browser != nullptr
                   && !browser->IsPopulating() && !browser->IsWaitingForDatabaseUpdate()
                   && !browser->IsDatabaseTaskRunning();
        });
    };
    ASSERT_TRUE(Eventually(settled));
    WaitForMessageThread();
    const std::vector<std::string> rows = Rows();
    struct Step
    {
        const char* what;
        int row;
        int keys;
        int chosen;
    };
    constexpr int kCtrl = juce::ModifierKeys::ctrlModifier;
    constexpr int kShift = juce::ModifierKeys::shiftModifier;
    const Step steps[] = { { "a click", 0, 0, 1 },          { "Ctrl adds", 1, kCtrl, 2 },
                           { "Ctrl adds", 2, kCtrl, 3 },    { "Ctrl adds", 3, kCtrl, 4 },
                           { "Ctrl removes", 1, kCtrl, 3 }, { "Ctrl removes", 3, kCtrl, 2 },
                           { "a click", 1, 0, 1 },          { "Ctrl adds", 2, kCtrl, 2 },
                           { "Shift range", 4, kShift, 3 }, { "Shift range", 0, kShift, 5 } };
    KeptPicture* kept = RunOnMessageThread([&] {
        juce::Component& root = *mController->GetRootViewComponent();
        EXPECT_EQ(root.getCachedComponentImage(), nullptr) << "the view keeps no picture of its own";
        auto* picture = new KeptPicture(root);
        root.setCachedComponentImage(picture);
        picture->Refresh();
        return picture;
    });
    // The header's count of the chosen rows: "6 presets ( 4 selected )", or 1 without its part.
    const auto headerCount = [&] {
        const std::string text = RunOnMessageThread([&] {
            auto* label = Find<Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent>("PRL Results Count");
            return label != nullptr ? label->GetText() : std::string();
        });
        const std::size_t open = text.find("( ");
        return open == std::string::npos ? 1 : std::atoi(text.c_str() + open + 2);
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(std::string(step.what) + " " + rows[static_cast<std::size_t>(step.row)]);
        ASSERT_TRUE(RunOnMessageThread([&] {
            auto* list = Find<Corvell::JuceCorvellLib::PresetsResultList>("PRL Body");
            if (list == nullptr)
                return false;
            const juce::Point<float> at = RowPoint(step.row);
            list->mouseDown(LeftButtonAt(*list, at, at, step.keys));
            list->mouseUp(LeftButtonAt(*list, at, at, step.keys));
            return true;
        }));
        ASSERT_TRUE(Eventually(settled));
        WaitForMessageThread();
        ASSERT_TRUE(Eventually([&] { return headerCount() == step.chosen; })) << "the header counts " << headerCount();
        const std::string expected = step.chosen >= 2 ? "Multiple Selection (" + std::to_string(step.chosen) + ")" : "";
        ASSERT_TRUE(Eventually([&] {
            return RunOnMessageThread([&] {
                auto* box = Find<TextBox>("Preset Name Editor");
                return box != nullptr && box->GetEditor().getTextToShowWhenEmpty().toStdString() == expected;
            });
        })) << "the placeholder is not \"" << expected << "\"";
        WaitForMessageThread();
        RunOnMessageThread([&] {
            juce::Component& root = *mController->GetRootViewComponent();
            auto* box = Find<TextBox>("Preset Name Editor");
            ASSERT_NE(box, nullptr);
            const juce::Rectangle<int> area = root.getLocalArea(box, box->getLocalBounds());
            const juce::Image& shown = kept->Refresh();
            const juce::Image drawn = root.createComponentSnapshot(area, true, 1.0f);
            const juce::Colour ground = drawn.getPixelAt(1, 1);
            int differing = 0;
            int ink = 0;
            for (int y = 0; y < area.getHeight(); ++y)
                for (int x = 0; x < area.getWidth(); ++x)
                {
                    const juce::Colour now = drawn.getPixelAt(x, y);
                    differing += shown.getPixelAt(area.getX() + x, area.getY() + y) != now ? 1 : 0;
                    ink += std::abs(now.getBrightness() - ground.getBrightness()) > 0.25f ? 1 : 0;
                }
            EXPECT_GT(ink, 20) << step.what << ": the field shows its text or its placeholder";
            EXPECT_EQ(differing, 0) << step.what << " row " << step.row
                                    << ": pixels of the name field that the editor shows from an earlier count";
        });
    }
    RunOnMessageThread([&] {
        mController->GetRootViewComponent()->setCachedComponentImage(nullptr);
        return true;
    });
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

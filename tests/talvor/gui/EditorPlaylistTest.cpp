// The editor's playlists beside the browser's results: the new-playlist button makes a playlist,
// presets dragged from the results onto its row in the playlists menu go into it, a click on the
// row opens it in the live panel and its contents over the results, and the live panel's steps
// load each preset into the engine.

#include "tests/talvor/gui/BrowserEditorTest.h"

#include "jucecorvelllib/src/UserPresets/views/PlaylistComponent.h"
#include "jucecorvelllib/src/UserPresets/views/PlaylistLiveComponent.h"
#include "jucecorvelllib/src/UserPresets/views/PlaylistLivePanel.h"
#include "jucecorvelllib/src/UserPresets/views/PlaylistsMenu.h"
#include "jucecorvelllib/src/widgets/presetbrowser/results/PresetResultNames.h"
#include "jucecorvelllib/src/widgets/presetbrowser/results/PresetsResultList.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::PlaylistComponent;
using Corvell::JuceCorvellLib::PlaylistDetailComponent;
using Corvell::JuceCorvellLib::PresetsDetailComponent;
using Corvell::JuceCorvellLib::PlaylistLiveComponent;
using Corvell::JuceCorvellLib::PlaylistLivePanel;
using Corvell::JuceCorvellLib::PlaylistsMenu;
using Corvell::JuceCorvellLib::PresetsResultList;

// The two presets' values (resources/presets/Stage/Bright Pluck, resources/presets/Studio/Reed Keys).
const std::vector<PresetValue> kBrightPluck
    = { { u"Attack", 0.0 }, { u"Decay", 0.15 }, { u"Sustain", 0.0 }, { u"Release", 0.2 }, { u"Volume", 0.7 } };
const std::vector<PresetValue> kReedKeys
    = { { u"Attack", 0.0 }, { u"Decay", 0.2 }, { u"Sustain", 0.4 }, { u"Release", 0.25 }, { u"Volume", 0.65 } };

class EditorPlaylistTest : public BrowserEditorTest
{
protected:
    /** The playlists menu's row of `playlist`; null when it has none. */
    PlaylistDetailComponent* PlaylistRow(const std::string& playlist)
    {
        auto* menu = Find<PlaylistsMenu>("Playlists Menu");
        if (menu == nullptr)
            return nullptr;
        for (juce::Component* child : menu->getChildren())
            if (auto* row = dynamic_cast<PlaylistDetailComponent*>(child); row != nullptr && row->isVisible()
                                                                          && row->GetPlaylistName() == playlist)
                return row;
        return nullptr;
    }

    /** The new-playlist button, then Ok on the proposed name changed to `name`. */
    void MakePlaylist(const std::string& name)
    {
        ASSERT_TRUE(Click("New Playlist Button"));
        ASSERT_TRUE(Eventually([&] { return Shown("TextInputPopup"); })) << "the button asks for a name";
        EXPECT_EQ(RunOnMessageThread([&] {
                      auto* box = Find<Corvell::JuceCorvellLib::TextBox>("TextInputPopup Text Entry");
                      return box != nullptr ? box->GetText() : std::string("no text box");
                  }),
                  "Playlist 1")
            << "the first free name is proposed";
        ASSERT_TRUE(RunOnMessageThread([&] {
            auto* box = Find<Corvell::JuceCorvellLib::TextBox>("TextInputPopup Text Entry");
            if (box == nullptr)
                return false;
            box->SetText(name);
            return true;
        }));
        ASSERT_TRUE(Click("TextInputPopup Buttons 1"));
        ASSERT_TRUE(Eventually([&] { return !Shown("TextInputPopup"); })) << "Ok closes the popup";
        ASSERT_TRUE(Eventually([&] { return RunOnMessageThread([&] { return PlaylistRow(name) != nullptr; }); }))
            << "the playlists menu lists the new playlist";
    }

    /** `first` clicked, `second` dragged with Ctrl from the result list, and the drag ended over
        the playlists menu's row of `playlist`, as the toolkit's drag would end it. */
    void DragTwoPresetsOnto(const std::string& first, const std::string& second, const std::string& playlist)
    {
        ASSERT_TRUE(ClickRow(first));
        const int secondRow = RowIndex(second);
        ASSERT_GE(secondRow, 0) << second << " is listed";
        ASSERT_TRUE(RunOnMessageThread([&] {
            auto* list = Find<PresetsResultList>("PRL Body");
            PlaylistDetailComponent* row = PlaylistRow(playlist);
            auto* menu = Find<PlaylistsMenu>("Playlists Menu");
            if (list == nullptr || row == nullptr || menu == nullptr)
                return false;
            const juce::Point<float> press = RowPoint(secondRow);
            const juce::Point<float> to = press.translated(0.0f, 12.0f);
            // Ctrl adds the dragged row to the selection that the drag carries.
            const int ctrl = juce::ModifierKeys::ctrlModifier;
            list->mouseDown(LeftButtonAt(*list, press, press, ctrl));
            list->mouseDrag(LeftButtonAt(*list, to, press, ctrl));
            list->mouseUp(LeftButtonAt(*list, to, press, ctrl));
            const juce::DragAndDropTarget::SourceDetails details(
                juce::String(Corvell::JuceCorvellLib::PresetResultNames::kDragDescription), list,
                row->getBounds().getCentre());
            if (!menu->isInterestedInDragSource(details))
                return false;
            menu->itemDragEnter(details);
            menu->itemDragMove(details);
            menu->itemDropped(details);
            return true;
        })) << "the playlists menu takes the result list's drag";
        WaitForMessageThread();
    }

    /** A click on the playlists menu's row of `playlist`. */
    bool OpenPlaylist(const std::string& playlist)
    {
        const bool clicked = RunOnMessageThread([&] {
            PlaylistDetailComponent* row = PlaylistRow(playlist);
            if (row == nullptr)
                return false;
            ClickCentre(*row);
            return true;
        });
        WaitForMessageThread();
        return clicked;
    }

    /** The playlist view's rows, in order: a preset's name, or "song " and the song's. */
    std::vector<std::string> PlaylistViewPresets()
    {
        return RunOnMessageThread([&] {
            std::vector<std::string> names;
            if (auto* view = Find<PlaylistComponent>("Playlist View"))
            {
                for (const auto& item : view->GetItems())
                    if (auto* row = dynamic_cast<PresetsDetailComponent*>(item.get()))
                        names.push_back(row->GetRecord().presetName);
                    else
                        names.push_back("song " + item->GetText());
            }
            return names;
        });
    }

    std::string TextOf(const std::string& name)
    {
        return RunOnMessageThread([&] {
            auto* component = Find<Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent>(name.c_str());
            return component != nullptr ? component->GetText() : std::string("no ") + name;
        });
    }

    /** The names on the live panel's preset buttons of the song on show. */
    std::vector<std::string> LivePresets()
    {
        return RunOnMessageThread([&] {
            std::vector<std::string> names;
            if (auto* column = Find<PlaylistLiveComponent>("Live Playlist Component"))
                for (const auto& button : column->GetPresetButtons())
                    names.push_back(button->GetText());
            return names;
        });
    }

    /** The down key on the live panel: its step to the next preset. */
    bool StepDown()
    {
        const bool used = RunOnMessageThread([&] {
            auto* panel = Find<PlaylistLivePanel>("Live Playlist Panel");
            return panel != nullptr && panel->keyPressed(juce::KeyPress(juce::KeyPress::downKey));
        });
        WaitForMessageThread();
        return used;
    }
};

TEST_F(EditorPlaylistTest, APlaylistOfTwoDraggedPresetsStepsTheEngineThroughBoth)
{
    ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
    ASSERT_TRUE(BrowserShown());
    ASSERT_TRUE(Eventually([&] { return Rows().size() == 6; })) << "the six factory presets are listed";

    ASSERT_NO_FATAL_FAILURE(MakePlaylist("Gig"));
    // Reed Keys is clicked first, so that each step below changes the engine's values.
    ASSERT_NO_FATAL_FAILURE(DragTwoPresetsOnto("Reed Keys", "Bright Pluck", "Gig"));
    ASSERT_NO_FATAL_FAILURE(ExpectEngineHolds(kReedKeys, "the clicked row"));

    // A click on the playlist's row opens it in the live panel, in the results' order.
    ASSERT_TRUE(OpenPlaylist("Gig"));
    EXPECT_TRUE(Eventually([&] { return LivePresets() == std::vector<std::string> { "Bright Pluck", "Reed Keys" }; }))
        << "the live panel shows " << ::testing::PrintToString(LivePresets());
    EXPECT_TRUE(Shown("Live Playlist Panel"));

    ASSERT_TRUE(StepDown());
    ASSERT_NO_FATAL_FAILURE(ExpectEngineHolds(kBrightPluck, "the first step"));
    ASSERT_TRUE(StepDown());
    ASSERT_NO_FATAL_FAILURE(ExpectEngineHolds(kReedKeys, "the second step"));
    ASSERT_TRUE(StepDown()) << "the key is taken at the end too";
    ASSERT_NO_FATAL_FAILURE(ExpectEngineHolds(kReedKeys, "a step past the end"));

    // The playlist's copies stay out of the results: each preset is listed once.
    ASSERT_TRUE(Click("Close Browser"));
    ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
    EXPECT_EQ(Rows(), (std::vector<std::string> { "Bright Pluck", "Drawbar Organ", "Glass Pad", "Reed Keys", "Soft Bell",
                                                  "Warm Tines" }));
}

TEST_F(EditorPlaylistTest, AClickedPlaylistOpensItsContentsOverTheResultsUntilBack)
{
    ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
    ASSERT_TRUE(BrowserShown());
    ASSERT_TRUE(Eventually([&] { return Rows().size() == 6; })) << "the six factory presets are listed";
    EXPECT_FALSE(Shown("Playlist Editor")) << "the browser opens on its results";

    ASSERT_NO_FATAL_FAILURE(MakePlaylist("Encore"));
    ASSERT_NO_FATAL_FAILURE(DragTwoPresetsOnto("Reed Keys", "Bright Pluck", "Encore"));
    ASSERT_TRUE(OpenPlaylist("Encore"));

    ASSERT_TRUE(Eventually([&] { return Shown("Playlist Editor"); })) << "the playlist's contents cover the results";
    EXPECT_TRUE(Eventually([&] {
        return PlaylistViewPresets() == std::vector<std::string> { "song Song 1", "Bright Pluck", "Reed Keys" };
    })) << "the playlist view lists " << ::testing::PrintToString(PlaylistViewPresets());
    EXPECT_EQ(TextOf("Playlist View Current Playlist Name"), "Encore");
    EXPECT_FALSE(TextOf("Playlist View Current Playlist Info").empty()) << "the playlist's count is shown";

    ASSERT_TRUE(Click("Playlist Back"));
    EXPECT_TRUE(Eventually([&] { return !Shown("Playlist Editor"); })) << "Back shows the results again";
    EXPECT_TRUE(Shown("PRL Body"));
}

} // namespace

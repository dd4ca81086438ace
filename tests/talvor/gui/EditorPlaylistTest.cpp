// The editor's playlists beside the browser's results: the new-playlist button makes a playlist,
// presets dragged from the results onto its row in the playlists menu go into it, a click on the
// row opens it in the live panel and its contents over the results, and the live panel's steps
// load each preset into the engine.

#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/support/PixelCount.h"
#include "tests/talvor/gui/EditorMouse.h"
#include "tests/talvor/gui/MenuAnswers.h"
#include "tests/talvor/gui/BrowserEditorTest.h"
#include "tests/talvor/gui/SavedUserPresets.h"

#include "jucecorvelllib/src/Preset/PresetData.h"
#include "jucecorvelllib/src/PresetBrowser/DefaultTags.h"
#include "jucecorvelllib/src/PresetBrowser/PresetPathForms.h"
#include "jucecorvelllib/src/PresetBrowser/PresetQuery.h"
#include "jucecorvelllib/src/UserPresets/TagsModel.h"
#include "jucecorvelllib/src/UserPresets/views/PlaylistComponent.h"
#include "jucecorvelllib/src/UserPresets/views/PlaylistLiveComponent.h"
#include "jucecorvelllib/src/UserPresets/views/PlaylistLivePanel.h"
#include "jucecorvelllib/src/UserPresets/views/PlaylistsMenu.h"
#include "jucecorvelllib/src/widgets/presetbrowser/results/PresetResultNames.h"
#include "jucecorvelllib/src/widgets/buttons/EditableButton.h"
#include "jucecorvelllib/src/widgets/layout/ZoomableComponent.h"
#include "jucecorvelllib/src/widgets/presetbrowser/filters/ActiveFiltersComponent.h"
#include "jucecorvelllib/src/widgets/presetbrowser/results/PresetsResultList.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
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
using Corvell::JuceCorvellLib::PlaylistSongRecord;
using Corvell::JuceCorvellLib::PlaylistsMenu;
using Corvell::JuceCorvellLib::PresetsResultList;
using Corvell::JuceCorvellLib::SongDetailComponent;
using Corvell::JuceCorvellLib::ZoomableComponent;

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
        // Ctrl adds the dragged row to the selection that the drag carries.
        ASSERT_NO_FATAL_FAILURE(
            DragRowOnto(secondRow, RowHeight() / 2.0f, 12.0f, juce::ModifierKeys::ctrlModifier, playlist));
    }

    /** The result rows lit as selected. */
    std::vector<int> LitRows()
    {
        return RunOnMessageThread([&] {
            auto* list = Find<PresetsResultList>("PRL Body");
            return list != nullptr ? list->GetSelectedRows() : std::vector<int> { -2 };
        });
    }

    int RowHeight()
    {
        return RunOnMessageThread([&] {
            auto* list = Find<PresetsResultList>("PRL Body");
            return list != nullptr ? list->GetRowHeight() : 0;
        });
    }

    /** A press `pressY` pixels below the top of result row `row` with `keys` held, one drag event
        `moveY` pixels down from there and the release, and the drag ended over the playlists
        menu's row of `playlist`, as the toolkit's drag would end it. */
    void DragRowOnto(int row, float pressY, float moveY, int keys, const std::string& playlist)
    {
        ASSERT_TRUE(RunOnMessageThread([&] {
            auto* list = Find<PresetsResultList>("PRL Body");
            PlaylistDetailComponent* target = PlaylistRow(playlist);
            auto* menu = Find<PlaylistsMenu>("Playlists Menu");
            if (list == nullptr || target == nullptr || menu == nullptr)
                return false;
            const juce::Point<float> press = RowPoint(row).withY(static_cast<float>(row * list->GetRowHeight()) + pressY);
            const juce::Point<float> to = press.translated(0.0f, moveY);
            list->mouseDown(LeftButtonAt(*list, press, press, keys));
            list->mouseDrag(LeftButtonAt(*list, to, press, keys));
            list->mouseUp(LeftButtonAt(*list, to, press, keys));
            const juce::DragAndDropTarget::SourceDetails details(
                juce::String(Corvell::JuceCorvellLib::PresetResultNames::kDragDescription), list,
                target->getBounds().getCentre());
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

    /** A click on the live panel's preset button `name`, as a player loads an entry; false when
        the song on show has no such button. */
    bool ClickLivePreset(const std::string& name)
    {
        return RunOnMessageThread([&] {
            if (auto* column = Find<PlaylistLiveComponent>("Live Playlist Component"))
                for (const auto& button : column->GetPresetButtons())
                    if (button->GetText() == name)
                    {
                        ClickCentre(*button);
                        return true;
                    }
            return false;
        });
    }

    /** The titles of the live panel's song rows. */
    std::vector<std::string> LiveSongs()
    {
        return RunOnMessageThread([&] {
            std::vector<std::string> names;
            if (auto* panel = Find<PlaylistLivePanel>("Live Playlist Panel"))
                for (juce::Component* child : panel->getChildren())
                    if (auto* song = dynamic_cast<Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent*>(child))
                        names.push_back(song->GetText());
            return names;
        });
    }

    /** The open browser with the playlist `name` of two presets open in the playlist view. */
    void OpenPlaylistOfTwo(const std::string& name)
    {
        ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
        ASSERT_TRUE(Eventually([&] { return Rows().size() == 6; })) << "the six factory presets are listed";
        ASSERT_NO_FATAL_FAILURE(MakePlaylist(name));
        ASSERT_NO_FATAL_FAILURE(DragTwoPresetsOnto("Reed Keys", "Bright Pluck", name));
        ASSERT_TRUE(OpenPlaylist(name));
        ASSERT_TRUE(Eventually([&] { return PlaylistViewPresets().size() == 3 && Shown("Playlist Editor"); }))
            << "the playlist view lists " << ::testing::PrintToString(PlaylistViewPresets());
    }

    /** Every preset the bundle ships, read from its files. */
    static std::vector<Corvell::JuceCorvellLib::PresetData> ShippedPresets(
        Corvell::JuceCorvellLib::PresetBrowserController& browser)
    {
        using Corvell::JuceCorvellLib::PresetData;
        std::vector<PresetData> shipped;
        for (const auto& file : std::filesystem::recursive_directory_iterator(browser.GetModel()->GetBundledPresetsRoot()))
            if (PresetData preset; file.is_regular_file() && PresetData::ReadPresetFile(file.path().string(), preset, 3))
                shipped.push_back(preset);
        return shipped;
    }

    /** The playlist `name` made through the browser's playlists: ten presets in six songs, the
        first song holding all six shipped presets, the next four one each, the last none, named
        "Opener Song" as a user names one. */
    void MakeLongPlaylist(const std::string& name)
    {
        ASSERT_TRUE(RunOnMessageThread([&] {
            auto* browser = mController->GetOwnPresetManager()->FindPresetBrowserController();
            auto* playlists = browser != nullptr ? browser->GetPlaylistController() : nullptr;
            if (playlists == nullptr)
                return false;
            const std::vector<Corvell::JuceCorvellLib::PresetData> shipped = ShippedPresets(*browser);
            std::string created = name;
            std::string error;
            if (shipped.size() != 6 || !playlists->CreatePlaylist(created, error, false, shipped))
                return false;
            for (int song = 2; song <= 6; ++song)
            {
                if (!playlists->AddSong(name, song < 6 ? "Song " + std::to_string(song) : "Opener Song", error, false))
                    return false;
                if (song < 6)
                    playlists->AddPresets({ shipped[static_cast<std::size_t>(song - 2)] }, name, -1);
            }
            return true;
        })) << "the playlist is made";
        ASSERT_TRUE(Eventually([&] { return RunOnMessageThread([&] { return PlaylistRow(name) != nullptr; }); }))
            << "the playlists menu lists it";
    }

    /** The playlist `name` of `songs` songs, "Song 1" to "Song <songs>", each holding one of the
        shipped presets; with no song when `songs` is 0. */
    void MakePlaylistOfSongs(const std::string& name, int songs)
    {
        ASSERT_TRUE(RunOnMessageThread([&] {
            auto* browser = mController->GetOwnPresetManager()->FindPresetBrowserController();
            auto* playlists = browser != nullptr ? browser->GetPlaylistController() : nullptr;
            if (playlists == nullptr)
                return false;
            const std::vector<Corvell::JuceCorvellLib::PresetData> shipped = ShippedPresets(*browser);
            std::string created = name;
            std::string error;
            if (shipped.empty() || !playlists->CreatePlaylist(created, error, false, {}))
                return false;
            std::vector<PlaylistSongRecord> made;
            if (!playlists->GetSongsOfPlaylist(name, made))
                return false;
            std::vector<std::string> first;
            for (const PlaylistSongRecord& song : made)
                first.push_back(song.name);
            if (songs == 0)
                playlists->DeleteSongs(name, first);
            for (int song = 1; song <= songs; ++song)
            {
                const std::string title = "Song " + std::to_string(song);
                if (std::find(first.begin(), first.end(), title) == first.end()
                    && !playlists->AddSong(name, title, error, false))
                    return false;
                playlists->AddPresets({ shipped[static_cast<std::size_t>(song - 1) % shipped.size()] }, name, -1);
            }
            return playlists->GetSongsOfPlaylist(name, made) && static_cast<int>(made.size()) == songs;
        })) << "the playlist " << name << " of " << songs << " songs is made";
        ASSERT_TRUE(Eventually([&] { return RunOnMessageThread([&] { return PlaylistRow(name) != nullptr; }); }))
            << "the playlists menu lists it";
    }

    void TearDown() override
    {
        // The database outlives the test: the next one meets the tags of a first start.
        if (mEveryTagShown)
            ShowEveryTag(false);
        BrowserEditorTest::TearDown();
    }

    /** Every tag offered in the menus and the tags list, as the user can choose; or, `shown`
        false, only those offered from the first start. */
    void ShowEveryTag(bool shown)
    {
        mEveryTagShown = shown;
        // The indexing that the editor's start runs in the background reads the tags back from
        // their files at its end, over what is set here in the database alone.
        ASSERT_TRUE(Eventually([&] {
            auto* browser = mController->GetOwnPresetManager()->FindPresetBrowserController();
            return browser != nullptr && !browser->IsPopulating();
        })) << "the presets are indexed";
        ASSERT_TRUE(RunOnMessageThread([&] {
            auto* browser = mController->GetOwnPresetManager()->FindPresetBrowserController();
            if (browser == nullptr || browser->GetModel() == nullptr)
                return false;
            for (const Corvell::JuceCorvellLib::DefaultTag& tag : Corvell::JuceCorvellLib::kDefaultTags)
                browser->GetModel()->SetTagShowInMenu(browser->GetModel()->GetTagKey(std::string(tag.name)),
                                                      shown || tag.showInMenu);
            browser->GetTagsModel().LoadTags();
            browser->GetTagsModel().PostListRebuild();
            return true;
        }));
        WaitForMessageThread();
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

    bool mEveryTagShown = false;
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

    // The playlist's copies stay out of the results: each preset is listed once (the featured
    // first, as the star puts them for a new user).
    ASSERT_TRUE(Click("Close Browser"));
    ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
    EXPECT_EQ(Rows(), (std::vector<std::string> { "Warm Tines", "Glass Pad", "Drawbar Organ", "Bright Pluck", "Reed Keys",
                                                  "Soft Bell" }));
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

// A quick drag: the pointer has crossed into the row above by the first drag event. The row
// pressed is the one dragged, as the keys held choose with it.
TEST_F(EditorPlaylistTest, AQuickDragCarriesTheRowPressedIntoThePlaylist)
{
    ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
    ASSERT_TRUE(Eventually([&] { return Rows().size() == 6; })) << "the six factory presets are listed";
    const std::vector<std::string> rows = Rows();
    const struct
    {
        const char* keysHeld;
        int keys;
        std::vector<std::string> dragged;
    } cases[] = {
        { "no key", juce::ModifierKeys::noModifiers, { rows[5] } },
        { "Ctrl", juce::ModifierKeys::ctrlModifier, { rows[1], rows[5] } },
        { "Shift", juce::ModifierKeys::shiftModifier, { rows[1], rows[2], rows[3], rows[4], rows[5] } },
    };
    const float rowHeight = static_cast<float>(RowHeight());
    ASSERT_GT(rowHeight, 10.0f);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.keysHeld);
        const std::string playlist = std::string("Quick ") + c.keysHeld;
        ASSERT_NO_FATAL_FAILURE(MakePlaylist(playlist));
        // Row 1 is the selection the keys extend; through row 2, as a second click on the row
        // clicked last would be a double click.
        ASSERT_TRUE(ClickRow(rows[2]));
        ASSERT_TRUE(ClickRow(rows[1]));
        // Pressed 3 pixels into row 5, the first drag event 10 pixels up is over row 4.
        ASSERT_NO_FATAL_FAILURE(DragRowOnto(5, 3.0f, -10.0f, c.keys, playlist));
        ASSERT_TRUE(OpenPlaylist(playlist));
        std::vector<std::string> expected { "song Song 1" };
        expected.insert(expected.end(), c.dragged.begin(), c.dragged.end());
        EXPECT_TRUE(Eventually([&] { return PlaylistViewPresets() == expected; }))
            << "the playlist holds " << ::testing::PrintToString(PlaylistViewPresets());
        ASSERT_TRUE(Click("Playlist Back"));
        ASSERT_TRUE(Eventually([&] { return !Shown("Playlist Editor"); }));
    }
}

// An entry played from the live panel is the playlist's, not a row of the results: no row stays
// lit for it, whichever preset the entry copies.
TEST_F(EditorPlaylistTest, AnEntryLoadedFromTheLivePanelLeavesNoResultRowLit)
{
    ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
    ASSERT_TRUE(Eventually([&] { return Rows().size() == 6; })) << "the six factory presets are listed";
    ASSERT_NO_FATAL_FAILURE(SaveUserPresets(*mController->GetOwnPresetManager(), 1));
    ASSERT_TRUE(Eventually([&] { return RowsHold("User Keys 01"); })) << "the user's preset is listed";
    const std::vector<std::string> entries { "Glass Pad", "User Keys 01" };
    ASSERT_TRUE(RunOnMessageThread([&] {
        auto* browser = mController->GetOwnPresetManager()->FindPresetBrowserController();
        auto* playlists = browser != nullptr ? browser->GetPlaylistController() : nullptr;
        if (playlists == nullptr)
            return false;
        std::vector<Corvell::JuceCorvellLib::PresetData> presets;
        for (const std::string& name : entries)
            for (const auto& row : browser->GetModel()->results)
                if (Corvell::JuceCorvellLib::PresetData preset;
                    row.mName == name && Corvell::JuceCorvellLib::PresetData::ReadPresetFile(row.filePath, preset, 3))
                    presets.push_back(preset);
        std::string name = "Live";
        std::string error;
        return presets.size() == entries.size() && playlists->CreatePlaylist(name, error, false, presets);
    })) << "the playlist is made";
    ASSERT_TRUE(Eventually([&] { return RunOnMessageThread([&] { return PlaylistRow("Live") != nullptr; }); }));
    ASSERT_TRUE(OpenPlaylist("Live"));
    ASSERT_TRUE(Eventually([&] { return LivePresets() == entries; }))
        << "the live panel shows " << ::testing::PrintToString(LivePresets());

    // Each case first loads another row: a second click on the row clicked last would be a
    // double click.
    const struct
    {
        const char* entry;
        const char* button;
        const char* row;
    } cases[] = { { "a factory preset's entry", "Glass Pad", "Reed Keys" },
                  { "a user preset's entry", "User Keys 01", "Bright Pluck" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.entry);
        ASSERT_TRUE(ClickRow(c.row));
        ASSERT_TRUE(Eventually([&] { return LoadedPreset() == c.row; }));
        ASSERT_TRUE(Eventually([&] { return LitRows() == std::vector<int> { RowIndex(c.row) }; }));
        ASSERT_TRUE(ClickLivePreset(c.button)) << "the live panel has the entry's button";
        ASSERT_TRUE(Eventually([&] { return LoadedPreset() == c.button; })) << "loaded " << LoadedPreset();
        EXPECT_TRUE(Eventually([&] { return LitRows().empty(); })) << "lit: " << ::testing::PrintToString(LitRows());
    }
}

// The info of an entry loaded from the live panel is the entry's copy's: a comment typed there
// goes into the copy alone, and the user's own presets, banks and likes stay as they were,
// whichever preset was loaded before and whether the entry's source is still there. Clear and
// All after a tag light no row, and the info still edits that copy, not another entry's copy of
// the same preset.
TEST_F(EditorPlaylistTest, AnEntrysInfoEditWritesItsCopyAlone)
{
    using Corvell::JuceCorvellLib::PresetData;
    namespace fs = std::filesystem;
    auto* browser = mController->GetOwnPresetManager()->FindPresetBrowserController();
    ASSERT_NE(browser, nullptr);
    ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
    ASSERT_TRUE(Eventually([&] { return Rows().size() == 6; })) << "the six factory presets are listed";
    // The user's own presets, liked, each with a comment, in a bank of their own.
    const std::vector<std::string> entries { "Ivory 01", "Ivory 02", "Ivory 03" };
    for (const std::string& name : entries)
    {
        PresetData info(Corvell::JuceCorvellLib::PresetDataId("Ivory", name, "Keys", "Tester"));
        info.mId.mInstrumentKey = Corvell::JuceCorvellLib::kProductInstrumentKey;
        info.mId.mComment = "The user's own";
        ASSERT_TRUE(RunOnMessageThread([&] { return mController->GetOwnPresetManager()->SavePreset(info, 0, false); }));
    }
    ASSERT_TRUE(Eventually([&] { return RowsHold("Ivory 03"); })) << "the user's presets are listed";
    const auto fileOf = [&](const std::string& name) {
        return RunOnMessageThread([&] {
            for (const auto& row : browser->GetModel()->results)
                if (row.mName == name)
                    return row.filePath;
            return std::string();
        });
    };
    ASSERT_TRUE(RunOnMessageThread([&] {
        bool liked = true;
        for (const std::string& name : entries)
            for (const auto& row : browser->GetModel()->results)
                if (row.mName == name)
                    liked = browser->SetFavorite(std::to_string(row.presetKey), true, false, -1, true) && liked;
        return liked;
    }));
    ASSERT_TRUE(RunOnMessageThread([&] {
        std::vector<PresetData> presets;
        for (const std::string& name : entries)
            if (PresetData preset; PresetData::ReadPresetFile(fileOf(name), preset, 3))
                presets.push_back(preset);
        std::string name = "Ivory Set";
        std::string error;
        return presets.size() == entries.size() && browser->GetPlaylistController()->CreatePlaylist(name, error, false, presets);
    })) << "the playlist is made";
    ASSERT_TRUE(Eventually([&] { return RunOnMessageThread([&] { return PlaylistRow("Ivory Set") != nullptr; }); }));
    // The second entry's preset comes twice.
    ASSERT_TRUE(RunOnMessageThread([&] {
        PresetData preset;
        if (!PresetData::ReadPresetFile(fileOf(entries[1]), preset, 3))
            return false;
        browser->GetPlaylistController()->AddPresets({ preset }, "Ivory Set", -1);
        return true;
    }));
    ASSERT_TRUE(OpenPlaylist("Ivory Set"));
    ASSERT_TRUE(Eventually([&] {
        return LivePresets() == std::vector<std::string> { entries[0], entries[1], entries[2], entries[1] };
    })) << "the live panel shows " << ::testing::PrintToString(LivePresets());
    const std::vector<std::string> all = Rows();

    // Every file below the presets root but `skipped` and the database's own (its rows are
    // compared below), with its bytes.
    const auto files = [&](const fs::path& skipped) {
        std::map<fs::path, std::string> read;
        std::error_code error;
        const fs::path root = RunOnMessageThread([&] { return browser->GetModel()->GetPresetsRoot(); });
        const std::string database = RunOnMessageThread([&] { return browser->GetModel()->GetDatabase().GetPath(); });
        for (auto it = fs::recursive_directory_iterator(root, error); !error && it != fs::recursive_directory_iterator();
             it.increment(error))
            if (it->is_regular_file() && !fs::equivalent(it->path(), skipped, error)
                && it->path().string().rfind(database, 0) != 0)
            {
                std::ifstream in(it->path(), std::ios::binary);
                read[it->path()].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            }
        return read;
    };
    // Each preset row's file, bank and like as the database holds them, one text a row.
    const auto rows = [&](const std::string& skipped) {
        return RunOnMessageThread([&] {
            std::vector<std::string> read;
            for (const auto& row : Corvell::JuceCorvellLib::RunStatement(
                     browser->GetModel()->GetDatabase(),
                     Corvell::JuceCorvellLib::BoundSql(
                         "SELECT pi.file_path, p.name, pi.favorite FROM Preset_Id pi INNER JOIN Packs p ON p.key_id = "
                         "pi.pack WHERE pi.file_path <> ? ORDER BY pi.file_path",
                         { skipped })))
                read.push_back(row.at(0).value_or("") + " | " + row.at(1).value_or("") + " | " + row.at(2).value_or(""));
            return read;
        });
    };

    const struct
    {
        const char* before;
        const char* entry;
        const char* loaded;
        bool sourceDeleted;
    } cases[] = {
        { "a same-named user preset loaded before", "Ivory 01", "Ivory 01", false },
        { "another preset loaded before", "Ivory 02", "Reed Keys", false },
        { "the source deleted", "Ivory 03", "Bright Pluck", true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.before);
        if (c.sourceDeleted)
        {
            ASSERT_TRUE(RunOnMessageThread([&] {
                const std::string path = fileOf(c.entry);
                const bool deleted = browser->DeletePreset(browser->GetModel()->GetPresetKeyFromPath(path), path);
                browser->UpdatePresetList(true, true);
                return deleted && !fs::exists(path);
            }));
            ASSERT_FALSE(RowsHold(c.entry));
        }
        ASSERT_TRUE(ClickRow(c.loaded));
        ASSERT_TRUE(Eventually([&] { return LoadedPreset() == c.loaded; }));
        ASSERT_TRUE(Eventually([&] { return LitRows() == std::vector<int> { RowIndex(c.loaded) }; }));
        ASSERT_TRUE(ClickLivePreset(c.entry)) << "the live panel has the entry's button";
        ASSERT_TRUE(Eventually([&] { return LoadedPreset() == c.entry && LoadedId().mPlaylistPreset != 0; }))
            << "loaded " << LoadedPreset();
        const std::string copy = RunOnMessageThread([&] { return browser->GetPlaylistController()->GetCurrentEntryFilePath(); });
        ASSERT_TRUE(Eventually([&] { return !copy.empty() && TextOf("Preset Name Editor") == c.entry; }))
            << "the info names " << TextOf("Preset Name Editor");
        EXPECT_TRUE(LitRows().empty()) << "lit: " << ::testing::PrintToString(LitRows());
        EXPECT_TRUE(RunOnMessageThread([&] {
            return Corvell::JuceCorvellLib::IsSamePresetPath(fs::path(browser->GetModel()->currentPresetPath), fs::path(copy));
        })) << "the browser's current preset is " << RunOnMessageThread([&] { return browser->GetModel()->currentPresetPath; });
        // The indexing that the editor's start runs in the background writes rows of its own.
        ASSERT_TRUE(Eventually([&] {
            return RunOnMessageThread([&] {
                return !browser->IsPopulating() && !browser->IsWaitingForDatabaseUpdate() && !browser->IsDatabaseTaskRunning();
            });
        })) << "the presets are indexed";
        const auto filesBefore = files(copy);
        const auto rowsBefore = rows(Corvell::JuceCorvellLib::MakeCanonicalPath(copy));

        // The comment typed in the info and validated with Return: the copy holds it, and no
        // other file, row, bank or like changes.
        const auto editComment = [&](const std::string& comment) {
            ASSERT_TRUE(TypeOverAndReturn("Preset Comments Editor", comment)) << "the entry's comment can be edited";
            EXPECT_TRUE(Eventually([&] {
                PresetData written;
                return PresetData::ReadPresetFile(copy, written, 0) && written.mId.mComment == comment;
            })) << "the copy holds the comment";
            EXPECT_FALSE(Shown("MessagePopup")) << "the edit was refused: " << MessagePopupTexts().second;
            PresetData written;
            ASSERT_TRUE(PresetData::ReadPresetFile(copy, written, 0));
            EXPECT_EQ(written.mId.mName, c.entry);
            EXPECT_EQ(written.mId.mPackName, "User");
            EXPECT_FALSE(written.mId.mIsFavorite);
            EXPECT_NE(written.mId.mPlaylistPreset, 0);
            const auto filesAfter = files(copy);
            std::vector<std::string> changed;
            for (const auto& [path, bytes] : filesBefore)
                if (const auto found = filesAfter.find(path); found == filesAfter.end() || found->second != bytes)
                    changed.push_back(path.string());
            for (const auto& [path, bytes] : filesAfter)
                if (filesBefore.count(path) == 0)
                    changed.push_back(path.string());
            EXPECT_EQ(changed, std::vector<std::string> {}) << "other files changed, came or went";
            EXPECT_EQ(rows(Corvell::JuceCorvellLib::MakeCanonicalPath(copy)), rowsBefore)
                << "another preset's row, bank or like changed";
            EXPECT_EQ(LoadedPreset(), c.entry);
            EXPECT_EQ(LoadedId().mComment, comment) << "the loaded entry keeps the comment for its next save";
        };
        ASSERT_NO_FATAL_FAILURE(editComment(std::string("For the encore, ") + c.entry));

        // Clear lists every preset again, and lights no row for the entry.
        RunOnMessageThread([&] {
            browser->GetFilterLists().banks.SetSelectedNames({ "Stage" }, true);
            browser->GetActiveFilters().Refresh();
        });
        ASSERT_TRUE(Eventually([&] { return Rows().size() < all.size() - (c.sourceDeleted ? 1 : 0); }));
        ASSERT_TRUE(RunOnMessageThread([&] {
            auto* strip = Find<Corvell::JuceCorvellLib::ActiveFiltersComponent>("Active Filters");
            const auto* clear = strip != nullptr && strip->GetShownCount() > 0 ? strip->GetEntry(strip->GetShownCount() - 1) : nullptr;
            return clear != nullptr && clear->GetText() == "Clear" && ClickWhereDrawn(*clear);
        })) << "Clear is shown";
        ASSERT_TRUE(Eventually([&] { return Rows().size() == all.size() - (c.sourceDeleted ? 1 : 0); }))
            << "listed: " << ::testing::PrintToString(Rows());
        WaitForMessageThread();
        EXPECT_TRUE(LitRows().empty()) << "lit: " << ::testing::PrintToString(LitRows());

        // A tag on show, then All: no row lit, and the info still edits the entry's copy.
        ASSERT_TRUE(Eventually([&] { return RunOnMessageThread([&] { return TagRow("Red") != nullptr; }); }));
        ASSERT_TRUE(RunOnMessageThread([&] { return ClickWhereDrawn(*TagRow("Red")); }));
        ASSERT_TRUE(Eventually([&] { return Rows().empty(); })) << "no preset has the tag";
        ASSERT_TRUE(Click("Tags All Button"));
        ASSERT_TRUE(Eventually([&] { return Rows().size() == all.size() - (c.sourceDeleted ? 1 : 0); }))
            << "listed: " << ::testing::PrintToString(Rows());
        WaitForMessageThread();
        EXPECT_TRUE(LitRows().empty()) << "lit: " << ::testing::PrintToString(LitRows());
        ASSERT_NO_FATAL_FAILURE(editComment(std::string("After All, ") + c.entry));
    }
}

// Deleting the open playlist from its row's menu empties the live panel and the playlist view:
// nothing is left to step to or click.
TEST_F(EditorPlaylistTest, DeletingTheOpenPlaylistEmptiesTheLivePanel)
{
    ASSERT_NO_FATAL_FAILURE(OpenPlaylistOfTwo("Gig"));
    ASSERT_TRUE(Eventually([&] { return LivePresets() == std::vector<std::string> { "Bright Pluck", "Reed Keys" }; }))
        << "the live panel shows " << ::testing::PrintToString(LivePresets());
    ASSERT_EQ(LiveSongs(), std::vector<std::string> { "Song 1" });

    AnswerMenusWith("Delete");
    ASSERT_TRUE(RunOnMessageThread([&] {
        PlaylistDetailComponent* row = PlaylistRow("Gig");
        if (row == nullptr)
            return false;
        RightClickCentre(*row);
        return true;
    }));
    ASSERT_TRUE(Eventually([&] { return Shown("MessagePopup"); })) << "the delete is asked for";
    ASSERT_TRUE(Click("MessagePopup Buttons 1")) << "Ok";
    ASSERT_TRUE(Eventually([&] { return RunOnMessageThread([&] { return PlaylistRow("Gig") == nullptr; }); }))
        << "the playlist is gone from the menu";
    WaitForMessageThread();

    EXPECT_EQ(LivePresets(), std::vector<std::string> {});
    EXPECT_EQ(LiveSongs(), std::vector<std::string> {});
    EXPECT_EQ(PlaylistViewPresets(), std::vector<std::string> {});
    EXPECT_FALSE(Shown("Playlist Editor")) << "the results show again";
    const std::string stepped = RunOnMessageThread([&] {
        auto* browser = mController->GetOwnPresetManager()->FindPresetBrowserController();
        return browser->GetPlaylistController()->mCurrentPlaylist;
    });
    EXPECT_EQ(stepped, "");
    EXPECT_TRUE(StepDown()) << "the key is still taken";
    ASSERT_NO_FATAL_FAILURE(ExpectEngineHolds(kReedKeys, "a step in the emptied panel"));
}

// "+ Song" over the open playlist asks for the next free song name; Ok writes the song into the
// playlist's file and the live panel lists it, so its Left and Right have a song to step to.
TEST_F(EditorPlaylistTest, PlusSongAddsTheNextSongToTheOpenPlaylist)
{
    ASSERT_NO_FATAL_FAILURE(OpenPlaylistOfTwo("Gig"));
    ASSERT_TRUE(Eventually([&] { return LiveSongs() == std::vector<std::string> { "Song 1" }; }));

    ASSERT_TRUE(Click("Playlist New Song"));
    ASSERT_TRUE(Eventually([&] { return Shown("TextInputPopup"); })) << "the button asks for the song's name";
    EXPECT_EQ(TextOf("TextInputPopup Text Entry"), "Song 2") << "the first free name is proposed";
    ASSERT_TRUE(Click("TextInputPopup Buttons 1")) << "Ok";
    ASSERT_TRUE(Eventually([&] { return !Shown("TextInputPopup"); })) << "Ok closes the popup";

    EXPECT_TRUE(Eventually([&] { return LiveSongs() == std::vector<std::string> { "Song 1", "Song 2" }; }))
        << "the live panel lists " << ::testing::PrintToString(LiveSongs());
    EXPECT_EQ(PlaylistViewPresets(),
              (std::vector<std::string> { "song Song 1", "Bright Pluck", "Reed Keys", "song Song 2" }));
    const std::filesystem::path file = RunOnMessageThread([&] {
        auto* browser = mController->GetOwnPresetManager()->FindPresetBrowserController();
        return browser->GetModel()->GetPresetsRoot() / "Keystrand" / "Playlists" / "Gig" / "Gig.json";
    });
    const juce::String json = juce::File(file.string()).loadFileAsString();
    EXPECT_TRUE(json.contains("\"Song 2\"")) << file << " holds " << json;
}

// Each row kind of the open playlist, in each state, drawn as the editor draws it: its name (a
// song's, a preset's) and a preset's grey number stand out of the row's background. The entry
// loaded from the live panel is the active row.
TEST_F(EditorPlaylistTest, EveryRowOfTheOpenPlaylistShowsItsTextsInEveryState)
{
    ASSERT_NO_FATAL_FAILURE(OpenPlaylistOfTwo("Gig"));
    ASSERT_TRUE(StepDown());
    ASSERT_TRUE(Eventually([&] {
        return RunOnMessageThread([&] {
            auto* view = Find<PlaylistComponent>("Playlist View");
            return view != nullptr && view->GetItems().size() == 3 && view->GetItems()[1]->GetToggleState();
        });
    })) << "the loaded entry's row is active";

    struct State
    {
        const char* name;
        bool active;
        bool hover;
    };
    const State states[] = { { "normal", false, false }, { "hover", false, true }, { "active", true, false },
                             { "active and hovered", true, true } };
    const std::string problems = RunOnMessageThread([&] {
        std::string found;
        auto* view = Find<PlaylistComponent>("Playlist View");
        juce::Component& root = *mController->GetRootViewComponent();
        for (const State& state : states)
            for (const auto& row : view->GetItems())
            {
                row->SetToggleState(state.active);
                GetSlotOf<void(int)>(*row, "SimulateMouseHover")(state.hover ? 1 : 0);
                const juce::Rectangle<int> bounds = root.getLocalArea(row.get(), row->getLocalBounds());
                const juce::Image picture = root.createComponentSnapshot(bounds, true, 1.0f);
                const juce::Colour background = picture.getPixelAt(1, 1);
                const auto texts = [&](juce::Rectangle<int> area) {
                    return CountPixels(picture, area, [&](juce::Colour c) {
                        return std::abs(c.getBrightness() - background.getBrightness()) > 0.25f;
                    });
                };
                std::vector<std::pair<std::string, juce::Rectangle<int>>> parts;
                if (dynamic_cast<SongDetailComponent*>(row.get()) != nullptr)
                    parts.emplace_back("the song's name", picture.getBounds());
                else
                {
                    // The columns as the row lays them out: a number, then three thirds.
                    const int inset = static_cast<int>(row->GetTextPart().GetBounds().getX());
                    juce::Rectangle<int> area = picture.getBounds().withTrimmedLeft(inset).withTrimmedRight(inset);
                    parts.emplace_back("the grey number", area.removeFromLeft(30));
                    parts.emplace_back("the preset's name", area.removeFromLeft(area.getWidth() / 3));
                }
                for (const auto& [part, area] : parts)
                    if (texts(area) < 12)
                        found += std::string(state.name) + " row " + row->getName().toStdString() + ": " + part
                                 + " is not drawn; ";
                GetSlotOf<void(int)>(*row, "SimulateMouseHover")(0);
            }
        return found;
    });
    EXPECT_EQ(problems, "");
}

// The live panel's songs at every size: three whole rows tall, their panel as wide as the view
// less its bar and no sideways bar, whether the playlist opened after an empty one holds fewer
// songs than that or more; stepping on to the last song brings it whole into view.
TEST_F(EditorPlaylistTest, TheLivePanelShowsThreeWholeSongsAndScrollsToTheLastAtEverySize)
{
    constexpr int kRowsShown = 3;
    const int counts[] = { 2, 4, 6 };
    ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
    ASSERT_TRUE(Eventually([&] { return Rows().size() == 6; })) << "the six factory presets are listed";
    ASSERT_NO_FATAL_FAILURE(MakePlaylistOfSongs("No Songs", 0));
    for (const int songs : counts)
        ASSERT_NO_FATAL_FAILURE(MakePlaylistOfSongs(std::to_string(songs) + " Songs", songs));
    for (const EditorSize& size : kEditorSizes)
    {
        SCOPED_TRACE(size.name);
        ASSERT_NO_FATAL_FAILURE(SelectSize(size.name, size.width));
        WaitForMessageThread();
        for (const int songs : counts)
        {
            SCOPED_TRACE(std::to_string(songs) + " songs");
            // An empty live panel first, as when the editor opens before a playlist does.
            ASSERT_TRUE(OpenPlaylist("No Songs"));
            ASSERT_TRUE(Eventually([&] { return LiveSongs().empty(); })) << ::testing::PrintToString(LiveSongs());
            ASSERT_TRUE(OpenPlaylist(std::to_string(songs) + " Songs"));
            ASSERT_TRUE(Eventually([&] { return static_cast<int>(LiveSongs().size()) == songs; }))
                << ::testing::PrintToString(LiveSongs());
            WaitForMessageThread();
            // The songs as they show: the view's rows, the bars, the panel's width.
            const auto looks = [&] {
                return RunOnMessageThread([&] {
                    std::string found;
                    juce::Component& root = *mController->GetRootViewComponent();
                    auto* zoomable = Find<ZoomableComponent>("Playlist Live Viewport");
                    auto* panel = Find<PlaylistLivePanel>("Live Playlist Panel");
                    if (zoomable == nullptr || panel == nullptr || panel->GetSongItems().empty())
                        return std::string("no songs' view");
                    juce::Viewport& viewport = zoomable->GetViewport();
                    const int row = panel->GetSongItems().front()->getHeight();
                    if (zoomable->getHeight() != kRowsShown * row)
                        found += "the view is " + std::to_string(zoomable->getHeight()) + " pixels high for rows of "
                                 + std::to_string(row) + "; ";
                    if (viewport.getHorizontalScrollBar().isVisible())
                        found += "a sideways bar shows; ";
                    const bool bar = viewport.getVerticalScrollBar().isVisible();
                    if (bar != (songs > kRowsShown))
                        found += bar ? "a bar shows beside fewer songs than rows; " : "no bar beside more songs than rows; ";
                    if (panel->getWidth() != zoomable->getWidth() - viewport.getScrollBarThickness())
                        found += "the panel is " + std::to_string(panel->getWidth()) + " of "
                                 + std::to_string(zoomable->getWidth()) + " pixels beside a bar of "
                                 + std::to_string(viewport.getScrollBarThickness()) + "; ";
                    const juce::Rectangle<int> view = ShownArea(viewport, viewport.getLocalBounds(), root);
                    for (const auto& item : panel->GetSongItems())
                    {
                        const juce::Rectangle<int> bounds = root.getLocalArea(item.get(), item->getLocalBounds());
                        const juce::Rectangle<int> seen = bounds.getIntersection(view);
                        if (!seen.isEmpty() && seen.getHeight() != bounds.getHeight())
                            found += item->GetText() + " is cut to " + std::to_string(seen.getHeight()) + " of "
                                     + std::to_string(bounds.getHeight()) + " pixels; ";
                    }
                    return found;
                });
            };
            EXPECT_EQ(looks(), "");
            // On to the last song's preset: the view follows it.
            const auto lastShown = [&] {
                return RunOnMessageThread([&] {
                    juce::Component& root = *mController->GetRootViewComponent();
                    auto* zoomable = Find<ZoomableComponent>("Playlist Live Viewport");
                    auto* panel = Find<PlaylistLivePanel>("Live Playlist Panel");
                    if (zoomable == nullptr || panel == nullptr || panel->GetSongItems().empty())
                        return false;
                    const auto& last = panel->GetSongItems().back();
                    const juce::Rectangle<int> view = ShownArea(zoomable->GetViewport(),
                                                                zoomable->GetViewport().getLocalBounds(), root);
                    return view.contains(root.getLocalArea(last.get(), last->getLocalBounds()));
                });
            };
            const auto onLastSong = [&] {
                return RunOnMessageThread([&] {
                    auto* panel = Find<PlaylistLivePanel>("Live Playlist Panel");
                    if (panel == nullptr)
                        return false;
                    const auto& model = panel->GetModel();
                    return model.GetSongOfEntry(model.GetCurrentIndex()).idx == songs - 1;
                });
            };
            for (int step = 0; step < 2 * songs && !onLastSong(); ++step)
            {
                ASSERT_TRUE(StepDown());
                ASSERT_TRUE(Eventually([&] { return !mController->GetOwnPresetManager()->HasLoadWaiting(); }));
                WaitForMessageThread();
            }
            ASSERT_TRUE(onLastSong()) << "the down key reaches the last song";
            EXPECT_TRUE(Eventually(lastShown)) << "the last song stays out of view";
            EXPECT_EQ(looks(), "") << "scrolled to the last song";
        }
    }
}

// The open playlist's rows, the live panel's cells and the tags take their view's width less
// the bar at every size, short or long enough to scroll, and the playlist's info line and the
// live panel's song and preset names are drawn whole.
// The playlists list shows whole rows at every size: its bottom edge cuts none, and nothing of
// a further row is drawn under the last one shown.
TEST_F(EditorPlaylistTest, ThePlaylistsListShowsWholeRowsAtEverySize)
{
    constexpr int kPlaylists = 6;
    ASSERT_TRUE(RunOnMessageThread([&] {
        auto* browser = mController->GetOwnPresetManager()->FindPresetBrowserController();
        auto* playlists = browser != nullptr ? browser->GetPlaylistController() : nullptr;
        for (int k = 1; playlists != nullptr && k <= kPlaylists; ++k)
        {
            std::string name = "Set " + std::to_string(k);
            std::string error;
            if (!playlists->CreatePlaylist(name, error, false, {}))
                return false;
        }
        return playlists != nullptr;
    })) << "the playlists are made";
    ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
    ASSERT_TRUE(Eventually([&] { return RunOnMessageThread([&] { return PlaylistRow("Set 6") != nullptr; }); }));
    for (const EditorSize& size : kEditorSizesTo150)
    {
        SCOPED_TRACE(size.name);
        ASSERT_NO_FATAL_FAILURE(SelectSize(size.name, size.width));
        WaitForMessageThread();
        RunOnMessageThread([&] {
            juce::Component& root = *mController->GetRootViewComponent();
            auto* zoomable = Find<ZoomableComponent>("Playlists Viewport");
            auto* menu = Find<PlaylistsMenu>("Playlists Menu");
            ASSERT_TRUE(zoomable != nullptr && menu != nullptr);
            juce::Viewport& viewport = zoomable->GetViewport();
            ASSERT_TRUE(viewport.getVerticalScrollBar().isVisible()) << "more playlists than the list shows";
            const juce::Rectangle<int> view = ShownArea(viewport, viewport.getLocalBounds(), root);
            int whole = 0;
            int lastBottom = view.getY();
            for (juce::Component* child : menu->getChildren())
            {
                auto* row = dynamic_cast<PlaylistDetailComponent*>(child);
                if (row == nullptr || !row->isVisible())
                    continue;
                const juce::Rectangle<int> bounds = root.getLocalArea(row, row->getLocalBounds());
                const juce::Rectangle<int> seen = bounds.getIntersection(view);
                if (seen.isEmpty())
                    continue;
                EXPECT_EQ(seen, bounds) << row->GetPlaylistName() << " cut by the list's edge at " << view.getBottom();
                if (seen == bounds)
                {
                    ++whole;
                    lastBottom = std::max(lastBottom, bounds.getBottom());
                }
            }
            EXPECT_GE(whole, 3) << "rows shown whole";
            const juce::Rectangle<int> under(view.getX(), lastBottom, view.getWidth() - viewport.getScrollBarThickness(),
                                             view.getBottom() - lastBottom);
            const juce::Image picture = root.createComponentSnapshot(root.getLocalBounds(), true, 1.0f);
            EXPECT_EQ(CountPixels(picture, under, [](juce::Colour c) { return c.getBrightness() > 0.5f; }), 0)
                << "text drawn under the last whole row, in " << under.toString();
        });
    }
}

TEST_F(EditorPlaylistTest, ThePlaylistsRowsAndInfoFitTheirViewsAtEverySize)
{
    const struct
    {
        const char* playlist;
        bool scrolls;
    } playlists[] = { { "Encore", false }, { "Long Set", true } };
    // With every tag in the menus, the tags list scrolls whatever playlist is open.
    ASSERT_NO_FATAL_FAILURE(ShowEveryTag(true));
    const struct
    {
        const char* title;
        bool alwaysScrolls;
    } views[] = { { "Playlist View Zoomable", false }, { "Playlist Live Viewport", false },
                  { "Playlist Content Viewport", false }, { "Tags Viewport", true } };
    struct Size
    {
        const char* name;
        int width;
    };
    ASSERT_NO_FATAL_FAILURE(OpenPlaylistOfTwo("Encore"));
    ASSERT_NO_FATAL_FAILURE(MakeLongPlaylist("Long Set"));
    for (const auto& playlist : playlists)
    {
        SCOPED_TRACE(playlist.playlist);
        ASSERT_TRUE(OpenPlaylist(playlist.playlist));
        ASSERT_TRUE(Eventually([&] { return TextOf("Playlist View Current Playlist Name") == playlist.playlist; }));
        ASSERT_TRUE(Eventually([&] { return Shown("Playlist Editor"); }));
        for (const Size size : { Size { "50%", 400 }, Size { "200%", 1600 }, Size { "100%", 800 }, Size { "150%", 1200 } })
        {
            SCOPED_TRACE(size.name);
            ASSERT_NO_FATAL_FAILURE(SelectSize(size.name, size.width));
            WaitForMessageThread();
            const std::string problems = RunOnMessageThread([&] {
                std::string found;
                for (const auto& [title, alwaysScrolls] : views)
                {
                    auto* zoomable = Find<ZoomableComponent>(title);
                    juce::Component* content = zoomable != nullptr ? zoomable->GetContent() : nullptr;
                    if (content == nullptr)
                    {
                        found += std::string("no ") + title + "; ";
                        continue;
                    }
                    // The content stays clear of the bar and gives up no more than the bar's room.
                    juce::Viewport& viewport = zoomable->GetViewport();
                    const bool bar = viewport.getVerticalScrollBar().isVisible();
                    const int thickness = viewport.getScrollBarThickness();
                    if (bar != (playlist.scrolls || alwaysScrolls))
                        found += std::string(title) + (bar ? " scrolls; " : " does not scroll; ");
                    if (content->getWidth() > zoomable->getWidth() - (bar ? thickness : 0)
                        || content->getWidth() < zoomable->getWidth() - thickness
                        || viewport.getHorizontalScrollBar().isVisible())
                        found += std::string(title) + " shows " + std::to_string(content->getWidth()) + " of "
                                 + std::to_string(zoomable->getWidth()) + " pixels" + (bar ? " beside its bar; " : "; ");
                    for (juce::Component* cell : content->getChildren())
                        if (cell->isVisible() && cell->getHeight() > 2 && cell->getWidth() != content->getWidth())
                            found += std::string(title) + "'s " + cell->getName().toStdString() + " is "
                                     + std::to_string(cell->getWidth()) + " of " + std::to_string(content->getWidth())
                                     + " pixels; ";
                }
                // Every name of the live panel's columns, the shipped presets' and the songs'.
                std::size_t names = 0;
                for (const char* column : { "Live Playlist Panel", "Live Playlist Component" })
                {
                    auto* cells = Find<Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent>(column);
                    for (juce::Component* child : cells != nullptr ? cells->getChildren() : juce::Array<juce::Component*> {})
                    {
                        auto* cell = dynamic_cast<Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent*>(child);
                        if (cell == nullptr || !cell->isVisible())
                            continue;
                        ++names;
                        const juce::String text = juce::String::fromUTF8(cell->GetText().c_str());
                        const juce::Rectangle<float> area = cell->GetTextPart().GetBounds().getIntersection(
                            cell->getLocalBounds().toFloat());
                        const float needed = cell->GetTextPart().GetFont().getStringWidthFloat(text);
                        if (needed > area.getWidth())
                            found += std::string(column) + "'s \"" + text.toStdString() + "\" needs "
                                     + std::to_string(needed) + " of " + std::to_string(area.getWidth()) + " pixels; ";
                    }
                }
                const std::size_t expected = playlist.scrolls ? 6 + 6 : 1 + 2;
                if (names != expected)
                    found += "the live panel shows " + std::to_string(names) + " names, not " + std::to_string(expected)
                             + "; ";
                auto* info = Find<Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent>("Playlist View Current Playlist Info");
                const juce::String text = juce::String::fromUTF8(info->GetText().c_str());
                const float needed = info->GetTextPart().GetFont().getStringWidthFloat(text);
                if (text.isEmpty() || needed > info->GetTextPart().GetBounds().getWidth())
                    found += "the info \"" + text.toStdString() + "\" needs " + std::to_string(needed) + " of "
                             + std::to_string(info->GetTextPart().GetBounds().getWidth()) + " pixels; ";
                return found;
            });
            EXPECT_EQ(problems, "");
        }
    }
}

} // namespace

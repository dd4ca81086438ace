/*
 * Builds the live playlist view from XML and drives it with keys, clicks, slots, menu choices and
 * direct controller calls. Loads end up in the recording preset manager, and TakeLoads returns and
 * clears them, so a check sees only what was loaded since the last take. Moving to another song is
 * often posted, which is why many steps call RunPosted before looking at the panel. The playlist
 * from BuildLive has song A with two presets, B with one, C with none and D with one.
 */
#include "tests/jucecorvelllib/UserPresets/views/LivePlaylistFixture.h"

#include "tests/jucecorvelllib/DeclarativeUI/BuildOutcomes.h"
#include "tests/support/MenuLines.h"
#include "tests/support/ScopedMenuRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::DeclarativeUI::MenuRunner;

// The panel signals that tests record. Expected lines follow the order of firing, not this list,
// so the comments signal comes before the preset name.
const std::vector<std::string> kTexts {"song-name-changed", "preset-name-changed", "preset-comments-changed",
                                       "song-preset-name-changed"};

// Works on its own copy and cuts the first match only. When the part is not found the text comes
// back whole, so the button text in the test below must match LiveXml exactly, or that case would
// build without its expected error.
std::string Without(std::string xml, const std::string& part)
{
    const auto at = xml.find(part);
    return at == std::string::npos ? xml : xml.erase(at, part.size());
}

TEST_F(LivePlaylistTest, TheViewNeedsItsNamedComponentsAndReadableItemStyles)
{
    const std::string viewport = R"(<zoomablecomponent title="Playlist Content Viewport" x="150" y="0" w="150" h="20" )"
                                 R"(attached_comp="Live Playlist Component">)";
    const std::string menu = R"(<button title="Stage Choose Playlist Menu Button" x="300" y="0" w="50" h="20"/>)";
    // The column without its viewport. A case either wraps it in `viewport` and a closing tag, or
    // leaves it loose to provoke the column's own error.
    const std::string loose = R"(<liveplaylistcomponent title="Live Playlist Component" x="0" y="0" w="150" h="20"/>)";
    // Each case breaks one requirement, and an empty text means the build succeeds. The fourth
    // case lacks both the song viewport and the preset column yet names the viewport, so the panel
    // looks that up first. The last four cases reach the attribute readers with a bad colour or
    // expression.
    const BuildOutcome cases[] = {
        {LiveXml(), ""},
        {Without(LiveXml(), menu),
         "[liveplaylistpanel] Mandatory component Stage Choose Playlist Menu Button not found."},
        {R"(<smartcomponent title="Playlist Live Viewport" x="0" y="0" w="10" h="10"/>)"
         R"(<liveplaylistpanel title="Live Panel" x="0" y="0" w="150" h="60"/>)" + viewport + loose
             + "</zoomablecomponent>" + menu,
         "[liveplaylistpanel] Mandatory component Playlist Live Viewport has wrong type."},
        {R"(<liveplaylistpanel title="Live Panel" x="0" y="0" w="150" h="60"/>)" + menu,
         "[liveplaylistpanel] Mandatory component Playlist Live Viewport not found."},
        {R"(<zoomablecomponent title="Playlist Live Viewport" x="0" y="0" w="150" h="60" attached_comp="Live Panel">)"
         R"(<liveplaylistpanel title="Live Panel" x="0" y="0" w="150" h="60"/></zoomablecomponent>)" + menu,
         "[liveplaylistpanel] Mandatory component Live Playlist Component not found."},
        {R"(<zoomablecomponent title="Playlist Live Viewport" x="0" y="0" w="150" h="60" attached_comp="Live Panel">)"
         R"(<liveplaylistpanel title="Live Panel" x="0" y="0" w="150" h="60"/></zoomablecomponent>)"
         R"(<button title="Live Playlist Component" x="0" y="0" w="10" h="10"/>)" + menu,
         "[liveplaylistpanel] Mandatory component Live Playlist Component has wrong type."},
        {R"(<zoomablecomponent title="Playlist Live Viewport" x="0" y="0" w="150" h="60" attached_comp="Live Panel">)"
         R"(<liveplaylistpanel title="Live Panel" x="0" y="0" w="150" h="60"/></zoomablecomponent>)" + loose + menu,
         "Cannot find zoomable parent of PlaylistLiveComponent(Live Playlist Component) named Playlist Content Viewport"},
        {LiveXml(R"(item-text-color-inactive="nocolour")"), "nocolour"},
        {LiveXml(kItemStyle, R"(item-hover-color="#12")"), "#12"},
        {LiveXml(R"(item-text-x-pos="x")"), "Unknown constant: x"},
        {LiveXml(kItemStyle, R"(item-text-x-pos="2 +")"), "Unexpected end in expression"},
    };
    // Build returns only the error text, so it is wrapped in the result type that the shared
    // checker expects from its callback.
    ExpectBuildOutcomes(cases, [this](const std::string& xml) {
        Corvell::JuceCorvellLib::DeclarativeUI::ViewBuildResult result;
        result.mError = Build(xml);
        return result;
    });
}

TEST_F(LivePlaylistTest, APanelNeedsThePresetBrowserController)
{
    // Unlike mManager, which is given the controller in SetUp, this manager never receives one.
    RecordingPresetManager bare;
    EXPECT_NE(Build(LiveXml(), &bare).find("The preset Browser Controller hasn't been created yet"), std::string::npos);
}

TEST_F(LivePlaylistTest, ItemStylesComeFromTheNodeOrItsStyle)
{
    struct Case
    {
        std::string attributes;
        std::string activeText, inactiveText, activeBackground, hover;
        int height, textX;
    };
    // With nothing set, colours are fully transparent, the height is 60 and the text position 0. A
    // style fills in what the node leaves out, and the node wins where both speak: 25 from the
    // style alone, 33 once the node sets it. The largest int comes through unchanged.
    const Case cases[] = {
        {"", "00000000", "00000000", "00000000", "00000000", 60, 0},
        {R"(item-text-color-active="ff112233" item-text-color-inactive="ff445566" item-bg-color-active="ff778899" )"
         R"(item-hover-color="00ffffff" item-height="44" item-text-x-pos="7")",
         "FF112233", "FF445566", "FF778899", "00FFFFFF", 44, 7},
        {R"(predefined-style="live")", "FFABCDEF", "00000000", "00000000", "00000000", 25, 0},
        {R"(predefined-style="live" item-height="33")", "FFABCDEF", "00000000", "00000000", "00000000", 33, 0},
        {R"(item-height="2147483647")", "00000000", "00000000", "00000000", "00000000", 2147483647, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        // Build would put its argument inside the components element, but the predefined styles
        // belong beside it, so its steps are repeated here with a different document.
        mLiveRoot.DeleteAllChildren();
        mLiveRoot.removeAllChildren();
        mBuilder = std::make_unique<LiveBuilder>(&mLiveRoot, mModel, &mManager);
        const fs::path path = mXmlFolder / "styles.xml";
        fs::create_directories(path.parent_path());
        // The stream is a temporary, closed at the end of this statement, so the whole text is on
        // disk before the build reads it. The same file is overwritten for each case.
        std::ofstream(path) << R"(<rootnode><predefined-styles><predefined-style title="live" item-height="25" )"
                               R"(item-text-color-active="ffabcdef"/></predefined-styles>)"
                               R"(<components x="0" y="0" w="400" h="300">)"
                            << R"(<liveplaylistcomponent title="Loose" x="0" y="0" w="10" h="10" )" << c.attributes
                            << "/></components></rootnode>";
        // The column wants its viewport: the build stops there, after the attributes were read.
        DeclarativeUI::TryBuildUI(*mBuilder, path.string());
        auto* column = dynamic_cast<PlaylistLiveComponent*>(mLiveRoot.FindChildComponent("Loose", true));
        ASSERT_NE(column, nullptr);
        // Reads the value back through the attribute's own getter. The display string includes
        // alpha and is in upper case, hence eight digits such as 00FFFFFF.
        const auto colour = [&](const char* name) {
            return column->GetAttribute(name).getter(*column).ToColour().toDisplayString(true).toStdString();
        };
        EXPECT_EQ(colour("item-text-color-active"), c.activeText);
        EXPECT_EQ(colour("item-text-color-inactive"), c.inactiveText);
        EXPECT_EQ(colour("item-bg-color-active"), c.activeBackground);
        EXPECT_EQ(colour("item-hover-color"), c.hover);
        EXPECT_EQ(column->GetAttribute("item-height").getter(*column).ToInt(), c.height);
        EXPECT_EQ(column->GetAttribute("item-text-x-pos").getter(*column).ToInt(), c.textX);
    }
}


TEST_F(LivePlaylistTest, KeysStepThroughThePlaylistAndTheEngineGetsEachPreset)
{
    BuildLive();
    // The comments signal takes its text from the manager's current preset, so "Bright" is
    // expected with whichever preset is highlighted.
    mManager.current.mId.mComment = "Bright";
    TakeLoads();
    // A star marks a toggled item. Song A is on show, but none of its presets has been loaded yet.
    EXPECT_EQ(SongTexts(), (std::vector<std::string> {"A *", "B", "C", "D"}));
    EXPECT_EQ(PresetTexts(), (std::vector<std::string> {"U Mine 0", "U Mine 1"}));

    // Connected after the view is built, so the signals of the set-up are not recorded.
    SignalRecorder texts(Panel(), kTexts);
    const juce::KeyPress down(juce::KeyPress::downKey);
    EXPECT_TRUE(Panel().keyPressed(down));
    RunPosted();
    EXPECT_EQ(TakeLoads(), (std::vector<std::string> {"U Mine 0"}));
    EXPECT_EQ(PresetTexts(), (std::vector<std::string> {"U Mine 0 *", "U Mine 1"}));
    EXPECT_EQ(texts.Take(), (std::vector<std::string> {"preset-comments-changed(Bright)", "preset-name-changed(U Mine 0)",
                                                       "song-preset-name-changed(A : U Mine 0)"}));

    // The loads from here on are left in the manager and checked together once song D is reached.
    EXPECT_TRUE(Panel().keyPressed(down));
    RunPosted();
    texts.Take();
    // Into the next song: the load names no preset of the song on show; the scroll request
    // that comes with it shows the song, and the preset is highlighted there.
    EXPECT_TRUE(Panel().keyPressed(down));
    // Checked before the posted work runs: A is still on show and has no button for the loaded
    // preset, so the preset texts are empty.
    EXPECT_EQ(texts.Take(), (std::vector<std::string> {"preset-comments-changed()", "preset-name-changed()",
                                                       "song-preset-name-changed(A : )"}));
    RunPosted();
    EXPECT_EQ(texts.Take(),
              (std::vector<std::string> {"song-name-changed(B)", "preset-comments-changed(Bright)",
                                         "preset-name-changed(U Mine 2)", "song-preset-name-changed(B : U Mine 2)"}));
    EXPECT_EQ(Panel().GetShownSong(), 1);
    EXPECT_EQ(SongTexts(), (std::vector<std::string> {"A", "B *", "C", "D"}));
    EXPECT_EQ(PresetTexts(), (std::vector<std::string> {"U Mine 2 *"}));

    // Over the empty song C.
    EXPECT_TRUE(Panel().keyPressed(down));
    // These two presses add just one load, F Grand 0, because C has no preset and nothing follows
    // the one in D.
    RunPosted();
    EXPECT_TRUE(Panel().keyPressed(down));
    RunPosted();
    EXPECT_EQ(TakeLoads(), (std::vector<std::string> {"U Mine 1", "U Mine 2", "F Grand 0"}));
    EXPECT_EQ(SongTexts(), (std::vector<std::string> {"A", "B", "C", "D *"}));
    EXPECT_EQ(PresetTexts(), (std::vector<std::string> {"F Grand 0 *"}));

    const juce::KeyPress up(juce::KeyPress::upKey);
    // Four presses give three loads: from D straight over the empty C to B, then the two presets
    // of A, where the last press finds nothing before it.
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_TRUE(Panel().keyPressed(up));
        RunPosted();
    }
    EXPECT_EQ(TakeLoads(), (std::vector<std::string> {"U Mine 2", "U Mine 1", "U Mine 0"}))
        << "the up key on the first preset does nothing";
    EXPECT_EQ(PresetTexts(), (std::vector<std::string> {"U Mine 0 *", "U Mine 1"}));

    // Entry numbers run through songs and presets in one list: A is 0, its presets 1 and 2, B 3,
    // its preset 4, C 5, D 6 and its preset 7. Entry 2 has presets on both sides, so if a modified
    // arrow key were taken as a plain one, it would show up as a load.
    Live().LoadEntry(2, false);
    TakeLoads();
    for (const auto& modifier : {juce::ModifierKeys::shiftModifier, juce::ModifierKeys::ctrlModifier,
                                 juce::ModifierKeys::altModifier})
    {
        EXPECT_FALSE(Panel().keyPressed(juce::KeyPress(juce::KeyPress::upKey, juce::ModifierKeys(modifier), 0)));
        EXPECT_FALSE(Panel().keyPressed(juce::KeyPress(juce::KeyPress::downKey, juce::ModifierKeys(modifier), 0)));
    }
    // Returning false lets JUCE offer the key to the parent components.
    EXPECT_FALSE(Panel().keyPressed(juce::KeyPress('a')));
    EXPECT_TRUE(TakeLoads().empty());
    EXPECT_TRUE(Panel().getWantsKeyboardFocus());
}

TEST_F(LivePlaylistTest, ClicksLoadPresetsAndShowSongs)
{
    BuildLive();
    TakeLoads();
    // A preset click loads at once, without the message loop running, unlike the song click that
    // follows.
    Click(*Column().GetPresetButtons()[1]);
    EXPECT_EQ(TakeLoads(), (std::vector<std::string> {"U Mine 1"}));
    EXPECT_EQ(PresetTexts(), (std::vector<std::string> {"U Mine 0", "U Mine 1 *"}));

    // A song click runs once the click's own notifications are over.
    Click(*Panel().GetSongItems()[3]);
    EXPECT_TRUE(TakeLoads().empty());
    RunPosted();
    EXPECT_EQ(TakeLoads(), (std::vector<std::string> {"F Grand 0"}));
    EXPECT_EQ(Panel().GetShownSong(), 3);
    EXPECT_EQ(PresetTexts(), (std::vector<std::string> {"F Grand 0 *"}));

    // An empty song is shown and loads nothing; the current song's own button loads nothing again.
    Click(*Panel().GetSongItems()[2]);
    RunPosted();
    EXPECT_EQ(Panel().GetShownSong(), 2);
    EXPECT_TRUE(PresetTexts().empty());
    // C loaded nothing, so the preset of D is still the current one. Going back to D only changes
    // what is shown.
    Click(*Panel().GetSongItems()[3]);
    RunPosted();
    EXPECT_EQ(Panel().GetShownSong(), 3);
    EXPECT_TRUE(TakeLoads().empty());
    EXPECT_EQ(SongTexts(), (std::vector<std::string> {"A", "B", "C", "D *"}));
}

TEST_F(LivePlaylistTest, SongAndPresetSlotsStopAtTheEnds)
{
    BuildLive();
    TakeLoads();
    // Finds the slot by name, calls it and runs what it posted. The assertion inside returns from
    // the lambda alone, so a missing slot is reported and the test goes on.
    const auto slot = [&](const char* name) {
        auto call = GetSlotOf<void()>(Panel(), name);
        ASSERT_TRUE(call) << name;
        call();
        RunPosted();
    };
    slot("previous-song");
    EXPECT_EQ(Panel().GetShownSong(), 0);
    EXPECT_TRUE(TakeLoads().empty());
    // Moving to a song also loads its first preset, here the only one in B.
    slot("next-song");
    EXPECT_EQ(Panel().GetShownSong(), 1);
    EXPECT_EQ(TakeLoads(), (std::vector<std::string> {"U Mine 2"}));
    // Three steps pass C, which loads nothing, reach D, which loads F Grand 0, and then stay
    // there, so a single load is recorded.
    slot("next-song");
    slot("next-song");
    slot("next-song");
    EXPECT_EQ(Panel().GetShownSong(), 3);
    EXPECT_EQ(TakeLoads(), (std::vector<std::string> {"F Grand 0"}));
    slot("next-preset");
    EXPECT_TRUE(TakeLoads().empty());
    // Stepping by preset crosses song borders: from D over the empty C to B, then to the last
    // preset of A.
    slot("previous-preset");
    slot("previous-preset");
    EXPECT_EQ(TakeLoads(), (std::vector<std::string> {"U Mine 2", "U Mine 1"}));
    slot("previous-song");
    slot("previous-song");
    EXPECT_EQ(Panel().GetShownSong(), 0) << "song by song back, whatever is loaded";
}

TEST_F(LivePlaylistTest, TheMenuSwitchesToAnotherPlaylistAndLoadsItsFirstPreset)
{
    // Made before BuildLive, which opens "Live" last and so leaves it as the current playlist.
    MakePlaylist(Live(), "Other", {{"S", {"U Mine 2"}}});
    BuildLive();
    TakeLoads();
    std::vector<std::string> lines;
    int choice = 0;
    // Takes the place of the real popup: it notes the menu's lines and answers at once with the
    // current value of `choice`, which the test changes between clicks.
    ScopedMenuRunner runner([&](juce::PopupMenu menu, const juce::PopupMenu::Options&, MenuRunner::Done done) {
        lines = DescribeMenu(menu);
        done(choice);
    });
    // A line starts with its item id, as in "2 Other", and stoi stops at the space. The result is
    // 0, the same as a dismissed menu, when no line has the name.
    const auto idOf = [&](const std::string& name) {
        for (const std::string& line : lines)
            if (line.find(" " + name) != std::string::npos)
                return std::stoi(line);
        return 0;
    };
    // This first click answers 0, so it changes nothing and only collects the lines that idOf
    // reads.
    Click(*Find<SmartComponent>("Stage Choose Playlist Menu Button"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(std::find(lines.begin(), lines.end(), std::to_string(idOf("Live")) + " Live ticked"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), std::to_string(idOf("Other")) + " Other"), lines.end());

    // Three answers that must leave the playlist alone: a dismissed menu, the playlist already
    // open, and an id that belongs to neither item.
    for (const int dismissed : {0, idOf("Live"), 9})
    {
        choice = dismissed;
        Click(*Find<SmartComponent>("Stage Choose Playlist Menu Button"));
        EXPECT_EQ(Live().mCurrentPlaylist, "Live");
        EXPECT_TRUE(TakeLoads().empty());
    }
    choice = idOf("Other");
    Click(*Find<SmartComponent>("Stage Choose Playlist Menu Button"));
    RunPosted();
    EXPECT_EQ(Live().mCurrentPlaylist, "Other");
    EXPECT_EQ(TakeLoads(), (std::vector<std::string> {"U Mine 2"}));
    EXPECT_EQ(SongTexts(), (std::vector<std::string> {"S *"}));
    EXPECT_EQ(PresetTexts(), (std::vector<std::string> {"U Mine 2 *"}));
}

TEST_F(LivePlaylistTest, AnEmptyPlaylistHidesThePanel)
{
    BuildLive();
    EXPECT_TRUE(Panel().isVisible());
    // Four songs of 30 each, so the panel is taller than its 60 high viewport.
    EXPECT_EQ(Panel().getHeight(), 120);
    std::string created = "Empty", error;
    ASSERT_TRUE(Live().CreatePlaylist(created, error, false, {})) << error;
    // Connected after the playlist is created, so the first recorded line comes from selecting it.
    SignalRecorder texts(Panel(), kTexts);
    Live().SelectPlaylist("Empty");
    EXPECT_TRUE(Panel().GetSongItems().empty());
    EXPECT_FALSE(Panel().isVisible());
    // With no songs the height is 1, not 0, and the panel is hidden as well.
    EXPECT_EQ(Panel().getHeight(), 1);
    EXPECT_TRUE(Column().GetPresetButtons().empty());
    EXPECT_FALSE(Column().isVisible());
    const auto lines = texts.Take();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "song-name-changed()");
}

TEST_F(LivePlaylistTest, APresetWithoutAFileGetsNoButtonAndTheLaterOnesStillLoadTheirEntry)
{
    BuildLive();
    TakeLoads();
    // The controller holds this preset twice, in its song and as entry 1 of the flat list, so the
    // path is cleared in both to keep them in agreement.
    Live().mSongs[0].presets[0].filePath.clear();
    Live().mEntries[1].preset.filePath.clear();
    // Called by hand because changing the controller's data directly notifies no view.
    Panel().OnPlaylistChanged();
    ASSERT_EQ(PresetTexts(), (std::vector<std::string> {"U Mine 1"}));
    // The only button left is first in the column but stands for position 1 in the song, entry 2.
    // Taking its place in the column as the position would pick the preset without a file.
    Click(*Column().GetPresetButtons()[0]);
    RunPosted();
    EXPECT_EQ(TakeLoads(), (std::vector<std::string> {"U Mine 1"}));
    // The highlight follows the preset's own position, not the button's place in the column.
    EXPECT_EQ(PresetTexts(), (std::vector<std::string> {"U Mine 1 *"}));
    // One button of 20 fills the viewport, so there is nothing to scroll even though its preset is
    // second in the song.
    EXPECT_EQ(PresetViewport().GetViewport().getViewPositionY(), 0);
}

TEST_F(LivePlaylistTest, ScrollRequestsCentreTheEntryInItsViewports)
{
    BuildLive();
    auto& songs = SongViewport().GetViewport();
    auto& presets = PresetViewport().GetViewport();
    // Four songs of 30 in a 60 high viewport; two presets of 20 in a 20 high one.
    Panel().ScrollToEntry(2, 0);
    EXPECT_EQ(Panel().GetShownSong(), 2);
    // Song 2 spans 60 to 90 with its middle at 75. Centring that in a view of 60 puts the top at
    // 45, below the limit of 120 - 60 = 60.
    EXPECT_EQ(songs.getViewPositionY(), 60 + 15 - 30);
    Panel().ScrollToEntry(2, 0);
    EXPECT_EQ(songs.getViewPositionY(), 45) << "an item in sight does not move";

    Panel().ScrollToEntry(0, 1);
    // The second preset spans 20 to 40 with its middle at 30, so the top of a view of 20 goes to
    // 20, which is also the furthest it can scroll.
    EXPECT_EQ(presets.getViewPositionY(), 20 + 10 - 10);
    presets.setViewPosition(0, 0);
    Panel().ScrollToEntry(0, 0);
    EXPECT_EQ(presets.getViewPositionY(), 0) << "the first preset scrolls only the songs";
    // Song A has only positions 0 and 1, and there is no song 9, so neither call may move the
    // presets.
    Panel().ScrollToEntry(0, 7);
    Panel().ScrollToEntry(9, 1);
    EXPECT_EQ(presets.getViewPositionY(), 0) << "positions past the lists are left alone";

    // Through the model: the load posts the request; the last song is clamped to the content.
    Panel().ScrollToEntry(0, 0);
    // Entry 7 is the preset in D, which spans 90 to 120. Centring it would ask for 105 - 30 = 75,
    // more than the 60 that the content allows.
    Live().LoadEntry(7, false);
    RunPosted();
    EXPECT_EQ(Panel().GetShownSong(), 3);
    EXPECT_EQ(songs.getViewPositionY(), 120 - songs.getViewHeight());
}

TEST_F(LivePlaylistTest, ItemsScaleWithTheGuiAndHoverCanBeSwitchedOff)
{
    BuildLive(kItemStyle + R"(item-text-x-pos="10" item-text-color-active="ffffff00" item-text-color-inactive="ff808080" )",
              R"(item-hover-color="00ffffff" item-bg-color-active="ff00c000")");
    FakeRenderState state;
    state.mScaleFactor = 1.5f;
    // Kept so that it can be put back, since `state` is a local that the panel outlives.
    auto* original = Panel().GetRenderState();
    Panel().SetRenderState(&state);
    // The items take the new scale when they are rebuilt, so a rebuild is forced here.
    Panel().OnPlaylistChanged();
    const auto& items = Panel().GetSongItems();
    ASSERT_EQ(items.size(), 4u);
    // 30 * 1.5 = 45 for both the height and the top of the second item. The width stays at the
    // panel's own 150, which is not scaled.
    EXPECT_EQ(items[1]->getBounds(), juce::Rectangle<int>(0, 45, 150, 45));
    // The font size follows the scaled height, 45 * 0.44 = 19.8, and the text position of 10
    // becomes 15 in the same way.
    EXPECT_NEAR(items[1]->GetTextPart().GetFontSize(), 45 * 0.44f, 1e-3);
    EXPECT_FLOAT_EQ(items[1]->GetTextPart().GetBounds().getX(), 15.0f);
    EXPECT_EQ(items[1]->GetTextPart().GetJustification(), juce::Justification::centredLeft);
    EXPECT_FLOAT_EQ(items[1]->GetTextPart().GetBounds().getHeight(), 45.0f);
    EXPECT_EQ(items[1]->GetHoverColour().getARGB(), 0xff0000c0u);
    EXPECT_EQ(items[0]->GetTextPart().GetColour().getARGB(), 0xffffff00u) << "the song on show";
    EXPECT_EQ(items[1]->GetTextPart().GetColour().getARGB(), 0xff808080u);
    EXPECT_EQ(Panel().getHeight(), 180);
    // Must happen before the test returns, or the panel would hold a pointer to a destroyed render
    // state until TearDown deletes it.
    Panel().SetRenderState(original);

    // A hover colour with zero alpha is kept as it is rather than replaced by a default.
    for (const auto& button : Column().GetPresetButtons())
        EXPECT_EQ(button->GetHoverColour().getARGB(), 0x00ffffffu) << "no hover feedback";
}

TEST_F(LivePlaylistTest, TheRenderShowsTheLoadedAndThePointedEntries)
{
    BuildLive();
    Live().LoadEntry(2, false);
    RunPosted();
    // Samples near the right edge of the 150 wide items, and y picks the row: 10 and 30 are the
    // two presets, 15 and 45 the songs A and B. The component is painted over black, so an
    // unfilled area would read as black.
    const auto probe = [](juce::Component& component, int y) {
        return PaintOverBlack(component).getPixelAt(140, y).getARGB();
    };
    EXPECT_EQ(probe(Column(), 10), 0xff303030u) << "the column's own fill";
    EXPECT_EQ(probe(Column(), 30), 0xff00c000u) << "the loaded preset";
    EXPECT_EQ(probe(Panel(), 15), 0xff00c000u) << "the song on show";
    EXPECT_EQ(probe(Panel(), 45), 0xff202020u);

    // Points at entry 1, the first preset of A, without loading it. The loaded second preset keeps
    // its active colour, so both marks are visible together.
    Live().SetCurrentPresetIndex(1, false);
    EXPECT_EQ(probe(Column(), 10), 0xff0000c0u) << "the pointed entry looks hovered";
    EXPECT_EQ(probe(Column(), 30), 0xff00c000u);
    // A pointed preset of another song marks nothing in this song's column, whose preset at
    // the same position is another one; the song is shown next, with its preset marked.
    Live().SetCurrentPresetIndex(4, false);
    EXPECT_EQ(probe(Column(), 10), 0xff303030u);
    // Runs the posted request that brings up B, where the pointed preset is the first button.
    RunPosted();
    EXPECT_EQ(Panel().GetShownSong(), 1);
    EXPECT_EQ(probe(Column(), 10), 0xff0000c0u);
}

TEST_F(LivePlaylistTest, APointedEntryOfAnotherSongIsShownOnceThatSongIs)
{
    BuildLive();
    Live().SetCurrentPresetIndex(4, false);
    EXPECT_EQ(Panel().GetShownSong(), 0);
    // The song is shown directly while the posted request has not run, so the mark must come from
    // filling the column with the new song and not from the pointing itself.
    Panel().ShowSong(1, false);
    ASSERT_EQ(Column().GetPresetButtons().size(), 1u);
    EXPECT_EQ(PaintOverBlack(Column()).getPixelAt(140, 10).getARGB(), 0xff0000c0u);
}

TEST_F(LivePlaylistTest, DeletedNeighboursAreForgotten)
{
    BuildLive();
    SignalRecorder texts(Panel(), kTexts);
    auto* button = Find<SmartComponent>("Stage Choose Playlist Menu Button");
    ASSERT_NE(button->getParentComponent(), nullptr);
    // The panel looked up this button and the column when it was built. Both are deleted through
    // their parents while the panel lives on, so later updates must not reach for them.
    dynamic_cast<SmartComponent*>(button->getParentComponent())->DeleteChild(button);
    PresetViewport().DeleteChild(&Column());
    // Confirms that both are really out of the tree, since the checks below would prove nothing if
    // either were still there.
    ASSERT_EQ(mLiveRoot.FindChildComponent("Live Playlist Component", true), nullptr);
    ASSERT_EQ(mLiveRoot.FindChildComponent("Stage Choose Playlist Menu Button", true), nullptr);
    TakeLoads();
    Live().LoadEntry(4, false);
    RunPosted();
    EXPECT_EQ(TakeLoads(), (std::vector<std::string> {"U Mine 2"}));
    EXPECT_EQ(Panel().GetShownSong(), 1);
    const auto lines = texts.Take();
    // Counts lines by prefix, whatever value they carry. With the column gone, the load sends no
    // comments signal.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.rfind("preset-comments-changed", 0) == 0; }),
              0);
    // The song side does not depend on the deleted column and still moves to B.
    EXPECT_EQ(SongTexts(), (std::vector<std::string> {"A", "B *", "C", "D"}));
}

TEST_F(LivePlaylistTest, ResizingRebuildsTheColumnsAcrossTheNewWidth)
{
    BuildLive();
    // Only the width changes. The items are laid out again across it, and song A must stay the one
    // on show.
    Panel().setSize(120, Panel().getHeight());
    for (const auto& item : Panel().GetSongItems())
        EXPECT_EQ(item->getWidth(), 120);
    EXPECT_EQ(SongTexts(), (std::vector<std::string> {"A *", "B", "C", "D"}));
    // The requested height of 5 gives way to two buttons of 20, which make 40.
    Column().setSize(100, 5);
    EXPECT_EQ(Column().getHeight(), 40) << "the column keeps the height of its buttons";
}

TEST_F(LivePlaylistTest, AGonePanelIsNoLongerAViewOfThePlaylist)
{
    BuildLive();
    // Exactly one registration, so the controller notifies the panel once per change.
    ASSERT_EQ(std::count(Live().mViews.begin(), Live().mViews.end(), &Panel()), 1);
    TakeLoads();
    // The load posts a scroll request, which runs after the panel went.
    Live().LoadEntry(7, false);
    mLiveRoot.DeleteAllChildren();
    mLiveRoot.removeAllChildren();
    // Destroying the panel takes it out of the controller's views, which is what keeps the calls
    // below from reaching a deleted object.
    EXPECT_TRUE(Live().mViews.empty());
    RunPosted();
    // The controller works on without any view: this load still reaches the manager, while
    // selecting the playlist already open adds none.
    Live().LoadEntry(4, false);
    Live().SelectPlaylist("Live");
    RunPosted();
    EXPECT_EQ(TakeLoads(), (std::vector<std::string> {"F Grand 0", "U Mine 2"}));
}

} // namespace

/*
 * Drives the button that creates playlists through its three entry points: a click, the toolbar
 * slot and a drop of presets. Each of them opens the shared name popup with a proposed name, and
 * the playlist comes into being when that name is confirmed. The tests then read the result back
 * from the playlist controller rather than from the button. BuildButton has to run first, since it
 * builds the button from markup against the fixture's preset manager, and Confirm expects a popup
 * that one of the entry points has already opened.
 */
#include "TagsAndNewPlaylistFixture.h"

#include "jucecorvelllib/src/UserPresets/IPlaylistController.h"
#include "jucecorvelllib/src/UserPresets/views/NewPlaylistButton.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace KeystrandTest;

namespace
{

class NewPlaylistButtonTest : public PresetViewsTest
{
protected:
    // Appends `attributes` to the tag and returns the built button. A build error is thrown
    // because a gtest ASSERT cannot leave a function that returns a value, and because
    // EXPECT_NO_THROW can then check a build.
    NewPlaylistButton& BuildButton(const std::string& attributes = {})
    {
        const std::string error = BuildView(
            R"(<newplaylistbutton title="New" x="0" y="0" w="100" h="20" text-color="FF101010" )"
            R"(text-color-hover="FFEEEEEE" )" + attributes + "/>",
            &mManager);
        if (!error.empty())
            throw std::runtime_error(error);
        return Built<NewPlaylistButton>("New");
    }
    IPlaylistController& Playlists() { return *Browser().GetPlaylistController(); }
    // A failed ASSERT leaves just this helper, so the calling test goes on with its failure
    // recorded.
    void MakePlaylist(const std::string& name)
    {
        std::string created = name, error;
        ASSERT_TRUE(Playlists().CreatePlaylist(created, error, false, {})) << error;
    }
    /** (song name, preset count) of each song of the playlist. */
    std::vector<std::pair<std::string, std::size_t>> Songs(const std::string& playlist)
    {
        std::vector<PlaylistSongRecord> songs;
        EXPECT_TRUE(Playlists().GetSongsOfPlaylist(playlist, songs)) << playlist;
        std::vector<std::pair<std::string, std::size_t>> shown;
        for (const auto& song : songs)
            shown.emplace_back(song.name, song.presets.size());
        return shown;
    }
    // Sums over the songs, so the result does not depend on how the presets are spread among them.
    std::size_t PresetCount(const std::string& playlist)
    {
        std::size_t count = 0;
        for (const auto& [song, presets] : Songs(playlist))
            count += presets;
        return count;
    }
    /** Types `text` into the open name popup and confirms it; whether the popup closes. */
    bool Confirm(const std::string& text)
    {
        EXPECT_TRUE(NamePopup().isVisible());
        NamePopup().GetTextBox()->SetTextBoxText(text);
        // False means that the name was refused and the popup waits for another try.
        return NamePopup().ValidateTrimmed();
    }
};

TEST_F(NewPlaylistButtonTest, BuildsFromItsTag)
{
    EXPECT_NO_THROW(BuildButton());
    EXPECT_NO_THROW(BuildButton(R"(is-icon="1")"));
    RecordingPresetManager withoutBrowser;
    const struct
    {
        const char* attributes;
        bool withBrowser;
        const char* error;
    } cases[] = {
        {"", false, "The preset Browser Controller hasn't been created yet"},
        {R"(is-icon="maybe")", true, "maybe"},
    };
    for (const auto& c : cases)
    {
        // The cast gives both branches of the conditional one pointer type. The cases look for a
        // fragment of the error, so the text around it may change.
        const std::string error = BuildView(std::string(R"(<newplaylistbutton title="New" x="0" y="0" w="100" h="20" )")
                                                + c.attributes + "/>",
                                            c.withBrowser ? static_cast<IPresetManager*>(&mManager) : &withoutBrowser);
        EXPECT_NE(error.find(c.error), std::string::npos) << c.attributes << ": " << error;
    }
}

TEST_F(NewPlaylistButtonTest, ProposesTheFirstFreeNumber)
{
    NewPlaylistButton& button = BuildButton();
    EXPECT_EQ(button.ProposeName(), "Playlist 1");
    // Number 2 is taken before number 1 to leave a gap. A proposal made from the count of
    // playlists would now be "Playlist 2", which exists.
    MakePlaylist("Playlist 2");
    EXPECT_EQ(button.ProposeName(), "Playlist 1") << "a gap is filled first";
    MakePlaylist("Playlist 1");
    EXPECT_EQ(button.ProposeName(), "Playlist 3");
}

TEST_F(NewPlaylistButtonTest, AClickMakesAnEmptyPlaylistWithOneSong)
{
    NewPlaylistButton& button = BuildButton();
    button.onSmartComponentClicked(&button, MouseAt(button));
    ASSERT_TRUE(NamePopup().isVisible());
    EXPECT_EQ(NamePopup().mTitle->GetText(), "New Playlist");
    EXPECT_EQ(NamePopup().GetTextBox()->GetText(), "Playlist 1");
    // The typed name replaces the proposed one, so the playlist is looked up as "Gig".
    EXPECT_TRUE(Confirm("Gig"));
    EXPECT_EQ(Songs("Gig"), (std::vector<std::pair<std::string, std::size_t>> {{"Song 1", 0}}));
}

TEST_F(NewPlaylistButtonTest, ARefusedNameKeepsThePopupOpenWithTheError)
{
    NewPlaylistButton& button = BuildButton();
    const struct
    {
        const char* typed;
        const char* error;
    } cases[] = {
        {"", "This Playlist name cannot be empty."},
        {"..", "This Playlist name cannot start or end with a dot."},
    };
    for (const auto& c : cases)
    {
        // The popup is still open from the refused case before, so this also covers a click while
        // it is showing.
        button.onSmartComponentClicked(&button, MouseAt(button));
        EXPECT_FALSE(Confirm(c.typed)) << c.typed;
        EXPECT_TRUE(Messages().isVisible());
        EXPECT_EQ(Messages().mTitle->GetText(), "Error");
        EXPECT_EQ(Messages().mMessage->GetText(), c.error);
        Messages().CloseComponent();
        EXPECT_EQ(NamePopup().GetTextBox()->GetText(), c.typed) << "the typed text stays for another try";
    }
    // Checked after both cases: a refused name must not leave a playlist behind.
    EXPECT_TRUE(Playlists().GetPlaylists().empty());
}

TEST_F(NewPlaylistButtonTest, TheToolbarCommandTakesTheSelectionOrTheCurrentPreset)
{
    NewPlaylistButton& button = BuildButton();
    // The toolbar command reads its selected rows from the component registered here, so each case
    // just sets `mView.selected`.
    Browser().setBrowserComponent(&mView);
    mManager.current = MinePreset(0);
    // Two or more selected rows are needed before the selection counts. In the last case row 999
    // adds no preset, so three selected rows give two presets.
    const struct
    {
        std::vector<std::int32_t> selected;
        std::size_t presets;
    } cases[] = {
        {{}, 1},
        {{RowOf("U Mine 1")}, 1}, ///< one row: the current preset, not the row
        {{RowOf("U Mine 1"), RowOf("U Mine 2"), 999}, 2},
    };
    int n = 0;
    for (const auto& c : cases)
    {
        mView.selected = c.selected;
        GetSlotOf<void()>(button, "NewPlaylistFromToolbar")();
        // Each case leaves its playlist in place, so the counter keeps the names apart: "From
        // toolbar 1", then 2 and 3.
        const std::string name = "From toolbar " + std::to_string(++n);
        EXPECT_TRUE(Confirm(name));
        EXPECT_EQ(PresetCount(name), c.presets) << name;
    }
    Browser().resetBrowserComponent();

    RecordingPresetManager withoutBrowser;
    NewPlaylistButton detached("Detached", withoutBrowser, nullptr);
    // The direct call lets the exception out, while the slot below has to hold it back from
    // whoever emits the signal.
    EXPECT_THROW(detached.CreateFromToolbar(), std::runtime_error);
    EXPECT_NO_THROW(GetSlotOf<void()>(detached, "NewPlaylistFromToolbar")()) << "a slot never throws";
}

TEST_F(NewPlaylistButtonTest, DroppedPresetsBecomeTheNewPlaylist)
{
    NewPlaylistButton& button = BuildButton();
    TestPresetDragSource source;
    source.presets = {MinePreset(0), MinePreset(1)};
    juce::Component plain;
    using Details = juce::DragAndDropTarget::SourceDetails;
    // The description alone is not enough: a plain component carries the same one but cannot
    // supply presets.
    EXPECT_FALSE(button.isInterestedInDragSource(Details("ROW_PRESET_DRAG", &plain, {})));
    EXPECT_TRUE(button.isInterestedInDragSource(Details("ROW_PRESET_DRAG", &source, {})));
    const juce::Colour normal = button.GetTextPart().GetColour();

    // A drag that leaves keeps the hover colour until "DragEnded".
    button.itemDragEnter(Details("ROW_PRESET_DRAG", &source, {5, 5}));
    button.itemDragMove(Details("ROW_PRESET_DRAG", &source, {5, 5}));
    EXPECT_EQ(button.GetTextPart().GetColour(), juce::Colour(0xFFEEEEEE));
    EXPECT_EQ(source.getMouseCursor(), juce::MouseCursor(juce::MouseCursor::CopyingCursor));
    button.itemDragExit(Details("ROW_PRESET_DRAG", &source, {5, 5}));
    EXPECT_FALSE(button.IsDragHovering());
    EXPECT_TRUE(button.IsShowingDragHoverText());
    EXPECT_EQ(source.getMouseCursor(), juce::MouseCursor(juce::MouseCursor::NormalCursor));
    GetSlotOf<void()>(button, "DragEnded")();
    EXPECT_EQ(button.GetTextPart().GetColour(), normal);
    EXPECT_FALSE(NamePopup().isVisible()) << "nothing was dropped";

    button.itemDragEnter(Details("ROW_PRESET_DRAG", &source, {5, 5}));
    // A drop restores the colour by itself, without waiting for "DragEnded" as the drag that left
    // had to.
    button.itemDropped(Details("ROW_PRESET_DRAG", &source, {5, 5}));
    EXPECT_EQ(button.GetTextPart().GetColour(), normal);
    EXPECT_FALSE(button.IsDragHovering());
    EXPECT_EQ(NamePopup().GetTextBox()->GetText(), "Playlist 1");
    EXPECT_TRUE(Confirm("Dropped"));
    EXPECT_EQ(PresetCount("Dropped"), 2u);

    // A prepared list is taken over.
    source.mPreparedPresets = {MinePreset(2)};
    source.mPreparedPresetsValid = true;
    // Taken before the drag starts, so that a request for presets on entering, as well as on
    // dropping, would show up as a difference.
    const int asked = source.asked;
    button.itemDragEnter(Details("ROW_PRESET_DRAG", &source, {5, 5}));
    button.itemDropped(Details("ROW_PRESET_DRAG", &source, {5, 5}));
    EXPECT_TRUE(Confirm("Prepared"));
    EXPECT_EQ(PresetCount("Prepared"), 1u);
    EXPECT_EQ(source.asked, asked);
    // Cleared by the button once it has taken the list, so a later drag from this source cannot
    // reuse it.
    EXPECT_FALSE(source.mPreparedPresetsValid);
}

} // namespace

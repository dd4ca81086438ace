// The concrete playlist controller: entries loaded through the browser into the preset manager,
// the song-wise and entry-wise selection steps, numbered selection and the display texts.

#include "PlaylistControllerFixture.h"

#include "tests/jucecorvelllib/PresetBrowser/RecordingHardwareManager.h"
#include "tests/support/TestEnvironment.h"

#include <functional>

using namespace KeystrandTest;

namespace
{
// The selection calls named as values, so that the tables below can list a step beside its start
// and its expected result.
enum class Step
{
    NextSong,
    PreviousSong,
    NextEntry,
    PreviousEntry
};

// Runs one step. The steps move mSelectedIndex and load nothing, unlike LoadAdjacentSong, which
// also makes an entry current.
void Apply(PlaylistController& playlists, Step step)
{
    switch (step)
    {
    case Step::NextSong: playlists.SelectNextSong(); break;
    case Step::PreviousSong: playlists.SelectPreviousSong(); break;
    case Step::NextEntry: playlists.SelectNextPresetEntry(); break;
    case Step::PreviousEntry: playlists.SelectPreviousPresetEntry(); break;
    }
}
} // namespace

TEST_F(PlaylistControllerTest, TheBrowserOwnsAConcreteControllerThatAnswersItsPlaylists)
{
    ASSERT_NO_FATAL_FAILURE(MakeLive(Playlists()));
    // -1 means that no numbering song has been set yet. The first numbered selection turns it into
    // 0, see NumberedSelectionCountsFromTheNumberingSong.
    EXPECT_EQ(Playlists().GetNumberingSong(), -1);
    ASSERT_EQ(Playlists().GetPlaylists().size(), 1u);
    EXPECT_EQ(Playlists().GetPlaylists()[0].name, "Live");
    // The third argument is the browser. The constructor throws without one, so a controller
    // cannot exist with a null browser.
    EXPECT_THROW(PlaylistController(&Model(), &mManager, nullptr, true), std::runtime_error);
}

TEST_F(PlaylistControllerTest, SelectionStepsAtTheEndsAndOverEmptySongs)
{
    ASSERT_NO_FATAL_FAILURE(MakeLive(Playlists()));
    struct Case
    {
        const char* what;
        Step step;
        std::int32_t selected;
        std::int32_t selectedAfter;
    };
    // Indexes are rows of "Live", headers included: presets sit at 1, 2, 4 and 7. From 4 in B the
    // next song is C, which has no preset, so the step goes on to 7 in D. The song steps do not
    // wrap: 7 stays 7. A step back inside the first song clears the selection from row 2 but
    // leaves row 1 alone. With nothing selected, forward steps start at 1 and backward steps stay
    // at -1.
    const Case cases[] = {
        { "next song from the first preset", Step::NextSong, 1, 4 },
        { "next song from the second preset", Step::NextSong, 2, 4 },
        { "next song passes an empty song", Step::NextSong, 4, 7 },
        { "next song in the last song", Step::NextSong, 7, 7 },
        { "next song with nothing selected", Step::NextSong, -1, 1 },
        { "previous song passes an empty song", Step::PreviousSong, 7, 4 },
        { "previous song to the first song", Step::PreviousSong, 4, 1 },
        { "previous song inside the first song", Step::PreviousSong, 2, -1 },
        { "previous song on the first preset", Step::PreviousSong, 1, 1 },
        { "previous song with nothing selected", Step::PreviousSong, -1, -1 },
        { "next entry across songs", Step::NextEntry, 2, 4 },
        { "next entry passes headers", Step::NextEntry, 4, 7 },
        { "next entry at the end", Step::NextEntry, 7, 7 },
        { "next entry with nothing selected", Step::NextEntry, -1, 1 },
        { "previous entry across songs", Step::PreviousEntry, 7, 4 },
        { "previous entry at the start", Step::PreviousEntry, 1, 1 },
        { "previous entry with nothing selected", Step::PreviousEntry, -1, -1 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Set directly so that each case starts from its own row, whatever the case before it left
        // behind.
        Playlists().mSelectedIndex = c.selected;
        Apply(Playlists(), c.step);
        EXPECT_EQ(Playlists().mSelectedIndex, c.selectedAfter);
    }
    // Checked once after the loop, so one load request from any of the cases is enough to fail it.
    EXPECT_TRUE(mManager.requests.empty()) << "selecting loads nothing";
}

TEST_F(PlaylistControllerTest, SelectionStepsOnOneSongAndOnAnEmptyPlaylist)
{
    PlaylistController& playlists = Playlists();
    ASSERT_NO_FATAL_FAILURE(MakePlaylist(playlists, "Solo", { { "Only", { "U Mine 0", "U Mine 1" } } }));
    ASSERT_NO_FATAL_FAILURE(MakePlaylist(playlists, "Blank", {}));
    struct Case
    {
        const char* playlist;
        Step step;
        std::int32_t selected;
        std::int32_t selectedAfter;
    };
    // "Solo" has its header at row 0 and presets at 1 and 2. With no other song to go to, the next
    // song from row 1 stays there, and the previous song from row 2 gives -1 as it does in the
    // first song of "Live". "Blank" has no rows, so all steps leave -1.
    const Case cases[] = {
        { "Solo", Step::NextSong, 1, 1 },      { "Solo", Step::NextSong, -1, 1 },  { "Solo", Step::PreviousSong, 2, -1 },
        { "Solo", Step::NextEntry, 1, 2 },     { "Solo", Step::NextEntry, 2, 2 },  { "Solo", Step::PreviousEntry, 2, 1 },
        { "Blank", Step::NextSong, -1, -1 },   { "Blank", Step::PreviousSong, -1, -1 },
        { "Blank", Step::NextEntry, -1, -1 },  { "Blank", Step::PreviousEntry, -1, -1 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.playlist) + " step " + std::to_string(static_cast<int>(c.step)) + " from "
                     + std::to_string(c.selected));
        // The playlist is opened before the starting row is set, so the row under test is the
        // value the step sees.
        playlists.SelectPlaylist(c.playlist);
        playlists.mSelectedIndex = c.selected;
        Apply(playlists, c.step);
        EXPECT_EQ(playlists.mSelectedIndex, c.selectedAfter);
    }
    // Nothing to load anywhere in an empty playlist or beside the only song.
    playlists.SelectPlaylist("Blank");
    // None of these calls has a row to work with. They have to return quietly, and those with a
    // result have to answer false.
    playlists.LoadAdjacentSong(true);
    playlists.LoadSelectedEntry();
    playlists.SelectFirstPreset();
    EXPECT_FALSE(playlists.SelectEntry(0, 0, false));
    EXPECT_FALSE(playlists.SelectPresetByNumber(0));
    playlists.SelectPlaylist("Solo");
    // Passing true makes the entry current without asking the preset manager to load it, which is
    // why the request list can still be empty at the end.
    ASSERT_TRUE(playlists.LoadEntry(1, true));
    // Wrapping round a playlist with one song would lead back to the same song, so neither
    // direction reloads it and row 1 stays current.
    playlists.LoadAdjacentSong(true);
    playlists.LoadAdjacentSong(false);
    EXPECT_EQ(playlists.GetCurrentIndex(), 1);
    EXPECT_TRUE(mManager.requests.empty());
}

// Loading an adjacent song wraps at both ends, where the selection steps stop: next from row 7
// gives 1 and previous from row 1 gives 7. Like the steps, it passes songs without presets.
TEST_F(PlaylistControllerTest, AdjacentSongsLoadTheirFirstPresetAndWrap)
{
    ASSERT_NO_FATAL_FAILURE(MakeLive(Playlists()));
    struct Case
    {
        const char* what;
        std::int32_t current;
        bool next;
        std::int32_t loaded;
    };
    const Case cases[] = {
        { "next from the first song", 2, true, 4 },       { "next passes the empty song", 4, true, 7 },
        { "next wraps past the last song", 7, true, 1 },   { "previous wraps before the first", 1, false, 7 },
        { "previous passes the empty song", 7, false, 4 }, { "next with nothing current", -1, true, 1 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Sets the starting entry without a load. With -1 there is no current entry, and the next
        // song is then the first one.
        ASSERT_TRUE(Playlists().LoadEntry(c.current, true));
        mManager.requests.clear();
        Playlists().LoadAdjacentSong(c.next);
        EXPECT_EQ(Playlists().GetCurrentIndex(), c.loaded);
        ASSERT_EQ(mManager.requests.size(), 1u);
        // The request names the file of the entry, that is the playlist's copy, and not the preset
        // it was made from.
        EXPECT_EQ(mManager.requests[0].mPath, Playlists().GetEntry(c.loaded).preset.filePath);
        EXPECT_EQ(mManager.requests[0].mPart, 0);
    }
}

TEST_F(PlaylistControllerTest, ALoadReachesThePresetManagerAndTheViews)
{
    ASSERT_NO_FATAL_FAILURE(MakeLive(Playlists()));
    // Added after "Live" has been built, so the recorded calls come from the loads below.
    RecordingPlaylistView view;
    Playlists().AddView(&view);

    ASSERT_TRUE(Playlists().LoadEntry(4, false));
    ASSERT_EQ(mManager.requests.size(), 1u);
    const PresetInfoRecord& entry = Playlists().GetEntry(4).preset;
    EXPECT_EQ(mManager.requests[0].mPath, entry.filePath);
    EXPECT_EQ(mManager.requests[0].mAsync, 1);
    EXPECT_EQ(mManager.entryLoadings, std::vector<bool> { false });
    EXPECT_EQ(mManager.entryParameters, std::vector<float> { 4.0f });
    EXPECT_EQ(Playlists().GetCurrentIndex(), 4);
    EXPECT_EQ(Playlists().GetCurrentEntryUuid(), entry.uuid);
    EXPECT_EQ(Playlists().GetCurrentEntryFilePath(), entry.filePath);
    // The selection follows the loaded entry, although nothing was selected beforehand.
    EXPECT_EQ(Playlists().mSelectedIndex, 4);
    EXPECT_EQ(view.loaded, std::vector<std::int32_t> { 4 });
    EXPECT_EQ(view.selected, std::vector<std::int32_t> { 4 });
    EXPECT_EQ(Playlists().GetCurrentSongAndPresetNames(), std::make_pair(std::string("B"), std::string("U Mine 2")));

    // A song header repeats the notifications of the current entry and loads nothing.
    view.Clear();
    mManager.requests.clear();
    // The answer is true although nothing is loaded. Row 3 is the header of B, and the view is
    // told about row 4 again, not row 3.
    EXPECT_TRUE(Playlists().LoadEntry(3, false));
    EXPECT_EQ(Playlists().GetCurrentIndex(), 4);
    EXPECT_EQ(view.loaded, std::vector<std::int32_t> { 4 });
    EXPECT_TRUE(mManager.requests.empty());

    // -1 clears the current entry without a word to anyone.
    view.Clear();
    EXPECT_TRUE(Playlists().LoadEntry(-1, false));
    EXPECT_EQ(Playlists().GetCurrentIndex(), -1);
    EXPECT_EQ(Playlists().GetCurrentEntryUuid(), "");
    EXPECT_TRUE(view.loaded.empty() && view.current.empty() && view.selected.empty());
    EXPECT_EQ(Playlists().GetCurrentSongAndPresetNames(), std::make_pair(std::string(), std::string()));

    // Rows run from 0 to 7, so 8 is the first one past the end. Among the negative values, -1 is
    // accepted as "no entry" and -2 is refused.
    for (const std::int32_t outside : { -2, 8, 100 })
        EXPECT_FALSE(Playlists().LoadEntry(outside, false)) << outside;
    // The view lives on this function's stack while the controller belongs to the fixture, so it
    // is taken out before it goes out of scope.
    Playlists().RemoveView(&view);
}

TEST_F(PlaylistControllerTest, AFailedLoadKeepsThePreviousEntryAndALoadInsideALoadIsRefused)
{
    ASSERT_NO_FATAL_FAILURE(MakeLive(Playlists()));
    ASSERT_TRUE(Playlists().LoadEntry(1, false));
    // A copy of the text, so the comparison after the refused load is with the old value and not
    // with whatever the controller holds by then.
    const std::string uuid = Playlists().GetCurrentEntryUuid();
    mManager.current.mId.mPlaylistPreset = 1; // the entry's copy is what the manager now holds

    mManager.infoEdited = true; // the browser refuses loads while preset info is being edited
    EXPECT_FALSE(Playlists().LoadEntry(7, false));
    EXPECT_EQ(Playlists().GetCurrentIndex(), 1);
    EXPECT_EQ(Playlists().GetCurrentEntryUuid(), uuid);
    mManager.infoEdited = false;

    RecordingPlaylistView view;
    // Runs inside OnEntryLoaded, while the load of entry 7 is still under way. If the nested load
    // were accepted it would notify the view again, which would start another one.
    view.reload = [&] { return Playlists().LoadEntry(2, false); };
    Playlists().AddView(&view);
    mManager.requests.clear();
    EXPECT_TRUE(Playlists().LoadEntry(7, false));
    EXPECT_EQ(view.reloadAnswers, std::vector<bool> { false });
    // The outer load wins: 7 is current, and a single request shows that the nested call stopped
    // before it reached the preset manager.
    EXPECT_EQ(Playlists().GetCurrentIndex(), 7);
    EXPECT_EQ(mManager.requests.size(), 1u);
    // Without this, the load on the next line would ask for a nested load from its own
    // notification too.
    view.reload = nullptr;
    EXPECT_TRUE(Playlists().LoadEntry(2, false)) << "the busy mark is gone after the load";
    Playlists().RemoveView(&view);

    mManager.throwOnLoad = true;
    // The exception reaches the caller, and the busy mark has to be dropped on that way out as
    // well. Otherwise the next load would be refused like a nested one.
    EXPECT_THROW(Playlists().LoadEntry(4, false), std::runtime_error);
    mManager.throwOnLoad = false;
    EXPECT_TRUE(Playlists().LoadEntry(4, false)) << "a load that raised does not leave the controller busy";
}

// An asynchronous load only says it was queued: an entry whose file went away outside the
// product must not become current while the previous preset plays on.
TEST_F(PlaylistControllerTest, AnEntryWhoseFileIsGoneIsNotMadeCurrent)
{
    ASSERT_NO_FATAL_FAILURE(MakeLive(Playlists()));
    ASSERT_TRUE(Playlists().LoadEntry(1, false));
    const std::string uuid = Playlists().GetCurrentEntryUuid();
    mManager.current.mId.mPlaylistPreset = 1; // the entry's copy is what the manager now holds
    RecordingPlaylistView view;
    Playlists().AddView(&view);
    // The entry's own file (a playlist keeps a copy of each preset it holds).
    ASSERT_TRUE(KeystrandTest::RemoveTestPath(Playlists().GetEntry(4).preset.filePath));
    // Drops the request of the first load, so the count at the end belongs to the refused entry
    // alone.
    mManager.requests.clear();
    // The answer is false even though the request was passed on, so false does not mean that the
    // preset manager heard nothing.
    EXPECT_FALSE(Playlists().LoadEntry(4, false));
    EXPECT_EQ(Playlists().GetCurrentIndex(), 1);
    EXPECT_EQ(Playlists().GetCurrentEntryUuid(), uuid);
    EXPECT_TRUE(view.loaded.empty()) << "no view follows the refused entry";
    // The request still goes: the loader tells the user the file cannot be found.
    EXPECT_EQ(mManager.requests.size(), 1u);
    Playlists().RemoveView(&view);
}

TEST_F(PlaylistControllerTest, ALoadFromTheListClearsTheEntryButTheEntrysOwnLoadDoesNot)
{
    ASSERT_NO_FATAL_FAILURE(MakeLive(Playlists()));
    ASSERT_TRUE(Playlists().LoadEntry(2, false));
    EXPECT_EQ(Playlists().GetCurrentIndex(), 2) << "the browser's load request must not clear its own entry";
    // A preset picked from the browser's list does not belong to the playlist, so no playlist
    // entry may stay marked as playing.
    ASSERT_TRUE(mController->LoadPresetFromIndex(0));
    EXPECT_EQ(Playlists().GetCurrentIndex(), -1);
}

TEST_F(PlaylistControllerTest, NumberedSelectionCountsFromTheNumberingSong)
{
    ASSERT_NO_FATAL_FAILURE(MakeLive(Playlists()));
    struct Case
    {
        // The index of the song that number 0 refers to, counted over songs and not over rows: B
        // is song 1, though its header is row 3.
        std::int32_t numberingSong;
        std::int32_t number;
        bool result;
        std::int32_t loaded; // -1: nothing
    };
    // Numbers count presets from the numbering song onwards, across songs and without headers.
    // From song 0, number 2 passes rows 1 and 2 and lands on 4. From song 1, number 1 passes row 4
    // and the empty C and lands on 7, and number 2 finds nothing left. Song 4 does not exist, as
    // there are four songs from 0.
    const Case cases[] = {
        { -1, 0, true, 1 }, { 0, 1, true, 2 },   { 0, 2, true, 4 }, { 1, 0, true, 4 },
        { 1, 1, true, 7 },  { 1, 2, false, -1 }, { 0, -1, false, -1 }, { 4, 0, false, -1 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.numberingSong) + " / " + std::to_string(c.number));
        // Clears the current entry, so a refused number shows as -1 and not as the entry of the
        // case before.
        ASSERT_TRUE(Playlists().LoadEntry(-1, false));
        mManager.requests.clear();
        Playlists().SetNumberingSong(c.numberingSong);
        EXPECT_EQ(Playlists().SelectPresetByNumber(c.number), c.result);
        EXPECT_EQ(Playlists().GetCurrentIndex(), c.loaded);
        EXPECT_EQ(mManager.requests.size(), c.loaded < 0 ? 0u : 1u);
    }
    // The loop left song 4 as the numbering song, so it is unset again before the change from -1
    // to 0 is checked.
    Playlists().SetNumberingSong(-1);
    ASSERT_TRUE(Playlists().SelectPresetByNumber(0));
    EXPECT_EQ(Playlists().GetNumberingSong(), 0) << "an unset numbering song becomes the first";
}

TEST_F(PlaylistControllerTest, SelectingByPositionAndTheFirstPreset)
{
    ASSERT_NO_FATAL_FAILURE(MakeLive(Playlists()));
    struct Case
    {
        int song;
        int preset;
        bool result;
        std::int32_t current;
    };
    // Positions are song and preset within it, both from 0. Song 3 with preset 0 is row 7. Song 2
    // is the empty C, song 1 has a single preset, and -1 and 4 are no songs.
    const Case cases[] = {
        { 0, 1, true, 2 }, { 3, 0, true, 7 }, { 2, 0, false, -1 }, { 1, 1, false, -1 }, { -1, 0, false, -1 }, { 4, 0, false, -1 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.song) + "/" + std::to_string(c.preset));
        ASSERT_TRUE(Playlists().LoadEntry(-1, false));
        // The last argument marks the entry as current without loading it, as it does in
        // LoadEntry.
        EXPECT_EQ(Playlists().SelectEntry(c.song, c.preset, true), c.result);
        EXPECT_EQ(Playlists().GetCurrentIndex(), c.current);
    }
    EXPECT_TRUE(mManager.requests.empty()) << "marking loads nothing";

    ASSERT_TRUE(Playlists().LoadEntry(-1, false));
    Playlists().SelectFirstPreset();
    EXPECT_EQ(Playlists().mSelectedIndex, 1);
    ASSERT_TRUE(Playlists().LoadEntry(4, true));
    // Selection and current entry are set apart on purpose, 7 against 4, to show that a current
    // preset keeps SelectFirstPreset from moving the selection to row 1.
    Playlists().mSelectedIndex = 7;
    Playlists().SelectFirstPreset();
    EXPECT_EQ(Playlists().mSelectedIndex, 7) << "a current preset entry keeps the selection";
    Playlists().LoadSelectedEntry();
    EXPECT_EQ(Playlists().GetCurrentIndex(), 7);
    // The one request of the whole test comes from LoadSelectedEntry, since everything before it
    // just marks or selects.
    EXPECT_EQ(mManager.requests.size(), 1u);
}

TEST_F(PlaylistControllerTest, DisplayTextsFollowTheConnectedDevice)
{
    // A second controller over the same model and manager, because the device it reports can be
    // set from here. The browser still has its own, so this one does not hear about load results
    // by itself.
    HardwarePlaylists playlists(&Model(), &mManager, mController.get(), true);
    ASSERT_NO_FATAL_FAILURE(MakeLive(playlists));
    struct Case
    {
        const char* what;
        PlaylistHardwareDisplay device;
        std::int32_t selected;
        bool withNumber;
        const char* text;
    };
    // The star marks the current entry, row 1. Without a device it stands between number and name,
    // on the small keyboard before the number, and on the MXE3 it is left out. Without a number
    // the small keyboard keeps it while the plain text drops it. Row 2 is not current and gets
    // none. Headers and an empty selection give an empty text.
    const Case cases[] = {
        { "no device, current", {}, 1, true, "1 *U Mine 0" },
        { "small keyboard, current", { true, false, true }, 1, true, "*1 U Mine 0" },
        { "MXE3, current", { true, true, false }, 1, true, "1 U Mine 0" },
        { "no device, not current", {}, 2, true, "2 U Mine 1" },
        { "small keyboard, without number", { true, false, true }, 1, false, "*U Mine 0" },
        { "without number", {}, 1, false, "U Mine 0" },
        { "a song header", {}, 0, true, "" },
        { "nothing selected", {}, -1, true, "" },
    };
    // Makes row 1 current without a load, so no screen text is sent while the table runs.
    ASSERT_TRUE(playlists.LoadEntry(1, true));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        playlists.device = c.device;
        playlists.mSelectedIndex = c.selected;
        EXPECT_EQ(playlists.GetSelectedPresetDisplayName(c.withNumber), c.text);
    }

    // A device that shows playlist texts gets the loaded entry's number and song.
    // This controller is not the browser's own: the answer of each load is handed to it as the
    // browser hands it to its own.
    const auto loaded = [&](std::int32_t entry) {
        ASSERT_TRUE(playlists.LoadEntry(entry, false));
        playlists.OnPresetLoadResult(mManager.requests.back().mPath, true);
    };
    playlists.device = { true, true, false };
    ASSERT_NO_FATAL_FAILURE(loaded(4));
    ASSERT_EQ(playlists.screen.size(), 1u);
    // Row 4 is shown as number 1 because it is the first preset of song B, whose name goes along
    // as the second text.
    EXPECT_EQ(playlists.screen[0], std::make_pair(std::string("1 U Mine 2"), std::string("B")));
    playlists.device = {};
    ASSERT_NO_FATAL_FAILURE(loaded(7));
    // The count is still that of the load before, so the load of row 7 has sent nothing to the
    // screen.
    EXPECT_EQ(playlists.screen.size(), 1u) << "no device, no screen text";
    EXPECT_EQ(playlists.GetSelectedSongName(), "D");
}

TEST_F(PlaylistControllerTest, AChangedPlaylistRefreshesTheDeviceBrowser)
{
    // The relay to the device runs on the message thread only: this thread is it.
    juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
    EXPECT_NO_THROW(Playlists().NotifyPlaylistContentChanged()) << "nothing to tell without a hardware manager";

    RecordingHardwareManager hardware;
    // The manager keeps a plain pointer to an object on this function's stack, so it is set back
    // to null at the end, before the object is gone.
    mManager.hardware = &hardware;
    Playlists().NotifyPlaylistContentChanged();
    EXPECT_EQ(hardware.calls, std::vector<std::string> { "RefreshBrowser" });

    // What the device's side raises stays there.
    hardware.throws = true;
    EXPECT_NO_THROW(Playlists().NotifyPlaylistContentChanged());
    mManager.hardware = nullptr;
}

/*
 * Exercises the playlist controller without loading real presets: MarkingPlaylists replaces
 * LoadEntry with a version that records the call and marks the entry as current, and RecordingView
 * collects the notifications. The tests change playlists through the controller, then compare its
 * flat entry list, which Shape turns into strings, with the files and database rows. OpenRecord
 * reads a playlist afresh from its file, so a check can tell the model's state from the saved one.
 * Menu updates are posted to the message thread, so the last test runs the message loop before
 * looking at its menu.
 */
#include "tests/support/RunMessages.h"
#include "UserPresetsFixture.h"

#include "jucecorvelllib/src/UserPresets/IPlaylistController.h"

using namespace KeystrandTest;

namespace
{
/** The model with the loading of an entry reduced to marking it. */
class MarkingPlaylists : public IPlaylistController
{
public:
    using IPlaylistController::IPlaylistController;
    // The index must name an existing entry: it is used unchecked, and the cast would turn -1 into
    // a huge number. The current index and uuid are set here because the navigation tests read
    // them afterwards.
    bool LoadEntry(std::int32_t index, bool markOnly) override
    {
        loads.emplace_back(index, markOnly);
        mCurrentIndex = index;
        mCurrentPresetUuid = mEntries[static_cast<std::size_t>(index)].preset.uuid;
        return true;
    }
    // Holds index and markOnly in call order. Stepping to another preset records false, selecting
    // by uuid records true.
    std::vector<std::pair<std::int32_t, bool>> loads;
};

struct RecordingView : IPlaylistController::IView
{
    void OnPlaylistChanged() override { ++changes; }
    void OnEntryLoaded(std::int32_t) override {}
    void OnCurrentIndexChanged(std::int32_t index) override { current.push_back(index); }
    void OnSelectedIndexChanged(std::int32_t index) override { selected.push_back(index); }
    int changes = 0;
    std::vector<std::int32_t> current;
    std::vector<std::int32_t> selected;
};

class PlaylistModelTest : public UserPresetsTest
{
protected:
    void SetUp() override
    {
        // Has to come first, because the model below is built from objects the base fixture
        // supplies.
        UserPresetsTest::SetUp();
        mPlaylists = std::make_unique<MarkingPlaylists>(&Model(), &mManager, mController.get(), true);
        // The model is given the address of the recorder, so the recorder has to live at least as
        // long as the model.
        mPlaylists->AddView(&mRecorder);
    }

    MarkingPlaylists& Playlists() { return *mPlaylists; }
    // Returns the record by value, since the PlaylistFile ends with the statement. Opening an
    // unknown name would register it, so the name should exist.
    JsonData::Playlist OpenRecord(const std::string& name) { return PlaylistFile(name, Product(), mController.get()).GetRecord(); }
    std::vector<PresetData> Presets(std::initializer_list<int> numbers)
    {
        std::vector<PresetData> presets;
        for (const int i : numbers)
            presets.push_back(MakePreset({ "Mine", "U Mine " + std::to_string(i), false }));
        return presets;
    }

    /** "Live": Intro with two presets, then Empty. */
    void MakeLive()
    {
        // CreatePlaylist takes the name by reference and may change it, so it needs a variable and
        // not a literal.
        std::string name = "Live", error;
        ASSERT_TRUE(Playlists().CreatePlaylist(name, error, false, {})) << error;
        ASSERT_TRUE(Playlists().AddSong("Live", "Intro", error, false)) << error;
        // Presets go to the playlist's last song. The call therefore stands between the two
        // AddSong calls; after the second one they would land in Empty.
        Playlists().AddPresets(Presets({ 0, 1 }), "Live", -1);
        ASSERT_TRUE(Playlists().AddSong("Live", "Empty", error, false)) << error;
        // Selecting the playlist fills the entry list that the tests read.
        Playlists().SelectPlaylist("Live");
    }

    // Puts headers in brackets, so one comparison covers order, grouping and names: "[Intro]", "U
    // Mine 0", and so on.
    std::vector<std::string> Shape() const
    {
        std::vector<std::string> shape;
        for (const auto& entry : mPlaylists->mEntries)
            shape.push_back(entry.isSong ? "[" + entry.song.name + "]" : entry.preset.presetName);
        return shape;
    }

    // Declared before the model on purpose: members are destroyed in reverse order, so the model
    // goes first while its view still exists.
    RecordingView mRecorder;
    std::unique_ptr<MarkingPlaylists> mPlaylists;
};
} // namespace

TEST_F(PlaylistModelTest, EntriesFlattenSongsAndTheirPresets)
{
    MakeLive();
    EXPECT_EQ(Shape(), (std::vector<std::string> { "[Intro]", "U Mine 0", "U Mine 1", "[Empty]" }));
    EXPECT_GE(mRecorder.changes, 1);
    const auto& preset = Playlists().mEntries[1].preset;
    EXPECT_EQ(preset.songName, "Intro");
    // The position counts within the song and starts at 0, although this preset is entry 1 of the
    // flat list, behind its header.
    EXPECT_EQ(preset.position, 0);
    EXPECT_TRUE(IsPlaylistUuid(preset.uuid));
    EXPECT_TRUE(fs::is_regular_file(preset.filePath));
    EXPECT_EQ(Playlists().GetSongOfEntry(2).name, "Intro");
    // There are four entries, so index 9 is out of range and yields a song with an empty name
    // instead of an error.
    EXPECT_EQ(Playlists().GetSongOfEntry(9).name, "");
}

TEST_F(PlaylistModelTest, Navigation)
{
    MakeLive();
    std::string error;
    ASSERT_TRUE(Playlists().AddSong("Live", "Last", error, false));
    // "Last" is now the last song, so this preset lands there and leaves Empty as a header with
    // nothing below it.
    Playlists().AddPresets(Presets({ 2 }), "Live", -1);
    Playlists().RefreshCurrent();
    Playlists().GetPlaylistsOfInstrument();
    Playlists().RefreshCurrent();
    // [Intro] U0 U1 [Empty] [Last] U2
    ASSERT_EQ(Shape(), (std::vector<std::string> { "[Intro]", "U Mine 0", "U Mine 1", "[Empty]", "[Last]", "U Mine 2" }));
    struct Case
    {
        const char* label;
        std::int32_t start;
        bool next;
        std::int32_t loaded; // -1: nothing loaded
        std::int32_t currentAfter;
    };
    // Headers sit at 0, 3 and 4. Going on from 2 skips 3 and 4 and loads 5; going back from 5
    // loads 2. At the end nothing is loaded and the index stays at 5. Going back from 1 finds only
    // a header, so nothing is loaded, yet the current index becomes 0.
    const Case cases[] = {
        { "next from none", -1, true, 1, 1 },      { "next over two headers", 2, true, 5, 5 },
        { "next at the end", 5, true, -1, 5 },     { "previous over headers", 5, false, 2, 2 },
        { "previous at the start", 1, false, -1, 0 },
    };
    for (const auto& c : cases)
    {
        Playlists().loads.clear();
        // Sets the start directly, so that each case is independent of where the one before it
        // ended.
        Playlists().mCurrentIndex = c.start;
        if (c.next)
            Playlists().SelectNextPreset();
        else
            Playlists().SelectPreviousPreset();
        if (c.loaded < 0)
            EXPECT_TRUE(Playlists().loads.empty()) << c.label;
        else
            EXPECT_EQ(Playlists().loads, (std::vector<std::pair<std::int32_t, bool>> { { c.loaded, false } })) << c.label;
        EXPECT_EQ(Playlists().mCurrentIndex, c.currentAfter) << c.label;
    }

    mRecorder.selected.clear();
    // With true, a header is passed over for the next preset, so 0 is reported as 1. With false,
    // header 3 is reported as it is. Index 9 does not exist and sends no notification, which
    // leaves 1 and 3.
    Playlists().SetCurrentPresetIndex(0, true);
    Playlists().SetCurrentPresetIndex(3, false);
    Playlists().SetCurrentPresetIndex(9, true);
    EXPECT_EQ(mRecorder.selected, (std::vector<std::int32_t> { 1, 3 }));

    // The uuid belongs to entry 2, which is marked only and not fully loaded. The file path read
    // below depends on the current entry that the LoadEntry override sets here.
    EXPECT_TRUE(Playlists().SelectEntryByUuid(Playlists().mEntries[2].preset.uuid));
    EXPECT_EQ(Playlists().loads.back(), (std::pair<std::int32_t, bool> { 2, true }));
    EXPECT_FALSE(Playlists().SelectEntryByUuid("ffff-ffff-ffff-ffff"));
    EXPECT_EQ(Playlists().GetCurrentEntryFilePath(), Playlists().mEntries[2].preset.filePath);
}

TEST_F(PlaylistModelTest, NewNamesAndTheirChecks)
{
    MakeLive();
    std::string error;
    std::string name = "Live";
    // The third argument decides what a taken name means: false makes it an error, true looks for
    // a free number.
    EXPECT_FALSE(Playlists().CreatePlaylist(name, error, false, {}));
    EXPECT_EQ(error, "This Playlist already exists.");
    // Takes the first numbered name by hand, so the next automatic one has to go on to "Live (2)".
    name = "Live (1)";
    ASSERT_TRUE(Playlists().CreatePlaylist(name, error, false, {}));
    name = "Live";
    ASSERT_TRUE(Playlists().CreatePlaylist(name, error, true, Presets({ 2 })));
    // The name actually used comes back through the reference argument.
    EXPECT_EQ(name, "Live (2)");
    // The playlist was created with a preset but without a song, and a preset needs one, so "Song
    // 1" is made for it.
    EXPECT_EQ(OpenRecord("Live (2)").songs.size(), 1u) << "presets go into a new song";
    EXPECT_EQ(OpenRecord("Live (2)").songs[0].name, "Song 1");

    struct Case
    {
        const char* name;
        const char* error;
    };
    const Case refused[] = { { "", "This Playlist name cannot be empty." },
                             { " Live", "This Playlist name cannot start or end with a space." },
                             { "a/b", "This Playlist name is not allowed." },
                             { "..", "This Playlist name cannot start or end with a dot." } };
    for (const auto& c : refused)
    {
        std::string candidate = c.name;
        error.clear();
        // Automatic numbering is on here, yet the names are still refused: it resolves duplicates
        // and does not repair a bad name.
        EXPECT_FALSE(Playlists().CreatePlaylist(candidate, error, true, {})) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }

    error.clear();
    ASSERT_TRUE(Playlists().AddSong("Live", "Intro", error, true));
    // AddSong does not report the name it chose, so the numbered song is looked up in the database
    // model.
    EXPECT_TRUE(Model().GetSongKeyByPlaylistName("Live", "82", "Intro (1)"));
    EXPECT_FALSE(Playlists().AddSong("Live", "Intro", error, false));
    EXPECT_EQ(error, "This Song already exists.");
    EXPECT_FALSE(Playlists().AddSong("Live", "", error, true));
    EXPECT_EQ(error, "This Song name cannot be empty.");

    Playlists().SelectPlaylist("Live");
    ASSERT_TRUE(Playlists().AddSong("Live", "Song 1", error, false));
    ASSERT_TRUE(Playlists().AddSong("Live", "Song 3", error, false));
    // Songs 1 and 3 exist, so the first free number is 2; counting on from the highest would give
    // 4.
    EXPECT_EQ(Playlists().NewSongName(), "Song 2");
}

TEST_F(PlaylistModelTest, DuplicateAndRenameMessages)
{
    MakeLive();
    std::string error;
    struct Case
    {
        const char* source;
        const char* target;
        const char* error;
    };
    // The three refusals are a target equal to the source, a source that does not exist, and a
    // target that cannot be a name. Each has its own message.
    const Case duplicates[] = { { "Live", "Live", "You must select a different name" },
                                { "Gone", "Other", "This playlist you try to duplicate does not exist" },
                                { "Live", "", "This Playlist name cannot be empty." } };
    for (const auto& c : duplicates)
    {
        error.clear();
        EXPECT_FALSE(Playlists().DuplicatePlaylist(c.source, c.target, error)) << c.target;
        EXPECT_EQ(error, c.error) << c.target;
    }
    ASSERT_TRUE(Playlists().DuplicatePlaylist("Live", "Copy", error)) << error;
    // The duplicate becomes the current playlist, so Shape below describes the copy and not Live.
    EXPECT_EQ(Playlists().mCurrentPlaylist, "Copy");
    EXPECT_EQ(Shape(), (std::vector<std::string> { "[Intro]", "U Mine 0", "U Mine 1", "[Empty]" }));

    const Case renames[] = { { "Gone", "Other", "This playlist does not exist" },
                             { "Live", "Copy", "This playlist already exists" },
                             { "Live", "Trail.", "This Playlist name cannot start or end with a dot." } };
    for (const auto& c : renames)
    {
        // The old text shows that a refused rename replaces the message and does not leave the
        // previous one standing.
        error = "stale";
        EXPECT_FALSE(Playlists().RenamePlaylist(c.source, c.target, error)) << c.target;
        EXPECT_EQ(error, c.error) << c.target;
    }
    ASSERT_TRUE(Playlists().RenamePlaylist("Copy", "Tour", error));
    // The renamed playlist was the current one, so the current name has to follow or it would
    // refer to a playlist that is gone.
    EXPECT_EQ(Playlists().mCurrentPlaylist, "Tour");
    EXPECT_EQ(Shape().size(), 4u);
    // Renaming to the same name succeeds, although a playlist of that name exists; only a name
    // held by another playlist is refused.
    EXPECT_TRUE(Playlists().RenamePlaylist("Tour", "Tour", error));
    EXPECT_TRUE(fs::is_regular_file(PlaylistFolder("Tour") / "Tour.json"));
}

TEST_F(PlaylistModelTest, SongAndPresetRenames)
{
    MakeLive();
    struct Case
    {
        const char* oldName;
        const char* newName;
        bool ok;
        const char* error;
    };
    // The cases share one playlist, and the last one really renames Intro, so it has to stay last.
    // Renaming Intro to itself counts as a success although the name is in use.
    const Case cases[] = { { "Intro", "Intro", true, "" },
                           { "Gone", "Other", false, "This song does not exist" },
                           { "Intro", "Empty", false, "This song already exists" },
                           { "Intro", "a/b", false, "This Song name is not allowed." },
                           { "Intro", "Opening", true, "" } };
    for (const auto& c : cases)
    {
        // A message left from an earlier call must not decide the next one.
        std::string error = "stale";
        EXPECT_EQ(Playlists().RenameSong("Live", c.oldName, c.newName, error), c.ok) << c.newName;
        // On success the message is left untouched, so callers must go by the return value and not
        // by an empty text.
        EXPECT_EQ(error, c.ok ? "stale" : c.error) << c.newName;
    }
    EXPECT_EQ(Shape(), (std::vector<std::string> { "[Opening]", "U Mine 0", "U Mine 1", "[Empty]" }));
    // The song's name is a folder in the path, so the entries must carry the new path after the
    // rename.
    EXPECT_TRUE(fs::is_regular_file(Playlists().mEntries[1].preset.filePath));

    std::string error;
    // Copied as a string, because the entry it is read from may be replaced when a rename
    // refreshes the list.
    const std::string uuid = Playlists().mEntries[1].preset.uuid;
    EXPECT_TRUE(Playlists().RenamePreset("Live", "U Mine 0", uuid, "U Mine 0", error));
    // The old name is right but the uuid is unknown, and the call fails: the uuid decides which
    // preset is meant.
    EXPECT_FALSE(Playlists().RenamePreset("Live", "U Mine 0", "ffff-ffff-ffff-ffff", "X", error));
    EXPECT_EQ(error, "This preset does not exist.");
    EXPECT_FALSE(Playlists().RenamePreset("Live", "U Mine 0", uuid, " X", error));
    EXPECT_EQ(error, "This Preset name cannot start or end with a space.");
    ASSERT_TRUE(Playlists().RenamePreset("Live", "U Mine 0", uuid, "Stage", error));
    // No refresh is called here, so RenamePreset has to bring the entry list up to date itself.
    EXPECT_EQ(Playlists().mEntries[1].preset.presetName, "Stage");
    EXPECT_TRUE(fs::is_regular_file(Playlists().mEntries[1].preset.filePath));
}

TEST_F(PlaylistModelTest, NamesThatCannotBeFoldersNameNoPlaylist)
{
    MakeLive();
    // The full file list shows whether any of the calls below created, moved or deleted something.
    const auto before = FilesBelowRoot();
    for (const std::string bad : { "..", "", "a/b", "../Live" })
    {
        std::string error;
        EXPECT_FALSE(Playlists().AddSong(bad, "Intro", error, true)) << bad;
        // A playlist name that cannot be a folder is treated as a playlist that does not exist, so
        // the caller sees no message about the name itself.
        EXPECT_EQ(error, "This playlist does not exist") << bad;
        error.clear();
        // Source and target are equal, which counts as a success for an existing playlist. The
        // check for existence therefore has to come before that shortcut.
        EXPECT_FALSE(Playlists().RenamePlaylist(bad, bad, error)) << bad;
        EXPECT_EQ(error, "This playlist does not exist") << bad;
        EXPECT_FALSE(Playlists().RenameSong(bad, "Intro", "Other", error)) << bad;
        // With this call and the next, only the absence of an exception is checked here; that they
        // did nothing shows in the file list at the end.
        EXPECT_NO_THROW(Playlists().DeleteSongs(bad, { "Intro" })) << bad;
        EXPECT_NO_THROW(Playlists().AddPresets(Presets({ 0 }), bad, -1)) << bad;
    }
    EXPECT_EQ(FilesBelowRoot(), before);
}

TEST_F(PlaylistModelTest, MovingPlaylists)
{
    std::string error;
    for (const char* name : { "P0", "P1", "P2", "P3", "P4" })
    {
        std::string n = name;
        ASSERT_TRUE(Playlists().CreatePlaylist(n, error, false, {}));
    }
    struct Case
    {
        std::int32_t position, destination; ///< the moved playlist's place in the list
        std::vector<std::string> order;
    };
    // The moved playlist lands behind the one at the destination. Moving 4 to 1 puts P4 after P1,
    // and -1 puts it in front of all. Each case starts from the order the previous one left.
    // Destination 5 does not exist in a list of five, so the last case changes nothing.
    const Case cases[] = { { 4, 1, { "P0", "P1", "P4", "P2", "P3" } },
                           { 1, 4, { "P0", "P4", "P2", "P3", "P1" } },
                           { 3, -1, { "P3", "P0", "P4", "P2", "P1" } },
                           { 0, 5, { "P3", "P0", "P4", "P2", "P1" } } };
    for (const auto& c : cases)
    {
        // Reads the list again first, because the positions refer to the order after the previous
        // move.
        Playlists().GetPlaylistsOfInstrument();
        Playlists().MovePlaylist(c.position, c.destination);
        Playlists().GetPlaylistsOfInstrument();
        std::vector<std::string> order;
        for (const auto& info : Playlists().mPlaylists)
        {
            order.push_back(info.name);
            // The name was just pushed, so size minus 1 is its place in the list; the idx in the
            // file must agree with it.
            EXPECT_EQ(OpenRecord(info.name).idx, static_cast<std::int32_t>(order.size() - 1)) << info.name;
        }
        EXPECT_EQ(order, c.order) << c.position << " to " << c.destination;
    }
}

TEST_F(PlaylistModelTest, DeletingTheCurrentPlaylistClosesTheGap)
{
    std::string error;
    for (const char* name : { "A", "B", "C" })
    {
        std::string n = name;
        // One preset in each of the three playlists gives three preset rows, so deleting B must
        // leave two.
        ASSERT_TRUE(Playlists().CreatePlaylist(n, error, false, Presets({ 0 })));
    }
    Playlists().SelectPlaylist("B");
    EXPECT_FALSE(Playlists().DeletePlaylist("Nope"));
    ASSERT_TRUE(Playlists().DeletePlaylist("B"));
    // B was the current playlist, so the selection and its entries are cleared and do not pass to
    // a neighbour.
    EXPECT_EQ(Playlists().mCurrentPlaylist, "");
    EXPECT_TRUE(Playlists().mEntries.empty());
    EXPECT_FALSE(fs::exists(PlaylistFolder("B")));
    ASSERT_EQ(Playlists().mPlaylists.size(), 2u);
    EXPECT_EQ(Playlists().mPlaylists[1].name, "C");
    // C moves from 2 to 1 to close the gap. The model, the file and the database each hold this
    // number, so all three are checked.
    EXPECT_EQ(Playlists().mPlaylists[1].idx, 1);
    EXPECT_EQ(OpenRecord("C").idx, 1);
    EXPECT_EQ(Count("SELECT idx FROM Playlists_V2 WHERE name = 'C'"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Playlist_Presets"), 2);
}

TEST_F(PlaylistModelTest, DeletedEntriesLeaveTheClipboard)
{
    MakeLive();
    // Entry 0 is the Intro header, so three selected entries give two copied ones.
    Playlists().CopyEntries({ 0, 1, 2 });
    ASSERT_EQ(Playlists().mCopiedEntries.size(), 2u) << "headers are not copied";
    // Taken before the deletion, which removes the entry that holds the path.
    const std::string removedPath = Playlists().mEntries[1].preset.filePath;
    Playlists().DeleteEntries({ 1 });
    Playlists().RefreshCurrent();
    // A copied entry refers to a file that the deletion removes, so it has to leave the clipboard
    // as well.
    ASSERT_EQ(Playlists().mCopiedEntries.size(), 1u);
    EXPECT_EQ(Playlists().mCopiedEntries[0].preset.presetName, "U Mine 1");
    EXPECT_FALSE(fs::exists(fs::path(removedPath).parent_path())) << "the copy's uuid folder goes";
    EXPECT_EQ(Shape(), (std::vector<std::string> { "[Intro]", "U Mine 1", "[Empty]" }));
    EXPECT_TRUE(fs::is_regular_file(PresetPath("Mine", "U Mine 0", false)));
}

TEST_F(PlaylistModelTest, MovingPresetsAndSongs)
{
    MakeLive();
    // U Mine 0 after the Empty header: it moves into that song.
    auto entries = Playlists().mEntries;
    // As with playlists, the block lands behind the destination. Entry 3 is the Empty header, so
    // the preset becomes the first one in that song.
    Playlists().MovePresets("Live", entries, { Playlists().mEntries[1].preset }, 3);
    Playlists().RefreshCurrent();
    EXPECT_EQ(Shape(), (std::vector<std::string> { "[Intro]", "U Mine 1", "[Empty]", "U Mine 0" }));
    // The copy's file moves into the folder of its new song and is not just listed under it.
    EXPECT_NE(Playlists().mEntries[3].preset.filePath.find("/Playlists/Live/Empty/"), std::string::npos);

    // A block put above the first header is kept, in the first song.
    entries = Playlists().mEntries;
    // At -1 no header stands above the block, so without special handling it would belong to no
    // song.
    Playlists().MovePresets("Live", entries, { Playlists().mEntries[3].preset }, -1);
    Playlists().RefreshCurrent();
    EXPECT_EQ(Shape(), (std::vector<std::string> { "[Intro]", "U Mine 0", "U Mine 1", "[Empty]" }));

    auto songs = Playlists().mSongs;
    // Moves Empty in front of Intro, and Intro's presets travel along with their header.
    Playlists().MoveSongs("Live", songs, { Playlists().mSongs[1] }, -1);
    Playlists().RefreshCurrent();
    EXPECT_EQ(Shape(), (std::vector<std::string> { "[Empty]", "[Intro]", "U Mine 0", "U Mine 1" }));
    // Intro is still the first element in the file's song array, but its idx is 1, so the order is
    // carried by idx and not by the place in the array.
    EXPECT_EQ(OpenRecord("Live").songs[0].idx, 1) << "Intro's idx in the file";
    // Empty selections with destinations past the end: both calls only have to return normally.
    Playlists().MoveSongs("Live", songs, {}, 7);
    Playlists().MovePresets("Live", entries, {}, 9);
}

TEST_F(PlaylistModelTest, CurrentPlaylistInfo)
{
    EXPECT_EQ(Playlists().GetCurrentPlaylistInfo(), "");
    std::string error, name = "One";
    // The preset brings a song with it, which gives the singular "1 Song". The playlist without
    // presets has none and reads "0 Songs".
    ASSERT_TRUE(Playlists().CreatePlaylist(name, error, false, Presets({ 0 })));
    name = "None";
    ASSERT_TRUE(Playlists().CreatePlaylist(name, error, false, {}));
    const std::pair<const char*, const char*> cases[] = { { "One", "1 Song - Last updated on " },
                                                          { "None", "0 Songs - Last updated on " } };
    for (const auto& [playlist, start] : cases)
    {
        Playlists().SelectPlaylist(playlist);
        const std::string info = Playlists().GetCurrentPlaylistInfo();
        EXPECT_EQ(info.rfind(start, 0), 0u) << info;
        // The time differs from run to run, so only its length is checked: 10 characters for the
        // date, 3 for " - " and 5 for the time make 18.
        EXPECT_EQ(info.size(), std::string(start).size() + 18) << info << ": dd/mm/yyyy - hh:mm";
    }
}

namespace
{
// Notes each call as text, so the tests can check the order as well as the kind of calls.
struct RecordingMenu : IPlaylistsMenu
{
    void Refresh(bool rebuild) override { calls.push_back(rebuild ? "refresh rebuild" : "refresh"); }
    void SetHighlightedIndex(std::int32_t index) override { calls.push_back("highlight " + std::to_string(index)); }
    void ShowPlaylistsView() override { calls.push_back("show"); }
    std::vector<std::string> calls;
};

void RunMessageLoop()
{
    // Several short rounds give work that is posted while one round runs a chance to run in a
    // later one.
    for (int i = 0; i < 5; ++i)
        KeystrandTest::RunMessagesFor(5);
}
} // namespace

TEST_F(PlaylistModelTest, TheMenuFollowsOnTheMessageThread)
{
    RecordingMenu menu;
    Playlists().SetPlaylistsMenu(&menu);
    MakeLive();
    // The menu calls are posted and not made directly, so none may have arrived before the loop
    // runs.
    EXPECT_TRUE(menu.calls.empty()) << "nothing before the message loop runs";
    RunMessageLoop();
    EXPECT_NE(std::find(menu.calls.begin(), menu.calls.end(), "show"), menu.calls.end());
    // The last call must be a plain refresh without rebuild, whatever came before it.
    EXPECT_EQ(menu.calls.back(), "refresh");
    EXPECT_TRUE(Playlists().mIsShown);

    // The shown playlist selected again is left as it is.
    const int changes = mRecorder.changes;
    Playlists().SelectPlaylist("Live");
    // Selecting the playlist already shown must not notify the views again.
    EXPECT_EQ(mRecorder.changes, changes);

    // A model destroyed before its posted work runs is not reached.
    auto other = std::make_unique<MarkingPlaylists>(&Model(), &mManager, mController.get(), true);
    other->SetPlaylistsMenu(&menu);
    // Leaves work posted by a model that is destroyed on the next line, so the pending work must
    // notice that its model is gone.
    other->SelectPlaylist("Live");
    other.reset();
    // Cleared after the model has ended, so that any call found below can only come from the
    // message loop.
    menu.calls.clear();
    RunMessageLoop();
    EXPECT_TRUE(menu.calls.empty());
}

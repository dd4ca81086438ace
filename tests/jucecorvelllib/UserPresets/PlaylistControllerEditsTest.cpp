// The playlist controller's edits of playlist files: presets added to songs, removed with their
// copies, the paste of copied entries, stale rows, and the names an edit refuses.

#include "PlaylistControllerFixture.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"

using namespace KeystrandTest;

namespace
{
using FileSongs = std::vector<std::pair<std::string, std::vector<std::string>>>;

// Adds two snapshots of the disk to the playlist fixture. A test takes them before an edit and
// again after it, and comparing the two sets shows what the edit created or deleted, inside the
// playlist and elsewhere.
class PlaylistControllerEditsTest : public PlaylistControllerTest
{
protected:
    /** The uuid folders below the playlist's folder. */
    std::set<std::string> UuidFolders(const std::string& playlist) const
    {
        // Paths are kept relative to the playlist and with forward slashes, so a test can look a
        // copy up as song name, slash, uuid on any platform, for example "A/" + removed.uuid.
        std::set<std::string> folders;
        // The iterator throws when the playlist's folder does not exist. A caller that cannot be
        // sure of the folder asks fs::exists first, as PasteInsertionPoints does for "Bare".
        for (const auto& entry : fs::recursive_directory_iterator(PlaylistFolder(playlist)))
            if (entry.is_directory() && IsPlaylistUuid(entry.path().filename().string()))
                folders.insert(fs::relative(entry.path(), PlaylistFolder(playlist)).generic_string());
        return folders;
    }

    // The names of the files below the root, less those in the playlist's own folder and the
    // database. Names are compared, not contents, so a file rewritten in place does not show up
    // here.
    std::set<std::string> FilesOutside(const std::string& playlist) const
    {
        std::set<std::string> files = FilesBelowRoot();
        // rfind(prefix, 0) == 0 means "starts with". The slash after the playlist name keeps a
        // playlist whose name merely begins the same from being left out too, and the db.db3
        // prefix also covers the side files SQLite puts beside a database.
        std::erase_if(files, [&](const std::string& file)
                      { return file.rfind(Product() + "/Playlists/" + playlist + "/", 0) == 0 || file.rfind("db.db3", 0) == 0; });
        return files;
    }
};
} // namespace

TEST_F(PlaylistControllerEditsTest, PresetsAddedToAPlaylistAndToNamedSongs)
{
    PlaylistController& playlists = Playlists();
    ASSERT_NO_FATAL_FAILURE(MakePlaylist(playlists, "Empty", {}));
    playlists.AddPresetsToPlaylist({ Source("U Mine 0"), Source("F Grand 1") }, "Empty");
    EXPECT_EQ(FileShape("Empty"), (FileSongs { { "Song 1", { "U Mine 0", "F Grand 1" } } }))
        << "a playlist without songs gets one default song for all";

    // Song A starts empty and B holds one preset, so the expected shape tells apart an add that
    // names A and one that falls back to the last song.
    ASSERT_NO_FATAL_FAILURE(MakePlaylist(playlists, "Two", { { "A", {} }, { "B", { "U Mine 1" } } }));
    // An unknown song name does not lose the preset: it goes to the last song, so "U Mine 2" ends
    // up in B behind "U Mine 1".
    playlists.AddPresetToSong(Source("U Mine 2"), "Two", "No such song");
    // The number beside each path is its position in the song: 0 puts "F Grand 0" first in the
    // empty song, and -1 appends "F Grand 2" after it.
    playlists.AddPresetsToSong({ { Source("F Grand 0"), 0 }, { Source("F Grand 2"), -1 } }, "Two", "A");
    playlists.AddPresetsToPlaylist({ Source("U Mine 0") }, "Two");
    EXPECT_EQ(FileShape("Two"), (FileSongs { { "A", { "F Grand 0", "F Grand 2" } },
                                             { "B", { "U Mine 1", "U Mine 2", "U Mine 0" } } }));
    // One uuid folder per preset held: two in A and three in B.
    EXPECT_EQ(UuidFolders("Two").size(), 5u);

    // The current playlist's entries follow the edit.
    playlists.SelectPlaylist("Two");
    // Shape() reads the entries in memory, not the file, so the check below fails if the edit
    // writes the file without rebuilding mEntries. "U Mine 0" is already in B, which does not stop
    // A from getting it too.
    playlists.AddPresetToSong(Source("U Mine 0"), "Two", "A");
    EXPECT_EQ(Shape(playlists), (std::vector<std::string> { "[A]", "F Grand 0", "F Grand 2", "U Mine 0", "[B]", "U Mine 1",
                                                            "U Mine 2", "U Mine 0" }));
}

TEST_F(PlaylistControllerEditsTest, RemovedPresetsTakeTheirCopiesWithThemAndNothingElse)
{
    ASSERT_NO_FATAL_FAILURE(MakeLive(Playlists()));
    // Four folders at this point, one for each preset of "Live": two in A, one in B and one in D.
    const std::set<std::string> before = UuidFolders("Live");
    const auto outside = FilesOutside("Live");
    // The records are taken by value because the removal rebuilds the entries they come from.
    // Entry 2 is "U Mine 1" in A, entry 4 is "U Mine 2" in B and entry 7 is "F Grand 0" in D.
    PresetInfoRecord removed = Playlists().GetEntry(2).preset;
    PresetInfoRecord placeholder = Playlists().GetEntry(4).preset;
    placeholder.placeholder = true;
    // A record holding a real uuid beside a path outside the playlist: the path is not trusted.
    PresetInfoRecord hostile = Playlists().GetEntry(7).preset;
    hostile.filePath = PresetPath("Mine", "U Mine 0", false).string();

    Playlists().RemovePresetsFromPlaylist("Live", { removed, placeholder, hostile });
    // All three entries leave the file, the placeholder included, and songs that lose their last
    // preset stay as empty songs.
    EXPECT_EQ(FileShape("Live"), (FileSongs { { "A", { "U Mine 0" } }, { "B", {} }, { "C", {} }, { "D", {} } }));
    const std::set<std::string> after = UuidFolders("Live");
    // Of the four folders, those of entries 2 and 7 go. What stays is the copy of "U Mine 0" in A
    // and the copy behind the placeholder in B.
    EXPECT_EQ(after.size(), before.size() - 2) << "only the removed copies' folders go";
    EXPECT_EQ(after.count("A/" + removed.uuid), 0u);
    EXPECT_EQ(after.count("D/" + hostile.uuid), 0u) << "the entry's own copy goes, not the path it was given";
    EXPECT_EQ(after.count("B/" + placeholder.uuid), 1u) << "a placeholder deletes nothing";
    EXPECT_EQ(FilesOutside("Live"), outside);
    // The file list cannot show a lost database row, so the key of the user preset named by the
    // altered path is looked up as well.
    EXPECT_NE(KeyOf(PresetPath("Mine", "U Mine 0", false)), "");
}

TEST_F(PlaylistControllerEditsTest, HostileNamesInAPlaylistFileDeleteNothingOutsideItsFolder)
{
    ASSERT_NO_FATAL_FAILURE(MakeLive(Playlists()));
    const std::string product = Product();
    // The leading slash belongs to the stored form of the path. It is cut off with substr(1)
    // before joining with mRoot, because joining a std::filesystem path with an absolute one would
    // discard the root.
    const std::string userPreset = "/" + InstrumentFolderName() + "/User/Mine/U Mine 1";
    const std::string uuid = "0000-1111-2222-3333";
    // Songs named to climb out, and a preset whose stored path names a user preset.
    WriteText(PlaylistFolder("Evil") / "Evil.json",
              R"({"version":2,"name":"Evil","instrument":")" + product + R"(","idx":1,"songs":[)"
                  + R"({"name":"..","idx":0,"presets":[]},{"name":"","idx":1,"presets":[]},)"
                  + R"({"name":"Intro","idx":2,"presets":[{"name":"U Mine 1","uuid":")" + uuid + R"(","path":")"
                  + userPreset + R"(","idx":0}]}]})");
    // Taken after the file is written, so the comparison covers just what the two edits below do.
    const auto outside = FilesOutside("Evil");
    PresetInfoRecord record;
    // The record pairs the uuid found in the playlist file with the path of the user's own preset,
    // so a removal that followed the path would delete that preset.
    record.uuid = uuid;
    record.filePath = (mRoot / userPreset.substr(1)).string();
    {
        LogCapture log({ "playlists error" });
        Playlists().RemovePresetsFromPlaylist("Evil", { record });
        // Joined to the playlist's folder, ".." is the folder of all playlists, an empty name is
        // the playlist itself, and "../../User" lies two levels up and is not a song of the file.
        // "Intro" is a real song, and its preset's stored path points at the user preset.
        Playlists().DeleteSongs("Evil", { "..", "", "Intro", "../../User" });
    }
    EXPECT_EQ(FilesOutside("Evil"), outside);
    EXPECT_NE(KeyOf(mRoot / userPreset.substr(1)), "") << "the user preset keeps its row";
    // "Live" sits beside "Evil", so it would be lost if the song named ".." were deleted as a
    // folder.
    EXPECT_TRUE(fs::exists(PlaylistFolder("Live") / "Live.json"));
}

TEST_F(PlaylistControllerEditsTest, PastedEntriesAreFreshCopies)
{
    ASSERT_NO_FATAL_FAILURE(MakeLive(Playlists()));
    PlaylistController& playlists = Playlists();
    // Kept as a string so that it can be compared after the pastes have rebuilt the entries.
    const std::string copiedUuid = playlists.GetEntry(1).preset.uuid;
    playlists.CopyEntries({ 1 });

    // Twice into the same song, right after the copied entry: two copies, two uuid folders.
    LogCapture log({ "playlists error" });
    // The index is a row of the playlist, here the copied entry itself, and an empty name stands
    // for the current playlist.
    ASSERT_TRUE(playlists.PasteCopiedElements(1, "")) << log.AllLines();
    ASSERT_TRUE(playlists.PasteCopiedElements(1, "")) << log.AllLines();
    // Both pastes land between the copied entry and "U Mine 1", which moves from second to fourth
    // place in A.
    EXPECT_EQ(FileShape("Live"), (FileSongs { { "A", { "U Mine 0", "U Mine 0", "U Mine 0", "U Mine 1" } },
                                              { "B", { "U Mine 2" } }, { "C", {} }, { "D", { "F Grand 0" } } }));
    // A set drops duplicates, so a uuid shared by two of the four presets in A would show as a
    // size below 4.
    std::set<std::string> uuids;
    const JsonData::Playlist live = Read("Live");
    for (const auto& preset : live.songs[0].presets)
    {
        uuids.insert(preset.uuid);
        EXPECT_TRUE(fs::is_regular_file(PlaylistFolder("Live") / "A" / preset.uuid / preset.name)) << preset.uuid;
        EXPECT_NE(KeyOf(PlaylistFolder("Live") / "A" / preset.uuid / preset.name), "") << "indexed";
    }
    EXPECT_EQ(uuids.size(), 4u);
    // The original entry keeps its uuid. Had a paste reused it, the set would also have come out
    // too small.
    EXPECT_EQ(uuids.count(copiedUuid), 1u);
    EXPECT_EQ(playlists.mCopiedEntries.size(), 1u) << "the clipboard stays for another paste";
    EXPECT_EQ(playlists.mCopiedEntries[0].preset.uuid, copiedUuid);
}

TEST_F(PlaylistControllerEditsTest, PasteInsertionPoints)
{
    PlaylistController& playlists = Playlists();
    ASSERT_NO_FATAL_FAILURE(MakeLive(playlists));
    ASSERT_NO_FATAL_FAILURE(MakePlaylist(playlists, "Gig", { { "X", { "F Grand 1" } }, { "Y", {} } }));
    ASSERT_NO_FATAL_FAILURE(MakePlaylist(playlists, "Bare", {}));
    // CopyEntries takes row numbers of the current playlist, so "Live" has to be open for 4 to
    // mean "U Mine 2".
    playlists.SelectPlaylist("Live");
    playlists.CopyEntries({ 4 }); // U Mine 2 of song B
    struct Case
    {
        // A row of "Gig", counted with its song headers: 0 is [X], 1 is "F Grand 1" and 2 is [Y].
        // The negative values are special positions.
        std::int32_t index;
        bool result;
        FileSongs songs;
    };
    // -2 appends to the last song, which is the empty Y. -1 and the header row 0 both put the
    // preset at the top of X, row 1 puts it after "F Grand 1", and row 3 is past the end and is
    // refused.
    const Case cases[] = {
        { -2, true, { { "X", { "F Grand 1" } }, { "Y", { "U Mine 2" } } } },
        { -1, true, { { "X", { "U Mine 2", "F Grand 1" } }, { "Y", {} } } },
        { 0, true, { { "X", { "U Mine 2", "F Grand 1" } }, { "Y", {} } } },
        { 1, true, { { "X", { "F Grand 1", "U Mine 2" } }, { "Y", {} } } },
        { 3, false, { { "X", { "F Grand 1" } }, { "Y", {} } } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.index);
        const auto outside = FilesOutside("Gig");
        // "Gig" is named while "Live" is open, so the index has to be resolved against the
        // target's rows. In "Live", row 3 would be a valid header.
        EXPECT_EQ(playlists.PasteCopiedElements(c.index, "Gig"), c.result);
        EXPECT_EQ(FileShape("Gig"), c.songs);
        EXPECT_EQ(FilesOutside("Gig"), outside) << "nothing is written outside the target";
        // The copy of "F Grand 1" accounts for one folder and an accepted paste adds one more.
        EXPECT_EQ(UuidFolders("Gig").size(), c.result ? 2u : 1u) << "a refused paste leaves no copy";
        // Back to the start for the next case.
        std::vector<PresetInfoRecord> pasted;
        const JsonData::Playlist gig = Read("Gig");
        // The uuid of a pasted copy is new in each round, so it is read back from the file. After
        // the refused paste nothing matches and the removal below gets an empty list.
        for (const auto& song : gig.songs)
            for (const auto& preset : song.presets)
                if (preset.name == "U Mine 2")
                {
                    PresetInfoRecord record;
                    // The uuid alone is enough for the removal to find the entry; no path or name
                    // is filled in.
                    record.uuid = preset.uuid;
                    pasted.push_back(record);
                }
        playlists.RemovePresetsFromPlaylist("Gig", pasted);
        ASSERT_EQ(FileShape("Gig"), (FileSongs { { "X", { "F Grand 1" } }, { "Y", {} } }));
    }
    // -2 needs a last song to append to. Unlike AddPresetsToPlaylist, a paste does not make a
    // default song for an empty playlist.
    EXPECT_FALSE(playlists.PasteCopiedElements(-2, "Bare")) << "no song to paste into";
    EXPECT_TRUE(!fs::exists(PlaylistFolder("Bare")) || UuidFolders("Bare").empty());
    EXPECT_EQ(playlists.GetCurrentPlaylistName(), "Live") << "a paste elsewhere leaves the current playlist open";

    playlists.mCopiedEntries.clear();
    EXPECT_FALSE(playlists.PasteCopiedElements(-2, "Gig")) << "an empty clipboard";
    // The clipboard is filled again before the playlist is closed, so that the last refusal comes
    // from the missing playlist and not from an empty clipboard.
    playlists.CopyEntries({ 4 });
    playlists.SelectPlaylist("");
    EXPECT_FALSE(playlists.PasteCopiedElements(-2, "")) << "no current playlist";
}

TEST_F(PlaylistControllerEditsTest, CutThenPasteAfterTheSourceWasDeleted)
{
    ASSERT_NO_FATAL_FAILURE(MakeLive(Playlists()));
    PlaylistController& playlists = Playlists();
    // Cut two entries: copied, then deleted with their copies.
    playlists.CopyEntries({ 1, 4 });
    // A copy held by the test, so the entries survive whatever the deletion does to mCopiedEntries
    // and can be put back afterwards.
    const std::vector<PlaylistEntry> clipboard = playlists.mCopiedEntries;
    playlists.DeleteEntries({ 1, 4 });
    playlists.mCopiedEntries = clipboard; // a cut keeps what it took
    playlists.RefreshContent();
    // The reference state is taken after the deletion: A keeps "U Mine 1", B and C are empty and D
    // keeps "F Grand 0". The failed paste must leave exactly this.
    const FileSongs before = FileShape("Live");
    const std::set<std::string> folders = UuidFolders("Live");
    const int rows = Count("SELECT COUNT(*) FROM Preset_Id");

    LogCapture log({ "playlists error" });
    EXPECT_FALSE(playlists.PasteCopiedElements(-2, ""));
    // Both clipboard entries have lost their files, yet a single failure is logged for the whole
    // paste.
    EXPECT_EQ(log.Count("[PlaylistController::PasteCopiedElements] Failed to copy file : "), 1u) << log.AllLines();
    EXPECT_EQ(FileShape("Live"), before);
    EXPECT_EQ(UuidFolders("Live"), folders) << "no copy and no empty uuid folder is left";
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Preset_Id"), rows);
}

TEST_F(PlaylistControllerEditsTest, NamesAnEditRefuses)
{
    ASSERT_NO_FATAL_FAILURE(MakeLive(Playlists()));
    PlaylistController& playlists = Playlists();
    ASSERT_NO_FATAL_FAILURE(MakePlaylist(playlists, "Gig", {}));
    struct Case
    {
        const char* what;
        // Returns whether the edit was made and puts the reason for a refusal into the string.
        // Both are checked for each case, as the user would see nothing if the text stayed empty.
        std::function<bool(std::string&)> edit;
    };
    // The lambdas run later in the loop, so GetEntry(1) is read when its case is reached. It still
    // means "U Mine 0" because the refusals before it change nothing.
    const Case cases[] = {
        { "an empty song name", [&](std::string& e) { return playlists.AddSong("Live", "", e, false); } },
        { "renaming a song to nothing", [&](std::string& e) { return playlists.RenameSong("Live", "A", "", e); } },
        { "a song name that climbs", [&](std::string& e) { return playlists.AddSong("Live", "..", e, false); } },
        { "a duplicate song", [&](std::string& e) { return playlists.AddSong("Live", "B", e, false); } },
        { "renaming onto another song", [&](std::string& e) { return playlists.RenameSong("Live", "A", "B", e); } },
        { "renaming onto another playlist", [&](std::string& e) { return playlists.RenamePlaylist("Live", "Gig", e); } },
        { "a preset name with a separator",
          [&](std::string& e) { return playlists.RenamePreset("Live", "U Mine 0", playlists.GetEntry(1).preset.uuid, "a/b", e); } },
    };
    const FileSongs before = FileShape("Live");
    const auto files = FilesBelowRoot();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(c.edit(error));
        EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(FileShape("Live"), before);
    auto after = FilesBelowRoot();
    auto expected = files;
    // The database's files are taken out of both lists, so a side file that comes or goes does not
    // count as a change. What remains would show a folder's file created or moved by a refused
    // edit.
    std::erase_if(after, [](const std::string& file) { return file.rfind("db.db3", 0) == 0; });
    std::erase_if(expected, [](const std::string& file) { return file.rfind("db.db3", 0) == 0; });
    EXPECT_EQ(after, expected);

    // A duplicate name asked to be made unique is numbered instead.
    std::string error;
    ASSERT_TRUE(playlists.AddSong("Live", "B", error, true)) << error;
    // The new song is appended after A to D, hence index 4.
    EXPECT_EQ(FileShape("Live")[4].first, "B (1)");
}

TEST_F(PlaylistControllerEditsTest, RowsOfAPlaylistWhoseFolderWentAreRemoved)
{
    ASSERT_NO_FATAL_FAILURE(MakeLive(Playlists()));
    ASSERT_NO_FATAL_FAILURE(MakePlaylist(Playlists(), "Gone", { { "S", { "U Mine 0" } } }));
    ASSERT_EQ(Count("SELECT COUNT(*) FROM Playlists_V2"), 2);
    // The folder is removed behind the controller's back, so the database still lists "Gone" until
    // the stale rows are cleaned up.
    KeystrandTest::RemoveTestPath(PlaylistFolder("Gone"));
    Playlists().RemoveStalePlaylistRows();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Playlists_V2"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Playlists_V2 WHERE name = ?", { "Live" }), 1);
    // No song of "Live" is called "S", so a count by name is enough to show that the songs went
    // together with their playlist.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Playlist_Songs WHERE name = ?", { "S" }), 0);

    // The next population does the same.
    ASSERT_NO_FATAL_FAILURE(MakePlaylist(Playlists(), "Later", {}));
    KeystrandTest::RemoveTestPath(PlaylistFolder("Later"));
    // A new controller populates the database again. Playlists() looks the playlist controller up
    // at each call; a reference kept from before the reset would dangle.
    mController.reset();
    StartController();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Playlists_V2 WHERE name = ?", { "Later" }), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Playlists_V2 WHERE name = ?", { "Live" }), 1);
    EXPECT_EQ(Playlists().GetPlaylists().size(), 1u);
}

TEST_F(PlaylistControllerEditsTest, CopiesInAPlaylistAreHiddenFromTheBrowsersResults)
{
    PlaylistController& playlists = Playlists();
    ASSERT_NO_FATAL_FAILURE(MakePlaylist(playlists, "Gig", { { "A", {} } }));
    PresetData dropped;
    // AddPresets takes presets that have already been read, so one is loaded from its file here to
    // stand for that third way in.
    ASSERT_TRUE(PresetData::ReadPresetFile(Source("U Mine 1"), dropped, kPresetReadCheckFileSystem));
    // Each way presets go into a playlist: by path, by path into a song, and as read presets.
    playlists.AddPresetsToPlaylist({ Source("U Mine 0"), Source("F Grand 1") }, "Gig");
    playlists.AddPresetsToSong({ { Source("F Grand 0"), 0 } }, "Gig", "A");
    playlists.AddPresets({ dropped }, "Gig", -1);
    // Two presets by path, one by path into song A and one as read data make four copies.
    ASSERT_EQ(UuidFolders("Gig").size(), 4u);

    // Counts the database rows whose path lies in the playlist's folder and whose hidden flag has
    // the given value. The count comes back as text, which is why it is compared with "4" and "0".
    const auto count = [&](int hidden) {
        std::string text;
        mController->GetModel()->GetDatabase().Execute(
            "SELECT COUNT(*) FROM Preset_Id WHERE file_path LIKE ? AND hide_in_browser = ?",
            { "%/Playlists/Gig/%", hidden }, Database::ReadSingleText, &text);
        return text;
    };
    EXPECT_EQ(count(1), "4") << "every copy has a hidden row";
    EXPECT_EQ(count(0), "0") << "no copy is listed beside its source";
}

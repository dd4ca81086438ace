/*
 * Exports playlists to archives and imports them again, then checks the result on disk, in the
 * database, in the log and in the menu. Most tests start with MakeLive, which saves a known
 * playlist, and then either clear the way for its name or leave it taken. The controller and the
 * data root are shared through the fixture and can be swapped in the middle of a test, so helpers
 * look them up at each call. Archives are kept in a folder outside the data root, which lets them
 * outlive such a swap.
 */
#include "ArchiveFixture.h"
#include "UserPresetsFixture.h"

#include "jucecorvelllib/src/UserPresets/ArchiveExtraction.h"
#include "jucecorvelllib/src/UserPresets/PlaylistArchive.h"
#include "jucecorvelllib/src/UserPresets/PlaylistController.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"

#include <juce_events/juce_events.h>

using namespace KeystrandTest;

namespace
{
// Fixture for the import and export tests. Playlist files and targets hold a raw pointer to the
// current controller, so one made before MoveToFreshRoot must not be used after it.
class ArchiveImportTest : public UserPresetsTest
{
protected:
    PlaylistFile Open(const std::string& name) { return PlaylistFile(name, Product(), mController.get()); }
    // Built anew for each call, because MoveToFreshRoot replaces the controller and a stored
    // target would keep a pointer to the old one.
    PlaylistArchiveTarget Target()
    {
        PlaylistArchiveTarget target;
        target.owner = mController.get();
        target.instrumentName = Product();
        return target;
    }

    /** "Live" with Intro (two presets) and Outro (one). */
    JsonData::Playlist MakeLive()
    {
        PlaylistFile live = Open("Live");
        auto* intro = live.AddSong("Intro", -1);
        // Emptied so that Intro holds exactly the two presets added below, whatever the new song
        // starts with. Later tests count on two.
        intro->presets.clear();
        live.AddPresetToSong(PresetPath("Mine", "U Mine 0", false).string(), *intro, -1);
        live.AddPresetToSong(PresetPath("Grand", "F Grand 1", true).string(), *intro, -1);
        // Intro is filled before this call and its pointer is not used afterwards, so it does not
        // matter whether adding a song moves the earlier ones.
        auto* outro = live.AddSong("Outro", -1);
        live.AddPresetToSong(PresetPath("Mine", "U Mine 2", false).string(), *outro, -1);
        // Saved before the record is returned, so the tests compare later imports with what was
        // also written to disk.
        EXPECT_TRUE(live.Save(true));
        return live.GetRecord();
    }

    /** A data root of its own, with the same generated presets and a new database. */
    void MoveToFreshRoot()
    {
        // The old controller is destroyed before the root changes, so the old and the new one
        // never exist side by side.
        mController.reset();
        mRoot = MakeTempFolder("fresh-root");
        // The presets must be on disk before the controller starts, so that it finds them from the
        // beginning.
        WritePresets(DefaultPresets());
        StartController();
    }

    /** Nothing but the instrument folders and the database files below the root. */
    void ExpectNoScratchLeft()
    {
        // Looks only at direct children of the root and only at how their names begin: "tmp12"
        // gives position 0 and fails, while "my tmp" gives npos and passes.
        for (const auto& entry : fs::directory_iterator(mRoot))
            EXPECT_NE(entry.path().filename().string().rfind("tmp", 0), 0u) << entry.path();
    }

    // Maps each regular file's path, relative to the folder, to its text. Two equal maps therefore
    // mean the same files with the same contents. Empty folders do not show up.
    std::map<std::string, std::string> FilesOf(const fs::path& folder)
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file())
                files[fs::relative(entry.path(), folder).generic_string()] = ReadText(entry.path());
        return files;
    }

    /** The rows of playlist `name` as the database holds them: songs, and entries per song name. */
    std::map<std::string, int> RowsOf(const std::string& name)
    {
        std::map<std::string, int> rows;
        const DatabaseValues byName { name };
        // The parentheses keep this total apart from the entries keyed by song name. For
        // MakeLive's playlist the whole map is (songs) 2, Intro 2, Outro 1; a playlist without
        // rows gives zeros.
        rows["(songs)"] = Count("SELECT COUNT(*) FROM Playlist_Songs s JOIN Playlists_V2 p ON p.key_id = s.playlist_key "
                                "WHERE p.name = ?",
                                byName);
        for (const char* song : { "Intro", "Outro" })
            rows[song] = Count("SELECT COUNT(*) FROM Playlist_Presets e JOIN Playlists_V2 p ON p.key_id = e.playlist_key "
                               "JOIN Playlist_Songs s ON s.key_id = e.song_key WHERE p.name = ? AND s.name = ?",
                               { name, song });
        return rows;
    }

    /** The names the playlists menu lists: the browser's own playlist controller. */
    std::vector<std::string> MenuNames()
    {
        // The cast reaches the concrete controller class, whose GetPlaylists supplies the names.
        // Their order is kept, so a comparison with the result checks the order too.
        auto* playlists = dynamic_cast<PlaylistController*>(mController->GetPlaylistController());
        EXPECT_NE(playlists, nullptr);
        std::vector<std::string> names;
        for (const auto& info : playlists->GetPlaylists())
            names.push_back(info.name);
        return names;
    }

    // A folder apart from mRoot, so archives written here neither change the listing of the root
    // nor vanish from view when the root is replaced.
    fs::path mArchives = MakeTempFolder("archives");
};
} // namespace

// The full round trip: export, switch to a root that has never seen the playlist, import, and
// compare files, record and rows with what was noted before.
TEST_F(ArchiveImportTest, ExportedPlaylistImportsUnchangedIntoAFreshDataRoot)
{
    const JsonData::Playlist written = MakeLive();
    // Read before the switch, since afterwards PlaylistFolder leads into the new root.
    const auto files = FilesOf(PlaylistFolder("Live"));
    const fs::path archive = mArchives / "Live.zvlst";
    ASSERT_TRUE(PlaylistArchive::Export(Target(), "Live", archive, "Live"));

    MoveToFreshRoot();
    // Makes sure the name is free; otherwise the import would take a numbered name and the
    // comparisons below would be meaningless.
    ASSERT_FALSE(fs::exists(PlaylistFolder("Live")));
    std::string imported;
    ASSERT_TRUE(PlaylistArchive::Import(Target(), archive, imported));
    EXPECT_EQ(imported, "Live");
    EXPECT_EQ(FilesOf(PlaylistFolder("Live")), files) << "same files, same uuids";
    EXPECT_EQ(Open("Live").GetRecord(), written);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Playlists_V2 WHERE name = 'Live'"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Playlist_Songs"), 2);
    // Record paths begin with "/", and joining an absolute path to mRoot would drop mRoot.
    // substr(1) removes the slash so that the result stays below the root.
    for (const auto& song : written.songs)
        for (const auto& preset : song.presets)
            EXPECT_NE(KeyOf(mRoot / preset.path.substr(1)), "") << "the rescan indexed " << preset.path;
    ExpectNoScratchLeft();
}

// Imports into the root that still holds the exported playlist, so the name "Live" is taken and
// "Live (1)" is the first free one.
TEST_F(ArchiveImportTest, SecondImportGetsANumberedNameAndFreshUuids)
{
    const JsonData::Playlist first = MakeLive();
    const fs::path archive = mArchives / "Live.zvlst";
    ASSERT_TRUE(PlaylistArchive::Export(Target(), "Live", archive, "Live"));
    std::string imported;
    ASSERT_TRUE(PlaylistArchive::Import(Target(), archive, imported));
    EXPECT_EQ(imported, "Live (1)");
    // The JSON file has to follow the folder's new name, and no copy under the old name may stay
    // beside it.
    EXPECT_TRUE(fs::is_regular_file(PlaylistFolder("Live (1)") / "Live (1).json"));
    EXPECT_FALSE(fs::exists(PlaylistFolder("Live (1)") / "Live.json"));

    const JsonData::Playlist copy = Open("Live (1)").GetRecord();
    EXPECT_EQ(copy.name, "Live (1)");
    // The sizes are asserted, here and for each song, because the loops use one index for both
    // records.
    ASSERT_EQ(copy.songs.size(), first.songs.size());
    for (std::size_t s = 0; s < copy.songs.size(); ++s)
    {
        ASSERT_EQ(copy.songs[s].presets.size(), first.songs[s].presets.size());
        for (std::size_t p = 0; p < copy.songs[s].presets.size(); ++p)
        {
            const auto& preset = copy.songs[s].presets[p];
            // The uuid is also a folder name in the preset's path, so a fresh one has to appear in
            // the record, in the path and on disk alike. The three checks below tie these
            // together.
            EXPECT_NE(preset.uuid, first.songs[s].presets[p].uuid);
            EXPECT_EQ(preset.name, first.songs[s].presets[p].name);
            EXPECT_EQ(preset.path, "/" + Product() + "/Playlists/Live (1)/" + copy.songs[s].name + "/" + preset.uuid
                                       + "/" + preset.name);
            EXPECT_TRUE(fs::is_regular_file(mRoot / preset.path.substr(1)));
        }
    }
    EXPECT_EQ(Open("Live").GetRecord(), first) << "the original is untouched";
    ExpectNoScratchLeft();
}

// Runs damaged, hostile or mismatched archives through the import. Each must fail with its own
// message, logged once, and leave the root's file listing as it was.
TEST_F(ArchiveImportTest, RefusedArchivesLeaveThePlaylistsFolderAsItWas)
{
    MakeLive();
    const std::string wrongInstrument = R"({"version":2,"name":"Gig","instrument":"Other","idx":0,"songs":[]})";
    const std::string numberInstrument = R"({"version":2,"name":"Gig","instrument":7,"idx":0,"songs":[]})";
    const std::string noInstrument = R"({"version":2,"name":"Gig","idx":0,"songs":[]})";
    struct Case
    {
        const char* label;
        std::string bytes;
        // A part of the expected log line, not the whole of it, so paths and other details after
        // it may vary.
        const char* message;
    };
    // The climbing name goes up three levels from Gig, which ends two levels above the folder it
    // is unpacked in. The truncated archive keeps 40 bytes: the 30-byte local header and 10 of the
    // 12 bytes of "Gig/Gig.json", with no directory at all. The "0x031e" values are the default,
    // repeated only because the mode after them is given by position.
    const std::vector<Case> cases {
        { "wrong instrument", MakeRawZip({ { "Gig/Gig.json", wrongInstrument } }),
          "[PlaylistController::Import] Wrong instrument : \"Other\" | " },
        { "instrument not a string", MakeRawZip({ { "Gig/Gig.json", numberInstrument } }), "Wrong instrument : 7" },
        { "no instrument", MakeRawZip({ { "Gig/Gig.json", noInstrument } }), "Invalid Json file" },
        { "broken json", MakeRawZip({ { "Gig/Gig.json", "{\"instrument\"" } }), "Failed to load" },
        { "no json", MakeRawZip({ { "Gig/Intro/", "", 0x031e, 0040755 } }), "doesn't contain any JSON file" },
        { "zip slip", MakeRawZip({ { "Gig/Gig.json", "{}" }, { "Gig/../../../Keystrand/evil", "x" } }), "Couldn't unzip : " },
        { "absolute name", MakeRawZip({ { "/Gig/Gig.json", "{}" } }), "Couldn't unzip : " },
        { "symlink entry", MakeRawZip({ { "Gig/Gig.json", "{}" }, { "Gig/Intro", "/etc", 0x031e, 0120777 } }),
          "Couldn't unzip : " },
        { "huge count", MakeRawZip([] {
              std::vector<RawZipEntry> entries;
              // The "<=" is deliberate: it makes one entry more than the limit, the smallest count
              // that has to be refused.
              for (std::size_t i = 0; i <= UserPresets::kMaxArchiveEntries; ++i)
                  entries.push_back({ "Gig/" + std::to_string(i), "" });
              return entries;
          }()),
          "Couldn't unzip : " },
        { "truncated", MakeRawZip({ { "Gig/Gig.json", wrongInstrument } }).substr(0, 40), "Couldn't unzip : " },
        { "another root without its json", MakeRawZip({ { "Other/Gig.json", "{}" }, { "Other/x/", "", 0x031e, 0040755 } }),
          "doesn't contain any JSON file : " },
        { "first entry no folder", MakeRawZip({ { "Other.json", "{}" } }), "Couldn't unzip to : " },
    };
    // Taken after MakeLive, so the listing includes a real playlist that a failed import could
    // disturb.
    const auto before = FilesBelowRoot();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        // The same file is overwritten for each case. Its name matches the root folder Gig, so a
        // differing file name plays no part in these refusals.
        const fs::path archive = mArchives / "Gig.zvlst";
        WriteBytes(archive, c.bytes);
        // A new capture for each case, so the count of one cannot include messages from an earlier
        // case.
        LogCapture log({ "playlists error" });
        std::string imported;
        EXPECT_FALSE(PlaylistArchive::Import(Target(), archive, imported));
        EXPECT_EQ(imported, "");
        EXPECT_EQ(log.Count(c.message), 1u) << log.AllLines();
        EXPECT_FALSE(fs::exists(PlaylistFolder("Gig")));
        EXPECT_EQ(FilesBelowRoot(), before);
        ExpectNoScratchLeft();
    }
}

// The archive's file name differs from its root folder. The playlist must take the root's name,
// and the difference is reported as a warning rather than an error.
TEST_F(ArchiveImportTest, RenamedArchiveImportsUnderTheNameOfItsRootEntry)
{
    const JsonData::Playlist written = MakeLive();
    const fs::path folder = PlaylistFolder("Live");
    const fs::path archive = mArchives / "From a friend.zvlst";
    std::string error;
    // Written with the folder archiver directly instead of Export, so this test chooses the root
    // name "Live" and the file name separately.
    ASSERT_TRUE(UserPresets::WriteFolderArchive(folder, archive, "Live", error, true)) << error;
    // Frees the name; with the folder still there the import would have to pick a numbered one.
    KeystrandTest::RemoveTestPath(folder);
    LogCapture log({ "playlists warning" });
    std::string imported;
    ASSERT_TRUE(PlaylistArchive::Import(Target(), archive, imported));
    EXPECT_EQ(imported, "Live");
    EXPECT_EQ(log.Count("Playlist filename has been changed from Live to From a friend"), 1u) << log.AllLines();
    EXPECT_EQ(Open("Live").GetRecord().songs, written.songs);
}

TEST_F(ArchiveImportTest, ExportToAnUnwritableFolderFails)
{
    MakeLive();
    LogCapture log({ "playlists error" });
    // The folder "missing" is never created, so the export has nowhere to write and must report
    // that instead of making the folder itself.
    EXPECT_FALSE(PlaylistArchive::Export(Target(), "Live", mArchives / "missing" / "Live.zvlst", "Live"));
    EXPECT_EQ(log.Count("[PlaylistFile::Export] Couldn't zip : "), 1u);
}

// Exports over an existing file, over an earlier export and over a symbolic link, then tries a
// folder, which must be refused.
TEST_F(ArchiveImportTest, ExportReplacesTheFileTheUserChose)
{
    MakeLive();
    const fs::path chosen = mArchives / "Live.zvlst";
    WriteText(chosen, "an older export");
    // The link's target lives in another temporary folder, so it cannot appear in the listing of
    // mArchives checked below.
    const fs::path elsewhere = MakeTempFolder("elsewhere") / "kept.zvlst";
    WriteText(elsewhere, "not mine to change");
    fs::create_symlink(elsewhere, mArchives / "Link.zvlst");
    // "Live.zvlst" comes twice on purpose: the first round replaces plain text, the second a real
    // archive.
    for (const char* name : { "Live.zvlst", "Live.zvlst", "Link.zvlst" })
    {
        SCOPED_TRACE(name);
        ASSERT_TRUE(PlaylistArchive::Export(Target(), "Live", mArchives / name, "Live"));
        std::vector<std::string> entries;
        std::string error;
        // Listing the entries shows that a readable archive is in place, not a remainder of the
        // older file.
        ASSERT_TRUE(UserPresets::ListArchive(mArchives / name, entries, error)) << error;
        EXPECT_NE(std::find(entries.begin(), entries.end(), "Live/Live.json"), entries.end());
    }
    EXPECT_FALSE(fs::is_symlink(mArchives / "Link.zvlst")) << "the link is replaced, not written through";
    EXPECT_EQ(ReadText(elsewhere), "not mine to change");
    // Collected before Folder.zvlst is created, so exactly the two export files are expected.
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(mArchives))
        left.insert(entry.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string> { "Link.zvlst", "Live.zvlst" })) << "no temporary file stays beside them";

    // A folder in the chosen place is not a file to replace.
    const fs::path folder = mArchives / "Folder.zvlst";
    // The folder gets a file inside, which shows after the refusal that its contents were left
    // alone.
    WriteText(folder / "inside", "kept");
    LogCapture log({ "playlists error" });
    EXPECT_FALSE(PlaylistArchive::Export(Target(), "Live", folder, "Live"));
    EXPECT_EQ(log.Count("[PlaylistFile::Export] Couldn't zip : "), 1u);
    EXPECT_EQ(ReadText(folder / "inside"), "kept");
}

// StartImport is checked as a caller sees it: the result and the name are ready when it returns,
// and the rows can be read from this thread.
TEST_F(ArchiveImportTest, ImportOnAWorkerThreadReachesTheSameResult)
{
    const JsonData::Playlist written = MakeLive();
    const fs::path archive = mArchives / "Live.zvlst";
    ASSERT_TRUE(PlaylistArchive::Export(Target(), "Live", archive, "Live"));
    KeystrandTest::RemoveTestPath(PlaylistFolder("Live"));
    // JUCE treats one thread as its message thread. The test takes that role, as the caller of
    // StartImport would in the running program.
    juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
    std::string imported;
    ASSERT_TRUE(PlaylistArchive::StartImport(Target(), archive, imported));
    EXPECT_EQ(imported, "Live");
    EXPECT_EQ(Open("Live").GetRecord(), written);
    for (const auto& song : written.songs)
        for (const auto& preset : song.presets)
            EXPECT_NE(KeyOf(mRoot / preset.path.substr(1)), "") << "rows written from the worker are seen here";
    // Text without any zip structure checks that a failure also comes back through StartImport's
    // return value.
    WriteBytes(mArchives / "Bad.zvlst", "not an archive");
    EXPECT_FALSE(PlaylistArchive::StartImport(Target(), mArchives / "Bad.zvlst", imported));
    ExpectNoScratchLeft();
}

TEST_F(ArchiveImportTest, AnImportedPlaylistIsInTheDatabaseAndTheMenuAtOnce)
{
    // Through the browser's own controller, as the toolbar imports; nothing opens the playlist
    // file before its rows and the menu are read.
    juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
    MakeLive();
    const fs::path exported = mArchives / "Live.zvlst";
    ASSERT_TRUE(PlaylistArchive::Export(Target(), "Live", exported, "Live"));
    // The same bytes under another file name, so only the name can cause a difference between the
    // first and third cases.
    const fs::path renamed = mArchives / "Live backup.zvlst";
    fs::copy_file(exported, renamed);
    const std::map<std::string, int> rows { { "(songs)", 2 }, { "Intro", 2 }, { "Outro", 1 } };
    // The cases depend on their order: the second keeps the root in which the first has just
    // imported "Live", and so finds that name taken.
    struct Case
    {
        const char* label;
        bool freshRoot;
        fs::path archive;
        std::string name;
        std::vector<std::string> menu;
    };
    const Case cases[] = {
        { "a free name", true, exported, "Live", { "Live" } },
        { "a name taken", false, exported, "Live (1)", { "Live", "Live (1)" } },
        { "a renamed file", true, renamed, "Live", { "Live" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        // This has to come before the controller is looked up, since the switch destroys the one
        // that any earlier pointer belonged to.
        if (c.freshRoot)
            MoveToFreshRoot();
        auto* playlists = dynamic_cast<PlaylistController*>(mController->GetPlaylistController());
        ASSERT_NE(playlists, nullptr);
        ASSERT_TRUE(playlists->StartImport(c.archive));
        EXPECT_EQ(MenuNames(), c.menu);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM Playlists_V2 WHERE name = ?", { c.name }), 1);
        EXPECT_EQ(RowsOf(c.name), rows);
        // A set drops repeated positions: two playlists that both had idx 0 would leave one
        // element where the menu has two names.
        std::set<std::int32_t> positions;
        for (const auto& info : playlists->GetPlaylists())
            positions.insert(info.idx);
        EXPECT_EQ(positions.size(), c.menu.size()) << "each playlist at a place of its own";
        ExpectNoScratchLeft();
    }
}

// Covers a renamed export that has no entry for its root folder, so the root name has to be found
// from the paths of the entries below it.
TEST_F(ArchiveImportTest, TheProductsOwnExportImportsUnderItsRootOnceRenamed)
{
    const JsonData::Playlist written = MakeLive();
    const fs::path archive = mArchives / "Live backup.zvlst";
    ASSERT_TRUE(PlaylistArchive::Export(Target(), "Live", archive, "Live"));
    std::vector<std::string> entries;
    std::string error;
    ASSERT_TRUE(UserPresets::ListArchive(archive, entries, error)) << error;
    // Guards the premise of this test. If the export began to write "Live/", the import below
    // would no longer exercise an archive without a root entry.
    ASSERT_EQ(std::count(entries.begin(), entries.end(), "Live/"), 0) << "the export writes no entry of its root";

    MoveToFreshRoot();
    // Both channels are captured: the changed name has to give one warning, while the unzip error
    // must not appear at all.
    LogCapture log({ "playlists warning", "playlists error" });
    std::string imported;
    ASSERT_TRUE(PlaylistArchive::Import(Target(), archive, imported)) << log.AllLines();
    EXPECT_EQ(imported, "Live");
    EXPECT_EQ(log.Count("Playlist filename has been changed from Live to Live backup"), 1u) << log.AllLines();
    EXPECT_EQ(log.Count("Couldn't unzip to"), 0u);
    EXPECT_EQ(Open("Live").GetRecord(), written) << "same songs, same uuids";
    ExpectNoScratchLeft();
}

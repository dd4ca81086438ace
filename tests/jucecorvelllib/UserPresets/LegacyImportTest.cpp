/*
 * Checks how playlists in the older plugin.concert.xml form are read, renamed on a clash, copied
 * and indexed, first through PlaylistLegacyImporter's static functions on temporary folders, then
 * through a whole population or a single import. The population tests write a projects folder with
 * WriteProjects, run Populate, and compare the database (EntryRows) and the playlist files (Shape)
 * with fixed expectations. What carries over from one population to the next is in the data root:
 * ProjectsImported.txt lists the folders already imported and the ProjectsBackup archives hold
 * copies of them. A second Populate that changes nothing is therefore as much a result as the
 * first.
 */
#include "tests/support/RunMessages.h"
#include "ArchiveFixture.h"
#include "UserPresetsFixture.h"

#include "basictools/resources/Paths.h"
#include "basictools/resources/Resources.h"
#include "jucecorvelllib/src/UserPresets/ArchiveExtraction.h"
#include "jucecorvelllib/src/UserPresets/LegacyPlaylistFiles.h"
#include "jucecorvelllib/src/UserPresets/PlaylistArchive.h"
#include "jucecorvelllib/src/UserPresets/PlaylistController.h"
#include "jucecorvelllib/src/UserPresets/PlaylistLegacyImporter.h"
#include "tests/support/FolderSnapshot.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"

using namespace KeystrandTest;
using LegacyRecord = Corvell::JuceCorvellLib::UserPresets::LegacyPlaylist;
using Corvell::JuceCorvellLib::UserPresets::PlaylistLegacyImporter;

namespace
{
// The name Set A occurs twice, one preset has a name of its own, and "Missing" has no file in
// WriteLegacyProject. kExpectedRows, kExpectedShape and the file list in WriteLegacyProject all
// follow from this text, so a change here has to be carried into them.
constexpr const char* kConcertXml = R"(<?xml version="1.0"?>
<rootnode>
  <playlist name="Set A" notes="opening">
    <preset path="Piano 1"/>
    <preset path="Keys/EP" name="Electric"/>
    <preset path="Missing"/>
  </playlist>
  <playlist name="Set B">
    <preset path="Piano 1"/>
  </playlist>
  <playlist name="Set A">
    <preset path="Keys/EP"/>
  </playlist>
</rootnode>
)";

// Each test gets a bundle folder of its own through mResources, but the data root comes from the
// Resources singleton and is shared. Helpers that return a value report problems with EXPECT,
// because a gtest ASSERT returns without a value and compiles only in void functions.
class LegacyImportTest : public UserPresetsTest
{
protected:
    void SetUp() override
    {
        // A backup left by an earlier test would push the next one to the following number, and a
        // test that opens ProjectsBackup.zip would then read the wrong archive. Two backup names
        // are enough, as no test here expects a third.
        UserPresetsTest::SetUp();
        // The data root outlives a test when the program runs them in one process.
        for (const char* name : { "ProjectsBackup.zip", "ProjectsBackup (1).zip", "ProjectsImported.txt" })
            KeystrandTest::RemoveTestPath(DataRoot() / name);
    }

    static fs::path DataRoot() { return Corvell::Resources::GetInstance()->GetDataRoot(); }
    static fs::path TemporaryFolder()
    {
        // When the lookup fails the test is marked failed and the caller goes on with whatever
        // path the string holds.
        std::string folder;
        EXPECT_TRUE(Corvell::GetKnownFolderPath(Corvell::KnownFolder::Temporary, folder));
        return folder;
    }
    /** The names directly inside a folder; none when it does not exist. */
    static std::set<std::string> Names(const fs::path& folder)
    {
        std::set<std::string> names;
        std::error_code ec;
        // With an error_code, opening a folder that is not there yields the end iterator instead
        // of throwing, so the loop runs zero times and the result is an empty set.
        for (const auto& entry : fs::directory_iterator(folder, ec))
            names.insert(entry.path().filename().string());
        return names;
    }
    /** The entry names of an archive, failing the test when it cannot be read. */
    static std::vector<std::string> ArchiveNames(const fs::path& archive)
    {
        std::vector<std::string> names;
        std::string error;
        EXPECT_TRUE(UserPresets::ListArchive(archive, names, error)) << archive << ": " << error;
        return names;
    }

    /** An unpacked project of the older format: folder/Playlist/plugin.concert.xml and the
        preset files its playlists name. */
    void WriteLegacyProject(const fs::path& folder, const std::string& xml = kConcertXml)
    {
        // Files are written for everything the default text names except "Missing", so each import
        // in these tests also meets a preset it cannot find and has to go on without it.
        const fs::path playlist = folder / "Playlist";
        WriteText(playlist / "plugin.concert.xml", xml);
        // The first part is the playlist's name, used as a folder, and the second is the preset's
        // path below it. "Keys/EP" contains a folder itself, which is why the parent of the full
        // path is created and not just the song's folder. Both Set A playlists share one folder.
        for (const auto& [song, file] : std::vector<std::pair<std::string, std::string>> {
                 { "Set A", "Piano 1" }, { "Set A", "Keys/EP" }, { "Set B", "Piano 1" } })
        {
            const fs::path path = playlist / song / file;
            fs::create_directories(path.parent_path());
            PresetData preset = MakePreset({ "Legacy", file, false });
            // The assertion leaves only this helper. A caller that must not go on with a
            // half-written project wraps the call in ASSERT_NO_FATAL_FAILURE.
            ASSERT_TRUE(PresetData::WritePresetFile(path.string(), preset));
        }
    }

    /** resources/projects with its marker and one archive per project name. */
    fs::path WriteProjects(const std::vector<std::pair<std::string, std::string>>& projects)
    {
        return WriteProjects(mResources, projects);
    }
    fs::path WriteProjects(const fs::path& resources, const std::vector<std::pair<std::string, std::string>>& projects)
    {
        // In each pair the first string names the archive and the second the folder packed inside
        // it. { "Gig", "Old.qxconcert" } gives projects/Gig.zvlst with a folder Old.qxconcert in
        // it, and the tests expect the playlist to be called Gig, after the archive.
        const fs::path folder = resources / "projects";
        // The marker decides whether the folder is looked at: without project_info.xml a
        // population leaves the archives beside it alone.
        WriteText(folder / "project_info.xml", "<projects/>");
        for (const auto& [name, inner] : projects)
        {
            const fs::path source = MakeTempFolder("legacy-source");
            WriteLegacyProject(source / inner);
            std::string error;
            EXPECT_TRUE(UserPresets::WriteFolderArchive(source, folder / (name + ".zvlst"), "", error)) << error;
        }
        return folder;
    }

    void Populate() { Populate(mResources); }
    void Populate(const fs::path& resources)
    {
        // The settings hold only a pointer to this object, so it has to live until
        // PopulateDatabase returns. The resources folder passed here is the one whose projects are
        // migrated.
        LegacyPlaylistFiles files(mController.get(), nullptr, resources);
        PopulationSettings settings;
        settings.files = &files;
        const std::atomic<bool> stop { false };
        Model().PopulateDatabase(stop, settings);
    }

    // The record is returned by value because the PlaylistFile is a temporary that ends with this
    // statement. Tests check EntryRows before calling this where they want to show that the
    // entries were there without the file being opened.
    JsonData::Playlist Read(const std::string& name) { return PlaylistFile(name, Product(), mController.get()).GetRecord(); }

    /** Entries per song of playlist `name` as the database holds them, read without its file. */
    std::map<std::string, int> EntryRows(const std::string& name)
    {
        std::map<std::string, int> rows;
        // The LEFT JOIN keeps a song without entries, and COUNT over preset_key skips its NULL, so
        // such a song reports 0 and not 1. Grouping by name adds up songs of the same name: two
        // songs called Set A with 2 and 1 entries would also give 3, so it takes Shape to show
        // that they became one song.
        Db().Execute("SELECT s.name, COUNT(e.preset_key) FROM Playlist_Songs s JOIN Playlists_V2 p ON p.key_id = "
                     "s.playlist_key LEFT JOIN Playlist_Presets e ON e.song_key = s.key_id WHERE p.name = ? GROUP BY s.name",
                     { name },
                     [](void* data, int columns, char** values, char**) -> int
                     {
                         // The lambda captures nothing, so it can serve as a plain function
                         // pointer, and the map reaches it through the data argument. The null
                         // checks come first because neither std::string nor std::stoi accepts a
                         // null pointer.
                         if (columns == 2 && values[0] != nullptr && values[1] != nullptr)
                             (*static_cast<std::map<std::string, int>*>(data))[values[0]] = std::stoi(values[1]);
                         return 0;
                     },
                     &rows);
        return rows;
    }
    // Set A has 2 entries from its first playlist and 1 from its second; "Missing" is left out of
    // the count.
    const std::map<std::string, int> kExpectedRows { { "Set A", 3 }, { "Set B", 1 } };

    /** The song names and, per song, the preset names, checking every copy on the way. */
    std::vector<std::pair<std::string, std::vector<std::string>>> Shape(const JsonData::Playlist& playlist)
    {
        // Comparing the result checks names and order, while the loop checks each preset's
        // location. For the playlist Gig, the preset Electric of song Set A must lie under
        // Playlists/Gig/Set A, in a folder named by its uuid, so copies with equal names never
        // share a path.
        std::vector<std::pair<std::string, std::vector<std::string>>> shape;
        for (const auto& song : playlist.songs)
        {
            shape.push_back({ song.name, {} });
            for (const auto& preset : song.presets)
            {
                shape.back().second.push_back(preset.name);
                EXPECT_TRUE(IsPlaylistUuid(preset.uuid));
                EXPECT_EQ(preset.path, "/" + Product() + "/Playlists/" + playlist.name + "/" + song.name + "/"
                                           + preset.uuid + "/" + preset.name);
                // The leading slash is cut off before joining, because appending an absolute path
                // with the / operator would discard mRoot and test a path at the file system's
                // root.
                EXPECT_TRUE(fs::is_regular_file(mRoot / preset.path.substr(1))) << preset.path;
            }
        }
        return shape;
    }

    // Names follow the order of the legacy file, with the second Set A appended to the first.
    // Keys/EP appears twice: as "Electric" where the element has a name, and as "EP", the last
    // part of its path, where it has none.
    const std::vector<std::pair<std::string, std::vector<std::string>>> kExpectedShape {
        { "Set A", { "Piano 1", "Electric", "EP" } }, { "Set B", { "Piano 1" } }
    };
    /** The resources folder of an installed bundle, which the import may only read. */
    static fs::path MakeBundleResources(const char* hint)
    {
        const fs::path resources = MakeTempFolder(hint) / "keystrand_vst3.vst3" / "Contents" / "Resources";
        fs::create_directories(resources);
        return resources;
    }
    // Goes from Resources up past Contents to keystrand_vst3.vst3, so that a snapshot covers the
    // whole bundle and would also catch a file written beside the resources.
    static fs::path BundleOf(const fs::path& resources) { return resources.parent_path().parent_path(); }

    // gtest constructs a new fixture object for each test, so this initializer runs once per test
    // and before SetUp.
    fs::path mResources = MakeBundleResources("legacy-bundle");
};
} // namespace

// Runs without the fixture, since parsing needs neither a controller nor a database. The cases
// separate two outcomes: a file that is refused as a whole, and a file that is accepted with some
// of its entries left out.
TEST(LegacyPlaylistReading, ReadsPlaylistsAndChecksTheirNamesAndPaths)
{
    struct Case
    {
        const char* label;
        std::string xml;
        bool ok;
        // Compared only when ok is true. An empty list together with ok means that the file was
        // read and every preset in it was dropped.
        std::vector<std::string> expected; ///< "playlist:preset name=path" per preset
    };
    // A playlist without a name or a preset without a path refuses the whole file, even when a
    // valid playlist comes before it. A name or path that is present but not allowed costs only
    // that entry: of the four paths in the climbing case just "ok" is left. Names are held to the
    // same standard, so "a/b" with its separator and " y" with its leading space are dropped.
    const std::vector<Case> cases {
        { "names from paths", R"(<rootnode><playlist name="A"><preset path="Factory/Piano 1"/><preset path="Solo"/></playlist></rootnode>)",
          true, { "A:Piano 1=Factory/Piano 1", "A:Solo=Solo" } },
        { "rootnode not first", R"(<other/><rootnode><playlist name="A"><preset path="x" name="Y"/></playlist></rootnode>)",
          true, { "A:Y=x" } },
        { "backslashes read as separators", R"(<rootnode><playlist name="A"><preset path="Bank\P"/></playlist></rootnode>)",
          true, { "A:P=Bank/P" } },
        { "rootnode case differs", R"(<RootNode><playlist name="A"/></RootNode>)", false, {} },
        { "only other elements", R"(<rootnode><list name="A"/></rootnode>)", false, {} },
        { "playlist without name", R"(<rootnode><playlist name="A"/><playlist/></rootnode>)", false, {} },
        { "preset without path", R"(<rootnode><playlist name="A"><preset name="x"/></playlist></rootnode>)", false, {} },
        { "syntax error", R"(<rootnode><playlist name="A">)", false, {} },
        { "empty file", "", false, {} },
        { "climbing and absolute paths dropped",
          R"(<rootnode><playlist name="A"><preset path="../../secret"/><preset path="/etc/passwd"/><preset path="C:/x"/><preset path="ok"/></playlist></rootnode>)",
          true, { "A:ok=ok" } },
        { "unsafe names dropped",
          R"(<rootnode><playlist name=".."><preset path="x"/></playlist><playlist name="B"><preset path="x" name="a/b"/><preset path="y" name=" y"/></playlist></rootnode>)",
          true, {} },
    };
    const fs::path folder = MakeTempFolder("legacy-xml");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        const fs::path file = folder / "plugin.concert.xml";
        WriteBytes(file, c.xml);
        // A new vector for each case, so that presets of an earlier case can't be counted again.
        std::vector<LegacyRecord> playlists;
        EXPECT_EQ(PlaylistLegacyImporter::ParseFromFile(file.string(), playlists), c.ok);
        if (!c.ok)
            continue;
        std::vector<std::string> read;
        std::set<std::string> uuids;
        for (const auto& playlist : playlists)
            for (const auto& preset : playlist.presets)
            {
                read.push_back(playlist.name + ":" + preset.name + "=" + preset.path);
                EXPECT_TRUE(IsPlaylistUuid(preset.uuid));
                uuids.insert(preset.uuid);
            }
        EXPECT_EQ(read, c.expected);
        // The set drops duplicates, so equal sizes mean that no uuid was given twice within the
        // file. With no presets both are 0.
        EXPECT_EQ(uuids.size(), read.size()) << "every preset gets its own uuid";
    }
    std::vector<LegacyRecord> none;
    EXPECT_FALSE(PlaylistLegacyImporter::ParseFromFile((folder / "missing.xml").string(), none));
}

// The name is changed in place, and a name counts as taken when its folder exists under the
// product's Playlists folder. Live and Live (1) are both there, so Live becomes Live (2), while
// Gig stays as it is.
TEST(LegacyPlaylistNames, ClashingNamesGetTheNextFreeNumber)
{
    const fs::path root = MakeTempFolder("legacy-names");
    fs::create_directories(root / "Keystrand" / "Playlists" / "Live");
    fs::create_directories(root / "Keystrand" / "Playlists" / "Live (1)");
    std::string name = "Live";
    PlaylistLegacyImporter::MakeUniquePlaylistName(name, root, "Keystrand");
    EXPECT_EQ(name, "Live (2)");
    std::string free = "Gig";
    PlaylistLegacyImporter::MakeUniquePlaylistName(free, root, "Keystrand");
    EXPECT_EQ(free, "Gig");
    // A path that does not exist counts as cleared, so a caller can clear a target without testing
    // for it first.
    EXPECT_TRUE(PlaylistLegacyImporter::ClearPath(root / "missing", root));
}

TEST(LegacyPlaylistFolders, AFolderIsClearedOnlyStrictlyInsideItsRoot)
{
    const fs::path root = MakeTempFolder("legacy-clear");
    const fs::path outside = MakeTempFolder("legacy-outside");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the link to its folder is used.
    std::ofstream(outside / "kept") << "kept";
    fs::create_directories(root / "Playlists" / "Gig");
    fs::create_directory_symlink(outside, root / "Playlists" / "link");
    LogCapture log({ "playlists error", "filesystem error" });
    // Four ways of not being strictly inside the root: the root itself, a path that steps through
    // the link and back with "..", a folder elsewhere, and a file that looks to be inside by its
    // text but lies outside once the link is followed. Comparing path strings alone would let the
    // last one through.
    for (const fs::path& refused : { root / "Playlists", root / "Playlists" / "link" / "..", outside,
                                     root / "Playlists" / "link" / "kept" })
        EXPECT_FALSE(PlaylistLegacyImporter::ClearPath(refused, root / "Playlists")) << refused;
    EXPECT_TRUE(fs::exists(outside / "kept"));
    EXPECT_TRUE(fs::is_directory(root / "Playlists" / "Gig"));
    // One line is logged per refusal, so a path that was turned down silently would show up here
    // too.
    EXPECT_EQ(log.Count("Refused to remove"), 4u) << log.AllLines();
    EXPECT_TRUE(PlaylistLegacyImporter::ClearPath(root / "Playlists" / "Gig", root / "Playlists"));
    EXPECT_FALSE(fs::exists(root / "Playlists" / "Gig"));
}

// The budget limits the bytes that an import plans to copy, counted per listing and not per
// distinct file, since each entry gets a copy of its own.
TEST_F(LegacyImportTest, AFileListedOverAndOverIsCopiedOnlyWithinTheBudget)
{
    const fs::path project = MakeTempFolder("legacy-repeats");
    ASSERT_NO_FATAL_FAILURE(WriteLegacyProject(project));
    const fs::path legacyFolder = project / "Playlist";
    const std::uintmax_t size = fs::file_size(legacyFolder / "Set A" / "Piano 1");
    // Plans one playlist that lists the same file ten times under ten uuids and returns how many
    // copies were accepted. The file is looked up as legacyFolder, then the playlist's name, then
    // the preset's path.
    const auto plan = [&](std::uintmax_t budget) {
        LegacyRecord playlist { 0, "Set A", "", {} };
        for (std::int32_t i = 0; i < 10; ++i)
            playlist.presets.push_back({ i, "Piano 1", "Piano 1", MakePlaylistUuid() });
        std::vector<LegacyRecord> playlists { playlist };
        UserPresets::LegacyProjectImport import { "Gig", {} };
        PlaylistLegacyImporter::UpdatePathPresetToMove(legacyFolder, playlists, import, MakeTempFolder("legacy-root"),
                                                       "Keystrand", budget);
        return import.moves.size();
    };
    LogCapture log { "init warning" };
    // Four copies use up the budget exactly and are accepted, so reaching the limit is allowed and
    // passing it is not. The other 10 - 4 = 6 are refused with a warning each, and the plan goes
    // on instead of failing.
    EXPECT_EQ(plan(4 * size), 4u);
    EXPECT_EQ(log.Count("refused: the copies would pass"), 6u);
    EXPECT_EQ(plan(UserPresets::kMaxArchiveBytes), 10u);
}

TEST_F(LegacyImportTest, ProjectsMigrateWithTheirPresetsRelocatedAndAreBackedUpInTheDataRoot)
{
    // The folder alone makes the name taken, so the project Clash has to arrive as Clash (1).
    fs::create_directories(PlaylistFolder("Clash"));
    // Gig and Clash pack their content under folders with different extensions, and both are
    // accepted. Demo Playlist is a complete project that must not become a playlist, although the
    // backup still has to contain it.
    const fs::path projects = WriteProjects({ { "Gig", "Old.qxconcert" }, { "Clash", "Clash.zvlst" },
                                              { "Demo Playlist", "Demo.zvlst" } });
    Populate();

    EXPECT_EQ(EntryRows("Gig"), kExpectedRows);
    EXPECT_EQ(EntryRows("Clash (1)"), kExpectedRows);
    EXPECT_EQ(Count("SELECT COUNT(DISTINCT idx) FROM Playlists_V2"), 2) << "each migrated playlist at a place of its own";
    EXPECT_EQ(Shape(Read("Gig")), kExpectedShape) << "same-named legacy playlists share one song";
    EXPECT_EQ(Shape(Read("Clash (1)")), kExpectedShape);
    EXPECT_FALSE(fs::exists(PlaylistFolder("Demo Playlist")));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Playlists_V2 WHERE name = 'Gig'"), 1);
    // Two migrated playlists with 3 + 1 entries each make 8.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Playlist_Presets"), 8) << "the scan indexed the copies";

    EXPECT_TRUE(fs::exists(projects / "Demo Playlist.zvlst")) << "the projects folder is only read";
    // The backup covers the folder as a whole, including the marker and the project that was not
    // migrated, and not just what became a playlist.
    const auto names = ArchiveNames(DataRoot() / "ProjectsBackup.zip");
    for (const char* kept : { "projects/", "projects/project_info.xml", "projects/Gig.zvlst", "projects/Clash.zvlst",
                              "projects/Demo Playlist.zvlst" })
        EXPECT_NE(std::find(names.begin(), names.end(), kept), names.end()) << kept;

    // Once the folder is recorded a later population does nothing.
    Populate();
    // A repeated import would find Gig taken and create Gig (1), so the absence of that folder
    // shows that the second run was skipped.
    EXPECT_FALSE(fs::exists(PlaylistFolder("Gig (1)")));
}

// Runs two populations over a bundle that is held read-only and compares snapshots taken before
// and after: the first must import without touching the bundle or leaving scratch folders, the
// second must change nothing at all but the database.
TEST_F(LegacyImportTest, TheBundleIsOnlyReadAndItsProjectsAreImportedOnce)
{
    WriteProjects({ { "Gig", "Gig.zvlst" }, { "Rehearsal", "Old.qxconcert" } });
    const fs::path bundle = BundleOf(mResources);
    const auto before = FolderSnapshot::Take(bundle);
    const auto temporaryBefore = Names(TemporaryFolder());
    {
        // The guard lasts as long as the block, so the whole population runs under it and the
        // comparisons come after it has ended.
        ScopedReadOnlyTree readOnly(bundle);
        Populate();
    }
    EXPECT_EQ(FolderSnapshot::Take(bundle), before);
    EXPECT_EQ(Shape(Read("Gig")), kExpectedShape);
    EXPECT_EQ(Shape(Read("Rehearsal")), kExpectedShape);
    EXPECT_EQ(Names(TemporaryFolder()), temporaryBefore) << "no scratch folder is left";
    const auto names = ArchiveNames(DataRoot() / "ProjectsBackup.zip");
    for (const char* kept : { "projects/", "projects/project_info.xml", "projects/Gig.zvlst", "projects/Rehearsal.zvlst" })
        EXPECT_NE(std::find(names.begin(), names.end(), kept), names.end()) << kept;
    // The record holds one folder per line as a canonical path with forward slashes, each line
    // ended by a newline. The test resolves its own path in the same way, because a temporary
    // folder may be reached through a link and would then differ as text.
    EXPECT_EQ(ReadText(DataRoot() / "ProjectsImported.txt"),
              fs::canonical(mResources / "projects").generic_string() + "\n");

    // The record, not the backup, says the folder was imported: the user may move the backup away.
    KeystrandTest::RemoveTestPath(DataRoot() / "ProjectsBackup.zip");
    // Taken after the backup is removed, so the later comparison shows both that no backup came
    // back and that the record was not written a second time.
    const auto dataRootBefore = FolderSnapshot::Take(DataRoot());
    // The database beside them changes with every population; the playlist files must not.
    auto playlistFiles = [this]
    {
        std::set<std::string> files = FilesBelowRoot();
        // rfind with position 0 can match only at the start, which makes this a prefix test. It
        // also leaves out files the database keeps beside itself under names that begin with
        // db.db3.
        std::erase_if(files, [](const std::string& file) { return file.rfind("db.db3", 0) == 0; });
        return files;
    };
    const auto playlistsBefore = playlistFiles();
    {
        ScopedReadOnlyTree readOnly(bundle);
        Populate();
    }
    EXPECT_EQ(FolderSnapshot::Take(bundle), before);
    EXPECT_FALSE(fs::exists(PlaylistFolder("Gig (1)")));
    EXPECT_FALSE(fs::exists(PlaylistFolder("Rehearsal (1)")));
    EXPECT_EQ(playlistFiles(), playlistsBefore);
    EXPECT_FALSE(fs::exists(DataRoot() / "ProjectsBackup.zip")) << "no second backup";
    EXPECT_EQ(FolderSnapshot::Take(DataRoot()), dataRootBefore);
    EXPECT_EQ(Names(TemporaryFolder()), temporaryBefore);
}

// The two folders hold a project of the same name, and populations alternate between them: this
// bundle, the other, this one, the other. The first two import and the last two must find their
// folder in the record, so there are two playlists, two backups and two lines in the order of
// import.
TEST_F(LegacyImportTest, AnotherProjectsFolderIsImportedOnItsOwnWithTheNextBackupName)
{
    WriteProjects({ { "Gig", "Gig.zvlst" } });
    Populate();
    const fs::path other = MakeBundleResources("legacy-other-bundle");
    WriteProjects(other, { { "Gig", "Gig.zvlst" } });
    Populate(other);
    Populate();
    Populate(other);

    EXPECT_EQ(Shape(Read("Gig")), kExpectedShape);
    EXPECT_EQ(Shape(Read("Gig (1)")), kExpectedShape);
    EXPECT_FALSE(fs::exists(PlaylistFolder("Gig (2)")));
    EXPECT_FALSE(ArchiveNames(DataRoot() / "ProjectsBackup.zip").empty());
    EXPECT_FALSE(ArchiveNames(DataRoot() / "ProjectsBackup (1).zip").empty());
    EXPECT_FALSE(fs::exists(DataRoot() / "ProjectsBackup (2).zip"));
    EXPECT_EQ(ReadText(DataRoot() / "ProjectsImported.txt"),
              fs::canonical(mResources / "projects").generic_string() + "\n"
                  + fs::canonical(other / "projects").generic_string() + "\n");
}

TEST_F(LegacyImportTest, ARecordWhoseLastLineHasNoEndKeepsTheNewFolderOnALineOfItsOwn)
{
    WriteProjects({ { "Gig", "Gig.zvlst" } });
    // The earlier line deliberately lacks its newline. Appending straight after it would run both
    // paths together into one line that matches neither folder, and the next population would
    // import Gig again.
    WriteText(DataRoot() / "ProjectsImported.txt", "/an/earlier/folder");
    Populate();
    const std::string folder = fs::canonical(mResources / "projects").generic_string();
    EXPECT_EQ(ReadText(DataRoot() / "ProjectsImported.txt"), "/an/earlier/folder\n" + folder + "\n");

    Populate();
    EXPECT_FALSE(fs::exists(PlaylistFolder("Gig (1)"))) << "the recorded folder is found again";
}

TEST_F(LegacyImportTest, WithoutAPlaceToWriteNothingIsReadAndNothingRecorded)
{
    WriteProjects({ { "Gig", "Gig.zvlst" } });
    // A regular file where a folder would be needed: nothing can be created below it, which is how
    // the last case makes the backup fail.
    const fs::path blocked = MakeTempFolder("legacy-blocked") / "file";
    WriteText(blocked, "a file where a folder should be");
    struct Case
    {
        const char* label;
        fs::path dataRoot;
        fs::path temporary;
        const char* logged;
        // Tells the early failures from the late one. Where it is false the import must stop
        // before it has written a playlist.
        bool copied; ///< whether the presets were copied before the failure
    };
    // The first three cases are turned down at the start with the same message, and a relative
    // data root is treated like an empty one. An unreadable record also stops the import, since it
    // can't be known whether the folder was done before. Only the backup fails after the presets
    // were copied.
    const std::vector<Case> cases {
        { "no data root", "", TemporaryFolder(), "No data root or temporary folder to import", false },
        { "relative data root", "data", TemporaryFolder(), "No data root or temporary folder to import", false },
        { "no temporary folder", DataRoot(), "", "No data root or temporary folder to import", false },
        { "unreadable record", blocked.parent_path(), TemporaryFolder(), "Can't tell whether", false },
        { "backup fails", blocked / "data", TemporaryFolder(), "Couldn't archive", true },
    };
    // A folder with something in it stands where the record file would be, so the "unreadable
    // record" case finds the name but can't read it. It has to exist before the loop runs.
    fs::create_directories(blocked.parent_path() / "ProjectsImported.txt" / "a folder, not a file");
    const auto before = FolderSnapshot::Take(BundleOf(mResources));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        UserPresets::LegacyPlaylistsByProject result;
        LogCapture log({ "init error" });
        // Called directly and not through Populate, because only this way can the test choose the
        // data root and the temporary folder.
        EXPECT_FALSE(PlaylistLegacyImporter::ImportLegacyQXV(result, mResources, mRoot, Product(), c.dataRoot, c.temporary));
        EXPECT_EQ(log.Count(c.logged), 1u) << log.AllLines();
        EXPECT_EQ(fs::exists(PlaylistFolder("Gig")), c.copied);
        // A record left by a failed run would make the Populate at the end skip the folder.
        EXPECT_FALSE(fs::exists(DataRoot() / "ProjectsImported.txt"));
        // The last case leaves its copied playlist in place. Without this removal the final
        // population would find the name taken and produce Gig (1).
        KeystrandTest::RemoveTestPath(PlaylistFolder("Gig"));
    }
    EXPECT_EQ(FolderSnapshot::Take(BundleOf(mResources)), before);

    // A run that could not complete leaves the import to the next one.
    Populate();
    EXPECT_EQ(Shape(Read("Gig")), kExpectedShape);
    EXPECT_TRUE(fs::exists(DataRoot() / "ProjectsImported.txt"));
}

// Two separate reasons to do nothing: projects without the marker, and the marker without a
// project. The second logs errors and, like the first, must leave neither a backup nor a record,
// so projects added later can still be imported.
TEST_F(LegacyImportTest, NothingHappensWithoutMarkerOrProjects)
{
    WriteText(mResources / "projects" / "Gig.zvlst", "not read");
    Populate();
    EXPECT_TRUE(fs::exists(mResources / "projects" / "Gig.zvlst")) << "no marker, no migration";

    KeystrandTest::RemoveTestPath(mResources / "projects" / "Gig.zvlst");
    WriteText(mResources / "projects" / "project_info.xml", "<projects/>");
    // The extension is matched with its case, so this file does not count as a project.
    WriteText(mResources / "projects" / "Upper.ZVLST", "not listed");
    // Capturing starts after the first population, so the counts below belong to the second alone.
    LogCapture log({ "init error" });
    Populate();
    EXPECT_EQ(log.Count("No project detected"), 1u) << log.AllLines();
    EXPECT_EQ(log.Count("Couldn't parse legacy playlists"), 1u);
    EXPECT_TRUE(fs::exists(mResources / "projects" / "project_info.xml"));
    EXPECT_FALSE(fs::exists(mResources / "ProjectsBackup.zip"));
    EXPECT_FALSE(fs::exists(DataRoot() / "ProjectsBackup.zip"));
    EXPECT_FALSE(fs::exists(DataRoot() / "ProjectsImported.txt")) << "nothing was imported";
}

TEST_F(LegacyImportTest, AnExistingBackupIsKeptAndAHostileProjectIsSkipped)
{
    // Plain text and not an archive, so comparing the content afterwards shows that the file was
    // not replaced.
    WriteText(DataRoot() / "ProjectsBackup.zip", "earlier backup");
    const fs::path projects = WriteProjects({ { "Gig", "Gig.zvlst" } });
    // MakeRawZip takes entry names as they are given, which packing a real folder could not do for
    // a name that climbs two levels. The project has to be skipped without stopping the import of
    // Gig beside it.
    WriteBytes(projects / "Evil.zvlst", MakeRawZip({ { "Evil.zvlst/Playlist/plugin.concert.xml", kConcertXml },
                                                      { "../../escaped", "x" } }));
    Populate();
    EXPECT_EQ(Shape(Read("Gig")), kExpectedShape);
    EXPECT_FALSE(fs::exists(PlaylistFolder("Evil")));
    // Looks in the places around the bundle and the temporary folder where the climbing entry
    // could have landed.
    for (const fs::path& folder : { mResources, mResources.parent_path(), TemporaryFolder(), TemporaryFolder().parent_path() })
        EXPECT_FALSE(fs::exists(folder / "escaped")) << folder;
    EXPECT_EQ(ReadText(DataRoot() / "ProjectsBackup.zip"), "earlier backup");
    const auto names = ArchiveNames(DataRoot() / "ProjectsBackup (1).zip");
    // The backup copies the folder's files as they are, so a project that was skipped is still
    // kept in it.
    EXPECT_NE(std::find(names.begin(), names.end(), "projects/Evil.zvlst"), names.end());
}

// Takes the archive through PlaylistArchive::Import, the entry point for a single archive. It
// needs no marker and keeps no record, so importing the same file twice gives two playlists, Gig
// and Gig (1).
TEST_F(LegacyImportTest, LegacyArchiveImportsThroughThePlaylistImport)
{
    const fs::path source = MakeTempFolder("legacy-archive");
    WriteLegacyProject(source / "Gig.zvlst");
    const fs::path archive = MakeTempFolder("legacy-out") / "Gig.zvlst";
    std::string error;
    ASSERT_TRUE(UserPresets::WriteFolderArchive(source, archive, "", error)) << error;
    PlaylistArchiveTarget target;
    target.owner = mController.get();
    target.instrumentName = Product();

    std::string imported;
    ASSERT_TRUE(PlaylistArchive::Import(target, archive, imported));
    EXPECT_EQ(imported, "Gig");
    EXPECT_EQ(EntryRows("Gig"), kExpectedRows) << "the songs have their entries before the file is opened";
    EXPECT_EQ(Shape(Read("Gig")), kExpectedShape);
    ASSERT_TRUE(PlaylistArchive::Import(target, archive, imported));
    EXPECT_EQ(imported, "Gig (1)");
    EXPECT_EQ(EntryRows("Gig (1)"), kExpectedRows);
    EXPECT_EQ(Shape(Read("Gig (1)")), kExpectedShape);
    // Names starting with "tmp" directly under the root would be working folders that an import
    // left behind.
    for (const auto& entry : fs::directory_iterator(mRoot))
        EXPECT_NE(entry.path().filename().string().rfind("tmp", 0), 0u) << entry.path();

    // None of the presets listed here has a file, so nothing is left to copy and the import fails.
    // That differs from "Missing" in the sample text, which is dropped while the presets around it
    // are imported.
    const fs::path unreadable = MakeTempFolder("legacy-unreadable");
    WriteText(unreadable / "Bad.zvlst" / "Playlist" / "plugin.concert.xml",
              R"(<rootnode><playlist name="A"><preset path="nothing"/></playlist></rootnode>)");
    ASSERT_TRUE(UserPresets::WriteFolderArchive(unreadable, archive.parent_path() / "Bad.zvlst", "", error));
    LogCapture log({ "playlists error" });
    EXPECT_FALSE(PlaylistArchive::Import(target, archive.parent_path() / "Bad.zvlst", imported));
    EXPECT_EQ(log.Count("[PlaylistController::ImportLegacy] Couldn't UpdatePathPresetToMove : "), 1u) << log.AllLines();
    EXPECT_FALSE(fs::exists(PlaylistFolder("Bad")));
}

TEST_F(LegacyImportTest, TheControllersImportRefreshesItsNamesFromTheImportTask)
{
    auto* playlists = dynamic_cast<PlaylistController*>(mController->GetPlaylistController());
    ASSERT_NE(playlists, nullptr);
    const fs::path source = MakeTempFolder("legacy-archive");
    WriteLegacyProject(source / "Gig.zvlst");
    const fs::path archive = MakeTempFolder("legacy-out") / "Gig.zvlst";
    std::string error;
    ASSERT_TRUE(UserPresets::WriteFolderArchive(source, archive, "", error)) << error;

    // The legacy import's refresh is served by this thread's message loop while it waits.
    int refreshes = 0;
    // Counts only the refreshes that ask for a rebuild. The counter is held by reference so that
    // the test reads it directly.
    struct CountingMenu : IPlaylistsMenu
    {
        explicit CountingMenu(int& count) : count(count) {}
        void Refresh(bool rebuild) override { count += rebuild ? 1 : 0; }
        void SetHighlightedIndex(std::int32_t) override {}
        void ShowPlaylistsView() override {}
        int& count;
    } menu(refreshes);
    playlists->SetPlaylistsMenu(&menu);
    ASSERT_TRUE(playlists->StartImport(archive));
    ASSERT_EQ(playlists->GetPlaylists().size(), 1u);
    EXPECT_EQ(playlists->GetPlaylists()[0].name, "Gig");
    EXPECT_EQ(EntryRows("Gig"), kExpectedRows);
    EXPECT_EQ(Shape(Read("Gig")), kExpectedShape);
    const BrowseNode* group = nullptr;
    // Looks for the group in the browse tree after the import, to show that the new playlist
    // reached the browser as well as the controller's own list.
    for (const auto& child : mController->GetBrowseRoot().mChildren)
        if (child->mName == "My Playlists")
            group = child.get();
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->mChildren.size(), 1u);
    EXPECT_EQ(group->mChildren[0]->mName, "Gig");
    // Refreshes may still be queued when StartImport returns, so the message loop gets some time
    // before they are counted. The check sets a lower bound, and further rebuilds do not fail it.
    KeystrandTest::RunMessagesFor(50);
    EXPECT_GE(refreshes, 2) << "once from the import task, once after it";
    // The menu is a local object and the controller holds its address, so it is taken off before
    // the object goes away.
    playlists->SetPlaylistsMenu(nullptr);

    // A plain archive through the same import.
    const fs::path exported = MakeTempFolder("exported") / "Gig.zvlst";
    ASSERT_TRUE(playlists->Export("Gig", exported.string(), "Gig"));
    // The exported archive holds the current form and not the legacy one, yet both enter through
    // StartImport. As Gig is still there the copy becomes Gig (1), and Shape checks that the paths
    // inside it were rewritten to that name.
    ASSERT_TRUE(playlists->StartImport(exported));
    ASSERT_EQ(playlists->GetPlaylists().size(), 2u);
    EXPECT_EQ(playlists->GetPlaylists()[1].name, "Gig (1)");
    EXPECT_EQ(Shape(Read("Gig (1)")), kExpectedShape);
    EXPECT_FALSE(playlists->StartImport(archive.parent_path() / "Missing.zvlst"));
}

namespace
{
// ImportLegacy is given an unpacked folder that belongs to the caller and is not a scratch copy,
// so cleaning up after a failure must not reach it.
TEST_F(LegacyImportTest, AFailedImportKeepsTheFolderItWasGiven)
{
    auto* playlists = dynamic_cast<PlaylistController*>(mController->GetPlaylistController());
    ASSERT_NE(playlists, nullptr);
    struct Case
    {
        const char* label;
        std::string xml;
    };
    // The first text fails while it is parsed, the second only once its preset is looked for, so
    // both an early and a late failure are covered.
    const Case cases[] = {
        { "an unreadable playlist file", "<rootnode><playlist" },
        { "a preset that is not there", R"(<rootnode><playlist name="A"><preset path="nothing"/></playlist></rootnode>)" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        const fs::path folder = MakeTempFolder("legacy-given");
        ASSERT_NO_FATAL_FAILURE(WriteLegacyProject(folder, c.xml));
        // A file that is no part of the format, so the snapshot also shows that unrelated content
        // survives.
        WriteText(folder / "notes.txt", "the user's");
        const FolderSnapshot before = FolderSnapshot::Take(folder);
        EXPECT_FALSE(playlists->ImportLegacy("Given", folder));
        EXPECT_EQ(FolderSnapshot::Take(folder), before);
        EXPECT_FALSE(fs::exists(PlaylistFolder("Given")));
    }
}
} // namespace

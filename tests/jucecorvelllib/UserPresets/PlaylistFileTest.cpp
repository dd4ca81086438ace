/*
 * Checks that a playlist stays the same thing in its record in memory, its folder of preset copies
 * with a JSON file, and its database rows. A typical test builds "Live" with MakeLive, applies one
 * operation, then compares GetRecord with the files below mRoot and with row counts. Paths in the
 * record start with a slash and are relative to mRoot, so the tests cut the first character before
 * joining them. Where the saved state matters, the playlist is opened a second time, so the
 * comparison reads the disk and not the object in use.
 */
#include "UserPresetsFixture.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"

using namespace KeystrandTest;

namespace
{
class PlaylistFileTest : public UserPresetsTest
{
protected:
    // Opening a name that has no playlist yet also registers it, as the "Later" case near the end
    // shows, so a mistyped name creates a playlist instead of failing.
    PlaylistFile Open(const std::string& name) { return PlaylistFile(name, Product(), mController.get()); }

    // Returns a reference into the record, so it should be used at once: adding or removing songs
    // can move the elements it points to.
    JsonData::Song& Song(PlaylistFile& file, const std::string& name)
    {
        for (auto& song : file.GetRecord().songs)
            if (song.name == name)
                return song;
        // ADD_FAILURE records the failure without leaving the function, so a reference must still
        // be returned. The fallback needs at least one song in the record.
        ADD_FAILURE() << "no song " << name;
        return file.GetRecord().songs.front();
    }

    // The last argument of PresetPath separates user from factory presets; the file behind
    // Grand(1) reads back with mIsFactory set.
    std::string Mine(int i) const { return PresetPath("Mine", "U Mine " + std::to_string(i), false).string(); }
    std::string Grand(int i) const { return PresetPath("Grand", "F Grand " + std::to_string(i), true).string(); }

    /** "Live" with Intro (two presets) and Outro (one). */
    PlaylistFile MakeLive()
    {
        PlaylistFile live = Open("Live");
        live.AddSong("Intro", -1);
        live.AddSong("Outro", -1);
        // The song is looked up again for each preset, so no reference is held across calls. An
        // index of -1 appends.
        live.AddPresetToSong(Mine(0), Song(live, "Intro"), -1);
        live.AddPresetToSong(Grand(1), Song(live, "Intro"), -1);
        live.AddPresetToSong(Mine(2), Song(live, "Outro"), -1);
        // EXPECT is used because the ASSERT macros return without a value, which does not compile
        // in a function that returns a PlaylistFile.
        EXPECT_TRUE(live.Save(true));
        return live;
    }
};
} // namespace

TEST_F(PlaylistFileTest, RoundTripsSongsAndPresetsThroughItsFiles)
{
    // The record is copied because the PlaylistFile is a temporary that ends with this statement.
    const JsonData::Playlist written = MakeLive().GetRecord();
    const fs::path json = PlaylistFolder("Live") / "Live.json";
    const std::string text = ReadText(json);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // Calling rfind with position 0 only tries a match at the start, so this is a prefix test. It
    // fixes the key order and the compact spacing too, and idx 0 for the first playlist.
    EXPECT_EQ(text.rfind(R"({"idx":0,"instrument":")" + Product() + R"(","name":"Live","songs":[)", 0), 0u) << text;
    ASSERT_EQ(written.songs.size(), 2u);
    ASSERT_EQ(written.songs[0].presets.size(), 2u);
    // For the first preset of Intro the path ends in "/Playlists/Live/Intro/<uuid>/U Mine 0". Each
    // copy sits in a folder named by its uuid, so playlist, song, uuid and name can all be read
    // from the path.
    for (const auto& song : written.songs)
        for (const auto& preset : song.presets)
        {
            EXPECT_TRUE(IsPlaylistUuid(preset.uuid)) << preset.uuid;
            EXPECT_EQ(preset.path, "/" + Product() + "/Playlists/Live/" + song.name + "/" + preset.uuid + "/" + preset.name);
            EXPECT_TRUE(fs::is_regular_file(mRoot / preset.path.substr(1))) << preset.path;
        }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Playlists_V2 WHERE instrument_key = 82"), 1) << "the product's instrument";
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Playlist_Songs"), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Playlist_Presets"), 3);

    // The files alone bring the playlist back into a new database.
    RebuildDatabase();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Playlists_V2 WHERE name = 'Live' AND instrument_key = 82"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Playlist_Songs"), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Playlist_Presets"), 3);
    // The total of three would also hold if a preset hung on the wrong song; the join shows that
    // Intro got its own two back.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Playlist_Presets pp INNER JOIN Playlist_Songs ps ON ps.key_id = pp.song_key "
                    "WHERE ps.name = 'Intro'"),
              2);
    // Uuids and paths are part of the comparison, so reopening after the rebuild must not issue
    // new ones.
    EXPECT_EQ(Open("Live").GetRecord(), written);
}

TEST_F(PlaylistFileTest, CopiesAreUserPresetsThatRememberTheirFactoryOrigin)
{
    PlaylistFile live = MakeLive();
    struct Case
    {
        std::size_t song, preset;
        bool factoryOrigin;
        std::string originalName;
    };
    // Only song 0, preset 1 was made from a factory file, Grand(1), so it alone carries an
    // original name. The other two come from user presets and leave that name empty.
    const Case cases[] = { { 0, 0, false, "" }, { 0, 1, true, "F Grand 1" }, { 1, 0, false, "" } };
    for (const auto& c : cases)
    {
        const auto& entry = live.GetRecord().songs[c.song].presets[c.preset];
        PresetData copy;
        ASSERT_TRUE(PresetData::ReadPresetFile(live.AbsolutePath(entry.path), copy, 0)) << entry.path;
        EXPECT_EQ(copy.mId.mPlaylistPreset, 1) << entry.name;
        EXPECT_EQ(copy.mId.mPackName, "User") << entry.name;
        EXPECT_FALSE(copy.mId.mIsFactory) << entry.name;
        EXPECT_EQ(copy.mId.mOriginalFactory, c.factoryOrigin) << entry.name;
        EXPECT_EQ(copy.mId.mOriginalPresetName, c.originalName) << entry.name;
        // The flag is the inverse of the factory origin: set at once for copies of user presets,
        // still unset for the copy of "F Grand 1".
        EXPECT_EQ(copy.mId.mPlaylistPresetMappingInitialized, !c.factoryOrigin) << entry.name;
        // KeyOf gives an empty string when the database has no row for the file.
        EXPECT_NE(KeyOf(live.AbsolutePath(entry.path)), "") << entry.name << ": the copy has its own row";
    }
    // The source files are untouched.
    PresetData source;
    // Reads the source again from disk, since marking the copy as a user preset must not write
    // through to the factory file.
    ASSERT_TRUE(PresetData::ReadPresetFile(Grand(1), source, 0));
    EXPECT_TRUE(source.mId.mIsFactory);
}

TEST_F(PlaylistFileTest, InsertPositions)
{
    struct Case
    {
        const char* label;
        std::int32_t index;
        std::size_t at;
    };
    // With five presets present, index 2 puts the new one before the old third preset. Index 9
    // lies past the end and is cut to 5, -1 appends at 5 as well, and 0 puts it in front.
    const Case cases[] = { { "inside", 2, 2 }, { "beyond the end", 9, 5 }, { "at the end", -1, 5 }, { "first", 0, 0 } };
    for (const auto& c : cases)
    {
        // Each case gets its own playlist, so the five starting presets are not disturbed by the
        // insert of the case before.
        PlaylistFile file = Open(std::string("Pos ") + c.label);
        auto* song = file.AddSong("S", -1);
        ASSERT_NE(song, nullptr);
        // The sources run 0, 1, 2, 0, 1, so one song holds the same preset twice. The uuid folders
        // keep such copies apart.
        for (int i = 0; i < 5; ++i)
            file.AddPresetToSong(Mine(i % 3), *song, -1);
        // No other entry comes from Grand, so the name alone shows where the insert landed.
        file.AddPresetToSong(Grand(0), *song, c.index);
        // ASSERT guards the next line, which reads index 5 in two of the cases.
        ASSERT_EQ(song->presets.size(), 6u) << c.label;
        EXPECT_EQ(song->presets[c.at].name, "F Grand 0") << c.label;
        // An insert shifts the presets behind it, so idx is checked for the whole song and not
        // just for the new entry.
        for (std::size_t i = 0; i < song->presets.size(); ++i)
            EXPECT_EQ(song->presets[i].idx, static_cast<std::int32_t>(i)) << c.label;
    }
}

TEST_F(PlaylistFileTest, SongNamesThatCannotBeFoldersAreRefused)
{
    PlaylistFile live = Open("Live");
    // A song name becomes a folder name, so it may not be empty, climb, or contain either
    // separator. Windows also reserves CON and drops a trailing dot from names, so these are
    // refused as well.
    for (const std::string name : { "", " Lead", "Trail.", "..", "a/b", "a\\b", "CON" })
    {
        EXPECT_EQ(live.AddSong(name, -1), nullptr) << name;
    }
    ASSERT_NE(live.AddSong("Intro", -1), nullptr);
    EXPECT_EQ(live.AddSong("Intro", -1), nullptr) << "a second song of one name would share its folder";
    EXPECT_FALSE(live.RenameSong("Intro", ""));
    EXPECT_FALSE(live.RenameSong("Intro", "../Intro"));
    EXPECT_EQ(live.GetRecord().songs.size(), 1u);
    // Save is not called in this test, so the row comes from AddSong itself, and the refused names
    // left none behind.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Playlist_Songs"), 1);
    // A constructor has no return value to refuse with, so a bad playlist name is reported by an
    // exception, where AddSong returns null and RenameSong false.
    EXPECT_THROW(PlaylistFile("..", Product(), mController.get()), Corvell::CException);
    EXPECT_THROW(PlaylistFile("", Product(), mController.get()), Corvell::CException);
}

TEST_F(PlaylistFileTest, HostileFileNamesNothingOutsideItsCopies)
{
    // Supplies the three preset rows and the files of another playlist that have to survive every
    // case.
    MakeLive();
    const std::string product = Product();
    const std::string userPreset = "/" + InstrumentFolderName() + "/User/Mine/U Mine 1";
    const std::string uuid = "0000-1111-2222-3333";
    struct Case
    {
        const char* label;
        std::string song;
        std::string preset; // name, uuid and path of the entry
    };
    // The arguments are pasted into the JSON text without escaping, so the caller must escape
    // them. That is why the backslash case writes four: C++ turns them into two, and the JSON
    // parser into one.
    auto entry = [](const std::string& name, const std::string& id, const std::string& path)
    { return R"({"name":")" + name + R"(","uuid":")" + id + R"(","path":")" + path + R"(","idx":0})"; };
    const Case cases[] = {
        { "path to a user preset", "Intro", entry("U Mine 1", uuid, userPreset) },
        { "climbing path", "Intro", entry("U Mine 1", uuid, "/" + product + "/Playlists/Live/Intro/" + uuid + "/../../../../User/Mine/U Mine 1") },
        { "backslash climb", "Intro", entry("U Mine 1", uuid, "\\\\" + product + "\\\\Playlists\\\\Live\\\\..\\\\..\\\\User\\\\Mine\\\\U Mine 1") },
        { "another playlist", "Intro", entry("x", uuid, "/" + product + "/Playlists/Other/Intro/" + uuid + "/x") },
        { "uuid not ours", "Intro", entry("U Mine 1", "..", "/" + product + "/Playlists/Live/Intro/../U Mine 1") },
        { "empty song", "", entry("x", uuid, "/" + product + "/Playlists/Live//" + uuid + "/x") },
        { "climbing song", "..", entry("x", uuid, "/" + product + "/Playlists/Live/../" + uuid + "/x") },
        { "song with separator", "Intro/..", entry("x", uuid, "/" + product + "/Playlists/Live/Intro/../" + uuid + "/x") },
    };
    // A preset row for the user preset exists, so a trusted path would be deleted.
    ASSERT_NE(KeyOf(mRoot / userPreset.substr(1)), "");
    // Each case breaks one part of an entry: the path, the uuid or the song name. The path has to
    // agree with the playlist, song and uuid it is listed under.
    for (const auto& c : cases)
    {
        // The file is written by hand because PlaylistFile would refuse to produce such names. It
        // is written anew in each round, since the round ends by deleting the playlist.
        WriteText(PlaylistFolder("Evil") / "Evil.json",
                  R"({"version":2,"name":"Evil","instrument":")" + Product() + R"(","idx":1,"songs":[{"name":")" + c.song
                      + R"(","idx":0,"presets":[)" + c.preset + "]}]}");
        // Taken before the playlist is opened, so that changes made by merely reading it count
        // too.
        const auto before = FilesBelowRoot();
        {
            LogCapture log({ "playlists error" });
            PlaylistFile evil = Open("Evil");
            // The loop also passes when a song with a refused name is missing from the record
            // altogether; what matters is that no preset entry is kept.
            for (const auto& song : evil.GetRecord().songs)
                EXPECT_TRUE(song.presets.empty()) << c.label << ": the entry is refused";
            evil.UpdateDatabase();
            // Iterates over a copy because DeleteSong removes elements from the list being walked.
            for (const auto& song : std::vector<JsonData::Song>(evil.GetRecord().songs))
                evil.DeleteSong(song.name);
            // Here the path is handed over directly instead of through the record, and it lies
            // outside the playlist's folder, so the call must leave the file alone.
            evil.DeletePresetFile((mRoot / userPreset.substr(1)).string());
            evil.Delete();
        }
        auto after = FilesBelowRoot();
        auto expected = before;
        // Only files in Evil's own folder may disappear. The database file is taken out of both
        // lists because its rows change legitimately; the prefix also covers names that extend
        // "db.db3".
        std::erase_if(expected, [](const std::string& file) { return file.rfind(Product() + "/Playlists/Evil/", 0) == 0; });
        std::erase_if(after, [](const std::string& file) { return file.rfind("db.db3", 0) == 0; });
        std::erase_if(expected, [](const std::string& file) { return file.rfind("db.db3", 0) == 0; });
        EXPECT_EQ(after, expected) << c.label;
        EXPECT_NE(KeyOf(mRoot / userPreset.substr(1)), "") << c.label << ": the user preset keeps its row";
        EXPECT_EQ(Count("SELECT COUNT(*) FROM Playlist_Presets"), 3) << c.label << ": the other playlist keeps its rows";
    }
}

TEST_F(PlaylistFileTest, MissingCopiesDropOutAndTheSongRenumbers)
{
    PlaylistFile live = MakeLive();
    // Copies the entry, as its path is needed after the file has gone.
    const auto gone = live.GetRecord().songs[0].presets[0];
    KeystrandTest::RemoveTestPath(mRoot / gone.path.substr(1));
    LogCapture log({ "playlists error" });
    // Evil's opposite case: the JSON still lists the copy, but its file is missing, so the entry
    // has to go when the playlist is opened and saved.
    PlaylistFile reopened = Open("Live");
    ASSERT_TRUE(reopened.Save(true));
    EXPECT_EQ(log.Count("Couldn't find preset key or file"), 1u);
    const auto& intro = reopened.GetRecord().songs[0];
    ASSERT_EQ(intro.presets.size(), 1u);
    // "F Grand 1" had idx 1 and moves up to 0 once the entry before it is dropped.
    EXPECT_EQ(intro.presets[0].idx, 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Playlist_Presets"), 2);
    EXPECT_EQ(KeyOf(mRoot / gone.path.substr(1)), "") << "the row of the vanished copy goes too";
    // A further open reads what Save wrote, which shows that the dropped entry is gone from the
    // JSON too.
    EXPECT_EQ(Open("Live").GetRecord(), reopened.GetRecord());
}

TEST_F(PlaylistFileTest, SongsRenameAndDeleteWithTheirFolders)
{
    PlaylistFile live = MakeLive();
    // Gives the order Intro 0, Outro 1, Encore 2, so the later removal of Outro has a song behind
    // it to renumber.
    live.AddSong("Encore", -1);
    // The folder and the preset rows are checked before Save is called, so RenameSong has to move
    // both by itself.
    ASSERT_TRUE(live.RenameSong("Intro", "Opening"));
    EXPECT_FALSE(fs::exists(PlaylistFolder("Live") / "Intro"));
    for (const auto& preset : Song(live, "Opening").presets)
    {
        EXPECT_TRUE(fs::is_regular_file(mRoot / preset.path.substr(1))) << preset.path;
        EXPECT_NE(KeyOf(mRoot / preset.path.substr(1)), "") << "the row follows the copy";
    }
    ASSERT_TRUE(live.Save(true));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Playlist_Songs WHERE name = 'Opening'"), 1);

    // The path is copied out first, because DeleteSong removes the entry that holds it.
    const auto outroCopy = Song(live, "Outro").presets[0].path;
    live.DeleteSong("Outro");
    EXPECT_FALSE(fs::exists(PlaylistFolder("Live") / "Outro"));
    EXPECT_EQ(KeyOf(mRoot / outroCopy.substr(1)), "");
    ASSERT_EQ(live.GetRecord().songs.size(), 2u);
    EXPECT_EQ(live.GetRecord().songs[1].name, "Encore");
    EXPECT_EQ(live.GetRecord().songs[1].idx, 1);
    EXPECT_TRUE(fs::is_regular_file(Mine(2))) << "the source preset stays";
}

TEST_F(PlaylistFileTest, RenameMovesTheFolderAndTheRows)
{
    MakeLive();
    PlaylistFile live = Open("Live");
    ASSERT_TRUE(live.Rename("Tour"));
    ASSERT_TRUE(live.Save(true));
    EXPECT_FALSE(fs::exists(PlaylistFolder("Live")));
    // The JSON file is named after the playlist, so moving the folder alone would leave a
    // Live.json inside Tour.
    EXPECT_FALSE(fs::exists(PlaylistFolder("Tour") / "Live.json"));
    EXPECT_TRUE(fs::is_regular_file(PlaylistFolder("Tour") / "Tour.json"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Playlists_V2 WHERE name = 'Tour'"), 1);
    // Three and not six: the rows follow the rename and are not added a second time.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Playlist_Presets"), 3);
    const PlaylistFile tour = Open("Tour");
    EXPECT_EQ(tour.GetRecord().songs.size(), 2u);
    EXPECT_EQ(tour.GetRecord().songs[0].presets.size(), 2u);
    EXPECT_FALSE(live.Rename("a/b"));
}

TEST_F(PlaylistFileTest, DuplicateAndDelete)
{
    PlaylistFile live = MakeLive();
    // A song without presets has no files to copy, so its folder has to be created on its own
    // account.
    live.AddSong("Empty", -1);
    live.Save(true);
    PlaylistFile copy = live.Duplicate("Live Copy");
    ASSERT_TRUE(copy.Save(true));
    EXPECT_EQ(copy.GetRecord().idx, 1) << "a new playlist goes to the end";
    ASSERT_EQ(copy.GetRecord().songs.size(), 3u);
    EXPECT_TRUE(fs::is_directory(PlaylistFolder("Live Copy") / "Empty"));
    // Three rows of Live and three of the copy. After Live is deleted, three remain.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Playlist_Presets"), 6);
    // New uuids keep the two playlists independent, so deleting one cannot reach the copies of the
    // other.
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_NE(copy.GetRecord().songs[0].presets[i].uuid, live.GetRecord().songs[0].presets[i].uuid);

    live.Delete();
    EXPECT_FALSE(fs::exists(PlaylistFolder("Live")));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Playlists_V2"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Playlist_Presets"), 3);
    EXPECT_TRUE(fs::is_directory(PlaylistFolder("Live Copy")));
    EXPECT_TRUE(fs::is_regular_file(Mine(0)));
}

TEST_F(PlaylistFileTest, RebuildFromEntriesMovesCopiesIntoTheirNewSongs)
{
    PlaylistFile live = MakeLive();
    // RebuildFromEntries takes a flat list in which a song header opens a song and the presets
    // behind it belong to that song.
    auto header = [](const std::string& name)
    {
        PlaylistEntry entry;
        entry.isSong = true;
        entry.song.name = name;
        return entry;
    };
    auto presetEntry = [&](const JsonData::SongPreset& preset)
    {
        PlaylistEntry entry;
        entry.preset.presetName = preset.name;
        entry.preset.uuid = preset.uuid;
        // Entries hold absolute file paths, while the record holds paths relative to the root,
        // hence the conversion.
        entry.preset.filePath = live.AbsolutePath(preset.path);
        return entry;
    };
    // Both lists are copied, since RebuildFromEntries replaces the songs they come from.
    const auto intro = live.GetRecord().songs[0].presets;
    const auto outro = live.GetRecord().songs[1].presets;
    // Outro's preset is dropped above the first header; Intro's second preset moves to Outro.
    PlaylistEntry placeholder;
    placeholder.preset.placeholder = true;
    // The list yields Intro with outro[0] and intro[0], Outro with intro[1], and Empty with
    // nothing. The placeholder adds no preset.
    live.RebuildFromEntries({ presetEntry(outro[0]), header("Intro"), presetEntry(intro[0]), placeholder, header("Outro"),
                              presetEntry(intro[1]), header("Empty") });
    ASSERT_TRUE(live.Save(true));
    const auto& songs = live.GetRecord().songs;
    ASSERT_EQ(songs.size(), 3u);
    ASSERT_EQ(songs[0].presets.size(), 2u) << "a preset above the first header lands in the first song";
    EXPECT_EQ(songs[0].presets[0].uuid, outro[0].uuid);
    EXPECT_EQ(songs[0].presets[1].idx, 1);
    ASSERT_EQ(songs[1].presets.size(), 1u);
    EXPECT_EQ(songs[1].presets[0].uuid, intro[1].uuid);
    EXPECT_EQ(songs[2].idx, 2);
    for (const auto& song : songs)
        for (const auto& preset : song.presets)
        {
            // Each path must name the song that now holds the preset, so a regrouped copy has to
            // be moved on disk as well.
            EXPECT_EQ(preset.path.rfind("/" + Product() + "/Playlists/Live/" + song.name + "/", 0), 0u) << preset.path;
            EXPECT_TRUE(fs::is_regular_file(mRoot / preset.path.substr(1))) << preset.path;
            EXPECT_NE(KeyOf(mRoot / preset.path.substr(1)), "") << preset.path;
        }
    EXPECT_FALSE(fs::exists(mRoot / intro[1].path.substr(1))) << "the old uuid folder is gone";
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Playlist_Presets"), 3);

    // Without any header the playlist is left as it was.
    const auto kept = live.GetRecord();
    // A list without a header names no song that could take the preset, so it must not be read as
    // an empty playlist.
    live.RebuildFromEntries({ presetEntry(songs[0].presets[0]) });
    EXPECT_EQ(live.GetRecord(), kept);
}

TEST_F(PlaylistFileTest, RenameAndNewUuidOfOneCopy)
{
    PlaylistFile live = MakeLive();
    // A copy, so the old uuid stays at hand after the renames below.
    const auto entry = live.GetRecord().songs[0].presets[0];
    ASSERT_TRUE(live.RenamePreset(entry.uuid, "Stage Grand"));
    const auto* renamed = live.FindPresetByUuid(entry.uuid);
    ASSERT_NE(renamed, nullptr);
    EXPECT_EQ(renamed->name, "Stage Grand");
    EXPECT_TRUE(fs::is_regular_file(mRoot / renamed->path.substr(1)));
    EXPECT_NE(KeyOf(mRoot / renamed->path.substr(1)), "");
    EXPECT_FALSE(live.RenamePreset("ffff-ffff-ffff-ffff", "X"));
    EXPECT_FALSE(live.RenamePreset(entry.uuid, "../X"));

    // The uuid is also the name of the copy's folder, so changing it moves the file and its row,
    // and the entry is looked up again.
    ASSERT_TRUE(live.UpdateUUID("Intro", entry.uuid, "abcd-abcd-abcd-abcd"));
    const auto* moved = live.FindPresetByUuid("abcd-abcd-abcd-abcd");
    ASSERT_NE(moved, nullptr);
    EXPECT_TRUE(fs::is_regular_file(mRoot / moved->path.substr(1)));
    EXPECT_NE(KeyOf(mRoot / moved->path.substr(1)), "");
    // The new uuid is checked for its form, as it becomes a folder name; the next call fails
    // because no entry has the old uuid.
    EXPECT_FALSE(live.UpdateUUID("Intro", "abcd-abcd-abcd-abcd", "../escape"));
    EXPECT_FALSE(live.UpdateUUID("Intro", "0000-0000-0000-0000", "1111-1111-1111-1111"));
}

TEST_F(PlaylistFileTest, RenameRefusesANameTakenInTheCopysFolder)
{
    PlaylistFile live = MakeLive();
    const auto entry = live.GetRecord().songs[0].presets[0];
    const fs::path folder = (mRoot / entry.path.substr(1)).parent_path();
    const fs::path other = folder / "Other";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // rename is tried.
    std::ofstream(other) << "kept";
    const int rows = Count("SELECT COUNT(*) FROM Preset_Id");

    // On POSIX systems a plain rename replaces an existing file silently, so a taken name has to
    // be detected first. It is reported by an exception, and file, record and rows must all stay
    // as they were.
    EXPECT_THROW(live.RenamePreset(entry.uuid, "Other"), fs::filesystem_error);
    EXPECT_EQ(ReadText(other), "kept");
    EXPECT_TRUE(fs::is_regular_file(mRoot / entry.path.substr(1)));
    EXPECT_EQ(*live.FindPresetByUuid(entry.uuid), entry);
    EXPECT_NE(KeyOf(mRoot / entry.path.substr(1)), "");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Preset_Id"), rows);
}

TEST_F(PlaylistFileTest, APlaylistPresetHasNoSourceToCopy)
{
    PlaylistFile live = MakeLive();
    PresetData copy;
    ASSERT_TRUE(PresetData::ReadPresetFile(live.AbsolutePath(live.GetRecord().songs[1].presets[0].path), copy, 0));
    ASSERT_EQ(copy.mId.mPlaylistPreset, 1);
    const auto before = live.GetRecord();

    LogCapture log({ "internal error" });
    live.AddPresetsToLastSong({ copy });
    // The double space belongs to the matched text; with a single space the count would be 0.
    EXPECT_EQ(log.Count("Preset  could not be read"), 1u) << log.AllLines();
    EXPECT_EQ(live.GetRecord(), before);
}

TEST_F(PlaylistFileTest, NewPlaylistsRegisterOnceAtTheEndOfTheList)
{
    MakeLive();
    // Live already holds idx 0, so a new playlist gets 1. Opening it again must neither add a row
    // nor move it on to 2.
    EXPECT_EQ(Open("Later").GetRecord().idx, 1);
    Open("Later");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Playlists_V2 WHERE name = 'Later'"), 1);
    EXPECT_EQ(Count("SELECT idx FROM Playlists_V2 WHERE name = 'Later'"), 1);

    // Emptied songs still clear the playlist's old rows.
    PlaylistFile live = Open("Live");
    // Clears the lists through the reference from GetRecord, past the methods that delete presets,
    // so Save has to remove the three old rows.
    for (auto& song : live.GetRecord().songs)
        song.presets.clear();
    ASSERT_TRUE(live.Save(true));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Playlist_Presets"), 0);
}

/*
 * Checks what filling a fresh database does with playlist folders already on disk. Each test
 * prepares files under the presets root, then calls RebuildDatabase, which deletes the database
 * and starts the controller over those files. The results are read from both the tables and the
 * playlist files, since population may rewrite a file.
 */
#include "UserPresetsFixture.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"

using namespace KeystrandTest;

namespace
{
class UserPresetFilesTest : public UserPresetsTest
{
protected:
    std::string Mine(int i) const { return PresetPath("Mine", "U Mine " + std::to_string(i), false).string(); }
};
} // namespace

TEST_F(UserPresetFilesTest, PopulationDropsVanishedCopiesFromTheFile)
{
    PlaylistFile live("Live", Product(), mController.get());
    auto* song = live.AddSong("Intro", -1);
    ASSERT_NE(song, nullptr);
    for (int i = 0; i < 3; ++i)
        live.AddPresetToSong(Mine(i), *song, -1);
    ASSERT_TRUE(live.Save(true));
    // Taken as a copy, so the uuid can still be compared after the rebuild.
    const auto gone = song->presets[1];
    // The first character is cut before joining, because a path starting with a separator counts
    // as absolute and would replace mRoot.
    KeystrandTest::RemoveTestPath(mRoot / gone.path.substr(1));

    RebuildDatabase();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Playlist_Presets"), 2);
    // Three presets less one leaves indexes 0 and 1, so the former third entry moves from 2 to 1
    // in the file itself.
    JsonData::Playlist read;
    ASSERT_TRUE(JsonData::ParsePlaylistText(ReadText(PlaylistFolder("Live") / "Live.json"), read));
    ASSERT_EQ(read.songs.size(), 1u);
    ASSERT_EQ(read.songs[0].presets.size(), 2u);
    EXPECT_EQ(read.songs[0].presets[1].idx, 1) << "renumbered without a gap";
    EXPECT_NE(read.songs[0].presets[0].uuid, gone.uuid);
    EXPECT_NE(read.songs[0].presets[1].uuid, gone.uuid);
}

TEST_F(UserPresetFilesTest, PopulationLeavesUnreadableAndForeignFoldersAlone)
{
    // A file that does not parse is kept for the user, not overwritten by an empty playlist.
    const std::string broken = R"({"version":2,"name":"Broken","songs":[)";
    WriteText(PlaylistFolder("Broken") / "Broken.json", broken);
    // A linked folder leads outside the playlists.
    const fs::path outside = MakeTempFolder("outside-playlist");
    WriteText(outside / "Link.json", R"({"version":2,"name":"Link","instrument":"x","idx":0,"songs":[]})");
    fs::create_directory_symlink(outside, PlaylistFolder("Link"));

    // Capturing starts before the rebuild, since the message is logged during population.
    LogCapture log({ "preset error" });
    RebuildDatabase();
    EXPECT_EQ(ReadText(PlaylistFolder("Broken") / "Broken.json"), broken);
    EXPECT_GE(log.Count("[INVALID JSON] The json file is not valid"), 1u);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Playlists_V2 WHERE name = 'Link'"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Playlists_V2 WHERE name = 'Broken'"), 1) << "registered, empty";
}

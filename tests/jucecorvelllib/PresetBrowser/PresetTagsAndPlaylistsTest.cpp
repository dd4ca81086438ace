/*
 * Runs the preset database model on its own, without a controller, on a fresh database in a
 * temporary folder for each test. Tags, playlists, songs and presets go in through the model's
 * methods and are read back through its getters, or by direct SQL on the same database where the
 * row itself matters. Keys travel as text, and an empty key means that nothing was found.
 */
#include "jucecorvelllib/src/PresetBrowser/DefaultTags.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Corvell::JuceCorvellLib;
using KeystrandTest::MakeTempFolder;

namespace
{
class PresetTagsAndPlaylists : public ::testing::Test
{
protected:
    // Declared before the model, whose initialiser builds the database path from it.
    std::filesystem::path mFolder = MakeTempFolder("model-tags");
    PresetBrowserModel mModel{ (mFolder / PresetBrowserModel::kDatabaseFileName).string(), {} };
};
} // namespace

TEST_F(PresetTagsAndPlaylists, HostileNamesRoundTrip)
{
    // Quotes, a statement end, LIKE wildcards, a backslash and multi-byte letters: each has to be
    // stored and found as plain text.
    const std::string names[] = { "Rock'n'Roll", "'); DELETE FROM Tags_V2; --", "100%_\\", "Ünï ✓" };
    int idx = 0;
    for (const auto& name : names)
    {
        mModel.AddTag(name, name + " shown", idx, true, "FFFFFF");
        mModel.AddPlaylist(name, "82", idx);
        const auto playlist = mModel.GetPlaylistKey(name, "82");
        // Fatal because the calls below need a real playlist key.
        ASSERT_NE(playlist, "") << name;
        mModel.AddSong(playlist, name, 0);
        EXPECT_NE(mModel.GetTagKey(name), "") << name;
        EXPECT_EQ(mModel.GetTagNameFromDisplayName(name + " shown"), name);
        EXPECT_NE(mModel.GetSongKey(playlist, name), "") << name;
        EXPECT_TRUE(mModel.GetSongKeyByPlaylistName(name, "82", name)) << name;
        ++idx;
    }
    EXPECT_EQ(mModel.GetMenuTags(false).size(), std::size(names));
    EXPECT_EQ(mModel.GetPlaylistNames("82"), std::vector<std::string>(std::begin(names), std::end(names)));
    // Keys that are no numbers match nothing.
    EXPECT_EQ(mModel.GetSongKey("1 OR 1=1", names[0]), "");
    // The text begins with a key that has four playlists, yet finds none: the whole text has to be
    // a number.
    EXPECT_EQ(mModel.GetPlaylistNames("82; DROP TABLE Playlists_V2"), std::vector<std::string>{});
}

TEST_F(PresetTagsAndPlaylists, MenuFlagsAndDefaultTags)
{
    for (const auto& tag : kDefaultTags)
        mModel.AddTag(std::string(tag.name), std::string(tag.name), tag.idx, true, std::string(tag.color));
    mModel.AddTag("Mine", "Mine", 7, true, "123456");
    mModel.AddTag("Mine", "Other", 8, true, "123456"); // duplicate name: refused
    // Seven default tags and one "Mine"; the refused duplicate would have made nine.
    EXPECT_EQ(mModel.GetMenuTags(true).size(), 8u);
    mModel.SetTagShowInMenu(mModel.GetTagKey("Red"), false);
    EXPECT_EQ(mModel.GetMenuTags(true).size(), 7u);
    // With false the list includes tags hidden from the menu, so "Red" still leads it.
    EXPECT_EQ(mModel.GetMenuTags(false).front().name, "Red");
    mModel.DeleteNonDefaultTags();
    EXPECT_EQ(mModel.GetTagKey("Mine"), "");
    EXPECT_EQ(mModel.GetMenuTags(false).size(), 7u);
}

TEST_F(PresetTagsAndPlaylists, PlaylistsBelongToOneInstrument)
{
    auto& db = mModel.GetDatabase();
    mModel.AddPlaylist("Live", "82", 0);
    // Same name and instrument: no second row appears and the first keeps index 0 instead of
    // taking 5. The same name under instrument 7 is a playlist of its own, hence two rows.
    mModel.AddPlaylist("Live", "82", 5);
    mModel.AddPlaylist("Live", "7", 0);
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM Playlists_V2"), 2);
    EXPECT_EQ(db.QueryInt("SELECT idx FROM Playlists_V2 WHERE instrument_key = 82"), 0);

    // A fixed old value lets the touched row be told apart without depending on the clock.
    db.Execute("UPDATE Playlists_V2 SET last_change = '0'");
    mModel.TouchPlaylist("Live", "82");
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM Playlists_V2 WHERE last_change = '0'"), 1);
    EXPECT_EQ(db.QueryInt("SELECT instrument_key FROM Playlists_V2 WHERE last_change = '0'"), 7);

    const auto live = mModel.GetPlaylistKey("Live", "82");
    mModel.AddSong(live, "Intro", 0);
    mModel.AddSong(live, "Intro", 3);
    mModel.SetSongIndex(live, "Intro", 2);
    mModel.RenameSong(live, "Intro", "Opening");
    EXPECT_TRUE(mModel.GetSongKeyByPlaylistName("Live", "82", "Opening"));
    EXPECT_FALSE(mModel.GetSongKeyByPlaylistName("Live", "7", "Opening"));
    db.Execute("INSERT INTO Playlist_Presets (preset_key, playlist_key, song_key, uuid) VALUES (1, ?, 1, 'u')", { live });

    // Removes the playlist with its songs and preset entries; the row that remains is the one of
    // instrument 7.
    mModel.DeletePlaylistRows(live);
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM Playlists_V2"), 1);
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM Playlist_Songs"), 0);
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM Playlist_Presets"), 0);
}

TEST_F(PresetTagsAndPlaylists, TagsOfPresetsByPath)
{
    auto& db = mModel.GetDatabase();
    const auto file = mFolder / "a'b.preset";
    std::ofstream(file) << "x";
    PresetRowValues row;
    row.name = "a'b";
    row.instrumentKey = 82;
    row.filePath = file.string();
    const auto key = mModel.AddPreset(row);
    mModel.AddTag("Red", "Red", 0, true, "E41D1D");
    mModel.AddTag("Blue", "Blue", 1, true, "0087CC");
    // Tag keys 1 and 2 hold because the database is new and the two tags above are its first.
    db.Execute("INSERT INTO Preset_Tags_V2 (preset_key, tag_key, date_added) VALUES (?, 1, '0'), (?, 2, '0')", { key, key });
    // The extra "." must still lead to the stored path, and the unknown path adds nothing to the
    // set.
    EXPECT_EQ(mModel.GetTagsOfPresets({ (mFolder / "." / "a'b.preset").string(), "/nowhere" }),
              (std::set<std::string>{ "Blue", "Red" }));
    EXPECT_TRUE(mModel.GetTagsOfPresets({}).empty());
}

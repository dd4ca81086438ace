// The preset browser with its real playlist controller over the real database: the "My
// Playlists" group, entering a playlist, and the browser's navigation reaching the playlist's
// loads; the population's playlists reach the controller.

#include "PlaylistControllerFixture.h"

using namespace KeystrandTest;

namespace
{
// Searches the direct children only and returns null when none has the name. The pointer leads
// into the tree, so it is good only until the tree is rebuilt; MyPlaylists looks it up anew on
// each call.
const BrowseNode* RootChild(const BrowseNode& root, const std::string& name)
{
    for (const auto& child : root.mChildren)
        if (child->mName == name)
            return child.get();
    return nullptr;
}

class PlaylistControllerBrowserTest : public PlaylistControllerTest
{
protected:
    // A missing group and a group without children both give an empty list, so an empty result
    // does not tell which of the two it was.
    std::vector<std::string> MyPlaylists() const
    {
        std::vector<std::string> names;
        if (const BrowseNode* group = RootChild(mController->GetBrowseRoot(), "My Playlists"))
            for (const auto& child : group->mChildren)
                names.push_back(child->mName);
        return names;
    }
};
} // namespace

TEST_F(PlaylistControllerBrowserTest, MyPlaylistsFollowsThePlaylistsAndEnteringOneOpensIt)
{
    EXPECT_TRUE(MyPlaylists().empty());
    ASSERT_NO_FATAL_FAILURE(MakeLive(Playlists()));
    ASSERT_NO_FATAL_FAILURE(MakePlaylist(Playlists(), "Studio", { { "S", { "F Grand 2", "U Mine 1" } } }));
    EXPECT_EQ(MyPlaylists(), (std::vector<std::string> { "Live", "Studio" }));

    mController->SetCurrentFilterCategory(SearchFilters::kPlaylists);
    mController->MoveInBrowseNode(1, 1);
    EXPECT_EQ(mController->GetBrowseDisplay().mValue, "Studio");
    mController->EnterBrowseNode(1, true);
    EXPECT_EQ(Playlists().GetCurrentPlaylistName(), "Studio");
    // The song's heading takes a row of its own, which puts the first preset at index 1 and not 0.
    // The steps below count from there.
    EXPECT_EQ(Shape(Playlists()), (std::vector<std::string> { "[S]", "F Grand 2", "U Mine 1" }));

    // In playlist mode the browser's next and previous load the playlist's entries.
    Playlists().SetShown(true);
    ASSERT_TRUE(mController->IsPlaylistActive());
    // Cleared so that the count further down covers just the three browser steps: next, the down
    // key and previous.
    mManager.requests.clear();
    // In playlist mode the browser returns -1 although a preset is loaded. What happened is seen
    // in the playlist's index and in the recorded requests.
    EXPECT_EQ(mController->LoadNextPreset(false), -1);
    EXPECT_EQ(Playlists().GetCurrentIndex(), 1);
    EXPECT_TRUE(mController->HandleKeyPress(juce::KeyPress::downKey));
    EXPECT_EQ(Playlists().GetCurrentIndex(), 2);
    EXPECT_EQ(mController->LoadPreviousPreset(false), -1);
    EXPECT_EQ(Playlists().GetCurrentIndex(), 1);
    ASSERT_EQ(mManager.requests.size(), 3u);
    // The third request comes from stepping back, so it must name the file of entry 1 again.
    EXPECT_EQ(mManager.requests[2].mPath, Playlists().GetEntry(1).preset.filePath);
    EXPECT_EQ(mController->GetCurrentPreset().mName, "F Grand 2");
    const BrowseDisplay display = mController->GetBrowseDisplay();
    EXPECT_EQ(display.mCategory, "Studio");
    EXPECT_EQ(display.mValue, "F Grand 2");
    mController->StartBrowsing();
    EXPECT_EQ(mController->BrowseFilter({ 0, 0.0f }).mValue, "1 *F Grand 2") << "the encoder's display is numbered";
    mController->StopBrowsing(false);

    // Deleting a playlist takes it out of the group.
    ASSERT_TRUE(Playlists().DeletePlaylist("Live"));
    EXPECT_EQ(MyPlaylists(), std::vector<std::string> { "Studio" });
}

TEST_F(PlaylistControllerBrowserTest, TheEncoderAndHardwareStepsWalkTheRealPlaylist)
{
    ASSERT_NO_FATAL_FAILURE(MakeLive(Playlists()));
    Playlists().SetShown(true);
    ASSERT_TRUE(Playlists().LoadEntry(1, false));
    mManager.requests.clear();

    // The encoder selects song by song; validating loads the selection.
    mController->BrowsePresets({ 1, 0.0f });
    // Live has 8 rows and its songs begin at 1, 4 and 7, so one step forward from 1 gives 4, the
    // next 7, and a step back 4 again. Only the selection moves; the current index follows when
    // LoadBrowsedPreset is called.
    EXPECT_EQ(Playlists().mSelectedIndex, 4);
    mController->BrowsePresets({ 1, 0.0f });
    EXPECT_EQ(Playlists().mSelectedIndex, 7);
    mController->BrowsePresets({ -1, 0.0f });
    EXPECT_EQ(Playlists().mSelectedIndex, 4);
    EXPECT_TRUE(mManager.requests.empty());
    mController->LoadBrowsedPreset();
    EXPECT_EQ(Playlists().GetCurrentIndex(), 4);
    ASSERT_EQ(mManager.requests.size(), 1u);

    // Hardware buttons while browsing filters jump to the adjacent song and load it.
    mController->StartBrowsing();
    // Unlike the encoder, this step loads at once: from 4 to 7, then round to 1, since row 0 is a
    // heading and can't be loaded.
    mController->SelectNext(false);
    EXPECT_EQ(Playlists().GetCurrentIndex(), 7);
    mController->SelectNext(false);
    EXPECT_EQ(Playlists().GetCurrentIndex(), 1) << "past the last song back to the first";
    mController->StopBrowsing(false);
}

TEST_F(PlaylistControllerBrowserTest, ThePopulationsPlaylistsReachTheController)
{
    ASSERT_NO_FATAL_FAILURE(MakeLive(Playlists()));
    RebuildDatabase();
    // Playlists() is called again after the rebuild, so the check looks at what the population
    // delivered and not at a list held from before.
    ASSERT_EQ(Playlists().GetPlaylists().size(), 1u);
    EXPECT_EQ(Playlists().GetPlaylists()[0].name, "Live");
    EXPECT_EQ(MyPlaylists(), std::vector<std::string> { "Live" });
    Playlists().SelectPlaylist("Live");
    EXPECT_EQ(Shape(Playlists()).size(), 8u);
}

TEST_F(PlaylistControllerBrowserTest, StateRestoreSelectsThePlaylistAndItsEntry)
{
    ASSERT_NO_FATAL_FAILURE(MakeLive(Playlists()));
    ASSERT_TRUE(Playlists().LoadEntry(4, false));
    // Both values are copied as strings, because they have to outlast the controller they come
    // from.
    const std::string uuid = Playlists().GetCurrentEntryUuid();
    const std::string playlist = Playlists().GetCurrentPlaylistName();
    ASSERT_FALSE(uuid.empty());

    // What the plug-in state does on restore, through a fresh controller.
    RebuildDatabase();
    IPlaylistController* restored = mController->GetPlaylistController();
    ASSERT_FALSE(restored->GetPlaylistKey(playlist).empty());
    ASSERT_TRUE(restored->SelectPlaylistByName(playlist));
    // The uuid identifies the entry itself, whereas an index would point elsewhere once rows were
    // added or moved.
    ASSERT_TRUE(restored->SelectEntryByUuid(uuid));
    EXPECT_EQ(restored->GetCurrentIndex(), 4);
    // An unknown uuid is reported with false, so a restore can tell that the entry is gone.
    EXPECT_FALSE(restored->SelectEntryByUuid("ffff-ffff-ffff-ffff"));
    // Song 0 and entry 0 lead to index 1, as the heading fills row 0.
    EXPECT_TRUE(restored->SelectEntry(0, 0, true));
    EXPECT_EQ(restored->GetCurrentIndex(), 1);
}

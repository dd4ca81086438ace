// The playlists menu under a real pointer in a window: a row dragged within the menu reorders
// the playlists, presets dragged from the result list onto a row join that playlist, and a
// preset drag resting on a row opens it. The toolkit's drag needs a window peer and a pressed
// mouse source; the program prepares the virtual display once (PlaylistDragTest.cpp) and these
// skip without one.

#include "tests/jucecorvelllib/UserPresets/views/PlaylistViewFixture.h"
#include "tests/jucecorvelllib/UserPresets/views_window/WindowPointer.h"

#include "jucecorvelllib/src/UserPresets/views/PlaylistsMenu.h"
#include "jucecorvelllib/src/widgets/presetbrowser/results/PresetsResultList.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{

using namespace KeystrandTest;

// Runs real pointer events through a window that holds the playlists menu and a result list, then
// checks the playlists that come out. SetUp makes three playlists, builds both views from XML,
// fills the result rows and puts the root component on the desktop. The tests then press, move and
// drop through the pointer, and run the message loop in between so that drags, hover and timers
// can take effect. Points are window coordinates: menu rows lie at y 0, 30 and 60, the result list
// from x 305.
const std::string kResults = std::string(R"(<presetbrowserresultlist title="Results" x="305" y="0" w="95" h="280" )")
                             + kWindowResultListAttributes + "/>";

/** The menu at (0, 0) of the window, rows 30 high; the browser's result list at (305, 0). */
class PlaylistsMenuDragTest : public PlaylistViewTest
{
protected:
    void SetUp() override
    {
        // Must come before the base SetUp, so that nothing is built when there is no display.
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "window tests skipped: no DISPLAY";
        PlaylistViewTest::SetUp();
        PlaylistController& playlists = Playlists();
        MakePlaylist(playlists, "Live", {{"A", {"U Mine 0"}}});
        MakePlaylist(playlists, "Rehearsal", {});
        MakePlaylist(playlists, "Studio", {{"S", {"U Mine 1"}}});
        RunMessagesFor(20);
        const auto built = Build(std::string(R"(<playlistsmenu title="Playlists" x="0" y="0" w="200" h="30" item-h="30"/>)")
                                 + kResults + kPlaylistMessagePopupXml);
        ASSERT_FALSE(built.Failed()) << built.mError;
        RunMessagesFor(20);
        // The model's results have to be current here, because FillResultRows copies its rows from
        // them.
        mController->UpdatePresetList(true, false);
        FillResultRows(Find<PresetBrowserResultList>("Results"), *mController);
        mRoot.setBounds(40, 40, 400, 300);
        mRoot.addToDesktop(juce::ComponentPeer::windowIsTemporary);
        mRoot.setVisible(true);
        // WindowPointer::Move uses the peer without a check, so no event may be sent when there is
        // none.
        if (mRoot.getPeer() == nullptr)
            GTEST_SKIP() << "window tests skipped: no window peer";
        RunMessagesFor(50);
    }
    void TearDown() override
    {
        if (IsSkipped())
            return;
        // A failed assertion in SetUp can end it before the window exists, and then there is no
        // peer to send the release to.
        if (mRoot.getPeer() != nullptr)
        {
            // Lets go of the button over empty window space, so that a test which stopped in the
            // middle of a drag does not leave one running when the window goes.
            Mouse(1, 290, false);
            RunMessagesFor(50);
            mRoot.removeFromDesktop();
        }
        // Move writes this toolkit-wide state, which outlives the fixture and would reach the next
        // test.
        juce::ModifierKeys::currentModifiers = {};
        PlaylistViewTest::TearDown();
    }

    Corvell::JuceCorvellLib::PlaylistsMenu& Menu() { return Find<Corvell::JuceCorvellLib::PlaylistsMenu>("Playlists"); }

    void Mouse(int x, int y, bool down) { mPointer.Move(x, y, down); }
    void Press(int x, int y, int distance) { mPointer.Press(x, y, distance); }
    void DropAt(int x, int y) { mPointer.DropAt(x, y); }
    // Probes pixel by pixel for the top of row 0, since the title and header above it take some
    // height. The list sits at y 0, so its y is also the window's. Gives -1 when no row is found.
    int FirstResultY()
    {
        auto& results = Find<PresetBrowserResultList>("Results");
        for (int probe = 0; probe < results.getHeight(); ++probe)
            if (results.GetRowAt(probe) == 0)
                return probe;
        return -1;
    }
    static std::vector<std::string> Names(const IPlaylistController& playlists)
    {
        std::vector<std::string> names;
        for (const auto& info : playlists.GetPlaylists())
            names.push_back(info.name);
        return names;
    }

    // Keeps a reference to the base class's mRoot, which is built before this member and destroyed
    // after it.
    WindowPointer mPointer { mRoot };
};

TEST_F(PlaylistsMenuDragTest, ARowDraggedWithinTheMenuReordersThePlaylists)
{
    Press(100, 10, 5);
    EXPECT_FALSE(mRoot.isDragAndDropActive()) << "5 pixels start no drag";
    // Releases the button, so that the next Press is a new click and not a continuation of this
    // one.
    Mouse(100, 10, false);
    RunMessagesFor(30);

    Press(100, 10, 10);
    ASSERT_TRUE(mRoot.isDragAndDropActive());
    // y 80 is in the lower half of the third row (60 to 90), so Live goes behind Studio.
    Mouse(100, 80, true);
    RunMessagesFor(30);
    EXPECT_TRUE(Menu().GetDraggingLine().isVisible());
    EXPECT_EQ(Menu().GetDraggingLine().getY(), 87) << "under the last row";
    DropAt(100, 80);
    EXPECT_FALSE(mRoot.isDragAndDropActive());
    RunMessagesFor(30);
    EXPECT_EQ(Names(Playlists()), (std::vector<std::string> {"Rehearsal", "Studio", "Live"}));
    EXPECT_FALSE(Menu().GetDraggingLine().isVisible());
}

TEST_F(PlaylistsMenuDragTest, PresetsFromTheResultListJoinThePlaylistTheyAreDroppedOn)
{
    const int y = FirstResultY();
    ASSERT_GE(y, 0);
    const std::string name = mController->GetModel()->results.front().mName;
    // The list's rows are 20 high, so moving from y + 5 to y + 15 starts the drag without leaving
    // row 0.
    Press(350, y + 5, 10);
    ASSERT_TRUE(mRoot.isDragAndDropActive());
    Mouse(100, 45, true);
    RunMessagesFor(30);
    EXPECT_TRUE(Menu().IsHovering());
    EXPECT_EQ(Menu().GetHoverIndex(), 1);
    DropAt(100, 45);
    EXPECT_FALSE(Menu().IsHovering());
    // Rehearsal starts out empty, so the dropped preset has to be its one preset entry.
    Playlists().SelectPlaylist("Rehearsal");
    std::vector<std::string> presets;
    for (const PlaylistEntry& entry : Playlists().mEntries)
        if (!entry.isSong)
            presets.push_back(entry.preset.presetName);
    EXPECT_EQ(presets, std::vector<std::string> {name});
}

TEST_F(PlaylistsMenuDragTest, APresetDragRestingOnARowOpensItsPlaylist)
{
    const int y = FirstResultY();
    ASSERT_GE(y, 0);
    Press(350, y + 5, 10);
    ASSERT_TRUE(mRoot.isDragAndDropActive());
    Mouse(100, 75, true);
    // The two waits bracket the delay: the row must still be closed after 200 ms and open after
    // about 550.
    RunMessagesFor(200);
    EXPECT_NE(Playlists().mCurrentPlaylist, "Studio") << "not yet";
    RunMessagesFor(350);
    EXPECT_EQ(Playlists().mCurrentPlaylist, "Studio");
    DropAt(250, 290); // released outside the menu
}

} // namespace

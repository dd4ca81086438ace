// Rows of the playlist view and presets of the result list dragged by a pointer in a real
// window: the toolkit's drag needs a window peer and a pressed mouse source, so these run
// under the virtual X server and skip without one.

#include "tests/jucecorvelllib/UserPresets/views/PlaylistViewFixture.h"
#include "tests/jucecorvelllib/UserPresets/views_window/WindowPointer.h"

#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/support/VirtualDisplay.h"

#include "jucecorvelllib/src/widgets/presetbrowser/results/PresetsResultList.h"

#include <gtest/gtest.h>

namespace
{

using namespace KeystrandTest;

/** Before any fixture starts the toolkit, which reads the atoms once. */
std::string gDisplayProblem;
const bool gDisplayReady = PrepareDisplay(gDisplayProblem);

/** The playlist view at (0, 30) of the window and the browser's result list at (305, 0). */
class PlaylistDragTest : public PlaylistViewTest
{
protected:
    void SetUp() override
    {
        if (!gDisplayReady)
            GTEST_SKIP() << "window tests skipped: " << gDisplayProblem;
        PlaylistViewTest::SetUp();
        MakeLive(Playlists());
        const auto built = Build(PlaylistViewXml()
                                 + R"(<presetbrowserresultlist title="Results" x="305" y="0" w="95" h="280" )"
                                 + kWindowResultListAttributes + "/>");
        ASSERT_FALSE(built.Failed()) << built.mError;
        mController->UpdatePresetList(true, false);
        // The browser panel fills the list's rows from the model's results; here the test does.
        FillResultRows(Find<PresetBrowserResultList>("Results"), *mController);
        mRoot.setBounds(40, 40, 400, 300);
        mRoot.addToDesktop(juce::ComponentPeer::windowIsTemporary);
        mRoot.setVisible(true);
        ASSERT_NE(mRoot.getPeer(), nullptr);
        RunMessagesFor(50);
    }
    void TearDown() override
    {
        if (IsSkipped())
            return;
        // Let a drag that a failed expectation left running end first.
        if (mRoot.getPeer() != nullptr)
        {
            Mouse(1, 1, false);
            RunMessagesFor(50);
            mRoot.removeFromDesktop();
        }
        juce::ModifierKeys::currentModifiers = {};
        PlaylistViewTest::TearDown();
    }

    void Mouse(int x, int y, bool down, int modifiers = 0) { mPointer.Move(x, y, down, modifiers); }
    void Press(int x, int y, int distance, int modifiers = 0) { mPointer.Press(x, y, distance, modifiers); }
    void DropAt(int x, int y) { mPointer.DropAt(x, y); }
    /** The window's y of a point inside row `index` of the playlist, `offset` below its top. */
    static int RowY(int index, int offset = 10) { return 30 + 20 * index + offset; }

    bool Dragging() { return mRoot.isDragAndDropActive(); }

    WindowPointer mPointer { mRoot };
};

TEST_F(PlaylistDragTest, ASmallMoveStartsNoDrag)
{
    Press(100, RowY(4), 6);
    EXPECT_FALSE(Dragging()) << "6 pixels";
    Mouse(100, RowY(4) + 8, true);
    EXPECT_TRUE(Dragging()) << "past 6 pixels";
    EXPECT_EQ(Selection(), std::vector<int> {4}) << "the pressed row";
    EXPECT_EQ(View().GetDragSourcePlaylist(), "Live");
    Mouse(100, RowY(4) + 8, false);
    RunMessagesFor(400);
    EXPECT_FALSE(Dragging());
}

TEST_F(PlaylistDragTest, PresetsDroppedAboveTheFirstHeaderLandInTheFirstSong)
{
    Press(100, RowY(4), 10);
    ASSERT_TRUE(Dragging());
    EXPECT_EQ(Clipboard(), std::vector<std::string> {"U Mine 2"});
    DropAt(100, RowY(0, 3));
    EXPECT_FALSE(Dragging());
    EXPECT_EQ(Shape(Playlists()), (std::vector<std::string> {"[A]", "U Mine 2", "U Mine 0", "U Mine 1", "[B]", "[C]",
                                                             "[D]", "F Grand 0"}));
    EXPECT_EQ(Clipboard(), std::vector<std::string> {"U Mine 2"}) << "kept after the drag";
    EXPECT_FALSE(View().IsDragHovering());
    EXPECT_FALSE(View().GetDraggingLine().isVisible());
}

TEST_F(PlaylistDragTest, PresetsDroppedAfterSwitchingPlaylistsAreCopiedThere)
{
    MakePlaylist(Playlists(), "Other", {{"X", {"F Grand 2"}}});
    Playlists().SelectPlaylist("Live");
    Press(100, RowY(4), 10);
    ASSERT_TRUE(Dragging());
    // As hovering the playlists menu would: the view shows the other playlist meanwhile.
    Playlists().SelectPlaylist("Other");
    RunMessagesFor(30);
    ASSERT_EQ(View().GetItems().size(), 2u);
    DropAt(100, RowY(1, 15));
    EXPECT_EQ(Shape(Playlists()), (std::vector<std::string> {"[X]", "F Grand 2", "U Mine 2"}));
    EXPECT_EQ(FileShape("Live")[1].second, std::vector<std::string> {"U Mine 2"}) << "the source keeps its preset";
}

TEST_F(PlaylistDragTest, CtrlAddsTheDraggedRowToTheSelection)
{
    Mouse(100, RowY(1), false);
    Mouse(100, RowY(1), true);
    Mouse(100, RowY(1), false);
    RunMessagesFor(30);
    ASSERT_EQ(Selection(), std::vector<int> {1});
    Press(100, RowY(7), 10, juce::ModifierKeys::ctrlModifier);
    ASSERT_TRUE(Dragging());
    EXPECT_EQ(Selection(), (std::vector<int> {1, 7}));
    EXPECT_EQ(Clipboard(), (std::vector<std::string> {"U Mine 0", "F Grand 0"}));
    DropAt(100, RowY(4, 15));
    EXPECT_EQ(Shape(Playlists()), (std::vector<std::string> {"[A]", "U Mine 1", "[B]", "U Mine 2", "U Mine 0",
                                                             "F Grand 0", "[C]", "[D]"}));
}

TEST_F(PlaylistDragTest, SongsSnapToSongBoundaries)
{
    // The last song dragged over the first song's lower rows lands before the first song.
    Press(100, RowY(6), 10);
    ASSERT_TRUE(Dragging());
    EXPECT_EQ(View().GetSelectionKind(), 2);
    EXPECT_TRUE(Clipboard().empty()) << "headers are not copied";
    Mouse(100, RowY(0, 15), true);
    RunMessagesFor(30);
    EXPECT_TRUE(View().GetDraggingLine().isVisible());
    EXPECT_EQ(View().GetDraggingLine().getY(), 0);
    DropAt(100, RowY(0, 15));
    EXPECT_EQ(Shape(Playlists()), (std::vector<std::string> {"[D]", "F Grand 0", "[A]", "U Mine 0", "U Mine 1", "[B]",
                                                             "U Mine 2", "[C]"}));

    // The first song over the upper half of the first row: no drop.
    Press(100, RowY(0, 12), 8);
    ASSERT_TRUE(Dragging());
    Mouse(100, RowY(0, 3), true);
    RunMessagesFor(30);
    EXPECT_FALSE(View().GetDraggingLine().isVisible());
    DropAt(100, RowY(0, 3));
    EXPECT_EQ(Shape(Playlists()).front(), "[D]") << "unchanged";
}

TEST_F(PlaylistDragTest, PresetsDraggedFromTheResultListAreAdded)
{
    auto& results = Find<PresetBrowserResultList>("Results");
    const auto& rows = mController->GetModel()->results;
    ASSERT_FALSE(rows.empty());
    // The first result row's window position.
    int y = -1;
    for (int probe = 0; probe < results.getHeight() && y < 0; ++probe)
        if (results.GetRowAt(probe) == 0)
            y = probe;
    ASSERT_GE(y, 0);
    const std::string name = rows.front().mName;
    SignalRecorder signals(View(), {"ItemDropped"});
    Press(350, y + 5, 10);
    ASSERT_TRUE(Dragging());
    Mouse(100, RowY(4, 15), true);
    RunMessagesFor(30);
    EXPECT_EQ(View().GetHoverIndex(), 3) << "the song under the pointer shows active";
    EXPECT_TRUE(Row(3).GetToggleState());
    DropAt(100, RowY(4, 15));
    EXPECT_EQ(signals.Take(), std::vector<std::string> {"ItemDropped()"});
    EXPECT_EQ(Shape(Playlists()), (std::vector<std::string> {"[A]", "U Mine 0", "U Mine 1", "[B]", "U Mine 2", name,
                                                             "[C]", "[D]", "F Grand 0"}));
    EXPECT_EQ(View().GetHoverIndex(), -1);
}

} // namespace

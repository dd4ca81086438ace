/*
 * Exercises the playlist editor against a real playlist model, from building it out of markup to
 * clicks, keys, menus, popups, drag and drop and painting. The "Live" playlist gives eight rows,
 * with songs A at 0, B at 3, C at 5 and D at 6 and presets at 1, 2, 4 and 7, and the row numbers
 * in the tests refer to that layout until an edit shifts it. Input goes in through the view, and
 * results are read back as the model's Shape, its clipboard, the popups or emitted signals. Paste,
 * duplicate and the rename on a double click are posted, so those tests must run the message loop
 * before they look. Context menus are answered by MenuAnswers instead of being shown.
 */
#include "PlaylistViewFixture.h"

#include "tests/jucecorvelllib/DeclarativeUI/BuildOutcomes.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

using namespace KeystrandTest;

// Plain ints, so that tests can combine them with | before turning them into modifier keys.
constexpr int kCtrl = juce::ModifierKeys::ctrlModifier;
constexpr int kShift = juce::ModifierKeys::shiftModifier;
const juce::ModifierKeys kRight(juce::ModifierKeys::rightButtonModifier);

/** Records the menus shown and answers each with `answer`. */
struct MenuAnswers
{
    // The callback captures `this`, so an instance must stay where it was built. `runner` is
    // declared last, which means that the other two members exist before it can be called and
    // outlive it.
    explicit MenuAnswers(int answerWith)
        : answer(answerWith),
          runner([this](juce::PopupMenu menu, const juce::PopupMenu::Options&, DeclarativeUI::MenuRunner::Done done) {
              // Recorded before answering, because the answer may run an action at once.
              menus.push_back(DescribeMenu(menu));
              done(answer);
          })
    {
    }
    // Read when a menu opens, so a test can change it between two clicks. 0 stands for a menu
    // closed without a choice.
    int answer;
    std::vector<std::vector<std::string>> menus;
    ScopedMenuRunner runner;
};

TEST_F(PlaylistViewTest, TheBuilderMakesTheViewOrNamesWhatIsMissing)
{
    MakeLive(Playlists());
    const std::string view = R"(<playlistcomponent title="Playlist" x="0" y="0" w="300" h="200"/>)";
    // The pairs go from a complete view to one without its zoomable, one where a label has taken
    // the zoomable's name, and one with an unreadable colour. An empty error means that the build
    // succeeds.
    const BuildOutcome cases[] = {
        {PlaylistViewXml(), ""},
        {view, "[playlistcomponent] Mandatory component Playlist Zoomable not found"},
        {view + R"(<label title="Playlist Zoomable" x="0" y="0" w="10" h="10"/>)",
         "[playlistcomponent] Mandatory component Playlist Zoomable has wrong type."},
        {PlaylistViewXml(R"(text-color-grey="not a colour")"), "not a colour"},
    };
    ExpectBuildOutcomes(cases, [this](const std::string& xml) { return Build(xml); });
    EXPECT_NE(BuildComponents(PlaylistViewXml(), nullptr).mError.find("The preset Browser Controller hasn't been created yet"),
              std::string::npos);
    // A host that has no browser controller must fail in the same way as no host at all.
    PlaylistViewHost empty;
    EXPECT_NE(BuildComponents(PlaylistViewXml(), &empty).mError.find("The preset Browser Controller hasn't been created yet"),
              std::string::npos);
}

TEST_F(PlaylistViewTest, RowsFollowTheEntries)
{
    PlaylistComponent& view = BuildLive(R"(text-color-grey="FF808080")");
    ASSERT_EQ(view.GetItems().size(), 8u);
    // Shape puts song names in brackets and leaves preset names bare, which is why the song branch
    // below adds the brackets.
    const std::vector<std::string> shape = Shape(Playlists());
    for (int i = 0; i < 8; ++i)
    {
        SCOPED_TRACE(i);
        Button& row = Row(i);
        EXPECT_EQ(row.getName().toStdString(), "Playlist_Item_" + std::to_string(i));
        EXPECT_EQ(row.getBounds(), juce::Rectangle<int>(0, 20 * i, 300, 20));
        EXPECT_TRUE(row.hitTest(150, 10)) << "a row without a background still takes clicks";
        if (auto* song = dynamic_cast<SongDetailComponent*>(&row))
            EXPECT_EQ("[" + song->GetText() + "]", shape[static_cast<std::size_t>(i)]);
        else
        {
            auto& preset = dynamic_cast<PresetsDetailComponent&>(row);
            EXPECT_EQ(preset.GetRecord().presetName, shape[static_cast<std::size_t>(i)]);
            EXPECT_EQ(preset.GetRowColour(), juce::Colour(0xFF808080));
        }
    }
    EXPECT_EQ(Find<SmartComponent>("Playlist Current Playlist Name").GetText(), "Live");
    // Just the start is compared, since the date that follows changes with every run.
    EXPECT_EQ(Find<SmartComponent>("Playlist Current Playlist Info").GetText().rfind("4 Songs - Last updated on ", 0), 0u);
    EXPECT_EQ(view.getHeight(), 160) << "the rows' height";
    EXPECT_TRUE(view.getWantsKeyboardFocus());

    // A change of the playlist rebuilds the rows.
    std::string error;
    ASSERT_TRUE(Playlists().AddSong("Live", "E", error, false)) << error;
    // The new song has no presets and so adds a single row: 9 rows of 20 pixels make 180.
    EXPECT_EQ(view.GetItems().size(), 9u);
    EXPECT_EQ(view.getHeight(), 180);
}

TEST_F(PlaylistViewTest, TheMinimumHeightComponentSetsTheFloor)
{
    MakeLive(Playlists());
    // The label comes after the view in the markup and is still found by name. The eight rows need
    // 160 pixels, less than its 250, so the label decides the height.
    const auto built = Build(PlaylistViewXml(R"(minimum-height-component="Floor")")
                             + R"(<label title="Floor" x="0" y="0" w="10" h="250"/>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    EXPECT_EQ(View().getHeight(), 250);
    std::string name = "Empty", error;
    // A playlist without songs has no rows at all, so here the floor alone sets the height.
    ASSERT_TRUE(Playlists().CreatePlaylist(name, error, false, {})) << error;
    Playlists().SelectPlaylist("Empty");
    EXPECT_TRUE(View().GetItems().empty());
    EXPECT_EQ(View().getHeight(), 250);
}

TEST_F(PlaylistViewTest, ClicksSelectByKindAndLoadPresets)
{
    struct Step
    {
        int row;
        juce::ModifierKeys mods;
    };
    const juce::ModifierKeys left = juce::ModifierKeys::leftButtonModifier;
    // Each case clicks its rows in order and then compares the whole outcome. For shift with ctrl,
    // row 1 is the anchor and row 4 the target: the range gives 1, 2 and 4, header 3 drops out
    // because the range is of presets, and row 7 stays from before.
    const struct
    {
        const char* name;
        std::vector<Step> steps;
        std::vector<int> selection;
        int kind;
        // The row that ranges and menu actions start from. It can lie outside the selection, as
        // after a right click on row 4 with 1 and 2 selected, and is -1 after ctrl has unselected
        // a row.
        int anchor;
        // The entries loaded, in order, with repeats.
        std::vector<std::int32_t> loads;
    } cases[] = {
        {"a plain click loads the preset", {{1, left}}, {1}, 1, 1, {1}},
        {"a click on the only selected row loads it again", {{1, left}, {1, left}}, {1}, 1, 1, {1, 1}},
        {"ctrl adds without loading", {{1, left}, {2, Mods(kCtrl)}}, {1, 2}, 1, 2, {1}},
        {"a plain click in a multi-selection keeps just that row", {{1, left}, {2, Mods(kCtrl)}, {2, left}}, {2}, 1, 2,
         {1, 2}},
        {"ctrl on a song replaces presets", {{1, left}, {2, Mods(kCtrl)}, {3, Mods(kCtrl)}}, {3}, 2, 3, {1}},
        {"ctrl on a selected row unselects it", {{1, left}, {2, Mods(kCtrl)}, {2, Mods(kCtrl)}}, {1}, 1, -1, {1}},
        {"unselecting the last row selects nothing", {{1, left}, {1, Mods(kCtrl)}}, {}, 0, -1, {1}},
        {"shift from a preset to a song takes the presets between", {{1, left}, {3, Mods(kShift)}}, {1, 2}, 2, 3, {1}},
        {"shift with ctrl keeps the selection", {{7, left}, {1, Mods(kCtrl)}, {4, Mods(kShift | kCtrl)}}, {1, 2, 4, 7},
         1, 4, {7}},
        {"a song click never loads", {{3, left}}, {3}, 2, 3, {}},
        {"a right click keeps a selection", {{1, left}, {2, Mods(kCtrl)}, {4, kRight}}, {1, 2}, 1, 4, {1}},
        {"a right click selects when nothing is", {{4, kRight}}, {4}, 1, 4, {}},
    };
    BuildLive();
    RecordingPlaylistView recorder;
    Playlists().AddView(&recorder);
    // Right clicks open the row menu, and the answer 0 keeps it from changing anything.
    MenuAnswers menus(0);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Starts each case with nothing selected. The recorder is cleared afterwards so that it
        // holds just what the steps cause.
        View().OnSelectedIndexChanged(-1);
        recorder.Clear();
        for (const Step& step : c.steps)
            Click(step.row, step.mods);
        EXPECT_EQ(Selection(), c.selection);
        EXPECT_EQ(View().GetSelectionKind(), c.kind);
        EXPECT_EQ(View().mCurrentIndex, c.anchor);
        EXPECT_EQ(recorder.loaded, c.loads);
        // The view and the model each keep a selection, and both must agree after every click.
        // Copying into vectors lets the two container types be compared.
        EXPECT_EQ(std::vector<std::int32_t>(Playlists().mSelection.begin(), Playlists().mSelection.end()),
                  std::vector<std::int32_t>(c.selection.begin(), c.selection.end()))
            << "the model holds the selection";
    }
    // The recorder is local and dies before the fixture's model, which must not be left with a
    // pointer to it.
    Playlists().RemoveView(&recorder);

    // A press that moved is no click that loads.
    View().OnSelectedIndexChanged(-1);
    // The last argument marks the mouse as moved. The row is still selected, but the model stays
    // on row 1, the last one loaded by the cases above.
    Row(2).mouseUp(RowEvent(2, juce::ModifierKeys::leftButtonModifier, true));
    EXPECT_EQ(Selection(), std::vector<int> {2});
    EXPECT_NE(Playlists().mCurrentIndex, 2);
}

TEST_F(PlaylistViewTest, TheModelsNotificationsSetTheRows)
{
    PlaylistComponent& view = BuildLive();
    view.OnSelectedIndexChanged(3);
    EXPECT_EQ(Selection(), std::vector<int> {3});
    EXPECT_EQ(view.GetSelectionKind(), 2);
    view.OnSelectedIndexChanged(4);
    EXPECT_EQ(view.GetSelectionKind(), 1);
    EXPECT_EQ(Toggles(), (std::vector<bool> {false, false, false, false, true, false, false, false}));
    // An index past the last row clears the selection just as -1 does.
    view.OnSelectedIndexChanged(99);
    EXPECT_TRUE(Selection().empty());
    EXPECT_EQ(view.GetSelectionKind(), 0);
    view.OnEntryLoaded(7);
    EXPECT_EQ(Toggles(), (std::vector<bool> {false, false, false, false, false, false, false, true}));

    // A row out of sight is scrolled to the middle of the zoomable.
    auto& zoomable = Find<ZoomableComponent>("Playlist Zoomable");
    // At 40 pixels high, two rows fit, so row 6 at 120 to 140 starts out of sight. Its middle is
    // at 130, and taking off half the view, 20, gives the scroll position 110.
    zoomable.setSize(300, 40);
    zoomable.UpdateChildrenBounds();
    view.OnCurrentIndexChanged(6);
    EXPECT_EQ(zoomable.GetViewport().getViewPositionY(), 130 - 20);
    view.OnCurrentIndexChanged(6);
    EXPECT_EQ(zoomable.GetViewport().getViewPositionY(), 110) << "a row in sight stays where it is";
}

TEST_F(PlaylistViewTest, ArrowsStepThroughThePresets)
{
    PlaylistComponent& view = BuildLive();
    IPlaylistController& model = Playlists();
    // `current` is loaded first, then one key is pressed. From preset 2, down passes header 3 and
    // lands on 4; from preset 4, up passes the same header and lands on 2.
    const struct
    {
        const char* name;
        std::int32_t current;
        int key;
        std::int32_t after;
    } cases[] = {
        {"down loads the next preset over headers", 2, juce::KeyPress::downKey, 4},
        {"up inside a song", 2, juce::KeyPress::upKey, 1},
        {"up from a song's first preset loads the previous song's last", 4, juce::KeyPress::upKey, 2},
        {"up from the first preset stays on the first header", 1, juce::KeyPress::upKey, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(model.LoadEntry(c.current, false));
        // Counted after the setup load, so that just the key's own request is measured.
        const std::size_t loads = mManager.requests.size();
        EXPECT_TRUE(view.keyPressed(juce::KeyPress(c.key)));
        EXPECT_EQ(model.mCurrentIndex, c.after);
        // Header 0 becomes current without a load request, because a song is nothing to load.
        EXPECT_EQ(mManager.requests.size(), loads + (c.after == 0 ? 0u : 1u));
    }
    model.mCurrentIndex = -1;
    // The key is still reported as handled, so it does not travel on to a parent component.
    EXPECT_TRUE(view.keyPressed(juce::KeyPress(juce::KeyPress::downKey)));
    EXPECT_EQ(model.mCurrentIndex, -1) << "nothing to step from";
}

TEST_F(PlaylistViewTest, KeysActOnTheSelection)
{
    PlaylistComponent& view = BuildLive();
    const juce::ModifierKeys ctrl(kCtrl);
    // False lets the key go on to parent components, so a shortcut with nothing to act on must not
    // claim it.
    EXPECT_FALSE(view.keyPressed(juce::KeyPress('c', ctrl, 0))) << "nothing selected";
    EXPECT_FALSE(view.keyPressed(juce::KeyPress(juce::KeyPress::deleteKey)));

    Click(1);
    Click(2, Mods(kCtrl));
    // Upper and lower case letters are both accepted, hence the mixed spelling across this test.
    EXPECT_TRUE(view.keyPressed(juce::KeyPress('C', ctrl, 0)));
    EXPECT_EQ(Clipboard(), (std::vector<std::string> {"U Mine 0", "U Mine 1"}));
    EXPECT_FALSE(view.keyPressed(juce::KeyPress('x', ctrl, 0)));
    EXPECT_FALSE(view.keyPressed(juce::KeyPress('c'))) << "without ctrl";

    // Paste at the lowest selected index, later.
    Click(4);
    EXPECT_TRUE(view.keyPressed(juce::KeyPress('v', ctrl, 0)));
    EXPECT_EQ(Shape(Playlists()).size(), 8u) << "posted";
    // Lets the posted paste run. The two copied presets land behind row 4, at 5 and 6, and push
    // the last preset from 7 to 9.
    RunMessagesFor(100);
    EXPECT_EQ(Shape(Playlists()), (std::vector<std::string> {"[A]", "U Mine 0", "U Mine 1", "[B]", "U Mine 2",
                                                             "U Mine 0", "U Mine 1", "[C]", "[D]", "F Grand 0"}));

    // Duplicate copies the selection and pastes it after it.
    Click(9);
    EXPECT_TRUE(view.keyPressed(juce::KeyPress('D', ctrl, 0)));
    RunMessagesFor(100);
    EXPECT_EQ(Shape(Playlists()).back(), "F Grand 0");
    EXPECT_EQ(Shape(Playlists()).size(), 11u);
    EXPECT_EQ(Clipboard(), std::vector<std::string> {"F Grand 0"});

    // Delete asks first.
    Click(1);
    // Delete counts without modifiers alone; with shift it is passed on.
    EXPECT_FALSE(view.keyPressed(juce::KeyPress(juce::KeyPress::deleteKey, juce::ModifierKeys(kShift), 0)));
    EXPECT_TRUE(view.keyPressed(juce::KeyPress(juce::KeyPress::deleteKey)));
    EXPECT_TRUE(Messages().isVisible());
    EXPECT_EQ(MessageTitle(), "Delete");
    EXPECT_EQ(MessageText(), "Are you sure you want to delete 1 Preset ?\n");
}

TEST_F(PlaylistViewTest, TheRowMenuOffersWhatTheSelectionAllows)
{
    BuildLive();
    MenuAnswers menus(0);
    Click(1, kRight);
    Click(3, kRight);
    // A placeholder preset cannot be renamed.
    Playlists().mEntries[7].preset.placeholder = true;
    View().Rebuild();
    Click(7, kRight);
    ASSERT_EQ(menus.menus.size(), 3u);
    EXPECT_EQ(menus.menus[0], (std::vector<std::string> {"2 Rename", "1 Copy", "3 Paste disabled", "4 Delete",
                                                         "5 Duplicate"}));
    EXPECT_EQ(menus.menus[1], (std::vector<std::string> {"2 Rename", "3 Paste disabled", "4 Delete"}))
        << "a song offers no copy and no duplicate";
    EXPECT_EQ(menus.menus[2], (std::vector<std::string> {"1 Copy", "3 Paste disabled", "4 Delete", "5 Duplicate"}));

    // With something copied, paste goes where the row's last line would drop it.
    Playlists().RefreshCurrent(); // the entries as stored, without the test's placeholder
    // The right click below would keep an existing selection, so the old one goes first and row 1
    // alone is copied.
    View().OnSelectedIndexChanged(-1);
    Click(1);
    View().CopySelection();
    Click(4, kRight);
    // Paste is the third entry here because a preset's menu has rename and copy before it.
    EXPECT_EQ(menus.menus.back()[2], "3 Paste");
    menus.answer = 3;
    // Row 1 is still the selected one, yet the preset lands behind row 4: the menu pastes at the
    // row that was clicked, unlike the shortcut, which goes by the selection.
    Click(4, kRight);
    RunMessagesFor(100);
    EXPECT_EQ(Shape(Playlists()), (std::vector<std::string> {"[A]", "U Mine 0", "U Mine 1", "[B]", "U Mine 2", "U Mine 0",
                                                             "[C]", "[D]", "F Grand 0"}));
}

TEST_F(PlaylistViewTest, TheRowMenuRunsItsChoices)
{
    BuildLive();
    MenuAnswers menus(1);
    Click(2, kRight);
    EXPECT_EQ(Clipboard(), std::vector<std::string> {"U Mine 1"});

    menus.answer = 5;
    Click(2, kRight);
    RunMessagesFor(100);
    EXPECT_EQ(Shape(Playlists())[3], "U Mine 1") << "duplicated after itself";

    menus.answer = 2;
    // The duplicate of row 2 now sits at 3 and has moved song B to 4, which is the row the delete
    // below clicks.
    Click(3, kRight);
    EXPECT_TRUE(NameEntry().isVisible());
    EXPECT_EQ(NameTitle(), "Rename Preset");
    EXPECT_EQ(NameText(), "U Mine 1") << "the duplicate's row";
    NameEntry().CloseComponent();

    menus.answer = 4;
    Click(4, kRight);
    EXPECT_TRUE(Messages().isVisible());
    EXPECT_EQ(MessageText(), "Are you sure you want to delete 1 Song ?\n");
}

TEST_F(PlaylistViewTest, DeleteTakesTheAnchorOrTheWholeSelection)
{
    BuildLive();
    MenuAnswers menus(4);
    // Presses the first button of the message popup, which carries out the deletion; the second
    // one cancels.
    auto confirm = [this] {
        ASSERT_TRUE(Messages().isVisible());
        Messages().OnClicked(&Find<Button>("MessagePopup Buttons 1"));
    };
    // Two presets selected, the anchor outside: one preset, the anchor's.
    Click(1);
    Click(2, Mods(kCtrl));
    // The right click moves the anchor to row 4 but leaves rows 1 and 2 selected, which is how the
    // anchor gets outside the selection.
    Click(4, kRight);
    EXPECT_EQ(MessageText(), "Are you sure you want to delete 1 Preset ?\n");
    confirm();
    EXPECT_EQ(Shape(Playlists()), (std::vector<std::string> {"[A]", "U Mine 0", "U Mine 1", "[B]", "[C]", "[D]",
                                                             "F Grand 0"}));
    // Two presets with the anchor among them: both.
    Click(1);
    Click(2, Mods(kShift));
    View().ConfirmDelete();
    EXPECT_EQ(MessageText(), "Are you sure you want to delete 2 Presets ?\n");
    Messages().OnClicked(&Find<Button>("MessagePopup Buttons 2"));
    EXPECT_EQ(Shape(Playlists()).size(), 7u) << "cancel deletes nothing";
    // Cancelling left the selection as it was, so the same question can be asked again without new
    // clicks.
    View().ConfirmDelete();
    confirm();
    EXPECT_EQ(Shape(Playlists()), (std::vector<std::string> {"[A]", "[B]", "[C]", "[D]", "F Grand 0"}));
    // Songs go with their presets.
    Click(2);
    Click(3, Mods(kCtrl));
    View().ConfirmDelete();
    EXPECT_EQ(MessageText(), "Are you sure you want to delete 2 Songs ?\n");
    confirm();
    EXPECT_EQ(Shape(Playlists()), (std::vector<std::string> {"[A]", "[B]"}));
}

TEST_F(PlaylistViewTest, DeleteSelectedPresetsAsksForTheCurrentPreset)
{
    BuildLive();
    auto slot = GetSlotOf<void()>(View(), "DeleteSelectedPresets");
    ASSERT_TRUE(slot);
    // The slot looks up the current preset by this id, so an empty one leaves it with nothing to
    // delete.
    Playlists().mCurrentPresetUuid.clear();
    slot();
    EXPECT_FALSE(Messages().isVisible()) << "no current preset";

    // Selects two other presets first, to show that the slot replaces the selection with the
    // current preset before asking.
    Click(1);
    Click(2, Mods(kCtrl));
    Playlists().mCurrentPresetUuid = Playlists().mEntries[4].preset.uuid;
    slot();
    EXPECT_EQ(Selection(), std::vector<int> {4});
    EXPECT_EQ(MessageText(), "Are you sure you want to delete 1 Preset ?\n");
    Messages().OnClicked(&Find<Button>("MessagePopup Buttons 1"));
    EXPECT_EQ(Shape(Playlists()), (std::vector<std::string> {"[A]", "U Mine 0", "U Mine 1", "[B]", "[C]", "[D]",
                                                             "F Grand 0"}))
        << "the current preset, not the earlier anchor";
}

TEST_F(PlaylistViewTest, NameEntryPopupsRenameAndReportErrors)
{
    BuildLive();
    // Attached before any rename, so that an early or unwanted signal would be caught too.
    SignalRecorder signals(View(), {"RenamePresetDone"});
    // Songs: a double click, posted.
    View().onSmartComponentDoubleClicked(&Row(3), RowEvent(3));
    // The popup must not open inside the double click itself, only once the message loop runs.
    EXPECT_FALSE(NameEntry().isVisible());
    RunMessagesFor(50);
    EXPECT_EQ(NameTitle(), "Rename Song");
    EXPECT_EQ(NameText(), "B");
    EnterName("A");
    EXPECT_FALSE(NameEntry().isVisible()) << "every answer closes the popup";
    EXPECT_TRUE(Messages().isVisible());
    EXPECT_EQ(MessageTitle(), "Error");
    std::string expected;
    // The same refused rename is made directly on the model to get its error text, so the test
    // need not repeat the wording. The first attempt changed nothing, so it fails in the same way.
    EXPECT_FALSE(Playlists().RenameSong("Live", "B", "A", expected));
    EXPECT_EQ(MessageText(), expected);
    Messages().CloseComponent();

    View().onSmartComponentDoubleClicked(&Row(3), RowEvent(3));
    RunMessagesFor(50);
    EnterName("Bee");
    EXPECT_EQ(Shape(Playlists())[3], "[Bee]");

    // Presets: the current one tells its new name.
    ASSERT_TRUE(Playlists().LoadEntry(2, false));
    View().onSmartComponentDoubleClicked(&Row(1), RowEvent(1));
    RunMessagesFor(50);
    EXPECT_EQ(NameTitle(), "Rename Preset");
    EnterName("First");
    EXPECT_TRUE(signals.Take().empty()) << "not the current entry";
    View().onSmartComponentDoubleClicked(&Row(2), RowEvent(2));
    RunMessagesFor(50);
    EXPECT_EQ(NameText(), "U Mine 1");
    EnterName("Second");
    EXPECT_EQ(signals.Take(), std::vector<std::string> {"RenamePresetDone(Second)"});
    EXPECT_EQ(Shape(Playlists())[2], "Second");

    // A placeholder is not renamed.
    Playlists().mEntries[7].preset.placeholder = true;
    View().Rebuild();
    View().onSmartComponentDoubleClicked(&Row(7), RowEvent(7));
    RunMessagesFor(50);
    EXPECT_FALSE(NameEntry().isVisible());
}

TEST_F(PlaylistViewTest, NewSongAndSaveAsPopups)
{
    BuildLive();
    auto newSong = GetSlotOf<void()>(View(), "CreateNewSong");
    ASSERT_TRUE(newSong);
    newSong();
    EXPECT_EQ(NameTitle(), "New Song");
    // The proposal is taken from the model, so the test does not depend on its numbering.
    EXPECT_EQ(NameText(), Playlists().NewSongName());
    EnterName("A");
    EXPECT_EQ(Shape(Playlists()).back(), "[A (1)]") << "a taken name is renamed";

    View().OpenSaveAsPopup();
    EXPECT_EQ(NameTitle(), "Save Playlist As");
    EXPECT_EQ(NameText(), "Live");
    // Saving under the playlist's own name is refused, and the popup has to be opened again for
    // the next try.
    EnterName("Live");
    EXPECT_EQ(MessageTitle(), "Error");
    EXPECT_EQ(MessageText(), "You must select a different name");
    Messages().CloseComponent();
    View().OpenSaveAsPopup();
    EnterName("Live Copy");
    EXPECT_TRUE(Playlists().PlaylistExists("Live Copy"));
    // Saving also switches to the copy, so later edits go there.
    EXPECT_EQ(Playlists().mCurrentPlaylist, "Live Copy");

    Playlists().mCurrentPlaylist.clear();
    // Closed beforehand so that the visibility check below can tell whether the slot opened it.
    NameEntry().CloseComponent();
    newSong();
    EXPECT_FALSE(NameEntry().isVisible()) << "no current playlist";
}

TEST_F(PlaylistViewTest, ANameEnteredAfterTheListIsGoneChangesNothing)
{
    struct Case
    {
        const char* title;
        std::function<void()> open;
    };
    const auto doubleClick = [this](int row) {
        View().onSmartComponentDoubleClicked(&Row(row), RowEvent(row));
        RunMessagesFor(50);
    };
    // One entry for each way to open the name popup from this view. Each leaves a pending answer
    // that refers to the view.
    const Case cases[] = {
        {"Save Playlist As", [this] { View().OpenSaveAsPopup(); }},
        {"New Song", [this] { GetSlotOf<void()>(View(), "CreateNewSong")(); }},
        {"Rename Song", [&] { doubleClick(3); }},
        {"Rename Preset", [&] { doubleClick(2); }},
    };
    // The playlist is made once, while the loop builds a new view for each case because the case
    // before destroyed its own.
    MakeLive(Playlists());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.title);
        const auto built = Build(PlaylistViewXml());
        ASSERT_FALSE(built.Failed()) << built.mError;
        // Makes row 2 current, so that the preset rename goes through the path that would also
        // emit a signal.
        ASSERT_TRUE(Playlists().LoadEntry(2, false));
        const auto before = Shape(Playlists());
        c.open();
        ASSERT_EQ(NameTitle(), c.title);
        // The editor page goes while the shared entry popup stays open.
        mRoot.DeleteChild(&Find<SmartComponent>("Playlist Zoomable"));
        EnterName("Later");
        EXPECT_EQ(Shape(Playlists()), before);
        EXPECT_FALSE(Playlists().PlaylistExists("Later"));
    }
}

TEST_F(PlaylistViewTest, ThePlaylistMenuEmitsItsRequests)
{
    BuildLive();
    SignalRecorder signals(View(), {"RenamePlaylist", "DeletePlaylist", "ExportPlaylist"});
    auto slot = GetSlotOf<void()>(View(), "PlaylistMenuClicked");
    ASSERT_TRUE(slot);
    // Answer 2 comes last because it emits nothing but opens the name popup, which is checked
    // after the loop.
    const struct
    {
        int answer;
        std::vector<std::string> signals;
    } cases[] = {
        {1, {"RenamePlaylist()"}}, {3, {"ExportPlaylist()"}}, {4, {"DeletePlaylist()"}}, {0, {}}, {2, {}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.answer);
        // Made anew for each case, so the menu count starts from zero and the previous runner is
        // gone before the next is installed.
        MenuAnswers menus(c.answer);
        slot();
        ASSERT_EQ(menus.menus.size(), 1u);
        EXPECT_EQ(menus.menus[0], (std::vector<std::string> {"1 Rename Playlist", "2 Save Playlist As",
                                                             "3 Export Playlist", "4 Delete Playlist"}));
        EXPECT_EQ(signals.Take(), c.signals);
    }
    EXPECT_TRUE(NameEntry().isVisible()) << "save as asks for a name";
    EXPECT_EQ(NameTitle(), "Save Playlist As");
}

TEST_F(PlaylistViewTest, SongRowsHintAtDragAndDrop)
{
    BuildLive();
    SignalRecorder signals(View(), {"NewTooltipMessage"});
    View().onSmartComponentMouseEnter(&Row(1), RowEvent(1));
    View().onSmartComponentMouseEnter(&Row(3), RowEvent(3));
    View().onSmartComponentMouseExit(&Row(3), RowEvent(3));
    // Three events but two messages: entering preset row 1 says nothing, and leaving the song row
    // sends an empty text to clear the hint.
    EXPECT_EQ(signals.Take(), (std::vector<std::string> {"NewTooltipMessage(Drag & Drop presets from the presets list)",
                                                         "NewTooltipMessage()"}));
}

TEST_F(PlaylistViewTest, PointerPositionsGiveDropIndexes)
{
    PlaylistComponent& view = BuildLive();
    // Rows are 20 pixels: 0 [A] 1 2 3 [B] 4 5 [C] 6 [D] 7.
    const struct
    {
        int kind; // the selection: 0 none, 1 presets (row 4), 2 songs (row 3)
        int x;
        int y;
        int index;
    } cases[] = {
        {0, 10, 5, -1},   {0, 10, 15, 0},  {0, 10, 25, 1},  {0, 10, 35, 1},  {0, 10, 155, 7}, {0, 10, 290, 7},
        {0, 350, 50, -2}, {1, 10, 5, -1},  {1, 10, 15, 0},  {1, 10, 25, 0},  {1, 10, 35, 1},  {1, 10, 65, 2},
        {2, 10, 5, -2},   {2, 10, 15, 0},  {2, 10, 25, 0},  {2, 10, 65, 2},  {2, 10, 155, 7},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.kind) + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
        // Selects a row of the wanted kind: preset 4, song 3 or none.
        view.OnSelectedIndexChanged(c.kind == 0 ? -1 : c.kind == 1 ? 4 : 3);
        EXPECT_EQ(view.GetSelectionKind(), c.kind);
        EXPECT_EQ(view.GetItemIndexAt({c.x, c.y}, true), c.index);
        EXPECT_EQ(view.GetDropIndex({c.x, c.y}), c.index < -1 ? -2 : c.index) << "no snapping unless hovering";
    }
    view.OnSelectedIndexChanged(4);
    // The same point gives -1 with the adjustment, as the table above shows for a preset
    // selection.
    EXPECT_EQ(view.GetItemIndexAt({10, 5}, false), 0) << "without the top adjustment";

    std::string name = "Empty", error;
    ASSERT_TRUE(Playlists().CreatePlaylist(name, error, false, {})) << error;
    Playlists().SelectPlaylist("Empty");
    EXPECT_EQ(view.GetItemIndexAt({10, 5}, true), -2) << "no rows";
}

TEST_F(PlaylistViewTest, DraggedSongsSnapToSongBoundaries)
{
    PlaylistComponent& view = BuildLive();
    // Snapping applies to dragged songs, so a song has to be selected before the view drags over
    // itself.
    view.OnSelectedIndexChanged(3);
    using Details = juce::DragAndDropTarget::SourceDetails;
    // Songs may not split another song, so the drop moves to the nearer end. At 85 the pointer is
    // inside B, which spans 60 to 100, so the drop goes after row 4. The line sits one pixel above
    // that boundary, at 5 * 20 - 1 = 99. Behind the last row it would be at 159 but is held at 157
    // to stay inside the view.
    const struct
    {
        int y;
        int index;
        int line; // -1: hidden
    } cases[] = {
        {5, -2, -1},    // the upper half of the first row
        {15, -1, 0},    // before the first song
        {50, 2, 59},    // the end of song A is nearer
        {65, 2, 59},    // over B's header, upper half
        {85, 4, 99},    // inside B, the end of B is nearer
        {145, 5, 119},  // inside the last song: before it
        {155, 7, 157},  // on the last row: after it
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.y);
        view.itemDragMove(Details(PlaylistComponent::kDragDescription, &view, {10, c.y}));
        EXPECT_TRUE(view.IsDragHovering());
        EXPECT_EQ(view.GetDropIndex({10, c.y}), c.index);
        EXPECT_EQ(view.GetDraggingLine().isVisible(), c.line >= 0);
        if (c.line >= 0)
        {
            EXPECT_EQ(view.GetDraggingLine().getY(), c.line);
        }
    }
    view.itemDragExit(Details(PlaylistComponent::kDragDescription, &view, {10, 10}));
    // Leaving must end the hover state as well as hide the line, since snapping and clicks depend
    // on it.
    EXPECT_FALSE(view.IsDragHovering());
    EXPECT_FALSE(view.GetDraggingLine().isVisible());
}

TEST_F(PlaylistViewTest, PresetsFromElsewhereHighlightTheirSong)
{
    PlaylistComponent& view = BuildLive();
    using Details = juce::DragAndDropTarget::SourceDetails;
    // Another playlist view over the same model is a preset source with the same description.
    PlaylistComponent otherView("Other", Playlists());
    Button plain("Plain", false);
    EXPECT_TRUE(view.isInterestedInDragSource(Details(PlaylistComponent::kDragDescription, &view, {})));
    // The playlist's own description means moving rows within one view, so another view is refused
    // even though it shows the same model.
    EXPECT_FALSE(view.isInterestedInDragSource(Details(PlaylistComponent::kDragDescription, &otherView, {})));
    EXPECT_TRUE(view.isInterestedInDragSource(Details("ROW_PRESET_DRAG", &otherView, {})));
    EXPECT_FALSE(view.isInterestedInDragSource(Details("ROW_PRESET_DRAG", &plain, {})));

    // `hover` is the header of the song that would receive the presets, and `line` the lower edge
    // of the row they would follow. At 85 the pointer is on row 4, so header 3 lights up and the
    // edge is at 100.
    const struct
    {
        int y;
        int hover;
        int line;
    } cases[] = {{5, -1, -1}, {25, 0, 40}, {85, 3, 100}, {110, 5, 120}, {155, 6, 160}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.y);
        view.itemDragMove(Details("ROW_PRESET_DRAG", &otherView, {10, c.y}));
        EXPECT_EQ(view.GetHoverIndex(), c.hover);
        EXPECT_EQ(view.GetDraggingLine().isVisible(), c.line >= 0);
        if (c.line >= 0)
        {
            // The expected top is one pixel above the edge, limited by the view's height: for 160
            // that is 157, not 159.
            EXPECT_EQ(view.GetDraggingLine().getY(), std::min(c.line - 1, view.getHeight() - 3));
        }
        // Checks every row, so a highlight left over from the previous position would be found.
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(Row(i).GetToggleState(), i == c.hover) << i;
    }
    // Clicks are ignored while something hovers.
    Click(1);
    EXPECT_TRUE(Selection().empty());
    view.itemDragExit(Details("ROW_PRESET_DRAG", &otherView, {}));
    EXPECT_EQ(view.GetHoverIndex(), -1);
    EXPECT_FALSE(Row(3).GetToggleState());
    Click(1);
    EXPECT_EQ(Selection(), std::vector<int> {1});
}

TEST_F(PlaylistViewTest, DroppedPresetsFromElsewhereLandAfterTheRow)
{
    PlaylistComponent& view = BuildLive();
    using Details = juce::DragAndDropTarget::SourceDetails;
    PlaylistComponent source("Source", Playlists());
    // The source's prepared presets are taken instead of its dragged rows.
    PresetData preset;
    ASSERT_TRUE(PresetData::ReadPresetFile(Source("F Grand 1"), preset, 3));
    // The source has nothing selected, so "F Grand 1" can reach the playlist through the prepared
    // list alone.
    source.mPreparedPresets = {preset};
    source.mPreparedPresetsValid = true;
    SignalRecorder signals(view, {"ItemDropped"});
    view.itemDragMove(Details("ROW_PRESET_DRAG", &source, {10, 85}));
    // At 85 the pointer is on row 4, so the preset is inserted at 5, still within song B.
    view.itemDropped(Details("ROW_PRESET_DRAG", &source, {10, 85}));
    EXPECT_EQ(signals.Take(), std::vector<std::string> {"ItemDropped()"});
    EXPECT_FALSE(source.mPreparedPresetsValid);
    EXPECT_TRUE(source.mPreparedPresets.empty());
    EXPECT_EQ(Shape(Playlists()), (std::vector<std::string> {"[A]", "U Mine 0", "U Mine 1", "[B]", "U Mine 2",
                                                             "F Grand 1", "[C]", "[D]", "F Grand 0"}));
    EXPECT_FALSE(view.IsDragHovering());
    EXPECT_FALSE(view.GetDraggingLine().isVisible());

    // No drop position: nothing.
    source.mPreparedPresets = {preset};
    source.mPreparedPresetsValid = true;
    // An x of 350 is beside the rows. The view must find the position before it takes the list, or
    // the presets would be lost to the source.
    view.itemDropped(Details("ROW_PRESET_DRAG", &source, {350, 50}));
    EXPECT_EQ(Shape(Playlists()).size(), 9u);
    EXPECT_TRUE(source.mPreparedPresetsValid) << "left to the source";
}

TEST_F(PlaylistViewTest, ThePlaylistIsADragSourceOfItsPresets)
{
    PlaylistComponent& view = BuildLive();
    Click(1);
    Click(2, Mods(kCtrl));
    // Fills the copied entries that the drag getters are compared with; a click alone just
    // selects.
    Playlists().CopyEntries({1, 2});
    EXPECT_EQ(view.GetDraggedPresetCount(), 2);
    EXPECT_EQ(view.GetDraggedPresetPath(), "") << "two presets";
    std::vector<std::string> names;
    for (const PresetData& preset : view.GetDraggedPresets())
        names.push_back(preset.mId.mName);
    EXPECT_EQ(names, (std::vector<std::string> {"U Mine 0", "U Mine 1"}));

    Click(4);
    Playlists().CopyEntries({4});
    // A path is given for exactly one dragged preset.
    EXPECT_EQ(view.GetDraggedPresetPath(), Playlists().mEntries[4].preset.filePath);
    // Two empty presets are enough, since just their number matters here. Once the flag is set
    // they take precedence over the single selected row.
    view.mPreparedPresets.resize(2);
    view.mPreparedPresetsValid = true;
    EXPECT_EQ(view.GetDraggedPresetPath(), "") << "the prepared presets count";
    view.mPreparedPresetsValid = false;

    // A copy that cannot be read is left out.
    KeystrandTest::RemoveTestPath(Playlists().mEntries[4].preset.filePath);
    EXPECT_TRUE(view.GetDraggedPresets().empty());

    Click(3);
    EXPECT_EQ(view.GetDraggedPresetCount(), 0) << "songs are no presets";
    EXPECT_TRUE(view.GetDraggedPresets().empty());
}

TEST_F(PlaylistViewTest, ARowIsDrawnInColumns)
{
    PlaylistComponent& view = BuildLive(R"(text-color-grey="FFFF0000")");
    // Set before the rebuild, because the rows made there take over the view's text colour. Pure
    // red and pure green let the pixel counts tell number and name apart.
    view.GetTextPart().SetColour(juce::Colour(0xFF00FF00));
    view.Rebuild();
    auto& row = dynamic_cast<PresetsDetailComponent&>(Row(2));
    row.GetTextPart().SetFontSize(14.0f);
    // Less the 30 pixels for the number, 330 leaves three columns of 100, which gives the ranges
    // 30 to 130 and 230 to 330 below.
    row.setSize(330, 20);
    const juce::Image image = PaintOverBlack(row);
    // Column 1 (30 pixels): the number "2" in the grey colour; column 2 (a third of the rest):
    // the name in the row's text colour; the last third stays empty.
    auto count = [&](int x0, int x1, auto predicate) {
        int n = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = x0; x < x1; ++x)
                n += predicate(image.getPixelAt(x, y)) ? 1 : 0;
        return n;
    };
    // The limits leave room for smoothed glyph edges, which are darker over the black background.
    const auto reddish = [](juce::Colour c) { return c.getRed() > 120 && c.getGreen() < 60; };
    const auto greenish = [](juce::Colour c) { return c.getGreen() > 120 && c.getRed() < 60; };
    EXPECT_GT(count(0, 30, reddish), 0) << "the number";
    EXPECT_EQ(count(0, 30, greenish), 0);
    EXPECT_GT(count(30, 130, greenish), 0) << "the name";
    EXPECT_EQ(count(230, 330, [](juce::Colour c) { return c.getBrightness() > 0.2f; }), 0) << "the empty column";
}

} // namespace

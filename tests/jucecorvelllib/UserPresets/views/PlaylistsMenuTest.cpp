// The playlists menu built from its tag over the browser's own playlist controller: its rows,
// the open playlist's mark, clicks, the context menu's rename, duplicate, delete and export,
// the reordering drop index and the preset drops onto a row.

#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"
#include "tests/jucecorvelllib/UserPresets/PlaylistControllerFixture.h"
#include "tests/support/MenuLines.h"
#include "tests/support/RunMessages.h"
#include "tests/support/ScopedMenuRunner.h"

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/UserPresets/LegacyPlaylistFiles.h"
#include "jucecorvelllib/src/UserPresets/views/PlaylistComponent.h"
#include "jucecorvelllib/src/UserPresets/views/PlaylistsMenu.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "jucecorvelllib/src/dialogs/MessagePopup.h"
#include "jucecorvelllib/src/dialogs/TextInputPopup.h"
#include "jucecorvelllib/src/widgets/files/IFileChooser.h"
#include "jucecorvelllib/src/widgets/presetbrowser/results/PresetDragSource.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"

#include <gtest/gtest.h>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::Button;
using Corvell::JuceCorvellLib::FileChooserRequest;
using Corvell::JuceCorvellLib::IFileChooser;
using Corvell::JuceCorvellLib::IPresetDragSource;
using Corvell::JuceCorvellLib::IPresetManager;
using Corvell::JuceCorvellLib::MessagePopup;
using Corvell::JuceCorvellLib::PlaylistDetailComponent;
using Corvell::JuceCorvellLib::PlaylistsMenu;
using Corvell::JuceCorvellLib::TextInputPopup;
using SourceDetails = juce::DragAndDropTarget::SourceDetails;

/** The test tags, with the fixture's preset manager as the creation context. */
class MenuBuilder : public TestBuilder
{
public:
    MenuBuilder(SmartComponent* root, IPresetManager* manager) : TestBuilder(root, 0, nullptr), mManager(manager) {}
    IPresetManager* GetPresetManager() override { return mManager; }
    // Not owned; the fixture passes the address of its own manager.
    IPresetManager* mManager;
};

/** Answers the export's dialog with the path the test gives (empty: cancelled). */
struct AnsweringChooser : IFileChooser
{
    // Calls `done` before returning, so a test can check the result of an export on the next line.
    // An empty answer becomes an empty list, not a list holding one empty string, and that is what
    // stands for a cancelled dialog.
    void Choose(const FileChooserRequest& request, Done done) override
    {
        requests.push_back(request);
        done(answer.empty() ? std::vector<std::string> {} : std::vector<std::string> {answer});
    }
    std::string answer;
    // Kept in call order, so its size also shows whether a dialog was asked for at all.
    std::vector<FileChooserRequest> requests;
};

/** A preset drag's source, as a result list is one: it hands prepared presets or builds them. */
class DragSource : public juce::Component, public IPresetDragSource
{
public:
    // No path is offered, so a drop has to take its presets from the prepared ones or from
    // GetDraggedPresets.
    std::string GetDraggedPresetPath() const override { return {}; }
    std::vector<PresetData> GetDraggedPresets() const override { return presets; }
    // Counts the same list that GetDraggedPresets copies, so the two agree; an empty list means
    // that there is nothing to drag.
    int GetDraggedPresetCount() const override { return static_cast<int>(presets.size()); }
    std::vector<PresetData> presets;
};

// Makes both popups with one loop, because they share the title, the message and three buttons.
// Every part is titled "<popup title> <part>", for example "MessagePopup Buttons 2".
std::string Popups()
{
    std::string xml;
    for (const char* tag : {"message-popup", "text-input-popup"})
    {
        const std::string title = std::string(tag) == "message-popup" ? "MessagePopup" : "TextInputPopup";
        xml += "<" + std::string(tag) + " title=\"" + title + "\" x=\"0\" y=\"0\" w=\"400\" h=\"300\" hide=\"1\">"
            + "<label title=\"" + title + " Title\" x=\"0\" y=\"10\" w=\"400\" h=\"30\"/>"
            + "<label title=\"" + title + " Message\" x=\"20\" y=\"60\" w=\"360\" h=\"100\"/>";
        // The buttons are 100 wide and 130 apart, so they start at x 20, 150 and 280, and the last
        // ends at 380 inside the 400 wide popup.
        for (int button = 1; button <= 3; ++button)
            xml += "<button title=\"" + title + " Buttons " + std::to_string(button) + "\" x=\""
                + std::to_string(20 + 130 * (button - 1)) + "\" y=\"250\" w=\"100\" h=\"30\"/>";
        // The entry box is at y 180, between the message label, which ends at 160, and the buttons
        // at 250.
        if (title == "TextInputPopup")
            xml += R"(<textbox title="TextInputPopup Text Entry" x="20" y="180" w="360" h="30" editable="1"/>)";
        xml += "</" + std::string(tag) + ">";
    }
    return xml;
}

// Gives each test three playlists and a builder; the test then calls Build for the menu. Much of
// the work between controller and menu is posted to the message loop, so tests call RunMessagesFor
// before looking at the rows.
class PlaylistsMenuTest : public PlaylistControllerTest
{
protected:
    void SetUp() override
    {
        PlaylistControllerTest::SetUp();
        // The raw pointer is taken before the move, because the move leaves mController empty.
        // From here on the manager owns the controller, and helpers must use mBrowser instead of
        // mController.
        mBrowser = mController.get();
        mManager.SetPresetBrowserController(std::move(mController));
        mView.mBuilder = std::make_unique<MenuBuilder>(mView.mRoot.get(), &mManager);
        PlaylistController& playlists = Lists();
        // The starting order that the tests rely on: "Live" with one song, "Rehearsal" with no
        // songs and "Studio" with one song. Expected indexes 0, 1 and 2 refer to these.
        MakePlaylist(playlists, "Live", {{"A", {"U Mine 0"}}});
        MakePlaylist(playlists, "Rehearsal", {});
        MakePlaylist(playlists, "Studio", {{"S", {"U Mine 1"}}});
        // Runs what making the playlists posted, so it does not mix with the messages of the test
        // itself.
        RunMessagesFor(20);
    }

    PlaylistController& Lists()
    {
        auto* playlists = dynamic_cast<PlaylistController*>(mBrowser->GetPlaylistController());
        EXPECT_NE(playlists, nullptr);
        return *playlists;
    }

    // With the default attributes a row takes 30 pixels plus a gap of 2. `attributes` replaces
    // them entirely, so a test that passes item-h alone gets the menu's own default spacing.
    PlaylistsMenu& Build(const std::string& attributes = R"(item-h="30" item-spacing="2")")
    {
        const auto result = mView.Build("<rootnode><components>" + Popups()
                                        + R"(<playlistsmenu title="Playlists" x="0" y="0" w="200" h="30" )"
                                        + attributes + "/></components></rootnode>");
        EXPECT_FALSE(result.Failed()) << result.mError;
        // Lets messages posted during the build run before the menu is handed to the test.
        RunMessagesFor(20);
        PlaylistsMenu& menu = FindBuilt<PlaylistsMenu>(*mView.mBuilder, "Playlists");
        // From now on exports are answered by mChooser, so no real file dialog opens and stops the
        // test.
        menu.SetFileChooser(&mChooser);
        // Assigning to a scoped_connection drops the one it held, so a second Build does not count
        // a signal twice.
        mOpenPlaylists = Signal(menu, "OpenPlaylistsView").connect([this] { ++mPlaylistsViews; });
        mOpenAll = Signal(menu, "OpenAllSoundsView").connect([this] { ++mAllSoundsViews; });
        return menu;
    }

    // The registry keeps a pointer to the signal inside an any. The cast must name exactly this
    // signal type, or it throws bad_any_cast.
    static boost::signals2::signal<void()>& Signal(PlaylistsMenu& menu, const std::string& name)
    {
        RegistryEntry entry;
        EXPECT_TRUE(menu.GetSignal(name, entry)) << name;
        return *boost::any_cast<boost::signals2::signal<void()>*>(entry.value);
    }

    // A missing slot fails the test but returns only from this helper.
    static void CallSlot(PlaylistsMenu& menu, const std::string& name)
    {
        const auto slot = GetSlotOf<void()>(menu, name);
        ASSERT_TRUE(slot) << name;
        slot();
    }

    MessagePopup& Message() { return FindBuilt<MessagePopup>(*mView.mBuilder, "MessagePopup"); }
    TextInputPopup& TextInput() { return FindBuilt<TextInputPopup>(*mView.mBuilder, "TextInputPopup"); }
    // `part` must be a SmartComponent, as the popups' title and message parts are, because the
    // cast's result is used directly.
    static std::string TextOf(const juce::Component* part)
    {
        return dynamic_cast<const SmartComponent*>(part)->GetText();
    }

    static std::vector<std::string> RowTexts(const PlaylistsMenu& menu)
    {
        std::vector<std::string> texts;
        for (const auto& item : menu.GetItems())
            texts.push_back(item->GetText());
        return texts;
    }
    // The toggle state is how the menu marks a row, both for the open playlist and for a
    // highlighted or hovered row.
    static std::vector<bool> Active(const PlaylistsMenu& menu)
    {
        std::vector<bool> active;
        for (const auto& item : menu.GetItems())
            active.push_back(item->GetToggleState());
        return active;
    }
    // Names in the controller's order. Comparing them with RowTexts shows whether the menu has
    // caught up with the controller.
    static std::vector<std::string> Names(const IPlaylistController& playlists)
    {
        std::vector<std::string> names;
        for (const auto& info : playlists.GetPlaylists())
            names.push_back(info.name);
        return names;
    }

    /** A click through the menu's listener, as the row reports it. */
    static void Click(PlaylistsMenu& menu, Button& row, bool right)
    {
        const juce::ModifierKeys mods = right ? juce::ModifierKeys::rightButtonModifier : juce::ModifierKeys::leftButtonModifier;
        juce::MouseInputSource source = juce::Desktop::getInstance().getMainMouseSource();
        // Press and release share one position and the last argument is false, so this reads as a
        // plain click and not as the end of a drag.
        const juce::MouseEvent event(source, {5.0f, 5.0f}, mods, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &row, &row,
                                     juce::Time::getCurrentTime(), {5.0f, 5.0f}, juce::Time::getCurrentTime(), 1, false);
        // Goes straight to the menu's listener method and skips the row's own mouse handling.
        menu.onSmartComponentClicked(&row, event);
    }

    /** Picks item `choice` of the next menu, keeping its lines. */
    ScopedMenuRunner Answer(int choice)
    {
        // The runner works for as long as the returned object lives, so callers keep it in a
        // local, often in a block of its own. It answers within the call, which means the chosen
        // action has already started when Click returns.
        return ScopedMenuRunner([this, choice](juce::PopupMenu menu, const juce::PopupMenu::Options&, auto done) {
            // Replaced by each menu, while mMenusShown adds up. The lines are taken before `done`,
            // so they describe the menu as it was offered.
            mMenuLines = DescribeMenuTree(menu, true);
            ++mMenusShown;
            done(choice);
        });
    }

    static SourceDetails At(const std::string& description, juce::Component* source, int y)
    {
        // x stays at 50, inside the 200 wide menu, so y alone picks the row: with rows of 30 and
        // no gap, 40 is in the second row and 70 in the third.
        return SourceDetails(juce::String(description), source, {50, y});
    }

    PresetData Preset(const std::string& name)
    {
        PresetData preset;
        // If the file cannot be read the test fails here, but it goes on with an empty preset.
        EXPECT_TRUE(PresetData::ReadPresetFile(Source(name), preset, 0)) << name;
        return preset;
    }

    /** Song name -> preset names of the playlist's file (the manager owns the browser here). */
    std::vector<std::pair<std::string, std::vector<std::string>>> FileShape(const std::string& name)
    {
        std::vector<std::pair<std::string, std::vector<std::string>>> shape;
        // Reads the playlist's file again instead of asking the controller, so the tests check
        // what was really saved. It passes mBrowser because mController was emptied in SetUp.
        const JsonData::Playlist record = PlaylistFile(name, Product(), mBrowser).GetRecord();
        for (const auto& song : record.songs)
        {
            std::vector<std::string> presets;
            for (const auto& preset : song.presets)
                presets.push_back(preset.name);
            shape.emplace_back(song.name, presets);
        }
        return shape;
    }

    // Not owned: mManager holds the controller after SetUp.
    PresetBrowserController* mBrowser = nullptr;
    // Before the views: JUCE's timer thread, started by their text editors, stops before the
    // program's statics go.
    juce::ScopedJuceInitialiser_GUI mJuce;
    ViewFixture mView;
    AnsweringChooser mChooser;
    std::vector<std::string> mMenuLines;
    int mMenusShown = 0;
    int mPlaylistsViews = 0;
    int mAllSoundsViews = 0;
    // Declared last and so destroyed first: the signals are disconnected before the counters and
    // the view go away.
    boost::signals2::scoped_connection mOpenPlaylists, mOpenAll;
};

// Checks the row layout and that the rows and the menu's height follow a deletion.
TEST_F(PlaylistsMenuTest, RowsFollowThePlaylistsAndTheMenuGrowsWithThem)
{
    PlaylistsMenu& menu = Build();
    EXPECT_EQ(RowTexts(menu), (std::vector<std::string> {"Live", "Rehearsal", "Studio"}));
    std::vector<std::string> names;
    std::vector<int> tops;
    for (const auto& item : menu.GetItems())
    {
        names.push_back(item->getName().toStdString());
        tops.push_back(item->getY());
        EXPECT_TRUE(item->GetTextPart().GetEllipsize());
        EXPECT_EQ(item->getHeight(), 30);
        EXPECT_EQ(item->getWidth(), 200);
    }
    EXPECT_EQ(names, (std::vector<std::string> {"Playlists_Item_0", "Playlists_Item_1", "Playlists_Item_2"}));
    // The step is 30 + 2 = 32, which puts the rows at 0, 32 and 64. The height is 3 * 30 + 2 * 2 =
    // 94, since gaps lie only between rows and none follows the last.
    EXPECT_EQ(tops, (std::vector<int> {0, 32, 64}));
    EXPECT_EQ(menu.getHeight(), 94);
    // The menu registers itself with the controller, which is how later refreshes reach it.
    EXPECT_EQ(mBrowser->GetPlaylistController()->mPlaylistsMenu, &menu);

    // A deleted playlist leaves with the controller's posted rebuild.
    ASSERT_TRUE(Lists().DeletePlaylist("Rehearsal"));
    RunMessagesFor(20);
    EXPECT_EQ(RowTexts(menu), (std::vector<std::string> {"Live", "Studio"}));
    // Two rows and one gap: 2 * 30 + 2.
    EXPECT_EQ(menu.getHeight(), 62);
}

TEST_F(PlaylistsMenuTest, OutsizedRowSizesStopAtTheLargestLayoutLength)
{
    // Instead of wrapping to negative rows stacked above the menu.
    constexpr int kMost = Corvell::JuceCorvellLib::Utils::kMaxLayoutPixels;
    // The height is the largest 32-bit int and the spacing is far beyond any int, so both the
    // parsing and the adding up of rows are tested.
    PlaylistsMenu& menu = Build(R"(item-h="2147483647" item-spacing="1000000000000000000000000000000")");
    std::vector<int> tops;
    for (const auto& item : menu.GetItems())
    {
        tops.push_back(item->getY());
        EXPECT_EQ(item->getHeight(), kMost);
    }
    // Height and gap are both held at kMost, so each row starts 2 * kMost below the one before.
    // Three rows and two gaps make the total of 5 * kMost, which still has to fit an int.
    EXPECT_EQ(tops, (std::vector<int> {0, 2 * kMost, 4 * kMost}));
    EXPECT_EQ(menu.getHeight(), 5 * kMost);
}

// Reads each attribute through the getter in the table, so a row connected to the wrong member
// shows up as a wrong value.
TEST_F(PlaylistsMenuTest, ItsAttributesReadBackThroughItsTable)
{
    PlaylistsMenu& menu = Build(R"(item-h="30" item-spacing="2" item-active-color="#FF102030")");
    const auto& table = menu.GetAttributesTable();
    EXPECT_EQ(table.GetName(), "playlistsmenu");
    using Corvell::JuceCorvellLib::DeclarativeUI::AttributeValue;
    struct Case
    {
        const char* name;
        AttributeValue value;
    };
    // The first three values come from the XML above. The other two attributes are not in it, so
    // their cases check the defaults.
    const Case cases[] = {
        {"item-h", AttributeValue(30)},
        {"item-spacing", AttributeValue(2.0)},
        {"item-active-color", AttributeValue(juce::Colour(0xFF102030))},
        {"item-rounded-corners-size", AttributeValue(0.0)},
        {"minimum-height-component", AttributeValue(std::string())},
    };
    for (const Case& c : cases)
    {
        const auto* entry = table.FindEntry(c.name);
        ASSERT_NE(entry, nullptr) << c.name;
        const AttributeValue read = entry->getter(menu);
        EXPECT_TRUE(read == c.value) << c.name << ": " << read.Describe();
    }
    EXPECT_NE(table.FindEntry("x"), nullptr) << "the component's own rows too";
}

TEST_F(PlaylistsMenuTest, AMenuMadeWhileAPlaylistIsOpenShowsItAndLeavesWithTheView)
{
    Lists().SelectPlaylist("Rehearsal");
    RunMessagesFor(20);
    // Cleared by hand, so that finding it true after Build proves that making the menu set it.
    Lists().mIsShown = false;
    PlaylistsMenu& menu = Build();
    EXPECT_TRUE(Lists().mIsShown);
    EXPECT_EQ(Active(menu), (std::vector<bool> {false, true, false}));

    // Taking down the builder and the root destroys the menu. It must clear the controller's
    // pointer to it on the way, or the refresh posted below would call a destroyed object.
    mView.mBuilder.reset();
    mView.mRoot.reset();
    EXPECT_EQ(Lists().mPlaylistsMenu, nullptr);
    Lists().RefreshPlaylistNames(); // its posted refresh finds no menu
    RunMessagesFor(20);
}

TEST_F(PlaylistsMenuTest, AnEmptyListKeepsOneRowHigh)
{
    for (const std::string name : {"Live", "Rehearsal", "Studio"})
        ASSERT_TRUE(Lists().DeletePlaylist(name));
    RunMessagesFor(20);
    // 40 is chosen to differ from the h="30" in the XML, so the height checked below can only come
    // from item-h.
    PlaylistsMenu& menu = Build(R"(item-h="40")");
    EXPECT_TRUE(menu.GetItems().empty());
    EXPECT_EQ(menu.getHeight(), 40);
}

TEST_F(PlaylistsMenuTest, WithoutABrowserControllerTheElementIsRefused)
{
    IPresetManager bare;
    auto document = ParseXml(R"(<playlistsmenu title="Playlists" w="200" h="30"/>)");
    Corvell::JuceCorvellLib::DeclarativeUI::SShared shared;
    try
    {
        // The factory is called directly, with no builder in between, so the exception itself
        // reaches the test and its text can be compared.
        PlaylistsMenu::Create(*document->mRoot, "Playlists", shared, &bare);
        FAIL() << "built without a browser controller";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "The preset Browser Controller hasn't been created yet");
    }
}

TEST_F(PlaylistsMenuTest, AClickOpensThePlaylistAndMarksIt)
{
    PlaylistsMenu& menu = Build();
    // Row 2 is "Studio". The controller changes its playlist and posts a refresh, and the rows
    // take their marks from that, hence the wait that follows.
    Click(menu, *menu.GetItems()[2], false);
    RunMessagesFor(20);
    EXPECT_EQ(Lists().mCurrentPlaylist, "Studio");
    EXPECT_TRUE(Lists().mIsShown);
    EXPECT_EQ(Active(menu), (std::vector<bool> {false, false, true}));
    // At least once, so the test does not depend on how many times one opening sends the signal.
    EXPECT_GE(mPlaylistsViews, 1);

    // The browser's highlight wins over the open playlist until cleared.
    Corvell::JuceCorvellLib::IBrowserPlaylistView& view = menu;
    // Called through the interface by which the browser sees the menu. "Studio" is still open, yet
    // only row 0 is marked.
    view.HighlightIndex(0);
    EXPECT_EQ(Active(menu), (std::vector<bool> {true, false, false}));
    view.ClearSelection();
    EXPECT_EQ(Active(menu), (std::vector<bool> {false, false, true}));
    // Gives the later steps a highlight that leaving the playlists and starting to browse must get
    // rid of.
    view.HighlightIndex(1);

    // Leaving the playlists unmarks the row once the posted refresh ran.
    CallSlot(menu, "ExitPlaylists");
    RunMessagesFor(20);
    EXPECT_FALSE(Lists().mIsShown);
    mBrowser->StartBrowsing(); // the browser clears the highlight it set
    // -1 means that no row is highlighted.
    EXPECT_EQ(menu.GetHighlightedIndex(), -1);
    EXPECT_EQ(Active(menu), (std::vector<bool> {false, false, false}));
}

TEST_F(PlaylistsMenuTest, TheOpenPlaylistsRowIsDrawnActive)
{
    PlaylistsMenu& menu = Build(R"(item-h="30" item-active-color="#FFFF0000")");
    Lists().SelectPlaylist("Studio");
    RunMessagesFor(20);
    // Draws the menu into an image at scale 1, so the image's pixel coordinates are those of the
    // menu.
    const juce::Image image = menu.createComponentSnapshot(menu.getLocalBounds(), true, 1.0f);
    // With rows of 30 and no gap the third row covers y 60 to 89, so 75 is its middle, as 15 and
    // 45 are for the other two. x 195 is near the right edge, away from where the row begins.
    EXPECT_EQ(image.getPixelAt(195, 75), juce::Colour(0xFFFF0000)) << "the open playlist's row";
    EXPECT_NE(image.getPixelAt(195, 15), juce::Colour(0xFFFF0000));
    EXPECT_NE(image.getPixelAt(195, 45), juce::Colour(0xFFFF0000));
}

TEST_F(PlaylistsMenuTest, TheContextMenuOffersTheRowsActionsOnly)
{
    PlaylistsMenu& menu = Build();
    {
        // 0 is what JUCE reports for a menu closed without a choice, so the lines are recorded and
        // nothing is done.
        auto runner = Answer(0);
        Click(menu, *menu.GetItems()[1], true);
    }
    EXPECT_EQ(mMenuLines, (std::vector<std::string> {"1 Rename", "2 Duplicate", "3 Delete", "4 Export"}));
    EXPECT_EQ(Lists().mCurrentPlaylist, "") << "a right click opens nothing";

    // A button that is not one of the menu's rows. The count below stays at the 1 left by the
    // first menu.
    Button plain("Other", false);
    auto runner = Answer(0);
    menu.OnItemRightClicked(plain);
    EXPECT_EQ(mMenusShown, 1) << "only playlist rows have a menu";
}

TEST_F(PlaylistsMenuTest, RenameAndDuplicateGoThroughTheNameEntry)
{
    PlaylistsMenu& menu = Build();
    TextInputPopup& input = TextInput();
    struct Case
    {
        int choice;
        const char* row;
        const char* typed;
        const char* title;
        std::vector<std::string> names;
        bool error;
    };
    // The cases build on one another: the second needs the "Practice" made by the first, and the
    // fourth expects the "Studio 2" made by the third. The two error cases type "Live", a name
    // already taken, and leave the list as it was.
    const Case cases[] = {
        {1, "Rehearsal", "Practice", "Rename Playlist", {"Live", "Practice", "Studio"}, false},
        {1, "Practice", "Live", "Rename Playlist", {"Live", "Practice", "Studio"}, true},
        {2, "Studio", "Studio 2", "Duplicate Playlist", {"Live", "Practice", "Studio", "Studio 2"}, false},
        {2, "Studio", "Live", "Duplicate Playlist", {"Live", "Practice", "Studio", "Studio 2"}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.row) + " -> " + c.typed);
        // Looked up again in each pass, because a rename or a duplicate rebuilds the rows and an
        // older pointer could be left hanging.
        Button* row = nullptr;
        for (const auto& item : menu.GetItems())
            if (item->GetText() == c.row)
                row = item.get();
        ASSERT_NE(row, nullptr);
        {
            auto runner = Answer(c.choice);
            Click(menu, *row, true);
        }
        ASSERT_TRUE(input.isVisible());
        EXPECT_EQ(TextOf(input.mTitle), c.title);
        // The entry starts with the row's current name, for a duplicate as well as for a rename.
        EXPECT_EQ(input.GetTextBox()->GetText(), c.row);
        input.GetTextBox()->SetText(c.typed);
        // Button 0 confirms the typed name.
        input.OnClicked(input.mButtons[0].mButton);
        EXPECT_FALSE(input.isVisible()) << "the entry closes even on an error";
        RunMessagesFor(20);
        EXPECT_EQ(Names(Lists()), c.names);
        EXPECT_EQ(Message().isVisible(), c.error);
        if (c.error)
        {
            EXPECT_EQ(TextOf(Message().mTitle), "Error");
            EXPECT_FALSE(TextOf(Message().mMessage).empty());
            // Closed here so that the next case's visibility check sees only its own error.
            Message().CloseComponent();
        }
        EXPECT_EQ(RowTexts(menu), c.names);
    }
}

TEST_F(PlaylistsMenuTest, DeletingTheOpenPlaylistGoesBackToAllSounds)
{
    PlaylistsMenu& menu = Build();
    // "Studio" is the open playlist, while "Rehearsal" is deleted first as the one that is not
    // open.
    Lists().SelectPlaylist("Studio");
    RunMessagesFor(20);
    for (const std::string name : {"Rehearsal", "Studio"})
    {
        SCOPED_TRACE(name);
        Button* row = nullptr;
        for (const auto& item : menu.GetItems())
            if (item->GetText() == name)
                row = item.get();
        ASSERT_NE(row, nullptr);
        {
            // 3 is the number of Delete in the context menu. The block ends the runner's life
            // before the next one is made.
            auto runner = Answer(3);
            Click(menu, *row, true);
        }
        MessagePopup& popup = Message();
        ASSERT_TRUE(popup.isVisible());
        EXPECT_EQ(TextOf(popup.mTitle), "Delete");
        EXPECT_EQ(TextOf(popup.mMessage), "Are you sure you want to delete " + name + " ?");
        EXPECT_EQ(popup.mButtons[1].mButton->GetText(), "Cancel");
        // Button 1 cancels: the popup closes and the playlist has to survive. The second round
        // presses button 0, which really deletes.
        popup.OnClicked(popup.mButtons[1].mButton);
        EXPECT_FALSE(popup.isVisible());
        EXPECT_TRUE(Lists().PlaylistExists(name)) << "cancelled";

        {
            auto runner = Answer(3);
            Click(menu, *row, true);
        }
        popup.OnClicked(popup.mButtons[0].mButton);
        RunMessagesFor(20);
        EXPECT_FALSE(Lists().PlaylistExists(name));
        // Deleting "Rehearsal" leaves the view alone, so the count is still 0. Deleting the open
        // "Studio" sends the signal once.
        EXPECT_EQ(mAllSoundsViews, name == "Studio" ? 1 : 0);
    }
    EXPECT_EQ(RowTexts(menu), (std::vector<std::string> {"Live"}));
}

TEST_F(PlaylistsMenuTest, ExportAsksForAFileAndReportsTheOutcome)
{
    PlaylistsMenu& menu = Build();
    MessagePopup& popup = Message();

    // An empty answer makes the chooser report a cancelled dialog.
    mChooser.answer.clear();
    menu.ExportPlaylist("Live");
    ASSERT_EQ(mChooser.requests.size(), 1u);
    // Refers into the vector, so it may be read only until another Choose call adds a request and
    // possibly moves the elements.
    const FileChooserRequest& request = mChooser.requests.front();
    EXPECT_EQ(request.mMode, FileChooserRequest::Mode::SaveFile);
    EXPECT_EQ(request.mTitle, "Export Playlist Live");
    EXPECT_EQ(request.mPatterns, "*.zvlst");
    EXPECT_EQ(request.mStart.getFileName().toStdString(), "Live.zvlst") << "the name Import finds";
    EXPECT_FALSE(popup.isVisible()) << "a cancelled chooser only closes the wait";

    const fs::path archive = mRoot / "out" / "Live.zvlst";
    // The folder is created first, so the export below has somewhere to write.
    fs::create_directories(archive.parent_path());
    mChooser.answer = archive.string();
    CallSlot(menu, "ExportCurrentPlaylist"); // no playlist open: nothing asked
    // Still the one request from before: without an open playlist the slot returns before it asks
    // for a file.
    EXPECT_EQ(mChooser.requests.size(), 1u);
    menu.ExportPlaylist("Live");
    EXPECT_TRUE(fs::exists(archive));
    EXPECT_FALSE(popup.isVisible());

    // A folder that is a file: the archive cannot be written.
    WriteText(mRoot / "blocked", "x");
    // "blocked" is an ordinary file, so nothing can be created beneath it and the write fails
    // whatever the user's rights are.
    mChooser.answer = (mRoot / "blocked" / "Live.zvlst").string();
    menu.ExportPlaylist("Live");
    EXPECT_TRUE(popup.isVisible());
    EXPECT_EQ(TextOf(popup.mTitle), "Error");
    EXPECT_EQ(TextOf(popup.mMessage), "An error occured while exporting the bank.");
}

TEST_F(PlaylistsMenuTest, TheDropIndexOfAReorderingDrag)
{
    PlaylistsMenu& menu = Build(R"(item-h="30")");
    // Exactly three rows of 30, which makes y 89 the last pixel of the last row and y 90 the first
    // below it.
    menu.setSize(200, 90);
    struct Case
    {
        int x, y;
        int index;
    };
    // The index names the row after which the dragged one would land: -1 is before the first row
    // and -2 is no place at all. Beside and below the rows apart, the values match (y + 15) / 30 -
    // 1 rounded down: 14 gives -1, 15 gives 0, 44 gives 0 and 45 gives 1. Below the last row it
    // stays at 2.
    const Case cases[] = {
        {50, 0, -1},    // upper half of the first row: before it
        {50, 14, -1},
        {50, 15, 0},    // lower half
        {50, 44, 0},    // upper half of the second row
        {50, 45, 1},
        {50, 89, 2},
        {50, 90, 2},    // below the last row
        {50, 500, 2},
        {250, 10, -2},  // beside the rows
        {50, -5, -2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(menu.GetDropIndex({c.x, c.y}), c.index) << c.x << "," << c.y;

    for (const std::string name : {"Live", "Rehearsal", "Studio"})
        ASSERT_TRUE(Lists().DeletePlaylist(name));
    RunMessagesFor(20);
    // With no rows even a point inside the menu is no place to drop.
    EXPECT_EQ(menu.GetDropIndex({50, 10}), -2);
}

// JUCE looks for the drag container among a component's parents, so one class has to be both
// component and container.
struct DragHost : juce::Component, juce::DragAndDropContainer
{
};

TEST_F(PlaylistsMenuTest, ARowDragStartsFromSevenPixelsInsideADragContainer)
{
    PlaylistsMenu& menu = Build(R"(item-h="30")");
    Button& row = *menu.GetItems()[1];
    // Sends a drag that was pressed at (10, 5) and has moved straight down by `distance`, so that
    // value is the whole distance from the start.
    const auto drag = [&](float distance) {
        juce::MouseInputSource source = juce::Desktop::getInstance().getMainMouseSource();
        const juce::Time now = juce::Time::getCurrentTime();
        const juce::MouseEvent event(source, {10.0f, 5.0f + distance}, juce::ModifierKeys::leftButtonModifier, 0.0f,
                                     0.0f, 0.0f, 0.0f, 0.0f, &row, &row, now, {10.0f, 5.0f}, now, 1, true);
        menu.onSmartComponentMouseDrag(&row, event);
    };
    drag(10.0f);
    // -1 means that no row is being dragged.
    EXPECT_EQ(menu.mCurrentIndex, -1) << "no drag container";

    DragHost host;
    host.setSize(200, 200);
    // JUCE gives a component one parent at a time, so this takes the menu out of the view's tree
    // and puts it below a drag container.
    host.addAndMakeVisible(menu);
    drag(6.4f);
    EXPECT_EQ(menu.mCurrentIndex, -1) << "rounded, 6.4 pixels are too short";
    // The short drag must not use up the click that follows it.
    Click(menu, row, false);
    RunMessagesFor(20);
    EXPECT_EQ(Lists().mCurrentPlaylist, "Rehearsal") << "the click after a short drag opens the playlist";
    // 6.6 rounds to 7 and starts the drag, while 6.4 rounded to 6 and did not.
    drag(6.6f);
    EXPECT_EQ(menu.mCurrentIndex, 1);
    host.removeChildComponent(&menu);
}

TEST_F(PlaylistsMenuTest, AReorderingDropMovesThePlaylist)
{
    PlaylistsMenu& menu = Build(R"(item-h="30")");
    // Set by hand in place of a real drag, as if the third row, "Studio", had been picked up.
    menu.mCurrentIndex = 2;
    ASSERT_TRUE(menu.isInterestedInDragSource(At(PlaylistsMenu::kReorderDescription, &menu, 5)));
    menu.itemDragMove(At(PlaylistsMenu::kReorderDescription, &menu, 5));
    EXPECT_TRUE(menu.GetDraggingLine().isVisible());
    // y 5 is in the upper half of the first row, so the line shows at the menu's top edge.
    EXPECT_EQ(menu.GetDraggingLine().getY(), 0);
    menu.itemDragMove(At(PlaylistsMenu::kReorderDescription, &menu, 20));
    // y 20 is in the lower half of the first row, so the line moves to that row's last pixel, 30 -
    // 1 = 29.
    EXPECT_EQ(menu.GetDraggingLine().getY(), 29);
    CallSlot(menu, "DragEnded"); // a drag that ends elsewhere drops its line
    EXPECT_FALSE(menu.GetDraggingLine().isVisible());
    menu.itemDragMove(At(PlaylistsMenu::kReorderDescription, &menu, 20));
    // Dropped at 5 although the last move was at 20. "Studio" ends up before "Live", so the
    // position of the drop decides, not that of the last move.
    menu.itemDropped(At(PlaylistsMenu::kReorderDescription, &menu, 5));
    EXPECT_FALSE(menu.GetDraggingLine().isVisible());
    RunMessagesFor(20);
    EXPECT_EQ(Names(Lists()), (std::vector<std::string> {"Studio", "Live", "Rehearsal"}));
    EXPECT_EQ(RowTexts(menu), Names(Lists()));
}

/** The older format's projects as the population migrates them, handed over from memory. */
struct InMemoryLegacyProjects : Corvell::JuceCorvellLib::LegacyPlaylistFiles
{
    using LegacyPlaylistFiles::LegacyPlaylistFiles;
    // Replaces the reading of project files with a copy of `projects` and reports success.
    // `projects` stays as it is, so a further call hands over the same ones.
    bool ImportLegacyQXV(Corvell::JuceCorvellLib::LegacyPlaylists& playlists) override
    {
        playlists = projects;
        return true;
    }
    Corvell::JuceCorvellLib::LegacyPlaylists projects;
};

TEST_F(PlaylistsMenuTest, MigratedPlaylistsMoveWhereTheirRowsAreDragged)
{
    // Removes the playlists from SetUp, so that the migrated ones are alone in the list and their
    // places can be compared with 0, 1 and 2.
    for (const std::string name : {"Live", "Rehearsal", "Studio"})
        ASSERT_TRUE(Lists().DeletePlaylist(name));
    InMemoryLegacyProjects files(mBrowser, nullptr, {});
    for (const char* name : {"Gig A", "Gig B", "Gig C"})
        files.projects[name].instrumentKey = Corvell::JuceCorvellLib::GetPlaylistInstrumentKey(Product());
    Corvell::JuceCorvellLib::PopulationSettings settings;
    settings.files = &files;
    // Stays false, so the population is never asked to stop early.
    const std::atomic<bool> stop {false};
    mBrowser->GetModel()->PopulateDatabase(stop, settings);
    // The population wrote to the database behind the controller's back, so the controller has to
    // read the names again before the menu is built.
    Lists().RefreshPlaylistNames();
    PlaylistsMenu& menu = Build(R"(item-h="30")");
    ASSERT_EQ(RowTexts(menu).size(), 3u);

    // Sets, so two playlists at the same place would collapse into one element. With three rows,
    // {0, 1, 2} therefore proves that each has its own place.
    std::set<std::int32_t> stored, written;
    for (const auto& info : Lists().GetPlaylists())
    {
        stored.insert(info.idx);
        // The place is read a second time from the playlist's own file, so database and files are
        // compared with each other.
        written.insert(PlaylistFile(info.name, Product(), mBrowser).GetRecord().idx);
    }
    EXPECT_EQ(stored, (std::set<std::int32_t> {0, 1, 2})) << "each at a place of its own";
    EXPECT_EQ(written, stored) << "the files say the same";

    // Databases an earlier migration left with every playlist at place 0 reorder too.
    for (const bool earlierMigration : {false, true})
    {
        if (earlierMigration)
        {
            // Puts every playlist at place 0 directly in the database, then refreshes, as the
            // controller does not notice such a change by itself. 0 is the result of a statement
            // that succeeded.
            ASSERT_EQ(mBrowser->GetModel()->GetDatabase().Execute("UPDATE Playlists_V2 SET idx = 0"), 0);
            Lists().RefreshPlaylistNames();
            RunMessagesFor(20);
        }
        // The last row first: the first move renumbers every playlist.
        for (int row = 2; row >= 0; --row)
        {
            // Kept as text before the drop, since the rows are rebuilt afterwards. Named by
            // starting order, A B C becomes C A B, then A C B, and in the last pass the first row
            // is dropped above itself and stays.
            const std::string dragged = RowTexts(menu)[static_cast<std::size_t>(row)];
            menu.mCurrentIndex = row;
            menu.itemDropped(At(PlaylistsMenu::kReorderDescription, &menu, 5)); // above the first row
            RunMessagesFor(20);
            EXPECT_EQ(Names(Lists()).front(), dragged) << "row " << row << (earlierMigration ? " after an earlier migration" : "");
            EXPECT_EQ(RowTexts(menu), Names(Lists()));
        }
    }
}

TEST_F(PlaylistsMenuTest, PresetsFromTheListAreAddedToTheRowTheyAreDroppedOn)
{
    PlaylistsMenu& menu = Build(R"(item-h="30")");
    DragSource source;
    EXPECT_FALSE(menu.isInterestedInDragSource(At("ROW_PRESET_DRAG", &source, 40))) << "no preset";
    // Presets that the source has already prepared; the flag says that they may be used, so the
    // count of 0 from `presets` no longer turns the drag away.
    source.mPreparedPresets = {Preset("U Mine 2")};
    source.mPreparedPresetsValid = true;
    ASSERT_TRUE(menu.isInterestedInDragSource(At("ROW_PRESET_DRAG", &source, 40)));

    menu.itemDragEnter(At("ROW_PRESET_DRAG", &source, 40));
    menu.itemDragMove(At("ROW_PRESET_DRAG", &source, 40));
    // While a preset hovers over it, the row is marked as if it were active, although no playlist
    // is open.
    EXPECT_EQ(Active(menu), (std::vector<bool> {false, true, false}));
    // The cursor is changed on the source component, not on the menu, and the drop has to set it
    // back.
    EXPECT_EQ(source.getMouseCursor(), juce::MouseCursor(juce::MouseCursor::CopyingCursor));
    menu.itemDropped(At("ROW_PRESET_DRAG", &source, 40));
    EXPECT_EQ(source.getMouseCursor(), juce::MouseCursor(juce::MouseCursor::NormalCursor));
    EXPECT_FALSE(source.mPreparedPresetsValid) << "the prepared presets are handed over";
    EXPECT_FALSE(menu.IsHovering());
    // "Rehearsal" had no song to hold the preset, so one named "Song 1" was made for it.
    EXPECT_EQ(FileShape("Rehearsal"),
              (std::vector<std::pair<std::string, std::vector<std::string>>> {{"Song 1", {"U Mine 2"}}}));

    // Presets built on request, onto a playlist with songs: they join its last song.
    source.presets = {Preset("U Mine 0")};
    // y 70 is in the third row, "Studio". The prepared presets were used up by the first drop, so
    // these come from GetDraggedPresets.
    menu.itemDragMove(At("ROW_PRESET_DRAG", &source, 70));
    menu.itemDropped(At("ROW_PRESET_DRAG", &source, 70));
    EXPECT_EQ(FileShape("Studio"),
              (std::vector<std::pair<std::string, std::vector<std::string>>> {{"S", {"U Mine 1", "U Mine 0"}}}));

    // Another description or a drop beside the rows adds nothing.
    menu.itemDragMove(At("SOMETHING_ELSE", &source, 10));
    menu.itemDropped(At("SOMETHING_ELSE", &source, 10));
    menu.itemDragMove(At("ROW_PRESET_DRAG", &source, 10));
    // Moves from the first row to far below the last. The drop has to go by where the mouse is now
    // and not by the row it hovered over before.
    menu.itemDragMove(At("ROW_PRESET_DRAG", &source, 500));
    menu.itemDropped(At("ROW_PRESET_DRAG", &source, 500));
    EXPECT_EQ(FileShape("Live"), (std::vector<std::pair<std::string, std::vector<std::string>>> {{"A", {"U Mine 0"}}}));
}

TEST_F(PlaylistsMenuTest, AHoverOf400MsOpensThePlaylistAndAnotherRowRestartsTheWait)
{
    PlaylistsMenu& menu = Build(R"(item-h="30")");
    DragSource source;
    source.presets = {Preset("U Mine 2")};
    menu.itemDragEnter(At("ROW_PRESET_DRAG", &source, 10));
    menu.itemDragMove(At("ROW_PRESET_DRAG", &source, 10));
    RunMessagesFor(250);
    // Moves to another row after 250 ms. The two waits add up to 500 ms, more than 400, but only
    // 250 of them were spent on the third row, so nothing may open yet. The 300 ms that follow
    // bring that row to 550.
    menu.itemDragMove(At("ROW_PRESET_DRAG", &source, 70));
    RunMessagesFor(250);
    EXPECT_EQ(Lists().mCurrentPlaylist, "") << "the wait restarted on the third row";
    RunMessagesFor(300);
    EXPECT_EQ(Lists().mCurrentPlaylist, "Studio");

    menu.itemDragMove(At("ROW_PRESET_DRAG", &source, 40));
    menu.itemDragExit(At("ROW_PRESET_DRAG", &source, 40));
    // Longer than the 400 ms wait, so a timer still running after the exit would have opened
    // "Rehearsal".
    RunMessagesFor(500);
    EXPECT_EQ(Lists().mCurrentPlaylist, "Studio") << "leaving the menu cancels the wait";
    EXPECT_FALSE(menu.IsHovering());
}

TEST_F(PlaylistsMenuTest, EntriesFromAPlaylistViewArePastedAndASonglessPlaylistGetsASong)
{
    PlaylistsMenu& menu = Build(R"(item-h="30")");
    PlaylistController& playlists = Lists();
    playlists.SelectPlaylist("Live");
    RunMessagesFor(20);
    // Entry 0 of "Live" is the song header "A" and entry 1 is its preset "U Mine 0", so the
    // clipboard holds just the preset.
    playlists.CopyEntries({1});
    // Serves only as the source of the drag: its type tells the menu to paste the controller's
    // clipboard instead of asking for presets.
    Corvell::JuceCorvellLib::PlaylistComponent view("View", playlists);
    const std::string description = Corvell::JuceCorvellLib::PlaylistComponent::kDragDescription;
    menu.itemDragMove(At(description, &view, 40));
    menu.itemDropped(At(description, &view, 40));
    const auto shape = FileShape("Rehearsal");
    // An ASSERT, because front() below needs at least one song.
    ASSERT_EQ(shape.size(), 1u);
    EXPECT_EQ(shape.front().second, (std::vector<std::string> {"U Mine 0"}));

    // A plain preset source with the playlist view's description is not a playlist view.
    DragSource plain;
    plain.presets = {Preset("U Mine 1")};
    // The description matches but the source is not a PlaylistComponent, so neither the clipboard
    // nor the source's own preset is added to "Studio".
    menu.itemDragMove(At(description, &plain, 70));
    menu.itemDropped(At(description, &plain, 70));
    EXPECT_EQ(FileShape("Studio"), (std::vector<std::pair<std::string, std::vector<std::string>>> {{"S", {"U Mine 1"}}}));
}

} // namespace

// The toolbar's settings menu as a whole and the sections it owns: their texts, enable and tick
// states under each host and mode, and what their entries do.

#include "tests/jucecorvelllib/widgets/presetbrowser/toolbar/ToolbarFilesFixture.h"
#include "tests/jucecorvelllib/widgets/presetbrowser/toolbar/ToolbarFixture.h"

#include "tests/support/MenuLines.h"
#include "tests/support/ScopedMenuRunner.h"

#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"
#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/PresetBrowser/BrowsingState.h"
#include "jucecorvelllib/src/UserPresets/TagsModel.h"
#include "jucecorvelllib/src/debug/SoundDesignManager/SoundDesignerWindow.h"
#include "jucecorvelllib/src/tutorials/editor/TutoEditorWindow.h"
#include "tests/support/TestEnvironment.h"

#include <map>
#include <optional>
#include <set>

namespace KeystrandTest
{
namespace
{

using Corvell::JuceCorvellLib::DeclarativeUI::MenuRunner;
using Lines = std::vector<std::string>;

namespace SoundDesign = Corvell::JuceCorvellLib::SoundDesignManager;

/** A toolbar whose sound designer's window the test sees made: an empty one, off the desktop,
    with no close callback of its own. */
class WindowToolbar : public TestToolbar
{
public:
    using TestToolbar::TestToolbar;
    std::unique_ptr<SoundDesign::SoundDesignerWindow> CreateSoundDesignerWindow(int width, int height) override
    {
        // Each request for a window is recorded with its size, so an empty list shows that none
        // was asked for.
        sizes.emplace_back(width, height);
        return std::make_unique<SoundDesign::SoundDesignerWindow>(GetPresetManager(), IsStandalone(),
                                                                  static_cast<float>(width),
                                                                  static_cast<float>(height), false);
    }
    // The base class keeps the window; this only lets a test look at it, and the result is null
    // while none is open.
    juce::DocumentWindow* Window() const { return mSoundDesignerWindow.get(); }
    juce::DocumentWindow* TutorialEditorWindow() const { return mTutorialEditorWindow.get(); }
    std::vector<std::pair<int, int>> sizes;
};

class ToolbarMenusTest : public ToolbarFilesTest
{
protected:
    void SetUp() override
    {
        // The base SetUp has to run first, because mBrowser is used right after it.
        ToolbarFilesTest::SetUp();
        mBrowser->setBrowserComponent(&mView);
    }
    void TearDown() override
    {
        // mView belongs to this class and is destroyed before the base's members, so the browser
        // must let go of it here.
        mBrowser->resetBrowserComponent();
        // Mode files change which entries a toolbar offers, so they are removed even when a test
        // ended early on an assertion.
        RemoveModeFiles();
    }
    static void RemoveModeFiles()
    {
        // A mode that a new test writes has to be added to this list, or its file stays behind for
        // later tests.
        for (const char* mode : { "tutoeditor", "nks2", "debug" })
            KeystrandTest::RemoveTestPath(Corvell::JuceCorvellLib::DeclarativeUI::UIBuilder::ModeFilePath(mode));
    }

    /** A toolbar of that host; the settings menu the runner was handed. */
    Lines SettingsMenu(bool standalone, std::int32_t hostKind, bool withBuilder = false)
    {
        // This replaces the fixture's toolbar, so pointers to the old one and settings made on it
        // are lost. The popup is therefore set again on the next line.
        mToolbar = std::make_unique<TestToolbar>("ToolbarPreset", &mToolbarManager, standalone, hostKind, 0);
        mToolbar->mMessagePopup = mPopup;
        if (withBuilder)
            mToolbar->SetUIBuilder(&mBuilder);
        // An optional tells a menu that was never shown from one that was shown empty.
        std::optional<juce::PopupMenu> shown;
        // Stands in for the real menu display while this function runs: it keeps a copy of the
        // menu and answers 0, which in JUCE means that it was dismissed without a choice.
        ScopedMenuRunner runner([&](juce::PopupMenu menu, const juce::PopupMenu::Options&, MenuRunner::Done done) {
            shown = menu;
            done(0);
        });
        mToolbar->ShowSettingsMenu();
        EXPECT_TRUE(shown.has_value());
        // Kept in the fixture so that a test can run an entry after this function has returned.
        mShown = shown.value_or(juce::PopupMenu());
        return DescribeMenuTree(mShown, false);
    }

    /** The preset-info menu of the current preset, as handed to the runner. */
    Lines PresetInfoMenu()
    {
        std::optional<juce::PopupMenu> shown;
        ScopedMenuRunner runner([&](juce::PopupMenu menu, const juce::PopupMenu::Options&, MenuRunner::Done done) {
            shown = menu;
            done(0);
        });
        mToolbar->ShowPresetInfoMenu();
        // Unlike the settings menu, no menu at all is accepted here: it becomes an empty one and
        // gives no lines.
        mShown = shown.value_or(juce::PopupMenu());
        return DescribeMenuTree(mShown, false);
    }

    static void WriteModeFile(const std::string& mode)
    {
        const fs::path path(Corvell::JuceCorvellLib::DeclarativeUI::UIBuilder::ModeFilePath(mode));
        fs::create_directories(path.parent_path());
        // The stream is closed at the end of the statement, so the file is complete before a
        // toolbar looks for it.
        std::ofstream(path) << "1";
    }

    RecordingBrowserView mView;
    juce::PopupMenu mShown;
};

/** The toolbar's own sections before them, as this toolbar's host and mode give them. */
Lines SectionsBefore(bool opening, bool hints)
{
    // In these lines "> " marks a submenu and two spaces stand for one level: "    Mine" is an
    // entry of "Export Bank", which itself lies in "Export".
    Lines lines { "Save Preset", "Save Preset As..." };
    if (opening)
        lines.push_back("Save as Opening Preset");
    for (const char* line : { "Import...", "> Export", "  Export Preset...", "  > Export Bank", "    Mine", "    Shared",
                              "-", "> Resize Window" })
        lines.push_back(line);
    // The zoom entries are always there; only the key hint in brackets depends on the host.
    lines.push_back(hints ? "  Zoom Out (Ctrl -)" : "  Zoom Out");
    lines.push_back(hints ? "  Zoom In (Ctrl +)" : "  Zoom In");
    for (const char* line : { "-", "Tutorials", "> Help", "  User Manual", "  FAQ", "About", "-" })
        lines.push_back(line);
    return lines;
}

TEST_F(ToolbarMenusTest, SettingsMenuFollowsHostModeAndMarkers)
{
    // The first fields set up the host, the manager's modes and the mode files. The last three are
    // the result: whether the opening-preset entry appears, whether the zoom entries name their
    // keys, and the lines after the common sections.
    struct Case
    {
        const char* what;
        bool standalone;
        std::int32_t hostKind;
        bool marker;
        bool soundDesign;
        bool validator;
        std::vector<const char*> modeFiles;
        bool opening;
        bool hints;
        Lines tail;
    };
    // The opening-preset entry is absent in the standalone and for host kind 7. The key hints
    // appear in the standalone and for host kind 1. Several entry texts end in a space that counts
    // in the comparison, so a ticked one shows two spaces before "ticked".
    const Case cases[] = {
        { "plug-in in another host", false, 3, false, false, false, {}, true, false, {} },
        { "standalone", true, 0, false, false, false, {}, false, true, {} },
        { "host kind 1", false, 1, false, false, false, {}, true, true, {} },
        { "host kind 7", false, 7, false, false, false, {}, false, false, {} },
        { "sound-design marker, mode off", false, 3, true, false, false, {}, true, false, { "Sound Designer Mode " } },
        { "sound-design mode on", false, 3, true, true, false, {}, true, false,
          { "Sound Designer Mode  ticked", "Open Sound Design Window " } },
        { "validator without the marker", false, 3, false, false, true, {}, true, false,
          { "Open Sound Design Window " } },
        { "mode files of the tools", true, 0, false, false, false, { "tutoeditor", "nks2", "debug" }, false, true,
          { "Open Tuto Editor Window ", "NKS2 Viewer ", "Open Debug Window " } },
    };
    // A preset of one's own is loaded: every entry has something to act on.
    mToolbarManager.current = PresetData(PresetDataId("Mine", "U Mine 0", "Keys"));
    mToolbarManager.current.mId.mInstrumentKey = 82;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        mToolbarManager.soundDesignFile = c.marker;
        mToolbarManager.soundDesign = c.soundDesign;
        mToolbarManager.validator = c.validator;
        for (const char* mode : c.modeFiles)
            WriteModeFile(mode);
        Lines expected = SectionsBefore(c.opening, c.hints);
        if (c.soundDesign)
        {
            // Sound design saves and exports the factory banks too.
            expected[0] = "Save (SD)";
            // Placed before "Mine", because the factory bank is listed ahead of the user's banks.
            expected.insert(std::find(expected.begin(), expected.end(), "    Mine"), "    Grand");
        }
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        // Only the case with mode files gets a UI builder.
        EXPECT_EQ(SettingsMenu(c.standalone, c.hostKind, !c.modeFiles.empty()), expected);
        // Removed after each case, so that a later one does not inherit the tools' entries.
        RemoveModeFiles();
    }
}

TEST_F(ToolbarMenusTest, WithoutSavingTheMenuGoesFromTheNewPresetToTheZoomSection)
{
    // The flag is set on the fixture's own toolbar. SettingsMenu would replace that toolbar and
    // lose it, so this test catches the menu itself.
    mToolbar->mEnableSave = false;
    std::optional<juce::PopupMenu> shown;
    ScopedMenuRunner runner([&](juce::PopupMenu menu, const juce::PopupMenu::Options&, MenuRunner::Done done) {
        shown = menu;
        done(0);
    });
    mToolbar->ShowSettingsMenu();
    ASSERT_TRUE(shown.has_value());
    const Lines lines = DescribeMenuTree(*shown, false);
    // The zoom section comes first: no save, import or export entry stands before it, and no
    // leading separator either.
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 4), (Lines { "> Resize Window", "  Zoom Out", "  Zoom In", "-" }));
}

TEST_F(ToolbarMenusTest, TagAndPlaylistSectionsFollowTheSelectionAndThePreset)
{
    const std::string tagged = PresetPath("Mine", "U Mine 1", false).string();
    Corvell::JuceCorvellLib::TagsModel tags(mBrowser);
    // Only "U Mine 1" gets the tag; "U Mine 0" stays without, so the two rows differ in the cases
    // below.
    tags.AddPresetsToTag({ "Red", "Red", "E41D1D", true }, { tagged });
    ASSERT_EQ(Model().GetTagsOfPresets({ tagged }), std::set<std::string> { "Red" });
    const std::int32_t first = RowOf("U Mine 0");
    const std::int32_t second = RowOf("U Mine 1");
    // RowOf's result is later used as an index into the results, so a negative one has to stop the
    // test here.
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    struct Case
    {
        const char* what;
        std::int32_t playlistCopy;
        std::vector<std::int32_t> rows;
        Lines tail;
        bool patchery = false;
    };
    // In all cases the loaded preset is "U Mine 0". Selected alone it leaves "Red" unticked; with
    // "U Mine 1" selected too, one tagged preset is enough for the tick.
    const Case cases[] = {
        { "one row: the preset's own tags", 0, { first },
          { "-", "Red", "Orange", "Yellow", "-", "> Add To Playlist", "  + New Playlist" } },
        { "two rows: any selected preset's tags", 0, { first, second },
          { "-", "Red ticked", "Orange", "Yellow", "-", "> Add To Playlist", "  + New Playlist" } },
        { "the sibling multi-instrument product gets no tags", 0, { first },
          { "-", "> Add To Playlist", "  + New Playlist" }, true },
        // The last case leaves the two rows selected for what follows.
        { "a playlist copy gets neither", 2, { first, second }, {} },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        mToolbarManager.patchery = c.patchery;
        PresetData current(Model().results[static_cast<std::size_t>(first)]);
        current.mId.mPlaylistPreset = c.playlistCopy;
        mToolbarManager.current = current;
        mView.selected = c.rows;
        const Lines lines = PresetInfoMenu();
        // What comes before the first separator is not this test's concern. A menu without a
        // separator gives an empty tail, which is what the playlist copy expects.
        const auto separator = std::find(lines.begin(), lines.end(), "-");
        EXPECT_EQ(Lines(separator, lines.end()), c.tail);
    }
    mToolbarManager.patchery = false;

    // The icons: a disc for a tag the selection carries, a ring otherwise.
    mToolbarManager.current.mId.mPlaylistPreset = 0;
    PresetInfoMenu();
    std::map<std::string, juce::Colour> centres;
    // The iterator stays on the top level of the menu, where the tags are. Entries without a drawn
    // image are passed over, which leaves the three tags.
    for (juce::PopupMenu::MenuItemIterator it(mShown); it.next();)
        if (const auto* image = dynamic_cast<const juce::DrawableImage*>(it.getItem().image.get()))
            centres[it.getItem().text.toStdString()] = image->getImage().getPixelAt(50, 50);
    ASSERT_EQ(centres.size(), 3u);
    // The pixel at (50, 50) is the middle of the icon: solid red for the carried tag, and fully
    // transparent inside the ring of "Orange".
    EXPECT_EQ(centres["Red"].getARGB(), 0xFFE41D1Du);
    EXPECT_EQ(centres["Orange"].getAlpha(), 0);

    // Choosing a tag acts on the whole selection, as it is when chosen.
    EXPECT_TRUE(RunEntry(mShown, "Red"));
    EXPECT_TRUE(Model().GetTagsOfPresets({ PresetPath("Mine", "U Mine 0", false).string() }).count("Red") == 0);
    EXPECT_TRUE(Model().GetTagsOfPresets({ tagged }).empty());
    // The menu is built again because mShown still describes the state before the choice; now
    // neither preset has the tag, and choosing it gives it to both.
    PresetInfoMenu();
    EXPECT_TRUE(RunEntry(mShown, "Red"));
    EXPECT_EQ(Model().GetTagsOfPresets({ PresetPath("Mine", "U Mine 0", false).string() }),
              std::set<std::string> { "Red" });
    EXPECT_EQ(Model().GetTagsOfPresets({ tagged }), std::set<std::string> { "Red" });

    // Playlists of the product come before the new-playlist entry.
    Model().AddPlaylist("Gig", "82", 0);
    SignalCount created(*mToolbar, "CreateNewPlaylist");
    const Lines lines = PresetInfoMenu();
    // Only the last four lines matter here: the existing playlist, a separator, then the entry for
    // a new one.
    EXPECT_EQ(Lines(lines.end() - 4, lines.end()), (Lines { "> Add To Playlist", "  Gig", "  -", "  + New Playlist" }));
    EXPECT_TRUE(RunEntry(mShown, "+ New Playlist"));
    EXPECT_EQ(created.count, 1);
}

TEST_F(ToolbarMenusTest, UntaggingThePresetWhileItsTagIsListedQueriesTheListAgain)
{
    const std::string tagged = PresetPath("Mine", "U Mine 1", false).string();
    mBrowser->GetTagsModel().AddPresetsToTag({ "Red", "Red", "E41D1D", true }, { tagged });
    // The tag's name is set before the switch to the tag view, so that the view lists the presets
    // of "Red".
    mBrowser->SetCurrentTagName("Red");
    mBrowser->SetViewMode(Corvell::JuceCorvellLib::BrowsingState::kViewTag, true);
    const std::int32_t row = RowOf("U Mine 1");
    ASSERT_EQ(Model().results.size(), 1u);
    // The tagged preset is the only result, so its row has to be 0.
    ASSERT_EQ(row, 0);
    mToolbarManager.current = PresetData(Model().results[0]);
    mView.selected = { row };
    PresetInfoMenu();
    EXPECT_TRUE(RunEntry(mShown, "Red"));
    EXPECT_TRUE(Model().GetTagsOfPresets({ tagged }).empty());
    // The list must be refreshed by the untagging itself; nothing in the test asks for it.
    EXPECT_TRUE(Model().results.empty()) << "the tag's list no longer holds the preset";
}

TEST_F(ToolbarMenusTest, ATagColourThatIsNoColourDrawsTheDefaultIcon)
{
    // A tag file edited by hand can carry any colour text into Tags_V2.
    Model().GetDatabase().Execute("UPDATE Tags_V2 SET color = 'zz' WHERE name = 'Orange'");
    mToolbarManager.current = PresetData(Model().results[static_cast<std::size_t>(RowOf("U Mine 0"))]);
    // With no rows selected the menu works on the loaded preset, which carries no tag, so each
    // icon is a ring.
    mView.selected = {};
    PresetInfoMenu();
    std::map<std::string, juce::Colour> rims;
    // The pixel at (50, 15) lies on the ring itself; the middle of an untagged icon is transparent
    // and would show no colour.
    for (juce::PopupMenu::MenuItemIterator it(mShown); it.next();)
        if (const auto* image = dynamic_cast<const juce::DrawableImage*>(it.getItem().image.get()))
            rims[it.getItem().text.toStdString()] = image->getImage().getPixelAt(50, 15);
    // Checked before the lookup below, because operator[] on a map would quietly add a missing
    // "Orange".
    ASSERT_EQ(rims.count("Orange"), 1u) << "the entry keeps an icon";
    // The unreadable colour falls back to opaque white, while "Red" beside it keeps its own.
    EXPECT_EQ(rims["Orange"].getARGB(), 0xFFFFFFFFu);
    EXPECT_EQ(rims["Red"].getARGB(), 0xFFE41D1Du);
}

TEST_F(ToolbarMenusTest, AStaleSelectionKeepsOnlyItsRows)
{
    // One real row, one far past the end of the results and one negative; the last two have to be
    // dropped without an error.
    mView.selected = { RowOf("U Mine 0"), 5000, -1 };
    const auto paths = mToolbar->GetMenuSelection(Model().results.front());
    EXPECT_EQ(paths, std::vector<std::string> { PresetPath("Mine", "U Mine 0", false).string() });
    // An empty selection falls back to the preset passed in, so the menu still has something to
    // act on.
    mView.selected = {};
    EXPECT_EQ(mToolbar->GetMenuSelection(Model().results[static_cast<std::size_t>(RowOf("F Grand 2"))]),
              std::vector<std::string> { PresetPath("Grand", "F Grand 2", true).string() });
}

TEST_F(ToolbarMenusTest, EntriesActThroughSignalsLinksAndThePresetManager)
{
    std::vector<std::string> links;
    // The opener is set on the class, not on one toolbar, and captures a local list by reference.
    // It has to be cleared at the end of the test, before that list is gone.
    Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent::SetLinkOpener(
        [&](const std::string& address) { links.push_back(address); });
    mToolbarManager.soundDesignFile = true;
    WriteModeFile("nks2");
    SettingsMenu(false, 3, true);
    SignalCount tutorials(*mToolbar, "TutoClicked");
    SignalCount about(*mToolbar, "OpenAbout");
    EXPECT_TRUE(RunEntry(mShown, "Tutorials"));
    EXPECT_TRUE(RunEntry(mShown, "About"));
    EXPECT_EQ(tutorials.count, 1);
    EXPECT_EQ(about.count, 1);

    // No description: the help entries open nothing; a non-text address neither.
    EXPECT_TRUE(RunEntry(mShown, "User Manual"));
    // One address is text and the other a number, so only the manual can be opened.
    mToolbarManager.infoText = R"({"ResourcesUrl": "https://example.org/manual", "FAQUrl": 5})";
    EXPECT_TRUE(RunEntry(mShown, "User Manual"));
    EXPECT_TRUE(RunEntry(mShown, "FAQ"));
    // Three help entries were run but one link was opened: the manual without a description and
    // the FAQ with a number both did nothing.
    EXPECT_EQ(links, std::vector<std::string> { "https://example.org/manual" });

    // The space at the end is part of the entry's text and is needed to find it.
    EXPECT_TRUE(RunEntry(mShown, "Sound Designer Mode "));
    EXPECT_EQ(mToolbarManager.soundDesignSwitches, std::vector<bool> { true });
    EXPECT_TRUE(RunEntry(mShown, "NKS2 Viewer "));
    EXPECT_EQ(mToolbarManager.nksFiles, 1);
    Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent::SetLinkOpener(nullptr);
}

TEST_F(ToolbarMenusTest, TheSoundDesignWindowOpensOnlyOnADisplay)
{
    WindowToolbar toolbar("ToolbarPreset", &mToolbarManager, false, 0, 0);
    toolbar.OpenSoundDesignWindow();
    const juce::Displays::Display* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    // On a machine without a display the test checks that no window was made, and ends there.
    if (display == nullptr)
    {
        EXPECT_TRUE(toolbar.sizes.empty());
        EXPECT_EQ(toolbar.Window(), nullptr);
        return;
    }
    const int w = display->userArea.getWidth();
    const int h = display->userArea.getHeight();
    ASSERT_EQ(toolbar.sizes, (std::vector<std::pair<int, int>> { { w, h } }));
    ASSERT_NE(toolbar.Window(), nullptr);
    // The window is centred at three eighths of the width and seven eighths of the height. An area
    // of 1920 x 1080 gives x = 960 - 360 = 600, y = 540 - 472 = 68, width 720 and height 945.
    EXPECT_EQ(toolbar.Window()->getBounds(),
              juce::Rectangle<int>(w / 2 - 3 * w / 16, h / 2 - 7 * h / 16, 3 * w / 8, 7 * h / 8));

    // The opener gives whatever window was made its close callback: closing lets it go, once
    // the close button's call has returned.
    juce::Component::SafePointer<juce::Component> first(toolbar.Window());
    toolbar.Window()->closeButtonPressed();
    EXPECT_EQ(toolbar.Window(), first.getComponent()) << "not from inside its own close button";
    // The close was put off to the message loop, so messages have to run before the window can go.
    RunMessagesFor(20);
    EXPECT_EQ(toolbar.Window(), nullptr);
    EXPECT_EQ(first, nullptr);

    // A window closed and replaced before its close is served leaves the new one open.
    toolbar.OpenSoundDesignWindow();
    ASSERT_NE(toolbar.Window(), nullptr);
    // The close is now waiting in the message queue, and the next call opens a window before it is
    // served. The late close must not take the new window with it.
    toolbar.Window()->closeButtonPressed();
    toolbar.OpenSoundDesignWindow();
    juce::Component::SafePointer<juce::Component> second(toolbar.Window());
    RunMessagesFor(20);
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(toolbar.Window(), second.getComponent());
}

/** A view that counts the rebuilds its timer asks for. */
class CountingView : public Corvell::JuceCorvellLib::DeclarativeUI::BaseView
{
public:
    explicit CountingView(Corvell::JuceCorvellLib::DeclarativeUI::ViewComp* root) : BaseView(nullptr, root, true) {}
    // Counts the request and builds nothing, so the manager's rebuilding flag stays set until the
    // test runs a real build or clears it.
    bool RebuildGUI() override
    {
        ++rebuilds;
        return true;
    }
    int rebuilds = 0;
};

/** The builder of that view, over the toolbar's preset manager. */
class ViewBuilder : public TestBuilder
{
public:
    ViewBuilder(SmartComponent* root, IPresetManager* presets) : TestBuilder(root), mPresets(presets) {}
    IPresetManager* GetPresetManager() override { return mPresets; }

private:
    IPresetManager* mPresets;
};

TEST_F(ToolbarMenusTest, AGuiRebuildMarksThePresetManagerAndRebuildsTheViewLater)
{
    // Root, view and builder are declared in this order so that each is destroyed before the one
    // it points to.
    Corvell::JuceCorvellLib::DeclarativeUI::ViewComp root("Root");
    CountingView view(&root);
    ViewBuilder builder(&view, &mToolbarManager);
    int willRebuild = 0;
    root.mGuiWillRebuild.connect([&willRebuild] { ++willRebuild; });

    // Without a builder, nothing.
    mToolbar->RequestGuiRebuild();
    EXPECT_FALSE(mToolbarManager.IsGuiRebuilding());

    mToolbar->SetUIBuilder(&builder);
    mToolbar->RequestGuiRebuild();
    EXPECT_TRUE(mToolbarManager.IsGuiRebuilding()) << "set before the view goes";
    EXPECT_EQ(willRebuild, 1);
    // The announcement is made at once, but the view is not rebuilt inside the call that asked for
    // it.
    EXPECT_EQ(view.rebuilds, 0) << "the rebuild waits for the view's timer";
    // Gives the view's timer time to fire; the count of one afterwards also shows that it does not
    // fire again.
    RunMessagesFor(300);
    EXPECT_EQ(view.rebuilds, 1);

    // The builder clears the flag once it has built the view again.
    const auto file = mFolder / "rebuilt.xml";
    // An empty component list is enough, since only the end of a successful build matters here.
    std::ofstream(file) << "<rootnode><components/></rootnode>";
    const auto built = TryBuildUI(builder, file.string());
    ASSERT_TRUE(built.mError.empty()) << built.mError;
    EXPECT_FALSE(mToolbarManager.IsGuiRebuilding());

    // Switching the sound designer's mode asks for the same rebuild.
    mToolbarManager.soundDesignFile = true;
    SettingsMenu(false, 3);
    // SettingsMenu made a new toolbar without a builder, so the builder has to be set again or the
    // mode switch would rebuild nothing.
    mToolbar->SetUIBuilder(&builder);
    EXPECT_TRUE(RunEntry(mShown, "Sound Designer Mode "));
    EXPECT_TRUE(mToolbarManager.IsGuiRebuilding());
    EXPECT_EQ(willRebuild, 2);
    RunMessagesFor(300);
    EXPECT_EQ(view.rebuilds, 2);
    // No build follows the second request, so the flag is cleared by hand.
    mToolbarManager.SetGuiRebuilding(false);
    // The builder is a local of this test and the toolbar outlives it, so the toolbar must not
    // keep the pointer.
    mToolbar->SetUIBuilder(nullptr);
}

TEST_F(ToolbarMenusTest, TheTutorialEditorOpensOnceOnADisplayAndItsCloseButtonLetsItGo)
{
    namespace TutoEditor = Corvell::JuceCorvellLib::TutoEditor;
    WindowToolbar toolbar("ToolbarPreset", &mToolbarManager, false, 0, 0);
    toolbar.SetUIBuilder(&mBuilder);
    toolbar.OpenTutoEditorWindow();
    const juce::Displays::Display* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    if (display == nullptr)
    {
        // Without a display neither a window nor a component observer may be left on the builder.
        EXPECT_EQ(toolbar.TutorialEditorWindow(), nullptr);
        EXPECT_EQ(mBuilder.GetComponentObserver(), nullptr);
        return;
    }
    // The cast checks the window's real type and gives access to its controller for the observer
    // check.
    auto* window = dynamic_cast<TutoEditor::TutoEditorWindow*>(toolbar.TutorialEditorWindow());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getName(), "Tutorial Editor");
    EXPECT_EQ(window->getBounds(), TutoEditor::TutoEditorWindow::BoundsFor(display->userArea));
    EXPECT_TRUE(window->isVisible());
    // While the editor is open, its controller watches the components the builder makes.
    EXPECT_EQ(mBuilder.GetComponentObserver(), window->mController.get());
    toolbar.OpenTutoEditorWindow();
    EXPECT_EQ(toolbar.TutorialEditorWindow(), window) << "at most one editor window";

    window->closeButtonPressed();
    // The observer is removed at once, while the window itself goes only when messages run. The
    // builder therefore never points to the controller of a deleted window.
    EXPECT_EQ(mBuilder.GetComponentObserver(), nullptr);
    RunMessagesFor(20);
    EXPECT_EQ(toolbar.TutorialEditorWindow(), nullptr);
}

} // namespace
} // namespace KeystrandTest

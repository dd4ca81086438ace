/*
 * Builds a preset toolbar from XML tags, drives it by clicks, keys, slots and controller calls,
 * and checks what comes out: button text, signals, load requests and saved presets. A typical test
 * starts the spy controller, builds the view, sets the current preset with Edit, acts on the
 * toolbar, then reads mSpy, mManager or a SignalRecorder. The controller has to run before the
 * build, because a toolbar built without one is refused. Loads wait for a one-shot timer, so tests
 * pump messages with RunMessagesFor before they read mSpy->loads. The save tests construct a
 * recording subclass directly and bind it to the controller by hand, while the lifetime tests
 * destroy the view and check what the controller still holds.
 */
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/widgets/presetbrowser/toolbar/ToolbarFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MenuLines.h"

#include "basictools/resources/Resources.h"
#include "jucecorvelllib/src/graphics/CorvellImageManager.h"
#include "jucecorvelllib/src/widgets/presetbrowser/popups/PresetSavePopup.h"
#include "jucecorvelllib/src/widgets/presetbrowser/toolbar/SimpleBrowserToolbarPreset.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace KeystrandTest
{
namespace
{

using Strings = std::vector<std::string>;
using Corvell::JuceCorvellLib::DeclarativeUI::MenuRunner;

/** The menu as lines: "text [disabled] [ticked]", submenus as "> text" with their entries
    indented by two spaces. */
Strings Describe(const juce::PopupMenu& menu)
{
    return DescribeMenuTree(menu, false);
}

/** A toolbar that records the save popup it would open, the popup being another widget's. */
class SavingToolbar : public BrowserToolbarPreset
{
public:
    using BrowserToolbarPreset::BrowserToolbarPreset;
    // Does not call the base, so no popup opens and no popup component has to exist in the view. A
    // test that wants the user's OK calls PopupSaveOk itself with the recorded record.
    void OpenSavePopup(const PresetDataId& record, std::int32_t part) override
    {
        popupRecords.push_back(record);
        popupParts.push_back(part);
    }
    // Notes the flag and then lets the base do the work. Without the base call no preset would
    // reach mManager and the SaveDone signal would not be seen.
    void PopupSaveOk(const PresetDataId& record, bool confirmed) override
    {
        confirmations.push_back(confirmed);
        BrowserToolbarPreset::PopupSaveOk(record, confirmed);
    }
    // Grows in step with popupParts, one element in each per request, so the same index in both
    // lists describes the same popup.
    std::vector<PresetDataId> popupRecords;
    std::vector<std::int32_t> popupParts;
    /** The confirmed flag of each save that reached PopupSaveOk. */
    std::vector<bool> confirmations;
};

class BrowserToolbarPresetTest : public ToolbarTest
{
protected:
    // Starts the controller, builds the view and returns the toolbar found in it. The checks are
    // EXPECT because gtest's ASSERT macros need a function that returns void. Calling it again in
    // one test, as the loops over cases do, builds a new toolbar, so references from an earlier
    // call must not be used afterwards.
    BrowserToolbarPreset& BuildToolbar(const std::string& attributes = {}, const std::string& constants = {},
                                       bool standalone = false)
    {
        StartSpy();
        // The 0 is the slot, which makes this a main toolbar that registers with the controller.
        // With 2 in its place GetSlot returns 2 and the controller keeps no toolbar.
        const std::string error = Build(Toolbar(attributes), constants, 0, standalone);
        EXPECT_EQ(error, "");
        BrowserToolbarPreset* toolbar = Find();
        EXPECT_NE(toolbar, nullptr);
        return *toolbar;
    }
    // Calls the toolbar's click handler directly, so the button does not flip its own toggle state
    // first. Tests that depend on that flip, as those of the favourite button do, set the state by
    // hand before they call this.
    void Click(BrowserToolbarPreset& toolbar, Button* button)
    {
        // A failed ASSERT in a helper returns from the helper alone; the calling test goes on with
        // its next line.
        ASSERT_NE(button, nullptr);
        toolbar.onSmartComponentClicked(button, MouseAt(*button));
    }
};

// --- Building ---

TEST_F(BrowserToolbarPresetTest, BuildsFromItsTagsAndChecksItsMandatoryButtons)
{
    StartSpy();
    // Holds the settings, previous, preset and next buttons. The two cases that use it differ in
    // the favourite: one leaves it out, the other gives a label its title.
    const std::string noFavorite = R"(<button title="Toolbar_Settings_Button" x="0" y="0" w="9" h="9"/>
        <button title="Toolbar_Preset_Previous" x="0" y="0" w="9" h="9"/>
        <button title="Toolbar_Preset_Preset" x="0" y="0" w="9" h="9"/>
        <button title="Toolbar_Preset_Next" x="0" y="0" w="9" h="9"/>)";
    struct Case
    {
        const char* what;
        std::string xml;
        const char* error; // a part of the build error; "" builds
    };
    // The label case shows that a matching title is not enough, since the component must also be a
    // button. The last case has no constant named "yes" to look up, and its error has to name the
    // attribute.
    const Case cases[] = {
        { "full toolbar", Toolbar(), "" },
        { "library button and banner are optional", Toolbar({}, ToolbarButtons() + R"(<button title="Toolbar_Preset_Lib" x="240" y="0" w="30" h="30"/>
              <label title="Toolbar_banner" x="0" y="0" w="50" h="10"/>)"), "" },
        { "reduced toolbar", Toolbar({}, ToolbarButtons(), "simple_browser_toolbar_preset"), "" },
        { "favourite missing", Toolbar({}, noFavorite), "Missing at least one mandatory button" },
        { "favourite of another type",
          Toolbar({}, noFavorite + R"(<label title="Toolbar_Preset_Favorite" x="0" y="0" w="5" h="5"/>)"),
          "Missing at least one mandatory button" },
        { "inline-delete takes no constants", Toolbar(R"(inline-delete="yes")"), "inline-delete" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string error = Build(c.xml);
        // Success needs its own branch: searching for an empty string finds it at position 0 of
        // any text, so a find on "" would accept every build error.
        if (std::string(c.error).empty())
        {
            ASSERT_EQ(error, "");
            BrowserToolbarPreset* toolbar = Find();
            ASSERT_NE(toolbar, nullptr);
            EXPECT_EQ(mSpy->GetToolbar(), toolbar) << "the main toolbar registers with the controller";
            EXPECT_EQ(mBuilder->GetToolbarPreset(), toolbar) << "the builder's cross-cast finds it";
            EXPECT_NE(toolbar->GetPresetButton(), nullptr);
            // Both sides are booleans, so this checks two directions at once: the reduced tag
            // gives the simple class, and the full tag must not give it.
            EXPECT_EQ(dynamic_cast<SimpleBrowserToolbarPreset*>(toolbar) != nullptr,
                      std::string(c.what) == "reduced toolbar");
        }
        else
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST_F(BrowserToolbarPresetTest, ReadsItsAttributesWithTheirDefaults)
{
    StartSpy();
    ASSERT_EQ(Build(Toolbar()), "");
    BrowserToolbarPreset* toolbar = Find();
    ASSERT_NE(toolbar, nullptr);
    // The delay when the attribute is absent. The waits of 40 to 80 ms in the tests below are
    // chosen against this value.
    EXPECT_EQ(toolbar->GetReloadDelayMs(), 10);
    EXPECT_FALSE(toolbar->IsInlineDelete());
    EXPECT_TRUE(toolbar->IsSaveEnabled());
    EXPECT_TRUE(toolbar->UpdatesFiltersAfterImport());
    EXPECT_EQ(mSpy->GetPresetFileWildcard(), "");

    // Sets each attribute to something other than its default, so one that is ignored shows up.
    // The delay is an expression over a constant: DELAY is 20, so "DELAY * 2" gives 40. OFF is a
    // constant of value 0 and turns saving off.
    ASSERT_EQ(Build(Toolbar(R"(extension="ksp" backup-extension="ksb" inline-delete="true" enable-save="OFF"
                               update-filters-after-import="0" preset-load-delay="DELAY * 2")"),
                    R"(<double name="OFF" value="0"/><double name="DELAY" value="20"/>)"),
              "");
    toolbar = Find();
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(toolbar->GetReloadDelayMs(), 40);
    EXPECT_TRUE(toolbar->IsInlineDelete());
    EXPECT_FALSE(toolbar->IsSaveEnabled()) << "a boolean may name a GUI constant";
    EXPECT_FALSE(toolbar->UpdatesFiltersAfterImport());
    // Each of the two extensions becomes a "*." pattern, the preset extension first, joined by a
    // semicolon.
    EXPECT_EQ(mSpy->GetPresetFileWildcard(), "*.ksp;*.ksb");
}

TEST_F(BrowserToolbarPresetTest, WithoutBrowserControllerNothingIsBuilt)
{
    // StartSpy is left out on purpose, so the builder meets a toolbar tag while no controller
    // exists.
    const std::string error = Build(Toolbar());
    EXPECT_NE(error.find(BrowserToolbarPreset::kNoControllerError), std::string::npos) << error;
    EXPECT_EQ(Find(), nullptr);
}

TEST_F(BrowserToolbarPresetTest, ToolkitCallbacksLogAMissingControllerInsteadOfThrowing)
{
    // Constructed without a builder and without StartSpy, so each call below runs into the missing
    // controller.
    BrowserToolbarPreset toolbar("ToolbarPreset", &mManager, false, 0, 0);
    LogCapture log({ "gui error" });
    EXPECT_NO_THROW(GetSlotOf<void(int)>(toolbar, "LoadPreviousOrNextPreset")(1));
    EXPECT_NO_THROW(GetSlotOf<void()>(toolbar, "Save")());
    // The inner check adds that the key counts as handled although the step failed, so it is not
    // passed on to another component.
    EXPECT_NO_THROW(EXPECT_TRUE(toolbar.keyPressed(juce::KeyPress(juce::KeyPress::downKey))));
    EXPECT_NO_THROW(toolbar.timerCallback(BrowserToolbarPreset::kReloadTimer));
    // One entry for each of the four calls above: the step slot, the save slot, the key press and
    // the timer. A callback that swallowed the error silently would lower the count.
    EXPECT_EQ(log.Count(BrowserToolbarPreset::kNoControllerError), 4u);
    // The exception is stopped at the toolkit's entry points, not inside the step itself, so code
    // that calls the method directly can still handle the failure.
    EXPECT_THROW(toolbar.LoadNextPreset(), std::runtime_error) << "called directly it still says why";
}

// --- Previous, next and the delayed reload ---

TEST_F(BrowserToolbarPresetTest, PressesInsideTheDelayShowEveryNameAndLoadOnlyTheLast)
{
    BrowserToolbarPreset& toolbar = BuildToolbar();
    // Three presses step through results 0, 1 and 2, so a shorter list would make the indexing
    // below invalid. The first press lands on result 0, not on 1, since no preset has been stepped
    // to yet.
    ASSERT_GE(Model().results.size(), 3u);
    Strings shown;
    for (int press = 0; press < 3; ++press)
    {
        Click(toolbar, toolbar.GetNextButton());
        shown.push_back(toolbar.GetPresetButton()->GetText());
    }
    const Strings expected { Model().results[0].mName, Model().results[1].mName, Model().results[2].mName };
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(mSpy->loads.empty()) << "nothing loads while the presses come";

    // Well past the default delay of 10 ms, counted from the last press. A timer that was not
    // restarted or replaced by later presses would show here as extra loads or as a load of an
    // earlier result.
    RunMessagesFor(80);
    ASSERT_EQ(mSpy->loads.size(), 1u);
    EXPECT_EQ(mSpy->loads[0].path, Model().results[2].filePath);
    EXPECT_EQ(mSpy->loads[0].async, 1);
    EXPECT_EQ(mSpy->loads[0].target, 0);
    EXPECT_EQ(mSpy->loads[0].readFlags, 3);

    // Four more delays' worth of messages: a repeating timer would have added loads by now.
    RunMessagesFor(40);
    EXPECT_EQ(mSpy->loads.size(), 1u) << "the timer is one-shot";
}

TEST_F(BrowserToolbarPresetTest, SlotsAndKeysStepTooButNotWhileTheSavePopupShows)
{
    BrowserToolbarPreset& toolbar = BuildToolbar();
    // Fetches the slot by its registered name, the way a signal would reach it. The argument gives
    // the direction, and 1 steps forward.
    const auto step = GetSlotOf<void(int)>(toolbar, "LoadPreviousOrNextPreset");
    ASSERT_TRUE(step);
    step(1);
    EXPECT_EQ(toolbar.GetPresetButton()->GetText(), Model().results[0].mName);
    EXPECT_TRUE(toolbar.keyPressed(juce::KeyPress(juce::KeyPress::downKey)));
    EXPECT_EQ(toolbar.GetPresetButton()->GetText(), Model().results[1].mName);
    EXPECT_TRUE(toolbar.keyPressed(juce::KeyPress(juce::KeyPress::upKey)));
    EXPECT_EQ(toolbar.GetPresetButton()->GetText(), Model().results[0].mName);

    // Making the component visible is enough to block stepping. The popup is not opened through a
    // save here, which shows that the toolbar looks at the visibility.
    mBuilder->FindComponent(BrowserToolbarPreset::kSavePopupName)->setVisible(true);
    step(1);
    Click(toolbar, toolbar.GetNextButton());
    EXPECT_EQ(toolbar.GetPresetButton()->GetText(), Model().results[0].mName) << "ignored under the popup";
    // The steps went to result 0, then 1, then back to 0, and the two tries under the popup
    // changed nothing. One load of result 0 therefore remains pending, and the popup does not
    // cancel it.
    RunMessagesFor(60);
    ASSERT_EQ(mSpy->loads.size(), 1u);
    EXPECT_EQ(mSpy->loads[0].path, Model().results[0].filePath);
}

TEST_F(BrowserToolbarPresetTest, KeysReachTheFavouriteAndLeaveOthersToTheBase)
{
    StartSpy();
    // Gives the controller a browser panel, which this test later takes away again to see which
    // keys are still handled.
    mSpy->setBrowserComponent(&mView);
    ASSERT_EQ(Build(Toolbar()), "");
    BrowserToolbarPreset& toolbar = *Find();
    Edit("U Mine 0");
    Button& favorite = *toolbar.GetFavoriteButton();
    // A known start for the toggle: the shortcut has to turn it on, so the one notification
    // expected is true.
    favorite.SetToggleState(false);
    mManager.likedNotifications.clear();
    const juce::ModifierKeys ctrl(juce::ModifierKeys::ctrlModifier);
    const juce::ModifierKeys ctrlAlt(juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::altModifier);
    // Alt is the one modifier that differs from the accepted shortcut, so the check for Ctrl has
    // to look at the whole combination. This comes first, while the button is still off, so a
    // wrongly taken key would show in the toggle state.
    EXPECT_FALSE(toolbar.keyPressed(juce::KeyPress('L', ctrlAlt, 0))) << "Ctrl+Alt+L is not the toolbar's";
    EXPECT_FALSE(favorite.GetToggleState());
    EXPECT_TRUE(toolbar.keyPressed(juce::KeyPress('l', ctrl, 0)));
    EXPECT_EQ(mManager.likedNotifications, std::vector<bool> { true }) << "Ctrl+L clicks the favourite button";
    EXPECT_TRUE(favorite.GetToggleState());
    mSpy->resetBrowserComponent();
    EXPECT_TRUE(toolbar.keyPressed(juce::KeyPress('3', ctrl, 0))) << "tag keys are taken without a panel too";
    // A false result tells JUCE that the key was not used, so it can be offered to other
    // components.
    EXPECT_FALSE(toolbar.keyPressed(juce::KeyPress('x')));
}

TEST_F(BrowserToolbarPresetTest, TheFavouriteStaysAsItWasWhenNoPresetTakesTheMark)
{
    StartSpy();
    mSpy->setBrowserComponent(&mView);
    ASSERT_EQ(Build(Toolbar()), "");
    BrowserToolbarPreset& toolbar = *Find();
    // A preset of no file: none to mark.
    Edit("Never Saved");
    // Both starting states are needed: code that simply switched the button off after a refused
    // mark would pass with the first one alone. With shown false, the click flips the button to
    // true and the handler has to bring it back to false.
    for (const bool shown : { false, true })
    {
        SCOPED_TRACE(shown ? "shown liked" : "shown not liked");
        toolbar.GetFavoriteButton()->SetToggleState(shown);
        mManager.likedNotifications.clear();
        toolbar.GetFavoriteButton()->SetToggleState(!shown); // the click's own toggle
        Click(toolbar, toolbar.GetFavoriteButton());
        EXPECT_TRUE(mManager.likedNotifications.empty());
        EXPECT_EQ(toolbar.GetFavoriteButton()->GetToggleState(), shown);
    }
    mSpy->resetBrowserComponent();
}

TEST_F(BrowserToolbarPresetTest, ASlotToolbarHandsSlotZeroLoadsToItsOwnSlot)
{
    StartSpy();
    ASSERT_EQ(Build(Toolbar(), {}, 2), "");
    BrowserToolbarPreset* toolbar = Find();
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(toolbar->GetSlot(), 2);
    EXPECT_EQ(mSpy->GetToolbar(), nullptr) << "a slot toolbar does not register";
    const auto load = GetSlotOf<void(const std::string&, int)>(*toolbar, "NewPresetToLoad");
    ASSERT_TRUE(load);
    // The empty path has to be tried first, while the list of loads is still empty, or the check
    // below could not tell it from the real loads.
    load("", 0);
    EXPECT_TRUE(mSpy->loads.empty()) << "an empty path does nothing";
    // Target 0 is replaced by the toolbar's own slot, so this load arrives with target 2. The load
    // with target 1 names a slot already and keeps it.
    load("/presets/a", 0);
    load("/presets/b", 1);
    ASSERT_EQ(mSpy->loads.size(), 2u);
    EXPECT_EQ(mSpy->loads[0].target, 2);
    EXPECT_EQ(mSpy->loads[1].target, 1);
}

TEST_F(BrowserToolbarPresetTest, ThePresetMenuPicksAPresetThatLoadsAfterTheDelay)
{
    BrowserToolbarPreset& toolbar = BuildToolbar();
    Edit("U Mine 0");
    int answered = -1;
    bool onWhileShown = false;
    // The runner takes the place of the real menu and answers inside the click, so the outcome can
    // be checked on the next lines. The toggle state is read here because the button is on just
    // while the menu is open.
    ScopedMenuRunner runner([&](juce::PopupMenu, const juce::PopupMenu::Options&, MenuRunner::Done done) {
        onWhileShown = toolbar.GetPresetButton()->GetToggleState();
        // Menu ids are the entry index plus one, since JUCE keeps 0 for a menu closed without a
        // choice. Id 2 therefore means entries[1].
        answered = 2; // the second preset the menu lists
        done(answered);
    });
    Click(toolbar, toolbar.GetPresetButton());
    ASSERT_EQ(answered, 2) << "the name button opens the preset menu";
    EXPECT_TRUE(onWhileShown);
    EXPECT_FALSE(toolbar.GetPresetButton()->GetToggleState());
    const auto& entries = toolbar.GetPresetPopupMenu().GetEntries();
    ASSERT_GE(entries.size(), 2u);
    // Resolved through the controller before the wait, so the load that follows can be compared
    // with the file of the entry picked.
    const std::string path = mSpy->GetPresetFilePath(entries[1].record, true);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(toolbar.GetPresetButton()->GetText(), entries[1].record.mName);
    // The name changed at once, but the load itself goes through the same delay as a step.
    RunMessagesFor(60);
    ASSERT_EQ(mSpy->loads.size(), 1u);
    EXPECT_EQ(mSpy->loads[0].path, path);
}

// The menu lists "All Presets" first, then (when narrowed) "Filter", then one group per type.
TEST_F(BrowserToolbarPresetTest, APickInATypeGroupFiltersTheBrowserByThatType)
{
    using Corvell::JuceCorvellLib::BrowsingState;
    struct Case
    {
        const char* what;
        std::int32_t viewMode;
        bool fromTypeGroup;
        Strings types;
    };
    // The same kind of pick gives different filters. From a type group while exploring, the
    // browser is narrowed to "Keys"; from "All Presets", or in the user list that already shows
    // the preset, no type gets selected.
    const Case cases[] = {
        { "All Presets while exploring", BrowsingState::kViewAll, false, {} },
        { "its type group while exploring", BrowsingState::kViewAll, true, { "Keys" } },
        { "its type group in the user list that shows it", BrowsingState::kViewUser, true, {} },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        BrowserToolbarPreset& toolbar = BuildToolbar();
        Edit("U Mine 0");
        // The view mode has to be set before the click, because the menu's content depends on the
        // list being shown.
        mSpy->SetViewMode(c.viewMode, true);
        ASSERT_EQ(mSpy->GetViewMode(), c.viewMode);
        // A reference is enough, and the entries are read inside the runner, when the click has
        // filled them for the menu being shown.
        const auto& menu = toolbar.GetPresetPopupMenu();
        ScopedMenuRunner runner([&](juce::PopupMenu, const juce::PopupMenu::Options&, MenuRunner::Done done) {
            // A user preset, which every case's list shows.
            const auto& entries = menu.GetEntries();
            // The "All Presets" entries come first, so their count is also the index of the first
            // entry behind them. With 40 of them, indexes 0 to 39 are skipped and the search
            // starts at 40.
            const std::size_t first = c.fromTypeGroup ? static_cast<std::size_t>(menu.GetAllPresetsCount()) : 0;
            for (std::size_t i = first; i < entries.size(); ++i)
                if (!entries[i].record.mIsFactory && !entries[i].record.mName.empty())
                {
                    // Index 0 is answered as id 1, since an answer of 0 would mean that nothing
                    // was picked.
                    done(static_cast<int>(i) + 1);
                    return;
                }
            done(0);
        });
        Click(toolbar, toolbar.GetPresetButton());
        // With a count of 0 the search for a type group would start at index 0 as well, and the
        // cases could not be told apart.
        ASSERT_GT(menu.GetAllPresetsCount(), 0);
        EXPECT_EQ(mSpy->GetFilterLists().types.GetSelectedNames(), c.types);
        EXPECT_FALSE(toolbar.GetPresetButton()->GetText().empty()) << "the pick is shown and loads after the delay";
    }
}

TEST_F(BrowserToolbarPresetTest, APopupContainerReplacesThePresetMenu)
{
    StartSpy();
    // The container needs exactly this title, because the toolbar finds it by name. Its presence
    // in the view decides whether the click shows it or opens the menu.
    ASSERT_EQ(Build(Toolbar() + R"(<toplevel title="PresetToolbarPopup Container" x="0" y="50" w="50" h="50" />)"),
              "");
    BrowserToolbarPreset& toolbar = *Find();
    bool menuShown = false;
    ScopedMenuRunner runner([&](juce::PopupMenu, const juce::PopupMenu::Options&, MenuRunner::Done done) {
        menuShown = true;
        // Answers with no choice, so that a menu opened by mistake is closed at once and the test
        // fails on the flag.
        done(0);
    });
    Click(toolbar, toolbar.GetPresetButton());
    EXPECT_FALSE(menuShown);
    EXPECT_TRUE(mBuilder->FindComponent("PresetToolbarPopup Container")->isVisible());
}

TEST_F(BrowserToolbarPresetTest, TheBannerShowsTheProductNameInCapitals)
{
    StartSpy();
    ASSERT_EQ(Build(Toolbar({}, ToolbarButtons() + R"(<label title="Toolbar_banner" x="0" y="0" w="50" h="10"/>)")), "");
    // The expected text comes from the same name lookup, put into capitals with JUCE's conversion,
    // so the test does not depend on a name written out here.
    EXPECT_EQ(mBuilder->FindComponent("Toolbar_banner")->GetText(),
              juce::String(GetInstrumentDisplayName(82, false)).toUpperCase().toStdString());
}

TEST_F(BrowserToolbarPresetTest, WithTheBrowserPanelTheFavouriteMarksTheCurrentPreset)
{
    StartSpy();
    mSpy->setBrowserComponent(&mView);
    ASSERT_EQ(Build(Toolbar()), "");
    BrowserToolbarPreset& toolbar = *Find();
    Edit("U Mine 0");
    // Taken after the build and the edit, which may move the counters themselves, so the checks
    // measure the effect of OnPresetLoaded alone.
    const int shownBefore = mView.currentShown;
    const int refreshesBefore = mView.displayRefreshes;
    toolbar.OnPresetLoaded();
    EXPECT_EQ(mView.currentShown, shownBefore + 1) << "the panel selects the loaded preset";
    EXPECT_EQ(mView.displayRefreshes, refreshesBefore + 1) << "and shows it as the preset to display";

    mManager.likedNotifications.clear();
    // Stands for the flip a real click makes before the handler runs. The handler passes the new
    // state on, hence the notification of true.
    toolbar.GetFavoriteButton()->SetToggleState(true);
    Click(toolbar, toolbar.GetFavoriteButton());
    EXPECT_EQ(mManager.likedNotifications, std::vector<bool> { true });
    EXPECT_TRUE(toolbar.GetFavoriteButton()->GetToggleState()) << "the controller's answer keeps it on";
    mSpy->resetBrowserComponent();
}

// --- Saving ---

TEST_F(BrowserToolbarPresetTest, SavesAUserPresetAtOnceAndOpensThePopupOtherwise)
{
    StartSpy();
    struct Case
    {
        const char* what;
        bool factory;
        std::string name;
        bool saveAs;
        bool opensPopup;
    };
    // Together the cases pin the rule: a preset is saved straight away when it is a user preset,
    // has a name and a file, and the request is not a save as. Each later case breaks one of these
    // conditions and has to end in the popup.
    const Case cases[] = {
        { "user preset, plain save", false, "U Mine 0", false, false },
        { "factory preset, plain save", true, "F Grand 0", false, true },
        { "no name, plain save", false, "", false, true },
        { "user preset, save as", false, "U Mine 0", true, true },
        // Its file and row went (deleted or renamed elsewhere): a plain save would bring it back.
        { "user preset whose file is gone, plain save", false, "Mine 0", false, true },
    };
    // The menu's entries, and the controller's save that keys and the hardware button take.
    for (const bool fromController : { false, true })
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.what) + (fromController ? ", from the controller" : ", from the menu"));
        // New for each case, so the recorded lists start empty and the size checks count one
        // request.
        SavingToolbar toolbar("ToolbarPreset", &mManager, false, 0, 0);
        // Bound as the editor binds its toolbar.
        mSpy->setToolbarComponent(&toolbar);
        mSpy->SetToolbarView(&toolbar);
        SignalRecorder signals(toolbar, { "SaveDone" });
        Edit(c.name, c.factory, c.factory ? "Grand" : "Mine");
        // The loaded preset was saved long ago: a plain save must not keep that time.
        mManager.current.mId.mTimeLastSave = 1000;
        mManager.saved.clear();
        // Rounded down to whole seconds and taken before the save, so a save within the same
        // second still compares as equal or later. The old stamp of 1000 lies far below it and
        // would fail.
        const auto before = static_cast<std::uint64_t>(
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                .count());
        if (fromController)
            mSpy->SaveCurrentPreset(c.saveAs);
        else
        {
            // Goes through the slots by name, as a menu entry's signal would, while the other
            // branch enters by the controller.
            const auto slot = GetSlotOf<void()>(toolbar, c.saveAs ? "SaveAs" : "Save");
            ASSERT_TRUE(slot);
            slot();
        }
        if (c.opensPopup)
        {
            ASSERT_EQ(toolbar.popupParts.size(), 1u);
            EXPECT_EQ(toolbar.popupParts[0], 0);
            EXPECT_EQ(toolbar.popupRecords[0].mName, c.name);
            EXPECT_TRUE(mManager.saved.empty()) << "nothing is saved before the popup confirms";
            EXPECT_EQ(signals.Take(), Strings {});
        }
        else
        {
            EXPECT_TRUE(toolbar.popupParts.empty());
            ASSERT_EQ(mManager.saved.size(), 1u);
            EXPECT_EQ(mManager.saved[0].mId.mName, c.name);
            EXPECT_GE(mManager.saved[0].mId.mTimeLastSave, before) << "stamped with the current second";
            // An immediate save also passes through PopupSaveOk, just without the popup. The false
            // flag is what tells it apart from a save the user confirmed.
            EXPECT_EQ(toolbar.confirmations, std::vector<bool> { false }) << "saved without the user's confirmation";
            EXPECT_EQ(signals.Take(), Strings { "SaveDone()" });
        }
    }
}

TEST_F(BrowserToolbarPresetTest, RewrittenSavesOpenThePopupWithTheOriginalPartAndSaveToTheRewrittenOne)
{
    StartSpy();
    SavingToolbar toolbar("ToolbarPreset", &mManager, false, 0, 0);
    // A container preset in single mode saves its first child, into part 1.
    PresetData container(PresetDataId("Mine", "Stack", "Keys", "Tester"));
    container.mId.mInstrumentKey = 60;
    container.mId.mMode = 0;
    PresetDataId child("Mine", "Inner", "Keys", "Tester");
    child.mInstrumentKey = 82;
    container.mChildren = { child };
    mManager.current = container;

    // Asks for a save as of part 0. The toolbar swaps the container for its child and moves the
    // target, so three values have to be kept apart: the record is "Inner", the popup is still
    // given part 0, and the save slot becomes 1.
    toolbar.Save({ true, 0 });
    ASSERT_EQ(toolbar.popupParts, std::vector<std::int32_t> { 0 }) << "the popup is filled for the whole preset";
    EXPECT_EQ(toolbar.popupRecords[0].mName, "Inner");
    EXPECT_EQ(toolbar.GetSaveSlot(), 1);
    // Plays the user's OK with the record the popup was given. The part is not passed along, so
    // the toolbar has to remember it from the call to Save.
    toolbar.PopupSaveOk(toolbar.popupRecords[0], true);
    ASSERT_EQ(mManager.savedParts, std::vector<std::int32_t> { 1 }) << "the save goes to the controller's slot";

    // The controller's own save (keys, hardware) reaches the toolbar it is bound to.
    mSpy->setToolbarComponent(&toolbar);
    mSpy->SetToolbarView(&toolbar);
    Edit("F Grand 1", true, "Grand");
    // A plain save is enough to open the popup, because the current preset is a factory one.
    mSpy->SaveCurrentPreset(false);
    ASSERT_EQ(toolbar.popupParts.size(), 2u);
    // Index 1 is the second request; the first came from the container above. The part is 0 again,
    // so the rewrite for the container did not carry over.
    EXPECT_EQ(toolbar.popupParts[1], 0);
    mSpy->SetToolbarView(nullptr);
}

TEST_F(BrowserToolbarPresetTest, AFactoryPresetSaveOpensTheSharedSavePopup)
{
    BrowserToolbarPreset& toolbar = BuildToolbar();
    // The popup belongs to the view and is found by name. The cast makes sure that the name leads
    // to the real popup class and not to some other component.
    auto* popup = dynamic_cast<PresetSavePopup*>(mBuilder->FindComponent(BrowserToolbarPreset::kSavePopupName));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(toolbar.GetSavePopup(), popup);
    EXPECT_FALSE(popup->isVisible());
    Edit("F Grand 0", true, "Grand");
    mManager.saved.clear();
    GetSlotOf<void()>(toolbar, "Save")();
    EXPECT_TRUE(popup->isVisible()) << "a factory preset is saved as";
    // The popup reports back to its listener, so without this link the user's confirmation would
    // not reach the toolbar.
    EXPECT_EQ(popup->GetListener(), &toolbar);
    EXPECT_TRUE(mManager.saved.empty());
    Click(toolbar, toolbar.GetNextButton());
    EXPECT_TRUE(toolbar.GetPresetButton()->GetText().empty() || toolbar.GetPresetButton()->GetText() == "F Grand 0")
        << "no step while the popup shows";
    // Longer than the 10 ms delay, so a step that slipped past the popup would have loaded its
    // preset by now.
    RunMessagesFor(40);
    EXPECT_TRUE(mSpy->loads.empty());
}

TEST_F(BrowserToolbarPresetTest, AClosedPopupSetsTheStepButtonsOff)
{
    BrowserToolbarPreset& toolbar = BuildToolbar();
    // Both buttons are switched on first; otherwise the checks would hold even if closing the
    // popup did nothing.
    toolbar.GetNextButton()->SetToggleState(true);
    toolbar.GetPreviousButton()->SetToggleState(true);
    toolbar.PopupSaveClosed();
    EXPECT_FALSE(toolbar.GetNextButton()->GetToggleState());
    EXPECT_FALSE(toolbar.GetPreviousButton()->GetToggleState());
}

// --- The name shown ---

TEST_F(BrowserToolbarPresetTest, FitsTheNameWithEllipsisAndTheModifiedMark)
{
    BrowserToolbarPreset& toolbar = BuildToolbar();
    // Font and width come from the button that shows the name, so the measurement here follows the
    // same limits as the fitting.
    const juce::Font font = toolbar.GetPresetButton()->GetTextPart().GetFont();
    const int width = toolbar.GetPresetButton()->getWidth();
    // Rounds up as pixels are whole: a text 99.2 wide needs 100 and does not fit into 99.
    const auto fits = [&](const std::string& text) {
        return std::ceil(font.getStringWidthFloat(juce::String::fromUTF8(text.c_str()))) <= width;
    };

    PresetDataId record;
    EXPECT_EQ(toolbar.FitPresetName(record), "") << "an empty name shows nothing, not even the mark";
    record.mName = "Keys";
    EXPECT_EQ(toolbar.FitPresetName(record), "Keys");

    record.mName = "An extremely long preset name that never fits";
    // Guards the test's premise. On a button wide enough for this name nothing would be shortened
    // and the checks below would mean nothing.
    ASSERT_FALSE(fits(record.mName));
    const std::string fitted = toolbar.FitPresetName(record);
    // The sizes are unsigned, so taking 3 from a shorter text would wrap around and make substr
    // throw.
    ASSERT_GE(fitted.size(), 3u);
    EXPECT_EQ(fitted.substr(fitted.size() - 3), "...");
    const std::string kept = fitted.substr(0, fitted.size() - 3);
    // A result of 0 means that the kept part equals the start of the name, so characters are
    // dropped from the end alone.
    EXPECT_EQ(record.mName.compare(0, kept.size(), kept), 0);
    EXPECT_TRUE(fits(fitted));
    // One more character together with the dots has to be too wide, which rules out a cut that is
    // merely short enough.
    EXPECT_FALSE(fits(record.mName.substr(0, kept.size() + 1) + "...")) << "the longest prefix that fits";
    // The name has 45 characters, so no more than 43 may be kept in front of the dots.
    EXPECT_LE(kept.size(), record.mName.size() - 2) << "at least two characters go";

    // From here on the current preset counts as changed, and the mark is appended behind the dots,
    // giving "...*". The same holds for a name that fits whole, as "Keys*" shows.
    mManager.MarkCurrentPresetModified();
    const std::string marked = toolbar.FitPresetName(record);
    EXPECT_EQ(marked.substr(marked.size() - 4), "...*");
    record.mName = "Keys";
    EXPECT_EQ(toolbar.FitPresetName(record), "Keys*");
}

TEST_F(BrowserToolbarPresetTest, ANameCutInsideACharacterStaysValidText)
{
    BrowserToolbarPreset& toolbar = BuildToolbar();
    // Leading ASCII letters shift where the byte cuts fall among the three-byte characters.
    for (int lead = 0; lead < 6; ++lead)
    {
        PresetDataId record;
        record.mName = std::string(static_cast<std::size_t>(lead), 'a');
        for (int i = 0; i < 30; ++i)
            record.mName += "\xE2\x82\xAC"; // the euro sign
        const std::string fitted = toolbar.FitPresetName(record);
        // Shows that the name really was cut; an unshortened name would be valid text anyway and
        // prove nothing.
        EXPECT_LT(fitted.size(), record.mName.size());
        EXPECT_TRUE(juce::CharPointer_UTF8::isValidString(fitted.c_str(), static_cast<int>(fitted.size())))
            << lead << ": " << fitted;
    }
}

TEST_F(BrowserToolbarPresetTest, ALoadedPresetShowsItsNameAndTellsTheViewInOrder)
{
    BrowserToolbarPreset& toolbar = BuildToolbar();
    // Also lists signals that are not expected. LoadPresetMulti and ChangeCurrentPresetMultiName
    // appear in none of the checks below, so a stray emission would break the comparison.
    SignalRecorder signals(toolbar, { "StopLoadPreset", "LoadPreset", "LoadPresetMulti", "LoadAnyPreset",
                                      "ChangeCurrentPresetName", "ChangeCurrentPresetMultiName", "StartLoadPreset",
                                      "PresetLoadedAllDone" });
    Edit("Bright Keys");
    toolbar.OnPresetLoaded();
    EXPECT_EQ(toolbar.GetPresetButton()->GetText(), "Bright Keys");
    EXPECT_EQ(toolbar.getTitle(), "Bright Keys") << "off screen the toolbar carries the accessible title";
    // Take hands out the signals gathered since the last call, so each later check sees new ones
    // alone. The order in the list is part of what is tested.
    EXPECT_EQ(signals.Take(), (Strings { "StopLoadPreset()", "LoadPreset()", "LoadAnyPreset()",
                                        "ChangeCurrentPresetName(Bright Keys)" }));

    // An edit marks the name at the manager's next notification.
    mManager.MarkCurrentPresetModified();
    EXPECT_EQ(toolbar.GetPresetButton()->GetText(), "Bright Keys*");
    EXPECT_EQ(signals.Take(), Strings { "ChangeCurrentPresetName(Bright Keys*)" });

    // Switched on as if a step were in progress, so that the load result has something to switch
    // off.
    toolbar.GetNextButton()->SetToggleState(true);
    toolbar.OnPresetLoadResult(0);
    EXPECT_FALSE(toolbar.GetNextButton()->GetToggleState());
    toolbar.OnPresetLoadResult(1); // no message popup in this view: nothing to show
    toolbar.OnPresetLoadingFinished();
    EXPECT_EQ(signals.Take(), (Strings { "StartLoadPreset()", "PresetLoadedAllDone()" }));
    EXPECT_NE(toolbar.GetVersionMessage().find("Keystrand.\nPlease update"), std::string::npos);

    // A load shows the whole name with its mark; the button's text ellipsis shortens it.
    const std::string longName = "An extremely long preset name that never fits";
    Edit(longName);
    mManager.MarkCurrentPresetModified();
    toolbar.OnPresetLoaded();
    // The text is 46 characters here, too wide for the button. Shortening it is left to the
    // drawing, unlike in FitPresetName, which returns text that is already cut.
    EXPECT_EQ(toolbar.GetPresetButton()->GetText(), longName + "*");
    EXPECT_EQ(toolbar.getTitle().toStdString(), longName) << "the title has no mark";
}

TEST_F(BrowserToolbarPresetTest, DrawsTheNameOnItsButton)
{
    BrowserToolbarPreset& toolbar = BuildToolbar();
    Button& name = *toolbar.GetPresetButton();
    // Counts the bright pixels in the area of the name button, which works as a test for drawn
    // text because the name is white and the rest is dark.
    const auto lightPixels = [&] {
        const juce::Image image = toolbar.createComponentSnapshot(name.getBounds());
        int count = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                count += image.getPixelAt(x, y).getBrightness() > 0.5f ? 1 : 0;
        return count;
    };
    // The empty name comes first and gives the baseline: with 0 bright pixels from the background,
    // those counted later must come from the letters.
    Edit("");
    toolbar.OnPresetLoaded();
    EXPECT_EQ(lightPixels(), 0) << "no name, no text";
    // Wide letters cover many pixels, so the limit of 10 leaves room for differences in font and
    // smoothing.
    Edit("WWWW");
    toolbar.OnPresetLoaded();
    EXPECT_GT(lightPixels(), 10) << "the white name is drawn";
}

TEST_F(BrowserToolbarPresetTest, ThePresetInfoBackgroundKeepsOneVariantPerPreset)
{
    // The resources folder is a setting of a process-wide singleton. It is kept here and put back
    // on the last line, or later tests would look for their images in the temporary folder.
    const std::string savedResources = Corvell::Resources::GetInstance()->GetResourcesFolder();
    const fs::path resources = MakeTempFolder("toolbar-resources");
    Corvell::Resources::GetInstance()->SetResourcesFolder(resources.string() + "/");
    // Asks the image manager for the size folder it uses at the moment, so the files are written
    // where the toolbar will look for them.
    const std::string size = CorvellImageManager::GetInstance()->ReplacePlaceholders("__SIZE__");
    const fs::path backgrounds = resources / "images/zy8_images/bmp" / size / "preset_bg";
    juce::Image pixel(juce::Image::ARGB, 2, 2, true);
    for (const char* variant : { "1", "2", "3" })
    {
        fs::create_directories(backgrounds / "Keys" / variant);
        // Lives for one pass of the loop, so its destructor writes out and closes each file before
        // the toolbar is built.
        juce::FileOutputStream out(juce::File((backgrounds / "Keys" / variant / "PRESET-INFO.png").string()));
        ASSERT_TRUE(juce::PNGImageFormat().writeImageToStream(pixel, out));
    }
    // A type folder with no variants in it. It has to be counted as 0 and not left out, while the
    // text file beside it must not be taken for a type.
    fs::create_directories(backgrounds / "Pad");
    std::ofstream(backgrounds / "notes.txt") << "not a type";

    StartSpy();
    ASSERT_EQ(Build(Toolbar() + R"(<smartcomponent title="preset info viewer image background" x="0" y="60" w="40" h="40"/>)"),
              "");
    BrowserToolbarPreset& toolbar = *Find();
    const std::unordered_map<std::string, std::int32_t> counts { { "Keys", 3 }, { "Pad", 0 } };
    EXPECT_EQ(toolbar.GetImageVariantCounts(), counts);
    SmartComponent& background = *mBuilder->FindComponent("preset info viewer image background");

    PresetDataId record;
    record.mType = "Keys";
    std::set<std::string> shown;
    // Twenty names, A to T, over three variants. Each is applied twice, and since the second call
    // has to give the same path, the choice cannot be random or depend on the calls before it.
    for (char name = 'A'; name <= 'T'; ++name)
    {
        record.mName = std::string(1, name);
        toolbar.UpdatePresetInfoImage(record);
        const std::string first = background.GetBackgroundImagePath();
        EXPECT_NE(first.find("preset_bg/Keys/"), std::string::npos) << first;
        toolbar.UpdatePresetInfoImage(record);
        EXPECT_EQ(background.GetBackgroundImagePath(), first) << "one preset, one variant";
        shown.insert(first);
    }
    // Asks for no more than two different paths out of the three variants, so the test does not
    // fix how names are mapped to them.
    EXPECT_GT(shown.size(), 1u) << "names spread over the variants";
    record.mType = "Pad";
    toolbar.UpdatePresetInfoImage(record);
    EXPECT_EQ(background.GetBackgroundImagePath(), "") << "a type without variants has no background";
    Corvell::Resources::GetInstance()->SetResourcesFolder(savedResources);
}

// --- Menu sections ---

TEST_F(BrowserToolbarPresetTest, MenuSectionsFollowTheHostThePresetAndTheSelection)
{
    // One row of the menu test: the first two values go into the build, the next three are
    // switched on the spy and the manager afterwards, and lines is the complete menu expected.
    struct Case
    {
        const char* what;
        bool standalone;
        int hostKind;
        bool canSave;
        bool noMultiSelection;
        bool soundDesign;
        Strings lines;
    };
    // The zoom entries come in two forms. Those with key hints are expected standalone and for
    // host kind 1, the plain ones in the other cases.
    const Strings zoom { "> Resize Window", "  Zoom Out", "  Zoom In" };
    const Strings zoomHints { "> Resize Window", "  Zoom Out (Ctrl -)", "  Zoom In (Ctrl +)" };
    const auto join = [](Strings a, const Strings& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // Entries react in two ways, by vanishing or by being disabled. The opening-preset entry is
    // missing standalone and for host kind 7 but disabled with two rows selected. A preset that
    // cannot be saved loses its delete entry yet keeps a disabled save entry.
    const Case cases[] = {
        { "plug-in, other host", false, 3, true, true, false,
          join({ "Save Preset", "Save Preset As...", "Delete Preset", "Save as Opening Preset" }, zoom) },
        { "standalone", true, 0, true, true, false,
          join({ "Save Preset", "Save Preset As...", "Delete Preset" }, zoomHints) },
        { "host kind 1", false, 1, true, true, false,
          join({ "Save Preset", "Save Preset As...", "Delete Preset", "Save as Opening Preset" }, zoomHints) },
        { "host kind 7", false, 7, true, true, false, join({ "Save Preset", "Save Preset As...", "Delete Preset" }, zoom) },
        { "factory preset", false, 0, false, true, false,
          join({ "Save Preset disabled", "Save Preset As...", "Save as Opening Preset" }, zoom) },
        { "two rows selected", false, 0, true, false, false,
          join({ "Save Preset", "Save Preset As... disabled", "Delete Preset", "Save as Opening Preset disabled" },
               zoom) },
        { "sound-design mode", false, 0, true, true, true,
          join({ "Save (SD)", "Save Preset As...", "Delete Preset", "Save as Opening Preset" }, zoom) },
    };
    StartSpy();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The host kind reaches the toolbar as a constant, so it has to be set at build time and
        // each case needs a build of its own.
        ASSERT_EQ(Build(Toolbar(), "<double name=\"__HOST_KIND__\" value=\"" + std::to_string(c.hostKind) + "\"/>", 0,
                        c.standalone),
                  "");
        BrowserToolbarPreset& toolbar = *Find();
        EXPECT_EQ(toolbar.GetHostKind(), c.hostKind);
        EXPECT_EQ(toolbar.IsStandalone(), c.standalone);
        mSpy->canSave = c.canSave;
        mSpy->noMultiSelection = c.noMultiSelection;
        mManager.soundDesign = c.soundDesign;
        Edit("Mine 0");
        juce::PopupMenu menu;
        // Comes before the Add calls, as in the other menus these tests put together.
        toolbar.BeginMenu();
        toolbar.AddSaveEntries(menu);
        toolbar.AddDeleteEntry(menu);
        toolbar.AddOpeningPresetEntry(menu);
        // Adds nothing in these cases: the entry is absent until it is switched on by a slot, so
        // none of the expected lists holds it.
        toolbar.AddAudioSettingsEntry(menu);
        toolbar.AddResizeEntries(menu);
        EXPECT_EQ(Describe(menu), c.lines);
    }
    mManager.soundDesign = false;
}

TEST_F(BrowserToolbarPresetTest, MenuEntriesActThroughTheirSignals)
{
    BrowserToolbarPreset& toolbar = BuildToolbar();
    SignalRecorder signals(toolbar, { "Save", "ZoomIn", "ZoomOut", "DeletePreset", "DeletePlaylistPreset",
                                      "OpenAudioSettings", "IsStandalone" });
    mSpy->canSave = true;
    Edit("Mine 0");
    mManager.saved.clear();
    // Builds the menu anew for each use, because its entries depend on the state at that moment,
    // such as the audio entry that appears after the slot call below.
    const auto menu = [&] {
        juce::PopupMenu built;
        toolbar.BeginMenu();
        toolbar.AddSaveEntries(built);
        toolbar.AddDeleteEntry(built);
        toolbar.AddAudioSettingsEntry(built);
        toolbar.AddResizeEntries(built);
        return built;
    };
    EXPECT_TRUE(RunEntry(menu(), "Save Preset"));
    EXPECT_TRUE(mManager.saved.empty()) << "\"Save Preset\" only asks whoever listens to \"Save\"";
    EXPECT_TRUE(RunEntry(menu(), "Zoom In"));
    EXPECT_TRUE(RunEntry(menu(), "Zoom Out"));
    EXPECT_TRUE(RunEntry(menu(), "Delete Preset"));
    // A playlist number on the current preset changes the signal, not the text: the same "Delete
    // Preset" entry now emits DeletePlaylistPreset.
    mManager.current.mId.mPlaylistPreset = 3;
    EXPECT_TRUE(RunEntry(menu(), "Delete Preset"));
    EXPECT_FALSE(RunEntry(menu(), "Audio Midi Settings")) << "absent until enabled";
    GetSlotOf<void(int)>(toolbar, "SetAudioSettingsEnabled")(1);
    EXPECT_TRUE(RunEntry(menu(), "Audio Midi Settings"));
    // The order follows the entries run above. OpenAudioSettings appears once although it was
    // tried twice, because the first try found no entry.
    EXPECT_EQ(signals.Take(), (Strings { "Save(1)", "ZoomIn()", "ZoomOut()", "DeletePreset()", "DeletePlaylistPreset()",
                                        "OpenAudioSettings()" }));
}

TEST_F(BrowserToolbarPresetTest, AMenuAnsweredAfterTheToolbarWentAwayDoesNothing)
{
    MenuRunner::Done pending;
    // Keeps the answer callback instead of calling it, so the menu stays open while the toolbar is
    // destroyed.
    ScopedMenuRunner runner([&](juce::PopupMenu, const juce::PopupMenu::Options&, MenuRunner::Done done) {
        pending = std::move(done);
    });
    BrowserToolbarPreset& toolbar = BuildToolbar();
    GetSlotOf<void()>(toolbar, "PresetInfoMenuClicked")();
    ASSERT_TRUE(pending) << "the preset-info menu opened through the runner";
    // Filled while the toolbar still exists, so its entries outlive the object they act on.
    juce::PopupMenu resize;
    toolbar.BeginMenu();
    toolbar.AddResizeEntries(resize);
    // Together these two calls tear down the view and its toolbar, as closing the editor does. The
    // reference taken above must not be used past this point.
    mBuilder.reset();
    mRootView.DeleteAllChildren();
    // Picks the first item late. The callback has to notice that its toolbar is gone before it
    // touches it.
    pending(1);
    EXPECT_TRUE(RunEntry(resize, "Zoom In")) << "the entry runs and finds its toolbar gone";
}

// --- Lifetime ---

// The controller stays with the instance when the editor closes; what reaches it afterwards
// (a state restore's preset, a like from the hardware, a save from the keys) finds no toolbar.
TEST_F(BrowserToolbarPresetTest, AClosedEditorLeavesTheControllerWithoutItsToolbar)
{
    struct Reach
    {
        const char* what;
        std::function<void()> call;
    };
    // Each entry is a way for the controller or manager to reach a toolbar after the view is gone.
    // Most have no result to check, so passing means that the call returns without touching the
    // destroyed object.
    const Reach reaches[] = {
        { "a preset loaded", [this] { mManager.NotifyPresetLoaded(); } },
        { "a popup check", [this] { EXPECT_FALSE(mSpy->IsToolbarPopupShown()); } },
        { "a like",
          [this] {
              mManager.likedNotifications.clear();
              mSpy->SetCurrentPresetFavorite(true);
              EXPECT_EQ(mManager.likedNotifications, std::vector<bool> { true }) << "the like went through";
          } },
        { "a save as", [this] { mSpy->SaveCurrentPreset(true); } },
    };
    for (const Reach& reach : reaches)
    {
        SCOPED_TRACE(reach.what);
        BrowserToolbarPreset& toolbar = BuildToolbar();
        ASSERT_EQ(mSpy->GetToolbar(), &toolbar);
        // The preset is set while the toolbar exists, so the calls made after the teardown have a
        // current preset to work on.
        Edit("U Mine 0");
        mBuilder.reset();
        mRootView.DeleteAllChildren();
        // Checked before the call: the toolbar's destruction must already have cleared the
        // controller's pointer, or the call would follow it into freed memory.
        EXPECT_EQ(mSpy->GetToolbar(), nullptr);
        reach.call();
    }
}

TEST_F(BrowserToolbarPresetTest, AnOldToolbarGoingLeavesTheNewOnesBinding)
{
    BuildToolbar();
    SavingToolbar newer("ToolbarPreset", &mManager, false, 0, 0);
    // The newer toolbar takes over the binding while the older one still exists, which is the
    // order when a second editor opens before the first is gone.
    mSpy->setToolbarComponent(&newer);
    mSpy->SetToolbarView(&newer);
    // Destroys the older toolbar last. It may clear the controller's binding just when that still
    // points to itself; clearing it regardless would cut off the newer one.
    mBuilder.reset();
    mRootView.DeleteAllChildren();
    EXPECT_EQ(mSpy->GetToolbar(), &newer);
    Edit("F Grand 0", true, "Grand");
    mSpy->SaveCurrentPreset(true);
    EXPECT_EQ(newer.popupParts.size(), 1u) << "the newer toolbar still opens the save popup";
}

} // namespace
} // namespace KeystrandTest

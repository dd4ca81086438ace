// The preset browser panel: its tag and required children, its signals and slots called by
// name, the sort-code transitions with their preferences, the selection echo guard, and the
// rows, likes and selection it keeps in step with the browser controller.

#include "tests/jucecorvelllib/widgets/presetbrowser/PresetBrowserTestSupport.h"

#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/presetbrowser/PresetBrowserNames.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"

#include "tests/jucecorvelllib/DeclarativeUI/BuildOutcomes.h"

#include <algorithm>
#include <functional>

namespace KeystrandTest
{
namespace
{

/** The panel's signals as "Name(arguments)" lines, in the order emitted. */
class PanelSignals
{
public:
    // The recorder is given the signals from the second name on. The first, NewPresetToDisplay,
    // carries a string and an int and is connected by hand below, so it has to stay first in
    // kSignals; otherwise it would reach the recorder and another signal would be lost.
    explicit PanelSignals(PresetBrowser& panel)
        : mRecorder(panel, std::vector<std::string>(PresetBrowserNames::kSignals.begin() + 1,
                                                    PresetBrowserNames::kSignals.end()))
    {
        RegistryEntry entry;
        // The any_cast must name the exact pointer type stored in the registry, or it throws. If
        // the signal is not found, mConnection stays empty and the destructor's disconnect does
        // nothing. The lambda captures this, so the object must not be copied or moved while it is
        // connected.
        if (panel.GetSignal(PresetBrowserNames::kNewPresetToDisplay, entry))
            mConnection = boost::any_cast<boost::signals2::signal<void(const std::string&, int)>*>(entry.value)
                              ->connect([this](const std::string& name, int value) {
                                  // Builds the same form as the other lines; an empty name with
                                  // the value 0 gives "NewPresetToDisplay(,0)".
                                  mPending.push_back(std::string(PresetBrowserNames::kNewPresetToDisplay) + "(" + name
                                                     + "," + std::to_string(value) + ")");
                              });
    }
    // The panel belongs to the fixture and can emit after this local object is gone. Without the
    // disconnect, the lambda would then write to a destroyed mPending.
    ~PanelSignals() { mConnection.disconnect(); }

    /** Lines of both recorders. The string-and-int signal is recorded apart, so this only
        keeps order within each recorder; the tests that check the order across them say so. */
    std::vector<std::string> Take()
    {
        // A moved-from vector has an unspecified content, so the clear is what guarantees that the
        // next Take starts empty. The hand-recorded lines come first in the result, whatever their
        // real place among the others.
        std::vector<std::string> lines = std::move(mPending);
        mPending.clear();
        for (std::string& line : mRecorder.Take())
            lines.push_back(std::move(line));
        return lines;
    }

    /** Take without the selection signals that every rerun of the query may bring. */
    std::vector<std::string> TakePanelSignals()
    {
        std::vector<std::string> kept;
        // rfind with position 0 can match only at the start of the line, so this is a prefix test
        // and the arguments in brackets do not matter.
        for (std::string& line : Take())
            if (line.rfind(PresetBrowserNames::kNewPresetToDisplay, 0) != 0
                && line.rfind(PresetBrowserNames::kResultListSelectionChanged, 0) != 0)
                kept.push_back(std::move(line));
        return kept;
    }

private:
    SignalRecorder mRecorder;
    std::vector<std::string> mPending;
    boost::signals2::connection mConnection;
};

// The panel reset in its order of emission. Many expectations below are this list followed by what
// the slot adds, so a change in the order of the reset shows up in all of them.
const std::vector<std::string> kResetPanels = { "ShowHideBanksPanel(0)", "ShowHideSearchAndFiltersPanel(1)",
                                                "CloseFilterPanels()", "ShowHideResultButton(0)" };

// The first list is taken by value, so appending to it leaves shared constants such as
// kResetPanels untouched. For example, kResetPanels with one more signal gives a new list of five.
std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

// Builds the complete panel before each test. Tests that must prepare something ahead of the
// build, such as stored preferences, use PresetBrowserPanelTest directly, and a test that needs
// other parts can call Build again.
class PresetBrowserTest : public PresetBrowserPanelTest
{
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on with a
    // panel that was not built.
    void SetUp() override { ASSERT_EQ(Build(), ""); }

    // Throws where a test would use ASSERT, because the fatal GoogleTest macros need a function
    // returning void. The exception still fails the test and names the button.
    Button& ButtonOf(const std::string& name)
    {
        auto* button = Find<Button>(name);
        if (button == nullptr)
            throw std::runtime_error("no button " + name);
        return *button;
    }
    // The three overloads choose the slot's signature from the argument: none, an int or a string.
    // SetSelectedPreset takes a string and an int, so the tests call it through GetSlotOf
    // themselves.
    void Call(const std::string& slot) { GetSlotOf<void()>(Panel(), slot)(); }
    void Call(const std::string& slot, int value) { GetSlotOf<void(int)>(Panel(), slot)(value); }
    void Call(const std::string& slot, const std::string& value)
    {
        GetSlotOf<void(const std::string&)>(Panel(), slot)(value);
    }
};

//==============================================================================
// Tag, children and registries

TEST_F(PresetBrowserPanelTest, BuildNeedsTheResultListTheBankAndTypeListsAndTheMessagePopup)
{
    // Most failing cases take one part out of the full set with a bit mask, so the error can be
    // tied to that part. kRequired shows that the remaining parts are optional. The last case adds
    // a component whose title merely begins with "MessagePopup", and the build still succeeds.
    const BuildOutcome cases[] = {
        { PanelXml(kAll), "" },
        { PanelXml(kRequired), "" },
        { PanelXml(kAll & ~kResultList), "Failed to load mandatory component PRL Body" },
        // A result list of another class counts as absent.
        { PanelXml(kAll & ~kResultList)
              + R"(<presetbrowser title="B2" x="0" y="0" w="10" h="10"><smartcomponent title="PRL Body" x="0" y="0" w="1" h="1"/></presetbrowser>)",
          "Failed to load mandatory component PRL Body" },
        { PanelXml(kAll & ~kPacksPanel),
          "SmartFilledComponent named \"List Packs Filter\" or \"Grid Packs Filter\" not found" },
        { PanelXml(kAll & ~kTypesPanel),
          "SmartFilledComponent named \"List Types Filter\" or \"Grid Types Filter\" not found" },
        { PanelXml(kAll & ~kMessagePopup), "Mandatory component MessagePopup not found." },
        { PanelXml(kAll) + R"(<smartcomponent title="MessagePopupX" x="0" y="0" w="1" h="1"/>)", "" },
    };
    // BuildXml returns just the error text, while the helper works on a ViewBuildResult, so the
    // text is wrapped here.
    ExpectBuildOutcomes(cases, [this](const std::string& xml) {
        DeclarativeUI::ViewBuildResult result;
        result.mError = BuildXml(xml);
        return result;
    });
}

TEST_F(PresetBrowserPanelTest, WithoutABrowserControllerTheTagFails)
{
    PanelPresetManager bare;
    // The tree is emptied before the fixture's builder is replaced, so no components of an earlier
    // build remain under the root.
    mRoot.DeleteAllChildren();
    mRoot.removeAllChildren();
    mBuilder = std::make_unique<PanelBuilder>(&mRoot, mModel, &bare);
    const fs::path path = mFolder / "bare.xml";
    std::ofstream(path) << ("<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"300\">" + PanelXml(kAll)
                            + "</components></rootnode>");
    const auto built = DeclarativeUI::TryBuildUI(*mBuilder, path.string());
    // Searches for the sentence instead of comparing the whole error, so other text around it is
    // allowed.
    EXPECT_NE(built.mError.find("The preset Browser Controller hasn't been created yet"), std::string::npos)
        << built.mError;
    // The builder was given a pointer to bare, which ends with this test, while the fixture's
    // members live on. The components and then the builder are therefore dropped here.
    mRoot.DeleteAllChildren();
    mRoot.removeAllChildren();
    mBuilder.reset();
}

TEST_F(PresetBrowserTest, RegistersItsFourteenSignalsAndTwentyFiveSlotsWithTheirTypes)
{
    // The tables are compared by index, so the order of the names is checked too. PanelSignals
    // depends on that order, as it leaves out the first signal.
    const std::vector<std::pair<std::string, SignalType>> signals = {
        { "NewPresetToDisplay", e_void_string_int },   { "ResultListSelectionChanged", e_void_void },
        { "ShowHideBanksPanel", e_void_int },          { "ShowHideSearchAndFiltersPanel", e_void_int },
        { "SetBankName", e_void_string },              { "SetBankImage", e_void_string },
        { "CloseFilterPanels", e_void_void },          { "OpenGuiPageLibrary", e_void_void },
        { "OpenGuiPageExplore", e_void_void },         { "OpenGuiPageInstrument", e_void_void },
        { "ShowHideResultButton", e_void_int },        { "OpenSidePanelSettings", e_void_void },
        { "CloseSidePanelSettings", e_void_void },     { "HideShowMidiAssignPanel", e_void_int },
    };
    const std::vector<std::pair<std::string, SignalType>> slots = {
        { "SetSelectedPreset", e_void_string_int },
        { "ClearAllFilters", e_void_void },
        { "UpdateSearchBar", e_void_void },
        { "UpdateResultListToCurrentPreset", e_void_void },
        { "SelectPackInBrowser", e_void_string },
        { "SelectVariation", e_void_string },
        { "ScrollToCurrentPresetOnResultList", e_void_void },
        { "SetRandomPresetMode", e_void_int },
        { "SwitchToFilterModePreset", e_void_void },
        { "SetHomeMode", e_void_void },
        { "SetExploreMode", e_void_void },
        { "SetLikedMode", e_void_void },
        { "SetTagsMode", e_void_void },
        { "ToggleUserMode", e_void_int },
        { "SelectFirstPreset", e_void_void },
        { "FocusResultList", e_void_void },
        { "FocusSearchBar", e_void_int },
        { "HandleTabSwitch", e_void_int },
        { "SetVariationsFilterVisible", e_void_int },
        { "SetTypesFilterVisible", e_void_int },
        { "SetCharacteristicsFilterVisible", e_void_int },
        { "SetPacksFilterVisible", e_void_int },
        { "SetDesignersFilterVisible", e_void_int },
        { "SetCurrentTag", e_void_string },
        { "SelectMidiController", e_void_string },
    };
    // The sizes are asserted before the loops because they index kSignals and kSlots up to the
    // size of the local tables; a shorter name list would be read past its end.
    ASSERT_EQ(PresetBrowserNames::kSignals.size(), signals.size());
    ASSERT_EQ(PresetBrowserNames::kSlots.size(), slots.size());
    for (std::size_t i = 0; i < signals.size(); ++i)
    {
        SCOPED_TRACE(signals[i].first);
        EXPECT_EQ(PresetBrowserNames::kSignals[i], signals[i].first);
        RegistryEntry entry;
        ASSERT_TRUE(Panel().GetSignal(signals[i].first, entry));
        EXPECT_EQ(entry.type, signals[i].second);
    }
    for (std::size_t i = 0; i < slots.size(); ++i)
    {
        SCOPED_TRACE(slots[i].first);
        EXPECT_EQ(PresetBrowserNames::kSlots[i], slots[i].first);
        RegistryEntry entry;
        ASSERT_TRUE(Panel().GetSlot(slots[i].first, entry));
        EXPECT_EQ(entry.type, slots[i].second);
    }
}

TEST_F(PresetBrowserTest, BindsTheControllerHidesTheFilterListsAndSetsTheAccessibleTexts)
{
    EXPECT_EQ(Controller().GetBrowserView(), &Panel());
    EXPECT_EQ(Panel().GetListenerName(), "Browser_Listener");
    PresetBrowserFilterLists& lists = Controller().GetFilterLists();
    for (const SmartFilledController* list : std::initializer_list<const SmartFilledController*> {
             &lists.banks, &lists.types, &lists.characteristics, &lists.variations, &lists.designers, &lists.artists })
        EXPECT_FALSE(list->matchingWanted);
    // The packs panel is bound to the banks list by its name.
    EXPECT_EQ(Find<TestFilterPanel>("List Packs Filter")->filter, &lists.banks);

    Button& liked = ButtonOf("Liked Sounds Button");
    EXPECT_EQ(liked.getTitle(), "Liked presets");
    EXPECT_EQ(liked.getDescription(), "Opens the liked presets tab");
    EXPECT_EQ(liked.getHelpText(), "");
    // The whole-view set-up found the message popup and set the browse parameter.
    EXPECT_NE(Panel().GetMessagePopup(), nullptr);
    // Comparing the whole list shows that the build set the parameter exactly once, not merely
    // that its last value was 1.
    EXPECT_EQ(mManager.browseValues, std::vector<float> { 1.0f });
    // The rows the controller holds were filled in.
    EXPECT_EQ(Panel().GetResultList()->GetRowCount(), static_cast<int>(Model().results.size()));
}

TEST_F(PresetBrowserTest, FillsOneDisplayRowPerResultRowWithTheThirdColumnsText)
{
    const std::int32_t row = RowOf("F Grand 2");
    // A negative row means the preset was not found. It has to be ruled out here because the casts
    // to size_t below would turn it into a huge index.
    ASSERT_GE(row, 0);
    std::vector<SBrowserRow> rows;
    Panel().FillResultRows(rows);
    ASSERT_EQ(rows.size(), Model().results.size());
    EXPECT_EQ(rows[static_cast<std::size_t>(row)].mName, "F Grand 2");
    EXPECT_EQ(rows[static_cast<std::size_t>(row)].mTypeText, "Keys");
    EXPECT_EQ(rows[static_cast<std::size_t>(row)].mThirdText, "Designer B");
    EXPECT_FALSE(rows[static_cast<std::size_t>(row)].mTwoParts);

    // Choice 1 of the third column shows the bank.
    Panel().GetResultListHeader()->SetColumnChoice(2, 1);
    // Emptied first, so the text left by the first fill cannot satisfy the check after the choice
    // has changed.
    rows.clear();
    Panel().FillResultRows(rows);
    // Columns count from 0, so column 2 is the third. The same row gave "Designer B" before and
    // gives its bank, "Grand", under choice 1.
    EXPECT_EQ(rows[static_cast<std::size_t>(row)].mThirdText, "Grand");
}

TEST_F(PresetBrowserTest, TheTypeColumnIsTheTypeLabelOfTheRowUnderTheBrowsingStatesOrder)
{
    const std::int32_t row = RowOf("F Grand 2");
    ASSERT_GE(row, 0);
    struct Case
    {
        std::int32_t primaryOrder;
        const char* subtype;
        const char* expected;
    };
    // Under order 1 the subtype stands alone, an empty one falls back to the type, and "Other" is
    // followed by the type: "Other Keys". Under order 2 the type always leads, so "Keys" with
    // "Other" gives "Keys > Other", and an empty subtype still leaves the separator, "Keys > ".
    const Case cases[] = {
        { 1, "", "Keys" },
        { 1, "Soft", "Soft" },
        { 1, "Other", "Other Keys" },
        { 2, "Other", "Keys > Other" },
        { 2, "", "Keys > " },
    };
    for (const Case& item : cases)
    {
        // The subtype and the order are written straight into the model. FillResultRows reads both
        // at the time of the call, so the loop needs no new query between cases.
        Model().results[static_cast<std::size_t>(row)].mSubtype = item.subtype;
        Model().browsingState.primaryOrder = item.primaryOrder;
        std::vector<SBrowserRow> rows;
        Panel().FillResultRows(rows);
        ASSERT_EQ(rows.size(), Model().results.size());
        EXPECT_EQ(rows[static_cast<std::size_t>(row)].mTypeText, item.expected)
            << item.primaryOrder << " " << item.subtype;
    }
}

TEST_F(PresetBrowserTest, AFilterEntryClickClosesThePanelsOnlyForASingleChoiceListThatAsksAndShowsTheResultButtonOtherwise)
{
    PanelSignals signals(Panel());
    PresetBrowserFilterLists& lists = Controller().GetFilterLists();
    const std::vector<std::string> hidden = { "ShowHideResultButton(0)" };
    const std::vector<std::string> shown = { "ShowHideResultButton(1)" };
    struct Case
    {
        const char* what;
        SmartFilledController* list;
        bool close;
        bool ctrl;
        std::vector<std::string> emitted;
    };
    // The types list takes a single choice and characteristics takes several. A closing single
    // choice gives the four reset signals and then ShowHideResultButton(0); without closing, just
    // the button signal remains. With Ctrl held, the types list behaves like a multiple choice:
    // the close request has no effect and the result button is shown.
    const Case cases[] = {
        { "single choice closing", &lists.types, true, false, Concat(kResetPanels, hidden) },
        { "single choice staying", &lists.types, false, false, hidden },
        { "multiple choice", &lists.characteristics, true, false, shown },
        { "Ctrl held", &lists.types, true, true, shown },
    };
    for (const Case& item : cases)
    {
        // The click is called directly with no mouse event, so the Ctrl state is supplied through
        // JUCE's static modifier state.
        juce::ModifierKeys::currentModifiers =
            item.ctrl ? juce::ModifierKeys(juce::ModifierKeys::ctrlModifier) : juce::ModifierKeys();
        signals.Take();
        item.list->EntryClicked(item.close, 0, 0);
        // A filter click reruns the query, which may also bring selection signals;
        // TakePanelSignals leaves them out.
        EXPECT_EQ(signals.TakePanelSignals(), item.emitted) << item.what;
    }
    // currentModifiers is shared by the whole process, so a Ctrl left over from the last case
    // would change the clicks of later tests.
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys();
}

//==============================================================================
// Slots called by name

TEST_F(PresetBrowserTest, ModeSlotsResetThePanelsThenSetTheBrowseMode)
{
    struct Case
    {
        std::string slot;
        int value; // -1: a slot without argument
        bool homeOn;
        bool banksOn;
        std::vector<std::string> modes;
    };
    // In each recorded call the first number is the view mode (0 all, 1 liked, 2 tag, 3 user) and
    // the second tells whether the filters are cleared. SetExploreMode gives "SetViewMode 0 0"
    // from the browse tab and "SetViewMode 0 1" from the banks tab. ToggleUserMode with 0 goes
    // back to mode 0.
    const Case cases[] = {
        { "SetHomeMode", -1, false, false, { "SetViewMode 0 1" } },
        { "SetLikedMode", -1, false, false, { "SetViewMode 1 1" } },
        { "SetTagsMode", -1, false, false, { "SetViewMode 2 1" } },
        { "ToggleUserMode", 1, false, false, { "SetViewMode 3 1" } },
        { "ToggleUserMode", 0, false, false, { "SetViewMode 0 1" } },
        // The explore tab keeps the filters unless it comes from the banks tab.
        { "SetExploreMode", -1, false, false, { "SetViewMode 0 0" } },
        { "SetExploreMode", -1, false, true, { "SetViewMode 0 1" } },
        // While the home page is on, only the panels change.
        { "SetExploreMode", -1, true, false, {} },
    };
    PanelSignals signals(Panel());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.slot + " " + std::to_string(c.value));
        // Both buttons are set for every case, so no state carries over, and before the two logs
        // are emptied, so anything the toggling causes is not counted as the slot's work.
        ButtonOf("Home Page Button").SetToggleState(c.homeOn);
        ButtonOf("Browser Sound Banks Button").SetToggleState(c.banksOn);
        Controller().Take();
        signals.Take();
        if (c.value < 0)
            Call(c.slot);
        else
            Call(c.slot, c.value);
        EXPECT_EQ(Controller().Take("SetViewMode"), c.modes);
        const std::vector<std::string> emitted = signals.TakePanelSignals();
        // Guards the begin() + 4 below, which would run past the end of a shorter list.
        ASSERT_GE(emitted.size(), kResetPanels.size());
        // Only the first four signals are compared, because what follows depends on the mode. The
        // check holds for the home page case too, where no view mode is set.
        EXPECT_EQ(std::vector<std::string>(emitted.begin(), emitted.begin() + 4), kResetPanels);
    }
}

TEST_F(PresetBrowserTest, ToggleUserModeRetitlesTheUserFilterButton)
{
    // The title is checked in both directions because it gives the current state and also what
    // Enter will do next, which is the opposite state.
    Call("ToggleUserMode", 1);
    EXPECT_EQ(ButtonOf("User Filter Button").getTitle(),
              "User Filter: On. Currently filters only the user's presets. Press Enter to filter all presets.");
    EXPECT_EQ(Controller().GetViewMode(), BrowsingState::kViewUser);
    Call("ToggleUserMode", 0);
    EXPECT_EQ(ButtonOf("User Filter Button").getTitle(),
              "User Filter: Off. Currently filters all presets. Press Enter to filter only the user's presets.");
    EXPECT_EQ(ButtonOf("User Filter Button").getDescription(), "");
    EXPECT_EQ(Controller().GetViewMode(), BrowsingState::kViewAll);
}

TEST_F(PresetBrowserTest, SelectedPresetSlotsLoadTheRowAndNothingOutsideTheRows)
{
    const std::int32_t row = RowOf("U Mine 1");
    ASSERT_GE(row, 0);
    PanelSignals signals(Panel());
    // The row number alone picks the preset: the text "ignored" is not its name, and the file
    // loaded is still that of the row.
    GetSlotOf<void(const std::string&, int)>(Panel(), "SetSelectedPreset")("ignored", row);
    EXPECT_EQ(Controller().Take("LoadPresetFromIndex"), std::vector<std::string> { "LoadPresetFromIndex " + std::to_string(row) });
    ASSERT_EQ(mManager.loads.size(), 1u);
    EXPECT_EQ(mManager.loads.back(), Model().results[static_cast<std::size_t>(row)].filePath);
    // Leaving the browse state reopened the explore page.
    EXPECT_EQ(signals.Take(), Concat(kResetPanels, { "OpenGuiPageExplore()" }));

    // The first index past the end and -1 are the two nearest values outside the rows. Neither
    // adds a load, so the count stays at 1.
    GetSlotOf<void(const std::string&, int)>(Panel(), "SetSelectedPreset")("", static_cast<int>(Model().results.size()));
    GetSlotOf<void(const std::string&, int)>(Panel(), "SetSelectedPreset")("", -1);
    EXPECT_EQ(mManager.loads.size(), 1u);

    Controller().Take();
    Call("SelectFirstPreset");
    EXPECT_EQ(Controller().Take("LoadPresetFromIndex"), std::vector<std::string> { "LoadPresetFromIndex 0" });
    EXPECT_EQ(mManager.loads.size(), 2u);

    // With the banks tab on, the explore page is not brought forward.
    ButtonOf("Browser Sound Banks Button").SetToggleState(true);
    // Setting the toggle may emit signals of its own, so they are dropped before the slot is
    // called.
    signals.Take();
    Call("SwitchToFilterModePreset");
    EXPECT_EQ(signals.Take(), kResetPanels);
    // SwitchToFilterModePreset changes the panels without loading a preset.
    EXPECT_TRUE(Controller().Take("LoadPresetFromIndex").empty());
}

TEST_F(PresetBrowserTest, SelectPackShowsTheBankAndAnEmptyNameTheSearchPage)
{
    PanelSignals signals(Panel());
    ASSERT_FALSE(Controller().GetFilterLists().banks.GetNames().empty());
    Call("SelectPackInBrowser", "Grand");
    const std::vector<std::string> emitted = signals.TakePanelSignals();
    // Clearing the filters shows the search page before the panels reset and the bank opens.
    const std::vector<std::string> leave = Concat(
        kResetPanels, { "OpenGuiPageExplore()", "ShowHideBanksPanel(0)", "ShowHideSearchAndFiltersPanel(1)" });
    // Fifteen signals in all: seven from leaving the current filters, four from the second reset
    // and four that open the bank. The name and the image come last, after the banks panel is
    // shown.
    EXPECT_EQ(emitted, Concat(leave,
                              Concat(kResetPanels, { "ShowHideBanksPanel(1)", "ShowHideSearchAndFiltersPanel(0)",
                                                     "SetBankName(Grand)", "SetBankImage(images/Grand.png)" })));
    // The selection in the filter list and the rows of the model are checked separately, since a
    // selected bank without a new query would leave the old rows in place.
    EXPECT_EQ(Controller().GetFilterLists().banks.GetSelectedNames(), std::vector<std::string> { "Grand" });
    for (const BrowserPresetRecord& record : Model().results)
        EXPECT_EQ(record.mPackName, "Grand");

    // An empty name goes through the same clearing and reset but ends with the search page shown.
    // There is no SetBankName or SetBankImage, and no bank stays selected.
    Call("SelectPackInBrowser", "");
    const std::vector<std::string> empty = signals.TakePanelSignals();
    EXPECT_EQ(empty, Concat(leave,
                            Concat(kResetPanels, { "ShowHideBanksPanel(0)", "ShowHideSearchAndFiltersPanel(1)" })));
    EXPECT_TRUE(Controller().GetFilterLists().banks.GetSelectedNames().empty());
}

TEST_F(PresetBrowserTest, ClearAllFiltersClearsTheSearchAndAnnouncesIt)
{
    // A search text and a selected bank are set up first, so the empty values checked later are
    // the result of the slot.
    Model().browsingState.searchText = "Grand";
    Controller().GetFilterLists().banks.ToggleSelection("Mine", false, false);
    Call("ClearAllFilters");
    EXPECT_EQ(Controller().Take("ClearAllFilters"), std::vector<std::string> { "ClearAllFilters 1" });
    EXPECT_EQ(Model().browsingState.searchText, "");
    EXPECT_TRUE(Controller().GetFilterLists().banks.GetSelectedNames().empty());
    EXPECT_EQ(mAnnouncer.texts, std::vector<std::string> { "Clear all filters" });

    SetAccessibilityAnnouncementsEnabled(false);
    Call("ClearAllFilters");
    // The count is still 1, so the second call cleared the filters without speaking.
    EXPECT_EQ(mAnnouncer.texts.size(), 1u);
}

TEST_F(PresetBrowserTest, UpdateSearchBarTakesTheBarsTextAndRequeries)
{
    auto* bar = Find<TextBox>("searchbar");
    ASSERT_NE(bar, nullptr);
    // Setting the text does not have to start a search by itself; the slot reads the bar, stores
    // the text in the browsing state and reruns the query.
    bar->SetText("Mine");
    Call("UpdateSearchBar");
    EXPECT_EQ(Model().browsingState.searchText, "Mine");
    // Looks at the first rerun only, so the test does not fix how many follow.
    EXPECT_EQ(Controller().Take("UpdatePresetList").front(), "UpdatePresetList 1 1");
    // After a search no row keeps the focus, as the old row number could now point to another
    // preset.
    EXPECT_EQ(Panel().GetResultList()->GetFocusedRow(), -1);
    for (const BrowserPresetRecord& record : Model().results)
        EXPECT_EQ(record.mPackName, "Mine");
}

TEST_F(PresetBrowserTest, VariationAndRandomSlotsRequeryOnlyOnAChange)
{
    Call("SetRandomPresetMode", 1);
    EXPECT_TRUE(Controller().IsShufflingResults());
    EXPECT_EQ(Controller().Take("UpdatePresetList").front(), "UpdatePresetList 1 1");
    Call("SetRandomPresetMode", 0);
    EXPECT_FALSE(Controller().IsShufflingResults());
    // Drops the calls made by switching the random mode, so the next checks concern the variation
    // alone.
    Controller().Take();

    Call("SelectVariation", "Bright");
    EXPECT_EQ(Controller().Take("UpdateSmartFilledControllers"), std::vector<std::string> { "UpdateSmartFilledControllers 1" });
    // Choosing the variation that is already selected is no change, so the filter lists are not
    // updated a second time.
    Call("SelectVariation", "Bright");
    EXPECT_TRUE(Controller().Take("UpdateSmartFilledControllers").empty());
}

TEST_F(PresetBrowserTest, SetCurrentTagShowsTheTagAndRequeriesInTagsMode)
{
    auto* title = Find<DeclarativeUI::SmartComponent>("Browse Panel Title Current Tag");
    ASSERT_NE(title, nullptr);
    // The match is exact and case-sensitive: "Liked" is shown as "Liked Presets", while "liked" is
    // an ordinary tag and shown as it stands. Outside the tags mode the slot changes the title but
    // does not rerun the query.
    Call("SetCurrentTag", "Liked");
    EXPECT_EQ(title->GetText(), "Liked Presets");
    EXPECT_TRUE(Controller().Take("UpdatePresetList").empty());
    Call("SetCurrentTag", "liked");
    EXPECT_EQ(title->GetText(), "liked");

    // The mode is written into the model directly, which avoids a SetViewMode call whose own rerun
    // could be mistaken for that of the slot.
    Model().browsingState.viewMode = BrowsingState::kViewTag;
    Call("SetCurrentTag", "Warm");
    EXPECT_EQ(title->GetText(), "Warm");
    EXPECT_EQ(Controller().Take("UpdatePresetList").front(), "UpdatePresetList 1 1");

    Call("SelectMidiController", "Pad 49");
    EXPECT_EQ(mManager.midiControllers, std::vector<std::string> { "Pad 49" });
}

TEST_F(PresetBrowserTest, WithoutTheTitleSetCurrentTagDoesNothing)
{
    ASSERT_EQ(Build(kAll & ~kTagTitle), "");
    // The tags mode is the one in which the slot normally reruns the query, so the absence of a
    // rerun here is due to the title alone.
    Model().browsingState.viewMode = BrowsingState::kViewTag;
    Call("SetCurrentTag", "Warm");
    EXPECT_TRUE(Controller().Take("UpdatePresetList").empty());
}

TEST_F(PresetBrowserTest, FilterListSlotsKeepOneListOpenAndReturnTheFocus)
{
    PresetBrowserFilterLists& lists = Controller().GetFilterLists();
    Call("SetTypesFilterVisible", 1);
    EXPECT_TRUE(lists.types.matchingWanted);
    // Opening one list closes the other: after this call banks is wanted and types no longer is.
    Call("SetPacksFilterVisible", 1);
    EXPECT_FALSE(lists.types.matchingWanted);
    EXPECT_TRUE(lists.banks.matchingWanted);
    // Hidden -> visible recomputes the matching entries once more.
    EXPECT_EQ(Controller().Take("UpdateSmartFilledMatchingNames").size(), 4u);

    // Types is already closed, so hiding it must neither touch the open banks list nor match any
    // names again.
    Call("SetTypesFilterVisible", 0);
    EXPECT_FALSE(lists.types.matchingWanted);
    EXPECT_TRUE(lists.banks.matchingWanted);
    EXPECT_TRUE(Controller().Take("UpdateSmartFilledMatchingNames").empty());
}

TEST_F(PresetBrowserTest, HandleTabSwitchShowsWhatEachTabHolds)
{
    struct Case
    {
        unsigned parts;
        int tab;
        bool list;
        bool search;
    };
    // Tab numbers count the buttons that are present. With all parts, home is 0, browse 1 and
    // banks 2. Without the home button browse moves to 0 and banks to 1, and without the banks
    // button tab 2 is treated as a browse tab. A fixed number for each page would fail the last
    // three cases.
    const Case cases[] = {
        { kAll, 0, false, true },                   // home
        { kAll, 1, true, true },                    // browse
        { kAll, 2, false, false },                  // banks
        { kAll & ~kHomeButton, 1, false, false },   // without home, tab 1 is the banks tab
        { kAll & ~kHomeButton, 0, true, true },
        { kAll & ~kBanksButton, 2, true, true },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.parts) + " tab " + std::to_string(c.tab));
        // A new build for each case keeps the visibility left by the previous tab from influencing
        // the next one.
        ASSERT_EQ(Build(c.parts), "");
        Call("HandleTabSwitch", c.tab);
        EXPECT_EQ(Panel().GetResultList()->isVisible(), c.list);
        EXPECT_EQ(Find<TextBox>("searchbar")->isVisible(), c.search);
        // The four filter buttons follow the result list, not the search bar: on the home tab the
        // bar is visible while they are hidden.
        for (const char* name : { "Types Filter Button", "Variations Filter Button", "Characteristics Filter Button",
                                  "Packs Filter Button" })
            EXPECT_EQ(ButtonOf(name).isVisible(), c.list) << name;
    }
}

TEST_F(PresetBrowserTest, FocusSearchBarIsSkippedOnceAfterTheExplorePageReopened)
{
    PanelSignals signals(Panel());
    // The flag works for one call. The first FocusSearchBar clears it and emits nothing, and the
    // second resets the panels as usual.
    Panel().SetSkipNextSearchFocus(true);
    Call("FocusSearchBar", 1);
    EXPECT_TRUE(signals.Take().empty());
    EXPECT_FALSE(Panel().GetSkipNextSearchFocus());
    Call("FocusSearchBar", 1);
    EXPECT_EQ(signals.Take(), kResetPanels);

    // While the home page is on, the slot emits nothing even though the skip flag is already used
    // up.
    ButtonOf("Home Page Button").SetToggleState(true);
    Call("FocusSearchBar", 0);
    EXPECT_TRUE(signals.Take().empty());
}

//==============================================================================
// Sorting and preferences

TEST_F(PresetBrowserTest, SortEventsGiveTheNewSortCodesAndPreferenceWrites)
{
    enum Kind { kSort, kChoice, kLiked, kFeatured };
    struct Case
    {
        const char* label;
        BrowsingState before;
        bool featuredToggle;
        Kind kind;
        std::uint64_t column;
        std::uint64_t choice;
        // Means ascending for a sort, and switched on for liked and featured. It is not used for a
        // choice.
        bool flag; // ascending or on
        std::int32_t primary;
        bool primaryDescending;
        std::int32_t secondary;
        bool secondaryDescending;
        bool featured;
        bool likedFirst;
        // The preference writes expected, in full: an empty list means that the event must not
        // write any.
        std::vector<std::string> writes;
    };
    // The secondary direction is left at its default, which is ascending as the expected values
    // show.
    const auto state = [](std::int32_t primary, bool primaryDescending, std::int32_t secondary, bool featured = false,
                          bool likedFirst = false) {
        BrowsingState s;
        s.primaryOrder = primary;
        s.primaryDescending = primaryDescending;
        s.secondaryOrder = secondary;
        s.featuredOrder = featured;
        s.favoritesFirst = likedFirst;
        return s;
    };
    // A new primary pushes the old one, with its direction, into second place: name descending (1)
    // followed by type ascending gives 2 ascending, then 1 descending. Sorting by the same column
    // again changes just the direction, and code 6 counts as name. The third column has code 3, 5
    // or 4 for choice 0, 1 or 2, and a new choice replaces that code wherever it stands, primary
    // or secondary. Featured moves the sort to name unless name is already primary.
    const Case cases[] = {
        { "type after name", state(1, true, 3), false, kSort, 1, 0, true, 2, false, 1, true, false, false, {} },
        { "name after type", state(2, true, 1), false, kSort, 0, 0, false, 1, true, 2, true, false, false, {} },
        { "name again", state(1, false, 3), false, kSort, 0, 0, true, 1, false, 3, false, false, false, {} },
        { "featured counts as name", state(6, false, 3), false, kSort, 0, 0, true, 1, false, 3, false, false, false, {} },
        { "bank after designer", state(3, false, 1), false, kSort, 2, 1, true, 5, false, 1, false, false, false, {} },
        { "sorting ends featured and liked first", state(1, false, 3, true, true), true, kSort, 1, 0, true, 2, false,
          1, false, false, false, { "Pref_presetbrowserresultlist_featured=0 slot 0" } },
        { "choice changes the primary", state(3, false, 1), false, kChoice, 2, 2, false, 4, false, 1, false, false,
          false, { "Pref_presetbrowserresultlist_column2_type=2 slot 0" } },
        { "choice changes the secondary", state(1, false, 3), false, kChoice, 2, 1, false, 1, false, 5, false, false,
          false, { "Pref_presetbrowserresultlist_column2_type=1 slot 0" } },
        { "choice without a third-column sort", state(1, false, 2), false, kChoice, 2, 0, false, 1, false, 2, false,
          false, false, { "Pref_presetbrowserresultlist_column2_type=0 slot 0" } },
        { "choice of another column", state(1, false, 3), false, kChoice, 1, 1, false, 1, false, 3, false, false,
          false, {} },
        { "featured moves the sort", state(2, true, 1), false, kFeatured, 0, 0, true, 1, false, 2, true, true, false,
          { "Pref_presetbrowserresultlist_featured=1 slot 0" } },
        { "featured over name", state(1, true, 3), false, kFeatured, 0, 0, true, 1, true, 3, false, true, false,
          { "Pref_presetbrowserresultlist_featured=1 slot 0" } },
        { "featured off", state(1, false, 3, true), true, kFeatured, 0, 0, false, 1, false, 3, false, false, false,
          { "Pref_presetbrowserresultlist_featured=0 slot 0" } },
        { "liked first on", state(2, false, 1), false, kLiked, 0, 0, true, 2, false, 1, false, false, true,
          { "Pref_presetbrowserresultlist_favorites=1 slot 0" } },
        { "liked first off", state(2, false, 1, false, true), false, kLiked, 0, 0, false, 2, false, 1, false, false,
          false, { "Pref_presetbrowserresultlist_favorites=0 slot 0" } },
    };
    PresetBrowserResultListHeader& header = *Panel().GetResultListHeader();
    ASSERT_NE(header.GetFeaturedButton(), nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        Model().browsingState = c.before;
        // The button is set apart from the browsing state, since the case where sorting ends
        // featured needs both to be on.
        header.GetFeaturedButton()->SetToggleState(c.featuredToggle);
        // Cleared after the toggle above, so that writes caused by the preparation are not counted
        // with those of the event.
        mManager.writes.clear();
        switch (c.kind)
        {
        case kSort: header.NotifySortChanged(c.column, c.choice, c.flag); break;
        case kChoice: header.NotifyColumnChoiceChanged(c.column, c.choice, true); break;
        case kLiked: Panel().OnLikedFirstToggled(c.flag, true); break;
        case kFeatured: Panel().OnFeaturedFirstToggled(c.flag, true); break;
        }
        const BrowsingState& after = Model().browsingState;
        EXPECT_EQ(after.primaryOrder, c.primary);
        EXPECT_EQ(after.primaryDescending, c.primaryDescending);
        EXPECT_EQ(after.secondaryOrder, c.secondary);
        EXPECT_EQ(after.secondaryDescending, c.secondaryDescending);
        EXPECT_EQ(after.featuredOrder, c.featured);
        EXPECT_EQ(after.favoritesFirst, c.likedFirst);
        EXPECT_EQ(mManager.writes, c.writes);
    }
}

TEST_F(PresetBrowserTest, SortingSwitchesTheRandomOrderOff)
{
    // The random order lives in two places, the controller and the header's button, so both are
    // switched on here. Sorting must switch both off, or the button would stay lit over a sorted
    // list.
    Controller().SetShuffleResults(true);
    Panel().GetResultListHeader()->GetRandomButton()->SetToggleState(true);
    Panel().GetResultListHeader()->NotifySortChanged(0, 0, true);
    EXPECT_FALSE(Controller().IsShufflingResults());
    EXPECT_FALSE(Panel().GetResultListHeader()->GetRandomButton()->GetToggleState());
}

TEST_F(PresetBrowserPanelTest, StoredPreferencesReachTheHeaderAtBinding)
{
    // The preferences must be in the manager before Build, because the header takes them while it
    // is bound. That is why this test uses the base fixture, which has no panel yet. The stored
    // 1.0 for the column type becomes choice index 1.
    mManager.preferences = { { "Pref_presetbrowserresultlist_column2_type", 1.0f },
                             { "Pref_presetbrowserresultlist_favorites", 1.0f },
                             { "Pref_presetbrowserresultlist_featured", 0.0f } };
    ASSERT_EQ(Build(), "");
    PresetBrowserResultListHeader& header = *Panel().GetResultListHeader();
    // The third column is read by index on the next line, so its presence is asserted first.
    ASSERT_GE(header.GetColumns().size(), 3u);
    EXPECT_EQ(header.GetColumns()[2].mChoiceIndex, 1u);
    EXPECT_TRUE(header.GetFavoritesButton()->GetToggleState());
    EXPECT_FALSE(header.GetFeaturedButton()->GetToggleState());
}

//==============================================================================
// Selection, echo guard, likes

TEST_F(PresetBrowserTest, TheSelectionEchoGuardKeepsTheUsersSelection)
{
    const std::int32_t current = RowOf("F Grand 0");
    const std::int32_t other = RowOf("U Mine 2");
    ASSERT_GE(current, 0);
    ASSERT_GE(other, 0);
    MakeCurrent(current);
    Call("UpdateResultListToCurrentPreset");
    ASSERT_EQ(Panel().GetSelectedRows(), std::vector<std::int32_t> { current });

    // The XML may connect the panel's own signal to this slot.
    RegistryEntry entry;
    ASSERT_TRUE(Panel().GetSignal("ResultListSelectionChanged", entry));
    auto update = GetSlotOf<void()>(Panel(), "UpdateResultListToCurrentPreset");
    // Reproduces a connection made in XML: selecting a row emits the signal, and the signal calls
    // the slot while the emission is still running.
    const auto connection =
        boost::any_cast<boost::signals2::signal<void()>*>(entry.value)->connect([update] { update(); });
    PanelSignals signals(Panel());
    // Without the guard, the slot would select the current preset again in the middle of this call
    // and the user's row would be lost.
    Panel().SelectResultRow(other, false);
    connection.disconnect();
    EXPECT_EQ(Panel().GetSelectedRows(), std::vector<std::int32_t> { other });
    // Take lists the hand-recorded signal first, so this proves that each signal came once but not
    // which of the two came first.
    EXPECT_EQ(signals.Take(), (std::vector<std::string> { "NewPresetToDisplay(,0)", "ResultListSelectionChanged()" }));
    EXPECT_EQ(Model().selectedIndices, std::vector<std::int32_t> { other });

    // Outside the emission the slot selects the current preset again.
    Call("UpdateResultListToCurrentPreset");
    EXPECT_EQ(Panel().GetSelectedRows(), std::vector<std::int32_t> { current });
}

TEST_F(PresetBrowserTest, TheCurrentPresetGetsNoRowFromAPlaylistOrWhenModified)
{
    const std::int32_t current = RowOf("U Mine 0");
    MakeCurrent(current);
    Panel().SelectCurrentPresetInList();
    EXPECT_EQ(Panel().GetSelectedRows(), std::vector<std::int32_t> { current });

    // A non-zero value marks the preset as coming from a playlist. Its row is still among the
    // results, yet the selection is cleared.
    mManager.state.mPreset.mId.mPlaylistPreset = 3;
    Panel().SelectCurrentPresetInList();
    EXPECT_TRUE(Panel().GetSelectedRows().empty());

    // Goes back to 0, so the playlist can no longer be the reason for the empty selection checked
    // below.
    mManager.state.mPreset.mId.mPlaylistPreset = 0;
    Model().currentIndex = -1;
    // Another bank selected: no row.
    Controller().GetFilterLists().banks.ToggleSelection("Grand", false, false);
    Panel().SelectCurrentPresetInList();
    EXPECT_TRUE(Panel().GetSelectedRows().empty());
}

TEST_F(PresetBrowserTest, LikedChangesSetOneFavoritePerValidRowAndTheModelOnce)
{
    const std::int32_t a = RowOf("U Mine 0");
    const std::int32_t b = RowOf("U Mine 1");
    std::map<int, SBrowserRow> changed;
    changed[a].mLiked = true;
    changed[b].mLiked = true;
    // Keys -1 and the number of results lie just outside the rows. Both must be skipped, so four
    // entries lead to two calls.
    changed[-1].mLiked = true;
    changed[static_cast<int>(Model().results.size())].mLiked = true;
    const std::int64_t keyA = Model().results[static_cast<std::size_t>(a)].presetKey;
    const std::int64_t keyB = Model().results[static_cast<std::size_t>(b)].presetKey;
    Panel().OnLikedChanged(changed);
    // A std::map is walked in ascending key order, so the calls are expected by row, a before b.
    const auto calls = Controller().Take("SetFavorite");
    EXPECT_EQ(calls, (std::vector<std::string> { "SetFavorite " + std::to_string(keyA) + " 1 0 " + std::to_string(a) + " 0",
                                                 "SetFavorite " + std::to_string(keyB) + " 1 0 " + std::to_string(b) + " 0" }));
    EXPECT_TRUE(Model().results[static_cast<std::size_t>(a)].mIsFavorite);
    // The model is checked through row a and the displayed list through row b, since a like has to
    // reach both.
    EXPECT_TRUE(Panel().GetResultList()->GetRows()[static_cast<std::size_t>(b)].mLiked);
}

TEST_F(PresetBrowserTest, ClicksLoadExceptTheSecondReleaseOfADoubleClick)
{
    const std::int32_t row = RowOf("F Shared 1");
    // A click count of 0 loads nothing. The counts 1 and 2 each load the row, which makes two
    // loads in all.
    Panel().OnRowClicked(row, 0);
    EXPECT_TRUE(mManager.loads.empty());
    Panel().OnRowClicked(row, 1);
    Panel().OnRowClicked(row, 2);
    EXPECT_EQ(mManager.loads.size(), 2u);
    // This index is one past the last row, so the click is ignored and the count stays at 2.
    Panel().OnRowClicked(static_cast<int>(Model().results.size()), 1);
    EXPECT_EQ(mManager.loads.size(), 2u);
}

TEST_F(PresetBrowserTest, EscapeOnAFilterPanelFocusesTheLitFilterButtonAndClosesThePanels)
{
    PanelSignals signals(Panel());
    auto* grid = Find<DeclarativeUI::SmartComponent>("Grid Filter Panel");
    ASSERT_NE(grid, nullptr);
    // True means that the key was handled. For a component that is not a filter panel the result
    // is false and no signal is sent, which leaves the key to others.
    EXPECT_TRUE(Panel().onSmartComponentEscapeKey(grid));
    EXPECT_EQ(signals.Take(), kResetPanels);
    EXPECT_FALSE(Panel().onSmartComponentEscapeKey(Find<DeclarativeUI::SmartComponent>("Home Panel")));
    EXPECT_TRUE(signals.Take().empty());
}

//==============================================================================
// The browse tree through the bound panel

namespace
{
// Counts the refreshes, so a test can tell that the tree reached the bound view; repaints are
// ignored.
class CountingNodeView : public IBrowseNodeView
{
public:
    void RefreshContent() override { ++refreshes; }
    void Repaint() override {}
    int refreshes = 0;
};
} // namespace

TEST_F(PresetBrowserTest, LikedSoundsWithABoundViewIsRefreshedRatherThanSwitchingTheMode)
{
    struct Case
    {
        bool view;
        std::vector<std::string> modes;
        int viewMode;
    };
    // With a view bound to the liked sounds, validating refreshes that view and the mode stays at
    // all. Without one, the same step falls back to SetViewMode with the liked mode.
    const Case cases[] = { { true, {}, BrowsingState::kViewAll }, { false, { "SetViewMode 1 1" }, BrowsingState::kViewLiked } };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.view ? "with a view" : "without a view");
        ASSERT_EQ(Build(), "");
        CountingNodeView liked;
        if (c.view)
            Controller().RegisterBrowseNodeView(SearchFilters::kLikedSounds, &liked);
        Controller().BuildBrowseTree();
        Controller().SetCurrentFilterCategory(SearchFilters::kFavorites);
        Controller().Take();
        // Building the tree or choosing the category may already have refreshed the view, so the
        // check compares with this count instead of zero.
        const int before = liked.refreshes;
        Controller().ValidateFilter();
        EXPECT_EQ(Controller().Take("SetViewMode"), c.modes);
        EXPECT_EQ(Controller().GetViewMode(), c.viewMode);
        EXPECT_EQ(liked.refreshes > before, c.view);
        // The view is local to one pass of the loop while the fixture's controller lives longer,
        // so it is unregistered before it goes out of scope.
        Controller().UnregisterBrowseNodeView(&liked);
    }
}

TEST_F(PresetBrowserTest, AFilterBrowseStepSpeaksOnce)
{
    Controller().BuildBrowseTree();
    Controller().SetCurrentFilterCategory(SearchFilters::kFavorites);
    // Choosing the category may speak too, so its texts are dropped before the first step.
    mAnnouncer.texts.clear();
    const BrowseDisplay first = Controller().BrowseFilter({ 1, 0.0f });
    // The first step names the category before the value, and the next one speaks the value alone.
    // Comparing whole lists also shows that each step speaks exactly once.
    EXPECT_EQ(mAnnouncer.texts, std::vector<std::string> { "Browsing My Favorites, " + first.mValue });
    mAnnouncer.texts.clear();
    const BrowseDisplay second = Controller().BrowseFilter({ -1, 0.0f });
    EXPECT_EQ(mAnnouncer.texts, std::vector<std::string> { second.mValue });
}

} // namespace KeystrandTest

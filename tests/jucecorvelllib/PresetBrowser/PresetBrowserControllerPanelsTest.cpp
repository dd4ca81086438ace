/*
 * Drives a preset browser controller against recording views and checks which filter panels it
 * binds to which filter lists, what names then reach them, and how the strip of active filters
 * follows the selections. Tests add named panels to a PanelBrowserView and pass it to
 * setBrowserComponent, which asks the view for panels by name; the fakes note the calls in their
 * members for the test to read. Panels must be added before that call, since the lookup happens
 * inside it. Where the order across panels matters, they write to one shared journal. The last two
 * tests use an ActiveFilterList without the fixture.
 */
#include "BrowserControllerFixture.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/widgets/presetbrowser/toolbar/BrowserToolbarPreset.h"
#include "jucecorvelllib/src/Tonebazaar/TonebazaarController.h"

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>

namespace
{
using namespace KeystrandTest;

/** A filter panel that records what its filter list asks of it. */
class RecordingPanel : public FilterListView
{
public:
    explicit RecordingPanel(std::string componentName) : name(std::move(componentName)) {}

    // Keeps just the latest names, while the counter rises on every call, even when the same names
    // arrive again, so a test can tell a repeated notification from none. The index and the flag
    // are ignored.
    void SetEntries(const std::vector<std::string>& entries, std::int32_t, bool) override
    {
        shown = entries;
        ++entrySets;
        // Null unless a test shares a journal. The text is "entries " plus the panel's name, which
        // FirstAppearances later splits at that prefix.
        if (journal != nullptr)
            journal->push_back("entries " + name);
    }
    void RebuildEntries() override {}
    void RefreshEntry(std::int32_t) override {}
    void HighlightEntry(std::int32_t, std::int32_t) override {}
    void ScrollToEntry(std::int32_t) override {}
    std::string GetEntryImage(const std::string&, bool) override { return {}; }
    // Appends rather than overwrites, so an empty vector proves that no mode was set, and a second
    // call would show as a second element.
    void SetMode(bool selectedOnly) override { modes.push_back(selectedOnly); }
    // The argument is dropped: what counts is that the list reached the panel and when, written as
    // "open " plus the name.
    void OpenOrClose(bool) override
    {
        if (journal != nullptr)
            journal->push_back("open " + name);
    }
    void SetVisible(bool) override {}
    bool IsEnabledOnScreen() const override { return true; }
    std::string GetComponentName() const override { return name; }
    void RemoveFromParent() override {}
    std::string GetImageFolder() const override { return {}; }
    // Holds the pointer without owning it. Null means that no list has bound itself to this panel.
    void SetFilterController(SmartFilledController* controller) override { filter = controller; }

    std::string name;
    std::vector<std::string> shown;
    int entrySets = 0;
    std::vector<bool> modes;
    SmartFilledController* filter = nullptr;
    /** Shared by the panels of a test that checks the order in which lists reach them. */
    std::vector<std::string>* journal = nullptr;
};

// Keeps the last value of each call. Tests read a null activeFilters as a strip that has been let
// go.
class RecordingStrip : public IActiveFiltersView
{
public:
    void SetActiveFilterList(ActiveFilterList* bound) override { activeFilters = bound; }
    void SetNames(const std::vector<std::string>& shown) override { names = shown; }
    ActiveFilterList* activeFilters = nullptr;
    std::vector<std::string> names;
};

/** A browser view holding named panels. */
class PanelBrowserView : public RecordingBrowserView
{
public:
    // Logs the name before searching, so lookups that find nothing are recorded too. The test of
    // the required panels needs this to see how far the controller got.
    FilterListView* FindFilterPanel(const std::string& componentName) override
    {
        lookups.push_back(componentName);
        const auto found = panels.find(componentName);
        return found != panels.end() ? found->second.get() : nullptr;
    }
    IActiveFiltersView* FindActiveFiltersPanel(const std::string& componentName) override
    {
        // && binds tighter than ?:, so the strip is returned when the name matches and hasStrip is
        // set, and null otherwise. These lookups are not logged.
        return componentName == "Active Filters" && hasStrip ? &strip : nullptr;
    }

    // The reference stays valid while other names are added, because the panel lives on the heap.
    // Adding the same name again destroys the earlier panel and leaves references to it dangling.
    RecordingPanel& Add(const std::string& componentName)
    {
        return *(panels[componentName] = std::make_unique<RecordingPanel>(componentName));
    }
    // The tests' own access to a panel. It leaves `lookups` alone, so that the log holds the names
    // asked for through FindFilterPanel. Null for a name that was not added.
    RecordingPanel* Panel(const std::string& componentName)
    {
        const auto found = panels.find(componentName);
        return found != panels.end() ? found->second.get() : nullptr;
    }

    std::map<std::string, std::unique_ptr<RecordingPanel>> panels;
    RecordingStrip strip;
    bool hasStrip = true;
    std::vector<std::string> lookups;
};

class PresetBrowserControllerPanels : public BrowserControllerTest
{
protected:
    void SetUp() override
    {
        BrowserControllerTest::SetUp();
        // A fatal failure in StartController ends SetUp here, so the poll below does not run on a
        // controller that failed to start.
        ASSERT_NO_FATAL_FAILURE(StartController());
        mController->PollPendingTask();
    }

    // Returns the controller's own lists, not copies, so tests can compare the addresses of its
    // members with what a panel was given.
    PresetBrowserFilterLists& Lists() { return mController->GetFilterLists(); }

    PanelBrowserView mPanels;
};

//==============================================================================
TEST_F(PresetBrowserControllerPanels, EachNamedPanelIsBoundToItsFilterList)
{
    struct Case
    {
        const char* name;
        // Picks the expected list as a reference, because the test compares its address with the
        // pointer the panel recorded.
        std::function<SmartFilledController&(PresetBrowserFilterLists&)> filter;
        // The modes the panel was set to: a bound list shows all its entries; a home list only
        // the selected ones.
        std::vector<bool> modes;
    };
    // The lambdas spell out their return type because a deduced one would be a value instead of a
    // reference. Several panels may share a list: types has a List, a Grid and a Home panel, all
    // bound by the same call. The characteristics rows expect no SetMode call at all.
    const Case cases[] = {
        { "List Packs Filter", [](auto& l) -> SmartFilledController& { return l.banks; }, { false } },
        { "Grid Packs Filter", [](auto& l) -> SmartFilledController& { return l.banks; }, { false } },
        { "List Types Filter", [](auto& l) -> SmartFilledController& { return l.types; }, { false } },
        { "Grid Types Filter", [](auto& l) -> SmartFilledController& { return l.types; }, { false } },
        { "List Subtypes Filter", [](auto& l) -> SmartFilledController& { return l.subtypes; }, { false } },
        { "List Designers Filter", [](auto& l) -> SmartFilledController& { return l.designers; }, { false } },
        { "Grid Designers Filter", [](auto& l) -> SmartFilledController& { return l.designers; }, { false } },
        { "List Artists Filter", [](auto& l) -> SmartFilledController& { return l.artists; }, { false } },
        { "List Characteristics Styles Filter", [](auto& l) -> SmartFilledController& { return l.characteristics; }, {} },
        { "Grid Characteristics Genres Filter", [](auto& l) -> SmartFilledController& { return l.characteristics; }, {} },
        { "Browser Sound Banks Filter", [](auto& l) -> SmartFilledController& { return l.soundBanks; }, { false } },
        { "Home Instruments Filter", [](auto& l) -> SmartFilledController& { return l.variations; }, { true } },
        { "Home Types Filter", [](auto& l) -> SmartFilledController& { return l.types; }, { true } },
        { "Home Designers Filter", [](auto& l) -> SmartFilledController& { return l.designers; }, { true } },
        { "Home Banks Filter", [](auto& l) -> SmartFilledController& { return l.banks; }, { true } },
    };
    for (const Case& c : cases)
        mPanels.Add(c.name);
    // The view would hand this panel out if asked, so its null filter further down shows that the
    // controller does not bind names it has no list for.
    RecordingPanel& unknown = mPanels.Add("List Unknown Filter");
    mController->setBrowserComponent(&mPanels);

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RecordingPanel& panel = *mPanels.Panel(c.name);
        EXPECT_EQ(panel.filter, &c.filter(Lists()));
        EXPECT_EQ(panel.modes, c.modes);
    }
    EXPECT_EQ(unknown.filter, nullptr);
    EXPECT_EQ(mPanels.strip.activeFilters, &mController->GetActiveFilters());

    // A bound list follows its filter: the types panels show the type names.
    EXPECT_EQ(mPanels.Panel("List Types Filter")->shown, Lists().types.GetNames());
    // Keeps the comparisons around it from passing merely because both sides are empty.
    EXPECT_FALSE(Lists().types.GetNames().empty());
    // A home panel in selected-only mode still receives the full list of names; the mode does not
    // shorten what SetEntries is given.
    EXPECT_EQ(mPanels.Panel("Home Types Filter")->shown, Lists().types.GetNames());
}

TEST_F(PresetBrowserControllerPanels, BoundPanelsShowTheNamesOfEachRefresh)
{
    mPanels.Add("List Packs Filter");
    mPanels.Add("List Types Filter");
    mController->setBrowserComponent(&mPanels);
    // Looks the panel up on each call, so it reads the names shown at that moment.
    const auto shows = [&](const std::string& name) {
        const std::vector<std::string>& shown = mPanels.Panel("List Packs Filter")->shown;
        return std::find(shown.begin(), shown.end(), name) != shown.end();
    };
    // Without this the final check that "Mine" is gone could pass on a name that was never there.
    ASSERT_TRUE(shows("Mine"));

    // The database changes after the binding, as a population that ends later changes it; no
    // filter panel is open, so no matching pass refreshes the lists.
    for (int i = 0; i < 3; ++i)
        Model().DeletePresetRows(std::stoll(KeyOf(PresetPath("Mine", "U Mine " + std::to_string(i), false))), true);
    // The presets "U Mine 0" to "U Mine 2" are now deleted, and with them the last use of the pack
    // name "Mine". This call carries the change to the lists and on to the bound panels.
    mController->UpdateSmartFilledControllers(false);
    // Panel and list would also agree if both had stayed as they were, so the next check is needed
    // to show that the names really changed.
    EXPECT_EQ(mPanels.Panel("List Packs Filter")->shown, Lists().banks.GetNames()) << "the panel shows the refreshed names";
    EXPECT_FALSE(shows("Mine"));
}

TEST_F(PresetBrowserControllerPanels, TheBanksAndTypesPanelsAreRequiredFirst)
{
    // Stops at the colon, so whatever the message holds after the function name is not compared.
    constexpr const char* kLocation = "(Corvell::JuceCorvellLib::PresetBrowserController::setBrowserComponent:";
    struct Case
    {
        const char* what;
        std::vector<std::string> panels;
        // Null when the binding must succeed, otherwise the text the exception message must begin
        // with.
        const char* thrown;
        bool typesLookedUp;
    };
    // One panel of each pair is enough, in either layout. Without a banks panel the call throws
    // before it asks for a types panel, so "List Types Filter" is missing from the lookups
    // although the view holds it. Without a types panel the banks check has passed, so the types
    // lookup is logged.
    const Case cases[] = {
        { "one panel of each pair", { "Grid Packs Filter", "List Types Filter", "List Artists Filter" }, nullptr, true },
        { "no banks panel", { "List Types Filter", "List Artists Filter" },
          "SmartFilledComponent named \"List Packs Filter\" or \"Grid Packs Filter\" not found", false },
        { "no types panel", { "List Packs Filter", "List Artists Filter" },
          "SmartFilledComponent named \"List Types Filter\" or \"Grid Types Filter\" not found", true },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        PanelBrowserView view;
        for (const std::string& name : c.panels)
            view.Add(name);
        // Stays empty when nothing is thrown, which is what the successful case checks. An
        // exception of a type unrelated to CException is not caught here and fails the test.
        std::string message;
        try
        {
            mController->setBrowserComponent(&view);
        }
        catch (const Corvell::CException& e)
        {
            message = e.what();
        }
        // Holds after a throw as well, which is why the reset at the end of the loop runs for
        // every case.
        EXPECT_EQ(mController->GetBrowserView(), &view) << "the browser is kept";
        EXPECT_EQ(view.strip.activeFilters, &mController->GetActiveFilters()) << "the strip is bound first";
        // Binding is all or nothing: with one required panel missing, the panels that are present,
        // "List Artists Filter" among them, stay unbound.
        for (const std::string& name : c.panels)
            EXPECT_EQ(view.Panel(name)->filter != nullptr, c.thrown == nullptr) << name;
        const bool typesLookedUp =
            std::find(view.lookups.begin(), view.lookups.end(), "List Types Filter") != view.lookups.end();
        EXPECT_EQ(typesLookedUp, c.typesLookedUp);
        if (c.thrown != nullptr)
        {
            // rfind with position 0 can match only at the start, so this is a "starts with" test.
            EXPECT_EQ(message.rfind(c.thrown, 0), 0u) << message;
            EXPECT_NE(message.find(kLocation), std::string::npos) << message;
        }
        else
        {
            EXPECT_EQ(message, "");
            EXPECT_FALSE(mController->GetBrowseRoot().mChildren.empty());
        }
        // The view lives for one round of the loop, so the controller must let go of it before it
        // is destroyed.
        mController->resetBrowserComponent();
        EXPECT_EQ(view.strip.activeFilters, nullptr);
    }
}

TEST_F(PresetBrowserControllerPanels, ANullBrowserOrToolbarIsRefusedAndTheBoundOneKept)
{
    mPanels.Add("List Packs Filter");
    mPanels.Add("List Types Filter");
    // A valid browser and toolbar come first, so that a refused null has something it could
    // wrongly replace.
    mController->setBrowserComponent(&mPanels);
    Corvell::JuceCorvellLib::BrowserToolbarPreset toolbar("ToolbarPreset", nullptr, false, 0, 0);
    mController->setToolbarComponent(&toolbar);

    struct Case
    {
        const char* what;
        std::function<void()> call;
        const char* message;
    };
    const Case cases[] = {
        { "browser", [&] { mController->setBrowserComponent(nullptr); }, "Failed to load preset browser" },
        { "toolbar", [&] { mController->setToolbarComponent(nullptr); }, "Failed to load toolbar browser" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string message;
        try
        {
            c.call();
        }
        catch (const std::runtime_error& e)
        {
            message = e.what();
        }
        EXPECT_EQ(message, c.message);
        // Both pointers are checked after each call, so refusing one component must not disturb
        // the other either.
        EXPECT_EQ(mController->GetBrowserView(), &mPanels);
        EXPECT_EQ(mController->GetToolbar(), &toolbar);
    }
    mController->resetBrowserComponent();
}

TEST_F(PresetBrowserControllerPanels, AResetViewsPanelsAreForgottenByEveryFilterList)
{
    RecordingPanel& packs = mPanels.Add("List Packs Filter");
    RecordingPanel& types = mPanels.Add("List Types Filter");
    // Shares the types list with "List Types Filter", so that list has two panels to forget.
    RecordingPanel& home = mPanels.Add("Home Types Filter");
    // The view is forgotten when it goes, or when the browser is hidden before it goes.
    const std::pair<const char*, std::function<void()>> forgets[] = {
        { "reset", [&] { mController->resetBrowserComponent(); } },
        { "hidden", [&] { mController->SetBrowserShown(false); } },
    };
    for (const auto& [how, forget] : forgets)
    {
        SCOPED_TRACE(how);
        // Bound anew in each round, because the previous way of forgetting has already dropped the
        // view.
        mController->setBrowserComponent(&mPanels);
        forget();
        EXPECT_EQ(mController->GetBrowserView(), nullptr);
        // Summed over the three panels, so a late call to just one of them is enough to change the
        // total.
        const int before = packs.entrySets + types.entrySets + home.entrySets;
        // Names could reach a stale panel in two ways, through a refresh of the lists or through a
        // change of selection, so both are tried.
        mController->UpdateSmartFilledControllers(true);
        Lists().types.ToggleSelection("Keys", false, true);
        EXPECT_EQ(packs.entrySets + types.entrySets + home.entrySets, before);
    }

    // Binding again registers each panel once.
    mController->setBrowserComponent(&mPanels);
    // Taken after the binding, which may itself send entries. This is the third binding of the
    // same panels: a registration left over from the first two would make one notification raise
    // the count by more than 1.
    const int bound = types.entrySets;
    Lists().types.NotifyListeners();
    EXPECT_EQ(types.entrySets, bound + 1);
}

//==============================================================================
TEST_F(PresetBrowserControllerPanels, TheStripShowsEverySelectionInTheOrderItWasMade)
{
    mPanels.Add("List Packs Filter");
    mPanels.Add("List Types Filter");
    mController->setBrowserComponent(&mPanels);
    EXPECT_TRUE(mPanels.strip.names.empty());

    using Entries = std::vector<FilterEntry>;
    Lists().banks.ToggleSelection("Grand", true, false);
    EXPECT_EQ(mPanels.strip.names, std::vector<std::string> { "Grand" });
    Lists().types.ToggleSelection("Keys", true, false);
    // The same name in two categories gives two entries.
    Lists().designers.ToggleSelection("Keys", true, false);
    EXPECT_EQ(mController->GetActiveFilters().GetEntries(),
              (Entries { { ActiveFilterType::kBank, "Grand", {} }, { ActiveFilterType::kType, "Keys", {} },
                         { ActiveFilterType::kDesigner, "Keys", {} } }));
    // The strip receives bare names, so the type and the designer look alike here; only the
    // entries tell them apart by category.
    EXPECT_EQ(mPanels.strip.names, (std::vector<std::string> { "Grand", "Keys", "Keys" }));

    // A deselected name goes; the others keep their places.
    Lists().types.ToggleSelection("Keys", true, false);
    // Toggling a selected name deselects it. Just the type entry goes, although the designer entry
    // has the same name, so removal must match the category too.
    EXPECT_EQ(mController->GetActiveFilters().GetEntries(),
              (Entries { { ActiveFilterType::kBank, "Grand", {} }, { ActiveFilterType::kDesigner, "Keys", {} } }));

    mController->ClearAllFilters(true);
    EXPECT_TRUE(mController->GetActiveFilters().GetEntries().empty());
    EXPECT_TRUE(mPanels.strip.names.empty());
}

TEST_F(PresetBrowserControllerPanels, AnInstrumentCategoryButtonShowsItsTypeInTheStrip)
{
    mPanels.Add("List Packs Filter");
    mPanels.Add("List Types Filter");
    mController->setBrowserComponent(&mPanels);
    Lists().banks.ToggleSelection("Grand", true, false);
    // Category 8 is "Keys": the earlier filters are cleared, the type is the only entry.
    mController->SelectInstrumentCategory(0, 8);
    EXPECT_EQ(mPanels.strip.names, std::vector<std::string> { "Keys" });
    // The same button again clears it.
    mController->SelectInstrumentCategory(8, 8);
    // The "Grand" filter cleared by the first press does not come back when the category is
    // switched off.
    EXPECT_TRUE(mPanels.strip.names.empty());
    mController->resetBrowserComponent();
}

TEST_F(PresetBrowserControllerPanels, ClearingAllFiltersEmptiesTheSearchTextAndShowsTheFilters)
{
    struct Case
    {
        const char* label;
        bool withSoundBanks;
        // The rows the view reports as selected; from two upwards they count as a multiple
        // selection.
        std::vector<std::int32_t> selectedRows;
    };
    const Case cases[] = {
        { "filters only, one row selected", false, { 0 } },
        { "with the sound banks, two rows selected", true, { 0, 1 } },
    };
    mPanels.Add("List Packs Filter");
    mPanels.Add("List Types Filter");
    mController->setBrowserComponent(&mPanels);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        mController->SetSearchText("grand");
        Lists().banks.ToggleSelection("Grand", true, false);
        Lists().soundBanks.ToggleSelection("Grand", true, false);
        mPanels.selected = c.selectedRows;
        // The recorders are emptied after the setup calls, which may have reached the view
        // themselves, so the checks below see just what ClearAllFilters does.
        mPanels.searchTexts.clear();
        mPanels.searchPanelShown = 0;
        mPanels.displayRefreshes = 0;
        mPanels.counts.clear();

        mController->ClearAllFilters(c.withSoundBanks);
        EXPECT_EQ(Model().browsingState.searchText, "");
        // Compares the whole record, so the empty text must be sent exactly once.
        EXPECT_EQ(mPanels.searchTexts, std::vector<std::string> { "" });
        EXPECT_EQ(mPanels.searchPanelShown, 1);
        EXPECT_TRUE(Lists().banks.GetSelectedNames().empty());
        // The sound bank selection is empty exactly when the flag asked for it; with false,
        // "Grand" stays selected.
        EXPECT_EQ(Lists().soundBanks.GetSelectedNames().empty(), c.withSoundBanks);
        // Fatal, because back() on an empty vector is undefined.
        ASSERT_FALSE(mPanels.counts.empty());
        EXPECT_EQ(mPanels.counts.back(), Model().currentIndex);
        // A multiple selection is published again; a single one is left alone.
        if (c.selectedRows.size() >= 2)
            EXPECT_GE(mPanels.displayRefreshes, 1);
        else
            EXPECT_EQ(mPanels.displayRefreshes, 0);
        // The first round leaves "Grand" selected in the sound banks. Kept, it would be switched
        // off by the toggle of the second round, which would then have no sound bank left to
        // clear.
        Lists().soundBanks.ClearSelection(false);
    }
}

namespace
{
/** The panels named, in the order they first appear in `journal` after `prefix`. */
std::vector<std::string> FirstAppearances(const std::vector<std::string>& journal, const std::string& prefix)
{
    // Later repeats are dropped, since a list may notify its panel several times. With the prefix
    // "entries ", the journal "entries A", "open B", "entries C", "entries A" gives A, C.
    std::vector<std::string> order;
    for (const std::string& entry : journal)
        if (entry.rfind(prefix, 0) == 0)
        {
            const std::string name = entry.substr(prefix.size());
            if (std::find(order.begin(), order.end(), name) == order.end())
                order.push_back(name);
        }
    return order;
}
} // namespace

// Adds one panel per filter list and a common journal, so that the order in which the controller
// walks its lists becomes visible.
class PresetBrowserControllerListOrder : public PresetBrowserControllerPanels
{
protected:
    void SetUp() override
    {
        // A styled preset, so that the characteristics list has a type to show.
        PresetData styled = MakePreset({ "Grand", "Styled", true });
        styled.mId.mCharacteristics = { { "Styles", { "Warm" } } };
        const fs::path path = PresetPath("Grand", "Styled", true);
        fs::create_directories(path.parent_path());
        ASSERT_TRUE(PresetData::WritePresetFile(path.string(), styled));
        // Runs after the preset file is written, because the controller is started in here and
        // should find the file.
        PresetBrowserControllerPanels::SetUp();
        mController->UpdateSmartFilledControllers(false);
        // The journal is attached before the binding, so the binding writes to it as well; tests
        // clear it before the call they measure.
        for (const char* name : kPanels)
            mPanels.Add(name).journal = &mJournal;
        mController->setBrowserComponent(&mPanels);
    }

    // One panel per list: banks, types, subtypes, characteristics, variations, artists,
    // designers, sound banks.
    static constexpr const char* kPanels[] = {
        "List Packs Filter",          "List Types Filter",   "List Subtypes Filter",
        "List Characteristics Styles Filter", "Home Instruments Filter", "List Artists Filter",
        "List Designers Filter",      "Browser Sound Banks Filter",
    };
    std::vector<std::string> mJournal;
};

TEST_F(PresetBrowserControllerListOrder, ClearingAllFiltersEmptiesTheListsInItsOrder)
{
    for (const bool withSoundBanks : { false, true })
    {
        SCOPED_TRACE(withSoundBanks);
        // Gives every list a selection, so that each has something to clear.
        for (SmartFilledController* list : Lists().All())
            list->SetSelectedNames({ "Warm" }, false);
        // Must follow the selections, which may themselves send entries to the panels.
        mJournal.clear();
        mController->ClearAllFilters(withSoundBanks);
        // The comparison is exact: in the round without sound banks it also proves that their
        // panel gets no entries.
        std::vector<std::string> expected = { "List Packs Filter",       "List Types Filter",
                                              "List Subtypes Filter",    "List Characteristics Styles Filter",
                                              "Home Instruments Filter", "List Artists Filter",
                                              "List Designers Filter" };
        if (withSoundBanks)
            expected.push_back("Browser Sound Banks Filter");
        EXPECT_EQ(FirstAppearances(mJournal, "entries "), expected);
        // Drops the selection that the round without sound banks leaves behind.
        Lists().soundBanks.ClearSelection(false);
    }
}

TEST_F(PresetBrowserControllerListOrder, EnabledStatesAreShownAgainInTheirOrder)
{
    // The characteristics list shows its enabled state on its plain listeners.
    RecordingPanel characteristics("Characteristics Panel");
    characteristics.journal = &mJournal;
    // Needed because the panel bound by name to this list gets no "open" call here; it is missing
    // from the exact list expected below.
    Lists().characteristics.AddListener(&characteristics);
    mJournal.clear();
    mController->RefreshFilterEnabledStates();
    // Not the order used for clearing: characteristics come first, and banks follow designers.
    // Sound banks are last in both.
    const std::vector<std::string> expected = { "Characteristics Panel", "List Types Filter",
                                                "List Subtypes Filter",  "Home Instruments Filter",
                                                "List Designers Filter", "List Packs Filter",
                                                "List Artists Filter",   "Browser Sound Banks Filter" };
    EXPECT_EQ(FirstAppearances(mJournal, "open "), expected);
    mController->resetBrowserComponent();
}

TEST_F(PresetBrowserControllerPanels, WithoutABrowserClearingAllFiltersStillEmptiesTheSearchText)
{
    // No view has been bound in this test, so clearing has to work with a null browser.
    mController->SetSearchText("grand");
    mController->ClearAllFilters(false);
    EXPECT_EQ(Model().browsingState.searchText, "");
}

TEST_F(PresetBrowserControllerPanels, TheActiveFilterListKnowsTheStoreOnlyWhenTheManagersBrowserIsTheStore)
{
    mPanels.Add("List Packs Filter");
    mPanels.Add("List Types Filter");
    mController->setBrowserComponent(&mPanels);
    // A bound controller alone is not enough; the manager's browser is not a store yet.
    EXPECT_EQ(mController->GetActiveFilters().GetStoreController(), nullptr);
    mController->resetBrowserComponent();

    auto store = std::make_unique<TonebazaarController>((MakeTempFolder("activeFilters-store") / "db.db3").string(), &mManager,
                                                        std::vector<std::string> {});
    // Taken before the move, which hands ownership to the manager and leaves `store` null.
    TonebazaarController* storePointer = store.get();
    mManager.SetPresetBrowserController(std::move(store));
    mController->setBrowserComponent(&mPanels);
    EXPECT_EQ(mController->GetActiveFilters().GetStoreController(), storePointer);
    // The list still follows the controller that was bound, not the store, which it knows in
    // addition.
    EXPECT_EQ(mController->GetActiveFilters().GetController(), mController.get());
    mController->resetBrowserComponent();
}

TEST(ActiveFilterList, DoesNothingWithoutAController)
{
    RecordingStrip strip;
    // A marker: a Refresh that wrote even an empty list to the strip would erase it.
    strip.names = { "untouched" };
    ActiveFilterList activeFilters;
    activeFilters.Bind(nullptr, &strip);
    activeFilters.Refresh();
    EXPECT_TRUE(activeFilters.GetEntries().empty());
    EXPECT_EQ(strip.names, std::vector<std::string> { "untouched" });
}

TEST(ActiveFilterList, InstrumentsCountOnlyWhileTheirFilterTakesPart)
{
    PresetBrowserController detached;
    ActiveFilterList activeFilters;
    // Without a strip the entries are still worked out; there is just nowhere to show the names.
    activeFilters.Bind(&detached, nullptr);
    PresetBrowserFilterLists& lists = detached.GetFilterLists();
    // Stays selected through both rounds, so `active` is the one thing that changes: false gives 0
    // entries, true gives 1.
    lists.variations.SetSelectedNames({ "Grand Piano" }, false);
    for (const bool active : { false, true })
    {
        lists.variations.active = active;
        activeFilters.Refresh();
        EXPECT_EQ(activeFilters.GetEntries().size(), active ? 1u : 0u) << active;
    }
}

} // namespace

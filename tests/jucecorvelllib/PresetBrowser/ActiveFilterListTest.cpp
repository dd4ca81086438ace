/*
 * Exercises the list of applied filters behind the browser's strip of chips, with filter lists
 * filled from presets and with lists never filled. Selections flow from the filter lists through
 * Refresh into entries, and the entry names go to the strip; removing an entry can run its action
 * and toggle the name back in its list. Refresh also drops entries whose name is no longer
 * selected or no longer offered, or whose panel is disabled on screen. Tests with the fixture need
 * the first poll before the view is attached, while the last test binds a strip to a bare
 * controller instead.
 */
#include "tests/jucecorvelllib/PresetBrowser/BrowserControllerFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace KeystrandTest
{
namespace
{

using Strings = std::vector<std::string>;
using Entries = std::vector<FilterEntry>;

/** An applied filter as the strip compares it: its type and name. */
FilterEntry Chip(std::int32_t type, std::string name)
{
    // The action is left unset. Expected entries built this way still equal those made by
    // MakeEntry, because only type and name count in the comparison.
    FilterEntry entry;
    entry.type = type;
    entry.name = std::move(name);
    return entry;
}

/** A strip that records the names it is given. */
class RecordingStrip : public IActiveFiltersView
{
public:
    void SetActiveFilterList(ActiveFilterList* bound) override { activeFilters = bound; }
    void SetNames(const std::vector<std::string>& shown) override { names = shown; }
    ActiveFilterList* activeFilters = nullptr;
    Strings names;
};

/** A types panel whose enablement on screen the test sets. */
class SwitchableTypesPanel : public SilentFilterPanel
{
public:
    // StripView hands this panel out when the controller asks for exactly this component name.
    SwitchableTypesPanel() : SilentFilterPanel("List Types Filter") {}
    bool IsEnabledOnScreen() const override { return enabled; }
    bool enabled = true;
};

class StripView : public RecordingBrowserView
{
public:
    // Only the types panel is replaced, to let a test disable it; other names are left to the base
    // view.
    FilterListView* FindFilterPanel(const std::string& componentName) override
    {
        if (componentName == typesPanel.GetComponentName())
            return &typesPanel;
        return RecordingBrowserView::FindFilterPanel(componentName);
    }
    IActiveFiltersView* FindActiveFiltersPanel(const std::string& componentName) override
    {
        // Any other name gets a null pointer, meaning there is no such strip in this view.
        return componentName == "Active Filters" ? &strip : nullptr;
    }
    RecordingStrip strip;
    SwitchableTypesPanel typesPanel;
};

class ActiveFilterListTest : public BrowserControllerTest
{
protected:
    void SetUp() override
    {
        BrowserControllerTest::SetUp();
        StartController();
        // The first poll fills the lists: they offer the presets' types, banks and designers.
        mController->PollPendingTask();
        mController->setBrowserComponent(&mStripView);
    }
    // The controller belongs to the base fixture and outlives mStripView, so the view has to be
    // detached before the members are destroyed.
    void TearDown() override { mController->resetBrowserComponent(); }

    ActiveFilterList& ActiveFilters() { return mController->GetActiveFilters(); }
    PresetBrowserFilterLists& Lists() { return mController->GetFilterLists(); }

    StripView mStripView;
};

TEST_F(ActiveFilterListTest, BankEditsRefreshTheStrip)
{
    // Each edit hands the strip the entries afresh: with nothing selected, none.
    struct Case
    {
        const char* label;
        // A std::function and not a function pointer, because the copy case captures the path.
        std::function<void(PresetBrowserController&)> edit;
    };
    const std::string copied = PresetPath("Grand", "F Grand 0", true).string();
    // The cases build on each other and must run in this order: "Fresh" is created, receives a
    // preset, becomes "Renamed" and is deleted under that name.
    const std::vector<Case> cases {
        { "create", [](PresetBrowserController& c) { fs::path folder; c.CreateBank("Fresh", folder); } },
        { "copy", [&](PresetBrowserController& c) { c.CopyPresetsToBank("Fresh", { copied }); } },
        { "rename", [](PresetBrowserController& c) { c.RenameBank("Fresh", "Renamed"); } },
        { "delete", [](PresetBrowserController& c) { c.DeleteBank("Renamed"); } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // A marker that only a new call of SetNames can clear. Without it, a strip that was never
        // refreshed would look the same as one given an empty list.
        mStripView.strip.names = { "stale" };
        c.edit(*mController);
        EXPECT_TRUE(mStripView.strip.names.empty());
    }
}

TEST_F(ActiveFilterListTest, EntriesCarryTheActionOfTheirCategory)
{
    // Each list category's entry toggles its own list, and only that one.
    struct Case
    {
        std::int32_t type;
        // Captureless lambdas convert to this pointer, and the shared base class lets lists of
        // different types sit in one table.
        SmartFilledController* (*list)(PresetBrowserFilterLists&);
    };
    const Case cases[] = {
        { ActiveFilterType::kType, [](PresetBrowserFilterLists& l) -> SmartFilledController* { return &l.types; } },
        { ActiveFilterType::kSubtype, [](PresetBrowserFilterLists& l) -> SmartFilledController* { return &l.subtypes; } },
        { ActiveFilterType::kStyle,
          [](PresetBrowserFilterLists& l) -> SmartFilledController* { return &l.characteristics; } },
        { ActiveFilterType::kBank, [](PresetBrowserFilterLists& l) -> SmartFilledController* { return &l.banks; } },
        { ActiveFilterType::kDesigner,
          [](PresetBrowserFilterLists& l) -> SmartFilledController* { return &l.designers; } },
        { ActiveFilterType::kArtist, [](PresetBrowserFilterLists& l) -> SmartFilledController* { return &l.artists; } },
        { ActiveFilterType::kInstrument,
          [](PresetBrowserFilterLists& l) -> SmartFilledController* { return &l.variations; } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        const FilterEntry entry = ActiveFilterList::MakeEntry(c.type, "X", mController.get(), nullptr);
        EXPECT_EQ(entry.type, c.type);
        // "X" is not a name the presets provide, yet the action selects it on the first run and
        // clears it on the second, so it works as a toggle on any name.
        entry.RunAction();
        EXPECT_EQ(c.list(Lists())->GetSelectedNames(), Strings { "X" });
        entry.RunAction();
        EXPECT_TRUE(c.list(Lists())->GetSelectedNames().empty());
    }
    // Without a controller an action does nothing; the store types need the store.
    ActiveFilterList::MakeEntry(ActiveFilterType::kType, "X", nullptr, nullptr).RunAction();
    ActiveFilterList::MakeEntry(ActiveFilterType::kStoreBank, "X", mController.get(), nullptr).RunAction();
    ActiveFilterList::MakeEntry(ActiveFilterType::kStorePreset, "X", mController.get(), nullptr).RunAction();
    EXPECT_TRUE(Lists().types.GetSelectedNames().empty());

    // Neither number is a filter type used above, and MakeEntry refuses them while building the
    // entry rather than when its action runs.
    for (const std::int64_t bad : { std::int64_t { -1 }, std::int64_t { 9 } })
    {
        try
        {
            ActiveFilterList::MakeEntry(bad, "X", mController.get(), nullptr);
            ADD_FAILURE() << bad;
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_STREQ(error.what(), "Filter callback not found");
        }
    }
}

TEST_F(ActiveFilterListTest, AddRefusesTheSameFilterAndKeepsOtherCategories)
{
    // Stands alone with no controller and no strip. Type and name together identify a filter, and
    // letter case counts: of the four entries offered, only the repeated type "Keys" is refused.
    ActiveFilterList activeFilters;
    EXPECT_TRUE(activeFilters.Add(ActiveFilterList::MakeEntry(ActiveFilterType::kType, "Keys", nullptr, nullptr)));
    EXPECT_FALSE(activeFilters.Add(ActiveFilterList::MakeEntry(ActiveFilterType::kType, "Keys", nullptr, nullptr)));
    EXPECT_TRUE(activeFilters.Add(ActiveFilterList::MakeEntry(ActiveFilterType::kBank, "Keys", nullptr, nullptr)));
    EXPECT_TRUE(activeFilters.Add(ActiveFilterList::MakeEntry(ActiveFilterType::kType, "keys", nullptr, nullptr)));
    EXPECT_EQ(activeFilters.GetEntries().size(), 3u);
    // Three entries have indexes 0 to 2, so 3 already lies just past the end.
    activeFilters.RemoveAt(3, true); // outside: nothing
    activeFilters.RemoveAt(99, false);
    EXPECT_EQ(activeFilters.GetEntries().size(), 3u);
    // Takes out the bank "Keys" in the middle; the two type entries keep their order.
    activeFilters.RemoveAt(1, false);
    EXPECT_EQ(activeFilters.GetEntries(), (Entries { Chip(ActiveFilterType::kType, "Keys"), Chip(ActiveFilterType::kType, "keys") }));
}

TEST_F(ActiveFilterListTest, RemovingAChipTogglesItsFilterOff)
{
    Lists().types.ToggleSelection("Keys", true, false);
    Lists().banks.ToggleSelection("Grand", true, false);
    ASSERT_EQ(ActiveFilters().GetEntries(),
              (Entries { Chip(ActiveFilterType::kType, "Keys"), Chip(ActiveFilterType::kBank, "Grand") }));
    EXPECT_EQ(mStripView.strip.names, (Strings { "Keys", "Grand" }));

    // The true argument runs the entry's action, so the types list loses "Keys" too. The bank
    // entry moves to index 0, which the next removal uses.
    ActiveFilters().RemoveAt(0, true);
    EXPECT_TRUE(Lists().types.GetSelectedNames().empty());
    EXPECT_EQ(ActiveFilters().GetEntries(), (Entries { Chip(ActiveFilterType::kBank, "Grand") }));

    // The last chip: the list is emptied and rebuilt from the lists.
    ActiveFilters().RemoveAt(0, true);
    EXPECT_TRUE(Lists().banks.GetSelectedNames().empty());
    EXPECT_TRUE(ActiveFilters().GetEntries().empty());
    EXPECT_TRUE(mStripView.strip.names.empty());

    // Without running the action the filter stays, and the next refresh brings it back.
    Lists().designers.ToggleSelection("Tester", true, false);
    // With false the action is skipped, so only the chip goes while the list still has "Tester"
    // selected.
    ActiveFilters().RemoveAt(0, false);
    EXPECT_EQ(Lists().designers.GetSelectedNames(), Strings { "Tester" });
    ActiveFilters().Refresh();
    EXPECT_EQ(ActiveFilters().GetEntries(), (Entries { Chip(ActiveFilterType::kDesigner, "Tester") }));
}

TEST_F(ActiveFilterListTest, TwoStaleEntriesGoInOneRefreshAndNoOtherIsTouched)
{
    // Styles the list offers (the presets have none of their own), selected.
    for (const char* style : { "Bright", "Warm", "Dark" })
        Lists().characteristics.AddTypedName(style);
    // AddTypedName has offered and selected the three styles; this brings them in as entries
    // before "Keys" is toggled, which is why "Warm" comes ahead of "Keys" at the end.
    ActiveFilters().Refresh();
    Lists().types.ToggleSelection("Keys", true, false);
    ASSERT_EQ(ActiveFilters().GetEntries().size(), 4u);
    // "Bright" and "Dark" become stale on either side of "Warm". Their actions must not run in the
    // refresh, because toggling a name that is already off would select it again.
    Lists().characteristics.SetSelectedNames({ "Warm" }, false);
    ActiveFilters().Refresh();
    EXPECT_EQ(ActiveFilters().GetEntries(),
              (Entries { Chip(ActiveFilterType::kStyle, "Warm"), Chip(ActiveFilterType::kType, "Keys") }));
}

TEST_F(ActiveFilterListTest, AListDisabledOnScreenLosesItsSelection)
{
    Lists().types.ToggleSelection("Keys", true, false);
    ASSERT_EQ(ActiveFilters().GetEntries(), (Entries { Chip(ActiveFilterType::kType, "Keys") }));
    // The panel sends no notice; the change takes effect when Refresh asks it whether it is
    // enabled.
    mStripView.typesPanel.enabled = false;
    ActiveFilters().Refresh();
    EXPECT_TRUE(Lists().types.GetSelectedNames().empty()) << "the entry's action deselects it";
    EXPECT_TRUE(ActiveFilters().GetEntries().empty()) << "and the refresh that follows drops it";
}

TEST_F(ActiveFilterListTest, AListDisabledOnScreenLosesEverySelection)
{
    // Types the list offers, selected.
    Lists().types.ToggleSelection("Keys", true, false);
    // Typing a name both adds it to what the list offers and selects it, so these two count as
    // applied filters just like "Keys".
    for (const char* name : { "Pads", "Bass" })
        Lists().types.AddTypedName(name);
    Lists().banks.ToggleSelection("Grand", true, false);
    ASSERT_EQ(ActiveFilters().GetEntries().size(), 4u);
    // Each of the three types has to be deselected by its own action while the entries are
    // shrinking, and the bank entry must not be caught up in it.
    mStripView.typesPanel.enabled = false;
    ActiveFilters().Refresh();
    EXPECT_TRUE(Lists().types.GetSelectedNames().empty());
    EXPECT_EQ(ActiveFilters().GetEntries(), (Entries { Chip(ActiveFilterType::kBank, "Grand") }));
    EXPECT_EQ(mStripView.strip.names, Strings { "Grand" });
    EXPECT_EQ(Lists().banks.GetSelectedNames(), Strings { "Grand" });
}

TEST_F(ActiveFilterListTest, ANameItsListNoLongerOffersGoesWithoutItsAction)
{
    // "Grand" is a bank of the presets; "Gone" is offered until the banks are read again.
    PacksController& banks = Lists().banks;
    // Comparing these iterators is valid only while GetNames returns a reference to one and the
    // same vector.
    ASSERT_NE(std::find(banks.GetNames().begin(), banks.GetNames().end(), "Grand"), banks.GetNames().end());
    banks.AddTypedName("Gone");
    Lists().types.ToggleSelection("Keys", true, false);
    banks.ToggleSelection("Grand", true, false);
    // "Gone" stands before "Grand" because it was typed, and so selected, before the other was
    // toggled.
    ASSERT_EQ(ActiveFilters().GetEntries(),
              (Entries { Chip(ActiveFilterType::kType, "Keys"), Chip(ActiveFilterType::kBank, "Gone"),
                         Chip(ActiveFilterType::kBank, "Grand") }));

    // The bank list is read again without "Gone", which it keeps selected (banks are not pruned).
    mController->UpdateSmartFilledControllers(false);
    // Sets up the case under test: a name that is still selected but that its list does not offer
    // any more.
    ASSERT_EQ(std::find(banks.GetNames().begin(), banks.GetNames().end(), "Gone"), banks.GetNames().end());
    ASSERT_EQ(banks.GetSelectedNames(), (Strings { "Gone", "Grand" }));
    // The old entry for "Gone" is dropped because the list does not offer it, and then added again
    // at the end because it is still selected. Running its action on the way would have deselected
    // it for good, so the unchanged selection checked next is the proof that it was skipped.
    ActiveFilters().Refresh();
    EXPECT_EQ(banks.GetSelectedNames(), (Strings { "Gone", "Grand" })) << "dropped without its action";
    EXPECT_EQ(ActiveFilters().GetEntries(),
              (Entries { Chip(ActiveFilterType::kType, "Keys"), Chip(ActiveFilterType::kBank, "Grand"),
                         Chip(ActiveFilterType::kBank, "Gone") }))
        << "still selected, it comes back after the others";
    EXPECT_EQ(mStripView.strip.names, (Strings { "Keys", "Grand", "Gone" }));
}

// A plain TEST without the fixture, so no presets are loaded and no poll fills the lists.
TEST(ActiveFilterListBeforeTheFirstFill, AppliedFiltersKeepTheirChips)
{
    // A controller whose lists have never been read: they offer nothing yet.
    PresetBrowserController unfilled;
    RecordingStrip strip;
    ActiveFilterList& activeFilters = unfilled.GetActiveFilters();
    // Binds the strip directly in place of attaching a browser view.
    activeFilters.Bind(&unfilled, &strip);
    PresetBrowserFilterLists& lists = unfilled.GetFilterLists();
    // The test means something only while both lists are empty: an empty list must count as not
    // read yet, not as one that has stopped offering its names.
    ASSERT_TRUE(lists.types.GetNames().empty());
    ASSERT_TRUE(lists.banks.GetNames().empty());
    lists.types.SetSelectedNames({ "Keys", "Pads" }, false);
    lists.banks.SetSelectedNames({ "Grand" }, false);

    // The first refresh creates the entries from the selections. The second meets entries whose
    // names are not offered and has to keep them, with neither the order nor the selections
    // changed.
    for (int refresh = 0; refresh < 2; ++refresh)
    {
        SCOPED_TRACE(refresh);
        activeFilters.Refresh();
        EXPECT_EQ(activeFilters.GetEntries(),
                  (Entries { Chip(ActiveFilterType::kType, "Keys"), Chip(ActiveFilterType::kType, "Pads"),
                             Chip(ActiveFilterType::kBank, "Grand") }));
        EXPECT_EQ(strip.names, (Strings { "Keys", "Pads", "Grand" }));
        EXPECT_EQ(lists.types.GetSelectedNames(), (Strings { "Keys", "Pads" }));
        EXPECT_EQ(lists.banks.GetSelectedNames(), Strings { "Grand" });
    }
    // A chip removed by the user still toggles its filter off.
    activeFilters.RemoveAt(1, true);
    EXPECT_EQ(lists.types.GetSelectedNames(), Strings { "Keys" });
    EXPECT_EQ(activeFilters.GetEntries(),
              (Entries { Chip(ActiveFilterType::kType, "Keys"), Chip(ActiveFilterType::kBank, "Grand") }));
    // The strip is declared after the controller and is destroyed before it, so the binding is
    // released while both still exist.
    activeFilters.Bind(nullptr, nullptr);
}

} // namespace
} // namespace KeystrandTest

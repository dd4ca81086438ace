/*
 * Exercises the list of applied filters behind the browser's strip of chips, together with the
 * filter lists it mirrors. Selecting a name in a filter list adds an entry here, and the entry
 * names are passed on to the strip. In the other direction, removing an entry can run its action,
 * which toggles the name in the list it came from. The filter lists hold the real selection, so
 * Rebuild brings the entries back in line with them. The fixture starts a controller, attaches a
 * view with a recording strip and a switchable types panel, and detaches it at the end.
 */
#include "tests/jucecorvelllib/PresetBrowser/BrowserControllerFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace KeystrandTest
{
namespace
{

using Strings = std::vector<std::string>;
using Entries = std::vector<ActiveFilterEntry>;

/** A strip that records the names it is given. */
class RecordingStrip : public IActiveFiltersView
{
public:
    void SetHolder(ActiveFilterHolder* bound) override { holder = bound; }
    void SetNames(const std::vector<std::string>& shown) override { names = shown; }
    ActiveFilterHolder* holder = nullptr;
    Strings names;
};

/** A types panel whose enablement on screen the test sets. */
class SwitchableTypesPanel : public SilentFilterPanel
{
public:
    // StripView compares requested names with this component name, so it decides when the panel is
    // found.
    SwitchableTypesPanel() : SilentFilterPanel("List Types Filter") {}
    bool IsEnabledOnScreen() const override { return enabled; }
    bool enabled = true;
};

class StripView : public RecordingBrowserView
{
public:
    // Replaces only the types panel, so that a test can disable it; other names go to the base
    // view.
    FilterListView* FindFilterPanel(const std::string& componentName) override
    {
        if (componentName == typesPanel.GetComponentName())
            return &typesPanel;
        return RecordingBrowserView::FindFilterPanel(componentName);
    }
    IActiveFiltersView* FindActiveFiltersPanel(const std::string& componentName) override
    {
        return componentName == "Active Filters" ? &strip : nullptr;
    }
    RecordingStrip strip;
    SwitchableTypesPanel typesPanel;
};

class ActiveFilterHolderTest : public BrowserControllerTest
{
protected:
    void SetUp() override
    {
        BrowserControllerTest::SetUp();
        StartController();
        // The view goes on after StartController, because it is the started controller that has to
        // find the strip and the types panel through it.
        mController->setBrowserComponent(&mStripView);
    }
    // mStripView is a member of this derived fixture and is destroyed before the members of its
    // base, so the controller must let go of the view first.
    void TearDown() override { mController->resetBrowserComponent(); }

    ActiveFilterHolder& Holder() { return mController->GetActiveFilters(); }
    PresetBrowserFilterLists& Lists() { return mController->GetFilterLists(); }

    StripView mStripView;
};

TEST_F(ActiveFilterHolderTest, EntriesCarryTheActionOfTheirCategory)
{
    // Each list category's entry toggles its own list, and only that one.
    struct Case
    {
        std::int32_t type;
        // A plain function pointer is enough because the lambdas below capture nothing. Returning
        // the common base lets lists of different classes share one table.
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
        // MakeEntry only builds the entry and adds it to no holder, so the action can be run here
        // on its own.
        const ActiveFilterEntry entry = ActiveFilterHolder::MakeEntry(c.type, "X", mController.get(), nullptr);
        EXPECT_EQ(entry.type, c.type);
        // The action is a toggle: the first run selects "X" and the second one clears it again.
        entry.RunAction();
        EXPECT_EQ(c.list(Lists())->GetSelectedNames(), Strings { "X" });
        entry.RunAction();
        EXPECT_TRUE(c.list(Lists())->GetSelectedNames().empty());
    }
    // Without a controller an action does nothing; the store types need the store.
    ActiveFilterHolder::MakeEntry(ActiveFilterType::kType, "X", nullptr, nullptr).RunAction();
    ActiveFilterHolder::MakeEntry(ActiveFilterType::kStoreBank, "X", mController.get(), nullptr).RunAction();
    ActiveFilterHolder::MakeEntry(ActiveFilterType::kStorePreset, "X", mController.get(), nullptr).RunAction();
    EXPECT_TRUE(Lists().types.GetSelectedNames().empty());

    // Neither value is one of the filter types used above. The throw comes from building the
    // entry, before there is an action to run.
    for (const std::int64_t bad : { std::int64_t { -1 }, std::int64_t { 9 } })
    {
        try
        {
            ActiveFilterHolder::MakeEntry(bad, "X", mController.get(), nullptr);
            // Reached only when nothing was thrown.
            ADD_FAILURE() << bad;
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_STREQ(error.what(), "Filter callback not found");
        }
    }
}

TEST_F(ActiveFilterHolderTest, AddRefusesTheSameFilterAndKeepsOtherCategories)
{
    // A holder of its own, without controller or strip, so only the bookkeeping of entries is
    // tested. Two filters are the same when type and name both match exactly, which lets "Keys" as
    // a bank and "keys" as a type in.
    ActiveFilterHolder holder;
    EXPECT_TRUE(holder.Add(ActiveFilterHolder::MakeEntry(ActiveFilterType::kType, "Keys", nullptr, nullptr)));
    EXPECT_FALSE(holder.Add(ActiveFilterHolder::MakeEntry(ActiveFilterType::kType, "Keys", nullptr, nullptr)));
    EXPECT_TRUE(holder.Add(ActiveFilterHolder::MakeEntry(ActiveFilterType::kBank, "Keys", nullptr, nullptr)));
    EXPECT_TRUE(holder.Add(ActiveFilterHolder::MakeEntry(ActiveFilterType::kType, "keys", nullptr, nullptr)));
    EXPECT_EQ(holder.GetEntries().size(), 3u);
    // With three entries the valid indexes are 0 to 2, so 3 is the first one outside.
    holder.RemoveAt(3, true); // outside: nothing
    holder.RemoveAt(99, false);
    EXPECT_EQ(holder.GetEntries().size(), 3u);
    // Index 1 is the bank "Keys", which leaves the two type entries in their order.
    holder.RemoveAt(1, false);
    EXPECT_EQ(holder.GetEntries(), (Entries { { ActiveFilterType::kType, "Keys" }, { ActiveFilterType::kType, "keys" } }));
}

TEST_F(ActiveFilterHolderTest, RemovingAChipTogglesItsFilterOff)
{
    Lists().types.ToggleSelection("Keys", true, false);
    Lists().banks.ToggleSelection("Grand", true, false);
    // No Rebuild is called: toggling a name in a list is enough to bring its chip into the holder
    // and the strip.
    ASSERT_EQ(Holder().GetEntries(),
              (Entries { { ActiveFilterType::kType, "Keys" }, { ActiveFilterType::kBank, "Grand" } }));
    EXPECT_EQ(mStripView.strip.names, (Strings { "Keys", "Grand" }));

    // Passing true runs the entry's action, which clears "Keys" in the types list as well. "Grand"
    // then moves up to index 0.
    Holder().RemoveAt(0, true);
    EXPECT_TRUE(Lists().types.GetSelectedNames().empty());
    EXPECT_EQ(Holder().GetEntries(), (Entries { { ActiveFilterType::kBank, "Grand" } }));

    // The last chip: the list is emptied and rebuilt from the lists.
    Holder().RemoveAt(0, true);
    EXPECT_TRUE(Lists().banks.GetSelectedNames().empty());
    EXPECT_TRUE(Holder().GetEntries().empty());
    EXPECT_TRUE(mStripView.strip.names.empty());

    // Without running the action the filter stays, and the next rebuild brings it back.
    Lists().designers.ToggleSelection("Tester", true, false);
    // Passing false drops the chip alone; the designers list keeps its selection.
    Holder().RemoveAt(0, false);
    EXPECT_EQ(Lists().designers.GetSelectedNames(), Strings { "Tester" });
    Holder().Rebuild();
    EXPECT_EQ(Holder().GetEntries(), (Entries { { ActiveFilterType::kDesigner, "Tester" } }));
}

TEST_F(ActiveFilterHolderTest, TwoStaleEntriesGoInOneRebuildAndNoOtherIsTouched)
{
    Lists().characteristics.ToggleSelection("Bright", true, false);
    Lists().characteristics.ToggleSelection("Warm", true, false);
    Lists().characteristics.ToggleSelection("Dark", true, false);
    Lists().types.ToggleSelection("Keys", true, false);
    ASSERT_EQ(Holder().GetEntries().size(), 4u);
    // Leaves two stale entries, "Bright" and "Dark", with "Warm" between them. Rebuild has to drop
    // them without running their actions, since a toggle would select both names again.
    Lists().characteristics.SetSelectedNames({ "Warm" }, false);
    Holder().Rebuild();
    EXPECT_EQ(Holder().GetEntries(),
              (Entries { { ActiveFilterType::kStyle, "Warm" }, { ActiveFilterType::kType, "Keys" } }));
}

TEST_F(ActiveFilterHolderTest, AListDisabledOnScreenLosesItsSelection)
{
    Lists().types.ToggleSelection("Keys", true, false);
    ASSERT_EQ(Holder().GetEntries(), (Entries { { ActiveFilterType::kType, "Keys" } }));
    // Nothing is told about this change; Rebuild finds out by asking the panel whether it is
    // enabled.
    mStripView.typesPanel.enabled = false;
    Holder().Rebuild();
    EXPECT_TRUE(Lists().types.GetSelectedNames().empty()) << "the entry's action deselects it";
    EXPECT_TRUE(Holder().GetEntries().empty()) << "and the rebuild that follows drops it";
}

TEST_F(ActiveFilterHolderTest, AListDisabledOnScreenLosesEverySelection)
{
    // With three names in the disabled list, each one has to be deselected even though the entries
    // shrink as they go. The bank entry belongs to another list and must come through untouched.
    for (const char* name : { "Keys", "Pads", "Bass" })
        Lists().types.ToggleSelection(name, true, false);
    Lists().banks.ToggleSelection("Grand", true, false);
    ASSERT_EQ(Holder().GetEntries().size(), 4u);
    mStripView.typesPanel.enabled = false;
    Holder().Rebuild();
    EXPECT_TRUE(Lists().types.GetSelectedNames().empty());
    EXPECT_EQ(Holder().GetEntries(), (Entries { { ActiveFilterType::kBank, "Grand" } }));
    EXPECT_EQ(mStripView.strip.names, Strings { "Grand" });
    EXPECT_EQ(Lists().banks.GetSelectedNames(), Strings { "Grand" });
}

} // namespace
} // namespace KeystrandTest

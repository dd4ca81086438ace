/*
 * Tests the filter lists of the preset browser with a scripted owner in place of the database and
 * recording doubles in place of the views. A list builds a statement, the owner answers it from a
 * table of rules, and the list sorts, filters and selects names and passes them to its listeners.
 * In the other direction, selections become SQL clauses with bound values. Init has to connect a
 * list to its owner before it can query anything, and the types and subtypes lists find each other
 * through that owner.
 */
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserFilterLists.h"

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

using namespace Corvell::JuceCorvellLib;

namespace
{

/** Answers statements from a table: the first rule whose text occurs in the statement. */
class ScriptedOwner : public FilterListOwner
{
public:
    explicit ScriptedOwner(PresetBrowserFilterLists* filterLists = nullptr) : lists(filterLists) {}

    // Stores each statement before looking for a rule, so tests can examine statements that have
    // no answer. The first matching rule wins, so a specific text has to stand before a general
    // one that also occurs in the statement.
    std::vector<FilterRow> RunFilterQuery(const BoundSql& statement) override
    {
        statements.push_back(statement);
        for (const auto& [needle, rows] : rules)
            if (statement.text.find(needle) != std::string::npos)
                return rows;
        return {};
    }
    void UpdatePresetList(bool, bool) override { ++listUpdates; }
    void RefreshActiveFilters() override { ++activeFilterRefreshes; }
    // Null when the test gave no set of lists, which is enough for tests of a single list.
    FilterTypesController* GetTypesFilter() override { return lists ? &lists->types : nullptr; }
    FilterSubtypesController* GetSubtypesFilter() override { return lists ? &lists->subtypes : nullptr; }
    bool HasBrowserView() const override { return true; }
    void EmitBrowserSignal(const std::string& signal, bool value) override { signals.emplace_back(signal, value); }
    void CloseFilterPanels(std::int32_t, std::int32_t) override { ++panelCloses; }
    void ShowEntryDescription(SmartFilledController&, const EntryDescription& entry, std::int32_t, bool,
                              bool) override
    {
        shown = entry;
    }
    bool IsCtrlKeyDown() const override { return ctrl; }
    // Knows one subtype only: "Soft" belongs to "Pad". Tests that link a subtype to its type
    // through this call therefore use that pair.
    std::optional<std::string> FindBuiltInType(const std::string& subtype) const override
    {
        if (subtype == "Soft")
            return "Pad";
        return std::nullopt;
    }

    // Not owned, and may be null. Tests that set it declare the lists before the owner.
    PresetBrowserFilterLists* lists;
    std::vector<std::pair<std::string, std::vector<FilterRow>>> rules;
    std::vector<BoundSql> statements;
    std::vector<std::pair<std::string, bool>> signals;
    EntryDescription shown;
    int listUpdates = 0;
    int activeFilterRefreshes = 0;
    int panelCloses = 0;
    bool ctrl = false;
};

// A view that stores what it was last told and counts the calls, so tests can check both the
// content and how often it was sent.
class ListDouble : public FilterListView
{
public:
    void SetEntries(const std::vector<std::string>& names, std::int32_t, bool) override
    {
        entries = names;
        ++fills;
    }
    void RebuildEntries() override { ++rebuilds; }
    void RefreshEntry(std::int32_t index) override { refreshed.push_back(index); }
    void HighlightEntry(std::int32_t index, std::int32_t) override { highlighted = index; }
    void ScrollToEntry(std::int32_t index) override { scrolled = index; }
    // Looks at the disk on each call, so an image copied into the folder later is found. The name
    // is appended as it is, which is why imageFolder has to end with a slash.
    std::string GetEntryImage(const std::string& name, bool) override
    {
        return std::filesystem::exists(imageFolder + name + ".png") ? imageFolder + name + ".png" : std::string();
    }
    void SetMode(bool selectedOnly) override { mode = selectedOnly; }
    void OpenOrClose(bool open) override { opened = open; }
    void SetVisible(bool shown) override { visible = shown; }
    bool IsEnabledOnScreen() const override { return enabledOnScreen; }
    std::string GetComponentName() const override { return componentName; }
    void RemoveFromParent() override { ++removals; }
    std::string GetImageFolder() const override { return imageFolder; }

    std::vector<std::string> entries;
    int fills = 0;
    int rebuilds = 0;
    int removals = 0;
    std::vector<std::int32_t> refreshed;
    // Starts at -2 so that a call passing -1 can still be told from no call at all.
    std::int32_t highlighted = -2;
    std::int32_t scrolled = -2;
    bool mode = false;
    // Starts open and visible, so a test can see a list being closed or hidden.
    bool opened = true;
    bool visible = true;
    bool enabledOnScreen = true;
    std::string componentName = "list";
    std::string imageFolder;
};

// A null pointer becomes an empty optional, which stands for an SQL NULL in that column.
FilterRow Row(std::initializer_list<const char*> columns)
{
    FilterRow row;
    for (const char* column : columns)
        row.push_back(column != nullptr ? std::optional<std::string>(column) : std::nullopt);
    return row;
}

std::vector<std::string> Names(std::initializer_list<const char*> names)
{
    return { names.begin(), names.end() };
}

} // namespace

TEST(FilterList, NamesSortWithoutRegardToCaseAndHighBytesFirst)
{
    struct Case
    {
        const char* name;
        std::vector<FilterRow> rows;
        bool allEntry;
        std::vector<std::string> expected;
    };
    // Names sort without regard to case, and a shorter name comes before a longer one that starts
    // with it. Bytes above 127 come first, as in a comparison of signed bytes, where 0xC3 counts
    // as -61 and so precedes all letters. "All" has no fixed place here but is sorted like the
    // rest.
    const Case cases[] = {
        { "case-insensitive", { Row({ "Keys" }), Row({ "bass" }), Row({ "Arp" }) }, false, Names({ "Arp", "bass", "Keys" }) },
        { "high bytes first", { Row({ "Keys" }), Row({ "\xC3\x89tude" }) }, false, Names({ "\xC3\x89tude", "Keys" }) },
        { "prefix first", { Row({ "Pads" }), Row({ "Pad" }) }, false, Names({ "Pad", "Pads" }) },
        { "null rows skipped", { Row({ nullptr }), Row({ "B" }) }, false, Names({ "B" }) },
        { "All sorted among the names", { Row({ "Bass" }), Row({ "Arp" }) }, true, Names({ "All", "Arp", "Bass" }) },
    };
    for (const Case& item : cases)
    {
        ScriptedOwner owner;
        owner.rules = { { "SELECT DISTINCT", item.rows } };
        SmartFilledController list;
        list.Init({ "Artists", "artist", "Artists", "a", {}, {} }, &owner);
        list.SetHasAllEntry(item.allEntry);
        list.SetNames(list.BuildNamesQuery("", BoundSql(), "a", BoundSql(), BoundSql()), true);
        EXPECT_EQ(list.GetNames(), item.expected) << item.name;
        // After this fill all names count as matching, "All" included, until a narrower set is
        // given.
        for (const std::string& name : item.expected)
            EXPECT_TRUE(list.IsMatching(name)) << item.name;
    }
}

TEST(FilterList, ClicksReplaceOrKeepTheSelection)
{
    // Counts the hook that derived lists use to react when a click replaces the selection instead
    // of adding to it.
    struct Recorder : SmartFilledController
    {
        void OnSelectionReplaced() override { ++replaced; }
        int replaced = 0;
    };
    ScriptedOwner owner;
    Recorder list;
    list.Init({ "Artists", "artist", "Artists", "a", {}, {} }, &owner);

    list.ToggleSelection("A", false, false);
    EXPECT_EQ(list.replaced, 1); // also when nothing was selected
    // The second argument false drops "A" in favour of "B". The third argument asks the owner for
    // a new preset list, and this is the only call here that does so.
    list.ToggleSelection("B", false, true);
    EXPECT_EQ(list.GetSelectedNames(), Names({ "B" }));
    EXPECT_EQ(list.replaced, 2);
    EXPECT_EQ(owner.listUpdates, 1);
    list.ToggleSelection("C", true, false);
    EXPECT_EQ(list.GetSelectedNames(), Names({ "B", "C" }));
    EXPECT_EQ(list.replaced, 2);
    // Clicking a selected entry removes just that entry, even without keeping the others, and does
    // not count as a replacement.
    list.ToggleSelection("B", false, false);
    EXPECT_EQ(list.GetSelectedNames(), Names({ "C" }));
    EXPECT_EQ(list.replaced, 2);
    // All four clicks refresh the active filters, whether or not the preset list was updated.
    EXPECT_EQ(owner.activeFilterRefreshes, 4);
}

TEST(FilterList, SelectingAllMeansNoSelection)
{
    ScriptedOwner owner;
    ListDouble view;
    SmartFilledController list;
    list.Init({ "Subtypes_V2", "subtype_v2", "Subtypes", "st", {}, {} }, &owner);
    list.AddListener(&view);
    // Adding the same view twice registers it once, so it is filled a single time.
    list.AddListener(&view);
    EXPECT_EQ(view.fills, 1);

    list.SetSelectedNames({}, true);
    EXPECT_EQ(view.fills, 1); // nothing to clear: nobody is told
    EXPECT_EQ(owner.listUpdates, 0);
    // Without an "All" entry in the list, "All" is a name like any other and stays selected next
    // to "Pad".
    list.SetSelectedNames(Names({ "All", "Pad" }), false);
    EXPECT_EQ(list.GetSelectedNames(), Names({ "All", "Pad" }));
    list.SetHasAllEntry(true);
    EXPECT_EQ(list.GetNames().front(), "All");
    EXPECT_TRUE(list.IsMatching("All"));
    // Now that the entry exists, choosing it means no restriction: the whole selection is cleared,
    // "Pad" included, and the owner updates the preset list once.
    list.SetSelectedNames(Names({ "All", "Pad" }), true);
    EXPECT_TRUE(list.GetSelectedNames().empty());
    EXPECT_EQ(owner.listUpdates, 1);
    list.SetHasAllEntry(false);
    EXPECT_TRUE(list.GetNames().empty());
    EXPECT_FALSE(list.IsMatching("All"));
}

TEST(FilterList, NavigationFindsEnabledEntries)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> enabled;
        bool wrap;
        std::int32_t index;
        std::int32_t step;
        std::int32_t expected;
    };
    // The list is A, B, C at 0, 1 and 2, and enabled names the entries that can be reached. From 0
    // with only C enabled, a forward step skips B and gives 2. A step of 5 moves like a step of 1,
    // so it stops at B. Wrapping from 2 with only C enabled comes back to 2, and with nothing
    // enabled ahead the result is the last index.
    const Case cases[] = {
        { "forward to the enabled one", { "C" }, false, 0, 1, 2 },
        { "backward stays at the start", { "C" }, false, 0, -1, 0 },
        { "forward at the end stays", { "C" }, false, 2, 1, 2 },
        { "forward at the end with wrapping stays", { "C" }, true, 2, 1, 2 },
        { "wrapping reaches the first", { "A" }, true, 2, 1, 0 },
        { "large steps count as one", { "B", "C" }, false, 0, 5, 1 },
        { "zero step", { "C" }, false, 1, 0, 1 },
        { "nothing enabled ahead clamps to the end", {}, false, 0, 1, 2 },
    };
    for (const Case& item : cases)
    {
        ScriptedOwner owner;
        owner.rules = { { "SELECT DISTINCT", { Row({ "A" }), Row({ "B" }), Row({ "C" }) } } };
        SmartFilledController list;
        list.Init({ "Artists", "artist", "Artists", "a", {}, {} }, &owner);
        list.SetNames(list.BuildNamesQuery("", BoundSql(), "a", BoundSql(), BoundSql()), true);
        // Has to follow SetNames, which marks all names as matching and would undo a narrower set.
        list.SetMatchingNamesFromList(item.enabled);
        list.wrapNavigation = item.wrap;
        EXPECT_EQ(list.NextEnabledIndex(item.index, item.step), item.expected) << item.name;
    }
    SmartFilledController empty;
    // An empty list has no valid index: forward ends at size minus one, which is -1, while
    // backward stops at 0. GetName has to accept such indices and return an empty text.
    EXPECT_EQ(empty.NextEnabledIndex(0, 1), -1);
    EXPECT_EQ(empty.NextEnabledIndex(0, -1), 0);
    EXPECT_EQ(empty.GetName(-1), "");
    EXPECT_EQ(empty.GetName(0), "");
    EXPECT_TRUE(empty.GetMatchingIndices().empty());
}

TEST(FilterList, EnabledEntries)
{
    ScriptedOwner owner;
    SmartFilledController list;
    list.Init({ "Artists", "artist", "Artists", "a", {}, {} }, &owner);
    list.SetMatchingNamesFromList(Names({ "M" }));
    list.ToggleSelection("S", false, false);
    EXPECT_TRUE(list.IsEntryEnabled("M", true));
    EXPECT_FALSE(list.IsEntryEnabled("X", true));
    EXPECT_FALSE(list.IsEntryEnabled("", false));
    // This flag makes "X" count as enabled although only "M" was given as matching.
    list.allEntriesMatch = true;
    EXPECT_TRUE(list.IsEntryEnabled("X", true));
    // Disabling the list overrules both the matching names and the flag, so "M" is off while the
    // selected "S" stays on and can still be deselected.
    list.SetEnabled(false);
    EXPECT_TRUE(list.IsEntryEnabled("S", true)); // selected entries stay enabled
    EXPECT_FALSE(list.IsEntryEnabled("M", true));
}

TEST(FilterList, DisablingHidesOnlyListsWithoutSelection)
{
    ScriptedOwner owner;
    ListDouble view;
    ListDouble offScreen;
    // A view that is not enabled on screen must be left alone, so it stays visible while the other
    // is hidden.
    offScreen.enabledOnScreen = false;
    SmartFilledController list;
    list.Init({ "Artists", "artist", "Artists", "a", {}, {} }, &owner);
    list.AddListener(&view);
    list.AddListener(&offScreen);
    list.SetEnabled(false);
    EXPECT_FALSE(view.visible);
    EXPECT_FALSE(view.opened);
    EXPECT_TRUE(offScreen.visible);
    list.ToggleSelection("S", false, false);
    // With a selection, the disabled list is shown again but reduced to its selected entries, so
    // an active filter does not vanish from sight.
    list.SetEnabled(false);
    EXPECT_TRUE(view.visible);
    EXPECT_TRUE(view.mode);
    list.SetEnabled(true);
    EXPECT_TRUE(view.opened);
    EXPECT_FALSE(view.mode);
}

TEST(FilterList, ClauseLooksUpTheSelectedKeys)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> selected;
        std::vector<FilterRow> keys;
        const char* clause;
        std::vector<QueryValue> values;
    };
    // Selected names are first turned into keys, and each key becomes one placeholder with an
    // integer value. If no key is found, the clause stays empty instead of becoming an invalid
    // pair of brackets. In the last case the row with two columns ends the reading, so 12 is used
    // and 3 is not.
    const Case cases[] = {
        { "nothing selected", {}, { Row({ "12" }) }, "", {} },
        { "two keys", { "A", "B" }, { Row({ "12" }), Row({ "4" }) }, "(artist=? OR artist=?)",
          { std::int64_t { 12 }, std::int64_t { 4 } } },
        { "no key found", { "A" }, {}, "", {} },
        { "a row of another shape ends the lookup", { "A" }, { Row({ "12" }), Row({ "1", "2" }), Row({ "3" }) },
          "(artist=?)", { std::int64_t { 12 } } },
    };
    for (const Case& item : cases)
    {
        ScriptedOwner owner;
        owner.rules = { { "SELECT key_id FROM Artists", item.keys } };
        SmartFilledController list;
        list.Init({ "Artists", "artist", "Artists", "a", {}, {} }, &owner);
        list.SetSelectedNames(item.selected, false);
        // Init and the selection may already have sent statements; clearing them leaves only the
        // lookup made for the clause.
        owner.statements.clear();
        // Starts with old text to show that the clause is replaced, also when nothing is selected
        // and the result is empty.
        BoundSql clause(std::string("stale"));
        std::string joins;
        list.GetFilterClause(" OR ", clause, joins);
        EXPECT_EQ(clause.text, item.clause) << item.name;
        EXPECT_EQ(clause.values, item.values) << item.name;
        if (!item.selected.empty())
        {
            ASSERT_EQ(owner.statements.size(), 1u) << item.name;
            // All names are looked up with a single statement that has one placeholder per name,
            // IN(?,?) for two.
            EXPECT_EQ(owner.statements[0].text, "SELECT key_id FROM Artists WHERE name IN(?" +
                                                    std::string(item.selected.size() > 1 ? ",?" : "") + ")");
        }
    }
}

TEST(FilterList, NoOwnerRunsNothing)
{
    // Init is not called, so there is no owner. The statement is not run, and the list keeps just
    // its own "All" entry; clicks and clauses have to get by without an owner too.
    SmartFilledController list;
    list.SetHasAllEntry(true);
    list.SetNames(BoundSql(std::string("SELECT DISTINCT a.name")), true);
    EXPECT_EQ(list.GetNames(), Names({ "All" }));
    list.ToggleSelection("A", false, true);
    BoundSql clause;
    std::string joins;
    list.GetFilterClause(" OR ", clause, joins);
    EXPECT_TRUE(clause.empty());
    list.EntryClicked(true, 0, 0);
}

TEST(FilterList, ClickedEntryKeepsOrClosesThePanels)
{
    ScriptedOwner owner;
    SmartFilledController single;
    single.Init({ "Artists", "artist", "Artists", "a", {}, {} }, &owner);
    // Without Ctrl a click finishes the choice: the panels close and the signal is false. With
    // Ctrl held they stay open for further choices, and the signal is true.
    single.EntryClicked(true, 0, 0);
    EXPECT_EQ(owner.panelCloses, 1);
    EXPECT_EQ(owner.signals.back(), std::make_pair(std::string("ShowHideResultButton"), false));
    owner.ctrl = true;
    single.EntryClicked(true, 0, 0);
    EXPECT_EQ(owner.panelCloses, 1);
    EXPECT_EQ(owner.signals.back(), std::make_pair(std::string("ShowHideResultButton"), true));
}

TEST(FilterList, DescriptionOfAnEntry)
{
    ScriptedOwner owner;
    owner.rules = { { "FROM Descriptions", { Row({ "Ann", "Pads" }), Row({ "Bob", nullptr }) } } };
    SmartFilledController list;
    list.Init({ "Sound_Designers", "sound_designer", "Sound Designers", "sd", {}, {} }, &owner);
    // The descriptions are fetched once, during Init, and looked up by the display title "Sound
    // Designers", not by the table name.
    ASSERT_EQ(owner.statements.size(), 1u);
    EXPECT_EQ(owner.statements[0].values, std::vector<QueryValue> { std::string("Sound Designers") });
    // Position 10, 20 and size 31 by 9. The centre uses integer halves: 10 + 15 is 25, and 20 + 4
    // is 24.
    const FilterEntryView entry { "Ann", 10, 20, 31, 9 };
    list.ShowEntryDescription(&entry, 0, false, false);
    EXPECT_EQ(owner.shown.description, "Pads");
    EXPECT_EQ(owner.shown.centreX, 25);
    EXPECT_EQ(owner.shown.centreY, 24);
    // A null entry must be accepted; the call has nothing to describe.
    list.ShowEntryDescription(nullptr, 0, false, false);
}

TEST(FilterTypes, BuiltInTypesOnlyInTheirOrder)
{
    FilterTypesController types;
    std::vector<std::string> names = Names({ "Piano", "Unknown", "Bass", "Template", "pad" });
    types.SortNames(names);
    // The built-in order decides, not the alphabet. "Unknown" is dropped because it is not built
    // in, and "pad" because the comparison respects case.
    EXPECT_EQ(names, Names({ "Bass", "Piano", "Template" }));
}

TEST(FilterTypes, SelectedSubtypesReplaceTheirType)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> types;
        std::vector<std::string> subtypes;
        bool allEntry;
        const char* clause;
    };
    // "Soft" belongs to "Pad", so choosing both filters by the subtype alone; keeping the type as
    // well would let in the other pads. "Bass" has no chosen subtype and stays as a type next to
    // it. "All" among the subtypes means no choice, so the type counts again.
    const Case cases[] = {
        { "type only", { "Pad" }, {}, false, "(type_v2=?)" },
        { "subtype replaces its type", { "Pad" }, { "Soft" }, false, "(subtype_v2=?)" },
        { "All keeps the type", { "Pad" }, { "All" }, true, "(type_v2=?)" },
        { "type and another type's subtype", { "Pad", "Bass" }, { "Soft" }, false, "(type_v2=? OR subtype_v2=?)" },
    };
    for (const Case& item : cases)
    {
        PresetBrowserFilterLists lists;
        ScriptedOwner owner(&lists);
        owner.rules = { { "SELECT key_id FROM Types_V2", { Row({ "3" }) } },
                        { "SELECT key_id FROM Subtypes_V2", { Row({ "17" }) } },
                        { ", t.name  FROM", { Row({ "Soft", "Pad" }), Row({ "Warm", "Pad" }), Row({ "Synth", "Bass" }) } } };
        lists.Init(owner, true);
        // Comes before the subtypes are selected, because "All" clears the selection only while
        // the list has that entry.
        lists.subtypes.SetHasAllEntry(item.allEntry);
        // The list adds the type column to this text before running it, which is what the rule
        // with t.name matches. The rows then tell which type each subtype belongs to.
        lists.subtypes.SetNames(BoundSql(std::string("SELECT DISTINCT st.name  FROM Preset_Id pi ")), false);
        lists.types.SetSelectedNames(item.types, false);
        lists.subtypes.SetSelectedNames(item.subtypes, false);
        BoundSql clause;
        std::string joins;
        lists.types.GetFilterClause(" OR ", clause, joins);
        EXPECT_EQ(clause.text, item.clause) << item.name;
    }
}

TEST(FilterTypes, ReplacingTheTypeClearsTheSubtypes)
{
    PresetBrowserFilterLists lists;
    ScriptedOwner owner(&lists);
    lists.Init(owner, true);
    lists.types.ToggleSelection("Pad", false, false);
    lists.subtypes.ToggleSelection("Soft", false, false);
    // Adding a type keeps the chosen subtypes. Replacing the type further down clears them and
    // sets the focus back to 0, since they belonged to the old choice.
    lists.types.ToggleSelection("Bass", true, false);
    EXPECT_EQ(lists.subtypes.GetSelectedNames(), Names({ "Soft" }));
    lists.types.ToggleSelection("Keys", false, false);
    EXPECT_TRUE(lists.subtypes.GetSelectedNames().empty());
    EXPECT_EQ(lists.subtypes.GetFocusedIndex(), 0);
}

TEST(FilterSubtypes, FlatListShowsTheSubtypesOfSelectedTypes)
{
    PresetBrowserFilterLists lists;
    ScriptedOwner owner(&lists);
    owner.rules = { { ", t.name  FROM", { Row({ "Soft", "Pad" }), Row({ "Dark", "Pad" }), Row({ "Synth", "Bass" }) } } };
    lists.Init(owner, true);
    ListDouble flat;
    ListDouble padList;
    lists.subtypes.AddListener(&flat);
    lists.subtypes.SetNames(BoundSql(std::string("SELECT DISTINCT st.name  FROM Preset_Id pi ")), false);
    // A typed listener gets only the subtypes of its type, sorted, and is filled at once because
    // the names are already there. The flat list stays empty until a type is selected.
    lists.subtypes.AddTypedListener("Pad", &padList);
    EXPECT_EQ(padList.entries, Names({ "Dark", "Soft" }));
    EXPECT_TRUE(flat.entries.empty());
    lists.subtypes.ToggleSelection("Soft", false, false); // its built-in type is Pad
    EXPECT_EQ(flat.entries, Names({ "Dark", "Soft" }));
    // The flat list follows the order of the types and sorts within each, so the Bass entry comes
    // before the two of Pad.
    lists.types.ToggleSelection("Bass", true, false);
    EXPECT_EQ(flat.entries, Names({ "Synth", "Dark", "Soft" }));
    EXPECT_EQ(lists.subtypes.GetName(7), "Synth"); // clamped within the current type, Bass
    ListDouble replacement;
    // Each type has one view: registering a second one for Pad takes the first out of its parent.
    lists.subtypes.AddTypedListener("Pad", &replacement);
    EXPECT_EQ(padList.removals, 1);
    lists.subtypes.RemoveAllListeners();
    lists.subtypes.NotifyListeners();
    // The single fill came from registering. After the listeners are removed, a notification
    // reaches nobody.
    EXPECT_EQ(replacement.fills, 1);
}

TEST(FilterCharacteristics, ClauseRequiresEveryName)
{
    ScriptedOwner owner;
    FilterCharacteristicsController characteristics;
    characteristics.Init({ "Characteristics", "", "Styles", "c", "", "", 0, true, true }, &owner);
    characteristics.ToggleSelection("Warm", false, false);
    characteristics.ToggleSelection("It's", false, false);
    characteristics.ToggleSelection("Bright", false, false);
    // None of the clicks asked to keep the others, yet all three names stay: this list combines
    // selections where a plain one replaces them.
    EXPECT_EQ(characteristics.GetSelectedNames().size(), 3u); // several selections stay
    BoundSql clause;
    std::string joins;
    characteristics.GetFilterClause(" AND ", clause, joins);
    // Names are bound directly here, without a key lookup, so the clause depends on the joined
    // table c0. The values come in alphabetical order, not in the order of the clicks.
    EXPECT_EQ(clause.text, "c0.name IN ( ? , ? , ? )");
    EXPECT_EQ(clause.values,
              (std::vector<QueryValue> { std::string("Bright"), std::string("It's"), std::string("Warm") }));
    EXPECT_NE(joins.find("JOIN Characteristics c0"), std::string::npos);
}

TEST(FilterCharacteristics, NamesByTypeAndFocusedNavigation)
{
    ScriptedOwner owner;
    owner.rules = { { "SELECT DISTINCT c.name, ct.name",
                      { Row({ "Warm", "Genres" }), Row({ "Bright", "Genres" }), Row({ "Big", "Styles" }),
                        Row({ "Loose", nullptr }) } } };
    FilterCharacteristicsController characteristics;
    characteristics.Init({ "Characteristics", "", "Styles", "c", {}, {} }, &owner);
    ListDouble genres;
    characteristics.AddTypedListener("Filter Genres", &genres);
    characteristics.SetNames(characteristics.BuildNamesQuery("", BoundSql(), "c", BoundSql(), BoundSql()), true);
    // The full list keeps the order of the rows, while the names grouped by type are sorted, so
    // the same name can have a different index in each.
    EXPECT_EQ(characteristics.GetNames(), Names({ "Warm", "Bright", "Big", "Loose" })); // row order
    EXPECT_EQ(characteristics.GetNamesByType().at("Genres"), Names({ "Bright", "Warm" }));
    characteristics.focusedType = "Genres";
    // With a focused type the index counts within that type: Genres holds Bright and Warm, so 1 is
    // "Warm". Index 3 is past its end and is read from the full list instead.
    EXPECT_EQ(characteristics.GetName(1), "Warm");
    EXPECT_EQ(characteristics.GetName(3), "Loose");
    characteristics.SetMatchingNamesFromList(Names({ "Warm" }));
    EXPECT_EQ(characteristics.GetEnabledNames(), Names({ "Warm" }));
    EXPECT_EQ(characteristics.GetEnabledIndices(), (std::vector<std::int32_t> { 0, 1 }));
}

TEST(FilterDesigners, OnlyDesignersWithFifteenPresetsByCount)
{
    ScriptedOwner owner;
    // The count rule stands first because the first match wins. The limit includes 15, so "Few"
    // with 14 drops out. The rest is ordered by falling count, and "Stranger", which has no count
    // at all, is kept at the end.
    owner.rules = { { "count(pi.key_id)", { Row({ "Many", "40" }), Row({ "Fifteen", "15" }), Row({ "Few", "14" }) } },
                    { "SELECT DISTINCT", { Row({ "Few" }), Row({ "Fifteen" }), Row({ "Many" }), Row({ "Stranger" }) } } };
    FilterDesignersController designers;
    designers.Init({ "Sound_Designers", "sound_designer", "Sound Designers", "sd", "", "", 0, false, false }, &owner);
    designers.SetNames(designers.BuildNamesQuery("", BoundSql(), "sd", BoundSql(), BoundSql()), true);
    EXPECT_EQ(designers.GetNames(), Names({ "Many", "Fifteen", "Stranger" }));
}

TEST(FilterVariations, MultiAloneSelectsTheTwoPartPresets)
{
    ScriptedOwner owner;
    owner.rules = { { "SELECT key_id FROM Variations WHERE display_name", { Row({ "5" }), Row({ "6" }) } } };
    FilterVariationsController variations;
    // Makes the list read and look up display_name instead of name, as both the rule and the
    // expected query show.
    variations.useDisplayName = true;
    variations.Init({ "Variations", "instrument_variation_key_id", "Instruments", "v", {}, {} }, &owner);
    BoundSql clause;
    std::string joins;
    // "Multi" on its own is no stored key but a condition: both instrument parts must be set.
    // Together with another name it goes through the ordinary key lookup, and the two keys 5 and 6
    // from the rule give two placeholders.
    variations.SetSelectedNames(Names({ "Multi" }), false);
    variations.GetFilterClause(" OR ", clause, joins);
    EXPECT_EQ(clause.text, "(v.name=? AND pi.instrument_key_part1 != 0 AND pi.instrument_key_part2 != 0)");
    EXPECT_EQ(clause.values, std::vector<QueryValue> { std::string("Patchery") });
    variations.SetSelectedNames(Names({ "Multi", "Other" }), false);
    variations.GetFilterClause(" OR ", clause, joins);
    EXPECT_EQ(clause.text, "(instrument_variation_key_id=? OR instrument_variation_key_id=?)");

    // Old keys are left out of the names by a NOT IN with one placeholder each, appended to the
    // WHERE that was passed in.
    variations.renamedOldKeys = { 3, 9 };
    const BoundSql query = variations.BuildNamesQuery("", BoundSql(std::string(" WHERE x")), "v", BoundSql(), BoundSql());
    EXPECT_EQ(query.text, "SELECT DISTINCT v.display_name as name0  FROM Preset_Id pi  WHERE x AND pi.instrument_key "
                          "NOT IN (?,?)");
}

TEST(FilterBanks, HomeListHidesALoneFactoryBank)
{
    struct Case
    {
        std::vector<FilterRow> banks;
        std::vector<std::string> home;
    };
    // With "Factory" as the only bank there is nothing to choose, so the home list stays empty
    // while the panel still shows it. Once another bank exists both appear, and Factory goes last
    // although it would sort before Zeta.
    const Case cases[] = {
        { { Row({ "Factory" }) }, {} },
        { { Row({ "Zeta" }), Row({ "Factory" }) }, Names({ "Zeta", "Factory" }) },
    };
    for (const Case& item : cases)
    {
        ScriptedOwner owner;
        owner.rules = { { "SELECT DISTINCT p.name", item.banks } };
        PacksController banks;
        banks.Init({ "Packs", "pack", "Banks", "p", "", "", 0, false, false }, &owner);
        ListDouble panel;
        ListDouble home;
        banks.AddListener(&panel);
        // The home view is registered separately and gets its own filtered names, so it may differ
        // from the panel.
        banks.SetHomeListener(&home);
        banks.SetNames(banks.BuildNamesQuery("", BoundSql(), "p", BoundSql(), BoundSql()), false);
        EXPECT_EQ(home.entries, item.home);
        EXPECT_EQ(panel.entries.size(), item.banks.size());
        EXPECT_GE(panel.rebuilds, 1);
    }
}

TEST(FilterBanks, PackIconIsCopiedOnceIntoTheListsFolder)
{
    const auto folder = KeystrandTest::MakeTempFolder("pack-icons");
    std::filesystem::create_directories(folder / "icons");
    std::filesystem::create_directories(folder / "list");
    // The source icon is named after the product id, while the copy in the list's folder gets the
    // name of the pack.
    std::ofstream(folder / "icons" / "77.png") << "png";
    // The trailing slash is needed because folder and file name are simply joined.
    const std::string icons = (folder / "icons").string() + "/";
    ScriptedOwner owner;
    owner.rules = { { "FROM Purchasable_Packs", { Row({ "Pack One", "77", icons.c_str() }), Row({ "../up", "77", nullptr }) } },
                    { "SELECT DISTINCT p.name", { Row({ "Pack One" }), Row({ "../up" }) } } };
    PacksController banks;
    banks.Init({ "Packs", "pack", "Banks", "p", "", "", 0, false, false }, &owner);
    ListDouble panel;
    panel.imageFolder = (folder / "list").string() + "/";
    banks.AddListener(&panel);
    banks.SetNames(banks.BuildNamesQuery("", BoundSql(), "p", BoundSql(), BoundSql()), false);
    ASSERT_EQ(banks.GetProductIds().size(), 2u);
    EXPECT_EQ(banks.GetEntryImage("Pack One"), panel.imageFolder + "Pack One.png");
    EXPECT_EQ(banks.GetEntryImage("../up"), ""); // a name that leaves the folder gets no copy
    // Joined to the list's folder, "../up" would point to up.png one level higher, so the check
    // looks there.
    EXPECT_FALSE(std::filesystem::exists(folder / "up.png"));
}

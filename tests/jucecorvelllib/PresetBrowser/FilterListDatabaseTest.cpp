/*
 * Runs the preset browser's filter lists against a generated database of 300 presets and compares
 * what comes back with names worked out from each preset's index. Selections made on the lists and
 * the fields of a browsing state go through InputsFor into BuildClauses, whose clauses then drive
 * the browser list, the entry names of each filter or the set of matching entries. The fixture's
 * database, lists, owner and state are shared by the helpers of a test, so a test that tries
 * several selections has to reset them in between. Entry names are refreshed before a type is
 * selected, and a browser statement is built before the matching run, which takes its WHERE part.
 * Further tests cover result order, bound values, an index that must not alter results, and the
 * search column against its lower-cased form.
 */
#include "tests/jucecorvelllib/PresetBrowser/FilterTestPresets.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;

namespace
{
constexpr int kPresets = 300;

// True for 49, 99, 149, 199, 249 and 299. These six rows are in the table but must not show up in
// a list, so an expectation covers at most 294 names.
bool Hidden(int i)
{
    return i % 50 == 49;
}

// Asks keep only about indexes that are not hidden. For i % 4 == 1 there are 75 indexes below 300,
// and 49, 149 and 249 are hidden, which leaves 72 names.
std::vector<std::string> ExpectedNames(const std::function<bool(int)>& keep)
{
    std::vector<std::string> names;
    for (int i = 0; i < kPresets; ++i)
        if (!Hidden(i) && keep(i))
            names.push_back(GeneratedName(i));
    // Plain byte order, which puts "Preset 10" before "Preset 2". It need not resemble the
    // browser's order, because the actual names go through the same sort before the comparison.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> Sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

// GoogleTest constructs a new fixture object for each test, so selections and state do not carry
// over from one test to the next.
class FilterListDatabase : public testing::Test
{
protected:
    FilterListDatabase() : presets(MakeTempFolder("filter-lists"), kPresets), owner(presets.model.GetDatabase(), lists)
    {
        // Has to wait for the constructor body: the owner is built from the lists and is declared
        // after them, so it does not exist yet while the lists are being constructed.
        lists.Init(owner, true);
    }

    Database& Db() { return presets.model.GetDatabase(); }
    // Passing true asks for the reduced clauses that entry names use; the matching runs pass false
    // for the full set. State and selections are read at the time of the call, so a change to
    // either needs another call to take effect.
    void RefreshNames() { lists.RefreshNames(lists.BuildClauses(InputsFor(state), true)); }

    // Members are constructed in this order, whatever the initializer list says. The owner takes
    // the database and the lists, so both must stay above it; destruction runs in reverse and
    // removes the owner first.
    FilterTestDatabase presets;
    PresetBrowserFilterLists lists;
    DatabaseFilterOwner owner;
    BrowsingState state;
};
} // namespace

TEST_F(FilterListDatabase, SelectionsNarrowTheList)
{
    // One row of the table: select sets up the lists and state, expected says for a preset index
    // whether that preset should be listed, and name identifies the row when it fails.
    struct Case
    {
        const char* name;
        std::function<void(PresetBrowserFilterLists&, BrowsingState&)> select;
        std::function<bool(int)> expected;
    };
    const Case cases[] = {
        { "nothing selected", [](auto&, auto&) {}, [](int) { return true; } },
        { "one bank", [](auto& l, auto&) { l.banks.ToggleSelection("Zeta", false, false); },
          [](int i) { return i % 4 == 1; } },
        { "two banks combine with OR",
          [](auto& l, auto&) {
              // The second argument is false for the first bank and true for the next one, which
              // adds to the selection instead of replacing it. Both remainders, 1 and 3, are
              // therefore expected.
              l.banks.ToggleSelection("Zeta", false, false);
              l.banks.ToggleSelection("Rock 'n' Roll", true, false);
          },
          [](int i) { return i % 4 == 1 || i % 4 == 3; } },
        { "bank and type combine with AND",
          [](auto& l, auto&) {
              // Zeta holds the indexes with remainder 1 and Pad those with remainder 2, so no
              // preset has both. Joining the two clauses with OR would list about half of the
              // presets instead of none.
              l.banks.ToggleSelection("Zeta", false, false);
              l.types.ToggleSelection("Pad", false, false);
          },
          [](int) { return false; } },
        { "type", [](auto& l, auto&) { l.types.ToggleSelection("Pad", false, false); },
          [](int i) { return i % 4 == 2; } },
        { "subtype of a type replaces the type",
          [](auto& l, auto&) {
              // Soft covers every other Pad preset: 2 / 4 is 0, so index 2 is in, 6 / 4 is 1, so 6
              // is out, and 10 is in again. If the type clause still applied beside the subtype
              // with OR, index 6 would come back.
              l.types.ToggleSelection("Pad", false, false);
              l.subtypes.ToggleSelection("Soft", false, false);
          },
          [](int i) { return i % 4 == 2 && (i / 4) % 2 == 0; } },
        { "designer with a quote", [](auto& l, auto&) { l.designers.ToggleSelection("O'Neil", false, false); },
          [](int i) { return i % 3 == 2; } },
        { "artist", [](auto& l, auto&) { l.artists.ToggleSelection("Band", false, false); },
          [](int i) { return i % 7 == 0; } },
        { "unknown name finds no key and adds no clause",
          [](auto& l, auto&) { l.artists.ToggleSelection("Nobody", false, false); }, [](int) { return true; } },
        { "every selected characteristic is required",
          [](auto& l, auto&) {
              // Both calls pass false as second argument, yet both names stay selected, unlike the
              // banks above. Index 6 meets both conditions; index 4 is even but not divisible by 3
              // and drops out.
              l.characteristics.ToggleSelection("Bright", false, false);
              l.characteristics.ToggleSelection("Warm", false, false);
          },
          [](int i) { return i % 2 == 0 && i % 3 == 0; } },
        { "liked view", [](auto&, auto& s) { s.viewMode = BrowsingState::kViewLiked; },
          [](int i) { return i % 5 == 0; } },
        { "user view", [](auto&, auto& s) { s.viewMode = BrowsingState::kViewUser; },
          [](int i) { return i % 4 >= 2; } },
        // A typed "%" or "_" is a wildcard: "100%" is every text holding 100.
        { "percent is any run", [](auto&, auto& s) { s.searchText = "100%"; },
          [](int i) { return i == 1 || i == 7 || i == 100; } },
        { "underscore is any one character", [](auto&, auto& s) { s.searchText = "p_rcent"; },
          [](int i) { return i == 7; } },
        { "underscore matches itself too", [](auto&, auto& s) { s.searchText = "A_B"; }, [](int i) { return i == 2; } },
        { "backslash is literal", [](auto&, auto& s) { s.searchText = "k\\s"; }, [](int i) { return i == 4; } },
        { "quotes", [](auto&, auto& s) { s.searchText = "rock 'n' roll"; }, [](int i) { return i == 3; } },
        { "SQL-looking text", [](auto&, auto& s) { s.searchText = "'; DROP TABLE"; }, [](int i) { return i == 5; } },
        { "comment match", [](auto&, auto& s) { s.searchText = "needle"; }, [](int i) { return i == 6; } },
        { "search and bank",
          [](auto& l, auto& s) {
              // The rfind with position 0 tests only the start of the name. Index 13 has remainder
              // 1 and passes, while index 10 has the prefix but remainder 2 and fails.
              s.searchText = "Preset 1";
              l.banks.ToggleSelection("Zeta", false, false);
          },
          [](int i) { return i % 4 == 1 && GeneratedName(i).rfind("Preset 1", 0) == 0; } },
    };
    RefreshNames(); // the types clause needs to know each type's subtypes
    for (const Case& item : cases)
    {
        // The lists are shared by all rows of the table, so a selection left from the previous row
        // would narrow this one too.
        for (SmartFilledController* list : lists.All())
            list->ClearSelection(false);
        state = BrowsingState();
        item.select(lists, state);
        // Sorted because this test is about which presets are listed; the order is checked in
        // other tests.
        EXPECT_EQ(Sorted(ListNames(lists, Db(), state)), ExpectedNames(item.expected)) << item.name;
    }
    // Counts the hidden rows too, so the full 300 is expected. It also shows that the table
    // outlived the search for "'; DROP TABLE", which was treated as text.
    EXPECT_EQ(presets.model.GetDatabase().QueryInt("SELECT COUNT(*) FROM Preset_Id"), kPresets);
}

TEST_F(FilterListDatabase, SearchPutsNameMatchesBeforeCommentMatches)
{
    // Gives the search one hit by comment next to the preset whose name is a_b.
    Db().Execute("UPDATE Preset_Id SET comment = 'about a_b' WHERE name = ?", { "Preset 10" });
    state.searchText = "a_b";
    EXPECT_EQ(ListNames(lists, Db(), state), (std::vector<std::string> { "a_b", "Preset 10" }));
    // Descending order by name alone would put "Preset 10" first. The kind of match has to stay
    // the leading sort key and keep its direction.
    state.primaryDescending = true;
    EXPECT_EQ(ListNames(lists, Db(), state), (std::vector<std::string> { "a_b", "Preset 10" }));
}

TEST_F(FilterListDatabase, TagViewJoinsTheTagsInEveryForm)
{
    Db().Execute("INSERT INTO Tags_V2 (name, display_name) VALUES (?, ?)", { "it's", "it's" });
    // The SELECT has no WHERE, so preset 8 gets a row for each tag in Tags_V2, the new "it's"
    // among them.
    Db().Execute("INSERT INTO Preset_Tags_V2 (preset_key, tag_key, date_added) SELECT ?, key_id, '0' FROM Tags_V2",
                 { presets.keys[8] });
    state.viewMode = BrowsingState::kViewTag;
    EXPECT_EQ(ListNames(lists, Db(), state, "it's"), std::vector<std::string> { "Preset 8" });

    // The reduced form (entry names) names the tag as well: only the tagged preset's entries.
    const PresetQuery::FilterClauses reduced = lists.BuildClauses(InputsFor(state, "it's"), true);
    // Index 8 has remainder 0, which makes it a Factory preset of type Bass. If the tag were lost
    // in this form, the other banks and types would appear as well.
    lists.RefreshNames(reduced);
    EXPECT_EQ(lists.types.GetNames(), std::vector<std::string> { "Bass" });
    EXPECT_EQ(lists.banks.GetNames(), std::vector<std::string> { "Factory" });
}

TEST_F(FilterListDatabase, EntryNamesFollowEachListsOrder)
{
    RefreshNames();
    // This order is not alphabetical, so the names are compared as they come; sorting them first
    // would hide a wrong order.
    EXPECT_EQ(lists.banks.GetNames(), (std::vector<std::string> { "Zeta", "alpha", "Rock 'n' Roll", "Factory" }));
    EXPECT_EQ(lists.soundBanks.GetNames(), lists.banks.GetNames());
    EXPECT_EQ(lists.types.GetNames(), (std::vector<std::string> { "Bass", "Keys", "Pad", "Piano" }));
    EXPECT_EQ(lists.subtypes.GetSubtypesOf("Pad"), (std::vector<std::string> { "Dark", "Soft" }));
    EXPECT_EQ(lists.subtypes.GetSubtypesOf("Bass"), (std::vector<std::string> { "Other", "Synth" }));
    // Sorted first, so only the set of designers is checked here and not their order.
    EXPECT_EQ(Sorted(lists.designers.GetNames()), (std::vector<std::string> { "Ann", "Bob", "O'Neil" }));
    EXPECT_EQ(lists.artists.GetNames(), std::vector<std::string> { "Band" });
    EXPECT_EQ(lists.characteristics.GetNamesByType().at("Genres"), (std::vector<std::string> { "Bright", "Warm" }));
    EXPECT_EQ(lists.variations.GetNames(), std::vector<std::string> { "Keystrand" });
    // Every entry matches until the matching run says otherwise.
    EXPECT_TRUE(lists.types.IsMatching("Piano"));
}

TEST_F(FilterListDatabase, RefreshPrunesSelectionsThatVanished)
{
    RefreshNames();
    lists.types.ToggleSelection("Pad", false, false);
    // No bank has this name, so it survives the refresh only if bank selections are not checked
    // against the entries.
    lists.banks.ToggleSelection("Gone", false, false);
    state.viewMode = BrowsingState::kViewLiked; // liked presets: i % 5 == 0, no type is missing
    // Index 10 is both liked (10 % 5 == 0) and a Pad (10 % 4 == 2), so Pad would keep its entry in
    // the liked view. Clearing the flag on all Pad presets removes the entry, and the selection
    // has to go with it.
    Db().Execute("UPDATE Preset_Id SET favorite = 0 WHERE type_v2 = (SELECT key_id FROM Types_V2 WHERE name = 'Pad')");
    RefreshNames();
    EXPECT_TRUE(lists.types.GetSelectedNames().empty());
    // The bank lists are refilled without pruning.
    EXPECT_EQ(lists.banks.GetSelectedNames(), std::vector<std::string> { "Gone" });
}

TEST_F(FilterListDatabase, MatchingEntriesLeaveTheirOwnDimensionOut)
{
    RefreshNames();
    lists.banks.ToggleSelection("Zeta", false, false);
    lists.designers.ToggleSelection("Ann", false, false);
    const PresetQuery::FilterClauses full = lists.BuildClauses(InputsFor(state), false);
    BoundSql lastWhere;
    // Called for lastWhere, which it fills for the matching run; the statement it returns is not
    // used.
    PresetQuery::BuildBrowserListStatement(full, state, 0, 82, &lastWhere);
    lists.RefreshMatching(full, lastWhere, state.searchText, 82, owner);

    // Every bank still matches (the banks clause is not applied to the banks list).
    EXPECT_EQ(lists.banks.GetMatchingNames(),
              (std::set<std::string> { "Factory", "Rock 'n' Roll", "Zeta", "alpha" }));
    // Zeta holds only Keys presets.
    EXPECT_EQ(lists.types.GetMatchingNames(), std::set<std::string> { "Keys" });
    // Designers ignore their own selection; artists ignore the designers too.
    EXPECT_EQ(lists.designers.GetMatchingNames(), (std::set<std::string> { "Ann", "Bob", "O'Neil" }));
    // Index 21 is in Zeta (21 % 4 == 1) and has the artist (21 % 7 == 0), so Band matches within
    // the selected bank.
    EXPECT_EQ(lists.artists.GetMatchingNames(), std::set<std::string> { "Band" });

    state.searchText = "no such preset";
    const PresetQuery::FilterClauses searching = lists.BuildClauses(InputsFor(state), false);
    lists.RefreshMatching(searching, lastWhere, state.searchText, 82, owner);
    EXPECT_TRUE(lists.types.GetMatchingNames().empty());
    EXPECT_EQ(lists.types.GetNames().size(), 4u); // the search leaves the entry names alone
}

TEST_F(FilterListDatabase, DescriptionsAreLoadedForTheListsName)
{
    // Two descriptions share the name "O'Neil" and differ in table_display_name. Looking them up
    // by name alone could give the designer the text meant for a bank.
    Db().Execute("INSERT INTO Descriptions (table_display_name, name, description) VALUES (?, ?, ?), (?, ?, ?)",
                 { "Sound Designers", "O'Neil", "Makes pads", "Banks", "O'Neil", "not a designer" });
    // The fixture's lists were initialized before these rows existed. Descriptions are read during
    // Init, so a second set of lists is needed to see them.
    PresetBrowserFilterLists fresh;
    DatabaseFilterOwner freshOwner(Db(), fresh);
    fresh.Init(freshOwner, true);
    EXPECT_EQ(fresh.designers.GetDescriptions(), (std::map<std::string, std::string> { { "O'Neil", "Makes pads" } }));
}

TEST_F(FilterListDatabase, EveryStatementBindsAllItsValues)
{
    RefreshNames();
    // The quote in the name would show up in the statement text if the name were pasted in rather
    // than bound.
    lists.characteristics.ToggleSelection("It's", false, false);
    lists.variations.ToggleSelection(FilterVariationsController::kMultiEntry, false, false);
    state.searchText = "x";
    const PresetQuery::FilterClauses full = lists.BuildClauses(InputsFor(state), false);
    BoundSql lastWhere;
    PresetQuery::BuildBrowserListStatement(full, state, 1, 82, &lastWhere);
    // Drops what the owner has recorded so far, so the loop below looks at the statements of this
    // matching run.
    owner.statements.clear();
    lists.RefreshMatching(full, lastWhere, state.searchText, 82, owner);
    // With nothing recorded, the loop would check nothing and the test would still pass.
    ASSERT_FALSE(owner.statements.empty());
    for (const BoundSql& statement : owner.statements)
    {
        EXPECT_EQ(std::count(statement.text.begin(), statement.text.end(), '?'),
                  static_cast<std::ptrdiff_t>(statement.values.size()))
            << statement.text;
        // No text reaches the statement; the only literals are fixed ones.
        std::string text = statement.text;
        // Cuts out each occurrence of the allowed literal, searching from the start again after
        // each erase. Any quote left after that belongs to a literal that is not on the list.
        for (const std::string fixed : { "packname = 'Factory'" })
            for (size_t at = text.find(fixed); at != std::string::npos; at = text.find(fixed))
                text.erase(at, fixed.size());
        EXPECT_EQ(text.find('\''), std::string::npos) << statement.text;
    }
}

TEST_F(FilterListDatabase, CombinedFilterIndexLeavesTheListAsItWas)
{
    struct Case
    {
        const char* name;
        std::vector<const char*> banks;
        std::vector<const char*> types;
        std::vector<const char*> designers;
        const char* search;
        bool descending;
    };
    const Case cases[] = {
        { "three filters and a text", { "alpha" }, { "Pad" }, { "Ann" }, "preset 1", false },
        { "three filters, descending", { "alpha" }, { "Pad" }, { "Ann" }, "", true },
        { "two banks", { "alpha", "Factory" }, { "Pad" }, { "Ann" }, "", false },
        { "two of each", { "Zeta", "Rock 'n' Roll" }, { "Keys", "Piano" }, { "Bob", "O'Neil" }, "", false },
        { "bank and designer", { "Zeta" }, {}, { "O'Neil" }, "1", false },
        { "bank and type", { "Factory" }, { "Bass" }, {}, "", false },
        { "designer alone", {}, {}, { "Bob" }, "5", true },
        { "no filter, a text", {}, {}, {}, "a_b", false },
    };
    RefreshNames();
    // Starts from cleared lists and a new state, then selects with true so that several names of
    // one filter add up. The result is returned unsorted, so the comparison below covers the order
    // of the rows as well.
    auto listOf = [this](const Case& item)
    {
        for (SmartFilledController* list : lists.All())
            list->ClearSelection(false);
        state = BrowsingState();
        state.searchText = item.search;
        state.primaryDescending = item.descending;
        for (const char* bank : item.banks)
            lists.banks.ToggleSelection(bank, true, false);
        for (const char* type : item.types)
            lists.types.ToggleSelection(type, true, false);
        for (const char* designer : item.designers)
            lists.designers.ToggleSelection(designer, true, false);
        return ListNames(lists, Db(), state);
    };
    // All results with the index are collected before it is dropped, because the test does not
    // create it again.
    std::vector<std::vector<std::string>> indexed;
    for (const Case& item : cases)
        indexed.push_back(listOf(item));

    std::string plan;
    // SQLite puts the readable description of a plan step in the fourth column, hence values[3].
    // The callback appends it for each step and returns 0, since any other value would stop the
    // query.
    Db().Execute("EXPLAIN QUERY PLAN SELECT key_id FROM Preset_Id WHERE pack = 1 AND type_v2 = 2 AND sound_designer = 3",
                 [](void* data, int count, char** values, char**) {
                     *static_cast<std::string*>(data) += count > 3 && values[3] != nullptr ? values[3] : "";
                     return 0;
                 },
                 &plan);
    // If SQLite did not choose this index even for equality on all three columns, the comparison
    // below would say little about it.
    EXPECT_NE(plan.find("pid_pack_type_designer"), std::string::npos) << plan;

    // The drop must succeed, otherwise the second run would still have the index and compare it
    // with itself.
    ASSERT_EQ(Db().Execute("DROP INDEX pid_pack_type_designer"), 0);
    for (size_t index = 0; index < std::size(cases); ++index)
    {
        // Two empty lists would be equal without proving anything, so each case has to find at
        // least one preset.
        EXPECT_FALSE(indexed[index].empty()) << cases[index].name;
        EXPECT_EQ(indexed[index], listOf(cases[index])) << cases[index].name;
    }
}

TEST_F(FilterListDatabase, SearchColumnMatchesAsTheLowerCasedFormDid)
{
    // Each name is stored as the name and as the comment of its own row.
    const std::vector<std::string> names = {
        "Preset 1",    "PRESET 10",  "pr\xC3\xA9set",  "PR\xC3\x89SET", "\xC3\x89", "\xC3\xA9", "100% Pure",
        "a_b",         "AxB",        "back\\slash",    "BACK\\SLASH",   "Mixed CaSe", "\xC3\x9F", "SS",
        "x\xFF\xFEy",  "",           "'quoted'",       "tab\there",     "[Z]",        "@`{",
    };
    const std::vector<std::string> texts = {
        "preset",  "PRESET 1", "\xC3\xA9", "\xC3\x89", "%",  "_", "\\", "a_b", "A_B", "ss", "\xFF", " ",
        "'",       "mixed case", "SLASH",  "[z]",      "@",  "`", "{",  "10",  "x\xFF\xFEY",
    };
    ASSERT_EQ(Db().Execute("CREATE TEMP TABLE Searched (name TEXT NOT NULL, comment TEXT NOT NULL)"), 0);
    for (const std::string& name : names)
    {
        // The other column is left empty, so a match can be traced to one side: the first row can
        // answer 1 for a name match, the second 2 for a comment match.
        ASSERT_EQ(Db().Execute("INSERT INTO Searched (name, comment) VALUES (?, '')", { name }), 0);
        ASSERT_EQ(Db().Execute("INSERT INTO Searched (name, comment) VALUES ('', ?)", { name }), 0);
    }
    // Splices the column fragment, which brings its own leading comma, in after the rowid and
    // returns one entry per row. A CASE without ELSE yields NULL when neither side matches, which
    // is returned as "NULL". The fixed rowid order lets two results be compared position by
    // position.
    auto found = [this](const std::string& column, const std::vector<QueryValue>& values)
    {
        BoundSql statement("SELECT pi.rowid " + column + " FROM Searched pi ORDER BY pi.rowid");
        statement.values = values;
        std::vector<std::string> result;
        for (const FilterRow& row : RunStatement(Db(), statement))
            result.push_back(row.size() > 1 && row[1] ? *row[1] : "NULL");
        return result;
    };
    for (const std::string& text : texts)
    {
        const BoundSql column = PresetQuery::BuildSearchColumn(text);
        // Takes the same two bound values, name pattern first, so the results can differ only
        // through the expression itself. It relies on the alias pi used by the query above.
        const std::string lowered =
            ", CASE WHEN LOWER(pi.name) LIKE ? THEN 1 WHEN LOWER(pi.comment) LIKE ? THEN 2 END search_found ";
        const std::vector<std::string> now = found(column.text, column.values);
        // There is no WHERE, so 20 names in two rows each must give 40 entries, matched or not. A
        // statement that failed in both forms could otherwise compare equal as two empty results.
        EXPECT_EQ(now.size(), names.size() * 2) << text;
        EXPECT_EQ(now, found(lowered, column.values)) << text;
    }
}

/*
 * These tests pin down the exact SQL text that the preset query builders produce, together with
 * the list of values meant for its "?" placeholders. Text and values are checked as a pair because
 * binding goes by position: a clause that moves in the text must move its values too. The early
 * tests cover single clauses, and the list test joins such clauses into one statement and checks
 * the combined value order. The remaining tests cover number parsing, turning a result row into a
 * PresetDataId, and looking up a subtype's parent type. Table-driven cases stream their name or
 * input text, so a failure shows which row broke.
 */
#include "jucecorvelllib/src/PresetBrowser/PresetQuery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::PresetQuery;

namespace
{
// Builds expected values as 64-bit integers. The element type matters, because a QueryValue
// holding text "82" would not equal one holding the number 82.
std::vector<QueryValue> Ints(std::initializer_list<std::int64_t> values)
{
    return { values.begin(), values.end() };
}
} // namespace

TEST(PresetQueryInstruments, ClauseOfKeys)
{
    // A small local list keeps the expected SQL independent of the real renamed keys, which the
    // last test uses.
    const std::array<std::int32_t, 2> renamed = { 7, 8 };
    struct Case
    {
        const char* name;
        std::vector<std::string> keys;
        bool grouping;
        const char* prefix;
        const char* condition;
        std::vector<QueryValue> values; // prefix values, then condition values
    };
    // The SQL shape follows the number of keys passed in, not the number that survive. One key
    // gives a direct comparison, while { "x", "82" } still gets the WITH form although only 82 is
    // left. With grouping on, renamed keys are dropped: { 82, 3, 7 } leaves two placeholders. When
    // renamed keys are all there is, the result is (0=0), which restricts nothing, whereas a lone
    // unreadable key gives (0=1), which matches no row. The whole text must be a number, so "82 OR
    // 1=1" is refused rather than read as 82.
    const Case cases[] = {
        { "no key", {}, true, "", "(0=0)", {} },
        { "one key", { "82" }, true, "", "(pi.instrument_key=?)", Ints({ 82 }) },
        { "multi-only key", { "26" }, true, "", "(pi.mode=1 AND pi.instrument_key=?)", Ints({ 26 }) },
        { "renamed key grouped", { "7" }, true, "", "(0=0)", {} },
        { "renamed keys grouped", { "7", "8" }, true, "", "(0=0)", {} },
        { "renamed key not grouped", { "7" }, false, "", "(pi.instrument_key=?)", Ints({ 7 }) },
        { "any and multi", { "82", "26" }, true, "WITH insts_any AS (VALUES (?)) , insts_multi AS (VALUES (?)) ",
          "(( (pi.instrument_key IN insts_any) OR (pi.mode=1 AND pi.instrument_key IN insts_multi) ))",
          Ints({ 82, 26 }) },
        { "several any", { "82", "3", "7" }, true, "WITH insts_any AS (VALUES (?),(?)) ",
          "(( (pi.instrument_key IN insts_any) ))", Ints({ 82, 3 }) },
        { "only multi among several", { "26", "7" }, true, "WITH insts_multi AS (VALUES (?)) ",
          "(( (pi.mode=1 AND pi.instrument_key IN insts_multi) ))", Ints({ 26 }) },
        { "out of range is no key", { "99999999999" }, true, "", "(0=1)", {} },
        { "text is no key", { "82 OR 1=1" }, true, "", "(0=1)", {} },
        { "empty text is no key", { "" }, true, "", "(0=1)", {} },
        { "bad key among good ones", { "x", "82" }, true, "WITH insts_any AS (VALUES (?)) ",
          "(( (pi.instrument_key IN insts_any) ))", Ints({ 82 }) },
    };
    for (const Case& item : cases)
    {
        const InstrumentsClause clause = BuildInstrumentsClause(item.keys, item.grouping, renamed);
        EXPECT_EQ(clause.prefix.text, item.prefix) << item.name;
        EXPECT_EQ(clause.condition.text, item.condition) << item.name;
        // Prefix values go first because the WITH text stands before the condition in the finished
        // statement, so this is the order in which the placeholders are met.
        std::vector<QueryValue> values = clause.prefix.values;
        values.insert(values.end(), clause.condition.values.begin(), clause.condition.values.end());
        EXPECT_EQ(values, item.values) << item.name;
    }
}

TEST(PresetQueryWhere, FirstClauseOpensTheWhereAndEmptyOnesAreSkipped)
{
    // The keyword depends on whether anything has been added yet: the first non-empty clause gets
    // " WHERE ", later ones " AND ". An empty clause must leave the text untouched, or the next
    // one would start with the wrong keyword. The double spaces in the expected text come from the
    // clauses' own leading space.
    BoundSql where;
    AppendWhereClause(where, BoundSql());
    EXPECT_TRUE(where.empty());
    AppendWhereClause(where, BoundSql(" a = ?", { std::string("x") }));
    AppendWhereClause(where, BoundSql());
    AppendWhereClause(where, BoundSql(" b = ?", { std::int64_t { 2 } }));
    EXPECT_EQ(where.text, " WHERE  a = ? AND  b = ?");
    EXPECT_EQ(where.values, (std::vector<QueryValue> { std::string("x"), std::int64_t { 2 } }));
}

TEST(PresetQueryOrder, SortCodes)
{
    struct Case
    {
        const char* name;
        bool favoritesFirst;
        bool featured;
        std::int32_t primary;
        bool primaryDescending;
        std::int32_t secondary;
        bool searching;
        // Decides which sort terms may be used. With SortJoins::record, codes 4 and 6 fall back to
        // pi.name, since an ORDER BY naming an alias the statement does not join would be rejected
        // by the database.
        SortJoins joins;
        const char* expected;
    };
    // The search and favourite terms come before the primary sort, but only when a valid secondary
    // sort exists: secondary 0 or 99 removes them, and primary 0, 42 or -1 removes the whole ORDER
    // BY. Type (2) brings the subtype along in the same direction, even with secondary 0.
    const Case cases[] = {
        { "default", false, false, 1, false, 3, false, SortJoins::browserList,
          " ORDER BY LOWER(pi.name) ASC , LOWER(sd.name) ASC " },
        { "favourites and search first", true, false, 1, false, 3, true, SortJoins::browserList,
          " ORDER BY  cast(search_found as text) ASC ,  favorite DESC, LOWER(pi.name) ASC , LOWER(sd.name) ASC " },
        { "primary 0 is no order", true, false, 0, false, 3, true, SortJoins::browserList, "" },
        { "secondary 0 drops favourites and search", true, false, 3, true, 0, true, SortJoins::browserList,
          " ORDER BY LOWER(sd.name) DESC " },
        { "type then subtype", false, false, 2, true, 0, false, SortJoins::browserList,
          " ORDER BY LOWER(t.name) DESC , LOWER(st.name) DESC " },
        { "featured turns name into featured", false, true, 1, true, 0, false, SortJoins::browserList,
          " ORDER BY f.featured_idx DESC, LOWER(pi.name) DESC " },
        { "bank", false, false, 5, false, 0, false, SortJoins::record,
          " ORDER BY (CASE WHEN pi.patchery_factory > 0 THEN LOWER('Patchery Factory') ELSE LOWER(p.name) END) ASC " },
        { "unknown primary is no order", false, false, 42, false, 3, false, SortJoins::browserList, "" },
        { "negative primary is no order", false, false, -1, true, 3, false, SortJoins::browserList, "" },
        { "unknown secondary is none, so no favourites or search", true, false, 1, false, 99, true,
          SortJoins::browserList, " ORDER BY LOWER(pi.name) ASC " },
        { "record query cannot sort by instrument", false, false, 4, false, 0, false, SortJoins::record,
          " ORDER BY LOWER(pi.name) ASC " },
        { "record query cannot sort by featured", false, false, 6, false, 4, false, SortJoins::record,
          " ORDER BY LOWER(pi.name) ASC , LOWER(sd.name) ASC " },
        { "browser list sorts by instrument", false, false, 4, false, 0, false, SortJoins::browserList,
          " ORDER BY (CASE WHEN pi.instrument_key_part1 != 0 THEN LOWER(v1.name) ELSE (CASE WHEN "
          "pi.instrument_key_part2 != 0 THEN LOWER(v2.name) ELSE LOWER(i.name) END) END) ASC " },
    };
    // The literal false is the same for every case, and the secondary terms expected above are all
    // ASC.
    for (const Case& item : cases)
        EXPECT_EQ(BuildOrderBy(item.favoritesFirst, item.featured, item.primary, item.primaryDescending,
                               item.secondary, false, item.searching, item.joins),
                  item.expected)
            << item.name;
}

TEST(PresetQuerySearch, TextIsBoundWithItsWildcardsEscaped)
{
    struct Case
    {
        const char* text;
        const char* pattern;
    };
    // The text is lower-cased and wrapped in "%", so "Ab'C" becomes "%ab'c%". Quotes are not
    // doubled, because the pattern is passed as a bound value and never becomes part of the SQL
    // text.
    const Case cases[] = {
        { "Ab'C", "%ab'c%" },
        // The text's "%" and "_" stay wildcards; a backslash is no escape.
        { "100%", "%100%%" },
        { "a_b", "%a_b%" },
        { "back\\slash", "%back\\slash%" },
        { "Rock 'n' Roll", "%rock 'n' roll%" },
        { "'; DROP TABLE Preset_Id; --", "%'; drop table preset_id; --%" },
        { "\"quoted\"", "%\"quoted\"%" },
        { "\xC3\x89t\xC3\xA9", "%\xC3\x89t\xC3\xA9%" }, // only ASCII letters are lower-cased
    };
    for (const Case& item : cases)
    {
        EXPECT_EQ(MakeLikePattern(item.text), item.pattern) << item.text;
        // The leading comma lets the column follow an existing select list. CASE stops at the
        // first match, so a name hit gives 1, a comment-only hit gives 2 and no hit gives NULL;
        // sorting search_found ascending therefore lists name hits first. The pattern appears
        // twice in the values because there are two placeholders.
        const BoundSql column = BuildSearchColumn(item.text);
        EXPECT_EQ(column.text, ", CASE WHEN pi.name LIKE ? THEN 1 WHEN pi.comment LIKE ? THEN 2 END search_found ")
            << item.text;
        EXPECT_EQ(column.values, (std::vector<QueryValue> { std::string(item.pattern), std::string(item.pattern) }));
    }
    // Empty text adds no column at all, instead of a "%%" pattern that would match every non-null
    // name.
    EXPECT_TRUE(BuildSearchColumn("").empty());
}

TEST(PresetQueryViewMode, Conditions)
{
    // The second argument matters only for mode 2, where it is bound as the tag name; the other
    // modes return fixed text, and mode 0 adds no condition.
    EXPECT_EQ(BuildViewModeCondition(0, "t").text, "");
    EXPECT_EQ(BuildViewModeCondition(1, "t").text, " (pi.favorite = 1) ");
    EXPECT_EQ(BuildViewModeCondition(3, "t").text, " (p.factory = 0) ");
    const BoundSql tag = BuildViewModeCondition(2, "it's");
    EXPECT_EQ(tag.text, " (tags.name = ?) ");
    EXPECT_EQ(tag.values, (std::vector<QueryValue> { std::string("it's") }));
}

TEST(PresetQueryList, StatementPutsEveryValueInPlaceholderOrder)
{
    FilterClauses clauses;
    // The common clause already carries its own WHERE keyword, so the clauses after it have to
    // join with AND.
    clauses.common = BoundSql(" WHERE (pi.hide_in_browser = 0) AND  (tags.name = ?) ", { std::string("tag") });
    clauses.banks = BoundSql("(pack=?)", { std::int64_t { 4 } });
    clauses.types = BoundSql("(type_v2=?)", { std::int64_t { 5 } });
    clauses.characteristics = BoundSql("c0.name IN ( ? , ? )", { std::string("Bright"), std::string("Warm") });
    clauses.instrumentsPrefix = BoundSql("WITH insts_any AS (VALUES (?)) ", { std::int64_t { 82 } });
    clauses.instrumentsCondition = BoundSql("(( (pi.instrument_key IN insts_any) ))");
    // Used as a bare condition: 1 and 2 count as true, while the NULL of a row without a hit
    // filters that row out.
    clauses.searchMarker = " search_found ";
    BrowsingState state;
    state.searchText = "x%";
    BoundSql where;
    // The 2 ends up in HAVING COUNT and equals the number of characteristic names in the IN list.
    // The 82 fills f.instrument_key. The last argument receives the WHERE part on its own.
    const BoundSql statement = BuildBrowserListStatement(clauses, state, 2, 82, &where);

    // Calling rfind with position 0 can only match at the very start, which makes it a prefix
    // test.
    EXPECT_EQ(statement.text.rfind("WITH insts_any", 0), 0u);
    EXPECT_NE(statement.text.find("AND f.instrument_key = ? "), std::string::npos);
    EXPECT_NE(statement.text.find(" GROUP BY pi.key_id HAVING COUNT(pi.key_id) = ? "), std::string::npos);
    EXPECT_NE(statement.text.find("AND  search_found  GROUP BY"), std::string::npos);
    EXPECT_NE(statement.text.find(" ORDER BY  cast(search_found as text) ASC , LOWER(pi.name) ASC"),
              std::string::npos);
    // One value per "?" is needed, or binding would shift or leave a parameter unset. The search
    // text cannot disturb this count, as it appears only among the values.
    EXPECT_EQ(std::count(statement.text.begin(), statement.text.end(), '?'),
              static_cast<std::ptrdiff_t>(statement.values.size()));
    // Follows the statement from left to right: WITH prefix, the search column's two patterns,
    // f.instrument_key, tag, bank, type, the two characteristics and finally the HAVING count. The
    // two 82s have different sources, the first being the prefix and the second the instrument
    // argument.
    const std::vector<QueryValue> expected = { std::int64_t { 82 }, std::string("%x%%"), std::string("%x%%"),
                                               std::int64_t { 82 },  std::string("tag"),    std::int64_t { 4 },
                                               std::int64_t { 5 },   std::string("Bright"), std::string("Warm"),
                                               std::int64_t { 2 } };
    EXPECT_EQ(statement.values, expected);
    EXPECT_EQ(where.text.rfind(" WHERE (pi.hide_in_browser = 0)", 0), 0u);
}

TEST(PresetQueryDecimal, LeadingDigits)
{
    struct Case
    {
        const char* text;
        std::int64_t value;
    };
    // Reading stops at the first non-digit after an optional sign, so "12abc" gives 12 and "x1"
    // gives 0. Null and empty text also give 0, and numbers too large for 64 bits stop at the
    // nearest limit instead of wrapping.
    const Case cases[] = {
        { nullptr, 0 },        { "", 0 },   { "12abc", 12 }, { "-7", -7 },
        { "+3", 3 },           { "x1", 0 }, { "99999999999999999999", INT64_MAX },
        { "-99999999999999999999", INT64_MIN },
    };
    // Streaming a null char pointer is undefined behaviour, hence the substitute word in the
    // message.
    for (const Case& item : cases)
        EXPECT_EQ(ReadDecimal(item.text), item.value) << (item.text ? item.text : "null");
}

TEST(PresetQueryRecordRow, ReadsEveryColumnByPosition)
{
    const char* row[16] = { "41", "Felt", "82", "1.2", "Ann", "Keys", "Grand", "1", "1", "soft", "1", "1600000000",
                            "3", "1", "Upright", "Band" };
    std::vector<PresetDataId> ids;
    // The signature has the form of an sqlite3_exec callback: a context pointer, here the list to
    // append to, then the column count, texts and names. The cast is needed because that form
    // takes char** without const. Returning 0 lets the query go on to its next row.
    ASSERT_EQ(CollectRecordRow(&ids, 16, const_cast<char**>(row), nullptr), 0);
    // ASSERT stops the test here if no row was added, since reading ids[0] from an empty vector
    // would be undefined.
    ASSERT_EQ(ids.size(), 1u);
    const PresetDataId& id = ids[0];
    EXPECT_EQ(id.mName, "Felt");
    EXPECT_EQ(id.mInstrumentKey, 82u);
    EXPECT_EQ(id.mInstrumentVersion, "1.2");
    EXPECT_EQ(id.mSoundDesigner, "Ann");
    EXPECT_EQ(id.mType, "Keys");
    EXPECT_EQ(id.mPackName, "Grand");
    EXPECT_TRUE(id.mIsFavorite);
    EXPECT_TRUE(id.mIsFactory);
    EXPECT_EQ(id.mComment, "soft");
    EXPECT_EQ(id.mMode, 1);
    EXPECT_EQ(id.mTimeLastSave, 1600000000u);
    EXPECT_EQ(id.mVariationIndex, 3);
    EXPECT_EQ(id.mHideInBrowser, 1);
    EXPECT_EQ(id.mSubtype, "Upright");
    EXPECT_EQ(id.mArtist, "Band");

    // Too few columns, or no list: nothing is read.
    EXPECT_EQ(CollectRecordRow(&ids, 15, const_cast<char**>(row), nullptr), 0);
    EXPECT_EQ(CollectRecordRow(nullptr, 16, const_cast<char**>(row), nullptr), 0);
    EXPECT_EQ(ids.size(), 1u);
}

TEST(PresetQueryRecordRow, NumbersAreThirtyTwoBitAndTimesClamped)
{
    struct Case
    {
        const char* text;
        std::uint64_t time;
        std::int32_t hidden;
    };
    const Case cases[] = {
        { "0", 0, 0 },
        { "7", 7, 7 },
        { "12abc", 12, 12 },
        { nullptr, 0, 0 },
        { "2147483647", 2147483647u, 2147483647 },
        { "99999999999", 2147483647u, 2147483647 },
        { "-5", 0, -5 },
        { "-99999999999", 0, INT32_MIN },
    };
    for (const Case& c : cases)
    {
        // The same text goes into column 11, the save time, and column 13, the hidden flag, to
        // show their different limits. The time is held between 0 and 2147483647, while the flag
        // keeps its sign: "-5" gives a time of 0 but a flag of -5, and "99999999999" gives
        // 2147483647 for both.
        const char* row[16] = { "1", "n", "82", "", "", "", "", "0", "0", "", "0", c.text, "0", c.text, "", "" };
        std::vector<PresetDataId> ids;
        CollectRecordRow(&ids, 16, const_cast<char**>(row), nullptr);
        ASSERT_EQ(ids.size(), 1u);
        EXPECT_EQ(ids[0].mTimeLastSave, c.time) << (c.text ? c.text : "null");
        EXPECT_EQ(ids[0].mHideInBrowser, c.hidden) << (c.text ? c.text : "null");
    }
}

TEST(PresetQueryParentType, BuiltInSubtypesNameTheirType)
{
    EXPECT_EQ(FindParentType(kProductInstrument, "Soft Bass"), std::optional<std::string>("Bass"));
    EXPECT_EQ(FindParentType(kProductInstrument, "Choir"), std::optional<std::string>("Pad"));
    // An unknown subtype yields an empty optional rather than an empty string, so callers can tell
    // "not found" from a name.
    EXPECT_EQ(FindParentType(kProductInstrument, "No Such Subtype"), std::nullopt);
    EXPECT_EQ(FindParentType(kAllInstruments, "Choir"), std::optional<std::string>("Pad"));
    // A product number such as -5 still finds the parent of "Choir", with the same result as
    // kAllInstruments.
    EXPECT_EQ(FindParentType(-5, "Choir"), std::optional<std::string>("Pad"));
}

TEST(PresetQueryInstruments, RenumberedInstrumentsAddNoRestriction)
{
    // Uses the real list, converted to text because keys reach the builder as strings. The list
    // must not be empty, as front() on an empty container is undefined.
    const std::vector<std::string> keys = { std::to_string(RenamedOldInstrumentKeys().front()) };
    EXPECT_EQ(BuildInstrumentsClause(keys, true, RenamedOldInstrumentKeys()).condition.text, "(0=0)");
    // New keys have to be inserted in ascending order, or this check fails.
    EXPECT_TRUE(std::is_sorted(RenamedOldInstrumentKeys().begin(), RenamedOldInstrumentKeys().end()));
}

/*
 * Assembles the browser's SQL from filter, search and sort choices, and turns result rows back
 * into records. Text and bound values grow together in BoundSql, so the order in which pieces are
 * appended is also the order of their values. BuildBrowserListStatement joins the pieces:
 * instrument prefix, select, joins, conditions, then sort order. The row readers take columns by
 * position, so a select list and its reader have to change together. The pieces also depend on
 * shared table aliases, which the joins must supply.
 */
#include "jucecorvelllib/src/PresetBrowser/PresetQuery.h"

#include "jucecorvelllib/src/Preset/vocabularies/EffectTypeTree.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentCatalogue.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentTypeTree.h"
#include "jucecorvelllib/src/Preset/vocabularies/SupersededInstrumentKeys.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

namespace Corvell::JuceCorvellLib
{
namespace
{
// Copies one row as optional texts, so a NULL column stays distinct from an empty text. The `data`
// pointer must be the row vector that RunStatement passes.
int CollectFilterRow(void* data, int columnCount, char** values, char**)
{
    auto& rows = *static_cast<std::vector<FilterRow>*>(data);
    FilterRow& row = rows.emplace_back();
    row.reserve(static_cast<size_t>(columnCount));
    for (int column = 0; column < columnCount; ++column)
        row.push_back(values[column] != nullptr ? std::optional<std::string>(values[column]) : std::nullopt);
    return 0;
}
} // namespace

DatabaseValues ToDatabaseValues(const std::vector<QueryValue>& values)
{
    DatabaseValues bound;
    bound.reserve(values.size());
    for (const QueryValue& value : values)
        std::visit([&bound](const auto& v) { bound.emplace_back(v); }, value);
    return bound;
}

std::vector<FilterRow> RunStatement(Database& database, const BoundSql& statement)
{
    std::vector<FilterRow> rows;
    database.Execute(statement.text, ToDatabaseValues(statement.values), CollectFilterRow, &rows);
    return rows;
}
} // namespace Corvell::JuceCorvellLib

namespace Corvell::JuceCorvellLib::PresetQuery
{
namespace
{
// Accepts a text only when the whole of it is a number: "26" gives 26, while "26a", "+5", " 7" and
// values beyond 32 bits give nothing.
std::optional<std::int32_t> ParseKey(const std::string& text)
{
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || last != end || text.empty())
        return std::nullopt;
    return value;
}

// NULL and empty text become the same empty string here.
std::string Text(char** values, int column)
{
    return values[column] != nullptr ? std::string(values[column]) : std::string();
}

bool IsOne(char** values, int column)
{
    return values[column] != nullptr && std::string_view(values[column]) == "1";
}

// Clamps before narrowing, so "3000000000" gives 2147483647 instead of wrapping to a negative
// number.
std::int32_t Int32(char** values, int column)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(ReadDecimal(values[column]),
                                                              std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// Negative values become 0; a direct cast would turn -1 into 4294967295.
std::uint32_t Key(char** values, int column)
{
    return static_cast<std::uint32_t>(std::max(0, Int32(values, column)));
}

std::string DirectionText(bool descending)
{
    return descending ? " DESC " : " ASC ";
}

// Writes only the inside of a VALUES list, one row per key. Keys 3 and 7 give "?),(?", which the
// caller's outer brackets complete to "(?),(?)".
void AppendJoinedKeys(BoundSql& sql, const std::vector<std::int32_t>& keys)
{
    for (size_t index = 0; index < keys.size(); ++index)
    {
        if (index > 0)
            sql += "),(";
        sql.Bind(static_cast<std::int64_t>(keys[index]));
    }
}

// Changes only A to Z, independent of the locale, so the bytes of multi-byte characters pass
// through untouched.
std::string LowerAscii(std::string_view text)
{
    std::string lowered(text);
    for (char& c : lowered)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lowered;
}
} // namespace

std::span<const std::int32_t> RenamedOldInstrumentKeys()
{
    // A constant table, never destroyed: a population or a timer still running while the
    // process exits reads it.
    static constexpr auto keys = []
    {
        // Copied in table order, so the ascending order promised to callers rests on the order of
        // the table itself.
        std::array<std::int32_t, std::size(SupersededInstrumentKeys)> old {};
        for (std::size_t i = 0; i < old.size(); ++i)
            old[i] = static_cast<std::int32_t>(SupersededInstrumentKeys[i].mOlderKey);
        return old;
    }();
    return keys;
}

std::optional<std::string> FindParentType(std::int32_t instrumentKey, const std::string& subtype)
{
    constexpr std::int32_t kEffectCategory = 9;
    // The range is checked before the cast to unsigned. A key outside 0 to 101 skips the lookup
    // and is searched in the instrument types.
    const InstrumentCatalogueEntry* entry =
        instrumentKey >= 0 && instrumentKey < kAllInstruments
            ? FindInstrumentCatalogueEntry(static_cast<std::uint32_t>(instrumentKey))
            : nullptr;
    const bool effect = entry != nullptr && entry->mCategory == kEffectCategory;
    for (const VocabularyTreeRow& row : effect ? VocabularyTree(EffectTypeTree) : VocabularyTree(InstrumentTypeTree))
        for (std::string_view name : row.mValues)
            if (name == subtype)
                return std::string(row.mWord);
    return std::nullopt;
}

// With type "Bass" and subtype "Other", an instrument product shows "Other Bass", or "Bass >
// Other" when sorted by type, since the later assignment replaces the earlier one. An effect
// product returns before both.
std::string GetTypeLabel(const BrowserPresetRecord& record, std::int32_t primaryCode, bool productIsEffect)
{
    constexpr std::int32_t kSortByType = 2;
    std::string label = record.mSubtype.empty() ? record.mType : record.mSubtype;
    if (productIsEffect)
        return label;
    if (record.mSubtype == "Other")
        label = record.mSubtype + " " + record.mType;
    if (primaryCode == kSortByType)
        label = record.mType + " > " + record.mSubtype;
    return label;
}

// Duplicates are kept: a name listed under two types appears twice.
std::vector<std::string> FlattenNameMap(const CharacteristicsMap& characteristics)
{
    std::vector<std::string> names;
    for (const auto& [type, values] : characteristics)
        names.insert(names.end(), values.begin(), values.end());
    return names;
}

std::string ListJoins()
{
    std::string joins;
    // The featured join must stay last: its text ends in "f.instrument_key = ", and BuildListJoins
    // puts the placeholder directly after it.
    for (std::string_view join : { kTypesJoin, kSubtypesJoin, kInstrumentsJoin, kBanksJoin, kVariationsJoin,
                                   kArtistsJoin, kDesignersJoin, kFeaturedJoin })
        joins += join;
    return joins;
}

BoundSql BuildListJoins(std::int32_t productInstrumentKey)
{
    BoundSql joins(ListJoins());
    joins.Bind(static_cast<std::int64_t>(productInstrumentKey));
    joins += " ";
    return joins;
}

// Gives one of three forms: a constant condition, a direct comparison for a single key, or lists
// in a WITH clause. Keys "5", "26", "8" give the prefix "WITH insts_any AS (VALUES (?),(?)) ,
// insts_multi AS (VALUES (?)) " with the values 5, 8, 26, and a condition without placeholders.
// The prefix has to open the final statement, and its values must come before the others.
InstrumentsClause BuildInstrumentsClause(std::span<const std::string> keys, bool grouping,
                                         std::span<const std::int32_t> renamedOldKeys)
{
    InstrumentsClause result;
    if (keys.empty())
    {
        result.condition = BoundSql("(0=0)");
        return result;
    }
    std::vector<std::int32_t> anyKeys;
    std::vector<std::int32_t> multiKeys;
    bool renamedSkipped = false;
    for (const std::string& text : keys)
    {
        const std::optional<std::int32_t> key = ParseKey(text);
        if (!key)
            continue;
        // Dropped keys leave the rest in force: one renamed key beside "5" restricts the list to
        // 5.
        if (grouping && std::find(renamedOldKeys.begin(), renamedOldKeys.end(), *key) != renamedOldKeys.end())
        {
            renamedSkipped = true;
            continue;
        }
        (*key == kMultiOnlyInstrument ? multiKeys : anyKeys).push_back(*key);
    }
    if (anyKeys.empty() && multiKeys.empty())
    {
        // Keys that only name renumbered instruments restrict nothing; keys that are no keys at
        // all find nothing rather than everything.
        result.condition = BoundSql(renamedSkipped ? "(0=0)" : "(0=1)");
        return result;
    }
    // This counts the given texts, not the kept keys. With one text and a kept key, exactly one of
    // the two vectors holds one element, so front() is valid.
    if (keys.size() == 1)
    {
        if (multiKeys.empty())
        {
            result.condition += "(pi.instrument_key=";
            result.condition.Bind(static_cast<std::int64_t>(anyKeys.front()));
        }
        else
        {
            result.condition += "(pi.mode=1 AND pi.instrument_key=";
            result.condition.Bind(static_cast<std::int64_t>(multiKeys.front()));
        }
        result.condition += ")";
        return result;
    }
    result.condition = BoundSql("((");
    if (!anyKeys.empty())
    {
        result.prefix += "WITH insts_any AS (VALUES (";
        AppendJoinedKeys(result.prefix, anyKeys);
        result.prefix += ")) ";
        result.condition += " (pi.instrument_key IN insts_any) ";
    }
    if (!multiKeys.empty())
    {
        // A statement takes a single WITH, so the second list continues the first after a comma.
        result.prefix += result.prefix.empty() ? "WITH " : ", ";
        result.prefix += "insts_multi AS (VALUES (";
        AppendJoinedKeys(result.prefix, multiKeys);
        result.prefix += ")) ";
        // The condition starts as the two characters "((", so a longer text means the first list
        // was added and needs an OR.
        if (result.condition.text.size() > 2)
            result.condition += "OR";
        result.condition += " (pi.mode=1 AND pi.instrument_key IN insts_multi) ";
    }
    result.condition += "))";
    return result;
}

// Skipping empty clauses avoids a dangling AND. The clause is added without brackets, so one with
// an OR at its top level must bring its own. Nothing may be appended once `where` has a GROUP BY.
void AppendWhereClause(BoundSql& where, const BoundSql& clause)
{
    if (clause.empty())
        return;
    where += where.empty() ? " WHERE " : " AND ";
    where += clause;
}

// The terms rely on the aliases of the joins, which is why `joins` decides whether codes 4 and 6
// give a term.
std::string BuildSortTerm(std::int32_t code, bool descending, SortJoins joins)
{
    const std::string direction = DirectionText(descending);
    switch (code)
    {
        case 1: return "LOWER(pi.name)" + direction;
        // A direction applies to one expression only, so it is repeated for the subtype.
        case 2: return "LOWER(t.name)" + direction + ", LOWER(st.name)" + direction;
        case 3: return "LOWER(sd.name)" + direction;
        case 4:
            if (joins != SortJoins::browserList)
                return {};
            // The name of the first part's variation decides, then that of the second part, and
            // the instrument name when both part keys are 0.
            return "(CASE WHEN pi.instrument_key_part1 != 0 THEN LOWER(v1.name) ELSE (CASE WHEN "
                   "pi.instrument_key_part2 != 0 THEN LOWER(v2.name) ELSE LOWER(i.name) END) END)"
                   + direction;
        case 5:
            // Presets marked as Patchery Factory sort together under that fixed text, whatever
            // bank they are in.
            return "(CASE WHEN pi.patchery_factory > 0 THEN LOWER('Patchery Factory') ELSE LOWER(p.name) END)"
                   + direction;
        case 6:
            if (joins != SortJoins::browserList)
                return {};
            // The featured index runs from high to low in both directions; the requested direction
            // affects only the names.
            return "f.featured_idx DESC, LOWER(pi.name)" + direction;
        default: return {};
    }
}

// The full order is search rank, favorites, primary term, secondary term. Searching with favorites
// first, primary 1 and secondary 3 puts name matches before comment matches, favorites first
// within each group, then sorts by preset name and designer.
std::string BuildOrderBy(bool favoritesFirst, bool featured, std::int32_t primary, bool primaryDescending,
                         std::int32_t secondary, bool secondaryDescending, bool searching, SortJoins joins)
{
    // Featured order replaces the name order and keeps the name as its tie-breaker, so codes 1 and
    // 6 both become 6.
    if (featured && (primary == 1 || primary == 6))
        primary = 6;
    if (featured && (secondary == 1 || secondary == 6))
        secondary = 6;
    // A code that gives no term (0, or one that does not exist) orders nothing in its place.
    // The record queries lack the joins of the instrument and featured orders: they sort by
    // name, then designer, rather than fail and list nothing.
    const auto unserved = [joins](std::int32_t code)
    { return joins != SortJoins::browserList && (code == 4 || code == 6); };
    // A replaced code also drops the requested direction: the default order is ascending.
    const std::string primaryTerm =
        unserved(primary) ? BuildSortTerm(1, false, joins) : BuildSortTerm(primary, primaryDescending, joins);
    if (primaryTerm.empty())
        return {};
    const std::string secondaryTerm = unserved(secondary) ? BuildSortTerm(3, false, joins)
                                                          : BuildSortTerm(secondary, secondaryDescending, joins);
    if (secondaryTerm.empty())
        return " ORDER BY " + primaryTerm;
    std::string order = " ORDER BY ";
    // The search_found column exists only when BuildSearchColumn was given a text. `searching`
    // must agree with that, or the statement names an unknown column.
    if (searching)
        order += " cast(search_found as text) ASC , ";
    if (favoritesFirst)
        order += " favorite DESC, ";
    return order + primaryTerm + ", " + secondaryTerm;
}

std::string MakeLikePattern(std::string_view text)
{
    // The text's own "%" and "_" keep their LIKE meaning: a user may search with them.
    return "%" + LowerAscii(text) + "%";
}

// The first matching WHEN wins, so a preset whose name and comment both match gets 1. With no
// ELSE, a preset that matches neither gets NULL, and the search marker in the WHERE part then
// drops it. The pattern is bound twice, once for each placeholder.
BoundSql BuildSearchColumn(std::string_view searchText)
{
    if (searchText.empty())
        return {};
    const std::string pattern = MakeLikePattern(searchText);
    // LIKE folds ASCII case itself, as LOWER does, and no other: lowering each row first only
    // made a copy of every name and comment the search reads.
    BoundSql column(", CASE WHEN pi.name LIKE ");
    column.Bind(pattern);
    column += " THEN 1 WHEN pi.comment LIKE ";
    column.Bind(pattern);
    column += " THEN 2 END search_found ";
    return column;
}

// The search column goes after the fixed columns, so positions 0 to 25 stay the same for
// CollectBrowserRow with or without a search.
BoundSql BuildListSelect(std::string_view searchText)
{
    BoundSql select(std::string(kListSelect) + std::string(kListColumns));
    select += BuildSearchColumn(searchText);
    select += kFromPresets;
    return select;
}

// An unlisted view mode gives an empty clause, which AppendWhereClause skips. The tag condition
// needs the `tags` alias, which the standard list joins do not provide, so kTagsJoin has to be in
// the statement as well.
BoundSql BuildViewModeCondition(std::int32_t viewMode, const std::string& tagName)
{
    switch (viewMode)
    {
        case BrowsingState::kViewLiked: return BoundSql(" (pi.favorite = 1) ");
        case BrowsingState::kViewTag:
        {
            BoundSql condition(" (tags.name = ");
            condition.Bind(tagName);
            condition += ") ";
            return condition;
        }
        case BrowsingState::kViewUser: return BoundSql(" (p.factory = 0) ");
        default: return {};
    }
}

// Stops at the first character that is no digit: "12ab" gives 12, and "-" or an empty text gives
// 0.
std::int64_t ReadDecimal(const char* text) noexcept
{
    if (text == nullptr)
        return 0;
    const char* start = text;
    const bool negative = *start == '-';
    if (*start == '-' || *start == '+')
        ++start;
    std::int64_t value = 0;
    for (; *start >= '0' && *start <= '9'; ++start)
    {
        const int digit = *start - '0';
        // Tested before multiplying, because signed overflow is undefined. At 922337203685477580 a
        // next digit of 7 still fits, while 8 returns the maximum.
        if (!negative && value > (std::numeric_limits<std::int64_t>::max() - digit) / 10)
            return std::numeric_limits<std::int64_t>::max();
        if (negative && value < (std::numeric_limits<std::int64_t>::min() + digit) / 10)
            return std::numeric_limits<std::int64_t>::min();
        // Negative numbers are built up below zero, since the magnitude of the lowest 64-bit value
        // has no positive counterpart.
        value = value * 10 + (negative ? -digit : digit);
    }
    return value;
}

// Positions follow kListSelect and kListColumns: the key and 25 columns make 26, and a search adds
// a 27th. Columns 0 and 10 repeat the key read from 4, column 7 repeats the bank name, and the
// instrument name in 9 is not kept.
int CollectBrowserRow(void* data, int columnCount, char** values, char**)
{
    if (columnCount < 26 || columnCount > 29)
        return 0;
    auto& results = *static_cast<std::vector<BrowserPresetRecord>*>(data);
    BrowserPresetRecord& record = results.emplace_back();
    record.mName = Text(values, 1);
    record.mType = Text(values, 2);
    record.mPackName = Text(values, 3);
    record.presetKey = ReadDecimal(values[4]);
    record.filePath = Text(values, 5);
    record.mSoundDesigner = Text(values, 6);
    record.mSubtype = Text(values, 8);
    record.mInstrumentKey = Key(values, 11);
    record.mIsFavorite = IsOne(values, 12);
    record.mIsFactory = IsOne(values, 13);
    record.mMode = Int32(values, 14);
    // The featured join is an outer join, so a value of any kind means the preset is featured for
    // the product's instrument; NULL means it is not.
    record.featured = values[15] != nullptr;
    record.mVariationIndex = Int32(values, 16);
    // NULL and 0 both read as 0, the value the instrument sort term takes as "no such part".
    record.mInstrumentKeyPart1 = Key(values, 17);
    record.mInstrumentKeyPart2 = Key(values, 18);
    record.mVariationIndexPart1 = Int32(values, 19);
    record.mVariationIndexPart2 = Int32(values, 20);
    record.mInstrumentVersion = Text(values, 21);
    record.mInstrumentVersionPart1 = Text(values, 22);
    record.mInstrumentVersionPart2 = Text(values, 23);
    record.patcheryFactory = IsOne(values, 24);
    record.mArtist = Text(values, 25);
    return 0;
}

// Positions follow kRecordColumns. The preset key in column 0 is not copied, and columns after the
// 16th are ignored, so a query may append its own.
int CollectRecordRow(void* data, int columnCount, char** values, char**)
{
    if (data == nullptr || columnCount < 16)
        return 0;
    PresetDataId& id = static_cast<std::vector<PresetDataId>*>(data)->emplace_back();
    id.mName = Text(values, 1);
    id.mInstrumentKey = Key(values, 2);
    id.mInstrumentVersion = Text(values, 3);
    id.mSoundDesigner = Text(values, 4);
    id.mType = Text(values, 5);
    id.mPackName = Text(values, 6);
    id.mIsFavorite = IsOne(values, 7);
    id.mIsFactory = IsOne(values, 8);
    id.mComment = Text(values, 9);
    id.mMode = Int32(values, 10);
    // The column holds 32-bit times; the record's time has no place for one before 1970.
    id.mTimeLastSave = static_cast<std::uint64_t>(std::max(0, Int32(values, 11)));
    id.mVariationIndex = Int32(values, 12);
    id.mHideInBrowser = Int32(values, 13);
    id.mSubtype = Text(values, 14);
    id.mArtist = Text(values, 15);
    return 0;
}

// The statement only works when `clauses` is consistent: conditions on tags or characteristics
// need their joins in extraJoins, and a search marker needs a search text in `state`.
BoundSql BuildBrowserListStatement(const FilterClauses& clauses, const BrowsingState& state,
                                   std::int32_t characteristicsSelected, std::int32_t productInstrumentKey,
                                   BoundSql* finalWhere)
{
    // The common part already starts with " WHERE " when it is not empty, so the clauses after it
    // are joined with AND.
    BoundSql where = clauses.common;
    for (const BoundSql* clause : { &clauses.banks, &clauses.types, &clauses.characteristics,
                                    &clauses.instrumentsCondition, &clauses.variations, &clauses.artists,
                                    &clauses.designers })
        AppendWhereClause(where, *clause);
    AppendWhereClause(where, BoundSql(clauses.searchMarker));
    // The characteristics join yields one row per matching characteristic. With 3 selected, a
    // preset that has only 2 of them counts 2 rows and is left out. The grouping must follow the
    // last condition.
    if (characteristicsSelected > 0)
    {
        where += " GROUP BY pi.key_id HAVING COUNT(pi.key_id) = ";
        where.Bind(static_cast<std::int64_t>(characteristicsSelected));
        where += " ";
    }

    // A WITH clause has to lead the statement, and starting from it also puts its values first.
    BoundSql statement = clauses.instrumentsPrefix;
    statement += BuildListSelect(state.searchText);
    statement += BuildListJoins(productInstrumentKey);
    statement += clauses.extraJoins;
    statement += where;
    statement += BuildOrderBy(state.favoritesFirst, state.featuredOrder, state.primaryOrder,
                              state.primaryDescending, state.secondaryOrder, state.secondaryDescending,
                              !state.searchText.empty(), SortJoins::browserList);
    // Moved only after its text was copied into the statement. It includes any GROUP BY and may
    // name insts_any or insts_multi, so a statement that reuses it needs the same instruments
    // prefix.
    if (finalWhere != nullptr)
        *finalWhere = std::move(where);
    return statement;
}

} // namespace Corvell::JuceCorvellLib::PresetQuery

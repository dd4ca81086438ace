#pragma once

/** The statements of the preset browser's lists, built as SQL text with "?" placeholders and
    the values bound to them, in placeholder order. No name, path, key or search text is ever
    written into the text itself.
    @code
    BoundSql where;
    AppendWhereClause(where, BoundSql(" p.name = ?", { bankName }));
    db.Execute(text + where.text, ToDatabaseValues(where.values), callback, &rows);
    @endcode
    Fixed texts of this file (joins, columns) are identifiers only; user text goes into values.
*/

#include "jucecorvelllib/src/Preset/vocabularies/CharacteristicsText.h"
#include "jucecorvelllib/src/PresetBrowser/BrowserPresetRecord.h"
#include "jucecorvelllib/src/PresetBrowser/BrowsingState.h"
#include "jucecorvelllib/src/PresetBrowser/Database.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** One value bound to a "?" of a statement. */
using QueryValue = std::variant<std::int64_t, std::string>;

/** A piece of SQL and the values of its placeholders. */
struct BoundSql
{
    BoundSql() = default;
    explicit BoundSql(std::string sqlText) : text(std::move(sqlText)) {}
    BoundSql(std::string sqlText, std::vector<QueryValue> boundValues)
        : text(std::move(sqlText)), values(std::move(boundValues))
    {
    }

    bool empty() const noexcept { return text.empty(); }
    void clear() noexcept
    {
        text.clear();
        values.clear();
    }
    /** Appends fixed text. */
    BoundSql& operator+=(std::string_view fixed)
    {
        text += fixed;
        return *this;
    }
    /** Appends another piece with its values after this one's. */
    BoundSql& operator+=(const BoundSql& other)
    {
        text += other.text;
        values.insert(values.end(), other.values.begin(), other.values.end());
        return *this;
    }
    /** Appends one placeholder bound to `value`. */
    BoundSql& Bind(QueryValue value)
    {
        text += '?';
        values.push_back(std::move(value));
        return *this;
    }

    std::string text;
    std::vector<QueryValue> values;

    bool operator==(const BoundSql&) const = default;
};

/** One row of a statement: NULL columns are empty optionals. */
using FilterRow = std::vector<std::optional<std::string>>;

/** The values in the database's own form. */
DatabaseValues ToDatabaseValues(const std::vector<QueryValue>& values);
/** Runs `statement` on the calling thread's connection; a failure gives the rows read before it. */
std::vector<FilterRow> RunStatement(Database& database, const BoundSql& statement);

namespace PresetQuery
{
// Instrument keys with a meaning of their own in preset queries.
inline constexpr std::int32_t kAllInstruments = 102;
inline constexpr std::int32_t kRegisteredInstruments = 60;
inline constexpr std::int32_t kMultiOnlyInstrument = 26;
inline constexpr std::int32_t kProductInstrument = 82;
inline constexpr std::int32_t kAnyMode = 2;

// Fixed statement texts; the aliases are the ones the sort terms and the filter lists use.
inline constexpr std::string_view kRecordColumns =
    "SELECT pi.key_id, pi.name AS presetName, i.key_id AS instruID, i.version AS instruVers, sd.name AS sdName, "
    "t.name AS typeName, p.name AS pkName, pi.favorite AS pFav, p.factory as pkFactory, pi.comment, pi.mode, "
    "pi.time_last_save, pi.instrument_variation_key_id,pi.hide_in_browser, st.name AS subtypeName, "
    "COALESCE(a.name, '') AS artistName";
inline constexpr std::string_view kFromPresets = " FROM Preset_Id pi ";
inline constexpr std::string_view kRecordJoins =
    "INNER JOIN Instruments i ON i.key_id = pi.instrument_key INNER JOIN Types_V2 t ON t.key_id = pi.type_v2 "
    "INNER JOIN Subtypes_V2 st ON st.key_id = pi.subtype_v2 INNER JOIN Sound_Designers sd ON sd.key_id = "
    "pi.sound_designer INNER JOIN Packs p ON p.key_id = pi.pack LEFT JOIN Artists a ON a.key_id = pi.artist ";
inline constexpr std::string_view kListColumns =
    " pi.name AS pName, t.name AS typeName, p.name AS pkName, pi.key_id AS pKey, pi.file_path AS pPath, sd.name AS "
    "sdName, p.name AS packName, st.name AS subtypeName, i.name AS iName, pi.key_id AS pID, pi.instrument_key, "
    "pi.favorite, p.factory, pi.mode, f.featured_idx, v.variation_idx, pi.instrument_key_part1, "
    "pi.instrument_key_part2, v1.variation_idx, v2.variation_idx, pi.instrument_version, "
    "pi.instrument_version_part1, pi.instrument_version_part2, pi.patchery_factory, a.name AS artistName";
inline constexpr std::string_view kListSelect = "SELECT DISTINCT(pi.key_id),";
inline constexpr std::string_view kTypesJoin = "INNER JOIN Types_V2 t ON t.key_id = pi.type_v2 ";
inline constexpr std::string_view kSubtypesJoin = "LEFT OUTER JOIN Subtypes_V2 st ON st.key_id = pi.subtype_v2 ";
inline constexpr std::string_view kInstrumentsJoin = "INNER JOIN Instruments i ON i.key_id = pi.instrument_key ";
inline constexpr std::string_view kBanksJoin = "INNER JOIN Packs p ON p.key_id = pi.pack ";
inline constexpr std::string_view kVariationsJoin =
    "INNER JOIN Variations v ON v.key_id = pi.instrument_variation_key_id LEFT OUTER JOIN Variations v1 ON v1.key_id "
    "= pi.instrument_variation_part1_key_id LEFT OUTER JOIN Variations v2 ON v2.key_id = "
    "pi.instrument_variation_part2_key_id ";
inline constexpr std::string_view kDesignersJoin = "INNER JOIN Sound_Designers sd ON sd.key_id = pi.sound_designer ";
inline constexpr std::string_view kArtistsJoin = "LEFT JOIN Artists a ON a.key_id = pi.artist ";
/** Its instrument key follows as a bound value. */
inline constexpr std::string_view kFeaturedJoin =
    "LEFT OUTER JOIN Featured f ON f.preset_key = pi.key_id AND f.instrument_key = ";
inline constexpr std::string_view kTagsJoin =
    " LEFT JOIN Preset_Tags_V2 pt ON pt.preset_key = pi.key_id LEFT JOIN Tags_V2 tags ON tags.key_id = pt.tag_key ";
inline constexpr std::string_view kCharacteristicsJoin =
    " JOIN Preset_Characteristics pc ON pi.key_id = pc.preset_key JOIN Characteristics c ON pc.characteristic_key = "
    "c.key_id ";
inline constexpr std::string_view kVisibilityCondition = "(pi.hide_in_browser = 0)";
/** The escape character of a LIKE pattern whose wildcards are escaped (a path prefix). */
inline constexpr std::string_view kLikeEscape = " ESCAPE '\\' ";

/** The joins of the browser list, up to the featured join's instrument key. */
std::string ListJoins();
/** The browser list's joins with the featured join closed on `productInstrumentKey`. */
BoundSql BuildListJoins(std::int32_t productInstrumentKey);

/** The prefix (empty or a WITH clause) and the condition of an instruments restriction. */
struct InstrumentsClause
{
    BoundSql prefix;
    BoundSql condition;
};

/** The condition of `keys` (decimal texts). With `grouping`, keys listed in `renamedOldKeys`
    add no restriction. A text that is not a signed 32-bit decimal number is not a key: it is
    left out, and when no key is left the condition matches nothing. */
InstrumentsClause BuildInstrumentsClause(std::span<const std::string> keys, bool grouping,
                                         std::span<const std::int32_t> renamedOldKeys);

/** Appends `clause` after " WHERE " when `where` is still empty, else after " AND ". */
void AppendWhereClause(BoundSql& where, const BoundSql& clause);

/** What a statement can sort by: the record queries lack the variation and featured joins. */
enum class SortJoins
{
    record,
    browserList
};

/** The term of a sort code with its direction; empty for code 0 and for codes `joins` cannot
    serve or that do not exist. */
std::string BuildSortTerm(std::int32_t code, bool descending, SortJoins joins);

/** The ORDER BY of the sort orders (empty when the primary code is 0). A code that the
    statement cannot serve or that does not exist is replaced by its default: name for the
    primary order, sound designer for the secondary one. */
std::string BuildOrderBy(bool favoritesFirst, bool featured, std::int32_t primary, bool primaryDescending,
                         std::int32_t secondary, bool secondaryDescending, bool searching, SortJoins joins);

/** `text` lower-cased (ASCII letters) and wrapped in "%": a value to bind after "LIKE ?". Its
    own "%" and "_" stay wildcards. */
std::string MakeLikePattern(std::string_view text);

/** The search_found column (1 the name matches, 2 the comment does); empty for no text. */
BoundSql BuildSearchColumn(std::string_view searchText);
/** The list select, the search column and the FROM clause. */
BoundSql BuildListSelect(std::string_view searchText);

/** The condition of a view mode; `tagName` is used by the tag view. */
BoundSql BuildViewModeCondition(std::int32_t viewMode, const std::string& tagName);

/** A decimal column: its leading decimal digits with an optional sign, 0 for none (or NULL),
    limited to the 64-bit range. */
std::int64_t ReadDecimal(const char* text) noexcept;

/** Row reader of the browser list (kListSelect, with or without the search column) for
    Database::Execute: appends a record to the std::vector<BrowserPresetRecord> of `data`. A row
    of fewer than 26 or more than 29 columns is passed over. */
int CollectBrowserRow(void* data, int columnCount, char** values, char** names);
/** Row reader of the record query (kRecordColumns) for Database::Execute: appends an
    identifier to the std::vector<PresetDataId> of `data` (none for a null `data` or a row of
    fewer than 16 columns). Numbers are 32-bit: larger ones keep to the nearest limit. */
int CollectRecordRow(void* data, int columnCount, char** values, char** names);

/** The old keys of the renumbered instruments, ascending. */
std::span<const std::int32_t> RenamedOldInstrumentKeys();

/** The built-in type whose subtypes include `subtype` (effect types for an effect instrument),
    the first in byte order of type names; nothing when none does. */
std::optional<std::string> FindParentType(std::int32_t instrumentKey, const std::string& subtype);

/** The text of the result list's type column: the subtype, else the type; for an instrument
    product "Other" subtypes read "Other <type>", and sorting by type (code 2) shows
    "<type> > <subtype>". */
std::string GetTypeLabel(const BrowserPresetRecord& record, std::int32_t primaryCode, bool productIsEffect);

/** The names of every characteristic type of `characteristics`, types in key order. */
std::vector<std::string> FlattenNameMap(const CharacteristicsMap& characteristics);

/** What the clause builder gives the browser list and the filter-list refresh. */
struct FilterClauses
{
    /** " WHERE " conditions, " AND " conditions. */
    BoundSql common;
    BoundSql banks;
    BoundSql types;
    BoundSql characteristics;
    BoundSql variations;
    BoundSql artists;
    BoundSql designers;
    BoundSql instrumentsPrefix;
    BoundSql instrumentsCondition;
    /** " search_found " while a search text is given. */
    std::string searchMarker;
    /** Joins the conditions need (fixed text only). */
    std::string extraJoins;
};

/** The browser list statement: `clauses` from the clause builder, the sort and search of
    `state`, and a GROUP BY requiring all of `characteristicsSelected` characteristics when it is
    above 0. `finalWhere` receives the WHERE part (kept by the controller for the refresh). */
BoundSql BuildBrowserListStatement(const FilterClauses& clauses, const BrowsingState& state,
                                   std::int32_t characteristicsSelected, std::int32_t productInstrumentKey,
                                   BoundSql* finalWhere = nullptr);

} // namespace PresetQuery
} // namespace Corvell::JuceCorvellLib

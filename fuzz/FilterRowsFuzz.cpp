// Rows of the preset database as the filter lists read them: the file is shared with other
// instances and processes, so any column can hold any text. Lines are rows, tabs separate
// columns, a column of the single byte 0x01 is NULL.

#include "jucecorvelllib/src/PresetBrowser/PresetBrowserFilterLists.h"

#include <string_view>

namespace
{
using namespace Corvell::JuceCorvellLib;

// Feeds rows parsed from the input to the preset browser's filter lists through an owner that
// answers each query with those same rows, whatever was asked. The lists are first filled with
// names, then have entries toggled and focused, and are finally refreshed against clauses rebuilt
// from that state. The owner only refers to the lists, so they must outlive it.
class RowsOwner : public QuietFilterListOwner
{
public:
    RowsOwner(PresetBrowserFilterLists& filterLists, std::vector<FilterRow> fuzzRows)
        : lists(filterLists), rows(std::move(fuzzRows))
    {
    }
    std::vector<FilterRow> RunFilterQuery(const BoundSql&) override { return rows; }
    FilterTypesController* GetTypesFilter() override { return &lists.types; }
    FilterSubtypesController* GetSubtypesFilter() override { return &lists.subtypes; }

    PresetBrowserFilterLists& lists;
    std::vector<FilterRow> rows;
};

// Rows may differ in width: "a\tb" gives two columns, "a\t" gives "a" and an empty string, and an
// empty line gives one empty column.
std::vector<FilterRow> ParseRows(std::string_view text)
{
    std::vector<FilterRow> rows;
    while (!text.empty() && rows.size() < 64)
    {
        // Without a newline, find returns npos and the minimum makes the line run to the end of
        // the text.
        const size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        // Skips the newline too, if there is one: for "ab", end is 2 and 2 characters go, not 3.
        text.remove_prefix(std::min(end + 1, text.size()));
        FilterRow& row = rows.emplace_back();
        for (;;)
        {
            const size_t tab = line.find('\t');
            const std::string_view column = line.substr(0, tab);
            row.push_back(column == "\x01" ? std::nullopt : std::optional<std::string>(column));
            if (tab == std::string_view::npos)
                break;
            line.remove_prefix(tab + 1);
        }
    }
    return rows;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    PresetBrowserFilterLists lists;
    RowsOwner owner(lists, ParseRows(text));
    lists.Init(owner, true);
    lists.subtypes.SetHasAllEntry(size % 2 == 0);

    PresetBrowserFilterLists::ClauseInputs inputs;
    inputs.searchText = std::string(text.substr(0, 16));
    lists.RefreshNames(lists.BuildClauses(inputs, true));
    for (SmartFilledController* list : lists.All())
    {
        const std::vector<std::string>& names = list->GetNames();
        // The modulo needs a non-empty list, hence the check above.
        if (!names.empty())
            list->ToggleSelection(names[size % names.size()], true, false);
        // Gives -1 to 5, so the focus asked for may be negative or beyond a short list.
        list->SetFocusedIndex(static_cast<std::int32_t>(size % 7) - 1, 0);
        (void) list->NextEnabledIndex(list->GetFocusedIndex(), size % 3 == 0 ? -1 : 1);
        (void) list->GetName(list->GetFocusedIndex());
        (void) list->GetEnabledNames();
    }
    // Built again because the loop above changed the selections.
    const PresetQuery::FilterClauses full = lists.BuildClauses(inputs, false);
    BoundSql where;
    (void) PresetQuery::BuildBrowserListStatement(full, BrowsingState(), 1, 82, &where);
    lists.RefreshMatching(full, where, inputs.searchText, 82, owner);
    (void) PresetQuery::ReadDecimal(std::string(text.substr(0, 32)).c_str());
    return 0;
}

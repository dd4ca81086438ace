/*
 * Escapes each cell on its own before joining, so the commas between cells stay unquoted.
 */
#include "basictools/stlutils/CsvText.h"

namespace Corvell
{

namespace
{
constexpr std::string_view kFormulaLeads = "=+-@\t\r";
constexpr std::string_view kMinusSign = "\xE2\x88\x92";
} // namespace

std::string EscapeCsvCell(std::string_view text)
{
    std::string cell;
    // U+2212 takes three bytes in UTF-8, so it needs a prefix test, not the single-byte set.
    if (!text.empty() && (kFormulaLeads.find(text.front()) != std::string_view::npos || text.rfind(kMinusSign, 0) == 0))
        cell += '\'';
    cell.append(text);
    // Tested after the apostrophe is added, which therefore lands inside the quotes: =A1,B1
    // becomes "'=A1,B1".
    if (cell.find_first_of(",\"\r\n") == std::string::npos)
        return cell;
    std::string quoted = "\"";
    for (const char c : cell)
    {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + "\"";
}

std::string FormatCsvRecord(const std::vector<std::string>& cells, std::string_view end)
{
    std::string record;
    for (std::size_t i = 0; i < cells.size(); ++i)
    {
        if (i > 0)
            record += ',';
        record += EscapeCsvCell(cells[i]);
    }
    record.append(end);
    return record;
}

} // namespace Corvell

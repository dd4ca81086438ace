#pragma once

/** Comma-separated text as spreadsheets read it: RFC 4180 quoting, and cells that a
    spreadsheet would run as a formula kept as plain text.
    @code
    std::string text = FormatCsvRecord({"Preset", "Designer"});
    text += FormatCsvRecord({name, designer});
    @endcode
*/

#include <string>
#include <string_view>
#include <vector>

namespace Corvell
{

/** The record separator of RFC 4180. */
inline constexpr std::string_view kCsvRecordEnd = "\r\n";
/** The record separator of a table written as a text file of this platform. */
inline constexpr std::string_view kCsvTextFileLineEnd = "\n";

/** One cell: a text beginning with "=", "+", "-", "@", a tab, a carriage return or the minus
    sign U+2212 gets a leading "'"; a cell holding a comma, a double quote, a carriage return
    or a line feed is put between double quotes, its quotes doubled. */
std::string EscapeCsvCell(std::string_view text);

/** The cells escaped, joined by "," and ended by `end`. */
std::string FormatCsvRecord(const std::vector<std::string>& cells, std::string_view end = kCsvRecordEnd);

} // namespace Corvell

#pragma once

#include <string>
#include <string_view>

namespace Corvell::JuceCorvellLib
{

/** One cell of a CSV line (RFC 4180): quoted, with doubled quotes, when it holds a comma, a
    quote, a line break or starts or ends with a blank. A cell that a spreadsheet would read as
    a formula (first character "=", "+", "-", "@", tab or carriage return) gets a leading "'".
    @code
    line = CsvCell(name) + "," + CsvCell(artist) + "\r\n";
    @endcode
*/
std::string CsvCell(std::string_view text);

} // namespace Corvell::JuceCorvellLib

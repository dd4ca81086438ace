#include "jucecorvelllib/src/debug/CsvCell.h"

namespace Corvell::JuceCorvellLib
{

std::string CsvCell(std::string_view text)
{
    std::string cell;
    if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos)
        cell = "'";
    cell.append(text);
    const bool needsQuotes = cell.find_first_of(",\"\r\n") != std::string::npos
                             || (!cell.empty() && (cell.front() == ' ' || cell.back() == ' '));
    if (!needsQuotes)
        return cell;
    std::string quoted = "\"";
    for (const char c : cell)
    {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

} // namespace Corvell::JuceCorvellLib

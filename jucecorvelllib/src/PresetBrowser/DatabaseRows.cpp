#include "jucecorvelllib/src/PresetBrowser/DatabaseRows.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr std::size_t kValuesPerStatement = 900;
} // namespace

std::string Placeholders(std::size_t count)
{
    std::string text;
    text.reserve(count * 3);
    for (std::size_t i = 0; i < count; ++i)
        text += i == 0 ? "?" : ", ?";
    return text;
}

int ExecuteRows(Database& database, const std::string& head, std::size_t columns, const DatabaseValues& values,
                const std::string& tail)
{
    if (columns == 0)
        return 0;
    const std::size_t rowCount = values.size() / columns;
    const std::size_t rowsPerStatement = std::max<std::size_t>(1, kValuesPerStatement / columns);
    const std::string row = "(" + Placeholders(columns) + ")";
    int result = 0;
    for (std::size_t first = 0; first < rowCount; first += rowsPerStatement)
    {
        const std::size_t last = std::min(rowCount, first + rowsPerStatement);
        std::string sql = head;
        sql.reserve(head.size() + (last - first) * (row.size() + 2) + tail.size());
        for (std::size_t i = first; i < last; ++i)
            sql += (i == first ? "" : ", ") + row;
        sql += tail;
        const DatabaseValues slice(values.begin() + static_cast<std::ptrdiff_t>(first * columns),
                                   values.begin() + static_cast<std::ptrdiff_t>(last * columns));
        const int code = database.Execute(sql, slice);
        if (result == 0)
            result = code;
    }
    return result;
}

} // namespace Corvell::JuceCorvellLib

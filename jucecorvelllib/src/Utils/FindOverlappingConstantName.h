#pragma once

#include "basictools/stlutils/utils.h"

#include <string>
#include <string_view>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** FindOverlappingName over the names of a constant table (a map keyed by name), in the
    table's order: a new constant must neither contain an existing name nor be contained in one,
    since constants are substituted as plain text.
    @code
    std::string other;
    if (FindOverlappingConstantName(name, shared.mColourConstants, other)) ...
    @endcode */
template <typename Table>
bool FindOverlappingConstantName(const std::string& name, const Table& table, std::string& found)
{
    // A plain list of the names: std::views::keys does not instantiate with clang 14 and
    // libstdc++ 12, which the fuzzing build uses.
    std::vector<std::string_view> names;
    names.reserve(table.size());
    for (const auto& entry : table)
        names.emplace_back(entry.first);
    return FindOverlappingName(name, names, found);
}

} // namespace Corvell::JuceCorvellLib

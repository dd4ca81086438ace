#pragma once

// Statements over many rows at once, every value still bound: the rows go a slice at a time,
// so that no statement comes near the library's limit of bound values (999 in older builds).

#include "jucecorvelllib/src/PresetBrowser/Database.h"

#include <cstddef>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** "?, ?, ?" for `count` placeholders. */
std::string Placeholders(std::size_t count);

/** Runs `head` + "(?, ...), (?, ...)" + `tail` over `values`, `columns` values per row. The
    code of the first slice that failed (the others still run), 0 when every slice ran. */
int ExecuteRows(Database& database, const std::string& head, std::size_t columns, const DatabaseValues& values,
                const std::string& tail = {});

} // namespace Corvell::JuceCorvellLib

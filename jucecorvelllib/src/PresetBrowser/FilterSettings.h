#pragma once

/** The configuration of one filter list: which table its entries come from, which preset
    column its clause compares, and how the list behaves.
    @code
    artists.Init({ "Artists", "artist", "Artists", "a" }, &owner);
    @endcode
*/

#include <cstdint>
#include <string>

namespace Corvell::JuceCorvellLib
{

struct FilterSettings
{
    /** Table whose key ids the clause uses. */
    std::string tableName;
    /** Column of Preset_Id compared with those key ids. */
    std::string clauseColumn;
    /** Name of the dimension; also the table_display_name of its descriptions. */
    std::string displayName;
    /** Alias of the table in the joins of the preset query. */
    std::string tableAlias;
    /** Column of an optional extra condition (a fixed identifier, never user text). */
    std::string restrictionColumn;
    /** Value of the optional extra condition; bound, never written into the statement. */
    std::string restrictionValue;
    /** 0 writes " = ", 1 writes " != ", any other value leaves the condition out. */
    std::int32_t restrictionOperator = 0;
    bool sortEntries = true;
    bool multiSelect = false;
};

} // namespace Corvell::JuceCorvellLib

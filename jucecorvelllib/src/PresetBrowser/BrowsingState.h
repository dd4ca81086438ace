#pragma once

/** What the browser's preset query is asked for: search text, view mode and sort orders.
    A plain value, copied as a whole. */

#include <cstdint>
#include <string>

namespace Corvell::JuceCorvellLib
{

struct BrowsingState
{
    std::string searchText;
    /** 0 all presets, 1 liked only, 2 one tag, 3 user presets only. */
    std::int32_t viewMode = 0;
    bool favoritesFirst = false;
    bool featuredOrder = false;
    std::int32_t primaryOrder = 1;
    bool primaryDescending = false;
    std::int32_t secondaryOrder = 3;
    bool secondaryDescending = false;
    bool spareFlag = false; ///< carried with the state, read by nothing
};

} // namespace Corvell::JuceCorvellLib

/*
 * Turns filter types and result categories into display and spoken text, using the tables in the
 * header.
 */
#include "jucecorvelllib/src/widgets/presetbrowser/search/SearchFilterTypes.h"

#include <stdexcept>

namespace Corvell::JuceCorvellLib
{

std::string GetFilterTypeDisplayName(std::uint64_t type)
{
    if (type >= kSearchFilterTypes.size())
        throw std::runtime_error("Invalid filter type conversion.");
    return std::string(kSearchFilterTypes[type].displayName);
}

std::string GetSearchChipTitle(std::int32_t category, const std::string& name)
{
    constexpr std::int32_t kStoreCategory = 5;
    std::string prefix;
    // The store category has an empty word in the table, hence its own prefix. Category 4 with
    // "Keys" starts "Filter by bank : Keys".
    if (category == kStoreCategory)
        prefix = "Search in vozod aveve";
    else if (category >= 0 && category < kSearchResultCategoryCount)
        prefix = "Filter by " + std::string(kSearchResultCategories[static_cast<std::size_t>(category)].word);
    return prefix + " : " + name + ". Press Enter to add this filter";
}

} // namespace Corvell::JuceCorvellLib

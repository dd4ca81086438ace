/*
 * Finds a category's name by a linear search of the constant table; an unlisted number such as 11
 * gives an empty view.
 */
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentCategoryNames.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib
{

std::string_view GetInstrumentCategoryName(std::int32_t category) noexcept
{
    const auto* it = std::ranges::find(InstrumentCategoryNames, category, &InstrumentCategoryName::mNumber);
    return it == std::end(InstrumentCategoryNames) ? std::string_view{} : it->mName;
}

} // namespace Corvell::JuceCorvellLib

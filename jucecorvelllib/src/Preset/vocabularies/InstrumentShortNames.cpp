/*
 * Maps instrument keys to short display names and short names back to base names, using one small
 * table with the catalogue as fallback.
 */
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentShortNames.h"

#include <algorithm>

#include "jucecorvelllib/src/Preset/vocabularies/InstrumentCatalogue.h"

namespace Corvell::JuceCorvellLib
{

namespace
{
// Checked at compile time: a short name equal to some base name would make ShortNameToBaseName
// turn that base name into another instrument's.
static_assert(std::ranges::none_of(InstrumentShortNames, [](const InstrumentShortName& row) {
    return row.mShortName.empty() || row.mInstrumentKey == 0 || row.mInstrumentKey >= kInstrumentCatalogueSize
           || std::ranges::find(InstrumentCatalogue, row.mShortName, &InstrumentCatalogueEntry::mBaseName)
                  != InstrumentCatalogue.end();
}), "a short name must not be mistaken for a base name");
} // namespace

std::string_view GetInstrumentShortName(std::uint32_t instrumentKey) noexcept
{
    const auto* it = std::ranges::find(InstrumentShortNames, instrumentKey, &InstrumentShortName::mInstrumentKey);
    if (it != std::end(InstrumentShortNames))
        return it->mShortName;
    return GetInstrumentBaseName(instrumentKey);
}

// For example, "WDL" gives the base name of key 13. No row has an empty short name, so an empty
// name comes back empty.
std::string ShortNameToBaseName(std::string_view name)
{
    const auto* it = std::ranges::find(InstrumentShortNames, name, &InstrumentShortName::mShortName);
    if (it != std::end(InstrumentShortNames))
        return std::string{GetInstrumentBaseName(it->mInstrumentKey)};
    return std::string{name};
}

} // namespace Corvell::JuceCorvellLib

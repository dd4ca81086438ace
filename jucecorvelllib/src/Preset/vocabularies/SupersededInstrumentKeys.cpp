/*
 * Maps an instrument key to its direct replacement by scanning a constant table whose rows are
 * checked against the instrument catalogue during compilation.
 */
#include "jucecorvelllib/src/Preset/vocabularies/SupersededInstrumentKeys.h"

#include <algorithm>

#include "jucecorvelllib/src/Preset/vocabularies/InstrumentCatalogue.h"

namespace Corvell::JuceCorvellLib
{

namespace
{
// The keys serve directly as catalogue indexes. Since each replacement has a higher generation,
// repeated lookups cannot loop: 16 gives 28, 28 gives 73, and 73 gives nothing.
static_assert(std::ranges::all_of(SupersededInstrumentKeys, [](const SupersededInstrumentKey& row) {
    const auto& older = InstrumentCatalogue[row.mOlderKey];
    const auto& newer = InstrumentCatalogue[row.mReplacedBy];
    return older.mBaseName == newer.mBaseName && older.mGeneration < newer.mGeneration;
}), "a replacement is a later generation of the same product");
} // namespace

std::optional<std::uint32_t> FindSupersedingInstrumentKey(std::uint32_t olderKey) noexcept
{
    const auto* it = std::ranges::find(SupersededInstrumentKeys, olderKey, &SupersededInstrumentKey::mOlderKey);
    if (it == std::end(SupersededInstrumentKeys))
        return std::nullopt;
    return it->mReplacedBy;
}

} // namespace Corvell::JuceCorvellLib

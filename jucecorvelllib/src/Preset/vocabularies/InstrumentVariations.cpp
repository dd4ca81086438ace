/*
 * Finds the variation row of an instrument key and turns a normalised parameter value into a
 * position in that row's name list. The overload taking a key does the lookup, then hands over to
 * the one taking the row's info.
 */
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentVariations.h"

#include <algorithm>
#include <cmath>

#include "jucecorvelllib/src/Preset/vocabularies/InstrumentCatalogue.h"

namespace Corvell::JuceCorvellLib
{

namespace
{
// No neighbour may be greater than or equal to the next key, which rules out duplicates as well as
// disorder.
static_assert(std::ranges::adjacent_find(InstrumentVariations, std::ranges::greater_equal{},
                                         &InstrumentVariationRow::mInstrumentKey)
                  == std::end(InstrumentVariations),
              "one row per key, in ascending order");
static_assert(std::ranges::all_of(InstrumentVariations, [](const InstrumentVariationRow& row) {
    return row.mInstrumentKey < kInstrumentCatalogueSize && !row.mInfo.mShowVariationsInBrowser;
}));
} // namespace

// The pointer refers into the constant table, so it stays valid and the caller must not free it.
const InstrumentVariationInfo* FindInstrumentVariations(std::uint32_t instrumentKey) noexcept
{
    const auto* it = std::ranges::find(InstrumentVariations, instrumentKey, &InstrumentVariationRow::mInstrumentKey);
    return it == std::end(InstrumentVariations) ? nullptr : &it->mInfo;
}

std::int32_t ComputeVariationIndex(const InstrumentVariationInfo& variations, float value) noexcept
{
    const auto count = static_cast<std::int32_t>(variations.mVariationNames.size());
    // Without names the upper limit below would be -1, under the lower one; a NaN would pass
    // through the clamp into the integer conversion.
    if (count == 0 || std::isnan(value))
        return 0;
    // Limit in floating point first: converting an out-of-range float to int is undefined.
    const float scaled = std::clamp(static_cast<float>(count) * value, 0.0f, static_cast<float>(count - 1));
    // Truncates: with three names, 0.5 gives 1.5 and so 1, while 1.0 gives 3.0, limited to 2.
    return static_cast<std::int32_t>(scaled);
}

std::int32_t ComputeVariationIndex(std::uint32_t instrumentKey, std::optional<float> value) noexcept
{
    const auto* variations = FindInstrumentVariations(instrumentKey);
    if (variations == nullptr || !value.has_value())
        return 0;
    return ComputeVariationIndex(*variations, *value);
}

} // namespace Corvell::JuceCorvellLib

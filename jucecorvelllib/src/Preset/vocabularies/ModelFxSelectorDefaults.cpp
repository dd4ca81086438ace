/*
 * Finds the pair of effect selectors for a model by a linear scan of a small constant table, after
 * checking that table against the instrument catalogue during compilation.
 */
#include "jucecorvelllib/src/Preset/vocabularies/ModelFxSelectorDefaults.h"

#include <algorithm>

#include "jucecorvelllib/src/Preset/vocabularies/InstrumentCatalogue.h"

namespace Corvell::JuceCorvellLib
{

namespace
{
// The search looks for a neighbour pair whose left name is greater than or equal to the right one,
// so a repeated name stops the build just like a misplaced one.
static_assert(std::ranges::adjacent_find(ModelFxSelectorDefaults, std::ranges::greater_equal{},
                                         &ModelFxSelectorDefault::mModelName)
                  == std::end(ModelFxSelectorDefaults),
              "one row per model, in byte order");
// A row name missing from the catalogue would otherwise go unnoticed, since its model would simply
// get the default pair.
static_assert(std::ranges::all_of(ModelFxSelectorDefaults, [](const ModelFxSelectorDefault& row) {
    return std::ranges::find(InstrumentCatalogue, row.mModelName, &InstrumentCatalogueEntry::mBaseName)
           != InstrumentCatalogue.end();
}), "models are looked up by their catalogue name");
} // namespace

std::pair<std::int32_t, std::int32_t> GetModelFxSelectorDefaults(std::string_view modelName) noexcept
{
    const auto* it = std::ranges::find(ModelFxSelectorDefaults, modelName, &ModelFxSelectorDefault::mModelName);
    if (it == std::end(ModelFxSelectorDefaults))
        return kDefaultFxSelectors;
    return {it->mFirstSelector, it->mSecondSelector};
}

} // namespace Corvell::JuceCorvellLib

#include "jucecorvelllib/src/Preset/vocabularies/FactoryPacks.h"

#include <algorithm>

#include "jucecorvelllib/src/Preset/vocabularies/InstrumentCatalogue.h"
#include "jucecorvelllib/src/Preset/vocabularies/PresetFolderWords.h"

namespace Corvell::JuceCorvellLib
{

static_assert(std::ranges::all_of(InstrumentSpecificFactoryPacks, [](const InstrumentFactoryPacks& row) {
    return !row.mPacks.empty() && row.mPacks.front() == PresetFolderWords::kFactory;
}), "every factory pack list begins with the factory bank");

WordList GetFactoryPacks(std::uint32_t instrumentKey) noexcept
{
    const auto* it = std::ranges::find(InstrumentSpecificFactoryPacks, instrumentKey,
                                       &InstrumentFactoryPacks::mInstrumentKey);
    if (it != std::end(InstrumentSpecificFactoryPacks))
        return it->mPacks;
    if (IsEffectInstrument(instrumentKey))
        return EffectFactoryPacks;
    return DefaultFactoryPacks;
}

} // namespace Corvell::JuceCorvellLib

/*
 * Answers whether a designer or tribute artist name is known and which bank names an instrument
 * key permits. The two name checks use binary search, so they depend on the ordering that the
 * compile-time checks enforce.
 */
#include "jucecorvelllib/src/Preset/vocabularies/SoundDesignNameSets.h"

#include <algorithm>
#include <iterator>

#include "jucecorvelllib/src/Preset/vocabularies/ProductVersionNames.h"
#include "jucecorvelllib/src/Preset/vocabularies/SampledBankNames.h"
#include "jucecorvelllib/src/Preset/vocabularies/SoundDesignerNames.h"
#include "jucecorvelllib/src/Preset/vocabularies/TributeArtistNames.h"

namespace Corvell::JuceCorvellLib
{

namespace
{
static_assert(std::size(SoundDesignerNames) == 250);
static_assert(std::size(TributeArtistNames) == 80);
// This list is ordered by version and not by bytes: "Ossory 1.10" follows "Ossory 1.9" here but
// would precede "Ossory 1.5" in byte order. ContainsSorted must therefore not be used on it.
static_assert(std::size(OssoryVersionNames) == 5);
static_assert(std::size(MarrowindVersionNames) == 1);
static_assert(SampledBankNames.size() == 32);
static_assert(VocabularyTable::IsStrictlyAscending(SoundDesignerNames));
static_assert(VocabularyTable::IsStrictlyAscending(TributeArtistNames));
static_assert(VocabularyTable::IsStrictlyAscending(SampledBankNames));
static_assert(std::ranges::all_of(TributeArtistNames, [](std::string_view name) {
    return name.ends_with(" Tribute");
}));
} // namespace

bool IsKnownSoundDesigner(std::string_view name) noexcept
{
    return VocabularyTable::ContainsSorted(SoundDesignerNames, name);
}

bool IsTributeArtist(std::string_view name) noexcept
{
    return VocabularyTable::ContainsSorted(TributeArtistNames, name);
}

std::optional<WordList> GetCheckedBankNames(std::uint32_t instrumentKey) noexcept
{
    switch (instrumentKey)
    {
        case 22: return WordList{OssoryVersionNames};
        case 26: return WordList{SampledBankNames};
        case 66: return WordList{MarrowindVersionNames};
        // An empty optional means that no check applies, which differs from a list that permits no
        // names.
        default: return std::nullopt;
    }
}

} // namespace Corvell::JuceCorvellLib

#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "jucecorvelllib/src/Preset/vocabularies/CharacteristicCategories.h"
#include "jucecorvelllib/src/Preset/vocabularies/EffectCharacteristicTree.h"
#include "jucecorvelllib/src/Preset/vocabularies/EffectTypeTree.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentCharacteristicTree.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentTypeOrder.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentTypeTree.h"
#include "jucecorvelllib/src/Preset/vocabularies/VocabularyTable.h"

namespace Corvell::JuceCorvellLib
{

/** The words a preset's type, subtype and characteristics may take, and the lookups made on them.

    There are two families: effect presets (instruments of the "Effects" catalogue category) use
    the effect trees, every other instrument, including keys outside the catalogue, the
    instrument trees. Every comparison is exact and case-sensitive.
    @code
    if (const auto type = FindTypeOfSubtype(key, id.mSubtype))
        id.mType = std::string(*type);
    @endcode
*/
struct TypeVocabularies
{
    VocabularyTree mInstrumentTypes;
    VocabularyTree mEffectTypes;
};

/** The two type vocabularies: type word -> subtype words, types in byte order. */
inline constexpr TypeVocabularies kTypeVocabularies{InstrumentTypeTree, EffectTypeTree};

/** EffectTypeTree for an effect instrument, else InstrumentTypeTree. */
VocabularyTree GetTypeTree(std::uint32_t instrumentKey) noexcept;

/** EffectCharacteristicTree for an effect instrument, else InstrumentCharacteristicTree. */
VocabularyTree GetCharacteristicTree(std::uint32_t instrumentKey) noexcept;

/** The type words of the instrument's family, in byte order. */
WordList GetTypeNames(std::uint32_t instrumentKey) noexcept;

/** The first type, in byte order, whose subtypes hold exactly this subtype; nothing when none does. */
std::optional<std::string_view> FindTypeOfSubtype(std::uint32_t instrumentKey,
                                                  std::string_view subtype) noexcept;

/** The first category, in byte order, whose values hold exactly this value; "Characteristics"
    when none does. */
std::string_view FindCategoryOfValue(std::uint32_t instrumentKey, std::string_view value) noexcept;

/** The allowed values of exactly this category of the instrument's family; nothing for a category
    the family does not know. */
std::optional<WordList> FindCategoryValues(std::uint32_t instrumentKey, std::string_view category) noexcept;

/** The words of InstrumentTypeOrder that occur in the list, in that order, each once; words that
    are not instrument types (effect types among them) are left out. */
std::vector<std::string> SortTypesByDisplayOrder(std::span<const std::string> types);

} // namespace Corvell::JuceCorvellLib

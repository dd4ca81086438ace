/*
 * Answers questions about types, subtypes and characteristics by first choosing the effect or
 * instrument family from the key, then scanning that family's constant tree. GetTypeTree and
 * GetCharacteristicTree make the choice for the Find functions, while GetTypeNames makes it
 * between word lists derived from the type trees at compile time. Trees and word lists are handed
 * out as views of constant data. SortTypesByDisplayOrder takes no key and handles instrument types
 * alone.
 */
#include "jucecorvelllib/src/Preset/vocabularies/TypeVocabularies.h"

#include <algorithm>
#include <array>

#include "jucecorvelllib/src/Preset/vocabularies/InstrumentCatalogue.h"

namespace Corvell::JuceCorvellLib
{

namespace
{
// Copies the row words into an array of their own, because a WordList needs adjacent string views
// and the tree keeps each word beside its values.
template <std::size_t N>
constexpr std::array<std::string_view, N> WordsOf(const std::array<VocabularyTreeRow, N>& tree)
{
    std::array<std::string_view, N> words{};
    std::ranges::transform(tree, words.begin(), &VocabularyTreeRow::mWord);
    return words;
}

// Kept at namespace scope so that the spans returned by GetTypeNames stay valid after the call.
constexpr auto kInstrumentTypeNames = WordsOf(InstrumentTypeTree);
constexpr auto kEffectTypeNames = WordsOf(EffectTypeTree);

static_assert(InstrumentTypeTree.size() == 15 && EffectTypeTree.size() == 18);
static_assert(VocabularyTable::IsStrictlyAscending(InstrumentTypeTree));
static_assert(VocabularyTable::IsStrictlyAscending(EffectTypeTree));
static_assert(VocabularyTable::IsStrictlyAscending(InstrumentCharacteristicTree));
static_assert(VocabularyTable::IsStrictlyAscending(EffectCharacteristicTree));
static_assert(std::size(InstrumentTypeOrder) == InstrumentTypeTree.size()
                  && std::ranges::all_of(InstrumentTypeOrder, [](std::string_view type) {
                         return VocabularyTable::HasRow(InstrumentTypeTree, type);
                     }),
              "the display order names every instrument type once");
} // namespace

VocabularyTree GetTypeTree(std::uint32_t instrumentKey) noexcept
{
    if (IsEffectInstrument(instrumentKey))
        return EffectTypeTree;
    return InstrumentTypeTree;
}

VocabularyTree GetCharacteristicTree(std::uint32_t instrumentKey) noexcept
{
    if (IsEffectInstrument(instrumentKey))
        return EffectCharacteristicTree;
    return InstrumentCharacteristicTree;
}

WordList GetTypeNames(std::uint32_t instrumentKey) noexcept
{
    if (IsEffectInstrument(instrumentKey))
        return kEffectTypeNames;
    return kInstrumentTypeNames;
}

std::optional<std::string_view> FindTypeOfSubtype(std::uint32_t instrumentKey, std::string_view subtype) noexcept
{
    // The first hit wins, so for a subtype listed under two types the row order decides the
    // answer.
    for (const auto& row : GetTypeTree(instrumentKey))
        if (VocabularyTable::Contains(row.mValues, subtype))
            return row.mWord;
    return std::nullopt;
}

std::string_view FindCategoryOfValue(std::uint32_t instrumentKey, std::string_view value) noexcept
{
    for (const auto& row : GetCharacteristicTree(instrumentKey))
        if (VocabularyTable::Contains(row.mValues, value))
            return row.mWord;
    return kCharacteristicsCategory;
}

std::optional<WordList> FindCategoryValues(std::uint32_t instrumentKey, std::string_view category) noexcept
{
    // The row pointer outlives the temporary span, as it points into the constant tree itself.
    const auto* row = VocabularyTable::FindRow(GetCharacteristicTree(instrumentKey), category);
    if (row == nullptr)
        return std::nullopt;
    return row->mValues;
}

std::vector<std::string> SortTypesByDisplayOrder(std::span<const std::string> types)
{
    std::vector<std::string> ordered;
    // Walking the display order instead of the input is what sorts the result, drops unknown words
    // and reduces a type given twice to one entry. An empty input gives an empty result.
    for (const auto type : InstrumentTypeOrder)
        if (std::ranges::find(types, type) != types.end())
            ordered.emplace_back(type);
    return ordered;
}

} // namespace Corvell::JuceCorvellLib

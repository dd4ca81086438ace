/*
 * Translates the type, subtype and characteristic words of older presets through constant rename
 * tables. Types and characteristics each have one table, while subtypes are reached in two steps,
 * first by type and then by word. A subtype can come from a legacy type with its characteristics,
 * or from renaming an old subtype. The static assertions check the tables' order and uniqueness
 * during compilation, so the lookups do not check them at run time.
 */
#include "jucecorvelllib/src/Preset/vocabularies/LegacyConversions.h"

#include <algorithm>
#include <set>

namespace Corvell::JuceCorvellLib
{

namespace
{
static_assert(VocabularyTable::IsStrictlyAscending(LegacyBassSubtypes));
static_assert(VocabularyTable::IsStrictlyAscending(LegacyLeadSubtypes));
static_assert(VocabularyTable::IsStrictlyAscending(LegacyPadSubtypes));
static_assert(VocabularyTable::IsStrictlyAscending(LegacySoundEffectsSubtypes));
static_assert(VocabularyTable::IsStrictlyAscending(LegacyStringsSubtypes));
// Strict ascent by type also means that a type has at most one table, so the first match in a
// search is the only one.
static_assert(std::ranges::adjacent_find(LegacySubtypeTables, std::ranges::greater_equal{},
                                         &LegacySubtypeTable::mLegacyType)
              == std::end(LegacySubtypeTables));
static_assert(std::ranges::adjacent_find(LegacySubtypeRenames, std::ranges::greater_equal{},
                                         &LegacySubtypeRenameTable::mType)
              == std::end(LegacySubtypeRenames));

// Compares each pair of rows once, so the rows may stand in any order; an empty or one-row table
// passes. Only old words must differ: several rows may share a new word, as the dropped
// characteristics share the empty one.
constexpr bool HasUniqueOldWords(std::span<const WordRename> rows)
{
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = i + 1; j < rows.size(); ++j)
            if (rows[i].mFrom == rows[j].mFrom)
                return false;
    return true;
}
static_assert(HasUniqueOldWords(LegacyTypeRenames));
// These rows are not in byte order ("Soundscapes" comes before "Sequence"), so only uniqueness is
// demanded.
static_assert(HasUniqueOldWords(LegacyCharacteristicRenames));
static_assert(HasUniqueOldWords(LegacySubtypeRenameRows::kPiano));
static_assert(HasUniqueOldWords(LegacySubtypeRenameRows::kBrassAndWinds));
} // namespace

std::optional<std::span<const WordRename>> FindLegacySubtypeTable(std::string_view legacyType) noexcept
{
    const auto* it = std::ranges::find(LegacySubtypeTables, legacyType, &LegacySubtypeTable::mLegacyType);
    if (it == std::end(LegacySubtypeTables))
        return std::nullopt;
    // The optional keeps a type without a table apart from a type whose table is empty.
    return it->mSubtypes;
}

std::optional<std::string_view> FindLegacySubtype(std::string_view legacyType,
                                                  std::span<const std::string> legacyCharacteristics) noexcept
{
    const auto table = FindLegacySubtypeTable(legacyType);
    if (!table.has_value())
        return std::nullopt;
    // The list order decides, not the table order: "Short" before "Dark" gives the "Short" row.
    for (const auto& characteristic : legacyCharacteristics)
        if (const auto subtype = VocabularyTable::FindRename(*table, characteristic))
            return subtype;
    return std::nullopt;
}

std::optional<std::string_view> FindLegacyTypeRename(std::string_view type) noexcept
{
    return VocabularyTable::FindRename(LegacyTypeRenames, type);
}

// The type is matched as a current word, so an old type word has to go through
// FindLegacyTypeRename first.
std::optional<std::string_view> FindLegacySubtypeRename(std::string_view type, std::string_view subtype) noexcept
{
    const auto* it = std::ranges::find(LegacySubtypeRenames, type, &LegacySubtypeRenameTable::mType);
    if (it == std::end(LegacySubtypeRenames))
        return std::nullopt;
    return VocabularyTable::FindRename(it->mRenames, subtype);
}

std::optional<std::string_view> FindLegacyCharacteristicRename(std::string_view characteristic) noexcept
{
    return VocabularyTable::FindRename(LegacyCharacteristicRenames, characteristic);
}

std::vector<std::string> ConvertLegacyCharacteristics(std::span<const std::string> legacyCharacteristics)
{
    // The set merges words that become equal and sorts them: "Overdrive", "Quiet", "Dark",
    // "Distorted" gives "Dark", "Distorted".
    std::set<std::string> converted;
    for (const auto& characteristic : legacyCharacteristics)
    {
        // Three outcomes: no row keeps the word, an empty new word drops it, and any other new
        // word replaces it. The replacement is not looked up again, so a rename has to lead
        // straight to the final word.
        const auto rename = FindLegacyCharacteristicRename(characteristic);
        if (!rename.has_value())
            converted.insert(characteristic);
        else if (!rename->empty())
            converted.emplace(*rename);
    }
    return {converted.begin(), converted.end()};
}

} // namespace Corvell::JuceCorvellLib

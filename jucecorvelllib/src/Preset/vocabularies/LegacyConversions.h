#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "jucecorvelllib/src/Preset/vocabularies/LegacyCharacteristicRenames.h"
#include "jucecorvelllib/src/Preset/vocabularies/LegacySubtypeRenames.h"
#include "jucecorvelllib/src/Preset/vocabularies/LegacySubtypeTables.h"
#include "jucecorvelllib/src/Preset/vocabularies/LegacyTypeRenames.h"

namespace Corvell::JuceCorvellLib
{

// Lookups that turn the words of older presets into current ones. Every lookup matches a whole
// word exactly: "Dark" is found, "Dark " and "Darker" are not.

/** The per-type subtype table of exactly this legacy type ("Bass", "Lead", "Pad", "SFX",
    "Strings"), or nothing. */
std::optional<std::span<const WordRename>> FindLegacySubtypeTable(std::string_view legacyType) noexcept;

/** The subtype given by the first legacy characteristic, in list order, that the table of the
    legacy type holds; nothing when the type has no table or no characteristic is in it. */
std::optional<std::string_view> FindLegacySubtype(std::string_view legacyType,
                                                  std::span<const std::string> legacyCharacteristics) noexcept;

/** The current type word of an old one, or nothing when the word has no row. */
std::optional<std::string_view> FindLegacyTypeRename(std::string_view type) noexcept;

/** The current subtype of an old subtype of a current type, or nothing. */
std::optional<std::string_view> FindLegacySubtypeRename(std::string_view type,
                                                        std::string_view subtype) noexcept;

/** The current word of an old characteristic: a word, the empty word (drop it) or nothing (keep). */
std::optional<std::string_view> FindLegacyCharacteristicRename(std::string_view characteristic) noexcept;

/** The characteristic list renamed word by word and collected as a set: renamed words replace
    theirs, dropped words go, others stay; the result is in byte order with each word once. */
std::vector<std::string> ConvertLegacyCharacteristics(std::span<const std::string> legacyCharacteristics);

} // namespace Corvell::JuceCorvellLib

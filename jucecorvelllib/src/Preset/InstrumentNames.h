#pragma once

/** Instrument keys turned into names and back, and the variation entries the GUI counts.

    Pure functions over the instrument catalogue, the short-name table and the variation
    table; names compare as exact byte strings. The slot structure of the container
    instruments and the part naming are in PresetPartNames.h.
    @code
    const std::string folder = GetInstrumentDisplayName(key, true);   // "Brindle 2"
    const std::uint32_t back = GetInstrumentKeyFromDisplayName(folder);
    @endcode
*/

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** The row's name; "" for a key of 102 or more. */
std::string GetInstrumentTableName(std::uint32_t instrumentKey);
/** The short name when the key has one, else the row's name; "" for a key of 102 or more. */
std::string GetInstrumentNameWithRenames(std::uint32_t instrumentKey);
/** The row name of the key whose short name is `name`; `name` unchanged when there is none. */
std::string GetRenamedInstrumentName(const std::string& name);
/** The first key whose row name is `name`; 0 when none. */
std::uint32_t GetInstrumentKeyFromName(std::string_view name);
/** Name and suffix, and the generation above 1 when asked for (never for 15, 22, 48, 60 and
    66); "" for key 0 and keys of 102 or more. */
std::string GetInstrumentDisplayName(std::uint32_t instrumentKey, bool withGeneration);
/** The instrument's folder name below a presets folder: the display name with the
    generation, without the blank that ends it when there is no generation. */
std::string GetInstrumentFolderName(std::uint32_t instrumentKey);
/** The first key whose display name with generation is `name`; 0 when none. */
std::uint32_t GetInstrumentKeyFromDisplayName(std::string_view name);
/** "Keystrand". */
std::string GetProductName();

/** The number of GUI variation entries of the distinct keys (and key 0): the variation count
    of a key whose variations are shown one by one, else 1. Throws std::invalid_argument
    "invalid stoi argument" or std::out_of_range "stoi argument out of range" for a text that
    is not a key. */
std::int32_t CountVariationEntries(const std::vector<std::string>& keys);
/** The first entry index of `instrumentKey` among those entries and its name (its first
    variation name when its variations are shown); {0, ""} when the key is not listed. */
std::pair<std::int32_t, std::string> GetVariationEntry(const std::vector<std::string>& keys,
                                                       std::uint32_t instrumentKey);

} // namespace Corvell::JuceCorvellLib

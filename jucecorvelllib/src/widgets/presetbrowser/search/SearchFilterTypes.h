#pragma once

/** What the search knows of each filter type (the ActiveFilterType values): its display name,
    the table and column its suggestions come from, the result category of the popup it is
    shown in, and how many suggestions one search asks for. */

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Corvell::JuceCorvellLib
{

struct SearchFilterType
{
    std::string_view displayName;
    std::string_view table;
    std::string_view column;
    std::int32_t category;
    std::int32_t limit;
    /** Looked up while the user types. */
    bool searched;
};

inline constexpr std::int32_t kSearchFilterTypeCount = 9;
inline constexpr std::int32_t kSearchResultCategoryCount = 8;

inline constexpr std::array<SearchFilterType, kSearchFilterTypeCount> kSearchFilterTypes { {
    { "Instrument", "Variations", "instrument_id", 0, 3, false },
    { "Type", "Types_V2", "type_v2", 1, 3, true },
    { "Subtype", "Subtypes_V2", "subtype_v2", 2, 2, true },
    { "Style", "Characteristics", "characteristic_key", 3, 3, true },
    { "Bank", "Packs", "pack", 4, 2, true },
    { "Store (Bank)", "Purchasable_Packs", "product_id", 5, 2, false },
    { "Store (Preset)", "Purchasable_Packs_Presets", "product_id", 5, 2, false },
    { "Designer", "Sound_Designers", "sound_designer", 6, 2, false },
    { "Artist", "Artists", "artist", 7, 0, false },
} };

/** The display name of `type`; throws std::runtime_error "Invalid filter type conversion." above 8. */
std::string GetFilterTypeDisplayName(std::uint64_t type);

/** The zone and result-area names of a result category, and the word of its chips' titles. */
struct SearchResultCategory
{
    std::string_view zone;
    std::string_view area;
    std::string_view word;
};

inline constexpr std::array<SearchResultCategory, kSearchResultCategoryCount> kSearchResultCategories { {
    { "Instrument Filter Zone", "Instrument Filter Result", "instrument" },
    { "Type Filter Zone", "Type Filter Result", "type" },
    { "Subtype Filter Zone", "Subtype Filter Result", "sub-type" },
    { "Style Filter Zone", "Style Filter Result", "style" },
    { "Banks Filter Zone", "Banks Filter Result", "bank" },
    { "Tonebazaar Filter Zone", "Tonebazaar Filter Result", "" },
    { "Designer Filter Zone", "Designer Filter Result", "designer" },
    { "Artist Filter Zone", "Artist Filter Result", "artist" },
} };

/** The spoken title of a chip of `category` naming `name`. */
std::string GetSearchChipTitle(std::int32_t category, const std::string& name);

} // namespace Corvell::JuceCorvellLib

#pragma once

/** The device's icon codes of the preset types: the first for a filter entry on the essential
    generation-3 browser screen, the second for a title line or a preset's type field. */

#include <array>
#include <cstdint>
#include <string_view>

namespace Corvell::WrapperLib
{

struct HWPresetCategory
{
    std::string_view mType;
    uint16_t mEntryIcon;
    uint16_t mTitleIcon;
};

inline constexpr std::array<HWPresetCategory, 15> kHWPresetCategories = { {
    { "Bass", 3, 4 },
    { "Brass & Winds", 5, 6 },
    { "Custom", 53, 54 },
    { "Drums", 11, 12 },
    { "Electric Piano", 13, 14 },
    { "Keys", 24, 25 },
    { "Lead", 26, 27 },
    { "Organ", 31, 32 },
    { "Pad", 33, 34 },
    { "Piano", 40, 41 },
    { "Sequence", 45, 46 },
    { "Sound Effects", 47, 48 },
    { "Strings", 49, 50 },
    { "Template", 51, 0 },
    { "Vocal", 55, 56 },
} };

/** Exact, case-sensitive; 0 for a type that is not in the table. */
constexpr uint16_t GetCategoryIcon(std::string_view type, bool first) noexcept
{
    for (const HWPresetCategory& category : kHWPresetCategories)
        if (category.mType == type)
            return first ? category.mEntryIcon : category.mTitleIcon;
    return 0;
}

} // namespace Corvell::WrapperLib

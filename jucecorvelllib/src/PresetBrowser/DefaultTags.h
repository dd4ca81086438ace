#pragma once

/** The seven tags every presets root has, in menu order. */

#include <cstdint>
#include <string_view>

namespace Corvell::JuceCorvellLib
{

struct DefaultTag
{
    std::int32_t idx;
    std::string_view name; ///< also the display name
    std::string_view color;
    bool showInMenu; ///< offered in menus from the first start
};

inline constexpr DefaultTag kDefaultTags[] = {
    { 0, "Red", "E41D1D", true },    { 1, "Orange", "CE6300", true }, { 2, "Yellow", "FFB628", true },
    { 3, "Green", "2C8F06", false }, { 4, "Blue", "0087CC", false },  { 5, "Purple", "A751FF", false },
    { 6, "Gray", "888888", false },
};

} // namespace Corvell::JuceCorvellLib

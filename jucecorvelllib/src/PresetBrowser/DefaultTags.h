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
};

inline constexpr DefaultTag kDefaultTags[] = {
    { 0, "Red", "E41D1D" },    { 1, "Orange", "CE6300" }, { 2, "Yellow", "FFB628" }, { 3, "Green", "2C8F06" },
    { 4, "Blue", "0087CC" },   { 5, "Purple", "A751FF" }, { 6, "Gray", "888888" },
};

} // namespace Corvell::JuceCorvellLib

#pragma once

#include <cstdint>
#include <string_view>

namespace Corvell::JuceCorvellLib
{

struct NamedColourDefault
{
    std::string_view name;
    std::uint32_t argb;
};

/** The named colours a fresh colour table holds, before any look-and-feel file is read. */
inline constexpr NamedColourDefault kNamedColourDefaults[] = {
    {"popupmenu-bg", 0xFF2B2B2Bu},
    {"popupmenu-text", 0xFFE0E0E0u},
    {"popupmenu-active-bg", 0xFF4A4A4Au},
    {"popupmenu-active-text", 0xFFFFFFFFu},
    {"popupmenu-header-color", 0xFFA0A0A0u},
    {"popupmenu-separator-color", 0xFF505050u},
    {"scrollbar-bg", 0xFF202020u},
    {"scrollbar-thumb", 0xFF606060u},
    {"combobox-bg", 0xFF2B2B2Bu},
    {"combobox-text", 0xFFE0E0E0u},
    {"window-title-bg", 0xFF1E1E1Eu},
    {"window-title-text", 0xFFE0E0E0u},
    {"window-title-text-inactive", 0xFF808080u},
};

} // namespace Corvell::JuceCorvellLib

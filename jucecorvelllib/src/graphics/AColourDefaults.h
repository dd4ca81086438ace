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

/** The named colours a fresh colour table holds, before any look-and-feel file is read: the
    editor's own, so that its menus and lists match the panels they open over. */
inline constexpr NamedColourDefault kNamedColourDefaults[] = {
    {"popupmenu-bg", 0xFF1B2430u},
    {"popupmenu-text", 0xFFD0D6DEu},
    {"popupmenu-active-bg", 0xFF8A5A1Cu},
    {"popupmenu-active-text", 0xFFF2E6C9u},
    {"popupmenu-header-color", 0xFF8A96A6u},
    {"popupmenu-separator-color", 0xFF3A4656u},
    {"scrollbar-bg", 0xFF1B2430u},
    {"scrollbar-thumb", 0xFF3A4656u},
    {"combobox-bg", 0xFF1B2430u},
    {"combobox-text", 0xFFE8A33Du},
    {"window-title-bg", 0xFF1E1E1Eu},
    {"window-title-text", 0xFFE0E0E0u},
    {"window-title-text-inactive", 0xFF808080u},
};

} // namespace Corvell::JuceCorvellLib

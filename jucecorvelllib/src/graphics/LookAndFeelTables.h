#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace Corvell::JuceCorvellLib
{

/** A named colour of the colour table and the toolkit colour IDs the look-and-feel sets to it. */
struct LookAndFeelColourRow
{
    std::string_view name;
    std::array<int, 3> ids;
    int count;
};

/** Read by the popup-menu separator drawing; not one of the toolkit's own IDs. */
inline constexpr int kPopupMenuSeparatorColourId = 0x2000500;

inline constexpr LookAndFeelColourRow kLookAndFeelColourTable[] = {
    {"popupmenu-bg", {0x1000700}, 1},
    {"popupmenu-text", {0x1000600}, 1},
    {"popupmenu-active-bg", {0x1000900}, 1},
    {"popupmenu-active-text", {0x1000800}, 1},
    {"popupmenu-header-color", {0x1000601}, 1},
    {"popupmenu-separator-color", {kPopupMenuSeparatorColourId}, 1},
    {"scrollbar-bg", {0x1000300}, 1},
    {"scrollbar-thumb", {0x1000400}, 1},
    {"combobox-bg", {0x1000B00}, 1},
    {"combobox-text", {0x1000A00, 0x1000D00, 0x1000E00}, 3},
};

/** The colour IDs a look-and-feel made from another one takes over. */
inline constexpr int kLookAndFeelCopiedColourIds[] = {
    0x1000700, 0x1000601, 0x1000600, 0x1000900, 0x1000800, 0x1000300, 0x1000400, 0x1000100, 0x1000102, 0x1000103,
    0x1000C00, 0x1000B00, 0x1000A00, 0x1000D00, 0x1000E00, 0x1000281, 0x1000200, 0x1000205, 0x1000206, 0x1000207,
    0x1000202, 0x1000203, 0x1000201, 0x1000204, 0x1001B00, 0x1001C00, 0x1001C10, 0x1001700,
};

struct LookAndFeelConstantDefault
{
    std::string_view name;
    float value;
};

inline constexpr LookAndFeelConstantDefault kLookAndFeelConstantDefaults[] = {
    {"combo-roundedcorner", 5.0f},     {"combo-two-triangles", 0.0f},   {"combo-txt-padding", 2.0f},
    {"scrollbar-roundedcorner", 0.0f}, {"scrollbar-thumbindent", 2.0f}, {"popupmenu-item-height", 32.0f},
    {"popupmenu-rounded-corner-size", 0.0f},
};

inline constexpr std::string_view kLookAndFeelStringNames[] = {"popupmenu-submenu-icon", "popupmenu-tick-icon"};

inline constexpr std::string_view kIconFontFile = "fontawesome-webfont.ttf";
inline constexpr std::string_view kTextFontFile = "Inter-Regular.ttf";
inline constexpr std::string_view kBrandFontFile = "Corvell.ttf";

} // namespace Corvell::JuceCorvellLib

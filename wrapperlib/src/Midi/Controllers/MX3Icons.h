#pragma once

/** The icon codes of a generation-3 controller's screen: one table per kind of name. */

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace Corvell::WrapperLib::MX3Format
{

/** Button icon names. */
inline constexpr std::array<std::pair<std::string_view, std::uint16_t>, 8> kButtonIcons { {
    { "arrow-top", 1 },
    { "arrow-bottom", 2 },
    { "validate", 15 },
    { "delete", 16 },
    { "favorite-empty", 17 },
    { "favorite-filled", 18 },
    { "search", 22 },
    { "edit", 24 },
} };

/** Preset type names. */
inline constexpr std::array<std::pair<std::string_view, std::uint16_t>, 14> kPresetTypeIcons { {
    { "Bass", 1 },
    { "Brass & Winds", 2 },
    { "Drums", 3 },
    { "Electric Piano", 4 },
    { "Keys", 5 },
    { "Lead", 6 },
    { "Organ", 7 },
    { "Pad", 8 },
    { "Piano", 9 },
    { "Sequence", 10 },
    { "Sound Effects", 11 },
    { "Strings", 12 },
    { "Template", 13 },
    { "Vocal", 14 },
} };
inline constexpr std::uint16_t kUnknownPresetTypeIcon = 15;

/** Instrument keys of the preset vocabulary with an icon of their own; neighbouring keys of
    one family share a code. */
inline constexpr std::array<std::pair<std::uint32_t, std::uint16_t>, 53> kInstrumentIcons { {
    { 1, 16 },  { 2, 16 },  { 3, 17 },  { 4, 18 },  { 5, 19 },  { 6, 20 },  { 7, 21 },  { 8, 22 },
    { 9, 23 },  { 10, 24 }, { 11, 25 }, { 12, 26 }, { 13, 27 }, { 14, 28 }, { 15, 29 }, { 16, 30 },
    { 17, 31 }, { 18, 32 }, { 19, 33 }, { 20, 34 }, { 21, 35 }, { 22, 36 }, { 23, 37 }, { 24, 38 },
    { 25, 39 }, { 26, 40 }, { 27, 41 }, { 28, 42 }, { 29, 43 }, { 30, 44 }, { 31, 45 }, { 32, 46 },
    { 33, 47 }, { 34, 48 }, { 35, 49 }, { 36, 50 }, { 37, 51 }, { 38, 52 }, { 39, 53 }, { 40, 54 },
    { 41, 55 }, { 42, 56 }, { 43, 57 }, { 44, 58 }, { 45, 60 }, { 46, 61 }, { 47, 62 }, { 48, 63 },
    { 49, 64 }, { 50, 65 }, { 51, 66 }, { 60, 80 }, { 66, 87 },
} };
inline constexpr std::uint16_t kOtherInstrumentIcon = 59;

} // namespace Corvell::WrapperLib::MX3Format

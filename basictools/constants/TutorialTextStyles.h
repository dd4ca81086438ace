#pragma once

#include "basictools/constants/ConstantMap.h"

#include <array>
#include <string_view>

namespace Corvell::JuceCorvellLib
{

/** The ten tutorial text styles, index = style number. The tutorial panels look for one
    child node per name in their GUI XML. */
inline constexpr std::array<std::string_view, 10> TutorialTextStyleNames {
    "title", "header", "body", "header2", "body2", "header3", "body3", "tips", "image", "maintitle"
};

/** Style number to name. */
inline constexpr ConstantMap<int, std::string_view, 10> TutorialTextStyleNameByNumber { {
    { 0, "title" },
    { 1, "header" },
    { 2, "body" },
    { 3, "header2" },
    { 4, "body2" },
    { 5, "header3" },
    { 6, "body3" },
    { 7, "tips" },
    { 8, "image" },
    { 9, "maintitle" },
} };

/** Style name to number. */
inline constexpr ConstantMap<std::string_view, int, 10> TutorialTextStyleNumberByName { {
    { "title", 0 },
    { "header", 1 },
    { "body", 2 },
    { "header2", 3 },
    { "body2", 4 },
    { "header3", 5 },
    { "body3", 6 },
    { "tips", 7 },
    { "image", 8 },
    { "maintitle", 9 },
} };

/** Item id of the tutorial editor's style selector to style number: the selector uses the
    style number as its item id. */
inline constexpr ConstantMap<int, int, 10> TutorialTextStyleBySelectorId { {
    { 0, 0 },
    { 1, 1 },
    { 2, 2 },
    { 3, 3 },
    { 4, 4 },
    { 5, 5 },
    { 6, 6 },
    { 7, 7 },
    { 8, 8 },
    { 9, 9 },
} };

} // namespace Corvell::JuceCorvellLib

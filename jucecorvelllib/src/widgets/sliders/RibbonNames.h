#pragma once

#include <string_view>

/** The tag and attribute of the ribbon, and the key its cursor image is kept under. */
namespace Corvell::JuceCorvellLib::RibbonNames
{

inline constexpr std::string_view kRibbonTag = "ribbon";
inline constexpr std::string_view kParam = "param";
inline constexpr std::string_view kImage = "image";
/** The component's named image of the cursor. */
inline constexpr std::string_view kImageKey = "image";

} // namespace Corvell::JuceCorvellLib::RibbonNames

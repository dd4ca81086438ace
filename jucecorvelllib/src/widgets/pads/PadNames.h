/*
 * Gathers the tag, parameter, attribute, suffix and slot strings of the pads as compile-time
 * constants. The table in PadComponentTags.cpp spells "xypad" and "vocalfilter" itself, so a
 * changed tag has to be changed there too.
 */
#pragma once

#include <string_view>

namespace Corvell::JuceCorvellLib::PadNames
{

inline constexpr std::string_view kXYPadTag = "xypad";
inline constexpr std::string_view kVocalFilterTag = "vocalfilter";

inline constexpr std::string_view kParamX = "XYPad X";
inline constexpr std::string_view kParamY = "XYPad Y";
inline constexpr std::string_view kParamLock = "XYPad Lock";

inline constexpr std::string_view kForceLock = "force-lock";
inline constexpr std::string_view kJumpToMouse = "jump-to-mouse";

// The leading space belongs to the suffix: appended to "Filter" it gives "Filter Pin".
inline constexpr std::string_view kPinSuffix = " Pin";
inline constexpr std::string_view kPinHoverSuffix = " Pin Hover";

inline constexpr std::string_view kForceLockSlot = "ForceLock";
inline constexpr std::string_view kOpenOrClosePinSlot = "OpenOrClosePin";
inline constexpr std::string_view kInitCurrentXYSlot = "initcurrentxy";

} // namespace Corvell::JuceCorvellLib::PadNames

/*
 * Gives the jacks' tags, attributes and slot one spelling each, as constants for the code that
 * reads layout nodes. The texts are what a layout file has to contain, so changing one here stops
 * existing files from matching it.
 */
#pragma once

#include <string_view>

namespace Corvell::JuceCorvellLib::CableJackNames
{

inline constexpr std::string_view kCableInputTag = "cableinput";
inline constexpr std::string_view kCableOutputTag = "cableoutput";
inline constexpr std::string_view kStackableCableInputTag = "stackable_cableinput";
inline constexpr std::string_view kStackableCableOutputTag = "stackable_cableoutput";

inline constexpr std::string_view kNoneIndex = "none-index";
inline constexpr std::string_view kBypassIndex = "bypass-index";
inline constexpr std::string_view kOutTarget = "out-target";
inline constexpr std::string_view kCableColor = "cable-color";
inline constexpr std::string_view kStackMax = "stack-max";
inline constexpr std::string_view kHighlightColor = "highlight-color";

inline constexpr std::string_view kSetHighlightColorSlot = "SetHighlightColor";

} // namespace Corvell::JuceCorvellLib::CableJackNames

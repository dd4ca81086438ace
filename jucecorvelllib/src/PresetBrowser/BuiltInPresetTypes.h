#pragma once

/** The built-in preset types in the order the types filter shows them. */

#include <array>
#include <string_view>

namespace Corvell::JuceCorvellLib
{

inline constexpr std::array<std::string_view, 15> BuiltInPresetTypes = {
    "Bass",  "Keys",    "Lead",          "Pad",   "Piano",    "Electric Piano", "Organ",    "Strings",
    "Brass & Winds", "Drums", "Sequence", "Vocal", "Sound Effects", "Custom", "Template",
};

} // namespace Corvell::JuceCorvellLib

#pragma once

#include <string_view>

namespace Corvell::JuceCorvellLib
{

/** The order in which the preset browser shows the instrument types. */
inline constexpr std::string_view InstrumentTypeOrder[] = {
    "Bass", "Keys", "Lead", "Pad", "Piano", "Electric Piano", "Organ", "Strings", "Brass & Winds",
    "Drums", "Sequence", "Vocal", "Sound Effects", "Custom", "Template"
};

} // namespace Corvell::JuceCorvellLib

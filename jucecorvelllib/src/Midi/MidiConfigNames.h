#pragma once

/** The fixed vocabularies of MIDI configurations: the file keywords of the takeover modes,
    the layouts a factory configuration may carry, the hardware controllers a controller
    configuration is named after, and the reserved configuration and state names. */

#include <array>
#include <string_view>

namespace Corvell::JuceCorvellLib::MidiConfigNames
{

/** Indexed by TakeoverMode. */
inline constexpr std::array<std::string_view, 6> kTakeoverKeywords = {
    "none", "hook", "scale", "legacy_relative", "knob", "global",
};

/** Every factory configuration carries exactly one of these names. */
inline constexpr std::array<std::string_view, 3> kLayouts = { "Generic", "Quillo 3", "Marvox" };

/** The row number is the controller index of the per-controller choices. */
inline constexpr std::array<std::string_view, 16> kControllers = {
    "Generic MIDI Controller",
    "Generic 9 Knobs",
    "Generic 9 Knobs + 9 Faders",
    "Dovrin",
    "Cassark VST",
    "Marvox mk3",
    "Marvox mkII",
    "Marvox",
    "Marvox Essential mk3",
    "Marvox Essential",
    "Quillo 3",
    "Quillo mkII",
    "Quillo",
    "Vennet",
    "Factory",
    "Drosal",
};

/** Controller configurations under these names yield to a named current configuration. */
inline constexpr std::array<std::string_view, 2> kYieldingControllerConfigs = { "Default", "Generic 9 Knobs + 9 Faders" };

inline constexpr std::string_view kEmpty = "Empty";
inline constexpr std::string_view kDefault = "Default";
inline constexpr std::string_view kFactoryConfigFile = "plugin.prefmidi.xml";
inline constexpr std::string_view kUserControllerConfigFile = "controllers.prefmidi.xml";
inline constexpr std::string_view kStateKey = "__STATE__RESERVED__MIDICONFIG";

} // namespace Corvell::JuceCorvellLib::MidiConfigNames

#pragma once

#include <string_view>

/** The names the stomp row, its cables and the module manager exchange with the GUI XML and
    the signal/slot layer. */
namespace Corvell::JuceCorvellLib::StompNames
{

// The stomp row.
inline constexpr std::string_view kNbEffects = "nb-effects";
inline constexpr std::string_view kEmptyIndex = "empty-index";
inline constexpr std::string_view kStartLoadingRole = "Start Loading Stomps";
inline constexpr std::string_view kStopLoadingRole = "Stop Loading Stomps";
/** The names of the effect panels begin with it and end in the digit of their slot. */
inline constexpr std::string_view kEffectPanelPrefix = "Effect";

// The stomp cable.
inline constexpr std::string_view kFromSlot = "from-slot";
inline constexpr std::string_view kToSlot = "to-slot";

// The module manager ("empty-index" as the stomp row spells it).
inline constexpr std::string_view kModuleChanged = "ModuleChanged";
inline constexpr std::string_view kTooFewModules = "Module Manager - This component must contain at least two modules";
inline constexpr std::string_view kIncorrectIndex = "Module Manager - Incorrect index value";

} // namespace Corvell::JuceCorvellLib::StompNames

#pragma once

#include <string_view>

/** The slots the joystick path registers when it is built. */
namespace Corvell::JuceCorvellLib::JoystickPathNames
{

inline constexpr std::string_view kGenerateRandomPathSlot = "GenerateRandomPath";
inline constexpr std::string_view kResetPathSlot = "ResetPath";

} // namespace Corvell::JuceCorvellLib::JoystickPathNames

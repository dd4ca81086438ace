#pragma once

#include "basictools/constants/ConstantMap.h"

#include <string_view>

namespace Corvell::JuceCorvellLib
{

/** The slots a tutorial step's listener can trigger; numbered from 1. */
inline constexpr ConstantMap<int, std::string_view, 2> TutorialSlotNameByNumber { {
    { 1, "SwitchOn" },
    { 2, "SwitchOff" },
} };

inline constexpr ConstantMap<std::string_view, int, 2> TutorialSlotNumberByName { {
    { "SwitchOn", 1 },
    { "SwitchOff", 2 },
} };

} // namespace Corvell::JuceCorvellLib

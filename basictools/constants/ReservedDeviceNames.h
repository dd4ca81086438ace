#pragma once

#include "basictools/constants/ConstantMap.h"

#include <string_view>

namespace Corvell::JuceCorvellLib
{

/** Device names the system reserves: nothing the user names and the program stores may take
    one. Entries are upper case and match whole names only; callers upper-case the candidate
    first. COM and LPT are reserved with the digits 1 to 9 only. */
inline constexpr ConstantSet<22> ReservedDeviceNames { {
    "CON", "PRN", "AUX", "NUL",
    "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8", "COM9",
    "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9",
} };

} // namespace Corvell::JuceCorvellLib

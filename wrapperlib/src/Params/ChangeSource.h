#pragma once

/** The change sources that every parameter edit carries from its origin to the listeners.

    Sources 0 to 12 are fixed; from kFirstRegistered up the controller hands out one number
    to each GUI parameter controller and each action that edits parameters itself, so that
    a listener can recognise (and ignore) the echo of its own edits. */

#include <cstdint>

namespace Corvell::WrapperLib::ChangeSource
{

inline constexpr uint32_t kHost = 0;              ///< host-side edits
inline constexpr uint32_t kStateRestore = 1;      ///< bulk update of a slot after a state restore
inline constexpr uint32_t kShell = 2;             ///< actions, undo and redo, console, hardware, preset manager
inline constexpr uint32_t kEngineOutput = 3;      ///< engine output values applied on the message thread
inline constexpr uint32_t kPresetLoad = 4;        ///< bulk update after a preset load, preset parameter locks
inline constexpr uint32_t kHostSetNormalized = 5; ///< values the host sets through setParamNormalized
inline constexpr uint32_t kInfoChange = 6;        ///< display name, mapping, unit or default changed; no value
inline constexpr uint32_t kMacroMapping = 8;      ///< macro and hardware-mapping updates
inline constexpr uint32_t kFirstRegistered = 13;  ///< first number of the controller's counter

} // namespace Corvell::WrapperLib::ChangeSource

#pragma once

/** The change origins the mapping manager sends and tests. Every parameter write carries one
    through the controller, and listeners receive it with the change.
    @code
    if (origin == MappingChangeOrigin::kOwnWork || origin == MappingChangeOrigin::kRefused) return;
    @endcode
*/

#include <array>
#include <cstdint>
#include <string_view>

namespace Corvell::WrapperLib::MappingChangeOrigin
{

inline constexpr uint32_t kHost = 0;            ///< a change from the host
inline constexpr uint32_t kRestoredState = 1;   ///< a restored plug-in state
inline constexpr uint32_t kProgram = 2;         ///< the program's own edit-path writes
inline constexpr uint32_t kEngine = 3;          ///< a value sent back by the engine
inline constexpr uint32_t kPresetLoad = 4;      ///< a preset load
inline constexpr uint32_t kHardware = 5;        ///< a learnt CC or the hardware controller's buttons
inline constexpr uint32_t kRefused = 6;         ///< never acted upon
inline constexpr uint32_t kOwnWork = 8;         ///< the mapping manager's consequential writes
inline constexpr uint32_t kMapped = 9;          ///< a value computed through mappings
inline constexpr uint32_t kEditor = 11;         ///< an edit in the editor (11 and above)
inline constexpr uint32_t kRpnNrpn = 12;        ///< a change that came from an RPN or NRPN input

struct OriginRow
{
    uint32_t code;
    std::string_view meaning;
};

inline constexpr std::array<OriginRow, 11> kOrigins { {
    { kHost, "a change from the host" },
    { kRestoredState, "a restored plug-in state" },
    { kProgram, "a change made by the program on the edit path" },
    { kEngine, "a value sent back by the engine" },
    { kPresetLoad, "a preset load" },
    { kHardware, "the hardware controller or a learnt MIDI CC" },
    { kRefused, "a change that the controller refuses" },
    { kOwnWork, "a value the mapping manager writes as a consequence of its own work" },
    { kMapped, "a value computed through mappings" },
    { kEditor, "an edit in the editor" },
    { kRpnNrpn, "a change from an RPN or NRPN input" },
} };

/** Origins 1 to 10: the program's own writes, which a target's mapping path does not answer. */
constexpr bool IsInternal(uint32_t origin) noexcept
{
    return origin >= 1 && origin <= 10;
}
/** An edit in the editor or the hardware: what the user did, recorded for undo. */
constexpr bool IsUserEdit(uint32_t origin) noexcept
{
    return origin > 10 || origin == kHardware;
}

} // namespace Corvell::WrapperLib::MappingChangeOrigin

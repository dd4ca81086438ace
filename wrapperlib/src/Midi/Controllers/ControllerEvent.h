#pragma once

/** One device event as the hardware controller manager hands it to a controller screen tree:
    a 32-bit kind and the payload of that kind.
    @code
    root.DispatchEvent(ControllerEvent::Button(3, true));
    root.DispatchEvent(ControllerEvent::OfKind(kEventSoftConnect));
    @endcode
    The tree's generic components read the button payload; other kinds carry none here. */

#include <cstdint>

namespace Corvell::WrapperLib
{

/** Event kinds the generic components react to. */
inline constexpr std::int32_t kEventButton = 1;
/** The device asked for a full redisplay after a soft connect. */
inline constexpr std::int32_t kEventSoftConnect = 8;

struct ControllerEvent
{
    std::int32_t kind = 0;
    /** Kind 1: the button's index and whether it went down (1) or up (0). */
    std::int32_t buttonIndex = 0;
    std::uint8_t pressed = 0;

    static ControllerEvent Button(std::int32_t index, bool down) noexcept
    {
        return { kEventButton, index, static_cast<std::uint8_t>(down ? 1 : 0) };
    }
    static ControllerEvent OfKind(std::int32_t eventKind) noexcept { return { eventKind, 0, 0 }; }
};

} // namespace Corvell::WrapperLib

#pragma once

#include <cstdint>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** True for the white notes C D E F G A B (note mod 12 in 0, 2, 4, 5, 7, 9, 11). */
bool IsWhiteNote(std::int32_t note) noexcept;

/** clamp(ratio, 1/127, 1) × 127 truncated: 1..127 for any ratio, NaN giving 1. */
std::int32_t VelocityFromRatio(float ratio) noexcept;

/** The decimal integer of `text`; throws CException "invalid stoi argument" or "stoi
    argument out of range" rather than a bare standard exception. */
std::int32_t ParseKeyboardInteger(const std::string& text);

/** What the on-screen piano keyboards share: the velocity of a click from its height. */
class IKeyboard
{
public:
    virtual ~IKeyboard() = default;

    /** The white rule (y / height) for white keys or when `useWhiteRule` is set, else the
        keyboard's own black-key rule. A height of 0 or less gives the lowest velocity. */
    virtual std::int32_t GetVelocityFromPosition(bool isBlack, bool useWhiteRule, std::int32_t y,
                                                 std::int32_t height) const = 0;
};

} // namespace Corvell::JuceCorvellLib

/*
 * Sorts notes into white and black keys and turns a ratio into a velocity from 1 to 127.
 */
#include "jucecorvelllib/src/widgets/Keyboard/IKeyboard.h"

#include <algorithm>
#include <cmath>

namespace Corvell::JuceCorvellLib
{

bool IsWhiteNote(std::int32_t note) noexcept
{
    // The second modulo handles negative notes: -1 becomes 11, a white key.
    const std::int32_t pitchClass = ((note % 12) + 12) % 12;
    return pitchClass != 1 && pitchClass != 3 && pitchClass != 6 && pitchClass != 8 && pitchClass != 10;
}

std::int32_t VelocityFromRatio(float ratio) noexcept
{
    constexpr float kLowest = 1.0f / 127.0f;
    if (!std::isfinite(ratio))
        ratio = ratio > 0.0f ? 1.0f : kLowest;
    return static_cast<std::int32_t>(std::clamp(ratio, kLowest, 1.0f) * 127.0f);
}

} // namespace Corvell::JuceCorvellLib

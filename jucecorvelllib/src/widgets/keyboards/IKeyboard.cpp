/*
 * Classifies notes as white or black, turns a height ratio into a velocity and parses integers
 * with the library's own exceptions.
 */
#include "jucecorvelllib/src/widgets/keyboards/IKeyboard.h"

#include "basictools/stlutils/CException.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Corvell::JuceCorvellLib
{

bool IsWhiteNote(std::int32_t note) noexcept
{
    // The second modulo handles negative notes: -1 % 12 is -1, which becomes 11, a white B.
    const std::int32_t pitchClass = ((note % 12) + 12) % 12;
    return pitchClass != 1 && pitchClass != 3 && pitchClass != 6 && pitchClass != 8 && pitchClass != 10;
}

std::int32_t VelocityFromRatio(float ratio) noexcept
{
    constexpr float kLowest = 1.0f / 127.0f;
    if (!std::isfinite(ratio))
        ratio = ratio > 0.0f ? 1.0f : kLowest;
    // The cast truncates: a ratio of 0.5 gives 63.5, hence 63.
    return static_cast<std::int32_t>(std::clamp(ratio, kLowest, 1.0f) * 127.0f);
}

std::int32_t ParseKeyboardInteger(const std::string& text)
{
    try
    {
        return std::stoi(text, nullptr, 10);
    }
    catch (const std::invalid_argument&)
    {
        CORVELL_THROW("invalid stoi argument");
    }
    catch (const std::out_of_range&)
    {
        CORVELL_THROW("stoi argument out of range");
    }
}

} // namespace Corvell::JuceCorvellLib

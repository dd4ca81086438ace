#pragma once

#include <cstdint>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** The normalised value of step `step` of `count` discrete steps: step / (count - 1), and 0 when
    there is a single step.
    @code
    ComputeStepRatio(2, 5);   // 0.5
    @endcode */
constexpr float ComputeStepRatio(std::int32_t step, std::int32_t count) noexcept
{
    const std::int64_t last = static_cast<std::int64_t>(count) - 1;
    return last == 0 ? 0.0f : static_cast<float>(step) / static_cast<float>(last);
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI

#pragma once

namespace Corvell::JuceCorvellLib
{

/** The index of the step that a normalized value falls into, out of `stepCount` steps:
    0.5 of 13 steps is 6, 1.0 is 12. Values below the first step, and values whose product
    with the count leaves the 32-bit range or is not a number, give 0. */
int NormalizedToStepIndex(float value, int stepCount) noexcept;

} // namespace Corvell::JuceCorvellLib

#pragma once

#include <cstdint>

namespace Corvell::JuceCorvellLib::Performance
{

/** Steady-clock time in nanoseconds taken when the module's static data was initialised. */
int64_t GetModuleLoadTimeNs() noexcept;

/** Seconds elapsed since the module was loaded. */
double GetSecondsSinceModuleLoad() noexcept;

/** The steady clock in nanoseconds. */
int64_t GetSteadyClockNs() noexcept;

} // namespace Corvell::JuceCorvellLib::Performance

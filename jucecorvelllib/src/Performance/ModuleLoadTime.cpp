/*
 * Measures elapsed time from one steady-clock reading kept since static initialisation, so
 * wall-clock adjustments do not distort it.
 */
#include "jucecorvelllib/src/Performance/ModuleLoadTime.h"

#include <chrono>

namespace Corvell::JuceCorvellLib::Performance
{

int64_t GetSteadyClockNs() noexcept
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

namespace
{
// Taken while the module's static data is initialised.
const int64_t gModuleLoadTimeNs = GetSteadyClockNs();
} // namespace

int64_t GetModuleLoadTimeNs() noexcept
{
    return gModuleLoadTimeNs;
}

double GetSecondsSinceModuleLoad() noexcept
{
    // Subtracting as integers first keeps nanosecond precision; a difference of 1500000000 gives
    // 1.5.
    return static_cast<double>(GetSteadyClockNs() - gModuleLoadTimeNs) / 1e9;
}

} // namespace Corvell::JuceCorvellLib::Performance

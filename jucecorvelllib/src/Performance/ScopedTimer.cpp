/*
 * Hands the time a scope took to a performance manager under the timer's name when the scope ends.
 */
#include "jucecorvelllib/src/Performance/ScopedTimer.h"

#include "jucecorvelllib/src/Performance/IPerformanceManager.h"

namespace Corvell::JuceCorvellLib::Performance
{

ScopedTimer::ScopedTimer(std::string name, IPerformanceManager* performanceManager, int level)
    : CTiming(std::move(name), level, "timing")
    , mPerformanceManager(performanceManager)
{
}

ScopedTimer::~ScopedTimer()
{
    // Read first, so the time spent storing the value is not part of it.
    const int64_t elapsed = GetElapsed();
    if (mPerformanceManager != nullptr)
    {
        // An exception leaving a destructor would terminate the program.
        try
        {
            mPerformanceManager->SetNamedDataPoint(GetName(), "ms", static_cast<float>(elapsed));
        }
        catch (...)
        {
            // A timer never fails the scope it measures.
        }
    }
}

} // namespace Corvell::JuceCorvellLib::Performance

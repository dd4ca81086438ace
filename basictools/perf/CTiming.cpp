/*
 * Measures a scope with the steady clock, which changes of the system time do not move, and logs
 * the result on destruction.
 */
#include "basictools/perf/CTiming.h"

#include "basictools/log/CLog.h"

#include <chrono>

namespace Corvell
{

namespace
{
int64_t SteadyNowNs() noexcept
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

CTiming::CTiming(std::string name, int level, std::string category)
    : mName(std::move(name))
    , mCategory(std::move(category))
    , mLevel(level)
    , mStartNs(SteadyNowNs())
{
}

CTiming::~CTiming()
{
    const int64_t elapsed = GetElapsed();
    CLog::Log(mCategory, mLevel, mName, " : ", elapsed, " ", GetUnit());
}

int64_t CTiming::GetElapsed()
{
    // Zero means not stopped yet; an earlier GetElapsed call also fixes the figure the destructor
    // logs.
    if (mStopNs == 0)
        mStopNs = SteadyNowNs();
    return (mStopNs - mStartNs) / 1000000;
}

const char* CTiming::GetUnit() const
{
    return "ms";
}

} // namespace Corvell

#pragma once

#include <cstdint>
#include <string>

namespace Corvell
{

/** Logs the time spent in its scope, in whole milliseconds, when the log accepts its
    category at its level.
    @code
    {
        Corvell::CTiming timing("BuildUI", Corvell::kLogNotice, "timing");
        ...
    }   // logs "BuildUI : 12 ms"
    @endcode
*/
class CTiming
{
public:
    CTiming(std::string name, int level, std::string category);
    virtual ~CTiming();

    CTiming(const CTiming&) = delete;
    CTiming& operator=(const CTiming&) = delete;

    /** Elapsed whole milliseconds; the first call fixes the stop time. */
    int64_t GetElapsed();
    virtual const char* GetUnit() const;

    const std::string& GetName() const noexcept { return mName; }

private:
    std::string mName;
    std::string mCategory;
    int mLevel;
    int64_t mStartNs;
    int64_t mStopNs = 0;
};

} // namespace Corvell

#pragma once

#include "basictools/perf/CTiming.h"

#include <string>

namespace Corvell::JuceCorvellLib::Performance
{

class IPerformanceManager;

/** A CTiming in category "timing" that also stores its elapsed milliseconds as a named data
    point of the manager (when one is given).
    @code
    ScopedTimer timer("BaseController::createView", mPerformanceManager, Corvell::kLogNotice);
    @endcode
*/
class ScopedTimer : public Corvell::CTiming
{
public:
    ScopedTimer(std::string name, IPerformanceManager* performanceManager, int level);
    ~ScopedTimer() override;

private:
    IPerformanceManager* mPerformanceManager;
};

} // namespace Corvell::JuceCorvellLib::Performance

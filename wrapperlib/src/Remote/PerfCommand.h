#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib::Performance
{
class IPerformanceManager;
}

namespace Corvell::WrapperLib::Remote
{

/** The console's "perf" command: starts and stops recordings, dumps reports, reads and
    clears named data points of a performance manager.

    Report files are plain file names written inside the report folder; a name that could
    leave it is refused.
    @code
    PerfCommand perf(logFolder);
    std::string reply = perf.Run({ "perf", "dump", "load.json" }, manager);
    @endcode
*/
class PerfCommand
{
public:
    /** Reports go into `reportFolder` (created when needed). */
    explicit PerfCommand(std::filesystem::path reportFolder);
    /** Reports go into the default log folder. */
    PerfCommand();

    /** Runs a command line split into words, the first being "perf"; returns the reply text. */
    std::string Run(const std::vector<std::string>& words,
                    JuceCorvellLib::Performance::IPerformanceManager* manager) const;

    const std::filesystem::path& GetReportFolder() const noexcept { return mReportFolder; }

    /** The folder reports go to by default: the "logs" folder of the data root. */
    static std::filesystem::path GetDefaultReportFolder();

private:
    std::filesystem::path mReportFolder;
};

} // namespace Corvell::WrapperLib::Remote

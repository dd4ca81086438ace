#pragma once

/** The lifecycle probe (tests/module/fixtures/LifecycleProbe.cpp) run as a child process: for
    what acts on a whole process (exit, dlclose, chdir, the environment a module reads once, the
    user it runs as). Its output goes to files, read back when it has ended.
    @code
    ProbeRun run = StartProbe("vst3-released", { library }, TestHome());
    FinishProbe(run);
    ExpectCleanExit(run);
    @endcode
*/

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

namespace KeystrandTest
{

/** The probe built with this test program, or null. */
const char* LifecycleProbe();

/** The probe's exit status for a scenario whose entry the module lacks. */
inline constexpr int kProbeUnsupported = 77;

/** How the child is started, beyond its scenario and arguments. */
struct ProbeLaunch
{
    /** The probe program; LifecycleProbe() when empty. */
    std::filesystem::path probe;
    /** A command the probe is started through (its arguments follow), as "setpriv --reuid=...". */
    std::vector<std::string> wrapper;
    /** Variables set, or replaced, in the child's environment. */
    std::vector<std::pair<std::string, std::string>> environment;
};

struct ProbeRun
{
    std::string scenario;
    pid_t pid = -1;
    std::filesystem::path outFile;
    std::filesystem::path errFile;
    bool exited = false;
    int status = -1;  ///< the exit status when exited, else the signal
    bool timedOut = false;
    std::string out;
    std::string err;
};

/** Starts the probe with `arguments` in `workingFolder`. */
ProbeRun StartProbe(const std::string& scenario, std::vector<std::string> arguments,
                    const std::filesystem::path& workingFolder, const ProbeLaunch& launch = {});

/** Waits for the probe (killing it once over the limit) and reads what it wrote. */
void FinishProbe(ProbeRun& run);

/** Fails the test unless the probe ran its scenario to the end and exited cleanly. */
void ExpectCleanExit(const ProbeRun& run);

} // namespace KeystrandTest

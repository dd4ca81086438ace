/*
 * Runs a separate program as a child process and judges how it ended. StartProbe builds the
 * command line and spawns the child with its output sent to two files; FinishProbe waits for it,
 * fills in the result and reads the files; ExpectCleanExit turns that result into test failures.
 * One ProbeRun carries the state between them, so they are called in that order.
 */
#include "tests/module/LifecycleProbeRun.h"

#include "tests/module/ToolProcess.h"

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>


namespace KeystrandTest
{

namespace
{

// Generous: a sanitizer build of the product takes a few seconds to start and to exit.
constexpr auto kProbeLimit = std::chrono::seconds(120);

// What any sanitizer prints when it reports; none of it may appear.
constexpr const char* kSanitizerMarks[] = { "AddressSanitizer", "LeakSanitizer", "ThreadSanitizer",
                                            "UndefinedBehaviorSanitizer", "runtime error:", "SUMMARY:" };

} // namespace

const char* LifecycleProbe()
{
#ifdef KEYSTRAND_LIFECYCLE_PROBE
    return KEYSTRAND_LIFECYCLE_PROBE;
#else
    return nullptr;
#endif
}

ProbeRun StartProbe(const std::string& scenario, std::vector<std::string> arguments,
                    const std::filesystem::path& workingFolder, const ProbeLaunch& launch)
{
    ProbeRun run;
    run.scenario = scenario;
    const std::filesystem::path logs = MakeTempFolder("probe");
    run.outFile = logs / "stdout";
    run.errFile = logs / "stderr";
    const std::string probe = launch.probe.empty() ? std::string(LifecycleProbe()) : launch.probe.string();
    // Both inserts go to the front, so the later one ends up first: wrapper { w }, probe p,
    // scenario s and arguments { a } become w p s a.
    arguments.insert(arguments.begin(), { probe, scenario });
    arguments.insert(arguments.begin(), launch.wrapper.begin(), launch.wrapper.end());
    std::vector<std::string> environment;
    for (const auto& [name, value] : launch.environment)
        environment.push_back(name + "=" + value);
    run.pid = SpawnChild(std::move(arguments), environment, run.outFile, run.errFile, workingFolder);
    return run;
}

void FinishProbe(ProbeRun& run)
{
    const auto deadline = std::chrono::steady_clock::now() + kProbeLimit;
    int status = 0;
    while (run.pid > 0)
    {
        const pid_t done = ::waitpid(run.pid, &status, WNOHANG);
        if (done == run.pid)
            break;
        if (done < 0)
        {
            // No wait status was obtained; -1 keeps the macros below from decoding one.
            status = -1;
            break;
        }
        if (std::chrono::steady_clock::now() > deadline)
        {
            // The second wait may block, since SIGKILL cannot be caught; it reaps the child and
            // leaves a status that says signal 9.
            run.timedOut = true;
            ::kill(run.pid, SIGKILL);
            ::waitpid(run.pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A child that exits with 3 gives exited true and status 3, one ended by SIGKILL gives false
    // and 9, and a failed wait gives false and -1.
    run.exited = status >= 0 && WIFEXITED(status);
    run.status = run.exited ? WEXITSTATUS(status) : (status >= 0 && WIFSIGNALED(status) ? WTERMSIG(status) : -1);
    run.out = ReadWholeFile(run.outFile);
    run.err = ReadWholeFile(run.errFile);
}

void ExpectCleanExit(const ProbeRun& run)
{
    SCOPED_TRACE(run.scenario);
    EXPECT_FALSE(run.timedOut) << "the process hung at exit\n" << run.err;
    EXPECT_TRUE(run.exited) << "ended by signal " << run.status << "\n" << run.err;
    EXPECT_EQ(run.status, 0) << run.err;
    // Status 0 is not enough: a child that leaves early without printing its closing line fails
    // here.
    EXPECT_NE(run.out.find("scenario " + run.scenario + " done"), std::string::npos) << run.out << run.err;
    for (const char* mark : kSanitizerMarks)
        EXPECT_EQ(run.err.find(mark), std::string::npos) << "a sanitizer reported:\n" << run.err;
}

} // namespace KeystrandTest

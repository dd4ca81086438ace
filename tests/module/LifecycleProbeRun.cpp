#include "tests/module/LifecycleProbeRun.h"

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

extern char** environ;

namespace KeystrandTest
{

namespace
{

// Generous: a sanitizer build of the product takes a few seconds to start and to exit.
constexpr auto kProbeLimit = std::chrono::seconds(120);

// What any sanitizer prints when it reports; none of it may appear.
constexpr const char* kSanitizerMarks[] = { "AddressSanitizer", "LeakSanitizer", "ThreadSanitizer",
                                            "UndefinedBehaviorSanitizer", "runtime error:", "SUMMARY:" };

std::string ReadText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

/** This process's environment with `changes` applied, as NAME=value lines. */
std::vector<std::string> ChildEnvironment(const std::vector<std::pair<std::string, std::string>>& changes)
{
    std::vector<std::string> lines;
    for (char** variable = environ; variable != nullptr && *variable != nullptr; ++variable)
    {
        const std::string line(*variable);
        bool replaced = false;
        for (const auto& [name, value] : changes)
            replaced = replaced || line.compare(0, name.size() + 1, name + "=") == 0;
        if (!replaced)
            lines.push_back(line);
    }
    for (const auto& [name, value] : changes)
        lines.push_back(name + "=" + value);
    return lines;
}

std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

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
    const int out = ::open(run.outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int err = ::open(run.errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);

    const std::string probe = launch.probe.empty() ? std::string(LifecycleProbe()) : launch.probe.string();
    arguments.insert(arguments.begin(), { probe, scenario });
    arguments.insert(arguments.begin(), launch.wrapper.begin(), launch.wrapper.end());
    std::vector<char*> argv = Pointers(arguments);
    std::vector<std::string> environment = ChildEnvironment(launch.environment);
    std::vector<char*> envp = Pointers(environment);

    // Only async-signal-safe calls between fork and exec: the test program runs threads.
    run.pid = ::fork();
    if (run.pid == 0)
    {
        if (out < 0 || err < 0 || ::dup2(out, STDOUT_FILENO) < 0 || ::dup2(err, STDERR_FILENO) < 0
            || ::chdir(workingFolder.c_str()) != 0)
            ::_exit(126);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    if (out >= 0)
        ::close(out);
    if (err >= 0)
        ::close(err);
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
            status = -1;
            break;
        }
        if (std::chrono::steady_clock::now() > deadline)
        {
            run.timedOut = true;
            ::kill(run.pid, SIGKILL);
            ::waitpid(run.pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    run.exited = status >= 0 && WIFEXITED(status);
    run.status = run.exited ? WEXITSTATUS(status) : (status >= 0 && WIFSIGNALED(status) ? WTERMSIG(status) : -1);
    run.out = ReadText(run.outFile);
    run.err = ReadText(run.errFile);
}

void ExpectCleanExit(const ProbeRun& run)
{
    SCOPED_TRACE(run.scenario);
    EXPECT_FALSE(run.timedOut) << "the process hung at exit\n" << run.err;
    EXPECT_TRUE(run.exited) << "ended by signal " << run.status << "\n" << run.err;
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("scenario " + run.scenario + " done"), std::string::npos) << run.out << run.err;
    for (const char* mark : kSanitizerMarks)
        EXPECT_EQ(run.err.find(mark), std::string::npos) << "a sanitizer reported:\n" << run.err;
}

} // namespace KeystrandTest

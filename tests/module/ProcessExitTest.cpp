// Hosts that end their process with the module still open, that unload it after closing it, and
// that load it by a relative path. Each case runs in a process of its own (the lifecycle probe),
// because exit, dlclose and chdir act on the whole process.

#include "tests/module/ModuleTestSupport.h"

#include <chrono>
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

#ifdef KEYSTRAND_LIFECYCLE_PROBE
constexpr const char* kProbe = KEYSTRAND_LIFECYCLE_PROBE;
#else
constexpr const char* kProbe = nullptr;
#endif

constexpr int kExitUnsupported = 77;
// Generous: a sanitizer build of the product takes a few seconds to start and to exit.
constexpr auto kProbeLimit = std::chrono::seconds(120);

// What any sanitizer prints when it reports; none of it may appear.
constexpr const char* kSanitizerMarks[] = { "AddressSanitizer", "LeakSanitizer", "ThreadSanitizer",
                                            "UndefinedBehaviorSanitizer", "runtime error:", "SUMMARY:" };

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

std::string ReadText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

/** Starts the probe with `arguments` in `workingFolder`; its output goes to files. */
ProbeRun StartProbe(const std::string& scenario, std::vector<std::string> arguments,
                    const std::filesystem::path& workingFolder)
{
    ProbeRun run;
    run.scenario = scenario;
    const std::filesystem::path logs = MakeTempFolder("probe");
    run.outFile = logs / "stdout";
    run.errFile = logs / "stderr";
    const int out = ::open(run.outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int err = ::open(run.errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);

    arguments.insert(arguments.begin(), { kProbe, scenario });
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    // Only async-signal-safe calls between fork and exec: the test program runs threads.
    run.pid = ::fork();
    if (run.pid == 0)
    {
        if (out < 0 || err < 0 || ::dup2(out, STDOUT_FILENO) < 0 || ::dup2(err, STDERR_FILENO) < 0
            || ::chdir(workingFolder.c_str()) != 0)
            ::_exit(126);
        ::execv(kProbe, argv.data());
        ::_exit(127);
    }
    if (out >= 0)
        ::close(out);
    if (err >= 0)
        ::close(err);
    return run;
}

/** Waits for the probe (killing it once over the limit) and reads what it wrote. */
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

/** Fails the test unless the probe ran its scenario to the end and exited cleanly. */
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

class ProcessExitTest : public ModuleTest
{
protected:
    void SetUp() override
    {
        if (kProbe == nullptr)
            GTEST_SKIP() << "the lifecycle probe is not built";
    }

    std::filesystem::path Library() const { return Corvell::Tools::ModuleLoader::LibraryOfBundle(GetParam().bundle); }

    /** Runs every scenario side by side, each in its own process; a module without the entry
        a scenario needs skips that one. */
    void RunAll(const std::vector<std::string>& scenarios, const std::vector<std::string>& extra,
                const std::filesystem::path& workingFolder, const std::string& library)
    {
        std::vector<ProbeRun> runs;
        for (const std::string& scenario : scenarios)
        {
            std::vector<std::string> arguments { library };
            arguments.insert(arguments.end(), extra.begin(), extra.end());
            runs.push_back(StartProbe(scenario, arguments, workingFolder));
        }
        for (ProbeRun& run : runs)
        {
            FinishProbe(run);
            if (run.exited && run.status == kExitUnsupported)
                continue;
            ExpectCleanExit(run);
        }
    }
};

TEST_P(ProcessExitTest, ExitsCleanlyWithTheModuleLeftOpen)
{
    // None of these opens the editor; each ends by returning from main, static destructors and
    // all, with the module still loaded.
    RunAll({ "vst2-open", "vst2-playing", "vst3-created", "vst3-initialized", "vst3-processing", "vst3-terminated",
             "vst3-released", "vst3-both-entries" },
           {}, TestHome(), Library().string());
}

TEST_P(ProcessExitTest, ExitsCleanlyAfterClosingAndUnloading)
{
    RunAll({ "vst2-closed-unloaded", "vst3-closed-unloaded" }, {}, TestHome(), Library().string());
}

TEST_P(ProcessExitTest, LoadedByARelativePathPlaysAfterTheFolderChanges)
{
    // dlopen gets "<bundle>.vst3/Contents/x86_64-linux/<name>.so" relative to the bundle's
    // parent folder; the probe then moves to an empty folder before the first entry runs.
    const std::filesystem::path bundle = GetParam().bundle;
    const std::filesystem::path relative = std::filesystem::relative(Library(), bundle.parent_path());
    ASSERT_TRUE(relative.is_relative()) << relative;
    ASSERT_FALSE(relative.empty());
    const std::filesystem::path elsewhere = MakeTempFolder("elsewhere");
    RunAll({ "vst3-closed-unloaded", "vst2-closed-unloaded" }, { "--chdir", elsewhere.string() },
           bundle.parent_path(), relative.string());
}

KEYSTRAND_INSTANTIATE_MODULE_TEST(ProcessExitTest);

} // namespace
} // namespace KeystrandTest

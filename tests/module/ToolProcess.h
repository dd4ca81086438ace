#pragma once

/** One of our command-line tools run as a child process, with its standard output and error
    kept apart.
    @code
    ToolProcess host(KEYSTRAND_HOST_TOOL, { "--hold", "5" }, { "KEYSTRAND_CONSOLE=1" });
    ...
    ASSERT_TRUE(host.Wait(std::chrono::seconds(60)));
    EXPECT_EQ(host.ExitCode(), 0) << host.Err();
    @endcode
*/

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace KeystrandTest
{

/** Starts `arguments` (the program first) as a child process in `workingFolder` (the test's
    own when empty), with standard input from /dev/null and standard output and error written
    to the two files. Each "NAME=value" of `environment` replaces or adds to the test's own
    environment. The child's pid, or -1. */
pid_t SpawnChild(std::vector<std::string> arguments, const std::vector<std::string>& environment,
                 const std::filesystem::path& outFile, const std::filesystem::path& errFile,
                 const std::filesystem::path& workingFolder = {});

/** The whole content of a file; empty when it cannot be read. */
std::string ReadWholeFile(const std::filesystem::path& file);

class ToolProcess
{
public:
    /** Starts `program` with `arguments`. Each "NAME=value" of `environment` replaces or adds
        to the test's own environment. */
    ToolProcess(const std::string& program, std::vector<std::string> arguments,
                const std::vector<std::string>& environment = {});
    /** Kills the tool if it still runs. */
    ~ToolProcess();

    ToolProcess(const ToolProcess&) = delete;
    ToolProcess& operator=(const ToolProcess&) = delete;

    pid_t GetPid() const noexcept { return mPid; }
    /** Whether the tool is still running (reaps it when it has ended). */
    bool IsRunning();
    /** Waits for the end, at most `limit`; false when the tool had to be killed. */
    bool Wait(std::chrono::seconds limit);

    /** The exit code once ended; -1 when it ended by a signal or never started. */
    int ExitCode() const noexcept { return mExitCode; }
    std::string Out() const;
    std::string Err() const;

private:
    pid_t mPid = -1;
    bool mEnded = false;
    int mExitCode = -1;
    std::filesystem::path mOutFile;
    std::filesystem::path mErrFile;
};

struct ToolResult
{
    int exitCode = -1;
    std::string out;
    std::string err;
};

/** Runs a tool to its end (killed after a minute). */
ToolResult RunTool(const std::string& program, std::vector<std::string> arguments,
                   const std::vector<std::string>& environment = {});

} // namespace KeystrandTest

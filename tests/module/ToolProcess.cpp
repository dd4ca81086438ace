/*
 * Runs a program with fork and execve, sends its two output streams to files and collects its exit
 * code. RunTool builds a ToolProcess, waits for it and then reads the files; the constructor
 * starts the child through SpawnChild, and Wait polls IsRunning. mEnded means that the child was
 * reaped or never started. Once it is set, no method signals or waits for the pid again, which
 * matters because the system may reuse it.
 */
#include "tests/module/ToolProcess.h"

#include "tests/support/TestEnvironment.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

extern char** environ;

namespace KeystrandTest
{

namespace
{
// Drops the inherited entries that an override names, then appends the overrides: A=1 and B=2 with
// the override A=3 give B=2 and A=3.
std::vector<std::string> MergedEnvironment(const std::vector<std::string>& overrides)
{
    std::vector<std::string> merged;
    const auto name = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    for (char** entry = environ; *entry != nullptr; ++entry)
    {
        const std::string own = *entry;
        bool replaced = false;
        for (const std::string& other : overrides)
            replaced = replaced || name(other) == name(own);
        if (!replaced)
            merged.push_back(own);
    }
    merged.insert(merged.end(), overrides.begin(), overrides.end());
    return merged;
}

// The pointers lead into `texts`, which must outlive them unchanged. The closing null is how
// execve finds the end.
std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}
} // namespace

std::string ReadWholeFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

pid_t SpawnChild(std::vector<std::string> arguments, const std::vector<std::string>& environment,
                 const std::filesystem::path& outFile, const std::filesystem::path& errFile,
                 const std::filesystem::path& workingFolder)
{
    // Close-on-exec keeps these descriptors out of the started program; the copies dup2 makes do
    // not carry the flag and stay open. A failed open is noticed in the child.
    const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // Built before the fork, because allocating memory in the child is not async-signal-safe.
    std::vector<char*> argv = Pointers(arguments);
    std::vector<std::string> variables = MergedEnvironment(environment);
    std::vector<char*> envp = Pointers(variables);

    // Only async-signal-safe calls between fork and exec: the test program runs threads.
    const pid_t pid = ::fork();
    // The child leaves with 126 when its set-up fails and 127 when execve does. execve does not
    // search PATH, so the first argument must be a path.
    if (pid == 0)
    {
        const int in = ::open("/dev/null", O_RDONLY);
        if (out < 0 || err < 0 || in < 0 || ::dup2(in, STDIN_FILENO) < 0 || ::dup2(out, STDOUT_FILENO) < 0
            || ::dup2(err, STDERR_FILENO) < 0 || (!workingFolder.empty() && ::chdir(workingFolder.c_str()) != 0))
            ::_exit(126);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    if (out >= 0)
        ::close(out);
    if (err >= 0)
        ::close(err);
    return pid;
}

ToolProcess::ToolProcess(const std::string& program, std::vector<std::string> arguments,
                         const std::vector<std::string>& environment)
{
    const std::filesystem::path logs = MakeTempFolder("tool");
    mOutFile = logs / "stdout";
    mErrFile = logs / "stderr";
    arguments.insert(arguments.begin(), program);
    mPid = SpawnChild(std::move(arguments), environment, mOutFile, mErrFile);
    // A failed fork counts as ended, with the exit code still -1.
    if (mPid < 0)
        mEnded = true;
}

ToolProcess::~ToolProcess()
{
    if (!IsRunning())
        return;
    ::kill(mPid, SIGKILL);
    int status = 0;
    ::waitpid(mPid, &status, 0);
}

bool ToolProcess::IsRunning()
{
    if (mEnded)
        return false;
    int status = 0;
    // Zero means still running. An error is treated as an end without an exit code.
    const pid_t done = ::waitpid(mPid, &status, WNOHANG);
    if (done == 0)
        return true;
    mEnded = true;
    mExitCode = done == mPid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return false;
}

bool ToolProcess::Wait(std::chrono::seconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (IsRunning())
    {
        // Checked only while the tool still runs, so one that has just ended is not reported as
        // late.
        if (std::chrono::steady_clock::now() > deadline)
        {
            ::kill(mPid, SIGKILL);
            int status = 0;
            ::waitpid(mPid, &status, 0);
            mEnded = true;
            mExitCode = -1;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

std::string ToolProcess::Out() const
{
    return ReadWholeFile(mOutFile);
}

std::string ToolProcess::Err() const
{
    return ReadWholeFile(mErrFile);
}

ToolResult RunTool(const std::string& program, std::vector<std::string> arguments,
                   const std::vector<std::string>& environment)
{
    ToolProcess tool(program, std::move(arguments), environment);
    ToolResult result;
    if (!tool.Wait(std::chrono::seconds(60)))
        result.err = "killed after a minute\n";
    result.exitCode = tool.ExitCode();
    result.out = tool.Out();
    // Appended, to keep the note about the kill in front of the tool's own text.
    result.err += tool.Err();
    return result;
}

} // namespace KeystrandTest

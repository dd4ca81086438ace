// After the last test of the OpenGL program, no thread but the main one may still run, and no
// child process may be left: the leak checker stops every thread at exit to scan its stack,
// and a render or driver thread still running (or ending just then) makes it fail after the
// tests passed.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{

/** The names of this process's threads other than the calling one. */
std::vector<std::string> OtherThreads()
{
    std::vector<std::string> names;
    const std::string self = std::to_string(gettid());
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error))
    {
        if (task.path().filename() == self)
            continue;
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        names.push_back(name + " (" + task.path().filename().string() + ")");
    }
    return names;
}

/** The processes this one started that are still running. One that has ended is reaped:
    JUCE gives up on a slow helper it started (gsettings for the display scale, when the
    machine is loaded) without ever waiting for it. */
std::vector<std::string> ChildProcesses()
{
    std::vector<std::string> children;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error))
    {
        std::ifstream list(task.path() / "children");
        for (std::string pid; list >> pid;)
        {
            if (waitpid(static_cast<pid_t>(std::stol(pid)), nullptr, WNOHANG) > 0)
                continue;
            std::string name;
            std::getline(std::ifstream("/proc/" + pid + "/comm"), name);
            children.push_back(name + " (" + pid + ")");
        }
    }
    return children;
}

std::string Joined(const std::vector<std::string>& names)
{
    std::string list;
    for (const std::string& name : names)
        list += " " + name;
    return list;
}

class ThreadsAtExitCheck : public testing::Environment
{
public:
    void TearDown() override
    {
        // A thread told to end may still be on its way out.
        std::vector<std::string> left = OtherThreads();
        for (int i = 0; i < 100 && !left.empty(); ++i)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            left = OtherThreads();
        }
        EXPECT_TRUE(left.empty()) << "threads still running when the tests are over:" << Joined(left);
        std::vector<std::string> children = ChildProcesses();
        for (int i = 0; i < 100 && !children.empty(); ++i)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            children = ChildProcesses();
        }
        EXPECT_TRUE(children.empty()) << "child processes left when the tests are over:" << Joined(children);
    }
};

// The thread sanitizer's runtime keeps a thread of its own for the whole run.
#if !defined(__SANITIZE_THREAD__)
const testing::Environment* const kCheck = testing::AddGlobalTestEnvironment(new ThreadsAtExitCheck);
#endif

} // namespace

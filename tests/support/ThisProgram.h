#pragma once

// This test program started again as a second process on one of its tests, as a second host
// over the same data root: the child's test skips unless the variables it is given are set.

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

extern char** environ;

namespace KeystrandTest
{

/** Starts this program again on `test` alone, its environment with `variables` ("NAME=value")
    in place of those it had; -1 when it could not start. */
inline pid_t StartThisProgramOn(const std::string& test, const std::vector<std::string>& variables,
                                const posix_spawn_file_actions_t* actions = nullptr)
{
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry)
    {
        const std::string_view text(*entry);
        const std::string_view name = text.substr(0, text.find('=') + 1);
        if (std::none_of(variables.begin(), variables.end(), [&](const std::string& v) { return v.starts_with(name); }))
            environment.emplace_back(text);
    }
    environment.insert(environment.end(), variables.begin(), variables.end());
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=" + test;
    std::vector<char*> argv { const_cast<char*>(self.c_str()), filter.data(), nullptr };
    pid_t child = -1;
    return posix_spawn(&child, self.c_str(), actions, nullptr, argv.data(), envp.data()) == 0 ? child : -1;
}

/** Waits for the child `pid` to end; whether it exited by itself with status 0. */
inline bool ChildPassed(pid_t pid)
{
    int status = 0;
    const bool ended = ::waitpid(pid, &status, 0) == pid;
    return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

/** Waits until `path` exists; false after `limit`. */
inline bool WaitForFile(const std::filesystem::path& path, std::chrono::seconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!std::filesystem::exists(path))
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace KeystrandTest

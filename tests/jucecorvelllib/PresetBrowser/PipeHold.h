#pragma once

#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace KeystrandTest
{

/** A named pipe where a population reads a file: opening it waits until a writer comes, so the
    run is held there until the pipe lets it go. */
class PipeHold
{
public:
    explicit PipeHold(std::filesystem::path path) : mPath(std::move(path)) {}

    bool Make() const { return ::mkfifo(mPath.c_str(), 0600) == 0; }

    /** Whether a thread of this process waits in opening the pipe, which it does until a writer
        comes. Opening the writing end to find out would let it go: the reader takes an empty
        pipe's size from its status and goes on without reading. */
    bool SomeThreadWaitsToOpen() const
    {
        std::error_code ec;
        const std::string hold = std::filesystem::canonical(mPath, ec).string();
        const int memory = ::open("/proc/self/mem", O_RDONLY | O_CLOEXEC);
        if (ec || memory < 0)
            return false;
        bool waits = false;
        for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec))
        {
            std::ifstream call(task.path() / "syscall");
            long number = -1;
            std::string directory;
            std::string address;
            if (!(call >> number >> directory >> address) || number != SYS_openat)
                continue;
            // Read through the memory file: the thread may have gone on, and its path with it.
            std::string name(hold.size() + 1, 'x');
            const auto where = static_cast<off_t>(std::strtoull(address.c_str(), nullptr, 16));
            if (::pread(memory, name.data(), name.size(), where) == static_cast<ssize_t>(name.size())
                && name == hold + '\0')
                waits = true;
        }
        ::close(memory);
        return waits;
    }

    bool WaitForAReader() const
    {
        for (int i = 0; i < 10000; ++i)
        {
            if (SomeThreadWaitsToOpen())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    /** Lets a reader that waits to open the pipe go on, reading an empty file. */
    void LetGo() const
    {
        if (const int fd = ::open(mPath.c_str(), O_WRONLY | O_NONBLOCK); fd >= 0)
            ::close(fd);
    }

    const std::filesystem::path& Path() const noexcept { return mPath; }

private:
    std::filesystem::path mPath;
};

/** Lets the held population of `controller` read an empty file however often it opens the pipe,
    ticking meanwhile, until it ended and its database is ready. */
inline void ReleaseAndFinish(const PipeHold& hold, Corvell::JuceCorvellLib::PresetBrowserController& controller)
{
    for (int i = 0;
         i < 10000 && (controller.IsDatabaseTaskRunning() || controller.IsWaitingForDatabaseUpdate()); ++i)
    {
        hold.LetGo();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        controller.timerCallback(0);
    }
}

} // namespace KeystrandTest

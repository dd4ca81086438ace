#pragma once

// An instance held by the headless host with its console on, in a home, runtime folder and
// data root of its own (the data root holds only a log.conf), and keystrand_console to talk to it.

#include "tests/module/ToolProcess.h"

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace KeystrandTest
{

#if defined(KEYSTRAND_HOST_TOOL) && defined(KEYSTRAND_CONSOLE_TOOL) && defined(KEYSTRAND_MODULE_BUNDLE)

// Generous: a sanitizer build of the product takes a few seconds to start.
inline constexpr auto kConsoleStartLimit = std::chrono::seconds(90);

class HeadlessConsoleFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::filesystem::path folder = MakeTempFolder("headless-console");
        const std::filesystem::path home = folder / "home";
        const std::filesystem::path runtime = folder / "run";
        mData = folder / "data";
        for (const auto& path : { home, runtime, mData })
            std::filesystem::create_directories(path);
        ::chmod(runtime.c_str(), 0700);
        // The engine's own log lines go to the host's standard output.
        std::ofstream(mData / "log.conf") << "LogInRelease 1\nLogOutputColors 0\nexternal notice\n";
        mEnvironment = { "HOME=" + home.string(),
                         "XDG_RUNTIME_DIR=" + runtime.string(),
                         "KEYSTRAND_DATA_ROOT=" + mData.string(),
                         "XDG_DATA_HOME=" + (home / ".local/share").string(),
                         "XDG_CONFIG_HOME=" + (home / ".config").string(),
                         "XDG_CACHE_HOME=" + (home / ".cache").string(),
                         "XDG_DESKTOP_DIR=" + (home / "Desktop").string(),
                         "XDG_DOCUMENTS_DIR=" + (home / "Documents").string() };
        mWav = folder / "held.wav";
        mSocketFolder = runtime / "keystrand";
    }

    ToolResult Console(std::vector<std::string> arguments) const
    {
        return RunTool(KEYSTRAND_CONSOLE_TOOL, std::move(arguments), mEnvironment);
    }

    /** The host holding an instance with its console on for `seconds`, writing mWav. */
    ToolProcess StartHeldHost(int seconds) const
    {
        std::vector<std::string> environment = mEnvironment;
        environment.push_back("KEYSTRAND_CONSOLE=1");
        return ToolProcess(KEYSTRAND_HOST_TOOL,
                           { KEYSTRAND_MODULE_BUNDLE, "--seconds", "0", "--hold", std::to_string(seconds), "--out",
                             mWav.string() },
                           environment);
    }

    /** "--list" once the instance's socket appears (it does when the instance initializes);
        empty, with a failure noted, when the host ends or does not start in time. */
    ToolResult WaitForConsole(ToolProcess& host, std::chrono::steady_clock::time_point started) const
    {
        ToolResult list;
        while (list.out.empty())
        {
            if (!host.IsRunning())
            {
                ADD_FAILURE() << "the host ended before its console could be found\n" << host.Out() << host.Err();
                return {};
            }
            if (std::chrono::steady_clock::now() - started >= kConsoleStartLimit)
            {
                ADD_FAILURE() << "the console did not appear in time\n" << host.Out() << host.Err();
                return {};
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            list = Console({ "--list" });
            EXPECT_EQ(list.exitCode, 0) << list.err;
        }
        return list;
    }

    std::vector<std::string> mEnvironment;
    std::filesystem::path mData;
    std::filesystem::path mWav;
    std::filesystem::path mSocketFolder;
};

#endif

} // namespace KeystrandTest

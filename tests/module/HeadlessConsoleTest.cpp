// The console session a user follows on a fresh machine: the headless host holds an instance
// with its console on, and keystrand_console lists it, reads a parameter and sets it, and the
// value reaches the engine.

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
namespace
{

#if defined(KEYSTRAND_HOST_TOOL) && defined(KEYSTRAND_CONSOLE_TOOL) && defined(KEYSTRAND_MODULE_BUNDLE)

constexpr int kHoldSeconds = 10;
// Generous: a sanitizer build of the product takes a few seconds to start.
constexpr auto kStartLimit = std::chrono::seconds(90);

class HeadlessConsoleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::filesystem::path folder = MakeTempFolder("headless-console");
        const std::filesystem::path home = folder / "home";
        const std::filesystem::path runtime = folder / "run";
        const std::filesystem::path data = folder / "data";
        for (const auto& path : { home, runtime, data })
            std::filesystem::create_directories(path);
        ::chmod(runtime.c_str(), 0700);
        // The engine's own log lines go to the host's standard output.
        std::ofstream(data / "log.conf") << "LogInRelease 1\nLogOutputColors 0\nexternal notice\n";
        mEnvironment = { "HOME=" + home.string(),
                         "XDG_RUNTIME_DIR=" + runtime.string(),
                         "KEYSTRAND_DATA_ROOT=" + data.string(),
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

    std::vector<std::string> mEnvironment;
    std::filesystem::path mWav;
    std::filesystem::path mSocketFolder;
};

TEST_F(HeadlessConsoleTest, HeldInstanceIsListedReadAndSetAndTheEngineGetsTheValue)
{
    std::vector<std::string> environment = mEnvironment;
    environment.push_back("KEYSTRAND_CONSOLE=1");
    const auto started = std::chrono::steady_clock::now();
    ToolProcess host(KEYSTRAND_HOST_TOOL,
                     { KEYSTRAND_MODULE_BUNDLE, "--seconds", "0", "--hold", std::to_string(kHoldSeconds), "--out", mWav.string() },
                     environment);

    // The instance's socket appears when it initializes.
    ToolResult list;
    while (list.out.empty())
    {
        ASSERT_TRUE(host.IsRunning()) << "the host ended before its console could be found\n" << host.Out() << host.Err();
        ASSERT_LT(std::chrono::steady_clock::now() - started, kStartLimit) << host.Out() << host.Err();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        list = Console({ "--list" });
        ASSERT_EQ(list.exitCode, 0) << list.err;
    }
    const std::string socket = (mSocketFolder / ("Keystrand.control." + std::to_string(host.GetPid()) + ".")).string();
    EXPECT_EQ(list.out.rfind(socket, 0), 0u) << list.out;
    EXPECT_EQ(list.out.find('\n'), list.out.size() - 1) << "one instance, one line:\n" << list.out;

    struct Step
    {
        std::vector<std::string> arguments;
        std::string reply;
    };
    const Step steps[] = {
        { { "get", "Volume" }, "Volume: 0.700000(0.700000)\n" },
        { { "set", "Volume", "0.25n" }, "\"Volume\" -> 0.250000n\n" },
        { { "get", "Volume" }, "Volume: 0.250000(0.250000)\n" },
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.arguments.front());
        const ToolResult reply = Console(step.arguments);
        EXPECT_EQ(reply.exitCode, 0) << reply.err;
        EXPECT_EQ(reply.out, step.reply) << reply.err;
        EXPECT_EQ(reply.err, "");
    }
    ASSERT_TRUE(host.IsRunning()) << "the commands ran while the instance was held";

    ASSERT_TRUE(host.Wait(std::chrono::seconds(kHoldSeconds) + kStartLimit)) << host.Out() << host.Err();
    const std::string out = host.Out();
    EXPECT_EQ(host.ExitCode(), 0) << out << host.Err();
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::seconds(kHoldSeconds))
        << "the hold is paced by the clock";
    EXPECT_NE(out.find("holding for " + std::to_string(kHoldSeconds) + ".0 s in real time\n"), std::string::npos) << out;
    EXPECT_NE(out.find("wrote " + mWav.string()), std::string::npos) << out;
    // The engine says what it was last given when it stops.
    EXPECT_NE(out.find("Keystrand stand-in engine stopped: Volume 0.250000,"), std::string::npos) << out;

    const ToolResult after = Console({ "--list" });
    EXPECT_EQ(after.out, "") << "the instance took its socket with it";
}

#endif

} // namespace
} // namespace KeystrandTest

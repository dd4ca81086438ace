// The console session a user follows on a fresh machine: the headless host holds an instance
// with its console on, and keystrand_console lists it, reads a parameter and sets it, and the
// value reaches the engine.

#include "tests/module/HeadlessConsoleFixture.h"

#include <chrono>
#include <string>
#include <vector>

namespace KeystrandTest
{
namespace
{

#if defined(KEYSTRAND_HOST_TOOL) && defined(KEYSTRAND_CONSOLE_TOOL) && defined(KEYSTRAND_MODULE_BUNDLE)

constexpr int kHoldSeconds = 10;
constexpr auto kStartLimit = kConsoleStartLimit;

using HeadlessConsoleTest = HeadlessConsoleFixture;

TEST_F(HeadlessConsoleTest, HeldInstanceIsListedReadAndSetAndTheEngineGetsTheValue)
{
    const auto started = std::chrono::steady_clock::now();
    ToolProcess host = StartHeldHost(kHoldSeconds);
    const ToolResult list = WaitForConsole(host, started);
    ASSERT_FALSE(list.out.empty());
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

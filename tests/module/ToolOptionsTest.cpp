// The command-line tools' own options: help on standard output with success, a wrong option
// on standard error with exit code 2.

#include "tests/module/ToolProcess.h"

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KeystrandTest
{
namespace
{

#if defined(KEYSTRAND_HOST_TOOL) && defined(KEYSTRAND_CONSOLE_TOOL)

enum class Stream
{
    kOut,
    kErr
};

// One run of a tool and the answer expected from it.
struct OptionCase
{
    const char* name;
    const char* tool;
    // Without the program itself, which ToolProcess puts in front.
    std::vector<std::string> arguments;
    int exitCode;
    Stream stream;       ///< where the text goes; the other stream stays empty
    // A part of the output, not the whole: it may stop in the middle of a message.
    const char* text;
};

class ToolOptionsTest : public ::testing::TestWithParam<OptionCase>
{
};

// Runs the tool to its end, then checks the exit code, the text on the expected stream and the
// silence of the other. A tool killed at RunTool's time limit reports -1, which no case expects.
TEST_P(ToolOptionsTest, AnswersOnTheRightStreamWithTheRightCode)
{
    const OptionCase& c = GetParam();
    // No instance of another test can answer the console here.
    const std::filesystem::path runtime = MakeTempFolder("tool-options-runtime");
    // The override reaches the child only; the test program's own environment stays as it is.
    const ToolResult run = RunTool(c.tool, c.arguments, { "XDG_RUNTIME_DIR=" + runtime.string() });
    EXPECT_EQ(run.exitCode, c.exitCode) << run.out << run.err;
    // For ConsoleHelp this is standard output, and standard error must be empty; for
    // ConsoleUnknownOption it is the other way round.
    const std::string& expected = c.stream == Stream::kOut ? run.out : run.err;
    const std::string& other = c.stream == Stream::kOut ? run.err : run.out;
    EXPECT_NE(expected.find(c.text), std::string::npos) << "out:\n" << run.out << "err:\n" << run.err;
    EXPECT_EQ(other, "");
}

const OptionCase kCases[] = {
    { "ConsoleHelp", KEYSTRAND_CONSOLE_TOOL, { "--help" }, 0, Stream::kOut, "usage: keystrand_console --list\n" },
    { "ConsoleShortHelp", KEYSTRAND_CONSOLE_TOOL, { "-h" }, 0, Stream::kOut, "  --socket    the instance to talk to" },
    { "ConsoleUnknownOption", KEYSTRAND_CONSOLE_TOOL, { "--loud" }, 2, Stream::kErr,
      "keystrand_console: unknown option --loud\nusage: keystrand_console --list\n" },
    { "ConsoleOptionWithoutValue", KEYSTRAND_CONSOLE_TOOL, { "--socket" }, 2, Stream::kErr,
      "keystrand_console: --socket needs a value\nusage:" },
    // A command's own words may start with a dash: only the missing instance stops this one.
    { "ConsoleNegativeValueIsNoOption", KEYSTRAND_CONSOLE_TOOL, { "set", "Volume", "-6" }, 1, Stream::kErr,
      "No running instance has its console on.\n" },
    { "HostHelp", KEYSTRAND_HOST_TOOL, { "--help" }, 0, Stream::kOut, "usage: keystrand_host [BUNDLE]" },
    { "HostShortHelp", KEYSTRAND_HOST_TOOL, { "-h" }, 0, Stream::kOut, "  --hold     then keep the instance processing" },
    { "HostUnknownOption", KEYSTRAND_HOST_TOOL, { "--loud" }, 2, Stream::kErr,
      "keystrand_host: unknown option --loud\nusage: keystrand_host" },
    { "HostHoldOutOfRange", KEYSTRAND_HOST_TOOL, { "--hold", "-1" }, 2, Stream::kErr,
      "keystrand_host: --hold takes a number from 0" },
    { "HostScaleWithoutPicture", KEYSTRAND_HOST_TOOL, { "--scale", "50" }, 2, Stream::kErr,
      "keystrand_host: --scale needs --editor-png\nusage:" },
    { "HostScaleOutOfRange", KEYSTRAND_HOST_TOOL, { "--editor-png", "x.png", "--scale", "401" }, 2, Stream::kErr,
      "keystrand_host: --scale takes a whole number from 10 to 400" },
    { "HostScaleNotWhole", KEYSTRAND_HOST_TOOL, { "--editor-png", "x.png", "--scale", "50.5" }, 2, Stream::kErr,
      "keystrand_host: --scale takes a whole number from 10 to 400" },
    { "HostPictureWithoutFile", KEYSTRAND_HOST_TOOL, { "--editor-png" }, 2, Stream::kErr,
      "keystrand_host: --editor-png needs a value" },
};

// The case name becomes the end of the test name, as in
// AnswersOnTheRightStreamWithTheRightCode/ConsoleHelp. It must therefore be unique in the table
// and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Tools, ToolOptionsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<OptionCase>& info) { return std::string(info.param.name); });

#endif

} // namespace
} // namespace KeystrandTest

/*
 * Tests the console's text handling without a live controller: splitting a line into tokens,
 * completing words, parsing MIDI numbers and bytes, and answering with errors. Static helpers are
 * driven from case tables, and the rest goes through a RemoteController built on a null
 * controller, which shows what must work before a controller is needed. The last tests cover the
 * signal it offers to connectors and the log line it writes for a received message.
 */
#include "wrapperlib/src/Remote/RemoteController.h"

#include "jucecorvelllib/src/DeclarativeUI/SignalConnector.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
using Corvell::WrapperLib::RemoteController;

struct TokenCase
{
    const char* label;
    std::string line;
    std::vector<std::string> tokens;
    // Empty for a line that parses. Otherwise the tokenizer's reason, which ExecuteCommand puts
    // after "can't parse command: ".
    std::string error;
};

class TokenizeTest : public testing::TestWithParam<TokenCase>
{
};

TEST_P(TokenizeTest, SplitsLikeTheConsole)
{
    const TokenCase& c = GetParam();
    // Starts non-empty so that a successful call has to clear it; a leftover text would fail the
    // comparison below.
    std::string error = "stale";
    const auto tokens = RemoteController::Tokenize(c.line, error);
    EXPECT_EQ(std::vector<std::string>(tokens.begin(), tokens.end()), c.tokens);
    EXPECT_EQ(error, c.error);
}

// Every unquoted, unescaped blank separates two tokens, so three blanks make four empty ones,
// while an empty line makes none. A tab is no separator. A backslash may precede a quote, a blank,
// another backslash or n. On an error no tokens are returned, not even the ones already split off,
// such as "a" in the last two cases.
INSTANTIATE_TEST_SUITE_P(
    Lines, TokenizeTest,
    testing::Values(TokenCase { "Empty", "", {}, "" },
                    TokenCase { "Words", "set Cutoff 1", { "set", "Cutoff", "1" }, "" },
                    TokenCase { "QuotedName", "set \"Master Volume\" -6", { "set", "Master Volume", "-6" }, "" },
                    TokenCase { "TwoBlanksGiveAnEmptyToken", "a  b", { "a", "", "b" }, "" },
                    TokenCase { "ThreeBlanks", "   ", { "", "", "", "" }, "" },
                    TokenCase { "OpenQuoteRunsToTheEnd", "a \"b c", { "a", "b c" }, "" },
                    TokenCase { "EscapedQuote", "a \\\"b", { "a", "\"b" }, "" },
                    TokenCase { "EscapedBlankAndBackslash", "a\\ b\\\\", { "a b\\" }, "" },
                    TokenCase { "EscapedLineFeed", "a\\nb", { "a\nb" }, "" },
                    TokenCase { "TabStaysInTheToken", "help\t", { "help\t" }, "" },
                    TokenCase { "EndsWithEscape", "a b\\", {}, "cannot end with escape" },
                    TokenCase { "UnknownEscape", "a \\x", {}, "unknown escape sequence" }),
    [](const auto& info) { return std::string(info.param.label); });

struct CompleteCase
{
    const char* label;
    std::string prefix;
    std::vector<std::string> candidates;
    // Chooses the reply when nothing matches: the whole list if true, an empty text if false. It
    // has no effect when there is a match.
    bool fallBack;
    std::string expected;
};

class CompleteFromListTest : public testing::TestWithParam<CompleteCase>
{
};

// Only the comparison ignores case; the reply keeps the candidates' own spelling and order, so
// "OF" gives "off".
TEST_P(CompleteFromListTest, KeepsCaseInsensitivePrefixMatches)
{
    const CompleteCase& c = GetParam();
    EXPECT_EQ(RemoteController::CompleteFromList(c.prefix, c.candidates, c.fallBack), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, CompleteFromListTest,
    testing::Values(CompleteCase { "EmptyPrefixKeepsAll", "", { "on", "off" }, false, "on\noff" },
                    CompleteCase { "Prefix", "o", { "on", "off", "x" }, false, "on\noff" },
                    CompleteCase { "CaseInsensitive", "OF", { "on", "off" }, false, "off" },
                    CompleteCase { "NoMatchNoFallBack", "x", { "on", "off" }, false, "" },
                    CompleteCase { "NoMatchFallsBack", "x", { "on", "off" }, true, "on\noff" },
                    CompleteCase { "LongerThanCandidate", "offf", { "off" }, false, "" }),
    [](const auto& info) { return std::string(info.param.label); });

class ConsoleWithoutController : public testing::Test
{
protected:
    // Built with a null controller, so a test here may only use paths that work or fail cleanly
    // without one.
    RemoteController mConsole { nullptr, "Bare.control" };
};

TEST_F(ConsoleWithoutController, AnswersTheProcessorsOwnErrors)
{
    // The cases show the order of the checks. Empty lines, parse errors and completion are
    // answered without a controller, and only a command that would really run, such as "help",
    // reports the missing one. For "set" the completion index may go up to 2, which yields an
    // empty reply, while 3, -1 and a non-number are errors.
    const std::vector<std::pair<std::string, std::string>> cases {
        { "", "Error: empty command" },
        { "help", "Error: no access to controller." },
        { "set \\", "Error: can't parse command: cannot end with escape" },
        { "set --complete", "Error: internal autocompletion error." },
        { "set --complete x", "Error: internal autocompletion error." },
        { "set --complete -1", "Error: internal autocompletion error." },
        { "set --complete 3", "Error: internal autocompletion error." },
        { "set --complete 2", "" },
        { "he --complete 0", "help" },
        { "zz --complete 0", "" },
    };
    for (const auto& [line, reply] : cases)
        EXPECT_EQ(mConsole.ExecuteCommand(line), reply) << line;
}

TEST_F(ConsoleWithoutController, ListsEveryCommandForAnEmptyPrefix)
{
    const std::string names = mConsole.ExecuteCommand("--complete 0");
    // 25 line feeds separate 26 names, as none follows the last. Adding or removing a command
    // changes this number.
    EXPECT_EQ(std::count(names.begin(), names.end(), '\n'), 25);
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // test.
    EXPECT_EQ(names.rfind("cc\nclick\ndebug_repaint\n", 0), 0u);
    // 24 is the length of "smooth_preset_transition", so the list must end with exactly that name.
    EXPECT_EQ(names.substr(names.size() - 24), "smooth_preset_transition");
}

TEST_F(ConsoleWithoutController, UnknownCommandInfoThrows)
{
    EXPECT_THROW(mConsole.GetCommandInfo("set3"), std::out_of_range);
    EXPECT_EQ(mConsole.GetCommandInfo("help").usage, "help [command] :");
}

TEST_F(ConsoleWithoutController, MidiNumbersAreBoundedDecimals)
{
    // Leading blanks are skipped and reading stops at the first character that isn't a digit, so "
    // 12abc" is 12. The limit itself is allowed, as "15" with 15 shows.
    EXPECT_EQ(RemoteController::ParseMidiNumber(" 12abc", 127), 12);
    EXPECT_EQ(RemoteController::ParseMidiNumber("15", 15), 15);
    EXPECT_THROW(RemoteController::ParseMidiNumber("abc", 127), std::invalid_argument);
    // Too large for an int, so it throws out_of_range like a number over the limit;
    // invalid_argument is kept for text without a number.
    EXPECT_THROW(RemoteController::ParseMidiNumber("99999999999", 127), std::out_of_range);
    try
    {
        // 200 is below the limit passed in, yet it must be refused: 127 is the upper bound
        // whatever the caller asks for.
        RemoteController::ParseMidiNumber("200", 300);
        FAIL();
    }
    catch (const std::out_of_range& e)
    {
        EXPECT_STREQ(e.what(), "must be between 0 and 127.");
    }
}

TEST_F(ConsoleWithoutController, SplitsMidiBytesIntoMessages)
{
    // An empty reply means the bytes are accepted. The status byte sets the length: 0x90 needs two
    // data bytes, 0xC0 one, 0xF8 none, and 0xF0 runs up to 0xF7. The fifth case therefore splits
    // into F0 7E F7, C0 01 and F8.
    const std::vector<std::pair<std::vector<uint8_t>, std::string>> cases {
        { { 0x90, 0x3C, 0x40 }, "" },
        { { 0x3C }, "Error: bad midi message : should start with a status byte" },
        { { 0x90, 0x3C }, "Error: bad midi message: length does not match status byte." },
        { { 0xF0, 0x7E, 0x00 }, "Error: Unfinished SysEx: missing F7." },
        { { 0xF0, 0x7E, 0xF7, 0xC0, 0x01, 0xF8 }, "" },
        { { 0xF7 }, "" },
    };
    for (const auto& [bytes, reply] : cases)
        EXPECT_EQ(mConsole.CheckMidiMessage(bytes), reply);
}

TEST_F(ConsoleWithoutController, MakesItsPreActionSignalOnDemand)
{
    using namespace Corvell::JuceCorvellLib::DeclarativeUI;
    auto* signals = dynamic_cast<Signals*>(&mConsole);
    ASSERT_NE(signals, nullptr) << "the console is a signal source of its own";
    RegistryEntry entry;
    // The looked-up name ends in the signature, so the "int" form and the bare name find nothing;
    // only the "void" form does.
    EXPECT_FALSE(signals->GetSignal("__Internal_PreActionint", entry));
    EXPECT_FALSE(signals->GetSignal("PreAction", entry));
    ASSERT_TRUE(signals->GetSignal("__Internal_PreActionvoid", entry));
    EXPECT_EQ(entry.type, e_void_void);

    // What the signal command does with it: connect, fire once, disconnect.
    struct Target : Slots
    {
        int calls = 0;
    } target;
    target.RegisterSlot<void()>("Ping", [&target] { ++target.calls; });
    // Declared after `target`, so it is destroyed first and doesn't outlive the slots it points
    // to.
    SignalConnector connector(signals, &target);
    ASSERT_TRUE(connector.Connect("__Internal_PreActionvoid", "Ping"));
    // Looked up again after connecting: the count reaches 1 only if this lookup returns the very
    // signal the connector used and not a new one.
    RegistryEntry again;
    ASSERT_TRUE(signals->GetSignal("__Internal_PreActionvoid", again));
    (*boost::any_cast<boost::signals2::signal<void()>*>(again.value))();
    EXPECT_EQ(target.calls, 1);
    // Firing once more after this must leave the count at 1, which proves that the slot was really
    // detached.
    EXPECT_TRUE(connector.Disconnect("__Internal_PreActionvoid", "Ping"));
    (*boost::any_cast<boost::signals2::signal<void()>*>(again.value))();
    EXPECT_EQ(target.calls, 1);
}

TEST_F(ConsoleWithoutController, LogsWhatItReceivesAtInfo)
{
    // Has to exist before the message arrives, or the line would be written with nothing capturing
    // it.
    KeystrandTest::LogCapture log({ "zrc info" });
    // Goes through OnMessage, not ExecuteCommand as the tests above. Receipt is logged even though
    // "help" can't run without a controller.
    mConsole.OnMessage("help");
    EXPECT_TRUE(log.HasLine("zrc", "info", "Received:")) << log.AllLines();
}

} // namespace

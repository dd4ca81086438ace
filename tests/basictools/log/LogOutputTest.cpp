/*
 * Checks where log lines go and how they look: on the console, in an Output object, or in a file
 * named by the configuration, with its time stamp, its rotation and the names that are refused or
 * passed over. The fixture adds a desktop folder of the test's own to the folders of LogFixture.
 * Later tests let two runs want the same file name, by means of fork, a replaced flock and a
 * restart within one second. The run that can't have the name must log to it with "_1" appended
 * and leave the other file alone.
 */
#include "tests/basictools/log/LogTestSupport.h"
#include "tests/support/TestEnvironment.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <regex>
#include <utility>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using KeystrandTest::ReadTextFile;
using KeystrandTest::WriteTextFile;

class LogOutputTest : public KeystrandTest::LogFixture
{
protected:
    void SetUp() override
    {
        // Has to come first, as the desktop folder below is made inside mFolder.
        LogFixture::SetUp();
        // A Desktop of each run's own: a bare name's log of an earlier run of the program in the
        // same second would take the name this run's log is checked for.
        if (const char* desktop = std::getenv("XDG_DESKTOP_DIR"))
            mProcessDesktop = desktop;
        mDesktop = mFolder / "Desktop";
        fs::create_directories(mDesktop);
        ::setenv("XDG_DESKTOP_DIR", mDesktop.c_str(), 1);
    }

    void TearDown() override
    {
        // The base class cleans up while the variable still names this test's desktop; the
        // process's own value comes back afterwards.
        LogFixture::TearDown();
        if (mProcessDesktop)
            ::setenv("XDG_DESKTOP_DIR", mProcessDesktop->c_str(), 1);
        else
            ::unsetenv("XDG_DESKTOP_DIR");
    }

    const fs::path& Desktop() const { return mDesktop; }

    /** A new log with no file of an earlier one in its folder. */
    void StartWithAnEmptyLogFolder()
    {
        // The order matters: the log lets go of its file before the files are removed, and Log()
        // then makes a new log with a new start time.
        Corvell::DestroyLogSingleton();
        for (const fs::directory_entry& entry : fs::directory_iterator(mLogFolder))
            KeystrandTest::RemoveTestPath(entry.path());
        Log()->SetLogFolder(mLogFolder.string());
    }

    static std::vector<std::string> Lines(const std::string& text)
    {
        std::vector<std::string> lines;
        std::istringstream in(text);
        // A final newline adds no empty line, and a last line without one is still returned, so
        // the size is the number of lines written.
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

private:
    fs::path mDesktop;
    // A copy, because setenv may invalidate the pointer that getenv returned. It is empty if the
    // variable was not set, so TearDown can tell an unset variable from an empty one.
    std::optional<std::string> mProcessDesktop;
};

/** The ways a log names its file. */
struct LogNameKind
{
    const char* name;
    // Configuration lines that go in front of OutputFile, so they must end with a newline. Empty
    // means the defaults, which append a time stamp.
    const char* settings;
};
constexpr LogNameKind kLogNameKinds[] = {
    { "a time-stamped name", "" },
    { "a rotation of one file", "LogRotate 1\n" },
    { "a fixed name", "ExtendedFilename 0\n" },
};

struct RecordingOutput : Corvell::CLog::Output
{
    void Write(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};

TEST_F(LogOutputTest, WithoutConfigurationNothingIsWritten)
{
    for (int level = Corvell::kLogDebug; level <= Corvell::kLogAssert; ++level)
        Corvell::CLog::Log("gui", level, "message ", level);
    {
        // InitLog expects its caller to hold the log's mutex, so a test that calls it directly
        // takes the lock itself.
        std::lock_guard<std::mutex> lock(Log()->GetMutex());
        // The last argument decides whether a missing configuration is reported: false keeps quiet
        // here, true prints the messages checked in the next test.
        Log()->InitLog((mFolder / "absent.conf").string(), "", false);
    }
    Corvell::CLog::Log("gui", Corvell::kLogAssert, "still silent");

    EXPECT_EQ(TakeOutput(), "");
    EXPECT_FALSE(Log()->IsActive());
    // A silent log does not add the categories it meets to its table, although "gui" was used
    // eight times.
    EXPECT_TRUE(Log()->GetCategoryLevels().empty());
}

TEST_F(LogOutputTest, ReportsEmptyAndMissingConfiguration)
{
    const std::string missing = (mFolder / "absent.conf").string();
    std::lock_guard<std::mutex> lock(Log()->GetMutex());
    Log()->InitLog("", "", true);
    EXPECT_EQ(TakeOutput(), "#### Log conf file empty.\n");
    Log()->InitLog(missing, "", true);
    EXPECT_EQ(TakeOutput(), "Conf file " + missing + " not found.\n");
}

TEST_F(LogOutputTest, ConsoleShowsWarningAndAboveForUnlistedCategories)
{
    InitFrom("LogInRelease 1\nLogOutputColors 0\n");
    TakeOutput();

    for (int level = Corvell::kLogDebug; level <= Corvell::kLogAssert; ++level)
        Corvell::CLog::Log("fresh", level, "L", level);

    const auto lines = Lines(TakeOutput());
    // Of the seven levels, 0 to 6, the four from warning (3) to assert (6) pass.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find("| warning | L3"), std::string::npos);
    EXPECT_NE(lines[3].find("| assert  | L6"), std::string::npos);
    // Use alone has put the category into the table, with the default level.
    EXPECT_EQ(Log()->GetCategoryLevels().at("fresh"), Corvell::kLogWarning);
}

TEST_F(LogOutputTest, FormatsTheLineWithMinimumWidths)
{
    InitFrom("LogInRelease 1\nLogOutputColors 0\ngui debug\nquite_a_long_category debug\n");
    TakeOutput();

    Corvell::CLog::Log("gui", Corvell::kLogInfo, "hello");
    Corvell::CLog::Log("quite_a_long_category", Corvell::kLogError, "whole");

    const auto lines = Lines(TakeOutput());
    ASSERT_EQ(lines.size(), 2u);
    // The columns are padded to nine characters for the time, eleven for the category ("gui" and 8
    // blanks) and seven for the level ("info" and 3).
    const std::regex shortLine(R"(\| [0-9][0-9 ]{8} \| T[0-9]{1,}[0-9 ]* \| gui {8} \| info {3} \| hello)");
    EXPECT_TRUE(std::regex_match(lines[0], shortLine)) << lines[0];
    // The widths are minimums: this category of 21 characters is written whole and moves the
    // columns behind it to the right.
    const std::regex longLine(R"(\| [0-9][0-9 ]{8} \| T[0-9 ]{5,} \| quite_a_long_category \| error {2} \| whole)");
    EXPECT_TRUE(std::regex_match(lines[1], longLine)) << lines[1];
    // Two characters for "| " and nine for the time put the next bar's blank at index 11.
    EXPECT_EQ(lines[0].find(" | T"), 11u);
}

struct ColourCase
{
    const char* name;
    int level;
    bool colours;
    // What the output must begin with, directly in front of the line's first bar; empty if no
    // colour is opened.
    std::string before;
    std::string after;
};

class LogColours : public LogOutputTest, public testing::WithParamInterface<ColourCase>
{
};

TEST_P(LogColours, WrapsConsoleLines)
{
    const auto& c = GetParam();
    InitFrom(std::string("LogInRelease 1\ncol debug\nLogOutputColors ") + (c.colours ? "1" : "0") + "\n");
    TakeOutput();

    Corvell::CLog::Log("col", c.level, "text");

    const std::string out = TakeOutput();
    // Without this check, a shorter output would make the subtraction below wrap and substr throw.
    ASSERT_GE(out.size(), c.before.size() + c.after.size());
    EXPECT_EQ(out.substr(0, c.before.size()), c.before);
    EXPECT_EQ(out.substr(out.size() - c.after.size()), c.after);
    // The line itself starts right behind `before`, so a row with an empty `before` also proves
    // that no opening sequence was written.
    EXPECT_EQ(out.substr(c.before.size(), 2), "| ");
}

// The reset comes after the newline and is written with colours on even for levels that open no
// colour, such as info. With colours off neither sequence appears.
INSTANTIATE_TEST_SUITE_P(Cases, LogColours,
                         testing::Values(ColourCase { "WarningBoldYellow", 3, true, "\x1b[1;33m", "text\n\x1b[0m" },
                                         ColourCase { "ErrorBoldRed", 4, true, "\x1b[1;31m", "text\n\x1b[0m" },
                                         ColourCase { "InfoResetOnly", 1, true, "", "text\n\x1b[0m" },
                                         ColourCase { "ExceptResetOnly", 5, true, "", "text\n\x1b[0m" },
                                         ColourCase { "NoColoursWhenOff", 4, false, "", "text\n" }),
                         [](const testing::TestParamInfo<ColourCase>& info) { return std::string(info.param.name); });

TEST_F(LogOutputTest, OutputReceivesEveryWrittenLine)
{
    InitFrom("LogInRelease 1\n");
    RecordingOutput output;
    Log()->SetOutput(&output);
    Corvell::CLog::Log("gui", Corvell::kLogError, "one");
    Corvell::CLog::Log("gui", Corvell::kLogDebug, "dropped");
    // The log was given a pointer to a local object and outlives it, so the pointer is taken back
    // before the test ends.
    Log()->SetOutput(nullptr);
    Corvell::CLog::Log("gui", Corvell::kLogError, "two");

    ASSERT_EQ(output.lines.size(), 1u);
    EXPECT_NE(output.lines[0].find("| one\n"), std::string::npos);
    EXPECT_EQ(output.lines[0].back(), '\n');
}

TEST_F(LogOutputTest, FileOutputTakesLinesInsteadOfConsole)
{
    const std::string path = (mLogFolder / "plain.log").string();
    InitFrom("LogInRelease 1\nExtendedFilename 0\nOutputFile " + path + "\n");
    // Taken before the message is logged, so it holds the start-up lines alone.
    const std::string console = TakeOutput();
    Corvell::CLog::Log("gui", Corvell::kLogWarning, "to the file");

    EXPECT_NE(console.find("#### Redirect stdout to file " + path + "\n"), std::string::npos);
    EXPECT_EQ(TakeOutput(), "");
    EXPECT_TRUE(Log()->IsFileOutputActive());
    EXPECT_EQ(Log()->GetOutputFile(), path);

    const auto lines = Lines(ReadTextFile(path));
    // A header and the message; the message is not printed on the console as well.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "#### Stdout redirected to file " + path);
    EXPECT_NE(lines[1].find("| to the file"), std::string::npos);
    // Colours are on by default, yet a file gets no escape sequences.
    EXPECT_EQ(lines[1].find('\x1b'), std::string::npos);
}

TEST_F(LogOutputTest, BareNameGoesToDesktopWithTimeStamp)
{
    InitFrom("OutputFile session.txt\n");

    // The stamp goes behind the extension, as in session.txt_2021_Mar_04_05-06-07. It is made from
    // the log's start time and not from the time the file is opened, so the test can work out the
    // same name.
    const std::string expected =
        (Desktop() / ("session.txt_" + Corvell::CLog::FormatTimeStamp(Log()->GetStartTicks()))).string();
    EXPECT_EQ(Log()->GetOutputFile(), expected);
    EXPECT_TRUE(fs::exists(expected));
    EXPECT_TRUE(std::regex_match(Corvell::CLog::FormatTimeStamp(Log()->GetStartTicks()),
                                 std::regex(R"(\d{4}_(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec)_\d{2}_\d{2}-\d{2}-\d{2})")));
}

TEST_F(LogOutputTest, TimeStampIsLocalTimeOfTicks)
{
    // 2021-03-04 05:06:07 local time.
    std::tm local {};
    // tm_year counts from 1900 and tm_mon from 0, so 121 and 2 stand for March 2021.
    local.tm_year = 121;
    local.tm_mon = 2;
    local.tm_mday = 4;
    local.tm_hour = 5;
    local.tm_min = 6;
    local.tm_sec = 7;
    // A negative value lets mktime work out whether daylight saving time applies on that day.
    local.tm_isdst = -1;
    // A tick is 100 nanoseconds, so a second has 10000000 of them. The 1234567 added is a fraction
    // of a second, which the stamp must drop.
    const int64_t ticks = static_cast<int64_t>(std::mktime(&local)) * 10000000 + 1234567;
    EXPECT_EQ(Corvell::CLog::FormatTimeStamp(ticks), "2021_Mar_04_05-06-07");
}

TEST_F(LogOutputTest, RotationCyclesIndexAtEndOfPathWithoutExtension)
{
    // The dot is in the folder's name and the file has no extension. A search for the last dot in
    // the whole path would put the index into the folder's name.
    const fs::path folder = mLogFolder / "a.b";
    fs::create_directories(folder);
    const std::string base = (folder / "log").string();
    // ExtendedFilename 1 has no effect here, since a positive LogRotate switches the time stamp
    // off.
    const std::string conf = "OutputFile " + base + "\nLogRotate 2\nExtendedFilename 1\n";

    // Two files in rotation give the indices 0, 1 and 0 again.
    const std::vector<std::string> expected = { base + "_0", base + "_1", base + "_0" };
    for (size_t round = 0; round < expected.size(); ++round)
    {
        InitFrom(conf);
        Corvell::CLog::Log("gui", Corvell::kLogError, "round ", round);
        EXPECT_EQ(Log()->GetOutputFile(), expected[round]);
        // The _N file holds the index used last, so it reads 0, 1, 0 over the three rounds.
        EXPECT_EQ(ReadTextFile(base + "_N"), std::to_string(round % 2));
    }
    // The reused file was truncated: only the last round is in it.
    const std::string reused = ReadTextFile(base + "_0");
    EXPECT_NE(reused.find("round 2"), std::string::npos);
    EXPECT_EQ(reused.find("round 0"), std::string::npos);
    EXPECT_NE(ReadTextFile(base + "_1").find("round 1"), std::string::npos);
}

TEST_F(LogOutputTest, RotationIndexGoesBeforeExtension)
{
    const std::string path = (mLogFolder / "run.log").string();
    InitFrom("OutputFile " + path + "\nLogRotate 3\n");
    EXPECT_EQ(Log()->GetOutputFile(), (mLogFolder / "run_0.log").string());
    // The index file follows the same naming: run.log has run_N.log beside it.
    EXPECT_EQ(ReadTextFile(mLogFolder / "run_N.log"), "0");
}

TEST_F(LogOutputTest, CorruptRotationIndexRestartsAtZero)
{
    // A negative number is no usable index, so the rotation starts as if there were no index file.
    WriteTextFile(mLogFolder / "run_N.log", "-7");
    InitFrom("OutputFile " + (mLogFolder / "run.log").string() + "\nLogRotate 3\n");
    EXPECT_EQ(Log()->GetOutputFile(), (mLogFolder / "run_0.log").string());
}

struct RefusedCase
{
    const char* name;
    std::string outputFile;
};

class LogRefusedOutput : public LogOutputTest, public testing::WithParamInterface<RefusedCase>
{
};

TEST_P(LogRefusedOutput, ConfiguredFileOutsideLogFolderAndDesktopIsRefused)
{
    const std::string target = GetParam().outputFile;
    InitFrom("LogInRelease 1\nExtendedFilename 0\nOutputFile " + target + "\n");

    // The refusal concerns the file alone; the rest of the configuration still takes effect.
    EXPECT_NE(TakeOutput().find("## WARNING : OutputFile " + target + " refused"), std::string::npos);
    EXPECT_FALSE(Log()->IsFileOutputActive());
    EXPECT_TRUE(Log()->IsActive()); // the console still logs
}

// The first path lies in neither of the two allowed places, the second climbs out of the log
// folder, and the third ends in "..", which names a folder and not a file.
INSTANTIATE_TEST_SUITE_P(Cases, LogRefusedOutput,
                         testing::Values(RefusedCase { "Absolute", "/tmp/keystrand-elsewhere/x.log" },
                                         RefusedCase { "EscapesLogFolder", "../outside.log" },
                                         RefusedCase { "DotDotName", "sub/.." }),
                         [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST_F(LogOutputTest, RelativeConfiguredPathResolvesInLogFolder)
{
    fs::create_directories(mLogFolder / "sub");
    InitFrom("ExtendedFilename 0\nOutputFile sub/x.log\n");
    EXPECT_EQ(Log()->GetOutputFile(), (mLogFolder / "sub" / "x.log").string());
    EXPECT_TRUE(Log()->IsFileOutputActive());
}

TEST_F(LogOutputTest, ForeignFileIsNeverTruncated)
{
    // With ExtendedFilename 0 the log wants exactly this name, so the existing file is in its way.
    const fs::path foreign = Desktop() / "notes.txt";
    WriteTextFile(foreign, "my own notes\n");

    InitFrom("ExtendedFilename 0\nOutputFile notes.txt\n");

    EXPECT_EQ(ReadTextFile(foreign), "my own notes\n");
    // The number goes behind the extension: notes.txt_1.
    const std::string fresh = foreign.string() + "_1";
    EXPECT_EQ(Log()->GetOutputFile(), fresh);
    EXPECT_TRUE(fs::exists(fresh));
    EXPECT_NE(TakeOutput().find("## WARNING : " + foreign.string() + " is not a log file and is kept; logging to " + fresh
                                + " instead.\n"),
              std::string::npos);
    KeystrandTest::RemoveTestPath(fresh);
}

TEST_F(LogOutputTest, OwnEarlierLogIsReused)
{
    const std::string path = (mLogFolder / "same.log").string();
    InitFrom("ExtendedFilename 0\nOutputFile " + path + "\n");
    Corvell::CLog::Log("gui", Corvell::kLogError, "first run");
    // The earlier log must be gone before its name can be used again; one still open would send
    // the new log to the name with "_1".
    Corvell::DestroyLogSingleton();

    Log()->SetLogFolder(mLogFolder.string());
    InitFrom("ExtendedFilename 0\nOutputFile " + path + "\n");
    EXPECT_EQ(Log()->GetOutputFile(), path);
    // Unlike a foreign file, an earlier log under a fixed name is emptied and written anew.
    EXPECT_EQ(ReadTextFile(path).find("first run"), std::string::npos);
}

TEST_F(LogOutputTest, StandardOutputIsRestoredWhenLogGoes)
{
    InitFrom("ExtendedFilename 0\nOutputFile " + (mLogFolder / "r.log").string() + "\n");
    TakeOutput();
    // The whole standard output is redirected, so text that does not pass through the log lands in
    // the file too.
    std::cout << "into the file";
    EXPECT_EQ(TakeOutput(), "");

    Corvell::DestroyLogSingleton();
    std::cout << "back home";
    EXPECT_EQ(TakeOutput(), "back home");
}

TEST_F(LogOutputTest, ReinitWithoutFileRestoresStandardOutput)
{
    InitFrom("ExtendedFilename 0\nOutputFile " + (mLogFolder / "r.log").string() + "\n");
    // The second configuration replaces the first as a whole: it names no file, so the file output
    // ends and the console is back.
    InitFrom("LogInRelease 1\n");
    EXPECT_FALSE(Log()->IsFileOutputActive());
    std::cout << "console again";
    EXPECT_NE(TakeOutput().find("console again"), std::string::npos);
}

TEST_F(LogOutputTest, ReinitWithoutConfigurationKeepsEarlierFile)
{
    const std::string first = (mLogFolder / "first.log").string();
    InitFrom("ExtendedFilename 0\nOutputFile " + first + "\n");
    {
        std::lock_guard<std::mutex> lock(Log()->GetMutex());
        // No configuration is found while a file is open, so the open file stays in use and the
        // name passed as second argument is ignored.
        Log()->InitLog((mFolder / "absent.conf").string(), (mLogFolder / "second.log").string(), false);
    }
    Corvell::CLog::Log("gui", Corvell::kLogError, "still first");
    EXPECT_EQ(Log()->GetOutputFile(), first);
    EXPECT_NE(ReadTextFile(first).find("still first"), std::string::npos);
    EXPECT_FALSE(fs::exists(mLogFolder / "second.log"));
}

TEST_F(LogOutputTest, OverrideNamesTheFileWhenNoneIsOpen)
{
    const std::string chosen = (mFolder / "chosen.log").string();
    {
        std::lock_guard<std::mutex> lock(Log()->GetMutex());
        Log()->InitLog((mFolder / "absent.conf").string(), chosen, false);
    }
    // Without a configuration the defaults hold, so the name passed in gets the time stamp as
    // well.
    EXPECT_EQ(Log()->GetOutputFile(), chosen + "_" + Corvell::CLog::FormatTimeStamp(Log()->GetStartTicks()));
    EXPECT_TRUE(Log()->IsFileOutputActive());
}

TEST_F(LogOutputTest, ReinitReplacesCategoryTable)
{
    InitFrom("LogInRelease 1\ngui debug\n");
    EXPECT_TRUE(Log()->IsLogEnabled("gui", Corvell::kLogDebug));
    InitFrom("LogInRelease 1\nmidi debug\n");
    // The tables are not merged: "gui" is unlisted now and falls back to the default level, which
    // refuses debug.
    EXPECT_FALSE(Log()->IsLogEnabled("gui", Corvell::kLogDebug));
    EXPECT_TRUE(Log()->IsLogEnabled("midi", Corvell::kLogDebug));
}

} // namespace

namespace
{

// More categories than the level table's first size, with names that differ in one letter
// and one that is a prefix of another: each one passes at its own level only.
TEST_F(LogOutputTest, EveryConfiguredCategoryKeepsItsOwnLevel)
{
    // Ordered by value, so levels[i % 7] is the name of the level i % 7.
    const char* const levels[] = { "debug", "info", "notice", "warning", "error", "except", "assert" };
    std::string conf = "LogInRelease 1\nLogOutputColors 0\n";
    std::vector<std::pair<std::string, int>> categories;
    for (int i = 0; i < 40; ++i)
    {
        categories.emplace_back("cat" + std::to_string(i), i % 7);
        conf += categories.back().first + " " + levels[i % 7] + "\n";
    }
    // A prefix of the forty names before it, with a level of its own.
    categories.emplace_back("ca", Corvell::kLogError);
    conf += "ca error\n";
    InitFrom(conf);
    TakeOutput();

    // Asks for all seven levels of each of the 41 categories, so a level mixed up with a
    // neighbour's fails on one side or the other.
    for (const auto& [name, level] : categories)
        for (int asked = Corvell::kLogDebug; asked <= Corvell::kLogAssert; ++asked)
            EXPECT_EQ(Log()->IsLogEnabled(name, asked), asked >= level) << name << " at " << asked;
    // Unlisted neighbours of listed names take the default level.
    for (const std::string unlisted : { "c", "cat", "cat40", "cat1 ", "Cat1" })
    {
        // The names test the lookup's precision: "cat" is the common beginning of listed ones,
        // "cat40" follows the last, "cat1 " has a blank too many and "Cat1" differs in case. A
        // lookup that compared less than the whole name could give them a listed level.
        EXPECT_FALSE(Log()->IsLogEnabled(unlisted, Corvell::kLogNotice)) << unlisted;
        EXPECT_TRUE(Log()->IsLogEnabled(unlisted, Corvell::kLogWarning)) << unlisted;
    }
}

namespace
{
/** A one-byte hand-off between two processes. */
class Signal
{
public:
    // Must be made before the fork, so that both processes hold the two ends of the same pipe.
    Signal() { EXPECT_EQ(::pipe(mEnds), 0); }
    ~Signal()
    {
        ::close(mEnds[0]);
        ::close(mEnds[1]);
    }
    // The negation uses the result of write, since a cast to void alone does not quiet the
    // unused-result warning in GCC.
    void Raise() const { (void) !::write(mEnds[1], "x", 1); }
    bool Wait() const
    {
        // The read blocks until the other side has raised the signal, and its byte is used up: one
        // Raise lets one Wait through.
        char byte = 0;
        return ::read(mEnds[0], &byte, 1) == 1;
    }

private:
    int mEnds[2] { -1, -1 };
};

/** The files of `folder` but `except`, with their text. */
std::vector<std::pair<std::string, std::string>> OtherFiles(const fs::path& folder, const std::string& except)
{
    std::vector<std::pair<std::string, std::string>> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.path().string() != except && entry.is_regular_file() && !entry.path().string().ends_with("_N.log"))
            files.emplace_back(entry.path().string(), ReadTextFile(entry.path()));
    return files;
}
} // namespace

// A scanner and the host, or two hosts, start the plug-in in the same second: each process
// writes a log of its own, and neither truncates the other's.
TEST_F(LogOutputTest, TwoProcessesStartedTogetherNeverTruncateEachOthersLog)
{
    for (const LogNameKind& c : kLogNameKinds)
    {
        SCOPED_TRACE(c.name);
        // Made before the fork, the log of both processes has one start time: one time stamp.
        StartWithAnEmptyLogFolder();
        const std::string conf = std::string(c.settings) + "OutputFile " + (mLogFolder / "run.log").string() + "\n";
        // Written before the fork, so the file is there when the child reads it.
        WriteTextFile(mFolder / "log.conf", conf);

        const Signal parentOpened;
        const Signal childWrote;
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0)
        {
            // The child makes its claim after the parent has opened its file and written a line,
            // so there is something to lose if the file were truncated.
            parentOpened.Wait();
            {
                std::lock_guard<std::mutex> lock(Log()->GetMutex());
                Log()->InitLog((mFolder / "log.conf").string(), std::string(), true);
            }
            Corvell::CLog::Log("gui", Corvell::kLogError, "the second process");
            // Raised after the child's line is written. The _exit that follows runs no destructors
            // or exit handlers, so the fixture's clean-up and gtest's report stay with the parent.
            childWrote.Raise();
            ::_exit(0);
        }
        InitFrom(conf);
        Corvell::CLog::Log("gui", Corvell::kLogError, "the first process, before");
        parentOpened.Raise();
        ASSERT_TRUE(childWrote.Wait());
        // Written after the child's claim, to show that the parent's file is still its own.
        Corvell::CLog::Log("gui", Corvell::kLogError, "the first process, after");
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);

        const std::string first = Log()->GetOutputFile();
        const std::string text = ReadTextFile(first);
        EXPECT_NE(text.find("the first process, before"), std::string::npos) << text;
        EXPECT_NE(text.find("the first process, after"), std::string::npos) << text;
        EXPECT_EQ(text.find("the second process"), std::string::npos) << text;
        const auto others = OtherFiles(mLogFolder, first);
        EXPECT_EQ(others.size(), 1u);
        // EXPECT_EQ goes on after a failure, so the access to others[0] needs this guard; the
        // remaining kinds are still tried.
        if (others.size() != 1)
            continue;
        // The number comes behind the complete name, so the rotating kind gives run_0.log_1.
        EXPECT_EQ(others[0].first, first + "_1") << "the next free name";
        EXPECT_NE(others[0].second.find("the second process"), std::string::npos) << others[0].second;
    }
}

namespace
{
// Armed with a folder by a test: the next claim of a log file there finds the file it has just
// made already locked, by another process that opened it, still empty, before the claim's lock.
std::string gClaimRaceFolder;
// The file the hook below has locked, kept so that the test knows which name was contested.
std::string gClaimRaceFile;
// Holds the rival lock for as long as it is open; closing it gives the lock up.
int gOtherProcessWriter = -1;
} // namespace

// Every lock of this program's logs comes here first.
extern "C" int flock(int fd, int operation) noexcept
{
    // RTLD_NEXT finds the flock that this definition hides, the C library's. Calling flock by name
    // here would call this function again without end. The lookup is done once, at the first call.
    static const auto next = reinterpret_cast<int (*)(int, int)>(dlsym(RTLD_NEXT, "flock"));
    char link[64] {};
    char target[4096] {};
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    // While no folder is armed the size is -1 and the call goes straight through. Otherwise the
    // descriptor's link in /proc gives the path of its file; readlink adds no terminator, so the
    // path is built from the size.
    const ssize_t size = gClaimRaceFolder.empty() ? -1 : ::readlink(link, target, sizeof target - 1);
    // A claim's lock never waits; the rotation's index file is locked with a wait.
    if (size > 0 && (operation & LOCK_NB) != 0
        && fs::path(std::string(target, static_cast<size_t>(size))).parent_path() == gClaimRaceFolder)
    {
        // Disarmed at once, so the rival appears a single time: the claim of the next name must
        // find its lock free.
        gClaimRaceFolder.clear();
        gClaimRaceFile.assign(target, static_cast<size_t>(size));
        // flock locks belong to the open file description, not to the process. A second open of
        // the same path therefore competes with the log's own descriptor just as another process
        // would.
        gOtherProcessWriter = ::open(gClaimRaceFile.c_str(), O_WRONLY | O_CLOEXEC);
        next(gOtherProcessWriter, LOCK_EX | LOCK_NB);
    }
    // For the contested file this now fails without waiting, since the rival holds the lock.
    return next(fd, operation);
}

// Two processes start the plug-in together: the second opens the log file the first has just
// made, empty still, and locks it first. The first's claim cannot lock: it writes a file of its
// own rather than the second's.
TEST_F(LogOutputTest, AClaimThatCannotLockItsNewFileTakesTheNextFreeName)
{
    for (const LogNameKind& c : kLogNameKinds)
    {
        SCOPED_TRACE(c.name);
        StartWithAnEmptyLogFolder();
        // Armed after the folder is emptied and directly before the log is configured, so the
        // first claim there is the one that meets the rival.
        gClaimRaceFolder = mLogFolder.string();
        InitFrom(std::string(c.settings) + "OutputFile " + (mLogFolder / "run.log").string() + "\n");
        Corvell::CLog::Log("gui", Corvell::kLogError, "the first process");
        // The rival's descriptor is closed after the log has chosen its file and written to it.
        // The exchange leaves -1 behind, so the closed descriptor is not kept for the next kind.
        const std::string raced = gClaimRaceFile;
        ::close(std::exchange(gOtherProcessWriter, -1));
        // The hook clears the name when it strikes. A name still set means that there was no
        // contest, and the checks below would prove nothing.
        ASSERT_TRUE(gClaimRaceFolder.empty()) << "no claim was locked";
        EXPECT_EQ(Log()->GetOutputFile(), raced + "_1") << "the next free name";
        EXPECT_EQ(ReadTextFile(raced).find("the first process"), std::string::npos) << "the other process's file";
        EXPECT_NE(ReadTextFile(raced + "_1").find("the first process"), std::string::npos);
        EXPECT_NE(TakeOutput().find("## WARNING : " + raced + " is another run's log and is kept; logging to " + raced
                                    + "_1 instead.\n"),
                  std::string::npos);
    }
}

// A host deletes its last instance and makes a new one within the second (a scan, a project
// load): the new log goes to a file of its own, the earlier one keeps its lines.
TEST_F(LogOutputTest, ALogMadeAgainWithinTheSecondKeepsTheEarlierOnesLines)
{
    const std::string conf = "OutputFile " + (mLogFolder / "run.log").string() + "\n";
    std::string first;
    bool sameSecond = false;
    // The two logs must start within one second; a start just across a second is tried again.
    for (int attempt = 0; attempt < 5 && !sameSecond; ++attempt)
    {
        // Removes the file of the attempt that failed, so the files of one attempt alone are left.
        if (!first.empty())
            KeystrandTest::RemoveTestPath(first);
        InitFrom(conf);
        first = Log()->GetOutputFile();
        const int64_t firstStart = Log()->GetStartTicks();
        Corvell::CLog::Log("gui", Corvell::kLogError, "the first instance");
        Corvell::DestroyLogSingleton();
        // Log() makes the next log here, which fixes its start time before the stamps are
        // compared. If they differ, this log serves as the first one of the next attempt.
        Log()->SetLogFolder(mLogFolder.string());
        // Equal stamps mean that both logs ask for the same file name, which is the case to be
        // tested.
        sameSecond = Corvell::CLog::FormatTimeStamp(firstStart) == Corvell::CLog::FormatTimeStamp(Log()->GetStartTicks());
    }
    ASSERT_TRUE(sameSecond);
    InitFrom(conf);
    Corvell::CLog::Log("gui", Corvell::kLogError, "the next instance");
    EXPECT_EQ(Log()->GetOutputFile(), first + "_1");
    const std::string earlier = ReadTextFile(first);
    EXPECT_NE(earlier.find("the first instance"), std::string::npos) << earlier;
    EXPECT_EQ(earlier.find("the next instance"), std::string::npos) << earlier;
    EXPECT_NE(ReadTextFile(first + "_1").find("the next instance"), std::string::npos);
}

// Logs other than the process log exist (tests, tools): one of them going silent or away must
// not silence the process log's messages.
TEST_F(LogOutputTest, AnotherLogGoingAwayLeavesTheProcessLogWriting)
{
    InitFrom("LogInRelease 1\nLogOutputColors 0\ngui debug\n");
    {
        Corvell::CLog other;
        // Declared after `other`, so the lock is released before the mutex is destroyed with its
        // log.
        std::lock_guard<std::mutex> lock(other.GetMutex());
        const auto conf = mFolder / "other.conf";
        WriteTextFile(conf, "LogInRelease 1\n");
        other.InitLog(conf.string(), "", false);
    }
    TakeOutput();
    Corvell::CLog::Log("gui", Corvell::kLogDebug, "still here");
    EXPECT_NE(TakeOutput().find("still here"), std::string::npos);

    Corvell::DestroyLogSingleton();
    Corvell::CLog::Log("gui", Corvell::kLogAssert, "silent now");
    EXPECT_EQ(TakeOutput(), "");
    // The message above found no log and made one. It has no configuration, so even an assert
    // message prints nothing.
    EXPECT_TRUE(Corvell::CLog::IsCreated());
}

} // namespace

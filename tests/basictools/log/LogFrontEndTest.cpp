/*
 * Follows messages from the calling code to the console or a file: how values are formatted, which
 * levels pass, what the location macros and assertion failures add, and what a call site remembers
 * between calls. The tests configure the singleton log with InitFrom, use TakeOutput to discard
 * the start-up lines, and then examine what the calls under test print. Further tests put several
 * threads on the log, fill the table of categories met at run time, and count the users of the
 * process log.
 */
#include "tests/basictools/log/LogTestSupport.h"

#include "basictools/resources/Paths.h"
#include "basictools/resources/Resources.h"
#include "tests/support/TestEnvironment.h"

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace
{
using KeystrandTest::LogFixture;

class LogFrontEndTest : public LogFixture
{
protected:
    // Console output without colours; the message part of the single line written.
    std::string MessageOf(const std::string& output)
    {
        // A line reads "| time | Tn | category | level | message". The inner finds step past " |
        // T" to the bar in front of the category, which makes `bar` the one in front of the level
        // and `start` the one behind it. Later bars belong to the message, as in "str|v". A line
        // with no such bar gives an empty string.
        const auto bar = output.find(" | ", output.find("| ", output.find(" | T") + 4) + 1);
        const auto start = output.find(" | ", bar + 3);
        return start == std::string::npos ? std::string() : output.substr(start + 3);
    }
};

TEST_F(LogFrontEndTest, InsertsValuesWithDefaultFormatting)
{
    // LogInRelease 1 turns the console on. Colours are off because their reset sequence would
    // follow the newline and spoil the comparison.
    InitFrom("LogInRelease 1\nLogOutputColors 0\nfmt debug\n");
    TakeOutput();
    const std::string text = "str";
    // The pieces are joined without separators, with a stream's defaults: 3.14159265 is cut to six
    // digits and true becomes 1.
    Corvell::CLog::Log("fmt", Corvell::kLogInfo, "a", 42, ' ', 3.14159265, ' ', true, text, std::string_view("|v"), -7L);
    EXPECT_EQ(MessageOf(TakeOutput()), "a42 3.14159 1str|v-7\n");
}

TEST_F(LogFrontEndTest, ConvenienceFormsFixTheLevel)
{
    InitFrom("LogInRelease 1\nLogOutputColors 0\nlvl debug\n");
    TakeOutput();
    Corvell::CLog::LogDebug("lvl", "d");
    Corvell::CLog::LogNotice("lvl", "n");
    Corvell::CLog::LogWarning("lvl", "w");
    Corvell::CLog::LogError("lvl", "e");
    const std::string out = TakeOutput();
    // Level names are padded to seven characters, the length of "warning".
    EXPECT_NE(out.find("| debug   | d\n"), std::string::npos);
    EXPECT_NE(out.find("| notice  | n\n"), std::string::npos);
    EXPECT_NE(out.find("| warning | w\n"), std::string::npos);
    EXPECT_NE(out.find("| error   | e\n"), std::string::npos);
}

TEST_F(LogFrontEndTest, LocatedMacrosPrefixFileLineAndFunction)
{
    InitFrom("LogInRelease 1\nLogOutputColors 0\nloc debug\n");
    TakeOutput();
    // __LINE__ + 1 names the line of the macro, so the two lines must stay next to each other.
    const int line = __LINE__ + 1;
    CORVELL_LOG_ERROR("loc", "boom ", 5);
    EXPECT_EQ(MessageOf(TakeOutput()), "LogFrontEndTest.cpp:" + std::to_string(line) + " [TestBody] boom 5\n");

    const int traceLine = __LINE__ + 1;
    // Without values the macro writes the location alone, at debug level, and the blank after the
    // function's name remains.
    CORVELL_LOG_TRACE("loc");
    const std::string trace = TakeOutput();
    EXPECT_NE(trace.find("| debug   | LogFrontEndTest.cpp:" + std::to_string(traceLine) + " [TestBody] \n"), std::string::npos)
        << trace;
}

TEST_F(LogFrontEndTest, LogErrorMessageUsesCategoryUpToNul)
{
    InitFrom("LogInRelease 1\nLogOutputColors 0\n");
    TakeOutput();
    // The explicit length of 8 keeps the NUL and the tail in the string; built from the literal
    // alone it would end at "cat" and there would be nothing to cut. The category is padded to
    // eleven characters.
    Corvell::LogErrorMessage(std::string("cat\0tail", 8), "bad thing");
    const std::string out = TakeOutput();
    EXPECT_NE(out.find("| cat         | error   | bad thing\n"), std::string::npos) << out;
}

struct AssertCase
{
    const char* name;
    // Empty means that the log is not configured at all.
    std::string conf;
    // Kept apart from expectThrow because the level of "internal" decides the two differently.
    bool expectLine;
    bool expectThrow;
};

class AssertionLogger : public LogFrontEndTest, public testing::WithParamInterface<AssertCase>
{
};

TEST_P(AssertionLogger, FirstFormWritesUnderInternalAndRaises)
{
    const auto& c = GetParam();
    if (!c.conf.empty())
        InitFrom(c.conf);
    TakeOutput();

    bool thrown = false;
    try
    {
        Corvell::LogAssertFailure("false", 12, "Unit.cpp");
    }
    catch (const std::logic_error& e)
    {
        thrown = true;
        EXPECT_STREQ(e.what(), "false");
    }
    EXPECT_EQ(thrown, c.expectThrow);
    const std::string out = TakeOutput();
    EXPECT_EQ(out.find("| internal    | error   | assert fail  => false\nat file : Unit.cpp:12\n\n") != std::string::npos,
              c.expectLine)
        << out;
}

// The line is written if "internal" lets an error pass; the exception is raised as long as its
// level is below assert. At except, then, the line is held back and the exception still comes,
// while at assert both are missing. An unlisted "internal" has the default level, warning, so it
// does both.
INSTANTIATE_TEST_SUITE_P(
    Cases, AssertionLogger,
    testing::Values(AssertCase { "SilentLogNeitherWritesNorRaises", "", false, false },
                    AssertCase { "UnlistedInternalWritesAndRaises", "LogInRelease 1\nLogOutputColors 0\n", true, true },
                    AssertCase { "InternalAtErrorWritesAndRaises", "LogInRelease 1\nLogOutputColors 0\ninternal error\n", true, true },
                    AssertCase { "InternalAtExceptWritesNothingButRaises", "LogInRelease 1\ninternal except\n", false, true },
                    AssertCase { "InternalAtAssertNeitherWritesNorRaises", "LogInRelease 1\ninternal assert\n", false, false }),
    [](const testing::TestParamInfo<AssertCase>& info) { return std::string(info.param.name); });

TEST_F(LogFrontEndTest, SecondAssertionFormUsesCategoryAndNeverRaises)
{
    InitFrom("LogInRelease 1\nLogOutputColors 0\n");
    TakeOutput();
    EXPECT_NO_THROW(Corvell::LogAssertFailure("caught: bad", 7, "Other.cpp", "preset"));
    const std::string out = TakeOutput();
    // This form puts a plus sign before the line number, where the first form has a colon.
    EXPECT_NE(out.find("| preset      | error   | assert fail  => caught: bad\nat file : Other.cpp +7\n\n"), std::string::npos)
        << out;
}

TEST_F(LogFrontEndTest, ThreadsLoggingNewCategoriesWhileAnotherReads)
{
    const std::string path = (mLogFolder / "threads.log").string();
    // An output file is enough to make the log active, so LogInRelease is not needed.
    InitFrom("ExtendedFilename 0\nOutputFile " + path + "\nlisted info\n");

    constexpr int kThreads = 6;
    constexpr int kCategoriesPerThread = 20;
    std::atomic<bool> done { false };
    std::atomic<int> reads { 0 };

    // Copies the table and asks for a level while the writers add categories. "listed" comes from
    // the configuration, so it must be there with its level on each pass.
    std::thread reader([&] {
        while (!done.load())
        {
            const auto levels = Log()->GetCategoryLevels();
            EXPECT_EQ(levels.at("listed"), Corvell::kLogInfo);
            EXPECT_TRUE(Log()->IsLogEnabled("listed", Corvell::kLogInfo));
            ++reads;
        }
    });
    // The writers start once the reader runs, so its reads overlap theirs on a busy machine too.
    while (reads.load() == 0)
        std::this_thread::yield();
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t)
        writers.emplace_back([t] {
            for (int i = 0; i < kCategoriesPerThread; ++i)
            {
                const std::string category = "cat_" + std::to_string(t) + "_" + std::to_string(i);
                // An unlisted category passes from warning up: this message is dropped, the next
                // one is kept.
                Corvell::CLog::Log(category, Corvell::kLogDebug, "dropped");
                Corvell::CLog::Log(category, Corvell::kLogWarning, "kept ", t, " ", i);
                Corvell::CLog::Log("shared", Corvell::kLogError, "shared ", t);
            }
        });
    for (auto& writer : writers)
        writer.join();
    // Set after the writers are joined, so the reader stays at work for as long as one of them
    // runs.
    done = true;
    reader.join();

    const auto levels = Log()->GetCategoryLevels();
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kCategoriesPerThread; ++i)
            EXPECT_EQ(levels.count("cat_" + std::to_string(t) + "_" + std::to_string(i)), 1u);
    EXPECT_GT(reads.load(), 0);

    Corvell::DestroyLogSingleton();
    const std::string text = KeystrandTest::ReadTextFile(path);
    size_t lines = 0;
    for (char c : text)
        lines += c == '\n';
    // One header line and two written lines for each step of each writer: 1 + 2 * 6 * 20 = 241.
    EXPECT_EQ(lines, 1u + 2u * kThreads * kCategoriesPerThread);
    EXPECT_EQ(text.find("dropped"), std::string::npos);
}

TEST_F(LogFrontEndTest, FullRuntimeTableStillLogsAtWarning)
{
    InitFrom("LogInRelease 1\nLogOutputColors 0\n");
    // Asks for ten categories more than the table takes. Those that find no room pass at warning
    // like the ones that do.
    for (size_t i = 0; i < Corvell::CLog::kMaxRuntimeCategories + 10; ++i)
        EXPECT_TRUE(Log()->IsLogEnabled("c" + std::to_string(i), Corvell::kLogWarning));
    // A category without a place in the table is judged by the default level: notice is refused,
    // error passes.
    EXPECT_FALSE(Log()->IsLogEnabled("overflowing", Corvell::kLogNotice));
    EXPECT_TRUE(Log()->IsLogEnabled("overflowing", Corvell::kLogError));
    EXPECT_EQ(Log()->GetCategoryLevels().size(), Corvell::CLog::kMaxRuntimeCategories);

    // One character over the longest name the table takes; the answer is still that of the default
    // level.
    const std::string tooLong(Corvell::CLog::kMaxRuntimeCategoryLength + 1, 'x');
    EXPECT_TRUE(Log()->IsLogEnabled(tooLong, Corvell::kLogWarning));
}

// One site each, so that every step below meets the answer the previous step left in it.
void LogAtDebugSite(int i)
{
    CORVELL_LOG_AT("site", Corvell::kLogDebug, "debug site ", i);
}

void LogAtWarningSite(int i)
{
    CORVELL_LOG_AT("site", Corvell::kLogWarning, "warning site ", i);
}

size_t CountOf(const std::string& text, const std::string& part)
{
    size_t count = 0;
    // Moves on by one character after a hit, so overlapping occurrences would count as well.
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST_F(LogFrontEndTest, CallSitesFollowEveryChangeOfConfiguration)
{
    struct Step
    {
        const char* conf;       // null: the log is destroyed and a fresh one configured with "site debug"
        bool debugPasses;
        bool warningPasses;
    };
    // The order matters: between any two neighbouring steps the answer changes for at least one of
    // the two sites, so a site that kept its old answer fails the step.
    const Step steps[] = {
        { "LogInRelease 1\nLogOutputColors 0\nsite debug\n", true, true },
        { "LogInRelease 1\nLogOutputColors 0\nsite error\n", false, false },
        { "LogInRelease 1\nLogOutputColors 0\n", false, true }, // unlisted: the default level
        { "LogInRelease 1\nLogOutputColors 0\nsite debug\n", true, true },
        { "LogInRelease 0\nsite debug\n", false, false },      // no output at all
        { nullptr, true, true },
        { "LogInRelease 1\nLogOutputColors 0\nsite notice\n", false, true },
    };
    int i = 0;
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.conf != nullptr ? step.conf : "fresh log");
        if (step.conf == nullptr)
        {
            Corvell::DestroyLogSingleton();
            // The folder was set on the log just destroyed, so the new one is given it again
            // before it opens anything.
            Log()->SetLogFolder(mLogFolder.string());
            InitFrom("LogInRelease 1\nLogOutputColors 0\nsite debug\n");
        }
        else
            InitFrom(step.conf);
        TakeOutput();
        // The first call of a site decides, the second takes the remembered answer.
        for (int call = 0; call < 2; ++call)
        {
            LogAtDebugSite(++i);
            LogAtWarningSite(i);
        }
        const std::string out = TakeOutput();
        // Both calls must agree: a right first decision that is remembered wrongly gives a count
        // of 1.
        EXPECT_EQ(CountOf(out, "| debug site "), step.debugPasses ? 2u : 0u) << out;
        EXPECT_EQ(CountOf(out, "| warning site "), step.warningPasses ? 2u : 0u) << out;
        EXPECT_EQ(Log()->IsLogEnabled("site", Corvell::kLogDebug), step.debugPasses);
    }
}

TEST_F(LogFrontEndTest, CallSiteOfASilentLogCreatesTheLog)
{
    Corvell::DestroyLogSingleton();
    // The site finds no log, and logging through it makes one. Without a configuration that log is
    // inactive.
    LogAtDebugSite(0);
    EXPECT_TRUE(Corvell::CLog::IsCreated());
    EXPECT_FALSE(Log()->IsActive());
}

TEST_F(LogFrontEndTest, ProcessLogCountsLiveControllersAndReadsDataRootConfig)
{
    std::string dataRoot;
    ASSERT_TRUE(Corvell::GetKnownFolderPath(Corvell::KnownFolder::DataRoot, dataRoot));
    // InitProcessLog is given no path: it finds log.conf in the data root, so the file has to be
    // there before the first call.
    KeystrandTest::WriteTextFile(std::filesystem::path(dataRoot) / "log.conf", "LogInRelease 1\nproc debug\n");

    EXPECT_EQ(Corvell::InitProcessLog(), 1);
    EXPECT_TRUE(Log()->IsLogEnabled("proc", Corvell::kLogDebug));
    // A second user raises the count and shares the log of the first.
    EXPECT_EQ(Corvell::InitProcessLog(), 2);
    EXPECT_EQ(Corvell::GetProcessLogUserCount(), 2);

    // The log outlives this release because one user is left; the next release brings the count to
    // 0 and destroys it.
    EXPECT_EQ(Corvell::ReleaseProcessLog(), 1);
    EXPECT_TRUE(Corvell::CLog::IsCreated());
    EXPECT_EQ(Corvell::ReleaseProcessLog(), 0);
    EXPECT_FALSE(Corvell::CLog::IsCreated());

    // With the file gone, the log made next is inactive, which shows that nothing of the first
    // configuration is carried over.
    KeystrandTest::RemoveTestPath(std::filesystem::path(dataRoot) / "log.conf");
    EXPECT_EQ(Corvell::InitProcessLog(), 1);
    EXPECT_FALSE(Log()->IsActive());
    EXPECT_EQ(Corvell::ReleaseProcessLog(), 0);
}

} // namespace

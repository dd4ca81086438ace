/*
 * Checks how the perf console command turns its words into calls on a performance manager and into
 * reply texts. The fixture runs PerfCommand against a strict mock, so a test sets the calls it
 * expects first, then runs the words and compares the reply. Dumps get extra attention: the file
 * name is resolved inside a report folder, option words switch parts of the dump on or off, and
 * names that aren't plain file names in that folder are refused before the manager is reached.
 */
#include "wrapperlib/src/Remote/PerfCommand.h"

#include "jucecorvelllib/src/Performance/IPerformanceManager.h"
#include "tests/support/TestEnvironment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

using namespace Corvell::JuceCorvellLib::Performance;
using Corvell::WrapperLib::Remote::PerfCommand;
using testing::_;
using testing::DoAll;
using testing::Return;
using testing::SetArgReferee;

namespace
{
// Signatures must follow the interface exactly, const and noexcept included, since `override`
// turns a mismatch into a compile error.
class MockPerformanceManager : public IPerformanceManager
{
public:
    MOCK_METHOD(void, SetStatisticsEnabled, (bool), (override));
    MOCK_METHOD(bool, IsCollecting, (), (const, override));
    MOCK_METHOD(bool, PushAudioStatistics, (const AudioStatisticsRecord&), (noexcept, override));
    MOCK_METHOD(StatisticsBlock, GetAudioStatistics, (), (const, override));
    MOCK_METHOD(size_t, GetAudioHistoryCapacity, (), (const, override));
    MOCK_METHOD(size_t, GetAudioHistory, (std::vector<AudioStatisticsRecord>&, size_t), (const, override));
    MOCK_METHOD(bool, IsThreadRunning, (), (const, override));
    MOCK_METHOD(bool, PushRenderStatistics, (const RenderStatisticsRecord&), (noexcept, override));
    MOCK_METHOD(StatisticsBlock, GetRenderStatistics, (), (const, override));
    MOCK_METHOD(size_t, GetRenderHistory, (std::vector<RenderStatisticsRecord>&), (const, override));
    MOCK_METHOD(void, SetNamedDataPoint, (const std::string&, const std::string&, float), (override));
    MOCK_METHOD(bool, GetNamedDataPoint, (const std::string&, std::string&, float&), (const, override));
    MOCK_METHOD(void, ClearNamedDataPoints, (), (override));
    MOCK_METHOD(bool, GetMemoryInfo, (MemoryInfo&), (const, override));
    MOCK_METHOD(void, StartRecording, (const std::string&), (override));
    MOCK_METHOD(void, StopRecording, (), (override));
    MOCK_METHOD(bool, DumpStatistics, (const std::string&, const DumpOptions&), (override));
    MOCK_METHOD(void, ProcessQueues, (), (override));
    MOCK_METHOD(void, ComputeStatistics, (), (override));
};

// Compares the five flags of a DumpOptions argument in the order audio, render, named points,
// history, clear. All are plain bools, so swapping two at a call still compiles.
MATCHER_P5(OptionsAre, audio, render, named, history, clear, "")
{
    return arg.includeAudio == audio && arg.includeRender == render && arg.includeNamedDataPoints == named
        && arg.preferHistory == history && arg.clearRecording == clear;
}

class PerfCommandFixture : public testing::Test
{
protected:
    // `words` is the whole split line, with the command's own name first.
    std::string Run(const std::vector<std::string>& words) { return mCommand.Run(words, &mManager); }
    // The mock compares paths as exact strings, so the folder is resolved here, links included.
    // weakly_canonical is used because it also accepts a path whose last parts don't exist yet.
    // The name is appended afterwards and isn't resolved.
    std::string InFolder(const std::string& name) const
    {
        return (std::filesystem::weakly_canonical(mFolder) / name).string();
    }

    // Must stay declared before mCommand, whose initializer reads it: members are constructed in
    // order of declaration.
    std::filesystem::path mFolder = KeystrandTest::MakeTempFolder("perf-command") / "logs";
    PerfCommand mCommand { mFolder };
    // Strict, so a call without a matching expectation fails the test. The cases that expect only
    // an error reply thereby also prove that the manager was left alone.
    testing::StrictMock<MockPerformanceManager> mManager;
};

TEST_F(PerfCommandFixture, StartUsesTheGivenNameOrTheDefault)
{
    EXPECT_CALL(mManager, StartRecording("load test"));
    EXPECT_EQ(Run({ "perf", "start", "load test" }), "Started recording performance statistics.");
    EXPECT_CALL(mManager, StartRecording("FromZrc"));
    EXPECT_EQ(Run({ "perf", "start" }), "Started recording performance statistics.");
    // Looks redundant, but each expectation allows one call. gmock tries the newest match first,
    // so this one takes the second "FromZrc" call, which would otherwise exceed the limit of the
    // previous one.
    EXPECT_CALL(mManager, StartRecording("FromZrc"));
    EXPECT_EQ(Run({ "perf", "start", "" }), "Started recording performance statistics.");
}

TEST_F(PerfCommandFixture, StopStopsTheRecording)
{
    EXPECT_CALL(mManager, StopRecording());
    EXPECT_EQ(Run({ "perf", "stop" }), "Stopped recording performance statistics.");
}

// Words of one dump command, the file name they must lead to, and the three parts expected in the
// dump.
struct DumpCase
{
    const char* label;
    std::vector<std::string> words;
    // Bare name without a folder. The manager must receive it joined to the report folder, while
    // the reply quotes it as it is.
    std::string fileName;
    bool audio;
    bool render;
    bool named;
};

class PerfDumpTest : public PerfCommandFixture, public testing::WithParamInterface<DumpCase>
{
};

TEST_P(PerfDumpTest, DumpsIntoTheReportFolder)
{
    const DumpCase& c = GetParam();
    // No option word touches the last two flags: every dump is expected with history off and
    // clearing on.
    EXPECT_CALL(mManager, DumpStatistics(InFolder(c.fileName), OptionsAre(c.audio, c.render, c.named, false, true)))
        .WillOnce(Return(true));
    EXPECT_EQ(Run(c.words), "Dumped performance statistics to file '" + c.fileName + "'.");
}

// Option words apply from left to right. no_named_dps only turns named points off; only_named_dps
// turns audio and render off and named points on. So "only, no" ends with all three off, while
// "no, only" ends with named points alone.
INSTANTIATE_TEST_SUITE_P(
    Options, PerfDumpTest,
    testing::Values(DumpCase { "DefaultName", { "perf", "dump" }, "perflog.json", true, true, true },
                    DumpCase { "GivenName", { "perf", "dump", "load.json" }, "load.json", true, true, true },
                    DumpCase { "NoNamedPoints", { "perf", "dump", "a.json", "no_named_dps" }, "a.json", true, true, false },
                    DumpCase { "OnlyNamedPoints", { "perf", "dump", "a.json", "only_named_dps" }, "a.json", false, false, true },
                    DumpCase { "BothFlags", { "perf", "dump", "a.json", "only_named_dps", "no_named_dps" }, "a.json", false,
                               false, false },
                    DumpCase { "EmptyNameIsTheDefault", { "perf", "dump", "" }, "perflog.json", true, true, true },
                    // The first word is the name and an option word at once.
                    DumpCase { "NameIsAnOptionToo", { "perf", "dump", "no_named_dps" }, "no_named_dps", true, true,
                               false },
                    DumpCase { "OnlyNamedAsName", { "perf", "dump", "only_named_dps" }, "only_named_dps", false, false,
                               true },
                    DumpCase { "LaterWordWins", { "perf", "dump", "a.json", "no_named_dps", "only_named_dps" }, "a.json",
                               false, false, true }),
    [](const auto& info) { return std::string(info.param.label); });

class PerfDumpRefusalTest : public PerfCommandFixture, public testing::WithParamInterface<std::string>
{
};

TEST_P(PerfDumpRefusalTest, RefusesNamesThatLeaveTheFolder)
{
    // StrictMock: any DumpStatistics call fails the test.
    EXPECT_EQ(Run({ "perf", "dump", GetParam() }),
              "Error: invalid report file name '" + GetParam() + "': give a plain file name.");
}

// Covers parent steps, subfolders, absolute paths, the two dot entries, a leading dot and a
// trailing blank. Even "sub/report.json", which would stay below the folder, is refused.
INSTANTIATE_TEST_SUITE_P(Names, PerfDumpRefusalTest,
                         testing::Values("../escape.json", "sub/report.json", "/tmp/report.json", "..", ".",
                                         ".hidden.json", "report.json "));

TEST_F(PerfCommandFixture, RefusesALinkThatPointsOutside)
{
    // The report folder has to exist before a link can be created in it.
    std::filesystem::create_directories(mFolder);
    const auto outside = KeystrandTest::MakeTempFolder("perf-outside") / "target.json";
    // "link.json" passes as a plain name, so only resolving the link shows that it leaves the
    // folder. The test doesn't create target.json, so the refusal can't depend on the target being
    // there.
    std::filesystem::create_symlink(outside, mFolder / "link.json");
    EXPECT_EQ(Run({ "perf", "dump", "link.json" }), "Error: invalid report file name 'link.json': give a plain file name.");
}

TEST_F(PerfCommandFixture, ReportsAFailedDump)
{
    // The arguments are left open because only the manager's false result matters here; it must
    // become an error reply.
    EXPECT_CALL(mManager, DumpStatistics(_, _)).WillOnce(Return(false));
    EXPECT_EQ(Run({ "perf", "dump", "x.json" }), "Error: failed to write performance statistics to file 'x.json'.");
}

TEST_F(PerfCommandFixture, ClearsNamedDataPoints)
{
    EXPECT_CALL(mManager, ClearNamedDataPoints());
    EXPECT_EQ(Run({ "perf", "clean_named_dps" }), "Cleared named data points.");
}

TEST_F(PerfCommandFixture, RepliesNamedDataPointValueOrNull)
{
    // Argument 0 is the name; 1 and 2 are outputs, filled with a string and the value. The reply
    // holds the value alone, with six decimals, and "s" doesn't appear in it.
    EXPECT_CALL(mManager, GetNamedDataPoint("First CreateView finished", _, _))
        .WillOnce(DoAll(SetArgReferee<1>("s"), SetArgReferee<2>(1.25f), Return(true)));
    EXPECT_EQ(Run({ "perf", "get_named_dp_value", "First CreateView finished" }), "1.250000");
    EXPECT_CALL(mManager, GetNamedDataPoint("missing", _, _)).WillOnce(Return(false));
    EXPECT_EQ(Run({ "perf", "get_named_dp_value", "missing" }), "null");
}

// Sub-commands are case-sensitive, so "Start" is unknown although "start" works. A lone "perf"
// gets the argument count error instead, whose text is compared letter for letter.
TEST_F(PerfCommandFixture, UnknownSubCommandsAreNamed)
{
    EXPECT_EQ(Run({ "perf", "restart" }), "Error: unknown perf command 'restart'");
    EXPECT_EQ(Run({ "perf", "Start" }), "Error: unknown perf command 'Start'");
    EXPECT_EQ(Run({ "perf" }), "Error: incorrect number of arguements in command 'perf'");
}

TEST_F(PerfCommandFixture, NeedsAPerformanceManager)
{
    // "bogus" and a get_named_dp_value without its name get the same reply, so the manager is
    // checked before the sub-command and its arguments.
    for (const char* sub : { "start", "stop", "dump", "clean_named_dps", "get_named_dp_value", "bogus" })
        EXPECT_EQ(mCommand.Run({ "perf", sub }, nullptr), "Error: no access to perf manager.") << sub;
}

TEST(PerfCommandFolder, DefaultsToTheLogFolderOfTheDataRoot)
{
    const auto folder = PerfCommand().GetReportFolder();
    // Only the last two parts of the path are compared, as what comes before them depends on the
    // machine and user.
    EXPECT_EQ(folder.filename(), "logs");
    EXPECT_EQ(folder.parent_path().filename(), "Keystrand");
}

} // namespace

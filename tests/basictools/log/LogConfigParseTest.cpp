/*
 * Runs ParseConfigFile over small configuration texts and checks both the LogConfig it returns and
 * the exact report it prints. A test writes its text to log.conf in the fixture's folder, parses
 * it and collects the printed lines with TakeOutput. One table covers category lines and
 * DebugAllFlag, a second covers the known settings, and single tests cover the echoed keys, the
 * limit on categories and an absent file.
 */
#include "tests/basictools/log/LogTestSupport.h"

#include <map>
#include <vector>

namespace
{
using KeystrandTest::LogFixture;
using Levels = std::map<std::string, int32_t, std::less<>>;

struct LevelCase
{
    // Becomes part of the test's name in gtest, so it must be unique in its table and made of
    // letters, digits or underscores.
    const char* name;
    std::string conf;
    // Levels as numbers: debug 0, info 1, notice 2, warning 3, error 4, except 5, assert 6.
    Levels expectedLevels;
    std::string expectedOutput;
};

class LogConfigLevels : public LogFixture, public testing::WithParamInterface<LevelCase>
{
};

TEST_P(LogConfigLevels, ParsesCategoryLevelsAndReports)
{
    const auto& c = GetParam();
    const auto path = mFolder / "log.conf";
    KeystrandTest::WriteTextFile(path, c.conf);

    const Corvell::LogConfig config = Corvell::CLog::ParseConfigFile(path.string());

    // The maps are compared whole, so a category that should not have been listed fails the case
    // too.
    EXPECT_EQ(config.mCategoryLevels, c.expectedLevels);
    // The report is compared whole as well: an empty expectation demands silence.
    EXPECT_EQ(TakeOutput(), c.expectedOutput);
}

// 304 characters, which would otherwise read as a category and an unknown level. The parser
// reports its first 255 characters followed by dots, then goes on with the next line.
const std::string kLongLine = "gui " + std::string(300, 'x');

// The first line for a category wins, so "gui info" followed by "gui error" leaves 1. An unknown
// level is reported and stored as error, 4. A non-zero DebugAllFlag sets the categories after it
// to 0 and leaves those before it, so its place in the file matters; a value that is no number or
// is out of range changes nothing. A # starts a comment in the first column only: "  # word" is
// read as a category named # with the level "word".
INSTANTIATE_TEST_SUITE_P(
    Cases, LogConfigLevels,
    testing::Values(
        LevelCase { "FirstLineOfCategoryWins", "gui info\ngui error\n", { { "gui", 1 } }, "" },
        LevelCase { "UnknownLevelGivesError", "gui verbose\n", { { "gui", 4 } }, "Log level verbose not existing.\n" },
        LevelCase { "LevelNamesAreCaseSensitive", "gui Info\n", { { "gui", 4 } }, "Log level Info not existing.\n" },
        LevelCase { "KeysAreCaseSensitive", "loginrelease 1\n", { { "loginrelease", 4 } }, "Log level 1 not existing.\n" },
        LevelCase { "CategoriesAreCaseSensitive", "gui info\nGUI notice\n", { { "GUI", 2 }, { "gui", 1 } }, "" },
        LevelCase { "DebugAllBeforeCategoryForcesDebug", "DebugAllFlag 1\nmidi error\n", { { "midi", 0 } },
                    "## DebugAllFlag : 1\n" },
        LevelCase { "DebugAllAfterCategoryLeavesIt", "midi error\nDebugAllFlag 1\n", { { "midi", 4 } },
                    "## DebugAllFlag : 1\n" },
        LevelCase { "DebugAllHidesUnknownLevel", "DebugAllFlag 2\nmidi bogus\n", { { "midi", 0 } },
                    "## DebugAllFlag : 2\n" },
        LevelCase { "MalformedDebugAllIsIgnored", "DebugAllFlag abc\nmidi error\n", { { "midi", 4 } },
                    "## DebugAllFlag : abc\n## WARNING : DebugAllFlag value abc is not a number, ignored\n" },
        LevelCase { "OutOfRangeDebugAllIsIgnored", "DebugAllFlag 99999999999\nmidi error\n", { { "midi", 4 } },
                    "## DebugAllFlag : 99999999999\n## WARNING : DebugAllFlag value 99999999999 is out of range, ignored\n" },
        LevelCase { "CommentsOnlyInFirstColumn", "# a comment\n// another\n  # word\n", { { "#", 4 } },
                    "Log level word not existing.\n" },
        LevelCase { "BlankLinesAreSkipped", "\n \t \n\ngui debug\n", { { "gui", 0 } }, "" },
        LevelCase { "CrLfReadsLikeLf", "gui notice\r\nmidi except\r\n", { { "gui", 2 }, { "midi", 5 } }, "" },
        LevelCase { "LastLineWithoutNewline", "gui assert", { { "gui", 6 } }, "" },
        LevelCase { "TabsSeparateTokens", "\tgui\t\twarning  \n", { { "gui", 3 } }, "" },
        LevelCase { "ThreeTokensAreNotWellFormed", "gui info extra\n", {},
                    "## WARNING : this line is ignored as not well-formed gui info extra\n" },
        LevelCase { "OneTokenIsNotWellFormed", "gui\n", {}, "## WARNING : this line is ignored as not well-formed gui\n" },
        LevelCase { "PerfLinesAreSkippedSilently", "PERF_LOGGER 1\nPERF_A 1 2\nPERF_B\n", {}, "" },
        LevelCase { "OverLongLineIsSkippedAndReadingGoesOn", kLongLine + "\nmidi info\n", { { "midi", 1 } },
                    "## WARNING : this line is ignored as not well-formed " + kLongLine.substr(0, 255) + "...\n" }),
    [](const testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.name); });

// All fields are compared for each row, so a row also shows that the keys it leaves out keep their
// defaults.
struct SettingsCase
{
    const char* name;
    std::string conf;
    std::string outputFile;
    int32_t rotate;
    bool extended;
    bool inRelease;
    bool colours;
};

class LogConfigSettings : public LogFixture, public testing::WithParamInterface<SettingsCase>
{
};

TEST_P(LogConfigSettings, ReadsKnownKeys)
{
    const auto& c = GetParam();
    const auto path = mFolder / "log.conf";
    KeystrandTest::WriteTextFile(path, c.conf);

    const Corvell::LogConfig config = Corvell::CLog::ParseConfigFile(path.string());

    EXPECT_EQ(config.mOutputFile, c.outputFile);
    EXPECT_EQ(config.mLogRotate, c.rotate);
    EXPECT_EQ(config.mExtendedFilename, c.extended);
    EXPECT_EQ(config.mLogInRelease, c.inRelease);
    EXPECT_EQ(config.mLogOutputColors, c.colours);
    // Stays false even for the row that names out.log: parsing alone does not start file output.
    EXPECT_FALSE(config.mFileOutputActive);
    // A known key must not end up in the table as a category.
    EXPECT_TRUE(config.mCategoryLevels.empty());
}

// A positive LogRotate switches the time stamp off whichever of the two keys comes first, while -1
// is stored and leaves the time stamp setting as it was. Integers are read from their leading
// digits: "2abc" is 2 and so on, "x" is 0 and so off. A value with a blank makes three tokens, so
// the whole line is dropped and no file is named.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogConfigSettings,
    testing::Values(
        SettingsCase { "Defaults", "", "", 0, true, false, true },
        SettingsCase { "AllKeys", "OutputFile out.log\nLogInRelease 1\nLogOutputColors 0\nExtendedFilename 0\n", "out.log",
                       0, false, true, false },
        SettingsCase { "RotationBeforeTimeStampWins", "LogRotate 2\nExtendedFilename 1\n", "", 2, false, false, true },
        SettingsCase { "RotationAfterTimeStampWins", "ExtendedFilename 1\nLogRotate 2\n", "", 2, false, false, true },
        SettingsCase { "NonPositiveRotationKeepsTimeStamp", "ExtendedFilename 0\nLogRotate -1\n", "", -1, false, false, true },
        SettingsCase { "IntegersReadLeadingDigits", "LogInRelease 2abc\nLogOutputColors x\n", "", 0, true, true, false },
        SettingsCase { "ValueWithBlankIsNotWellFormed", "OutputFile my log.txt\n", "", 0, true, false, true }),
    [](const testing::TestParamInfo<SettingsCase>& info) { return std::string(info.param.name); });

TEST_F(LogFixture, EchoesRecognisedKeys)
{
    const auto path = mFolder / "log.conf";
    KeystrandTest::WriteTextFile(path, "OutputFile a.log\nExtendedFilename 1\nLogRotate 0\nLogInRelease 1\nLogOutputColors 1\n");
    Corvell::CLog::ParseConfigFile(path.string());
    // The echoes follow the order of the lines, and a value of 0 is echoed like any other.
    EXPECT_EQ(TakeOutput(), "## OutputFile : a.log\n## ExtendedFilename : 1\n## LogRotate : 0\n## LogInRelease : 1\n"
                            "## LogOutputColors : 1\n");
}

// The table every message is checked against is built once over the listed categories, and
// names that share a place in it make that quadratic: a crafted file of thousands of them is
// cut at the limit. Categories past it are reported and ignored; repeats of listed ones still
// read as before.
TEST_F(LogFixture, CategoriesPastTheLimitAreIgnored)
{
    constexpr int kLimit = 1024;
    std::string conf;
    // The loop includes kLimit, so it writes 1025 different names, a100000z to a101024z: one more
    // than the limit.
    for (int i = 0; i <= kLimit; ++i)
        conf += "a" + std::to_string(100000 + i) + "z info\n";
    // Comes when the table is full, yet is still known as a repeat: it gives no warning and the
    // first level, info, stays.
    conf += "a100000z error\n";
    const auto path = mFolder / "log.conf";
    KeystrandTest::WriteTextFile(path, conf);

    const Corvell::LogConfig config = Corvell::CLog::ParseConfigFile(path.string());
    EXPECT_EQ(static_cast<size_t>(kLimit), config.mCategoryLevels.size());
    EXPECT_EQ(1, config.mCategoryLevels.at("a100000z"));
    EXPECT_FALSE(config.mCategoryLevels.contains("a" + std::to_string(100000 + kLimit) + "z"));
    EXPECT_EQ(TakeOutput(), "## WARNING : more than 1024 categories, this line is ignored a101024z info\n");
}

TEST_F(LogFixture, MissingConfigFileGivesDefaults)
{
    // The parser treats an absent file like an empty one: it returns the defaults and prints
    // nothing.
    const Corvell::LogConfig config = Corvell::CLog::ParseConfigFile((mFolder / "absent.conf").string());
    EXPECT_TRUE(config.mCategoryLevels.empty());
    EXPECT_TRUE(config.mExtendedFilename);
    EXPECT_EQ(TakeOutput(), "");
}

} // namespace

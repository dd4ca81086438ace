/*
 * Checks the way from configuration text to logger settings in three table-driven suites.
 * ReadConfFile turns lines into key-value pairs, ReadSettings combines such pairs with an
 * environment lookup and fills a PerfLoggerConf, and ParseDurationNs turns a number and a unit
 * into nanoseconds. The suites do not feed one another: a settings case starts from ready-made
 * pairs, so a parsing failure shows up in its own suite. Bad values lead to a fallback or an empty
 * result plus a printed message, and the cases compare both.
 */
#include "basictools/perf/PerfLoggerConf.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <sstream>

using Corvell::PerfHistoCharset;
using Corvell::PerfLoggerConf;

namespace
{
struct ConfFileCase
{
    // Used as the last part of the test name, so gtest needs it to be unique within the suite and
    // made of letters, digits and underscores.
    const char* label;
    const char* text;
    PerfLoggerConf::FileValues expected;
};

class ReadConfFileTest : public testing::TestWithParam<ConfFileCase>
{
};

TEST_P(ReadConfFileTest, CollectsPerfKeys)
{
    std::istringstream in(GetParam().text);
    PerfLoggerConf::FileValues values;
    PerfLoggerConf::ReadConfFile(in, values);
    // The whole collection is compared, so a key that should have been skipped fails the test just
    // as a missing one does.
    EXPECT_EQ(values, GetParam().expected);
}

// Quotes decide where a value ends. Without them it stops at a blank, '#' or '/', so "10%#comment"
// gives "10%"; inside them these characters are kept, and the text after the closing quote is
// dropped. An unclosed quote ends with its line, so the PERF_LOGGER line below it is still read. A
// key counts only at the start of a line, after optional blanks: "LogInRelease 1 PERF_LOGGER 1"
// yields nothing. A key without a value is stored as an empty string, not left out.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReadConfFileTest,
    testing::Values(
        ConfFileCase { "PlainValue", "PERF_LOGGER 1\n", { { "PERF_LOGGER", "1" } } },
        ConfFileCase { "HashCommentIgnored", "#PERF_LOGGER 1\n", {} },
        ConfFileCase { "SlashCommentIgnored", "//PERF_LOGGER 1\n", {} },
        ConfFileCase { "QuotedValueKeepsBlanksHashAndSlash", "PERF_HISTO \"slot 0 # a/b\" tail\n",
                       { { "PERF_HISTO", "slot 0 # a/b" } } },
        ConfFileCase { "UnclosedQuoteRunsToLineEnd", "PERF_HISTO \"slot 0\nPERF_LOGGER 1\n",
                       { { "PERF_HISTO", "slot 0" }, { "PERF_LOGGER", "1" } } },
        ConfFileCase { "ValueStopsAtHash", "PERF_HISTO_MIN 10%#comment\n", { { "PERF_HISTO_MIN", "10%" } } },
        ConfFileCase { "ValueStopsAtSlash", "PERF_HISTO_MAX 2ms// comment\n", { { "PERF_HISTO_MAX", "2ms" } } },
        ConfFileCase { "ValueStopsAtBlank", "PERF_HISTO process trailing words\n", { { "PERF_HISTO", "process" } } },
        ConfFileCase { "LeadingTabsDropped", "PERF_LOGGER\t \t1\n", { { "PERF_LOGGER", "1" } } },
        ConfFileCase { "LaterLineWins", "PERF_LOGGER 1\nPERF_LOGGER 0\n", { { "PERF_LOGGER", "0" } } },
        ConfFileCase { "KeyWithoutValueIsEmpty", "PERF_LOGGER\n", { { "PERF_LOGGER", "" } } },
        ConfFileCase { "OtherLinesSkippedWhole", "LogInRelease 1 PERF_LOGGER 1\ngui debug\n", {} },
        ConfFileCase { "CaseSensitivePrefix", "perf_logger 1\n", {} },
        ConfFileCase { "WindowsLineEnds", "PERF_LOGGER 1\r\nPERF_HISTO \"a b\"\r\n",
                       { { "PERF_LOGGER", "1" }, { "PERF_HISTO", "a b" } } },
        ConfFileCase { "IndentedKey", "   PERF_LOGGER 1\n", { { "PERF_LOGGER", "1" } } },
        ConfFileCase { "NoFinalLineEnd", "PERF_LOGGER 1", { { "PERF_LOGGER", "1" } } }),
    [](const auto& info) { return std::string(info.param.label); });

/** Environment and file values in, settings and printed messages out. */
struct SettingsCase
{
    const char* label;
    std::map<std::string, std::string> environment;
    // Pairs as ReadConfFile would deliver them; the environment wins where both name a key.
    PerfLoggerConf::FileValues file;
    // True only for the exact text "1"; "1 " with a trailing blank leaves the logger off.
    bool enabled;
    // The opposite default: colours stay on unless the text is "0", so even "no" keeps them.
    bool colours;
    // While this is empty the other PERF_HISTO settings are ignored without a message, even a
    // lower bound that has no upper one.
    std::string histogramColumn;
    // Leading digits are enough, so "12 bars" gives 12. The result is clamped to 1 to 20 with a
    // message: "25" becomes 20, and "none", which holds no number, becomes 1.
    int32_t bars;
    int32_t height;
    // Bounds in nanoseconds; they keep the defaults 0 and 1000000 when the settings are given in
    // percent.
    int64_t durationMin;
    int64_t durationMax;
    // A parsed percentage is stored as a fraction, so "10%" becomes 0.1f, whereas the untouched
    // defaults are 0.0f and 100.0f.
    float ratioMin;
    float ratioMax;
    PerfHistoCharset charset;
    std::string messages;
};

class ReadSettingsTest : public testing::TestWithParam<SettingsCase>
{
};

TEST_P(ReadSettingsTest, AppliesSettings)
{
    const SettingsCase& c = GetParam();
    PerfLoggerConf conf;
    std::ostringstream messages;
    // The lookup reads the case's map instead of the process environment, so variables set on the
    // machine cannot change the result.
    conf.ReadSettings(
        c.file,
        [&](const std::string& name) -> std::optional<std::string> {
            if (auto found = c.environment.find(name); found != c.environment.end())
                return found->second;
            // Only a name that is not in the map gives nullopt and lets the file value through. A
            // variable set to an empty string is still found, which is how
            // EmptyEnvironmentBeatsFile turns off a logger that the file enables.
            return std::nullopt;
        },
        messages);
    EXPECT_EQ(conf.mEnabled, c.enabled);
    EXPECT_EQ(conf.mColours, c.colours);
    EXPECT_EQ(conf.mHistogramColumnName, c.histogramColumn);
    EXPECT_EQ(conf.mHistogram.numberOfBars, c.bars);
    EXPECT_EQ(conf.mHistogram.height, c.height);
    EXPECT_EQ(conf.mHistogram.durationMinNs, c.durationMin);
    EXPECT_EQ(conf.mHistogram.durationMaxNs, c.durationMax);
    EXPECT_FLOAT_EQ(conf.mHistogram.ratioMin, c.ratioMin);
    EXPECT_FLOAT_EQ(conf.mHistogram.ratioMax, c.ratioMax);
    EXPECT_EQ(conf.mHistogram.charset, c.charset);
    // Exact comparison: a case with an empty expected text also proves that no message was
    // printed.
    EXPECT_EQ(messages.str(), c.messages);
}

constexpr auto kFill = PerfHistoCharset::FillBlock;
const std::string kRequired =
    "PerfLogger error: PERF_HISTO_MIN and PERF_HISTO_MAX are required if PERF_HISTO is not empty.\n";
const std::string kSameUnit = "PerfLogger error: PERF_HISTO_MIN and PERF_HISTO_MAX must have the same unit.\n";
// Printed once for each bound with an unknown unit, which is why UnknownUnitFallsBack expects it
// twice. ParseDurationNs prints the same text.
const std::string kUnits = "PerfLogger error: PERF_HISTO_MIN and PERF_HISTO_MAX must have one of these units: %, ns, us, ms, s.\n";

// The unit picks which pair of bounds is written. "1.5ms" is cut to 1 before scaling and gives
// 1000000 ns, while "10%" and "50%" fill only the ratios. With "10%" and "2ms" the units differ,
// so the lower ratio is kept as 0.1, the upper one becomes 1.0 and the durations stay at their
// defaults. A missing bound gives the ratios 0.0 and 1.0. A bound that fails to convert falls back
// alone: "1us" with "1e19ns" keeps 1000 as minimum and the default 1000000 as maximum.
INSTANTIATE_TEST_SUITE_P(
    Values, ReadSettingsTest,
    testing::Values(
        SettingsCase { "DefaultsWhenNothingSet", {}, {}, false, true, "", 10, 4, 0, 1000000, 0.0f, 100.0f, kFill, "" },
        SettingsCase { "FileEnables", {}, { { "PERF_LOGGER", "1" } }, true, true, "", 10, 4, 0, 1000000, 0.0f, 100.0f, kFill, "" },
        SettingsCase { "EmptyEnvironmentBeatsFile", { { "PERF_LOGGER", "" } }, { { "PERF_LOGGER", "1" } }, false, true, "",
                       10, 4, 0, 1000000, 0.0f, 100.0f, kFill, "" },
        SettingsCase { "OnlyExactlyOneEnables", { { "PERF_LOGGER", "1 " } }, {}, false, true, "", 10, 4, 0, 1000000, 0.0f,
                       100.0f, kFill, "" },
        SettingsCase { "ColourOffOnlyForZero", { { "PERF_LOGGER_COLOR", "0" } }, {}, false, false, "", 10, 4, 0, 1000000,
                       0.0f, 100.0f, kFill, "" },
        SettingsCase { "ColourOnForOtherText", { { "PERF_LOGGER_COLOR", "no" } }, {}, false, true, "", 10, 4, 0, 1000000,
                       0.0f, 100.0f, kFill, "" },
        SettingsCase { "HistogramSettingsIgnoredWithoutColumn",
                       { { "PERF_HISTO_NB_BARS", "3" }, { "PERF_HISTO_HEIGHT", "9" }, { "PERF_HISTO_MIN", "1ms" } }, {},
                       false, true, "", 10, 4, 0, 1000000, 0.0f, 100.0f, kFill, "" },
        SettingsCase { "MillisecondsTruncated", { { "PERF_HISTO", "process" }, { "PERF_HISTO_MIN", "1.5ms" }, { "PERF_HISTO_MAX", "2ms" } },
                       {}, false, true, "process", 10, 4, 1000000, 2000000, 0.0f, 100.0f, kFill, "" },
        SettingsCase { "AllDurationUnits", { { "PERF_HISTO", "p" }, { "PERF_HISTO_MIN", "250ns" }, { "PERF_HISTO_MAX", "3s" } },
                       {}, false, true, "p", 10, 4, 250, 3000000000, 0.0f, 100.0f, kFill, "" },
        SettingsCase { "MicrosecondsFromFile", {}, { { "PERF_HISTO", "p" }, { "PERF_HISTO_MIN", "5us" }, { "PERF_HISTO_MAX", "20us" } },
                       false, true, "p", 10, 4, 5000, 20000, 0.0f, 100.0f, kFill, "" },
        SettingsCase { "Percentages", { { "PERF_HISTO", "p" }, { "PERF_HISTO_MIN", "10%" }, { "PERF_HISTO_MAX", "50%" } }, {},
                       false, true, "p", 10, 4, 0, 1000000, 0.1f, 0.5f, kFill, "" },
        SettingsCase { "MixedUnitsTakeHundredPercent", { { "PERF_HISTO", "p" }, { "PERF_HISTO_MIN", "10%" }, { "PERF_HISTO_MAX", "2ms" } },
                       {}, false, true, "p", 10, 4, 0, 1000000, 0.1f, 1.0f, kFill, kSameUnit },
        SettingsCase { "MissingBounds", { { "PERF_HISTO", "p" }, { "PERF_HISTO_MAX", "2ms" } }, {}, false, true, "p", 10, 4, 0,
                       1000000, 0.0f, 1.0f, kFill, kRequired },
        SettingsCase { "UnknownUnitFallsBack", { { "PERF_HISTO", "p" }, { "PERF_HISTO_MIN", "1xs" }, { "PERF_HISTO_MAX", "2m" } },
                       {}, false, true, "p", 10, 4, 0, 1000000, 0.0f, 100.0f, kFill, kUnits + kUnits },
        SettingsCase { "TooBigFallsBack", { { "PERF_HISTO", "p" }, { "PERF_HISTO_MIN", "1us" }, { "PERF_HISTO_MAX", "1e19ns" } },
                       {}, false, true, "p", 10, 4, 1000, 1000000, 0.0f, 100.0f, kFill,
                       "PerfLogger error: 1e+19ns is too big for a measure duration.\n" },
        // The table swaps reversed bounds and widens equal ones; the settings keep them as written.
        SettingsCase { "ReversedBoundsKept", { { "PERF_HISTO", "p" }, { "PERF_HISTO_MIN", "5ms" }, { "PERF_HISTO_MAX", "1ms" } },
                       {}, false, true, "p", 10, 4, 5000000, 1000000, 0.0f, 100.0f, kFill, "" },
        SettingsCase { "EqualPercentagesKept", { { "PERF_HISTO", "p" }, { "PERF_HISTO_MIN", "20%" }, { "PERF_HISTO_MAX", "20%" } },
                       {}, false, true, "p", 10, 4, 0, 1000000, 0.2f, 0.2f, kFill, "" },
        SettingsCase { "Charsets", { { "PERF_HISTO", "p" }, { "PERF_HISTO_CHARSET", "Shaded" }, { "PERF_HISTO_MIN", "0ns" }, { "PERF_HISTO_MAX", "9ns" } },
                       {}, false, true, "p", 10, 4, 0, 9, 0.0f, 100.0f, PerfHistoCharset::Shaded, "" },
        SettingsCase { "AsciiCharset", { { "PERF_HISTO", "p" }, { "PERF_HISTO_CHARSET", "Ascii" }, { "PERF_HISTO_MIN", "0ns" }, { "PERF_HISTO_MAX", "9ns" } },
                       {}, false, true, "p", 10, 4, 0, 9, 0.0f, 100.0f, PerfHistoCharset::Ascii, "" },
        SettingsCase { "UnknownCharset", { { "PERF_HISTO", "p" }, { "PERF_HISTO_CHARSET", "Braille" }, { "PERF_HISTO_MIN", "0ns" }, { "PERF_HISTO_MAX", "9ns" } },
                       {}, false, true, "p", 10, 4, 0, 9, 0.0f, 100.0f, kFill,
                       "PerfLogger error: unknown PERF_HISTO_CHARSET : Braille\n" },
        SettingsCase { "BarsAndHeightRead", { { "PERF_HISTO", "p" }, { "PERF_HISTO_NB_BARS", "12 bars" }, { "PERF_HISTO_HEIGHT", "7" }, { "PERF_HISTO_MIN", "0ns" }, { "PERF_HISTO_MAX", "9ns" } },
                       {}, false, true, "p", 12, 7, 0, 9, 0.0f, 100.0f, kFill, "" },
        SettingsCase { "TooManyBarsClamped", { { "PERF_HISTO", "p" }, { "PERF_HISTO_NB_BARS", "25" }, { "PERF_HISTO_MIN", "0ns" }, { "PERF_HISTO_MAX", "9ns" } },
                       {}, false, true, "p", 20, 4, 0, 9, 0.0f, 100.0f, kFill,
                       "PerfLogger error: PERF_HISTO_NB_BARS must lie between 1 and 20.\n" },
        SettingsCase { "NoBarsClamped", { { "PERF_HISTO", "p" }, { "PERF_HISTO_NB_BARS", "none" }, { "PERF_HISTO_MIN", "0ns" }, { "PERF_HISTO_MAX", "9ns" } },
                       {}, false, true, "p", 1, 4, 0, 9, 0.0f, 100.0f, kFill,
                       "PerfLogger error: PERF_HISTO_NB_BARS must lie between 1 and 20.\n" },
        SettingsCase { "ZeroHeightClamped", { { "PERF_HISTO", "p" }, { "PERF_HISTO_HEIGHT", "-3" }, { "PERF_HISTO_MIN", "0ns" }, { "PERF_HISTO_MAX", "9ns" } },
                       {}, false, true, "p", 10, 1, 0, 9, 0.0f, 100.0f, kFill,
                       "PerfLogger error: PERF_HISTO_HEIGHT must be at least 1.\n" }),
    [](const auto& info) { return std::string(info.param.label); });

struct DurationCase
{
    const char* label;
    double number;
    const char* unit;
    // Empty when the conversion is refused; a message is then expected as well.
    std::optional<int64_t> expected;
    std::string message;
};

class ParseDurationTest : public testing::TestWithParam<DurationCase>
{
};

TEST_P(ParseDurationTest, ConvertsToNanoseconds)
{
    std::ostringstream messages;
    EXPECT_EQ(PerfLoggerConf::ParseDurationNs(GetParam().number, GetParam().unit, messages), GetParam().expected);
    EXPECT_EQ(messages.str(), GetParam().message);
}

// The fraction is dropped before the unit is applied, so 1.5 ms is 1000000 ns and not 1500000. The
// limit is the int64_t range, which ends at 9223372036854775807: 9223372036 s still fits, one
// second more does not. Size is tested before the unit, so 1e19 with the unknown unit "xx" is
// reported as too big and not as a wrong unit.
INSTANTIATE_TEST_SUITE_P(
    Units, ParseDurationTest,
    testing::Values(
        DurationCase { "Nanoseconds", 42.9, "ns", 42, "" },
        DurationCase { "Microseconds", 3, "us", 3000, "" },
        DurationCase { "MillisecondsTruncateFirst", 1.5, "ms", 1000000, "" },
        DurationCase { "Seconds", 2, "s", 2000000000, "" },
        DurationCase { "LargestSeconds", 9223372036.0, "s", 9223372036000000000, "" },
        DurationCase { "SecondsTooBig", 9223372037.0, "s", std::nullopt,
                       "PerfLogger error: 9.22337e+09s is too big for a measure duration.\n" },
        DurationCase { "AboveTwoToThe63", 1e19, "ns", std::nullopt,
                       "PerfLogger error: 1e+19ns is too big for a measure duration.\n" },
        DurationCase { "TooBigBeforeUnitCheck", 1e19, "xx", std::nullopt,
                       "PerfLogger error: 1e+19xx is too big for a measure duration.\n" },
        DurationCase { "UnknownUnit", 1, "min", std::nullopt, kUnits },
        DurationCase { "EmptyUnit", 1, "", std::nullopt, kUnits }),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace

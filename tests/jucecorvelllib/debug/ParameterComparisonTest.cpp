/*
 * Covers the steps of a parameter search: turning an operator text into a comparison code, reading
 * the threshold text as a float, applying the code to a value, and listing the matches as CSV.
 * Texts that are not understood give no value instead of a default, and an unknown code gives no
 * match.
 */
#include "jucecorvelllib/src/debug/ParameterComparison.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace KeystrandTest
{
using namespace Corvell::JuceCorvellLib;

TEST(ParameterComparison, EachCodeComparesTheValueWithTheThreshold)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        int code;
        float value;
        float threshold;
        bool matches;
    };
    // Equal operands tell the inclusive codes from the strict ones: 0.5 against 0.5 matches AtMost
    // but not Below. Quarters and halves are exact in binary, so no rounding blurs the result.
    const std::vector<Case> cases{
        {kParameterEqual, 0.5f, 0.5f, true},     {kParameterEqual, 0.25f, 0.5f, false},
        {kParameterAtMost, 0.5f, 0.5f, true},    {kParameterAtMost, 0.75f, 0.5f, false},
        {kParameterAtLeast, 0.5f, 0.5f, true},   {kParameterAtLeast, 0.25f, 0.5f, false},
        {kParameterBelow, 0.5f, 0.5f, false},    {kParameterBelow, 0.25f, 0.5f, true},
        {kParameterAbove, 0.5f, 0.5f, false},    {kParameterAbove, 0.75f, 0.5f, true},
        {kParameterNotEqual, 0.5f, 0.5f, false}, {kParameterNotEqual, 0.25f, 0.5f, true},
        // A value that is not a number only differs.
        {kParameterEqual, nan, 0.5f, false},     {kParameterAtLeast, nan, 0.5f, false},
        {kParameterNotEqual, nan, 0.5f, true},
        // Codes outside the table match nothing.
        {-1, 0.5f, 0.5f, false},                 {6, 0.5f, 0.5f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchesParameterComparison(c.code, c.value, c.threshold), c.matches)
            << c.code << " " << c.value << " " << c.threshold;
}

TEST(ParameterComparison, OperatorsMapOntoTheirCodes)
{
    // The lookup takes the text as it stands, without trimming: "==" is found but " ==" is not.
    const std::vector<std::pair<std::string, std::optional<int>>> cases{
        {"==", kParameterEqual}, {"<=", kParameterAtMost}, {">=", kParameterAtLeast}, {"<", kParameterBelow},
        {">", kParameterAbove},  {"!=", kParameterNotEqual},
        // The setting operators and texts no operator has.
        {"=", std::nullopt},     {"New", std::nullopt},   {"", std::nullopt},          {"=>", std::nullopt},
        {" ==", std::nullopt},   {"Get", std::nullopt},
    };
    for (const auto& [text, code] : cases)
        EXPECT_EQ(FindParameterComparison(text), code) << "'" << text << "'";
}

TEST(ParameterComparison, ValueTextsReadWholeAsFloats)
{
    // The whole text has to be a number, so a leading blank or a trailing letter refuses it, and
    // the decimal sign is a point. 1e99 is well formed but exceeds the float range, and gives
    // nothing instead of infinity.
    const std::vector<std::pair<std::string, std::optional<float>>> cases{
        {"0.5", 0.5f}, {"1", 1.0f}, {"-3", -3.0f}, {".25", 0.25f}, {"1e-1", 0.1f}, {"1.5", 1.5f},
        {"", std::nullopt}, {"abc", std::nullopt}, {"0.5x", std::nullopt}, {" 0.5", std::nullopt},
        {"0,5", std::nullopt}, {"1e99", std::nullopt},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(ReadParameterValue(text), value) << "'" << text << "'";
}

TEST(ParameterComparison, MatchesTableListsFilesAndShortValues)
{
    std::vector<ParameterMatch> matches(5);
    matches[0].mRow.filePath = "/presets/Keys/Soft.ksp";
    matches[0].mValue = 0.5f;
    matches[1].mRow.filePath = "/presets/Keys, Bright/Loud.ksp";
    matches[1].mValue = 1.0f;
    matches[2].mRow.filePath = "/presets/Caf\xC3\xA9/Third.ksp";
    matches[2].mValue = 1.0f / 3.0f;
    matches[3].mRow.filePath = "=/odd";
    matches[3].mValue = 0.0f;
    // A negative value is a number, not a formula: written as it is.
    matches[4].mRow.filePath = "/presets/Keys/Low.ksp";
    matches[4].mValue = -0.25f;
    // A path with a comma is quoted so that it stays in one column, and a path starting with "="
    // gets an apostrophe so that a spreadsheet does not evaluate it. Values carry up to six
    // significant digits without trailing zeros: 1/3 becomes 0.333333 and 1.0 becomes 1.
    EXPECT_EQ(FormatParameterMatchesCsv(matches),
              "Preset,Value\n"
              "/presets/Keys/Soft.ksp,0.5\n"
              "\"/presets/Keys, Bright/Loud.ksp\",1\n"
              "/presets/Caf\xC3\xA9/Third.ksp,0.333333\n"
              "'=/odd,0\n"
              "/presets/Keys/Low.ksp,-0.25\n");
    // No matches still produce the header line.
    EXPECT_EQ(FormatParameterMatchesCsv({}), "Preset,Value\n");
}

} // namespace KeystrandTest

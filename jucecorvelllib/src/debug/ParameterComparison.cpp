/*
 * Turns typed operators into comparison codes, tests values by those codes, and writes the matches
 * as CSV text. A caller gets a code from FindParameterComparison and a threshold from
 * ReadParameterValue, either of which can come back empty, and passes both to
 * MatchesParameterComparison. No state is kept between calls.
 */
#include "jucecorvelllib/src/debug/ParameterComparison.h"

#include "basictools/stlutils/CsvText.h"
#include "basictools/stlutils/utils.h"

#include <array>
#include <locale>
#include <sstream>
#include <utility>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr std::array<std::pair<std::string_view, int>, 6> kComparisonOperators{{
    {"==", kParameterEqual},
    {"<=", kParameterAtMost},
    {">=", kParameterAtLeast},
    {"<", kParameterBelow},
    {">", kParameterAbove},
    {"!=", kParameterNotEqual},
}};

std::string FormatValue(float value)
{
    // The stream's default float format, whatever locale the host installed.
    std::ostringstream text;
    // With a decimal comma from the host's locale, 0.5 would become "0,5" and split into two CSV
    // fields.
    text.imbue(std::locale::classic());
    text << value;
    return text.str();
}
} // namespace

bool MatchesParameterComparison(int comparison, float value, float threshold) noexcept
{
    // Floats are compared exactly, without a tolerance. If either side is NaN, kParameterNotEqual
    // alone matches.
    switch (comparison)
    {
        case kParameterEqual: return value == threshold;
        case kParameterAtMost: return value <= threshold;
        case kParameterAtLeast: return value >= threshold;
        case kParameterBelow: return value < threshold;
        case kParameterAbove: return value > threshold;
        case kParameterNotEqual: return value != threshold;
        default: return false;
    }
}

std::optional<int> FindParameterComparison(std::string_view operatorText) noexcept
{
    // Whole texts are compared, so "<" cannot catch "<=" and the table's order does not matter.
    for (const auto& [text, code] : kComparisonOperators)
        if (text == operatorText)
            return code;
    return std::nullopt;
}

std::optional<float> ReadParameterValue(const std::string& text)
{
    if (!IsFloatString(text))
        return std::nullopt;
    // Read as IsFloatString read it.
    std::istringstream stream(text);
    float value = 0.0f;
    stream >> value;
    return value;
}

std::string FormatParameterMatchesCsv(const std::vector<ParameterMatch>& matches)
{
    // A text file's lines; the value as the stream writes it, since a number ("-0.5") is no
    // formula a spreadsheet would run.
    std::string text = FormatCsvRecord({"Preset", "Value"}, kCsvTextFileLineEnd);
    // The path's record ends with a comma instead of a line end, so the value follows on the same
    // line.
    for (const ParameterMatch& match : matches)
        text += FormatCsvRecord({match.mRow.filePath}, ",") + FormatValue(match.mValue) + std::string(kCsvTextFileLineEnd);
    return text;
}

} // namespace Corvell::JuceCorvellLib

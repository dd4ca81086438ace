/*
 * Turns the "PERF_" settings into typed logger settings. ReadConfFile collects raw key and value
 * texts from a stream; ReadSettings then looks each name up in the environment, falls back on
 * those texts, and converts what it finds. A refused histogram value is reported on the message
 * stream and replaced by a usable one rather than thrown.
 */
#include "basictools/perf/PerfLoggerConf.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <istream>
#include <limits>
#include <ostream>

namespace Corvell
{

namespace
{
// The order matters: ReadSettings picks the values out by index, 0 to 7.
constexpr const char* kSettingNames[] = {
    "PERF_LOGGER", "PERF_LOGGER_COLOR", "PERF_HISTO", "PERF_HISTO_HEIGHT",
    "PERF_HISTO_NB_BARS", "PERF_HISTO_CHARSET", "PERF_HISTO_MIN", "PERF_HISTO_MAX",
};

// A double holds 2^63 exactly, whereas the largest 64-bit integer, 2^63 - 1, would round up to it.
constexpr double kTwoToThe63 = 9223372036854775808.0;

bool IsBlank(char c) noexcept
{
    return c == ' ' || c == '\t';
}

// Reads the leading decimal integer (after blanks, with an optional sign), 0 when there is none.
int32_t LeadingInteger(const std::string& value)
{
    size_t i = 0;
    // The cast is needed because std::isspace is undefined for negative char values.
    while (i < value.size() && std::isspace(static_cast<unsigned char>(value[i])))
        ++i;
    bool negative = false;
    if (i < value.size() && (value[i] == '+' || value[i] == '-'))
        negative = value[i++] == '-';
    int64_t number = 0;
    // Capping at each digit keeps the product within 64 bits however long the text is. The cap is
    // one above INT32_MAX so that "-2147483648" still comes out exactly.
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i)
        number = std::min<int64_t>(number * 10 + (value[i] - '0'), static_cast<int64_t>(INT32_MAX) + 1);
    if (negative)
        number = -number;
    return static_cast<int32_t>(std::clamp<int64_t>(number, INT32_MIN, INT32_MAX));
}

// Splits "1.5ms" into the longest leading floating-point number and the rest.
void SplitNumberAndUnit(const std::string& value, double& number, std::string& unit)
{
    number = 0.0;
    const char* begin = value.data();
    const char* end = value.data() + value.size();
    const char* start = begin;
    if (start != end && *start == '+')
        ++start; // from_chars does not take a plus sign
    double parsed = 0.0;
    const auto result = std::from_chars(start, end, parsed, std::chars_format::general);
    // Out of range still means that a number was recognised, with ptr just behind it, so "1e999ms"
    // yields the unit "ms". With no number at all, number stays 0 and the whole text becomes the
    // unit.
    if (result.ec == std::errc() || result.ec == std::errc::result_out_of_range)
    {
        number = result.ec == std::errc() ? parsed : (parsed < 0 ? -HUGE_VAL : HUGE_VAL);
        unit.assign(result.ptr, end);
    }
    else
        unit = value;
}

void PrintTooBig(std::ostream& messages, double number, std::string_view unit)
{
    messages << "PerfLogger error: " << number << unit << " is too big for a measure duration." << std::endl;
}
} // namespace

void PerfLoggerConf::ReadConfFile(std::istream& in, FileValues& values)
{
    std::string word;
    std::string rest;
    while (in >> word)
    {
        // Consumes the rest of the line, so only the first word of a line can be a key.
        std::getline(in, rest);
        // Lines ending in CR LF would otherwise keep the CR in the value.
        if (!rest.empty() && rest.back() == '\r')
            rest.pop_back();
        const bool isKey = word.size() > 4 && word[0] != '#' && word[0] != '/' && word.compare(0, 5, "PERF_") == 0;
        if (!isKey)
            continue;

        size_t pos = 0;
        while (pos < rest.size() && IsBlank(rest[pos]))
            ++pos;
        std::string value;
        // A quoted value may contain blanks, "#" and "/"; without a closing quote it runs to the
        // end of the line.
        if (pos < rest.size() && rest[pos] == '"')
        {
            const size_t close = rest.find('"', pos + 1);
            value = rest.substr(pos + 1, close == std::string::npos ? std::string::npos : close - pos - 1);
        }
        else
        {
            // An unquoted value stops at the first blank, "#" or "/", so "1 # on" gives "1" and
            // "a/b" gives "a".
            const size_t stop = rest.find_first_of(" \t#/", pos);
            value = rest.substr(pos, stop == std::string::npos ? std::string::npos : stop - pos);
        }
        // A later line with the same key replaces the earlier one.
        values[word] = value;
    }
}

std::optional<std::string> PerfLoggerConf::GetEnvironmentValue(const std::string& name)
{
    if (const char* value = std::getenv(name.c_str()))
        return std::string(value);
    return std::nullopt;
}

std::optional<int64_t> PerfLoggerConf::ParseDurationNs(double number, std::string_view unit, std::ostream& messages)
{
    // These numbers are refused whatever their unit; exactly 2^63 passes here and is refused after
    // the unit check.
    if (std::isnan(number) || number > kTwoToThe63)
    {
        PrintTooBig(messages, number, unit);
        return std::nullopt;
    }
    int64_t multiplier = 0;
    if (unit == "ns")
        multiplier = 1;
    else if (unit == "us")
        multiplier = 1000;
    else if (unit == "ms")
        multiplier = 1000000;
    else if (unit == "s")
        multiplier = 1000000000;
    else
    {
        messages << "PerfLogger error: PERF_HISTO_MIN and PERF_HISTO_MAX must have one of these units: %, ns, us, ms, s."
                 << std::endl;
        return std::nullopt;
    }
    // 2^63 itself, or anything below -2^63, does not convert to a 64-bit integer.
    if (number >= kTwoToThe63 || number < -kTwoToThe63)
    {
        PrintTooBig(messages, number, unit);
        return std::nullopt;
    }
    // The fraction is dropped before the unit is applied: "1.5ms" becomes 1 ms, that is 1000000
    // ns.
    const auto n = static_cast<int64_t>(std::trunc(number));
    // Dividing the maximum tests for overflow without causing it; for "s" the limit is 9223372036.
    const int64_t limit = std::numeric_limits<int64_t>::max() / multiplier;
    if (n > limit || n < -limit)
    {
        PrintTooBig(messages, number, unit);
        return std::nullopt;
    }
    return n * multiplier;
}

void PerfLoggerConf::ReadSettings(const FileValues& fileValues)
{
    ReadSettings(fileValues, &PerfLoggerConf::GetEnvironmentValue, std::cout);
}

void PerfLoggerConf::ReadSettings(const FileValues& fileValues, const EnvironmentLookup& environment,
                                  std::ostream& messages)
{
    std::string values[std::size(kSettingNames)];
    for (size_t i = 0; i < std::size(kSettingNames); ++i)
    {
        // A variable that is set but empty still wins over the file. An empty lookup function
        // leaves only the file's values.
        if (auto fromEnvironment = environment ? environment(kSettingNames[i]) : std::nullopt)
            values[i] = *fromEnvironment;
        else if (auto found = fileValues.find(kSettingNames[i]); found != fileValues.end())
            values[i] = found->second;
    }
    const std::string& logger = values[0];
    const std::string& colour = values[1];
    const std::string& histogram = values[2];
    const std::string& height = values[3];
    const std::string& bars = values[4];
    const std::string& charset = values[5];
    const std::string& minimum = values[6];
    const std::string& maximum = values[7];

    // Reporting needs exactly "1", while colours stay on unless the value is exactly "0".
    mEnabled = logger == "1";
    mColours = colour != "0";
    mHistogramColumnName = histogram;
    // Without a histogram column the other histogram settings are neither checked nor reported,
    // and mHistogram is left as it was.
    if (mHistogramColumnName.empty())
        return;

    // An empty text takes the default of 4, but a text without a leading number reads as 0 and is
    // raised to 1 with a message.
    mHistogram.height = height.empty() ? 4 : LeadingInteger(height);
    if (mHistogram.height < 1)
    {
        messages << "PerfLogger error: PERF_HISTO_HEIGHT must be at least 1." << std::endl;
        mHistogram.height = 1;
    }
    mHistogram.numberOfBars = bars.empty() ? 10 : LeadingInteger(bars);
    if (mHistogram.numberOfBars < 1 || mHistogram.numberOfBars > PerfHistogramSettings::kMaxBars)
    {
        messages << "PerfLogger error: PERF_HISTO_NB_BARS must lie between 1 and " << PerfHistogramSettings::kMaxBars
                 << "." << std::endl;
        // The clamp picks the nearer end: 0 bars become 1, too many become kMaxBars.
        mHistogram.numberOfBars = std::clamp(mHistogram.numberOfBars, 1, PerfHistogramSettings::kMaxBars);
    }

    if (charset.empty() || charset == "FillBlock")
        mHistogram.charset = PerfHistoCharset::FillBlock;
    else if (charset == "Shaded")
        mHistogram.charset = PerfHistoCharset::Shaded;
    else if (charset == "Ascii")
        mHistogram.charset = PerfHistoCharset::Ascii;
    else
    {
        messages << "PerfLogger error: unknown PERF_HISTO_CHARSET : " << charset << std::endl;
        mHistogram.charset = PerfHistoCharset::FillBlock;
    }

    // One missing bound discards the other as well, and both forms get a full default range: 0 to
    // 100 % and 0 to 1 ms.
    if (minimum.empty() || maximum.empty())
    {
        messages << "PerfLogger error: PERF_HISTO_MIN and PERF_HISTO_MAX are required if PERF_HISTO is not empty."
                 << std::endl;
        mHistogram.ratioMin = 0.0f;
        mHistogram.ratioMax = 1.0f;
        mHistogram.durationMinNs = 0;
        mHistogram.durationMaxNs = 1000000;
        return;
    }

    double minNumber = 0.0;
    double maxNumber = 0.0;
    std::string minUnit;
    std::string maxUnit;
    SplitNumberAndUnit(minimum, minNumber, minUnit);
    SplitNumberAndUnit(maximum, maxNumber, maxUnit);

    // The unit of the minimum decides whether the range is a ratio or a duration.
    if (minUnit == "%")
    {
        if (maxUnit != "%")
        {
            messages << "PerfLogger error: PERF_HISTO_MIN and PERF_HISTO_MAX must have the same unit." << std::endl;
            // With "10%" and "5ms" the 5 is discarded and the range becomes 0.1 to 1.0.
            maxNumber = 100.0;
        }
        // The table orders the bounds; a value beyond the float range falls back there.
        mHistogram.ratioMin = static_cast<float>(minNumber * 0.01);
        mHistogram.ratioMax = static_cast<float>(maxNumber * 0.01);
        return;
    }

    // Each bound falls back on its own, to 0 or to 1 ms. A maximum in "%" ends up here too when
    // the minimum is not in "%", and ParseDurationNs refuses it as an unknown unit.
    mHistogram.durationMinNs = ParseDurationNs(minNumber, minUnit, messages).value_or(0);
    mHistogram.durationMaxNs = ParseDurationNs(maxNumber, maxUnit, messages).value_or(1000000);
}

} // namespace Corvell

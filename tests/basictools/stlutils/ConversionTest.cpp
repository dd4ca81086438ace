/*
 * Pins the small conversions between text and numbers: recognising a float, decoding hex,
 * appending decimal digits and filling a pattern with random hex digits. Each is driven by a table
 * or a pattern, with the edges of its range among the cases.
 */
#include "basictools/stlutils/utils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using namespace Corvell;

namespace
{

TEST(IsFloatString, AcceptsOnlyAWholeSinglePrecisionNumber)
{
    // The range of float decides, not that of double: 1e39 is above the largest float, about
    // 3.4e38, and 1e-50 is below the smallest one above zero. Blanks on either side are refused
    // too.
    const std::vector<std::pair<std::string, bool>> cases {
        { "1.5", true },   { "-3", true },    { "1e5", true },   { ".5", true },    { "0", true },
        { "", false },     { " 1", false },   { "1 ", false },   { "1.5x", false }, { "inf", false },
        { "nan", false },  { "1e39", false }, { "-1e39", false }, { "1e-50", false }, { "x", false },
    };
    for (const auto& [text, isFloat] : cases)
        EXPECT_EQ(isFloat, IsFloatString(text)) << '"' << text << '"';
}

TEST(HexToBytes, ReadsPairsOfHexDigits)
{
    // An odd number of digits gives nothing at all, while a bad digit still gives a byte: "Ag"
    // keeps the 10 read before the "g", and "zz" gives 0. The lengths are explicit where a zero
    // byte would otherwise end the literal.
    const std::vector<std::pair<std::string, std::string>> cases {
        { "0aFF", std::string("\x0a\xff", 2) },
        { "abc", "" },
        { "", "" },
        { "00", std::string(1, '\0') },
        { "zz", std::string(1, '\0') },
        { "Ag", std::string(1, '\x0a') },
        { " A", std::string(1, '\0') },
        { "-1", std::string(1, '\0') },
        { "7f80", std::string("\x7f\x80", 2) },
    };
    for (const auto& [hex, bytes] : cases)
        EXPECT_EQ(bytes, HexToBytes(hex)) << hex;
}

TEST(AppendNumberText, AppendsDecimalText)
{
    const std::vector<std::pair<std::uint64_t, std::string>> cases {
        { 0, "0" },       { 9, "9" },       { 10, "10" },   { 99, "99" }, { 100, "100" },
        { 255, "255" },   { 256, "256" },   { 1000, "1000" },
        { std::numeric_limits<std::uint64_t>::max(), "18446744073709551615" },
    };
    for (const auto& [number, expected] : cases)
    {
        std::string text = "n=";
        EXPECT_EQ("n=" + expected, AppendNumberText(text, number));
        EXPECT_EQ("n=" + expected, text);
    }

    std::string chained;
    // The inner call must return the caller's string itself, or the second number would land in a
    // copy.
    AppendNumberText(AppendNumberText(chained, std::uint32_t { 42 }), std::uint32_t { 4294967295u });
    EXPECT_EQ("424294967295", chained);
}

TEST(FillRandomHex, ReplacesEveryPercentSignByALowerCaseHexDigit)
{
    const std::string pattern = "%%%%-%%%%-%%%%-%%%%";
    const std::string identifier = FillRandomHex(pattern);
    ASSERT_EQ(pattern.size(), identifier.size());
    for (std::size_t i = 0; i < pattern.size(); ++i)
    {
        if (pattern[i] == '%')
            EXPECT_NE(std::string_view::npos, std::string_view("0123456789abcdef").find(identifier[i])) << identifier;
        else
            EXPECT_EQ(pattern[i], identifier[i]) << identifier;
    }
    EXPECT_EQ("no digits", FillRandomHex("no digits"));
}

TEST(FillRandomHex, GivesDifferentIdentifiersOnEachCall)
{
    // 32 hex digits leave 16^32 possible texts, so two equal ones by chance are practically ruled
    // out.
    const std::string pattern(32, '%');
    EXPECT_NE(FillRandomHex(pattern), FillRandomHex(pattern));
}

} // namespace

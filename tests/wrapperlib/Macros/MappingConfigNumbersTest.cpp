/*
 * Checks the number parsers used for mapping files, which accept and refuse text as the standard
 * stoi family does and throw with the same kind of message. They differ in two ways: an unsigned
 * number may not be negative, and floats are read the same under any locale of the process.
 */
#include "wrapperlib/src/Macros/MappingConfigNumbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <stdexcept>
#include <string>

using namespace Corvell::WrapperLib;

namespace
{

/** The message of what `read` throws, or "" when it does not. */
template <typename Read>
std::string FailureOf(Read read)
{
    try
    {
        read();
    }
    catch (const std::exception& error)
    {
        return error.what();
    }
    return {};
}

} // namespace

TEST(MappingConfigNumbers, IntegersFollowTheStoiRules)
{
    // Leading blanks are skipped and text after the digits is ignored, so "3abc" reads as 3. The
    // lowest int is written as a subtraction because 2147483648 does not fit an int.
    const struct
    {
        const char* text;
        int value;
        const char* failure;
    } cases[] = { { "12", 12, "" },     { "  7", 7, "" }, { "+3", 3, "" }, { "-4", -4, "" }, { "3abc", 3, "" },
                  { "-2147483648", -2147483647 - 1, "" }, { "abc", 0, "invalid stoi argument" },
                  { "", 0, "invalid stoi argument" }, { "--1", 0, "invalid stoi argument" },
                  { "2147483648", 0, "stoi argument out of range" }, { "99999999999999999999999", 0, "stoi argument out of range" } };
    for (const auto& test : cases)
    {
        EXPECT_EQ(FailureOf([&] { (void) ParseMappingInt(test.text); }), test.failure) << test.text;
        if (*test.failure == '\0')
        {
            EXPECT_EQ(ParseMappingInt(test.text), test.value) << test.text;
        }
    }
}

TEST(MappingConfigNumbers, UnsignedRefusesANegativeNumber)
{
    EXPECT_EQ(ParseMappingUnsigned("42"), 42u);
    // The standard stoul would accept this and wrap it to a huge value.
    EXPECT_EQ(FailureOf([] { (void) ParseMappingUnsigned("-1"); }), "invalid stoul argument");
    EXPECT_EQ(FailureOf([] { (void) ParseMappingUnsigned("x"); }), "invalid stoul argument");
    EXPECT_EQ(FailureOf([] { (void) ParseMappingUnsigned("99999999999999999999999"); }), "stoul argument out of range");
}

TEST(MappingConfigNumbers, FloatsIgnoreTheHostLocale)
{
    // A host running with a comma-decimal locale must read what the files hold.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // setlocale answers null for a locale that is not installed; the French one is tried when the
    // German one is absent.
    const bool commaLocale = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr || std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") != nullptr;
    EXPECT_EQ(ParseMappingFloat("0.25"), 0.25f);
    EXPECT_EQ(ParseMappingFloat(" -1.5e1"), -15.0f);
    EXPECT_EQ(ParseMappingFloat("+2"), 2.0f);
    EXPECT_EQ(ParseMappingFloat("0.5;"), 0.5f);
    EXPECT_EQ(FailureOf([] { (void) ParseMappingFloat("abc"); }), "invalid stof argument");
    // The largest float is about 3.4e38, so 1e40 does not fit.
    EXPECT_EQ(FailureOf([] { (void) ParseMappingFloat("1e40"); }), "stof argument out of range");
    // The locale belongs to the whole process, so later tests would inherit it.
    std::setlocale(LC_NUMERIC, previous.c_str());
    if (!commaLocale)
        GTEST_LOG_(INFO) << "no comma-decimal locale installed: read under the C locale only";
}

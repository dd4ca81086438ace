/*
 * Checks the text forms of pack data and the rule that turns a pack name into a path. Dates and
 * parent lists are decoded from text, with bad input ending in an empty optional, a zero id or a
 * dropped piece instead of an exception. The encoders are compared with exact strings, and parent
 * lists are also sent through both directions. The path tests use real temporary folders, since a
 * link can be judged only on disk.
 */
#include "jucecorvelllib/src/Tonebazaar/PackFields.h"

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{

using namespace Corvell::JuceCorvellLib;
namespace greg = boost::gregorian;

struct DateCase
{
    const char* text;
    std::optional<greg::date> expected;
};

TEST(PackFieldsTest, DecodesReleaseDatesInEveryWrittenForm)
{
    const greg::date march7(2024, 3, 7);
    // The month may be a number, a full name or its three-letter form, in any of the letter cases
    // shown, but "Marc" is neither. "2024-02-30" has the right form but names no real day. The
    // years 1399 and 10000 lie just outside the range of 1400 to 9999 that Boost's Gregorian dates
    // support.
    const DateCase cases[] = {
        { "2024-03-07", march7 },
        { "2024/03/07", march7 },
        { "2024.3.7", march7 },
        { "2024 March 07", march7 },
        { "2024-mar-07", march7 },
        { "2024, Mar, 7", march7 },
        { "not-a-date-time", std::nullopt },
        { "", std::nullopt },
        { "2024-13-01", std::nullopt },
        { "2024-02-30", std::nullopt },
        { "1399-01-01", std::nullopt },
        { "10000-01-01", std::nullopt },
        { "2024-03", std::nullopt },
        { "2024-03-07-01", std::nullopt },
        { "2024-Marc-07", std::nullopt },
        { "2024-03-0x", std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeIssuedOn(c.text), c.expected) << c.text;
}

TEST(PackFieldsTest, EncodesDatesInExtendedIsoFormAndSpecialDatesByName)
{
    EXPECT_EQ(EncodeIssuedOn(greg::date(2024, 3, 7)), "2024-03-07");
    // The special names are written but not all read back: decoding "not-a-date-time" gives an
    // empty optional.
    EXPECT_EQ(EncodeIssuedOn(greg::date(boost::date_time::not_a_date_time)), "not-a-date-time");
    EXPECT_EQ(EncodeIssuedOn(greg::date(boost::date_time::neg_infin)), "-infinity");
    EXPECT_EQ(EncodeIssuedOn(greg::date(boost::date_time::pos_infin)), "+infinity");
}

TEST(PackFieldsTest, ParentsReadBackSortedByNameWithTheirIds)
{
    struct Case
    {
        const char* text;
        std::vector<PackParent> expected;
    };
    // An entry without a comma is an id with an empty name. An id that is no number, or too large
    // like 99999999999, becomes 0 while the name is kept.
    const Case cases[] = {
        { "", {} },
        { "7,Zeta;3,Alpha", { { 3, "Alpha" }, { 7, "Zeta" } } },
        { "12", { { 12, "" } } },
        { ";;5,Five;;", { { 5, "Five" } } },
        { "x,Named", { { 0, "Named" } } },
        { "99999999999,Big", { { 0, "Big" } } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeParents(c.text), c.expected) << c.text;
    const std::vector<PackParent> parents = { { 3, "Alpha" }, { 7, "Zeta" } };
    EXPECT_EQ(EncodeParents(parents), "3,Alpha;7,Zeta");
    EXPECT_EQ(DecodeParents(EncodeParents(parents)), parents);
    // A separator inside a name must not make a parent of its own, nor cut the name short.
    const std::vector<PackParent> separated = { { 3, "A,lpha" }, { 7, "Z;ta" } };
    // Both separators come back as spaces, so such a name does not survive the round trip
    // unchanged.
    EXPECT_EQ(DecodeParents(EncodeParents(separated)),
              (std::vector<PackParent> { { 3, "A lpha" }, { 7, "Z ta" } }));
}

TEST(PackFieldsTest, LeadingIntegerReadsOnlyTheLeadingNumber)
{
    EXPECT_EQ(LeadingInteger("42abc"), 42);
    EXPECT_EQ(LeadingInteger("-9223372036854775808"), INT64_MIN);
    // A number too large for 64 bits gives 0 and is not clamped, so callers cannot tell it from a
    // real zero or from text without a number.
    EXPECT_EQ(LeadingInteger("99999999999999999999"), 0);
    EXPECT_EQ(LeadingInteger("abc"), 0);
    EXPECT_EQ(LeadingInteger(""), 0);
    EXPECT_EQ(LeadingInteger("-"), 0);
}

TEST(PackFieldsTest, HostilePackNamesNeverBecomePathsOutsideTheRoot)
{
    const auto root = KeystrandTest::MakeTempFolder("packroot");
    const char* hostile[] = { "..", ".", "../evil", "a/b", "/abs", "", " lead", "trail ", ".hidden", "dots.",
                              "nul\x01", "CON" };
    for (const char* name : hostile)
        EXPECT_FALSE(PackPathUnderRoot(root, name, ".json")) << name;
    // The name is fine here; the relative root alone causes the refusal.
    EXPECT_FALSE(PackPathUnderRoot("relative/root", "Fine", ".json"));

    const auto fine = PackPathUnderRoot(root, "Night Keys", ".json");
    ASSERT_TRUE(fine);
    EXPECT_EQ(*fine, root / "Night Keys.json");
}

TEST(PackFieldsTest, APackFolderThatLinksOutOfTheRootIsRefused)
{
    const auto root = KeystrandTest::MakeTempFolder("packroot");
    const auto outside = KeystrandTest::MakeTempFolder("outside");
    std::filesystem::create_directory_symlink(outside, root / "Linked");
    EXPECT_FALSE(PackPathUnderRoot(root, "Linked"));
    // This folder does not exist, so a path may be granted before anything is created there.
    EXPECT_TRUE(PackPathUnderRoot(root, "Plain"));
}

} // namespace

/*
 * Pins the string helpers: replacing, splitting, joining, cutting a path to its file name,
 * upper-casing a drive letter, writing values for names and finding overlapping names. Replacing
 * and splitting are driven by parameter tables, whose tests also run the sibling form of each
 * function, so that both forms must agree. The rest are plain tests with a few inputs each,
 * including empty, null and reversed ones.
 */
#include "basictools/stlutils/utils.h"

#include <gtest/gtest.h>

#include <ostream>

#include <list>
#include <map>
#include <set>
#include <unordered_map>

using namespace Corvell;

namespace
{

struct ReplaceAllCase
{
    std::string text;
    std::string search;
    std::string replacement;
    std::string expected;
    bool replaced;
};

void PrintTo(const ReplaceAllCase& c, std::ostream* out)
{
    *out << '"' << c.text << " / " << c.search << '"';
}

class ReplaceAllTest : public ::testing::TestWithParam<ReplaceAllCase>
{
};

TEST_P(ReplaceAllTest, ReplacesLeftToRightWithoutRescanningInsertedText)
{
    const auto& c = GetParam();
    std::string text = c.text;
    EXPECT_EQ(c.replaced, ReplaceAll(text, c.search, c.replacement));
    EXPECT_EQ(c.expected, text);
    EXPECT_EQ(c.expected, ReplaceAllCopy(c.text, c.search, c.replacement));
}

// "aaaa" holds two separate matches of "aa", so two single letters remain; rescanning the result
// would leave one. An empty search text changes nothing and reports false, although it would match
// at every position.
INSTANTIATE_TEST_SUITE_P(Cases, ReplaceAllTest,
                         ::testing::Values(ReplaceAllCase { "aaa", "a", "aa", "aaaaaa", true },
                                           ReplaceAllCase { "bcd", "a", "aa", "bcd", false },
                                           ReplaceAllCase { "abab", "ab", "", "", true },
                                           ReplaceAllCase { "xaax", "a", "b", "xbbx", true },
                                           ReplaceAllCase { "", "a", "b", "", false },
                                           ReplaceAllCase { "aaaa", "aa", "a", "aa", true },
                                           ReplaceAllCase { "abc", "", "x", "abc", false }));

// With wholeSeparator the separators form one string that is matched as a unit; otherwise each of
// their characters separates on its own.
struct SplitCase
{
    std::string text;
    std::string separators;
    bool wholeSeparator;
    std::vector<std::string> expected;
};

void PrintTo(const SplitCase& c, std::ostream* out)
{
    *out << '"' << c.text << (c.wholeSeparator ? " whole " : " set ") << c.separators << '"';
}

class SplitStringTest : public ::testing::TestWithParam<SplitCase>
{
};

TEST_P(SplitStringTest, GivesTheTokens)
{
    const auto& c = GetParam();
    std::vector<std::string> tokens;
    SplitString(c.text, tokens, c.separators, c.wholeSeparator);
    EXPECT_EQ(c.expected, tokens);

    // The view form is called without the flag, so it is compared only for the cases that split at
    // a set of characters.
    if (! c.wholeSeparator)
    {
        std::vector<std::string_view> views;
        SplitString(c.text, views, c.separators);
        EXPECT_EQ(c.expected, std::vector<std::string>(views.begin(), views.end())) << "view form";
    }
}

// A set of characters never yields empty tokens, so ",a,,b," gives a and b. A whole separator does
// yield them, except that one separator at the very start is skipped: the same text gives a, "", b
// and "", and "::::a" gives "" and a. An empty text gives no token in the first mode and one empty
// token in the second.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitStringTest,
    ::testing::Values(SplitCase { ",a,,b,", ",", false, { "a", "b" } },
                      SplitCase { ",a,,b,", ",", true, { "a", "", "b", "" } },
                      SplitCase { "a, b ,c", ", ", false, { "a", "b", "c" } },
                      SplitCase { "key\t value", "\t ", false, { "key", "value" } },
                      SplitCase { "", ",", false, {} },
                      SplitCase { ",,,", ",", false, {} },
                      SplitCase { "a,b", "", false, { "a,b" } },
                      SplitCase { "", ",", true, { "" } },
                      SplitCase { "a::b::", "::", true, { "a", "b", "" } },
                      SplitCase { "::::a", "::", true, { "", "a" } },
                      SplitCase { "abc", ",", true, { "abc" } }));

TEST(SplitString, AppendsToTheCallersList)
{
    // Tokens go behind what the list already holds, so a caller who reuses a list has to clear it
    // first.
    std::vector<std::string> tokens { "kept" };
    SplitString("x y", tokens, " ");
    EXPECT_EQ((std::vector<std::string> { "kept", "x", "y" }), tokens);

    std::vector<std::string_view> views { "kept" };
    SplitString("x y", views, " ");
    EXPECT_EQ(3u, views.size());
}

TEST(SplitString, ViewsPointIntoTheCallersText)
{
    const std::string text = "one two";
    std::vector<std::string_view> views;
    SplitString(text, views, " ");
    ASSERT_EQ(2u, views.size());
    // Compares addresses, not contents: "two" starts at index 4 of the original text. The views
    // own nothing, so the text must outlive them and stay unchanged.
    EXPECT_EQ(text.data() + 4, views[1].data());
}

TEST(Join, JoinsWithTheSeparator)
{
    const std::vector<std::string> items { "x", "y", "z" };
    EXPECT_EQ("x-y-z", stlutils::join("-", items.begin(), items.end()));
    // A range of one item takes no separator.
    EXPECT_EQ("x", stlutils::join("-", items.begin(), items.begin() + 1));
    EXPECT_EQ("xyz", stlutils::join("", items.begin(), items.end()));

    // A list has no random access iterators, so this also shows that join works without them.
    const std::list<std::string> listed { "a", "b" };
    EXPECT_EQ("a, b", stlutils::join(", ", listed.begin(), listed.end()));
}

TEST(Join, EmptyRangeGivesEmptyString)
{
    const std::vector<std::string> none;
    EXPECT_EQ("", stlutils::join("-", none.begin(), none.end()));
}

TEST(Join, RefusesReversedRange)
{
    const std::vector<std::string> items { "x", "y" };
    // Run forwards from the end, a reversed range would never reach its stop, so it has to be
    // recognised before the first item is read.
    try
    {
        stlutils::join("-", items.end(), items.begin());
        FAIL() << "no exception";
    }
    catch (const std::invalid_argument& e)
    {
        EXPECT_STREQ("stlutils::join : end must be reachable from begin", e.what());
    }
}

TEST(StripPathToFileName, PointsAfterTheLastSeparator)
{
    const char* path = "/src/log\\CLog.cpp";
    // With both separators given, the backslash at index 8 is the last one, so the name starts at
    // 9. With "/" alone the backslash is an ordinary character. The result points into the
    // argument and lives no longer than it does.
    EXPECT_EQ(path + 9, StripPathToFileName(path, "/\\"));
    EXPECT_STREQ("log\\CLog.cpp", StripPathToFileName(path, "/"));
    EXPECT_STREQ("plain.cpp", StripPathToFileName("plain.cpp", "/\\"));
    EXPECT_STREQ("", StripPathToFileName("dir/", "/"));
    EXPECT_EQ(nullptr, StripPathToFileName(nullptr, "/"));
    // Keeps the function usable in constant expressions; this fails to compile if that is lost.
    static_assert(StripPathToFileName("a/b", "/")[0] == 'b');
}

TEST(UpperCaseDriveLetter, UpperCasesOnlyADriveLetterBeforeASeparator)
{
    // Letter, colon and separator must all stand at the very start: "c:" and "c:x" lack the
    // separator, and in "/home/c:/" the letter comes later.
    const std::vector<std::pair<std::string, std::string>> cases {
        { "c:\\x", "C:\\x" }, { "d:/y", "D:/y" }, { "C:/y", "C:/y" }, { "c:", "c:" },
        { "cx\\y", "cx\\y" }, { "c:x", "c:x" },   { "", "" },         { "/home/c:/", "/home/c:/" },
    };
    for (const auto& [input, expected] : cases)
    {
        std::string path = input;
        UpperCaseDriveLetter(path);
        EXPECT_EQ(expected, path) << input;
    }
}

TEST(ReplaceNamesByValues, WritesValuesWithSixSignificantDigitsAndKeepsExcludedNames)
{
    // The map is unordered, so no name here may contain another, or the result would depend on the
    // iteration order. PW has a value but is excluded and stays; PH is excluded without being in
    // the map, which does no harm.
    const std::unordered_map<std::string, double> values { { "WIDTH", 120.0 }, { "PW", 5.0 }, { "RATIO", 1.23456789 } };
    EXPECT_EQ("w=120 r=1.23457 PW", ReplaceNamesByValues("w=WIDTH r=RATIO PW", values, { "PW", "PH" }));
}

TEST(ReplaceNamesByValues, FollowsTheMapOrder)
{
    // "AB" goes first in an ordered map, so "A" never sees it.
    const std::map<std::string, double> values { { "A", 1.0 }, { "AB", 2.0 } };
    // "A" sorts before "AB" and turns the text into "1B", after which "AB" no longer occurs.
    EXPECT_EQ("1B", ReplaceNamesByValues("AB", values, {}));
}

TEST(FindOverlappingName, FindsTheFirstNameThatContainsOrIsContained)
{
    const std::set<std::string> names { "height", "margin", "width" };
    // Starts with a stale text to show that the result is overwritten in every call: with the name
    // on success, with an empty string on failure.
    std::string found = "stale";
    EXPECT_TRUE(FindOverlappingName("argi", names, found));
    EXPECT_EQ("margin", found);
    EXPECT_TRUE(FindOverlappingName("widths", names, found));
    EXPECT_EQ("width", found);
    EXPECT_FALSE(FindOverlappingName("depth", names, found));
    EXPECT_EQ("", found);
}

} // namespace

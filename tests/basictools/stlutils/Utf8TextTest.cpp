/*
 * Pins two ways to shorten UTF-8 text in place, by a limit in bytes and by a number of code
 * points. Both keep whole characters only, so a cut may leave less than the limit allows.
 */
#include "basictools/stlutils/Utf8Text.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using Corvell::Utf8KeepBytes;
using Corvell::Utf8KeepCodePoints;

TEST(Utf8Text, ByteCutsNeverSplitASequence)
{
    // "é" is 2 bytes, "€" 3 and "😀" 4.
    struct Case
    {
        std::string text;
        std::size_t maxBytes;
        std::string kept;
    };
    // Two "€" are 6 bytes; a limit of 5 falls inside the second, so only the 3 bytes of the first
    // remain.
    const Case cases[] = {
        { "abc", 5, "abc" },
        { "abc", 3, "abc" },
        { "abc", 2, "ab" },
        { "abc", 0, "" },
        { "a\xC3\xA9", 2, "a" },
        { "a\xC3\xA9", 3, "a\xC3\xA9" },
        { "\xE2\x82\xAC\xE2\x82\xAC", 5, "\xE2\x82\xAC" },
        { "\xF0\x9F\x98\x80x", 3, "" },
        { "\xF0\x9F\x98\x80x", 4, "\xF0\x9F\x98\x80" },
        { "", 4, "" },
    };
    for (const Case& c : cases)
    {
        std::string text = c.text;
        Utf8KeepBytes(text, c.maxBytes);
        EXPECT_EQ(text, c.kept) << "text of " << c.text.size() << " bytes cut to " << c.maxBytes;
    }
}

TEST(Utf8Text, CodePointCutsKeepWholeCharacters)
{
    // The literal is split before "b", which the hex escape would otherwise take as another digit.
    std::string text = "a\xC3\xA9\xE2\x82\xAC" "b";
    Utf8KeepCodePoints(text, 3);
    EXPECT_EQ(text, "a\xC3\xA9\xE2\x82\xAC");
    Utf8KeepCodePoints(text, 1);
    EXPECT_EQ(text, "a");
}

} // namespace

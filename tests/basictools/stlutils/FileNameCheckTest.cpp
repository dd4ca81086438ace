/*
 * Pins which names may serve as a single file name: no separators of either style, no control
 * characters, no dot or blank at either end, and not empty. A table of names with the expected
 * verdict drives one parameterised test.
 */
#include "basictools/stlutils/FileNameCheck.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

using Corvell::IsSafeFileName;

namespace
{

struct NameCase
{
    std::string name;
    bool safe;
};

void PrintTo(const NameCase& c, std::ostream* out)
{
    // Control characters are shown as hex so that test names stay one printable line.
    *out << '"';
    for (const char ch : c.name)
    {
        // Where char is signed, the bytes of "é" are negative and would pass for control
        // characters in the comparison below, so the byte is made unsigned first. A tab, byte 9,
        // prints as \x09.
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x20 || byte == 0x7F)
            *out << "\\x" << "0123456789abcdef"[byte >> 4] << "0123456789abcdef"[byte & 0xF];
        else
            *out << ch;
    }
    *out << '"';
}

class FileNameCheckTest : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(FileNameCheckTest, Decides)
{
    EXPECT_EQ(GetParam().safe, IsSafeFileName(GetParam().name)) << '"' << GetParam().name << '"';
}

// The name with a zero byte needs its length given, or it would end after "a" and be accepted.
// Inner dots, blanks and non-ASCII bytes are allowed.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileNameCheckTest,
    ::testing::Values(NameCase { "Grand Piano", true }, NameCase { "My preset (v2) [soft] & 'warm'", true },
                      NameCase { "a.b", true }, NameCase { "x", true }, NameCase { "Caf\xC3\xA9", true },
                      NameCase { "", false }, NameCase { ".", false }, NameCase { "..", false },
                      NameCase { "...", false }, NameCase { "   ", false }, NameCase { ". .", false },
                      NameCase { ".hidden", false }, NameCase { "name.", false }, NameCase { " name", false },
                      NameCase { "name ", false }, NameCase { "a/b", false }, NameCase { "../b", false },
                      NameCase { "a\\b", false }, NameCase { std::string("a\0b", 3), false },
                      NameCase { "a\tb", false }, NameCase { "a\nb", false }, NameCase { "a\x7f", false },
                      NameCase { "/", false }));

} // namespace

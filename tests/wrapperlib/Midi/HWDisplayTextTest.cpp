// The display text helpers: folding, cutting, centring and the payload limit.

#include "tests/wrapperlib/Midi/OutputHWManagerFixture.h"

#include "wrapperlib/src/Midi/HWDisplayText.h"

using namespace OutputHWTest;

namespace
{

//==============================================================================
// Display text helpers

TEST(HWDisplayTextTest, TextBytesAreMaskedToSevenBitsWithoutZeroBytes)
{
    struct Case
    {
        std::string mInput;
        size_t mLimit;
        std::string mExpected;
    };
    // Masking keeps the low seven bits: 0xC3, 0xA9 and 0xF7 become 0x43, 0x29 and 0x77, the
    // characters C, ) and w. A limit of 2 cuts inside a three-byte character.
    const Case cases[] = {
        { "caf\xC3\xA9\xF7 a", 99, "cafC)w a" },
        { std::string("a\0b", 3), std::string::npos, "ab" },
        { "\xC4\x80x", 99, "Dx" }, // a masked 0x80 would end the field
        { "\xE2\x99\xAB" "abc", 2, "b\x19" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(WL::ToDeviceText(c.mInput, c.mLimit), c.mExpected) << c.mInput;
}

TEST(HWDisplayTextTest, CentredAndBracketedLines)
{
    // Five free columns put two spaces before the text and one after it; a text wider than the
    // limit loses its end.
    EXPECT_EQ(WL::CenterText("abc", 8), "  abc ");
    EXPECT_EQ(WL::CenterText("abcdefghijklmnopq", 14), "abcdefghijklmn");
    EXPECT_EQ(WL::BracketLine("0123456789"), "<  0123456789>");
}

TEST(HWDisplayTextTest, PayloadOverTheLimitShortensItsLongestText)
{
    WL::HWLines lines;
    lines.SetText(3, std::string(80, 'x')).SetText(1, "keep").SetBytes(4, { 'i', 0x85 });
    const std::string payload = lines.Build(40);
    EXPECT_EQ(payload.size(), 40u);
    EXPECT_EQ(payload.substr(0, 6), "\x01keep" + kZero);
    EXPECT_EQ(payload.substr(payload.size() - 4), "\x04i\x05" + kZero) << "byte entries kept, masked to 7 bits";
}

} // namespace

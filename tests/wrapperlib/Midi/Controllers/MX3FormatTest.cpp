/*
 * Pins the exact bytes that MX3Format produces for display messages. A payload starts with its
 * type, followed by the fields in ascending key order, each written as key, value and a closing 0.
 * Most layouts are checked by one parameterised test that runs a builder and compares its bytes.
 * Separate tests cover the shortening of long payloads, the range of colour channels and the
 * lookups from names or instrument keys to icon numbers.
 */
#include "wrapperlib/src/Midi/Controllers/MX3Format.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace KeystrandTest
{
namespace
{

using namespace Corvell::WrapperLib;
using MX3Format::Bytes;
using MX3Format::Colour;
using MX3Format::Message;
using MX3Format::Wide;

// MIDI system exclusive data must stay below 0x80, since higher values are status bytes and 0xF7
// ends the message. The check is not fatal, so each offending position is reported.
void ExpectSevenBit(const Bytes& bytes)
{
    for (std::size_t i = 0; i < bytes.size(); ++i)
        EXPECT_LT(bytes[i], 0x80) << "byte " << i;
}

// build is a function so that the message is made inside the running test, not while the suite is
// being registered. expected holds the payload alone, without framing bytes.
struct SerializeCase
{
    const char* label;
    std::function<Bytes()> build;
    Bytes expected;
};

class MX3FormatSerialize : public testing::TestWithParam<SerializeCase>
{
};

TEST_P(MX3FormatSerialize, SendsTheFieldsInKeyOrderWithSevenBitBytes)
{
    const Bytes bytes = GetParam().build();
    EXPECT_EQ(bytes, GetParam().expected);
    ExpectSevenBit(bytes);
}

// HasColor keeps a line without a colour distinct from a black one, as Color is 0 in both.
MX3ScreenLine Line(std::string text, std::optional<std::uint32_t> colour = std::nullopt)
{
    MX3ScreenLine line;
    line.Text = std::move(text);
    line.HasColor = colour.has_value();
    line.Color = colour.value_or(0);
    return line;
}

// Wide 300 is 2 * 128 + 44, hence 02 2C. SetTextWithColor uses up to three keys from the given
// one: text, colour flag, and the colour if there is one, so key 3 fills 3, 4 and 5. ButtonTextMsg
// sends the button index plus 1 as its type and leaves out keys 3 and 4 when icon and colour are
// empty. Its texts are cut at ten bytes, which keeps five of the six two-byte letters. Zero bytes
// inside a text are dropped, because 0 closes a field.
INSTANTIATE_TEST_SUITE_P(
    Messages, MX3FormatSerialize,
    testing::Values(
        SerializeCase { "OnlyTheType", [] { return Message(12).Serialize(); }, { 12 } },
        SerializeCase { "GlobalColour", [] { return Message(0).SetField(0, Colour { 0xFF00BCFA }).Serialize(); },
                        { 0x00, 0x00, 0x01, 0x5D, 0x7C, 0x00 } },
        SerializeCase { "KeysInAscendingOrder",
                        [] { return Message(3).SetField(6, std::uint8_t { 6 }).SetField(0, std::uint8_t { 0 }).SetField(3, std::uint8_t { 3 }).Serialize(); },
                        { 3, 0, 0, 0, 3, 3, 0, 6, 6, 0 } },
        SerializeCase { "ASecondValueReplacesTheFirst",
                        [] { return Message(1).SetField(2, "first").SetField(2, std::uint8_t { 9 }).Serialize(); },
                        { 1, 2, 9, 0 } },
        SerializeCase { "BlackAndWhite",
                        [] { return Message(0).SetField(0, Colour { 0x00000000 }).SetField(1, Colour { 0xFFFFFFFF }).Serialize(); },
                        { 0, 0, 1, 1, 1, 0, 1, 0x7F, 0x7F, 0x7F, 0 } },
        SerializeCase { "FourteenBits", [] { return Message(5).SetField(1, Wide { 300 }).Serialize(); }, { 5, 0x01, 0x02, 0x2C, 0x00 } },
        SerializeCase { "FourteenBitsKeepOnlyFourteen", [] { return Message(5).SetField(1, Wide { 0xFFFF }).Serialize(); },
                        { 5, 1, 0x7F, 0x7F, 0 } },
        SerializeCase { "ByteLosesItsTopBit", [] { return Message(5).SetField(1, std::uint8_t { 0xF7 }).Serialize(); }, { 5, 1, 0x77, 0 } },
        SerializeCase { "RawBytesAfterTheType", [] { return Message(7).SetRawBytes({ 0x01, 0xF7, 0x80 }).SetField(0, "a").Serialize(); },
                        { 7, 0x01, 0x77, 0x00, 0, 'a', 0 } },
        // Each byte of a text loses its top bit, those of a UTF-8 character too: never 0x80 or more.
        SerializeCase { "AccentedTextBytesAreMasked", [] { return Message(1).SetField(0, "\xC3\xA9t\xC3\xA9").Serialize(); },
                        { 1, 0, 0x43, 0x29, 't', 0x43, 0x29, 0 } },
        SerializeCase { "StrayEndOfFrameByteInAText", [] { return Message(1).SetField(0, "a\xF7z").Serialize(); }, { 1, 0, 'a', 0x77, 'z', 0 } },
        SerializeCase { "NulBytesInATextGo",
                        [] { return Message(1).SetField(0, std::string_view("a\0b", 3)).Serialize(); }, { 1, 0, 'a', 'b', 0 } },
        SerializeCase { "LineWithoutColour", [] { return Message(12).SetTextWithColor(0, Line("AB")).Serialize(); },
                        { 12, 0, 'A', 'B', 0, 1, 0, 0 } },
        SerializeCase { "LineWithColour", [] { return Message(12).SetTextWithColor(3, Line("A", 0xFF00BCFA)).Serialize(); },
                        { 12, 3, 'A', 0, 4, 1, 0, 5, 0x01, 0x5D, 0x7C, 0 } },
        SerializeCase { "TwoLines", [] { return MX3Format::TwoLineMsg(Line("A"), Line("B", 0xFFFFFFFF)); },
                        { 24, 0, 'A', 0, 1, 0, 0, 3, 'B', 0, 4, 1, 0, 5, 0x7F, 0x7F, 0x7F, 0 } },
        SerializeCase { "PopupTextCutAtLineBreaks",
                        [] { return MX3Format::PopupTextMsg({ 28, "12 dB\nmore", "Gain\n", 0x90, 0xFF000000 }); },
                        { 28, 0, '1', '2', ' ', 'd', 'B', 0, 1, 'G', 'a', 'i', 'n', 0, 2, 0x10, 0, 3, 1, 0, 4, 1, 1, 1, 0 } },
        SerializeCase { "PopupTextWithoutColour", [] { return MX3Format::PopupTextMsg({ 29, "", "", 5, std::nullopt }); },
                        { 29, 0, 0, 1, 0, 2, 5, 0, 3, 0, 0 } },
        SerializeCase { "ButtonWithoutTexts", [] { return MX3Format::ButtonTextMsg(0, 2, "", "", std::nullopt, std::nullopt); },
                        { 1, 0, 2, 0, 1, 0, 0, 2, 0, 0, 5, 0, 6, 0 } },
        SerializeCase { "ButtonWithEverything",
                        [] { return MX3Format::ButtonTextMsg(7, 1, "LIKE", "on", std::uint16_t { 18 }, 0xFFFFFFFF); },
                        { 8, 0, 1, 0, 1, 2, 0, 2, 1, 0, 3, 18, 0, 4, 0x7F, 0x7F, 0x7F, 0, 5, 'L', 'I', 'K', 'E', 0, 6, 'o', 'n', 0 } },
        SerializeCase { "ButtonTextsCutToTenBytes",
                        [] { return MX3Format::ButtonTextMsg(1, 0, "ABCDEFGHIJKL", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", std::nullopt, std::nullopt); },
                        { 2, 0, 0, 0, 1, 2, 0, 2, 0, 0, 5, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 0, 6, 0x43, 0x29, 0x43, 0x29, 0x43, 0x29, 0x43, 0x29, 0x43, 0x29, 0 } }),
    [](const testing::TestParamInfo<SerializeCase>& info) { return std::string(info.param.label); });

TEST(MX3Format, AnOverlongPayloadShortensItsLongestTextInsteadOfCuttingAField)
{
    const std::string name(2000, 'n');
    const Bytes bytes = Message(12).SetField(0, name).SetField(3, "tail").SetField(6, std::uint8_t { 5 }).Serialize(64);
    // Type and first key take 2 bytes and the tail below 10, which leaves 52 of the 2000 letters.
    // The assertion must be fatal, since the comparison steps back from the end and needs at least
    // the tail's length.
    ASSERT_EQ(bytes.size(), 64u);
    // The fields after the long text are all there, each closed by its 0 byte.
    const Bytes tail { 0, 3, 't', 'a', 'i', 'l', 0, 6, 5, 0 };
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), bytes.end() - static_cast<std::ptrdiff_t>(tail.size())));
    EXPECT_EQ(bytes[0], 12);
    EXPECT_EQ(bytes[1], 0);
    ExpectSevenBit(bytes);
}

TEST(MX3Format, PayloadsStayWithinTheHardwareDisplaySize)
{
    const std::string name(5000, 'x');
    EXPECT_LE(Message(12).SetField(0, name).Serialize().size(), MX3Format::kMaxPayloadBytes);
}

TEST(MX3Format, ColourChannelsNeverReachZero)
{
    // A channel of 0 would look like the byte that closes a field, so black is sent as 1, 1, 1.
    // The values pinned below agree with 1 + c * 126 / 255 rounded down: 188 gives 1 + 92 and 250
    // gives 1 + 123.
    for (std::uint32_t c = 0; c < 256; ++c)
    {
        const std::uint8_t sent = MX3Format::ColourChannel(c);
        EXPECT_GE(sent, 1) << c;
        EXPECT_LE(sent, 127) << c;
    }
    EXPECT_EQ(MX3Format::ColourChannel(188), 93);
    EXPECT_EQ(MX3Format::ColourChannel(250), 124);
}

struct IconCase
{
    const char* name;
    std::optional<std::uint16_t> icon;
};

TEST(MX3Format, ButtonIconsByExactName)
{
    // Matching is exact: a capital letter or a trailing space finds no icon.
    const IconCase cases[] = { { "arrow-top", 1 },     { "arrow-bottom", 2 },     { "validate", 15 }, { "delete", 16 },
                               { "favorite-empty", 17 }, { "favorite-filled", 18 }, { "search", 22 },   { "edit", 24 },
                               { "Edit", std::nullopt }, { "", std::nullopt },      { "edit ", std::nullopt } };
    for (const IconCase& c : cases)
        EXPECT_EQ(MX3Format::IconFromName(c.name), c.icon) << c.name;
}

TEST(MX3Format, PresetTypeIconsFallBackToFifteen)
{
    // Unlike the button lookup this one always yields a number. Unknown, empty or differently
    // cased names give 15, so "piano" does not get the 9 of "Piano".
    const std::pair<const char*, std::uint16_t> cases[] = {
        { "Bass", 1 },  { "Brass & Winds", 2 }, { "Drums", 3 },     { "Electric Piano", 4 }, { "Keys", 5 },
        { "Lead", 6 },  { "Organ", 7 },         { "Pad", 8 },       { "Piano", 9 },          { "Sequence", 10 },
        { "Sound Effects", 11 }, { "Strings", 12 }, { "Template", 13 }, { "Vocal", 14 },     { "", 15 },
        { "piano", 15 }, { "Synth", 15 } };
    for (const auto& [name, icon] : cases)
        EXPECT_EQ(MX3Format::PresetTypeIcon(name), icon) << name;
}

TEST(MX3Format, InstrumentIconsCoverTheVocabulary)
{
    EXPECT_EQ(MX3Format::InstrumentIcon(0), std::nullopt);
    int own = 0;
    // Keys 1 to 101 all have an icon, but 59 is the shared fallback: 53 keys have another number
    // and the remaining 48 give 59, as does the unknown key 5000. Giving a key its own icon
    // changes the count checked below.
    for (std::uint32_t key = 1; key < 102; ++key)
    {
        const std::optional<std::uint16_t> icon = MX3Format::InstrumentIcon(key);
        ASSERT_TRUE(icon.has_value()) << key;
        EXPECT_GE(*icon, 16) << key;
        EXPECT_LE(*icon, 87) << key;
        if (*icon != 59)
            ++own;
    }
    EXPECT_EQ(own, 53);
    EXPECT_EQ(MX3Format::InstrumentIcon(5000), std::uint16_t { 59 });
}

} // namespace
} // namespace KeystrandTest

/*
 * Writes lists of identifiers and values as chunk bytes and reads them back, then checks that
 * damaged bytes are refused. Sample gives valid bytes; a row of kMalformed spoils a fresh copy of
 * them in one way, and Read must then return no value at all rather than the entries before the
 * damage.
 */
#include "platform/aax/ControlsChunk.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace
{

using AAX_ControlsChunk::Entry;

std::vector<unsigned char> Sample()
{
    return AAX_ControlsChunk::Write({ { "MasterBypassID", 1.0 }, { "0", 0.25 }, { "17", 0.0 } });
}

TEST(ControlsChunkTest, ReadsWhatItWrote)
{
    const auto entries = AAX_ControlsChunk::Read(Sample());
    ASSERT_TRUE(entries.has_value());
    ASSERT_EQ(entries->size(), 3u);
    EXPECT_EQ((*entries)[0].mId, "MasterBypassID");
    EXPECT_EQ((*entries)[1].mValue, 0.25);
    EXPECT_EQ((*entries)[2].mId, "17");
    // A chunk without entries is valid: Read gives an empty list, which is not the same as no
    // value.
    EXPECT_TRUE(AAX_ControlsChunk::Read(AAX_ControlsChunk::Write({}))->empty());
}

struct Malformed
{
    const char* mName;
    void (*mSpoil)(std::vector<unsigned char>&);
};

// The last entry's value is the last thing in the chunk, stored as the eight raw bytes of a
// double.
void SetValue(std::vector<unsigned char>& bytes, double value)
{
    std::memcpy(bytes.data() + bytes.size() - 8, &value, 8);
}

// The edits rely on Sample: the entry count is in bytes 0 to 3, lowest byte first, so 3 becomes 4
// or 2 through byte 0, and bytes 1, 0, 1, 0 give 65537. Byte 4 is the length of the first
// identifier.
const Malformed kMalformed[] = {
    { "Empty", [](std::vector<unsigned char>& b) { b.clear(); } },
    { "CountOnlyPartly", [](std::vector<unsigned char>& b) { b.resize(3); } },
    { "NegativeCount", [](std::vector<unsigned char>& b) { b[3] = 0x80; } },
    { "CountAboveTheLimit", [](std::vector<unsigned char>& b) { b[0] = 0x01; b[1] = 0x00; b[2] = 0x01; b[3] = 0x00; } },
    { "MoreEntriesThanBytes", [](std::vector<unsigned char>& b) { b[0] = 4; } },
    { "FewerEntriesThanBytes", [](std::vector<unsigned char>& b) { b[0] = 2; } },
    { "ZeroLengthIdentifier", [](std::vector<unsigned char>& b) { b[4] = 0; } },
    { "IdentifierTooLong", [](std::vector<unsigned char>& b) { b[4] = 32; } },
    { "TruncatedValue", [](std::vector<unsigned char>& b) { b.pop_back(); } },
    { "TrailingBytes", [](std::vector<unsigned char>& b) { b.push_back(0); } },
    { "NotANumber", [](std::vector<unsigned char>& b) { SetValue(b, std::numeric_limits<double>::quiet_NaN()); } },
    { "Negative", [](std::vector<unsigned char>& b) { SetValue(b, -0.5); } },
    { "AboveOne", [](std::vector<unsigned char>& b) { SetValue(b, 1.5); } },
    { "RepeatedIdentifier", [](std::vector<unsigned char>& b) {
          // Each entry is fine by itself; the repeated identifier is the reason to refuse.
          b = AAX_ControlsChunk::Write({ { "3", 0.5 }, { "3", 0.25 } });
      } },
};

class ControlsChunkMalformedTest : public testing::TestWithParam<Malformed>
{
};

TEST_P(ControlsChunkMalformedTest, IsRefusedWhole)
{
    std::vector<unsigned char> bytes = Sample();
    GetParam().mSpoil(bytes);
    EXPECT_FALSE(AAX_ControlsChunk::Read(bytes).has_value());
}

INSTANTIATE_TEST_SUITE_P(Bytes, ControlsChunkMalformedTest, testing::ValuesIn(kMalformed),
                         [](const testing::TestParamInfo<Malformed>& info) { return std::string(info.param.mName); });

} // namespace

/*
 * Checks how MidiRPN turns four separately received 7-bit bytes into one message with a 14-bit
 * number and a 14-bit value. The tests fill the byte fields directly and call CreateMessage, which
 * either delivers a message and clears the bytes, or reports an invalid one and leaves them for
 * later bytes to complete.
 */
#include "jucecorvelllib/src/Midi/MidiRPN.h"

#include <gtest/gtest.h>

#include <string>

using Corvell::JuceCorvellLib::MidiRPN;
using Corvell::JuceCorvellLib::MidiRPNMessage;

namespace
{

constexpr uint8_t kUnset = MidiRPN::kUnset;

struct AssemblyCase
{
    // Also used as the test's name suffix, so it has to be unique and made of letters and digits.
    const char* mName;
    uint8_t mNumberMsb, mNumberLsb, mDataMsb, mDataLsb;
    bool mNrpn;
    bool mValid;
    // Each is high byte * 128 + low byte: 1 and 2 give 130, 64 and 0 give 8192, and 127 and 127
    // give 16383. In rows that are not valid they are not compared.
    uint16_t mNumber, mData;
};

// GoogleTest finds this through the type's namespace and prints the case name in failures; without
// it the struct would be shown as raw bytes.
void PrintTo(const AssemblyCase& test, std::ostream* out)
{
    *out << test.mName;
}

class MidiRPNAssembly : public ::testing::TestWithParam<AssemblyCase>
{
};

TEST_P(MidiRPNAssembly, CompleteBytesGiveOneMessageAndStartOver)
{
    const AssemblyCase& test = GetParam();
    MidiRPN rpn;
    rpn.mNumberMsb = test.mNumberMsb;
    rpn.mNumberLsb = test.mNumberLsb;
    rpn.mDataMsb = test.mDataMsb;
    rpn.mDataLsb = test.mDataLsb;
    rpn.mNrpn = test.mNrpn;
    rpn.mChannel = 9;

    const MidiRPNMessage message = rpn.CreateMessage();
    EXPECT_EQ(message.mValid, test.mValid);
    if (test.mValid)
    {
        EXPECT_EQ(message.mNumber, test.mNumber);
        EXPECT_EQ(message.mData, test.mData);
        EXPECT_EQ(message.mNrpn, test.mNrpn);
        EXPECT_EQ(message.mChannel, 9);
        // Every byte must come again before the next message.
        EXPECT_EQ(rpn.mNumberMsb, kUnset);
        EXPECT_EQ(rpn.mNumberLsb, kUnset);
        EXPECT_EQ(rpn.mDataMsb, kUnset);
        EXPECT_EQ(rpn.mDataLsb, kUnset);
        // The NRPN flag is cleared with the bytes, so it has to be set again for the next message.
        EXPECT_FALSE(rpn.mNrpn);
        EXPECT_FALSE(rpn.CreateMessage().mValid);
    }
    else
    {
        // An incomplete message leaves what arrived so far.
        EXPECT_EQ(rpn.mNumberMsb, test.mNumberMsb);
        EXPECT_EQ(rpn.mNumberLsb, test.mNumberLsb);
        EXPECT_EQ(rpn.mDataMsb, test.mDataMsb);
        EXPECT_EQ(rpn.mDataLsb, test.mDataLsb);
        EXPECT_EQ(rpn.mNrpn, test.mNrpn);
    }
    // The channel is not part of the reset and survives in both outcomes.
    EXPECT_EQ(rpn.mChannel, 9);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, MidiRPNAssembly,
    ::testing::Values(AssemblyCase { "Nrpn", 1, 2, 64, 0, true, true, 130, 8192 },
                      AssemblyCase { "Rpn", 0, 0, 0x7F, 0x7F, false, true, 0, 16383 },
                      AssemblyCase { "AllZero", 0, 0, 0, 0, false, true, 0, 0 },
                      AssemblyCase { "LargestNumber", 0x7F, 0x7F, 0, 1, true, true, 16383, 1 },
                      AssemblyCase { "NothingYet", kUnset, kUnset, kUnset, kUnset, false, false, 0, 0 },
                      AssemblyCase { "DataLsbMissing", 1, 2, 64, kUnset, true, false, 0, 0 },
                      AssemblyCase { "DataMsbMissing", 1, 2, kUnset, 0, true, false, 0, 0 },
                      AssemblyCase { "NumberMsbMissing", kUnset, 2, 64, 0, false, false, 0, 0 },
                      AssemblyCase { "NumberLsbMissing", 1, kUnset, 64, 0, false, false, 0, 0 },
                      // Any byte with the high bit is no 7-bit value, not only 0xFF.
                      AssemblyCase { "HighBitByte", 1, 2, 0x80, 0, true, false, 0, 0 }),
    [](const auto& info) { return std::string(info.param.mName); });

// Zero is a valid byte, as the "AllZero" case shows, so a new object has to start with kUnset or
// it would deliver a message at once.
TEST(MidiRPN, StartsWithNoByteReceived)
{
    const MidiRPN rpn;
    EXPECT_EQ(rpn.mNumberMsb, kUnset);
    EXPECT_EQ(rpn.mNumberLsb, kUnset);
    EXPECT_EQ(rpn.mDataMsb, kUnset);
    EXPECT_EQ(rpn.mDataLsb, kUnset);
    EXPECT_FALSE(rpn.mNrpn);
}

} // namespace

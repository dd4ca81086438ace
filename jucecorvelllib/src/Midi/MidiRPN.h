#pragma once

/** Assembles one incoming registered or non-registered parameter number (RPN, NRPN) from
    Control Change bytes: 101/100 (RPN) or 99/98 (NRPN) give the parameter number, 6 and 38
    the data MSB and LSB. The owner stores each byte as it arrives and asks for the message
    after each data byte.
    @code
    rpn.mNumberMsb = 1; rpn.mNumberLsb = 2; rpn.mDataMsb = 64; rpn.mDataLsb = 0;
    if (const MidiRPNMessage message = rpn.CreateMessage(); message.mValid) ... // 130, 8192
    @endcode
    A byte of 0x80 or more has not been received: the message is incomplete until all four
    are 7-bit values. A complete message clears the bytes, so the next one needs all four
    again (a sender that never sends the data LSB produces none). */

#include <cstdint>

namespace Corvell::JuceCorvellLib
{

struct MidiRPNMessage
{
    uint16_t mNumber = 0; ///< parameter MSB * 128 + LSB
    uint16_t mData = 0;   ///< data MSB * 128 + data LSB
    bool mNrpn = false;
    int32_t mChannel = 0;
    bool mValid = false;
};

struct MidiRPN
{
    static constexpr uint8_t kUnset = 0xFF;

    virtual ~MidiRPN() = default;

    uint8_t mNumberMsb = kUnset;
    uint8_t mNumberLsb = kUnset;
    uint8_t mDataMsb = kUnset;
    uint8_t mDataLsb = kUnset;
    int32_t mChannel = 0;
    bool mNrpn = false;

    /** The complete message (logged, and the four bytes and the NRPN flag reset), or an
        invalid one that changes nothing while a byte is missing. */
    MidiRPNMessage CreateMessage();
};

} // namespace Corvell::JuceCorvellLib

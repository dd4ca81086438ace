#pragma once

/** The parser state of registered and non-registered parameter numbers (RPN, NRPN): the
    controllers 101/100 (RPN) or 99/98 (NRPN) give the parameter number, 6/38 the data.
    @code
    rpn.mNumberMsb = 1; rpn.mNumberLsb = 2; rpn.mDataMsb = 64; rpn.mDataLsb = 0;
    if (auto message = rpn.CreateMessage()) ... // number 130, data 8192
    @endcode
    A byte of 0xFF is not a 7-bit value: the message is incomplete until all four are set. */

#include <cstdint>
#include <optional>

namespace Corvell::JuceCorvellLib
{

struct MidiRPNMessage
{
    int32_t mNumber = 0; ///< MSB * 128 + LSB
    int32_t mData = 0;   ///< data MSB * 128 + data LSB
    bool mNrpn = false;
    int32_t mChannel = 0;
};

struct MidiRPN
{
    static constexpr uint8_t kUnset = 0xFF;

    uint8_t mNumberMsb = kUnset;
    uint8_t mNumberLsb = kUnset;
    uint8_t mDataMsb = kUnset;
    uint8_t mDataLsb = kUnset;
    int32_t mChannel = 0;
    bool mNrpn = false;

    /** The complete message, or none while a byte is missing. */
    std::optional<MidiRPNMessage> CreateMessage() const noexcept
    {
        if (mNumberMsb >= 128 || mNumberLsb >= 128 || mDataMsb >= 128 || mDataLsb >= 128)
            return std::nullopt;
        return MidiRPNMessage { mNumberMsb * 128 + mNumberLsb, mDataMsb * 128 + mDataLsb, mNrpn, mChannel };
    }
};

} // namespace Corvell::JuceCorvellLib

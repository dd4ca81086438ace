/*
 * Turns four separately stored 7-bit bytes into one message of two 14-bit values, leaving partial
 * input in place until the rest arrives.
 */
#include "jucecorvelllib/src/Midi/MidiRPN.h"

#include "basictools/log/CLog.h"

namespace Corvell::JuceCorvellLib
{

MidiRPNMessage MidiRPN::CreateMessage()
{
    if (mNumberMsb >= 0x80 || mNumberLsb >= 0x80 || mDataMsb >= 0x80 || mDataLsb >= 0x80)
        return {};
    MidiRPNMessage message;
    // The check above caps each value at 127 * 128 + 127 = 16383, so the narrowing cast loses
    // nothing.
    message.mNumber = static_cast<uint16_t>(mNumberMsb * 128 + mNumberLsb);
    message.mData = static_cast<uint16_t>(mDataMsb * 128 + mDataLsb);
    message.mNrpn = mNrpn;
    message.mChannel = mChannel;
    message.mValid = true;

    const char* kind = mNrpn ? "NPRN" : "RPN";
    CLog::Log("midi", kLogDebug, "<== ", kind, " Param MSB : ", static_cast<int>(mNumberMsb), " LSB : ",
              static_cast<int>(mNumberLsb), " => ", message.mNumber);
    CLog::Log("midi", kLogDebug, "<== ", kind, " Data  MSB : ", static_cast<int>(mDataMsb), " LSB : ",
              static_cast<int>(mDataLsb), " => ", message.mData);

    // Cleared only after the message and the log have read them; mChannel keeps its value.
    mNumberMsb = kUnset;
    mNumberLsb = kUnset;
    mDataMsb = kUnset;
    mDataLsb = kUnset;
    mNrpn = false;
    return message;
}

} // namespace Corvell::JuceCorvellLib

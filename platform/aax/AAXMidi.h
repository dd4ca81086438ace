#pragma once

/** MIDI and transport of a render context: the packets a MIDI node holds for one block, the
    node itself and the host's transport. */

#include "platform/aax/AAXTypes.h"

/** One MIDI message of a block. */
struct AAX_CMidiPacket
{
    uint32_t mTimestamp = 0;    ///< sample position inside the block
    uint32_t mLength = 0;       ///< valid bytes of mData
    uint8_t mData[4] {};        ///< status byte, then the data bytes
    bool mIsImmediate = false;  ///< arrived live
};

/** The packets of a block. */
struct AAX_CMidiStream
{
    uint32_t mBufferSize = 0;
    AAX_CMidiPacket* mBuffer = nullptr;
};

class AAX_ITransport
{
public:
    virtual ~AAX_ITransport() = default;
    virtual AAX_Result GetCurrentTempo(double* bpm) const = 0;
    virtual AAX_Result GetCurrentMeter(int32_t* numerator, int32_t* denominator) const = 0;
    /** Musical position in ticks of 960000 per quarter note. */
    virtual AAX_Result GetCurrentTickPosition(int64_t* ticks) const = 0;
    virtual AAX_Result GetCurrentNativeSampleLocation(int64_t* samples) const = 0;
    virtual AAX_Result IsTransportPlaying(bool* playing) const = 0;
};

/** A MIDI node of the render context: input packets, output posting, or the transport. */
class AAX_IMIDINode
{
public:
    virtual ~AAX_IMIDINode() = default;
    /** The packets of this block (input nodes); null when there are none. */
    virtual AAX_CMidiStream* GetNodeBuffer() = 0;
    /** Sends one packet out (output nodes). */
    virtual AAX_Result PostMIDIPacket(AAX_CMidiPacket* packet) = 0;
    /** The transport (transport nodes); null on other nodes. */
    virtual AAX_ITransport* GetTransport() = 0;
};

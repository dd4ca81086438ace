#pragma once

/** The frame writers: each turns a parameter value and a ControllerAction into the SysEx
    frames (or the RPN/NRPN Control Changes) of one action type and protocol version, and
    hands them to an IFrameSink. Writers keep no state.

    Every data byte of a frame is below 0x80: numbers and the bytes of texts are masked to
    7 bits (AppendSysExText).
    @code
    if (FrameWriter writer = FindFrameWriter(action.mType, action.mVersion))
        writer(sink, action, value);
    @endcode */

#include "wrapperlib/src/Midi/ControllerDefinition.h"
#include "wrapperlib/src/Params/ParamValue.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <cstdint>
#include <string>

namespace Corvell::WrapperLib
{

/** The three-byte manufacturer id that follows F0 in every frame. */
inline constexpr std::array<uint8_t, 3> kSysExManufacturerId { 0x00, 0x21, 0x7D };

/** What a writer sends through and reads from the output manager. */
class IFrameSink
{
public:
    virtual ~IFrameSink() = default;
    /** Sends one message at once on the open port (logs when none is open). */
    virtual void SendMIDIMessage(const juce::MidiMessage& message) = 0;
    /** Sends RPN/NRPN messages in order; false when the port is gone. */
    virtual bool SendDirect(const juce::MidiMessage* messages, size_t count) = 0;
    virtual bool IsPortOpen() const = 0;
    virtual int32_t GetPatchIdSetValues() const = 0;
    virtual int32_t GetPatchIdGlobal() const = 0;
};

/** The most text bytes one display frame carries. */
inline constexpr size_t kDisplayTextBytes = 99;

using FrameWriter = void (*)(IFrameSink& sink, const ControllerAction& action, const ParamValue& value);

/** The writer of (type, version); null when there is none. */
FrameWriter FindFrameWriter(uint64_t type, int32_t version) noexcept;

/** Appends the first `maxBytes` bytes of `text` to `out` as SysEx data, each byte masked to
    7 bits (the bytes of a UTF-8 character each lose their top bit). Returns the bytes added. */
size_t AppendSysExText(std::string& out, const uint8_t* text, size_t size, size_t maxBytes);

// The writers, one per frame kind.
void SetValue(IFrameSink&, const ControllerAction&, const ParamValue&);
void SetLed(IFrameSink&, const ControllerAction&, const ParamValue&);
void SetValueV2(IFrameSink&, const ControllerAction&, const ParamValue&);
void SetLedV2(IFrameSink&, const ControllerAction&, const ParamValue&);
void SetLedColor(IFrameSink&, const ControllerAction&, const ParamValue&);
void SetValueWide(IFrameSink&, const ControllerAction&, const ParamValue&);
void DisplayString(IFrameSink&, const ControllerAction&, const ParamValue&);
void SetLedColorString(IFrameSink&, const ControllerAction&, const ParamValue&);
void WriteLcdV3(IFrameSink&, const ControllerAction&, const ParamValue&);
void SetLedColorStringV3(IFrameSink&, const ControllerAction&, const ParamValue&);
void WriteConnect(IFrameSink&, const ControllerAction&, const ParamValue&);
void SetProperty(IFrameSink&, const ControllerAction&, const ParamValue&);
void WriteSoftConnect(IFrameSink&, const ControllerAction&, const ParamValue&);
void WriteRpn(IFrameSink&, const ControllerAction&, const ParamValue&);
void WriteNrpn(IFrameSink&, const ControllerAction&, const ParamValue&);

} // namespace Corvell::WrapperLib

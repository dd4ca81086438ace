#pragma once

/** The MIDI input of the maker's standalone application, as the plug-in sees it while it runs
    inside that application: the console's MIDI commands play through it. */

#include <cstdint>

namespace Corvell::WrapperLib
{

class StandaloneMidiInput
{
public:
    /** One complete MIDI message (a SysEx message from F0 to F7 included). */
    struct Message
    {
        uint64_t size = 0;
        const uint8_t* bytes = nullptr;
    };
    /** Kind 3: a raw MIDI message. */
    static constexpr int32_t kRawMidi = 3;

    virtual ~StandaloneMidiInput() = default;
    virtual void Send(int32_t kind, const Message& message) = 0;
};

} // namespace Corvell::WrapperLib

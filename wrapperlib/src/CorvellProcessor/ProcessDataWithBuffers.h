#pragma once

#include "platform/engine/ProcessorInterface.h"

#include <cstdint>
#include <memory>

namespace Corvell::WrapperLib
{

/** An EngineProcessData record together with the storage its lists point into, at fixed
    capacities, so that filling it on the audio thread never allocates:

        ProcessDataWithBuffers data;
        data.midiIn[data.numMidiIn++] = packet;   // while numMidiIn < kMidiInCapacity

    A new record holds sample rate 44100 and tempo 120 (in both transport copies); every
    other field, and all of the storage, is zero. The channel pointers are the user's. */
class ProcessDataWithBuffers : public Processor::EngineProcessData
{
public:
    static constexpr uint32_t kMessagesInCapacity = 4096;
    static constexpr uint32_t kMidiInCapacity = 1024;
    static constexpr uint32_t kMidiOutCapacity = 1024;
    static constexpr uint32_t kSlotMidiOutLists = 4;
    static constexpr uint32_t kSlotMidiOutCapacity = Processor::SlotMidiOutputList::kCapacity;
    static constexpr uint32_t kParamsInCapacity = 16384;
    static constexpr uint32_t kParamsOutCapacity = 4096;

    ProcessDataWithBuffers();
    ~ProcessDataWithBuffers();

    ProcessDataWithBuffers (const ProcessDataWithBuffers&) = delete;
    ProcessDataWithBuffers& operator= (const ProcessDataWithBuffers&) = delete;

    /** One per-slot MIDI output list; `valid` is false when the index names no list. */
    struct SlotMidiOutput
    {
        Processor::SlotMidiOutputList* list = nullptr;
        uint32_t capacity = 0;
        bool valid = false;
    };

    /** Empties `midiOut` and the per-slot lists; logs when more lists are asked for than exist. */
    void CheckMidiOutputs() noexcept;

    /** The per-slot list of this index; logs and answers invalid beyond `numSlotMidiOut`. */
    SlotMidiOutput GetSlotMidiOutput (uint32_t index) noexcept;

    /** Parameter packets that still fit into `paramsIn`. */
    uint32_t FreeParameterCapacity() const noexcept
    {
        return numParamsIn >= kParamsInCapacity ? 0 : kParamsInCapacity - numParamsIn;
    }

private:
    struct Storage;
    std::unique_ptr<Storage> mStorage;
};

} // namespace Corvell::WrapperLib

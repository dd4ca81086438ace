/*
 * Keeps the arrays behind a block's process data in one heap allocation and points the inherited
 * or own raw pointers at them on construction. CheckMidiOutputs empties the MIDI outputs by count,
 * and GetSlotMidiOutput then hands out single slot lists. Both take numSlotMidiOut as the number
 * of lists in use and bound it by kSlotMidiOutLists.
 */
#include "wrapperlib/src/CorvellProcessor/ProcessDataWithBuffers.h"

#include "basictools/log/AudioThreadLog.h"
#include "basictools/log/CLog.h"

#include <cstring>

namespace Corvell::WrapperLib
{

struct ProcessDataWithBuffers::Storage
{
    Processor::DataMessage messagesIn[kMessagesInCapacity];
    Processor::MIDIPacket midiIn[kMidiInCapacity];
    Processor::MIDIPacket midiOut[kMidiOutCapacity];
    Processor::MIDIPacket slotMidiItems[kSlotMidiOutLists][kSlotMidiOutCapacity];
    Processor::SlotMidiOutputList slotMidiLists[kSlotMidiOutLists];
    Processor::SlotMidiOutputList* slotMidiListPointers[kSlotMidiOutLists];
    Processor::ParameterPacket paramsIn[kParamsInCapacity];
    Processor::ParameterPacket paramsOut[kParamsOutCapacity];
};

ProcessDataWithBuffers::ProcessDataWithBuffers()
    : mStorage (std::make_unique<Storage>())
{
    // The engine reads the storage as raw records: zero it all, padding included.
    std::memset (static_cast<void*> (mStorage.get()), 0, sizeof (Storage));

    // Must follow the memset, which would wipe these links between each list, its own row of items
    // and the pointer table.
    for (uint32_t i = 0; i < kSlotMidiOutLists; ++i)
    {
        mStorage->slotMidiLists[i].items = mStorage->slotMidiItems[i];
        mStorage->slotMidiListPointers[i] = &mStorage->slotMidiLists[i];
    }

    messagesIn = mStorage->messagesIn;
    midiIn = mStorage->midiIn;
    midiOut = mStorage->midiOut;
    slotMidiOut = mStorage->slotMidiListPointers;
    paramsIn = mStorage->paramsIn;
    paramsOut = mStorage->paramsOut;
}

// Defined here because unique_ptr needs the complete Storage type to delete it.
ProcessDataWithBuffers::~ProcessDataWithBuffers() = default;

void ProcessDataWithBuffers::CheckMidiOutputs() noexcept
{
    // Resetting the count is enough; old packets stay in the array.
    numMidiOut = 0;
    if (numSlotMidiOut > kSlotMidiOutLists)
        AudioThreadLog::LogError ("midi", "The engine requires ", numSlotMidiOut,
                        " slot midi outputs, but ProcessDataWithBuffers supports a maximum of ",
                        kSlotMidiOutLists);

    // An excess is logged but not fatal: with kSlotMidiOutLists + 2 requested, only the
    // kSlotMidiOutLists existing lists are reset.
    const uint32_t lists = numSlotMidiOut < kSlotMidiOutLists ? numSlotMidiOut : kSlotMidiOutLists;
    for (uint32_t i = 0; i < lists; ++i)
        mStorage->slotMidiLists[i].count = 0;
}

ProcessDataWithBuffers::SlotMidiOutput ProcessDataWithBuffers::GetSlotMidiOutput (uint32_t index) noexcept
{
    if (index >= numSlotMidiOut)
    {
        AudioThreadLog::LogError ("midi", "Trying to access a midi output buffer for an unknown slot");
        return {};
    }
    // Reached when numSlotMidiOut exceeds the storage; no log here, as CheckMidiOutputs reports
    // that excess.
    if (index >= kSlotMidiOutLists)
        return {};
    return { &mStorage->slotMidiLists[index], kSlotMidiOutCapacity, true };
}

} // namespace Corvell::WrapperLib

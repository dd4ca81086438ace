#include "wrapperlib/src/Midi/OutputMidiManager.h"

namespace Corvell::WrapperLib
{

OutputMidiManager::OutputMidiManager() noexcept = default;
OutputMidiManager::~OutputMidiManager() = default;

bool OutputMidiManager::AddParameterPacketOnAudioMidiOutputQueue(const OutputMidiParamPacket& packet) noexcept
{
    return mParamQueue.Push(packet);
}

bool OutputMidiManager::AddMidiNoteOnAudioMidiOutputQueue(const Processor::MIDIPacket& packet) noexcept
{
    return mNoteQueue.Push(packet);
}

void OutputMidiManager::SendAllNotesOffOnAudioMidiOutputQueue() noexcept
{
    // A counter, not a queue item: the message thread must not become a second producer of
    // the audio thread's note queue.
    mAllNotesOffRequests.fetch_add(1, std::memory_order_acq_rel);
}

bool OutputMidiManager::HasPendingOutput() const noexcept
{
    return mParamQueue.FreeSpace() != kQueueCapacity || mNoteQueue.FreeSpace() != kQueueCapacity
        || mAllNotesOffRequests.load(std::memory_order_acquire) != 0;
}

void OutputMidiManager::Wake() noexcept
{
    mWakeFlag.store(true, std::memory_order_release);
    // Notified without the mutex: the audio thread must not wait for it. The sender checks the
    // flag before it waits, so a wake-up that comes early is not lost for longer than its
    // wait's timeout.
    mWakeCondition.notify_one();
}

} // namespace Corvell::WrapperLib

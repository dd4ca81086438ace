#pragma once

/** MIDI output to hardware controllers: parameter values and played notes that the audio
    thread hands over, sent by a sender thread that waits on a condition variable.

    Only what the audio path needs so far: the open flag, the routing mode, the two queues the
    audio thread fills, the all-notes-off request and the wake-up. No sender thread runs yet;
    the consumer side (Pop*) is there for it.
    @code
    if (! outputMidi.AddMidiNoteOnAudioMidiOutputQueue(packet)) { ... }   // audio thread
    outputMidi.Wake();
    @endcode */

#include "platform/engine/ProcessorInterface.h"
#include "wrapperlib/src/CorvellProcessor/LockFreeQueue.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace Corvell::WrapperLib
{

/** The "standalone" node of the controller-definition file: which MIDI ports the maker's
    standalone application opens or excludes for this instrument. */
struct StandaloneMidiOptions
{
    bool mEnableMidiOutput = false;
    bool mOpenAllInputs = false;
    bool mOpenAllOutputs = false;
    std::vector<std::string> mMidiInputs;
    std::vector<std::string> mMidiOutputs;
    std::vector<std::string> mExcludedMidiInputs;
    std::vector<std::string> mExcludedMidiOutputs;
};

/** A parameter value for the MIDI output: global id, normalised value, MIDI note or 0. */
struct OutputMidiParamPacket
{
    int32_t mGlobalId = -1;
    float mValue = 0.0f;
    int32_t mNote = 0;
};

class OutputMidiManager
{
public:
    static constexpr size_t kQueueCapacity = 1024;
    /** The mode in which a change of slot 0's instrument silences the output. */
    static constexpr int32_t kModeFollowsInstrument = 2;

    OutputMidiManager() noexcept;
    virtual ~OutputMidiManager();

    OutputMidiManager(const OutputMidiManager&) = delete;
    OutputMidiManager& operator=(const OutputMidiManager&) = delete;

    bool IsOutputOpen() const noexcept { return mOutputOpen.load(std::memory_order_acquire); }
    void SetOutputOpen(bool open) noexcept { mOutputOpen.store(open, std::memory_order_release); }
    int32_t GetMode() const noexcept { return mMode.load(std::memory_order_acquire); }
    void SetMode(int32_t mode) noexcept { mMode.store(mode, std::memory_order_release); }
    /** Whether played notes and values go to the output at all. */
    bool IsEnabled() const noexcept { return mEnabled.load(std::memory_order_acquire); }
    void SetEnabled(bool enabled) noexcept { mEnabled.store(enabled, std::memory_order_release); }
    /** Whether played notes are echoed to the output as notes. */
    bool EchoesNotes() const noexcept { return mEchoNotes.load(std::memory_order_acquire); }
    void SetEchoesNotes(bool echo) noexcept { mEchoNotes.store(echo, std::memory_order_release); }

    /** Audio thread; false when the queue is full. */
    bool AddParameterPacketOnAudioMidiOutputQueue(const OutputMidiParamPacket& packet) noexcept;
    /** Audio thread; false when the queue is full. */
    bool AddMidiNoteOnAudioMidiOutputQueue(const Processor::MIDIPacket& packet) noexcept;
    /** Any thread: asks the sender to silence both note streams (its audio one and its own). */
    void SendAllNotesOffOnAudioMidiOutputQueue() noexcept;

    bool HasPendingOutput() const noexcept;

    /** Any thread: sets the wake flag and signals the sender. */
    void Wake() noexcept;

    // Sender side.
    bool PopParameterPacket(OutputMidiParamPacket& packet) noexcept { return mParamQueue.Pop(packet); }
    bool PopMidiNote(Processor::MIDIPacket& packet) noexcept { return mNoteQueue.Pop(packet); }
    /** Number of all-notes-off requests taken (each covers both note streams). */
    uint32_t TakeAllNotesOffRequests() noexcept { return mAllNotesOffRequests.exchange(0, std::memory_order_acq_rel); }
    bool TakeWakeFlag() noexcept { return mWakeFlag.exchange(false, std::memory_order_acq_rel); }
    std::mutex& GetWakeMutex() noexcept { return mWakeMutex; }
    std::condition_variable& GetWakeCondition() noexcept { return mWakeCondition; }

    // Controller definitions as the standalone link needs them (message thread); without
    // definitions every query answers "none".
    virtual const StandaloneMidiOptions& GetStandaloneOptions() const { return mStandaloneOptions; }
    void SetStandaloneOptions(StandaloneMidiOptions options) { mStandaloneOptions = std::move(options); }
    /** Makes the definition that matches `deviceName` current; false when none matches. */
    virtual bool IsKnownController(const std::string& deviceName) { (void) deviceName; return false; }
    virtual std::string GetCurrentControllerName() const { return {}; }
    /** The current controller's input and output port names (stored, else the definition's first). */
    virtual std::string GetCurrentInputPortName() const { return {}; }
    virtual std::string GetCurrentOutputPortName() const { return {}; }
    /** Runs the "on_close" actions of the current controller when `deviceName` is one of its
        inputs; false when it is not. */
    virtual bool RunOnCloseActions(const std::string& deviceName) { (void) deviceName; return false; }
    /** Selects the output controller definition of that name. */
    virtual bool SaveControllerState(const std::string& controllerName) { (void) controllerName; return false; }

    // Bindings of the current controller's items to the MIDI assignments
    /** Rebinds the current controller's items of `controller` (-1: every item) to the current
        configuration. */
    virtual void BindControllerParams(int32_t controller) { (void) controller; }
    /** Sends the current values of every bound parameter to the device. */
    virtual void SendCurrentValues() {}

private:
    StandaloneMidiOptions mStandaloneOptions;
    std::atomic<bool> mOutputOpen { false };
    std::atomic<int32_t> mMode { kModeFollowsInstrument };
    std::atomic<bool> mEnabled { false };
    std::atomic<bool> mEchoNotes { false };
    LockFreeQueue<OutputMidiParamPacket, kQueueCapacity> mParamQueue;
    LockFreeQueue<Processor::MIDIPacket, kQueueCapacity> mNoteQueue;
    std::atomic<uint32_t> mAllNotesOffRequests { 0 };
    std::atomic<bool> mWakeFlag { false };
    std::mutex mWakeMutex;
    std::condition_variable mWakeCondition;
};

} // namespace Corvell::WrapperLib

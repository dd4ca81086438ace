#pragma once

/** MIDI output of one plug-in instance towards a hardware controller: the controller
    definitions, the current controller and its output port, the actions run on parameter
    changes (frames from ControllerFrameWriters), and the sender thread "OutputMidiMgr"
    that empties the rings the audio thread fills.

    Message thread: definitions, selection, parameter changes, the timer. Audio thread: only
    the Add... and SendAllNotesOff entries and Wake (lock-free, no allocation). Sender thread: the
    drains and note forwarding, under the writer spin lock that every frame writer takes.
    @code
    OutputMidiManager manager(&host, devices);
    manager.LoadMIDIControllers(path, resolver);        // may raise CException
    if (! manager.AddMidiNoteOnAudioMidiOutputQueue(packet)) { ... }   // audio thread
    manager.Wake();
    @endcode */

#include "platform/engine/ProcessorInterface.h"
#include "wrapperlib/src/CorvellProcessor/LockFreeQueue.h"
#include "wrapperlib/src/Midi/ControllerDefinitionReader.h"
#include "wrapperlib/src/Midi/ControllerFrameWriters.h"
#include "wrapperlib/src/Midi/IMidiOutputPort.h"
#include "wrapperlib/src/Midi/IOutputMidiHost.h"
#include "wrapperlib/src/Params/IParamListener.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace Corvell::WrapperLib
{

/** A parameter value for the MIDI output: global id, normalised value, MIDI note or 0. */
struct OutputMidiParamPacket
{
    int32_t mGlobalId = -1;
    float mValue = 0.0f;
    int32_t mNote = 0;
};

/** One RPN/NRPN number of the product's description bound to a parameter. */
struct RpnBinding
{
    int32_t mNumber = 0;
    bool mEnabled = false;
    int32_t mParamId = -1;
};

class OutputMidiManager : public IParamListener, public IFrameSink, private juce::Timer
{
public:
    /** 513 slots: 512 entries fit. */
    static constexpr size_t kQueueCapacity = 512;
    /** The forwarding mode in which a change of slot 0's instrument silences the output. */
    static constexpr int32_t kModeFollowsInstrument = 2;

    enum class SenderThread
    {
        kStart,
        /** No sender: the owner drains the rings itself (the bridge's tests). */
        kNone
    };

    /** Starts the sender thread unless told otherwise; raises std::system_error when it
        cannot start. Without devices the system's (JUCE) output devices are used. */
    explicit OutputMidiManager(IOutputMidiHost* host = nullptr, std::shared_ptr<IMidiOutputDevices> devices = nullptr,
                               SenderThread sender = SenderThread::kStart);
    ~OutputMidiManager() override;

    OutputMidiManager(const OutputMidiManager&) = delete;
    OutputMidiManager& operator=(const OutputMidiManager&) = delete;

    //==============================================================================
    // Audio thread and the process-data bridge

    bool IsOutputOpen() const noexcept { return mOutputOpen.load(std::memory_order_acquire); }
    void SetOutputOpen(bool open) noexcept { mOutputOpen.store(open, std::memory_order_release); }
    int32_t GetMode() const noexcept { return mMidiForwardMode.load(std::memory_order_acquire); }
    void SetMode(int32_t mode) noexcept { mMidiForwardMode.store(mode, std::memory_order_release); }
    /** Whether played notes and values go to the output at all. */
    bool IsEnabled() const noexcept { return mMidiForwardEnabled.load(std::memory_order_acquire); }
    void SetEnabled(bool enabled) noexcept { mMidiForwardEnabled.store(enabled, std::memory_order_release); }
    /** Whether played notes are echoed to the output as notes. */
    bool EchoesNotes() const noexcept { return mEchoNotes.load(std::memory_order_acquire); }
    void SetEchoesNotes(bool echo) noexcept { mEchoNotes.store(echo, std::memory_order_release); }

    /** Audio thread; false (dropped and counted) when the ring is full. */
    bool AddParameterPacketOnAudioMidiOutputQueue(const OutputMidiParamPacket& packet) noexcept;
    /** Audio thread; false (dropped and counted) when the ring is full. */
    bool AddMidiNoteOnAudioMidiOutputQueue(const Processor::MIDIPacket& packet) noexcept;
    /** Any thread: asks the sender for all-notes-off on channels 0 and 1. */
    void SendAllNotesOffOnAudioMidiOutputQueue() noexcept;
    bool HasPendingOutput() const noexcept;
    /** Any thread: sets the wake flag and signals the sender without taking its mutex. */
    void Wake() noexcept;
    /** Entries dropped on full rings since construction. */
    uint64_t GetDroppedCount() const noexcept { return mDropped.load(std::memory_order_relaxed); }

    // Consumer side, for an owner without sender thread.
    bool PopParameterPacket(OutputMidiParamPacket& packet) noexcept { return mParamQueue.Pop(packet); }
    bool PopMidiNote(Processor::MIDIPacket& packet) noexcept { return mNoteQueue.Pop(packet); }
    uint32_t TakeAllNotesOffRequests() noexcept { return mAllNotesOffRequests.exchange(0, std::memory_order_acq_rel); }
    bool TakeWakeFlag() noexcept { return mWakeFlag.exchange(false, std::memory_order_acq_rel); }
    std::mutex& GetWakeMutex() noexcept { return mWakeMutex; }
    std::condition_variable& GetWakeCondition() noexcept { return mWakeCondition; }

    //==============================================================================
    // Definitions (message thread)

    /** Reads the file (with its includes) and makes the stored or the default controller
        current. Errors are logged, the list emptied, and the error raised again. */
    virtual bool LoadMIDIControllers(const std::string& path, const ParamNameResolver& resolver);
    /** The same from a parsed "rootnode" (or none). */
    virtual bool LoadMIDIControllers(const xml_tools::Element* root, const std::string& path,
                                     const ParamNameResolver& resolver);
    static std::vector<std::string> ParseControllerNames(const std::string& path);

    const std::vector<ControllerDefinition>& GetControllers() const noexcept { return mControllers; }
    /** Replaces the definitions without reading a file; no controller becomes current. */
    void SetControllers(std::vector<ControllerDefinition> controllers) { mControllers = std::move(controllers); }
    virtual const StandaloneMidiOptions& GetStandaloneOptions() const { return mStandaloneOptions; }
    void SetStandaloneOptions(StandaloneMidiOptions options) { mStandaloneOptions = std::move(options); }

    //==============================================================================
    // Parameter changes and actions (message thread)

    void ParamChangedNotification(uint32_t id, const ParamValue& value, uint32_t changeSource) override;
    void RunAction(const ControllerAction& action, const ParamValue& value);
    bool RunActionIfChanged(const ControllerAction& action, const ParamValue& value);
    /** Resends the current values of the value, LED and property actions. */
    virtual void SendCurrentValues();
    virtual void RunInitActions(const ControllerDefinition& definition);
    virtual void RunCloseActions(const ControllerDefinition& definition);
    virtual bool CanSendAfterCcChange(const ControllerAction& action) const;
    virtual bool IgnoresChangeOrigin(uint32_t changeSource) const;
    /** RPN and NRPN data are unsigned 14-bit values. */
    virtual int32_t GetRpnValueEncoding() const { return 1; }
    /** Sends the values that asynchronous actions left for the timer. */
    void timerCallback() override;
    bool IsTimerRunning() const { return isTimerRunning(); }

    //==============================================================================
    // Controller selection and the output port (message thread)

    /** The first definition of that name, else the default (empty) one. */
    const ControllerDefinition& FindController(const std::string& name) const;
    /** Acts only on the message thread. */
    void SetCurrentControllerByName(const std::string& name);
    virtual bool SetCurrentController(const ControllerDefinition& definition, const std::vector<std::string>& devices,
                                      std::string& inputDevice, std::string& outputPort);
    virtual bool SetMidiOutput(const ControllerDefinition& definition, const std::string& inputDevice,
                               const std::string& outputPort, int deviceIndex);
    bool SelectControllerForInputDevice(const std::string& inputDevice);
    /** The current definition when it lists the input device; null otherwise. */
    const ControllerDefinition* FindControllerByDeviceName(const std::string& inputDevice) const;
    void ListConnectedControllers(std::vector<std::string>& names);
    /** Binds the current definition's control actions (−1: all) to the learnt parameters. */
    virtual void BindControllerParams(int32_t controlNumber);
    void InitControllerActions(ControllerDefinition& definition, const std::vector<RpnBinding>& table, int kind);
    ControllerDefinition* FindControllerForEdit(const std::string& name);

    // The standalone link's view of the selection.
    /** Makes the definition that matches the input device current; false when none does. */
    virtual bool IsKnownController(const std::string& deviceName) { return SelectControllerForInputDevice(deviceName); }
    virtual std::string GetCurrentControllerName() const { return mCurrentControllerName; }
    virtual std::string GetCurrentInputPortName() const;
    virtual std::string GetCurrentOutputPortName() const;
    /** Runs the current controller's close actions when it lists the device; false otherwise. */
    virtual bool RunOnCloseActions(const std::string& deviceName);
    /** Makes the named definition current; false when no definition bears the name. */
    virtual bool SaveControllerState(const std::string& controllerName);

    //==============================================================================
    // IFrameSink

    void SendMIDIMessage(const juce::MidiMessage& message) override;
    bool SendDirect(const juce::MidiMessage* messages, size_t count) override;
    bool IsPortOpen() const override { return LockPort() != nullptr; }
    int32_t GetPatchIdSetValues() const override { return mCurrentPatchIdSetValues; }
    int32_t GetPatchIdGlobal() const override { return mCurrentPatchIdGlobal; }

    // Sender side (public for an owner without thread).
    void DrainSpareParameterQueue();
    void SendParameterQueue();
    void MIDIForward();

private:
    void WaitAndSendQueueDataToOutput();
    void HandleActionChange(ControllerAction& action, uint32_t id, const ParamValue& value, uint32_t source);
    std::shared_ptr<IMidiOutputPort> LockPort() const { return mOutputPortRef.load().lock(); }
    void SetPortRef(const std::shared_ptr<IMidiOutputPort>& port);
    void SendForwarded(uint8_t status, uint8_t data1, uint8_t data2);

    /** Busy spin with yields: writers and forwarded notes never interleave on the port. */
    class WriterLock
    {
    public:
        explicit WriterLock(std::atomic<uint32_t>& flag) noexcept;
        ~WriterLock() { mFlag.store(0, std::memory_order_release); }

    private:
        std::atomic<uint32_t>& mFlag;
    };

    std::vector<ControllerDefinition> mControllers;
    std::set<int32_t> mBoundParamIds;
    ControllerDefinition mDefaultDefinition;
    std::atomic<bool> mMidiForwardEnabled { false };
    std::atomic<bool> mEchoNotes { false };
    std::atomic<int32_t> mMidiForwardMode { 0 };
    std::unordered_map<int32_t, ParamValue> mLastValues;
    std::unordered_map<int32_t, ParamValue> mPendingValues;
    StandaloneMidiOptions mStandaloneOptions;
    int32_t mCurrentPatchIdSetValues = 0;
    int32_t mCurrentPatchIdGlobal = 0;
    LockFreeQueue<OutputMidiParamPacket, kQueueCapacity> mParamQueue;
    LockFreeQueue<OutputMidiParamPacket, kQueueCapacity> mSpareQueue;
    LockFreeQueue<Processor::MIDIPacket, kQueueCapacity> mNoteQueue;
    std::atomic<uint32_t> mAllNotesOffRequests { 0 };
    std::atomic<uint64_t> mDropped { 0 };
    std::condition_variable mWakeCondition;
    std::mutex mWakeMutex;
    std::atomic<uint32_t> mWriterLock { 0 };
    std::atomic<bool> mStop { false };
    std::atomic<bool> mWakeFlag { false };
    std::atomic<bool> mOutputOpen { false };
    std::string mCurrentControllerName;
    IOutputMidiHost* mHost = nullptr;
    std::shared_ptr<IMidiOutputDevices> mDevices;
    std::string mInputDeviceName;
    std::string mOutputPortName;
    std::atomic<std::weak_ptr<IMidiOutputPort>> mOutputPortRef;
    std::shared_ptr<IMidiOutputPort> mOutputPort;
    std::thread mSender;
};

} // namespace Corvell::WrapperLib

/*
 * Carries parameter changes and played notes to a hardware controller's MIDI port along two paths.
 * Changes on the message thread go through ParamChangedNotification, which finds the current
 * controller's matching actions, filters them by origin and runs their frame writers at once or
 * from a one-shot timer. Notes from the audio thread go into a ring that the sender thread empties
 * after a wake-up. Both paths meet at the port, where a spin lock keeps a writer's frame and a
 * forwarded note apart. The port is held weakly by the senders, so each send locks it first and
 * gives up when it is gone.
 */
#include "wrapperlib/src/Midi/OutputMidiManager.h"

#include "basictools/log/AudioThreadLog.h"
#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "basictools/stlutils/CException.h"
#include "wrapperlib/src/Midi/JuceMidiOutputDevices.h"

#include <chrono>
#include <iomanip>
#include <sstream>

namespace Corvell::WrapperLib
{

namespace
{
// Change origins the actions tell apart.
constexpr uint32_t kOriginHost = 0;
// The origins 5 and 12 have their own switch in each action (mTransmitFromCc, mTransmitFromRpn);
// other origins that are not ignored share mTransmitFromOther.
constexpr uint32_t kOriginLearnedCc = 5;
constexpr uint32_t kOriginIgnored = 6;
constexpr uint32_t kOriginRpn = 12;

// Taken from the steady clock, so that a change of the system time cannot distort the interval
// measured in CanSendAfterCcChange.
int64_t SteadyNanoseconds() noexcept
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void SleepOneMillisecond()
{
    std::this_thread::sleep_until(std::chrono::steady_clock::now() + std::chrono::nanoseconds(1000000));
}
} // namespace

// Spins until the exchange returns 0, which means that this caller set the flag. The lock is not
// recursive: a thread that holds it and takes it again waits forever.
OutputMidiManager::WriterLock::WriterLock(std::atomic<uint32_t>& flag) noexcept : mFlag(flag)
{
    while (mFlag.exchange(1, std::memory_order_acquire) == 1)
        std::this_thread::yield();
}

OutputMidiManager::OutputMidiManager(IOutputMidiHost* host, std::shared_ptr<IMidiOutputDevices> devices,
                                     SenderThread sender)
    : mHost(host), mDevices(devices != nullptr ? std::move(devices) : std::make_shared<JuceMidiOutputDevices>())
{
    // Started in the constructor body, when all members the thread uses have been initialised.
    if (sender == SenderThread::kStart)
        mSender = std::thread([this] { WaitAndSendQueueDataToOutput(); });
}

OutputMidiManager::~OutputMidiManager()
{
    // The stop flag is set before the wake-up, so a waiting sender makes one last pass over the
    // rings and then leaves its loop. The port is released only after the join, which lets that
    // pass still send.
    mStop.store(true, std::memory_order_release);
    {
        // The sender gives up this mutex only while it waits, so the notification cannot fall
        // between its check and its wait.
        std::lock_guard<std::mutex> lock(mWakeMutex);
        mWakeFlag.store(true, std::memory_order_release);
        mWakeCondition.notify_one();
    }
    if (mSender.joinable())
        mSender.join();
    stopTimer();
    SetPortRef(nullptr);
    mOutputPort.reset();
}

//==============================================================================
// Audio thread

bool OutputMidiManager::AddParameterPacketOnAudioMidiOutputQueue(const OutputMidiParamPacket& packet) noexcept
{
    if (mParamQueue.Push(packet))
        return true;
    // Relaxed order is enough, because the count is a statistic and no other data depends on it.
    mDropped.fetch_add(1, std::memory_order_relaxed);
    // CLog formats into a string stream: the audio thread logs through its own ring.
    AudioThreadLog::Log("parameters", kLogError, CORVELL_LOG_FILE_NAME, ":", __LINE__, " [", __func__, "] ",
                        "No more space available in the parameter outputqueue");
    return false;
}

bool OutputMidiManager::AddMidiNoteOnAudioMidiOutputQueue(const Processor::MIDIPacket& packet) noexcept
{
    if (mNoteQueue.Push(packet))
        return true;
    mDropped.fetch_add(1, std::memory_order_relaxed);
    AudioThreadLog::Log("parameters", kLogError, CORVELL_LOG_FILE_NAME, ":", __LINE__, " [", __func__, "] ",
                        "No more space available in the midi notes outputqueue");
    return false;
}

void OutputMidiManager::SendAllNotesOffOnAudioMidiOutputQueue() noexcept
{
    // A counter, not a ring entry: the message thread must not become a second producer of
    // the audio thread's note ring.
    mAllNotesOffRequests.fetch_add(1, std::memory_order_acq_rel);
}

bool OutputMidiManager::HasPendingOutput() const noexcept
{
    // An empty ring has all 512 entries free, so a single queued entry (511 free) already counts
    // as pending.
    return mParamQueue.FreeSpace() != kQueueCapacity || mNoteQueue.FreeSpace() != kQueueCapacity
        || mAllNotesOffRequests.load(std::memory_order_acquire) != 0;
}

void OutputMidiManager::Wake() noexcept
{
    mWakeFlag.store(true, std::memory_order_release);
    // Without the mutex: the audio thread must not wait for it. The sender's wait is timed,
    // so a wake-up that comes between its check and its wait is late, never lost.
    mWakeCondition.notify_one();
}

//==============================================================================
// Sender thread

void OutputMidiManager::WaitAndSendQueueDataToOutput()
{
    SetCurrentThreadName("OutputMidiMgr");
    // Held through the whole loop except during the wait, drains included. Wake does not take it
    // and so is not held up by a slow port.
    std::unique_lock<std::mutex> lock(mWakeMutex);
    while (!mStop.load(std::memory_order_acquire))
    {
        mWakeCondition.wait_for(lock, std::chrono::milliseconds(20),
                                [this] { return mWakeFlag.load(std::memory_order_acquire); });
        // Cleared before the drain: a Wake during the drain sets the flag again and brings another
        // pass. A wait that times out after 20 ms with the flag clear drains nothing.
        if (!mWakeFlag.exchange(false, std::memory_order_acq_rel))
            continue;
        // An exception that left the thread function would end the process. Here it ends only the
        // current pass, and entries still in the rings stay for the next wake-up.
        try
        {
            DrainSpareParameterQueue();
            SendParameterQueue();
            MIDIForward();
        }
        catch (...)
        {
            CORVELL_LOG_ERROR("message", "OutputMidiManager::WaitAndSendQueueDataToOutput working quit unexpectedly");
        }
    }
}

void OutputMidiManager::DrainSpareParameterQueue()
{
    OutputMidiParamPacket packet;
    // With the ignored origin, ParamChangedNotification returns before it touches the action and
    // value maps. That matters because those belong to the message thread and this loop runs on
    // the sender.
    while (mSpareQueue.Pop(packet))
        ParamChangedNotification(static_cast<uint32_t>(packet.mGlobalId), ParamValue(packet.mValue), kOriginIgnored);
}

void OutputMidiManager::SendParameterQueue()
{
    // Engine output values reach no controller action: they carry the ignored origin.
    OutputMidiParamPacket packet;
    while (mParamQueue.Pop(packet))
        ParamChangedNotification(static_cast<uint32_t>(packet.mGlobalId), ParamValue(packet.mValue), kOriginIgnored);
}

void OutputMidiManager::MIDIForward()
{
    Processor::MIDIPacket packet;
    while (mNoteQueue.Pop(packet))
        SendForwarded(packet.status, packet.data1, packet.data2);
    // The counter is taken and reset in one step, so a request that arrives meanwhile is kept for
    // the next pass. Sent after the queued notes, so that it also silences those.
    for (uint32_t requests = TakeAllNotesOffRequests(); requests != 0; --requests)
        for (uint8_t channel : { 0, 1 })
            SendForwarded(static_cast<uint8_t>(0xB0 | channel), 0x7B, 0x00);
}

void OutputMidiManager::SendForwarded(uint8_t status, uint8_t data1, uint8_t data2)
{
    // Taken here because SendMIDIMessage does not lock by itself; its caller has to hold the lock.
    const WriterLock lock(mWriterLock);
    if (LockPort() == nullptr)
    {
        CLog::Log("midi", kLogError, "Cannot send midi message. Output port seems closed.");
        return;
    }
    const juce::MidiMessage message(status, data1 & 0x7F, data2 & 0x7F);
    CLog::Log("midi", kLogDebug, "[MIDIForward] Send ", message.getDescription());
    SendMIDIMessage(message);
}

//==============================================================================
// Port

void OutputMidiManager::SetPortRef(const std::shared_ptr<IMidiOutputPort>& port)
{
    // Stores a weak reference, which does not keep the port alive; mOutputPort is the owner. The
    // separate flag lets the audio thread ask IsOutputOpen without locking the reference.
    mOutputPortRef.store(port);
    mOutputOpen.store(port != nullptr, std::memory_order_release);
}

void OutputMidiManager::SendMIDIMessage(const juce::MidiMessage& message)
{
    // Tested first, so that the hex text (such as "b0 7b 00") is built only when it will be
    // logged.
    if (CLog::GetInstance()->IsLogEnabled("midi", kLogDebug))
    {
        std::ostringstream text;
        const uint8_t* bytes = message.getRawData();
        for (int i = 0; i < message.getRawDataSize(); ++i)
            text << std::hex << std::setw(2) << std::setfill('0') << static_cast<int>(bytes[i]) << ' ';
        CLog::Log("midi", kLogDebug, text.str());
    }
    // The shared pointer keeps the port alive until the message is out, even if the owner lets go
    // of it meanwhile.
    const std::shared_ptr<IMidiOutputPort> port = LockPort();
    if (port == nullptr)
    {
        CLog::Log("midi", kLogError, "SendMIDIMessage failed. Midi Output port is closed.");
        return;
    }
    port->SendMessageNow(message);
}

bool OutputMidiManager::SendDirect(const juce::MidiMessage* messages, size_t count)
{
    // Locked once for the whole batch, so that all messages go to the same port. False means that
    // the port was closed and nothing was sent.
    const std::shared_ptr<IMidiOutputPort> port = LockPort();
    if (port == nullptr)
        return false;
    for (size_t i = 0; i < count; ++i)
        port->SendMessageNow(messages[i]);
    return true;
}

//==============================================================================
// Definitions

std::vector<std::string> OutputMidiManager::ParseControllerNames(const std::string& path)
{
    return ControllerDefinitionReader::ParseControllerNames(path);
}

bool OutputMidiManager::LoadMIDIControllers(const std::string& path, const ParamNameResolver& resolver)
{
    xml_tools::Document document;
    std::string text;
    try
    {
        const xml_tools::Element* root = xml_tools::LoadRootNode(path, document, text);
        return LoadMIDIControllers(root, path, resolver);
    }
    catch (const std::exception& error)
    {
        CLog::Log("midi", kLogError, "Error when parsing xml file: ", error.what());
        // Run without a root to reset the controllers, the current name and the port reference, so
        // that a file that cannot be parsed does not leave the previous setup active.
        LoadMIDIControllers(nullptr, path, resolver);
        throw;
    }
}

bool OutputMidiManager::LoadMIDIControllers(const xml_tools::Element* root, const std::string& path,
                                            const ParamNameResolver& resolver)
{
    // Reset before reading: when the reader refuses the input, the manager is left with no
    // definitions, no current controller and a closed output.
    mControllers.clear();
    mCurrentControllerName.clear();
    SetPortRef(nullptr);

    ControllerParamLookup info;
    if (mHost != nullptr)
        info = [host = mHost](int32_t id) { return host->GetParamInfo(id); };
    ControllerDefinitionSet set;
    const ControllerDefinitionReader reader(resolver, info);
    if (!reader.Read(root, path, set, mStandaloneOptions))
        return false;
    // Must come before the selection below, which looks the name up in mControllers. The
    // controller stored by the host wins over the default of the file.
    mControllers = std::move(set.mControllers);

    std::string selected = mHost != nullptr ? mHost->GetStoredControllerName() : std::string();
    if (selected.empty())
        selected = set.mDefaultName;
    SetCurrentControllerByName(selected);
    return true;
}

//==============================================================================
// Parameter changes

bool OutputMidiManager::IgnoresChangeOrigin(uint32_t changeSource) const
{
    if (changeSource == kOriginHost || changeSource == kOriginIgnored)
        return true;
    // While the host reports an automated parameter (an id other than -1), changes of every origin
    // are ignored. Without a host only the two fixed origins are.
    return mHost != nullptr && mHost->GetAutomatedParamId() != -1;
}

bool OutputMidiManager::CanSendAfterCcChange(const ControllerAction& action) const
{
    // Holds output back for 50 ms after a learned control change that the action does not
    // transmit, so the controller is not sent values while its own control is moving.
    return SteadyNanoseconds() - action.mLastCcChangeTime > 50'000'000;
}

// One change can run two actions: the one stored under the parameter id, and the first control
// action bound to the same parameter. Further control actions bound to it are not run.
void OutputMidiManager::ParamChangedNotification(uint32_t id, const ParamValue& value, uint32_t changeSource)
{
    if (IgnoresChangeOrigin(changeSource) || LockPort() == nullptr)
        return;
    ControllerDefinition* current = FindControllerForEdit(mCurrentControllerName);
    if (current == nullptr)
        return;
    if (auto found = current->mParamActions.find(id); found != current->mParamActions.end())
        HandleActionChange(found->second, id, value, changeSource);
    for (auto& [control, action] : current->mCcActions)
        if (action.mParamId == static_cast<int32_t>(id))
        {
            HandleActionChange(action, id, value, changeSource);
            break;
        }
}

// Decides by origin whether the action transmits, then whether now or later. For example, a
// learned control change with mTransmitFromCc off sends nothing and starts the 50 ms pause; a
// change from another origin 20 ms later is dropped, one 60 ms later is sent.
void OutputMidiManager::HandleActionChange(ControllerAction& action, uint32_t id, const ParamValue& value,
                                           uint32_t source)
{
    const auto key = static_cast<int32_t>(id);
    bool run = false;
    if (source == kOriginLearnedCc)
    {
        run = action.mTransmitFromCc;
        if (!run)
            action.mLastCcChangeTime = SteadyNanoseconds();
    }
    else if (source == kOriginRpn)
        run = action.mTransmitFromRpn;
    else if (!action.mTransmitFromOther)
        return;
    else
        run = true;

    if (!run)
    {
        // The value counts as known to the controller, so an mOnlyIfChanged action does not send
        // it back later. A pending older value is erased, or the timer would still send it.
        mLastValues[key] = value;
        if (action.mAsync)
            mPendingValues.erase(key);
        return;
    }
    if (!CanSendAfterCcChange(action))
        return;
    if (action.mAsync)
    {
        // A newer value replaces the waiting one, so a burst sends only its last value. The timer
        // is not restarted while it runs, since that would put off the sending with each change.
        mPendingValues[key] = value;
        if (!isTimerRunning())
            startTimer(1);
        return;
    }
    if (RunActionIfChanged(action, value) && FindController(mCurrentControllerName).mSleepBetweenMessages)
        SleepOneMillisecond();
}

bool OutputMidiManager::RunActionIfChanged(const ControllerAction& action, const ParamValue& value)
{
    // Compares with the last value remembered for the parameter; the first value is always run, as
    // nothing is stored yet. False means skipped, and the caller then does not pause.
    if (action.mOnlyIfChanged)
        if (auto last = mLastValues.find(action.mParamId); last != mLastValues.end() && last->second == value)
            return false;
    RunAction(action, value);
    return true;
}

void OutputMidiManager::RunAction(const ControllerAction& action, const ParamValue& value)
{
    if (LockPort() == nullptr)
        return;
    if (action.mVersion < 1 || action.mVersion > kMaxProtocolVersion)
    {
        CLog::Log("midi", kLogError, "OutputMidiManager: Unknown protocol version '", action.mVersion, "'");
        return;
    }
    // Must precede the use of mType as an index into kActionTypes further down.
    if (action.mType >= kActionTypeCount)
    {
        CLog::Log("midi", kLogError, "OutputMidiManager: Unknown action");
        return;
    }
    // Runs outside the writer lock, because SendCurrentValues comes back to RunAction for each
    // action, and those calls take the lock themselves.
    if (action.mType == kActionSendCurrentValues)
        SendCurrentValues();
    else if (FrameWriter writer = FindFrameWriter(action.mType, action.mVersion))
    {
        const WriterLock lock(mWriterLock);
        writer(*this, action, value);
    }
    else
        CLog::Log("midi", kLogError, "OutputMidiManager: No action ", kActionTypes[action.mType].mName,
                  " for protocol version ", action.mVersion);
    // Reached only past the early returns: a value refused because the port was closed is not
    // remembered, and the next attempt runs again.
    mLastValues[action.mParamId] = value;
}

void OutputMidiManager::SendCurrentValues()
{
    const ControllerDefinition& current = FindController(mCurrentControllerName);
    const auto resend = [&](const ControllerAction& action) {
        // Skips actions without a parameter and those that show no value. It also skips
        // kActionSendCurrentValues itself, which would otherwise call this method again without
        // end.
        if (action.mParamId == -1
            || (action.mType != kActionSetValue && action.mType != kActionSetLed && action.mType != kActionSetValueWide
                && action.mType != kActionSetProperty))
            return;
        const std::optional<ParamValue> value = mHost != nullptr ? mHost->GetParamValue(action.mParamId) : std::nullopt;
        // Calls RunAction directly, so unchanged values are sent too. A parameter for which the
        // host has no value is sent as -1.
        RunAction(action, value.value_or(ParamValue(-1.0f)));
        if (current.mSleepBetweenMessages)
            SleepOneMillisecond();
    };
    for (const auto& [id, action] : current.mParamActions)
        resend(action);
    for (const auto& [control, action] : current.mCcActions)
        resend(action);
}

void OutputMidiManager::timerCallback()
{
    // Stopped first, which makes the timer one-shot; the next asynchronous change starts it again.
    stopTimer();
    const ControllerDefinition& current = FindController(mCurrentControllerName);
    for (const auto& [id, value] : mPendingValues)
        if (auto found = current.mParamActions.find(static_cast<uint32_t>(id)); found != current.mParamActions.end())
        {
            CLog::Log("midi", kLogInfo, "timerCallback(", id, ",", value.IsFloat() ? value.GetFloat() : 0.0f, ")");
            // Compared again at this point: a value that has returned to the last one sent during
            // the wait is not repeated for an mOnlyIfChanged action.
            RunActionIfChanged(found->second, value);
        }
    mPendingValues.clear();
}

// Runs the actions in the order of the definition with the value 1, where RunCloseActions passes
// 0. Both bypass the mOnlyIfChanged test.
void OutputMidiManager::RunInitActions(const ControllerDefinition& definition)
{
    for (const ControllerAction& action : definition.mInitActions)
        RunAction(action, ParamValue(1.0f));
}

void OutputMidiManager::RunCloseActions(const ControllerDefinition& definition)
{
    for (const ControllerAction& action : definition.mCloseActions)
        RunAction(action, ParamValue(0.0f));
}

} // namespace Corvell::WrapperLib

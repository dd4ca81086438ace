// The message-thread side of the process-data bridge: construction, the editor's entry point,
// the 20 ms drain of the engines' outputs, the per-slot reset and the feedback streams.

#include "wrapperlib/src/CorvellProcessor/ProcessDataManager.h"

#include "basictools/log/AudioThreadLog.h"
#include "basictools/log/CLog.h"
#include "wrapperlib/src/CorvellProcessor/IEngineHost.h"
#include "wrapperlib/src/CorvellProcessor/PlugInHandler.h"
#include "wrapperlib/src/CorvellProcessor/PlugInsManager.h"
#include "wrapperlib/src/CorvellProcessor/Rebufferizer.h"
#include "wrapperlib/src/Midi/OutputMidiManager.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/InstrumentParamDescArray.h"
#include "wrapperlib/src/Params/ParameterFlags.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <thread>

namespace Corvell::WrapperLib
{

namespace
{
// Cuts at the last dot, so "Bridge.test.cpp" gives "Bridge.test". Without a dot, rfind returns
// npos and the whole name is kept.
constexpr std::string_view WithoutExtension(std::string_view fileName) noexcept
{
    return fileName.substr(0, fileName.rfind('.'));
}

// Expands to several comma-separated arguments, so it fits only inside an argument list. It has to
// be a macro for __LINE__ and __func__ to name the place of the log call.
#define BRIDGE_PLACE WithoutExtension(CORVELL_LOG_FILE_NAME), ":", __LINE__, " [", __func__, "] "

// Spelled out because __func__ gives the bare function name without its class and namespace.
constexpr const char* kQualifiedPush = "Corvell::WrapperLib::ProcessDataManager::PushParamDataToProcessorFromUIThread";
// MIDI note numbers run from 0 to 127, one parameter id for each.
constexpr uint32_t kKeyboardNotes = 128;

/** The live handler of a slot, or null when the slot or its engine is missing. */
PlugInHandler* LiveHandler(PlugInsManager* manager, uint32_t slot) noexcept
{
    // The slot is checked against the manager's present slot count before it indexes anything.
    if (manager == nullptr || slot >= manager->GetSlots().size())
        return nullptr;
    // The slot keeps ownership; the pointer is good only as long as the slot holds this handler,
    // so callers use it at once and don't store it.
    return manager->GetSlots()[slot].mHandler.get();
}
} // namespace

//==============================================================================
ProcessDataManager::ProcessDataManager()
    : mQueueBlock(std::make_unique<std::array<QueueSet, kNumQueueSets>>()),
      mQueues(*mQueueBlock)
{
    // Relaxed is enough here, since no other thread can know the object yet.
    for (auto& overflow : mParamOutputOverflow)
        overflow.store(false, std::memory_order_relaxed);
    mMappingScratch.reserve(kScratchCapacity);
    mMappedValues.reserve(kScratchCapacity);
    // The load factor is set before reserve because reserve derives the bucket count from it: 100
    // entries at 0.8 need at least 125 buckets. In the other order the table could have to rehash
    // while it fills.
    mMappingBaseValues.max_load_factor(0.8f);
    mMappingBaseValues.reserve(kScratchCapacity);
    mMappingTouched.max_load_factor(0.8f);
    mMappingTouched.reserve(kScratchCapacity);
    for (MidiOutSettings& settings : mSlotMidiOutSettings)
        settings.mMode = 1;
    // Comes last, when the members are ready. Ticks can arrive before SetUp; timerCallback then
    // drains the audio log and returns.
    startTimer(kTimerPeriodMs);
}

ProcessDataManager::~ProcessDataManager()
{
    CLog::Log("exit", kLogDebug, "In : ", CORVELL_LOG_FILE_NAME, "Corvell::WrapperLib::ProcessDataManager::~ProcessDataManager");
    // The timer goes first, because its callback pops the same queues that are emptied below.
    stopTimer();
    // Messages still queued own heap blocks or arena space, which destroying the queues' plain
    // entries would not hand back one by one.
    for (uint32_t index = 0; index < kNumQueueSets; ++index)
        ClearSlotQueues(index, true);
    CLog::Log("exit", kLogDebug, "Out : ", CORVELL_LOG_FILE_NAME, "Corvell::WrapperLib::ProcessDataManager::~ProcessDataManager");
}

// Resolves the ids the bridge needs from the controller and then publishes the set-up flag. The
// controller and manager are borrowed, not owned. A second call is logged but still carried out,
// which is why the optional ids are reset before each lookup.
void ProcessDataManager::SetUp(IEngineHost* controller, PlugInsManager* plugInsManager)
{
    if (IsSetUp())
        CLog::Log("internal", kLogError, BRIDGE_PLACE, "second call to this function processDataManager::SetUp should not happen");

    mController = controller;
    mOutputMidiManager = controller != nullptr ? controller->GetOutputMidiManager() : nullptr;

    mMidiChannelParamId.reset();
    if (controller != nullptr)
        if (const auto id = controller->GetSlotReservedInternalParamId(IEngineHost::kReservedInternalMidiChannel, 0))
            mMidiChannelParamId = static_cast<int32_t>(*id);
    if (!mMidiChannelParamId)
        CLog::Log("internal", kLogError, BRIDGE_PLACE, "Couldn't find \"MIDI Channel\" reserved param.");
    // The keyboard takes the channel the parameter's value names show: omni, then the 16
    // channels, where its descriptor names no values of its own.
    constexpr size_t kMidiChannelEntries = 17;
    // 17 is omni plus 16 channels; a descriptor with a positive item count replaces it, while a
    // count of 0 leaves it.
    mMidiChannelEntries = kMidiChannelEntries;
    if (mMidiChannelParamId)
        if (const int items = controller->GetEngineParamDescriptor(static_cast<uint32_t>(*mMidiChannelParamId)).GetNbItems();
            items > 0)
            mMidiChannelEntries = static_cast<size_t>(items);

    mKeyboardNoteBaseId.reset();
    if (controller != nullptr)
        if (const auto id = controller->GetSlotReservedParamId(IEngineHost::kReservedKeyboardNote1, 0))
            mKeyboardNoteBaseId = static_cast<int32_t>(*id);
    // Fills slot 0 only while it is empty, so an id that OnSlotChanged has already found for the
    // slot is kept.
    if (!mSlotKeyboardNoteBaseIds[0])
        mSlotKeyboardNoteBaseIds[0] = mKeyboardNoteBaseId;

    // Has to be stored before the flag below, as anyone who sees the flag set may use it.
    mPlugInsManager = plugInsManager;
    // Published last: the timer already runs on the message thread and reads these fields
    // only once it sees the flag.
    mIsSetUp.store(true, std::memory_order_release);
}

//==============================================================================
bool ProcessDataManager::PushParamDataToProcessorFromUIThread(uint32_t globalId, const void* data, uint32_t size)
{
    // Only logs; the controller check that follows is what ends the call before set-up.
    if (!IsSetUp())
        CLog::Log("message", kLogError, BRIDGE_PLACE, "you need to call setup first to use the base processor ptr");
    if (mController == nullptr)
        return false;

    // Ids come from the editor: a slot past the instance's slots must not index anything.
    const uint32_t slot = GetSlotFromParamId(globalId);
    if (slot >= kNumValueCacheSlots)
    {
        CLog::Log("internal", kLogError, BRIDGE_PLACE, "out of range param id ", globalId, "\n", "[LOG] ## ", "slot_id", " = ",
                  slot);
        return false;
    }

    const ParameterDescriptor& descriptor = mController->GetEngineParamDescriptor(globalId);
    // An empty name marks an id the controller has no descriptor for.
    if (descriptor.mName.empty())
    {
        CLog::Log("internal", kLogError, BRIDGE_PLACE, "message could not be delivered because descriptor does not exist for param ",
                  descriptor.mName);
        return false;
    }

    if (!descriptor.IsTransmitted())
    {
        const auto& base = mSlotKeyboardNoteBaseIds[slot];
        // The note ids are consecutive from the slot's base: with a base of 1000, ids 1000 to 1127
        // are notes 0 to 127.
        if (base && globalId >= static_cast<uint32_t>(*base) && globalId < static_cast<uint32_t>(*base) + kKeyboardNotes)
        {
            float value = 0.0f;
            // Missing or short data leaves the value at 0, which becomes a note-off.
            if (data != nullptr && size >= sizeof(float))
                std::memcpy(&value, data, sizeof(float));
            // The product is truncated: 1.0 gives 127, 0.5 gives 63, and anything below 1/127
            // gives 0. The clamp keeps the cast within the 7 bits a MIDI data byte may use.
            const auto velocity = static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 127.0f);
            Processor::MIDIPacket packet;
            // Both status bytes have a low nibble of 0, the first MIDI channel. Velocity 0 is sent
            // as a real note-off, 0x80, instead of a note-on with velocity 0.
            packet.status = velocity > 0 ? 0x90 : 0x80;
            packet.data1 = static_cast<uint8_t>(globalId - static_cast<uint32_t>(*base));
            packet.data2 = velocity;
            packet.sampleOffset = 0;
            packet.byteCount = 3;
            // The main keyboard plays every slot.
            if (slot == 0)
                for (QueueSet& queues : mQueues)
                    queues.mMidiInputQueue.Push(packet);
            else
                mQueues[slot].mMidiInputQueue.Push(packet);
            return true;
        }
        CLog::Log("internal", kLogInfo, "this message is not handled yet for param ", descriptor.mName);
        return true;
    }

    const bool isFloat = descriptor.mDefaultValue.IsFloat();
    // The default value sets the type and size the parameter accepts. Less data than declared
    // passes this check, and a float that is too short is refused further down; more passes only
    // with the variable-size flag.
    const uint64_t declaredSize = isFloat ? sizeof(float) : descriptor.mDefaultValue.GetSize();
    if (size > declaredSize && !descriptor.HasFlag(ParamFlags::kVariableSize))
    {
        CLog::Log("internal", kLogError, BRIDGE_PLACE, "message and data size are not coherent for param ", descriptor.mName);
        return false;
    }

    // The queue sets have a bound of their own, apart from the value cache bound tested at the
    // top.
    if (slot >= kNumQueueSets)
    {
        CLog::Log("process", kLogError, BRIDGE_PLACE, "Slot id not defined ", slot);
        return false;
    }

    if (isFloat)
    {
        if (data == nullptr || size < sizeof(float))
        {
            CLog::Log("internal", kLogError, BRIDGE_PLACE, "message and data size are not coherent for param ", descriptor.mName);
            return false;
        }
        float value = 0.0f;
        // Copied bytewise because the caller's pointer need not be aligned for a float.
        std::memcpy(&value, data, sizeof(float));

        if (!mController->IsAudioProcessingRunning())
        {
            PlugInHandler* handler = LiveHandler(mPlugInsManager, slot);
            Processor::ParameterPacket packet;
            // The packet is never sent; only the value CreateParameterPacket put in it is used,
            // and the descriptor supplies the ids.
            if (handler == nullptr || !handler->CreateParameterPacket(descriptor, value, packet))
            {
                CLog::Log("message", kLogError, kQualifiedPush, " CreateParamPacket failed for param ", descriptor.mName);
                return false;
            }
            return handler->SetParameterFromDescriptor(descriptor, packet.value);
        }

        // Tags the value with the key of the instrument being loaded into the slot, or with the
        // current one when no load is under way, so a value set during a load carries the new
        // instrument's key.
        const int32_t key = mController->GetSlotLoadingInstrumentKey(slot).value_or(mController->GetSlotInstrumentKey(slot));
        if (!mQueues[slot].mParamInputQueue.Push(ParamInputItem { key, static_cast<int32_t>(globalId), value }))
        {
            CLog::Log("message", kLogError, kQualifiedPush, " Push failed in mParamInputQueue for param ", descriptor.mName);
            return false;
        }
        return true;
    }

    CLog::Log("parameters", kLogInfo, "Controller::pushToProcessQueue Data (", descriptor.mName, ")");
    if (!mController->IsAudioProcessingRunning())
    {
        PlugInHandler* handler = LiveHandler(mPlugInsManager, slot);
        if (handler == nullptr)
            return false;
        // The handler gets the caller's buffer directly, without a heap copy, since the call is
        // made here and not deferred.
        return handler->SetData(static_cast<int32_t>(descriptor.mEngineParamId), data, size);
    }

    // Size 0 is a valid message and travels with a null block.
    void* block = nullptr;
    if (size > 0)
    {
        block = MessageQueue::AllocateHeapPayload(size);
        if (block == nullptr)
            return false;
        // The caller's buffer may be gone by the time the message is read, so the message carries
        // its own copy. A null pointer with a size sends that many zero bytes.
        if (data != nullptr)
            std::memcpy(block, data, size);
        else
            std::memset(block, 0, size);
    }
    CLog::Log("message", kLogDebug, BRIDGE_PLACE, " Push on message queue ", descriptor.mName, " : data ");
    const Processor::DataMessage message { static_cast<int32_t>(descriptor.mEngineParamId), 0, size, block };
    // A successful push hands the block over to the queue; it is freed later by whoever pops the
    // message for disposal. After a failed push it still belongs to this call and has to be freed
    // here.
    if (!mQueues[slot].mMessageInputQueue.Push(message))
    {
        MessageQueue::FreeHeapPayload(block);
        CLog::Log("message", kLogError, kQualifiedPush, " Push failed in mMessageInputQueue for param ", descriptor.mName);
        return false;
    }
    return true;
}

//==============================================================================
void ProcessDataManager::FreeMessagePayload(const Processor::DataMessage& message) noexcept
{
    // Editor messages always carry a heap block of their own.
    MessageQueue::FreeHeapPayload(message.data);
}

void ProcessDataManager::timerCallback()
{
    // What the audio thread logged is written to CLog here, on the message thread.
    AudioThreadLog::GetProcessLog().DrainToLog();
    if (!IsSetUp())
    {
        // Without set-up there is no controller to hand anything to.
        CLog::Log("message", kLogError, BRIDGE_PLACE, "you need to call setup first");
        return;
    }
    CLog::Log("message", kLogDebug, BRIDGE_PLACE, "run ProcessDataManager::timerCallback");
    // The audio thread only records channel mismatches; they are logged from here.
    Rebufferizer::ReportChannelMismatches();
    if (mController == nullptr)
        return;

    // One index after the other, each with its own limits and its own error handling, so a fault
    // in one slot's queues does not keep the others from being drained.
    for (uint32_t index = 0; index < kNumValueCacheSlots; ++index)
        DrainOutputs(index);

    // Tested again because the drain has called into the controller in the meantime. The read-back
    // comes after the drain, when the controller has this tick's values.
    if (IsSetUp())
        mController->UpdateFromReadBack();
}

// Empties one slot's returns and outputs in a fixed order: spent editor messages are freed, newly
// lost messages are logged, then engine messages and engine values go to the controller. Messages
// and values each have a limit per tick, and what is left over waits for the next one.
void ProcessDataManager::DrainOutputs(uint32_t index)
{
    QueueSet& queues = mQueues[index];
    try
    {
        Processor::DataMessage returned;
        // These are the editor's own messages coming back, so their blocks go to the heap and not
        // to the output arena.
        while (queues.mMessageReturnQueue.Pop(returned))
            FreeMessagePayload(returned);

        const uint64_t lost = mLostOutputMessages[index].load(std::memory_order_acquire);
        // The counter only reports what is new since the last log: at 8 lost with 5 already
        // logged, the entry says 3 lost and 8 in all.
        if (lost != mLoggedLostOutputMessages[index])
        {
            CLog::Log("message", kLogError, BRIDGE_PLACE, lost - mLoggedLostOutputMessages[index],
                      " engine output messages lost: no room in the output queue or its overflow pool (",
                      lost, " in all)");
            mLoggedLostOutputMessages[index] = lost;
        }

        // Limits the work of one tick, so an engine that keeps writing cannot hold the message
        // thread in this loop.
        int32_t nb_messages_max = static_cast<int32_t>(kMaxOutputItemsPerTick);
        Processor::DataMessage message;
        while (nb_messages_max > 0 && queues.mMessageOutputQueue.Pop(message))
        {
            --nb_messages_max;
            if (!IsSetUp())
            {
                // The message is already popped, so its payload must go back to the arena even
                // though nobody will receive it.
                queues.mMessageOutputQueue.Release(message);
                break;
            }
            ParamValue value(message.data, static_cast<size_t>(message.size));
            // The payload is copied: release it first, so a failing controller cannot leave
            // the arena out of order.
            queues.mMessageOutputQueue.Release(message);
            // Caught per message: one value the controller rejects with an exception costs only
            // that value, and the loop goes on.
            try
            {
                mController->SetParamFromProcessor(static_cast<uint32_t>(message.id), value);
            }
            catch (const std::exception& e)
            {
                CLog::Log("message", kLogError, BRIDGE_PLACE, "processor value not applied: ", e.what());
            }
        }
        // Free space below the full capacity means entries remain. Exactly as many messages as the
        // limit allows therefore log nothing; one more does.
        if (nb_messages_max == 0 && queues.mMessageOutputQueue.FreeSpace() != MessageQueue::kCapacity)
            CLog::Log("message", kLogError, "assert fail  => ", "nb_messages_max >= 0", "\n", "at file : ", "ProcessDataManager",
                      " +", __LINE__, "\n", WithoutExtension(CORVELL_LOG_FILE_NAME), ":", __LINE__, " [", __func__, "] ",
                      "too many messages pushed on mMessageOutputQueue by audioengine");

        Processor::ParameterPacket packet;
        // Pop is the last condition, so a packet is not taken from the queue and then dropped when
        // the limit is reached or set-up ends.
        for (uint32_t handled = 0; handled < kMaxOutputItemsPerTick && IsSetUp() && queues.mParamOutputQueue.Pop(packet); ++handled)
        {
            try
            {
                mController->SetParamFromProcessor(static_cast<uint32_t>(packet.id), ParamValue(packet.value));
            }
            catch (const std::exception& e)
            {
                CLog::Log("message", kLogError, BRIDGE_PLACE, "processor value not applied: ", e.what());
            }
        }
        // Reached only when no exception has left the drain. The release order makes the pops
        // above visible to a thread that reads the cleared flag with acquire.
        mParamOutputOverflow[index].store(false, std::memory_order_release);
    }
    catch (const std::exception&)
    {
        // Arena faults (logic errors) and failed copies end this index's tick; the overflow
        // flag stays set so output values wait for a clean drain.
        CLog::Log("message", kLogError, BRIDGE_PLACE, "ProcessDataManager::timerCallback working quit unexpectedly");
    }
}

//==============================================================================
void ProcessDataManager::OnSlotChanged(uint32_t slot)
{
    // The binding changed what the audio thread's kept routes were resolved against; forget
    // them once every write below is done.
    struct ForgetRoutesAfter
    {
        ProcessDataManager& mBridge;
        // A destructor does this so that the early returns below are covered as well.
        ~ForgetRoutesAfter() { mBridge.ForgetRoutes(); }
    } forgetRoutes { *this };
    // Only slot 0 matters to the MIDI output, and only in the mode that follows the instrument.
    // Notes the previous instrument left sounding are ended here, and this happens even if the
    // slot has no instrument now.
    if (slot == 0 && mOutputMidiManager != nullptr && mOutputMidiManager->IsOutputOpen()
        && mOutputMidiManager->GetMode() == OutputMidiManager::kModeFollowsInstrument)
    {
        mOutputMidiManager->SendAllNotesOffOnAudioMidiOutputQueue();
        // The notes-off has to be in the queue before the manager is woken to send it.
        mOutputMidiManager->Wake();
    }
    if (mController == nullptr || slot >= kNumQueueSets)
        return;
    const int32_t key = mController->GetSlotInstrumentKey(slot);
    // Key 0 ends the call with the slot's value cache and parameter ids left as they were.
    if (key == 0)
        return;

    if (slot < kNumValueCacheSlots)
    {
        ValueCache& cache = mValueCaches[slot];
        // Resizes the cache to the new instrument's parameter count and zeroes old values, so
        // nothing of the previous instrument remains when the current values are read into it.
        cache.mHostParams.assign(GetInstrumentDescriptorCount(key), 0.0f);
        cache.mInternalParams.assign(GetInstrumentInternalDescriptorCount(key), 0.0f);
        mController->ReadCurrentParamValues(slot, cache.mHostParams, cache.mInternalParams);
    }

    // Looked up under the main instrument key whichever slot changed. The reset comes first so
    // that a name that is not found leaves the id empty instead of stale.
    mAllSoundsOffParamId.reset();
    mAllNotesOffParamId.reset();
    if (const auto [index, found] = FindParamIndexByName(kMainInstrumentKey, "VST3_CtrlAllSoundsOff"); found)
        mAllSoundsOffParamId = index;
    if (const auto [index, found] = FindParamIndexByName(kMainInstrumentKey, "VST3_CtrlAllNotesOff"); found)
        mAllNotesOffParamId = index;

    // For slot 0 this replaces the base SetUp stored. While it is empty,
    // PushParamDataToProcessorFromUIThread takes none of the slot's parameters for notes.
    mSlotKeyboardNoteBaseIds[slot].reset();
    if (const auto id = mController->GetSlotReservedParamId(IEngineHost::kReservedKeyboardNote1, slot))
        mSlotKeyboardNoteBaseIds[slot] = static_cast<int32_t>(*id);
}

// Discards everything queued for one slot. Queues whose entries own memory are popped one by one
// so each payload is given back; queues of plain values are just cleared. MIDI is kept unless
// asked for, so a reset can leave pending notes in place.
void ProcessDataManager::ClearSlotQueues(uint32_t index, bool withMidi)
{
    if (index >= kNumQueueSets)
        return;
    QueueSet& queues = mQueues[index];

    Processor::DataMessage message;
    while (queues.mMessageInputQueue.Pop(message))
        FreeMessagePayload(message);
    while (queues.mMessageReturnQueue.Pop(message))
        FreeMessagePayload(message);

    queues.mParamInputQueue.Clear();
    queues.mSlotParamQueue.Clear();
    if (withMidi)
    {
        queues.mMidiInputQueue.Clear();
        queues.mDeferredMidiQueue.Clear();
    }

    // Output payloads live in the queue's arena, which can throw a logic error on release. It is
    // caught here because the destructor calls this method, and an exception leaving a destructor
    // ends the program.
    try
    {
        while (queues.mMessageOutputQueue.Pop(message))
            queues.mMessageOutputQueue.Release(message);
    }
    catch (const std::logic_error& e)
    {
        CLog::Log("message", kLogError, BRIDGE_PLACE, "output messages not released: ", e.what());
    }
    // Placed after the handler, so the values are cleared even if releasing the messages failed.
    queues.mParamOutputQueue.Clear();
}

void ProcessDataManager::SetUpFeedbackStreams(uint32_t index, uint32_t streamCount, float sampleRate)
{
    if (index >= kNumQueueSets)
        return;
    auto& streams = mQueues[index].mFeedbackStreams;
    // Streams that stay within the count are kept: going from 2 to 3 adds one empty entry, which
    // the loop fills. Going down destroys the surplus, and pointers GetFeedbackStream returned for
    // those are then invalid.
    streams.resize(streamCount);
    for (auto& stream : streams)
    {
        if (stream == nullptr)
            stream = std::make_unique<FeedbackStream>();
        // Applied to kept streams too, as the rate may have changed since they were made.
        stream->SetSampleRate(sampleRate);
    }
}

uint32_t ProcessDataManager::GetFeedbackStreamCount(uint32_t index) const noexcept
{
    // An index out of range counts as having no streams, so a loop over the count needs no check
    // of its own.
    return index < kNumQueueSets ? static_cast<uint32_t>(mQueues[index].mFeedbackStreams.size()) : 0;
}

FeedbackStream* ProcessDataManager::GetFeedbackStream(uint32_t index, uint32_t stream) const noexcept
{
    if (index >= kNumQueueSets || stream >= mQueues[index].mFeedbackStreams.size())
        return nullptr;
    // The bridge keeps ownership; the caller must not delete the stream or hold it across a
    // SetUpFeedbackStreams that lowers the count.
    return mQueues[index].mFeedbackStreams[stream].get();
}

} // namespace Corvell::WrapperLib

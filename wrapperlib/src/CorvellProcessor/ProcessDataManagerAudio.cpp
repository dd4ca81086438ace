// The audio-thread side of the process-data bridge. Everything here runs inside the host's
// process call: no lock, no wait, no throw and no allocation.

#include "wrapperlib/src/CorvellProcessor/ProcessDataManager.h"

#include "basictools/log/AudioThreadLog.h"
#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/Midi/MidiConfigManager.h"
#include "wrapperlib/src/CorvellProcessor/IEngineHost.h"
#include "wrapperlib/src/CorvellProcessor/PlugInHandler.h"
#include "wrapperlib/src/CorvellProcessor/PlugInsManager.h"
#include "wrapperlib/src/Midi/OutputMidiManager.h"
#include "wrapperlib/src/Params/DescriptorBindingGeneration.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/InstrumentParamDescArray.h"
#include "wrapperlib/src/Params/MidiCCParams.h"
#include "wrapperlib/src/Params/ParameterFlags.h"
#include "wrapperlib/src/VST3/DiscreteIndex.h"

#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstevents.h>
#include <pluginterfaces/vst/ivstmidicontrollers.h>
#include <pluginterfaces/vst/ivstparameterchanges.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

namespace Corvell::WrapperLib
{

namespace
{
// Cuts at the last dot, so "a.b.cpp" gives "a.b". A name without a dot comes back whole, because
// rfind then returns npos and substr takes everything. The result views the caller's characters
// and copies nothing.
constexpr std::string_view WithoutExtension(std::string_view fileName) noexcept
{
    return fileName.substr(0, fileName.rfind('.'));
}

// Has to be a macro: __LINE__ and __func__ must expand where the log call stands. It expands to a
// comma-separated list, so it can be used only among the arguments of a call.
#define BRIDGE_PLACE WithoutExtension(CORVELL_LOG_FILE_NAME), ":", __LINE__, " [", __func__, "] "

// About 0.5039 rather than 0.5, so that the controller byte 64 means exactly no movement, 65 means
// one step of 1/127 up and 63 one step down.
constexpr float kRelativeCentre = 64.0f / 127.0f;
// Bounds two walks: the links followed in FindEngineRoute and the single mappings followed in
// UpdateValueCacheAndMappings. Either could otherwise circle for good on the audio thread.
constexpr uint32_t kMaxLinkDepth = 8;
constexpr const char* kQualifiedMidiConversion = "Corvell::WrapperLib::ProcessDataManager::SteinbergToCorvellMIDIPacket";

// Under MIDI rules a 0x9n message with velocity 0 is a release, so it is left out here and claimed
// by IsNoteOff. No packet satisfies both tests, which lets AddMidiPacket treat them as separate
// cases.
bool IsNoteOn(const Processor::MIDIPacket& packet) noexcept
{
    return (packet.status & 0xF0) == 0x90 && packet.data2 > 0;
}

// The low nibble is masked away, so the answer does not depend on the channel: 0x83, and 0x93 with
// velocity 0, both count as releases.
bool IsNoteOff(const Processor::MIDIPacket& packet) noexcept
{
    return (packet.status & 0xF0) == 0x80 || ((packet.status & 0xF0) == 0x90 && packet.data2 == 0);
}

// For example 0.5 becomes 63 (63.5 cut) and 1.0 becomes 127. The negated comparison is what
// catches NaN: any ordered comparison with it is false, so it takes the return 0 path before the
// cast.
uint8_t ToMidiByte(float normalized) noexcept
{
    // Truncated like the engine expects; NaN and out-of-range values clamp.
    if (!(normalized > 0.0f))
        return 0;
    return static_cast<uint8_t>(std::min(normalized, 1.0f) * 127.0f);
}

// Decides how a host value is remembered: without this role just the parameter's own cache entry
// is written, with it the value goes through UpdateValueCacheAndMappings, which may write entries
// of related parameters too.
bool IsMappable(const ParameterDescriptor& descriptor) noexcept
{
    return (descriptor.mMappingRoles & ParamFlags::kMappingRoleMappable) != 0;
}

// Null for an id that has no place in the caches. The pointer leads into a vector, so it must not
// be kept beyond the current block.
float* FindCacheEntry(ProcessDataManager::ValueCaches& caches, uint32_t globalId) noexcept
{
    return ProcessDataManager::ValueCachePlace::Of(globalId).In(caches);
}

// An id without a place is skipped silently, so callers can pass on mapping targets and sources
// without checking their slot first.
void StoreCachedValue(ProcessDataManager::ValueCaches& caches, uint32_t globalId, float value) noexcept
{
    if (float* entry = FindCacheEntry(caches, globalId))
        *entry = value;
}

/** The caches as the mapping manager reads them: the last value each parameter was sent. */
MappingCurrentValues CurrentValuesOf(const ProcessDataManager::ValueCaches& caches) noexcept
{
    MappingCurrentValues current;
    // Both bounds are tested because the caches and the mapping manager each have a slot count of
    // their own.
    for (size_t slot = 0; slot < caches.size() && slot < MappingCurrentValues::kSlots; ++slot)
    {
        current.host[slot] = caches[slot].mHostParams;
        current.internal[slot] = caches[slot].mInternalParams;
    }
    return current;
}

// Cheap test that spares SetUpMidi the call to DrainMidiQueue. A packet pushed just after the test
// stays in its ring until a later block.
bool IsEmpty(const ProcessDataManager::MidiRing& ring) noexcept
{
    return ring.FreeSpace() == ProcessDataManager::MidiRing::kCapacity;
}
} // namespace

//==============================================================================
ProcessDataManager::ValueCachePlace ProcessDataManager::ValueCachePlace::Of(uint32_t globalId) noexcept
{
    // The internal bit is taken out of the index and kept as a flag, so that host and internal
    // parameters each count from their own start. Nothing is checked here; an id outside the
    // caches is turned away by In.
    return { GetSlotFromParamId(globalId), GetIndexInSlot(globalId) & ~kInternalParamIdBit, IsInternalParamId(globalId) };
}

float* ProcessDataManager::ValueCachePlace::In(ValueCaches& caches) const noexcept
{
    // Slot and index are compared with the present sizes on each call. That is why a KeptRoute
    // stores this place rather than a pointer: a list resized between blocks cannot leave it with
    // an old address.
    if (mSlot >= caches.size())
        return nullptr;
    auto& list = mInternal ? caches[mSlot].mInternalParams : caches[mSlot].mHostParams;
    return mIndex < list.size() ? &list[mIndex] : nullptr;
}

// An override can rely on a valid routing state, since SetUpMidi puts in a local one when its
// caller gave null. SetUpMidi reads the state again afterwards, so setting kRouteDeferAll here
// leaves the editor's ring untouched for this block.
void ProcessDataManager::BeforeEditorMidi(uint32_t, PlugInHandler*, Steinberg::Vst::ProcessData&, ProcessDataWithBuffers&,
                                          int32_t*)
{
}

// SendMidiToHost calls this after the global output checks but before it looks at the slot's own
// mode, so it also runs for a slot that then sends nothing.
void ProcessDataManager::BeforeMidiOutput(uint32_t, ProcessDataWithBuffers&, Steinberg::Vst::ProcessData&)
{
}

// Notes never come through here, as AddMidiPacket handles them itself. A refusal keeps the message
// out of the engine's record; the default lets everything pass.
bool ProcessDataManager::AcceptMidiPacket(uint32_t, PlugInHandler*, ProcessDataWithBuffers&, const Processor::MIDIPacket&,
                                          int32_t)
{
    return true;
}

// Gives 0 without a controller. AddMidiPacket reads the key 0 on slots 1 and 2 as a slot that
// takes no MIDI outside a transition.
int32_t ProcessDataManager::SlotInstrumentKey(uint32_t slot) const noexcept
{
    return mController != nullptr ? mController->GetSlotInstrumentKey(slot) : 0;
}

// The const_cast merely reuses the non-const look-up; nothing is written. An id without a cache
// place reads as 0, which is then the starting point of a relative controller step.
float ProcessDataManager::CachedValue(uint32_t globalId) const noexcept
{
    if (const float* entry = FindCacheEntry(const_cast<ValueCaches&>(mValueCaches), globalId))
        return *entry;
    return 0.0f;
}

// All or nothing: the room for both packets is checked before the first is written, so a parameter
// with two engine ids never reaches just one of them. With one free place and a second id, needed
// is 2, the call returns false and the record is unchanged. The packet must already carry the
// first engine id.
inline bool ProcessDataManager::AppendEnginePacket(ProcessDataWithBuffers& data, const ParameterDescriptor& descriptor,
                                            const Processor::ParameterPacket& packet)
{
    const uint32_t needed = descriptor.mSecondEngineParamId ? 2u : 1u;
    if (data.FreeParameterCapacity() < needed)
        return false;
    data.paramsIn[data.numParamsIn++] = packet;
    if (descriptor.mSecondEngineParamId)
    {
        Processor::ParameterPacket copy = packet;
        copy.id = static_cast<int32_t>(*descriptor.mSecondEngineParamId);
        data.paramsIn[data.numParamsIn++] = copy;
    }
    return true;
}

//==============================================================================
bool ProcessDataManager::SetUpCorvellProcessData(Steinberg::Vst::ProcessData& hostData, ProcessDataWithBuffers& data,
                                                 uint32_t index, PlugInHandler* handler, bool withParameters,
                                                 bool withAudio)
{
    // The block goes on after this log. TakeBlockParams checks for a null controller itself and
    // then leaves the queued values where they are.
    if (!IsSetUp())
        AudioThreadLog::Log("message", kLogError, BRIDGE_PLACE, "you need to call setup first");

    if (index >= kNumQueueSets)
    {
        AudioThreadLog::Log("process", kLogError, BRIDGE_PLACE,
                  "This function be called from the audio thread, OR the audio thread ID is wrong which means another "
                  "functions has been called from the wrong thread");
        // The counts are cleared even on this way out, so that an engine run on the record does
        // not see the packets of an earlier block again.
        data.numMidiIn = data.numMidiOut = data.numParamsIn = data.numParamsOut = data.numMessagesOut = 0;
        data.numMessagesIn = 0;
        return false;
    }

    // Editor messages of a record that was never torn down would leak their payloads: hand
    // them back to the message thread before the count is reset.
    QueueSet& queues = mQueues[index];
    for (uint32_t i = 0; i < data.numMessagesIn && data.messagesIn != nullptr; ++i)
        queues.mMessageReturnQueue.Push(data.messagesIn[i]);

    // From here the record is filled from nothing, since each later step appends at these counts.
    // SetUpMidi therefore has to be called after this method; packets added before it would be
    // forgotten.
    data.numMidiIn = data.numMidiOut = data.numParamsIn = data.numParamsOut = data.numMessagesOut = 0;
    data.numMessagesIn = 0;

    if (withAudio)
        SetUpAudio(hostData, data, handler);
    const bool result = withParameters ? TakeBlockParams(hostData.inputParameterChanges, data, index, handler) : true;
    data.CheckMidiOutputs();
    return result;
}

// Points the record at the host's own channel arrays and copies no samples, so the pointers hold
// just as long as the host's buses do. A call with withAudio false reuses what was set here.
void ProcessDataManager::SetUpAudio(Steinberg::Vst::ProcessData& hostData, ProcessDataWithBuffers& data,
                                    PlugInHandler* handler)
{
    // Read before the counts below are overwritten: what the record held so far tells whether the
    // host's first input bus is the main input or the side chain.
    const bool sideChainOnly = data.numAuxInputs > 0 && data.numInputs == 0;
    const bool hasOutputs = hostData.numOutputs > 0 && hostData.outputs != nullptr;
    const bool hasInputs = hostData.numInputs > 0 && hostData.inputs != nullptr;

    // Host counts are signed. A negative one cast directly would become huge, -1 turning into
    // 4294967295 samples, so it is raised to 0 first.
    data.numSamples = static_cast<uint32_t>(std::max(hostData.numSamples, 0));
    data.numOutputs = hasOutputs ? static_cast<uint32_t>(std::max(hostData.outputs[0].numChannels, 0)) : 0;

    uint32_t sideChannels = 0;
    if (hasInputs)
    {
        // Three cases. For a record that had just a side chain, host bus 0 is that side chain. For
        // an engine with inputs, bus 0 is the main input and bus 1, if present, the side chain:
        // stereo plus mono gives 2 inputs and 1 aux input. For an engine without inputs the host's
        // input is left unused.
        if (sideChainOnly)
        {
            data.numInputs = 0;
            sideChannels = static_cast<uint32_t>(std::max(hostData.inputs[0].numChannels, 0));
        }
        else if (handler != nullptr && handler->GetInfo().mNumInputs > 0)
        {
            data.numInputs = static_cast<uint32_t>(std::max(hostData.inputs[0].numChannels, 0));
            sideChannels = hostData.numInputs > 1 ? static_cast<uint32_t>(std::max(hostData.inputs[1].numChannels, 0)) : 0;
        }
        else
        {
            data.numInputs = 0;
        }
    }
    else
    {
        data.numInputs = 0;
    }
    data.numAuxInputs = sideChannels;

    if (!hasOutputs)
    {
        AudioThreadLog::Log("process", kLogInfo, BRIDGE_PLACE, "no output bus ...");
    }
    else
    {
        if (data.numInputs == 1 || data.numInputs == 2)
        {
            // The host may announce channels and still pass no buffers. The count then drops to 0
            // together with the pointer, so the two never disagree for the engine.
            float** channels = hostData.inputs[0].channelBuffers32;
            if (channels == nullptr || channels[0] == nullptr)
            {
                data.numInputs = 0;
                data.inputs = nullptr;
            }
            else
            {
                data.inputs = channels;
            }
        }
        else if (data.numInputs == 0)
        {
            data.inputs = nullptr;
        }
        else
        {
            AudioThreadLog::Log("process", kLogInfo, BRIDGE_PLACE, "nb of channels not supported: ", data.numInputs);
        }

        if (data.numOutputs == 1 || data.numOutputs == 2)
            data.outputs = hostData.outputs[0].channelBuffers32;
        else
            AudioThreadLog::Log("process", kLogInfo, BRIDGE_PLACE, "nb of channels not supported: ", data.numOutputs);

        if (sideChannels == 0)
        {
            data.auxInputs = nullptr;
        }
        else if (sideChannels <= 2)
        {
            // Must name the same bus from which sideChannels was counted above.
            const int32_t bus = sideChainOnly ? 0 : 1;
            float** channels = bus < hostData.numInputs ? hostData.inputs[bus].channelBuffers32 : nullptr;
            if (channels == nullptr || channels[0] == nullptr)
            {
                data.numAuxInputs = 0;
                data.auxInputs = nullptr;
            }
            else
            {
                data.auxInputs = channels;
            }
        }
        else
        {
            AudioThreadLog::Log("process", kLogInfo, BRIDGE_PLACE, "nb of aux channels not supported: ", sideChannels);
        }
    }

    // A count other than 0 implies a handler, because this line yields 0 without one; that makes
    // the dereference below valid. WriteFeedback later reads the same buffers, after the engine
    // has run.
    data.numFeedback = handler != nullptr ? handler->GetInfo().mNumFeedback : 0;
    if (data.numFeedback != 0)
        data.feedback = const_cast<float**>(handler->GetFeedbackBuffers());
}

//==============================================================================
bool ProcessDataManager::SetUpParams(Steinberg::Vst::IParameterChanges* changes, ProcessDataWithBuffers& data,
                                     uint32_t index, PlugInHandler* handler)
{
    // Unlike the full set-up this resets no counts, so the packets are added behind whatever the
    // record already holds.
    return TakeBlockParams(changes, data, index, handler);
}

// Forced inline: the block's set-up calls it every block.
[[gnu::always_inline]] inline bool ProcessDataManager::TakeBlockParams(Steinberg::Vst::IParameterChanges* changes,
                                                                       ProcessDataWithBuffers& data, uint32_t index,
                                                                       PlugInHandler* handler)
{
    if (index >= kNumQueueSets)
        return false;
    // The sources are taken in a fixed order: editor messages, the editor's parameter values,
    // values sent over by other slots, then the host's points. All parameter values land in one
    // list, so at equal sample offsets the host's come last.
    QueueSet& queues = mQueues[index];

    Processor::DataMessage message;
    // The room is tested before Pop; the other way round, a message would be taken from the queue
    // with nowhere to put it. What does not fit waits for the next block. The record borrows the
    // payloads until TearDownCorvellProcessData hands them back for freeing.
    while (data.numMessagesIn < ProcessDataWithBuffers::kMessagesInCapacity && queues.mMessageInputQueue.Pop(message))
        data.messagesIn[data.numMessagesIn++] = message;

    // Without a handler or a controller the values stay queued for a later block.
    if (handler == nullptr || mController == nullptr)
        return false;

    bool result = true;
    // The slot's instrument is asked for only when the editor sent something.
    std::optional<int32_t> slotKey;

    ParamInputItem item;
    // Two places are demanded because one value may need a packet for each of two engine ids.
    // Since this is checked before Pop, AppendEnginePacket below cannot run out of room, and
    // values left over stay queued for the next block.
    while (data.FreeParameterCapacity() >= 2 && queues.mParamInputQueue.Pop(item))
    {
        if (!slotKey)
            slotKey = SlotInstrumentKey(index);
        // The same global id can mean a different parameter in another instrument's table. An item
        // whose key differs from the slot's present one is therefore dropped rather than applied
        // to the wrong parameter.
        if (item.instrumentKey != *slotKey)
        {
            AudioThreadLog::Log("message", kLogError, BRIDGE_PLACE, " GUI pushed an internal parameter for the wrong instrument");
            continue;
        }
        const ParameterDescriptor& descriptor =
            mController->GetEngineParamDescriptor(static_cast<uint32_t>(item.globalParamId), *slotKey);
        Processor::ParameterPacket packet;
        if (!handler->CreateParameterPacket(descriptor, item.normalizedValue, packet))
            continue;
        // An editor value has no position within the block, so it takes effect at the first
        // sample.
        packet.sampleOffset = 0;
        AppendEnginePacket(data, descriptor, packet);
    }

    SlotParamItem slotItem;
    // These values were queued by another slot's record whose route ended here, as kOtherSlot in
    // AddParameterPacketAlongOtherRoute. The link inversions are already applied, and the sample
    // offset of the point they came from is kept.
    while (data.FreeParameterCapacity() >= 2 && queues.mSlotParamQueue.Pop(slotItem))
    {
        const ParameterDescriptor& descriptor =
            mController->GetEngineParamDescriptor(static_cast<uint32_t>(slotItem.globalParamId));
        Processor::ParameterPacket packet;
        if (!handler->CreateParameterPacket(descriptor, slotItem.normalizedValue, packet))
            continue;
        packet.sampleOffset = slotItem.sampleOffset;
        AppendEnginePacket(data, descriptor, packet);
    }

    if (changes != nullptr)
        SendHostPoints(*changes, data, index, handler, result);
    return result;
}

// Looks nothing up: just the handler's key is noted, and the tables are found at first use. A
// block whose look-ups need no table therefore pays for no search.
ProcessDataManager::BlockDescriptors::BlockDescriptors(const IEngineHost& host, const PlugInHandler* handler) noexcept
    : mHost(&host), mHasHandler(handler != nullptr), mHandlerKey(handler != nullptr ? handler->GetInstrumentKey() : 0)
{
}

// Called once per slot, as SlotTable reads the remembered result afterwards. With one instrument
// in all three slots, the first call searches and the other two copy its answer. The slot must be
// below kSlots.
const InstrumentParamDesc* ProcessDataManager::BlockDescriptors::FindSlotTable(uint32_t slot) const noexcept
{
    // Slots usually share one instrument, and the handler plays one of theirs: each table is
    // searched for once.
    const int32_t key = mHost->GetSlotInstrumentKey(slot);
    const InstrumentParamDesc* table = nullptr;
    bool shared = false;
    // The flag shared is kept apart from the pointer because a remembered table may itself be
    // null; testing the pointer would repeat a search already known to find nothing.
    for (uint32_t other = 0; other < kSlots && !shared; ++other)
        if (mSlotFound[other] && mSlotKeys[other] == key)
        {
            table = mSlotTables[other];
            shared = true;
        }
    if (!shared && mHandlerFound && mHasHandler && key == mHandlerKey)
    {
        table = mHandlerTable;
        shared = true;
    }
    if (!shared)
        table = mHost->FindDescriptorTable(key);
    mSlotKeys[slot] = key;
    mSlotTables[slot] = table;
    // Set also when the table is null, so that a failed search is not repeated within the block.
    mSlotFound[slot] = true;
    return table;
}

// Looks at the slots' remembered tables but never calls FindSlotTable, which in turn reads just
// this result and its flag. The two can share answers without calling each other in a circle.
const InstrumentParamDesc* ProcessDataManager::BlockDescriptors::FindHandlerTable() const noexcept
{
    mHandlerFound = true;
    mHandlerTable = nullptr;
    if (!mHasHandler)
        return nullptr;
    for (uint32_t slot = 0; slot < kSlots; ++slot)
        if (mSlotFound[slot] && mSlotKeys[slot] == mHandlerKey)
            return mHandlerTable = mSlotTables[slot];
    return mHandlerTable = mHost->FindDescriptorTable(mHandlerKey);
}

// With a table the look-up is an index into it. kNoParamId, a slot beyond the tables and an
// instrument without a table all go to the controller instead, which gives the same descriptor by
// the slower way.
inline const ParameterDescriptor& ProcessDataManager::BlockDescriptors::Of(uint32_t globalId) const noexcept
{
    const uint32_t slot = GetSlotFromParamId(globalId);
    if (globalId != kNoParamId && slot < kSlots)
        if (const InstrumentParamDesc* table = SlotTable(slot))
            return table->GetDescriptor(GetIndexInSlot(globalId));
    return mHost->GetEngineParamDescriptor(globalId);
}

// Goes by the instrument the handler plays, which need not be the one the controller currently
// reports for the slot. HandlerSharesTable tells when both look-ups give the same result.
inline const ParameterDescriptor& ProcessDataManager::BlockDescriptors::OfHandlerInstrument(uint32_t globalId) const noexcept
{
    if (GetSlotFromParamId(globalId) < kSlots)
        if (const InstrumentParamDesc* table = HandlerTable())
            return table->GetDescriptor(GetIndexInSlot(globalId));
    return mHost->GetEngineParamDescriptor(globalId, mHandlerKey);
}

// For a single value outside the host loop: the descriptor look-ups made here serve one call and
// are then thrown away. The null test has to come first because the controller is dereferenced to
// build them.
ProcessDataManager::EngineRoute ProcessDataManager::FindEngineRoute(uint32_t globalId, uint32_t index,
                                                                  PlugInHandler* handler) const
{
    if (mPlugInsManager == nullptr || mController == nullptr)
        return EngineRoute {};
    return FindEngineRoute(globalId, index, handler, BlockDescriptors(*mController, handler));
}

// Walks from a parameter along its links to the one the engine knows. If A is not transmitted and
// links to B, which is, the route ends at B with one inversion: 0.25 sent to A arrives as 0.75.
// Two links give 0.25 again. Each early return leaves the kind at kNowhere unless it was set
// before.
ProcessDataManager::EngineRoute ProcessDataManager::FindEngineRoute(uint32_t globalId, uint32_t index,
                                                                  PlugInHandler* handler,
                                                                  const BlockDescriptors& descriptors,
                                                                  const ParameterDescriptor* known) const
{
    EngineRoute route;
    if (mPlugInsManager == nullptr || mController == nullptr)
        return route;

    // A not-transmitted parameter forwards 1 - value to its linked parameter; the depth limit
    // keeps a cyclic link from running away.
    for (uint32_t depth = 0; depth < kMaxLinkDepth; ++depth)
    {
        const uint32_t targetSlot = GetSlotFromParamId(globalId);
        const bool viaHandler = targetSlot == index && handler != nullptr;
        const auto sameTable = [&] {
            return targetSlot < BlockDescriptors::kSlots && globalId != kNoParamId
                   && descriptors.HandlerSharesTable(targetSlot);
        };
        // The known descriptor comes from the slot's table, whereas a parameter of this record
        // must be read from the handler's. It may stand in just at the first step, and when the
        // handler is involved only if both tables are the same one. A linked id always needs its
        // own look-up.
        const ParameterDescriptor& descriptor =
            depth == 0 && known != nullptr && (!viaHandler || sameTable())
                ? *known
                : (viaHandler ? descriptors.OfHandlerInstrument(globalId) : descriptors.Of(globalId));
        if (!descriptor.IsTransmitted())
        {
            // -1 means no link: the value ends here and the kind stays kNowhere.
            if (descriptor.mMasterParam == -1)
                return route;
            globalId = static_cast<uint32_t>(descriptor.mMasterParam);
            ++route.mInversions;
            continue;
        }
        route.mGlobalId = globalId;
        // A target in another slot is resolved no further, since its engine is served by that
        // slot's own record. The route holds just the id, and a slot without a queue set stays
        // kNowhere.
        if (targetSlot != index)
        {
            if (targetSlot < kNumQueueSets)
                route.mKind = EngineRoute::kOtherSlot;
            return route;
        }
        if (handler == nullptr)
            return route;
        route.mDescriptor = &descriptor;
        // The descriptor is already stored at this point, because the refused route needs it later
        // to report the parameter's name for each value.
        if (!handler->FindPacketTargetForBlock(descriptor, route.mTarget))
        {
            route.mKind = EngineRoute::kRefused;
            return route;
        }
        route.mKind = EngineRoute::kDirect;
        // A continuous parameter's packet carries the value as it is.
        route.mPassesValue = !descriptor.mDiscrete && !descriptor.mSecondEngineParamId;
        // A parameter with a second engine id gets neither flag. It then takes the longer way,
        // where AppendEnginePacket writes both packets.
        route.mScalesValue = descriptor.mDiscrete && !descriptor.mSecondEngineParamId;
        if (descriptor.mDiscrete)
            route.mScale = DiscreteValueScale::Of(descriptor, route.mTarget.mValueCount);
        return route;
    }
    // Reached when the links do not end within kMaxLinkDepth steps. The kind is still kNowhere, so
    // a cycle drops the value instead of sending it somewhere arbitrary.
    return route;
}

// The short way for the usual cases. Testing for a single free place is enough, as both flags
// exclude a second engine id. A full record falls through to the longer way, which logs the
// overflow.
inline bool ProcessDataManager::AddParameterPacketAlongRoute(const EngineRoute& route, ProcessDataWithBuffers& data,
                                                             float value, int32_t sampleOffset, PlugInHandler* handler)
{
    if (data.numParamsIn < ProcessDataWithBuffers::kParamsInCapacity)
    {
        if (route.mPassesValue)
        {
            for (uint32_t i = 0; i < route.mInversions; ++i)
                value = 1.0f - value;
            data.paramsIn[data.numParamsIn++] = Processor::ParameterPacket { route.mTarget.mId, sampleOffset, value };
            return true;
        }
        // A discrete value that scales cleanly is written here; the long way reports the rest.
        if (route.mScalesValue && mKeepsRoutes)
        {
            // Inverts a copy. If the scale refuses the value, the longer way starts from the
            // host's value and applies the inversions itself: with one link, 0.25 is 0.75 here and
            // must still be handed on as 0.25, or it would be turned twice.
            float inverted = value;
            for (uint32_t i = 0; i < route.mInversions; ++i)
                inverted = 1.0f - inverted;
            float engineValue = inverted;
            int64_t step = 0;
            if (route.mScale.Apply(inverted, engineValue, step) == DiscreteValueScale::kOk)
            {
                data.paramsIn[data.numParamsIn++] = Processor::ParameterPacket { route.mTarget.mId, sampleOffset, engineValue };
                return true;
            }
        }
    }
    return AddParameterPacketAlongOtherRoute(route, data, value, sampleOffset, handler);
}

// Handles whatever the short way does not write: two engine ids, other slots, refused targets,
// values that do not scale and a full record. The value must arrive without inversions applied.
// True means that there is a route; a full record still returns true after logging the dropped
// value.
bool ProcessDataManager::AddParameterPacketAlongOtherRoute(const EngineRoute& route, ProcessDataWithBuffers& data,
                                                           float value, int32_t sampleOffset, PlugInHandler* handler)
{
    for (uint32_t i = 0; i < route.mInversions; ++i)
        value = 1.0f - value;
    switch (route.mKind)
    {
    case EngineRoute::kNowhere:
        return false;
    case EngineRoute::kOtherSlot:
        // The index is in range because FindEngineRoute gives this kind just for slots below
        // kNumQueueSets. TakeBlockParams of the target slot takes the item out.
        mQueues[GetSlotFromParamId(route.mGlobalId)].mSlotParamQueue.Push(
            SlotParamItem { static_cast<int32_t>(route.mGlobalId), value, sampleOffset });
        return true;
    case EngineRoute::kRefused:
    {
        // Looked up again only to report why, at every value as before.
        EnginePacketTarget target;
        (void) handler->FindPacketTarget(*route.mDescriptor, target, true);
        AudioThreadLog::Log("parameters", kLogError, "Failed to CreateParameterPacket for param : ",
                            route.mDescriptor->mName);
        return false;
    }
    case EngineRoute::kDirect:
        break;
    }
    // For a continuous parameter this packet is final. For a discrete one Apply replaces the value
    // with the engine's, and a refusal has the whole packet rebuilt by the handler.
    Processor::ParameterPacket packet { route.mTarget.mId, sampleOffset, value };
    int64_t step = 0;
    if (route.mDescriptor->mDiscrete && route.mScale.Apply(value, packet.value, step) != DiscreteValueScale::kOk)
    {
        // Made the long way only to report why, at every value as before.
        packet = handler->MakeParameterPacket(*route.mDescriptor, route.mTarget, value);
        // MakeParameterPacket is not given the offset, so it has to be put into the new packet
        // again.
        packet.sampleOffset = sampleOffset;
    }
    if (!AppendEnginePacket(data, *route.mDescriptor, packet))
        AudioThreadLog::Log("process", kLogError, BRIDGE_PLACE, "too many param messages in input, overflow, param ",
                            route.mDescriptor->mName, " ignored");
    return true;
}

// While the setting is off, KeptRoutesFor is not called and changes go unnoticed. Moving the
// generation on makes sure that routes from before are not used when it is turned on again. The
// flag is a plain bool, which is why no block may run meanwhile.
void ProcessDataManager::SetKeepsRoutes(bool keep) noexcept
{
    mKeepsRoutes = keep;
    ForgetRoutes();
}

// Collects what the kept routes depend on and compares it with the last block's. The index must be
// below kNumQueueSets and both the controller and the plug-in manager present, which
// SendHostPoints checks or has been assured of.
ProcessDataManager::KeptRoutes& ProcessDataManager::KeptRoutesFor(uint32_t index, const PlugInHandler* handler) noexcept
{
    RouteInputs inputs;
    inputs.mHandler = handler;
    if (handler != nullptr)
    {
        inputs.mHandlerTargets = handler->GetTargetGeneration();
        inputs.mHandlerKey = handler->GetInstrumentKey();
    }
    for (uint32_t slot = 0; slot < BlockDescriptors::kSlots; ++slot)
        inputs.mSlotKeys[slot] = mController->GetSlotInstrumentKey(slot);
    const auto& slots = mPlugInsManager->GetSlots();
    // A kept route skips the comparison of a descriptor's processor with the slot's, so a new
    // processor id must empty the places.
    inputs.mProcessorId = index < slots.size() ? slots[index].mProcessorId : -1;
    // Likewise a queue on a kept route is not compared with the two ids that silence notes. If one
    // of them changes, a route kept for that parameter would bypass its special handling.
    inputs.mAllSoundsOffId = mAllSoundsOffParamId ? *mAllSoundsOffParamId : int64_t { -1 };
    inputs.mAllNotesOffId = mAllNotesOffParamId ? *mAllNotesOffParamId : int64_t { -1 };
    // Both counts only grow, so their sum changes whenever either does.
    inputs.mGeneration = mRouteGeneration.load(std::memory_order_acquire) + GetDescriptorBindingGeneration();

    KeptRoutes& kept = mKeptRoutes[index];
    if (!kept.mHasInputs || !(kept.mInputs == inputs))
    {
        // Raising the epoch empties all 64 places at once without touching them, since Find
        // accepts just places with the present epoch. Example: places stored in epoch 7 no longer
        // match after the step to 8.
        kept.mInputs = inputs;
        kept.mHasInputs = true;
        // Places of an older epoch read as empty; clear them all once the count wraps.
        if (++kept.mEpoch == 0)
        {
            kept.mPlaces.fill(KeptRoute {});
            // Restarts at 1 because 0 marks an empty place. With an epoch of 0, a default place
            // would pass for a kept route of host id 0.
            kept.mEpoch = 1;
        }
    }
    return kept;
}

// Guards the store in SendHostPoints: whatever a kept route was built from must be something
// KeptRoutesFor can see changing.
bool ProcessDataManager::IsKeepable(const EngineRoute& route, const ParameterDescriptor& descriptor,
                                    const PlugInHandler* handler) noexcept
{
    // A link reads a second descriptor, and another handler's records change unseen.
    if (route.mInversions != 0 || (route.mDescriptor != nullptr && route.mDescriptor != &descriptor))
        return false;
    // These kinds depend on the handler's look-up of the engine target, so they are kept just when
    // the handler itself holds it; its target generation then reports a change.
    if (route.mKind == EngineRoute::kDirect || route.mKind == EngineRoute::kRefused)
        return handler != nullptr && handler->HoldsPacketTargetOf(descriptor);
    // Without links, kNowhere and kOtherSlot follow from the descriptor, the slot numbers and
    // whether there is a handler, and hold no engine target that could go stale.
    return true;
}

// Inline: its call cost more than its body at a few points a queue.
[[gnu::always_inline]] inline void ProcessDataManager::SendPlainPoints(Steinberg::Vst::IParamValueQueue& queue, int32_t points,
                                                const EngineRoute& route, ValueCachePlace cachePlace,
                                                ProcessDataWithBuffers& data, PlugInHandler* handler)
{
    // Tells a queue without a readable point from one whose last value is 0. In the first case the
    // cache must keep what it has.
    bool read = false;
    float last = 0.0f;
    for (int32_t point = 0; point < points; ++point)
    {
        int32_t sampleOffset = 0;
        Steinberg::Vst::ParamValue pointValue = 0.0;
        if (queue.getPoint(point, sampleOffset, pointValue) != Steinberg::kResultOk)
        {
            AudioThreadLog::Log("process", kLogError, BRIDGE_PLACE, "error when reading event");
            continue;
        }
        last = static_cast<float>(pointValue);
        read = true;
        AddParameterPacketAlongRoute(route, data, last, sampleOffset, handler);
    }
    // The cache gets the last readable value as the host sent it, before any link inversion.
    // Points 0.2, unreadable, 0.7 send two packets and leave 0.7 in the cache.
    if (read)
        if (float* const cacheEntry = cachePlace.In(mValueCaches))
            *cacheEntry = last;
}

/** What SendHostPoints reads once a block, and only for a queue without a kept route. */
struct ProcessDataManager::HostPointsBlock
{
    HostPointsBlock(const ProcessDataManager& bridge, uint32_t index, PlugInHandler* handler)
        : mDescriptors(*bridge.mController, handler)
    {
        // Read the member, not the accessor: an instrument without helpers is normal here and
        // must not log an assertion every block.
        const InstrumentParamDesc* firstSlotTable = mDescriptors.SlotTable(0);
        // The second look-up by key covers a controller that gives no table. Slot 0's instrument
        // decides where the MIDI helper parameters begin, whichever record is being filled.
        if (firstSlotTable == nullptr)
            firstSlotTable = FindInstrumentParamDesc(bridge.SlotInstrumentKey(0));
        if (firstSlotTable != nullptr)
            mFirstCC = firstSlotTable->mFirstMIDIHelper;
        mLearnActive = bridge.mController->IsMidiLearnActive();
        mMidiConfig = bridge.mController->GetMidiConfigManager();
        // The assignments as the message thread last published them, held for this block.
        if (mMidiConfig != nullptr && mFirstCC != InstrumentParamDesc::kNoMidiHelper)
            mAssignments.emplace(*mMidiConfig);

        PlugInsManager* manager = bridge.mPlugInsManager;
        if (manager != nullptr && index < manager->GetSlots().size())
        {
            // Without such a slot the id stays -1 and the live handler null; SendHostPoints then
            // skips the mapped targets. This handler comes from the slot list and need not be the
            // one passed to the block.
            mSlotProcessorId = manager->GetSlots()[index].mProcessorId;
            mLiveHandler = manager->GetSlots()[index].mHandler.get();
        }
    }

    const BlockDescriptors mDescriptors;
    uint32_t mFirstCC = InstrumentParamDesc::kNoMidiHelper;
    bool mLearnActive = false;
    JuceCorvellLib::MidiConfigManager* mMidiConfig = nullptr;
    std::optional<JuceCorvellLib::MidiConfigManager::ScopedAudioAssignments> mAssignments;
    int32_t mSlotProcessorId = -1;
    PlugInHandler* mLiveHandler = nullptr;
};

// Reads each host queue once. A kept route sends its points straight on; otherwise the parameter
// is identified, filtered for this record and sent, with controller scaling, macros and mappings
// added where they apply. The result is only ever lowered to false, and one failing queue does not
// stop the others.
void ProcessDataManager::SendHostPoints(Steinberg::Vst::IParameterChanges& changes, ProcessDataWithBuffers& data,
                                        uint32_t index, PlugInHandler* handler, bool& result)
{
    // Stands before the return for an empty block, so a changed mapping drops the old base values
    // and routes even when the host sends no points in that block.
    ParamMappingMgr* mapping = mController->GetParamMappingMgr();
    if (mapping != nullptr && mapping->ExchangeChanged())
    {
        mMappingBaseValues.clear();
        mMappingTouched.clear();
        ForgetRoutes();
    }

    // Most blocks bring no change at all: skip the look-ups below for them.
    const int32_t queueCount = changes.getParameterCount();
    if (queueCount <= 0)
        return;

    // Asked only for a macro source, which most blocks never bring: the assign modes of every
    // slot are read at most once a block.
    std::optional<bool> mappingIdle;
    const auto isMappingIdle = [&] {
        if (!mappingIdle)
            mappingIdle = mapping != nullptr && !mapping->IsAnyAssignModeOn();
        return *mappingIdle;
    };

    KeptRoutes* const kept = mKeepsRoutes && index < kNumQueueSets && mPlugInsManager != nullptr
                                 ? &KeptRoutesFor(index, handler)
                                 : nullptr;
    // Made at the first queue that has no kept route.
    std::optional<HostPointsBlock> block;

    for (int32_t q = 0; q < queueCount; ++q)
    {
        Steinberg::Vst::IParamValueQueue* queue = changes.getParameterData(q);
        if (queue == nullptr)
            continue;
        const int32_t points = queue->getPointCount();
        if (points <= 0)
            continue;
        const uint32_t hostId = queue->getParameterId();

        // A macro source is asked for at every block: the controller may make one at any time.
        if (kept != nullptr)
            if (const KeptRoute* keptRoute = kept->Find(hostId); keptRoute != nullptr && !mController->IsMappingSource(hostId))
            {
                // The checks on name, processor and silencing ids were passed when this route was
                // stored, and KeptRoutesFor has just confirmed that their inputs are the same.
                // Skipping them also means that the block's look-ups need not be built.
                SendPlainPoints(*queue, points, keptRoute->mRoute, keptRoute->mCachePlace, data, handler);
                continue;
            }
        if (!block)
            block.emplace(*this, index, handler);
        const uint32_t firstCC = block->mFirstCC;
        const auto& assignments = block->mAssignments;
        const BlockDescriptors& descriptors = block->mDescriptors;

        JuceCorvellLib::MidiAssignmentInfo assignment;
        int32_t ccController = 0;
        int32_t ccChannel = 0;
        bool viaCC = false;
        if (firstCC != InstrumentParamDesc::kNoMidiHelper && IsMIDICCHelperParam(firstCC, hostId))
        {
            // The helper ids run through all controllers of one channel before the next channel
            // begins. With N controllers per channel, the id firstCC + 2N + 7 stands for
            // controller 7 on channel 2, both counted from 0.
            const auto channel = static_cast<int32_t>((hostId - firstCC) / kMidiControllersPerChannel);
            const auto controller = static_cast<int32_t>((hostId - firstCC) % kMidiControllersPerChannel);
            if (!assignments)
                continue;
            // A controller without an assignment is ignored, and so is each one while MIDI learn
            // is active, so that a knob moved for learning does not also move a parameter.
            assignment = (*assignments)->Get(controller, channel, false);
            if (!assignment.found || assignment.paramId == -1 || block->mLearnActive)
                continue;
            // Changes the local copy for this queue alone; the published assignment keeps its
            // takeover mode for blocks that are not offline.
            if (data.offline != 0
                && (assignment.takeover == JuceCorvellLib::kTakeoverHook || assignment.takeover == JuceCorvellLib::kTakeoverScale))
                assignment.takeover = JuceCorvellLib::kTakeoverNone;
            ccController = controller;
            ccChannel = channel;
            viaCC = true;
        }

        // From here on the target is the parameter actually moved, and hostId serves just as the
        // key of the kept route.
        const uint32_t target = viaCC ? static_cast<uint32_t>(assignment.paramId) : hostId;
        const ParameterDescriptor& descriptor = descriptors.Of(target);
        // The look-up returns a reference in any case, so an empty name is the sign of an unknown
        // parameter. The queue is skipped and reported through the result.
        if (descriptor.mName.empty())
        {
            AudioThreadLog::Log("process", kLogError, BRIDGE_PLACE, "error paramid unknown");
            result = false;
            continue;
        }

        // While an assign mode is on, or without a mapping manager, a macro source is treated like
        // an ordinary parameter. The order matters for cost: the assign modes are read just for a
        // real source.
        const bool isMacroSource = mController->IsMappingSource(target) && isMappingIdle();
        if (descriptor.IsTransmitted() && !isMacroSource)
        {
            // Each record of a block is offered the host's changes, so a parameter of another
            // slot's processor is left to that slot's record.
            if (descriptor.mProcessorInstance != block->mSlotProcessorId)
                continue;
            if (descriptor.mEngineParamId == kNoParamId)
            {
                AudioThreadLog::Log("process", kLogError, "can't forward parameter ", descriptor.mName,
                          " as it was not connected to a processor param", BRIDGE_PLACE);
                result = false;
                continue;
            }
        }
        else if (descriptor.mProcessorInstance == -1 && index != 0)
        {
            // A parameter bound to no processor is taken by record 0 alone. Otherwise every record
            // would send its value along the links and the target would receive it several times.
            continue;
        }

        // A parameter that is mappable but not map-assignable spreads to its mapped targets just
        // when a MIDI controller moves it, not when the host automates it.
        const bool mapsThisChange = mapping != nullptr && IsMappable(descriptor)
                                    && ((descriptor.mMappingRoles & ParamFlags::kMappingRoleMapAssignable) != 0 || viaCC);
        uint32_t reservedBase = 0;
        uint32_t reservedTargets = 0;
        bool reserved = false;

        // The same target for every point of the queue: its engine route and, for a parameter
        // no mapping touches, its cache entry are found once.
        const EngineRoute route = FindEngineRoute(target, index, handler, descriptors, &descriptor);
        const bool cacheOnly = !IsMappable(descriptor);
        // Restricted to record 0, so the two silencing parameters get their special handling once
        // per block and not once per slot.
        const bool silencesNotes = index == 0
                                   && ((mAllSoundsOffParamId && static_cast<uint32_t>(*mAllSoundsOffParamId) == target)
                                       || (mAllNotesOffParamId && static_cast<uint32_t>(*mAllNotesOffParamId) == target));
        // The common case, a parameter that no controller, macro or mapping is involved with:
        // each point goes straight on its route, and the cache keeps the last value. Its route
        // is kept for the next blocks when the descriptor came from a table.
        if (!viaCC && !silencesNotes && !isMacroSource && !mapsThisChange && cacheOnly)
        {
            const ValueCachePlace cachePlace = ValueCachePlace::Of(target);
            // A newcomer simply replaces what its place held: with 64 places, the ids 5 and 69
            // share place 5. Losing a place costs one more resolution and nothing else. Without a
            // table the descriptor is not known to last, so such a route is not kept.
            if (kept != nullptr && GetSlotFromParamId(target) < BlockDescriptors::kSlots
                && descriptors.SlotTable(GetSlotFromParamId(target)) != nullptr && IsKeepable(route, descriptor, handler))
                kept->mPlaces[hostId % KeptRoutes::kPlaces] = KeptRoute { hostId, kept->mEpoch, route, cachePlace };
            SendPlainPoints(*queue, points, route, cachePlace, data, handler);
            continue;
        }
        // Stays null for a mappable parameter, whose cache entries are written by
        // UpdateValueCacheAndMappings instead.
        float* const cacheEntry = cacheOnly ? FindCacheEntry(mValueCaches, target) : nullptr;

        for (int32_t point = 0; point < points; ++point)
        {
            int32_t sampleOffset = 0;
            Steinberg::Vst::ParamValue pointValue = 0.0;
            if (queue->getPoint(point, sampleOffset, pointValue) != Steinberg::kResultOk)
            {
                AudioThreadLog::Log("process", kLogError, BRIDGE_PLACE, "error when reading event");
                continue;
            }
            auto value = static_cast<float>(pointValue);

            if (viaCC)
            {
                const float range = assignment.max - assignment.min;
                // The range may be negative, which reverses the controller: with min 1 and max 0,
                // a value of 0.25 becomes 0.75. With 0.2 and 0.8, a value of 0.5 stays 0.5.
                float scaled = assignment.min + value * range;
                if (assignment.takeover == JuceCorvellLib::kTakeoverLegacyRelative)
                    block->mMidiConfig->ApplyTakeover(1, ccController, ccChannel, assignment.takeover, scaled, scaled);
                if (assignment.relative)
                {
                    // A relative encoder sends its offset from 64/127; the range scales the step.
                    const float lower = std::min(assignment.min, assignment.max);
                    const float upper = std::max(assignment.min, assignment.max);
                    // Steps on from the last value sent. With the full range and 0.5 in the cache,
                    // the byte 65 adds 1/127 and gives about 0.508, while 64 changes nothing.
                    value = std::clamp(CachedValue(target) + (value - kRelativeCentre) * range, lower, upper);
                }
                else if (assignment.takeover == JuceCorvellLib::kTakeoverLegacyRelative)
                {
                    value = scaled;
                }
                else
                {
                    // The takeover gets the parameter's last value as its starting point. When it
                    // answers false, the point is dropped whole: no packet is sent and the cache
                    // stays as it was.
                    float applied = CachedValue(target);
                    if (!block->mMidiConfig->ApplyTakeover(1, ccController, ccChannel, assignment.takeover, scaled, applied))
                        continue;
                    value = applied;
                }
            }

            if (silencesNotes)
            {
                // The host's value is replaced by a pulse: first 1, then the 0 sent below at the
                // same offset. Every readable point thus triggers the engine anew, and the cache
                // ends at 0, ready for the next one.
                AddParameterPacketAlongRoute(route, data, 1.0f, sampleOffset, handler);
                value = 0.0f;
            }

            AddParameterPacketAlongRoute(route, data, value, sampleOffset, handler);
            if (!cacheOnly)
                UpdateValueCacheAndMappings(mController, target, value, mValueCaches, mMappedValues, mMappingScratch);
            else if (cacheEntry != nullptr)
                *cacheEntry = value;

            // For slots 1 and 2 the redirect is held back while the same parameter is being edited
            // there.
            if (isMacroSource && !((index == 1 || index == 2) && mController->IsParamBeingEdited(index, target)))
            {
                if (const auto redirect = mController->GetMacroRedirect(target, value))
                {
                    // The redirect may lead to a parameter with a different route, so its own is
                    // looked up for each point. Its value is cached and mapped just like one sent
                    // by the host.
                    AddParameterPacketOnAudioEngineQueue(data, redirect->mTargetId, redirect->mValue, sampleOffset, index,
                                                         handler);
                    UpdateValueCacheAndMappings(mController, redirect->mTargetId, redirect->mValue, mValueCaches,
                                                mMappedValues, mMappingScratch);
                }
            }

            if (!mapsThisChange || block->mLiveHandler == nullptr)
                continue;

            // Taken after this point's value went into the cache, so the mappings work with the
            // new value and not with the previous one.
            const MappingCurrentValues current = CurrentValuesOf(mValueCaches);
            mapping->ApplyMappingsToBlock(target, value, mMappedValues, mMappingScratch, &current);
            // Leaves the targets this record can deliver: those of other slots go out, and so do
            // those that are neither transmitted nor linked. Removing them in place shrinks the
            // list without allocating.
            mMappedValues.erase(std::remove_if(mMappedValues.begin(), mMappedValues.end(),
                                               [&](const MappedValue& mapped) {
                                                   const auto id = static_cast<uint32_t>(mapped.mTargetId);
                                                   if (GetSlotFromParamId(id) != index)
                                                       return true;
                                                   const ParameterDescriptor& d = mController->GetEngineParamDescriptor(id);
                                                   return !d.IsTransmitted() && d.mMasterParam == -1;
                                               }),
                                mMappedValues.end());
            if (mMappedValues.empty())
                continue;

            if (!reserved)
            {
                // Multiplied in 64 bits so that a large number of points cannot wrap round to a
                // small figure and pass the test.
                const uint64_t needed = static_cast<uint64_t>(points) * mMappedValues.size();
                if (needed > data.FreeParameterCapacity())
                {
                    AudioThreadLog::Log("process", kLogError, BRIDGE_PLACE, "too many param messages in input, overflow, mappable param ",
                              descriptor.mName, " ignored");
                    // Ends the points of this queue, not the loop over the queues. The present
                    // point's own packet has already been written; the queue's remaining points
                    // are dropped and the next parameter is still read.
                    break;
                }
                // The places are set aside once, at the first point that has targets, for all
                // points of the queue. Own packets of later points are appended behind them.
                reserved = true;
                reservedBase = data.numParamsIn;
                reservedTargets = static_cast<uint32_t>(mMappedValues.size());
                // Places that stay unfilled keep id -1 and are squeezed out after the last point.
                for (uint64_t i = 0; i < needed; ++i)
                    data.paramsIn[reservedBase + i] = Processor::ParameterPacket { -1, 0, 0.0f };
                data.numParamsIn += static_cast<uint32_t>(needed);
            }

            // A later point may yield more targets than the first. The number reserved is the
            // limit, as writing further would overwrite packets behind the reserved places.
            const uint32_t targets = std::min(reservedTargets, static_cast<uint32_t>(mMappedValues.size()));
            for (uint32_t j = 0; j < targets; ++j)
            {
                auto targetId = static_cast<uint32_t>(mMappedValues[j].mTargetId);
                float targetValue = mMappedValues[j].mValue;
                const ParameterDescriptor* targetDescriptor = &mController->GetEngineParamDescriptor(targetId);
                // A target that is not itself sent passes its inverted value to the linked
                // parameter: 0.3 becomes 0.7. Just one link is followed here, unlike in
                // FindEngineRoute.
                if (!targetDescriptor->IsTransmitted() && targetDescriptor->mMasterParam != -1)
                {
                    targetId = static_cast<uint32_t>(targetDescriptor->mMasterParam);
                    targetValue = 1.0f - targetValue;
                    targetDescriptor = &mController->GetEngineParamDescriptor(targetId);
                }
                // Comes before the packet is made, so the cache also remembers a value for which
                // the handler gives no packet.
                StoreCachedValue(mValueCaches, targetId, targetValue);
                Processor::ParameterPacket packet;
                if (!block->mLiveHandler->CreateParameterPacket(*targetDescriptor, targetValue, packet))
                    continue;
                packet.id = static_cast<int32_t>(targetDescriptor->mEngineParamId);
                packet.sampleOffset = sampleOffset;
                // Grouped by target, with its points in order. With 3 points and 2 targets, target
                // 0 has places 0 to 2 and target 1 places 3 to 5; point 2 of target 1 goes to 1 *
                // 3 + 2 = 5.
                data.paramsIn[reservedBase + j * static_cast<uint32_t>(points) + static_cast<uint32_t>(point)] = packet;
            }
        }

        if (reserved)
        {
            // The range runs to the end of the list, not just over the reserved places, because
            // packets of later points stand behind them and have to move up. std::remove_if keeps
            // the order of those that stay.
            Processor::ParameterPacket* begin = data.paramsIn + reservedBase;
            Processor::ParameterPacket* end = data.paramsIn + data.numParamsIn;
            Processor::ParameterPacket* kept =
                std::remove_if(begin, end, [](const Processor::ParameterPacket& p) { return p.id == -1; });
            data.numParamsIn = static_cast<uint32_t>(kept - data.paramsIn);
        }
    }
}

// Resolves the route anew at each call, so it suits a single value such as a macro redirect. A
// whole queue of points should use one route for all of them.
bool ProcessDataManager::AddParameterPacketOnAudioEngineQueue(ProcessDataWithBuffers& data, uint32_t globalId,
                                                              float value, int32_t sampleOffset, uint32_t index,
                                                              PlugInHandler* handler)
{
    return AddParameterPacketAlongRoute(FindEngineRoute(globalId, index, handler), data, value, sampleOffset, handler);
}

// False means that the value was not queued. TearDownCorvellProcessData reacts to that for engine
// values by raising the overflow flag.
bool ProcessDataManager::AddParameterPacketOnOutputQueue(const Processor::ParameterPacket& packet, uint32_t index)
{
    if (index >= kNumQueueSets)
        return false;
    if (!mQueues[index].mParamOutputQueue.Push(packet))
    {
        AudioThreadLog::Log("parameters", kLogError, BRIDGE_PLACE, "No more space available in the parameter output queue");
        return false;
    }
    return true;
}

// Works just on the caches and lists handed in and reads no member of the bridge. The two vectors
// are scratch space whose earlier content is replaced when mappings are applied. It changes cached
// values and sends nothing to an engine.
void ProcessDataManager::UpdateValueCacheAndMappings(IEngineHost* controller, uint32_t globalId, float value,
                                                     ValueCaches& caches, std::vector<MappedValue>& mappedValues,
                                                     std::vector<uint64_t>& mappingScratch)
{
    // The parameter's own entry is written first, so it is right even when there is no controller
    // or mapping manager to go on with.
    StoreCachedValue(caches, globalId, value);
    if (controller == nullptr)
        return;
    ParamMappingMgr* mapping = controller->GetParamMappingMgr();
    if (mapping == nullptr)
        return;

    // A parameter driven by a single mapping passes its value up to its source.
    for (uint32_t depth = 0; depth < kMaxLinkDepth; ++depth)
    {
        // If B alone drives A, a value of 0.6 for A is stored for B as well, and the walk goes on
        // from B. It ends at a parameter with no mapping, several mappings or a mapped slot.
        const ParameterDescriptor& descriptor = controller->GetEngineParamDescriptor(globalId);
        if (!(IsMappable(descriptor) && descriptor.mNbMapping == 1 && descriptor.mMappedSlot == -1))
            break;
        const auto source = mapping->FindMappingForValue(globalId);
        if (!source)
            return;
        globalId = *source;
        StoreCachedValue(caches, globalId, value);
    }

    // Read again because globalId may have moved up to a source during the walk.
    const ParameterDescriptor& descriptor = controller->GetEngineParamDescriptor(globalId);
    if (IsMappable(descriptor) && descriptor.mNbMapping == 1)
    {
        // An id beyond the three cached slots is turned away after its internal bit is removed, so
        // that an internal parameter is judged by its slot.
        const auto target = mapping->GetNthMappingSource(globalId, 0);
        if (!target || (*target & ~kInternalParamIdBit) >= kNumValueCacheSlots * kParamIdsPerSlot)
            return;
        // The other end shows the value plus what its mappings add, held within 0 to 1: 0.9 with a
        // sum of 0.3 is stored as 1.0.
        const float sum = mapping->GetMappedValueSum(*target);
        StoreCachedValue(caches, *target, std::clamp(value + sum, 0.0f, 1.0f));
        return;
    }

    if (controller->GetSlotInstrumentKey(GetSlotFromParamId(globalId)) == kMultiSlotInstrumentKey && IsMappable(descriptor)
        && descriptor.mNbMapping >= 5)
    {
        // Spreads a widely mapped value of the multi-slot instrument to the cached values of slots
        // 1 and 2. Just targets with more than one mapping are stored.
        const MappingCurrentValues current = CurrentValuesOf(caches);
        mapping->ApplyMappingsToBlock(globalId, value, mappedValues, mappingScratch, &current);
        for (const MappedValue& mapped : mappedValues)
        {
            const auto id = static_cast<uint32_t>(mapped.mTargetId);
            const uint32_t slot = GetSlotFromParamId(id);
            if (slot != 1 && slot != 2)
                continue;
            const ParameterDescriptor& target = controller->GetEngineParamDescriptor(id);
            if (IsMappable(target) && target.mNbMapping > 1)
                StoreCachedValue(caches, id, mapped.mValue);
        }
    }
}

//==============================================================================
void ProcessDataManager::SetUpMidi(Steinberg::Vst::ProcessData& hostData, ProcessDataWithBuffers& data, uint32_t index,
                                   PlugInHandler* handler, int32_t* routingState)
{
    // The order is that of arrival: what earlier blocks deferred, then the hook's and the editor's
    // packets, then the host's events. The state is checked again before each ring, since any step
    // may have switched it to kRouteDeferAll.
    if (index >= kNumQueueSets)
        return;
    int32_t localState = kRouteNormal;
    // Without a state from the caller, routing starts as normal and whatever it becomes is
    // forgotten when this call ends.
    if (routingState == nullptr)
        routingState = &localState;
    QueueSet& queues = mQueues[index];

    // The rings are empty in most blocks: the emptiness is checked here, without a call.
    if (*routingState != kRouteDeferAll && !IsEmpty(queues.mDeferredMidiQueue))
        DrainMidiQueue(queues.mDeferredMidiQueue, index, handler, data, routingState);
    BeforeEditorMidi(index, handler, hostData, data, routingState);
    if (*routingState != kRouteDeferAll && !IsEmpty(queues.mMidiInputQueue))
        DrainMidiQueue(queues.mMidiInputQueue, index, handler, data, routingState);

    Steinberg::Vst::IEventList* events = hostData.inputEvents;
    if (events == nullptr)
        return;

    int32_t count = std::max(events->getEventCount(), 0);
    // The inner minimum keeps the unsigned subtraction from wrapping below zero. Packets drained
    // from the rings have already used some of the room, so the host's events get what is left.
    const auto room = static_cast<int32_t>(ProcessDataWithBuffers::kMidiInCapacity - std::min(data.numMidiIn, ProcessDataWithBuffers::kMidiInCapacity));
    if (count > room)
    {
        AudioThreadLog::Log("process", kLogError, BRIDGE_PLACE, "too many midi messages in input, overflow, some message are ignored");
        count = room;
    }

    for (int32_t i = 0; i < count; ++i)
    {
        // Events are read even while everything is deferred: the host offers them for this block
        // alone, so AddMidiPacket has to put them into the deferred ring.
        Steinberg::Vst::Event event {};
        if (events->getEvent(i, event) != Steinberg::kResultOk)
        {
            AudioThreadLog::Log("process", kLogError, BRIDGE_PLACE, "error when reading event");
            continue;
        }
        Processor::MIDIPacket packet;
        if (!SteinbergToCorvellMIDIPacket(event, packet))
            continue;

        if (mMidiChannelParamId && mController != nullptr)
        {
            if (const auto selected = mController->GetCurrentInternalParamValue(static_cast<uint32_t>(*mMidiChannelParamId)))
            {
                // Also for a value between two entries, or NaN (omni).
                const auto channel = static_cast<int32_t>(DiscreteIndex(mMidiChannelEntries, *selected));
                // Packets count channels from 0, while the selection uses 0 for omni and 1 to 16
                // for the channels. Selection 3 thus lets status 0x92 pass and drops 0x93. The
                // editor's packets come through DrainMidiQueue and are not filtered this way.
                const int32_t packetChannel = packet.status & 0x0F;
                AudioThreadLog::Log("midi", kLogInfo, "Note on channel ", packetChannel, " - selected channel = ", channel);
                if (channel != 0 && channel != packetChannel + 1)
                    continue;
            }
        }
        AddMidiPacket(index, handler, data, packet, routingState, true);
    }
}

void ProcessDataManager::DrainMidiQueue(MidiRing& ring, uint32_t index, PlugInHandler* handler, ProcessDataWithBuffers& data,
                                        int32_t* routingState)
{
    int32_t localState = kRouteNormal;
    if (routingState == nullptr)
        routingState = &localState;
    // Only what was there at the start: a packet deferred again goes back into this ring.
    size_t pending = MidiRing::kCapacity - ring.FreeSpace();
    Processor::MIDIPacket packet;
    while (pending-- > 0 && *routingState != kRouteDeferAll && ring.Pop(packet))
        AddMidiPacket(index, handler, data, packet, routingState, true);
}

// Returns whether the packet was a note-on that was handled here, not whether the engine got it.
// With requeue false nothing is put aside, so in the kRouteDeferAll state the packet still goes to
// the engine's record.
bool ProcessDataManager::AddMidiPacket(uint32_t index, PlugInHandler* handler, ProcessDataWithBuffers& data,
                                       const Processor::MIDIPacket& packet, int32_t* routingState, bool requeue)
{
    if (index >= kNumQueueSets)
        return false;
    int32_t localState = kRouteNormal;
    int32_t& state = routingState != nullptr ? *routingState : localState;
    QueueSet& queues = mQueues[index];

    if (requeue && state == kRouteDeferAll)
    {
        Processor::MIDIPacket deferred = packet;
        // The offset belonged to this block. Played in a later one, the packet starts at its first
        // sample.
        deferred.sampleOffset = 0;
        queues.mDeferredMidiQueue.Push(deferred);
        return false;
    }

    const bool noteOn = IsNoteOn(packet);
    const bool noteOff = IsNoteOff(packet);
    // Protects the note bitset below: std::bitset throws for an index of 128 or more, and nothing
    // here may throw.
    if ((noteOn || noteOff) && packet.data1 >= 128)
        return false;

    bool accepted = true;
    if (noteOn)
    {
        // The count is of distinct note numbers, whatever the channel. Two note-ons of note 60
        // followed by one release give 1, 1 and 0, so the count always equals the bits set.
        if (!mHeldNotes[index].test(packet.data1))
        {
            mHeldNotes[index].set(packet.data1);
            ++mHeldNoteCount[index];
        }
    }
    else if (noteOff)
    {
        if (mHeldNotes[index].test(packet.data1))
        {
            mHeldNotes[index].reset(packet.data1);
            --mHeldNoteCount[index];
        }
    }
    else
    {
        accepted = AcceptMidiPacket(index, handler, data, packet, packet.sampleOffset);
    }

    // A slot without an instrument takes MIDI just while a transition is under way. The held notes
    // were updated above in any case, so they follow what was played and not what the engine
    // received.
    if ((index == 1 || index == 2) && SlotInstrumentKey(index) == 0
        && (mPlugInsManager == nullptr || mPlugInsManager->GetTransitionKind() == 0))
        accepted = false;

    // A withheld note-on is the one kind held back by the routing state here; releases and other
    // messages still reach the engine until deferral begins.
    if (accepted && !(noteOn && state == kRouteWithholdNoteOns) && data.numMidiIn < ProcessDataWithBuffers::kMidiInCapacity)
        data.midiIn[data.numMidiIn++] = packet;

    if (requeue && noteOn && state == kRouteWithholdNoteOns)
    {
        Processor::MIDIPacket deferred = packet;
        deferred.sampleOffset = 0;
        queues.mDeferredMidiQueue.Push(deferred);
        // The first withheld note switches the record to full deferral. Whatever follows is queued
        // behind it, so its own release cannot overtake it and reach the engine first.
        state = kRouteDeferAll;
    }
    return noteOn;
}

// False means that there is nothing for the engine, and the caller skips the event. Example: a
// note-on on channel 2, pitch 60, velocity 0.8 becomes 0x92, 60, 101, since 101.6 is cut. The
// packet is reset first, so nothing of an earlier one remains.
bool ProcessDataManager::SteinbergToCorvellMIDIPacket(const Steinberg::Vst::Event& event, Processor::MIDIPacket& packet)
{
    using Steinberg::Vst::Event;
    packet = Processor::MIDIPacket {};
    packet.sampleOffset = event.sampleOffset;
    packet.byteCount = 3;

    // Channels and notes from the host are checked: a bad one must not index anything.
    const auto validNote = [](int16_t channel, int16_t pitch) {
        return channel >= 0 && channel < 16 && pitch >= 0 && pitch < 128;
    };

    switch (event.type)
    {
        case Event::kNoteOnEvent:
            if (!validNote(event.noteOn.channel, event.noteOn.pitch))
                return false;
            packet.status = static_cast<uint8_t>(0x90 + event.noteOn.channel);
            packet.data1 = static_cast<uint8_t>(event.noteOn.pitch);
            packet.data2 = ToMidiByte(event.noteOn.velocity);
            AudioThreadLog::Log("midi", kLogNotice, kQualifiedMidiConversion, __LINE__, " send note ON ", static_cast<int>(packet.data1),
                      " vel ", static_cast<int>(packet.data2));
            return true;
        case Event::kNoteOffEvent:
            if (!validNote(event.noteOff.channel, event.noteOff.pitch))
                return false;
            packet.status = static_cast<uint8_t>(0x80 + event.noteOff.channel);
            packet.data1 = static_cast<uint8_t>(event.noteOff.pitch);
            packet.data2 = ToMidiByte(event.noteOff.velocity);
            AudioThreadLog::Log("midi", kLogNotice, kQualifiedMidiConversion, __LINE__, " send note OFF");
            return true;
        case Event::kPolyPressureEvent:
            if (!validNote(event.polyPressure.channel, event.polyPressure.pitch))
                return false;
            packet.status = static_cast<uint8_t>(0xA0 + event.polyPressure.channel);
            packet.data1 = static_cast<uint8_t>(event.polyPressure.pitch);
            packet.data2 = ToMidiByte(event.polyPressure.pressure);
            AudioThreadLog::Log("midi", kLogNotice, kQualifiedMidiConversion, __LINE__, " send PolyPressure ",
                      static_cast<int>(packet.data1), " vel ", static_cast<int>(packet.data2));
            return true;
        case Event::kDataEvent:
        {
            const auto& dataEvent = event.data;
            if (dataEvent.type == Steinberg::Vst::DataEvent::kMidiSysEx && dataEvent.bytes != nullptr && dataEvent.size > 0
                && dataEvent.bytes[0] >= 0xF0)
            {
                AudioThreadLog::Log("midi", kLogNotice, "Receive Sysex Data : ignored");
                return false;
            }
            // -1 stands for an event without bytes and matches none of the ranges. From here on
            // the kind of message matters just for the log; no data event becomes a packet.
            const int first = dataEvent.bytes != nullptr && dataEvent.size > 0 ? dataEvent.bytes[0] : -1;
            if (first >= 0xA0 && first <= 0xAF)
                AudioThreadLog::Log("midi", kLogNotice, "Receive Polyphonic aftertouch event : ignored");
            else if (first >= 0xB0 && first <= 0xBF)
                AudioThreadLog::Log("midi", kLogNotice, "Receive CC event : ignored");
            else if (first >= 0xC0 && first <= 0xCF)
                AudioThreadLog::Log("midi", kLogNotice, "Receive Program change event : already processed in processor");
            else if (first >= 0xD0 && first <= 0xDF)
                AudioThreadLog::Log("midi", kLogNotice, "Receive Channel Aftertouch event : ignored");
            else if (first >= 0xE0 && first <= 0xEF)
                AudioThreadLog::Log("midi", kLogNotice, "Receive Pitchbend event : ignored");
            else if (first >= 0xF0 || dataEvent.type == Steinberg::Vst::DataEvent::kMidiSysEx)
                AudioThreadLog::Log("midi", kLogNotice, "Receive Sysex Data : ignored");
            else
                AudioThreadLog::Log("midi", kLogNotice, "send data event not implemented");
            return false;
        }
        default:
            AudioThreadLog::Log("midi", kLogInfo, BRIDGE_PLACE, "This case is not handled here, steinberg event type is ",
                      event.type);
            return false;
    }
}

// A channel word of 256 or more forces the channel in its low byte: 0x103 sends on channel 3.
// Below that the word is ignored and the packet's own channel stays. False means that this kind of
// message has no event here and must not be sent.
bool ProcessDataManager::CorvellToSteinbergMIDIPacket(const Processor::MIDIPacket& packet, Steinberg::Vst::Event& event,
                                                      uint32_t channelWord)
{
    using Steinberg::Vst::Event;
    const auto channel = static_cast<uint8_t>(channelWord >= 256 ? (channelWord & 0xFF) : (packet.status & 0x0F));
    event = Event {};
    event.sampleOffset = packet.sampleOffset;

    // For messages the host takes as legacy controller events. Controllers and channel pressure
    // use one value; poly pressure carries the note and the pressure, and pitch bend its two data
    // bytes.
    const auto legacy = [&](uint8_t controller, uint8_t value, uint8_t value2) {
        event.type = Event::kLegacyMIDICCOutEvent;
        event.midiCCOut.controlNumber = controller;
        event.midiCCOut.channel = static_cast<Steinberg::int8>(channel);
        event.midiCCOut.value = static_cast<Steinberg::int8>(value);
        event.midiCCOut.value2 = static_cast<Steinberg::int8>(value2);
    };

    switch (packet.status & 0xF0)
    {
        case 0x80:
        case 0x90:
            if ((packet.status & 0xF0) == 0x90 && packet.data2 > 0)
            {
                event.type = Event::kNoteOnEvent;
                event.noteOn.channel = channel;
                event.noteOn.pitch = packet.data1;
                event.noteOn.velocity = static_cast<float>(packet.data2) / 127.0f;
                // In VST 3, -1 says that the event has no note id, so the note is known by its
                // channel and pitch.
                event.noteOn.noteId = -1;
            }
            else
            {
                event.type = Event::kNoteOffEvent;
                event.noteOff.channel = channel;
                event.noteOff.pitch = packet.data1;
                event.noteOff.velocity = static_cast<float>(packet.data2) / 127.0f;
                event.noteOff.noteId = -1;
            }
            return true;
        case 0xB0:
            legacy(packet.data1, packet.data2, 0);
            return true;
        case 0xA0:
            legacy(Steinberg::Vst::kCtrlPolyPressure, packet.data1, packet.data2);
            return true;
        case 0xE0:
            legacy(Steinberg::Vst::kPitchBend, packet.data1, packet.data2);
            return true;
        case 0xD0:
            legacy(Steinberg::Vst::kAfterTouch, packet.data1, 0);
            return true;
        default:
            return false;
    }
}

//==============================================================================
bool ProcessDataManager::TearDownCorvellProcessData(ProcessDataWithBuffers& data, Steinberg::Vst::ProcessData& hostData,
                                                    uint32_t index, PlugInHandler* handler, bool isLive)
{
    if (index >= kNumQueueSets)
    {
        AudioThreadLog::Log("process", kLogError, BRIDGE_PLACE, "Wrong slot id in TearDownCorvellProcessData: ", index);
        return false;
    }
    // The engine's outputs are taken over first, then the editor's payloads go back, and feedback,
    // host MIDI and the keyboard display follow. A record that is not live drops its messages,
    // values and feedback, but its MIDI still goes through SendMidiToHost.
    QueueSet& queues = mQueues[index];

    // The editor's payloads always go back to the message thread, which frees them, also when
    // the rest of the tear-down cannot run.
    const auto returnEditorMessages = [&] {
        // Setting the count to 0 afterwards matters: the next set-up returns whatever is still
        // counted, and the same payload would otherwise be handed back twice.
        for (uint32_t i = 0; i < data.numMessagesIn && data.messagesIn != nullptr; ++i)
            queues.mMessageReturnQueue.Push(data.messagesIn[i]);
        data.numMessagesIn = 0;
    };

    const int32_t instrumentKey = handler != nullptr ? handler->GetInstrumentKey() : 0;
    // Engine ids can be turned into global ids just with the table of the handler's instrument.
    // Without it the outputs are discarded, and neither feedback nor MIDI is sent.
    if (handler == nullptr || mTearDownTables[index].Find(instrumentKey) == nullptr)
    {
        AudioThreadLog::Log("process", kLogError, BRIDGE_PLACE, "Wrong InstrumentId in TearDownCorvellProcessData: ",
                  handler != nullptr ? handler->GetName() : std::string());
        returnEditorMessages();
        data.numMessagesOut = 0;
        data.numParamsOut = 0;
        return false;
    }

    if (isLive && data.messagesOut != nullptr)
    {
        uint32_t count = data.numMessagesOut;
        if (count > kMaxOutputMessagesPerBlock)
        {
            AudioThreadLog::Log("process", kLogError, BRIDGE_PLACE, "overflow too many output messages");
            count = kMaxOutputMessagesPerBlock;
        }
        for (uint32_t i = 0; i < count; ++i)
        {
            const Processor::DataMessage& message = data.messagesOut[i];
            // The engine numbers its parameters by itself. The id must be translated for this
            // instrument and slot before the controller's side can use it; an unknown one is
            // logged and skipped.
            uint32_t globalId = kNoParamId;
            if (!EngineParamToGlobalParamId(instrumentKey, index, static_cast<uint32_t>(message.id), globalId))
            {
                AudioThreadLog::Log("parameters", kLogError, BRIDGE_PLACE,
                          "Audio Engine parameter not found on processor (ProcessorParamId =", message.id, ")");
                continue;
            }
            // Only a message that does not fit needs its descriptor.
            const auto mayBeLost = [&] {
                // Without a controller nothing is known to be losable, so the message counts as
                // lost.
                return mController != nullptr
                       && mController->GetEngineParamDescriptor(globalId, instrumentKey).mCanLoseMessageFromProcessor;
            };
            // Checked before a payload is reserved: bytes copied for a message that then finds no
            // place would have no queue entry to be released through.
            if (queues.mMessageOutputQueue.FreeSpace() == 0)
            {
                if (!mayBeLost())
                    mLostOutputMessages[index].fetch_add(1, std::memory_order_acq_rel);
                continue;
            }

            Processor::DataMessage out { static_cast<int32_t>(globalId), 1, message.size, nullptr };
            if (message.size > 0 && message.data != nullptr)
            {
                out.data = queues.mMessageOutputQueue.AllocatePayload(message.size);
                if (out.data == nullptr)
                {
                    // A message that may be lost gives up here, which leaves the overflow pool to
                    // those that must arrive.
                    if (mayBeLost())
                        continue;
                    out.data = queues.mMessageOutputQueue.AllocateOverflowPayload(message.size);
                    if (out.data == nullptr)
                    {
                        // The timer logs the count; nothing here may allocate or wait.
                        mLostOutputMessages[index].fetch_add(1, std::memory_order_acq_rel);
                        continue;
                    }
                }
                std::memcpy(out.data, message.data, static_cast<size_t>(message.size));
            }
            else
            {
                // Nothing was reserved for this message, so it carries no payload marks: the
                // pointer is null, the size 0, and the receiver has nothing to release.
                out.inArena = 0;
                out.size = 0;
            }
            queues.mMessageOutputQueue.Push(out);
        }
    }
    data.numMessagesOut = 0;

    if (isLive && !mParamOutputOverflow[index].load(std::memory_order_acquire) && data.paramsOut != nullptr)
    {
        const ParameterRecordMap* records = nullptr;
        for (uint32_t i = 0; i < data.numParamsOut; ++i)
        {
            const Processor::ParameterPacket& engineValue = data.paramsOut[i];
            uint32_t globalId = kNoParamId;
            if (!EngineParamToGlobalParamId(instrumentKey, index, static_cast<uint32_t>(engineValue.id), globalId))
            {
                AudioThreadLog::Log("parameters", kLogError, BRIDGE_PLACE,
                          "Audio Engine parameter not found on processor (ProcessorParamId =", engineValue.id, ")");
                continue;
            }
            const ParameterDescriptor* descriptor =
                mController != nullptr ? &mController->GetEngineParamDescriptor(globalId, instrumentKey) : nullptr;
            float value = engineValue.value;
            if (descriptor != nullptr)
            {
                records = &handler->GetParameterRecords(descriptor->mProcessorTarget);
                const auto found = records->find(engineValue.id);
                // The count of values is needed to turn a discrete engine value back into the
                // controller's scale. An id without a record passes 0.
                const uint32_t valueCount = found != records->end() ? found->second.mValueCount : 0;
                value = PlugInHandler::ScaleIProcessorValueToParam(*descriptor, engineValue.value, valueCount);
            }
            if (!AddParameterPacketOnOutputQueue({ static_cast<int32_t>(globalId), engineValue.sampleOffset, value }, index))
            {
                // Records that values went missing and gives up the rest of this block's. While
                // the flag is raised, later blocks skip their output values altogether.
                mParamOutputOverflow[index].store(true, std::memory_order_release);
                break;
            }
            if (descriptor != nullptr && descriptor->HasFlag(ParamFlags::kRealtimeMidi) && mOutputMidiManager != nullptr)
                mOutputMidiManager->AddParameterPacketOnAudioMidiOutputQueue({ static_cast<int32_t>(globalId), value, 0 });
        }
    }
    data.numParamsOut = 0;

    returnEditorMessages();

    if (isLive && data.numFeedback != 0)
        WriteFeedback(data, index);

    SendMidiToHost(data, hostData, index);

    if ((isLive || index == 0) && mKeyboardNoteBaseId && mSlotKeyboardNoteBaseIds[index])
    {
        // Only the notes of this block's packets have a value: visit those alone, in note
        // order, and leave every packet reset for the next block.
        if (data.midiOut != nullptr)
            EchoNotesToKeyboard(data.midiOut, data.numMidiOut, index, instrumentKey);
        // The input comes second on purpose of result: a note present in both lists ends with the
        // input's value, since the later write to its place in mNotePackets wins.
        if (data.midiIn != nullptr)
            EchoNotesToKeyboard(data.midiIn, data.numMidiIn, index, instrumentKey);
        for (size_t word = 0; word < mNotePacketsSet.size(); ++word)
            for (uint64_t bits = std::exchange(mNotePacketsSet[word], 0); bits != 0; bits &= bits - 1)
            {
                // Each round takes the lowest set bit and bits &= bits - 1 removes it. Note 60 is
                // bit 60 of word 0, and note 67 is bit 3 of word 1, found again as 64 + 3. The
                // exchange has already cleared the word for the next block.
                const auto note = static_cast<uint32_t>(word * 64 + static_cast<size_t>(std::countr_zero(bits)));
                const Processor::ParameterPacket packet = mNotePackets[note].mPacket;
                mNotePackets[note] = NotePacket {};
                AddParameterPacketOnOutputQueue(packet, index);
                // Other slots have a keyboard range of their own, so the note is sent a second
                // time under the general base id.
                if (index != 0)
                    AddParameterPacketOnOutputQueue({ *mKeyboardNoteBaseId + static_cast<int32_t>(note), 0, packet.value }, index);
            }
    }

    if (mOutputMidiManager != nullptr && mOutputMidiManager->HasPendingOutput())
        mOutputMidiManager->Wake();
    return true;
}

void ProcessDataManager::WriteFeedback(ProcessDataWithBuffers& data, uint32_t index)
{
    auto& streams = mQueues[index].mFeedbackStreams;
    // With more engine channels than streams nothing is written at all, rather than a part of
    // them.
    if (data.numFeedback > streams.size())
    {
        AudioThreadLog::Log("param", kLogError, "Too many feedback streams in the engine");
        return;
    }
    if (data.feedback == nullptr)
        return;
    for (uint32_t channel = 0; channel < data.numFeedback; ++channel)
        if (streams[channel] != nullptr && data.feedback[channel] != nullptr)
            streams[channel]->Write(data.feedback[channel], data.numSamples);
}

inline void ProcessDataManager::SendMidiToHost(ProcessDataWithBuffers& data, Steinberg::Vst::ProcessData& hostData, uint32_t index)
{
    Steinberg::Vst::IEventList* output = hostData.outputEvents;
    if (output == nullptr || !mMidiOutEnabled || mMidiOutSettings.mMode == 0)
        return;
    BeforeMidiOutput(index, data, hostData);

    const MidiOutSettings& slot = mSlotMidiOutSettings[index];
    // With a global mode of 1 just record 0 sends, and the slot's mode 2 silences it in any case.
    // With the default settings both modes are 2, so nothing goes out until they are changed.
    if (mMidiOutSettings.mMode == 3 || (mMidiOutSettings.mMode == 1 && index != 0) || slot.mMode == 2)
        return;

    // Chooses between passing the record's input on to the host and sending what the engine
    // produced.
    const bool echoInput = mMidiOutSettings.mMode == 1 || slot.mMode == 0;
    const Processor::MIDIPacket* packets = echoInput ? data.midiIn : data.midiOut;
    const uint32_t count = echoInput ? data.numMidiIn : data.numMidiOut;
    if (packets == nullptr)
        return;

    // A forced channel travels in bit 8 of the channel word.
    const MidiOutSettings& routing = index != 0 && slot.mForceChannel ? slot : mMidiOutSettings;
    const uint32_t channelWord = (routing.mForceChannel ? 0x100u : 0u) | routing.mChannel;
    for (uint32_t i = 0; i < count; ++i)
    {
        Steinberg::Vst::Event event {};
        if (CorvellToSteinbergMIDIPacket(packets[i], event, channelWord))
            output->addEvent(event);
    }
}

// Does two things with each note: its latest value is stored in mNotePackets, for the tear-down to
// send to the keyboard once per block, and with output enabled the note also goes straight to the
// output MIDI manager.
void ProcessDataManager::EchoNotesToKeyboard(const Processor::MIDIPacket* packets, uint32_t count, uint32_t index,
                                             int32_t instrumentKey)
{
    if (packets == nullptr || index >= kNumQueueSets || !mSlotKeyboardNoteBaseIds[index])
        return;
    const int32_t base = *mSlotKeyboardNoteBaseIds[index];
    const bool outputEnabled = mOutputMidiManager != nullptr && mOutputMidiManager->IsEnabled();

    for (uint32_t i = 0; i < count; ++i)
    {
        const Processor::MIDIPacket& packet = packets[i];
        const int type = packet.status & 0xF0;
        if (packet.data1 >= 128)
            continue;
        if (type == 0x90 || type == 0x80)
        {
            // A 0x80 release counts as 0 whatever its release velocity, and a 0x90 message with
            // velocity 0 comes to the same.
            const float value = type == 0x90 ? static_cast<float>(packet.data2) / 127.0f : 0.0f;
            NotePacket& note = mNotePackets[packet.data1];
            // The last message for a note wins: pressed and released within one block, it is
            // reported once with 0.
            note.mPacket = { base + packet.data1, 0, value };
            note.mChannel = packet.status & 0x0F;
            mNotePacketsSet[packet.data1 / 64u] |= uint64_t { 1 } << (packet.data1 % 64u);
            if (outputEnabled)
            {
                mOutputMidiManager->AddParameterPacketOnAudioMidiOutputQueue({ base + packet.data1, value, packet.data1 });
                if (mOutputMidiManager->EchoesNotes())
                {
                    Processor::MIDIPacket echoed = packet;
                    // Uses the value from above rather than the packet's byte, so a 0x80 release
                    // with velocity 64 is echoed with 0.
                    echoed.data2 = static_cast<uint8_t>(value * 127.0f);
                    mOutputMidiManager->AddMidiNoteOnAudioMidiOutputQueue(echoed);
                }
            }
        }
        else if (type == 0xA0 && outputEnabled)
        {
            if (!mPolyPressureLookedUp)
            {
                // Set before the search, so that an instrument without this controller is not
                // searched again at each pressure message.
                mPolyPressureLookedUp = true;
                if (const InstrumentParamDesc* table = FindInstrumentParamDesc(instrumentKey))
                    if (const auto local = table->FindFixedMidiCC(static_cast<int32_t>(kPolyPressureController)))
                    {
                        const auto localIndex = static_cast<uint32_t>(*local);
                        mPolyPressureParamId = static_cast<int32_t>(
                            IsInternalParamId(localIndex) ? MakeInternalParamId(index, localIndex) : MakeVstParamId(index, localIndex));
                    }
            }
            if (mPolyPressureParamId)
                mOutputMidiManager->AddParameterPacketOnAudioMidiOutputQueue(
                    { *mPolyPressureParamId, static_cast<float>(packet.data2) / 127.0f, packet.data1 });
        }
    }
}

} // namespace Corvell::WrapperLib

#pragma once

/** The bridge between the host's process call, the editor, the message thread and the engine.

    For each processing record of a block the mixer asks it to fill the engine's record from the
    host data and the bridge's queues, runs the engine, then asks it to take the outputs back.
    The editor sends values through PushParamDataToProcessorFromUIThread; a 20 ms timer brings
    the engines' outputs back into the controller's parameters.
    @code
    ProcessDataManager bridge;
    bridge.SetUp(&controller, &plugInsManager);                             // message thread
    bridge.SetUpCorvellProcessData(hostData, record, 0, handler, true);    // audio thread
    bridge.SetUpMidi(hostData, record, 0, handler, &routingState);
    handler->Process(record);
    bridge.TearDownCorvellProcessData(record, hostData, 0, handler, true);
    @endcode
    The audio side (ProcessDataManagerAudio.cpp) never locks, waits, throws or allocates: an
    output message that does not fit its queue's arena goes to the queue's overflow pool, and
    one that fits neither is counted as lost and logged by the timer. The message side is in
    ProcessDataManager.cpp.
*/

#include "platform/engine/ProcessorInterface.h"
#include "wrapperlib/src/CorvellProcessor/DiscreteValueScale.h"
#include "wrapperlib/src/CorvellProcessor/EnginePacketTarget.h"
#include "wrapperlib/src/CorvellProcessor/FeedbackStream.h"
#include "wrapperlib/src/CorvellProcessor/ProcessDataQueues.h"
#include "wrapperlib/src/CorvellProcessor/ProcessDataWithBuffers.h"
#include "wrapperlib/src/Macros/ParamMappingMgr.h"
#include "wrapperlib/src/Params/KnownInstrumentTable.h"
#include "wrapperlib/src/VST3/JuceRuntime.h"

#include <juce_events/juce_events.h>

#include <array>
#include <atomic>
#include <bitset>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Steinberg::Vst
{
struct ProcessData;
struct Event;
class IParameterChanges;
class IParamValueQueue;
}

namespace Corvell::WrapperLib
{

class IEngineHost;
class InstrumentParamDesc;
class OutputMidiManager;
class ParameterDescriptor;
class PlugInHandler;
class PlugInsManager;

//==============================================================================
class ProcessDataManager : public juce::Timer
{
public:
    static constexpr uint32_t kNumQueueSets = 4;
    static constexpr uint32_t kNumValueCacheSlots = 3;
    static constexpr uint32_t kMaxOutputMessagesPerBlock = 512;
    static constexpr uint32_t kMaxOutputItemsPerTick = 512;
    static constexpr int kTimerPeriodMs = 20;
    /** Room of the mapping lists: a source's 108 targets, the mirrors that show their base
        and a nested level. */
    static constexpr size_t kScratchCapacity = 256;
    static constexpr int32_t kMainInstrumentKey = 82;
    static constexpr int32_t kMultiSlotInstrumentKey = 60;
    static constexpr uint32_t kPolyPressureController = 131;

    /** The MIDI routing states of one processing record (the mixer owns them). */
    enum RoutingState : int32_t
    {
        kRouteNormal = 0,
        kRouteWithholdNoteOns = 1,
        kRouteDeferAll = 2,
        kRoutePlaysOn = 3
    };

    /** Every queue of one slot index. */
    struct QueueSet
    {
        MessageInputQueue mMessageInputQueue;
        ParamInputQueue mParamInputQueue;
        SlotParamQueue mSlotParamQueue;
        MidiInputQueue mMidiInputQueue;
        DeferredMidiQueue mDeferredMidiQueue;
        MessageOutputQueue mMessageOutputQueue;
        ParamOutputQueue mParamOutputQueue;
        MessageReturnQueue mMessageReturnQueue;
        std::vector<std::unique_ptr<FeedbackStream>> mFeedbackStreams;
    };

    /** The last value sent to the engine per parameter index of one slot. */
    struct ValueCache
    {
        std::vector<float> mHostParams;
        std::vector<float> mInternalParams;
    };
    using ValueCaches = std::array<ValueCache, kNumValueCacheSlots>;
    /** Where a global id's last value goes in the value caches; the lists' sizes are read at each use. */
    struct ValueCachePlace
    {
        uint32_t mSlot = kNumValueCacheSlots;
        uint32_t mIndex = 0;
        bool mInternal = false;

        static ValueCachePlace Of(uint32_t globalId) noexcept;
        float* In(ValueCaches& caches) const noexcept;
    };

    struct MidiOutSettings
    {
        int32_t mMode = 2;
        uint8_t mChannel = 0;
        bool mForceChannel = false;
    };

    struct NotePacket
    {
        Processor::ParameterPacket mPacket { -1, 0, 0.0f };
        int32_t mChannel = 0;
    };

    using MidiRing = LockFreeQueue<Processor::MIDIPacket, 1024>;

    ProcessDataManager();
    ~ProcessDataManager() override;

    ProcessDataManager(const ProcessDataManager&) = delete;
    ProcessDataManager& operator=(const ProcessDataManager&) = delete;

    /** A hook for products; does nothing here. */
    virtual void OnProcessHook() {}
    /** Called after the deferred MIDI and before the editor's MIDI of a record. */
    virtual void BeforeEditorMidi(uint32_t index, PlugInHandler* handler, Steinberg::Vst::ProcessData& hostData,
                                  ProcessDataWithBuffers& data, int32_t* routingState);
    /** Called before the MIDI of a record goes to the host. */
    virtual void BeforeMidiOutput(uint32_t index, ProcessDataWithBuffers& data, Steinberg::Vst::ProcessData& hostData);
    /** Whether a MIDI message other than a note reaches the engine. */
    virtual bool AcceptMidiPacket(uint32_t index, PlugInHandler* handler, ProcessDataWithBuffers& data,
                                  const Processor::MIDIPacket& packet, int32_t sampleOffset);

    //==========================================================================
    // Message thread

    /** Once, from the controller's processing set-up. */
    void SetUp(IEngineHost* controller, PlugInsManager* plugInsManager);
    bool IsSetUp() const noexcept { return mIsSetUp.load(std::memory_order_acquire); }

    /** The editor changed an internal parameter: queue it for the engine, or give it to the
        handler directly while processing is not running. */
    bool PushParamDataToProcessorFromUIThread(uint32_t globalId, const void* data, uint32_t size);

    /** Every 20 ms: frees returned editor messages, delivers output messages and values. */
    void timerCallback() override;

    /** After a slot's processor was bound to its parameters. */
    void OnSlotChanged(uint32_t slot);

    /** Empties one index's queues; only while no audio thread processes that index. */
    void ClearSlotQueues(uint32_t index, bool withMidi);

    /** Sizes one index's feedback streams. */
    void SetUpFeedbackStreams(uint32_t index, uint32_t streamCount, float sampleRate);
    uint32_t GetFeedbackStreamCount(uint32_t index) const noexcept;
    /** The stream `stream` of one index; null for an index or stream out of range. */
    FeedbackStream* GetFeedbackStream(uint32_t index, uint32_t stream) const noexcept;

    //==========================================================================
    // Audio thread

    /** Without `withAudio` the record keeps the buses SetUpAudio gave it from the same host
        buses before. */
    bool SetUpCorvellProcessData(Steinberg::Vst::ProcessData& hostData, ProcessDataWithBuffers& data, uint32_t index,
                                 PlugInHandler* handler, bool withParameters, bool withAudio = true);
    void SetUpAudio(Steinberg::Vst::ProcessData& hostData, ProcessDataWithBuffers& data, PlugInHandler* handler);
    bool SetUpParams(Steinberg::Vst::IParameterChanges* changes, ProcessDataWithBuffers& data, uint32_t index,
                     PlugInHandler* handler);
    void SetUpMidi(Steinberg::Vst::ProcessData& hostData, ProcessDataWithBuffers& data, uint32_t index,
                   PlugInHandler* handler, int32_t* routingState);
    bool AddMidiPacket(uint32_t index, PlugInHandler* handler, ProcessDataWithBuffers& data,
                       const Processor::MIDIPacket& packet, int32_t* routingState, bool requeue);
    void DrainMidiQueue(MidiRing& ring, uint32_t index, PlugInHandler* handler, ProcessDataWithBuffers& data,
                        int32_t* routingState);
    bool AddParameterPacketOnAudioEngineQueue(ProcessDataWithBuffers& data, uint32_t globalId, float value,
                                              int32_t sampleOffset, uint32_t index, PlugInHandler* handler);
    bool AddParameterPacketOnOutputQueue(const Processor::ParameterPacket& packet, uint32_t index);
    static void UpdateValueCacheAndMappings(IEngineHost* controller, uint32_t globalId, float value,
                                            ValueCaches& caches, std::vector<MappedValue>& mappedValues,
                                            std::vector<uint64_t>& mappingScratch);
    void EchoNotesToKeyboard(const Processor::MIDIPacket* packets, uint32_t count, uint32_t index,
                             int32_t instrumentKey);
    bool TearDownCorvellProcessData(ProcessDataWithBuffers& data, Steinberg::Vst::ProcessData& hostData,
                                    uint32_t index, PlugInHandler* handler, bool isLive);

    static bool SteinbergToCorvellMIDIPacket(const Steinberg::Vst::Event& event, Processor::MIDIPacket& packet);
    static bool CorvellToSteinbergMIDIPacket(const Processor::MIDIPacket& packet, Steinberg::Vst::Event& event,
                                             uint32_t channelWord);

    //==========================================================================
    // State, for the controller and for tests

    QueueSet& GetQueues(uint32_t index) noexcept { return mQueues[index]; }
    bool HasParamOutputOverflow(uint32_t index) const noexcept
    {
        return index < kNumQueueSets && mParamOutputOverflow[index].load(std::memory_order_acquire);
    }
    /** Engine output messages of one index that could not be queued and were not allowed to
        be lost: the queue was full, or the payload fitted neither its arena nor its pool. */
    uint64_t GetLostOutputMessageCount(uint32_t index) const noexcept
    {
        return index < kNumQueueSets ? mLostOutputMessages[index].load(std::memory_order_acquire) : 0;
    }
    const ValueCaches& GetValueCaches() const noexcept { return mValueCaches; }
    int32_t GetHeldNoteCount(uint32_t index) const noexcept { return index < kNumQueueSets ? mHeldNoteCount[index] : 0; }
    bool IsNoteHeld(uint32_t index, uint32_t note) const noexcept
    {
        return index < kNumQueueSets && note < 128 && mHeldNotes[index].test(note);
    }
    std::optional<int32_t> GetSlotKeyboardNoteBaseId(uint32_t slot) const noexcept
    {
        return slot < kNumQueueSets ? mSlotKeyboardNoteBaseIds[slot] : std::nullopt;
    }
    void SetMidiOutEnabled(bool enabled) noexcept { mMidiOutEnabled = enabled; }
    void SetMidiOutSettings(const MidiOutSettings& settings) noexcept { mMidiOutSettings = settings; }
    void SetSlotMidiOutSettings(uint32_t slot, const MidiOutSettings& settings) noexcept
    {
        if (slot < kNumQueueSets)
            mSlotMidiOutSettings[slot] = settings;
    }

    /** Whether the plain host points keep their resolved route across blocks and write a discrete
        value's packet in place (on by default); off, every block resolves each queue again and
        every point takes the route call. Set only while no block runs. */
    void SetKeepsRoutes(bool keep) noexcept;
    /** Any thread: the routes kept so far are resolved again at the next block. For writers of
        what a route reads that the bridge does not see itself. */
    void ForgetRoutes() noexcept { mRouteGeneration.fetch_add(1, std::memory_order_acq_rel); }

private:
    /** SetUpParams' body, inlined into the block's set-up. */
    bool TakeBlockParams(Steinberg::Vst::IParameterChanges* changes, ProcessDataWithBuffers& data, uint32_t index,
                         PlugInHandler* handler);
    int32_t SlotInstrumentKey(uint32_t slot) const noexcept;
    bool AppendEnginePacket(ProcessDataWithBuffers& data, const ParameterDescriptor& descriptor,
                            const Processor::ParameterPacket& packet);
    float CachedValue(uint32_t globalId) const noexcept;
    void SendHostPoints(Steinberg::Vst::IParameterChanges& changes, ProcessDataWithBuffers& data, uint32_t index,
                        PlugInHandler* handler, bool& result);

    /** The descriptor tables of the slots' instruments and of the handler's, fetched at most
        once per block of host points and only when a look-up needs them, so that each look-up
        is an index rather than a search; where the controller gives no table, the controller
        is asked each time. */
    struct BlockDescriptors
    {
        static constexpr uint32_t kSlots = 3;
        const IEngineHost* mHost = nullptr;
        bool mHasHandler = false;
        int32_t mHandlerKey = 0;

        BlockDescriptors(const IEngineHost& host, const PlugInHandler* handler) noexcept;
        /** As IEngineHost::GetEngineParamDescriptor(globalId). */
        const ParameterDescriptor& Of(uint32_t globalId) const noexcept;
        /** As IEngineHost::GetEngineParamDescriptor(globalId, the handler's instrument). */
        const ParameterDescriptor& OfHandlerInstrument(uint32_t globalId) const noexcept;
        /** The table of a slot's instrument (slot below kSlots), null where the controller gives none. */
        const InstrumentParamDesc* SlotTable(uint32_t slot) const noexcept
        {
            return mSlotFound[slot] ? mSlotTables[slot] : FindSlotTable(slot);
        }
        const InstrumentParamDesc* HandlerTable() const noexcept
        {
            return mHandlerFound ? mHandlerTable : FindHandlerTable();
        }
        /** The handler plays the slot's instrument, so that OfHandlerInstrument(id) is Of(id)
            for the slot's ids. */
        bool HandlerSharesTable(uint32_t slot) const noexcept
        {
            const InstrumentParamDesc* handlerTable = HandlerTable();
            return handlerTable != nullptr && SlotTable(slot) == handlerTable;
        }

    private:
        const InstrumentParamDesc* FindSlotTable(uint32_t slot) const noexcept;
        const InstrumentParamDesc* FindHandlerTable() const noexcept;

        mutable std::array<const InstrumentParamDesc*, kSlots> mSlotTables {};
        mutable std::array<int32_t, kSlots> mSlotKeys {};
        mutable std::array<bool, kSlots> mSlotFound {};
        mutable const InstrumentParamDesc* mHandlerTable = nullptr;
        mutable bool mHandlerFound = false;
    };

    /** Where a parameter's values go in the engine, after its links: found once per host
        queue and used for every point of it. */
    struct EngineRoute
    {
        enum Kind
        {
            kNowhere,   ///< the value reaches no engine (no link target, no handler)
            kDirect,    ///< into this record, through `mDescriptor`
            kRefused,   ///< this record's engine does not know `mDescriptor`: each value is reported
            kOtherSlot  ///< queued for the slot of `mGlobalId`
        };
        Kind mKind = kNowhere;
        const ParameterDescriptor* mDescriptor = nullptr;
        EnginePacketTarget mTarget;
        uint32_t mGlobalId = 0;    ///< the parameter at the end of the links
        uint32_t mInversions = 0;  ///< links passed, each turning a value v into 1 - v
        bool mPassesValue = false; ///< direct, continuous and one engine id: the value is the packet's
        bool mScalesValue = false; ///< direct, discrete and one engine id: mScale gives the packet's value
        DiscreteValueScale mScale; ///< direct and discrete: the engine value of each value
    };
    EngineRoute FindEngineRoute(uint32_t globalId, uint32_t index, PlugInHandler* handler) const;
    /** `known`, when given, is descriptors.Of(globalId), which the caller has looked up already. */
    EngineRoute FindEngineRoute(uint32_t globalId, uint32_t index, PlugInHandler* handler,
                                const BlockDescriptors& descriptors, const ParameterDescriptor* known = nullptr) const;
    /** Puts one value on its way; false when it reaches no engine. */
    bool AddParameterPacketAlongRoute(const EngineRoute& route, ProcessDataWithBuffers& data, float value,
                                      int32_t sampleOffset, PlugInHandler* handler);
    bool AddParameterPacketAlongOtherRoute(const EngineRoute& route, ProcessDataWithBuffers& data, float value,
                                           int32_t sampleOffset, PlugInHandler* handler);
    struct HostPointsBlock;
    /** What the kept routes of one record were resolved against: any change resolves them again. */
    struct RouteInputs
    {
        const PlugInHandler* mHandler = nullptr;
        uint64_t mHandlerTargets = 0;
        int32_t mHandlerKey = 0;
        std::array<int32_t, BlockDescriptors::kSlots> mSlotKeys {};
        int32_t mProcessorId = -1;
        int64_t mAllSoundsOffId = -1;
        int64_t mAllNotesOffId = -1;
        uint64_t mGeneration = 0;
        bool operator==(const RouteInputs&) const = default;
    };
    /** A host id whose queues took the plain path, with the route they went on. Kept only where
        the descriptor came from its slot's table, which stays the table of that instrument for
        the life of the process; a macro source is never kept (asked for at every block). */
    struct KeptRoute
    {
        uint32_t mHostId = 0;
        uint32_t mEpoch = 0; ///< 0 for an empty place
        EngineRoute mRoute;
        ValueCachePlace mCachePlace;
    };
    struct KeptRoutes
    {
        static constexpr uint32_t kPlaces = 64;
        RouteInputs mInputs;
        bool mHasInputs = false;
        uint32_t mEpoch = 1;
        std::array<KeptRoute, kPlaces> mPlaces {};

        const KeptRoute* Find(uint32_t hostId) const noexcept
        {
            const KeptRoute& place = mPlaces[hostId % kPlaces];
            return place.mEpoch == mEpoch && place.mHostId == hostId ? &place : nullptr;
        }
    };
    /** The kept routes of a record, emptied first when anything they were resolved against changed. */
    KeptRoutes& KeptRoutesFor(uint32_t index, const PlugInHandler* handler) noexcept;
    /** Whether a route of the plain path reads nothing that RouteInputs does not cover. */
    static bool IsKeepable(const EngineRoute& route, const ParameterDescriptor& descriptor,
                           const PlugInHandler* handler) noexcept;
    void SendPlainPoints(Steinberg::Vst::IParamValueQueue& queue, int32_t points, const EngineRoute& route,
                         ValueCachePlace cachePlace, ProcessDataWithBuffers& data, PlugInHandler* handler);
    void SendMidiToHost(ProcessDataWithBuffers& data, Steinberg::Vst::ProcessData& hostData, uint32_t index);
    void WriteFeedback(ProcessDataWithBuffers& data, uint32_t index);
    void DrainOutputs(uint32_t index);
    static void FreeMessagePayload(const Processor::DataMessage& message) noexcept;

    std::atomic<bool> mIsSetUp { false };
    IEngineHost* mController = nullptr;
    PlugInsManager* mPlugInsManager = nullptr;
    // JUCE's GUI and message runtime stays alive while any bridge exists.
    JuceRuntime::Hold mJuceRuntime;
    std::unique_ptr<std::array<QueueSet, kNumQueueSets>> mQueueBlock;
    std::array<QueueSet, kNumQueueSets>& mQueues;
    std::array<std::atomic<bool>, kNumQueueSets> mParamOutputOverflow {};
    std::array<std::atomic<uint64_t>, kNumQueueSets> mLostOutputMessages {};
    /** The part of mLostOutputMessages the timer has logged already. */
    std::array<uint64_t, kNumQueueSets> mLoggedLostOutputMessages {};
    /** The table of each queue set's instrument, for the tear-down's check (audio thread). */
    std::array<KnownInstrumentTable, kNumQueueSets> mTearDownTables {};
    std::vector<uint64_t> mMappingScratch;
    std::vector<MappedValue> mMappedValues;
    std::unordered_map<int32_t, float> mMappingBaseValues;
    std::unordered_set<int32_t> mMappingTouched;
    ValueCaches mValueCaches;
    std::optional<int32_t> mAllSoundsOffParamId;
    std::optional<int32_t> mAllNotesOffParamId;
    std::optional<int32_t> mKeyboardNoteBaseId;
    std::array<std::optional<int32_t>, kNumQueueSets> mSlotKeyboardNoteBaseIds {};
    std::optional<int32_t> mMidiChannelParamId;
    /** The entries of "MIDI Channel" (omni, then the channels), read once at set-up. */
    size_t mMidiChannelEntries = 0;
    bool mMidiOutEnabled = true;
    MidiOutSettings mMidiOutSettings;
    std::array<MidiOutSettings, kNumQueueSets> mSlotMidiOutSettings;
    std::optional<int32_t> mPolyPressureParamId;
    bool mPolyPressureLookedUp = false;
    OutputMidiManager* mOutputMidiManager = nullptr;
    std::array<NotePacket, 128> mNotePackets {};
    /** The notes of mNotePackets that hold a value this block, one bit per note. */
    std::array<uint64_t, 2> mNotePacketsSet {};
    std::array<std::bitset<128>, kNumQueueSets> mHeldNotes {};
    std::array<int32_t, kNumQueueSets> mHeldNoteCount {};
    bool mKeepsRoutes = true;
    std::atomic<uint64_t> mRouteGeneration { 0 };
    std::array<KeptRoutes, kNumQueueSets> mKeptRoutes {};
};

} // namespace Corvell::WrapperLib

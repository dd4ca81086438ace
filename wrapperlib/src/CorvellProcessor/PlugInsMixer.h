#pragma once

/** Runs every processor slot of the plug-in for one host block, on the host's audio thread.

    Per block it try-locks each slot's engine, lets the process-data bridge fill that engine's
    record, runs the engine through its handler, lets the bridge take the outputs back, fades
    the outgoing engines of a preset transition and mixes the slots: slots 1 and 2 render into
    the mixer's own buffers, which become the input channels of slot 0, whose engine renders
    into the host's output. Slot 2 may run on a worker thread while slot 1 runs on the audio
    thread.
    @code
    PlugInsMixer mixer(&plugInsManager, &bridge);
    mixer.SetUpProcessing(48000.0f, 512, false);          // message thread
    mixer.SetSlotThreadsActive(true);                      // setActive(true)
    mixer.Process(hostData, transition);                   // audio thread, every block
    mixer.SetSlotThreadsActive(false);                     // setActive(false)
    @endcode
    Nothing here allocates or throws on the audio thread, and it takes no lock another thread
    can hold: slot locks are try-locks, and the only wait is the handshake with the slot-2
    worker (a futex wake of its state word, a spin on its end of block).
*/

#include "basictools/perf/PerfTable.h"
#include "platform/engine/ProcessorInterface.h"
#include "wrapperlib/src/CorvellProcessor/ProcessDataWithBuffers.h"
#include "wrapperlib/src/CorvellProcessor/ScopedFlushDenormals.h"
#include "wrapperlib/src/CorvellProcessor/SlotTransitionRecord.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

namespace Steinberg::Vst
{
struct ProcessData;
struct AudioBusBuffers;
class IParameterChanges;
}

namespace Corvell::JuceCorvellLib::Performance
{
class IPerformanceManager;
}

namespace Corvell::WrapperLib
{

class IEngineHost;
class PlugInHandler;
class PlugInsManager;
class ProcessDataManager;

//==============================================================================
class PlugInsMixer
{
public:
    static constexpr uint32_t kMaxBlockSize = 4096;
    static constexpr int kNumRecords = 4;
    static constexpr int kNumSlots = SlotTransitionRecord::kNumSlots;
    static constexpr uint32_t kMaxInputPointers = 4;
    static constexpr int32_t kDefaultPollPeriod = 1320;
    /** The host type that keeps polling engine values while it renders offline. */
    static constexpr int kHostTypeAbletonLive = 4;

    /** Indices of the performance measures. Primed names are the outgoing engines. */
    enum Measure : int
    {
        kMeasureProcess = 0,
        kMeasureSlot0,
        kMeasureSlot1,
        kMeasureSlot2,
        kMeasureSlot0Outgoing,
        kMeasureSlot1Outgoing,
        kMeasureSlot2Outgoing,
        kMeasureAudioWait,
        kMeasureCallback,
        kMeasureSlot1Wait,
        kMeasureSlot2Wait,
        kMeasureSlot1Sleep,
        kMeasureSlot2Sleep,
        kNumMeasures
    };

    /** Lock word values of the plug-in manager's slot locks. */
    enum SlotLock : int32_t
    {
        kLockFree = 0,
        kLockAudioThread = 1,
        kLockMessageThread = 2
    };

    /** The routing states the bridge passes to its MIDI set-up. */
    enum RoutingState : int32_t
    {
        kRouteNormal = 0,
        kRouteWithholdNoteOns = 1,
        kRouteDeferAll = 2,
        kRoutePlaysOn = 3
    };

    /** One engine run of a block: slot 0 live (0), slots 1 and 2 or the two engines of a
        switching slot (1, 2), slot 0 outgoing (3). */
    struct ProcessingRecord
    {
        uint32_t slot = 0;
        bool isOutgoing = false;
        /** Worker handshake: 1 idle or done, 0 work pending. */
        std::atomic<int32_t> workerState { 1 };
        /** Holds its slot lock and has an initialised handler this block. */
        bool active = false;
        std::unique_ptr<ProcessDataWithBuffers> processData;
        PlugInHandler* handler = nullptr;
        uint64_t nsPerSample = 0;
        /** Processing time over block duration of the last run on the worker. */
        std::atomic<float> load { 0.0f };
    };

    PlugInsMixer(PlugInsManager* plugInsManager, ProcessDataManager* bridge);
    /** Stops the worker when it still runs. */
    ~PlugInsMixer();

    PlugInsMixer(const PlugInsMixer&) = delete;
    PlugInsMixer& operator=(const PlugInsMixer&) = delete;

    /** Message thread, processing inactive: brings every slot's engine to the rate and the
        host's block-size setting. */
    void SetUpProcessing(float sampleRate, int32_t maxBlockSize, bool fixedBlockSize);

    /** Starts (true) or stops (false) the worker of slot 2; joins it when stopping. */
    void SetSlotThreadsActive(bool active);

    /** Audio thread: one host block. False when nothing could be processed. */
    bool Process(Steinberg::Vst::ProcessData& hostData, SlotTransitionRecord& transition);

    /** Applies parameter changes to a slot's engine without processing audio. 1 when a call
        of the handler reported a watched parameter. */
    int PrepareParams(Steinberg::Vst::IParameterChanges* changes, uint32_t slot, PlugInHandler* handler);

    /** Message thread: takes (waiting 1 ms between attempts) or frees a live slot's lock. */
    void LockProcessorSlot(bool lock, uint32_t slot);

    /** Global id of the internal "CPU" parameter that receives the smoothed load. */
    void SetLoadParameterId(int32_t globalId) noexcept
    {
        mLoadPacket.id = globalId;
        mHasLoadParameter = true;
    }
    /** On by default: a single stable slot runs without the steps of the other slots, and
        while the host hands its engine the same buses block after block, its record keeps the
        buses the bridge wired into it and only the fields that change per block are written.
        Off runs every step and wires every block afresh, as a reference for tests; the result
        is the same either way. */
    void SetSteadyShortcuts(bool on) noexcept
    {
        mSteadyShortcuts = on;
        mSlot0Wiring.bound = false;
    }

    /** The controller, whose transport mark and CC takeover tables follow the host transport. */
    void SetEngineHost(IEngineHost* host) noexcept { mEngineHost = host; }
    /** The controller's performance manager, which records one statistics record per block. */
    void SetStatisticsSink(JuceCorvellLib::Performance::IPerformanceManager* sink) noexcept { mStatisticsSink = sink; }

    float GetSampleRate() const noexcept { return mSampleRate; }
    float GetSmoothedLoad() const noexcept { return mSmoothedLoad; }
    int32_t GetPollPeriod() const noexcept { return mPollPeriod; }
    bool AreSlotThreadsActive() const noexcept { return mSlotThreadsActive.load(std::memory_order_acquire); }
    bool IsWorkerRunning() const noexcept { return mWorkerReady.load(std::memory_order_acquire); }
    const ProcessingRecord& GetRecord(int index) const noexcept { return mRecords[static_cast<size_t>(index)]; }
    /** The own stereo buffer of record 1 to 3. */
    const float* GetSlotBuffer(int record, int channel) const noexcept;
    PerfTable* GetMeasures() const noexcept { return mMeasures.get(); }

    //==========================================================================
    // The vectorised audio helpers, four samples at a time with a scalar remainder.

    /** Multiplies a channel by a falling ramp from `gain` down by `rate` per sample, every gain
        clamped to [0, 1]; a gain of 0 or less clears the channel. */
    static void ApplyFadeRamp(float* channel, uint32_t numSamples, float gain, float rate) noexcept;
    /** destination[i] += source[i]. */
    static void AddInto(float* destination, const float* source, uint32_t numSamples) noexcept;

private:
    struct StereoBuffers;

    bool ProcessSlots(Steinberg::Vst::ProcessData& hostData, SlotTransitionRecord& transition);
    bool ProcessSteadySlot(Steinberg::Vst::ProcessData& hostData, SlotTransitionRecord& transition);
    /** The transition's next steps, once the slots of a block have run. */
    void AdvanceTransition(SlotTransitionRecord& transition, uint32_t slots);
    void PrepareSlot(uint32_t slot, Steinberg::Vst::ProcessData& hostData, SlotTransitionRecord& transition);
    bool AllSlotsReady(const SlotTransitionRecord& transition, uint32_t slotCount) const;
    bool TryLockSlot(uint32_t slot, int record, SlotTransitionRecord& transition);
    bool TryLockOutgoingSlot(uint32_t slot, int record);
    static bool TakeAudioLock(std::atomic<int32_t>& lockWord, const std::atomic<bool>& request) noexcept;
    static void ReleaseAudioLock(std::atomic<int32_t>& lockWord) noexcept;
    int32_t SetUpSlotProcessData(int record, Steinberg::Vst::ProcessData& hostData, SlotTransitionRecord& transition);
    void SetUpTransport(ProcessDataWithBuffers& data, const Processor::Info& info,
                        const Steinberg::Vst::ProcessData& hostData) const noexcept;
    void WireMainInputs(int record, const SlotTransitionRecord& transition);
    void SetUpSlotMidi(int record, int32_t& routingState, Steinberg::Vst::ProcessData& hostData,
                       SlotTransitionRecord& transition);
    /** What a record's MIDI routing, changed by its set-up from `before`, starts in the transition. */
    void FollowRouting(int record, int32_t before, int32_t routingState, SlotTransitionRecord& transition);
    int64_t ProcessSlot(int record) noexcept;
    void TearDownSlot(int record, Steinberg::Vst::ProcessData& hostData, SlotTransitionRecord& transition);
    void SumSwitchingSlot(uint32_t numSamples, const SlotTransitionRecord& transition);
    void ReleaseAudioLocks() noexcept;
    void SetUpRecordSlot(int record, uint32_t slot, bool outgoing, Steinberg::Vst::ProcessData& hostData,
                         SlotTransitionRecord& transition);
    void StartWorker();
    void StopWorker();
    void SlotWorkerThread(uint32_t slot);
    void SignalWorker(ProcessingRecord& record);
    /** Nanoseconds from `startTicks` to `endTicks` (now, unless a reading is at hand). */
    int64_t ElapsedNs(uint64_t startTicks, uint64_t endTicks = PerfTable::ReadTimeStampCounter()) const noexcept
    {
        return endTicks > startTicks ? static_cast<int64_t>(static_cast<double>(endTicks - startTicks) * mNsPerTick) : 0;
    }
    static void ClearHostOutputs(Steinberg::Vst::ProcessData& hostData, uint32_t numSamples) noexcept;
    void ReportLoad(int64_t processNs, uint32_t numSamples, Steinberg::Vst::ProcessData& hostData);
    uint32_t SlotCount() const noexcept;
    PlugInHandler* LiveHandler(uint32_t slot) const noexcept;
    PlugInHandler* OutgoingHandler(uint32_t slot) const noexcept;

    /** What the bridge wired record 0 from: the engine's layout and the host's buses. Only
        bound where the record then points at the host's own channel arrays. */
    struct Slot0Wiring
    {
        struct Bus
        {
            int32_t numChannels = 0;
            float** channels = nullptr;
            float* first = nullptr;
            bool operator==(const Bus&) const noexcept = default;
        };
        static Bus Of(const Steinberg::Vst::AudioBusBuffers* buses, int32_t count, int32_t index) noexcept;

        bool Matches(const Steinberg::Vst::ProcessData& hostData, const PlugInHandler* handler,
                     const Processor::Info& info, const float* const* feedback) const noexcept;
        void Bind(const Steinberg::Vst::ProcessData& hostData, const PlugInHandler* handler,
                  const Processor::Info& info, const float* const* feedback) noexcept;

        bool bound = false;
        const PlugInHandler* handler = nullptr;
        const float* const* feedback = nullptr;
        std::array<uint32_t, 5> layout {};
        const Steinberg::Vst::AudioBusBuffers* outputs = nullptr;
        const Steinberg::Vst::AudioBusBuffers* inputs = nullptr;
        int32_t numOutputs = 0;
        int32_t numInputs = 0;
        Bus output;
        std::array<Bus, 2> input;
    };

    std::unique_ptr<ProcessDataWithBuffers> mScratchProcessData;
    ProcessDataManager* mBridge = nullptr;
    PlugInsManager* mPlugInsManager = nullptr;
    IEngineHost* mEngineHost = nullptr;
    std::unique_ptr<StereoBuffers> mBuffers;
    std::array<std::array<float*, 2>, kNumRecords> mOutputPointers {};
    std::array<std::array<float*, kMaxInputPointers>, kNumRecords> mInputPointers {};
    std::array<std::array<float*, 2>, kNumRecords> mSideChainPointers {};
    float mSmoothedLoad = 0.0f;
    float mSamplesSinceLoadReport = 0.0f;
    std::atomic<float> mLargestWorkerLoad { 0.0f };
    PerfTableHandle mMeasures;
    JuceCorvellLib::Performance::IPerformanceManager* mStatisticsSink = nullptr;
    float mSampleRate = 44100.0f;
    Processor::ParameterPacket mLoadPacket { -1, 0, 0.0f };
    bool mHasLoadParameter = false;
    int32_t mPollPeriod = kDefaultPollPeriod;
    int32_t mPollCounter = 0;
    std::array<bool, kNumSlots> mPollRequests {};
    std::atomic<bool> mSlotThreadsActive { false };
    std::array<std::atomic<bool>, 2> mWorkerStopFlags {};
    std::array<std::thread, 2> mWorkerThreads;
    /** The worker of slot 2 waits for work; the audio thread hands it none otherwise. */
    std::atomic<bool> mWorkerReady { false };
    std::array<ProcessingRecord, kNumRecords> mRecords;

    // Bookkeeping of the block: which locks the audio thread holds, each record's routing
    // state and time, and the host block size that the measures are referred to.
    std::array<bool, kNumSlots> mHeldLiveLocks {};
    std::array<bool, kNumSlots> mHeldOutgoingLocks {};
    std::array<int32_t, kNumSlots> mRoutingStates {};
    std::array<bool, kNumRecords> mWasActive {};
    uint32_t mLastBlockSize = 0;
    bool mSteadyShortcuts = true;
    Slot0Wiring mSlot0Wiring;
    int mHostType = 0;
    double mNsPerTick = 0.0;
    uint64_t mLastCallbackTicks = 0;
};

} // namespace Corvell::WrapperLib

#include "wrapperlib/src/CorvellProcessor/PlugInsMixer.h"

#include "basictools/log/AudioThreadLog.h"
#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/Midi/MidiConfigManager.h"
#include "jucecorvelllib/src/Performance/IPerformanceManager.h"
#include "basictools/perf/PerfLogger.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ParameterDeclarations.h"
#include "wrapperlib/src/CorvellProcessor/IEngineHost.h"
#include "wrapperlib/src/CorvellProcessor/PlugInsManager.h"
#include "wrapperlib/src/CorvellProcessor/ProcessDataManager.h"

#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstprocesscontext.h>

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#if defined(__SSE__) || defined(__x86_64__)
#include <xmmintrin.h>
#define KEYSTRAND_MIXER_SSE 1
#endif

namespace Corvell::WrapperLib
{

//==============================================================================
void PlugInsMixer::ApplyFadeRamp(float* channel, uint32_t numSamples, float gain, float rate) noexcept
{
    if (channel == nullptr || numSamples == 0)
        return;
    if (gain <= 0.0f)
    {
        std::memset(channel, 0, numSamples * sizeof(float));
        return;
    }

    // Scalar up to the first 16-byte boundary, so the groups of four are aligned; the ramp
    // stays continuous across the boundary.
    uint32_t i = 0;
    const auto misalignment = reinterpret_cast<uintptr_t>(channel) & 15u;
    uint32_t lead = misalignment == 0 || (misalignment & 3u) != 0 ? 0 : static_cast<uint32_t>((16u - misalignment) / 4u);
    lead = std::min(lead, numSamples);
    for (; i < lead; ++i)
        channel[i] *= std::clamp(gain - static_cast<float>(i) * rate, 0.0f, 1.0f);

#if KEYSTRAND_MIXER_SSE
    if ((reinterpret_cast<uintptr_t>(channel + i) & 15u) == 0)
    {
        const float first = gain - static_cast<float>(i) * rate;
        __m128 gains = _mm_setr_ps(first, first - rate, first - 2.0f * rate, first - 3.0f * rate);
        const __m128 step = _mm_set1_ps(4.0f * rate);
        const __m128 zero = _mm_setzero_ps();
        const __m128 one = _mm_set1_ps(1.0f);
        for (; i + 4 <= numSamples; i += 4)
        {
            const __m128 clamped = _mm_min_ps(_mm_max_ps(gains, zero), one);
            _mm_store_ps(channel + i, _mm_mul_ps(_mm_load_ps(channel + i), clamped));
            gains = _mm_sub_ps(gains, step);
        }
    }
#endif
    for (; i < numSamples; ++i)
        channel[i] *= std::clamp(gain - static_cast<float>(i) * rate, 0.0f, 1.0f);
}

void PlugInsMixer::AddInto(float* destination, const float* source, uint32_t numSamples) noexcept
{
    if (destination == nullptr || source == nullptr)
        return;
    uint32_t i = 0;
#if KEYSTRAND_MIXER_SSE
    for (; i + 4 <= numSamples; i += 4)
        _mm_storeu_ps(destination + i, _mm_add_ps(_mm_loadu_ps(destination + i), _mm_loadu_ps(source + i)));
#endif
    for (; i < numSamples; ++i)
        destination[i] += source[i];
}


//==============================================================================
namespace
{
using Steinberg::Vst::ProcessContext;
using Steinberg::Vst::ProcessData;

const std::vector<std::string> kMeasureNames = {
    "process", "slot0", "slot1", "slot2", "slot0'", "slot1'", "slot2'", "audio wait", "callback",
    "slot1 wait", "slot2 wait", "slot1 sleep", "slot2 sleep",
};

// The statistics queue warning is written once per process, whatever the instance.
std::atomic<bool> gStatisticsFullLogged { false };

inline void CpuPause() noexcept
{
#if KEYSTRAND_MIXER_SSE
    _mm_pause();
#endif
}

bool IsNoteOff(const Processor::MIDIPacket& packet) noexcept
{
    const uint8_t type = packet.status & 0xF0u;
    return type == 0x80u || (type == 0x90u && packet.data2 == 0);
}

// The host's output channel, or null when the host gives none there.
float* HostOutputChannel(const ProcessData& hostData, int channel) noexcept
{
    if (hostData.numOutputs < 1 || hostData.outputs == nullptr)
        return nullptr;
    const auto& bus = hostData.outputs[0];
    if (channel >= bus.numChannels || bus.channelBuffers32 == nullptr)
        return nullptr;
    return bus.channelBuffers32[channel];
}

float* HostInputChannel(const ProcessData& hostData, int busIndex, int channel) noexcept
{
    if (hostData.numInputs <= busIndex || hostData.inputs == nullptr)
        return nullptr;
    const auto& bus = hostData.inputs[busIndex];
    if (channel >= bus.numChannels || bus.channelBuffers32 == nullptr)
        return nullptr;
    return bus.channelBuffers32[channel];
}
} // namespace

/** The mixer's own channels, 16-byte aligned for the vectorised helpers. */
struct PlugInsMixer::StereoBuffers
{
    alignas(16) float slot[kNumRecords][2][kMaxBlockSize];   // index 0 unused
    alignas(16) float silence[kMaxBlockSize];
    // Where an engine writes channels the host has no room for.
    alignas(16) float discard[2][kMaxBlockSize];
};

//==============================================================================
PlugInsMixer::PlugInsMixer(PlugInsManager* plugInsManager, ProcessDataManager* bridge)
    : mScratchProcessData(std::make_unique<ProcessDataWithBuffers>()),
      mBridge(bridge),
      mPlugInsManager(plugInsManager),
      mBuffers(std::make_unique<StereoBuffers>())
{
    std::memset(static_cast<void*>(mBuffers.get()), 0, sizeof(StereoBuffers));
    for (int r = 0; r < kNumRecords; ++r)
    {
        auto& record = mRecords[static_cast<size_t>(r)];
        record.processData = std::make_unique<ProcessDataWithBuffers>();
        record.slot = r == 3 ? 0u : static_cast<uint32_t>(r);
        record.isOutgoing = r == 3;
        mInputPointers[static_cast<size_t>(r)].fill(mBuffers->silence);
        mSideChainPointers[static_cast<size_t>(r)].fill(mBuffers->silence);
        mOutputPointers[static_cast<size_t>(r)] = { mBuffers->discard[0], mBuffers->discard[1] };
    }
    try
    {
        mMeasures = PerfLogger::CreateTable(kMeasureNames);
    }
    catch (const std::exception& e)
    {
        CLog::Log("init", kLogError, "PlugInsMixer: no performance measures: ", e.what());
    }
    // The time-stamp counter times the audio path: cheaper to read than the system clock.
    const double microsPerTick = mMeasures != nullptr ? mMeasures->GetMicrosPerTick() : PerfTable::CalibrateTimeStampCounter();
    mNsPerTick = microsPerTick * 1000.0;
}

PlugInsMixer::~PlugInsMixer()
{
    StopWorker();
}

const float* PlugInsMixer::GetSlotBuffer(int record, int channel) const noexcept
{
    if (record < 1 || record >= kNumRecords || channel < 0 || channel > 1)
        return nullptr;
    return mBuffers->slot[record][channel];
}

uint32_t PlugInsMixer::SlotCount() const noexcept
{
    return mPlugInsManager == nullptr ? 0u : std::min<uint32_t>(mPlugInsManager->GetSlotCount(), kNumSlots);
}

PlugInHandler* PlugInsMixer::LiveHandler(uint32_t slot) const noexcept
{
    const auto& slots = mPlugInsManager->GetSlots();
    return slot < slots.size() ? slots[slot].mHandler.get() : nullptr;
}

PlugInHandler* PlugInsMixer::OutgoingHandler(uint32_t slot) const noexcept
{
    const auto& slots = mPlugInsManager->GetOutgoingSlots();
    return slot < slots.size() ? slots[slot].mHandler.get() : nullptr;
}

//==============================================================================
void PlugInsMixer::SetUpProcessing(float sampleRate, int32_t maxBlockSize, bool fixedBlockSize)
{
    CLog::Log("init", kLogNotice, "PlugInsMixer : set sample rate to ", sampleRate);
    if (!(sampleRate > 0.0f) || !std::isfinite(sampleRate))
    {
        CLog::Log("init", kLogError, "PlugInsMixer : refused sample rate ", sampleRate);
        return;
    }
    mSampleRate = sampleRate;
    if (mPlugInsManager != nullptr)
    {
        mPlugInsManager->SetProcessingSettings(sampleRate, maxBlockSize, fixedBlockSize);
        for (auto* slots : { &mPlugInsManager->GetSlots(), &mPlugInsManager->GetOutgoingSlots(),
                             &mPlugInsManager->GetIncomingSlots() })
            for (auto& slot : *slots)
                if (slot.HasHandler())
                    mPlugInsManager->SetUpPluginSlot(slot);
        for (auto* slots : { &mPlugInsManager->GetSlots(), &mPlugInsManager->GetOutgoingSlots(),
                             &mPlugInsManager->GetIncomingSlots() })
            for (auto& slot : *slots)
                if (slot.HasHandler())
                    slot.mHandler->ResetProcessing();
    }
    mPollPeriod = static_cast<int32_t>(sampleRate * 0.03f);
    mPollCounter = 0;
    mHostType = ContentLoading::QueryHostType();
    mLastBlockSize = 0;
}

void PlugInsMixer::LockProcessorSlot(bool lock, uint32_t slot)
{
    if (mPlugInsManager == nullptr || slot >= PlugInsManager::kMaxSlots)
        return;
    if (lock)
        mPlugInsManager->LockSlot(slot);
    else
        mPlugInsManager->UnlockSlot(slot);
}

//==============================================================================
void PlugInsMixer::SetSlotThreadsActive(bool active)
{
    const bool wasActive = mSlotThreadsActive.load(std::memory_order_acquire);
    if (!active && wasActive)
    {
        mRecords[0].active = false;
        if (mHeldLiveLocks[0] && mPlugInsManager != nullptr)
            ReleaseAudioLock(mPlugInsManager->GetSlotLocks()[0]);
        mHeldLiveLocks[0] = false;
        mRecords[0].processData->numSamples = 0;
        mLastCallbackTicks = 0;
    }

    if (SlotCount() > 1)
    {
        if (active && !wasActive)
            StartWorker();
        else if (!active && wasActive)
        {
            StopWorker();
            if (mPlugInsManager != nullptr)
                for (uint32_t slot = 0; slot < kNumSlots; ++slot)
                {
                    if (slot > 0 && mHeldLiveLocks[slot])
                        ReleaseAudioLock(mPlugInsManager->GetSlotLocks()[slot]);
                    // Only words the audio thread left behind: a message-thread lock stays.
                    if (mHeldOutgoingLocks[slot])
                        ReleaseAudioLock(mPlugInsManager->GetOutgoingSlotLocks()[slot]);
                }
            mHeldLiveLocks.fill(false);
            mHeldOutgoingLocks.fill(false);
            for (auto& record : mRecords)
                record.active = false;
        }
    }
    mSlotThreadsActive.store(active, std::memory_order_release);
}

void PlugInsMixer::StartWorker()
{
    auto& thread = mWorkerThreads[1];
    if (thread.joinable())
    {
        CLog::Log("process", kLogError, "PlugInsMixer: the slot worker is already running");
        return;
    }
    mWorkerStopFlags[1].store(false, std::memory_order_release);
    auto& record = mRecords[2];
    record.workerState.store(0, std::memory_order_release);
    SignalWorker(record);
    thread = std::thread([this] { SlotWorkerThread(2); });
    while (record.workerState.load(std::memory_order_acquire) != 1)
        std::this_thread::yield();
    mWorkerReady.store(true, std::memory_order_release);
}

void PlugInsMixer::StopWorker()
{
    auto& thread = mWorkerThreads[1];
    mWorkerReady.store(false, std::memory_order_release);
    mWorkerStopFlags[1].store(true, std::memory_order_release);
    if (!thread.joinable())
        return;
    auto& record = mRecords[2];
    record.workerState.store(0, std::memory_order_release);
    SignalWorker(record);
    thread.join();
}

void PlugInsMixer::SignalWorker(ProcessingRecord& record)
{
    // A futex wake on the state word: the audio thread takes no mutex the worker could hold,
    // and the worker sleeps on the word itself, so a wake between its check and its sleep is
    // not lost.
    record.workerState.notify_one();
}

void PlugInsMixer::SlotWorkerThread(uint32_t slot)
{
    pthread_setname_np(pthread_self(), "slot2 worker");
    sched_param parameters {};
    parameters.sched_priority = sched_get_priority_max(SCHED_FIFO);
    if (pthread_setschedparam(pthread_self(), SCHED_FIFO, &parameters) != 0)
    {
        // Without real-time rights, the best the normal class offers.
        parameters.sched_priority = 0;
        pthread_setschedparam(pthread_self(), SCHED_OTHER, &parameters);
    }
    // The engine computes here as it does on the audio thread.
    ScopedFlushDenormals::WriteControlWord(ScopedFlushDenormals::ReadControlWord() | ScopedFlushDenormals::FlushBits());

    auto& record = mRecords[slot];
    auto& stop = mWorkerStopFlags[1];
    for (;;)
    {
        record.workerState.store(1, std::memory_order_release);
        if (stop.load(std::memory_order_acquire))
            break;
        const uint64_t sleepStart = PerfTable::ReadTimeStampCounter();
        // Stopping sets the state to 0 as well, so this wait also ends on a stop.
        while (record.workerState.load(std::memory_order_acquire) == 1 && !stop.load(std::memory_order_acquire))
            record.workerState.wait(1, std::memory_order_acquire);
        if (mMeasures != nullptr)
            mMeasures->AddMeasure(kMeasureSlot2Sleep, ElapsedNs(sleepStart));
        if (stop.load(std::memory_order_acquire))
            break;
        if (!record.active)
            continue;
        const int64_t ns = ProcessSlot(static_cast<int>(slot));
        const auto blockSize = static_cast<double>(record.processData->numSamples);
        record.load.store(blockSize > 0.0 ? static_cast<float>(static_cast<double>(ns) * 1e-9 * mSampleRate / blockSize) : 0.0f,
                          std::memory_order_relaxed);
    }
    record.workerState.store(1, std::memory_order_release);
}

//==============================================================================
void PlugInsMixer::ClearHostOutputs(ProcessData& hostData, uint32_t numSamples) noexcept
{
    // A block that plays nothing is silence, not whatever the host's buffers held before.
    if (hostData.outputs == nullptr || hostData.symbolicSampleSize != Steinberg::Vst::kSample32)
        return;
    for (int32_t bus = 0; bus < hostData.numOutputs; ++bus)
    {
        const auto& buffers = hostData.outputs[bus];
        if (buffers.channelBuffers32 == nullptr)
            continue;
        for (int32_t channel = 0; channel < buffers.numChannels; ++channel)
            if (buffers.channelBuffers32[channel] != nullptr)
                std::memset(buffers.channelBuffers32[channel], 0, numSamples * sizeof(float));
    }
}

bool PlugInsMixer::Process(ProcessData& hostData, SlotTransitionRecord& transition)
{
    ScopedFlushDenormals denormals;
    const uint64_t startTicks = PerfTable::ReadTimeStampCounter();
    const uint32_t numSamples = hostData.numSamples > 0 ? static_cast<uint32_t>(hostData.numSamples) : 0u;

    if (numSamples != mLastBlockSize && mMeasures != nullptr)
    {
        const auto micros = static_cast<int64_t>(static_cast<double>(numSamples) * 1000000.0 / mSampleRate);
        for (int m = kMeasureProcess; m <= kMeasureAudioWait; ++m)
            mMeasures->SetReference(m, micros * 1000);
    }
    mLastBlockSize = numSamples;
    // The block's one reading at its start also closes the time since the previous call.
    if (mMeasures != nullptr && mLastCallbackTicks != 0)
        mMeasures->AddMeasure(kMeasureCallback, ElapsedNs(mLastCallbackTicks, startTicks));
    mLastCallbackTicks = startTicks;

    if (numSamples > kMaxBlockSize)
    {
        AudioThreadLog::Log("process", kLogError, "PlugInsMixer : the requested buffer period is too high : ", numSamples);
        ClearHostOutputs(hostData, numSamples);
        return false;
    }
    if (mPlugInsManager == nullptr || mBridge == nullptr)
    {
        ClearHostOutputs(hostData, numSamples);
        return false;
    }

    const bool offline = hostData.processMode == Steinberg::Vst::kOffline;
    if (const ProcessContext* context = hostData.processContext; context != nullptr && mEngineHost != nullptr)
    {
        const bool playing = (context->state & ProcessContext::kPlaying) != 0;
        auto& running = mEngineHost->GetTransportRunningMark();
        if (!playing && !offline)
            running.store(0, std::memory_order_relaxed);
        else if (running.load(std::memory_order_relaxed) == 0)
        {
            // A starting transport forgets where the controllers stood for the takeover rule.
            for (uint32_t table = 0; table < 2; ++table)
                for (auto& channel : mEngineHost->GetCCTakeoverTable(table))
                    channel.fill(CCTakeoverEntry {});
            if (JuceCorvellLib::MidiConfigManager* midi = mEngineHost->GetMidiConfigManager())
                midi->ResetAudioTakeoverStates();
            running.store(1, std::memory_order_relaxed);
        }
    }

    if (!offline || mHostType == kHostTypeAbletonLive)
    {
        mPollCounter += static_cast<int32_t>(numSamples);
        if (mPollCounter > mPollPeriod && mPollPeriod > 0)
        {
            mPollRequests.fill(true);
            while (mPollCounter > mPollPeriod)
                mPollCounter -= mPollPeriod;
        }
    }

    mLargestWorkerLoad.store(0.0f, std::memory_order_relaxed);
    const bool result = ProcessSlots(hostData, transition);
    if (!result)
        ClearHostOutputs(hostData, numSamples);
    ReportLoad(ElapsedNs(startTicks), numSamples, hostData);
    return result;
}

// Forced inline: each block calls it once, and the call costs as much as its checks.
[[gnu::always_inline]] inline void PlugInsMixer::ReportLoad(int64_t processNs, uint32_t numSamples, ProcessData& hostData)
{
    if (mMeasures != nullptr)
        mMeasures->AddMeasure(kMeasureProcess, processNs);

    const double seconds = static_cast<double>(processNs) * 1e-9;
    float load = numSamples > 0 ? static_cast<float>(seconds * mSampleRate / numSamples) : 0.0f;
    load = std::max(load, mLargestWorkerLoad.load(std::memory_order_relaxed));
    mSmoothedLoad = 0.1f * load + 0.9f * mSmoothedLoad;
    mSamplesSinceLoadReport += static_cast<float>(numSamples);
    if (mSamplesSinceLoadReport >= mSampleRate * 0.5f)
    {
        mSamplesSinceLoadReport = 0.0f;
        if (mHasLoadParameter)
        {
            Processor::ParameterPacket packet = mLoadPacket;
            packet.value = mSmoothedLoad;
            mBridge->AddParameterPacketOnOutputQueue(packet, 0);
        }
    }

    if (mStatisticsSink != nullptr && mStatisticsSink->IsCollecting())
    {
        JuceCorvellLib::Performance::AudioStatisticsRecord record;
        record.totalTimeMs = static_cast<float>(static_cast<double>(processNs) * 1e-6);
        for (size_t r = 0; r < kNumRecords; ++r)
            record.slotValues[r] = mRecords[r].active ? static_cast<float>(mRecords[r].nsPerSample) * 0.001f : 0.0f;
        record.blockSize = static_cast<uint16_t>(numSamples);
        record.producerValue = static_cast<uint16_t>(std::max(0, hostData.numInputs));
        record.sampleRate = mSampleRate;
        if (!mStatisticsSink->PushAudioStatistics(record) && !gStatisticsFullLogged.exchange(true))
            AudioThreadLog::Log("process", kLogWarning, "PlugInsMixer: Statistics queue is full.");
    }
}

//==============================================================================
bool PlugInsMixer::AllSlotsReady(const SlotTransitionRecord& transition, uint32_t slotCount) const
{
    if (transition.mMode == SlotTransitionRecord::kNoTransition)
        return true;
    if (mPlugInsManager == nullptr || mPlugInsManager->GetSlots().empty())
    {
        AudioThreadLog::Log("process", kLogError, "invalid processor slot id");
        return false;
    }
    const uint32_t count = std::min<uint32_t>(slotCount, kNumSlots);
    for (uint32_t i = 0; i < count; ++i)
        if (!transition.mSlots[i].mReady)
            return false;
    return mPlugInsManager->GetSlots()[0].HasHandler();
}

bool PlugInsMixer::TakeAudioLock(std::atomic<int32_t>& lockWord, const std::atomic<bool>& request) noexcept
{
    if (request.load(std::memory_order_acquire))
        return false;
    int32_t expected = kLockFree;
    return lockWord.compare_exchange_strong(expected, kLockAudioThread, std::memory_order_acquire);
}

// Forced inline: each block calls it, and the call costs as much as its checks.
[[gnu::always_inline]] inline bool PlugInsMixer::TryLockSlot(uint32_t slot, int recordIndex, SlotTransitionRecord& transition)
{
    auto& record = mRecords[static_cast<size_t>(recordIndex)];
    record.active = false;
    if (slot >= SlotCount())
    {
        AudioThreadLog::Log("process", kLogError, "invalid processor slot id");
        return false;
    }
    const bool taken = TakeAudioLock(mPlugInsManager->GetSlotLocks()[slot], mPlugInsManager->GetSlotLockRequests()[slot]);
    auto& marks = transition.mSlots[slot];
    marks.mReady = taken;
    marks.mLoading = false;
    if (!taken)
        return false;

    record.slot = slot;
    record.isOutgoing = false;
    record.handler = LiveHandler(slot);
    record.active = record.handler != nullptr && record.handler->IsInitialized();
    if (record.active)
    {
        marks.mLoading = record.handler->UpdateLoadingState();
        mHeldLiveLocks[slot] = true;
    }
    else
        ReleaseAudioLock(mPlugInsManager->GetSlotLocks()[slot]);
    return record.active;
}

bool PlugInsMixer::TryLockOutgoingSlot(uint32_t slot, int recordIndex)
{
    auto& record = mRecords[static_cast<size_t>(recordIndex)];
    record.active = false;
    if (slot >= SlotCount())
    {
        AudioThreadLog::Log("process", kLogError, "invalid processor slot id");
        return false;
    }
    if (!TakeAudioLock(mPlugInsManager->GetOutgoingSlotLocks()[slot], mPlugInsManager->GetOutgoingSlotLockRequests()[slot]))
        return false;

    record.slot = slot;
    record.isOutgoing = true;
    record.handler = OutgoingHandler(slot);
    record.active = record.handler != nullptr && record.handler->IsInitialized();
    if (record.active)
        mHeldOutgoingLocks[slot] = true;
    else
        ReleaseAudioLock(mPlugInsManager->GetOutgoingSlotLocks()[slot]);
    return record.active;
}

void PlugInsMixer::ReleaseAudioLock(std::atomic<int32_t>& lockWord) noexcept
{
    // Only a word the audio thread holds: a message-thread lock stays where it is.
    int32_t expected = kLockAudioThread;
    lockWord.compare_exchange_strong(expected, kLockFree, std::memory_order_release);
}

void PlugInsMixer::ReleaseAudioLocks() noexcept
{
    for (uint32_t slot = 0; slot < kNumSlots; ++slot)
    {
        if (mHeldLiveLocks[slot])
            ReleaseAudioLock(mPlugInsManager->GetSlotLocks()[slot]);
        if (mHeldOutgoingLocks[slot])
            ReleaseAudioLock(mPlugInsManager->GetOutgoingSlotLocks()[slot]);
    }
    mHeldLiveLocks.fill(false);
    mHeldOutgoingLocks.fill(false);
}

//==============================================================================
void PlugInsMixer::PrepareSlot(uint32_t slot, ProcessData& hostData, SlotTransitionRecord& transition)
{
    if (slot >= SlotCount())
    {
        AudioThreadLog::Log("process", kLogError, "invalid processor slot id");
        return;
    }
    auto& marks = transition.mSlots[slot];
    if (mHeldLiveLocks[slot]
        || !TakeAudioLock(mPlugInsManager->GetSlotLocks()[slot], mPlugInsManager->GetSlotLockRequests()[slot]))
    {
        marks.mReady = false;
        marks.mLoading = false;
        return;
    }

    PlugInHandler* handler = LiveHandler(slot);
    if (handler != nullptr && handler->IsInitialized())
    {
        if (hostData.inputParameterChanges != nullptr
            && PrepareParams(hostData.inputParameterChanges, slot, handler) == 1)
            transition.mPendingStart = 1;
        // The handler notes the start and end of an asynchronous load itself.
        const bool loading = handler->UpdateLoadingState();
        marks.mLoading = loading;
        marks.mReady = !(transition.mWaitForAsyncLoad && loading);
    }
    ReleaseAudioLock(mPlugInsManager->GetSlotLocks()[slot]);
}

int PlugInsMixer::PrepareParams(Steinberg::Vst::IParameterChanges* changes, uint32_t slot, PlugInHandler* handler)
{
    if (mBridge == nullptr || handler == nullptr || slot >= kNumSlots)
        return 0;

    ProcessDataWithBuffers& data = slot == 0 ? *mRecords[0].processData : *mScratchProcessData;
    if (slot != 0)
    {
        data.numParamsIn = 0;
        data.numMessagesIn = 0;
        data.numMidiIn = 0;
    }
    mBridge->SetUpParams(changes, data, slot, handler);

    int result = 0;
    for (uint32_t i = 0; i < data.numParamsIn; ++i)
        if (handler->SetParameter(data.paramsIn[i]))
            result = 1;
    data.numParamsIn = 0;

    for (uint32_t i = 0; i < data.numMessagesIn; ++i)
    {
        const auto& message = data.messagesIn[i];
        handler->SetData(message.id, message.data, static_cast<uint32_t>(message.size));
    }
    auto& returned = mBridge->GetQueues(slot).mMessageReturnQueue;
    for (uint32_t i = 0; i < data.numMessagesIn; ++i)
        returned.Push(data.messagesIn[i]);   // one that does not fit stays with the engine's record
    data.numMessagesIn = 0;
    return result;
}

//==============================================================================
int32_t PlugInsMixer::SetUpSlotProcessData(int recordIndex, ProcessData& hostData, SlotTransitionRecord& transition)
{
    auto& record = mRecords[static_cast<size_t>(recordIndex)];
    if (!record.active || record.handler == nullptr)
        return kRoutePlaysOn;

    const size_t r = static_cast<size_t>(recordIndex);
    ProcessDataWithBuffers& data = *record.processData;
    const Processor::Info& info = record.handler->GetInfo().Fields();
    const uint32_t numSamples = static_cast<uint32_t>(std::max(0, hostData.numSamples));
    const uint32_t slot = record.slot;
    const int32_t slotState = transition.mSlots[slot].mState;

    const bool bindable = recordIndex == 0 && mSteadyShortcuts && SlotCount() == 1;
    mSlot0Wiring.bound = false;

    // Records 0 and 3 write to the host unless redirected below.
    for (int channel = 0; channel < 2; ++channel)
    {
        float* host = HostOutputChannel(hostData, channel);
        mOutputPointers[r][static_cast<size_t>(channel)] = host != nullptr ? host : mBuffers->discard[channel];
    }
    for (int channel = 0; channel < 2; ++channel)
    {
        float* aux = HostInputChannel(hostData, 1, channel);
        mSideChainPointers[r][static_cast<size_t>(channel)] = aux != nullptr ? aux : mBuffers->silence;
    }
    mInputPointers[r].fill(mBuffers->silence);

    data.outputs = mOutputPointers[r].data();
    data.numOutputs = 2;
    data.inputs = mInputPointers[r].data();
    data.numInputs = std::min<uint32_t>(info.mNumInputs, kMaxInputPointers);
    if (info.mVersion >= 4)
    {
        data.auxInputs = mSideChainPointers[r].data();
        data.numAuxInputs = std::min<uint32_t>(info.mNumAuxInputs, 2);
    }
    if (info.mVersion >= 5)
        data.numSlotMidiOut = info.mNumSlotMidiOutputs;
    data.numSamples = numSamples;

    SetUpTransport(data, info, hostData);

    // Routing of this engine's MIDI during a transition.
    int32_t routing = kRouteNormal;
    // Only an outgoing engine during a transition is routed otherwise.
    const bool allReady = record.isOutgoing && AllSlotsReady(transition, SlotCount());
    if (record.isOutgoing && transition.mMode != SlotTransitionRecord::kNoTransition
        && !(slotState == SlotTransitionRecord::kChangeWaits && !allReady))
    {
        if (transition.mMode == SlotTransitionRecord::kSwitchAtFirstNote)
        {
            const bool noFade = transition.mSlots[0].mFadeState == SlotTransitionRecord::kNoFade
                                && transition.mSlots[slot].mFadeState == SlotTransitionRecord::kNoFade;
            routing = !allReady ? kRouteNormal : noFade ? kRouteWithholdNoteOns : kRouteDeferAll;
        }
        else if (transition.mMode == SlotTransitionRecord::kPlayBoth)
            routing = slotState == SlotTransitionRecord::kChangeWaits ? kRouteWithholdNoteOns : kRoutePlaysOn;
    }

    if (record.isOutgoing && slotState == SlotTransitionRecord::kSwitching)
    {
        mBridge->SetUpAudio(hostData, data, record.handler);
        data.CheckMidiOutputs();
        data.numMidiIn = 0;
        data.numMidiOut = 0;
    }
    else
        mBridge->SetUpCorvellProcessData(hostData, data, slot, record.handler, !record.isOutgoing);

    if (recordIndex == 1 || recordIndex == 2
        || (recordIndex == 3 && transition.mSlots[0].mState == SlotTransitionRecord::kSwitching))
    {
        mOutputPointers[r] = { mBuffers->slot[recordIndex][0], mBuffers->slot[recordIndex][1] };
        data.outputs = mOutputPointers[r].data();
    }
    if ((recordIndex == 0 || recordIndex == 3) && SlotCount() >= 2)
        WireMainInputs(recordIndex, transition);

    // Bound only where the bridge gave the record the host's own channel arrays without a
    // complaint (which the steady blocks would not repeat), and no engine sees the record
    // itself: the mixer's pointer arrays are then out of use.
    if (bindable && info.mVersion >= 2 && hostData.numOutputs > 0 && hostData.outputs != nullptr
        && (data.numOutputs == 1 || data.numOutputs == 2) && data.numInputs <= 2 && data.numAuxInputs <= 2)
        mSlot0Wiring.Bind(hostData, record.handler, info, record.handler->GetFeedbackBuffers());
    return routing;
}

// Forced inline: each block calls it, and the call costs as much as its checks.
[[gnu::always_inline]] inline void PlugInsMixer::SetUpTransport(ProcessDataWithBuffers& data, const Processor::Info& info,
                                  const ProcessData& hostData) const noexcept
{
    const ProcessContext* context = hostData.processContext;
    Processor::TransportInfo transport;
    transport.sampleRate = context != nullptr ? static_cast<float>(context->sampleRate) : mSampleRate;
    const bool tempoValid = context != nullptr && (context->state & ProcessContext::kTempoValid) != 0;
    transport.tempo = tempoValid ? static_cast<float>(context->tempo) : 120.0f;
    const bool playing = context != nullptr && (context->state & ProcessContext::kPlaying) != 0;
    transport.playing = playing ? 1 : 0;
    transport.offline = hostData.processMode == Steinberg::Vst::kOffline ? 1 : 0;
    if (info.mVersion >= 3)
    {
        data.transport = transport;
        if (context != nullptr)
        {
            const bool musicValid = (context->state & ProcessContext::kProjectTimeMusicValid) != 0;
            if (playing && !(tempoValid && musicValid))
                data.songPosition = static_cast<float>(static_cast<double>(context->projectTimeSamples) * transport.tempo
                                                       / (60.0 * transport.sampleRate));
            else
                data.songPosition = static_cast<float>(context->projectTimeMusic);
        }
    }
    std::memcpy(static_cast<void*>(&data), &transport, sizeof(transport));
}

PlugInsMixer::Slot0Wiring::Bus PlugInsMixer::Slot0Wiring::Of(const Steinberg::Vst::AudioBusBuffers* buses, int32_t count,
                                                              int32_t index) noexcept
{
    if (buses == nullptr || index >= count)
        return {};
    const auto& bus = buses[index];
    return { bus.numChannels, bus.channelBuffers32, bus.channelBuffers32 != nullptr && bus.numChannels > 0 ? bus.channelBuffers32[0] : nullptr };
}

inline bool PlugInsMixer::Slot0Wiring::Matches(const ProcessData& hostData, const PlugInHandler* engine, const Processor::Info& info,
                                        const float* const* engineFeedback) const noexcept
{
    if (!bound || engine != handler || engineFeedback != feedback || hostData.outputs != outputs
        || hostData.inputs != inputs || hostData.numOutputs != numOutputs || hostData.numInputs != numInputs)
        return false;
    if (info.mVersion != layout[0] || info.mNumInputs != layout[1] || info.mNumAuxInputs != layout[2]
        || info.mNumFeedback != layout[3] || info.mNumSlotMidiOutputs != layout[4])
        return false;
    // The bridge takes the output bus's channel array as it is; it looks into the inputs'.
    const auto& bus = hostData.outputs[0];
    if (bus.numChannels != output.numChannels || bus.channelBuffers32 != output.channels)
        return false;
    for (int32_t index = 0; index < 2 && index < numInputs; ++index)
        if (Of(hostData.inputs, hostData.numInputs, index) != input[static_cast<size_t>(index)])
            return false;
    return true;
}

void PlugInsMixer::Slot0Wiring::Bind(const ProcessData& hostData, const PlugInHandler* engine, const Processor::Info& info,
                                     const float* const* engineFeedback) noexcept
{
    bound = true;
    handler = engine;
    feedback = engineFeedback;
    layout = { info.mVersion, info.mNumInputs, info.mNumAuxInputs, info.mNumFeedback, info.mNumSlotMidiOutputs };
    outputs = hostData.outputs;
    inputs = hostData.inputs;
    numOutputs = hostData.numOutputs;
    numInputs = hostData.numInputs;
    output = Of(hostData.outputs, hostData.numOutputs, 0);
    output.first = nullptr;
    for (int32_t index = 0; index < 2; ++index)
        input[static_cast<size_t>(index)] = Of(hostData.inputs, hostData.numInputs, index);
}

void PlugInsMixer::WireMainInputs(int recordIndex, const SlotTransitionRecord& transition)
{
    const uint32_t slots = SlotCount();
    auto& pointers = mInputPointers[static_cast<size_t>(recordIndex)];
    float* const silence = mBuffers->silence;
    auto setPair = [&](int pair, int buffer) {
        pointers[static_cast<size_t>(2 * pair)] = buffer == 0 ? silence : mBuffers->slot[buffer][0];
        pointers[static_cast<size_t>(2 * pair + 1)] = buffer == 0 ? silence : mBuffers->slot[buffer][1];
    };

    const auto state = [&](int slot) { return transition.mSlots[static_cast<size_t>(slot)].mState; };
    const bool switching0 = state(0) == SlotTransitionRecord::kSwitching;
    const bool switching1 = state(1) == SlotTransitionRecord::kSwitching;
    const bool switching2 = state(2) == SlotTransitionRecord::kSwitching;
    const bool live = recordIndex == 0;

    // {first pair, second pair} as buffer numbers, 0 for silence.
    int first = 1, second = 2;
    if (transition.mMode != SlotTransitionRecord::kNoTransition && (switching0 || switching1 || switching2))
    {
        if (!switching0 && switching1)
            first = 1, second = 0;
        else if (!switching0 && switching2)
            first = 0, second = 2;
        else if (switching1)
            first = live ? 2 : 1, second = 0;
        else if (switching2)
            first = 0, second = live ? 1 : 2;
        else if (state(1) == SlotTransitionRecord::kChangeWaits)
            first = live ? 0 : 1, second = live ? 2 : 0;
        else
            first = live ? 1 : 0, second = live ? 0 : 2;
    }
    setPair(0, first);
    setPair(1, slots > 2 ? second : 0);

    auto& record = mRecords[static_cast<size_t>(recordIndex)];
    auto& data = *record.processData;
    data.inputs = pointers.data();
    // An engine is handed no more channels than it declared: its re-blocking refuses the
    // block otherwise, and the main slot would fall silent.
    data.numInputs = std::min<uint32_t>(2 * (slots - 1), record.handler->GetInfo().Fields().mNumInputs);
}

void PlugInsMixer::SetUpSlotMidi(int recordIndex, int32_t& routingState, ProcessData& hostData,
                                 SlotTransitionRecord& transition)
{
    auto& record = mRecords[static_cast<size_t>(recordIndex)];
    if (!record.active || record.handler == nullptr)
        return;
    auto& data = *record.processData;
    const uint32_t slot = record.slot;
    const int32_t before = routingState;
    const bool slot0Switching = transition.mSlots[0].mState == SlotTransitionRecord::kSwitching;
    const bool slotSwitching = transition.mSlots[slot].mState == SlotTransitionRecord::kSwitching;

    if (recordIndex == 3 && slot0Switching)
    {
        // The outgoing engine only hears the releases of the notes it still holds.
        data.numMidiIn = 0;
        const auto& live = *mRecords[0].processData;
        if (mRecords[0].active)
            for (uint32_t i = 0; i < live.numMidiIn && data.numMidiIn < ProcessDataWithBuffers::kMidiInCapacity; ++i)
                if (IsNoteOff(live.midiIn[i]))
                {
                    data.midiIn[data.numMidiIn++] = live.midiIn[i];
                    transition.ReleaseHeldNote(live.midiIn[i].data1);
                }
    }
    else if (record.isOutgoing && slot != 0 && slotSwitching)
    {
        data.numMidiIn = 0;
    }
    else
        mBridge->SetUpMidi(hostData, data, slot, record.handler, &routingState);
    FollowRouting(recordIndex, before, routingState, transition);
}

void PlugInsMixer::FollowRouting(int recordIndex, int32_t before, int32_t routingState, SlotTransitionRecord& transition)
{
    const auto& record = mRecords[static_cast<size_t>(recordIndex)];
    const uint32_t slot = record.slot;
    const bool slot0Switching = transition.mSlots[0].mState == SlotTransitionRecord::kSwitching;
    const bool slotSwitching = transition.mSlots[slot].mState == SlotTransitionRecord::kSwitching;
    if (before == kRouteWithholdNoteOns && routingState == kRouteDeferAll)
    {
        if (transition.mMode == SlotTransitionRecord::kSwitchAtFirstNote)
        {
            transition.mPendingStart = 0;
            transition.StartFade(transition.mSlots[0].mState != SlotTransitionRecord::kStable ? 0 : static_cast<int>(slot));
        }
        else if (transition.mMode == SlotTransitionRecord::kPlayBoth)
            transition.mPromote = true;
    }
    if (transition.mMode == SlotTransitionRecord::kPlayBoth && routingState == kRoutePlaysOn)
    {
        const int32_t held = record.isOutgoing && slotSwitching ? transition.mHeldNoteCount
                                                                : mBridge->GetHeldNoteCount(slot);
        if (held == 0 && (slot == 0 || !slot0Switching))
        {
            transition.mPendingStart = 0;
            transition.StartSlowFade(static_cast<int>(slot));
        }
    }
}

// Forced inline: each block calls it, and the call costs as much as its checks.
[[gnu::always_inline]] inline int64_t PlugInsMixer::ProcessSlot(int recordIndex) noexcept
{
    auto& record = mRecords[static_cast<size_t>(recordIndex)];
    if (record.handler == nullptr)
        return 0;
    const int measure = static_cast<int>(record.slot) + (record.isOutgoing ? kMeasureSlot0Outgoing : kMeasureSlot0);
    const uint64_t start = PerfTable::ReadTimeStampCounter();
    bool processed = false;
    try
    {
        processed = record.handler->Process(*record.processData);
    }
    catch (...)
    {
        // An engine failure costs the block, never the host.
    }
    const int64_t ns = ElapsedNs(start);
    if (!processed)
    {
        // What the engine did not render is silence, not the buffer's previous contents.
        const auto& data = *record.processData;
        for (uint32_t channel = 0; channel < data.numOutputs && channel < 2; ++channel)
            if (data.outputs != nullptr && data.outputs[channel] != nullptr)
                std::memset(data.outputs[channel], 0, data.numSamples * sizeof(float));
    }
    if (mMeasures != nullptr)
        mMeasures->AddMeasure(measure, ns);
    const uint64_t blocks = record.handler->GetEngineBlocksRun();
    const uint64_t engineBlockSize = record.handler->GetInfo().Fields().mBlockSize;
    record.nsPerSample = blocks != 0 && engineBlockSize != 0 ? static_cast<uint64_t>(ns) / (engineBlockSize * blocks) : 0;
    return ns;
}

inline void PlugInsMixer::TearDownSlot(int recordIndex, ProcessData& hostData, SlotTransitionRecord& transition)
{
    auto& record = mRecords[static_cast<size_t>(recordIndex)];
    if (record.handler == nullptr)
        return;
    auto& data = *record.processData;
    mBridge->TearDownCorvellProcessData(data, hostData, record.slot, record.handler, !record.isOutgoing);

    if (transition.mMode != SlotTransitionRecord::kNoTransition && !record.isOutgoing)
        return;
    const auto& marks = transition.mSlots[record.slot];
    if (marks.mFadeState == SlotTransitionRecord::kNoFade)
        return;
    const float rate = transition.FadeRate(marks.mFadeState);
    for (uint32_t channel = 0; channel < data.numOutputs && channel < 2; ++channel)
        ApplyFadeRamp(data.outputs[channel], data.numSamples, marks.mFadeGain, rate);
}

void PlugInsMixer::SumSwitchingSlot(uint32_t numSamples, const SlotTransitionRecord& transition)
{
    if (transition.mSlots[0].mState == SlotTransitionRecord::kSwitching)
        return;
    int into = 0, from = 0;
    if (transition.mSlots[1].mState == SlotTransitionRecord::kSwitching)
        into = 1, from = 2;
    else if (transition.mSlots[2].mState == SlotTransitionRecord::kSwitching)
        into = 2, from = 1;
    else
        return;
    for (int channel = 0; channel < 2; ++channel)
        AddInto(mBuffers->slot[into][channel], mBuffers->slot[from][channel], numSamples);
}

//==============================================================================
void PlugInsMixer::SetUpRecordSlot(int recordIndex, uint32_t slot, bool outgoing, ProcessData& hostData,
                                   SlotTransitionRecord& transition)
{
    const bool locked = outgoing ? TryLockOutgoingSlot(slot, recordIndex) : TryLockSlot(slot, recordIndex, transition);
    if (!locked && outgoing && AllSlotsReady(transition, SlotCount()))
    {
        // The outgoing engine is gone: the live one must not be heard through a stale fade.
        transition.mSlots[slot].mFadeState = SlotTransitionRecord::kFadeAtRate1;
        transition.mSlots[slot].mFadeGain = 0.0f;
    }
    mRoutingStates[slot] = SetUpSlotProcessData(recordIndex, hostData, transition);
}

// Forced inline into its one caller: a steady block then makes one call fewer.
[[gnu::always_inline]] inline bool PlugInsMixer::ProcessSlots(ProcessData& hostData, SlotTransitionRecord& transition)
{
    const uint32_t slots = SlotCount();
    if (slots == 0)
    {
        AudioThreadLog::Log("process", kLogError, "invalid processor slot id");
        return false;
    }
    if (mSteadyShortcuts && slots == 1 && transition.mSlots[0].mState == SlotTransitionRecord::kStable && mWasActive[0])
        return ProcessSteadySlot(hostData, transition);
    const uint32_t numSamples = static_cast<uint32_t>(std::max(0, hostData.numSamples));
    const auto state = [&](uint32_t slot) { return slot < slots ? transition.mSlots[slot].mState : 0; };
    auto& r0 = mRecords[0];
    auto& r1 = mRecords[1];
    auto& r2 = mRecords[2];
    auto& r3 = mRecords[3];

    if (slots >= 2)
        for (int record = 1; record <= 2; ++record)
            for (int channel = 0; channel < 2; ++channel)
                std::memset(mBuffers->slot[record][channel], 0, numSamples * sizeof(float));

    // Engines that wait for a change take their parameters without playing.
    const int32_t s0 = state(0);
    if (s0 == SlotTransitionRecord::kChangeWaits)
    {
        r0.active = false;
        PrepareSlot(0, hostData, transition);
    }
    else if (mWasActive[0])
        transition.mSlots[0].mReady = true;
    else
        PrepareSlot(0, hostData, transition);
    for (uint32_t slot = 1; slot < slots; ++slot)
    {
        transition.mSlots[slot].mReady = true;
        if (state(slot) == SlotTransitionRecord::kChangeWaits)
            PrepareSlot(slot, hostData, transition);
    }

    int32_t routing0 = kRouteNormal;
    if (s0 != SlotTransitionRecord::kChangeWaits && TryLockSlot(0, 0, transition))
    {
        routing0 = SetUpSlotProcessData(0, hostData, transition);
        SetUpSlotMidi(0, routing0, hostData, transition);
    }
    else
        r0.active = false;

    if (s0 != SlotTransitionRecord::kStable)
    {
        if (TryLockOutgoingSlot(0, 3))
        {
            int32_t routing3 = SetUpSlotProcessData(3, hostData, transition);
            SetUpSlotMidi(3, routing3, hostData, transition);
        }
        else
        {
            transition.mPendingStart = 0;
            transition.StartFade(0);
        }
    }
    else
        r3.active = false;

    auto finish = [&](bool result) {
        ReleaseAudioLocks();
        for (size_t r = 0; r < kNumRecords; ++r)
            mWasActive[r] = mRecords[r].active;
        return result;
    };

    if (s0 == SlotTransitionRecord::kStable && !r0.active)
    {
        r1.active = r2.active = r3.active = false;
        return finish(false);
    }
    if (r0.active && s0 == SlotTransitionRecord::kChangeWaits)
    {
        ReleaseAudioLock(mPlugInsManager->GetSlotLocks()[0]);
        mHeldLiveLocks[0] = false;
        r0.active = false;
    }
    if (!r0.active && !r3.active)
        return finish(false);

    if (slots >= 2)
    {
        const int32_t s1 = state(1), s2 = state(2);
        if (s1 == SlotTransitionRecord::kSwitching)
        {
            SetUpRecordSlot(2, 1, false, hostData, transition);
            SetUpRecordSlot(1, 1, true, hostData, transition);
        }
        else if (s2 == SlotTransitionRecord::kSwitching)
        {
            SetUpRecordSlot(1, 2, false, hostData, transition);
            SetUpRecordSlot(2, 2, true, hostData, transition);
        }
        else
        {
            SetUpRecordSlot(1, 1, s1 != SlotTransitionRecord::kStable, hostData, transition);
            SetUpRecordSlot(2, 2, s2 != SlotTransitionRecord::kStable, hostData, transition);
        }
    }
    else
        r1.active = r2.active = false;

    const bool parallel = transition.mThreadingAllowed && r1.active && r2.active
                          && mWorkerReady.load(std::memory_order_acquire);
    for (int index = 1; index <= 2; ++index)
    {
        auto& record = mRecords[static_cast<size_t>(index)];
        if (!record.active)
            continue;
        SetUpSlotMidi(index, mRoutingStates[record.slot], hostData, transition);
        if (index == 2 && parallel)
        {
            record.workerState.store(0, std::memory_order_release);
            SignalWorker(record);
        }
        else
        {
            ProcessSlot(index);
            TearDownSlot(index, hostData, transition);
        }
    }
    if (parallel)
    {
        const uint64_t waitStart = PerfTable::ReadTimeStampCounter();
        while (r2.workerState.load(std::memory_order_acquire) != 1)
            CpuPause();
        if (mMeasures != nullptr)
            mMeasures->AddMeasure(kMeasureAudioWait, ElapsedNs(waitStart));
        TearDownSlot(2, hostData, transition);
        const float workerLoad = r2.load.load(std::memory_order_relaxed);
        if (workerLoad > mLargestWorkerLoad.load(std::memory_order_relaxed))
            mLargestWorkerLoad.store(workerLoad, std::memory_order_relaxed);
    }

    if (slots >= 2)
        SumSwitchingSlot(numSamples, transition);

    if (r0.active)
    {
        ProcessSlot(0);
        TearDownSlot(0, hostData, transition);
    }
    if (r3.active)
    {
        ProcessSlot(3);
        TearDownSlot(3, hostData, transition);
        if (transition.mSlots[0].mState == SlotTransitionRecord::kSwitching)
            for (int channel = 0; channel < 2; ++channel)
                if (float* host = HostOutputChannel(hostData, channel))
                    AddInto(host, mBuffers->slot[3][channel], numSamples);
    }

    for (int index = 0; index < 3; ++index)
    {
        const auto& record = mRecords[static_cast<size_t>(index)];
        if (record.active && !record.isOutgoing && mPollRequests[record.slot]
            && mPlugInsManager->ReadBackSlotParameters(record.slot))
            mPollRequests[record.slot] = false;
    }

    AdvanceTransition(transition, slots);
    return finish(true);
}

void PlugInsMixer::AdvanceTransition(SlotTransitionRecord& transition, uint32_t slots)
{
    if (transition.mPromote)
    {
        for (uint32_t slot = 0; slot < slots; ++slot)
            if (transition.mSlots[slot].mState == SlotTransitionRecord::kChangeWaits)
                transition.mSlots[slot].mState = SlotTransitionRecord::kSwitching;
        transition.mPromote = false;
    }

    if (transition.mPendingStart == 1 && AllSlotsReady(transition, slots))
    {
        if (transition.mSlots[0].mState != SlotTransitionRecord::kStable)
        {
            transition.mPendingStart = 0;
            transition.StartFade(0);
        }
        else
            for (uint32_t slot = 1; slot < slots; ++slot)
                if (transition.mSlots[slot].mState != SlotTransitionRecord::kStable)
                {
                    transition.mPendingStart = 0;
                    transition.StartFade(static_cast<int>(slot));
                }
    }
}

// Forced inline into its one caller: a steady block then makes one call fewer.
[[gnu::always_inline]] inline bool PlugInsMixer::ProcessSteadySlot(ProcessData& hostData, SlotTransitionRecord& transition)
{
    // What ProcessSlots does for one stable slot that played in the last block, without the
    // steps of the other slots and records.
    auto& r0 = mRecords[0];
    transition.mSlots[0].mReady = true;
    mRecords[1].active = mRecords[2].active = mRecords[3].active = false;
    bool result = false;
    if (TryLockSlot(0, 0, transition))
    {
        // On the buses of the block that bound it, only the block's own fields change.
        int32_t routing = kRouteNormal;
        const Processor::Info& info = r0.handler->GetInfo().Fields();
        if (mSlot0Wiring.Matches(hostData, r0.handler, info, r0.handler->GetFeedbackBuffers()))
        {
            ProcessDataWithBuffers& data = *r0.processData;
            data.numSamples = static_cast<uint32_t>(std::max(0, hostData.numSamples));
            SetUpTransport(data, info, hostData);
            mBridge->SetUpCorvellProcessData(hostData, data, 0, r0.handler, true, false);
            // A live record in normal routing takes its MIDI from the bridge; only a routing the
            // bridge changed has consequences for the transition.
            mBridge->SetUpMidi(hostData, data, 0, r0.handler, &routing);
            if (routing != kRouteNormal)
                FollowRouting(0, kRouteNormal, routing, transition);
        }
        else
        {
            routing = SetUpSlotProcessData(0, hostData, transition);
            SetUpSlotMidi(0, routing, hostData, transition);
        }
        ProcessSlot(0);
        TearDownSlot(0, hostData, transition);
        if (mPollRequests[0] && mPlugInsManager->ReadBackSlotParameters(0))
            mPollRequests[0] = false;
        if (transition.mPromote || transition.mPendingStart == 1)
            AdvanceTransition(transition, 1);
        result = true;
    }
    // Between blocks the audio thread holds no lock: slot 0's is the only one taken here.
    if (mHeldLiveLocks[0])
        ReleaseAudioLock(mPlugInsManager->GetSlotLocks()[0]);
    mHeldLiveLocks[0] = false;
    mWasActive = { r0.active, false, false, false };
    return result;
}

} // namespace Corvell::WrapperLib

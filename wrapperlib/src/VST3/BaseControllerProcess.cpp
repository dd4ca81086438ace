// The audio entry points and the processing set-up. Everything reached from process() runs on
// the host's audio thread: no lock that can wait, no allocation, no log on the normal path.

#include "wrapperlib/src/VST3/BaseController.h"

#include "basictools/log/AudioThreadLog.h"
#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/Performance/PerformanceManagerImpl.h"
#include "wrapperlib/src/CorvellProcessor/PlugInsManager.h"
#include "wrapperlib/src/CorvellProcessor/PlugInsMixer.h"
#include "wrapperlib/src/CorvellProcessor/ProcessDataManager.h"
#include "wrapperlib/src/CorvellProcessor/StreamingAudioReader.h"
#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/actions/EngineCache.h"
#include "wrapperlib/src/actions/PolyLimiter.h"
#include "wrapperlib/src/VST3/BaseControllerGuard.h"
#include "wrapperlib/src/VST3/BaseControllerMessageListener.h"
#include "wrapperlib/src/VST3/SafetyClipKernels.h"

#include "pluginterfaces/vst/ivstparameterchanges.h"
#include "pluginterfaces/vst/vstspeaker.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

namespace Corvell::WrapperLib
{

using namespace Steinberg;

namespace
{

// Turns host blocks into sound and prepares the engines for it. process() sends a block with
// samples and outputs to ProcessAudioBlock, which renders through the mixer, moves slot
// transitions on and then clips or clears the outputs; other calls just deliver parameter changes.
// InitProcessing has to come first, since it creates the managers and the mixer that the rest test
// for null. setupProcessing then passes on the sample rate and binds feedback streams, and
// setActive switches the slot threads. Slot locks keep preset binding and rendering apart, and
// atomics carry state between threads.
constexpr float kMaxSampleRate = 384000.0f;
// A description cannot make the bridge allocate without bound.
constexpr int32_t kMaxFeedbackStreams = 64;

/** Calls `visit` with each output bus that has 32-bit channel buffers, when the block has samples. */
template <typename Visit>
void ForEachOutputBus(Vst::ProcessData& data, Visit&& visit) noexcept
{
    // Visitors can rely on a positive numSamples, but the channel pointers inside a bus may still
    // be null and need their own test.
    if (data.outputs == nullptr || data.numSamples <= 0)
        return;
    for (int32 bus = 0; bus < data.numOutputs; ++bus)
        if (data.outputs[bus].channelBuffers32 != nullptr)
            visit(data.outputs[bus]);
}

} // namespace

/** Passes every output sample through the soft clipper. */
void ApplySafetyClip(Vst::ProcessData& data) noexcept
{
    // Samples are changed in place and the silence flags stay as they are, unlike in
    // ClipAndFlagSilence.
    ForEachOutputBus(data, [&data](Vst::AudioBusBuffers& buffers) noexcept {
        for (int32 channel = 0; channel < buffers.numChannels; ++channel)
            if (float* samples = buffers.channelBuffers32[channel])
                SafetyClipKernels::Kernel()(samples, data.numSamples);
    });
}

void ClipAndFlagSilence(Vst::ProcessData& data) noexcept
{
    // The clipper never makes a sample zero, so the flags hold before and after it. The
    // host's flags of the last block are stale: sound flagged silent would be dropped.
    ForEachOutputBus(data, [&data](Vst::AudioBusBuffers& buffers) noexcept {
        // One bit per channel, bit 0 for the first: stereo with sound on the left alone gives 2,
        // both silent give 3. The kernel's return value tells whether the samples were silent, so
        // clip and test take a single pass, and the short circuit keeps a null buffer away from
        // the kernel.
        uint64 flags = 0;
        for (int32 channel = 0; channel < buffers.numChannels; ++channel)
        {
            float* samples = buffers.channelBuffers32[channel];
            // A missing channel counts as silent.
            const bool silent = samples == nullptr || SafetyClipKernels::Kernel()(samples, data.numSamples);
            // The 64-bit mask has no bit for channel 64 and up, and shifting that far would be
            // undefined. Such channels are still clipped.
            if (silent && channel < 64)
                flags |= uint64(1) << channel;
        }
        buffers.silenceFlags = flags;
    });
}

//==============================================================================
tresult PLUGIN_API BaseController::process(Vst::ProcessData& data)
{
    // The host's flush-to-zero mode is its own: take it on entry, give it back on every exit.
    ScopedFlushDenormals denormals;
    mProcessingStarted.store(true, std::memory_order_release);
    try
    {
        // True means ProcessAudioBlock has already clipped or cleared the outputs, so the clipper
        // must not run over them again.
        bool finished = false;
        if (data.numSamples < 1 || data.numOutputs < 1)
            ProcessParametersOnly(data);
        else
            finished = ProcessAudioBlock(data);
        if (!finished)
            ApplySafetyClip(data);
        return kResultOk;
    }
    catch (const std::exception& e)
    {
        // Fault path only: the report may allocate.
        LogCaughtFailure("Error in BaseController process : ", e.what(), __LINE__, CORVELL_LOG_FILE_NAME);
    }
    catch (...)
    {
        LogCaughtFailure("Unknown error in BaseController process", "", __LINE__, CORVELL_LOG_FILE_NAME);
    }
    // An exception can leave ProcessAudioBlock before it lowers this flag itself. Whatever the
    // buffers hold by then still passes through the clipper before the host gets it.
    mInAudioBlock.store(false, std::memory_order_release);
    ApplySafetyClip(data);
    return kResultFalse;
}

void BaseController::ProcessParametersOnly(Vst::ProcessData& data)
{
    if (data.inputParameterChanges == nullptr || mPlugInsMixer == nullptr || mPlugInsManager == nullptr)
        return;
    const uint32_t slotCount = mPlugInsManager->GetSlotCount();
    auto& requests = mPlugInsManager->GetSlotLockRequests();
    for (uint32_t i = 0; i < slotCount && i < PlugInsManager::kMaxSlots; ++i)
    {
        // A slot that another thread has asked for or holds is skipped rather than waited for, so
        // this call delivers nothing to it. A lock taken here is given back at the end of the same
        // pass, on the error branch too.
        if (requests[i].load(std::memory_order_acquire) || !mPlugInsManager->TryLockSlotForAudio(i))
            continue;
        auto& slots = mPlugInsManager->GetSlots();
        if (i < slots.size())
        {
            PlugInHandler* handler = slots[i].mHandler.get();
            if (handler != nullptr && handler->IsInitialized())
                mPlugInsMixer->PrepareParams(data.inputParameterChanges, i, handler);
        }
        else
        {
            AudioThreadLog::LogError("process", "invalid processor slot id");
        }
        mPlugInsManager->UnlockSlotForAudio(i);
    }
}

bool BaseController::ProcessAudioBlock(Vst::ProcessData& data)
{
    // False tells process() that the outputs were not handled here.
    if (mPlugInsMixer == nullptr || mPlugInsManager == nullptr)
        return false;
    mInAudioBlock.store(true, std::memory_order_release);

    bool rendered = false;
    if (!mRestoringState.load(std::memory_order_acquire))
    {
        mTransition.mWaitForAsyncLoad = mPlugInsManager->GetWaitForAsyncLoad();
        // Kind 0 means no transition, so a mode left over from an earlier block is dropped.
        if (mPlugInsManager->GetTransitionKind() == 0)
            mTransition.mMode = SlotTransitionRecord::kNoTransition;
        // Read before the requests: one made meanwhile is taken up in the next block.
        const uint32_t requests = mSlotRequestCount.load(std::memory_order_acquire);
        // The request steps are skipped when shortcuts are on, the last block ended settled and
        // the request count has not moved. With 7 seen and 7 read the block goes straight to the
        // mixer; a count of 8 takes the long way.
        if (mSteadyShortcuts && mSlotRequestsSettled && requests == mSeenSlotRequests)
        {
            // What the request steps leave behind when every slot is stable, unfaded and idle.
            mTransition.mThreadingAllowed = mMultiCore.load(std::memory_order_acquire);
            mTransition.mMode = SlotTransitionRecord::kNoTransition;
        }
        else
        {
            // Keeps the value read above instead of loading again, so a request that arrives while
            // the steps run still shows as a difference in the next block.
            mSeenSlotRequests = requests;
            HandleSwapRequests(mPlugInsManager->GetTransitionKind());
            StartRequestedFades();
            // Asked last, so that it sees what the two steps before it have left open.
            mSlotRequestsIdle = SlotRequestsIdle();
        }
        rendered = mPlugInsMixer->Process(data, mTransition);
        // Runs after the mixer and before the clipper, so the preview is clipped with the rest.
        // When the mixer reports nothing rendered, the outputs are cleared below and the preview
        // goes with them.
        if (mAudioPreviewReader != nullptr && data.numOutputs > 0 && data.outputs != nullptr
            && data.symbolicSampleSize == Vst::kSample32)
            mAudioPreviewReader->RenderStreamingAudio(data.outputs[0].channelBuffers32, data.outputs[0].numChannels,
                                                      data.numSamples);
        bool sounding = false;
        bool loading = false;
        bool settled = mSlotRequestsIdle;
        // Resets its results on each run because it may run twice in a block. A slot counts as
        // settled when it is stable with a gain of exactly 1, so one at 0.99 keeps the request
        // steps running.
        const auto scan = [&] {
            sounding = loading = false;
            settled = mSlotRequestsIdle;
            for (const auto& slot : mTransition.mSlots)
            {
                sounding = sounding || slot.mFadeState != SlotTransitionRecord::kNoFade;
                loading = loading || slot.mLoading;
                settled = settled && slot.mState == SlotTransitionRecord::kStable && slot.mFadeGain == 1.0f;
            }
        };
        scan();
        // Without a fade the fades have nothing to advance.
        if (sounding || !mSteadyShortcuts)
        {
            // A fade can end within this block, so the states are scanned again and the values
            // published below describe the slots after the step, not before it.
            AdvanceFades(static_cast<uint32_t>(data.numSamples));
            scan();
        }
        // Decides whether the next block may take the shortcut; a fade still running rules it out.
        mSlotRequestsSettled = settled && !sounding;
        mTransitionSounding.store(sounding, std::memory_order_release);
        mEngineLoading.store(loading, std::memory_order_release);
    }
    else
    {
        // Nothing is rendered while a state is being restored. The first block afterwards has to
        // go through the request steps, so the shortcut is withdrawn.
        mSlotRequestsSettled = false;
    }

    // Cleared outputs have nothing to clip.
    if (!rendered || !mInitialized.load(std::memory_order_acquire))
        ClearOutputs(data);
    else
        ClipAndFlagSilence(data);
    // Lowered once the outputs are final. Release order makes the block's work visible to a thread
    // that reads this false with acquire.
    mInAudioBlock.store(false, std::memory_order_release);
    return true;
}

void BaseController::ClearOutputs(Vst::ProcessData& data) noexcept
{
    ForEachOutputBus(data, [&data](Vst::AudioBusBuffers& buffers) noexcept {
        for (int32 channel = 0; channel < buffers.numChannels; ++channel)
            if (float* samples = buffers.channelBuffers32[channel])
                std::fill(samples, samples + data.numSamples, 0.0f);
        // Sets the lowest bit for each channel: 2 channels give (1 << 2) - 1 = 3. From 64 channels
        // on the shift would be undefined, so all bits are set directly.
        buffers.silenceFlags = buffers.numChannels >= 64 ? ~uint64(0) : ((uint64(1) << buffers.numChannels) - 1);
    });
}

//==============================================================================
tresult PLUGIN_API BaseController::setupProcessing(Vst::ProcessSetup& setup)
{
    return GuardHostCall("setupProcessing", tresult(kResultFalse), [&]() -> tresult {
        // The slots' engines set up below are the ones a preset load swaps on the message
        // thread: a host without a run loop calls from its own thread, which stands in for ours.
        const LinuxMessageLoop::ScopedHostThreadAccess access;
        CLog::Log("init", kLogNotice, "setupProcessing");
        tresult result = kResultOk;
        // An unsupported sample size leaves processSetup unchanged and makes the call return
        // kResultFalse, but the rate, the mixer and the streams are still set up below.
        if (canProcessSampleSize(setup.symbolicSampleSize) != kResultTrue)
        {
            CLog::LogError("init", "AudioEffect::setupProcessing failed ");
            result = kResultFalse;
        }
        else
        {
            processSetup = setup;
        }

        float rate = static_cast<float>(setup.sampleRate);
        // Written as a negation so that NaN is caught along with zero and negative rates; all of
        // them fall back to 44100.
        if (!(rate > 0.0f))
            rate = 44100.0f;
        // A rate of 768000 is run as 384000, for example. A later rate within the limit arms the
        // warning again.
        if (rate > kMaxSampleRate)
        {
            rate = kMaxSampleRate;
            // Only the warning disarms itself, once shown on the message thread.
            if (mRateWarningArmed.load(std::memory_order_acquire))
                PostControllerMessage(BaseControllerMessageListener::kControllerTask,
                                      BaseControllerMessageListener::kTaskSampleRateWarning, ParamValue(0.0f));
        }
        else
        {
            mRateWarningArmed.store(true, std::memory_order_release);
        }

        if (mPlugInsMixer != nullptr)
        {
            // Standalone with blocks of 1 to 4095 samples uses a fixed size: 512 is passed on as
            // 512 and true. A larger block, or running in a plug-in host, gives 0 and false.
            const bool fixedBlock = IsRunningInStandalone() && setup.maxSamplesPerBlock >= 1 && setup.maxSamplesPerBlock <= 4095;
            mPlugInsMixer->SetUpProcessing(rate, fixedBlock ? setup.maxSamplesPerBlock : 0, fixedBlock);
        }
        else
        {
            CLog::LogError("init", "No plugin mixer at this stage ");
        }
        // Longer blocks than the mixer's are never rendered, so the preview needs no more room.
        if (mAudioPreviewReader != nullptr)
            mAudioPreviewReader->Prepare(rate, std::clamp<int32>(setup.maxSamplesPerBlock, 1,
                                                                 static_cast<int32>(PlugInsMixer::kMaxBlockSize)));

        // Stored before the binding below, which passes it to the streams it sets up. Rings that
        // exist already get the new rate directly.
        mEngineSampleRate = rate;
        if (mProcessDataManager != nullptr)
            for (uint32_t list = 0; list < ProcessDataManager::kNumQueueSets; ++list)
                for (uint32_t stream = 0; stream < mProcessDataManager->GetFeedbackStreamCount(list); ++stream)
                    if (FeedbackStream* ring = mProcessDataManager->GetFeedbackStream(list, stream))
                        ring->SetSampleRate(rate);
        if (mProcessDataManager != nullptr && mPlugInsManager != nullptr)
        {
            BindFeedbackStreams(mSlots[0].mInstrumentKey, 0);
            // Slot 0 is bound without the key test; a later slot with key 0 has no instrument and
            // is passed over.
            for (uint32_t slot = 1; slot < mPlugInsManager->GetSlotCount() && slot < kNbSlots; ++slot)
                if (mSlots[slot].mInstrumentKey != 0)
                    BindFeedbackStreams(mSlots[slot].mInstrumentKey, slot);
        }

        // Dividing by the rate keeps fade times independent of it. Taken as a step per sample at
        // 48000 Hz, 200 / rate crosses a range of 1 in 240 samples (5 ms) and 0.5 / rate in 96000
        // (2 s).
        mTransition.mFadeRate1 = 200.0f / rate;
        mTransition.mFadeRate2 = 0.5f / rate;
        return result;
    });
}

// Works in two passes, because the number of streams follows from the highest id and is unknown
// until the ids are read: the first collects pairs of parameter and stream, the second gives each
// parameter its handle. mEngineSampleRate has to be set beforehand.
void BaseController::BindFeedbackStreams(int32_t instrumentKey, uint32_t slot)
{
    InstrumentParamDesc* descriptors = FindInstrumentParamDesc(instrumentKey);
    if (descriptors == nullptr || mProcessDataManager == nullptr || slot >= kNbSlots)
        return;

    // A description error (a stream id given twice, a parameter that does not exist) is
    // reported and ends the binding of this instrument; set-up and the plug-in go on.
    std::set<int32_t> seen;
    std::vector<std::pair<uint32_t, int32_t>> bindings;
    for (int32_t engineId : descriptors->GetStreamSet())
    {
        // One bit of the id tells internal parameters from VST ones; the remaining bits are the
        // index into the matching list.
        const uint32_t index = static_cast<uint32_t>(engineId) & ~kInternalParamIdBit;
        const bool internal = (static_cast<uint32_t>(engineId) & kInternalParamIdBit) != 0;
        const auto& list = internal ? descriptors->mInternalParamDescriptors : descriptors->mVstParamDescriptors;
        // An index past the end reads the fallback descriptor, so the stream id can go through the
        // duplicate test before the range test ends the loop.
        const ParameterDescriptor& descriptor = index < list.size() ? list[index] : mFallbackDescriptor;
        const int32_t streamId = descriptor.mStreamId;
        if (!seen.insert(streamId).second)
        {
            CLog::LogError("parameters", "Multiple streams define the same id for their \"stream\" attribute.");
            break;
        }
        if (index >= list.size())
        {
            CLog::LogError("parameters", "Can't send engine value to controller: param ", engineId,
                           " doesn't exist in slot ", slot);
            break;
        }
        bindings.emplace_back(internal ? MakeInternalParamId(slot, index) : MakeVstParamId(slot, index), streamId);
    }
    // Both errors above leave just the loop, so pairs collected before them are still bound. The
    // set is sorted, which makes its last element the highest id; if that is negative, no stream
    // is wanted.
    if (seen.empty() || *seen.rbegin() < 0)
        return;
    // Streams count from 0, so ids 0, 2 and 5 need 6 of them, with 1, 3 and 4 unused. A highest id
    // of 200 would need 201 and is cut to 64.
    const int32_t count = std::min(*seen.rbegin() + 1, kMaxFeedbackStreams);
    mProcessDataManager->SetUpFeedbackStreams(slot, static_cast<uint32_t>(count), mEngineSampleRate);

    // The parameter learns which stream is its own by slot and index; the editor resolves
    // that through the bridge, so no value from a state or a preset can name an address.
    for (const auto& [globalId, streamId] : bindings)
    {
        // Ids the limit has cut off, such as 70 with 64 streams, get no handle, and neither do
        // negative ones.
        if (streamId < 0 || static_cast<uint32_t>(streamId) >= mProcessDataManager->GetFeedbackStreamCount(slot))
            continue;
        const FeedbackStreamHandle handle { slot, static_cast<uint32_t>(streamId) };
        SetParamValueFromAnyThread(ChangeSource::kEngineOutput, globalId, ParamValue(&handle, sizeof(handle)));
    }
}

// Turns a handle written by BindFeedbackStreams back into a stream pointer. A float, a value of
// the wrong size or a slot out of range gives null, so callers must test the result.
FeedbackStream* BaseController::ResolveFeedbackStream(const ParamValue& handle) const
{
    if (handle.IsFloat() || mProcessDataManager == nullptr)
        return nullptr;
    uint32_t size = 0;
    const void* bytes = handle.GetData(size);
    if (bytes == nullptr || size != sizeof(FeedbackStreamHandle))
        return nullptr;
    FeedbackStreamHandle decoded;
    // Copied rather than cast, since the bytes need not be aligned for the struct.
    std::memcpy(&decoded, bytes, sizeof(decoded));
    if (decoded.mSlot >= kNbSlots)
        return nullptr;
    return mProcessDataManager->GetFeedbackStream(decoded.mSlot, decoded.mStream);
}

tresult PLUGIN_API BaseController::setActive(TBool state)
{
    return GuardHostCall("setActive", tresult(kResultOk), [&]() -> tresult {
        // Settling the swaps changes the slots a preset load swaps on the message thread, as in
        // setupProcessing.
        const LinuxMessageLoop::ScopedHostThreadAccess access;
        if (mPlugInsMixer != nullptr)
        {
            mPlugInsMixer->SetSlotThreadsActive(state != 0);
            if (!state)
                for (auto& slot : mTransition.mSlots)
                {
                    // Fades advance from the audio block, which no longer runs once the plug-in is
                    // inactive. They are dropped and the slots marked stable before the pending
                    // swaps are settled.
                    slot.mFadeState = SlotTransitionRecord::kNoFade;
                    slot.mState = SlotTransitionRecord::kStable;
                }
            if (!state)
                SettleSwapsOnDeactivation();
        }
        SingleComponentEffect::setActive(state);
        mProcessingActive.store(state != 0, std::memory_order_release);
        if (IsRunningInAAXBridge() && state && mPanicParamId)
        {
            // A pulse: the parameter goes to 1 and straight back to 0, so it is at rest again for
            // the next activation.
            SetParamValueFromAnyThread(ChangeSource::kShell, *mPanicParamId, ParamValue(1.0f));
            SetParamValueFromAnyThread(ChangeSource::kShell, *mPanicParamId, ParamValue(0.0f));
        }
        return kResultOk;
    });
}

tresult PLUGIN_API BaseController::setProcessing(TBool)
{
    // Accepted without effect; setActive does the starting and stopping.
    return kResultOk;
}

uint32 PLUGIN_API BaseController::getTailSamples()
{
    // In VST3 a value of 0 means there is no tail.
    return 0;
}

tresult PLUGIN_API BaseController::canProcessSampleSize(int32 symbolicSampleSize)
{
    // Rendering and clearing work on the 32-bit channel buffers, so 64-bit samples are refused.
    // setupProcessing asks this method too.
    return symbolicSampleSize == Vst::kSample32 ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API BaseController::setBusArrangements(Vst::SpeakerArrangement* inputs, int32 numIns,
                                                      Vst::SpeakerArrangement* outputs, int32 numOuts)
{
    return GuardHostCall("setBusArrangements", tresult(kResultFalse), [&]() -> tresult {
        auto stereo = [](Vst::SpeakerArrangement arrangement) {
            return arrangement != 0 && Vst::SpeakerArr::getChannelCount(arrangement) == 2;
        };
        // Tests the first bus in each direction and leaves the rest unchecked, so a mono sidechain
        // after a stereo input is accepted. A direction without buses passes as well. The answer
        // alters none of the declared buses.
        if (numIns > 0 && (inputs == nullptr || !stereo(inputs[0])))
            return kResultFalse;
        if (numOuts > 0 && (outputs == nullptr || !stereo(outputs[0])))
            return kResultFalse;
        return kResultOk;
    });
}

uint32 PLUGIN_API BaseController::getLatencySamples()
{
    return GuardHostCall("getLatencySamples", uint32(0), [&]() -> uint32 {
        if (mPlugInsManager == nullptr || mPlugInsManager->GetSlotCount() == 0)
            return 0;
        const PlugInSlot& slot = mPlugInsManager->GetSlots()[0];
        if (!slot.HasHandler())
            return 0;
        return 0; // the stand-in engines report no latency
    });
}

//==============================================================================
bool BaseController::InitProcessing()
{
    // A failed step logs and clears this, but the steps after it still run, so one call can report
    // more than one failure.
    bool result = true;
    addAudioOutput(STR16("Stereo Out"), Vst::SpeakerArr::kStereo, Vst::kMain, Vst::BusInfo::kDefaultActive);
    addEventInput(STR16("Midi In"), 16, Vst::kMain, Vst::BusInfo::kDefaultActive);

    mPlugInsManager = std::make_unique<PlugInsManager>();
    mProcessDataManager = CreateProcessDataManager();
    // The mixer is given raw pointers to both managers, so they are created first and must stay
    // alive as long as it uses them.
    mPlugInsMixer = std::make_unique<PlugInsMixer>(mPlugInsManager.get(), mProcessDataManager.get());
    mPlugInsMixer->SetStatisticsSink(mPerformanceManager.get());
    // A set-up made again replaces the preview player with a new one.
    mAudioPreviewReader.reset();
    if (UsesAudioStreaming())
        mAudioPreviewReader = std::make_unique<StreamingAudioReader>();

    if (auto* limiter = dynamic_cast<PolyLimiter*>(GetSlotPolyLimiter(0)))
        limiter->SetInstrument(static_cast<uint32_t>(kProductInstrumentKey), 0);

    if (!mPlugInsManager->Init(this))
    {
        result = false;
        CLog::LogError("init", "mPlugInsManager->Init(this) failed: ", CORVELL_LOG_FILE_NAME, ":", __LINE__, " [ ",
                       "Corvell::WrapperLib::BaseController::InitProcessing", " ] ");
    }
    if (!mPlugInsManager->LoadPlugInsFactories())
    {
        result = false;
        CLog::LogError("init", "mPlugInsManager->LoadPlugInsFactories() failed: ", CORVELL_LOG_FILE_NAME, ":", __LINE__,
                       " [ ", "Corvell::WrapperLib::BaseController::InitProcessing", " ] ");
    }

    if (const EngineCache* cache = mSlots[0].mActions.mEngineCache.get())
    {
        CacheLimitsMap limits;
        limits.max_load_factor(cache->GetProcessorLimits().max_load_factor());
        // Negative limits become 0 before the cast; -1 would otherwise turn into 4294967295.
        for (const auto& [processorId, entry] : cache->GetProcessorLimits())
            limits[processorId] = CacheLimits { static_cast<uint32_t>(std::max(entry.mMinCount, 0)),
                                                static_cast<uint32_t>(std::max(entry.mMaxCount, 0)) };
        mPlugInsManager->SetEngineCacheSettings(std::move(limits), cache->GetMaxCount());
        mPlugInsManager->SetTransitionKind(static_cast<uint32_t>(std::max(cache->GetTransitionKind(), 0)));
        // Preset loads swap engines while the host plays only with a transition to make.
        SetEngineSwapSupport(mPlugInsManager->GetTransitionKind() != 0);
        mPlugInsManager->SetWaitForAsyncLoad(cache->GetWaitForAsyncLoad());
        // Comes after the settings are handed over, because the size is read back from the
        // manager's own cache. A size of 0 skips the initialization.
        if (mPlugInsManager->GetEngineCache().GetMaxCount() > 0)
            mPlugInsManager->InitEngineCache();
    }

    mProcessDataManager->SetUp(this, mPlugInsManager.get());

    // An instrument without "CPU" simply gets no load reports.
    if (const auto cpu = GetReservedInternalParamId(kReservedInternalCpu, 0))
        mPlugInsMixer->SetLoadParameterId(static_cast<int32_t>(*cpu));
    else
        CLog::LogWarning("init", "No \"CPU\" parameter: the engine load is not reported");

    // Held while the handler and its info are read, until the last bus below has been added.
    mPlugInsManager->LockSlot(0);
    if (mPlugInsManager->GetSlotCount() > 0 && mPlugInsManager->GetSlots()[0].HasHandler())
    {
        mProcessDataManager->ClearSlotQueues(0, true);
        const Processor::Info_V5& info = mPlugInsManager->GetSlots()[0].mHandler->GetInfo();
        // The optional buses follow what the engine in slot 0 offers. The main input is added
        // ahead of the sidechain, so with both present it comes first in the host's list.
        if (info.mNumInputs > 0)
            addAudioInput(STR16("Stereo In"), Vst::SpeakerArr::kStereo, Vst::kMain, Vst::BusInfo::kDefaultActive);
        if (info.mNumAuxInputs > 0)
        {
            // The sidechain is declared as a main bus in the VST2 wrapper, or in standalone when
            // the engine has no other input. A standalone engine with 2 inputs keeps it auxiliary.
            const bool mainType = IsRunningInVst2Wrapper() || (IsRunningInStandalone() && info.mNumInputs == 0);
            addAudioInput(STR16("Sidechain"), IsRunningInAAXBridge() ? Vst::SpeakerArr::kMono : Vst::SpeakerArr::kStereo,
                          mainType ? Vst::kMain : Vst::kAux, Vst::BusInfo::kDefaultActive);
        }
        if (info.mNumSlotMidiOutputs > 0)
            addEventOutput(STR16("Midi Out"), 0, Vst::kMain, Vst::BusInfo::kDefaultActive);
    }
    mPlugInsManager->UnlockSlot(0);
    return result;
}

// Takes no lock itself, so the caller must hold the slots, as BindLoadedPresetToEngine does
// through LockProcessing. Slots without an instrument or a handler are passed over.
void BaseController::BindSlotsToEngine()
{
    if (mPlugInsManager == nullptr)
        return;
    auto& slots = mPlugInsManager->GetSlots();
    for (uint32_t slot = 0; slot < slots.size() && slot < kNbSlots; ++slot)
    {
        if (mSlots[slot].mInstrumentKey == 0 || !slots[slot].HasHandler())
            continue;
        const SlotParameterSet& set = BoundSlotParameterSet(slot);
        // A bound engine only needs the values; binding again would also reset it.
        if (slots[slot].mNeedsBinding)
            mPlugInsManager->CheckBindings(slots[slot], 0, set, {});
        else
            mPlugInsManager->SendSlotParameterValues(set, *slots[slot].mHandler, 0, {});
        // Told last, when the engine already has its binding or its new values.
        if (mProcessDataManager != nullptr)
            mProcessDataManager->OnSlotChanged(slot);
    }
}

// Locks the slots in rising order. Each call needs a matching UnlockProcessing, and the slot count
// must not change in between, or the two loops would cover different slots.
void BaseController::LockProcessing()
{
    if (mPlugInsManager == nullptr)
        return;
    for (uint32_t slot = 0; slot < mPlugInsManager->GetSlotCount(); ++slot)
        mPlugInsManager->LockSlot(slot);
}

void BaseController::UnlockProcessing()
{
    // Without a manager LockProcessing took nothing, so there is nothing to give back.
    if (mPlugInsManager == nullptr)
        return;
    for (uint32_t slot = 0; slot < mPlugInsManager->GetSlotCount(); ++slot)
        mPlugInsManager->UnlockSlot(slot);
}

} // namespace Corvell::WrapperLib

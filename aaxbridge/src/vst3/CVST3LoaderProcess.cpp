// The loader's render-thread side: no lock, no allocation; everything it touches was sized
// when the buses and parameters were set up.

#include "aaxbridge/src/vst3/CVST3Loader.h"

#include "aaxbridge/src/AAXBridge_Parameters.h"
#include "aaxbridge/src/BridgeConstants.h"
#include "aaxbridge/src/IFakeHost.h"
#include "platform/aax/AAXHost.h"

#include <algorithm>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

/** Clamps a sample offset of a block into the block. */
int32 ClampOffset(int32 offset, int32 sampleCount) noexcept
{
    return std::clamp(offset, int32(0), sampleCount - 1);
}

} // namespace

void CVST3Loader::PrepareAudioBuffers(float* const* inputs, float* const* outputs, int32 offset)
{
    BusSetup* setup = mSetups[static_cast<size_t>(mRenderSetup)].get();
    if (setup == nullptr)
        return;
    HostProcessData& data = setup->mData;
    const int32 configuration = GetChannelConfiguration();
    // Never more channels than the host's stem formats give buffers for.
    const int32 stemInputs = mParameters != nullptr ? mParameters->GetInputChannelCount() : 2;
    const int32 stemOutputs = mParameters != nullptr ? mParameters->GetOutputChannelCount() : 2;
    const int32 hostInputs = inputs == nullptr ? 0 : std::min(configuration == kStereoToStereo ? 2 : 1, stemInputs);
    const int32 hostOutputs = outputs == nullptr ? 0 : std::min(configuration == kMonoToMono ? 1 : 2, stemOutputs);

    int32 nextInput = 0;
    for (int32 b = 0; b < data.numInputs; ++b)
    {
        AudioBusBuffers& bus = data.inputs[b];
        const auto& scratch = setup->mInputScratch[static_cast<size_t>(b)];
        const auto declared = static_cast<int32>(scratch.size());
        const uint64 bit = uint64(1) << (b % 64);
        std::copy(scratch.begin(), scratch.end(), bus.channelBuffers32);
        if ((setup->mInputMainBuses & bit) != 0)
        {
            bus.numChannels = std::min(configuration == kStereoToStereo ? 2 : 1, declared);
            bus.silenceFlags = 0;
            for (int32 c = 0; c < bus.numChannels; ++c, ++nextInput)
                if (nextInput < hostInputs && inputs[nextInput] != nullptr)
                    bus.channelBuffers32[c] = inputs[nextInput] + offset;
        }
        else
        {
            // No side-chain audio reaches the module: its buses read silence.
            bus.numChannels = declared;
            bus.silenceFlags = ~uint64(0);
        }
    }

    int32 nextOutput = 0;
    for (int32 b = 0; b < data.numOutputs; ++b)
    {
        AudioBusBuffers& bus = data.outputs[b];
        const auto& scratch = setup->mOutputScratch[static_cast<size_t>(b)];
        const auto declared = static_cast<int32>(scratch.size());
        std::copy(scratch.begin(), scratch.end(), bus.channelBuffers32);
        bus.silenceFlags = 0;
        bus.numChannels = declared;
        if ((setup->mOutputBuses & (uint64(1) << (b % 64))) == 0)
            continue;
        bus.numChannels = std::min(configuration == kMonoToMono ? 1 : 2, declared);
        for (int32 c = 0; c < bus.numChannels; ++c, ++nextOutput)
            if (nextOutput < hostOutputs && outputs[nextOutput] != nullptr)
                bus.channelBuffers32[c] = outputs[nextOutput] + offset;
    }

    if (offset == 0 && data.numOutputs > 0 && mAudioProcessor != nullptr && mParameters != nullptr
        && mParameters->Controller() != nullptr)
        mParameters->Controller()->SetSignalLatency(static_cast<int32_t>(mAudioProcessor->getLatencySamples()));
}

void CVST3Loader::ProcessBlock(float* const* inputs, float* const* outputs, int32 sampleCount)
{
    if (mAudioProcessor == nullptr || sampleCount <= 0)
        return;
    BusSetup* setup = mSetups[static_cast<size_t>(mRenderSetup)].get();
    if (setup == nullptr)
        return;
    struct InProcess
    {
        InProcess() { SetInProcess(true); }
        ~InProcess() { SetInProcess(false); }
    } inProcess;

    if (!mProcessing)
    {
        mProcessing = true;
        mAudioProcessor->setProcessing(true);
    }
    mBlockInputs = inputs;
    mBlockOutputs = outputs;
    mInputTransfer.transferChangesTo(mInputChanges);
    if (mClearInputChanges.exchange(false, std::memory_order_acq_rel))
        mInputChanges.clearQueue();

    const int64 blockStart = mProcessContext.projectTimeSamples;
    if (sampleCount <= AAXBridge::kMaxSamplesPerBlock)
        ProcessPiece(*setup, 0, sampleCount, true);
    else
        for (int32 offset = 0; offset < sampleCount; offset += AAXBridge::kMaxSamplesPerBlock)
        {
            const int32 length = std::min(AAXBridge::kMaxSamplesPerBlock, sampleCount - offset);
            CopyPiece(offset, length, sampleCount);
            mProcessContext.projectTimeSamples = blockStart + offset;
            ProcessPiece(*setup, offset, length, false);
        }
    mProcessContext.projectTimeSamples = blockStart;

    mInputChanges.clearQueue();
    if (setup->mInputEvents != nullptr)
        setup->mInputEvents->clear();
}

void CVST3Loader::ProcessPiece(BusSetup& setup, int32 offset, int32 length, bool whole)
{
    PrepareAudioBuffers(mBlockInputs, mBlockOutputs, offset);
    HostProcessData& data = setup.mData;
    data.processMode = mProcessMode;
    data.numSamples = length;
    data.inputEvents = setup.mInputEvents == nullptr ? nullptr : (whole ? setup.mInputEvents.get() : &mPieceEvents);
    data.outputEvents = setup.mOutputEvents.get();
    data.inputParameterChanges = whole ? &mInputChanges : &mPieceChanges;
    mOutputChanges.clearQueue();
    data.outputParameterChanges = &mOutputChanges;
    mAudioProcessor->process(data);

    for (int32 q = 0; q < mOutputChanges.getParameterCount(); ++q)
    {
        IParamValueQueue* queue = mOutputChanges.getParameterData(q);
        if (queue == nullptr)
            continue;
        for (int32 p = 0; p < queue->getPointCount(); ++p)
        {
            int32 pointOffset = 0;
            ParamValue value = 0.0;
            if (queue->getPoint(p, pointOffset, value) == kResultOk)
                mOutputTransfer.addChange(queue->getParameterId(), value, pointOffset + offset);
        }
    }
    // Nothing reads the module's MIDI output; a list left full would refuse every later event.
    if (setup.mOutputEvents != nullptr)
        setup.mOutputEvents->clear();
}

void CVST3Loader::CopyPiece(int32 offset, int32 length, int32 sampleCount)
{
    const auto inPiece = [&](int32 position) {
        const int32 clamped = ClampOffset(position, sampleCount);
        return clamped >= offset && clamped < offset + length;
    };
    mPieceChanges.clearQueue();
    for (int32 q = 0; q < mInputChanges.getParameterCount(); ++q)
    {
        IParamValueQueue* queue = mInputChanges.getParameterData(q);
        if (queue == nullptr)
            continue;
        IParamValueQueue* piece = nullptr;
        for (int32 p = 0; p < queue->getPointCount(); ++p)
        {
            int32 pointOffset = 0;
            ParamValue value = 0.0;
            if (queue->getPoint(p, pointOffset, value) != kResultOk || !inPiece(pointOffset))
                continue;
            int32 index = 0;
            if (piece == nullptr)
                piece = mPieceChanges.addParameterData(queue->getParameterId(), index);
            if (piece != nullptr)
                piece->addPoint(ClampOffset(pointOffset, sampleCount) - offset, value, index);
        }
    }

    mPieceEvents.clear();
    IEventList* events = GetInputEvents();
    if (events == nullptr)
        return;
    for (int32 i = 0; i < events->getEventCount(); ++i)
    {
        Event event {};
        if (events->getEvent(i, event) != kResultOk || !inPiece(event.sampleOffset))
            continue;
        event.sampleOffset = ClampOffset(event.sampleOffset, sampleCount) - offset;
        mPieceEvents.addEvent(event);
    }
}

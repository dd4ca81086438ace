/*
 * Drives one plug-in object as a host does, from creation to release. The expected order is
 * construction, Initialize, StartProcessing, then any number of blocks; the destructor undoes
 * whatever is still open. Notes and parameter points collect in two queues that ProcessBlock hands
 * over and then empties. The rendered samples stay in the shared buffers until the next block, and
 * the energy and finiteness checks read them there, over the length of the last block.
 */
#include "tests/module/PluginInstance.h"
#include "tests/module/AudioThreadProbe.h"

#include "wrapperlib/src/VST3/PluginEntry.h"

#include "pluginterfaces/vst/vstspeaker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace KeystrandTest
{

using namespace Steinberg;
using namespace Steinberg::Vst;

PluginInstance::PluginInstance(IPluginFactory& factory)
{
    void* object = nullptr;
    const TUID& classId = Corvell::WrapperLib::GetAudioModuleClassId();
    if (factory.createInstance(classId, IComponent::iid, &object) != kResultOk || object == nullptr)
        throw std::runtime_error("the factory created no component");
    mComponent = static_cast<IComponent*>(object);
    // Each successful query adds a reference, so the three pointers are released separately even
    // though they lead to one object. If the processor query fails, the controller is not asked
    // for.
    if (mComponent->queryInterface(IAudioProcessor::iid, reinterpret_cast<void**>(&mProcessor)) != kResultOk
        || mComponent->queryInterface(IEditController::iid, reinterpret_cast<void**>(&mController)) != kResultOk)
    {
        // A constructor that throws gets no destructor call, so the references taken so far are
        // given back here. The processor is set when only the controller query failed.
        if (mProcessor != nullptr)
            mProcessor->release();
        mComponent->release();
        throw std::runtime_error("the component is not also processor and controller");
    }
}

// Stops, terminates and releases in that order. The two flags skip steps that a test has already
// done itself or that never succeeded.
PluginInstance::~PluginInstance()
{
    if (mProcessing)
        StopProcessing();
    if (mInitialized)
        Terminate();
    mController->release();
    mProcessor->release();
    mComponent->release();
}

tresult PluginInstance::Initialize()
{
    // The host context is a member, so it outlives the releases in the destructor body.
    const tresult result = mComponent->initialize(mHost.AsUnknown());
    if (result == kResultOk)
    {
        mInitialized = true;
        mController->setComponentHandler(&mHandler);
    }
    return result;
}

tresult PluginInstance::Terminate()
{
    // The handler is detached while the controller is still initialized. Clearing the flag keeps
    // the destructor from terminating a second time.
    mController->setComponentHandler(nullptr);
    mInitialized = false;
    return mComponent->terminate();
}

void PluginInstance::StartProcessing(int maxBlock)
{
    mComponent->activateBus(kAudio, kOutput, 0, true);
    if (mComponent->getBusCount(kEvent, kInput) > 0)
        mComponent->activateBus(kEvent, kInput, 0, true);

    // The current arrangements are read back so that the request below changes nothing but the
    // main output.
    std::vector<SpeakerArrangement> ins(static_cast<size_t>(mComponent->getBusCount(kAudio, kInput)));
    for (size_t bus = 0; bus < ins.size(); ++bus)
        mProcessor->getBusArrangement(kInput, static_cast<int32>(bus), ins[bus]);
    std::vector<SpeakerArrangement> outs(static_cast<size_t>(mComponent->getBusCount(kAudio, kOutput)));
    for (size_t bus = 0; bus < outs.size(); ++bus)
        mProcessor->getBusArrangement(kOutput, static_cast<int32>(bus), outs[bus]);
    // Guards outs[0]. A failed ASSERT leaves only this function, with mProcessing still false, and
    // the calling test goes on.
    ASSERT_FALSE(outs.empty());
    outs[0] = SpeakerArr::kStereo;
    EXPECT_EQ(mProcessor->setBusArrangements(ins.data(), static_cast<int32>(ins.size()), outs.data(),
                                             static_cast<int32>(outs.size())),
              kResultOk);

    // maxBlock is the largest block announced to the plug-in, so later ProcessBlock calls must not
    // ask for more frames.
    ProcessSetup setup { kRealtime, kSample32, maxBlock, kSampleRate };
    ASSERT_EQ(mProcessor->setupProcessing(setup), kResultOk);
    ASSERT_EQ(mComponent->setActive(true), kResultOk);
    const tresult processing = mProcessor->setProcessing(true);
    // A plug-in may leave setProcessing unimplemented, so that answer counts as success.
    EXPECT_TRUE(processing == kResultOk || processing == kNotImplemented) << processing;
    // Set before the buffer checks, so that the destructor still deactivates the component if one
    // of them fails.
    mProcessing = true;

    // Every declared bus gets buffers, active or not, as hosts pass them.
    ASSERT_TRUE(mData.prepare(*mComponent, maxBlock, kSample32));
    ASSERT_GE(mData.numOutputs, 1);
    ASSERT_NE(Output(0), nullptr);
    ASSERT_NE(Output(1), nullptr);
    mPosition = 0;
}

void PluginInstance::StopProcessing()
{
    // The reverse of the start: processing ends before the component is deactivated.
    mProcessor->setProcessing(false);
    mComponent->setActive(false);
    mProcessing = false;
}

void PluginInstance::AddNoteOn(int16 pitch, float velocity, int32 offset)
{
    Event event {};
    event.type = Event::kNoteOnEvent;
    event.sampleOffset = offset;
    event.noteOn.channel = 0;
    event.noteOn.pitch = pitch;
    event.noteOn.velocity = velocity;
    // No note id is given, so a note-off finds its note by channel and pitch.
    event.noteOn.noteId = -1;
    mEvents.addEvent(event);
}

void PluginInstance::AddNoteOff(int16 pitch, int32 offset)
{
    Event event {};
    event.type = Event::kNoteOffEvent;
    event.sampleOffset = offset;
    event.noteOff.channel = 0;
    event.noteOff.pitch = pitch;
    event.noteOff.velocity = 0.5f;
    event.noteOff.noteId = -1;
    mEvents.addEvent(event);
}

void PluginInstance::AddParameterPoint(ParamID id, int32 offset, ParamValue value)
{
    int32 queueIndex = 0;
    int32 pointIndex = 0;
    // Without a queue the point is dropped silently.
    if (IParamValueQueue* queue = mChanges.addParameterData(id, queueIndex))
        queue->addPoint(offset, value, pointIndex);
}

tresult PluginInstance::ProcessBlock(int32 frames, bool withInputs)
{
    mData.clearBuffers();
    // Marks every input channel silent, one bit per channel: two channels give (1 << 2) - 1 = 3.
    for (int32 bus = 0; bus < mData.numInputs; ++bus)
        mData.inputs[bus].silenceFlags = (uint64(1) << mData.inputs[bus].numChannels) - 1;
    if (mData.numOutputs > 0)
        mData.outputs[0].silenceFlags = mHostOutputFlags;

    ProcessContext& context = mData.getContext();
    // The tempo and time signature below count only because their valid flags are set here.
    context.state = ProcessContext::kPlaying | ProcessContext::kTempoValid | ProcessContext::kTimeSigValid;
    context.sampleRate = kSampleRate;
    context.tempo = 120.0;
    context.timeSigNumerator = 4;
    context.timeSigDenominator = 4;
    context.projectTimeSamples = mPosition;

    mData.processMode = kRealtime;
    mData.numSamples = frames;
    mData.inputParameterChanges = withInputs ? &mChanges : nullptr;
    mData.inputEvents = withInputs ? &mEvents : nullptr;

    tresult result = kResultFalse;
    if (mProbedProcess)
    {
        // The scope closes right after the process call, leaving the clearing of the queues
        // outside it.
        AudioThreadProbe::ProcessScope inside;
        result = mProcessor->process(mData);
    }
    else
    {
        result = mProcessor->process(mData);
    }
    // The queues are emptied even if the call failed or got null lists, so nothing carries over
    // into a later block.
    mEvents.clear();
    mChanges.clearQueue();
    // Advanced after the call, so the context holds the block's first sample: blocks of 128, 1 and
    // 77 frames start at 0, 128 and 129.
    mPosition += frames;
    mLastFrames = frames;
    return result;
}

double PluginInstance::LastBlockEnergy()
{
    // Summed in double. Two frames of 0.5 on both channels give 4 * 0.25 = 1.0, and a block of
    // zero frames gives 0.
    double energy = 0.0;
    for (int channel = 0; channel < 2; ++channel)
        for (int32 index = 0; index < mLastFrames; ++index)
            energy += double(Output(channel)[index]) * Output(channel)[index];
    return energy;
}

bool PluginInstance::LastBlockFinite()
{
    for (int channel = 0; channel < 2; ++channel)
        for (int32 index = 0; index < mLastFrames; ++index)
            if (!std::isfinite(Output(channel)[index]))
                return false;
    return true;
}

std::optional<ParameterInfo> PluginInstance::FirstContinuousParameter()
{
    for (int32 index = 0; index < mController->getParameterCount(); ++index)
    {
        ParameterInfo info {};
        // A step count of 0 means continuous. Entries whose info cannot be read are passed over,
        // and nullopt is returned when none qualifies.
        if (mController->getParameterInfo(index, info) == kResultOk && info.stepCount == 0
            && (info.flags & ParameterInfo::kCanAutomate) && !(info.flags & ParameterInfo::kIsReadOnly)
            && !(info.flags & ParameterInfo::kIsHidden))
            return info;
    }
    return std::nullopt;
}

} // namespace KeystrandTest

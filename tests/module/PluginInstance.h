#pragma once

/** One instance of a module's "Audio Module Class" with the host-side plumbing the processing
    tests need: the three faces of the object, a plain host context, and stereo buffers with
    event and parameter-change inputs for blocks of up to kMaxBlock samples. */

#include "platform/vst3/EventList.h"
#include "platform/vst3/HostProcessData.h"
#include "platform/vst3/ParameterChanges.h"
#include "tools/modulehost/ComponentHandler.h"
#include "tools/modulehost/PlainHostApplication.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivstevents.h"
#include "pluginterfaces/vst/ivstprocesscontext.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KeystrandTest
{

class PluginInstance
{
public:
    static constexpr int kMaxBlock = 1024;
    static constexpr double kSampleRate = 44100.0;

    /** Created through the factory as IComponent; not initialized yet. */
    explicit PluginInstance(Steinberg::IPluginFactory& factory);
    ~PluginInstance();

    PluginInstance(const PluginInstance&) = delete;
    PluginInstance& operator=(const PluginInstance&) = delete;

    Steinberg::Vst::IComponent& Component() { return *mComponent; }
    Steinberg::Vst::IAudioProcessor& Processor() { return *mProcessor; }
    Steinberg::Vst::IEditController& Controller() { return *mController; }
    Corvell::Tools::ComponentHandler& Handler() { return mHandler; }

    Steinberg::tresult Initialize();
    Steinberg::tresult Terminate();

    /** Main output and event input active, stereo out, 32-bit set-up, active and processing. */
    void StartProcessing(int maxBlock = kMaxBlock);
    void StopProcessing();

    /** A note for the next block, at `offset`. */
    void AddNoteOn(Steinberg::int16 pitch, float velocity, Steinberg::int32 offset = 0);
    void AddNoteOff(Steinberg::int16 pitch, Steinberg::int32 offset = 0);
    /** A parameter point for the next block. */
    void AddParameterPoint(Steinberg::Vst::ParamID id, Steinberg::int32 offset, Steinberg::Vst::ParamValue value);

    /** Processes one block of `frames` with what was queued (queues are emptied afterwards);
        `withInputs` false passes null event and parameter-change lists. */
    Steinberg::tresult ProcessBlock(Steinberg::int32 frames, bool withInputs = true);

    /** The output of the last block: main bus, channel 0 or 1. */
    const float* Output(int channel) { return mData.getChannel32(Steinberg::Vst::kOutput, 0, channel); }
    Steinberg::uint64 OutputSilenceFlags() const { return mData.numOutputs > 0 ? mData.outputs[0].silenceFlags : 0; }
    /** The silence flags the host leaves in the main output's record before each block (0
        unless set): some hosts pass the flags of the previous block back unchanged. */
    void SetHostOutputSilenceFlags(Steinberg::uint64 flags) { mHostOutputFlags = flags; }
    Steinberg::int32 LastFrames() const { return mLastFrames; }
    /** Whether the process call of each block runs inside an AudioThreadProbe::ProcessScope. */
    void SetProbedProcess(bool probed) { mProbedProcess = probed; }

    /** Sum of squares over both channels of the last block, and whether every sample is finite. */
    double LastBlockEnergy();
    bool LastBlockFinite();

    /** The first host-visible, automatable, continuous parameter that is not read-only. */
    std::optional<Steinberg::Vst::ParameterInfo> FirstContinuousParameter();

private:
    Corvell::Tools::PlainHostApplication mHost;
    Corvell::Tools::ComponentHandler mHandler;
    Steinberg::Vst::IComponent* mComponent = nullptr;
    Steinberg::Vst::IAudioProcessor* mProcessor = nullptr;
    Steinberg::Vst::IEditController* mController = nullptr;
    bool mInitialized = false;
    bool mProcessing = false;

    Steinberg::Vst::ParameterChanges mChanges { 64 };
    Steinberg::Vst::EventList mEvents { 256 };
    Steinberg::Vst::HostProcessData mData;
    Steinberg::int64 mPosition = 0;
    Steinberg::int32 mLastFrames = 0;
    Steinberg::uint64 mHostOutputFlags = 0;
    bool mProbedProcess = false;
};

} // namespace KeystrandTest

// What the AAX bridge costs: one 128-sample block at 48 kHz through the bridge's render
// callback (the test AAX host driving aaxbridge, which hosts keystrand_vst3), against the same
// block of the VST3 module called directly by a plain VST3 host. Both sides play the same chord,
// struck again every second, and take turns at going first in each measured pair.
//
// Counters: "bridge_ratio" is bridge time over direct module time per block; blocks where one
// side lost its core ("preempted_blocks") are left out of both.

#include "bench/support/DirectEngine.h"
#include "platform/vst3/EventList.h"
#include "platform/vst3/HostProcessData.h"
#include "tests/aaxbridge/AaxTestHost.h"
#include "tools/modulehost/ComponentHandler.h"
#include "tools/modulehost/ModuleLoader.h"
#include "tools/modulehost/PlainHostApplication.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/vstspeaker.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

namespace
{

using namespace Steinberg;
using namespace Steinberg::Vst;

// One block size serves the setup's maximum, the direct side's buffers and both timed calls, so
// the two sides render the same number of samples per iteration.
constexpr int32 kBlock = 128;
constexpr double kRate = 48000.0;
constexpr int kChord[] = { 48, 55, 60, 64, 67, 72 };
constexpr uint8_t kVelocity = 100;
// 48000 / 128 is 375 exactly, so the chord comes back once a second. Integer division would cut
// the period short for a block size that does not divide the rate.
constexpr int kBlocksPerStrike = static_cast<int>(kRate) / kBlock;

/** The module played directly: stereo out, 128 samples, active and processing. */
class DirectModule
{
public:
    // Follows the VST3 order: create, initialize, activate buses, set arrangement and setup, then
    // activate and start processing. A failed step returns early and leaves mReady false, so the
    // destructor must cope with pointers that were never set.
    explicit DirectModule(IPluginFactory& factory)
    {
        for (int32 i = 0; i < factory.countClasses(); ++i)
        {
            PClassInfo info {};
            if (factory.getClassInfo(i, &info) != kResultOk || std::strcmp(info.category, "Audio Module Class") != 0)
                continue;
            if (factory.createInstance(info.cid, IComponent::iid, reinterpret_cast<void**>(&mComponent)) != kResultOk)
                return;
            break;
        }
        if (mComponent == nullptr || mComponent->initialize(mHost.AsUnknown()) != kResultOk)
            return;
        mComponent->queryInterface(IAudioProcessor::iid, reinterpret_cast<void**>(&mProcessor));
        // The controller is optional. One is found here when the component itself answers for
        // IEditController; otherwise mController stays null and the destructor skips its part.
        if (mComponent->queryInterface(IEditController::iid, reinterpret_cast<void**>(&mController)) == kResultOk)
            mController->setComponentHandler(&mHandler);
        mComponent->activateBus(kAudio, kOutput, 0, true);
        if (mComponent->getBusCount(kEvent, kInput) > 0)
            mComponent->activateBus(kEvent, kInput, 0, true);
        SpeakerArrangement stereo = SpeakerArr::kStereo;
        mProcessor->setBusArrangements(nullptr, 0, &stereo, 1);
        ProcessSetup setup { kRealtime, kSample32, kBlock, kRate };
        // The && chain stops at the first refusal, so processing starts after the setup, the
        // activation and the buffers have all succeeded.
        mReady = mProcessor->setupProcessing(setup) == kResultOk && mComponent->setActive(true) == kResultOk
            && mData.prepare(*mComponent, kBlock, kSample32);
        if (mReady)
            mProcessor->setProcessing(true);
    }

    ~DirectModule()
    {
        if (mReady)
        {
            mProcessor->setProcessing(false);
            mComponent->setActive(false);
        }
        if (mController != nullptr)
        {
            // The handler is a member of this object, so the controller has to let go of it before
            // the members are destroyed.
            mController->setComponentHandler(nullptr);
            mController->release();
        }
        if (mProcessor != nullptr)
            mProcessor->release();
        if (mComponent != nullptr)
        {
            mComponent->terminate();
            mComponent->release();
        }
    }

    bool IsReady() const { return mReady; }

    void Strike()
    {
        // Releases go in before the new notes, six of each at sample offset 0. The other way
        // round, each pitch would be struck and then released in the same block.
        for (const bool on : { false, true })
            for (int note : kChord)
            {
                Event event {};
                event.type = on ? Event::kNoteOnEvent : Event::kNoteOffEvent;
                if (on)
                    event.noteOn = NoteOnEvent { 0, static_cast<int16>(note), 0.0f, kVelocity / 127.0f, 0, -1 };
                else
                    event.noteOff = NoteOffEvent { 0, static_cast<int16>(note), 0.5f, -1, 0.0f };
                mEvents.addEvent(event);
            }
    }

    void RunBlock()
    {
        mData.numSamples = kBlock;
        mData.inputEvents = &mEvents;
        mData.inputParameterChanges = nullptr;
        mProcessor->process(mData);
        // The list is emptied after the block that consumed it; otherwise the same strike would be
        // played again in each following block.
        mEvents.clear();
    }

private:
    Corvell::Tools::PlainHostApplication mHost;
    Corvell::Tools::ComponentHandler mHandler;
    IComponent* mComponent = nullptr;
    IAudioProcessor* mProcessor = nullptr;
    IEditController* mController = nullptr;
    HostProcessData mData;
    EventList mEvents { 512 };
    bool mReady = false;
};

void StrikeThroughTheBridge(KeystrandAaxTest::EffectInstance& instance)
{
    // The same order as DirectModule::Strike, as raw MIDI: 0x80 is note-off and 0x90 note-on, both
    // on the first channel.
    for (const uint8_t status : { uint8_t(0x80), uint8_t(0x90) })
        for (int note : kChord)
            instance.MidiInput().Add(0, { status, static_cast<uint8_t>(note), kVelocity });
}

void BM_BridgeRender(benchmark::State& state)
{
    // Declared before the objects made from it, so it is destroyed after them and the module's
    // code stays loaded while their destructors call into it.
    Corvell::Tools::ModuleLoader module(KEYSTRAND_MODULE_BUNDLE);
    DirectModule direct(*module.GetFactory());
    KeystrandAaxTest::BridgeModule bridge(std::filesystem::path(KEYSTRAND_AAX_BUNDLE) / "Contents" / "x86_64-linux"
                                          / "aaxbridge.so");
    KeystrandAaxTest::RecordingCollection collection;
    const KeystrandAaxTest::RecordingEffect* effect =
        bridge.Register(collection) == AAX_SUCCESS ? collection.Effect("com.corvell.aax.Keystrand") : nullptr;
    if (!direct.IsReady() || effect == nullptr)
    {
        state.SkipWithError("the module or the bridge did not start");
        return;
    }
    // Built after the check above, because it dereferences the effect that a failed registration
    // leaves null.
    KeystrandAaxTest::EffectInstance instance(*effect);

    int64_t block = 0;
    int64_t directNs = 0;
    int64_t bridgeNs = 0;
    int64_t measured = 0;
    int64_t preempted = 0;
    for (auto _ : state)
    {
        if (block % kBlocksPerStrike == 0)
        {
            direct.Strike();
            StrikeThroughTheBridge(instance);
        }
        const auto pair = KeystrandBench::TimeInTurns(
            block, [&] { direct.RunBlock(); }, [&] { instance.Render(kBlock); });
        // Advanced before the preemption test, so a dropped block still counts in the strike
        // pattern and both sides stay in step.
        ++block;
        if (KeystrandBench::IsPreempted(pair.firstSideNs, pair.secondSideNs))
        {
            ++preempted;
            continue;
        }
        directNs += pair.firstSideNs;
        bridgeNs += pair.secondSideNs;
        ++measured;
    }
    const auto perBlock = [&](int64_t total) { return measured > 0 ? static_cast<double>(total) / measured : 0.0; };
    // A ratio of sums, not a mean of ratios: 200 ns direct and 300 ns bridged give 1.5, and long
    // blocks weigh more than short ones.
    state.counters["bridge_ratio"] = directNs > 0 ? static_cast<double>(bridgeNs) / static_cast<double>(directNs) : 0.0;
    state.counters["direct_ns_per_block"] = perBlock(directNs);
    state.counters["bridge_ns_per_block"] = perBlock(bridgeNs);
    state.counters["preempted_blocks"] = static_cast<double>(preempted);
}

// The fixed count makes runs comparable: 20000 blocks are about 53 seconds of audio and hold 54
// strikes, the first at block 0.
BENCHMARK(BM_BridgeRender)->Iterations(20000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

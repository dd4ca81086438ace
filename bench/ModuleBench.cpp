// What a host pays for the built module: `process` at 128 samples and 48 kHz through the
// bundle's VST3 face, against the stand-in engine called directly at the same block, with no
// events, with 16 parameter changes per block and with a chord sounding; and what saving and
// restoring the state with every parameter moved costs, in blocks of the engine alone.
//
// Counters: "module_ratio" is module time over direct engine time per block (both measured
// in the same iterations, alternately); "engine_blocks_per_call" is one getState or setState
// over one direct engine block with the chord sounding.
//
// BM_ProcessInstructions runs a fixed number of blocks and, under callgrind started with
// --collect-atstart=no, collects only the measured side (module or engine alone): the total
// instruction count over kCountedBlocks is the cost per block, steadier than time on a shared
// machine. Outside valgrind its collection switches cost nothing. Side 2 is the empty JUCE
// instrument of bench/reference, when it is built, in the same test host.

#include "bench/support/DirectEngine.h"
#include "wrapperlib/src/VST3/BaseControllerState.h"
#include "platform/vst3/EventList.h"
#include "platform/vst3/HostProcessData.h"
#include "platform/vst3/ParameterChanges.h"
#include "tools/modulehost/ComponentHandler.h"
#include "tools/modulehost/ModuleLoader.h"
#include "tools/modulehost/PlainHostApplication.h"

#include "pluginterfaces/base/ibstream.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivstmessage.h"
#include "pluginterfaces/vst/ivstevents.h"
#include "pluginterfaces/vst/ivstprocesscontext.h"
#include "pluginterfaces/vst/vstspeaker.h"
#include "public.sdk/source/common/memorystream.h"

#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
using namespace Steinberg;
using namespace Steinberg::Vst;
using KeystrandBench::IsPreempted;
using KeystrandBench::Now;
using KeystrandBench::TimeInTurns;

constexpr int32 kBlock = 128;
constexpr double kRate = 48000.0;
constexpr int kChord[] = { 48, 55, 60, 64, 67, 72 };
constexpr uint8_t kVelocity = 100;
constexpr int kChangesPerBlock = 16;
// The chord is struck again every second on both sides, so that it never rings out.
constexpr int kBlocksPerStrike = static_cast<int>(kRate) / kBlock;

enum Scenario : int64_t
{
    kNoEvents = 0,
    kParameterChanges = 1,
    kChordSounding = 2
};

/** The stand-in engine alone at the module's block, with the module's chord and parameter
    changes. */
class DirectEngine : public KeystrandBench::DirectEngine
{
public:
    DirectEngine()
        : KeystrandBench::DirectEngine(kBlock, static_cast<float>(kRate)),
          mParameterIds(IsReady() ? ParameterIds(kChangesPerBlock) : std::vector<int32_t> {})
    {
    }

    /** Releases and strikes the chord at the start of the next engine block. */
    void Strike()
    {
        for (const uint8_t status : { uint8_t(0x80), uint8_t(0x90) })
            for (int note : kChord)
                QueueNote(status, note, kVelocity);
    }

    /** As many engine parameter changes as the module gets per block. */
    void ChangeParameters(int block)
    {
        if (mParameterIds.empty())
            return;
        for (int change = 0; change < kChangesPerBlock; ++change)
            Processor()->SetParameterValue(mParameterIds[static_cast<size_t>(change) % mParameterIds.size()],
                                           ((block + change) & 1) ? 0.4f : 0.6f);
    }

    /** `points` engine parameter changes over the first `parameters` ids, as the module hands
        every point of the host's queues to the engine. */
    void ChangeParameters(int block, int parameters, int points)
    {
        if (mParameterIds.empty())
            return;
        for (int point = 0; point < points; ++point)
            Processor()->SetParameterValue(
                mParameterIds[static_cast<size_t>(point % parameters) % mParameterIds.size()],
                ((block + point) & 1) ? 0.4f : 0.6f);
    }

    void RunBlock() { KeystrandBench::DirectEngine::RunBlock(kBlock); }

private:
    std::vector<int32_t> mParameterIds;
};

#ifdef KEYSTRAND_MODULE_BUNDLE

/** A module loaded on first use and unloaded by main after the last benchmark, before static
    destruction. */
class LazyModule
{
public:
    explicit LazyModule(const char* path) : mPath(path) {}

    Corvell::Tools::ModuleLoader* Get(std::string& error)
    {
        if (!mModule && mError.empty())
        {
            try
            {
                mModule = std::make_unique<Corvell::Tools::ModuleLoader>(mPath);
            }
            catch (const Corvell::Tools::ModuleLoadError& failure)
            {
                mError = failure.what();
            }
        }
        error = mError;
        return mModule.get();
    }

    void Unload() { mModule.reset(); }

private:
    const char* mPath;
    std::unique_ptr<Corvell::Tools::ModuleLoader> mModule;
    std::string mError;
};

LazyModule gModule(KEYSTRAND_MODULE_BUNDLE);
#ifdef KEYSTRAND_REFERENCE_LIBRARY
// The empty JUCE instrument, the yardstick of the module's own cost.
LazyModule gReference(KEYSTRAND_REFERENCE_LIBRARY);
#endif

void UnloadModule()
{
#ifdef KEYSTRAND_REFERENCE_LIBRARY
    gReference.Unload();
#endif
    gModule.Unload();
}

/** One instance of the module's first class, set up as a host does before playing: stereo
    out, 32-bit, 128 samples at 48 kHz, active and processing. */
class ModuleInstance
{
public:
    explicit ModuleInstance(IPluginFactory& factory)
    {
        PClassInfo info;
        void* object = nullptr;
        if (factory.getClassInfo(0, &info) != kResultOk
            || factory.createInstance(info.cid, IComponent::iid, &object) != kResultOk || object == nullptr)
            return;
        mComponent = static_cast<IComponent*>(object);
        if (mComponent->queryInterface(IAudioProcessor::iid, reinterpret_cast<void**>(&mProcessor)) != kResultOk
            || mComponent->initialize(mHost.AsUnknown()) != kResultOk)
            return;
        mInitialized = true;
        // The module is its own controller; other modules name a controller class of theirs,
        // which learns of its component through their connection points.
        if (mComponent->queryInterface(IEditController::iid, reinterpret_cast<void**>(&mController)) != kResultOk
            && !CreateSeparateController(factory))
            return;
        mController->setComponentHandler(&mHandler);
        mReady = true;
    }

    ~ModuleInstance()
    {
        if (mProcessing)
        {
            mProcessor->setProcessing(false);
            mComponent->setActive(false);
        }
        if (mController != nullptr)
        {
            mController->setComponentHandler(nullptr);
            if (mComponentPoint != nullptr && mControllerPoint != nullptr)
            {
                mComponentPoint->disconnect(mControllerPoint);
                mControllerPoint->disconnect(mComponentPoint);
            }
            if (mControllerPoint != nullptr)
                mControllerPoint->release();
            if (mComponentPoint != nullptr)
                mComponentPoint->release();
            if (mControllerInitialized)
                mController->terminate();
            mController->release();
        }
        if (mInitialized)
            mComponent->terminate();
        if (mProcessor != nullptr)
            mProcessor->release();
        if (mComponent != nullptr)
            mComponent->release();
    }

    bool IsReady() const { return mReady; }
    IComponent& Component() { return *mComponent; }
    IEditController& Controller() { return *mController; }

    bool StartProcessing()
    {
        mComponent->activateBus(kAudio, kOutput, 0, true);
        if (mComponent->getBusCount(kEvent, kInput) > 0)
            mComponent->activateBus(kEvent, kInput, 0, true);
        SpeakerArrangement stereo = SpeakerArr::kStereo;
        mProcessor->setBusArrangements(nullptr, 0, &stereo, 1);
        ProcessSetup setup { kRealtime, kSample32, kBlock, kRate };
        if (mProcessor->setupProcessing(setup) != kResultOk || mComponent->setActive(true) != kResultOk)
            return false;
        mProcessor->setProcessing(true);
        mProcessing = true;
        return mData.prepare(*mComponent, kBlock, kSample32) && mData.numOutputs >= 1;
    }

    /** The automatable, writable parameters a host would automate: the continuous ones only,
        or the stepped ones too (program change and bypass left out). */
    std::vector<ParameterInfo> AutomatableParameters(bool continuousOnly)
    {
        std::vector<ParameterInfo> found;
        for (int32 index = 0; index < mController->getParameterCount(); ++index)
        {
            ParameterInfo info {};
            if (mController->getParameterInfo(index, info) == kResultOk && (info.stepCount == 0 || !continuousOnly)
                && (info.flags & ParameterInfo::kCanAutomate)
                && !(info.flags & (ParameterInfo::kIsReadOnly | ParameterInfo::kIsProgramChange
                                   | ParameterInfo::kIsBypass | ParameterInfo::kIsHidden)))
                found.push_back(info);
        }
        return found;
    }

    void Strike()
    {
        for (const bool on : { false, true })
            for (int note : kChord)
            {
                Event event {};
                event.type = on ? Event::kNoteOnEvent : Event::kNoteOffEvent;
                if (on)
                {
                    event.noteOn.pitch = static_cast<int16>(note);
                    event.noteOn.velocity = kVelocity / 127.0f;
                    event.noteOn.noteId = -1;
                }
                else
                {
                    event.noteOff.pitch = static_cast<int16>(note);
                    event.noteOff.velocity = 0.5f;
                    event.noteOff.noteId = -1;
                }
                mEvents.addEvent(event);
            }
    }

    /** kChangesPerBlock points over the given parameters, spread over the block. */
    void ChangeParameters(const std::vector<ParamID>& ids, int block)
    {
        if (ids.empty())
            return;
        for (int change = 0; change < kChangesPerBlock; ++change)
        {
            int32 queueIndex = 0;
            int32 pointIndex = 0;
            const ParamID id = ids[static_cast<size_t>(change) % ids.size()];
            if (IParamValueQueue* queue = mChanges.addParameterData(id, queueIndex))
                queue->addPoint(change * (kBlock / kChangesPerBlock), ((block + change) & 1) ? 0.4 : 0.6, pointIndex);
        }
    }

    /** `points` points spread over the block, round-robin over the first `parameters` ids. */
    void AddPoints(const std::vector<ParamID>& ids, int parameters, int points, int block)
    {
        for (int point = 0; point < points && !ids.empty(); ++point)
        {
            int32 queueIndex = 0;
            int32 pointIndex = 0;
            const ParamID id = ids[static_cast<size_t>(point % parameters) % ids.size()];
            if (IParamValueQueue* queue = mChanges.addParameterData(id, queueIndex))
                queue->addPoint((point * kBlock) / points, ((block + point) & 1) ? 0.4 : 0.6, pointIndex);
        }
    }

    /** The host's per-block work (buffers, context) before the measured call. */
    void BeginBlock()
    {
        mData.clearBuffers();
        ProcessContext& context = mData.getContext();
        context.state = ProcessContext::kPlaying | ProcessContext::kTempoValid | ProcessContext::kTimeSigValid;
        context.sampleRate = kRate;
        context.tempo = 120.0;
        context.timeSigNumerator = 4;
        context.timeSigDenominator = 4;
        context.projectTimeSamples = mPosition;
        mData.processMode = kRealtime;
        mData.numSamples = kBlock;
        mData.inputParameterChanges = &mChanges;
        mData.inputEvents = &mEvents;
    }

    void Process() { mProcessor->process(mData); }

    void EndBlock()
    {
        mEvents.clear();
        mChanges.clearQueue();
        mPosition += kBlock;
        benchmark::DoNotOptimize(mData.getChannel32(kOutput, 0, 0));
    }

private:
    bool CreateSeparateController(IPluginFactory& factory)
    {
        TUID controllerId {};
        void* object = nullptr;
        if (mComponent->getControllerClassId(controllerId) != kResultOk
            || factory.createInstance(controllerId, IEditController::iid, &object) != kResultOk || object == nullptr)
            return false;
        mController = static_cast<IEditController*>(object);
        if (mController->initialize(mHost.AsUnknown()) != kResultOk)
            return false;
        mControllerInitialized = true;
        if (mComponent->queryInterface(IConnectionPoint::iid, reinterpret_cast<void**>(&mComponentPoint)) == kResultOk
            && mController->queryInterface(IConnectionPoint::iid, reinterpret_cast<void**>(&mControllerPoint)) == kResultOk)
        {
            mComponentPoint->connect(mControllerPoint);
            mControllerPoint->connect(mComponentPoint);
        }
        return true;
    }

    Corvell::Tools::PlainHostApplication mHost;
    Corvell::Tools::ComponentHandler mHandler;
    IComponent* mComponent = nullptr;
    IAudioProcessor* mProcessor = nullptr;
    IEditController* mController = nullptr;
    IConnectionPoint* mComponentPoint = nullptr;
    IConnectionPoint* mControllerPoint = nullptr;
    bool mInitialized = false;
    bool mControllerInitialized = false;
    bool mReady = false;
    bool mProcessing = false;
    ParameterChanges mChanges { 64, 512 };
    EventList mEvents { 256 };
    HostProcessData mData;
    int64 mPosition = 0;
};

std::unique_ptr<ModuleInstance> StartInstance(benchmark::State& state, LazyModule& lazy = gModule)
{
    std::string error;
    Corvell::Tools::ModuleLoader* module = lazy.Get(error);
    if (module == nullptr || module->GetFactory() == nullptr)
    {
        state.SkipWithError(("the module could not be loaded: " + error).c_str());
        return nullptr;
    }
    auto instance = std::make_unique<ModuleInstance>(*module->GetFactory());
    if (!instance->IsReady() || !instance->StartProcessing())
    {
        state.SkipWithError("the module's instance could not be set up for processing");
        return nullptr;
    }
    return instance;
}

void BM_ModuleProcess(benchmark::State& state)
{
    const auto scenario = static_cast<Scenario>(state.range(0));
    DirectEngine direct;
    if (!direct.IsReady())
    {
        state.SkipWithError("the stand-in engine could not be loaded");
        return;
    }
    auto instance = StartInstance(state);
    if (!instance)
        return;
    std::vector<ParamID> parameters;
    for (const ParameterInfo& info : instance->AutomatableParameters(true))
        parameters.push_back(info.id);
    if (scenario == kParameterChanges && parameters.empty())
    {
        state.SkipWithError("the module has no automatable continuous parameter");
        return;
    }

    // Preempted blocks are left out of both sums and counted in "preempted_blocks".
    int64_t directNs = 0;
    int64_t moduleNs = 0;
    int64_t keptBlocks = 0;
    int64_t preemptedBlocks = 0;
    int block = 0;
    for (auto _ : state)
    {
        // The host's own work (queues, buffers) stays outside both measures.
        if (scenario == kChordSounding && block % kBlocksPerStrike == 0)
        {
            direct.Strike();
            instance->Strike();
        }
        if (scenario == kParameterChanges)
            instance->ChangeParameters(parameters, block);
        instance->BeginBlock();

        const auto [blockDirectNs, blockModuleNs] = TimeInTurns(
            block,
            [&] {
                if (scenario == kParameterChanges)
                    direct.ChangeParameters(block);
                direct.RunBlock();
            },
            [&] { instance->Process(); });
        instance->EndBlock();
        ++block;

        if (IsPreempted(blockDirectNs, blockModuleNs))
        {
            ++preemptedBlocks;
            continue;
        }
        ++keptBlocks;
        directNs += blockDirectNs;
        moduleNs += blockModuleNs;
    }
    const auto perBlock = [&](int64_t ns) {
        return keptBlocks > 0 ? static_cast<double>(ns) / static_cast<double>(keptBlocks) : 0.0;
    };
    state.counters["module_ratio"] = directNs > 0 ? static_cast<double>(moduleNs) / static_cast<double>(directNs) : 0.0;
    state.counters["direct_ns_per_block"] = perBlock(directNs);
    state.counters["module_ns_per_block"] = perBlock(moduleNs);
    state.counters["preempted_blocks"] = static_cast<double>(preemptedBlocks);
    state.SetItemsProcessed(state.iterations() * kBlock);
}

BENCHMARK(BM_ModuleProcess)
    ->ArgName("scenario")
    ->Arg(kNoEvents)
    ->Arg(kParameterChanges)
    ->Arg(kChordSounding);

constexpr int kCountedBlocks = 256;
constexpr int kWarmUpBlocks = 64;
constexpr int kPointParameters = 4;

enum CountedSide : int64_t
{
    kModuleSide = 0,
    kEngineSide = 1,
    kReferenceSide = 2
};

#ifdef KEYSTRAND_REFERENCE_LIBRARY
constexpr bool kHaveReference = true;
LazyModule& ReferenceModule() { return gReference; }
#else
constexpr bool kHaveReference = false;
LazyModule& ReferenceModule() { return gModule; }
#endif

/** One side's blocks, collected by callgrind and nothing else. */
void BM_ProcessInstructions(benchmark::State& state)
{
    const auto points = static_cast<int>(state.range(0));
    const auto side = static_cast<CountedSide>(state.range(1));
    DirectEngine direct;
    if (!direct.IsReady())
    {
        state.SkipWithError("the stand-in engine could not be loaded");
        return;
    }
    if (side == kReferenceSide && !kHaveReference)
    {
        state.SkipWithError("built without the empty JUCE instrument (-DKEYSTRAND_BENCH_REFERENCE=ON)");
        return;
    }
    auto instance = StartInstance(state, side == kReferenceSide ? ReferenceModule() : gModule);
    if (!instance)
        return;
    // The continuous ones first: they are what a host automates most.
    std::vector<ParamID> parameters;
    for (const bool continuousOnly : { true, false })
        for (const ParameterInfo& info : instance->AutomatableParameters(continuousOnly))
            if (parameters.size() < static_cast<size_t>(kPointParameters)
                && std::find(parameters.begin(), parameters.end(), info.id) == parameters.end())
                parameters.push_back(info.id);
    if (points > 0 && parameters.empty())
    {
        state.SkipWithError("the module has no automatable parameter");
        return;
    }

    int block = 0;
    const auto runBlock = [&](bool counted) {
        if (side != kEngineSide)
        {
            instance->AddPoints(parameters, kPointParameters, points, block);
            instance->BeginBlock();
            if (counted)
                CALLGRIND_TOGGLE_COLLECT;
            instance->Process();
            if (counted)
                CALLGRIND_TOGGLE_COLLECT;
            instance->EndBlock();
        }
        else
        {
            if (counted)
                CALLGRIND_TOGGLE_COLLECT;
            direct.ChangeParameters(block, kPointParameters, points);
            direct.RunBlock();
            if (counted)
                CALLGRIND_TOGGLE_COLLECT;
        }
        ++block;
    };
    for (int i = 0; i < kWarmUpBlocks; ++i)
        runBlock(false);
    for (auto _ : state)
        runBlock(true);
    state.counters["points"] = points;
    state.counters["parameters"] = static_cast<double>(std::min(parameters.size(), static_cast<size_t>(kPointParameters)));
    state.SetItemsProcessed(state.iterations() * kBlock);
}

BENCHMARK(BM_ProcessInstructions)
    ->ArgNames({ "points", "side" })
    ->ArgsProduct({ { 0, 16, 256 }, { kModuleSide, kEngineSide, kReferenceSide } })
    ->Iterations(kCountedBlocks);

/** The empty JUCE instrument's `process` in the same test host, with the same points. */
void BM_ReferenceProcess(benchmark::State& state)
{
    const auto points = static_cast<int>(state.range(0));
    if (!kHaveReference)
    {
        state.SkipWithError("built without the empty JUCE instrument (-DKEYSTRAND_BENCH_REFERENCE=ON)");
        return;
    }
    auto instance = StartInstance(state, ReferenceModule());
    if (!instance)
        return;
    std::vector<ParamID> parameters;
    for (const ParameterInfo& info : instance->AutomatableParameters(false))
        parameters.push_back(info.id);
    if (points > 0 && parameters.empty())
    {
        state.SkipWithError("the empty instrument shows no automatable parameter");
        return;
    }
    int64_t totalNs = 0;
    int block = 0;
    for (auto _ : state)
    {
        instance->AddPoints(parameters, kPointParameters, points, block++);
        instance->BeginBlock();
        const int64_t start = Now();
        instance->Process();
        totalNs += Now() - start;
        instance->EndBlock();
    }
    state.counters["reference_ns_per_block"] =
        state.iterations() > 0 ? static_cast<double>(totalNs) / static_cast<double>(state.iterations()) : 0.0;
    state.SetItemsProcessed(state.iterations() * kBlock);
}

BENCHMARK(BM_ReferenceProcess)->ArgName("points")->Arg(0)->Arg(16);

/** The direct engine's time per block with the chord sounding, as the unit of the state
    measures. */
double DirectChordBlockNs(DirectEngine& direct)
{
    // The fastest of a few rounds of one struck second each: the unit should not carry the
    // machine's other load.
    int64_t best = 0;
    for (int round = 0; round < 5; ++round)
    {
        direct.Strike();
        const int64_t start = Now();
        for (int block = 0; block < kBlocksPerStrike; ++block)
            direct.RunBlock();
        const int64_t elapsed = Now() - start;
        best = round == 0 ? elapsed : std::min(best, elapsed);
    }
    return static_cast<double>(best) / kBlocksPerStrike;
}

/** Every parameter a host or a preset can write moved off its default, so that the state
    carries them all; the number moved. */
size_t MoveEveryParameter(ModuleInstance& instance)
{
    size_t moved = 0;
    int index = 0;
    IEditController& controller = instance.Controller();
    for (int32 i = 0; i < controller.getParameterCount(); ++i)
    {
        ParameterInfo info {};
        if (controller.getParameterInfo(i, info) != kResultOk
            || (info.flags & (ParameterInfo::kIsReadOnly | ParameterInfo::kIsProgramChange | ParameterInfo::kIsBypass)))
            continue;
        const bool high = info.defaultNormalizedValue > 0.5;
        // A stepped parameter goes to its other end, a continuous one off any step.
        const ParamValue value = info.stepCount > 0 ? (high ? 0.0 : 1.0) : (high ? 0.25 : 0.75) + 0.001 * (index++ % 100);
        controller.setParamNormalized(info.id, value);
        ++moved;
    }
    return moved;
}

std::string SaveState(ModuleInstance& instance)
{
    MemoryStream stream;
    if (instance.Component().getState(&stream) != kResultOk)
        return {};
    return std::string(stream.getData(), static_cast<size_t>(stream.getSize()));
}

constexpr int kStateParts = 4;

/** The saved state with the current preset made a preset of kStateParts parts, each part's
    identifier and its own children listed, as a multi-part preset carries them. */
std::string WithParts(const std::string& saved)
{
    using Corvell::JuceCorvellLib::PresetData;
    using Corvell::JuceCorvellLib::PresetDataId;
    try
    {
        PresetData record;
        MemoryStream in(const_cast<char*>(saved.data()), static_cast<TSize>(saved.size()));
        Corvell::WrapperLib::ReadStateArchive(record, in);
        record.mChildren.clear();
        record.mSlotChildren.clear();
        for (int part = 1; part <= kStateParts; ++part)
        {
            PresetDataId id = record.mId;
            id.mName = record.mId.mName + " part " + std::to_string(part);
            record.mChildren.push_back(id);
            record.mSlotChildren.push_back({ id });
        }
        MemoryStream out;
        if (!Corvell::WrapperLib::WriteStateArchive(out, record))
            return {};
        return std::string(out.getData(), static_cast<size_t>(out.getSize()));
    }
    catch (const std::exception&)
    {
        return {};
    }
}

/** How many parts a state's preset lists. */
size_t PartsOf(const std::string& saved)
{
    try
    {
        Corvell::JuceCorvellLib::PresetData record;
        MemoryStream in(const_cast<char*>(saved.data()), static_cast<TSize>(saved.size()));
        Corvell::WrapperLib::ReadStateArchive(record, in);
        return record.mChildren.size();
    }
    catch (const std::exception&)
    {
        return 0;
    }
}

/** A full state: every parameter moved, a preset with its parts, restored so that getState
    writes it back. The module applies a restored preset on its own message thread, which this
    process cannot wait on: its getState is asked until it lists the parts, for a while. */
std::string MakeFullState(ModuleInstance& instance, size_t& moved)
{
    moved = MoveEveryParameter(instance);
    const std::string full = WithParts(SaveState(instance));
    if (full.empty())
        return {};
    MemoryStream stream(const_cast<char*>(full.data()), static_cast<TSize>(full.size()));
    if (instance.Component().setState(&stream) != kResultOk)
        return {};
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (PartsOf(SaveState(instance)) < static_cast<size_t>(kStateParts) && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return full;
}

/** getState or setState of a full state; `pause` (outside the timing) lets the module's
    message thread finish what the last call posted and go idle before the next one. */
void RunModuleState(benchmark::State& state, std::chrono::microseconds pause)
{
    const bool restoring = state.range(0) != 0;
    DirectEngine direct;
    if (!direct.IsReady())
    {
        state.SkipWithError("the stand-in engine could not be loaded");
        return;
    }
    auto instance = StartInstance(state);
    if (!instance)
        return;
    size_t moved = 0;
    const std::string full = MakeFullState(*instance, moved);
    const std::string saved = SaveState(*instance);
    if (full.empty() || saved.empty())
    {
        state.SkipWithError("the module did not take or give a full state");
        return;
    }
    const double blockNs = DirectChordBlockNs(direct);

    int64_t totalNs = 0;
    bool failed = false;
    for (auto _ : state)
    {
        if (restoring)
        {
            MemoryStream stream(const_cast<char*>(full.data()), static_cast<TSize>(full.size()));
            const int64_t start = Now();
            failed = instance->Component().setState(&stream) != kResultOk || failed;
            totalNs += Now() - start;
        }
        else
        {
            MemoryStream stream;
            const int64_t start = Now();
            failed = instance->Component().getState(&stream) != kResultOk || failed;
            totalNs += Now() - start;
            benchmark::DoNotOptimize(stream.getData());
        }
        if (pause.count() > 0)
            std::this_thread::sleep_for(pause);
    }
    if (failed)
        state.SkipWithError(restoring ? "setState failed" : "getState failed");
    const double perCall = state.iterations() > 0 ? static_cast<double>(totalNs) / static_cast<double>(state.iterations()) : 0.0;
    state.counters["engine_blocks_per_call"] = blockNs > 0.0 ? perCall / blockNs : 0.0;
    state.counters["ns_per_call"] = perCall;
    state.counters["direct_ns_per_block"] = blockNs;
    state.counters["state_bytes"] = static_cast<double>(restoring ? full.size() : saved.size());
    state.counters["parts"] = static_cast<double>(PartsOf(restoring ? full : saved));
    state.counters["moved_parameters"] = static_cast<double>(moved);
    state.counters["parameters"] = static_cast<double>(instance->Controller().getParameterCount());
}

void BM_ModuleState(benchmark::State& state)
{
    RunModuleState(state, std::chrono::microseconds(0));
}

BENCHMARK(BM_ModuleState)->ArgName("restore")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A host that calls now and then: the message thread is idle when each call comes.
void BM_ModuleStateSpaced(benchmark::State& state)
{
    RunModuleState(state, std::chrono::microseconds(1000));
}

BENCHMARK(BM_ModuleStateSpaced)->ArgName("restore")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

#else

void BM_ModuleProcess(benchmark::State& state)
{
    for (auto _ : state)
    {
    }
    state.SkipWithError("built without the product's module");
}

BENCHMARK(BM_ModuleProcess);

void UnloadModule()
{
}

#endif

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    UnloadModule();
    return 0;
}

// Preset loads through the preset manager into a controller whose slot 0 holds 3,000 float
// parameters: an asynchronous load, from the request to the last parameter written, and a
// synchronous one. Two presets take turns so every value changes. The controller has no
// engine here, so the engine bind is left out. The benchmark's thread is the message
// thread: the asynchronous load's apply step is posted to it and served while it waits.

#include "bench/support/BenchFolder.h"
#include "tests/wrapperlib/VST3/ReservedParamControllerFixture.h"

#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/IParamListener.h"
#include "wrapperlib/src/Params/ParameterFlags.h"
#include "wrapperlib/src/Preset/PresetManager.h"
#include "wrapperlib/src/VST3/LinuxMessageLoop.h"

#include <benchmark/benchmark.h>

#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>

namespace
{
using namespace Corvell::WrapperLib;
using Corvell::JuceCorvellLib::PresetData;
using Corvell::JuceCorvellLib::PresetDataId;
using Corvell::JuceCorvellLib::PresetLoadRequest;
namespace fs = std::filesystem;

constexpr int32_t kBenchInstrumentKey = 9402;
constexpr uint32_t kParameterCount = 3000;

/** Tells when the last parameter of the slot got a value. */
class LastValueListener : public IParamListener
{
public:
    void ParamChangedNotification(uint32_t, const ParamValue&, uint32_t) override
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        ++mChanges;
        mChanged.notify_all();
    }
    /** Serves the message thread (this one) until the value came. */
    void WaitFor(int64_t changes)
    {
        while (Changes() < changes)
        {
            LinuxMessageLoop::DispatchPendingMessages();
            std::unique_lock<std::mutex> lock(mMutex);
            mChanged.wait_for(lock, std::chrono::microseconds(50), [&] { return mChanges >= changes; });
        }
    }
    int64_t Changes()
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        return mChanges;
    }

private:
    std::mutex mMutex;
    std::condition_variable mChanged;
    int64_t mChanges = 0;
};

struct Bench
{
    Bench()
    {
        if (KeystrandTest::RegisterInstrument(kBenchInstrumentKey))
        {
            auto& table = *FindInstrumentParamDesc(kBenchInstrumentKey);
            for (uint32_t i = 0; i < kParameterCount; ++i)
            {
                ParameterDescriptor& d = KeystrandTest::AddVstDescriptor(table, "Param_" + std::to_string(i),
                                                                         static_cast<int32_t>(i));
                d.mFlags = ParamFlags::kDefaultFlags;
                d.mDefaultValue = ParamValue(0.5f);
            }
        }
        mController->LoadSlot(0, kBenchInstrumentKey);
        mManager = std::make_unique<PresetManager>(mController.mController);
        const uint32_t last = MakeVstParamId(0, kParameterCount - 1);
        IParamListener::RegisterWith(*mController->GetSlotLookup(0).mNotifier, last, &mListener, false);

        for (int k = 0; k < 2; ++k)
        {
            PresetData preset(PresetDataId("Bench", "Preset" + std::to_string(k), "Keys", "Designer"));
            preset.mId.mInstrumentKey = 82;
            for (uint32_t i = 0; i < kParameterCount; ++i)
                preset.mParameters["Param_" + std::to_string(i)] = (k == 0 ? 0.25f : 0.75f);
            mPaths[k] = (mFolder / preset.mId.mName).string();
            if (!PresetData::WritePresetFile(mPaths[k], preset))
                std::abort();
        }
    }
    ~Bench()
    {
        mManager.reset();
    }

    PresetLoadRequest Request(int k, int32_t async) const
    {
        PresetLoadRequest request;
        request.mPath = mPaths[k];
        request.mInstrumentKey = 82;
        request.mAsync = async;
        return request;
    }

    KeystrandBench::BenchFolder mBenchFolder { "keystrand-presetloadbench" };
    fs::path mFolder = mBenchFolder.Path();
    KeystrandTest::BareControllerHolder mController;
    std::unique_ptr<PresetManager> mManager;
    LastValueListener mListener;
    std::string mPaths[2];
};

void BM_AsyncLoadToLastValue(benchmark::State& state)
{
    Bench bench;
    int k = 0;
    for (auto _ : state)
    {
        const int64_t before = bench.mListener.Changes();
        bench.mManager->RequestPresetLoad(bench.Request(k, 1));
        bench.mListener.WaitFor(before + 1);
        k = 1 - k;
    }
    state.counters["values"] = kParameterCount;
}
BENCHMARK(BM_AsyncLoadToLastValue)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SyncLoad(benchmark::State& state)
{
    Bench bench;
    int k = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(bench.mManager->RequestPresetLoad(bench.Request(k, 0)));
        k = 1 - k;
    }
    state.counters["values"] = kParameterCount;
    state.counters["notified"] = static_cast<double>(bench.mListener.Changes());
}
BENCHMARK(BM_SyncLoad)->Unit(benchmark::kMillisecond);

/** The file read alone, to tell how much of a load it is. */
void BM_ReadPresetFile(benchmark::State& state)
{
    Bench bench;
    for (auto _ : state)
    {
        PresetData preset;
        benchmark::DoNotOptimize(PresetData::ReadPresetFile(bench.mPaths[0], preset, 0));
    }
}
BENCHMARK(BM_ReadPresetFile)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

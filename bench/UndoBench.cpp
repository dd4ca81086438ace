// Cost of setting a parameter and notifying its listeners, and of recording a burst of
// edits into the undo history, with how the recording cost grows with the history length
// (10, 100 and 1000 steps measured in the same run; the ratios are printed as counters).

#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/IParamListener.h"
#include "wrapperlib/src/Params/IParamManager.h"
#include "wrapperlib/src/Params/InternalParam.h"
#include "wrapperlib/src/Params/ParameterDescriptor.h"
#include "wrapperlib/src/Params/ParameterNotifier.h"
#include "wrapperlib/src/Params/VstParam.h"
#include "wrapperlib/src/Undo/ParameterUndoableChange.h"
#include "wrapperlib/src/Undo/UndoSystem.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Corvell::WrapperLib;

namespace
{
// Measures the notifier and the undo history separately. For notification, a VstParam is set over
// and over with one or eight of these listeners registered; each adds up the values it gets, which
// gives the calls a visible effect. For undo, BenchHistory feeds ParameterUndoableChange objects
// to an UndoSystem whose clock is a plain number, so the pauses that divide edits into steps cost
// no real time. BenchController supplies the parameters those changes refer to.
class SinkListener : public IParamListener
{
public:
    void ParamChangedNotification(uint32_t, const ParamValue& value, uint32_t) override { sum += value.GetFloat(); }
    float sum = 0.0f;
};

constexpr int kParams = 4;
constexpr int kBurstEdits = 64;

/** Just enough controller for ParameterUndoableChange to describe its values. */
class BenchController : public IParamManager
{
public:
    BenchController()
    {
        for (int i = 0; i < kParams; ++i)
        {
            const uint32_t id = MakeInternalParamId(0, static_cast<uint32_t>(i));
            params.emplace(id, std::make_unique<InternalParam>(id, "Param " + std::to_string(i), nullptr, "",
                                                               ParamValue(0.5f), false, &notifier));
        }
    }
    // Throws for an unknown id, as a reference leaves no way to return nothing. The benchmarks
    // stay within ids 0 to kParams - 1 of slot 0.
    ParamInterface& GetParamInterface(uint32_t id) override
    {
        const auto found = params.find(id);
        if (found == params.end())
            throw std::out_of_range("ParamInterface " + std::to_string(id) + " not found");
        return *found->second;
    }
    // The listener is not registered; this is only the lookup.
    ParamInterface& AddParamListener(uint32_t id, IParamListener*) override { return GetParamInterface(id); }
    uint32_t RegisterController(uint32_t, IParamListener*) override { return 13; }
    void UnregisterController(uint32_t, IParamListener*) override {}
    void BeginEdit(uint32_t, uint32_t) override {}
    void EndEdit(uint32_t, uint32_t) override {}
    // Applies the value directly on the calling thread. An unknown id makes at() throw, so false
    // is never returned.
    bool SetParamValueFromAnyThread(uint32_t source, uint32_t id, const ParamValue& value) override
    {
        params.at(id)->SetValueAndNotify(value, source, true);
        return true;
    }
    const ParameterDescriptor& GetParamDescriptor(uint32_t) const override { return descriptor; }

    // Declared before params, whose parameters hold a pointer to it: members are destroyed in
    // reverse order, so the notifier outlives them.
    ParameterNotifier notifier;
    ParameterDescriptor descriptor;
    std::map<uint32_t, std::unique_ptr<BaseParameter>> params;
};

struct BenchHistory
{
    // The history's clock in nanoseconds, moved on by hand. The undo system's first callback reads
    // it through this, so a BenchHistory must stay where it was constructed.
    int64_t now = 1'000'000'000'000;
    // The second callback returns false and drops the function it is given without running it.
    UndoSystem undo { [this] { return now; }, [](std::function<void()>) { return false; } };

    explicit BenchHistory(BenchController& controller, int steps)
    {
        now += 4'000'000'000; // past the quiet time of a fresh history
        for (int i = 0; i < steps; ++i)
            RecordBurst(controller, 1);
    }

    /** `edits` edits 10 ms apart over the parameters in turn, after a 200 ms pause: one new step. */
    void RecordBurst(BenchController& controller, int edits)
    {
        // The first edit of a burst lands 210 ms after the last one of the burst before, while
        // edits within a burst are 10 ms apart. A burst of 64 moves the clock by 840 ms.
        now += 200'000'000;
        for (int e = 0; e < edits; ++e)
        {
            now += 10'000'000;
            // Edit 5, for example, goes to parameter 1 with the value 5/97, about 0.05. The old
            // value is recorded as 0.5 each time, and the parameter itself is not set here.
            const uint32_t id = MakeInternalParamId(0, static_cast<uint32_t>(e % kParams));
            const float value = static_cast<float>(e % 97) / 97.0f;
            undo.AddChange(std::make_unique<ParameterUndoableChange>(controller, nullptr, id, ParamValue(0.5f),
                                                                     ParamValue(value)));
        }
    }
};

void BM_SetValueAndNotify(benchmark::State& state)
{
    ParameterNotifier notifier;
    std::vector<std::unique_ptr<SinkListener>> listeners;
    const uint32_t id = MakeVstParamId(0, 1);
    for (int64_t i = 0; i < state.range(0); ++i)
    {
        listeners.push_back(std::make_unique<SinkListener>());
        IParamListener::RegisterWith(notifier, id, listeners.back().get(), false);
    }
    VstParam param(id, false, "Cutoff", "Hz", 0.5f, 1, nullptr, Corvell::MappingTools::PotardMappingHolder(), &notifier);
    float value = 0.0f;
    for (auto _ : state)
    {
        // Climbs in steps of 0.01 and returns to 0 once past 0.9, so each call brings a value
        // different from the one before.
        value = value > 0.9f ? 0.0f : value + 0.01f;
        param.SetValueAndNotify(ParamValue(value), ChangeSource::kShell, true);
    }
    // front() needs at least one listener, so an Arg(0) must not be added.
    benchmark::DoNotOptimize(listeners.front()->sum);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetValueAndNotify)->Arg(1)->Arg(8);

void BM_RecordBurstByHistoryLength(benchmark::State& state)
{
    BenchController controller;
    constexpr std::array<int, 3> kLengths { 10, 100, 1000 };
    std::array<double, 3> nanoseconds {};
    std::array<int64_t, 3> edits {};
    for (auto _ : state)
    {
        double iteration = 0.0;
        for (size_t k = 0; k < kLengths.size(); ++k)
        {
            // A new history for every length and iteration, so the timed burst always starts from
            // exactly that number of recorded steps. Building it lies outside the clock readings.
            BenchHistory history(controller, kLengths[k]);
            const auto start = std::chrono::steady_clock::now();
            history.RecordBurst(controller, kBurstEdits);
            const double elapsed = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
            nanoseconds[k] += elapsed;
            iteration += elapsed;
            edits[k] += kBurstEdits;
            benchmark::DoNotOptimize(history.undo.GetTransactionCount());
        }
        // The library expects seconds. The reported time is the sum of the three bursts, without
        // the set-up; it is used because of UseManualTime below.
        state.SetIterationTime(iteration * 1e-9);
    }
    // Averages over all iterations. If an edit took 100 ns at 10 steps and 300 ns at 1000, the
    // last ratio would be 3; a ratio near 1 means the length does not matter.
    const auto perEdit = [&](size_t k) { return edits[k] > 0 ? nanoseconds[k] / static_cast<double>(edits[k]) : 0.0; };
    state.counters["ns_per_edit_h10"] = perEdit(0);
    state.counters["ns_per_edit_h100"] = perEdit(1);
    state.counters["ns_per_edit_h1000"] = perEdit(2);
    state.counters["ratio_h100_to_h10"] = perEdit(0) > 0 ? perEdit(1) / perEdit(0) : 0.0;
    state.counters["ratio_h1000_to_h10"] = perEdit(0) > 0 ? perEdit(2) / perEdit(0) : 0.0;
}
BENCHMARK(BM_RecordBurstByHistoryLength)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_RecordSeparateSteps(benchmark::State& state)
{
    // Every edit opens its own step: the cost that can grow with the history.
    BenchController controller;
    BenchHistory history(controller, static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        history.RecordBurst(controller, 1);
        state.PauseTiming();
        history.undo.Undo(); // keep the length steady; the redo entry goes with the next step
        // Together with the pause inside RecordBurst, the next edit comes 410 ms after the undone
        // one.
        history.now += 200'000'000;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RecordSeparateSteps)->Arg(10)->Arg(100)->Arg(1000);

} // namespace

BENCHMARK_MAIN();

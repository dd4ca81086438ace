// Cost of reading a MIDI configuration whose assignments share one parameter, as a crafted
// plug-in state or an imported file may hold: the read should grow with the number of
// assignments, not with its square (1024 to 16384 slots measured in one run).

#include "jucecorvelllib/src/Midi/MidiConfigManager.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace Corvell::JuceCorvellLib;

namespace
{

/** `count` NRPN slots of parameter 5, each kept for the parameter beside the others. */
std::string SharedParameterState(int count)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<rootnode><midiconfig name=\"Shared\" factory=\"0\">";
    for (int i = 0; i < count; ++i)
        text += "<assignment nrpn=\"" + std::to_string(i % MidiAssignmentConfig::kNbRpnNumbers) + "\" paramid=\"5\" channel=\""
                + std::to_string(i / MidiAssignmentConfig::kNbRpnNumbers)
                + "\" non-exclusive-param-assignment=\"1\"/>";
    return text + "</midiconfig></rootnode>";
}

void BM_StateWithSharedParameterSlots(benchmark::State& state)
{
    const std::string text = SharedParameterState(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        MidiConfigManager manager;
        benchmark::DoNotOptimize(manager.LoadCurrentConfigFromString(text));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_StateWithSharedParameterSlots)->RangeMultiplier(4)->Range(1024, 16384)->Complexity()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

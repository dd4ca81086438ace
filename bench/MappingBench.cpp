// MapBlock of every curve against a loop of Map over the same 512 values, both timed
// in the same benchmark run; the "speedup" counter and the closing summary give the ratio.
// The power curves appear twice: at 2.5 (2 for the centred one), which their block form raises by
// products and a square root, and at 2.7, which takes the general exponential of a logarithm.

#include "basictools/math/mapping/BipolarExpPotardMapping.h"
#include "basictools/math/mapping/BipolarPolynomialPotardMapping.h"
#include "basictools/math/mapping/BipolarVariableCenterInvPowPotardMapping.h"
#include "basictools/math/mapping/EnveloppeTimeMapping.h"
#include "basictools/math/mapping/ExponentialPotardMapping.h"
#include "basictools/math/mapping/HarmonicMapping.h"
#include "basictools/math/mapping/InvPolynomialPotardMapping.h"
#include "basictools/math/mapping/InversePotardMapping.h"
#include "basictools/math/mapping/LinearPotardMapping.h"
#include "basictools/math/mapping/MixerTimeMapping.h"
#include "basictools/math/mapping/PiecewiseLinearPotardMapping.h"
#include "basictools/math/mapping/PolynomialPotardMapping.h"
#include "basictools/math/mapping/ReversePotardMapping.h"
#include "basictools/math/mapping/SemiToneToFreqMapping.h"
#include "basictools/math/mapping/TablePotardMapping.h"
#include "basictools/math/mapping/VuMeterMapping.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace Corvell::MappingTools;
using Clock = std::chrono::steady_clock;

// Eight copies of 512 floats take 16 KB and the source positions 2 KB more; raising this or kBatch
// can push the data out of the L1 cache and change what is measured.
constexpr uint32_t kValues = 512;
// Calls per timed stretch: reading the clock twice costs about 30 ns here, as much as a tenth of
// one block call, so each stretch times several calls, on copies that stay in the L1 cache.
constexpr int kBatch = 8;
// Timed stretches of each form per iteration.
constexpr int kStretches = 4;
// Calls of each form per iteration, 8 * 4 = 32, the divisor that turns summed time into time per
// block of 512 values.
constexpr int kRepeats = kBatch * kStretches;

// A curve with its latest results, in nanoseconds per 512 values. Times left at zero mark a curve
// that did not run, which the closing summary leaves out.
struct BenchCurve
{
    std::string name;
    std::unique_ptr<IPotardMapping> curve;
    double blockNs = 0.0;
    double loopNs = 0.0;
};

// The one list behind registration, measurement and summary, built on the first call. A curve is
// known by its index here, so the list must not be reordered or resized once RegisterCurves has
// handed the indices out.
std::vector<BenchCurve>& Curves()
{
    static std::vector<BenchCurve> curves = [] {
        std::vector<BenchCurve> list;
        // Entries are pushed one at a time because the unique_ptr makes them movable but not
        // copyable, which rules out a braced list of them for the vector.
        list.push_back({ "Exponential", std::make_unique<ExponentialPotardMapping>(3.0f) });
        list.push_back({ "BipolarExp", std::make_unique<BipolarExpPotardMapping>(3.0f) });
        list.push_back({ "Polynomial", std::make_unique<PolynomialPotardMapping>(2.5f) });
        list.push_back({ "Polynomial_2.7", std::make_unique<PolynomialPotardMapping>(2.7f) });
        list.push_back({ "InvPolynomial", std::make_unique<InvPolynomialPotardMapping>(2.5f) });
        list.push_back({ "InvPolynomial_2.7", std::make_unique<InvPolynomialPotardMapping>(2.7f) });
        list.push_back({ "BipolarVariableCenterInvPow",
                         std::make_unique<BipolarVariableCenterInvPowPotardMapping>(2.0f, 0.3f) });
        list.push_back({ "BipolarVariableCenterInvPow_2.7",
                         std::make_unique<BipolarVariableCenterInvPowPotardMapping>(2.7f, 0.3f) });
        list.push_back({ "Reverse", std::make_unique<ReversePotardMapping>() });
        list.push_back({ "Harmonic", std::make_unique<HarmonicMapping>(4.0f) });
        list.push_back({ "BipolarPolynomial", std::make_unique<BipolarPolynomialPotardMapping>(2.5f) });
        list.push_back({ "BipolarPolynomial_2.7", std::make_unique<BipolarPolynomialPotardMapping>(2.7f) });
        list.push_back({ "PiecewiseLinear", std::make_unique<PiecewiseLinearPotardMapping>(0.2f) });
        list.push_back({ "Inverse", std::make_unique<InversePotardMapping>(1.0f, 4.0f) });
        list.push_back({ "SemiToneToFreq", std::make_unique<SemiToneToFreqMapping>(440.0f, 12.0f) });
        list.push_back({ "EnveloppeTime", std::make_unique<EnveloppeTimeMapping>() });
        list.push_back({ "MixerTime", std::make_unique<MixerTimeMapping>() });
        list.push_back({ "VuMeter", std::make_unique<VuMeterMapping>() });
        list.push_back({ "Linear", std::make_unique<LinearPotardMapping>() });
        std::vector<float> table;
        // 64 rising entries with widening steps, i * i + i: 0, 2, 6, 12 and so on up to 4032.
        for (int i = 0; i < 64; ++i)
            table.push_back(static_cast<float>(i * i) + static_cast<float>(i));
        list.push_back({ "Table", std::make_unique<TablePotardMapping>(std::move(table)) });
        return list;
    }();
    return curves;
}

// Evenly spaced inputs that include both ends: i = 0 gives 0 and i = 511 gives exactly 1, because
// the divisor is 511 and not 512.
std::array<float, kValues> Positions()
{
    std::array<float, kValues> positions {};
    for (uint32_t i = 0; i < kValues; ++i)
        positions[i] = static_cast<float>(i) / static_cast<float>(kValues - 1);
    return positions;
}

// Times one curve, chosen by the registered index. Stretches of both forms alternate within every
// iteration, so a slow change in the machine's speed falls on both sums.
void BM_MapBlockVersusMap(benchmark::State& state)
{
    BenchCurve& entry = Curves()[static_cast<size_t>(state.range(0))];
    // Both forms are called through the same interface reference, as by a caller that does not
    // know which curve it holds.
    const IPotardMapping& curve = *entry.curve;
    const std::array<float, kValues> positions = Positions();
    // Aligning the outer array aligns every copy, as each takes 2048 bytes, a multiple of 64.
    alignas(64) std::array<std::array<float, kValues>, kBatch> values {};

    Clock::duration block {};
    Clock::duration loop {};
    for (auto _ : state)
    {
        for (int s = 0; s < kStretches; ++s)
        {
            // MapBlock overwrites its input, so the positions are put back before each stretch;
            // otherwise the next one would map values that were already mapped. The copying stays
            // outside the clock and brings the data into the cache.
            for (std::array<float, kValues>& each : values)
                std::memcpy(each.data(), positions.data(), sizeof(each));
            // Makes the compiler finish the copies in memory before the clock is read.
            benchmark::ClobberMemory();
            const auto start = Clock::now();
            for (std::array<float, kValues>& each : values)
                curve.MapBlock(each.data(), kValues);
            block += Clock::now() - start;
            // Tells the compiler that the results are used, so that it cannot drop the calls; it
            // comes after the clock is read and adds nothing to the time.
            benchmark::DoNotOptimize(values.data());
            benchmark::ClobberMemory();
        }
        // No refill here: Map reads from `positions`, which stays unchanged, and only writes to
        // the copies.
        for (int s = 0; s < kStretches; ++s)
        {
            const auto start = Clock::now();
            for (std::array<float, kValues>& each : values)
            {
                for (uint32_t i = 0; i < kValues; ++i)
                    each[i] = curve.Map(positions[i]);
            }
            loop += Clock::now() - start;
            benchmark::DoNotOptimize(values.data());
            benchmark::ClobberMemory();
        }
    }

    // One call stands for 512 values in either form, so the two times compare directly. With 1000
    // iterations each sum is divided by 32000.
    const double calls = static_cast<double>(state.iterations()) * kRepeats;
    // Stored in the shared list for main to print. The library may run this function several times
    // with growing iteration counts, and the last run's figures remain.
    entry.blockNs = std::chrono::duration<double, std::nano>(block).count() / calls;
    entry.loopNs = std::chrono::duration<double, std::nano>(loop).count() / calls;
    state.SetLabel(entry.name);
    state.counters["block_ns"] = entry.blockNs;
    state.counters["map_loop_ns"] = entry.loopNs;
    // Above 1 the block form is faster: 2000 ns for the loop against 500 ns for the block gives 4.
    state.counters["speedup"] = entry.blockNs > 0.0 ? entry.loopNs / entry.blockNs : 0.0;
    state.counters["block_ns_per_value"] = entry.blockNs / kValues;
    state.counters["map_ns_per_value"] = entry.loopNs / kValues;
}

// Gives each curve a benchmark of its own, so a filter can pick it by name. The index passed as
// the argument comes back as state.range(0) and also ends the printed name, as in
// "BM_MapBlockVersusMap/Table/19".
void RegisterCurves()
{
    for (size_t i = 0; i < Curves().size(); ++i)
        benchmark::RegisterBenchmark(("BM_MapBlockVersusMap/" + Curves()[i].name).c_str(), BM_MapBlockVersusMap)
            ->Arg(static_cast<int64_t>(i));
}
} // namespace

int main(int argc, char** argv)
{
    // The names come from a list built at run time, so registration happens here; it has to
    // precede RunSpecifiedBenchmarks, which only sees what is already registered.
    RegisterCurves();
    benchmark::Initialize(&argc, argv);
    // Initialize has taken out the options it knows, so whatever is left is a mistyped one and
    // ends the run before any measuring.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\nMapBlock against a loop of Map over %u values (same run):\n", kValues);
    std::printf("  %-32s %12s %12s %9s %9s %8s\n", "curve", "block ns", "map loop ns", "block/val", "map/val",
                "speedup");
    for (const BenchCurve& entry : Curves())
    {
        // Leaves out curves that a filter kept from running, and keeps the speedup from dividing
        // by zero.
        if (entry.blockNs > 0.0)
            std::printf("  %-32s %12.1f %12.1f %9.3f %9.3f %7.2fx\n", entry.name.c_str(), entry.blockNs, entry.loopNs,
                        entry.blockNs / kValues, entry.loopNs / kValues, entry.loopNs / entry.blockNs);
    }
    return 0;
}

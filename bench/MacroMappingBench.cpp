// The audio thread's cost of applying macro mappings in one block: 8 macros move, each point
// is stored and handed to the mapping manager, and every mapped target it gives back is stored
// too. With 100 mapped targets against the same block with no mapping assigned, both timed in
// the same run; the "mapping_ratio" counter and the closing line give the ratio.

#include "tests/wrapperlib/Macros/MappingTestSupport.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdio>

namespace
{
using namespace MappingTest;
using Clock = std::chrono::steady_clock;

// Registry key of the made-up instrument; the host, the manager and the descriptor table must all
// use the same one.
constexpr int32_t kBenchKey = 83;
constexpr int kMacros = 8;
// 100 targets over 8 macros is 12.5 each, so every macro needs 13 mapping places: 8 * 13 = 104, of
// which macros 1 to 4 fill 13 and macros 5 to 8 fill 12. Raising kTargets above 104 would ask for
// parameters that are never added.
constexpr int kMappingsPerBenchMacro = 13;
constexpr int kTargets = 100;
constexpr int kRepeats = 32;

// Fills the shared registry's table with a macro's mapping parameters under names that the
// BenchMappings constructor rebuilds to look up ids, so the two must change together. It adds 1045
// descriptors: 1 + 100 + 8 * (1 + 13 * 9).
void EnsureBenchInstrument()
{
    auto* registry = InstrumentParamDescArray::GetInstance();
    registry->Add(kBenchKey);
    InstrumentParamDesc& table = registry->Find(kBenchKey);
    // The benchmark library may call the benchmark function several times while it settles the
    // iteration count, and the registry outlives each call; a filled table is kept rather than
    // filled twice.
    if (!table.mVstParamDescriptors.empty())
        return;
    auto add = [&](const std::string& name, uint32_t roles, const std::string& source, int index, int items) {
        ParameterDescriptor d;
        d.mName = name;
        d.mMappingRoles = roles;
        d.mMappableParam = source;
        d.mMappingIndex = index;
        if (items > 0)
        {
            ItemList& list = d.AttachNewItemList(table);
            list.mItems.assign(static_cast<size_t>(items), "step");
            d.mDiscrete = true;
        }
        // The size before the call is the position of the new last entry. The returned pointer is
        // used before the next add, since a growing container may move its elements.
        table.AddDescriptor(table.mVstParamDescriptors, d, static_cast<int32_t>(table.mVstParamDescriptors.size()));
        return &table.mVstParamDescriptors.back();
    };
    add("Macro Edited", 0, {}, -1, kMacros);
    for (int t = 0; t < kTargets; ++t)
        add("Target" + std::to_string(t), 0, {}, -1, 0);
    for (int m = 1; m <= kMacros; ++m)
    {
        const std::string macro = "__Macro" + std::to_string(m);
        ParameterDescriptor* source = add(macro, ParamFlags::kMappingRoleMappable | ParamFlags::kMappingRoleMapAssignable,
                                          {}, -1, 0);
        source->mNbMapping = kMappingsPerBenchMacro;
        // Names the first of the macro's assignable places, "Macro1_Mapped1" for macro 1; the loop
        // below adds it and the twelve after it.
        source->mMappingParam = "Macro" + std::to_string(m) + "_Mapped1";
        for (int k = 0; k < kMappingsPerBenchMacro; ++k)
        {
            // Names count places from 1 while mMappingIndex counts from 0: macro 3 with k = 4
            // gives "Amount3_5" at index 4.
            const std::string suffix = std::to_string(m) + "_" + std::to_string(k + 1);
            add("Macro" + std::to_string(m) + "_Mapped" + std::to_string(k + 1), ParamFlags::kMappingRoleMappingParam, {},
                -1, 0);
            add("Amount" + suffix, 0x8, macro, k, 0);
            for (int e = 0; e < 5; ++e)
                add("Env" + suffix + "_" + std::to_string(e), 0x10, macro, k, 2);
            add("Min" + suffix, 0x80, macro, k, 0);
            add("Max" + suffix, 0x100, macro, k, 0);
        }
    }
}

/** A manager over the bench instrument; `mapped` assigns the 100 targets. */
struct BenchMappings
{
    explicit BenchMappings(bool mapped) : host(kBenchKey), manager(host)
    {
        // Each family's name is the assignable parameters' name without its final number. The
        // families are in place before Initialize, and slot 0 is set up and swapped in before any
        // target is assigned.
        for (int m = 1; m <= kMacros; ++m)
        {
            MappingFamilyDef def;
            def.name = "Macro" + std::to_string(m) + "_Mapped";
            def.pages.resize(1);
            def.destSlot = kDestSlotAny;
            manager.GetFamilyDefs().push_back(def);
        }
        manager.Initialize(nullptr, kBenchKey);
        manager.InitializeSlot(0, kBenchKey);
        manager.SwapSlotMappings(0);
        // With `mapped` false the loop never runs, so the plain side has the same host, families
        // and slot and differs only in its assignments.
        for (int t = 0; mapped && t < kTargets; ++t)
        {
            // Deals the targets out in turn: t = 0 goes to macro 1 place 1, t = 8 to macro 1 place
            // 2, and t = 99 to macro 4 place 13.
            const int m = t % kMacros + 1;
            const int k = t / kMacros + 1;
            const std::string suffix = std::to_string(m) + "_" + std::to_string(k);
            host.Put(host.Id("Amount" + suffix), ParamValue(0.75f));
            host.Put(host.Id("Env" + suffix + "_0"), ParamValue(0.99f));
            host.Put(host.Id("Env" + suffix + "_2"), ParamValue(1.0f));
            host.Put(host.Id("Env" + suffix + "_4"), ParamValue(1.0f));
            // The assignment itself: the value stored in the "MappedN" parameter is the target's
            // parameter id as an integer.
            host.SetParamValueFromAnyThread(2, host.Id("Macro" + std::to_string(m) + "_Mapped" + std::to_string(k)),
                                            IntData(host.SId("Target" + std::to_string(t))));
        }
        // Ids are looked up once here, which keeps name building and searching out of the timed
        // Block.
        for (int m = 0; m < kMacros; ++m)
            macros[static_cast<size_t>(m)] = host.Id("__Macro" + std::to_string(m + 1));
        // One macro has at most 13 targets, so storing its results in `out` never needs to grow
        // the buffer while the clock runs.
        out.reserve(256);
        scratch.reserve(256);
    }

    /** One block's mapping work on the audio thread: each macro point is stored, mapped, and
        its targets' values stored, as the bridge does before handing them to the engine. */
    size_t Block(float value)
    {
        size_t applied = 0;
        for (const uint32_t macro : macros)
        {
            // The modulo keeps any slot index inside the 2048 entries.
            values[GetIndexInSlot(macro) % values.size()] = value;
            manager.ApplyMappingsToBlock(macro, value, out, scratch);
            // The id is made unsigned before the modulo, so that even a negative one would give an
            // index from 0 to 2047.
            for (const MappedValue& mapped : out)
                values[static_cast<uint32_t>(mapped.mTargetId) % values.size()] = mapped.mValue;
            // The sum reaches 100 only if `out` holds the current macro's targets alone after each
            // call; the check before the timing relies on that.
            applied += out.size();
        }
        return applied;
    }

    // Declared before the manager because members are built in this order and the manager's
    // constructor takes the host.
    FakeHost host;
    ParamMappingMgr manager;
    std::array<uint32_t, kMacros> macros {};
    std::vector<MappedValue> out;
    std::vector<uint64_t> scratch;
    std::array<float, 2048> values {};
};

// Each run of the benchmark overwrites these, so main prints the last one. They stay at zero when
// the benchmark is filtered out or skipped.
double gMappedNs = 0.0;
double gPlainNs = 0.0;

void BM_MappedBlockVersusPlain(benchmark::State& state)
{
    EnsureBenchInstrument();
    BenchMappings mapped(true);
    BenchMappings plain(false);
    // Runs one untimed block on each side and refuses to measure unless all 100 targets come back
    // on one and none on the other; a ratio from a half-built instrument would look plausible.
    if (mapped.Block(0.5f) != static_cast<size_t>(kTargets) || plain.Block(0.5f) != 0)
    {
        state.SkipWithError("the bench instrument did not map 100 targets");
        return;
    }

    Clock::duration mappedTime {};
    Clock::duration plainTime {};
    float value = 0.0f;
    for (auto _ : state)
    {
        // The two sides take turns at going first, so neither always finds the caches warm.
        for (int side = 0; side < 2; ++side)
        {
            BenchMappings& bench = (side == 0) == (state.iterations() % 2 == 0) ? mapped : plain;
            const auto start = Clock::now();
            for (int r = 0; r < kRepeats; ++r)
            {
                // Moves the macros by 0.01 per block and starts again at 0 once past 0.9, so
                // consecutive blocks never carry the same value. The ramp runs on across both
                // sides.
                value = value > 0.9f ? 0.0f : value + 0.01f;
                benchmark::DoNotOptimize(bench.Block(value));
            }
            (&bench == &mapped ? mappedTime : plainTime) += Clock::now() - start;
            benchmark::ClobberMemory();
        }
    }
    // Blocks per side, not in total: each iteration gives either side one stretch of 32, so 1000
    // iterations make 32000 blocks for each.
    const double blocks = static_cast<double>(state.iterations()) * kRepeats;
    gMappedNs = std::chrono::duration<double, std::nano>(mappedTime).count() / blocks;
    gPlainNs = std::chrono::duration<double, std::nano>(plainTime).count() / blocks;
    state.counters["mapped_ns_per_block"] = gMappedNs;
    state.counters["plain_ns_per_block"] = gPlainNs;
    state.counters["mapping_ratio"] = gPlainNs > 0.0 ? gMappedNs / gPlainNs : 0.0;
}
BENCHMARK(BM_MappedBlockVersusPlain);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A zero means nothing was measured, and also guards the division.
    if (gPlainNs > 0.0)
        std::printf("\n8 macros moving, 100 mapped targets: %.1f ns per block; no mapping: %.1f ns; ratio x%.2f\n",
                    gMappedNs, gPlainNs, gMappedNs / gPlainNs);
    return 0;
}

// Preset files: writing (with its read-back check) and reading a preset of 3,000 parameter
// values, and listing the identifiers of a folder of 1,000 presets. The "whole_over_id" counter
// gives, within one run, how much a whole read costs beside the identifier-only read.
// A normalise of an old record with many children and mapping entries shows how it grows.

#include "jucecorvelllib/src/Preset/PresetData.h"

#include "bench/support/BenchFolder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
using namespace Corvell::JuceCorvellLib;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kParameterCount = 3000;
constexpr int kFolderPresets = 1000;

using KeystrandBench::BenchFolder;

// One temporary folder for the whole run, created on first use. Each user below keeps to its own
// subfolder (Large, Many or Write), so the folder listing meets only the presets meant for it.
const BenchFolder& Folder()
{
    static BenchFolder folder("keystrand-presetbench");
    return folder;
}

// Values rise evenly from 0 and stay below 1: with 3,000 parameters, number 1,500 gets 0.5. One
// text is added for every 30 parameters, so 3,000 bring 100 texts and 100 bring 3. The name is
// used in the identifier only; the caller chooses the path.
PresetData MakePreset(const std::string& name, int parameterCount)
{
    PresetData preset(PresetDataId("Bench", name, "Keys", "Designer"));
    preset.mId.mInstrumentKey = 82;
    preset.mId.mVariationIndex = 0;
    preset.mId.mCharacteristics = {{"Styles", {"Dark", "Warm"}}};
    for (int i = 0; i < parameterCount; ++i)
        preset.mParameters["Param_" + std::to_string(i)] = static_cast<float>(i) / parameterCount;
    for (int i = 0; i < parameterCount / 30; ++i)
        preset.mStringParameters["Text_" + std::to_string(i)] = "value " + std::to_string(i);
    return preset;
}

// The file is written on the first call only; later calls return the same path. Call it before the
// timed loop, or the first iteration pays for the writing.
std::string LargePresetPath()
{
    static const std::string path = [] {
        const auto file = Folder().Path() / "Large" / "Bench" / "Big";
        auto preset = MakePreset("Big", kParameterCount);
        if (!PresetData::WritePresetFile(file.string(), preset))
            std::abort();
        return file.string();
    }();
    return path;
}

const fs::path& PresetFolder()
{
    static const fs::path folder = [] {
        const auto bank = Folder().Path() / "Many" / "Bench";
        for (int i = 0; i < kFolderPresets; ++i)
        {
            // These presets are small, with 100 values each, since the listing reads only their
            // identifiers. The differing names give each one its own file.
            auto preset = MakePreset("P" + std::to_string(i), 100);
            if (!PresetData::WritePresetFile((bank / preset.mId.mName).string(), preset))
                std::abort();
        }
        return bank;
    }();
    return folder;
}

void BM_WritePreset3000(benchmark::State& state)
{
    auto preset = MakePreset("Written", kParameterCount);
    const auto path = (Folder().Path() / "Write" / "Bench" / "Written").string();
    // Each iteration writes to the same path, so after the first one the target already exists.
    for (auto _ : state)
        benchmark::DoNotOptimize(PresetData::WritePresetFile(path, preset));
    state.SetItemsProcessed(state.iterations() * kParameterCount);
}
BENCHMARK(BM_WritePreset3000)->Unit(benchmark::kMillisecond);

// The framework's own time covers both reads together; the hand-taken times are what separate
// them.
void BM_ReadPreset3000(benchmark::State& state)
{
    const auto path = LargePresetPath();
    double wholeNs = 0.0;
    double idNs = 0.0;
    for (auto _ : state)
    {
        const auto start = Clock::now();
        // A new object for each read, so that no iteration starts with the values of the one
        // before. Its construction counts towards the whole read.
        PresetData preset;
        benchmark::DoNotOptimize(PresetData::ReadPresetFile(path, preset, 0));
        const auto middle = Clock::now();
        PresetDataId id;
        benchmark::DoNotOptimize(PresetData::ReadPresetId(path, id, 0));
        const auto end = Clock::now();
        wholeNs += std::chrono::duration<double, std::nano>(middle - start).count();
        idNs += std::chrono::duration<double, std::nano>(end - middle).count();
    }
    state.SetItemsProcessed(state.iterations() * kParameterCount);
    // Both sums run over the same iterations, so their quotient needs no division by the iteration
    // count.
    state.counters["whole_over_id"] = idNs > 0.0 ? wholeNs / idNs : 0.0;
}
BENCHMARK(BM_ReadPreset3000)->Unit(benchmark::kMillisecond);

void BM_ReadIdentifiersOfFolder1000(benchmark::State& state)
{
    const auto& folder = PresetFolder();
    std::vector<PresetDataId> ids;
    for (auto _ : state)
    {
        // Clearing keeps the capacity, so after the first round the vector no longer has to grow.
        ids.clear();
        for (const auto& entry : fs::directory_iterator(folder))
        {
            PresetDataId id;
            if (PresetData::ReadPresetId(entry.path().string(), id, 0))
                ids.push_back(std::move(id));
        }
        benchmark::DoNotOptimize(ids.data());
    }
    // An identifier that fails to read is skipped in the loop and shows up here as a short count.
    // Because the list is cleared each round, this checks the last one.
    if (ids.size() != static_cast<std::size_t>(kFolderPresets))
        state.SkipWithError("not every identifier was read");
    state.SetItemsProcessed(state.iterations() * kFolderPresets);
}
BENCHMARK(BM_ReadIdentifiersOfFolder1000)->Unit(benchmark::kMillisecond);

} // namespace

// Normalising an old record with as many children as mapping entries: the whole normalise
// should grow with the record, not with children times entries.
void BM_NormaliseChildrenAndMappings(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    PresetData preset(PresetDataId("Bench", "Old", "Keys", "Designer"));
    preset.mId.mInstrumentKey = 38;
    preset.mId.mInstrumentVersion = "2.0.0.B";
    preset.mId.mSubtype = "Tonewheel Organ";
    preset.mChildren.assign(static_cast<std::size_t>(count), PresetDataId("Bench", "Child", "Organ", ""));
    // Keys are numbered to stay distinct, giving as many entries as children. The explicit length
    // of 4 is needed because the value holds zero bytes: without it the string would end after two
    // characters.
    for (int i = 0; i < count; ++i)
        preset.mStringParameters["__Mapped__" + std::to_string(i)] = std::string("\x72\x01\x00\x00", 4);
    for (auto _ : state)
    {
        // Works on a copy so that every iteration meets the old record and not one already
        // normalised. The copy is timed too, but it grows only in step with count.
        PresetData work = preset;
        benchmark::DoNotOptimize(work.Normalise());
    }
    // Gives the size against which Complexity() fits the measured times.
    state.SetComplexityN(count);
}
// The sizes are 256, 1024, 4096 and 16384. From one to the next, linear work takes about 4 times
// as long, while children times entries would take about 16 times.
BENCHMARK(BM_NormaliseChildrenAndMappings)
    ->RangeMultiplier(4)
    ->Range(256, 16384)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

BENCHMARK_MAIN();

// Preset database indexing: a presets root of 10,000 presets (factory and user banks) indexed
// into a new database ("cold"), and indexed again with nothing changed ("unchanged").

#include "jucecorvelllib/src/Preset/PresetData.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"

#include "bench/support/BenchFolder.h"
#include "tests/support/TestEnvironment.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
using namespace Corvell::JuceCorvellLib;
namespace fs = std::filesystem;

// Times PopulateDatabase over a tree of preset files, first into a database removed before every
// pass and then into one that is already filled. PresetsRoot writes the tree on its first call and
// hands the same root to both benchmarks. The database file lies in that root as well, so each
// benchmark calls RemoveDatabase before it opens a model. The rowsWritten member of the result
// guards both measurements: a cold pass must have written rows, an unchanged one must not.
constexpr int kPresetCount = 10000;
constexpr int kBanks = 40;

using KeystrandBench::BenchFolder;

/** The presets root, written once for every benchmark of the run. */
const fs::path& PresetsRoot()
{
    static BenchFolder folder("keystrand-indexbench");
    static const bool written = []
    {
        for (int i = 0; i < kPresetCount; ++i)
        {
            // Each bank gets 250 presets. Preset 57, for example, goes to bank 17 as a "Pad" by
            // "Designer 1", and is a factory preset because 17 is below 20.
            const int bank = i % kBanks;
            PresetData preset(PresetDataId("Bank " + std::to_string(bank), "Preset " + std::to_string(i),
                                           i % 2 == 0 ? "Keys" : "Pad", "Designer " + std::to_string(i % 7)));
            preset.mId.mInstrumentKey = 82;
            preset.mId.mVariationIndex = 0;
            preset.mId.mIsFactory = bank < kBanks / 2;
            preset.mParameters = { { "Volume", 0.5f }, { "Tone", 0.25f } };
            const fs::path path =
                BuildPresetFilePath(preset.mId, (folder.Path() / "Presets" / "Keystrand").string(), preset.mId.mIsFactory);
            fs::create_directories(path.parent_path());
            if (!PresetData::WritePresetFile(path.string(), preset))
                std::abort();
        }
        return true;
    }();
    (void) written;
    static const fs::path root = folder.Path() / "Presets";
    return root;
}

void RemoveDatabase(const fs::path& root)
{
    // SQLite's write-ahead log and shared-memory file go with the main file, so nothing of the old
    // database is left beside the new one.
    for (const char* suffix : { "", "-wal", "-shm" })
        KeystrandTest::RemoveTestPath(root / (std::string(PresetBrowserModel::kDatabaseFileName) + suffix));
}

void BM_IndexCold(benchmark::State& state)
{
    const auto& root = PresetsRoot();
    std::atomic<bool> stop{ false };
    for (auto _ : state)
    {
        state.PauseTiming();
        RemoveDatabase(root);
        state.ResumeTiming();
        // Opening and closing the database count towards the cold time. The model is gone at the
        // end of each pass, before the next RemoveDatabase.
        PresetBrowserModel model((root / PresetBrowserModel::kDatabaseFileName).string(), {});
        const auto result = model.PopulateDatabase(stop);
        if (!result.rowsWritten)
            state.SkipWithError("nothing indexed");
    }
    state.counters["presets"] = kPresetCount;
}
BENCHMARK(BM_IndexCold)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_IndexUnchanged(benchmark::State& state)
{
    const auto& root = PresetsRoot();
    RemoveDatabase(root);
    std::atomic<bool> stop{ false };
    PresetBrowserModel model((root / PresetBrowserModel::kDatabaseFileName).string(), {});
    // This pass fills the database untimed, as the clock starts with the loop.
    model.PopulateDatabase(stop);
    for (auto _ : state)
    {
        const auto result = model.PopulateDatabase(stop);
        if (result.rowsWritten)
            state.SkipWithError("unchanged files were written again");
    }
    state.counters["presets"] = kPresetCount;
}
BENCHMARK(BM_IndexUnchanged)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();

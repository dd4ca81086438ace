// Importing a playlist archive of 200 preset copies (10 songs of 20): unpacking with every entry
// checked, moving the folder into place and rescanning the instrument's folder.

#include "jucecorvelllib/src/Json/PlaylistFile.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/Preset/PresetData.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/UserPresets/PlaylistArchive.h"

#include "bench/support/BenchFolder.h"
#include "bench/support/BenchPresets.h"
#include "tests/support/TestEnvironment.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace
{
using namespace Corvell::JuceCorvellLib;
namespace fs = std::filesystem;

constexpr int kSongs = 10;
constexpr int kPresetsPerSong = 20;
constexpr int kSourcePresets = 20;

using KeystrandBench::BenchFolder;
using KeystrandBench::MakeProductBrowser;
using KeystrandBench::WriteUserPresets;

// Members are destroyed in reverse order, so the browser goes before the folder that holds its
// files. Keep folder declared first.
struct ArchiveSetup
{
    BenchFolder folder { "keystrand-archivebench" };
    std::unique_ptr<PresetBrowserController> browser;
    fs::path archive;
};

/** A browser whose playlist "Live" was exported once and then removed, so that every import
    puts it back under its own name. */
ArchiveSetup& Setup()
{
    static ArchiveSetup made;
    // This static exists for its initialiser, which runs once, on the first call, after made has
    // been constructed. Later calls reuse the finished setup.
    static const bool ready = []
    {
        const fs::path root = made.folder.Path() / "Presets";
        const std::vector<std::string> sources = WriteUserPresets(root, kSourcePresets);
        made.browser = MakeProductBrowser(root);
        made.browser->Init(false);
        PlaylistFile live("Live", GetProductName(), made.browser.get());
        for (int s = 0; s < kSongs; ++s)
        {
            JsonData::Song* song = live.AddSong("Song " + std::to_string(s), -1);
            // With 20 sources and 20 presets per song, each song takes every source once. The
            // modulo keeps the index in range if kPresetsPerSong is raised above kSourcePresets.
            for (int p = 0; p < kPresetsPerSong; ++p)
                live.AddPresetToSong(sources[static_cast<std::size_t>(p % kSourcePresets)], *song, -1);
        }
        // The export below needs the saved playlist, and a benchmark over a broken setup would
        // give meaningless figures, so a failure ends the program.
        if (!live.Save(true))
            std::abort();
        // The archive lies beside Presets rather than under it, so it stays out of the browser's
        // root and outlives the removal of the playlist folder.
        made.archive = made.folder.Path() / "Live.zvlst";
        PlaylistArchiveTarget target;
        target.owner = made.browser.get();
        target.instrumentName = GetProductName();
        if (!PlaylistArchive::Export(target, "Live", made.archive, "Live"))
            std::abort();
        KeystrandTest::RemoveTestPath(live.GetPlaylistFolder());
        return true;
    }();
    (void) ready;
    return made;
}

void BM_ImportPlaylistArchive(benchmark::State& state)
{
    // Building the setup here, before the loop, keeps the writing and exporting out of the timing.
    ArchiveSetup& setup = Setup();
    PlaylistArchiveTarget target;
    target.owner = setup.browser.get();
    target.instrumentName = GetProductName();
    // Must name the folder the import creates, since the loop deletes it by this path to make room
    // for the next round.
    const fs::path folder = setup.browser->GetModel()->GetPresetsRoot() / GetProductName() / "Playlists" / "Live";
    for (auto _ : state)
    {
        std::string imported;
        // A different resulting name would mean that the playlist did not land in the folder
        // removed below, so it counts as a failure too.
        if (!PlaylistArchive::Import(target, setup.archive, imported) || imported != "Live")
            std::abort();
        // The removal only restores the starting state, so it is kept out of the measured time.
        state.PauseTiming();
        KeystrandTest::RemoveTestPath(folder);
        state.ResumeTiming();
    }
    // Items are preset copies: 10 songs of 20 make 200 per iteration.
    state.SetItemsProcessed(state.iterations() * kSongs * kPresetsPerSong);
}
BENCHMARK(BM_ImportPlaylistArchive)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// The playlist model rebuilt from the database: a playlist of 50 songs holding 4 preset copies
// each, read back into its flattened entries as every refresh of the playlist view does.

#include "jucecorvelllib/src/Json/PlaylistFile.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/Preset/PresetData.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/UserPresets/IPlaylistController.h"

#include "bench/support/BenchFolder.h"
#include "bench/support/BenchPresets.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace
{
using namespace Corvell::JuceCorvellLib;
namespace fs = std::filesystem;

constexpr int kSongs = 50;
constexpr int kPresetsPerSong = 4;
// The 50 songs need 200 presets in all, so each of the 20 sources is used ten times.
constexpr int kSourcePresets = 20;

using KeystrandBench::BenchFolder;
using KeystrandBench::MakeProductBrowser;
using KeystrandBench::WriteUserPresets;

/** The browser over a root whose playlist "Live" is written once for the run. */
PresetBrowserController& Browser()
{
    // Declared before the browser so that it is destroyed after it; the browser's files live in
    // this folder.
    static BenchFolder folder("keystrand-playlistbench");
    // Runs once, for whichever benchmark asks first, and both then share the browser and its saved
    // playlist.
    static std::unique_ptr<PresetBrowserController> browser = []
    {
        const fs::path root = folder.Path() / "Presets";
        const std::vector<std::string> sources = WriteUserPresets(root, kSourcePresets);
        auto controller = MakeProductBrowser(root);
        controller->Init(false);
        PlaylistFile live("Live", GetProductName(), controller.get());
        for (int s = 0; s < kSongs; ++s)
        {
            JsonData::Song* song = live.AddSong("Song " + std::to_string(s), -1);
            // The sources are dealt out in turn: song 0 takes 0 to 3, song 4 takes 16 to 19, and
            // song 5 starts again at 0.
            for (int p = 0; p < kPresetsPerSong; ++p)
                live.AddPresetToSong(sources[static_cast<std::size_t>((s * kPresetsPerSong + p) % kSourcePresets)], *song, -1);
        }
        // Both benchmarks open the playlist by its name later, so it has to be saved before the
        // controller is handed out.
        if (!live.Save(true))
            std::abort();
        return controller;
    }();
    return *browser;
}

void BM_RebuildPlaylistModel(benchmark::State& state)
{
    PresetBrowserController& browser = Browser();
    IPlaylistController playlists(browser.GetModel(), nullptr, &browser, true);
    playlists.SelectPlaylist("Live");
    // The flattened list has one entry for each song and one for each of its presets: 50 * (4 + 1)
    // = 250. Any other size means the wrong content would be measured.
    if (playlists.mEntries.size() != static_cast<std::size_t>(kSongs * (kPresetsPerSong + 1)))
        std::abort();
    for (auto _ : state)
    {
        playlists.RefreshContent();
        benchmark::DoNotOptimize(playlists.mEntries.data());
    }
    // Items are songs here, 50 per refresh, not entries.
    state.SetItemsProcessed(state.iterations() * kSongs);
}
BENCHMARK(BM_RebuildPlaylistModel)->Unit(benchmark::kMillisecond);

// The playlist file object is constructed inside the loop, so each iteration pays for opening as
// well as checking. Nothing is changed, which leaves the shared playlist fit for the other
// benchmark.
void BM_OpenAndCheckPlaylistFile(benchmark::State& state)
{
    PresetBrowserController& browser = Browser();
    for (auto _ : state)
    {
        PlaylistFile live("Live", GetProductName(), &browser);
        benchmark::DoNotOptimize(live.CheckPresets().size());
    }
}
BENCHMARK(BM_OpenAndCheckPlaylistFile)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// The browser's search over 10,000 presets: three filters (bank, type, sound designer) and a
// search text, as one result list statement with its key lookups ("list"), and the same with
// the matching entries of every filter list recomputed after it, as the browser does
// ("list_and_matching"). "designers_refresh" refills the filter lists of a library in which
// every preset has its own sound designer.

#include "bench/support/BenchFolder.h"
#include "tests/jucecorvelllib/PresetBrowser/FilterTestPresets.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace
{
using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;
namespace fs = std::filesystem;

// Times the browser's SQL work on generated preset databases, without any user interface.
// SearchFixture selects one bank, type and designer and sets a search text; the first two
// benchmarks share it through Fixture, so its set-up is paid once and outside the timed loops. A
// run builds filter clauses from the browsing state, turns them into the list statement and
// executes it. The WHERE part this yields is then passed on to the recomputation of matching
// entries. DesignersFixture has its own database, because it rewrites the designer of every
// preset.
constexpr int kPresets = 10000;

struct SearchFixture
{
    SearchFixture()
    {
        presets = std::make_unique<FilterTestDatabase>(folder, kPresets);
        owner = std::make_unique<DatabaseFilterOwner>(presets->model.GetDatabase(), lists);
        lists.Init(*owner, true);
        // The lists are filled before anything is selected, so these clauses carry no selection;
        // the toggles below then pick one entry in each of three lists.
        lists.RefreshNames(lists.BuildClauses(InputsFor(state), true));
        lists.banks.ToggleSelection("alpha", false, false);
        lists.types.ToggleSelection("Pad", false, false);
        lists.designers.ToggleSelection("Ann", false, false);
        state.searchText = "preset 1";
    }
    ~SearchFixture()
    {
        // The owner was built over the database inside presets, so it has to go first. The folder
        // is removed last, after the database is closed, because benchFolder is declared before
        // the other members.
        owner.reset();
        presets.reset();
    }

    /** One result list run; returns the number of rows. */
    size_t RunList(BoundSql& lastWhere)
    {
        // The clauses are built anew in each run, so their cost is part of the measured time.
        // BuildBrowserListStatement also fills lastWhere, which RefreshMatching needs afterwards.
        const PresetQuery::FilterClauses clauses = lists.BuildClauses(InputsFor(state), false);
        const BoundSql statement = PresetQuery::BuildBrowserListStatement(clauses, state, 0, 82, &lastWhere);
        return RunStatement(presets->model.GetDatabase(), statement).size();
    }

    KeystrandBench::BenchFolder benchFolder { "keystrand-searchbench" };
    fs::path folder = benchFolder.Path();
    std::unique_ptr<FilterTestDatabase> presets;
    PresetBrowserFilterLists lists;
    std::unique_ptr<DatabaseFilterOwner> owner;
    BrowsingState state;
};

SearchFixture& Fixture()
{
    static SearchFixture fixture;
    return fixture;
}

void BM_SearchList(benchmark::State& state)
{
    SearchFixture& fixture = Fixture();
    BoundSql lastWhere;
    size_t rows = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(rows = fixture.RunList(lastWhere));
    state.counters["rows"] = static_cast<double>(rows);
    // Without a row the timing would describe an empty search, so the result is marked as an
    // error.
    if (rows == 0)
        state.SkipWithError("the search found nothing");
}
BENCHMARK(BM_SearchList)->Name("list")->Unit(benchmark::kMillisecond);

void BM_SearchListAndMatching(benchmark::State& state)
{
    SearchFixture& fixture = Fixture();
    BoundSql lastWhere;
    for (auto _ : state)
    {
        fixture.RunList(lastWhere);
        const PresetQuery::FilterClauses clauses = fixture.lists.BuildClauses(InputsFor(fixture.state), false);
        // Must follow RunList, which sets lastWhere for this same state.
        fixture.lists.RefreshMatching(clauses, lastWhere, fixture.state.searchText, 82, *fixture.owner);
        // Emptied in each pass so that the owner's statements do not pile up over the iterations.
        fixture.owner->statements.clear();
    }
}
BENCHMARK(BM_SearchListAndMatching)->Name("list_and_matching")->Unit(benchmark::kMillisecond);

/** A library of many sound designers, one preset each. */
struct DesignersFixture
{
    DesignersFixture()
    {
        presets = std::make_unique<FilterTestDatabase>(folder, kPresets);
        Database& db = presets->model.GetDatabase();
        // One transaction spans all 10,000 updates and the designers added along the way;
        // otherwise each statement would be committed by itself. The commit comes before the
        // filter lists are set up.
        ScopedTransaction transaction(db);
        for (size_t i = 0; i < presets->keys.size(); ++i)
            db.Execute("UPDATE Preset_Id SET sound_designer = ? WHERE key_id = ?",
                       { presets->model.GetOrAddSoundDesigner("Designer " + std::to_string(i)), presets->keys[i] });
        transaction.Commit();
        owner = std::make_unique<DatabaseFilterOwner>(db, lists);
        lists.Init(*owner, true);
    }
    ~DesignersFixture()
    {
        owner.reset();
        presets.reset();
    }

    KeystrandBench::BenchFolder benchFolder { "keystrand-searchbench" };
    fs::path folder = benchFolder.Path();
    std::unique_ptr<FilterTestDatabase> presets;
    PresetBrowserFilterLists lists;
    std::unique_ptr<DatabaseFilterOwner> owner;
    BrowsingState state;
};

void BM_DesignersRefresh(benchmark::State& state)
{
    // Static because the library may call this function several times while it settles on an
    // iteration count; the costly set-up then still runs once.
    static DesignersFixture fixture;
    for (auto _ : state)
    {
        fixture.lists.RefreshNames(fixture.lists.BuildClauses(InputsFor(fixture.state), true));
        fixture.owner->statements.clear();
    }
    state.counters["designers"] = static_cast<double>(fixture.lists.designers.GetNames().size());
}
BENCHMARK(BM_DesignersRefresh)->Name("designers_refresh")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

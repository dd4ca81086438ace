/*
 * Times two operations on attribute text: evaluating an arithmetic expression against a table of
 * constants, and replacing ${...} names in a path. The expression benchmark fills an ordered and a
 * hashed table with the same entries and runs a batch on each in every iteration. It sums the
 * batches with its own clock, so the two are compared under the same conditions and the counters,
 * not the loop time, hold the result.
 */
#include "basictools/math/ArithmeticExpression.h"
#include "basictools/stlutils/ConstantSubstitution.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

using namespace Corvell;

namespace
{

constexpr std::string_view kExpression = "(width / 2 + margin * 3 m 10) * scale >= 1 and !hidden";

template <typename Table>
Table MakeTable()
{
    Table table;
    for (int i = 0; i < 200; ++i)
        table.emplace("constant" + std::to_string(i), i);
    table.emplace("width", 640.0);
    table.emplace("margin", 8.0);
    table.emplace("scale", 1.5);
    table.emplace("hidden", 0.0);
    return table;
}

template <typename Table>
double SecondsPerEvaluation(const Table& table, int count)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i)
        benchmark::DoNotOptimize(ArithmeticExpression::EvaluateOrThrow(kExpression, table));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / count;
}

// A typical GUI attribute with a 200-constant table, ordered and hashed, timed in one run.
void BM_EvaluateAttributeExpression(benchmark::State& state)
{
    const auto ordered = MakeTable<NumericConstants>();
    const auto hashed = MakeTable<NumericConstantsHash>();
    double orderedSeconds = 0.0;
    double hashedSeconds = 0.0;
    for (auto _ : state)
    {
        orderedSeconds += SecondsPerEvaluation(ordered, 100);
        hashedSeconds += SecondsPerEvaluation(hashed, 100);
    }
    // SecondsPerEvaluation has already divided by its 100 evaluations, so dividing by the
    // iterations alone leaves the mean of one evaluation, in nanoseconds.
    state.counters["ordered_ns"] = 1e9 * orderedSeconds / static_cast<double>(state.iterations());
    state.counters["hashed_ns"] = 1e9 * hashedSeconds / static_cast<double>(state.iterations());
    state.counters["hashed_over_ordered"] = hashedSeconds / orderedSeconds;
}
BENCHMARK(BM_EvaluateAttributeExpression);

void BM_ReplaceConstantsInAttribute(benchmark::State& state)
{
    TextConstants constants;
    for (int i = 0; i < 200; ++i)
        constants.emplace("skin" + std::to_string(i), "folder" + std::to_string(i));
    const std::string attribute = "images/${skin1${skin2}}/knob_${skin42}.png";
    // The attribute nests two names: ${skin2} gives folder2, and the outer name then reads
    // skin1folder2, which needs this entry of its own.
    constants.emplace("skin1folder2", "dark");
    for (auto _ : state)
        benchmark::DoNotOptimize(ReplaceConstantsInAttribute(attribute, constants));
}
BENCHMARK(BM_ReplaceConstantsInAttribute);

} // namespace

BENCHMARK_MAIN();

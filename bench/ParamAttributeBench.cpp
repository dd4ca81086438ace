/*
 * Compares two ways of answering which known parameter attributes are present on an XML element.
 * One way gathers the attributes into an array in a single call and then asks that array about
 * each known id; the other runs a search of the element for each known name. Both are timed by
 * hand on the same parsed element within each benchmark iteration, and the results leave as
 * counters, so their ratio comes from a single run under the same conditions.
 */
#include "basictools/xml_tools/XmlDocument.h"
#include "basictools/xml_tools/xml_tools.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ParameterDeclarations.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace Loading = Corvell::WrapperLib::ContentLoading;

namespace
{

// A typical declared parameter: a dozen attributes out of the 80 the reader knows.
constexpr const char* kParam =
    R"(<param name="Cutoff" display_name="Cutoff IDX_Osc" group_name="Filter" unit="Hz" mapping="linear" )"
    R"(mapping-min="20" mapping-max="20000" defaultvalmapped="1000" savedinpreset="1" midiassignable="1" )"
    R"(processor_paramname="cutoff" resetable="1"/>)";

/** Every rule asks for its attribute: once through the collected array, once by searching. */
double SecondsCollected(const xml_tools::Element* element, int count)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i)
    {
        // Collecting belongs inside the timed loop: its cost is the price paid for the cheap
        // lookups that follow.
        const Loading::ParamAttributes attributes = Loading::CollectParamAttributes(element);
        int present = 0;
        for (size_t id = 0; id < Loading::kParamAttributeNames.size(); ++id)
            present += attributes.Has(static_cast<Loading::ParamAttributeId>(id)) ? 1 : 0;
        benchmark::DoNotOptimize(present);
    }
    // Returns the mean seconds of one pass over all names, so count must be above zero.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / count;
}

double SecondsSearched(const xml_tools::Element* element, int count)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i)
    {
        int present = 0;
        for (const std::string_view name : Loading::kParamAttributeNames)
            present += xml_tools::FindAttribute(element, name) != nullptr ? 1 : 0;
        benchmark::DoNotOptimize(present);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / count;
}

void BM_ParamAttributeLookup(benchmark::State& state)
{
    const auto document = xml_tools::ParseString(kParam, false);
    double collected = 0.0;
    double searched = 0.0;
    for (auto _ : state)
    {
        // Each call averages 100 passes, which spreads the cost of its two clock reads thinly.
        collected += SecondsCollected(document->mRoot, 100);
        searched += SecondsSearched(document->mRoot, 100);
    }
    const auto iterations = static_cast<double>(state.iterations());
    // The sum holds one per-pass mean for each iteration, so this is nanoseconds for a whole pass,
    // not for one attribute.
    state.counters["collected_ns"] = 1e9 * collected / iterations;
    state.counters["searched_ns"] = 1e9 * searched / iterations;
    state.counters["searched_over_collected"] = collected > 0.0 ? searched / collected : 0.0;
}
BENCHMARK(BM_ParamAttributeLookup);

} // namespace

BENCHMARK_MAIN();

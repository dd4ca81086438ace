/*
 * Times the building of screen messages for a controller display, with no device attached. Two
 * benchmarks serialize messages directly through MX3Format; the other two drive a 500-item
 * ListScreen whose sender only adds up byte counts. Test data and lists are prepared ahead of the
 * timed loops, and results go to DoNotOptimize so that the compiler cannot drop the work as
 * unused.
 */
#include "wrapperlib/src/Midi/Controllers/MX3Format.h"
#include "wrapperlib/src/Midi/Controllers/MX3ListScreen.h"

#include <benchmark/benchmark.h>

#include <string>
#include <variant>

using namespace Corvell::WrapperLib;

namespace
{

// Color is filled in even when coloured is false, so HasColor alone tells the two kinds of line
// apart.
MX3ScreenLine Line(const char* text, bool coloured)
{
    MX3ScreenLine line;
    line.Text = text;
    line.HasColor = coloured;
    line.Color = 0xFF00BCFAu;
    return line;
}

// A two-line screen with both icons: what a browsing screen sends per display refresh (66 ms).
void BM_TwoLineScreenMessage(benchmark::State& state)
{
    const MX3ScreenLine first = Line("Concert Grand Bright", true);
    // The two hex escapes are one UTF-8 character; the second ends at the "n" because that is not
    // a hex digit.
    const MX3ScreenLine second = Line("Piano - Factory B\xC3\xA4nk", false);
    for (auto _ : state)
    {
        MX3Format::Bytes bytes = MX3Format::Message(17)
                                     .SetTextWithColor(0, first)
                                     .SetTextWithColor(3, second)
                                     .SetField(6, std::uint8_t { 77 })
                                     .SetField(7, std::uint8_t { 70 })
                                     .SetField(8, std::uint8_t { 1 })
                                     .Serialize();
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_TwoLineScreenMessage);

// The eight screen buttons of one page.
void BM_ButtonPage(benchmark::State& state)
{
    for (auto _ : state)
    {
        // One iteration covers all eight buttons, so the reported time is per page, not per
        // message.
        for (std::uint32_t index = 0; index < 8; ++index)
        {
            MX3Format::Bytes bytes = MX3Format::ButtonTextMsg(index, 1, "PART 2", "Upright Jazz", std::uint16_t { 18 }, 0xFFFF792Fu);
            benchmark::DoNotOptimize(bytes);
        }
    }
}
BENCHMARK(BM_ButtonPage);

// A whole page of a list after a jump: the title and seven lines.
void BM_ListFullRefresh(benchmark::State& state)
{
    MX3Format::ListScreen<std::monostate> list("INSTRUMENTS");
    std::size_t sent = 0;
    // The lambda holds sent by reference, so the total spans all iterations.
    list.mSender = [&sent](const MX3Format::Bytes& bytes) { sent += bytes.size(); };
    list.mActive = false;
    for (int i = 0; i < 500; ++i)
        list.AddItem({ "Instrument number " + std::to_string(i), {}, std::uint16_t { 30 } });
    list.mActive = true;
    list.mSelected = 250;
    for (auto _ : state)
        list.FullRefresh();
    benchmark::DoNotOptimize(sent);
}
BENCHMARK(BM_ListFullRefresh);

// One encoder step through a long list.
void BM_ListScrollStep(benchmark::State& state)
{
    MX3Format::ListScreen<std::monostate> list("TYPES");
    std::size_t sent = 0;
    list.mSender = [&sent](const MX3Format::Bytes& bytes) { sent += bytes.size(); };
    list.mActive = false;
    for (int i = 0; i < 500; ++i)
        list.AddItem({ "Type " + std::to_string(i) });
    list.mActive = true;
    std::int64_t step = 1;
    for (auto _ : state)
    {
        // At index 499 of 500 the sum equals the size, so a step of 1 becomes -1.
        if (list.mSelected == 0 || list.mSelected + 1 == list.mItems.size())
            step = -step;
        list.MoveSelectionBy(step);
    }
    benchmark::DoNotOptimize(sent);
}
BENCHMARK(BM_ListScrollStep);

} // namespace

// Defines main, so this file needs an executable of its own.
BENCHMARK_MAIN();

/*
 * Tests one table without the logger or its thread. The fixture owns the buffer index that the
 * logger would otherwise flip: samples go into the current buffer, EndPeriod makes it the back
 * buffer, and Print reads from there. On this base the tests check the text lines, the switch of a
 * column between durations and ratios, the timing fields, the sorting of samples into bins and the
 * drawn histogram. Expected output is compared character by character, so padding and rounding are
 * part of what is tested.
 */
#include "basictools/perf/PerfTable.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>

using Corvell::PerfHistoCharset;
using Corvell::PerfHistogramSettings;
using Corvell::PerfTable;

namespace
{
// ANSI terminal sequences; the colour tests compare them byte for byte.
const std::string kRed = "\x1b[1;31m";
const std::string kYellow = "\x1b[1;33m";
const std::string kGreen = "\x1b[1;32m";
const std::string kReset = "\x1b[0m";

/** A table on its own buffer index, flipped and printed the way the logger does it. */
class PerfTableFixture : public testing::Test
{
protected:
    PerfTable& MakeTable(const std::vector<std::string>& names, bool enabled = true)
    {
        // Replaces the previous table, so references from an earlier MakeTable call become
        // invalid. The table gets the address of mBuffer and sees a flip without being told.
        mTable = std::make_unique<PerfTable>(names, enabled, &mBuffer, 0.001);
        return *mTable;
    }

    /** Ends the period: the samples so far move to the back buffer. */
    void EndPeriod()
    {
        // Clear before flipping: the back buffer is about to take new samples. In the other order
        // this would wipe the period that is to be printed.
        mTable->ResetBackBuffer();
        // XOR with 1 switches between index 0 and 1.
        mBuffer.store(mBuffer.load() ^ 1);
    }

    std::string EndPeriodAndPrint(bool colours = false, size_t width = 8)
    {
        EndPeriod();
        std::ostringstream out;
        mPrinted = mTable->Print(out, colours, width);
        return out.str();
    }

    static PerfHistogramSettings Histogram(int bars, int height, int64_t minNs, int64_t maxNs,
                                           PerfHistoCharset charset = PerfHistoCharset::Ascii)
    {
        PerfHistogramSettings settings;
        settings.numberOfBars = bars;
        settings.height = height;
        settings.durationMinNs = minNs;
        settings.durationMaxNs = maxNs;
        settings.charset = charset;
        return settings;
    }

    // Declared before mTable so that it is destroyed after the table that points to it.
    std::atomic<int> mBuffer { 0 };
    std::unique_ptr<PerfTable> mTable;
    bool mPrinted = false;
};

TEST_F(PerfTableFixture, PrintsDurationStatisticsInMicroseconds)
{
    auto& table = MakeTable({ "process", "slot0" });
    table.AddMeasure(0, 1000000);
    table.AddMeasure(0, 2000000);
    table.AddMeasure(0, 3500999);
    // The sum 6500999 ns over three samples is 2166999 ns, shown as 2166us: microseconds are cut,
    // not rounded, and so 3500999 ns shows as 3500us. The name is padded to the requested width of
    // 10.
    EXPECT_EQ(EndPeriodAndPrint(false, 10), "process   | Avg: 2166us, Min: 1000us, Max: 3500us, N: 3.\n");
    EXPECT_TRUE(mPrinted);
}

TEST_F(PerfTableFixture, PeriodWithoutSamplesPrintsNothing)
{
    auto& table = MakeTable({ "process", "slot0" });
    table.AddMeasure(1, 5000);
    EXPECT_EQ(EndPeriodAndPrint(), "slot0   | Avg: 5us, Min: 5us, Max: 5us, N: 1.\n");
    // The flip brings back a buffer that was cleared, so the sample of the last period is not
    // printed again.
    EXPECT_EQ(EndPeriodAndPrint(), "");
    EXPECT_FALSE(mPrinted);
}

TEST_F(PerfTableFixture, SamplesOfTheCurrentPeriodWaitForTheNextReport)
{
    auto& table = MakeTable({ "process" });
    table.AddMeasure(0, 7000);
    EndPeriod();
    // Lands in the buffer that became current with the flip, so the next Print still shows only
    // the 7000 ns sample.
    table.AddMeasure(0, 9000);
    std::ostringstream out;
    table.Print(out, false, 8);
    EXPECT_EQ(out.str(), "process | Avg: 7us, Min: 7us, Max: 7us, N: 1.\n");
    EXPECT_EQ(EndPeriodAndPrint(), "process | Avg: 9us, Min: 9us, Max: 9us, N: 1.\n");
}

struct ColourCase
{
    const char* label;
    int64_t value;
    std::string colour;
    // Padded on the left to four characters, hence the blank in " 9.9".
    std::string maximumText;
};

class RatioColourTest : public PerfTableFixture, public testing::WithParamInterface<ColourCase>
{
};

TEST_P(RatioColourTest, ColoursByPeakLoad)
{
    auto& table = MakeTable({ "slot0" });
    // A reference above zero turns the column into a ratio column: 400000 against 1000000 prints
    // as 40.0%.
    table.SetReference(0, 1000000);
    table.AddMeasure(0, GetParam().value);
    const std::string& colour = GetParam().colour;
    const std::string reset = kReset;
    const std::string& m = GetParam().maximumText;
    // With one sample, average, minimum and maximum are equal. The reset sequence is written even
    // when the load is too low for a colour.
    EXPECT_EQ(EndPeriodAndPrint(true, 6), colour + "slot0 " + reset + "| Avg: " + m + "%, Min: " + m + "%, Max: " + colour
                                              + m + reset + "%. >100%: 0, N: 1.\n");
}

// Three of the cases sit exactly on a threshold: 100%, 40% and 10% already take the higher colour.
// A load of exactly 100% is red but does not count as an overload, so ">100%" stays 0.
INSTANTIATE_TEST_SUITE_P(Thresholds, RatioColourTest,
                         testing::Values(ColourCase { "Full", 1000000, kRed, "100.0" },
                                         ColourCase { "Forty", 400000, kYellow, "40.0" },
                                         ColourCase { "Ten", 100000, kGreen, "10.0" },
                                         ColourCase { "BelowTen", 99000, "", " 9.9" }),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PerfTableFixture, RatioLineCountsOverloadsWithoutColours)
{
    auto& table = MakeTable({ "slot1" });
    table.SetReference(0, 1000);
    table.AddMeasure(0, 500);
    table.AddMeasure(0, 1500);
    table.AddMeasure(0, 1000);
    // The ratios are 0.5, 1.5 and 1.0. Only the 1.5 counts as an overload, because the comparison
    // is strict.
    EXPECT_EQ(EndPeriodAndPrint(false, 6), "slot1 | Avg: 100.0%, Min: 50.0%, Max: 150.0%. >100%: 1, N: 3.\n");
}

// Durations and ratios cannot share one set of statistics, so a change of kind drops what the
// current period holds. Moving from one non-zero reference to another keeps it: the sample taken
// against 2000 survives the change to 4000. A reference of 0 makes it a duration column again.
TEST_F(PerfTableFixture, ChangingKindResetsCurrentStatistics)
{
    auto& table = MakeTable({ "slot0" });
    table.AddMeasure(0, 4000);
    table.SetReference(0, 2000); // duration -> ratio
    EXPECT_EQ(table.GetEntry(mBuffer.load(), 0).mKind.load(), PerfTable::Entry::kRatio);
    EXPECT_EQ(table.GetEntry(mBuffer.load(), 0).mCount1.load(), 0u);
    table.AddMeasure(0, 1000);
    table.SetReference(0, 4000); // stays a ratio column: statistics kept
    EXPECT_EQ(table.GetEntry(mBuffer.load(), 0).mCount2.load(), 1u);
    table.SetReference(0, 0); // ratio -> duration
    EXPECT_EQ(table.GetEntry(mBuffer.load(), 0).mKind.load(), PerfTable::Entry::kDuration);
    EXPECT_EQ(table.GetEntry(mBuffer.load(), 0).mCount2.load(), 0u);
    EXPECT_EQ(EndPeriodAndPrint(), "");
}

TEST_F(PerfTableFixture, BackBufferResetFollowsPresentKind)
{
    auto& table = MakeTable({ "slot0" });
    table.SetReference(0, 1000);
    // Two periods clear both buffers, first index 1 and then index 0. Each must come out with the
    // column's present kind, or samples after a flip would meet an entry of the old kind.
    EndPeriod();
    EndPeriod();
    EXPECT_EQ(table.GetEntry(0, 0).mKind.load(), PerfTable::Entry::kRatio);
    EXPECT_EQ(table.GetEntry(1, 0).mKind.load(), PerfTable::Entry::kRatio);
}

TEST_F(PerfTableFixture, AddMeasureClearsTimingFieldsEvenWhenDisabled)
{
    for (const bool enabled : { true, false })
    {
        auto& table = MakeTable({ "process" }, enabled);
        table.GetColumn(0).mStartTicks = 1234;
        table.GetColumn(0).mAccumulatedNs = 99;
        table.AddMeasure(0, 5000);
        // Both fields are cleared whether or not the table is enabled, so no stale start or banked
        // time reaches a later measurement; only the sample count depends on the flag.
        EXPECT_EQ(table.GetColumn(0).mStartTicks.load(), 0u);
        EXPECT_EQ(table.GetColumn(0).mAccumulatedNs.load(), 0);
        EXPECT_EQ(table.GetEntry(0, 0).mCount1.load(), enabled ? 1u : 0u);
    }
}

TEST_F(PerfTableFixture, StopTimingAddsBankedTime)
{
    auto& table = MakeTable({ "process" });
    table.GetColumn(0).mAccumulatedNs = 2500;
    table.StopTiming(0); // no running start: only the banked time
    EXPECT_EQ(table.GetEntry(0, 0).mSumNs.load(), 2500);
    table.StartTiming(0);
    EXPECT_NE(table.GetColumn(0).mStartTicks.load(), 0u);
    // Pausing clears the running start, yet the StopTiming below still records a second sample, of
    // zero or more nanoseconds.
    table.PauseTiming(0);
    EXPECT_EQ(table.GetColumn(0).mStartTicks.load(), 0u);
    table.StopTiming(0);
    EXPECT_EQ(table.GetEntry(0, 0).mCount1.load(), 2u);
    EXPECT_GE(table.GetEntry(0, 0).mMinNs.load(), 0);
}

TEST_F(PerfTableFixture, IgnoresColumnsOutOfRange)
{
    for (const bool enabled : { true, false })
    {
        auto& table = MakeTable({ "process" }, enabled);
        table.GetColumn(0).mStartTicks = 1234;
        table.AddMeasure(1, 5);
        table.AddMeasure(-1, 5);
        table.SetReference(7, 5);
        // An index out of range must not touch the neighbouring column: the start value, which a
        // valid AddMeasure would clear, is still there.
        EXPECT_EQ(table.GetColumn(0).mStartTicks.load(), 1234u) << "enabled " << enabled;
        EXPECT_EQ(EndPeriodAndPrint(), "");
    }
}

TEST(PerfTableCalibration, MeasuresPositiveTickLength)
{
    const double microsPerTick = PerfTable::CalibrateTimeStampCounter();
    EXPECT_GT(microsPerTick, 0.0);
    EXPECT_LT(microsPerTick, 1.0); // any processor of this century ticks faster than 1 MHz
}

struct BinCase
{
    const char* label;
    int64_t value;
    // Index of the bar, or kUnderflowBin or kOverflowBin for a value outside the bounds.
    int bin;
};

class DurationBinTest : public PerfTableFixture, public testing::WithParamInterface<BinCase>
{
};

TEST_P(DurationBinTest, CountsIntoBin)
{
    auto& table = MakeTable({ "process" });
    // Ten bars over 1000000 ns make each bar 100000 ns wide, so 1500000 falls into bar 5. The
    // lower bound belongs to bar 0, while the upper bound itself already counts as overflow.
    table.ConfigureHistogram(0, Histogram(10, 4, 1000000, 2000000));
    table.AddMeasure(0, GetParam().value);
    // Checking all bins shows that the sample is counted exactly once.
    for (int bin = 0; bin < PerfTable::kNumBins; ++bin)
        EXPECT_EQ(table.GetBins(0)[bin].load(), bin == GetParam().bin ? 1u : 0u) << "bin " << bin;
}

INSTANTIATE_TEST_SUITE_P(Bounds, DurationBinTest,
                         testing::Values(BinCase { "AtLower", 1000000, 0 }, BinCase { "Middle", 1500000, 5 },
                                         BinCase { "JustBelowUpper", 1999999, 9 },
                                         BinCase { "AtUpperOverflows", 2000000, PerfTable::kOverflowBin },
                                         BinCase { "BelowLowerUnderflows", 999999, PerfTable::kUnderflowBin }),
                         [](const auto& info) { return std::string(info.param.label); });

class RatioBinTest : public PerfTableFixture, public testing::WithParamInterface<BinCase>
{
};

TEST_P(RatioBinTest, CountsIntoBin)
{
    auto& table = MakeTable({ "slot0" });
    // The duration bounds 0 and 1 play no part here; a column with a reference is sorted by the
    // ratio bounds set below.
    auto settings = Histogram(4, 4, 0, 1);
    settings.ratioMin = 0.5f;
    settings.ratioMax = 1.0f;
    table.ConfigureHistogram(0, settings);
    table.SetReference(0, 1000);
    // For 800 the ratio is 0.8, and (0.8 - 0.5) / 0.5 * 4 = 2.4 puts it into bar 2.
    table.AddMeasure(0, GetParam().value);
    for (int bin = 0; bin < PerfTable::kNumBins; ++bin)
        EXPECT_EQ(table.GetBins(0)[bin].load(), bin == GetParam().bin ? 1u : 0u) << "bin " << bin;
}

INSTANTIATE_TEST_SUITE_P(Bounds, RatioBinTest,
                         testing::Values(BinCase { "AtLower", 500, 0 }, BinCase { "ThirdBar", 800, 2 },
                                         BinCase { "AtUpperOverflows", 1000, PerfTable::kOverflowBin },
                                         BinCase { "BelowLowerUnderflows", 499, PerfTable::kUnderflowBin }),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PerfTableFixture, HistogramOnlyCountsItsColumn)
{
    auto& table = MakeTable({ "process", "slot0" });
    table.ConfigureHistogram(1, Histogram(10, 4, 0, 1000));
    table.AddMeasure(0, 500);
    for (const auto& bin : table.GetBins(0))
        EXPECT_EQ(bin.load(), 0u);
}

TEST_F(PerfTableFixture, ConfigureHistogramPutsBoundsInOrderAndClampsShape)
{
    struct Case
    {
        PerfHistogramSettings in;
        int bars;
        int height;
        int64_t minNs;
        int64_t maxNs;
        float ratioMin;
        float ratioMax;
    };
    auto with = [](int bars, int height, int64_t minNs, int64_t maxNs, float rMin, float rMax) {
        PerfHistogramSettings s;
        s.numberOfBars = bars;
        s.height = height;
        s.durationMinNs = minNs;
        s.durationMaxNs = maxNs;
        s.ratioMin = rMin;
        s.ratioMax = rMax;
        return s;
    };
    // Reversed bounds are swapped. Equal ones are widened, by 1 ns for durations and by 1.0 for
    // ratios, so that the range is not zero. At INT64_MAX the upper bound cannot grow, so the
    // lower one drops by 1 instead. Bars are clamped to 1 to 20 and the height to at least 1.
    const Case cases[] = {
        { with(10, 4, 2000, 1000, 0.8f, 0.2f), 10, 4, 1000, 2000, 0.2f, 0.8f },
        { with(10, 4, 1000, 1000, 0.5f, 0.5f), 10, 4, 1000, 1001, 0.5f, 1.5f },
        { with(30, 0, 0, 10, 0.0f, 1.0f), 20, 1, 0, 10, 0.0f, 1.0f },
        { with(-2, -5, 0, 10, 0.0f, 1.0f), 1, 1, 0, 10, 0.0f, 1.0f },
        { with(5, 2, INT64_MAX, INT64_MAX, 0.0f, 1.0f), 5, 2, INT64_MAX - 1, INT64_MAX, 0.0f, 1.0f },
    };
    for (const auto& c : cases)
    {
        auto& table = MakeTable({ "process" });
        table.ConfigureHistogram(0, c.in);
        const auto& s = table.GetHistogramSettings();
        EXPECT_EQ(s.numberOfBars, c.bars);
        EXPECT_EQ(s.height, c.height);
        EXPECT_EQ(s.durationMinNs, c.minNs);
        EXPECT_EQ(s.durationMaxNs, c.maxNs);
        EXPECT_FLOAT_EQ(s.ratioMin, c.ratioMin);
        EXPECT_FLOAT_EQ(s.ratioMax, c.ratioMax);
        EXPECT_TRUE(table.IsHistogramOn());
    }
}

TEST_F(PerfTableFixture, HugeDurationBoundsDoNotOverflow)
{
    auto& table = MakeTable({ "process" });
    table.ConfigureHistogram(0, Histogram(20, 4, 0, INT64_MAX));
    // Multiplying this value by 20 bars would overflow int64_t, and as doubles the value and the
    // upper bound both round to 2^63. The sample still lies below the bound, so it belongs in the
    // last bar and not in overflow.
    table.AddMeasure(0, INT64_MAX - 1);
    EXPECT_EQ(table.GetBins(0)[19].load(), 1u);
    EXPECT_NO_THROW(EndPeriodAndPrint());
}

TEST_F(PerfTableFixture, DrawsAsciiHistogramWithUnderflowFirst)
{
    auto& table = MakeTable({ "process" });
    // Each bar covers 1000 us. The peak of 2 over two rows makes a row worth one sample, and cells
    // are four characters wide to fit the labels "1000" and "2000". The blank cell on the left is
    // the empty underflow bin.
    table.ConfigureHistogram(0, Histogram(2, 2, 0, 2000000));
    table.AddMeasure(0, 100);     // bar 0
    table.AddMeasure(0, 200);     // bar 0
    table.AddMeasure(0, 1500000); // bar 1
    EndPeriod();
    std::ostringstream out;
    EXPECT_TRUE(table.PrintHistogram(out, table.GetBins(0), 0, false));
    EXPECT_EQ(out.str(), "process:\n"
                         "  2|     ||||          |\n"
                         "   |     |||| ||||     |\n"
                         "us |     0  1000 2000  |\n");
}

TEST_F(PerfTableFixture, UnderflowAndOverflowBinsFrameTheBars)
{
    auto& table = MakeTable({ "process" });
    table.ConfigureHistogram(0, Histogram(1, 1, 1000, 2000));
    table.AddMeasure(0, 10);   // underflow
    table.AddMeasure(0, 5000); // overflow
    std::ostringstream out;
    // The bins are passed in, so the running period can be drawn without ending it. Both samples
    // lie outside 1000 to 2000 ns, which leaves the only bar between the two outer cells empty.
    table.PrintHistogram(out, table.GetBins(0), 0, false);
    // Labels "1" and "2" (microseconds) are one wide; the underflow cell comes first.
    EXPECT_EQ(out.str(), "process:\n"
                         "  1||   ||\n"
                         "us | 1 2 |\n");
}

TEST_F(PerfTableFixture, BottomRowShowsAnySample)
{
    auto& table = MakeTable({ "process" });
    // The borders 0, 10 and 20 ns are all below one microsecond, so the three labels read 0.
    table.ConfigureHistogram(0, Histogram(2, 1, 0, 20));
    for (int i = 0; i < 10; ++i)
        table.AddMeasure(0, 1); // bar 0, the peak
    table.AddMeasure(0, 15);    // bar 1: a tenth of the peak
    std::ostringstream out;
    table.PrintHistogram(out, table.GetBins(0), 0, false);
    // One row: the single sample (1 * 6 / 10 rounds to glyph 0) is raised to the first glyph.
    EXPECT_EQ(out.str(), "process:\n"
                         " 10|  | _  |\n"
                         "us | 0 0 0 |\n");
}

TEST_F(PerfTableFixture, FillBlockGlyphsShowPartialRows)
{
    auto& table = MakeTable({ "process" });
    // The borders at 0, 1000 and 2000 ns give the labels 0, 1 and 2.
    table.ConfigureHistogram(0, Histogram(2, 2, 0, 2000, PerfHistoCharset::FillBlock));
    for (int i = 0; i < 4; ++i)
        table.AddMeasure(0, 10); // bar 0: peak 4, two rows of two
    table.AddMeasure(0, 1500);   // bar 1: half of the bottom row
    std::ostringstream out;
    table.PrintHistogram(out, table.GetBins(0), 0, false);
    // Labels "0", "2" give one-glyph cells; half a row is glyph 9 * 1 / 2 = 4 (U+2584).
    EXPECT_EQ(out.str(), "process:\n"
                         "  4|  \u2588    |\n"
                         "   |  \u2588 \u2584  |\n"
                         "us | 0 1 2 |\n");
}

TEST_F(PerfTableFixture, RatioHistogramUsesPercentLabels)
{
    auto& table = MakeTable({ "slot0" });
    auto settings = Histogram(4, 1, 0, 1);
    settings.ratioMin = 0.0f;
    settings.ratioMax = 1.0f;
    table.ConfigureHistogram(0, settings);
    table.SetReference(0, 100);
    // The ratio 0.3 lies in the second of four bars, 25 to 50 percent. The label "100" makes the
    // cells three characters wide.
    table.AddMeasure(0, 30);
    std::ostringstream out;
    table.PrintHistogram(out, table.GetBins(0), 0, true);
    EXPECT_EQ(out.str(), "slot0:\n"
                         " 1|        |||            |\n"
                         "% |   0   25  50  75 100  |\n");
}

TEST_F(PerfTableFixture, EmptyBinsDrawNoHistogram)
{
    auto& table = MakeTable({ "process" });
    table.ConfigureHistogram(0, Histogram(2, 2, 0, 2000));
    std::ostringstream out;
    // Without samples there is no peak to scale by, so not even the column name is written.
    EXPECT_FALSE(table.PrintHistogram(out, table.GetBins(0), 0, false));
    EXPECT_EQ(out.str(), "");
}

TEST_F(PerfTableFixture, PrintAddsHistogramAfterTheLines)
{
    auto& table = MakeTable({ "process" });
    // The single bar spans 0 to 2000 ns and holds the one sample; the blank cells beside it are
    // underflow and overflow.
    table.ConfigureHistogram(0, Histogram(1, 1, 0, 2000));
    table.AddMeasure(0, 1000);
    EXPECT_EQ(EndPeriodAndPrint(false, 8), "process | Avg: 1us, Min: 1us, Max: 1us, N: 1.\n"
                                           "process:\n"
                                           "  1|  |  |\n"
                                           "us | 0 2 |\n");
}

} // namespace

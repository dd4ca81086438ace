/*
 * Collects timed samples per column and prints them as statistics lines and an optional text
 * histogram. StartTiming, PauseTiming and StopTiming turn time-stamp ticks into nanoseconds, and
 * StopTiming passes the total to AddMeasure, which on an enabled table goes on to RecordMeasure.
 * Samples land in the buffer that mCurrentBuffer names, while Print and ResetBackBuffer work on
 * the other one, so a period has to be flipped away before it is printed and cleared. A column's
 * reference decides whether a sample counts as a duration or as a ratio, and the entry's kind
 * tells Print how to read it back.
 */
#include "basictools/perf/PerfTable.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iomanip>
#include <limits>
#include <ostream>
#include <sstream>
#include <thread>

namespace Corvell
{

namespace
{
// Indexed by mUnitIndex, so neighbours must stay a factor of 1000 apart: the conversion loops
// divide once per index step.
constexpr const char* kUnitNames[] = { "ns", "us", "ms" };

// Each glyph table runs from blank to full, because PrintHistogram takes index 0 for an empty cell
// and the last index for a full one. The entries are strings because a block glyph takes several
// bytes in UTF-8.
constexpr std::string_view kFillBlockGlyphs[] = { " ", "\u2581", "\u2582", "\u2583", "\u2584",
                                                  "\u2585", "\u2586", "\u2587", "\u2588" };
constexpr std::string_view kShadedGlyphs[] = { " ", "\u2591", "\u2592", "\u2593", "\u2588" };
constexpr std::string_view kAsciiGlyphs[] = { " ", "_", ".", ":", "!", "|" };

// A view of one of the static tables above; it owns nothing.
struct GlyphSet
{
    const std::string_view* glyphs;
    int count;
};

GlyphSet GetGlyphSet(PerfHistoCharset charset) noexcept
{
    switch (charset)
    {
        case PerfHistoCharset::Shaded: return { kShadedGlyphs, static_cast<int>(std::size(kShadedGlyphs)) };
        case PerfHistoCharset::Ascii: return { kAsciiGlyphs, static_cast<int>(std::size(kAsciiGlyphs)) };
        case PerfHistoCharset::FillBlock: break;
    }
    // Reached for FillBlock and also for a number outside the enumeration, so there is a usable
    // set in every case.
    return { kFillBlockGlyphs, static_cast<int>(std::size(kFillBlockGlyphs)) };
}

// Single writer per field: a relaxed read-modify-write without a locked instruction.
template <typename T>
void Add(std::atomic<T>& field, T value) noexcept
{
    field.store(field.load(std::memory_order_relaxed) + value, std::memory_order_relaxed);
}

// Relies on Reset starting the field at the largest value, so that the first sample replaces it. A
// NaN compares false and leaves the field as it is.
template <typename T>
void KeepMin(std::atomic<T>& field, T value) noexcept
{
    if (value < field.load(std::memory_order_relaxed))
        field.store(value, std::memory_order_relaxed);
}

template <typename T>
void KeepMax(std::atomic<T>& field, T value) noexcept
{
    if (value > field.load(std::memory_order_relaxed))
        field.store(value, std::memory_order_relaxed);
}

template <typename T>
T Load(const std::atomic<T>& field) noexcept
{
    return field.load(std::memory_order_relaxed);
}

// Puts the odd space on the left: "20" in a width of 5 gets two spaces before and one after. Text
// that fills or exceeds the width is written whole, not cut.
void PrintCentered(std::ostream& out, const std::string& text, size_t width)
{
    if (text.size() >= width)
    {
        out << text;
        return;
    }
    const size_t space = width - text.size();
    out << std::string(space - space / 2, ' ') << text << std::string(space / 2, ' ');
}

// lower + (upper - lower) * i / bars without overflow for any 64-bit bounds.
int64_t InterpolateNs(int64_t lower, int64_t upper, int64_t i, int64_t bars) noexcept
{
    // The difference of two 64-bit bounds can need 65 bits, hence the wider type. With 0 to
    // 1000000 and 10 bars, i = 3 gives 300000.
    const __int128 span = static_cast<__int128>(upper) - lower;
    return static_cast<int64_t>(lower + span * i / bars);
}
} // namespace

// Sets both the duration and the ratio fields whatever the kind, since mCount1 changes its meaning
// with it. The extreme starting minimum is not printed, because Print skips an entry whose sample
// count is 0.
void PerfTable::Entry::Reset(Kind kind) noexcept
{
    mKind.store(kind, std::memory_order_relaxed);
    mMinNs.store(std::numeric_limits<int64_t>::max(), std::memory_order_relaxed);
    mMaxNs.store(0, std::memory_order_relaxed);
    mSumNs.store(0, std::memory_order_relaxed);
    mMinRatio.store(std::numeric_limits<double>::max(), std::memory_order_relaxed);
    mMaxRatio.store(0.0, std::memory_order_relaxed);
    mSumRatio.store(0.0, std::memory_order_relaxed);
    mCount1.store(0, std::memory_order_relaxed);
    mCount2.store(0, std::memory_order_relaxed);
}

// The vectors get their final size here because atomics can be neither copied nor moved, which
// rules out growing them later. The names are filled in afterwards for the same reason.
PerfTable::PerfTable(const std::vector<std::string>& columnNames, bool enabled, const std::atomic<int>* currentBuffer,
                     std::optional<double> microsPerTick)
    : mCurrentBuffer(currentBuffer)
    , mBuffers { std::vector<Entry>(columnNames.size()), std::vector<Entry>(columnNames.size()) }
    , mColumns(columnNames.size())
    , mEnabled(enabled)
{
    for (size_t i = 0; i < columnNames.size(); ++i)
        mColumns[i].mName = columnNames[i];
    for (auto& buffer : mBuffers)
        for (auto& entry : buffer)
            entry.Reset(Entry::kDuration);
    for (auto& bins : mBins)
        for (auto& bin : bins)
            bin.store(0, std::memory_order_relaxed);
    // Passing a value also spares the caller the calibration sleep.
    mMicrosPerTick = microsPerTick ? *microsPerTick : CalibrateTimeStampCounter();
}

PerfTable::~PerfTable() = default;

double PerfTable::CalibrateTimeStampCounter()
{
    using namespace std::chrono;
    const uint64_t ticks0 = ReadTimeStampCounter();
    const auto time0 = steady_clock::now();
    std::this_thread::sleep_for(milliseconds(10));
    const uint64_t ticks1 = ReadTimeStampCounter();
    const auto time1 = steady_clock::now();
    // Uses the time that really passed, so a sleep longer than asked does not distort the result.
    const double micros = static_cast<double>(duration_cast<nanoseconds>(time1 - time0).count()) / 1000.0;
    // A counter that did not advance gives 0.0, which turns every interval measured in ticks into
    // 0 ns instead of dividing by zero.
    return ticks1 > ticks0 ? micros / static_cast<double>(ticks1 - ticks0) : 0.0;
}

// The range includes its lower bound and excludes its upper one. With 0 to 1000000 ns and 10 bars,
// 250000 falls into bin 2 and 1000000 into the overflow bin. The division needs the non-empty span
// that ConfigureHistogram sets up.
int PerfTable::DurationBin(int64_t valueNs) const noexcept
{
    if (valueNs < mHistogram.durationMinNs)
        return kUnderflowBin;
    if (valueNs >= mHistogram.durationMaxNs)
        return kOverflowBin;
    const __int128 offset = static_cast<__int128>(valueNs) - mHistogram.durationMinNs;
    const __int128 span = static_cast<__int128>(mHistogram.durationMaxNs) - mHistogram.durationMinNs;
    const auto bin = static_cast<int>(offset * mHistogram.numberOfBars / span);
    return std::min(bin, mHistogram.numberOfBars - 1);
}

int PerfTable::RatioBin(double ratio) const noexcept
{
    const double lower = mHistogram.ratioMin;
    const double upper = mHistogram.ratioMax;
    if (ratio < lower)
        return kUnderflowBin;
    // NaN passes both comparisons as false, so it is caught here; converting it to int below would
    // be undefined.
    if (ratio >= upper || std::isnan(ratio))
        return kOverflowBin;
    const auto bin = static_cast<int>((ratio - lower) * mHistogram.numberOfBars / (upper - lower));
    // Keeps floating-point rounding just under the upper bound from giving an index one past the
    // last bar.
    return std::clamp(bin, 0, mHistogram.numberOfBars - 1);
}

// Expects a column that AddMeasure has already checked, as it indexes without a test of its own.
void PerfTable::RecordMeasure(int column, int64_t valueNs) noexcept
{
    const Column& descriptor = mColumns[static_cast<size_t>(column)];
    // Read once, so that the entry and the bins of one sample belong to the same period even if
    // the index flips meanwhile.
    const int buffer = CurrentBuffer();
    Entry& entry = mBuffers[buffer][static_cast<size_t>(column)];
    const int64_t reference = descriptor.mReferenceNs.load(std::memory_order_relaxed);
    // Stays negative when the sample is not for the histogram; the bins are shared by the table
    // and count only the histogram column.
    int bin = -1;
    const bool histogram = mHistogramOn && column == mHistogramColumn;
    if (reference <= 0)
    {
        KeepMin(entry.mMinNs, valueNs);
        KeepMax(entry.mMaxNs, valueNs);
        Add(entry.mSumNs, valueNs);
        Add(entry.mCount1, 1u);
        if (histogram)
            bin = DurationBin(valueNs);
    }
    else
    {
        // Strictly above: with a reference of 1000 ns, a sample of 1500 is counted here and gives
        // ratio 1.5, while a sample of exactly 1000 is not.
        if (valueNs > reference)
            Add(entry.mCount1, 1u);
        const double ratio = static_cast<double>(valueNs) / static_cast<double>(reference);
        Add(entry.mSumRatio, ratio);
        KeepMin(entry.mMinRatio, ratio);
        KeepMax(entry.mMaxRatio, ratio);
        Add(entry.mCount2, 1u);
        if (histogram)
            bin = RatioBin(ratio);
    }
    if (bin >= 0)
        Add(mBins[buffer][static_cast<size_t>(bin)], 1u);
}

void PerfTable::SetReference(int column, int64_t referenceNs) noexcept
{
    if (!IsValidColumn(column))
        return;
    Column& descriptor = mColumns[static_cast<size_t>(column)];
    const bool wasRatio = descriptor.mReferenceNs.load(std::memory_order_relaxed) > 0;
    const bool isRatio = referenceNs > 0;
    // Only a change of kind clears the entry, since its counters would otherwise be read with the
    // wrong meaning. The back buffer keeps its old kind, so the finished period still prints
    // correctly, until ResetBackBuffer gives it the new one. Moving between two positive
    // references keeps the samples gathered so far.
    if (wasRatio != isRatio)
        mBuffers[CurrentBuffer()][static_cast<size_t>(column)].Reset(isRatio ? Entry::kRatio : Entry::kDuration);
    descriptor.mReferenceNs.store(referenceNs, std::memory_order_relaxed);
}

// Leaves the banked time alone, so a start after PauseTiming resumes the same measurement. A
// second start without a pause replaces the first, and the time between them is not counted.
void PerfTable::StartTiming(int column) noexcept
{
    if (IsValidColumn(column))
        mColumns[static_cast<size_t>(column)].mStartTicks.store(ReadTimeStampCounter(), std::memory_order_relaxed);
}

void PerfTable::PauseTiming(int column) noexcept
{
    if (!IsValidColumn(column))
        return;
    Column& descriptor = mColumns[static_cast<size_t>(column)];
    const uint64_t start = descriptor.mStartTicks.load(std::memory_order_relaxed);
    // No running measurement, so a repeated pause banks nothing.
    if (start == 0)
        return;
    const uint64_t now = ReadTimeStampCounter();
    // Ticks times microseconds per tick times 1000 gives nanoseconds: 3000 ticks at 0.0005 make
    // 1500 ns.
    const auto elapsedNs = static_cast<int64_t>(static_cast<double>(now - start) * mMicrosPerTick * 1000.0);
    Add(descriptor.mAccumulatedNs, elapsedNs);
    // Without this, StopTiming would add the banked interval a second time.
    descriptor.mStartTicks.store(0, std::memory_order_relaxed);
}

void PerfTable::StopTiming(int column) noexcept
{
    if (!IsValidColumn(column))
        return;
    Column& descriptor = mColumns[static_cast<size_t>(column)];
    const uint64_t start = descriptor.mStartTicks.load(std::memory_order_relaxed);
    int64_t valueNs = descriptor.mAccumulatedNs.load(std::memory_order_relaxed);
    // After a pause the start is 0 and the sample is the banked time alone. AddMeasure then clears
    // both fields, on a disabled table too.
    if (start != 0)
        valueNs += static_cast<int64_t>(static_cast<double>(ReadTimeStampCounter() - start) * mMicrosPerTick * 1000.0);
    AddMeasure(column, valueNs);
}

void PerfTable::ConfigureHistogram(int column, const PerfHistogramSettings& settings)
{
    if (!IsValidColumn(column))
    {
        mHistogramOn = false;
        return;
    }
    mHistogramColumn = column;
    mHistogramOn = true;
    mHistogram = settings;

    // There are only 20 bar bins, and a histogram needs at least one row.
    mHistogram.numberOfBars = std::clamp(mHistogram.numberOfBars, 1, PerfHistogramSettings::kMaxBars);
    mHistogram.height = std::max(mHistogram.height, 1);

    // An infinite or NaN bound would make the bin arithmetic and the labels meaningless, so the
    // range falls back to 0 to 100 %.
    if (!std::isfinite(mHistogram.ratioMin) || !std::isfinite(mHistogram.ratioMax))
    {
        mHistogram.ratioMin = 0.0f;
        mHistogram.ratioMax = 1.0f;
    }
    if (mHistogram.ratioMin > mHistogram.ratioMax)
        std::swap(mHistogram.ratioMin, mHistogram.ratioMax);
    if (mHistogram.ratioMin == mHistogram.ratioMax)
        mHistogram.ratioMax = mHistogram.ratioMin + 1.0f;

    if (mHistogram.durationMaxNs < mHistogram.durationMinNs)
        std::swap(mHistogram.durationMinNs, mHistogram.durationMaxNs);
    if (mHistogram.durationMaxNs == mHistogram.durationMinNs)
    {
        // Raising the upper bound would overflow at the largest value, so the lower one gives way
        // instead. Otherwise 500 to 500 becomes 500 to 501.
        if (mHistogram.durationMinNs == std::numeric_limits<int64_t>::max())
            --mHistogram.durationMinNs;
        else
            ++mHistogram.durationMaxNs;
    }

    // Counts sorted under the earlier column or bounds must not mix with new ones in the running
    // period.
    for (auto& bin : mBins[CurrentBuffer()])
        bin.store(0, std::memory_order_relaxed);
    // The terminal takes UTF-8 as it is: there is no console code page to switch on Linux.
}

void PerfTable::ResetBackBuffer() noexcept
{
    const int back = BackBuffer();
    for (size_t i = 0; i < mColumns.size(); ++i)
    {
        // Takes the kind from the reference, not from the old entry, which is how a change made by
        // SetReference reaches this buffer.
        const bool isRatio = mColumns[i].mReferenceNs.load(std::memory_order_relaxed) > 0;
        mBuffers[back][i].Reset(isRatio ? Entry::kRatio : Entry::kDuration);
    }
    for (auto& bin : mBins[back])
        bin.store(0, std::memory_order_relaxed);
}

size_t PerfTable::GetLongestNameLength() const
{
    // Print holds the same non-recursive mutex, so calling this from inside Print would deadlock.
    std::lock_guard<std::mutex> lock(mMutex);
    size_t longest = 0;
    for (const auto& column : mColumns)
        longest = std::max(longest, column.mName.size());
    return longest;
}

// Drops the fraction at each step: 1999 ns with unit index 1 reads "1us".
std::string PerfTable::DurationText(int64_t ns) const
{
    int64_t value = ns;
    for (int step = 0; step < mUnitIndex; ++step)
        value /= 1000;
    return std::to_string(value) + kUnitNames[mUnitIndex];
}

bool PerfTable::Print(std::ostream& out, bool colours, size_t nameWidth) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    const int back = BackBuffer();
    // Collecting the text first lets it go out in one write and keeps the number formatting set
    // below off the caller's stream.
    std::ostringstream text;
    bool printed = false;

    for (size_t i = 0; i < mColumns.size(); ++i)
    {
        const Entry& entry = mBuffers[back][i];
        const std::string& name = mColumns[i].mName;
        if (Load(entry.mKind) == Entry::kRatio)
        {
            const uint32_t count = Load(entry.mCount2);
            // Skips a column without samples, which also avoids dividing by zero in the average.
            if (count == 0)
                continue;
            const double maximum = Load(entry.mMaxRatio) * 100.0;
            const char* colour = "";
            // The worst sample picks the colour: red from 100 %, yellow from 40 %, green from 10
            // %, none below. A peak of 95 % is yellow.
            if (colours)
            {
                if (maximum >= 100.0)
                    colour = "\x1b[1;31m";
                else if (maximum >= 40.0)
                    colour = "\x1b[1;33m";
                else if (maximum >= 10.0)
                    colour = "\x1b[1;32m";
            }
            const char* reset = colours ? "\x1b[0m" : "";
            text << std::fixed << std::setprecision(1) << std::setfill(' ');
            // The width applies only to the next item written, so the escape codes stay outside
            // the padded fields and do not upset the alignment.
            text << colour << std::left << std::setw(static_cast<int>(nameWidth)) << name << reset << std::right
                 << "| Avg: " << std::setw(4) << Load(entry.mSumRatio) / count * 100.0 << "%, Min: " << std::setw(4)
                 << Load(entry.mMinRatio) * 100.0 << "%, Max: " << colour << std::setw(4) << maximum << reset
                 << "%. >100%: " << Load(entry.mCount1) << ", N: " << count << ".\n";
            printed = true;
        }
        else
        {
            const uint32_t count = Load(entry.mCount1);
            if (count == 0)
                continue;
            text << std::left << std::setw(static_cast<int>(nameWidth)) << name << std::right
                 << "| Avg: " << DurationText(Load(entry.mSumNs) / count) << ", Min: " << DurationText(Load(entry.mMinNs))
                 << ", Max: " << DurationText(Load(entry.mMaxNs)) << ", N: " << count << ".\n";
            printed = true;
        }
    }

    if (mHistogramOn && IsValidColumn(mHistogramColumn))
    {
        const bool isRatio = Load(mBuffers[back][static_cast<size_t>(mHistogramColumn)].mKind) == Entry::kRatio;
        // The call stands left of the || on purpose: the other way round, the histogram would be
        // skipped whenever a statistics line had been printed.
        printed = PrintHistogram(text, mBins[back], mHistogramColumn, isRatio) || printed;
    }
    out << text.str();
    return printed;
}

// Takes no lock, because Print calls it while holding the mutex.
bool PerfTable::PrintHistogram(std::ostream& out, const Bins& bins, int column, bool isRatio) const
{
    if (!IsValidColumn(column))
        return false;
    int64_t peak = 0;
    for (const auto& bin : bins)
        peak = std::max<int64_t>(peak, Load(bin));
    if (peak == 0)
        return false;

    const int bars = std::clamp(mHistogram.numberOfBars, 1, PerfHistogramSettings::kMaxBars);
    // Never more rows than the peak count, so perRow is at least 1 and can be divided by. A peak
    // of 10 with height 4 gives 4 rows of 2 samples each.
    const int64_t rows = std::min<int64_t>(peak, std::max(mHistogram.height, 1));
    const int64_t perRow = peak / rows;
    const GlyphSet glyphs = GetGlyphSet(mHistogram.charset);

    const std::string& name = mColumns[static_cast<size_t>(column)].mName;
    std::ostringstream text;
    if (!name.empty())
        text << name << ":\n";

    auto ratioLabel = [](float ratio) { return std::to_string(std::lround(ratio * 100.0f)); };
    auto durationLabel = [this](int64_t ns) {
        for (int step = 0; step < mUnitIndex; ++step)
            ns /= 1000;
        return std::to_string(ns);
    };

    const std::string unit = isRatio ? "%" : kUnitNames[mUnitIndex];
    const std::string lowerLabel = isRatio ? ratioLabel(mHistogram.ratioMin) : durationLabel(mHistogram.durationMinNs);
    const std::string upperLabel = isRatio ? ratioLabel(mHistogram.ratioMax) : durationLabel(mHistogram.durationMaxNs);
    // Every cell and label is this wide; the inner labels lie between the two bounds and so are no
    // longer than the longer of them.
    const size_t labelWidth = std::max(lowerLabel.size(), upperLabel.size());
    const std::string peakText = std::to_string(peak);
    // Wide enough for both the peak with its "|" and the unit with " |": a peak of 1234 and "us"
    // give 5.
    const int margin = static_cast<int>(std::max(peakText.size() + 1, unit.size() + 2));

    auto cell = [&](uint32_t count, int64_t row) {
        // What is left of the count above the rows below this one. With perRow 2, a count of 5
        // fills rows 0 and 1, leaves 1 for row 2 and nothing for row 3.
        const int64_t d = static_cast<int64_t>(count) - row * perRow;
        int glyph = 0;
        if (d <= 0)
            glyph = 0;
        else if (d >= perRow)
            glyph = glyphs.count - 1;
        else
        {
            // A partly filled cell: 9 glyphs, d = 1 and perRow 2 give index 4. As d is below
            // perRow, the index stays inside the table.
            glyph = static_cast<int>(glyphs.count * d / perRow);
            // Makes even a single sample visible in the bottom row, where the division may round
            // down to blank.
            if (row == 0)
                glyph = std::max(glyph, 1);
        }
        for (size_t i = 0; i < labelWidth; ++i)
            text << glyphs.glyphs[glyph];
    };

    // From the top row down, with the underflow cell on the left of the bars and the overflow cell
    // on the right.
    for (int64_t row = rows - 1; row >= 0; --row)
    {
        text << std::setw(margin) << (row == rows - 1 ? peakText + "|" : std::string("|"));
        cell(Load(bins[kUnderflowBin]), row);
        for (int i = 0; i < bars; ++i)
        {
            text << ' ';
            cell(Load(bins[static_cast<size_t>(i)]), row);
        }
        text << ' ';
        cell(Load(bins[kOverflowBin]), row);
        text << "|\n";
    }

    // The indent of half a cell plus one centres each label under the gap to the left of its bar,
    // since it names the bar's lower bound.
    text << std::setw(margin) << (unit + " |") << std::string(labelWidth / 2 + 1, ' ');
    for (int i = 0; i < bars; ++i)
    {
        std::string label;
        if (isRatio)
        {
            const float lower = mHistogram.ratioMin;
            const float upper = mHistogram.ratioMax;
            label = ratioLabel(lower + (upper - lower) * static_cast<float>(i) / static_cast<float>(bars));
        }
        else
            label = durationLabel(InterpolateNs(mHistogram.durationMinNs, mHistogram.durationMaxNs, i, bars));
        PrintCentered(text, label, labelWidth);
        text << ' ';
    }
    PrintCentered(text, upperLabel, labelWidth);
    // This half cell and the one in the indent add up to labelWidth for odd and even widths, so
    // the closing "|" lines up with the rows above.
    text << std::string((labelWidth + 1) / 2, ' ') << "|\n";

    out << text.str();
    return true;
}

void PerfTableRelease::operator()(PerfTable* table) const noexcept
{
    // ReleasePerfTable takes a handle, so the raw pointer is wrapped again. The local handle has
    // this same deleter, so it must be empty by the end of the scope or its destructor would call
    // back into here.
    PerfTableHandle handle(table);
    ReleasePerfTable(handle);
}

} // namespace Corvell

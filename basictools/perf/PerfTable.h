#pragma once

#include "basictools/perf/PerfLoggerConf.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Corvell
{

class PerfTable;

/** Releases a table through ReleasePerfTable (unregisters it from the logger, then deletes it). */
struct PerfTableRelease
{
    void operator()(PerfTable* table) const noexcept;
};

/** The owning handle that PerfLogger::CreateTable returns. */
using PerfTableHandle = std::unique_ptr<PerfTable, PerfTableRelease>;

/** Unregisters and deletes the table of a handle; nothing happens on an empty handle. */
void ReleasePerfTable(PerfTableHandle& handle) noexcept;

/** A set of named measure columns that any thread, the audio thread included, times work
    into without locks or allocation; the PerfLogger thread prints its statistics.

    Samples go into the buffer that the logger's current index names; the logger flips the
    index, then prints the other buffer. Each column must be written by one thread at a time.
    A column with a reference duration above 0 records ratios to it (shown as percentages).
    @code
    auto table = PerfLogger::CreateTable({ "process", "slot0" });
    table->StartTiming(0);
    ...
    table->StopTiming(0);
    @endcode
*/
class PerfTable
{
public:
    /** Bins 0 to 19 hold the bars, then the overflow and the underflow bin. */
    static constexpr int kNumBins = 22;
    static constexpr int kOverflowBin = 20;
    static constexpr int kUnderflowBin = 21;
    using Bins = std::array<std::atomic<uint32_t>, kNumBins>;

    /** One column. The owner may write mStartTicks and mAccumulatedNs while timing. */
    struct Column
    {
        std::string mName;
        /** Time-stamp counter at the start of a running measurement, 0 when none. */
        std::atomic<uint64_t> mStartTicks { 0 };
        /** Time banked before the current start. */
        std::atomic<int64_t> mAccumulatedNs { 0 };
        /** Above 0: a ratio column relative to this duration. */
        std::atomic<int64_t> mReferenceNs { 0 };
    };

    /** Statistics of one column for one period. Each field has a single writer per period, so
        relaxed loads and stores are enough; atomics keep the logger thread's reads defined. */
    struct Entry
    {
        enum Kind : int { kDuration = 0, kRatio = 1 };
        std::atomic<int> mKind { kDuration };
        std::atomic<int64_t> mMinNs { 0 };
        std::atomic<int64_t> mMaxNs { 0 };
        std::atomic<int64_t> mSumNs { 0 };
        std::atomic<double> mMinRatio { 0.0 };
        std::atomic<double> mMaxRatio { 0.0 };
        std::atomic<double> mSumRatio { 0.0 };
        /** Duration: number of samples. Ratio: number of samples above the reference. */
        std::atomic<uint32_t> mCount1 { 0 };
        /** Ratio: number of samples. */
        std::atomic<uint32_t> mCount2 { 0 };

        void Reset(Kind kind) noexcept;
    };

    /** Builds the table. `currentBuffer` (0 or 1) names the buffer samples go to now and must
        outlive the table; without `microsPerTick` the time-stamp counter is calibrated over a
        10 ms sleep. */
    PerfTable(const std::vector<std::string>& columnNames, bool enabled, const std::atomic<int>* currentBuffer,
              std::optional<double> microsPerTick = std::nullopt);
    ~PerfTable();

    PerfTable(const PerfTable&) = delete;
    PerfTable& operator=(const PerfTable&) = delete;

    /** Records one sample in nanoseconds and clears the column's start and banked time. */
    void AddMeasure(int column, int64_t valueNs) noexcept
    {
        // Inline: the audio thread calls it several times a block, mostly on a disabled table.
        if (!IsValidColumn(column))
            return;
        if (mEnabled)
            RecordMeasure(column, valueNs);
        Column& descriptor = mColumns[static_cast<size_t>(column)];
        descriptor.mStartTicks.store(0, std::memory_order_relaxed);
        descriptor.mAccumulatedNs.store(0, std::memory_order_relaxed);
    }
    /** Makes the column a ratio column (above 0) or a duration column (0 or less). */
    void SetReference(int column, int64_t referenceNs) noexcept;

    /** Stores the time-stamp counter as the column's start. */
    void StartTiming(int column) noexcept;
    /** Banks the time since the start and clears the start. */
    void PauseTiming(int column) noexcept;
    /** Records (now - start) plus the banked time as one sample. */
    void StopTiming(int column) noexcept;

    /** Draws the histogram of one column with the given settings (bounds put in order). */
    void ConfigureHistogram(int column, const PerfHistogramSettings& settings);

    /** Resets the buffer that is not current: every entry to its column's present kind, the bins to 0. */
    void ResetBackBuffer() noexcept;

    /** Prints the back buffer's statistics and histogram; true when anything was printed. */
    bool Print(std::ostream& out, bool colours, size_t nameWidth) const;
    /** Prints a histogram of the given bins for a column; false when every bin is 0. */
    bool PrintHistogram(std::ostream& out, const Bins& bins, int column, bool isRatio) const;

    /** Length of the longest column name. */
    size_t GetLongestNameLength() const;

    int GetNumColumns() const noexcept { return static_cast<int>(mColumns.size()); }
    Column& GetColumn(int column) noexcept { return mColumns[static_cast<size_t>(column)]; }
    const Entry& GetEntry(int buffer, int column) const noexcept { return mBuffers[buffer & 1][static_cast<size_t>(column)]; }
    const Bins& GetBins(int buffer) const noexcept { return mBins[buffer & 1]; }
    bool IsEnabled() const noexcept { return mEnabled; }
    bool IsHistogramOn() const noexcept { return mHistogramOn; }
    int GetHistogramColumn() const noexcept { return mHistogramColumn; }
    const PerfHistogramSettings& GetHistogramSettings() const noexcept { return mHistogram; }
    double GetMicrosPerTick() const noexcept { return mMicrosPerTick; }

    /** The processor's time-stamp counter. Inline: the audio path reads it every block. */
    static uint64_t ReadTimeStampCounter() noexcept { return __builtin_ia32_rdtsc(); }
    /** Microseconds per time-stamp-counter tick, measured over a 10 ms sleep. */
    static double CalibrateTimeStampCounter();

private:
    friend class PerfLogger;
    friend void ReleasePerfTable(PerfTableHandle& handle) noexcept;

    int CurrentBuffer() const noexcept { return mCurrentBuffer->load(std::memory_order_acquire) & 1; }
    int BackBuffer() const noexcept { return CurrentBuffer() ^ 1; }
    bool IsValidColumn(int column) const noexcept { return column >= 0 && column < GetNumColumns(); }
    /** The statistics and histogram part of AddMeasure, on an enabled table. */
    void RecordMeasure(int column, int64_t valueNs) noexcept;
    int DurationBin(int64_t valueNs) const noexcept;
    int RatioBin(double ratio) const noexcept;
    std::string DurationText(int64_t ns) const;

    /** Index into "ns", "us", "ms". */
    int mUnitIndex = 1;
    const std::atomic<int>* mCurrentBuffer;
    std::vector<Entry> mBuffers[2];
    std::vector<Column> mColumns;
    mutable std::mutex mMutex;
    double mMicrosPerTick = 0.0;
    bool mEnabled = false;
    Bins mBins[2] {};
    int mHistogramColumn = -1;
    bool mHistogramOn = false;
    PerfHistogramSettings mHistogram;
    /** The table's reference on the logger, released by ReleasePerfTable. */
    std::shared_ptr<void> mLoggerReference;
};

} // namespace Corvell

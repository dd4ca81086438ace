/*
 * Collects timing records from the audio and render threads, keeps a short history and an optional
 * longer recording of them, and turns them into statistics and a JSON report. The push methods
 * touch only the rings and atomics. ProcessQueues moves waiting records into the histories and,
 * while a recording has a name, into the recordings; ComputeStatistics then reduces the histories.
 * Everything behind the rings is guarded by one recursive mutex, and methods ending in Locked
 * expect the caller to hold it. A record belongs to a recording by the moment it is drained, not
 * by the moment it was pushed.
 */
#include "jucecorvelllib/src/Performance/PerformanceManagerImpl.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/Performance/ModuleLoadTime.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iomanip>
#include <limits>
#include <sstream>

namespace Corvell::JuceCorvellLib::Performance
{

namespace
{
constexpr const char* kCategory = "performance";
constexpr const char* kProductName = "Keystrand";

using Lock = std::lock_guard<std::recursive_mutex>;

// Quotes a name or unit; only quotes, backslashes and control characters are escaped, so
// ordinary names appear exactly as they are.
std::string Quoted(const std::string& text)
{
    std::string out = "\"";
    // The cast to unsigned char in the control character test matters where char is signed: bytes
    // from 0x80 up, as in UTF-8 text, would otherwise be negative and get escaped.
    for (const char c : text)
    {
        if (c == '"' || c == '\\')
        {
            out += '\\';
            out += c;
        }
        else if (static_cast<unsigned char>(c) < 0x20)
        {
            char escape[8];
            std::snprintf(escape, sizeof(escape), "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
            out += escape;
        }
        else
            out += c;
    }
    return out + "\"";
}

/** Writes the data points of a report, each preceded by a comma after the first. */
class DataPointWriter
{
public:
    explicit DataPointWriter(std::ostream& out) : mOut(out) {}

    template <typename Values>
    void Write(const std::string& name, const std::string& unit, const Values& values)
    {
        if (mCount++ > 0)
            mOut << ',';
        mOut << "            {\n";
        mOut << "              \"name\": " << Quoted(name) << ",\n";
        mOut << "              \"unit\": " << Quoted(unit) << ",\n";
        mOut << "              \"values\":[";
        bool first = true;
        for (const auto& value : values)
        {
            if (!first)
                mOut << ',';
            first = false;
            // Default stream formatting applies, so a float keeps six significant digits:
            // 0.1234567 is written as 0.123457.
            mOut << value;
        }
        mOut << "]\n";
        mOut << "            }\n";
    }

private:
    std::ostream& mOut;
    int mCount = 0;
};

template <typename Records, typename Field>
std::vector<float> Column(const Records& records, Field field)
{
    std::vector<float> values;
    values.reserve(records.size());
    for (const auto& record : records)
        values.push_back(field(record));
    return values;
}

// Walks the whole history once per field. An empty history leaves the block as it was, so earlier
// results stay readable, and entries from numFields on are not touched. numFields must not exceed
// 7, the size of the block's arrays.
template <typename Records, typename Fields>
void ComputeBlock(const Records& history, size_t numFields, Fields field, StatisticsBlock& block)
{
    if (history.empty())
        return;
    for (size_t f = 0; f < numFields; ++f)
    {
        float minimum = std::numeric_limits<float>::max();
        // The negated maximum is the lowest float; numeric_limits<float>::min() is a small
        // positive number and would hide negative readings.
        float maximum = -std::numeric_limits<float>::max();
        float mean = 0.0f;
        float k = 0.0f;
        for (const auto& record : history)
        {
            const float x = field(record, f);
            minimum = std::min(minimum, x);
            maximum = std::max(maximum, x);
            // Running mean, with k as the number of values already included. For 2, 4, 9 it goes
            // 2, then (1 * 2 + 4) / 2 = 3, then (2 * 3 + 9) / 3 = 5.
            mean = (k * mean + x) / (k + 1.0f);
            k += 1.0f;
        }
        block.minimum[f] = minimum;
        block.maximum[f] = maximum;
        block.mean[f] = mean;
    }
}

std::string LocalDateText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    // localtime_r fills the caller's struct, so threads do not share a static buffer as they would
    // with localtime.
    localtime_r(&now, &local);
    std::ostringstream text;
    text << std::put_time(&local, "%Y%m%d-%H%M%S");
    return text.str();
}
} // namespace

PerformanceManagerImpl::PerformanceManagerImpl(PerformanceManagersThread* thread)
    : mThread(thread)
{
    // Registering belongs in the body, after the members are built, because the thread can call
    // ProcessQueues on this object as soon as it is listed.
    if (mThread != nullptr)
        mThread->Register(this);
}

PerformanceManagerImpl::~PerformanceManagerImpl()
{
    // Unregister takes the mutex that the thread holds while serving managers, so once it returns
    // no call into this object is running and the members can be destroyed.
    if (mThread != nullptr)
        mThread->Unregister(this);
}

void PerformanceManagerImpl::SetStatisticsEnabled(bool enabled)
{
    Lock lock(mCriticalSection);
    // Turning this off only makes ComputeStatistics return early; the rings are still drained and
    // the last computed blocks stay readable.
    mStatisticsEnabled = enabled;
}

bool PerformanceManagerImpl::IsCollecting() const
{
    // Depends on the background thread alone; the statistics flag plays no part.
    return IsThreadRunning();
}

bool PerformanceManagerImpl::IsThreadRunning() const
{
    return mThread != nullptr && mThread->IsRunning();
}

bool PerformanceManagerImpl::PushAudioStatistics(const AudioStatisticsRecord& record) noexcept
{
    return mAudioRing.TryPush(record);
}

// The first frame with a non-zero GPU value wins the exchange and stores its time. The relaxed
// load in front spares later frames the costlier exchange, and the release store pairs with the
// acquire load in RecordFirstPaintLocked.
bool PerformanceManagerImpl::PushRenderStatistics(const RenderStatisticsRecord& record) noexcept
{
    // The render thread only notes the time; the background thread stores the data point.
    if (record.values[RenderStatisticsRecord::kGpu] != 0.0f && mFirstPaintPending.load(std::memory_order_relaxed)
        && mFirstPaintPending.exchange(false, std::memory_order_acq_rel))
        mFirstPaintNs.store(GetSteadyClockNs(), std::memory_order_release);
    return mRenderRing.TryPush(record);
}

StatisticsBlock PerformanceManagerImpl::GetAudioStatistics() const
{
    Lock lock(mCriticalSection);
    // Copied under the lock, so minimum, maximum and mean come from the same computation.
    return mAudioStatistics;
}

StatisticsBlock PerformanceManagerImpl::GetRenderStatistics() const
{
    Lock lock(mCriticalSection);
    return mRenderStatistics;
}

size_t PerformanceManagerImpl::GetAudioHistoryCapacity() const
{
    Lock lock(mCriticalSection);
    return mAudioHistory.capacity();
}

// Copies the newest maxCount records, oldest of them first, but returns the full history size.
// With 100 records held and maxCount 10, out receives the last 10 and the result is 100.
size_t PerformanceManagerImpl::GetAudioHistory(std::vector<AudioStatisticsRecord>& out, size_t maxCount) const
{
    Lock lock(mCriticalSection);
    const size_t count = std::min(maxCount, mAudioHistory.size());
    out.assign(mAudioHistory.end() - static_cast<std::ptrdiff_t>(count), mAudioHistory.end());
    return mAudioHistory.size();
}

size_t PerformanceManagerImpl::GetRenderHistory(std::vector<RenderStatisticsRecord>& out) const
{
    Lock lock(mCriticalSection);
    out.assign(mRenderHistory.begin(), mRenderHistory.end());
    return out.size();
}

void PerformanceManagerImpl::SetNamedDataPoint(const std::string& name, const std::string& unit, float value)
{
    Lock lock(mCriticalSection);
    SetNamedDataPointLocked(name, unit, value);
}

// Creates the entry on first use and overwrites unit and value after that, so only the latest
// value of a name is kept.
void PerformanceManagerImpl::SetNamedDataPointLocked(const std::string& name, const std::string& unit, float value)
{
    NamedDataPoint& point = mNamedDataPoints[name];
    // Units are cut to two characters: "ms" stays whole, "count" becomes "co".
    point.unit = unit.substr(0, 2);
    point.value = value;
    // The count stops at 65535 instead of wrapping to 0, which GetNamedDataPoint would report as a
    // value never set.
    if (point.count != std::numeric_limits<uint16_t>::max())
        ++point.count;
}

bool PerformanceManagerImpl::GetNamedDataPoint(const std::string& name, std::string& unitOut, float& valueOut) const
{
    Lock lock(mCriticalSection);
    const auto found = mNamedDataPoints.find(name);
    if (found == mNamedDataPoints.end())
        return false;
    // The outputs are written only for a name that was found; otherwise the caller's variables
    // keep their contents.
    unitOut = found->second.unit;
    valueOut = found->second.value;
    return found->second.count != 0;
}

void PerformanceManagerImpl::ClearNamedDataPoints()
{
    Lock lock(mCriticalSection);
    mNamedDataPoints.clear();
}

// Clears the result first and fills it only after all three sources have answered, so a false
// return leaves zeros.
bool PerformanceManagerImpl::QueryMemoryInfo(MemoryInfo& out)
{
    out = {};
    std::ifstream statm("/proc/self/statm");
    uint64_t sizePages = 0;
    uint64_t residentPages = 0;
    // The first two numbers in statm are the total and resident page counts; the total is read
    // only to reach the second. A file that did not open fails the extraction too, so this one
    // test covers both cases.
    if (!(statm >> sizePages >> residentPages))
        return false;
    rusage usage {};
    if (getrusage(RUSAGE_SELF, &usage) != 0)
        return false;
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pageSize <= 0)
        return false;
    // For example, 2560 resident pages of 4096 bytes give 10485760 bytes.
    out.workingSetBytes = residentPages * static_cast<uint64_t>(pageSize);
    // ru_maxrss is in kilobytes on Linux.
    out.peakWorkingSetBytes = static_cast<uint64_t>(usage.ru_maxrss) * 1024;
    return true;
}

bool PerformanceManagerImpl::GetMemoryInfo(MemoryInfo& out) const
{
    return QueryMemoryInfo(out);
}

void PerformanceManagerImpl::StartRecording(const std::string& name)
{
    Lock lock(mCriticalSection);
    if (!mActiveRecordingName.empty())
        CLog::LogWarning(kCategory, "Starting a new recording while another was active. Discarding previous with name:",
                         mActiveRecordingName);
    // clear() keeps the vectors' capacity, so a later recording can reuse the memory reserved for
    // an earlier one.
    mAudioRecording.clear();
    mRenderRecording.clear();
    mLastRecordingName.clear();
    // The name doubles as the recording flag: ProcessQueues captures records only while it is not
    // empty.
    mActiveRecordingName = name;
}

void PerformanceManagerImpl::StopRecording()
{
    Lock lock(mCriticalSection);
    if (mActiveRecordingName.empty())
        CLog::LogWarning(kCategory, "Stopped recording, but no recording was started.");
    mLastRecordingName = mActiveRecordingName;
    // The recorded data stays in place for DumpStatistics. Records still waiting in the rings will
    // be drained without an active name and so reach only the histories.
    mActiveRecordingName.clear();
}

// Leaves the active name alone, so a recording in progress carries on from empty after a dump that
// clears.
void PerformanceManagerImpl::ClearRecordingsLocked()
{
    mAudioRecording.clear();
    mRenderRecording.clear();
    mLastRecordingName.clear();
}

size_t PerformanceManagerImpl::GetAudioRecordingSize() const
{
    Lock lock(mCriticalSection);
    return mAudioRecording.size();
}

size_t PerformanceManagerImpl::GetRenderRecordingSize() const
{
    Lock lock(mCriticalSection);
    return mRenderRecording.size();
}

std::string PerformanceManagerImpl::GetActiveRecordingName() const
{
    Lock lock(mCriticalSection);
    return mActiveRecordingName;
}

std::string PerformanceManagerImpl::GetLastRecordingName() const
{
    Lock lock(mCriticalSection);
    return mLastRecordingName;
}

// Sizes the history to hold about one second of blocks: 48000 Hz with blocks of 512 gives 93
// records.
void PerformanceManagerImpl::ResizeAudioHistoryLocked(const AudioStatisticsRecord& newest)
{
    // A block size of 0 or a meaningless sample rate says nothing about one second of blocks.
    if (newest.blockSize == 0 || !std::isfinite(newest.sampleRate) || newest.sampleRate < 1.0f)
        return;
    // Bounds a huge finite rate before the cast to an integer. The bound does not change the
    // result, since even the largest block size, 65535, still yields kMaxAudioHistoryCapacity.
    const double rate = std::min<double>(newest.sampleRate, static_cast<double>(kMaxAudioHistoryCapacity) * 65535.0);
    // The lower limit of 1 covers blocks longer than a second: 8000 / 16384 is 0 and becomes 1.
    const size_t capacity = std::clamp<size_t>(static_cast<size_t>(rate) / newest.blockSize, 1, kMaxAudioHistoryCapacity);
    // Changing the capacity reallocates the buffer, so it is done only when the format really
    // calls for another size.
    if (capacity != mAudioHistory.capacity())
        mAudioHistory.rset_capacity(capacity); // keeps the newest records
}

// Stores the first paint once per manager. The flag stays set, so the point does not come back
// after ClearNamedDataPoints.
void PerformanceManagerImpl::RecordFirstPaintLocked()
{
    if (mFirstPaintRecorded)
        return;
    // Zero means that no paint has been noted yet.
    const int64_t paintNs = mFirstPaintNs.load(std::memory_order_acquire);
    if (paintNs == 0)
        return;
    mFirstPaintRecorded = true;
    // The subtraction is done on 64-bit integers before any rounding; a difference of 2500000000
    // ns becomes 2.5 s.
    SetNamedDataPointLocked("First onscreen paint", "s", static_cast<float>(static_cast<double>(paintNs - GetModuleLoadTimeNs()) / 1e9));
}

// The rings allow a single consumer at a time; holding the mutex here keeps an explicit call and
// the background thread from draining together.
void PerformanceManagerImpl::ProcessQueues()
{
    Lock lock(mCriticalSection);
    // Read once for the whole drain; StartRecording and StopRecording need the same mutex, so the
    // state cannot change midway.
    const bool recording = !mActiveRecordingName.empty();

    // Kept to detect the drain that crosses the reserve: from 1048570 records, 10 more make
    // 1048580 and give the warning, while the next drain starts above the limit and stays quiet.
    const size_t audioBefore = mAudioRecording.size();
    AudioStatisticsRecord newest {};
    const size_t audioCount = mAudioRing.Drain([&](const AudioStatisticsRecord& record) {
        // A full circular buffer overwrites its oldest record here.
        mAudioHistory.push_back(record);
        if (recording)
        {
            // Reserved at the first record rather than in StartRecording, so a recording without
            // audio takes no memory for it. At 28 bytes a record the reserve is 29360128 bytes.
            if (mAudioRecording.empty())
                mAudioRecording.reserve(kRecordingReserve);
            mAudioRecording.push_back(record);
        }
        newest = record;
    });
    // Only the last record's format counts, so a drain resizes the history once at most.
    if (audioCount > 0)
        ResizeAudioHistoryLocked(newest);

    const size_t renderBefore = mRenderRecording.size();
    // The render history is not resized like the audio one; it keeps its initial 100 frames.
    mRenderRing.Drain([&](const RenderStatisticsRecord& record) {
        mRenderHistory.push_back(record);
        if (recording)
        {
            if (mRenderRecording.empty())
                mRenderRecording.reserve(kRecordingReserve);
            mRenderRecording.push_back(record);
        }
    });

    // Said once, when a recording reaches its reserve, not on every drain after it.
    if ((audioBefore < kRecordingReserve && mAudioRecording.size() >= kRecordingReserve)
        || (renderBefore < kRecordingReserve && mRenderRecording.size() >= kRecordingReserve))
        CLog::LogWarning(kCategory, "Reserve size was reached for recording. Recording is too long and will cause a reallocation.");

    RecordFirstPaintLocked();
}

void PerformanceManagerImpl::ComputeStatistics()
{
    Lock lock(mCriticalSection);
    if (!mStatisticsEnabled)
        return;
    // Field 0 is the total time and fields 1 to 4 are the four slot values, hence the shift by
    // one.
    ComputeBlock(mAudioHistory, 5,
                 [](const AudioStatisticsRecord& r, size_t f) { return f == 0 ? r.totalTimeMs : r.slotValues[f - 1]; },
                 mAudioStatistics);
    ComputeBlock(mRenderHistory, 7, [](const RenderStatisticsRecord& r, size_t f) { return r.values[f]; },
                 mRenderStatistics);
}

std::string PerformanceManagerImpl::BuildReport(const DumpOptions& options, const std::string& date) const
{
    Lock lock(mCriticalSection);
    const std::string reportName = mLastRecordingName.empty() ? "Unnamed" : mLastRecordingName;

    std::ostringstream out;
    out << "{\n";
    out << "  \"testSuites\": [\n";
    out << "    {\n";
    out << "      \"name\": " << Quoted(kProductName) << ",\n";
    out << "      \"date\": " << Quoted(date) << ",\n";
    out << "      \"tests\": [\n";
    out << "        {\n";
    out << "          \"name\": " << Quoted(reportName) << ",\n";
    out << "          \"dataPoints\": [\n";

    DataPointWriter points(out);
    if (options.includeNamedDataPoints)
    {
        // The map has no defined order, so readers of the report must find these points by name,
        // not by position.
        for (const auto& [name, point] : mNamedDataPoints)
            points.Write(name, point.unit, std::vector<float> { point.value });
        MemoryInfo memory;
        // When the counters cannot be read the point is left out rather than reported as 0.
        if (GetMemoryInfo(memory))
            points.Write("Peak memory", "MB",
                         std::vector<float> { static_cast<float>(static_cast<double>(memory.peakWorkingSetBytes) / 1048576.0) });
    }

    // One non-empty recording selects both: with only audio recorded, the render series come from
    // the empty render recording, not from the history.
    const bool useRecordings = !options.preferHistory && (!mAudioRecording.empty() || !mRenderRecording.empty());
    std::vector<AudioStatisticsRecord> audio;
    std::vector<RenderStatisticsRecord> render;
    if (useRecordings)
    {
        audio = mAudioRecording;
        render = mRenderRecording;
    }
    else
    {
        audio.assign(mAudioHistory.begin(), mAudioHistory.end());
        render.assign(mRenderHistory.begin(), mRenderHistory.end());
    }

    if (options.includeAudio && !audio.empty())
    {
        points.Write("AudioProcessing:total time", "ms", Column(audio, [](const auto& r) { return r.totalTimeMs; }));
        std::vector<unsigned> blockSizes;
        // A constant block size is written as one value: 512, 512, 512 gives [512], while 512,
        // 256, 512 is listed in full. front() is valid because this branch needs at least one
        // record.
        const bool allSame = std::all_of(audio.begin(), audio.end(),
                                         [&](const auto& r) { return r.blockSize == audio.front().blockSize; });
        if (allSame)
            blockSizes.push_back(audio.front().blockSize);
        else
            for (const auto& record : audio)
                blockSizes.push_back(record.blockSize);
        points.Write("AudioProcessing:NumSamples", "count", blockSizes);
        points.Write("AudioProcessing:MainSlot", "us/sample", Column(audio, [](const auto& r) { return r.slotValues[0]; }));
        points.Write("AudioProcessing:SlotA", "us/sample", Column(audio, [](const auto& r) { return r.slotValues[1]; }));
        points.Write("AudioProcessing:SlotB", "us/sample", Column(audio, [](const auto& r) { return r.slotValues[2]; }));
    }

    // Unlike audio, this has no test for empty data; the six series are then written with empty
    // value lists.
    if (options.includeRender)
    {
        static constexpr const char* kRenderNames[] = {
            "RenderFrame", "RenderFrame::MessageManagerLock", "RenderFrame::Repaint",
            "RenderFrame::RenderOpenGL", "RenderFrame::SwapBuffers", "GPU",
        };
        // values[0] has no series in the report, so name i belongs to values[i + 1], and the last
        // name, GPU, to values[6].
        for (size_t i = 0; i < std::size(kRenderNames); ++i)
            points.Write(kRenderNames[i], "ms", Column(render, [i](const auto& r) { return r.values[i + 1]; }));
    }

    out << "          ]\n";
    out << "        }\n";
    out << "      ]\n";
    out << "    }\n";
    out << "  ]\n";
    out << "}\n";
    return out.str();
}

bool PerformanceManagerImpl::DumpStatistics(const std::string& fileName, const DumpOptions& options)
{
    // Held across building and clearing so that no record can arrive in between and be cleared
    // unreported. BuildReport locks again, which is why the mutex is recursive.
    Lock lock(mCriticalSection);
    const std::string report = BuildReport(options, LocalDateText());
    bool written = true;
    if (!fileName.empty())
    {
        std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
        if (file.is_open())
            file << report;
        if (!file.is_open() || !file.good())
        {
            CLog::LogError(kCategory, "Failed to open file for write:", fileName);
            written = false;
        }
    }
    else
        CLog::Log(kCategory, kLogNotice, "Stats dump:\n", report);

    // Does not depend on whether the file was written; a caller that wants to retry a failed dump
    // must leave clearRecording off.
    if (options.clearRecording)
        ClearRecordingsLocked();
    return written;
}

} // namespace Corvell::JuceCorvellLib::Performance

#pragma once

#include "jucecorvelllib/src/Performance/IPerformanceManager.h"
#include "jucecorvelllib/src/Performance/PerformanceManagersThread.h"
#include "jucecorvelllib/src/Performance/SpscRing.h"

#include <boost/circular_buffer.hpp>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace Corvell::JuceCorvellLib::Performance
{

/** The performance manager of one plug-in instance.

    Construction registers it with the process-wide PerformanceManagersThread, which drains
    its rings every millisecond; destruction unregisters it (the last one stops the thread).
    The audio and render threads only ever push into the rings; the first onscreen paint is
    noted in an atomic and turned into its named data point by the background thread.
    @code
    auto manager = std::make_unique<PerformanceManagerImpl>();
    manager->StartRecording("load test");
    ...
    manager->StopRecording();
    manager->DumpStatistics(path, { true, true, true, false, true });
    @endcode
*/
class PerformanceManagerImpl : public IPerformanceManager
{
public:
    static constexpr size_t kRingSize = 4097;
    static constexpr size_t kInitialHistoryCapacity = 100;
    static constexpr size_t kRecordingReserve = 1048576;
    /** Bound of the audio history (sample rate / block size). */
    static constexpr size_t kMaxAudioHistoryCapacity = 1048576;

    /** Registers with `thread` (the process-wide one by default); without a thread nothing
        drains the rings but explicit ProcessQueues calls. */
    explicit PerformanceManagerImpl(PerformanceManagersThread* thread = &PerformanceManagersThread::GetInstance());
    ~PerformanceManagerImpl() override;

    PerformanceManagerImpl(const PerformanceManagerImpl&) = delete;
    PerformanceManagerImpl& operator=(const PerformanceManagerImpl&) = delete;

    void SetStatisticsEnabled(bool enabled) override;
    bool IsCollecting() const override;
    bool PushAudioStatistics(const AudioStatisticsRecord& record) noexcept override;
    StatisticsBlock GetAudioStatistics() const override;
    size_t GetAudioHistoryCapacity() const override;
    size_t GetAudioHistory(std::vector<AudioStatisticsRecord>& out, size_t maxCount) const override;
    bool IsThreadRunning() const override;
    bool PushRenderStatistics(const RenderStatisticsRecord& record) noexcept override;
    StatisticsBlock GetRenderStatistics() const override;
    size_t GetRenderHistory(std::vector<RenderStatisticsRecord>& out) const override;
    void SetNamedDataPoint(const std::string& name, const std::string& unit, float value) override;
    bool GetNamedDataPoint(const std::string& name, std::string& unitOut, float& valueOut) const override;
    void ClearNamedDataPoints() override;
    bool GetMemoryInfo(MemoryInfo& out) const override;
    void StartRecording(const std::string& name) override;
    void StopRecording() override;
    bool DumpStatistics(const std::string& fileName, const DumpOptions& options) override;
    void ProcessQueues() override;
    void ComputeStatistics() override;

    /** The JSON report that DumpStatistics writes, for a given date text. */
    std::string BuildReport(const DumpOptions& options, const std::string& date) const;

    /** Pushes refused because a ring was full. */
    uint64_t GetNumDroppedAudioRecords() const noexcept { return mAudioRing.GetNumDropped(); }
    uint64_t GetNumDroppedRenderRecords() const noexcept { return mRenderRing.GetNumDropped(); }

    /** Records held by the recordings. */
    size_t GetAudioRecordingSize() const;
    size_t GetRenderRecordingSize() const;
    /** Name of the active recording (empty when none) and of the last stopped one. */
    std::string GetActiveRecordingName() const;
    std::string GetLastRecordingName() const;

    /** Reads the process's memory counters. */
    static bool QueryMemoryInfo(MemoryInfo& out);

private:
    struct NamedDataPoint
    {
        std::string unit;
        uint16_t count = 0;
        float value = 0.0f;
    };

    void SetNamedDataPointLocked(const std::string& name, const std::string& unit, float value);
    void RecordFirstPaintLocked();
    void ResizeAudioHistoryLocked(const AudioStatisticsRecord& newest);
    void ClearRecordingsLocked();

    PerformanceManagersThread* mThread;
    mutable std::recursive_mutex mCriticalSection;
    bool mStatisticsEnabled = false;
    std::string mActiveRecordingName;
    std::string mLastRecordingName;

    SpscRing<AudioStatisticsRecord, kRingSize> mAudioRing;
    boost::circular_buffer<AudioStatisticsRecord> mAudioHistory { kInitialHistoryCapacity };
    StatisticsBlock mAudioStatistics;
    std::vector<AudioStatisticsRecord> mAudioRecording;

    SpscRing<RenderStatisticsRecord, kRingSize> mRenderRing;
    boost::circular_buffer<RenderStatisticsRecord> mRenderHistory { kInitialHistoryCapacity };
    StatisticsBlock mRenderStatistics;
    std::vector<RenderStatisticsRecord> mRenderRecording;

    // The render thread only flips these; the background thread stores the data point.
    std::atomic<bool> mFirstPaintPending { true };
    std::atomic<int64_t> mFirstPaintNs { 0 };
    bool mFirstPaintRecorded = false;

    std::unordered_map<std::string, NamedDataPoint> mNamedDataPoints;
};

} // namespace Corvell::JuceCorvellLib::Performance

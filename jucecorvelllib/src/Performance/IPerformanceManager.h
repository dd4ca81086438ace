#pragma once

#include "jucecorvelllib/src/Performance/PerformanceStatistics.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib::Performance
{

/** Performance figures of one plug-in instance: audio and render timings pushed lock-free by
    their threads, named one-off measurements, recordings and a JSON report.

    The push calls are the only ones meant for the audio and render threads; everything else
    runs on other threads.
    @code
    if (manager->IsCollecting())
        manager->PushAudioStatistics(record);     // audio thread, never waits
    manager->SetNamedDataPoint("First CreateView finished", "s", seconds);
    @endcode
*/
class IPerformanceManager
{
public:
    virtual ~IPerformanceManager() = default;

    /** Switches the statistics computation on or off. */
    virtual void SetStatisticsEnabled(bool enabled) = 0;
    /** True while the background thread runs; producers push only then. */
    virtual bool IsCollecting() const = 0;
    /** Lock-free push; false when the ring is full (the record is dropped). */
    virtual bool PushAudioStatistics(const AudioStatisticsRecord& record) noexcept = 0;
    /** Copy of the audio statistics block. */
    virtual StatisticsBlock GetAudioStatistics() const = 0;
    /** Capacity of the audio history. */
    virtual size_t GetAudioHistoryCapacity() const = 0;
    /** Copies the newest min(maxCount, size) audio records into `out`, oldest first; returns the history's size. */
    virtual size_t GetAudioHistory(std::vector<AudioStatisticsRecord>& out, size_t maxCount) const = 0;
    /** Whether the background thread runs. */
    virtual bool IsThreadRunning() const = 0;
    /** Notes the first onscreen paint when due, then a lock-free push; false when the ring is full. */
    virtual bool PushRenderStatistics(const RenderStatisticsRecord& record) noexcept = 0;
    /** Copy of the render statistics block. */
    virtual StatisticsBlock GetRenderStatistics() const = 0;
    /** Copies the render history into `out`, oldest first; returns the number of records. */
    virtual size_t GetRenderHistory(std::vector<RenderStatisticsRecord>& out) const = 0;
    /** Sets a named data point; the unit keeps at most two characters. */
    virtual void SetNamedDataPoint(const std::string& name, const std::string& unit, float value) = 0;
    /** True when the point exists and has been set; gives its unit and value. */
    virtual bool GetNamedDataPoint(const std::string& name, std::string& unitOut, float& valueOut) const = 0;
    /** Removes every named data point. */
    virtual void ClearNamedDataPoints() = 0;
    /** The process's working set and peak; false (and zeros) when the query fails. */
    virtual bool GetMemoryInfo(MemoryInfo& out) const = 0;
    /** Starts a recording under a name, discarding any active one. */
    virtual void StartRecording(const std::string& name) = 0;
    /** Stops the active recording, keeping its figures. */
    virtual void StopRecording() = 0;
    /** Writes the JSON report to the file, or logs it when the name is empty; false when the file cannot be written. */
    virtual bool DumpStatistics(const std::string& fileName, const DumpOptions& options) = 0;

    /** Background thread: drains both rings into the histories and recordings. */
    virtual void ProcessQueues() = 0;
    /** Background thread: recomputes both statistics blocks. */
    virtual void ComputeStatistics() = 0;
};

} // namespace Corvell::JuceCorvellLib::Performance

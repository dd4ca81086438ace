#pragma once

#include <array>
#include <cstdint>

namespace Corvell::JuceCorvellLib::Performance
{

/** One audio block, filled by the processor mixer. */
struct AudioStatisticsRecord
{
    /** Milliseconds spent on the block. */
    float totalTimeMs = 0.0f;
    /** Per-slot figures; the first three are reported as the main slot, slot A and slot B. */
    std::array<float, 4> slotValues {};
    /** Samples in the block. */
    uint16_t blockSize = 0;
    /** Supplied by the producer, not read here. */
    uint16_t producerValue = 0;
    float sampleRate = 0.0f;
};
static_assert(sizeof(AudioStatisticsRecord) == 7 * 4, "seven 32-bit values");

/** One rendered editor frame, in milliseconds: values 1 to 6 are the frame, the message-manager
    lock, the repaint, the OpenGL rendering, the buffer swap and the GPU time. */
struct RenderStatisticsRecord
{
    static constexpr int kGpu = 6;
    std::array<float, 7> values {};
};

/** Minimum, maximum and mean of up to seven float fields (audio fills the first five). */
struct StatisticsBlock
{
    std::array<float, 7> minimum {};
    std::array<float, 7> maximum {};
    std::array<float, 7> mean {};
};

/** What DumpStatistics writes. */
struct DumpOptions
{
    bool includeAudio = false;
    bool includeRender = false;
    bool includeNamedDataPoints = false;
    /** Use the histories even when a recording holds records. */
    bool preferHistory = false;
    /** Empty the recordings and the last recording's name after the dump. */
    bool clearRecording = false;
};

/** The process's memory use in bytes. */
struct MemoryInfo
{
    uint64_t workingSetBytes = 0;
    uint64_t peakWorkingSetBytes = 0;
};

} // namespace Corvell::JuceCorvellLib::Performance

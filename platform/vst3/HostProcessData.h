#pragma once

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivstprocesscontext.h"

#include <vector>

namespace Steinberg::Vst
{

/** The ProcessData a host hands to process, with everything it points at owned here: the bus
    records, the channel pointer arrays, the channel buffers and a ProcessContext.

    prepare sizes it once, off the audio thread; after that a block only sets numSamples (and
    the optional parameter changes and events) and calls process. Channels of a bus lie one
    after the other in one zeroed block of storage.

    @code
    HostProcessData data;
    data.prepare (*component, 512, kSample32);    // every audio bus the component declares
    data.numSamples = 256;
    processor->process (data);
    const float* left = data.getChannel32 (kOutput, 0, 0);
    @endcode
*/
class HostProcessData : public ProcessData
{
public:
    HostProcessData();
    ~HostProcessData() = default;

    HostProcessData(const HostProcessData&) = delete;
    HostProcessData& operator=(const HostProcessData&) = delete;

    /** One bus record per audio bus of the component, with the channel count of each; buffers
        of bufferSamples samples of the given sample size. False (and unprepared) on bad sizes. */
    bool prepare(IComponent& component, int32 bufferSamples, int32 symbolicSampleSize);
    /** One input bus of numInputChannels (none when 0) and one output bus of numOutputChannels
        (none when 0), buffers of maxBlockSize samples. */
    bool prepare(int32 numInputChannels, int32 numOutputChannels, int32 maxBlockSize,
                 int32 symbolicSampleSize = kSample32);
    /** Drops every bus and buffer; the record then describes no bus. */
    void unprepare();

    /** The block size the buffers hold. */
    int32 getMaxSamples() const noexcept { return maxSamples; }
    /** A channel's 32-bit buffer, or null (wrong direction, bus, channel or sample size). */
    Sample32* getChannel32(BusDirection dir, int32 bus, int32 channel) noexcept;
    /** A channel's 64-bit buffer, or null. */
    Sample64* getChannel64(BusDirection dir, int32 bus, int32 channel) noexcept;
    /** Zeroes every channel of every bus (whole buffers) and the silence flags. */
    void clearBuffers() noexcept;

    /** The context processContext points at after prepare. */
    ProcessContext& getContext() noexcept { return context; }

private:
    bool allocate(const std::vector<int32>& inputChannels, const std::vector<int32>& outputChannels,
                  int32 bufferSamples, int32 sampleSize);
    void* channelPointer(BusDirection dir, int32 bus, int32 channel) noexcept;

    std::vector<AudioBusBuffers> inputBuses;
    std::vector<AudioBusBuffers> outputBuses;
    std::vector<void*> channelPointers;
    // Doubles, so that both sample sizes are aligned.
    std::vector<Sample64> storage;
    ProcessContext context {};
    int32 maxSamples = 0;
};

} // namespace Steinberg::Vst

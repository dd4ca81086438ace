/*
 * Lays out the audio buffers and bus records that a process call reads and writes. Both `prepare`
 * forms reduce their input to a list of channel counts per direction and hand it to `allocate`,
 * which builds three layers: one block of samples, an array of channel pointers into it, and bus
 * records pointing into that array. The inherited `ProcessData` fields are then aimed at the
 * records. Since the layers hold raw pointers to each other, the vectors may change size only in
 * `allocate` and `unprepare`.
 */
#include "platform/vst3/HostProcessData.h"

#include <algorithm>
#include <cstring>

namespace Steinberg::Vst
{

namespace
{

// Sizes from a component are untrusted; these bound the allocation.
constexpr int32 kMaxBufferSamples = 1 << 20;
constexpr int32 kMaxChannelsPerBus = 256;
constexpr int32 kMaxBuses = 64;

// Failure is reported through `ok`, because an empty list is also the valid answer for a component
// without audio buses. `ok` is never set back to true, so one flag can cover both directions.
std::vector<int32> BusChannelCounts(IComponent& component, BusDirection dir, bool& ok)
{
    std::vector<int32> counts;
    const int32 busCount = component.getBusCount(kAudio, dir);
    if (busCount < 0 || busCount > kMaxBuses)
    {
        ok = false;
        return counts;
    }
    for (int32 i = 0; i < busCount; ++i)
    {
        BusInfo info {};
        // A bus that gives no info stays in the list with 0 channels, so the buses after it keep
        // their index.
        if (component.getBusInfo(kAudio, dir, i, info) != kResultOk)
            info.channelCount = 0;
        counts.push_back(info.channelCount);
    }
    return counts;
}

} // namespace

HostProcessData::HostProcessData()
{
    unprepare();
}

bool HostProcessData::prepare(IComponent& component, int32 bufferSamples, int32 symbolicSampleSize)
{
    bool ok = true;
    const std::vector<int32> inputChannels = BusChannelCounts(component, kInput, ok);
    const std::vector<int32> outputChannels = BusChannelCounts(component, kOutput, ok);
    if (!ok)
    {
        unprepare();
        return false;
    }
    return allocate(inputChannels, outputChannels, bufferSamples, symbolicSampleSize);
}

bool HostProcessData::prepare(int32 numInputChannels, int32 numOutputChannels, int32 maxBlockSize,
                              int32 symbolicSampleSize)
{
    std::vector<int32> inputChannels;
    std::vector<int32> outputChannels;
    // A count of 0 adds no bus here, whereas a component's bus with 0 channels keeps a record with
    // a null channel array.
    if (numInputChannels > 0)
        inputChannels.push_back(numInputChannels);
    if (numOutputChannels > 0)
        outputChannels.push_back(numOutputChannels);
    if (numInputChannels < 0 || numOutputChannels < 0)
    {
        unprepare();
        return false;
    }
    return allocate(inputChannels, outputChannels, maxBlockSize, symbolicSampleSize);
}

bool HostProcessData::allocate(const std::vector<int32>& inputChannels, const std::vector<int32>& outputChannels,
                               int32 bufferSamples, int32 sampleSize)
{
    // Resetting first means a failed check below leaves the unprepared state, not the previous
    // layout. It also clears the parameter change and event pointers and the process mode, so
    // callers set those after preparing.
    unprepare();
    const auto validCount = [](int32 channels) { return channels >= 0 && channels <= kMaxChannelsPerBus; };
    if (bufferSamples < 1 || bufferSamples > kMaxBufferSamples || (sampleSize != kSample32 && sampleSize != kSample64)
        || !std::all_of(inputChannels.begin(), inputChannels.end(), validCount)
        || !std::all_of(outputChannels.begin(), outputChannels.end(), validCount))
        return false;

    size_t totalChannels = 0;
    for (int32 channels : inputChannels)
        totalChannels += static_cast<size_t>(channels);
    for (int32 channels : outputChannels)
        totalChannels += static_cast<size_t>(channels);

    // A 32-bit channel takes half a double per sample; round each channel up to whole doubles.
    const size_t doublesPerChannel =
        sampleSize == kSample64 ? static_cast<size_t>(bufferSamples) : (static_cast<size_t>(bufferSamples) + 1) / 2;
    // For 3 samples of 32 bits, (3 + 1) / 2 = 2 doubles per channel: the second channel starts at
    // double 2, and one float of padding ends each channel.
    storage.assign(totalChannels * doublesPerChannel, 0.0);
    channelPointers.assign(totalChannels, nullptr);
    for (size_t i = 0; i < totalChannels; ++i)
        channelPointers[i] = storage.data() + i * doublesPerChannel;

    // Shared by both `makeBuses` calls, so it runs on from inputs to outputs. With a stereo input
    // and a mono output, the input takes pointers 0 and 1 and the output takes pointer 2.
    size_t nextChannel = 0;
    const auto makeBuses = [&](const std::vector<int32>& counts, std::vector<AudioBusBuffers>& buses) {
        buses.assign(counts.size(), AudioBusBuffers {});
        for (size_t bus = 0; bus < counts.size(); ++bus)
        {
            buses[bus].numChannels = counts[bus];
            buses[bus].silenceFlags = 0;
            // Both union members are arrays of pointers to the same storage.
            buses[bus].channelBuffers32 =
                counts[bus] > 0 ? reinterpret_cast<Sample32**>(channelPointers.data() + nextChannel) : nullptr;
            nextChannel += static_cast<size_t>(counts[bus]);
        }
    };
    makeBuses(inputChannels, inputBuses);
    makeBuses(outputChannels, outputBuses);

    maxSamples = bufferSamples;
    symbolicSampleSize = sampleSize;
    numInputs = static_cast<int32>(inputBuses.size());
    numOutputs = static_cast<int32>(outputBuses.size());
    inputs = inputBuses.empty() ? nullptr : inputBuses.data();
    outputs = outputBuses.empty() ? nullptr : outputBuses.data();
    processContext = &context;
    return true;
}

void HostProcessData::unprepare()
{
    inputBuses.clear();
    outputBuses.clear();
    channelPointers.clear();
    storage.clear();
    maxSamples = 0;
    processMode = kRealtime;
    symbolicSampleSize = kSample32;
    numSamples = 0;
    numInputs = 0;
    numOutputs = 0;
    inputs = nullptr;
    outputs = nullptr;
    inputParameterChanges = nullptr;
    outputParameterChanges = nullptr;
    inputEvents = nullptr;
    outputEvents = nullptr;
    // The context pointer stays valid without any bus; the contents of `context` are left as they
    // were.
    processContext = &context;
}

// Untyped because the storage serves both sample sizes; `getChannel32` and `getChannel64` compare
// the prepared size before they cast.
void* HostProcessData::channelPointer(BusDirection dir, int32 bus, int32 channel) noexcept
{
    const std::vector<AudioBusBuffers>& buses = dir == kInput ? inputBuses : outputBuses;
    // An unknown direction has selected the output buses above, so it must be turned away here.
    if ((dir != kInput && dir != kOutput) || bus < 0 || bus >= static_cast<int32>(buses.size()))
        return nullptr;
    const AudioBusBuffers& record = buses[static_cast<size_t>(bus)];
    if (channel < 0 || channel >= record.numChannels || record.channelBuffers32 == nullptr)
        return nullptr;
    return record.channelBuffers32[channel];
}

Sample32* HostProcessData::getChannel32(BusDirection dir, int32 bus, int32 channel) noexcept
{
    return symbolicSampleSize == kSample32 ? static_cast<Sample32*>(channelPointer(dir, bus, channel)) : nullptr;
}

Sample64* HostProcessData::getChannel64(BusDirection dir, int32 bus, int32 channel) noexcept
{
    return symbolicSampleSize == kSample64 ? static_cast<Sample64*>(channelPointer(dir, bus, channel)) : nullptr;
}

void HostProcessData::clearBuffers() noexcept
{
    // A double 0.0 has all bits clear and also reads as two 0.0f samples, so one fill serves both
    // sample sizes.
    std::fill(storage.begin(), storage.end(), 0.0);
    for (AudioBusBuffers& bus : inputBuses)
        bus.silenceFlags = 0;
    for (AudioBusBuffers& bus : outputBuses)
        bus.silenceFlags = 0;
}

} // namespace Steinberg::Vst

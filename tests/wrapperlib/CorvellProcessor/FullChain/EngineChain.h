#pragma once

// The whole engine chain of one plug-in instance as the controller builds it: the stand-in
// engine loaded from an instrument description, its processors created and bound in their
// slots, the process-data bridge and the mixer, driven block by block like a host would.
// Free of the test framework, so the benchmarks build the same chain.

#include "basictools/resources/Resources.h"
#include "tests/wrapperlib/CorvellProcessor/FullChain/FakeController.h"
#include "tests/wrapperlib/CorvellProcessor/FullChain/TestHostBlock.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ContentLoader.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ProcessorDescriptors.h"
#include "wrapperlib/src/CorvellProcessor/PlugInsManager.h"
#include "wrapperlib/src/CorvellProcessor/PlugInsMixer.h"
#include "wrapperlib/src/CorvellProcessor/ProcessDataManager.h"
#include "wrapperlib/src/CorvellProcessor/SlotTransitionRecord.h"
#include "wrapperlib/src/Params/InstrumentParamDescArray.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace KeystrandTest
{

inline std::filesystem::path RepositoryResources()
{
    // Not from __FILE__: the build may name sources relative to the build folder, and tests
    // run in another folder.
    return std::filesystem::path(KEYSTRAND_SOURCE_DIR) / "resources";
}

/** Reads the description (path under resources/) into the process-wide tables, once per process
    as the controller does; the stand-in libraries are found beside it like beside the module. */
inline bool LoadInstrumentDescription(const std::string& relativePath)
{
    static int result = 0;
    static std::string loaded;
    if (!loaded.empty())
        return loaded == relativePath && result == 1;
    loaded = relativePath;
    Corvell::Resources::GetInstance()->AddNewResourcesPath(KEYSTRAND_STANDIN_ENGINE_DIR);
    Corvell::WrapperLib::ProcessorDescriptors::GetInstance()->ClearForTesting();
    Corvell::WrapperLib::ContentLoader loader(82, true, {});
    result = loader.Load((RepositoryResources() / relativePath).string(), "TestHost");
    return result == 1;
}

class EngineChain
{
public:
    static constexpr int32_t kInstrumentKey = 82;

    EngineChain(const std::string& description, float sampleRate = 48000.0f, int32_t maxBlockSize = 512)
        : host(sampleRate), mixer(&manager, &bridge)
    {
        if (!LoadInstrumentDescription(description))
            return;
        controller.mSlotKeys = { kInstrumentKey, kInstrumentKey, kInstrumentKey };
        if (!manager.Init(&controller) || !manager.LoadPlugInsFactories())
            return;
        for (uint32_t slot = 1; slot < manager.GetSlotCount(); ++slot)
            if (!manager.PutProcessorInstanceInSlot(manager.GetSlots()[slot], static_cast<int32_t>(slot), kInstrumentKey))
                return;

        bridge.SetUp(&controller, &manager);
        mixer.SetEngineHost(&controller);
        mixer.SetUpProcessing(sampleRate, maxBlockSize, false);
        for (uint32_t slot = 0; slot < manager.GetSlotCount(); ++slot)
        {
            Corvell::WrapperLib::SlotParameterSet parameters;
            parameters.mInstrumentKey = kInstrumentKey;
            parameters.mSlotIndex = slot;
            auto& plugInSlot = manager.GetSlots()[slot];
            if (!plugInSlot.HasHandler() || !plugInSlot.mHandler->IsInitialized())
                return;
            manager.BindSlotParameters(plugInSlot, parameters);
            bridge.OnSlotChanged(slot);
        }
        mReady = true;
    }

    ~EngineChain() { mixer.SetSlotThreadsActive(false); }

    bool IsReady() const noexcept { return mReady; }

    static constexpr uint32_t kNoParam = 0xFFFFFFFFu;

    /** The host's id of a parameter of the instrument in `slot`, kNoParam when it has none. */
    static uint32_t ParamId(const std::string& name, uint32_t slot = 0)
    {
        const auto [index, found] = Corvell::WrapperLib::InstrumentParamDescArray::GetInstance()->Find(kInstrumentKey)
                                        .FindByName(name);
        return found ? slot * 1000000u + static_cast<uint32_t>(index) : kNoParam;
    }

    /** Runs one host block; the samples of both channels are appended to `left` and `right`. */
    bool RunBlock(int32_t samples)
    {
        host.Begin(samples);
        const bool result = mixer.Process(host.data, transition);
        for (int32_t i = 0; i < samples; ++i)
            unwrittenSamples += (host.Left()[i] == TestHostBlock::kUnwritten) + (host.Right()[i] == TestHostBlock::kUnwritten);
        left.insert(left.end(), host.Left(), host.Left() + samples);
        right.insert(right.end(), host.Right(), host.Right() + samples);
        host.End();
        return result;
    }

    /** Runs blocks of `blockSize` until `total` samples more have been rendered. */
    void Render(uint32_t total, int32_t blockSize)
    {
        for (uint32_t done = 0; done < total;)
        {
            const auto samples = static_cast<int32_t>(std::min<uint32_t>(static_cast<uint32_t>(blockSize), total - done));
            RunBlock(samples);
            done += static_cast<uint32_t>(samples);
        }
    }

    FakeController controller;
    Corvell::WrapperLib::PlugInsManager manager;
    Corvell::WrapperLib::ProcessDataManager bridge;
    TestHostBlock host;
    Corvell::WrapperLib::PlugInsMixer mixer;
    Corvell::WrapperLib::SlotTransitionRecord transition;
    std::vector<float> left, right;
    /** Host samples that still held the garbage the block began with. */
    size_t unwrittenSamples = 0;

private:
    bool mReady = false;
};

//==============================================================================
// Measurements of rendered audio.

inline double Rms(const std::vector<float>& samples, size_t begin, size_t end)
{
    end = std::min(end, samples.size());
    if (begin >= end)
        return 0.0;
    double sum = 0.0;
    for (size_t i = begin; i < end; ++i)
        sum += static_cast<double>(samples[i]) * samples[i];
    return std::sqrt(sum / static_cast<double>(end - begin));
}

inline float PeakAbs(const std::vector<float>& samples, size_t begin, size_t end)
{
    float peak = 0.0f;
    for (size_t i = begin; i < std::min(end, samples.size()); ++i)
        peak = std::max(peak, std::fabs(samples[i]));
    return peak;
}

/** Power of one frequency over a window (Goertzel). */
inline double GoertzelPower(const std::vector<float>& samples, size_t begin, size_t end, double frequency,
                            double sampleRate)
{
    const double coefficient = 2.0 * std::cos(2.0 * M_PI * frequency / sampleRate);
    double previous = 0.0, beforePrevious = 0.0;
    for (size_t i = begin; i < std::min(end, samples.size()); ++i)
    {
        const double value = samples[i] + coefficient * previous - beforePrevious;
        beforePrevious = previous;
        previous = value;
    }
    return previous * previous + beforePrevious * beforePrevious - coefficient * previous * beforePrevious;
}

inline double NoteFrequency(int note)
{
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

} // namespace KeystrandTest

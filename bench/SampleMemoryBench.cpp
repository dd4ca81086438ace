// A sample memory's slot following its path parameter: the first minute of a 90-second stereo
// file read through the interleaved block and split into its two channels, as an editor does
// when a part's sample changes.

#include "bench/support/BenchFolder.h"
#include "tests/support/OneSlotSampleMemory.h"

#include "jucecorvelllib/src/DeclarativeUI/BasicUIBuilder.h"
#include "jucecorvelllib/src/Preset/BasicParametersDescriptors.h"
#include "jucecorvelllib/src/Samples/MultiSampleMemory.h"
#include "jucecorvelllib/src/Samples/SndFileLibrary.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;

// Writes a long stereo WAV file, then times how a one-slot sample memory reloads it whenever its
// path parameter is set. The parameter goes through the shared BasicParametersDescriptors
// instance, which is cleared at the end. The frame count read from the slot serves as both the
// result and the check.
constexpr std::uint32_t kPathParam = 1;
constexpr int kRate = 44100;
constexpr std::int64_t kFileSeconds = 90;

bool WriteStereoFile(const std::string& path)
{
    auto& library = SndFileLibrary::Instance();
    SF_INFO info {};
    info.channels = 2;
    info.samplerate = kRate;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = library.sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr)
        return false;
    // One second of interleaved stereo, 88,200 floats. The ramp from -0.5 to 0.495 repeats every
    // 200 floats, which divides the block evenly, so consecutive blocks join without a jump.
    std::vector<float> block(2 * kRate);
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<float>(i % 200) / 200.0f - 0.5f;
    bool ok = true;
    // sf_writef_float counts frames, not floats, so a full block returns 44,100; a short write
    // ends the loop.
    for (std::int64_t second = 0; second < kFileSeconds && ok; ++second)
        ok = library.sf_writef_float(file, block.data(), kRate) == kRate;
    // The close stands first in the condition so that the file is closed even after a failed
    // write.
    return library.sf_close(file) == 0 && ok;
}

void BM_LoadTheFirstMinuteOfAStereoFile(benchmark::State& state)
{
    KeystrandBench::BenchFolder folder("keystrand-sample-memory");
    const std::string path = (folder.Path() / "long.wav").string();
    if (!WriteStereoFile(path))
    {
        state.SkipWithError("cannot write the sample file");
        return;
    }
    auto* descriptors = BasicParametersDescriptors::GetInstance();
    DeclarativeUI::SmartComponent root("root");
    DeclarativeUI::BasicUIBuilder builder(&root);
    const auto memoryOwner = KeystrandTest::MakeOneSlotSampleMemory(builder, kPathParam, { folder.Path() });
    MultiSampleMemory& memory = *memoryOwner;
    for (auto _ : state)
    {
        // The same path loads again each time.
        descriptors->SetParamData(kPathParam, path, true);
        benchmark::DoNotOptimize(memory.GetSampleData(0)->mFrames);
    }
    // 60 seconds are 2,646,000 frames, while the file holds 3,969,000, so a slot holding the whole
    // file would fail here too.
    if (memory.GetSampleData(0)->mFrames != 60u * kRate)
        state.SkipWithError("the slot does not hold the first minute");
    state.counters["frames"] = static_cast<double>(memory.GetSampleData(0)->mFrames);
    descriptors->Clear();
}
BENCHMARK(BM_LoadTheFirstMinuteOfAStereoFile)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

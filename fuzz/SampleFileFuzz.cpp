// Audio file headers and data as the sample readers take them: the opened file's channels
// within a time limit, and the cycles of a wavetable.

#include "fuzz/support/FuzzHost.h"

#include "jucecorvelllib/src/Samples/SndFileLibrary.h"

#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Corvell::JuceCorvellLib;
    const auto path = KeystrandFuzz::WriteInputFile("sample.wav", KeystrandFuzz::Bytes(data, size)).string();
    {
        SampleFile file;
        std::vector<float> left, right;
        // A time limit keeps a header that claims hours of audio from filling memory.
        if (file.Open(path) && file.ReadChannels(left, right, 2000))
        {
            if (left.size() > static_cast<size_t>(file.info.frames))
                std::abort();
            if (file.info.channels == 2 && right.size() != left.size())
                std::abort();
        }
    }
    std::vector<float> samples;
    int cycles = -1;
    if (ReadWavetableFile(path, samples, cycles))
        if (cycles < 1 || cycles > kMaxWavetableCycles || samples.size() != static_cast<size_t>(cycles) * 2048)
            std::abort();
    return 0;
}

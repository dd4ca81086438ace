#pragma once

#include "jucecorvelllib/src/Samples/SndFileLibrary.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace KeystrandTest
{

/** Frame `frame` of channel `channel` in the fixtures: distinct per channel, exact in floats. */
inline float FixtureSample(int64_t frame, int channel)
{
    return static_cast<float>((frame % 1000) + 1) / 2048.0f * (channel == 0 ? 1.0f : -1.0f) + 0.25f * channel;
}

/** Writes an audio file through the library: `frames` frames of FixtureSample. */
inline bool WriteAudioFixture(const std::filesystem::path& path, int format, int channels, int64_t frames,
                              int sampleRate = 44100)
{
    auto& library = Corvell::JuceCorvellLib::SndFileLibrary::Instance();
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = sampleRate;
    info.format = format;
    SNDFILE* file = library.sf_open(path.string().c_str(), SFM_WRITE, &info);
    if (file == nullptr)
        return false;
    std::vector<float> chunk;
    const int64_t step = 4096;
    bool ok = true;
    for (int64_t start = 0; start < frames && ok; start += step)
    {
        const int64_t count = std::min(step, frames - start);
        chunk.resize(static_cast<size_t>(count * channels));
        for (int64_t f = 0; f < count; ++f)
            for (int c = 0; c < channels; ++c)
                chunk[static_cast<size_t>(f * channels + c)] = FixtureSample(start + f, c);
        ok = library.sf_writef_float(file, chunk.data(), count) == count;
    }
    return library.sf_close(file) == 0 && ok;
}

inline constexpr int kWavFloat = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
inline constexpr int kAiffFloat = SF_FORMAT_AIFF | SF_FORMAT_FLOAT;

/** Writes raw bytes, for files the library must refuse. */
inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

} // namespace KeystrandTest

#pragma once

// A small MP3 stream for the preview player's tests.

#include <filesystem>
#include <fstream>
#include <string>

namespace KeystrandTest
{

/** Writes "silence.mp3" into `folder`: frames of MPEG-1 layer III, 128 kbit/s, 44.1 kHz,
    stereo, a header and then side information and main data all zero, which decodes to
    silence. Returns its path. */
inline std::string WriteSilentMp3(const std::filesystem::path& folder, int frames = 40)
{
    constexpr size_t kFrameBytes = 417; // 144 x 128000 / 44100, no padding
    std::string frame(kFrameBytes, '\0');
    frame[0] = '\xFF';
    frame[1] = '\xFB';
    frame[2] = '\x90';
    frame[3] = '\x00';
    const auto path = folder / "silence.mp3";
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < frames; ++i)
        out << frame;
    return path.string();
}

} // namespace KeystrandTest

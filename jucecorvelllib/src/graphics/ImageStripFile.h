#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** The ".qstr" image strip: the frames of one animated widget (a knob's positions, a button's
    states) in one file, so a skin opens one file instead of hundreds.

    Layout, all integers little-endian:
    @code
    offset  size  field
    0       4     magic "QSTR"
    4       2     version, 1
    6       2     reserved, 0
    8       4     frame count N (1 to 4096)
    12      4     frame width in pixels (1 to 16384)
    16      4     frame height in pixels (1 to 16384)
    20      8*N   per frame: offset of its bytes from the file start, then their size
    ...           the frames, each an encoded image file (PNG) of width x height pixels
    @endcode
    Frames may be stored in any order and may share bytes; every frame must lie inside the
    file and decode to the declared size.

    Without a ".qstr" file a strip is read from numbered files beside its name:
    "knob.qstr" falls back to "knob_0.png", "knob_1.png", ... up to the first missing number.
*/
class ImageStripFile
{
public:
    static constexpr std::uint16_t kVersion = 1;
    static constexpr std::uint32_t kMaxFrames = 4096;
    static constexpr std::uint32_t kMaxSide = 16384;
    static constexpr std::size_t kHeaderSize = 20;

    /** The frames of a ".qstr" file's bytes; false with `error` set for anything malformed. */
    static bool Read(const void* data, std::size_t size, std::vector<juce::Image>& frames, std::string& error);
    /** The bytes of a ".qstr" file holding `frames` (all of one size) as PNG; empty when the
        frames are none, of differing sizes or too many. */
    static juce::MemoryBlock Write(const std::vector<juce::Image>& frames);

    /** A PNG file's bytes as an image; null for anything damaged. The toolkit's own PNG reader, as
        packaged, crashes on the decoder's warnings, so outside PNG bytes come through here. */
    static juce::Image DecodePng(const void* data, std::size_t size);

    /** The strip at `path` (a ".qstr" file), else its numbered files; false with `error` when
        neither gives a frame. */
    static bool Load(const std::filesystem::path& path, std::vector<juce::Image>& frames, std::string& error);
    /** The numbered file of frame `index` of the strip at `path`: "dir/knob.qstr" gives
        "dir/knob_3.png" for 3. */
    static std::filesystem::path NumberedFramePath(const std::filesystem::path& path, int index);
};

} // namespace Corvell::JuceCorvellLib

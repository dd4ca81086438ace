/*
 * Loads and saves strips of equally sized images, packed into one file or, for loading, spread
 * over numbered PNG files. The packed form holds a marker, version, frame count and frame size,
 * then a table of offset and length pairs, then the PNG data. Load picks the form by whether the
 * path is a regular file; Read checks the header and table before it decodes each frame through
 * DecodePng. Write produces the layout that Read expects, so the two must change together.
 */
#include "jucecorvelllib/src/graphics/ImageStripFile.h"

#include <png.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace Corvell::JuceCorvellLib
{

namespace
{

// Assembling the value byte by byte, lowest first, makes it independent of the machine's byte
// order and of alignment: 01 02 00 00 gives 513.
std::uint32_t ReadU32(const std::uint8_t* p) noexcept
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8)
           | (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

void AppendU32(juce::MemoryBlock& block, std::uint32_t value)
{
    const std::uint8_t bytes[] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                                  static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
    block.append(bytes, sizeof(bytes));
}

// PNG stores its chunk lengths and checksums highest byte first, unlike the strip's own header.
std::uint32_t ReadU32BigEndian(const std::uint8_t* p) noexcept
{
    return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16)
           | (static_cast<std::uint32_t>(p[2]) << 8) | static_cast<std::uint32_t>(p[3]);
}

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) noexcept
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i)
    {
        crc ^= data[i];
        // Subtracting the low bit from zero gives a mask of all ones or all zeros, so the
        // polynomial is applied only when the bit shifted out is 1, without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

// The toolkit's PNG reader, as packaged, crashes on the decoder's warnings (a chunk with a bad
// checksum is one): a frame reaches it only with its signature, chunk lengths and checksums intact.
bool IsWellFormedPng(const std::uint8_t* data, std::size_t size) noexcept
{
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (size < sizeof(kSignature) || std::memcmp(data, kSignature, sizeof(kSignature)) != 0)
        return false;
    std::size_t at = sizeof(kSignature);
    bool first = true;
    // A chunk takes at least 12 bytes: length, type and checksum, 4 each. The position never
    // passes the size, so the unsigned subtraction cannot wrap.
    while (size - at >= 12)
    {
        const std::uint32_t length = ReadU32BigEndian(data + at);
        // Comparing with the bytes left, rather than adding the length to the position, avoids an
        // overflow from a huge length.
        if (length > size - at - 12)
            return false;
        const std::uint8_t* type = data + at + 4;
        if (first && std::memcmp(type, "IHDR", 4) != 0)
            return false;
        // The checksum covers the type and the data but not the length field, hence length + 4: 17
        // bytes for a 13-byte IHDR.
        if (Crc32(type, length + 4u) != ReadU32BigEndian(type + 4 + length))
            return false;
        // The walk ends here, so bytes after the end chunk are not examined.
        if (std::memcmp(type, "IEND", 4) == 0)
            return true;
        first = false;
        // A 13-byte IHDR at position 8 is followed by the next chunk at 8 + 12 + 13 = 33.
        at += 12u + length;
    }
    // The data ran out before an end chunk, as in a truncated file.
    return false;
}

} // namespace

juce::Image ImageStripFile::DecodePng(const void* data, std::size_t size)
{
    if (data == nullptr || !IsWellFormedPng(static_cast<const std::uint8_t*>(data), size))
        return {};
    // The simplified interface keeps the decoder's errors and warnings to itself.
    png_image png {};
    // libpng requires the version to be filled in, and the rest zeroed, before reading begins.
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&png, data, size) == 0)
        return {};
    // The header has been read but no pixels yet, so oversized images are turned away before the
    // buffer is allocated.
    if (png.width == 0 || png.width > kMaxSide || png.height == 0 || png.height > kMaxSide)
    {
        png_image_free(&png);
        return {};
    }
    // Asking for BGRA makes libpng convert whatever the file holds to four 8-bit channels, which
    // the pixel arithmetic below relies on.
    png.format = PNG_FORMAT_BGRA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(png));
    if (png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr) == 0)
    {
        png_image_free(&png);
        return {};
    }
    const int width = static_cast<int>(png.width);
    const int height = static_cast<int>(png.height);
    // The software type keeps the pixels in ordinary memory. They are not cleared first, because
    // the loop writes each one.
    juce::Image image(juce::Image::ARGB, width, height, false, juce::SoftwareImageType());
    juce::Image::BitmapData bitmap(image, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // Rows are packed without padding: at width 10, pixel (3, 2) starts at byte (2 * 10 +
            // 3) * 4 = 92.
            const std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width)
                                                     + static_cast<std::size_t>(x)) * 4u;
            // The bytes lie as blue, green, red, alpha, while the constructor takes alpha, red,
            // green, blue.
            juce::PixelARGB pixel(p[3], p[2], p[1], p[0]);
            // libpng delivers straight alpha here but JUCE's ARGB images hold premultiplied
            // colour; without this step translucent edges would come out too bright.
            pixel.premultiply();
            *reinterpret_cast<juce::PixelARGB*>(bitmap.getPixelPointer(x, y)) = pixel;
        }
    return image;
}

namespace
{

juce::Image DecodeImage(const void* data, std::size_t size)
{
    return ImageStripFile::DecodePng(data, size);
}

} // namespace

// The output is emptied at once and filled only after the last frame has passed, so a failure
// leaves it empty with the reason in `error`. On success `error` is not touched.
bool ImageStripFile::Read(const void* data, std::size_t size, std::vector<juce::Image>& frames, std::string& error)
{
    frames.clear();
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    if (bytes == nullptr || size < kHeaderSize || std::memcmp(bytes, "QSTR", 4) != 0)
    {
        error = "not an image strip";
        return false;
    }
    const std::uint16_t version = static_cast<std::uint16_t>(bytes[4] | (bytes[5] << 8));
    if (version != kVersion)
    {
        error = "image strip version " + std::to_string(version) + " is not supported";
        return false;
    }
    const std::uint32_t count = ReadU32(bytes + 8);
    const std::uint32_t width = ReadU32(bytes + 12);
    const std::uint32_t height = ReadU32(bytes + 16);
    if (count == 0 || count > kMaxFrames || width == 0 || width > kMaxSide || height == 0 || height > kMaxSide)
    {
        error = "image strip header out of range";
        return false;
    }
    // The whole table, 8 bytes per frame, must be present before the loop reads from it; three
    // frames need 24 bytes after the header.
    if (size < kHeaderSize + 8u * static_cast<std::size_t>(count))
    {
        error = "image strip frame table truncated";
        return false;
    }
    std::vector<juce::Image> read;
    read.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i)
    {
        const std::uint8_t* record = bytes + kHeaderSize + 8u * i;
        // Offset and length are widened to 64 bits so that their sum cannot wrap: 0xFFFFFFF0 +
        // 0x20 would be 0x10 in 32 bits and pass the range check.
        const std::uint64_t offset = ReadU32(record);
        const std::uint64_t length = ReadU32(record + 4);
        if (length == 0 || offset + length > size)
        {
            error = "image strip frame " + std::to_string(i) + " lies outside the file";
            return false;
        }
        juce::Image frame = DecodeImage(bytes + offset, static_cast<std::size_t>(length));
        if (!frame.isValid() || frame.getWidth() != static_cast<int>(width)
            || frame.getHeight() != static_cast<int>(height))
        {
            error = "image strip frame " + std::to_string(i) + " is not a " + std::to_string(width) + "x"
                    + std::to_string(height) + " image";
            return false;
        }
        read.push_back(std::move(frame));
    }
    frames = std::move(read);
    return true;
}

// Returns an empty block when there are no frames, too many, or frames of differing sizes.
juce::MemoryBlock ImageStripFile::Write(const std::vector<juce::Image>& frames)
{
    if (frames.empty() || frames.size() > kMaxFrames)
        return {};
    const int width = frames.front().getWidth();
    const int height = frames.front().getHeight();
    // Every frame is encoded before anything is written, because the table in front of the data
    // needs the compressed lengths.
    std::vector<juce::MemoryBlock> encoded;
    for (const juce::Image& frame : frames)
    {
        if (frame.getWidth() != width || frame.getHeight() != height)
            return {};
        juce::MemoryOutputStream out;
        juce::PNGImageFormat().writeImageToStream(frame, out);
        encoded.push_back(out.getMemoryBlock());
    }
    juce::MemoryBlock file;
    file.append("QSTR", 4);
    // The version goes low byte first, as Read takes it; the two zero bytes bring the frame count
    // to offset 8.
    const std::uint8_t versionAndReserved[] = {kVersion & 0xFF, kVersion >> 8, 0, 0};
    file.append(versionAndReserved, sizeof(versionAndReserved));
    AppendU32(file, static_cast<std::uint32_t>(frames.size()));
    AppendU32(file, static_cast<std::uint32_t>(width));
    AppendU32(file, static_cast<std::uint32_t>(height));
    // Data starts right after the table. Frames of 100, 150 and 120 bytes get the offsets
    // kHeaderSize + 24, + 124 and + 274.
    std::uint32_t offset = static_cast<std::uint32_t>(kHeaderSize + 8 * frames.size());
    for (const juce::MemoryBlock& block : encoded)
    {
        AppendU32(file, offset);
        AppendU32(file, static_cast<std::uint32_t>(block.getSize()));
        offset += static_cast<std::uint32_t>(block.getSize());
    }
    // The order must match the table's, since the offsets were summed in that order.
    for (const juce::MemoryBlock& block : encoded)
        file.append(block.getData(), block.getSize());
    return file;
}

// For "knobs/dial.png" and index 2 this gives "knobs/dial_2.png"; whatever the extension was, it
// becomes ".png".
std::filesystem::path ImageStripFile::NumberedFramePath(const std::filesystem::path& path, int index)
{
    // The extension is the file name's own, never text after a dot in a folder name.
    return path.parent_path() / (path.stem().string() + "_" + std::to_string(index) + ".png");
}

bool ImageStripFile::Load(const std::filesystem::path& path, std::vector<juce::Image>& frames, std::string& error)
{
    std::error_code code;
    // The overload with an error code reports a missing or unreadable path as false instead of
    // throwing, which leads on to the numbered files.
    if (std::filesystem::is_regular_file(path, code))
    {
        std::ifstream in(path, std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!Read(bytes.data(), bytes.size(), frames, error))
        {
            error = path.generic_string() + ": " + error;
            return false;
        }
        return true;
    }
    frames.clear();
    // Numbering starts at 0 and the first gap ends the strip: with files 0, 1 and 3 present, two
    // frames are loaded.
    for (int index = 0; index < static_cast<int>(kMaxFrames); ++index)
    {
        const std::filesystem::path framePath = NumberedFramePath(path, index);
        if (!std::filesystem::is_regular_file(framePath, code))
            break;
        std::ifstream in(framePath, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        juce::Image frame = DecodePng(bytes.data(), bytes.size());
        if (!frame.isValid())
        {
            error = framePath.generic_string() + ": not an image";
            // Frames decoded so far are dropped, so a failed load does not hand back part of a
            // strip.
            frames.clear();
            return false;
        }
        frames.push_back(std::move(frame));
    }
    // Neither the file itself nor a frame numbered 0 exists.
    if (frames.empty())
    {
        error = "Image strip " + path.generic_string() + " not found";
        return false;
    }
    return true;
}

} // namespace Corvell::JuceCorvellLib

/*
 * Converts a note curve to and from its fixed 384-byte block. Read copies the input into a zeroed
 * block, then walks it with a running byte offset through count, X, Y and tension; Encode writes
 * in the same order. The two must stay mirrored, since the offsets come from the order of the
 * calls.
 */
#include "jucecorvelllib/src/widgets/editors/envelopes/NoteCurveData.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace Corvell::JuceCorvellLib
{

// 4 + 4 * (32 + 32 + 31) = 384. Another kMaxPoints would change the stored layout, so the build
// stops here.
static_assert(NoteCurveData::kSize == 384);

namespace
{
// Each byte is widened before its shift, as a promoted int would overflow at << 24 for bytes from
// 0x80. The bytes 00 00 80 3F give 0x3F800000, which is 1.0f, whatever the host's byte order.
std::uint32_t Word(const std::array<std::uint8_t, NoteCurveData::kSize>& block, std::size_t offset)
{
    return static_cast<std::uint32_t>(block[offset]) | static_cast<std::uint32_t>(block[offset + 1]) << 8
           | static_cast<std::uint32_t>(block[offset + 2]) << 16 | static_cast<std::uint32_t>(block[offset + 3]) << 24;
}

void PutWord(std::array<std::uint8_t, NoteCurveData::kSize>& block, std::size_t offset, std::uint32_t word)
{
    for (std::size_t i = 0; i < 4; ++i)
        block[offset + i] = static_cast<std::uint8_t>(word >> (8 * i));
}

float FiniteOrZero(std::uint32_t word)
{
    const float value = std::bit_cast<float>(word);
    return std::isfinite(value) ? value : 0.0f;
}

template <std::size_t N>
std::size_t ReadFloats(const std::array<std::uint8_t, NoteCurveData::kSize>& block, std::size_t offset,
                       std::array<float, N>& values, bool unit)
{
    for (float& value : values)
    {
        // The finite test must precede the clamp, which would let a NaN through; infinity thus
        // reads as 0, not 1.
        value = FiniteOrZero(Word(block, offset));
        if (unit)
            value = std::clamp(value, 0.0f, 1.0f);
        offset += 4;
    }
    return offset;
}

template <std::size_t N>
std::size_t WriteFloats(std::array<std::uint8_t, NoteCurveData::kSize>& block, std::size_t offset,
                        const std::array<float, N>& values)
{
    for (const float value : values)
    {
        PutWord(block, offset, std::bit_cast<std::uint32_t>(value));
        offset += 4;
    }
    return offset;
}
} // namespace

NoteCurveData::ReadResult NoteCurveData::Read(const std::uint8_t* bytes, std::size_t size)
{
    std::array<std::uint8_t, kSize> block {};
    if (bytes != nullptr)
        std::copy_n(bytes, std::min(size, kSize), block.begin());
    ReadResult result;
    result.mComplete = bytes != nullptr && size >= kSize;
    // Kept as stored, even when negative or above 32, so a caller must check it before indexing
    // with it.
    result.mData.mCount = static_cast<std::int32_t>(Word(block, 0));
    // X starts at byte 4, Y at 132 and tension at 260.
    std::size_t offset = ReadFloats(block, 4, result.mData.mX, true);
    offset = ReadFloats(block, offset, result.mData.mY, true);
    ReadFloats(block, offset, result.mData.mTension, false);
    return result;
}

std::array<std::uint8_t, NoteCurveData::kSize> NoteCurveData::Encode() const
{
    std::array<std::uint8_t, kSize> block {};
    PutWord(block, 0, static_cast<std::uint32_t>(mCount));
    std::size_t offset = WriteFloats(block, 4, mX);
    offset = WriteFloats(block, offset, mY);
    WriteFloats(block, offset, mTension);
    return block;
}

} // namespace Corvell::JuceCorvellLib

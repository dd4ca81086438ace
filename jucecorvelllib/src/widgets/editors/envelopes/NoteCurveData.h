#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace Corvell::JuceCorvellLib
{

/** The note curve editor's curve as its data parameter stores it in presets: 384 bytes,
    little-endian: the point count (int32), 32 X (0 note 0 .. 1 note 127), 32 Y (0 top .. 1
    bottom), 31 segment tensions (0 straight); entries past the count are 0.
    @code
    const NoteCurveData::ReadResult read = NoteCurveData::Read(bytes.data(), bytes.size());
    if (!read.mComplete) ... // shorter than a block: the rest reads as 0
    @endcode */
struct NoteCurveData
{
    static constexpr int kMinPoints = 2;
    static constexpr int kMaxPoints = 32;
    static constexpr std::size_t kSize = 4 + 4 * (2 * kMaxPoints + kMaxPoints - 1);

    std::int32_t mCount = 0;
    std::array<float, kMaxPoints> mX {};
    std::array<float, kMaxPoints> mY {};
    std::array<float, kMaxPoints - 1> mTension {};

    struct ReadResult;
    /** Reads the first kSize bytes; fewer read as zeros after them. Values that are no
        finite number read as 0, and X and Y are kept within 0..1. */
    static ReadResult Read(const std::uint8_t* bytes, std::size_t size);
    std::array<std::uint8_t, kSize> Encode() const;
};

struct NoteCurveData::ReadResult
{
    NoteCurveData mData;
    /** The bytes held a whole block. */
    bool mComplete = false;
};

} // namespace Corvell::JuceCorvellLib

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

namespace Corvell::JuceCorvellLib
{

/** The record written to the assignment-changed parameter when a controller assignment
    changes; learn views read it to show the controller of their parameter. Stored as 24
    little-endian bytes (int32 fields at 0, 4, 8; floats at 12, 16; bytes at 20, 21; two
    padding bytes). */
struct MidiAssignmentChangedData
{
    static constexpr std::size_t kSize = 24;

    /** -1 for every parameter. */
    std::int32_t mParamId = -1;
    /** -1 when none. */
    std::int32_t mCc = -1;
    /** 0 to 15, -1 when none. */
    std::int32_t mChannel = -1;
    float mMin = 0.0f;
    float mMax = 1.0f;
    std::uint8_t mRelative = 0;
    std::uint8_t mFlag = 0;

    std::array<std::uint8_t, kSize> ToBytes() const noexcept
    {
        std::array<std::uint8_t, kSize> bytes {};
        std::memcpy(bytes.data() + 0, &mParamId, 4);
        std::memcpy(bytes.data() + 4, &mCc, 4);
        std::memcpy(bytes.data() + 8, &mChannel, 4);
        std::memcpy(bytes.data() + 12, &mMin, 4);
        std::memcpy(bytes.data() + 16, &mMax, 4);
        bytes[20] = mRelative;
        bytes[21] = mFlag;
        return bytes;
    }

    /** The record in `bytes`; none unless exactly kSize bytes are given. */
    static std::optional<MidiAssignmentChangedData> FromBytes(const void* bytes, std::size_t size) noexcept
    {
        if (bytes == nullptr || size != kSize)
            return std::nullopt;
        const auto* data = static_cast<const std::uint8_t*>(bytes);
        MidiAssignmentChangedData record;
        std::memcpy(&record.mParamId, data + 0, 4);
        std::memcpy(&record.mCc, data + 4, 4);
        std::memcpy(&record.mChannel, data + 8, 4);
        std::memcpy(&record.mMin, data + 12, 4);
        std::memcpy(&record.mMax, data + 16, 4);
        record.mRelative = data[20];
        record.mFlag = data[21];
        return record;
    }
};

static_assert(sizeof(float) == 4 && sizeof(std::int32_t) == 4);

} // namespace Corvell::JuceCorvellLib

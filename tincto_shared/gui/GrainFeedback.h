#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace Corvell::JuceCorvellLib::TinctoShared
{

/** The engine's report of the grains playing: a count, then the sample slot and the position
    (a fraction of the whole sample) of each grain, as 32-bit values in a 164-byte block. */
struct GrainFeedback
{
    static constexpr std::size_t kMaxGrains = 20;
    static constexpr std::size_t kBlockSize = 4 + 2 * 4 * kMaxGrains;

    std::int32_t mCount = 0;
    std::array<float, kMaxGrains> mSlots {};
    std::array<float, kMaxGrains> mPositions {};

    /** A block of another size is refused; a count outside 0..20 is clamped into it. */
    static std::optional<GrainFeedback> FromBytes(const std::vector<std::uint8_t>& bytes);
    /** The first grain's position in `slot`, -1 when there is none. */
    float FirstPositionIn(std::int64_t slot) const noexcept;

    bool operator==(const GrainFeedback& other) const noexcept = default;
};

} // namespace Corvell::JuceCorvellLib::TinctoShared

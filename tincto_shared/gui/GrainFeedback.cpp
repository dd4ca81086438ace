/*
 * Unpacks the engine's raw grain block into typed arrays and finds where a slot's first grain is;
 * the clamped count keeps that search inside the arrays.
 */
#include "tincto_shared/gui/GrainFeedback.h"

#include <algorithm>
#include <cstring>

namespace Corvell::JuceCorvellLib::TinctoShared
{

std::optional<GrainFeedback> GrainFeedback::FromBytes(const std::vector<std::uint8_t>& bytes)
{
    if (bytes.size() != kBlockSize)
        return std::nullopt;
    GrainFeedback feedback;
    std::memcpy(&feedback.mCount, bytes.data(), 4);
    std::memcpy(feedback.mSlots.data(), bytes.data() + 4, 4 * kMaxGrains);
    std::memcpy(feedback.mPositions.data(), bytes.data() + 4 + 4 * kMaxGrains, 4 * kMaxGrains);
    feedback.mCount = std::clamp<std::int32_t>(feedback.mCount, 0, static_cast<std::int32_t>(kMaxGrains));
    return feedback;
}

float GrainFeedback::FirstPositionIn(std::int64_t slot) const noexcept
{
    // Slots are held as floats, so the integer is converted for an exact compare, which is
    // lossless for small whole numbers.
    for (std::int32_t i = 0; i < mCount; ++i)
        if (mSlots[static_cast<std::size_t>(i)] == static_cast<float>(slot))
            return mPositions[static_cast<std::size_t>(i)];
    return -1.0f;
}

} // namespace Corvell::JuceCorvellLib::TinctoShared

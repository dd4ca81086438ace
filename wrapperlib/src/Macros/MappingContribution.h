#pragma once

/** One mapping that drives a target, as the lookups build it, and the fixed-capacity lists
    of them.
    @code
    MappingContributionList contributions;
    mappings.FindMappingForValue(targetId, contributions);
    float sum = mappings.GetMappedValueSum(contributions, targetId);
    @endcode
*/

#include "wrapperlib/src/Macros/SlotMappingData.h"

#include <boost/container/static_vector.hpp>

#include <cstddef>
#include <cstdint>

namespace Corvell::WrapperLib
{

/** Contributions per target. */
inline constexpr size_t kMaxContributionsPerTarget = 36;
/** Targets per source, as the process path caches them. */
inline constexpr size_t kMaxTargetsPerSource = 108;

struct MappingContribution
{
    int32_t sourceId = -1;
    float sourceValue = -1.0f; ///< -1.0: read the source's current value
    int32_t baseValueId = -1;
    int32_t totalValueId = -1;
    int32_t minValueId = -1;
    int32_t maxValueId = -1;
    int32_t amountId = -1;     ///< -1: a mirrored mapping, whose source is the mirror
    MacroEnvelope envelope;

    bool IsMirror() const noexcept { return sourceId != -1 && amountId == -1; }
};

/** Appending past the capacity throws the container's allocation error (std::bad_alloc). */
using MappingContributionList = boost::container::static_vector<MappingContribution, kMaxContributionsPerTarget>;
/** The targets of one source. */
using MappingTargetList = boost::container::static_vector<int32_t, kMaxTargetsPerSource>;

/** A mapping's family and position. */
struct MappingRef
{
    MappingFamilyState* family = nullptr;
    size_t index = 0;
};

} // namespace Corvell::WrapperLib

#pragma once

/** Global parameter ids: slot x 1000000 + index for a VST parameter of a processor slot,
    0x80000000 | (slot x 1000000 + index) for an internal one. 0xFFFFFFFF (-1) is no parameter.
    @code
    uint32_t id = MakeInternalParamId(1, 5);   // 0x80000000 | 1000005
    uint32_t slot = GetSlotFromParamId(id);    // 1
    uint32_t index = GetIndexInSlot(id);       // 0x80000005
    @endcode
*/

#include <cstdint>

namespace Corvell::WrapperLib
{

inline constexpr uint32_t kParamIdsPerSlot = 1000000u;
inline constexpr uint32_t kInternalParamIdBit = 0x80000000u;
inline constexpr uint32_t kNoParamId = 0xFFFFFFFFu;

constexpr uint32_t MakeVstParamId(uint32_t slot, uint32_t index) noexcept
{
    return slot * kParamIdsPerSlot + index;
}

constexpr uint32_t MakeInternalParamId(uint32_t slot, uint32_t index) noexcept
{
    return kInternalParamIdBit | (slot * kParamIdsPerSlot + (index & ~kInternalParamIdBit));
}

constexpr bool IsInternalParamId(uint32_t id) noexcept
{
    return (id & kInternalParamIdBit) != 0;
}

constexpr uint32_t GetSlotFromParamId(uint32_t id) noexcept
{
    return (id & ~kInternalParamIdBit) / kParamIdsPerSlot;
}

/** The index within the slot; keeps bit 31 for an internal parameter. */
constexpr uint32_t GetIndexInSlot(uint32_t id) noexcept
{
    return id - GetSlotFromParamId(id) * kParamIdsPerSlot;
}

} // namespace Corvell::WrapperLib

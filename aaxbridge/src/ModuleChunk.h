#pragma once

/** The module chunk's data: int32 L (little-endian), then L bytes of the module's state. The
    chunk record's size field counts 60 bytes besides the state (56 of header, 4 of length). */

#include "platform/aax/AAXChunk.h"

#include <cstdint>
#include <optional>
#include <span>

namespace AAXBridge
{

inline constexpr int32_t kModuleChunkOverhead = AAX_kChunkHeaderSize + 4;

/** The state bytes of a module chunk record, or nothing when its declared length does not fit
    the record (0 <= L <= size - 60). */
std::optional<std::span<const unsigned char>> ReadModuleChunkState(const AAX_SPlugInChunk& chunk) noexcept;

} // namespace AAXBridge

/*
 * Reads the module's state out of a chunk record as a view into the record's own bytes, so the
 * record must outlive the span.
 */
#include "aaxbridge/src/ModuleChunk.h"

#include <cstring>

namespace AAXBridge
{

std::optional<std::span<const unsigned char>> ReadModuleChunkState(const AAX_SPlugInChunk& chunk) noexcept
{
    if (chunk.fSize < kModuleChunkOverhead)
        return std::nullopt;
    const unsigned char* data = chunk.fData;
    const uint32_t bits = static_cast<uint32_t>(data[0]) | (static_cast<uint32_t>(data[1]) << 8)
        | (static_cast<uint32_t>(data[2]) << 16) | (static_cast<uint32_t>(data[3]) << 24);
    const auto length = static_cast<int32_t>(bits);
    // With fSize 100, lengths 0 to 40 pass; a set top bit reads as negative.
    if (length < 0 || length > chunk.fSize - kModuleChunkOverhead)
        return std::nullopt;
    return std::span<const unsigned char>(data + 4, static_cast<size_t>(length));
}

} // namespace AAXBridge

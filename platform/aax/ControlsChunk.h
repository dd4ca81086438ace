#pragma once

/** The data of the controls chunk: every parameter's identifier and normalized value.

    Little-endian: int32 count, then per parameter one byte of identifier length (1..31), the
    identifier's bytes and the value as a 64-bit IEEE double. The reader takes untrusted bytes:
    a count above kMaxParameters, a length out of range, a value outside [0, 1] (or NaN), a
    repeated identifier or bytes left over fail the whole read.
*/

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace AAX_ControlsChunk
{

struct Entry
{
    std::string mId;
    double mValue = 0.0;
};

inline constexpr int32_t kMaxParameters = 65536;
inline constexpr size_t kMaxIdLength = 31;

std::vector<unsigned char> Write(const std::vector<Entry>& entries);
/** The entries, or nothing when the bytes are not a well-formed controls chunk. */
std::optional<std::vector<Entry>> Read(std::span<const unsigned char> bytes);

} // namespace AAX_ControlsChunk

/*
 * Turns parameter entries into the bytes of a controls chunk and back. Write appends each field
 * low byte first, while Read walks the same layout with a single position and stops at the first
 * field that breaks a rule, so a caller gets the whole list or nothing. Numbers are assembled by
 * shifts, which keeps the bytes the same whatever the machine's byte order.
 */
#include "platform/aax/ControlsChunk.h"

#include <cmath>
#include <cstring>
#include <unordered_set>

namespace AAX_ControlsChunk
{

namespace
{

void PutInt32(std::vector<unsigned char>& out, int32_t value)
{
    const auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<unsigned char>(bits >> shift));
}

void PutDouble(std::vector<unsigned char>& out, double value)
{
    // The bits are copied, not converted, so Read restores exactly the same double.
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    for (int shift = 0; shift < 64; shift += 8)
        out.push_back(static_cast<unsigned char>(bits >> shift));
}

uint64_t GetLittleEndian(const unsigned char* bytes, int count)
{
    uint64_t value = 0;
    for (int i = 0; i < count; ++i)
        value |= static_cast<uint64_t>(bytes[i]) << (8 * i);
    return value;
}

} // namespace

std::vector<unsigned char> Write(const std::vector<Entry>& entries)
{
    std::vector<unsigned char> out;
    PutInt32(out, static_cast<int32_t>(entries.size()));
    for (const auto& entry : entries)
    {
        // A longer identifier is cut to its first 31 bytes, the longest that Read accepts.
        const size_t length = std::min(entry.mId.size(), kMaxIdLength);
        out.push_back(static_cast<unsigned char>(length));
        out.insert(out.end(), entry.mId.begin(), entry.mId.begin() + static_cast<std::ptrdiff_t>(length));
        PutDouble(out, entry.mValue);
    }
    return out;
}

std::optional<std::vector<Entry>> Read(std::span<const unsigned char> bytes)
{
    if (bytes.size() < 4)
        return std::nullopt;
    const auto count = static_cast<int32_t>(static_cast<uint32_t>(GetLittleEndian(bytes.data(), 4)));
    // Four bytes of 0xFF read as -1 and stop here, before any entry is looked at.
    if (count < 0 || count > kMaxParameters)
        return std::nullopt;
    size_t position = 4;
    std::vector<Entry> entries;
    std::unordered_set<std::string> seen;
    for (int32_t i = 0; i < count; ++i)
    {
        if (position >= bytes.size())
            return std::nullopt;
        const size_t length = bytes[position++];
        // The position never passes the end, so the subtraction cannot wrap. A length of 5 needs
        // 13 more bytes: the identifier and its double.
        if (length == 0 || length > kMaxIdLength || bytes.size() - position < length + 8)
            return std::nullopt;
        Entry entry;
        entry.mId.assign(reinterpret_cast<const char*>(bytes.data() + position), length);
        position += length;
        const uint64_t bits = GetLittleEndian(bytes.data() + position, 8);
        position += 8;
        std::memcpy(&entry.mValue, &bits, sizeof(bits));
        // The range test is negated because NaN fails both comparisons and would slip past a test
        // for "below 0 or above 1".
        if (!(entry.mValue >= 0.0 && entry.mValue <= 1.0) || !seen.insert(entry.mId).second)
            return std::nullopt;
        entries.push_back(std::move(entry));
    }
    // A count of 0 with nothing after it passes, giving an empty list rather than no result.
    if (position != bytes.size())
        return std::nullopt;
    return entries;
}

} // namespace AAX_ControlsChunk

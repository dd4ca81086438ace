#include "jucecorvelllib/src/widgets/editors/functions/FunctionRecord.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace Corvell::JuceCorvellLib
{

namespace
{
std::uint32_t ReadWord(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    return static_cast<std::uint32_t>(bytes[offset]) | (static_cast<std::uint32_t>(bytes[offset + 1]) << 8)
           | (static_cast<std::uint32_t>(bytes[offset + 2]) << 16) | (static_cast<std::uint32_t>(bytes[offset + 3]) << 24);
}

void WriteWord(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t word)
{
    for (std::size_t b = 0; b < 4 && offset + b < bytes.size(); ++b)
        bytes[offset + b] = static_cast<std::uint8_t>(word >> (8 * b));
}

float UnitValue(float value, bool& repaired)
{
    const float kept = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    repaired = repaired || std::bit_cast<std::uint32_t>(kept) != std::bit_cast<std::uint32_t>(value);
    return kept;
}
} // namespace

FunctionRecord::FunctionRecord()
{
    mEntries.fill(FunctionPointData {0.0f, 0.0f, 0.5f});
}

FunctionRecord FunctionRecord::Read(std::span<const std::uint8_t> bytes, bool* repaired)
{
    FunctionRecord record;
    record.mEntries.fill(FunctionPointData {0.0f, 0.0f, 0.0f});
    bool changed = false;
    if (bytes.size() >= 4)
    {
        const std::size_t held = (std::min(bytes.size(), kSize) - 4) / kEntrySize;
        const std::size_t count = std::min<std::size_t>({ReadWord(bytes, 0), kMaxPoints, held});
        record.mCount = static_cast<std::uint32_t>(count);
        float previousX = 0.0f;
        for (std::size_t i = 0; i < count; ++i)
        {
            const std::size_t at = 4 + i * kEntrySize;
            FunctionPointData& entry = record.mEntries[i];
            entry.x = UnitValue(std::bit_cast<float>(ReadWord(bytes, at)), changed);
            entry.y = UnitValue(std::bit_cast<float>(ReadWord(bytes, at + 4)), changed);
            entry.curve = UnitValue(std::bit_cast<float>(ReadWord(bytes, at + 8)), changed);
            if (entry.x < previousX)
            {
                entry.x = previousX;
                changed = true;
            }
            previousX = entry.x;
        }
    }
    if (repaired != nullptr)
        *repaired = changed;
    return record;
}

std::vector<std::uint8_t> FunctionRecord::Write(std::size_t size) const
{
    // A parameter larger than the record gets zeros after it, never bytes read past it.
    std::vector<std::uint8_t> bytes(size, 0);
    WriteWord(bytes, 0, mCount);
    for (std::size_t i = 0; i < mCount; ++i)
    {
        const std::size_t at = 4 + i * kEntrySize;
        WriteWord(bytes, at, std::bit_cast<std::uint32_t>(mEntries[i].x));
        WriteWord(bytes, at + 4, std::bit_cast<std::uint32_t>(mEntries[i].y));
        WriteWord(bytes, at + 8, std::bit_cast<std::uint32_t>(mEntries[i].curve));
    }
    return bytes;
}

void FunctionRecord::SetPoints(std::span<const FunctionPointData> points)
{
    mCount = static_cast<std::uint32_t>(std::min(points.size(), kMaxPoints));
    mEntries.fill(FunctionPointData {0.0f, 0.0f, 0.0f});
    std::copy_n(points.begin(), mCount, mEntries.begin());
}

} // namespace Corvell::JuceCorvellLib

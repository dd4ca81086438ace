#pragma once

#include "jucecorvelllib/src/widgets/editors/functions/FunctionPointData.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** The stored form of a function, as presets and the host state keep it in a data parameter:
    868 little-endian bytes, the point count (0 to 72) then 72 entries of x, y and curve
    (32-bit floats), entries past the count zero.
    @code
    FunctionRecord record = FunctionRecord::Read(controller.GetValueBytes());
    std::vector<std::uint8_t> bytes = record.Write(FunctionRecord::kSize);
    @endcode */
class FunctionRecord
{
public:
    static constexpr std::size_t kMaxPoints = 72;
    static constexpr std::size_t kEntrySize = 12;
    static constexpr std::size_t kSize = 4 + kMaxPoints * kEntrySize;

    /** Count 0, every entry x 0, y 0, curve 0.5. */
    FunctionRecord();

    /** Reads outside bytes: the count is limited to 72 and to the entries the bytes hold,
        entries past it are zero. A coordinate that is no number becomes 0, values are kept
        within 0 to 1 and x never decreases, so that a damaged record still gives an ordered
        function; `repaired`, when given, tells whether anything had to change. */
    static FunctionRecord Read(std::span<const std::uint8_t> bytes, bool* repaired = nullptr);

    /** The first `size` bytes of the record, zeros past its 868. */
    std::vector<std::uint8_t> Write(std::size_t size) const;

    /** Keeps the first 72 points; entries past them become zero. */
    void SetPoints(std::span<const FunctionPointData> points);

    std::uint32_t GetCount() const noexcept { return mCount; }
    std::span<const FunctionPointData> GetPoints() const noexcept { return {mEntries.data(), mCount}; }

private:
    std::uint32_t mCount = 0;
    std::array<FunctionPointData, kMaxPoints> mEntries;
};

} // namespace Corvell::JuceCorvellLib

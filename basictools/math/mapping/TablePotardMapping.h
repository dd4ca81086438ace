#pragma once

#include "basictools/math/mapping/IPotardMapping.h"

#include <cstddef>
#include <vector>

namespace Corvell::MappingTools
{

/** An absolute curve through N strictly increasing values at equally spaced positions
    (N - 1 straight segments over [0, 1]).

    Throws std::invalid_argument "TablePotardMapping: empty table." or "TablePotardMapping:
    table is not striclty increasing.". Positions outside [0, 1] are clamped.
    @code
    TablePotardMapping table({ 0.0f, 10.0f, 20.0f, 40.0f });
    table.Map(0.5f);   // 15
    @endcode
*/
class TablePotardMapping : public IPotardMappingCustom
{
public:
    explicit TablePotardMapping(std::vector<float> values);

    float Map(float x) const override;
    /** The position of y; 0 at or below the first value, 1 above the last. */
    float Unmap(float y) const override;
    void MapBlock(float* values, uint32_t count) const override;
    bool IsAbsolute() const override { return true; }
    float GetMin() const override { return mTable.front(); }
    float GetMax() const override { return mTable.back(); }

    /** The number of values given (the stored table holds one more). */
    std::size_t GetSize() const noexcept { return mTable.size() - 1; }

private:
    // The values given plus a copy of the last, so that x = 1 reads no further than the end.
    std::vector<float> mTable;
};

} // namespace Corvell::MappingTools

/*
 * Interpolates in a strictly increasing table, forwards by index and backwards by search. The
 * constructor checks the order and then appends a copy of the last value, and the other methods
 * subtract that extra entry from their counts.
 */
#include "basictools/math/mapping/TablePotardMapping.h"

#include "basictools/math/mapping/MappingBlockKernels.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace Corvell::MappingTools
{

TablePotardMapping::TablePotardMapping(std::vector<float> values)
    : mTable(std::move(values))
{
    if (mTable.empty())
        throw std::invalid_argument("TablePotardMapping: empty table.");
    for (size_t i = 1; i < mTable.size(); ++i)
    {
        // Equal neighbours would make Unmap divide by zero.
        if (!(mTable[i] > mTable[i - 1]))
            throw std::invalid_argument("TablePotardMapping: table is not striclty increasing.");
    }
    mTable.push_back(mTable.back());
}

float TablePotardMapping::Map(float x) const
{
    // Four given values are stored as five and make 3 intervals; x = 1 then gives i = 3 and r = 0,
    // and entry i + 1 is the copy.
    const size_t intervals = mTable.size() - 2;
    const float scaled = ClampUnit(x) * static_cast<float>(intervals);
    // The float of a very long table's interval count may round up past it.
    const size_t i = std::min(static_cast<size_t>(scaled), intervals);
    const float r = scaled - static_cast<float>(i);
    return mTable[i] + r * (mTable[i + 1] - mTable[i]);
}

float TablePotardMapping::Unmap(float y) const
{
    const size_t given = mTable.size() - 1;
    size_t i = 0;
    while (i < given && mTable[i] < y)
        ++i;
    if (i == 0)
        return 0.0f;
    if (i == given)
        return 1.0f; // above the last value
    // A single-value table has returned 0 or 1 by now, so given - 1 is not zero here.
    return (static_cast<float>(i - 1) + (y - mTable[i - 1]) / (mTable[i] - mTable[i - 1]))
         / static_cast<float>(given - 1);
}

void TablePotardMapping::MapBlock(float* values, uint32_t count) const
{
    Simd::Kernels().table(values, count, mTable.data(), mTable.size() - 2);
}

} // namespace Corvell::MappingTools

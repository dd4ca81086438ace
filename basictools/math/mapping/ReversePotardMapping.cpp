/*
 * Passes a block's pointer and count straight to the reverse kernel, keeping no state.
 */
#include "basictools/math/mapping/ReversePotardMapping.h"

#include "basictools/math/mapping/MappingBlockKernels.h"

namespace Corvell::MappingTools
{

void ReversePotardMapping::MapBlock(float* values, uint32_t count) const
{
    Simd::Kernels().reverse(values, count);
}

} // namespace Corvell::MappingTools

/*
 * Supplies the identity curve's block form, which needs no per-value work.
 */
#include "basictools/math/mapping/LinearPotardMapping.h"

namespace Corvell::MappingTools
{

void LinearPotardMapping::MapBlock(float*, uint32_t) const
{
}

} // namespace Corvell::MappingTools

// Built with AVX2 and FMA (see basictools/CMakeLists.txt); called only where the processor has them.
#define KEYSTRAND_MAPPING_LANES 8
#include "basictools/math/mapping/MappingBlockKernels.inc"

namespace Corvell::MappingTools::Simd
{

constinit const BlockKernels kEightLaneKernels { MapExponential, MapBipolarExp, MapPolynomial, MapInvPolynomial,
                                            MapCenteredInvPow, MapReverse,   MapHarmonic,   MapTable,
                                            MapBipolarPolynomial, MapPiecewiseLinear, MapInverse, MapSemitoneToFreq };

} // namespace Corvell::MappingTools::Simd

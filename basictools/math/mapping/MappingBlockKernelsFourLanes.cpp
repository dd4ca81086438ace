// Builds the four-lane kernel set; the lane count must be defined before the shared kernel source
// is included.
#define KEYSTRAND_MAPPING_LANES 4
#include "basictools/math/mapping/MappingBlockKernels.inc"

namespace Corvell::MappingTools::Simd
{

// The order must match BlockKernels: polynomial and invPolynomial share a signature, so swapping
// them would still compile.
constinit const BlockKernels kFourLaneKernels { MapExponential, MapBipolarExp, MapPolynomial, MapInvPolynomial,
                                            MapCenteredInvPow, MapReverse,   MapHarmonic,   MapTable,
                                            MapBipolarPolynomial, MapPiecewiseLinear, MapInverse, MapSemitoneToFreq };

} // namespace Corvell::MappingTools::Simd

/*
 * Computes a normalized exponential and its logarithmic inverse, with curvature and scale checked
 * once at construction so that the mapping calls need no tests.
 */
#include "basictools/math/mapping/ExponentialPotardMapping.h"

#include "basictools/math/mapping/MappingBlockKernels.h"
#include "basictools/stlutils/CException.h"

#include <cmath>

namespace Corvell::MappingTools
{

namespace
{
// Beyond this the four-lane exponential saturates and e^k leaves the float range.
constexpr float kMaxCurvature = 88.0f;

void CheckCurvatureAndScale(float curvature, float scale)
{
    // A tiny curvature such as 1e-9 passes the range test, but e^k rounds to 1 and the scale
    // becomes infinite, which the finite test refuses. NaN fails the negated comparison.
    if (!(std::fabs(curvature) <= kMaxCurvature) || curvature == 0.0f || !std::isfinite(scale) || scale == 0.0f)
        CORVELL_THROW("ExponentialPotardMapping: curvature must be within -88 and 88 and give a finite "
                      "non-zero scale 1/(e^k - 1)");
}
} // namespace

ExponentialPotardMapping::ExponentialPotardMapping(float curvature)
    : mCurvature(curvature)
    , mScale(1.0f / (std::exp(curvature) - 1.0f))
{
    CheckCurvatureAndScale(mCurvature, mScale);
}

// The scale is not compared with the curvature, so Map(1) is 1 only when the two match.
ExponentialPotardMapping::ExponentialPotardMapping(float curvature, float scale)
    : mCurvature(curvature)
    , mScale(scale)
{
    CheckCurvatureAndScale(mCurvature, mScale);
}

float ExponentialPotardMapping::Map(float x) const
{
    return (std::exp(mCurvature * x) - 1.0f) * mScale;
}

float ExponentialPotardMapping::Unmap(float y) const
{
    return std::log(y / mScale + 1.0f) / mCurvature;
}

void ExponentialPotardMapping::MapBlock(float* values, uint32_t count) const
{
    Simd::Kernels().exponential(values, count, mCurvature, mScale);
}

} // namespace Corvell::MappingTools

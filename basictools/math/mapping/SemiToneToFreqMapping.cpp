/*
 * Converts between position and frequency through powers of two, with both reciprocals worked out
 * once at construction.
 */
#include "basictools/math/mapping/SemiToneToFreqMapping.h"

#include "basictools/math/mapping/MappingBlockKernels.h"

#include "basictools/stlutils/CException.h"

#include <cmath>

namespace Corvell::MappingTools
{

SemiToneToFreqMapping::SemiToneToFreqMapping(float baseFrequency, float semitoneSpan)
    : mBaseFrequency(baseFrequency)
    , mSemitoneSpan(semitoneSpan)
    , mOneTwelfth(1.0f / 12.0f)
    , mInvSemitoneSpan(1.0f / semitoneSpan)
{
    // The negated comparison also refuses NaN, for which every ordered comparison is false.
    if (!(baseFrequency > 0.0f) || !std::isfinite(baseFrequency))
        CORVELL_THROW("SemiToneToFreqMapping: base frequency must be a finite number above 0");
    if (semitoneSpan == 0.0f || !std::isfinite(semitoneSpan))
        CORVELL_THROW("SemiToneToFreqMapping: step span must be a finite number other than 0");
}

float SemiToneToFreqMapping::Map(float x) const
{
    // With a base of 440 and a span of 24, x = 0.5 gives 440 * 2^1 = 880.
    return mBaseFrequency * std::exp2(x * mSemitoneSpan * mOneTwelfth);
}

float SemiToneToFreqMapping::Unmap(float y) const
{
    // Divided rather than multiplied by 1/f, so that whole octaves come back exactly.
    return 12.0f * mInvSemitoneSpan * std::log2(y / mBaseFrequency);
}

void SemiToneToFreqMapping::MapBlock(float* values, uint32_t count) const
{
    // The kernel gets the span in octaves, so the product is formed once per block.
    Simd::Kernels().semitoneToFreq(values, count, mBaseFrequency, mSemitoneSpan * mOneTwelfth);
}

} // namespace Corvell::MappingTools

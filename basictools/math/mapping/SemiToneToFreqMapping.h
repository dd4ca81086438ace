#pragma once

#include "basictools/math/mapping/IPotardMapping.h"

namespace Corvell::MappingTools
{

/** An absolute curve from a base frequency f over s semitones: Map(x) = f * 2^(x s / 12).

    Throws CException unless f is finite and above 0 (Unmap takes log2(y / f)) and s is
    finite and not 0 (Unmap divides by it).
*/
class SemiToneToFreqMapping : public IPotardMapping
{
public:
    SemiToneToFreqMapping(float baseFrequency, float semitoneSpan);

    float Map(float x) const override;
    void MapBlock(float* values, uint32_t count) const override;
    float Unmap(float y) const override;
    float GetOrder() const override { return mBaseFrequency; }
    /** The span plus one, as the description "StToFreq(f,center)" gives it. */
    float GetCenter() const override { return mSemitoneSpan + 1.0f; }
    bool IsAbsolute() const override { return true; }

private:
    float mBaseFrequency;
    float mSemitoneSpan;
    float mOneTwelfth;
    float mInvSemitoneSpan;
};

} // namespace Corvell::MappingTools

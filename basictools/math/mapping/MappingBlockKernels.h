#pragma once

// The block forms of the curves, written once over the compiler's generic vectors and built
// twice: four lanes for any x86-64 processor, and eight lanes with fused multiply-adds for
// processors with AVX2 and FMA. The wider set is chosen once, when the library loads.

#include <cstddef>
#include <cstdint>

namespace Corvell::MappingTools::Simd
{

struct BlockKernels
{
    void (*exponential)(float* values, uint32_t count, float curvature, float scale) noexcept;
    void (*bipolarExp)(float* values, uint32_t count, float curvature, float scale) noexcept;
    void (*polynomial)(float* values, uint32_t count, float power) noexcept;
    void (*invPolynomial)(float* values, uint32_t count, float power) noexcept;
    void (*centeredInvPow)(float* values, uint32_t count, float power, float center) noexcept;
    void (*reverse)(float* values, uint32_t count) noexcept;
    void (*harmonic)(float* values, uint32_t count, float topRatio) noexcept;
    /** table holds intervals + 2 values, the last one repeated. */
    void (*table)(float* values, uint32_t count, const float* table, size_t intervals) noexcept;
    void (*bipolarPolynomial)(float* values, uint32_t count, float power) noexcept;
    void (*piecewiseLinear)(float* values, uint32_t count, float knee) noexcept;
    /** invHi + x (invLo - invHi), its reciprocal, then from [lo, hi] to [0, 1]. */
    void (*inverse)(float* values, uint32_t count, float lo, float hi, float invLo, float invHi) noexcept;
    /** base * 2^(x * exponentScale). */
    void (*semitoneToFreq)(float* values, uint32_t count, float base, float exponentScale) noexcept;
};

/** The set for this processor. */
const BlockKernels& Kernels() noexcept;

/** Both sets, so that tests can hold each to the scalar curves. */
extern const BlockKernels kFourLaneKernels;
extern const BlockKernels kEightLaneKernels;
bool EightLanesSupported() noexcept;

} // namespace Corvell::MappingTools::Simd

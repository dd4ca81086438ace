#pragma once

// Four-lane helpers of the vectorised MapBlock overrides. The exponential and the logarithm
// are the Cephes single-precision polynomial approximations: a few ulps from the standard
// functions, branch-free, and safe on the audio thread.

#include <emmintrin.h>

#include <cstdint>
#include <cstring>

namespace Corvell::MappingTools::Simd
{

inline __m128 Splat(float v) noexcept
{
    return _mm_set1_ps(v);
}

/** mask ? a : b, lane by lane. */
inline __m128 Select(__m128 mask, __m128 a, __m128 b) noexcept
{
    return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b));
}

/** Clamps to [0, 1]; a lane that is not a number becomes 0, as in the scalar curves. */
inline __m128 ClampUnit(__m128 x) noexcept
{
    // _mm_max_ps returns its second operand when either is NaN.
    return _mm_min_ps(_mm_max_ps(x, _mm_setzero_ps()), Splat(1.0f));
}

/** e^x, the exponent clamped to +-88.37626 so that 2^n stays a finite float. */
[[gnu::always_inline]] inline __m128 Exp(__m128 x) noexcept
{
    const __m128 one = Splat(1.0f);
    // Operands in this order keep a NaN lane NaN.
    x = _mm_min_ps(Splat(88.37626f), x);
    x = _mm_max_ps(Splat(-88.37626f), x);

    // n = floor(x / ln 2 + 0.5), with SSE2 only: truncate, then step down where that rounded up.
    __m128 fx = _mm_add_ps(_mm_mul_ps(x, Splat(1.44269504088896341f)), Splat(0.5f));
    __m128 truncated = _mm_cvtepi32_ps(_mm_cvttps_epi32(fx));
    fx = _mm_sub_ps(truncated, _mm_and_ps(_mm_cmpgt_ps(truncated, fx), one));

    // x - n ln 2, with ln 2 split in two for precision.
    x = _mm_sub_ps(x, _mm_mul_ps(fx, Splat(0.693359375f)));
    x = _mm_sub_ps(x, _mm_mul_ps(fx, Splat(-2.12194440e-4f)));

    const __m128 z = _mm_mul_ps(x, x);
    __m128 y = Splat(1.9875691500e-4f);
    y = _mm_add_ps(_mm_mul_ps(y, x), Splat(1.3981999507e-3f));
    y = _mm_add_ps(_mm_mul_ps(y, x), Splat(8.3334519073e-3f));
    y = _mm_add_ps(_mm_mul_ps(y, x), Splat(4.1665795894e-2f));
    y = _mm_add_ps(_mm_mul_ps(y, x), Splat(1.6666665459e-1f));
    y = _mm_add_ps(_mm_mul_ps(y, x), Splat(5.0000001201e-1f));
    y = _mm_add_ps(_mm_add_ps(_mm_mul_ps(y, z), x), one);

    // Scale by 2^n through the exponent bits.
    __m128i n = _mm_add_epi32(_mm_cvttps_epi32(fx), _mm_set1_epi32(0x7f));
    __m128 pow2n = _mm_castsi128_ps(_mm_slli_epi32(n, 23));
    return _mm_mul_ps(y, pow2n);
}

/** Natural logarithm; lanes at or below 0, or not a number, give NaN. The mantissa is split
    at sqrt(1/2). */
[[gnu::always_inline]] inline __m128 Log(__m128 x) noexcept
{
    const __m128 one = Splat(1.0f);
    const __m128 invalid = _mm_cmpngt_ps(x, _mm_setzero_ps());

    // Denormals are raised to the smallest normal number so the exponent bits are meaningful.
    x = _mm_max_ps(x, _mm_castsi128_ps(_mm_set1_epi32(0x00800000)));

    __m128i bits = _mm_castps_si128(x);
    __m128i exponentBits = _mm_srli_epi32(bits, 23);
    // Mantissa in [0.5, 1).
    x = _mm_and_ps(x, _mm_castsi128_ps(_mm_set1_epi32(~0x7f800000)));
    x = _mm_or_ps(x, Splat(0.5f));
    __m128 e = _mm_cvtepi32_ps(_mm_sub_epi32(exponentBits, _mm_set1_epi32(0x7e)));

    const __m128 below = _mm_cmplt_ps(x, Splat(0.707106781186547524f));
    const __m128 tmp = _mm_and_ps(x, below);
    x = _mm_sub_ps(x, one);
    e = _mm_sub_ps(e, _mm_and_ps(one, below));
    x = _mm_add_ps(x, tmp);

    const __m128 z = _mm_mul_ps(x, x);
    __m128 y = Splat(7.0376836292e-2f);
    y = _mm_add_ps(_mm_mul_ps(y, x), Splat(-1.1514610310e-1f));
    y = _mm_add_ps(_mm_mul_ps(y, x), Splat(1.1676998740e-1f));
    y = _mm_add_ps(_mm_mul_ps(y, x), Splat(-1.2420140846e-1f));
    y = _mm_add_ps(_mm_mul_ps(y, x), Splat(1.4249322787e-1f));
    y = _mm_add_ps(_mm_mul_ps(y, x), Splat(-1.6668057665e-1f));
    y = _mm_add_ps(_mm_mul_ps(y, x), Splat(2.0000714765e-1f));
    y = _mm_add_ps(_mm_mul_ps(y, x), Splat(-2.4999993993e-1f));
    y = _mm_add_ps(_mm_mul_ps(y, x), Splat(3.3333331174e-1f));
    y = _mm_mul_ps(_mm_mul_ps(y, x), z);

    y = _mm_add_ps(y, _mm_mul_ps(e, Splat(-2.12194440e-4f)));
    y = _mm_sub_ps(y, _mm_mul_ps(z, Splat(0.5f)));
    x = _mm_add_ps(x, y);
    x = _mm_add_ps(x, _mm_mul_ps(e, Splat(0.693359375f)));
    return _mm_or_ps(x, invalid);
}

/** x^p as e^(p ln x), with x = 0 giving 0 (p is above 0 for every curve that calls this). */
[[gnu::always_inline]] inline __m128 Pow(__m128 x, __m128 p) noexcept
{
    const __m128 result = Exp(_mm_mul_ps(p, Log(x)));
    return _mm_andnot_ps(_mm_cmpeq_ps(x, _mm_setzero_ps()), result);
}

/** Runs kernel (__m128 -> __m128) over the values in place, four at a time; a last partial
    group is padded with zeros so every value goes through the same arithmetic. */
template <typename Kernel>
[[gnu::flatten]] inline void MapInGroupsOfFour(float* values, uint32_t count, Kernel&& kernel) noexcept
{
    uint32_t i = 0;
    // The curves' kernels are long chains of dependent steps (an exponential, a logarithm):
    // four independent groups per step, inlined, let the processor overlap them, where one
    // chain alone leaves it waiting on each step.
    for (; i + 16 <= count; i += 16)
    {
        const __m128 a = kernel(_mm_loadu_ps(values + i));
        const __m128 b = kernel(_mm_loadu_ps(values + i + 4));
        const __m128 c = kernel(_mm_loadu_ps(values + i + 8));
        const __m128 d = kernel(_mm_loadu_ps(values + i + 12));
        _mm_storeu_ps(values + i, a);
        _mm_storeu_ps(values + i + 4, b);
        _mm_storeu_ps(values + i + 8, c);
        _mm_storeu_ps(values + i + 12, d);
    }
    for (; i + 4 <= count; i += 4)
        _mm_storeu_ps(values + i, kernel(_mm_loadu_ps(values + i)));

    const uint32_t rest = count - i;
    if (rest != 0)
    {
        alignas(16) float group[4] = { 0.0f, 0.0f, 0.0f, 0.0f };
        std::memcpy(group, values + i, rest * sizeof(float));
        _mm_store_ps(group, kernel(_mm_load_ps(group)));
        std::memcpy(values + i, group, rest * sizeof(float));
    }
}

} // namespace Corvell::MappingTools::Simd

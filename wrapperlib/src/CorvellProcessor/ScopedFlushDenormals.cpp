/*
 * Turns on flush-to-zero and denormals-are-zero in the SSE control word while a guard object
 * lives, then restores the saved word on destruction. Without SSE, the bits and the word read are
 * 0 and writing does nothing.
 */
#include "wrapperlib/src/CorvellProcessor/ScopedFlushDenormals.h"

#if defined(__SSE__) || defined(__x86_64__)
#include <xmmintrin.h>
#define KEYSTRAND_FLOAT_MODE_SSE 1
#endif

namespace Corvell::WrapperLib
{

namespace
{
// Flush-to-zero (bit 15) and denormals-are-zero (bit 6) of MXCSR.
constexpr uint32_t kFlushToZeroBit = 0x8000u;
constexpr uint32_t kDenormalsAreZeroBit = 0x0040u;
} // namespace

uint32_t ScopedFlushDenormals::FlushBits() noexcept
{
#if KEYSTRAND_FLOAT_MODE_SSE
    return kFlushToZeroBit | kDenormalsAreZeroBit;
#else
    return 0;
#endif
}

uint32_t ScopedFlushDenormals::ReadControlWord() noexcept
{
#if KEYSTRAND_FLOAT_MODE_SSE
    return _mm_getcsr();
#else
    return 0;
#endif
}

void ScopedFlushDenormals::WriteControlWord([[maybe_unused]] uint32_t word) noexcept
{
#if KEYSTRAND_FLOAT_MODE_SSE
    _mm_setcsr(word);
#endif
}

ScopedFlushDenormals::ScopedFlushDenormals() noexcept
    : ScopedFlushDenormals(ReadControlWord())
{
}

// Writing the control word costs far more than reading it: write only what changes.
ScopedFlushDenormals::ScopedFlushDenormals(uint32_t callerMode) noexcept
    : mSaved(callerMode)
{
    // A caller mode of 0x1F80 becomes 0x9FC0 and is written; a mode of 0x9FC0 already holds both
    // bits, so the write is skipped.
    if ((mSaved | FlushBits()) != mSaved)
        WriteControlWord(mSaved | FlushBits());
}

ScopedFlushDenormals::~ScopedFlushDenormals() noexcept
{
    // Compares with the live word, so a change made inside the scope is undone too.
    if (ReadControlWord() != mSaved)
        WriteControlWord(mSaved);
}

} // namespace Corvell::WrapperLib

#pragma once

#include <cstdint>

namespace Corvell::WrapperLib
{

/** Sets flush-to-zero and denormals-are-zero for the audio code in its scope and gives the
    caller back its own floating-point mode on exit (also when the engine changed it).
    Reading and writing the control word stall the pipeline: a loop that runs it per engine
    block reads the mode once and hands it in, and only a change is written. Inline: it runs
    several times in every audio block.
    @code
    ScopedFlushDenormals denormals;                     // reads the caller's mode itself
    ScopedFlushDenormals perBlock(callerMode);          // mode read once by the caller
    @endcode
*/
class ScopedFlushDenormals
{
public:
    ScopedFlushDenormals() noexcept
        : ScopedFlushDenormals(ReadControlWord())
    {
    }

    // Writing the control word costs far more than reading it: write only what changes.
    explicit ScopedFlushDenormals(uint32_t callerMode) noexcept
        : mSaved(callerMode)
    {
        if ((mSaved | FlushBits()) != mSaved)
            WriteControlWord(mSaved | FlushBits());
    }

    ~ScopedFlushDenormals() noexcept
    {
        if (ReadControlWord() != mSaved)
            WriteControlWord(mSaved);
    }

    ScopedFlushDenormals(const ScopedFlushDenormals&) = delete;
    ScopedFlushDenormals& operator=(const ScopedFlushDenormals&) = delete;

    /** The floating-point control bits this guard sets: flush-to-zero (bit 15) and
        denormals-are-zero (bit 6) of MXCSR. */
    static constexpr uint32_t FlushBits() noexcept
    {
#if defined(__SSE__) || defined(__x86_64__)
        return 0x8000u | 0x0040u;
#else
        return 0;
#endif
    }

    /** The current floating-point control word (MXCSR on x86). */
    static uint32_t ReadControlWord() noexcept
    {
#if defined(__SSE__) || defined(__x86_64__)
        return __builtin_ia32_stmxcsr();
#else
        return 0;
#endif
    }

    static void WriteControlWord([[maybe_unused]] uint32_t word) noexcept
    {
#if defined(__SSE__) || defined(__x86_64__)
        __builtin_ia32_ldmxcsr(word);
#endif
    }

private:
    uint32_t mSaved = 0;
};

} // namespace Corvell::WrapperLib

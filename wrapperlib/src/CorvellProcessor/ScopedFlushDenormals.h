#pragma once

#include <cstdint>

namespace Corvell::WrapperLib
{

/** Sets flush-to-zero and denormals-are-zero for the audio code in its scope and gives the
    caller back its own floating-point mode on exit (also when the engine changed it).
    Reading and writing the control word stall the pipeline: a loop that runs it per engine
    block reads the mode once and hands it in, and only a change is written.
    @code
    ScopedFlushDenormals denormals;                     // reads the caller's mode itself
    ScopedFlushDenormals perBlock(callerMode);          // mode read once by the caller
    @endcode
*/
class ScopedFlushDenormals
{
public:
    ScopedFlushDenormals() noexcept;
    explicit ScopedFlushDenormals(uint32_t callerMode) noexcept;
    ~ScopedFlushDenormals() noexcept;

    ScopedFlushDenormals(const ScopedFlushDenormals&) = delete;
    ScopedFlushDenormals& operator=(const ScopedFlushDenormals&) = delete;

    /** The floating-point control bits this guard sets. */
    static uint32_t FlushBits() noexcept;
    /** The current floating-point control word (MXCSR on x86). */
    static uint32_t ReadControlWord() noexcept;
    static void WriteControlWord(uint32_t word) noexcept;

private:
    uint32_t mSaved = 0;
};

} // namespace Corvell::WrapperLib

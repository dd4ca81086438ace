#include "basictools/math/mapping/MappingBlockKernels.h"

namespace Corvell::MappingTools::Simd
{

namespace
{
// Constant-initialised to the set every x86-64 processor runs, and widened while the library
// loads, before any host thread can call a curve: the audio thread reads a plain pointer.
constinit const BlockKernels* gKernels = &kFourLaneKernels;

[[maybe_unused]] const bool gWidened = [] {
    if (EightLanesSupported())
        gKernels = &kEightLaneKernels;
    return true;
}();
} // namespace

bool EightLanesSupported() noexcept
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}

const BlockKernels& Kernels() noexcept
{
    return *gKernels;
}

} // namespace Corvell::MappingTools::Simd

#include "wrapperlib/src/VST3/SafetyClipKernels.h"

namespace Corvell::WrapperLib::SafetyClipKernels
{

namespace
{
// Widened while the library loads, before a host can call process: the audio thread reads a
// plain pointer.
constinit ChannelKernel gKernel = &ClipAndScanFourLanes;

[[maybe_unused]] const bool gWidened = [] {
    if (EightLanesSupported())
        gKernel = &ClipAndScanEightLanes;
    return true;
}();
} // namespace

bool EightLanesSupported() noexcept
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

ChannelKernel Kernel() noexcept
{
    return gKernel;
}

} // namespace Corvell::WrapperLib::SafetyClipKernels

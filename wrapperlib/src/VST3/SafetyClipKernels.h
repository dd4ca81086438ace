#pragma once

// The safety clip of one output channel, written once over the compiler's generic vectors and
// built twice: four lanes for any x86-64 processor, eight for processors with AVX2. The wider
// one is chosen once, when the library loads. Audio thread.

#include <cstdint>

namespace Corvell::WrapperLib::SafetyClipKernels
{

/** Clips a channel's loud samples in place, in one pass over it; true when every sample is
    +0 or -0. Samples up to +8 dB pass, louder ones bend continuously towards +12 dB; a NaN
    stays NaN. */
using ChannelKernel = bool (*)(float* samples, int32_t numSamples) noexcept;

/** The kernel for this processor. */
ChannelKernel Kernel() noexcept;

/** Both, so that tests can hold each to the other. */
bool ClipAndScanFourLanes(float* samples, int32_t numSamples) noexcept;
bool ClipAndScanEightLanes(float* samples, int32_t numSamples) noexcept;
bool EightLanesSupported() noexcept;

} // namespace Corvell::WrapperLib::SafetyClipKernels

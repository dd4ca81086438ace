#pragma once

/** A count that changes at every write of a descriptor's engine binding (any table), so that
    the audio thread can tell when the routes it resolved earlier may go elsewhere.
    @code
    const uint64_t seen = GetDescriptorBindingGeneration();
    // ... later, on the audio thread:
    if (GetDescriptorBindingGeneration() != seen) { resolve again }
    @endcode
*/

#include <cstdint>

namespace Corvell::WrapperLib
{

uint64_t GetDescriptorBindingGeneration() noexcept;

} // namespace Corvell::WrapperLib

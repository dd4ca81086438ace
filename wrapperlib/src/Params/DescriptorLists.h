#pragma once

#include "wrapperlib/src/Params/InstrumentParamDesc.h"

#include <cstdint>
#include <vector>

namespace Corvell::WrapperLib
{

/** Lists of a table's descriptors chosen by their flags, kept per table.

    Content loading fills a table once and it is only read afterwards, so a list is made the
    first time it is asked for rather than by walking the table's thousands of descriptors at
    every state capture or preset load; a table that grew since is walked again. Any thread;
    takes a lock.
    @code
    for (const uint32_t index : StateSavedDescriptors(table))
        save(table.GetDescriptor(index));
    @endcode */

/** The descriptors a plug-in state saves (flag kSavedInState and a name), as their indices in
    table order: VST indices first, then internal ones (bit 31 set). */
std::vector<uint32_t> StateSavedDescriptors(const InstrumentParamDesc& table);

/** The local indices (without bit 31) of the descriptors holding any flag of `mask`, or of
    every descriptor when `mask` is 0, in table order. */
struct FlaggedDescriptorIndices
{
    std::vector<uint32_t> mInternal;
    std::vector<uint32_t> mVst;
};
FlaggedDescriptorIndices DescriptorsWithAnyFlag(const InstrumentParamDesc& table, uint32_t mask);

/** Drops the lists kept for a table; its destructor calls it. */
void ForgetDescriptorLists(const InstrumentParamDesc& table) noexcept;

} // namespace Corvell::WrapperLib

#pragma once

#include "wrapperlib/src/Params/InstrumentParamDesc.h"

#include <cstdint>
#include <vector>

namespace Corvell::WrapperLib
{

/** The descriptors of a table that a plug-in state saves (flag kSavedInState and a name), as
    their indices in table order: VST indices first, then internal ones (bit 31 set).

    Content loading fills a table once and it is only read afterwards, so the list is made at
    the table's first capture rather than by walking its thousands of descriptors at every
    one; a table that grew since is walked again. Any thread; takes a lock.
    @code
    for (const uint32_t index : StateSavedDescriptors(table))
        save(table.GetDescriptor(index));
    @endcode */
std::vector<uint32_t> StateSavedDescriptors(const InstrumentParamDesc& table);

} // namespace Corvell::WrapperLib

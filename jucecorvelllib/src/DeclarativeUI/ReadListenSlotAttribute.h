#pragma once

#include "jucecorvelllib/src/Utils/BasicShared.h"

#include <cstdint>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** The processor slot a view follows, from the element's required "listen-slot": "all" gives -1
    (every slot), any other text is an expression over the context's numeric constants,
    truncated toward zero.
    @code
    const std::int64_t slot = ReadListenSlotAttribute(node, shared);   // listen-slot="SLOT + 1"
    @endcode
    Throws CException when the attribute is missing, the expression is malformed or its value
    is not a finite 64-bit integer. */
std::int64_t ReadListenSlotAttribute(const XmlNode& node, const BasicShared& context);

} // namespace Corvell::JuceCorvellLib::DeclarativeUI

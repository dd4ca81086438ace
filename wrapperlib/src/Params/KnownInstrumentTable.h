#pragma once

#include "wrapperlib/src/Params/InstrumentParamDescArray.h"

#include <cstdint>

namespace Corvell::WrapperLib
{

/** The descriptor table of an instrument key, found once.

    The registry never removes or replaces a table, so a table once found stays the key's
    table: only a key that had none yet, or another key, is looked up again. Answers exactly
    what FindInstrumentParamDesc answers. Audio thread: no lock, no allocation; one holder per
    thread.
    @code
    KnownInstrumentTable table;
    if (table.Find(handler->GetInstrumentKey()) == nullptr) ...
    @endcode
*/
class KnownInstrumentTable
{
public:
    InstrumentParamDesc* Find(int32_t instrumentKey) noexcept
    {
        if (mTable == nullptr || instrumentKey != mKey)
        {
            mTable = FindInstrumentParamDesc(instrumentKey);
            mKey = instrumentKey;
        }
        return mTable;
    }

private:
    int32_t mKey = 0;
    InstrumentParamDesc* mTable = nullptr;
};

} // namespace Corvell::WrapperLib

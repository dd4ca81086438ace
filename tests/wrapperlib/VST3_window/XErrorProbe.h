#pragma once

// A connection of the test's own, on which the X errors of the whole process are counted
// (XErrors.h), and a look at which atoms the display has. The X headers stay in the probe's own
// file: their macros clash with the toolkit's names.

#include "tests/support/XErrors.h"

#include <string>

namespace KeystrandTest
{

/** Counts every X error of the process from now on, on a connection of its own that stays
    open; false, with the reason in `why`, without a display. */
bool StartCountingXErrors(std::string& why);

/** Whether the display has `atom`, looked up without interning it. */
bool DisplayHasAtom(const char* atom);

} // namespace KeystrandTest

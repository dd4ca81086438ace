#pragma once

// The X errors of the whole process, counted instead of ending it (Xlib's default handler
// exits at the first), and a look at which atoms the display has. The X headers stay in the
// probe's own file: their macros clash with the toolkit's names.

#include <string>

namespace KeystrandTest
{

/** Counts every X error of the process from now on, on a connection of its own that stays
    open; false, with the reason in `why`, without a display. */
bool StartCountingXErrors(std::string& why);

/** The X errors counted so far. */
int CountedXErrors() noexcept;

/** The last one, as "error E on request R", for a failure message; empty before one. */
std::string LastCountedXError();

/** Whether the display has `atom`, looked up without interning it. */
bool DisplayHasAtom(const char* atom);

} // namespace KeystrandTest

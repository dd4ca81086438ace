// Linked into the test programs that open windows with a toolkit they start themselves: before
// any test starts it, a display gets the atoms a window manager would have made, and X errors
// are counted instead of ending the process (see XErrors.h). Without a display, nothing.

#include "tests/support/VirtualDisplay.h"

#include <string>

namespace
{
std::string gDisplayProblem;
[[maybe_unused]] const bool gDisplayReady = KeystrandTest::PrepareDisplay(gDisplayProblem);
} // namespace

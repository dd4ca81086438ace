/*
 * Keeps one process-wide display connection, opened on first use and not closed here; atom lookups
 * answer false until StartCountingXErrors has opened it, and a failed open is tried again.
 */
#include "tests/wrapperlib/VST3_window/XErrorProbe.h"

#include "tests/support/XErrors.h"

#include <X11/Xlib.h>

namespace KeystrandTest
{

namespace
{
Display* gDisplay = nullptr;
} // namespace

bool StartCountingXErrors(std::string& why)
{
    CountXErrors();
    if (gDisplay == nullptr)
        gDisplay = XOpenDisplay(nullptr);
    if (gDisplay == nullptr)
        why = "the display cannot be opened";
    return gDisplay != nullptr;
}

bool DisplayHasAtom(const char* atom)
{
    return gDisplay != nullptr && XInternAtom(gDisplay, atom, True) != None;
}

} // namespace KeystrandTest

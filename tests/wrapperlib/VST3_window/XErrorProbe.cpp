#include "tests/wrapperlib/VST3_window/XErrorProbe.h"

#include <X11/Xlib.h>

#include <atomic>

namespace KeystrandTest
{

namespace
{
std::atomic<int> gErrors { 0 };
std::atomic<int> gLastError { 0 };
std::atomic<int> gLastRequest { 0 };
Display* gDisplay = nullptr;

int CountError(Display*, XErrorEvent* event)
{
    ++gErrors;
    gLastError = event->error_code;
    gLastRequest = event->request_code;
    return 0;
}
} // namespace

bool StartCountingXErrors(std::string& why)
{
    XSetErrorHandler(CountError);
    if (gDisplay == nullptr)
        gDisplay = XOpenDisplay(nullptr);
    if (gDisplay == nullptr)
        why = "the display cannot be opened";
    return gDisplay != nullptr;
}

int CountedXErrors() noexcept
{
    return gErrors.load();
}

std::string LastCountedXError()
{
    if (gErrors.load() == 0)
        return {};
    return "error " + std::to_string(gLastError.load()) + " on request " + std::to_string(gLastRequest.load());
}

bool DisplayHasAtom(const char* atom)
{
    return gDisplay != nullptr && XInternAtom(gDisplay, atom, True) != None;
}

} // namespace KeystrandTest

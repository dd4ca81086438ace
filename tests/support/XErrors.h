#pragma once

// The X errors of the whole process, counted instead of ending it: Xlib's default handler exits
// at the first, which would end a window test program at its first failing request. Xlib keeps
// one handler for every connection of the process, the toolkit's and the module's too. It is
// loaded as the toolkit loads it, so that the tests need not include the X headers beside the
// toolkit's. FailTestsOnXErrors.cpp fails the test during which one arrives.

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace KeystrandTest
{

namespace XErrorsDetail
{

// The head of Xlib's XErrorEvent, whose layout is part of Xlib's ABI.
struct ErrorEventHead
{
    int type;
    void* display;
    unsigned long resourceId;
    unsigned long serial;
    unsigned char errorCode;
    unsigned char requestCode;
    unsigned char minorCode;
};

using GetErrorText = int (*)(void*, int, char*, int);
using GetDatabaseText = int (*)(void*, const char*, const char*, const char*, char*, int);

inline std::atomic<int> gCount { 0 };
inline std::mutex gLastMutex;
inline std::string gLast;
inline std::mutex gIgnoredMutex;
inline std::vector<std::pair<void*, int>> gIgnored;
inline GetErrorText gGetErrorText = nullptr;
inline GetDatabaseText gGetDatabaseText = nullptr;

inline std::string Hex(unsigned long value)
{
    char text[24];
    std::snprintf(text, sizeof text, "0x%lx", value);
    return text;
}

/** As Xlib's default handler names it: the error's text and code, the request's name and codes. */
inline std::string Describe(void* display, const ErrorEventHead& head)
{
    char error[128] = "";
    if (gGetErrorText != nullptr)
        gGetErrorText(display, head.errorCode, error, sizeof error);
    const std::string number = std::to_string(head.requestCode);
    char request[128] = "";
    // Core requests only: an extension's own start from 128.
    if (gGetDatabaseText != nullptr && head.requestCode < 128)
        gGetDatabaseText(display, "XRequest", number.c_str(), "", request, sizeof request);
    return std::string(error) + " (error " + std::to_string(head.errorCode) + ") on request " + number
        + (request[0] != '\0' ? std::string(" (") + request + ")" : std::string()) + ", minor "
        + std::to_string(head.minorCode) + ", resource " + Hex(head.resourceId);
}

inline bool Ignored(const ErrorEventHead& head)
{
    std::lock_guard<std::mutex> lock(gIgnoredMutex);
    return std::find(gIgnored.begin(), gIgnored.end(), std::make_pair(head.display, int(head.requestCode)))
        != gIgnored.end();
}

inline int CountError(void* display, void* event)
{
    if (event != nullptr)
    {
        const auto& head = *static_cast<const ErrorEventHead*>(event);
        if (Ignored(head))
            return 0;
        const std::string described = Describe(display, head);
        std::lock_guard<std::mutex> lock(gLastMutex);
        gLast = described;
    }
    ++gCount;
    return 0;
}

inline bool Install()
{
    if (std::getenv("DISPLAY") == nullptr)
        return false;
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_GLOBAL);
    if (xlib == nullptr)
        return false;
    using Handler = int (*)(void*, void*);
    using SetHandler = Handler (*)(Handler);
    auto setHandler = reinterpret_cast<SetHandler>(dlsym(xlib, "XSetErrorHandler"));
    if (setHandler == nullptr)
        return false;
    gGetErrorText = reinterpret_cast<GetErrorText>(dlsym(xlib, "XGetErrorText"));
    gGetDatabaseText = reinterpret_cast<GetDatabaseText>(dlsym(xlib, "XGetErrorDatabaseText"));
    // The toolkit installs no handler of its own outside a standalone application.
    setHandler(CountError);
    return true;
}

} // namespace XErrorsDetail

/** Whether the program runs as in a host that keeps Xlib's default error handler, on a display
    no window manager ran on (KEYSTRAND_TEST_XLIB_DEFAULT_HANDLER set): an X error ends the
    process, and the tests intern nothing for the toolkit, so the product's own code does. */
inline bool XlibDefaultHandlerAsked() noexcept
{
    return std::getenv("KEYSTRAND_TEST_XLIB_DEFAULT_HANDLER") != nullptr;
}

/** Counts every X error of the process from now on; false without a display or Xlib, and
    when Xlib's default handler is asked for. Installed once a process. */
inline bool CountXErrors()
{
    static const bool installed = !XlibDefaultHandlerAsked() && XErrorsDetail::Install();
    return installed;
}

/** Errors of `requestCode` on the connection `display` are not counted: the software GL
    driver draws into a test's pbuffer with a request the server refuses on one, and carries on. */
inline void IgnoreXErrorsOf(void* display, int requestCode)
{
    std::lock_guard<std::mutex> lock(XErrorsDetail::gIgnoredMutex);
    XErrorsDetail::gIgnored.emplace_back(display, requestCode);
}

/** The X errors counted so far. */
inline int XErrorCount() noexcept
{
    return XErrorsDetail::gCount.load();
}

/** The last X error counted, for a failure message; empty before one. */
inline std::string LastXError()
{
    std::lock_guard<std::mutex> lock(XErrorsDetail::gLastMutex);
    return XErrorsDetail::gLast;
}

} // namespace KeystrandTest

#pragma once

// Real windows on the virtual X server the window test programs run under. No window manager
// runs there, and the toolkit looks the manager's atoms up with only-if-exists: without them
// it sends requests naming atom 0, and Xlib's default handler ends the process on the first
// "BadAtom". So the atoms are interned before the toolkit starts, and X errors are counted
// instead of ending the process. Xlib is loaded as the toolkit loads it, so that the error
// handler is the one its connection uses.

#include "tests/support/WindowManagerAtoms.h"

#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace KeystrandTest
{

namespace VirtualDisplayDetail
{

// The head of Xlib's XErrorEvent, whose layout is part of Xlib's ABI; spelled here so that the
// tests need not include the X headers beside the toolkit's.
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

inline std::atomic<int> gErrorCount { 0 };
inline std::atomic<int> gLastErrorCode { 0 };
inline std::atomic<int> gLastRequestCode { 0 };
// The open connection, kept where the leak checker can see it.
inline void* gDisplay = nullptr;

inline int CountError(void*, void* event)
{
    ++gErrorCount;
    if (event != nullptr)
    {
        const auto* head = static_cast<const ErrorEventHead*>(event);
        gLastErrorCode = head->errorCode;
        gLastRequestCode = head->requestCode;
    }
    return 0;
}

struct State
{
    bool ready = false;
    std::string why;
};

inline State Prepare()
{
    if (std::getenv("DISPLAY") == nullptr)
        return { false, "no DISPLAY" };
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_GLOBAL);
    if (xlib == nullptr)
        return { false, "no libX11" };
    using Open = void* (*) (const char*);
    using Intern = unsigned long (*)(void*, const char*, int);
    using Sync = int (*)(void*, int);
    using Handler = int (*)(void*, void*);
    using SetHandler = Handler (*)(Handler);
    auto open = reinterpret_cast<Open>(dlsym(xlib, "XOpenDisplay"));
    auto intern = reinterpret_cast<Intern>(dlsym(xlib, "XInternAtom"));
    auto sync = reinterpret_cast<Sync>(dlsym(xlib, "XSync"));
    auto setHandler = reinterpret_cast<SetHandler>(dlsym(xlib, "XSetErrorHandler"));
    if (open == nullptr || intern == nullptr || sync == nullptr || setHandler == nullptr)
        return { false, "Xlib without its entry points" };
    // The toolkit installs no handler of its own outside a standalone application.
    setHandler(CountError);
    void* display = open(nullptr);
    // A virtual server started just before may not accept connections yet.
    for (int attempt = 0; display == nullptr && attempt < 20; ++attempt)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        display = open(nullptr);
    }
    if (display == nullptr)
        return { false, "the display cannot be opened" };
    for (const char* name : kWindowManagerAtoms)
        intern(display, name, 0);
    sync(display, 0);
    // The connection stays open: the server forgets its atoms when its last client leaves.
    gDisplay = display;
    return { true, {} };
}

} // namespace VirtualDisplayDetail

/** Makes the window atoms the toolkit looks up when it starts and counts X errors from then
    on; false, with the reason in `why`, without a display. Call it before the toolkit starts
    (from a namespace-scope initialiser): it reads the atoms once. Prepared once a process. */
inline bool PrepareDisplay(std::string& why)
{
    static const VirtualDisplayDetail::State state = VirtualDisplayDetail::Prepare();
    why = state.why;
    return state.ready;
}

/** The X errors seen by any connection of the process since PrepareDisplay. */
inline int XErrorCount() noexcept
{
    return VirtualDisplayDetail::gErrorCount.load();
}

/** The last X error, as "error E on request R", for a failure message; empty before one. */
inline std::string LastXError()
{
    if (XErrorCount() == 0)
        return {};
    return "error " + std::to_string(VirtualDisplayDetail::gLastErrorCode.load()) + " on request "
        + std::to_string(VirtualDisplayDetail::gLastRequestCode.load());
}

} // namespace KeystrandTest

#pragma once

// Real windows on the virtual X server the window test programs run under. No window manager
// runs there, and the toolkit looks the manager's atoms up with only-if-exists: without them
// it sends requests naming atom 0, which fail with "BadAtom". So the atoms are interned before
// the toolkit starts, and X errors are counted instead of ending the process (XErrors.h).

#include "tests/support/WindowManagerAtoms.h"
#include "tests/support/XErrors.h"

#include <dlfcn.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace KeystrandTest
{

namespace VirtualDisplayDetail
{

// The open connection, kept where the leak checker can see it.
inline void* gDisplay = nullptr;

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
    auto open = reinterpret_cast<Open>(dlsym(xlib, "XOpenDisplay"));
    auto intern = reinterpret_cast<Intern>(dlsym(xlib, "XInternAtom"));
    auto sync = reinterpret_cast<Sync>(dlsym(xlib, "XSync"));
    if (open == nullptr || intern == nullptr || sync == nullptr)
        return { false, "Xlib without its entry points" };
    CountXErrors();
    void* display = open(nullptr);
    // A virtual server started just before may not accept connections yet.
    for (int attempt = 0; display == nullptr && attempt < 20; ++attempt)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        display = open(nullptr);
    }
    if (display == nullptr)
        return { false, "the display cannot be opened" };
    if (!XlibDefaultHandlerAsked())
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

} // namespace KeystrandTest

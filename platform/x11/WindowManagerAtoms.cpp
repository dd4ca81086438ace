#include "platform/x11/WindowManagerAtoms.h"

#include "platform/win/WinServices.h"

#include <cstdlib>
#include <string>

namespace Corvell::Platform
{

namespace
{

// The atoms the toolkit (JUCE 7's X11 window system) looks up with only-if-exists when it opens
// its display; the others it names it interns itself, or checks for None.
constexpr const char* kAtomsReadAtStart[] = {
    "WM_PROTOCOLS",         "WM_TAKE_FOCUS",       "WM_DELETE_WINDOW",
    "_NET_WM_PING",         "WM_CHANGE_STATE",     "WM_STATE",
    "_NET_WM_WINDOW_TYPE",  "_NET_WM_STATE",       "_NET_WM_STATE_HIDDEN",
};

// Xlib is loaded by its soname, as the toolkit loads it: the module never needs it to load.
using OpenDisplay = void* (*) (const char*);
using CloseDisplay = int (*)(void*);
using InternAtom = unsigned long (*)(void*, const char*, int);
using Sync = int (*)(void*, int);

} // namespace

WindowManagerAtoms::WindowManagerAtoms() noexcept
{
    try
    {
        // The name the toolkit opens.
        const char* variable = std::getenv("DISPLAY");
        const std::string name = variable != nullptr && *variable != '\0' ? variable : ":0.0";
        std::string error;
        mLibrary = OpenLibrary("libX11.so.6", error);
        if (mLibrary == nullptr)
            return;
        auto open = reinterpret_cast<OpenDisplay>(FindLibrarySymbol(mLibrary, "XOpenDisplay"));
        auto intern = reinterpret_cast<InternAtom>(FindLibrarySymbol(mLibrary, "XInternAtom"));
        auto sync = reinterpret_cast<Sync>(FindLibrarySymbol(mLibrary, "XSync"));
        if (open == nullptr || intern == nullptr || sync == nullptr)
            return;
        mDisplay = open(name.c_str());
        if (mDisplay == nullptr)
            return;
        for (const char* atom : kAtomsReadAtStart)
            intern(mDisplay, atom, 0);
        sync(mDisplay, 0);
    }
    catch (...)
    {
    }
}

WindowManagerAtoms::~WindowManagerAtoms()
{
    if (mDisplay != nullptr)
        if (auto close = reinterpret_cast<CloseDisplay>(FindLibrarySymbol(mLibrary, "XCloseDisplay")))
            close(mDisplay);
    CloseLibrary(mLibrary);
}

} // namespace Corvell::Platform

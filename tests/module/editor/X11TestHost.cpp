/*
 * Plays the host for an editor under test: it makes windows, serves callbacks and judges the
 * result by the pixels on the server. A view is attached to a window from the connection and asks
 * the plug frame for the run loop through queryInterface. It then registers descriptors and
 * timers, which run only inside Pump, on the thread that calls it. A resize request goes to the
 * frame and straight back to the view's onSize. Apart from the destructor and IsOpen, the
 * connection's members that talk to the server need an open display.
 */
#include "tests/module/editor/X11TestHost.h"

#include "tests/support/WindowManagerAtoms.h"
#include "tests/support/XErrors.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <link.h>
#include <poll.h>

namespace KeystrandTest
{

using namespace Steinberg;

namespace
{

// What the main view draws: its background colour and a light title on it.
constexpr unsigned long kBackground = 0x1b2430;
constexpr int kTitleBandHeight = 100;

// Shifts the wanted byte down and masks it: for 0x1b2430, shift 16 gives 0x1b, shift 8 gives 0x24
// and shift 0 gives 0x30.
int Channel(unsigned long rgb, int shift)
{
    return static_cast<int>((rgb >> shift) & 0xFF);
}

// All three channels must be bright, so the background (27, 36, 48) fails and a light grey of 200
// passes.
bool IsLight(unsigned long rgb)
{
    return Channel(rgb, 16) > 180 && Channel(rgb, 8) > 180 && Channel(rgb, 0) > 180;
}

} // namespace

// ============================================================================================
X11Connection::X11Connection()
{
    CountXErrors();
    mDisplay = XOpenDisplay(nullptr);
    if (mDisplay == nullptr || XlibDefaultHandlerAsked())
        return;
    // False for only-if-exists makes the server create the atoms that are missing.
    for (const char* name : kWindowManagerAtoms)
        XInternAtom(mDisplay, name, False);
    XSync(mDisplay, False);
}

X11Connection::~X11Connection()
{
    if (mDisplay == nullptr)
        return;
    for (::Window window : mWindows)
        XDestroyWindow(mDisplay, window);
    XSync(mDisplay, False);
    XCloseDisplay(mDisplay);
}

::Window X11Connection::CreateHostWindow(int width, int height)
{
    const int screen = DefaultScreen(mDisplay);
    // Windows in use at the same time must not overlap: what covers a window is what a
    // snapshot of it returns. Four places in turn, side by side.
    const size_t place = mWindows.size() % 4;
    // With windows 800 wide the places start at 0, 808, 1616 and 2424, and the fifth window is
    // back at 0. They stay apart only if the windows have the same width.
    const int x = static_cast<int>(place) * (width + 8);
    const int y = 0;
    ::Window window = XCreateSimpleWindow(mDisplay, RootWindow(mDisplay, screen), x, y,
                                          static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
                                          BlackPixel(mDisplay, screen), BlackPixel(mDisplay, screen));
    XMapWindow(mDisplay, window);
    // Waits until the server has the window, so that its id is valid for a client on another
    // connection.
    XSync(mDisplay, False);
    // Remembered for the destructor, and the count picks the next window's place.
    mWindows.push_back(window);
    return window;
}

std::vector<::Window> X11Connection::Children(::Window parent)
{
    std::vector<::Window> result;
    ::Window root = 0;
    ::Window parentOut = 0;
    ::Window* children = nullptr;
    unsigned count = 0;
    XSync(mDisplay, False);
    // A failed query and a window without children both give an empty list.
    if (XQueryTree(mDisplay, parent, &root, &parentOut, &children, &count) != 0 && children != nullptr)
    {
        result.assign(children, children + count);
        XFree(children);
    }
    return result;
}

void X11Connection::KeepGlDriverLoaded()
{
    // The names are gathered first: dlopen inside the walk would take the loader's lock again
    // while another thread (a GL render thread) may be loading with it.
    std::vector<std::string> drivers;
    // The callback is a plain C function pointer, so the lambda captures nothing and gets the
    // vector through the data argument. Returning 0 continues the walk.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* found) {
            const std::string name = info->dlpi_name != nullptr ? info->dlpi_name : "";
            if (name.find("libLLVM") != std::string::npos || name.find("_dri.so") != std::string::npos)
                static_cast<std::vector<std::string>*>(found)->push_back(name);
            return 0;
        },
        &drivers);
    // RTLD_NOLOAD only finds a library that is already loaded, and RTLD_NODELETE marks it to stay.
    // One that has gone since the walk is not loaded again.
    for (const std::string& name : drivers)
        dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

bool X11Connection::HasGlx()
{
    int opcode = 0;
    int event = 0;
    int error = 0;
    return XQueryExtension(mDisplay, "GLX", &opcode, &event, &error) != 0;
}

bool X11Connection::HasXTest()
{
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    return XTestQueryExtension(mDisplay, &event, &error, &major, &minor) != 0;
}

void X11Connection::PointerAt(::Window window, int x, int y)
{
    int rootX = 0;
    int rootY = 0;
    ::Window child = 0;
    // XTest takes root window coordinates: x 10 in a window placed at 808 becomes 818.
    XTranslateCoordinates(mDisplay, window, DefaultRootWindow(mDisplay), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent(mDisplay, DefaultScreen(mDisplay), rootX, rootY, CurrentTime);
    // Sends the request without waiting. A button event sent later on this connection is still
    // handled after the motion.
    XFlush(mDisplay);
}

void X11Connection::LeftButton(bool pressed)
{
    XTestFakeButtonEvent(mDisplay, Button1, pressed ? True : False, CurrentTime);
    XFlush(mDisplay);
}

bool X11Connection::GetWindowSize(::Window window, int& width, int& height)
{
    XWindowAttributes attributes {};
    XSync(mDisplay, False);
    // On failure the caller's width and height keep their old values.
    if (XGetWindowAttributes(mDisplay, window, &attributes) == 0)
        return false;
    width = attributes.width;
    height = attributes.height;
    return true;
}

std::vector<unsigned long> X11Connection::Snapshot(::Window window, int x, int y, int width, int height)
{
    std::vector<unsigned long> pixels;
    XSync(mDisplay, False);
    XImage* image = XGetImage(mDisplay, window, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height),
                              AllPlanes, ZPixmap);
    // XGetImage gives null when, for example, the rectangle reaches outside the window.
    if (image == nullptr)
        return pixels;
    pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
    // Row by row from the top. The mask drops what lies above the 24 colour bits, so that pixels
    // compare equal to kBackground.
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            pixels.push_back(XGetPixel(image, column, row) & 0xFFFFFFul);
    XDestroyImage(image);
    return pixels;
}

bool ShowsMainView(X11Connection& x11, ::Window window, int width, int height)
{
    // Whatever draws it now stays loaded past the instance that loaded it.
    X11Connection::KeepGlDriverLoaded();
    // A patch near the lower left corner: at height 560 it covers x 4 to 23 and y 536 to 555. All
    // 400 pixels must be background. The empty check is needed because any_of finds nothing wrong
    // in an empty list.
    const std::vector<unsigned long> lower = x11.Snapshot(window, 4, height - 24, 20, 20);
    if (lower.empty() || std::any_of(lower.begin(), lower.end(), [](unsigned long p) { return p != kBackground; }))
        return false;
    const std::vector<unsigned long> title = x11.Snapshot(window, 0, 0, width, kTitleBandHeight);
    // More than 20 light pixels are asked for, so a few stray ones do not pass for a title. A
    // failed snapshot counts 0.
    return std::count_if(title.begin(), title.end(), IsLight) > 20;
}

// ============================================================================================
void TestRunLoop::Pump(std::chrono::milliseconds duration, const std::function<bool()>& done)
{
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end)
    {
        // Asked before serving, so a condition that already holds returns at once.
        if (done && done())
            return;
        // Built anew each round because callbacks change the registrations. No callback runs
        // between here and the copy below, so index i means the same handler in both lists.
        std::vector<pollfd> descriptors;
        for (const Handler& entry : mHandlers)
            descriptors.push_back({ entry.fd, POLLIN, 0 });
        // Waits at most 5 ms, so timers and the deadline are looked at often even when no
        // descriptor is ready.
        poll(descriptors.data(), descriptors.size(), 5);
        // Copies: a callback may register or unregister handlers and timers.
        const std::vector<Handler> handlers = mHandlers;
        for (size_t i = 0; i < descriptors.size() && i < handlers.size(); ++i)
            if ((descriptors[i].revents & (POLLIN | POLLHUP | POLLERR)) != 0)
                handlers[i].handler->onFDIsSet(handlers[i].fd);
        const auto now = std::chrono::steady_clock::now();
        const std::vector<Timer> timers = mTimers;
        for (const Timer& timer : timers)
        {
            // Looked up in the live list, since an earlier callback of this round may have
            // unregistered it.
            auto found = std::find_if(mTimers.begin(), mTimers.end(),
                                      [&](const Timer& t) { return t.handler == timer.handler; });
            if (found == mTimers.end() || found->due > now)
                continue;
            // Set before the callback, which may change mTimers and leave `found` invalid.
            // Counting from now drops missed ticks: a 10 ms timer that is 35 ms late fires once.
            found->due = now + found->interval;
            timer.handler->onTimer();
        }
    }
}

tresult PLUGIN_API TestRunLoop::registerEventHandler(Linux::IEventHandler* handler, Linux::FileDescriptor fd)
{
    if (handler == nullptr)
        return kInvalidArgument;
    mHandlers.push_back({ handler, fd });
    return kResultTrue;
}

tresult PLUGIN_API TestRunLoop::unregisterEventHandler(Linux::IEventHandler* handler)
{
    const auto before = mHandlers.size();
    // Removes every descriptor registered for this handler; kResultFalse tells that there was
    // none.
    mHandlers.erase(std::remove_if(mHandlers.begin(), mHandlers.end(),
                                   [&](const Handler& entry) { return entry.handler == handler; }),
                    mHandlers.end());
    return mHandlers.size() != before ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API TestRunLoop::registerTimer(Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds)
{
    // A zero interval is refused: such a timer would be due in every round.
    if (handler == nullptr || milliseconds == 0)
        return kInvalidArgument;
    const auto interval = std::chrono::milliseconds(milliseconds);
    // The first call comes one full interval after registering.
    mTimers.push_back({ handler, interval, std::chrono::steady_clock::now() + interval });
    return kResultTrue;
}

tresult PLUGIN_API TestRunLoop::unregisterTimer(Linux::ITimerHandler* handler)
{
    const auto before = mTimers.size();
    mTimers.erase(std::remove_if(mTimers.begin(), mTimers.end(),
                                 [&](const Timer& entry) { return entry.handler == handler; }),
                  mTimers.end());
    return mTimers.size() != before ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API TestRunLoop::queryInterface(const TUID iid, void** obj)
{
    if (FUnknownPrivate::iidEqual(iid, Linux::IRunLoop::iid) || FUnknownPrivate::iidEqual(iid, FUnknown::iid))
    {
        // The caller owns this reference. The count is only kept for References(); reaching zero
        // destroys nothing.
        addRef();
        *obj = static_cast<Linux::IRunLoop*>(this);
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

// ============================================================================================
tresult PLUGIN_API TestPlugFrame::resizeView(IPlugView* view, ViewRect* newSize)
{
    // Counted before the arguments are checked, so a refused request counts too.
    ++mResizeRequests;
    if (view == nullptr || newSize == nullptr)
        return kInvalidArgument;
    mLastRequest = *newSize;
    // Grants the request at once, and the view's answer becomes the host's.
    return view->onSize(newSize);
}

tresult PLUGIN_API TestPlugFrame::queryInterface(const TUID iid, void** obj)
{
    // The loop takes the reference here, not the frame. Without a loop the query falls through to
    // kNoInterface.
    if (mRunLoop != nullptr && FUnknownPrivate::iidEqual(iid, Linux::IRunLoop::iid))
        return mRunLoop->queryInterface(iid, obj);
    if (FUnknownPrivate::iidEqual(iid, IPlugFrame::iid) || FUnknownPrivate::iidEqual(iid, FUnknown::iid))
    {
        *obj = static_cast<IPlugFrame*>(this);
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

} // namespace KeystrandTest

#pragma once

/** The window side of a test host that shows a module's editor: an X11 connection with a
    top-level window to embed into, a run loop of the kind Linux VST3 hosts hand their plug-ins
    (`Steinberg::Linux::IRunLoop`, served by polling its descriptors and firing its timers on
    the test's thread), and a plug frame that offers that run loop.

    Under Xvfb there is no window manager: the connection interns the manager's atoms first
    (JUCE looks them up with only-if-exists) and keeps them alive while it is open, and X errors
    are counted instead of ending the process (the test during which one arrives fails). Asked
    to run with Xlib's default handler (XlibDefaultHandlerAsked), it does neither: the product
    interns what its toolkit needs, and an X error ends the process, as in many hosts.
*/

#include "pluginterfaces/gui/iplugview.h"

#include <X11/Xlib.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace KeystrandTest
{

/** One connection to the X server named by DISPLAY; IsOpen is false without one. */
class X11Connection
{
public:
    X11Connection();
    ~X11Connection();

    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    bool IsOpen() const noexcept { return mDisplay != nullptr; }
    ::Display* Get() const noexcept { return mDisplay; }

    /** A mapped top-level window of the given size, apart from the three made before it (the
        screen must hold two by two of them); destroyed with the connection. */
    ::Window CreateHostWindow(int width, int height);
    /** The windows embedded into `parent` (JUCE's peer, once attached). */
    std::vector<::Window> Children(::Window parent);
    /** The size of a window as the server knows it. */
    bool GetWindowSize(::Window window, int& width, int& height);
    /** The 0xRRGGBB colours of a rectangle of `window` (children included); empty on failure. */
    std::vector<unsigned long> Snapshot(::Window window, int x, int y, int width, int height);

    /** Whether the server offers OpenGL windows (the GLX extension). */
    bool HasGlx();
    /** Whether the server takes synthetic input (the XTest extension). */
    bool HasXTest();
    /** Moves the pointer to (x, y) of `window` through XTest. */
    void PointerAt(::Window window, int x, int y);
    /** Presses or releases the left button where the pointer is, through XTest. */
    void LeftButton(bool pressed);

    /** Keeps the GL driver libraries that are loaded now (the software driver and its shader
        compiler) loaded until the process ends. The module loads them and they go when it is
        unloaded, leaving the compiler's own blocks unreachable: the leak checker would blame
        the test for them. */
    static void KeepGlDriverLoaded();

private:
    ::Display* mDisplay = nullptr;
    std::vector<::Window> mWindows;
};

/** Why an editor window test cannot run: the bundle is not the product, or there is no X
    server; empty when it can. */
inline std::string EditorWindowSkipReason(bool isProduct, const X11Connection& x11)
{
    if (!isProduct)
        return "only the product has an editor";
    if (!x11.IsOpen())
        return "no X server (run under xvfb-run)";
    return {};
}

/** Whether the product's editor in `window` (of the given size) shows its main view: its
    background and the light title on it. Keeps the GL driver loaded (see KeepGlDriverLoaded). */
bool ShowsMainView(X11Connection& x11, ::Window window, int width, int height);

/** A host run loop: descriptors polled and timers fired by Pump, on the calling thread. */
class TestRunLoop : public Steinberg::Linux::IRunLoop
{
public:
    /** Serves handlers and timers for `duration`, or until `done` answers true. */
    void Pump(std::chrono::milliseconds duration, const std::function<bool()>& done = {});

    size_t HandlerCount() const noexcept { return mHandlers.size(); }
    size_t TimerCount() const noexcept { return mTimers.size(); }
    /** References held on this loop by the module (addRef minus release). */
    int References() const noexcept { return mReferences; }

    Steinberg::tresult PLUGIN_API registerEventHandler(Steinberg::Linux::IEventHandler* handler,
                                                       Steinberg::Linux::FileDescriptor fd) override;
    Steinberg::tresult PLUGIN_API unregisterEventHandler(Steinberg::Linux::IEventHandler* handler) override;
    Steinberg::tresult PLUGIN_API registerTimer(Steinberg::Linux::ITimerHandler* handler,
                                                Steinberg::Linux::TimerInterval milliseconds) override;
    Steinberg::tresult PLUGIN_API unregisterTimer(Steinberg::Linux::ITimerHandler* handler) override;

    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
    Steinberg::uint32 PLUGIN_API addRef() override { return static_cast<Steinberg::uint32>(++mReferences); }
    Steinberg::uint32 PLUGIN_API release() override { return static_cast<Steinberg::uint32>(--mReferences); }

private:
    struct Handler
    {
        Steinberg::Linux::IEventHandler* handler;
        Steinberg::Linux::FileDescriptor fd;
    };
    struct Timer
    {
        Steinberg::Linux::ITimerHandler* handler;
        std::chrono::milliseconds interval;
        std::chrono::steady_clock::time_point due;
    };
    std::vector<Handler> mHandlers;
    std::vector<Timer> mTimers;
    int mReferences = 0;
};

/** The host's frame around a view: offers `runLoop` (when given) and applies resize requests. */
class TestPlugFrame : public Steinberg::IPlugFrame
{
public:
    explicit TestPlugFrame(TestRunLoop* runLoop) : mRunLoop(runLoop) {}

    int ResizeRequests() const noexcept { return mResizeRequests; }
    /** The size of the last request; empty before one. */
    Steinberg::ViewRect LastRequest() const noexcept { return mLastRequest; }

    Steinberg::tresult PLUGIN_API resizeView(Steinberg::IPlugView* view, Steinberg::ViewRect* newSize) override;
    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

private:
    TestRunLoop* mRunLoop;
    int mResizeRequests = 0;
    Steinberg::ViewRect mLastRequest { 0, 0, 0, 0 };
};

} // namespace KeystrandTest

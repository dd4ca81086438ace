/*
 * Reads pixels and geometry from the X server and feeds it mouse and keyboard input through XTest.
 * Each exported function opens its own connection, does one job and closes it, so the only state
 * that passes between calls is the server's: pointer position, held buttons and input focus.
 * Callers therefore move the pointer before using a button and set the focus before typing.
 * OtherProgramWindow differs in keeping its connection open for as long as it lives. Without a
 * display the functions return empty, false or 0, or do nothing.
 */
#include "tests/talvor/gui_window/WindowGrab.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <dlfcn.h>

namespace KeystrandTest
{

namespace
{
#if defined(__SANITIZE_ADDRESS__)
// Mesa's GLX library and its driver are unloaded when the editor's display closes at exit; the
// blocks their globals still point to would then read as leaks. Kept loaded, they stay reachable.
[[maybe_unused]] const bool kGlxKeptLoaded = [] {
    // RTLD_NODELETE outlasts any later dlclose, so the returned handle need not be kept. A library
    // that fails to load is passed over.
    for (const char* library : { "libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so" })
        dlopen(library, RTLD_NOW | RTLD_NODELETE);
    return true;
}();
#endif

/** One connection per call: the toolkit's own is served on its message thread. */
struct Connection
{
    // A null name means the server in DISPLAY. The result is null when that cannot be reached, so
    // users of this struct test `display` first.
    Connection() : display(XOpenDisplay(nullptr)) {}
    ~Connection()
    {
        if (display != nullptr)
            XCloseDisplay(display);
    }
    ::Display* display;
};

// Flattens one XImage row by row: pixel (column, row) lands at row * width + column, so with width
// 4 the pixel (1, 2) is element 9. Failures give an empty vector, never a partly filled one.
std::vector<std::uint32_t> ReadArea(::Display* display, ::Window window, int x, int y, int width, int height)
{
    if (display == nullptr || window == 0 || width <= 0 || height <= 0)
        return {};
    XSync(display, False);
    // The window must be viewable and the area must lie inside it; otherwise the server answers
    // with a BadMatch error.
    XImage* image = XGetImage(display, window, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height),
                              AllPlanes, ZPixmap);
    if (image == nullptr)
        return {};
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, column, row) & 0xFFFFFF));
    // Frees the pixel data along with the structure, so it has to follow the last XGetPixel.
    XDestroyImage(image);
    return pixels;
}
} // namespace

std::vector<std::uint32_t> GrabWindow(unsigned long window, int width, int height)
{
    Connection x11;
    return ReadArea(x11.display, static_cast<::Window>(window), 0, 0, width, height);
}

std::vector<std::uint32_t> GrabScreen(int x, int y, int width, int height)
{
    Connection x11;
    // DefaultRootWindow reads through the display pointer, so the null test in ReadArea would come
    // too late.
    return x11.display != nullptr ? ReadArea(x11.display, DefaultRootWindow(x11.display), x, y, width, height)
                                  : std::vector<std::uint32_t>();
}

bool WindowArea(unsigned long window, int& x, int& y, int& width, int& height)
{
    Connection x11;
    XWindowAttributes attributes {};
    ::Window child = 0;
    // The attributes give a position relative to the parent window, so the window's own (0, 0) is
    // translated to the root instead. Width and height are written only once both queries
    // succeeded.
    if (x11.display == nullptr || window == 0
        || XGetWindowAttributes(x11.display, static_cast<::Window>(window), &attributes) == 0
        || XTranslateCoordinates(x11.display, static_cast<::Window>(window), DefaultRootWindow(x11.display), 0, 0, &x,
                                 &y, &child) == 0)
        return false;
    width = attributes.width;
    height = attributes.height;
    return true;
}

bool ScreenSize(int& width, int& height)
{
    Connection x11;
    if (x11.display == nullptr)
        return false;
    width = DisplayWidth(x11.display, DefaultScreen(x11.display));
    height = DisplayHeight(x11.display, DefaultScreen(x11.display));
    return true;
}

void PointerTo(int x, int y)
{
    Connection x11;
    if (x11.display == nullptr)
        return;
    // The last argument of the XTest calls is a delay in milliseconds; CurrentTime is 0, so
    // nothing waits.
    XTestFakeMotionEvent(x11.display, DefaultScreen(x11.display), x, y, CurrentTime);
    // Returns once the server has handled the motion, so a button event sent next over another
    // connection lands at the new place.
    XSync(x11.display, False);
}

namespace
{
// A press outlives the connection that sent it. Pressing, moving the pointer and then releasing in
// separate calls thus makes a drag.
void PressButton(unsigned int button, bool pressed)
{
    Connection x11;
    if (x11.display == nullptr)
        return;
    XTestFakeButtonEvent(x11.display, button, pressed ? True : False, CurrentTime);
    XSync(x11.display, False);
}
} // namespace

void LeftButton(bool pressed)
{
    PressButton(Button1, pressed);
}

void RightButton(bool pressed)
{
    // X numbers the buttons left, middle, right, so the right one is 3.
    PressButton(Button3, pressed);
}

void LeftDoubleClick()
{
    Connection x11;
    if (x11.display == nullptr)
        return;
    for (const bool pressed : { true, false, true, false })
        XTestFakeButtonEvent(x11.display, Button1, pressed ? True : False, CurrentTime);
    XSync(x11.display, False);
}

void FocusWindow(unsigned long window)
{
    Connection x11;
    if (x11.display == nullptr)
        return;
    // The window must be viewable to take the focus. If it later stops being so, the focus reverts
    // to the pointer's root, which FocusedWindow reports as 1.
    XSetInputFocus(x11.display, static_cast<::Window>(window), RevertToPointerRoot, CurrentTime);
    XSync(x11.display, False);
}

unsigned long FocusedWindow()
{
    Connection x11;
    if (x11.display == nullptr)
        return 0;
    ::Window focused = 0;
    int revert = 0;
    XGetInputFocus(x11.display, &focused, &revert);
    return static_cast<unsigned long>(focused);
}

OtherProgramWindow::OtherProgramWindow(int x, int y, int width, int height)
{
    ::Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return;
    // Kept open because the server destroys a client's windows when its connection closes.
    mDisplay = display;
    XSetWindowAttributes attributes {};
    // Keeps a window manager from moving or framing the window, so the requested position holds.
    attributes.override_redirect = True;
    attributes.background_pixel = WhitePixel(display, DefaultScreen(display));
    const ::Window window = XCreateWindow(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width),
                                          static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                                          CWOverrideRedirect | CWBackPixel, &attributes);
    XSelectInput(display, window, ButtonPressMask | ButtonReleaseMask | KeyPressMask);
    XMapRaised(display, window);
    // The window exists and is mapped on the server before its id can be handed to another
    // connection.
    XSync(display, False);
    mWindow = static_cast<unsigned long>(window);
}

OtherProgramWindow::~OtherProgramWindow()
{
    auto* display = static_cast<::Display*>(mDisplay);
    if (display == nullptr)
        return;
    if (mWindow != 0)
        XDestroyWindow(display, static_cast<::Window>(mWindow));
    XCloseDisplay(display);
}

void PressEscape()
{
    Connection x11;
    if (x11.display == nullptr)
        return;
    const KeyCode code = XKeysymToKeycode(x11.display, XK_Escape);
    XTestFakeKeyEvent(x11.display, code, True, CurrentTime);
    XTestFakeKeyEvent(x11.display, code, False, CurrentTime);
    XSync(x11.display, False);
}

void TypeText(const char* text)
{
    Connection x11;
    if (x11.display == nullptr || text == nullptr)
        return;
    const KeyCode shift = XKeysymToKeycode(x11.display, XK_Shift_L);
    for (const char* c = text; *c != '\0'; ++c)
    {
        // Printable ASCII characters are their own keysyms; capitals are their letter's key with Shift.
        const bool capital = *c >= 'A' && *c <= 'Z';
        // 'Q' becomes 'q' here and gets its Shift below. The unsigned cast keeps a char above 127
        // from turning into a huge keysym through sign extension.
        const KeySym symbol = static_cast<KeySym>(capital ? *c - 'A' + 'a' : static_cast<unsigned char>(*c));
        const KeyCode code = XKeysymToKeycode(x11.display, symbol);
        // No key of the current layout gives this symbol: the character is skipped and the rest is
        // still typed.
        if (code == 0)
            continue;
        if (capital)
            XTestFakeKeyEvent(x11.display, shift, True, CurrentTime);
        XTestFakeKeyEvent(x11.display, code, True, CurrentTime);
        XTestFakeKeyEvent(x11.display, code, False, CurrentTime);
        if (capital)
            XTestFakeKeyEvent(x11.display, shift, False, CurrentTime);
    }
    XSync(x11.display, False);
}

bool DisplayHasGlx()
{
    Connection x11;
    int opcode = 0;
    int event = 0;
    int error = 0;
    return x11.display != nullptr && XQueryExtension(x11.display, "GLX", &opcode, &event, &error) != 0;
}

} // namespace KeystrandTest

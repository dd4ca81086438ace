#include "tests/talvor/gui_window/WindowGrab.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>

namespace KeystrandTest
{

namespace
{
#if defined(__SANITIZE_ADDRESS__)
// Mesa's GLX library and its driver are unloaded when the editor's display closes at exit; the
// blocks their globals still point to would then read as leaks. Kept loaded, they stay reachable.
[[maybe_unused]] const bool kGlxKeptLoaded = [] {
    for (const char* library : { "libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so" })
        dlopen(library, RTLD_NOW | RTLD_NODELETE);
    return true;
}();
#endif

/** One connection per call: the toolkit's own is served on its message thread. */
struct Connection
{
    Connection() : display(XOpenDisplay(nullptr)) {}
    ~Connection()
    {
        if (display != nullptr)
            XCloseDisplay(display);
    }
    ::Display* display;
};
} // namespace

std::vector<std::uint32_t> GrabWindow(unsigned long window, int width, int height)
{
    Connection x11;
    if (x11.display == nullptr || window == 0 || width <= 0 || height <= 0)
        return {};
    XSync(x11.display, False);
    XImage* image = XGetImage(x11.display, static_cast<::Window>(window), 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr)
        return {};
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF));
    XDestroyImage(image);
    return pixels;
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

#include "tests/talvor/gui_window/WindowGrab.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace KeystrandTest
{

namespace
{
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

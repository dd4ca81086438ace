#include "GlxPbuffer.h"

#include "tests/support/WindowManagerAtoms.h"
#include "tests/support/XErrors.h"

#include <GL/glx.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace KeystrandTest
{

namespace
{
/** One connection for the whole program, never closed: closing the last one unloads the GL driver,
    and memory the driver keeps in its globals would then be reported as leaked at exit. */
Display* SharedDisplay()
{
    static Display* const display = []
    {
        // Counted, and the test during which one arrives fails: Xlib's default handler would exit.
        CountXErrors();
        // A virtual server started just before may not accept connections yet.
        Display* opened = XOpenDisplay(nullptr);
        for (int attempt = 0; opened == nullptr && std::getenv("DISPLAY") != nullptr && attempt < 20; ++attempt)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            opened = XOpenDisplay(nullptr);
        }
        // The software driver puts a pbuffer's pixels with MIT-SHM's PutImage, which the server
        // refuses on one (BadMatch); the pixels are read back from the context all the same.
        int shmOpcode = 0;
        int firstEvent = 0;
        int firstError = 0;
        if (opened != nullptr && XQueryExtension(opened, "MIT-SHM", &shmOpcode, &firstEvent, &firstError))
            IgnoreXErrorsOf(opened, shmOpcode);
        return opened;
    }();
    return display;
}
} // namespace

bool PrepareToolkitWindows(std::string& why)
{
    Display* display = SharedDisplay();
    if (display == nullptr)
    {
        why = "no X display";
        return false;
    }
    for (const char* name : kWindowManagerAtoms)
        XInternAtom(display, name, False);
    XSync(display, False);
    return true;
}

struct GlxPbuffer::Handles
{
    Display* display = nullptr;
    GLXPbuffer pbuffer = 0;
    GLXContext context = nullptr;
};

std::unique_ptr<GlxPbuffer> GlxPbuffer::Create(int width, int height, std::string& why)
{
    Display* display = SharedDisplay();
    if (display == nullptr)
    {
        why = "no X display could be opened (run the tests under xvfb-run)";
        return nullptr;
    }
    const int attributes[] = {GLX_DRAWABLE_TYPE, GLX_PBUFFER_BIT, GLX_RENDER_TYPE, GLX_RGBA_BIT, GLX_RED_SIZE, 8,
                              GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8, GLX_ALPHA_SIZE, 8, GLX_STENCIL_SIZE, 8, None};
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), attributes, &count);
    if (configs == nullptr || count == 0)
    {
        why = "the X display offers no GLX pbuffer configuration";
        return nullptr;
    }
    const int size[] = {GLX_PBUFFER_WIDTH, width, GLX_PBUFFER_HEIGHT, height, None};
    auto result = std::unique_ptr<GlxPbuffer>(new GlxPbuffer());
    result->mHandles = std::make_unique<Handles>();
    result->mHandles->display = display;
    result->mHandles->pbuffer = glXCreatePbuffer(display, configs[0], size);
    result->mHandles->context = glXCreateNewContext(display, configs[0], GLX_RGBA_TYPE, nullptr, True);
    XFree(configs);
    if (result->mHandles->pbuffer == 0 || result->mHandles->context == nullptr
        || !glXMakeContextCurrent(display, result->mHandles->pbuffer, result->mHandles->pbuffer,
                                  result->mHandles->context))
    {
        why = "no GLX context could be made current";
        return nullptr;
    }
    result->mWidth = width;
    result->mHeight = height;
    return result;
}

GlxPbuffer::~GlxPbuffer()
{
    if (mHandles == nullptr || mHandles->display == nullptr)
        return;
    glXMakeContextCurrent(mHandles->display, None, None, nullptr);
    if (mHandles->context != nullptr)
        glXDestroyContext(mHandles->display, mHandles->context);
    if (mHandles->pbuffer != 0)
        glXDestroyPbuffer(mHandles->display, mHandles->pbuffer);
}

} // namespace KeystrandTest

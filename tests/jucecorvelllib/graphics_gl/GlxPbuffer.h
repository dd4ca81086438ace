#pragma once

#include <memory>
#include <string>

namespace KeystrandTest
{

/** An off-screen OpenGL compatibility context (GLX pbuffer, RGBA8 with stencil) made current on
    this thread; kept apart from the toolkit's GL headers, which clash with the system ones. */
class GlxPbuffer
{
public:
    /** Null with `why` set when no X display or no GLX configuration is available. */
    static std::unique_ptr<GlxPbuffer> Create(int width, int height, std::string& why);
    ~GlxPbuffer();

    int Width() const noexcept { return mWidth; }
    int Height() const noexcept { return mHeight; }

private:
    GlxPbuffer() = default;
    struct Handles;
    std::unique_ptr<Handles> mHandles;
    int mWidth = 0;
    int mHeight = 0;
};

/** Lets the toolkit open windows on a server without a window manager: interns the manager's
    atoms (the toolkit looks them up with only-if-exists) on the program's connection, which
    keeps them alive, and counts X errors (XErrors.h). False with `why` set when there is no display. */
bool PrepareToolkitWindows(std::string& why);

} // namespace KeystrandTest

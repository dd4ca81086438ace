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

} // namespace KeystrandTest

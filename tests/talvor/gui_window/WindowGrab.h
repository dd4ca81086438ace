#pragma once

// What a window shows on the X server, children included (the OpenGL window inside the
// editor's): kept apart from the toolkit's headers, which Xlib's macros would break.

#include <cstdint>
#include <vector>

namespace KeystrandTest
{

/** The 0xRRGGBB pixels of the window's top-left `width` x `height`, row by row; empty when
    the window cannot be read. */
std::vector<std::uint32_t> GrabWindow(unsigned long window, int width, int height);

/** Whether the X server offers OpenGL windows (the GLX extension). */
bool DisplayHasGlx();

} // namespace KeystrandTest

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

/** The same for the screen's `width` x `height` from (x, y): what the user sees there, whichever
    window shows it. */
std::vector<std::uint32_t> GrabScreen(int x, int y, int width, int height);

/** The window's place on the screen and its size as the server has them; false when they
    cannot be read. */
bool WindowArea(unsigned long window, int& x, int& y, int& width, int& height);

/** The size of the server's first screen; false without a server. */
bool ScreenSize(int& width, int& height);

/** Moves the pointer to (x, y) of the screen, as a user's mouse does (the XTest extension). */
void PointerTo(int x, int y);

/** Presses or releases the left button where the pointer is. */
void LeftButton(bool pressed);

/** Presses or releases the right button where the pointer is. */
void RightButton(bool pressed);

/** Two clicks of the left button where the pointer is, handed to the server at once: sent one
    by one, a busy machine can part them by more than the toolkit's double click time. */
void LeftDoubleClick();

/** Gives the keyboard focus to `window`, as a window manager does when the user clicks it. */
void FocusWindow(unsigned long window);

/** The window that has the keyboard focus; 0 for none, 1 for the pointer's root. */
unsigned long FocusedWindow();

/** A plain window of another X client, as another program's (a host's) is: shown at the
    screen's `x`, `y` for as long as this object lives. */
class OtherProgramWindow
{
public:
    OtherProgramWindow(int x, int y, int width, int height);
    ~OtherProgramWindow();
    OtherProgramWindow(const OtherProgramWindow&) = delete;
    OtherProgramWindow& operator=(const OtherProgramWindow&) = delete;

    /** Its id; 0 when it could not be made. */
    unsigned long Id() const noexcept { return mWindow; }

private:
    void* mDisplay = nullptr;
    unsigned long mWindow = 0;
};

/** Presses and releases Escape, as a user's keyboard does; the focused window takes it. */
void PressEscape();

/** Types `text` (printable ASCII) key by key, as a user's keyboard does; the focused window
    takes it. */
void TypeText(const char* text);

/** Whether the X server offers OpenGL windows (the GLX extension). */
bool DisplayHasGlx();

} // namespace KeystrandTest

#pragma once

/** Makes sure the window manager's atoms exist on the X display the toolkit is about to open.

    The toolkit looks a few of them up once, when it opens its display connection, with
    only-if-exists, and names them unchecked in later requests: every window it creates gets
    its WM_PROTOCOLS property, and WM_STATE is read to tell whether a window is minimised. On a
    display no window manager ever ran on (a bare or virtual X server, a kiosk session) they do
    not exist, those requests name atom 0 and fail with BadAtom, and inside a plug-in the host's
    error handler, Xlib's default one for many hosts, ends the process at the first window.

    Interning them is harmless where they exist. The connection stays open for as long as this
    object lives, since the server forgets its atoms when its last client leaves, and the
    toolkit may open its own connection later.
    @code
    WindowManagerAtoms atoms;                 // before the toolkit starts
    juce::ScopedJuceInitialiser_GUI toolkit;  // its display sees the atoms
    @endcode
*/

namespace Corvell::Platform
{

class WindowManagerAtoms
{
public:
    /** Interns the atoms on the display the toolkit opens ($DISPLAY, else ":0.0"); does
        nothing where no X library or display is there. Never throws. */
    WindowManagerAtoms() noexcept;
    /** Closes the connection. */
    ~WindowManagerAtoms();

    WindowManagerAtoms(const WindowManagerAtoms&) = delete;
    WindowManagerAtoms& operator=(const WindowManagerAtoms&) = delete;

    /** Whether a display was reached and the atoms interned on it. */
    bool IsHeld() const noexcept { return mDisplay != nullptr; }

private:
    void* mLibrary = nullptr;
    void* mDisplay = nullptr;
};

} // namespace Corvell::Platform

#pragma once

// A test's view as a real window on the virtual X server, with the keyboard focus, and keys
// handed to it as the window's peer hands the user's to the focused component.

#include "tests/support/RunMessages.h"
#include "tests/support/VirtualDisplay.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

namespace KeystrandTest
{

/** Prepares the display once for the process, before any fixture starts the toolkit (which
    reads the window atoms once); false, with the reason in `why`, without one. */
inline bool FocusWindowsReady(std::string& why)
{
    return PrepareDisplay(why);
}

/** Puts `root` on the desktop as a window with the keyboard focus; false when it has no peer. */
inline bool ShowFocusedWindow(juce::Component& root)
{
    root.addToDesktop(juce::ComponentPeer::windowIsTemporary);
    root.setVisible(true);
    if (root.getPeer() == nullptr)
        return false;
    root.toFront(true);
    // The server hands the window the focus a moment later.
    for (int wait = 0; wait < 50 && !root.getPeer()->isFocused(); ++wait)
        RunMessagesFor(20);
    RunMessagesFor(20);
    return true;
}

/** The key as the window's peer hands it to the focused component; true when it was used. */
inline bool KeyToWindow(juce::Component& root, int key)
{
    const bool used = root.getPeer()->handleKeyPress(juce::KeyPress(key));
    RunMessagesFor(10);
    return used;
}

} // namespace KeystrandTest

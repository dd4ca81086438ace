#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** Gives the keyboard focus back to the window that shows `target` once a window the editor
    opened over it (a menu, a file dialog, an alert) has closed.

    The closed window had the X focus, and it falls to the root when that window goes: the
    editor's window hears of its focus again only when a later click takes it, and the toolkit
    then hands the keys back to whatever had them before, away from the text box that click was
    for. Taken back at once, the focus is the editor's before the user's next click.

    Not when the focus is in another window by then (the host's, another editor's, another
    program's): the user clicked there, and the keys typed next are that window's.
    @code
    menu.showMenuAsync(options, [target](int item) { TakeBackWindowFocus(target.getComponent()); ... });
    @endcode
    Message thread only. */
void TakeBackWindowFocus(juce::Component* target);

} // namespace Corvell::JuceCorvellLib::DeclarativeUI

// The toolkit's X11 declarations come with their macros (None, Bool, Status): this file keeps
// them away from the rest of the view code.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "jucecorvelllib/src/DeclarativeUI/WindowFocus.h"

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

namespace
{

/** Whether the display's keyboard focus is in a window that stays and is not `own`'s: another
    program's (the host's among them) or a lasting window of this process. The focus on no
    window, on a screen's root (where it falls when its window goes) or on a menu or tooltip of
    ours (which goes) is nobody's. The windows that hold `own`'s up to the root (the host's frame
    that embeds the editor) count as `own`'s: a window manager may give such a frame the focus as
    our menu goes, where the user's next click into the editor would lose its keys. */
bool FocusIsInAnotherWindow(const juce::ComponentPeer& own)
{
    juce::XWindowSystem* system = juce::XWindowSystem::getInstanceWithoutCreating();
    ::Display* display = system != nullptr ? system->getDisplay() : nullptr;
    if (display == nullptr)
        return false;
    ::Window focused = 0;
    {
        const juce::XWindowSystemUtilities::ScopedXLock lock;
        const juce::X11Symbols* x = juce::X11Symbols::getInstance();
        int revert = 0;
        x->xGetInputFocus(display, &focused, &revert);
        if (focused == None || focused == PointerRoot)
            return false;
        for (int screen = 0; screen < x->xScreenCount(display); ++screen)
            if (focused == x->xRootWindow(display, screen))
                return false;
    }
    if (system->isParentWindowOf(focused, reinterpret_cast<::Window>(own.getNativeHandle())))
        return false;
    for (int i = 0; i < juce::ComponentPeer::getNumPeers(); ++i)
    {
        juce::ComponentPeer* peer = juce::ComponentPeer::getPeer(i);
        if (peer != nullptr && peer != &own && peer->isFocused())
            return (peer->getStyleFlags() & juce::ComponentPeer::windowIsTemporary) == 0
                && peer->getComponent().isShowing();
    }
    return true;
}

} // namespace

void TakeBackWindowFocus(juce::Component* target)
{
    if (target == nullptr || !target->isShowing())
        return;
    juce::ComponentPeer* peer = target->getPeer();
    if (peer == nullptr || peer->isFocused() || FocusIsInAnotherWindow(*peer))
        return;
    peer->grabFocus();
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI

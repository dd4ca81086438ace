// The toolkit's X11 declarations come with their macros (None, Bool, Status): this file keeps
// them away from the rest of the view code.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "jucecorvelllib/src/DeclarativeUI/DisplayOpenGL.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

bool DisplayOffersOpenGL()
{
    ::Display* display = juce::XWindowSystem::getInstance()->getDisplay();
    if (display == nullptr)
        return false;
    const juce::XWindowSystemUtilities::ScopedXLock lock;
    int opcode = 0;
    int event = 0;
    int error = 0;
    return juce::X11Symbols::getInstance()->xQueryExtension(display, "GLX", &opcode, &event, &error) != 0;
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI

#pragma once

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** Whether the toolkit's display can give windows an OpenGL context (the X server offers GLX).
    JUCE 7.0.5 starts a context's render thread without checking and crashes when the server
    has no GLX, so a view asks before attaching one. GUI thread. */
bool DisplayOffersOpenGL();

} // namespace Corvell::JuceCorvellLib::DeclarativeUI

#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The tags of the graphics subsystem's own components: "copyicon", "led", "opengl_knob",
    "blurable-component", "opengl-smartcomponent" and "opengl_oscilloscope". */
std::span<const DeclarativeUI::ComponentTag> GraphicsComponentTags();

} // namespace Corvell::JuceCorvellLib

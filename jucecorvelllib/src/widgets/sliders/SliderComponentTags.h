#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The tags of the older slider family: "knob", "fader", "double_knob", "double_fader",
    "hoverable_knob", "joystick" and the organ drawbar panel "tessaro-wavedrawer" ("opengl_knob" is with the graphics tags). */
std::span<const DeclarativeUI::ComponentTag> SliderComponentTags();

} // namespace Corvell::JuceCorvellLib

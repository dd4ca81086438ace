#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The stream tracer, band viewer and sound-design tip tags: "streamfeedbacktracer",
    "circular-bands-view", "highlightmenu", "highlightcontainer" and "highlight_overlay". */
std::span<const DeclarativeUI::ComponentTag> TracerComponentTags();

} // namespace Corvell::JuceCorvellLib

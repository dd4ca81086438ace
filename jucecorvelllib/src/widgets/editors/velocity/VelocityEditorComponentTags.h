#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The velocity editors' tags: "basiccurveeditor", "velocitycurveeditor" (the earlier
    product's editor when the builder builds that product's second view) and
    "browsablevelocityeditor". */
std::span<const DeclarativeUI::ComponentTag> VelocityEditorComponentTags();

} // namespace Corvell::JuceCorvellLib

#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The screen editors' tags: "envelopeeditor", "envelopemixer", "reverb-screen",
    "distortion-screen", "graduation", "matrixline" and "matrixhighlight". */
std::span<const DeclarativeUI::ComponentTag> ScreenEditorComponentTags();

} // namespace Corvell::JuceCorvellLib

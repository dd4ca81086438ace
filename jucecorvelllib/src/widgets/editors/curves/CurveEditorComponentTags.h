#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The curve editor tags: "histogram", "curve-small-view", "curve-editor" and
    "rhythmic-pattern-editor". */
std::span<const DeclarativeUI::ComponentTag> CurveEditorComponentTags();

} // namespace Corvell::JuceCorvellLib

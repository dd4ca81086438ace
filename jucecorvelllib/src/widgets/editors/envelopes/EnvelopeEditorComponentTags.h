#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The multi-point envelope editor tags: "multisegment", "loopablemultisegment" and their
    regeneration and drawing forms "regen-drawing_multisegment" and
    "regen-drawing_loopablemultisegment", and the note curve editor "notecurveeditor". */
std::span<const DeclarativeUI::ComponentTag> EnvelopeEditorComponentTags();

} // namespace Corvell::JuceCorvellLib

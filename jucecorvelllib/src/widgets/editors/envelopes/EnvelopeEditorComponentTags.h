#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The multi-point envelope editor tags: "multisegment", "notecurveeditor". */
std::span<const DeclarativeUI::ComponentTag> EnvelopeEditorComponentTags();

} // namespace Corvell::JuceCorvellLib

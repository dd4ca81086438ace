#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The screen editors' tags: "envelopeeditor", "envelopemixer" and "reverb-screen". */
std::span<const DeclarativeUI::ComponentTag> ScreenEditorComponentTags();

} // namespace Corvell::JuceCorvellLib

#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The display wrappers and texts: "shadower", "glower" and "paramtext". */
std::span<const DeclarativeUI::ComponentTag> DisplayComponentTags();

} // namespace Corvell::JuceCorvellLib

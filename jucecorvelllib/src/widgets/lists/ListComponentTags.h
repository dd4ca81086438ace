#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The list tags: "sclist", "dynalist", "draggable_slot_container" and "draggable_slot". */
std::span<const DeclarativeUI::ComponentTag> ListComponentTags();

} // namespace Corvell::JuceCorvellLib

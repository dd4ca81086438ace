#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The filter list tags: plain, controller-bound, editable, icon, types and image lists, and the active filters strip. */
std::span<const DeclarativeUI::ComponentTag> FilterListComponentTags();

} // namespace Corvell::JuceCorvellLib

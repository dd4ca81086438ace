#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The tags of the widgets folder's buttons, text boxes, reorderable slots, scales, cable
    manager and window resizers. The sliders, combo boxes and composable buttons have tables
    of their own. */
std::span<const DeclarativeUI::ComponentTag> WidgetComponentTags();

} // namespace Corvell::JuceCorvellLib

#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ActionTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The action factory's rows of the positioners, the mouse-routing actions and the drag auto-scroll. */
std::span<const DeclarativeUI::ActionTag> PositionActionTags();

} // namespace Corvell::JuceCorvellLib

#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ActionTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The action factory's rows of the positioners and the mouse-routing actions. */
std::span<const DeclarativeUI::ActionTag> PositionActionTags();

} // namespace Corvell::JuceCorvellLib

#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ActionTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The UI actions' rows of the action factory: the tabbed groups, the flasher, the envelope panel
    managers, the auto-zoom, the copy selector and the group dispatcher. */
std::span<const DeclarativeUI::ActionTag> UIActionTags();

} // namespace Corvell::JuceCorvellLib

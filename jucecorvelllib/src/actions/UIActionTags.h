#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ActionTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The UI actions' rows of the action factory: the tabbed groups and the flasher. */
std::span<const DeclarativeUI::ActionTag> UIActionTags();

} // namespace Corvell::JuceCorvellLib

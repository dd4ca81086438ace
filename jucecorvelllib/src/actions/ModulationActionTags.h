#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ActionTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The modulation routing's rows of the action factory: "modulationmanager". */
std::span<const DeclarativeUI::ActionTag> ModulationActionTags();

} // namespace Corvell::JuceCorvellLib

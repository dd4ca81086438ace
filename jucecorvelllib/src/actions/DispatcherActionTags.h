#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ActionTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The dispatchers' rows of the action factory: "signal_dispatcher" and "data_dispatcher". */
std::span<const DeclarativeUI::ActionTag> DispatcherActionTags();

} // namespace Corvell::JuceCorvellLib

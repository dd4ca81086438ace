#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ActionTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The rows of the actions that keep small preset files of their own: the varo preset
    manager and the local preset manager. */
std::span<const DeclarativeUI::ActionTag> PresetActionTags();

} // namespace Corvell::JuceCorvellLib

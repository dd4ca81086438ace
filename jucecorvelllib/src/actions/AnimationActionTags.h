#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ActionTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The animators' rows of the action factory. */
std::span<const DeclarativeUI::ActionTag> AnimationActionTags();

} // namespace Corvell::JuceCorvellLib

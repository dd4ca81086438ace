#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ActionTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The action factory's row of the expression action. */
std::span<const DeclarativeUI::ActionTag> ExpressionActionTags();

} // namespace Corvell::JuceCorvellLib

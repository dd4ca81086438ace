#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ActionTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The action factory's rows of the layouts and the multi-component listener. */
std::span<const DeclarativeUI::ActionTag> LayoutActionTags();

} // namespace Corvell::JuceCorvellLib

#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ActionTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The rows of the actions over blocks of parameters: the block selector, the block modifier
    and the parameter copier. */
std::span<const DeclarativeUI::ActionTag> BlockActionTags();

} // namespace Corvell::JuceCorvellLib

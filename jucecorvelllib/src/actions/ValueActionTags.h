#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ActionTags.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** The rows of the actions that drive or compare parameter values: A/B comparison, the
    unison constrainer, voice groups, the function generator and the knob mover. */
std::span<const DeclarativeUI::ActionTag> ValueActionTags();

/** The node's parameters in binding order: the main one first, then its lists. */
std::vector<std::int32_t> BoundParamIds(const DeclarativeUI::ParametersAttributes& attributes);

} // namespace Corvell::JuceCorvellLib

#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ActionTags.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** The rows of the actions that drive or compare parameter values: A/B comparison, the
    unison constrainer, voice groups, the function generator, the knob mover, and the links
    between parameters (linked parameters and groups, the linked component dispatcher, exclusive
    combo-box values). */
std::span<const DeclarativeUI::ActionTag> ValueActionTags();

/** The node's parameters in binding order: the main one first, then its lists. */
std::vector<std::int32_t> BoundParamIds(const DeclarativeUI::ParametersAttributes& attributes);

/** The decimal integers of a list such as "1;0;;3": split at every `separator`, each piece read
    from its start as a decimal number, an empty or unreadable piece as 0. */
std::vector<long long> SplitIndexList(std::string_view text, char separator);

} // namespace Corvell::JuceCorvellLib

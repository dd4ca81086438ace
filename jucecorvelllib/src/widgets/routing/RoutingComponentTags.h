#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The patch bay ("cablemanager") and its jacks ("cableinput", "cableoutput",
    "stackable_cableinput", "stackable_cableoutput"). */
std::span<const DeclarativeUI::ComponentTag> RoutingComponentTags();

} // namespace Corvell::JuceCorvellLib

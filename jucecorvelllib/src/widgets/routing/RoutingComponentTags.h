#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The patch bay tag: "cablemanager". */
std::span<const DeclarativeUI::ComponentTag> RoutingComponentTags();

} // namespace Corvell::JuceCorvellLib

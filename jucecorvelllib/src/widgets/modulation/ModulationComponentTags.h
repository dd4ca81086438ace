#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The tags of the modulation routing widgets: editors, drag sources and drop destinations. */
std::span<const DeclarativeUI::ComponentTag> ModulationComponentTags();

} // namespace Corvell::JuceCorvellLib

#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The tags of the filter response screens and the LFO shape screen. */
std::span<const DeclarativeUI::ComponentTag> FilterScreenTags();

} // namespace Corvell::JuceCorvellLib

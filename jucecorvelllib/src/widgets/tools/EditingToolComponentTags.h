#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The tags of the undo history displays, the copy-block selector, the zoom ruler, the
    envelope preset browser and the dispersion panel. */
std::span<const DeclarativeUI::ComponentTag> EditingToolComponentTags();

} // namespace Corvell::JuceCorvellLib

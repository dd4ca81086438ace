#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The tags of the level meters, their clip light and their peak text. */
std::span<const DeclarativeUI::ComponentTag> VuMeterComponentTags();

} // namespace Corvell::JuceCorvellLib

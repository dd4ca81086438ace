#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The preset loader's tag. */
std::span<const DeclarativeUI::ComponentTag> PresetMenuComponentTags();

} // namespace Corvell::JuceCorvellLib

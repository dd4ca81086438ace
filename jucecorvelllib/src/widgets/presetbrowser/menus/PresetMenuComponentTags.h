#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The preset loader's and the multi-loader's tags. */
std::span<const DeclarativeUI::ComponentTag> PresetMenuComponentTags();

} // namespace Corvell::JuceCorvellLib

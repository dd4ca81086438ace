#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The tags of the local preset drop-downs. */
std::span<const DeclarativeUI::ComponentTag> LocalPresetComboTags();

} // namespace Corvell::JuceCorvellLib

#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The preset toolbar tags, full and reduced. */
std::span<const DeclarativeUI::ComponentTag> PresetToolbarComponentTags();

} // namespace Corvell::JuceCorvellLib

#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The preset browser panel's tag. */
std::span<const DeclarativeUI::ComponentTag> PresetBrowserComponentTags();

} // namespace Corvell::JuceCorvellLib

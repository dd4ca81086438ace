#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The tag of the composable button family: "ibutton". */
std::span<const DeclarativeUI::ComponentTag> IButtonComponentTags();

} // namespace Corvell::JuceCorvellLib

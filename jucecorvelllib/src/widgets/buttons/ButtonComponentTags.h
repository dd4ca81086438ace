#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The button tags: the plain and icon buttons, the parameter-bound and circular buttons, the
    editable button, the composable "ibutton" and the window resizer buttons. */
std::span<const DeclarativeUI::ComponentTag> ButtonComponentTags();

} // namespace Corvell::JuceCorvellLib

#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The popup and window tags: "toplevel", "window" and "webbrowser". */
std::span<const DeclarativeUI::ComponentTag> TopLevelComponentTags();

} // namespace Corvell::JuceCorvellLib

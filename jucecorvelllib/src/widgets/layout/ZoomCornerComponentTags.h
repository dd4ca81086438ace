#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** "zoomablecomponent", "zoomableheader", "scalecornercomponent" and "resizablecornercomponent". */
std::span<const DeclarativeUI::ComponentTag> ZoomCornerComponentTags();

} // namespace Corvell::JuceCorvellLib

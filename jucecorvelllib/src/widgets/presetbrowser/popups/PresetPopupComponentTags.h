#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The save popup, the preset info viewer and the browser combo box. */
std::span<const DeclarativeUI::ComponentTag> PresetPopupComponentTags();

} // namespace Corvell::JuceCorvellLib

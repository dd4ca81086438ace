#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The tutorials' views: the tutorial editor's zone picker ("tuto_zones_selection") and the
    overlay of a running tutorial ("tuto_focus_component"). */
std::span<const DeclarativeUI::ComponentTag> TutorialComponentTags();

} // namespace Corvell::JuceCorvellLib

#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The tags of the widgets folder: "editablebutton", "windowresizerbutton" and
    "windowresizerbuttoncontrolled". */
std::span<const DeclarativeUI::ComponentTag> WidgetComponentTags();

} // namespace Corvell::JuceCorvellLib

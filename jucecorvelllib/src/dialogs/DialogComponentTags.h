#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The tags of the dialogs folder: "message-popup", "text-input-popup", "progressbar-popup",
    "combobox-popup". */
std::span<const DeclarativeUI::ComponentTag> DialogComponentTags();

} // namespace Corvell::JuceCorvellLib

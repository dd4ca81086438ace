#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The list, status bar and log view tags: "sclist", "dynalist", "statusbar", "progressbar",
    "circularstatusbar" and "logger_output". */
std::span<const DeclarativeUI::ComponentTag> ListComponentTags();

} // namespace Corvell::JuceCorvellLib

#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The tags of the dialog windows and the missing-sample popup: "dialog", "okcanceldialog" and
    "sample-missing-popup". */
std::span<const DeclarativeUI::ComponentTag> DialogWindowComponentTags();

} // namespace Corvell::JuceCorvellLib

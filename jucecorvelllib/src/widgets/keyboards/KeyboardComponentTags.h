#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The keyboard tags: "eight-positions-keyboard", "keyboard", "soft-keyboard", and the scale selector
    "scales". */
std::span<const DeclarativeUI::ComponentTag> KeyboardComponentTags();

} // namespace Corvell::JuceCorvellLib

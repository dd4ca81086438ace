#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The keyboard zone tags: "rangeselector" and "keyboardselector". */
std::span<const DeclarativeUI::ComponentTag> KeyboardSelectorTags();

} // namespace Corvell::JuceCorvellLib

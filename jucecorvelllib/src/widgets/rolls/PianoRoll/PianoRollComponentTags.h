#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The piano roll tag: "pianoroll". */
std::span<const DeclarativeUI::ComponentTag> PianoRollComponentTags();

} // namespace Corvell::JuceCorvellLib

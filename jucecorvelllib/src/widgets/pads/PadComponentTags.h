#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The two-dimensional pad tags: "xypad", "xyparameterpin", "vocalfilter", the partial row "partialselector" and "step-sequencer". */
std::span<const DeclarativeUI::ComponentTag> PadComponentTags();

} // namespace Corvell::JuceCorvellLib

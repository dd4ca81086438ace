#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The two-dimensional pad tags: "xypad", "vocalfilter", and the partial row "partialselector". */
std::span<const DeclarativeUI::ComponentTag> PadComponentTags();

} // namespace Corvell::JuceCorvellLib

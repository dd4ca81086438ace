#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The spectrum tags: "spectrum" and the equaliser spectrum. */
std::span<const DeclarativeUI::ComponentTag> SpectrumComponentTags();

} // namespace Corvell::JuceCorvellLib
